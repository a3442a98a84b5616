// The field's sprite table: the two sorts that order the visible objects
// (a front list, then bands of 8 lines by sprite Y, lower on the screen in
// front), the byte-table build, and the drawing of one object's mapping
// pieces into SpriteTableBuf with the host's horizontal sprite window.
#include "game/field/objects/sprite_build.h"
#include "runtime/core/frame.h"

namespace {

// The first sprite entry past SpriteTableBuf's 80 (the builder's state
// words lie there).

// Puts the slot at A4 into the first free word of the front list; with all
// 16 taken the object is not drawn this frame.
void front_list_add() {
  A0 = Field_SpriteFrontList;
  setw(D1, Field_SpriteFrontCount - 1);
  do {
    if (rd16(A0) == 0) {
      wr16(A0, (u16)A4);
      return;
    }
    A0 += 2;
  } while (DBF(D1));
}

// One slot of a sort. The sprite Y less the window's top must lie below
// the window's height; slots 5-63 with the front flag go to the front
// list; the others take the highest free entry from their band's top down
// to the table's first entry, or are not drawn this frame.
void sort_slot(bool may_front, u32 top, u32 height, u32 entry_size) {
  if (rd16(A4 + FieldObj_Type) == 0) return;
  setw(D0, rd16(A4 + FieldObj_SpriteY) - top);
  if ((s16)D0 < 0 || (D0 & 0xFFFF) >= height) return;
  if (may_front && rd8(A4 + FieldObj_Front) != 0) {
    front_list_add();
    return;
  }
  setw(D0, (D0 & 0xFFFF) >> 3);
  A0 = Field_SpriteSortTable + (D0 & 0xFFFF) * 8 * entry_size + 8 * entry_size;
  while (A0 > Field_SpriteSortTable) {
    A0 -= entry_size;
    if (entry_size == 1 && rd8(A0) == 0) {
      // 0x40 + the slot's index, from the low word of its address.
      wr8(A0, (u8)(((A4 + 0x5000) & 0xFFFF) >> 6));
      return;
    }
    if (entry_size == 2 && rd16(A0) == 0) {
      wr16(A0, (u16)A4);
      return;
    }
  }
}

// Slots 0-4 (which never enter the front list), then slots 5-63.
void sort_all(u32 top, u32 height, u32 entry_size) {
  A4 = sx16(Field_ObjectTable);
  setw(D7, 4);
  do {
    sort_slot(false, top, height, entry_size);
    A4 += FieldObj_Size;
  } while (DBF(D7));
  setw(D7, FieldObj_Count - 6);
  do {
    sort_slot(true, top, height, entry_size);
    A4 += FieldObj_Size;
  } while (DBF(D7));
}

// Writes the first six bytes of an entry at A2 (Y, size, link, tile) and
// advances A2 past them. With SpriteTableBuf full nothing is written: the
// bytes after it are the builder's state and the rest of Palette_Sent.
bool entry_head(u16 y, u8 size, u16 tile) {
  if ((A2 & 0xFFFF) >= (SpriteTable_FullPtr & 0xFFFF)) return false;
  wr16(A2, y);
  wr8(A2 + 2, size);
  wr8(A2 + 3, (u8)D6);
  wr16(A2 + 4, tile);
  A2 += 6;
  return true;
}

// Keeps the piece when X less the window's left end, as an unsigned word,
// lies below the window's width: its X completes the entry and the link
// counter moves on. Otherwise A2 goes back so the next piece overwrites it.
void keep_or_drop(u16 x) {
  setw(D4, x - orbt_sprite_xbase());
  if ((D4 & 0xFFFF) < orbt_sprite_xlimit(D6)) {
    wr16(A2, x);
    A2 += 2;
    setb(D6, D6 + 1);
  } else {
    A2 -= 6;
  }
}

}  // namespace

// Byte-form sort, window 64 <= sprite Y < 384, 40 bands.
ORBT_ROUTINE(044954, Field_LoadSprites) {
  sort_all(64, 320, 1);
  return RTS();
}

// Word-form sort, window 96 <= sprite Y < 352, 32 bands.
ORBT_ROUTINE(044A36, Field_LoadSprites2) {
  sort_all(96, 256, 2);
  return RTS();
}

// The byte-table build: the front list, then the 320 entries from the top.
// An entry e stands for slot e - 0x40.
ORBT_ROUTINE(0447FE, Field_BuildSprites) {
  sprite_build_start();
  SPRITE_BUILD_FRONT_LIST();
  A3 = Field_SpriteSortTable + 320;
  setw(D7, 319);
  do {
    A3 -= 1;
    u8 e = rd8(A3);
    if (e != 0) {
      A4 = sx16(e * 0x40 + 0xB000);
      SPRITE_BUILD_OBJECT();
    }
    wr8(A3, 0);
  } while (DBF(D7));
  sprite_build_end();
  return RTS();
}

