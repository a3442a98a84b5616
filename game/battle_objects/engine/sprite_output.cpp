// One battle object's sprite entries: a VDP sprite attribute entry per
// piece of its current mapping, in SpriteTableBuf, with the horizontal
// window the host gives (wider while the picture is widened).
#include "game/battle_objects/battle_objects.h"
#include "runtime/core/frame.h"

// Draws the object at A4 at A3 (the next free entry, sign-extended) with
// D6.b the next link number. A hidden object draws nothing. Each piece:
// Y = object Y + its signed offset; its size byte; the link; the tile word
// from the object's first tile (+ 0x1E >> 5) with the object's high byte
// (+ 0x13) and the priority bit added in the high byte, then the piece's
// high byte, then its low byte with carry; X = object X + the piece's
// offset (its mirrored offset, and the tile's horizontal flip inverted,
// for a flipped object). A piece whose X lies outside the window is taken
// back (A3 - 6) and the next one overwrites it. Stops at the 80th entry.
// Out: A3 and D6.b past the kept pieces; D0-D4 and A1 changed.
ORBT_ROUTINE(0368B4, Battle_FillSpriteAttributes) {
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_Hidden);
  if (!m68k.Z) return RTS();
  A1 = rd32(A4 + BattleObj_Mapping);
  D1 = rd8(A1);
  A1 += 1;
  setw(D2, rd16(A4 + BattleObj_Y));
  setw(D3, rd16(A4 + BattleObj_X));
  do {
    if (A3 >= SpriteTable_FullPtr) return RTS();
    // Y, size, link.
    setw(D0, D2 + sx8(rd8(A1)));
    wr16(A3, (u16)D0);
    wr8(A3 + 2, rd8(A1 + 1));
    wr8(A3 + 3, (u8)D6);
    // The tile word.
    u8 flags = rd8(A4 + BattleObj_Flags);
    u32 tile = rd16(A4 + BattleObj_Vram) >> 5;
    u32 high = (tile >> 8) + rd8(A4 + BattleObj_TileHigh);
    if (flags & 1u << BattleObjFlag_Priority) high |= 0x80;
    high += rd8(A1 + 2);
    u32 low = (tile & 0xFF) + rd8(A1 + 3);
    tile = ((high & 0xFF) << 8 | (low & 0xFF)) + (low > 0xFF ? 0x100 : 0);
    setw(D0, tile);
    wr16(A3 + 4, (u16)D0);
    // X, mirrored for a flipped object.
    setb(D0, rd8(A1 + 4));
    if (flags & 1u << BattleObjFlag_Flip) {
      wr8(A3 + 4, rd8(A3 + 4) ^ 0x08);
      setb(D0, rd8(A1 + 5));
    }
    setw(D0, D3 + sx8(D0));
    A1 += 6;
    A3 += 6;
    // The window.
    setw(D4, D0 - orbt_sprite_xbase());
    if ((D4 & 0xFFFF) < orbt_sprite_xlimit(D6)) {
      wr16(A3, (u16)D0);
      A3 += 2;
      setb(D6, D6 + 1);
    } else {
      A3 -= 6;
    }
  } while (DBF(D1));
  return RTS();
}
