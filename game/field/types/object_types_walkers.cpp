// Non-player walkers: figures that wander, pace or follow a pattern inside
// their wander box while they are on screen, each type its own looks, box,
// move picker and step table; and the walker that leaves once the party
// leader has gone far enough down.
#include "game/field/types/object_shapes.h"

using namespace objtype;

namespace {

// The init block most walkers share: looks, frame timer 4, no step, the
// wander box (highest places, start place) and solid.
constexpr InitBlock wanderer(u32 anim_table, u32 map, u32 tile_bits, u32 size, u32 start) {
  return {{anim(anim_table), mapping(map), timer(4), attr(tile_bits), d0_zero(), no_step(),
           box(size), place(start), bset(FieldObjFlag_Solid)}};
}
// The same without touching +02.
constexpr InitBlock wanderer_as_loaded(u32 anim_table, u32 map, u32 size, u32 start) {
  return {{anim(anim_table), mapping(map), attr(0x60), timer(4), d0_zero(), no_step(), box(size),
           place(start)}};
}

// The walker chains by their last step: animated only while the
// off-screen byte is 0, or animated everywhere (called, or jumped to).
constexpr Walk on_screen(m68k_func* picker, s32 d7, m68k_func* animate = FieldObj_Animate2) {
  return {picker, d7, FieldObj_NPCMove, animate, Shown::WhenOnScreen, false};
}
constexpr Walk everywhere(m68k_func* picker, s32 d7, m68k_func* animate = FieldObj_Animate2) {
  return {picker, d7, FieldObj_NPCMove, animate, Shown::Always, false};
}
constexpr Walk everywhere_tail(m68k_func* picker, s32 d7) {
  return {picker, d7, FieldObj_NPCMove, FieldObj_Animate2, Shown::Always, true};
}
// With the fixed-table mover, which takes no step-table number.
constexpr Walk fixed_steps(m68k_func* picker, bool tail) {
  return {picker, kNoD7, F_04A414, FieldObj_Animate2, Shown::Always, tail};
}

}  // namespace

// ---- entries 14-34 --------------------------------------------------------------------------
ORBT_ROUTINE(04AAA4, loc_4AAA4) {
  return npc_walker(SELF, wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x60, 0x1000, 0x0800),
                    on_screen(FieldObj_NPCMoveDown, 0));
}
ORBT_ROUTINE(04AAA8, loc_4AAA8) {
  return npc_walker(SELF, wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x60, 0x0404, 0x0202),
                    on_screen(FieldObj_GetRandomMove, 0));
}
ORBT_ROUTINE(04AAAC, loc_4AAAC) {
  return npc_walker(SELF, wanderer(0x04A524, SceneNPC_Mapping, 0x60, 0x0404, 0x0202),
                    on_screen(FieldObj_GetRandomMove2, 0));
}
ORBT_ROUTINE(04AAB0, loc_4AAB0) {
  return npc_walker(SELF, wanderer(0x04A514, 0x04A830, 0x60, 0x0404, 0x0202),
                    on_screen(FieldObj_GetRandomMove3, 0));
}
ORBT_ROUTINE(04AAB4, loc_4AAB4) {
  return npc_walker(SELF, with(wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x60, 0x0202, 0x0002), work(0)),
                    on_screen(F_049BDA, 1));  // its pattern
}
ORBT_ROUTINE(04AAB8, loc_4AAB8) {
  return npc_walker(SELF, wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x60, 0x0200, 0x0100),
                    on_screen(F_049C18, 2));  // by event flag 12 and the leader
}
ORBT_ROUTINE(04AABC, loc_4AABC) { return FieldObj_NPCType7(); }
ORBT_ROUTINE(04AAC0, loc_4AAC0) {
  return npc_walker(SELF, wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x60, 0x1010, 0x0808),
                    on_screen(F_049CEA, 0));  // random once event flag 51 is set
}
ORBT_ROUTINE(04AAC4, loc_4AAC4) {
  return npc_walker(SELF, wanderer(SceneNPC_AnimTbl, 0x04A800, 0x60, 0x1000, 0x0800),
                    on_screen(F_049D28, 0));  // index 1
}
ORBT_ROUTINE(04AAC8, loc_4AAC8) {
  return npc_walker(SELF, wanderer(SceneNPC_AnimTbl, 0x04A7E8, 0x60, 0x0010, 0x0008),
                    on_screen(F_049D2E, 0));  // index 3
}
ORBT_ROUTINE(04AACC, loc_4AACC) {
  return npc_walker(SELF, with(wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x60, 0x0B01, 0x0401), work(0)),
                    on_screen(F_049D34, 1));  // random patterns
}
ORBT_ROUTINE(04AAD0, loc_4AAD0) {
  return npc_walker(SELF, with(wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x60, 0x1010, 0x0808), work(0)),
                    on_screen(F_049DCA, 1));  // mostly sideways, with rests
}
ORBT_ROUTINE(04AAF4, loc_4AAF4) {
  return npc_walker(SELF, wanderer(0x04A534, SceneNPC_Mapping, 0x60, 0x0400, 0x0000),
                    on_screen(F_049E20, 0));  // left or right at random
}

