// The object, chest and tile-animation lists of a map header, and the two
// list skippers. Each loader consumes its list to the end word whatever it
// creates, so the header stream stays in step: a record that finds no free
// slot is dropped, and a list the load options skip is stepped over.
#include "game/field/field.h"

namespace {

bool load_option(u32 bit) { return rd8(Map_LoadOptions) >> bit & 1; }

}  // namespace

// A0 just past the first byte 0xFF.
ORBT_ROUTINE(053536, GoPast_FF_Terminator) {
  u8 b;
  do {
    b = rd8(A0);
    A0 += 1;
    CMP8(b, 0xFF);
  } while (!m68k.Z);
  return RTS();
}

// A0 just past the first word 0xFFFF, read word by word.
ORBT_ROUTINE(05353E, GoPast_FFFF_Terminator) {
  u16 w;
  do {
    w = rd16(A0);
    A0 += 2;
    CMP16(w, 0xFFFF);
  } while (!m68k.Z);
  return RTS();
}

// The map's objects, from slot 12 up in list order: type word, facing,
// dialogue number, tile word and position (8-pixel units) from each
// record; the type's routine sets up the rest on its first run. Skipped
// when the objects were kept (load options 0 and 2) or an event places its
// own (option 3).
ORBT_ROUTINE(0536C0, LoadMapObjects) {
  if (load_option(MapLoad_KeepAfterEvent) || load_option(MapLoad_NoObjects) ||
      load_option(MapLoad_KeepForBattle))
    return GoPast_FFFF_Terminator();
  while (!(rd16(A0) & 0x8000)) {
    movem_push_l(0x0100);  // A0
    A4 = sx16(Field_ObjectTable + 12 * FieldObj_Size);
    JSR(Field_LoadObject, RA_SELF);
    movem_pop_l(0x0100);
    if (m68k.Z) {
      wr16(A4 + FieldObj_Type, rd16(A0 + MapObj_Type));
      wr16(A4 + FieldObj_AnimOffset, rd8(A0 + MapObj_Facing));
      wr8(A4 + FieldObj_Dialogue, rd8(A0 + MapObj_Dialogue));
      wr16(A4 + FieldObj_VramTile, rd16(A0 + MapObj_Tile));
      wr16(A4 + FieldObj_PosX, (u16)(rd16(A0 + MapObj_X) << 3));
      wr16(A4 + FieldObj_PosX + 2, 0);
      wr16(A4 + FieldObj_PosY, (u16)(rd16(A0 + MapObj_Y) << 3));
      wr16(A4 + FieldObj_PosY + 2, 0);
    }
    A0 += MapObj_Size;
  }
  A0 += 2;
  return RTS();
}

// The two chest arts to VRAM (always), then one chest object per record
// from slot 12 up, showing its open frame (+0x06 = 4) when its ChestFlags
// bit is set. The record's first four bytes stay in the object for the
// examine action. Skipped when the objects were kept (options 0 and 2).
ORBT_ROUTINE(05373E, LoadTreasureChests) {
  movem_push_l(0x0100);
  A0 = rd8(Field_ChunkSet) == kChestSetAltArt ? ChestArt_Kind1Alt : ChestArt_Kind1;
  D0 = kChestTile1;
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  A0 = ChestArt_Kind2;
  D0 = kChestTile2;
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  movem_pop_l(0x0100);
  if (load_option(MapLoad_KeepAfterEvent) || load_option(MapLoad_KeepForBattle))
    return GoPast_FFFF_Terminator();
  while (!(rd8(A0) & 0x80)) {
    movem_push_l(0x0100);
    A4 = sx16(Field_ObjectTable + 12 * FieldObj_Size);
    JSR(Field_LoadObject, RA_SELF);
    movem_pop_l(0x0100);
    if (m68k.Z) {
      wr16(A4 + FieldObj_Type, kChestType1);
      wr16(A4 + FieldObj_VramTile, kChestTile1);
      const u8 kind = rd8(A0 + MapChest_Kind);
      wr8(A4 + FieldObj_TargetX, kind);
      if (kind != 0) {
        wr16(A4 + FieldObj_Type, kChestType2);
        wr16(A4 + FieldObj_VramTile, kChestTile2);
      }
      for (u32 i = 1; i < 4; i++) wr8(A4 + FieldObj_TargetX + i, rd8(A0 + i));
      wr16(A4 + FieldObj_AnimOffset, 0);
      setb(D0, rd8(A0 + MapChest_Flag));
      JSR(ChestFlags_Test, RA_SELF);
      if (!m68k.Z) wr16(A4 + FieldObj_AnimOffset, 4);
      wr16(A4 + FieldObj_PosX, (u16)(rd8(A0 + MapChest_X) << 4));
      wr16(A4 + FieldObj_PosX + 2, 0);
      wr16(A4 + FieldObj_PosY, (u16)(rd8(A0 + MapChest_Y) << 4));
      wr16(A4 + FieldObj_PosY + 2, 0);
    }
    A0 += MapChest_Size;
  }
  A0 += 2;
  return RTS();
}

// The map's tile animations: routine byte and parameter of each record
// into a free TileAnim_Slot (as words). Whatever the load options.
ORBT_ROUTINE(053820, LoadTileAnimations) {
  while (!(rd8(A0) & 0x80)) {
    movem_push_l(0x0100);
    A4 = sx16(TileAnim_Slot);
    JSR(F_0454AA, RA_SELF);  // the first free tile slot
    movem_pop_l(0x0100);
    if (m68k.Z) {
      wr16(A4 + AnimSlot_Routine, rd8(A0));
      wr16(A4 + AnimSlot_Word, rd8(A0 + 1));
    }
    A0 += 2;
  }
  A0 += 2;
  return RTS();
}
