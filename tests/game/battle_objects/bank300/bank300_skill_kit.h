// A stage for the 300 range's phase starters, skill-effect objects and
// target strikes, on the 64 range's attack stage (the enemy in fighter
// slot 6 with its sprite record, the target in party slot 1, the turn
// flow, recording doubles of the skill, the hit result and the body's
// drawing): their animation scripts in the cartridge, a skill whose result
// for the target a test chooses, the phase byte set between frames by a
// script, and readers of the objects.
#pragma once

#include <functional>
#include <vector>

#include "tests/game/battle_objects/bank64/bank64_kit.h"
#include "tests/game/battle_objects/bank800/bank800_attack_kit.h"

namespace b300a {

using namespace b64;

// The skill's result for the target (party slot 1): non-zero took effect.
inline u16 skill_result = 1;
inline u32 skill() {
  note("skill %04X", D2 & 0xFFFF);
  wr16(Battle_EffectTargets, skill_result);
  return RTS();
}

// A stand-in for the routine a jump table entry leads to: notes its A4.
inline u32 branch_at = 0;
inline u32 branch() {
  branch_at = A4;
  return RTS();
}

class Bank300Test : public Bank64Test {
 protected:
  // The routines at `addresses` entered (codes 64, 68, ...), with the
  // chosen-result skill in place of the engine's.
  void enter300(std::initializer_list<u32> addresses) {
    enter(addresses);
    skill_result = 1;
    m68k_set_double(0x005E80, &skill);  // GetEnemySkillEffectAndRange
  }
  // A script of `frames` frames lasting `duration` calls each: its pass
  // ends on call frames * duration + 1.
  void script(u32 at, u32 frames, u8 duration) { b800::anim_script(cart, at, frames, duration); }
  // Battle frames until slot `n` is free or `limit`; before each frame
  // (while it lives) `before(frame)` may set the cells the objects wait
  // on, after it `after(frame)` looks.
  int run(u32 n, int limit, const std::function<void(int)>& before,
          const std::function<void(int)>& after = [](int) {}) {
    before(1);
    return play(
        limit, [n] { return !alive(n); },
        [&](int f) {
          after(f);
          if (alive(n)) before(f + 1);
        });
  }
  // The object of `routine` in slot 40, past its set-up at state `state`,
  // run for a frame with a stand-in at `table` + `state`: true when the
  // routine went there.
  bool branches_through(u32 routine, u32 table, u16 state) {
    restage();
    types.routine(table + state, &branch, "test branch");
    enter300({routine});
    branch_at = 0;
    object(40, 0).type((u16)(codes[0] | 0x8000)).w(BattleObj_Step, state);
    play(1);
    return branch_at == battle_obj_slot(40);
  }
  static u16 state_of(u32 n) { return rd16(battle_obj_slot(n) + BattleObj_Step); }
  static u32 mapping_of(u32 n) { return rd32(battle_obj_slot(n) + BattleObj_Mapping); }
  static u8 flags_of(u32 n) { return Obj(n).flags(); }
  static u16 target_routine() { return rd16(fighter_slot(kTarget) + Fighter_Routine); }
};

}  // namespace b300a