// ---- entries 39-65 --------------------------------------------------------------------------
ORBT_ROUTINE(04AB08, loc_4AB08) {
  return npc_walker(SELF, wanderer(0x04C26C, 0x04CA36, 0x40, 0x0808, 0x0404),
                    on_screen(FieldObj_GetRandomMove, 0));
}
// Walks up and frees its slot once off screen.
ORBT_ROUTINE(04AB28, loc_4AB28) { return F_0489D6(); }
ORBT_ROUTINE(04AB2C, loc_4AB2C) {
  return npc_walker(SELF, wanderer(0x04A514, 0x04A830, 0x60, 0x1000, 0x0800),
                    on_screen(FieldObj_NPCMoveDown, 0));
}
ORBT_ROUTINE(04AB30, loc_4AB30) {
  return npc_walker(SELF, wanderer(0x04A514, 0x04A830, 0x60, 0x0404, 0x0000),
                    on_screen(F_049E5C, 1));  // its pattern
}
ORBT_ROUTINE(04AB34, loc_4AB34) {
  return npc_walker(SELF, wanderer(0x04A5B8, FaintedPriest_Mapping, 0x60, 0, 0),
                    on_screen(F_049D2E, 0));
}
ORBT_ROUTINE(04AB38, loc_4AB38) {
  return npc_walker(SELF, wanderer(0x04A514, 0x04A860, 0x60, 0, 0), on_screen(F_049D28, 0));
}
// Own art from RAM, animated by FieldObj_Animate while on screen.
ORBT_ROUTINE(04AB60, loc_4AB60) {
  return npc_walker(SELF,
                    with(wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x60, 0x1000, 0x0800), art(ram_art(0)),
                         bset(FieldObjFlag_NewFrame)),
                    on_screen(FieldObj_NPCMoveDown, 1, FieldObj_Animate));
}
ORBT_ROUTINE(04AB64, loc_4AB64) {
  return npc_walker(SELF,
                    with(wanderer(0x04A514, 0x04A830, 0x60, 0x0808, 0x0404), art(ram_art(0)),
                         bset(FieldObjFlag_NewFrame)),
                    on_screen(FieldObj_GetRandomMove3, 0, FieldObj_Animate));
}
ORBT_ROUTINE(04AB6C, loc_4AB6C) {
  return npc_walker(SELF, wanderer(SceneNPC_AnimTbl, 0x04A818, 0x60, 0x0210, 0x0208),
                    on_screen(F_049E9E, 0));  // index 4
}
ORBT_ROUTINE(04AB70, loc_4AB70) {
  return npc_walker(SELF, wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x40, 0x1000, 0x0800),
                    on_screen(FieldObj_NPCMoveDown, 0));
}

