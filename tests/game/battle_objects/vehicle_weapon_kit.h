// The vehicle weapon attacks' test kit: a fixture with the skill objects'
// tables, the acting member, free object slots, an end step for the heads'
// tables (their own routines never end them), and runs of one object or of
// a head in slot 2 (placed with skit::controller) with the run number kept
// for doubles.
#pragma once

#include "tests/game/battle_objects/skill_kit.h"

namespace vkit {

// The end step the heads' tables name in the tests, within reach of the
// tables' word offsets.
inline constexpr u32 kEndStep = 0x047FF0;
inline constexpr u32 kHead = 2;
// The head's run under way (1 the first), for doubles that note it.
inline int current_run = 0;

inline u32 end_step() {
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

class VehicleWeaponTest : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    types.routine(kEndStep, &end_step, "end step");
    current_run = 0;
    okit::clear_slots(0);
    skit::acting_member();
  }
  static u32 slot(u32 n) { return battle_obj_slot(n); }
  static u16 word(u32 n, u32 off) { return rd16(slot(n) + off); }
  // Runs the object in slot `n` once as the runner does.
  static void run_once(u32 n, m68k_func* fn) {
    A4 = slot(n);
    kit::call_routine(fn);
  }
  // The head `fn` in slot 2 run up to `runs` times, until it ends or
  // `each(run)` answers false.
  template <typename F>
  static void run_head(m68k_func* fn, int runs, F each) {
    for (int r = 1; r <= runs && word(kHead, BattleObj_Type) != 0; r++) {
      current_run = r;
      wr8(Sound_Queue, 0);
      run_once(kHead, fn);
      if (!each(r)) return;
    }
  }
  okit::Types types{cart};
};

}  // namespace vkit
