// Two attacks of the 300 range in which the enemy spends itself: its body
// is erased from plane A and shown as a falling sprite for six frames,
// then the burst animation plays with sound 0xC0, the target is acted on,
// and at the end the enemy leaves the battle (no rewards) with plane A's
// enemy rows copied into the windows' save.
//   - The skill attack applies the enemy's skill after the burst, strikes
//     the target down where it took effect and waits for the effect
//     messages' handshake.
//   - The strike attack puts the target on its reaction on the burst's
//     third frame, hands it its damage step once the reaction is over and
//     waits for the engine.
#include "game/battle_objects/bank300/bank300_removal_steps.h"

namespace {

using namespace b300;

// The end of both: the windows' save refreshed, the object freed, its
// enemy out of the battle and the battle back to the turn flow.
#define SELF_REMOVAL()                                        \
  do {                                                        \
    BANK300_SAVE_BODY_ROWS();                                 \
    high_priority(false);                                     \
    wr16(A4 + BattleObj_Type, 0);                             \
    remove_enemy(owner());                                    \
    wr8(owner() + Fighter_EventBits, 0);                      \
    wr16(Battle_Routine, BattleRoutine_TurnFlow);             \
  } while (0)

// The first call of both: on the owner, shown, phase 0, the enemy's 6 x
// 8-cell body erased from plane A.
#define SELF_REMOVING_SETUP()                                 \
  do {                                                        \
    BANK300_SETUP();                                          \
    show(true);                                               \
    set_step(0);                                              \
    set_phase(0);                                             \
    setw(D1, 6);                                              \
    setw(D2, 8);                                              \
    JSR(F_0255FA, RA_SELF);                                   \
    wr8(Sound_Queue, 0xB7);                                   \
  } while (0)

// State 8 of the strike attack: the target's damage step once its
// reaction is over, then the wait for the engine.
u32 strike_wait(ORBT_CALLER) {
  if (!progress_bit(2)) {
    A1 = rd32(A4 + BattleObj_Link);
    if (rd16(A1 + Fighter_Timer) != 0) return RTS();
    wr16(A1 + Fighter_Routine, Fighter_RoutineTakeHit);
    wr8(Battle_DamageFlags, 0xFF);
    bset_byte(A4 + BattleObj_Progress, 2);
  }
  if (rd8(Battle_DamageFlags) != 0) return RTS();
  SELF_REMOVAL();
  return RTS();
}

// The strike attack's burst (state 4) and its wait for the engine (state
// 8); the skill attack runs the burst's first frame from here too.
u32 strike_burst(ORBT_CALLER) {
  if (first_time(1)) {
    wr8(Sound_Queue, 0xC0);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    high_priority(true);
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x400));
    wr16(A4 + BattleObj_Y, 0x0100);
    wr32(A4 + BattleObj_Script, Battle_BurstScript);
    wr16(A4 + BattleObj_Countdown, 0);
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr16(A4 + BattleObj_AnimFrame, 0);
  }
  if (count_up() == 3) strike_link(Fighter_RoutineHitReaction, 21);
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!anim_ended()) return RTS();
  show(false);
  set_step(8);
  return strike_wait(SELF);
}

// State 0 of both: the falling body, Y 0x100 then 0x110 from the fourth
// frame; on the seventh the burst begins (state 4, its first frame now).
u32 falling_body(ORBT_CALLER) {
  if (first_time(0)) {
    set_mapping(Bank300_FallingBodyMapping);
    wr16(A4 + BattleObj_Y, 0x0100);
  }
  u8 tick = count_frame();
  if (tick == 4) wr16(A4 + BattleObj_Y, 0x0110);
  if (tick != 7) return RTS();
  set_step(4);
  return strike_burst(SELF);
}

// The skill attack's wait for the effect messages, then its end.
u32 skill_wait(ORBT_CALLER) {
  if (rd8(Battle_Handshake) != 0) return RTS();
  SELF_REMOVAL();
  return RTS();
}

}  // namespace

ORBT_ROUTINE(01836A, BattleObj_SelfRemovingSkill) {
  if (first_run()) SELF_REMOVING_SETUP();
  setw(D0, state());
  switch (D0 & 0xFFFF) {
    case 0:
      return falling_body(SELF);
    case 4:
      JSR(Battle_AnimateSprite, RA_SELF);
      if (!anim_ended()) return RTS();
      JSR(F_0250A2, RA_SELF);  // the enemy's skill; D0.b = 0 where it took effect
      if ((D0 & 0xFF) == 0) JSR(F_025048, RA_SELF);  // the target struck down
      wr16(Battle_InputRoutine, 0x0027);
      wr8(Battle_Handshake, 0xFF);
      show(false);
      set_step(8);
      return skill_wait(SELF);
    case 8:
      return skill_wait(SELF);
    default:
      return m68k_call(SelfRemovingSkill_StateTbl + (D0 & 0xFFFF));
  }
}

ORBT_ROUTINE(018478, BattleObj_SelfRemovingStrike) {
  if (first_run()) SELF_REMOVING_SETUP();
  setw(D0, state());
  switch (D0 & 0xFFFF) {
    case 0:
      return falling_body(SELF);
    case 4:
      return strike_burst(SELF);
    case 8:
      return strike_wait(SELF);
    default:
      return m68k_call(SelfRemovingStrike_StateTbl + (D0 & 0xFFFF));
  }
}
