// The sand worm's two attack objects, which talk only through
// Battle_AttackPhase (7 once the attack object is set up, 3 while it
// runs, 0 once it is done):
//   - the attack object waits for the enemy's sprite to show its first
//     frame, holds its first record, plays its list at the enemy's place
//     with the hit at list frame 4, hides at the list's end, hands the
//     target over and, once the result has been shown, frees itself and
//     clears the phase;
//   - the companion shows one fixed sprite from the phase's 3 on and, once
//     the phase reads 0, frees itself, lets the enemy's sprite go and
//     hands the turn on.
#include "game/battle_objects/bank800/bank800_attack_steps.h"

using namespace bank800;

namespace {
// Progress bits of the attack object: started (BANK800_TAKE_OVER_BODY's
// bit 0); the hit landed; the target handed over. Of the companion: shown.
constexpr u32 kMarkLanded = 1, kMarkHandedOver = 7, kMarkShown = 0;
constexpr u8 kPhaseSetUp = 7, kPhaseRunning = 3;
constexpr u8 kHitFrame = 4;
}  // namespace

ORBT_ROUTINE(02487A, BattleObj_SandWormAtk) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // list state cleared
    set_step(0);
    show(false);
    wr32(A4 + BattleObj_Script, SandWorm_List);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr8(Battle_AttackPhase, kPhaseSetUp);
    wr8(Battle_HitShown, 0);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      if (!progress_bit(0)) {
        BANK800_TAKE_OVER_BODY(false);
        wr8(Battle_AttackPhase, kPhaseRunning);
        wr8(Sound_Queue, 0xD5);
      }
      JSR(F_0256F4, RA_SELF);
      if (!progress_bit(kMarkLanded) && rd8(A4 + BattleObj_ListFrame) == kHitFrame) {
        JSR(F_03582C, RA_SELF);  // the hit effect
        strike_link(Fighter_RoutineHitReaction, 14);
        bset_byte(A4 + BattleObj_Progress, kMarkLanded);
      }
      if (anim_ended()) {
        set_step(4);
        show(false);
      }
      return RTS();
    case 4:
      if (!link_handed_over(kMarkHandedOver)) return RTS();
      if (rd8(Battle_DamageFlags) != 0) return RTS();
      wr16(A4 + BattleObj_Type, 0);
      wr8(Battle_AttackPhase, 0);
      return RTS();
    default:
      BAD_STEP();
  }
}

// The companion; it has no steps.
ORBT_ROUTINE(024964, BattleObj_SandWormAtk2) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // list state cleared
    set_step(0);
    show(false);
    set_mapping(Bank800_StillMapping);
    wr8(Battle_HitShown, 0);
  }
  if (rd8(Battle_AttackPhase) == kPhaseRunning && first_time(kMarkShown)) show(true);
  if (rd8(Battle_AttackPhase) == 0) {
    end_object();
    hold_owner_records(false, false);
  }
  return RTS();
}