// ---- entries 67-95 --------------------------------------------------------------------------
ORBT_ROUTINE(04AB78, loc_4AB78) {
  return npc_walker(SELF, wanderer(0x04A514, 0x04A848, 0x60, 0x0010, 0x0008),
                    on_screen(F_049D2E, 0));
}
ORBT_ROUTINE(04AB7C, loc_4AB7C) {
  return npc_walker(SELF, wanderer(0x04A514, 0x04A878, 0x60, 0x0010, 0x0008),
                    on_screen(F_049E9E, 0));
}
ORBT_ROUTINE(04AB80, loc_4AB80) {
  static constexpr InitBlock kInit = {{anim(0x04A568), mapping(0x04A964), attr(0x60), timer(4),
                                       d0_zero(), no_step(), box(0x0100), place(0x0000), work(0),
                                       bset(FieldObjFlag_Solid)}};
  return npc_walker(SELF, kInit, fixed_steps(F_049EA4, false));  // mostly down
}
ORBT_ROUTINE(04AB84, loc_4AB84) {
  return npc_walker(SELF, wanderer(0x04A514, 0x04A830, 0x60, 0x0604, 0x0000),
                    everywhere(F_049EE0, 1));  // its pattern
}
ORBT_ROUTINE(04AB88, loc_4AB88) {
  return npc_walker(SELF, wanderer(0x04A514, 0x04A830, 0x60, 0x0604, 0x0200),
                    everywhere(F_049F2A, 1));  // its pattern
}
ORBT_ROUTINE(04AB94, loc_4AB94) {
  return npc_walker(SELF, with(wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x60, 0x0400, 0x0100), work(0)),
                    everywhere(F_049F74, 0));  // its pattern
}
ORBT_ROUTINE(04AB98, loc_4AB98) {
  return npc_walker(SELF, wanderer(0x04A5B8, 0x04A9F4, 0x60, 0, 0),
                    on_screen(FieldObj_NPCMoveDown, 0));
}
ORBT_ROUTINE(04AB9C, loc_4AB9C) {
  return npc_walker(SELF, wanderer(0x04A578, 0x04A9A4, 0x60, 0x0010, 0x0008),
                    on_screen(F_049E9E, 0));
}
ORBT_ROUTINE(04ABA0, loc_4ABA0) {
  return npc_walker(SELF, wanderer(0x04A588, 0x04A9C4, 0x60, 0x1000, 0x0800),
                    on_screen(FieldObj_NPCMoveDown, 0));
}
ORBT_ROUTINE(04ABA4, loc_4ABA4) {
  return npc_walker(SELF,
                    with(wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x60, 0x0808, 0x0404), art(ram_art(0)),
                         bset(FieldObjFlag_NewFrame)),
                    on_screen(FieldObj_GetRandomMove, 0, FieldObj_Animate));
}
ORBT_ROUTINE(04ABA8, loc_4ABA8) {
  return npc_walker(SELF,
                    with(wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x60, 0x1004, 0x0100), art(ram_art(0x0900)),
                         bset(FieldObjFlag_NewFrame)),
                    everywhere(F_049FC0, 0, FieldObj_Animate));  // its pattern
}
ORBT_ROUTINE(04ABD0, loc_4ABD0) {
  return npc_walker(SELF, wanderer(0x04C2A8, 0x04CB9C, 0x60, 0x1010, 0x0808),
                    everywhere_tail(FieldObj_GetRandomMove, 1));
}
ORBT_ROUTINE(04ABD4, loc_4ABD4) {
  return npc_walker(SELF, wanderer(0x04C2A8, 0x04CB9C, 0x60, 0x0404, 0x0202),
                    everywhere_tail(F_049BDA, 0));  // its pattern
}
ORBT_ROUTINE(04ABD8, loc_4ABD8) {
  return npc_walker(SELF, wanderer_as_loaded(0x04C2B8, 0x04CBFC, 0x1010, 0x0808),
                    everywhere_tail(F_049DCA, 0));  // mostly sideways, with rests
}
ORBT_ROUTINE(04ABDC, loc_4ABDC) {
  return npc_walker(SELF, wanderer_as_loaded(0x04C2C8, 0x04CC3C, 0x1010, 0x0808),
                    everywhere_tail(FieldObj_GetRandomMove3, 0));
}
ORBT_ROUTINE(04ABE4, loc_4ABE4) {
  return npc_walker(SELF, wanderer_as_loaded(0x04C2E8, 0x04CC7C, 0x2020, 0x1010),
                    fixed_steps(F_049E20, true));  // left or right at random
}
ORBT_ROUTINE(04ABE8, loc_4ABE8) {
  return npc_walker(SELF, wanderer_as_loaded(0x04C2F8, 0x04CC8C, 0x2020, 0x1010),
                    fixed_steps(F_049E20, true));
}

