// The transformation controllers' test kit: the two sets' constants, the
// controller in its slot with the boss as owner, the scroll step table in
// the cartridge, and readers of the band in Battle_HScrollBuf.
#pragma once

#include <vector>

#include "tests/game/battle_objects/weapon_kit.h"

namespace xkit {

using bkit::Fighter;
using okit::Obj;

inline constexpr u32 kSlot = 20;   // the controller
inline constexpr u32 kOwner = 6;   // the boss's fighter slot
inline constexpr u32 kOwnerArt = 0xFFA400;
inline constexpr u16 kOwnerVram = 0x4000, kOwnerKindVram = 0x6000;
inline u32 controller() { return battle_obj_slot(kSlot); }

// One set of routines and constants.
struct Set {
  const char* name;
  m68k_func *controller, *sweep_in, *band, *sweep_out, *transform;
  u32 state_tbl, last_line;
  u16 words;
  u32 shown, target;  // line 1's new colours
};
inline const Set kSets[] = {
    {"enemy 135", F_02E9DA, F_02EA7C, F_02EB7C, F_02EBBE, F_02EB06, Transform_StateTbl, 191,
     0x90, Transform_Line1Shown, Transform_Line1Target},
    {"enemy 134", F_02F560, F_02F620, F_02F720, F_02F762, F_02F6AA, TransformB_StateTbl, 167,
     0x60, TransformB_Line1Shown, TransformB_Line1Target},
};

// Step k of the band (distinct, odd so that every move shows).
inline u16 step_of(u32 k) { return (u16)(2 * k + 1); }
inline void step_table(kit::FakeCart& cart) {
  for (u32 k = 0; k < 120; k++) cart.w(Transform_ScrollStepTbl + 2 * k, step_of(k));
}

using okit::fill_scroll;
using okit::scroll_a;
using okit::scroll_b;

// The controller in its slot, already running in `state`, owned by the boss.
inline void controller_in(u16 state) {
  Fighter(kOwner).cls(7).id(131).w(Fighter_Vram, kOwnerVram).w(Fighter_KindVram, kOwnerKindVram)
      .l(Fighter_KindArt, kOwnerArt);
  Obj(kSlot).type(0x8000 | 2072).flags(0).b(BattleObj_Progress, 0).w(BattleObj_State, state)
      .b(BattleObj_ListFrame, 0).b(BattleObj_FrameTimer, 0).owner(fighter_slot(kOwner));
}

// Calls a state routine on the controller as the dispatch would.
inline void run(m68k_func* fn) {
  A4 = 0xFFFF0000u | controller();
  kit::call_routine(fn);
}

// The band transfer both sets queue.
inline bkit::Transfer band_transfer(u16 words) { return {0xFF61E0, 0xF5E0, words}; }

}  // namespace xkit
