// What the formation change and the earthquake of bank 800 share: the fan
// of seven sand children that springs up around the enemy, and its body
// (RisingBody_Map, 10 x 8 cells) shown row by row, growing up from its
// bottom line, one row at each arrival of the enemy's sprite at a frame.
#pragma once

#include "game/battle_objects/bank800/bank800_attack_steps.h"

namespace bank800 {

// The fan: at the fan counter's value `count`, a child at these offsets
// from the maker's reference point.
struct FanChild {
  u8 count;
  s16 dx, dy;
};
inline constexpr FanChild kSandFan[] = {
    {1, -8, -48}, {5, -20, -48}, {5, 4, -48}, {9, -32, -52}, {9, 16, -52}, {13, -40, -56}, {13, 24, -56},
};
inline constexpr u8 kSandFanLast = 13;
// The rows the body is shown with once it has grown (its last row stands
// beneath them from the first).
inline constexpr u16 kBodyRowsShown = 7;

// One call of a fan spawner (A4 = the object): nothing once the fan is
// complete (bit 7 of Fan_Count); else the counter one up and, at the
// counts of kSandFan, `make_child` with D1.w/D2.w = the offsets (A1 = the
// child). At the last count the second child is kept in Fan_LastChild and
// the fan marked complete.
inline u32 sand_fan(ORBT_CALLER, m68k_func* make_child) {
  if (rd8(A4 + Fan_Count) & 0x80) return RTS();
  const u8 n = (u8)ADD8(rd8(A4 + Fan_Count), 1);
  wr8(A4 + Fan_Count, n);
  for (const FanChild& c : kSandFan) {
    if (c.count != n) continue;
    setw(D1, (u16)c.dx);
    setw(D2, (u16)c.dy);
    JSR(make_child, RA_SELF);
  }
  if (n == kSandFanLast) {
    wr32(A4 + Fan_LastChild, A1);
    bset_byte(A4 + Fan_Count, 7);
  }
  return RTS();
}

// One sand child of a fan (type 820, from slot 40; A1 = the child): the
// maker's owner, tile address and tile-word byte, X `x` + D1.w and Y 0xD8
// + D2.w (16-bit sums). No link, no script; its flags are 0 from the
// allocation.
inline u32 sand_child(ORBT_CALLER, u16 x) {
  BANK800_NEW_CHILD(BattleObj_Slot40, ObjType_EarthquakeSand);
  wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));
  wr16(A1 + BattleObj_X, (u16)(x + D1));
  wr16(A1 + BattleObj_Y, (u16)(BattleObj_FloorY + D2));
  wr8(A1 + BattleObj_TileHigh, rd8(A4 + BattleObj_TileHigh));
  wr16(A1 + BattleObj_Vram, rd16(A4 + BattleObj_Vram));
  return RTS();
}

// True when the object at Fan_LastChild has finished its animation.
inline bool fan_last_child_ended() {
  A1 = rd32(A4 + Fan_LastChild);
  return (rd8(A1 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) != 0;
}

// The first RisingBody_Rows rows of the body map drawn under the owner:
// decompressed with the owner's tile base, placed 10 x rows with its
// bottom edge on line 0xF0 and copied into PlaneABuf (plane rows 30 - rows
// to 29).
inline u32 draw_body_rows(ORBT_CALLER) {
  A0 = RisingBody_Map;
  setw(D1, RisingBody_Width);
  setw(D2, rd16(A4 + RisingBody_Rows));
  JSR(F_0254D6, RA_SELF);  // the map into Scratch_RAM
  A1 = rd32(A4 + BattleObj_Owner);
  setw(D3, rd16(A1 + Fighter_X));
  setw(D4, 0x00F0);
  A0 = PlaneABuf;
  JSR(F_025518, RA_SELF);  // A1 = the top-left cell
  A0 = Scratch_RAM;
  return PlaneMapToRAM();
}

// One more body row each time the owner's sprite comes to frame `frame`
// (progress bit 5 notes the arrival until the frame changes). The first
// row drawn puts up the whole map and blanks all but its last row (plane
// row 30), on which the rows then grow.
inline u32 body_row_up(ORBT_CALLER, u8 frame) {
  A1 = owner_sprite();
  if (rd8(A1 + AnimSlot_Frame) != frame) {
    bclr_byte(A4 + BattleObj_Progress, 5);
    return RTS();
  }
  if (bset_byte(A4 + BattleObj_Progress, 5)) return RTS();
  wr16(A4 + RisingBody_Rows, (u16)(rd16(A4 + RisingBody_Rows) + 1));
  if (!bset_byte(A4 + BattleObj_Progress, 2)) {
    A0 = RisingBody_Map;
    setw(D1, RisingBody_Width);
    setw(D2, RisingBody_Height);
    JSR(F_0254F4, RA_SELF);  // the whole body
    JSR(F_02447E, RA_SELF);  // all but its last row blanked
  }
  return draw_body_rows(SELF);
}

}  // namespace bank800
