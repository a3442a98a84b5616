// Townspeople whose walking follows a flag, read on every run: a story or
// temporary event flag chooses between two move pickers (entries 143, 154,
// 155), and one townsperson walks after the last member of the party with
// the party's own step while its story flag is set (entry 144, with the
// direction finder F_04B366).
#include "game/field/types/object_shapes.h"

using namespace objtype;

namespace {

// The box and looks the three picker-switching townspeople share, with the
// move-script index +1C at 0 (solid comes after it).
constexpr InitBlock script_walker(u32 anim_table, u32 map, u32 tile_bits) {
  return {{anim(anim_table), mapping(map), attr(tile_bits), timer(4), d0_zero(), no_step(),
           box(0x1000), place(0x0800), work(0)}};
}

// The flag (D0.w = its number) tested by `test`: clear, picker A; set,
// picker B (the move script); the NPC walker's chain with step table 0,
// animated everywhere by a jump.
u32 walk_by_flag(ORBT_CALLER, u16 flag, m68k_func* test, m68k_func* clear_picker,
                 m68k_func* set_picker) {
  setw(D0, flag);
  JSR(test, RA_SELF);
  m68k_func* picker = m68k.Z ? clear_picker : set_picker;
  return npc_walk(SELF, {picker, 0, FieldObj_NPCMove, FieldObj_Animate2, Shown::Always, true});
}

// The direction bit of one axis from the object's coordinate `from` to the
// point `to`, on a layout `size` pixels long that may wrap: the way of the
// shorter distance. 1 when the way is towards lower coordinates, 2 towards
// higher ones, 0 on the point.
u32 axis_way(u16 from, u16 to, u16 size) {
  u16 d = (u16)(to - from);
  if (d & 0x8000) d = (u16)-d;
  u16 a = from, b = to;
  if (!((s16)(u16)(size - d) > (s16)d)) {
    a = to;
    b = from;
  }
  if (a == b) return 0;
  return ((u16)(a - b) & 0x8000) ? 2 : 1;
}

}  // namespace

// The direction towards the target point of the slot after the last party
// member (slot 0 when Party_Members holds no member), in the pad's bits:
// at most one of left and right and one of up and down, 0 on the point.
// The layout's sizes are those of the objects' plane; on a layout that
// wraps each axis takes the shorter way. Changes D1-D5, D7, A0 and A1.
ORBT_ROUTINE(04B366, sub_4B366) {
  constexpr u32 kLastMember = Party_Members + 4;
  A0 = 0xFFFF0000u | kLastMember;
  setw(D1, 4);
  while (rd8(A0) == 0xFF) {
    A0 -= 1;
    setw(D1, D1 - 1);
    if ((D1 & 0xFFFF) == 0xFFFF) break;
  }
  setw(D1, m68k_lsl(D1, 6, 16));
  A1 = (0xFFFF0000u | (Field_ObjectTable + FieldObj_Size)) + sx16(D1);
  D0 = 0;
  const bool bg = rd8(Field_ObjPlane) != 0;
  D7 = rd8(bg ? Map_WidthBG : Map_WidthFG);
  setw(D5, m68k_lsl(D7 + 1, 5, 16));
  setw(D2, rd16(A4 + FieldObj_PosX));
  setw(D3, rd16(A1 + FieldObj_TargetX));
  switch (axis_way((u16)D2, (u16)D3, (u16)D5)) {
    case 1: D0 |= kDirLeft; break;
    case 2: D0 |= kDirRight; break;
  }
  D7 = rd8(bg ? Map_HeightBG : Map_HeightFG);
  setw(D5, m68k_lsl(D7 + 1, 5, 16));
  setw(D2, rd16(A4 + FieldObj_PosY));
  setw(D3, rd16(A1 + FieldObj_TargetY));
  switch (axis_way((u16)D2, (u16)D3, (u16)D5)) {
    case 1: setw(D0, D0 + kDirUp); break;
    case 2: setw(D0, D0 + kDirDown); break;
  }
  setw(D4, (u16)(D3 - D2));
  return RTS();
}

// Walks down while story flag 0x90 is clear, its move script once it is
// set; 155 the same by story flag 0x96 with other pickers.
ORBT_ROUTINE(04ACA8, loc_4ACA8) {
  init_once(with(script_walker(0x04C318, 0x04CDBC, 0x60), bset(FieldObjFlag_Solid)));
  return walk_by_flag(SELF, 0x0090, EventFlags_Test, FieldObj_NPCMoveDown, F_04A022);
}
ORBT_ROUTINE(04ACD8, loc_4ACD8) {
  init_once(with(script_walker(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x40),
                 bset(FieldObjFlag_Solid)));
  return walk_by_flag(SELF, 0x0096, EventFlags_Test, F_049D28, F_04A0F4);
}

// By temporary event flag 0x1A, which its set-up clears: each time it is
// set up it starts walking down.
ORBT_ROUTINE(04ACD4, loc_4ACD4) {
  static constexpr InitBlock kInit = script_walker(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x40);
  constexpr u16 kFlag = 0x001A;
  if (walker_first_run()) {
    apply(kInit);
    setw(D0, kFlag);
    JSR(TempEveFlags_Clear, RA_SELF);
    flag_set(FieldObjFlag_Solid);
  }
  return walk_by_flag(SELF, kFlag, TempEveFlags_Test, FieldObj_NPCMoveDown, F_04A0A4);
}

// Clears story flag 0x8A when it is set up and walks down while the flag
// is clear. While it is set the townsperson is not solid and walks after
// the last member of the party with the party's own step. Animated only
// while on screen.
ORBT_ROUTINE(04ACAC, loc_4ACAC) {
  static constexpr InitBlock kInit = {{anim(0x04C26C), mapping(0x04CA36), attr(0x40), timer(4),
                                       d0_zero(), no_step(), box(0x0404), place(0x0204),
                                       bset(FieldObjFlag_Solid)}};
  constexpr u16 kFlag = 0x008A;
  if (walker_first_run()) {
    apply(kInit);
    setw(D0, kFlag);
    JSR(EventFlags_Clear, RA_SELF);
  }
  setb(D0, kFlag);
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) {
    JSR(FieldObj_OnScreenTest, RA_SELF);
    if (m68k.Z) {
      JSR(FieldObj_NPCMoveDown, RA_SELF);
      D7 = 0;
      JSR(FieldObj_NPCMove, RA_SELF);
      JSR(FieldObj_UpdateStepDuration, RA_SELF);
      JSR(FieldObj_UpdatePosition, RA_SELF);
    }
  } else {
    flag_clear(FieldObjFlag_Solid);
    JSR(FieldObj_OnScreenTest, RA_SELF);
    if (m68k.Z) {
      JSR(F_04B366, RA_SELF);  // the way after the party
      JSR(FieldObj_Move, RA_SELF);
      JSR(FieldObj_UpdateStepDuration, RA_SELF);
      JSR(FieldObj_UpdatePosition, RA_SELF);
    }
  }
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  if (off_screen_marked()) return RTS();
  JSR(FieldObj_Animate2, RA_SELF);
  return RTS();
}
