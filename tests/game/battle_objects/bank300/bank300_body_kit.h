// A stage for the 300 range's body-map attacks and line shake, on the 64
// range's stage (the enemy in fighter slot 6 with its sprite record, the
// target in party slot 1, the turn flow, recording doubles of the body
// map's unpacking and drawing and of the hit-result helper): the VDP ports
// in A5/A6, the line-shake table, the cells these attacks read set to
// values an earlier attack could have left, and a reader of the party's
// routine and countdown words.
#pragma once

#include <array>
#include <vector>

#include "tests/game/battle_objects/bank64/bank64_kit.h"

namespace b300body {

using b64::calls_of;
using b64::cell;
using bodykit::kOwner;
using bodykit::kOwnerX;
using bodykit::kSprite;
using bodykit::kTarget;
using okit::Obj;

// The line-shake table's word k.
inline u16 shake_word(u32 k) { return (u16)(0x0100 + 0x11 * k); }

// The party's five places: routine and countdown words.
struct Party {
  std::array<u16, 5> routine, timer;
  bool operator==(const Party&) const = default;
};
inline Party party() {
  Party p{};
  for (u32 s = 1; s <= 5; s++) {
    p.routine[s - 1] = rd16(fighter_slot(s) + Fighter_Routine);
    p.timer[s - 1] = rd16(fighter_slot(s) + Fighter_Timer);
  }
  return p;
}
inline Party party_all(u16 routine, u16 timer) {
  Party p{};
  p.routine.fill(routine);
  p.timer.fill(timer);
  return p;
}

class Bank300Test : public b64::Bank64Test {
 protected:
  void SetUp() override {
    Bank64Test::SetUp();
    for (u32 k = 0; k < 16; k++) cart.w(PartyShake_Wave + 2 * k, shake_word(k));
    restage300();
  }
  // restage() and the cells of these attacks: the VDP ports, a shake
  // phase and a no-effect byte left by an earlier attack.
  void restage300() {
    restage();
    A5 = VDP_Data;
    A6 = VDP_Control;
    wr8(Battle_BandShakePhase, 11);
    wr8(Battle_SkillNoEffect, 0);
  }
  // The 300 range's routines at `addresses` get type codes 300, 304, ...
  void enter300(std::initializer_list<u32> addresses) { enter(addresses, 300); }
  // The enemy's sprite record shows frame `f`.
  static void sprite_frame(u8 f) { wr8(kSprite + AnimSlot_Frame, f); }
};

}  // namespace b300body