// ---- entries 138-152 ------------------------------------------------------------------------
ORBT_ROUTINE(04AC94, loc_4AC94) {
  return npc_walker(SELF, wanderer(0x04C318, 0x04CDBC, 0x60, 0x1010, 0x0808),
                    everywhere_tail(FieldObj_GetRandomMove, 0));
}
ORBT_ROUTINE(04AC98, loc_4AC98) {
  return npc_walker(SELF, wanderer(0x04C318, 0x04CDBC, 0x60, 0x1000, 0x0800),
                    everywhere_tail(FieldObj_NPCMoveDown, 0));
}
ORBT_ROUTINE(04ACB4, loc_4ACB4) {
  return npc_walker(SELF, wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x40, 0x0404, 0x0202),
                    on_screen(FieldObj_GetRandomMove, 0));
}
ORBT_ROUTINE(04ACB8, loc_4ACB8) {
  return npc_walker(SELF, wanderer(SceneNPC_AnimTbl, 0x04A818, 0x40, 0x0404, 0x0402),
                    on_screen(F_049E9E, 0));  // index 4
}
ORBT_ROUTINE(04ACBC, loc_4ACBC) {
  return npc_walker(SELF, wanderer(SceneNPC_AnimTbl, 0x04A7E8, 0x40, 0x0404, 0x0002),
                    on_screen(F_049D2E, 0));  // index 3
}
ORBT_ROUTINE(04ACC4, loc_4ACC4) {
  return npc_walker(SELF, with(wanderer(SceneNPC_AnimTbl, SceneNPC_Mapping, 0x60, 0x0100, 0x0000), work(0)),
                    fixed_steps(FieldObj_NPCMoveDown, false));
}
ORBT_ROUTINE(04ACCC, loc_4ACCC) {
  return npc_walker(SELF, wanderer(0x04A5D0, 0x04AA44, 0x60, 0, 0),
                    on_screen(FieldObj_NPCMoveDown, 0));
}

// Walks at random in its box while the leader's Y is at most 0x0100. Once
// the leader is further down it walks left, 4 pixels a frame (only the
// whole pixels of its X velocity are written), with no box and no
// on-screen test, and in the frame its X is first below 0x01A0 it sets
// temporary event flag 19 and frees its slot.
ORBT_ROUTINE(04ABF0, loc_4ABF0) {
  static constexpr InitBlock kInit = {{anim(0x04C24C), mapping(0x04C3CC), attr(0x60), timer(4),
                                       d0_zero(), no_step(), box(0x0202), place(0x0101), work(0),
                                       bclr(FieldObjFlag_Solid)}};
  constexpr u16 kLeaderYLimit = 0x0100, kLeaveX = 0x01A0;
  constexpr u32 kLeftFlag = 19;
  init_once(kInit);
  A1 = kLeader;
  if (rd16(Field_ObjectTable + FieldObj_PosY) <= kLeaderYLimit)
    return npc_walk(SELF, everywhere_tail(FieldObj_GetRandomMove, 0));
  if (rd16(A4 + FieldObj_PosX) < kLeaveX) {
    setw(D0, kLeftFlag);
    JSR(TempEveFlags_Set, RA_SELF);
    free_slot();
    return RTS();
  }
  wr16(A4 + FieldObj_VelX, 0xFFFC);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

// Steps down on screen; no wander box is written, and it animates off
// screen as well.
ORBT_ROUTINE(04AC20, loc_4AC20) {
  static constexpr InitBlock kInit = {{anim(0x04A5B8), mapping(0x04A9F4), attr(0x40), timer(4),
                                       d0_zero(), no_step(), bset(FieldObjFlag_Solid)}};
  return npc_walker(SELF, kInit, everywhere(FieldObj_NPCMoveDown, 0));
}