// Draws the object at A4: one entry per mapping piece at A2, with D6 the
// link counter. A hidden object draws nothing. A plain object's pieces name
// tiles relative to its VRAM tile word; a dynamic-art object's pieces name
// tiles of its art source, which go to VRAM behind its tile word, one
// upload per piece while the new-frame flag is set, and only it honours the
// horizontal flip. Returns A2 past the last kept entry and D6 advanced by
// the kept pieces; changes D0-D5, A0 and A1.
ORBT_ROUTINE(044B60, Field_FillSpriteAttributes) {
  const u32 flags = A4 + FieldObj_Flags;
  if (rd8(flags) & (1u << FieldObjFlag_Hidden)) return RTS();
  A1 = rd32(A4 + FieldObj_Mapping);
  D3 = rd8(A1);  // pieces - 1
  wr8(A4 + FieldObj_MapByte, rd8(A1 + 1));
  A1 += 2;

  if (!(rd8(flags) & (1u << FieldObjFlag_DynamicArt))) {
    D0 = rd16(A4 + FieldObj_SpriteY);
    D1 = rd16(A4 + FieldObj_SpriteX);
    do {
      u16 y = (u16)(D0 + sx8(rd8(A1 + SpritePiece_Y)));
      u8 size = rd8(A1 + SpritePiece_Size);
      u8 hi = (u8)(rd8(A4 + FieldObj_VramTile) + rd8(A1 + SpritePiece_Tile));
      hi |= rd8(A4 + FieldObj_TileBits);
      if (rd8(flags) & (1u << FieldObjFlag_Priority)) hi |= 0x80;
      u32 lo = (u32)rd8(A4 + FieldObj_VramTile + 1) + rd8(A1 + SpritePiece_Tile + 1);
      if (lo > 0xFF) hi += 1;  // the low byte's carry
      D2 = (u32)hi << 8 | (lo & 0xFF);
      u16 x = (u16)(D1 + sx8(rd8(A1 + SpritePiece_X)));
      if (entry_head(y, size, (u16)D2)) keep_or_drop(x);
      A1 += SpritePiece_Bytes;
    } while (DBF(D3));
    return RTS();
  }

  D5 = 0;  // tiles of the pieces before this one
  do {
    u16 y = (u16)(rd16(A4 + FieldObj_SpriteY) + sx8(rd8(A1 + SpritePiece_Y)));
    u8 size = rd8(A1 + SpritePiece_Size);
    u8 piece_hi = rd8(A1 + SpritePiece_Tile);
    u8 hi = (u8)((rd8(A4 + FieldObj_VramTile) | rd8(A4 + FieldObj_TileBits)) & ~0x08);
    if (rd8(flags) & (1u << FieldObjFlag_Priority)) hi |= 0x80;
    if (piece_hi & 0x08) hi |= 0x08;
    u16 tile = (u16)(((u32)hi << 8 | rd8(A4 + FieldObj_VramTile + 1)) + D5);

    // The piece's tiles: from its first tile in the art source to the
    // object's VRAM tiles after those of the pieces before it.
    u16 piece_tile = rd16(A1 + SpritePiece_Tile);
    D0 = (rd32(A4 + FieldObj_ArtSource) + (u16)(piece_tile * 32)) >> 1;
    D1 = (u16)(rd16(A4 + FieldObj_VramTile) * 32 + (D5 & 0xFFFF) * 32);
    u32 tiles = rd8(Sprite_SizeTiles + size);
    setw(D5, D5 + tiles);
    D2 = tiles * 16;
    u8 f = rd8(flags);
    if (f & (1u << FieldObjFlag_NewFrame)) {
      f &= (u8) ~(1u << FieldObjFlag_NewFrame);
      if ((D1 & 0xFFFF) != 0) f |= 1u << FieldObjFlag_NewFrame;
      wr8(flags, f);
      JSR(QueueDMACommands, RA_SELF);
    }

    s8 dx = (s8)rd8(A1 + SpritePiece_X);
    if (rd8(flags) & (1u << FieldObjFlag_FlipX)) {
      tile ^= 0x0800;
      dx = (s8)rd8(A1 + SpritePiece_FlipX);
    }
    u16 x = (u16)(rd16(A4 + FieldObj_SpriteX) + dx);
    if (entry_head(y, size, tile)) keep_or_drop(x);
    A1 += SpritePiece_Bytes;
  } while (DBF(D3));
  return RTS();
}
