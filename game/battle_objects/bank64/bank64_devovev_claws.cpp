// The Devovev's claw strike and twin claw. A claw comes down 24 pixels
// behind the enemy's body (its cells get the priority bit), rests,
// strikes in front of it along a fixed path, and rises behind it again; a
// strike effect below the enemy appears some runs after the claw's
// landing signal, puts the target into its reaction and, once that has run
// out, hands the damage to the engine. In the twin claw the right claw
// (15 runs later, mirrored) ends the attack and makes the left one rise
// with it.
#include "game/battle_objects/bank64/bank64_attack_steps.h"

using namespace bank64;

namespace {

constexpr u16 kRestY = 0x00D8;
constexpr u16 kTopY = kRestY - 24;
constexpr u16 kEffectY = kRestY + 24;

}  // namespace

// A claw's set-up: above the rest line, `dx` from the owner's X.
#define CLAW_SETUP(dx)                                              \
  do {                                                              \
    BANK64_SETUP_CLEAR_FIRST();                                     \
    set_y(kTopY);                                                   \
    set_x((u16)(owner_x() + (dx)));                                 \
    set_step(0);                                                    \
  } while (0)

// Step 4's strike while the script runs: the claw along its path (hidden
// on the script's frame 2); at the script's end the claw's picture and the
// count from 0. Returns for the run while the script ran at its start.
#define CLAW_STRIKE(path_x, path_y)                                           \
  do {                                                                        \
    if (!anim_ended()) {                                                      \
      JSR(F_0256F4, RA_SELF);                                                 \
      if (anim_ended()) {                                                     \
        set_timer(0);                                                         \
        set_mapping(Devovev_ClawMapping);                                     \
        return RTS();                                                         \
      }                                                                       \
      show(list_frame() != 2);                                                \
      set_x((u16)(owner_x() + rd16((path_x) + 2 * list_frame())));            \
      set_y(rd16((path_y) + 2 * list_frame()));                               \
      return RTS();                                                           \
    }                                                                         \
  } while (0)

// After the strike: waits until the engine has cleared Battle_DamageFlags
// (once seen, not again), then 8 runs.
#define CLAW_WAIT_DAMAGE_THEN_8()                                   \
  do {                                                              \
    if (!progress_bit(2)) {                                         \
      if (rd8(Battle_DamageFlags) != 0) return RTS();               \
      bset_byte(A4 + BattleObj_Progress, 2);                        \
    }                                                               \
    if (count_frame() != 8) return RTS();                           \
    set_step(8);                                                    \
  } while (0)

// A strike effect's set-up: below the enemy at `dx` from its X, hidden, in
// front of the planes, on palette line 2.
#define EFFECT_SETUP(script, dx)                                    \
  do {                                                              \
    BANK64_SETUP_CLEAR_FIRST();                                     \
    set_script(script);                                             \
    set_y(kEffectY);                                                \
    set_x((u16)(owner_x() + (dx)));                                 \
    wr8(A4 + BattleObj_Flags,                                       \
        rd8(A4 + BattleObj_Flags) | 1u << BattleObjFlag_Hidden |    \
            1u << BattleObjFlag_Priority);                          \
    wr8(A4 + BattleObj_TileHigh, 0x40);                             \
  } while (0)

// A strike effect's delay: nothing before `bit` of the phase byte, then
// `runs` runs (the one that sees it the first); `at_end` in the last.
#define EFFECT_DELAY(bit, runs, at_end)                             \
  do {                                                              \
    if (!phase_bit(bit)) return RTS();                              \
    if (!progress_bit(7)) {                                         \
      if (count_frame() != (runs)) return RTS();                    \
      bset_byte(A4 + BattleObj_Progress, 7);                        \
      set_timer(0);                                                 \
      at_end;                                                       \
    }                                                               \
  } while (0)

// The damage handed to the engine by a strike effect whose target's
// reaction has run out: the effect ends, the target takes the damage.
#define EFFECT_HANDS_DAMAGE(clear_mask)                             \
  do {                                                              \
    if (rd16(link() + Fighter_Timer) != 0) return RTS();            \
    wr16(A4 + BattleObj_Type, 0);                                   \
    wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) & (clear_mask)); \
    wr16(link() + Fighter_Routine, 12);                             \
    wr8(Battle_DamageFlags, 0xFF);                                  \
    return RTS();                                                   \
  } while (0)

// ---- the claw strike --------------------------------------------------------------------

ORBT_ROUTINE(01386C, BattleObj_DevovevAtk2) {
  if (first_run()) {
    CLAW_SETUP(-32);
    wr8(Battle_AttackPhase, 0);
    BODY_COVERS(true);
  }
  switch (state()) {
    case 0:
      if (first_time(0)) {
        set_mapping(Devovev_ClawMapping);
        wr8(Sound_Queue, 0xD6);
      }
      DESCEND_AND_REST(1, (void)0);
    case 4:
      if (first_time(1)) {
        JSR(F_01263A, RA_SELF);
        set_script(DevovevClaw_Script);
        BODY_COVERS(false);
        wr8(Sound_Queue, 0xB7);
      }
      CLAW_STRIKE(DevovevClaw_PathX, DevovevClaw_PathY);
      CLAW_WAIT_DAMAGE_THEN_8();
      [[fallthrough]];
    case 8:
      if (first_time(3)) {
        BODY_COVERS(true);
        return RTS();
      }
      set_y((u16)(y() - 1));
      if (y() != kTopY) return RTS();
      end_object();
      BODY_COVERS(false);
      return RTS();
    default:
      BAD_STEP();
  }
}

// The claw strike's effect: 22 runs after the landing it shows (its sound
// once per attack), puts the target into its reaction on its frame 1 and,
// after its script and once the reaction has run out, hands the damage to
// the engine (replaying its animation while it waits).
ORBT_ROUTINE(013A1A, BattleObj_DevovevAtk) {
  if (first_run()) {
    EFFECT_SETUP(DevovevStrike_Script, -24);
    wr8(Battle_HitShown, 0);
  }
  EFFECT_DELAY(1, 22, (void)0);
  if (!bset_byte(Battle_HitShown, 3)) wr8(Sound_Queue, 0xE8);
  show(true);
  JSR(F_0256F4, RA_SELF);
  if (anim_ended()) EFFECT_HANDS_DAMAGE(0xEF);
  if (list_frame() == 1 && !progress_bit(0)) {
    JSR(F_03582C, RA_SELF);  // the hit's sound or effect, once
    strike_link(5, 18);
    bset_byte(A4 + BattleObj_Progress, 0);
  }
  return RTS();
}

// ---- the twin claw --------------------------------------------------------------------------

// The left claw: the top six rows of the body cover it from its set-up;
// after its strike it waits 8 runs and rises only while the right claw
// rises.
ORBT_ROUTINE(013B08, BattleObj_DevovevTwinClaw4) {
  if (first_run()) {
    CLAW_SETUP(-32);
    wr8(Battle_AttackPhase, 0);
    A0 = PlaneABuf;
    setw(D1, 10);
    setw(D2, 8);
    setw(D3, owner_x());
    setw(D4, 0x00F8);
    JSR(F_025518, RA_SELF);  // A1 = the body's top-left cell
    setw(D2, 6);
    setw(D3, 0x8000);
    JSR(F_02558A, RA_SELF);  // the priority bit on its top six rows
  }
  switch (state()) {
    case 0:
      if (first_time(0)) {
        set_mapping(Devovev_ClawMapping);
        wr8(Sound_Queue, 0xD6);
      }
      DESCEND_AND_REST(1, (void)0);
    case 4:
      if (first_time(1)) {
        JSR(F_01263A, RA_SELF);
        set_script(DevovevLeftClaw_Script);
        wr8(Sound_Queue, 0xB7);
      }
      CLAW_STRIKE(DevovevLeftClaw_PathX, DevovevLeftClaw_PathY);
      if (count_frame() != 8) return RTS();
      set_step(8);
      [[fallthrough]];
    case 8:
      if (first_time(3)) return RTS();
      if (!phase_bit(2)) return RTS();
      set_y((u16)(y() - 1));
      if (y() == kTopY) wr16(A4 + BattleObj_Type, 0);
      return RTS();
    default:
      BAD_STEP();
  }
}

// The left effect: 22 runs after the left claw's landing it shows with its
// sound and puts the target into a reaction of 34 on its frame 1; it ends
// with its script.
ORBT_ROUTINE(013C94, BattleObj_DevovevTwinClaw3) {
  if (first_run()) EFFECT_SETUP(DevovevLeftStrike_Script, -24);
  EFFECT_DELAY(1, 22, wr8(Sound_Queue, 0xE8));
  show(true);
  JSR(F_0256F4, RA_SELF);
  if (anim_ended()) {
    wr16(A4 + BattleObj_Type, 0);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
    return RTS();
  }
  if (list_frame() == 1 && first_time(0)) strike_link(5, 34);
  return RTS();
}

// The right claw, mirrored: appears and descends from run 16, lands with
// bit 3 of the phase byte; after its strike and the damage it jumps to the
// rest line beside the enemy and rises, making the left claw rise with it,
// and ends the attack.
ORBT_ROUTINE(013D5A, BattleObj_DevovevTwinClaw2) {
  if (first_run()) {
    CLAW_SETUP(32);
    flip(true);
  }
  switch (state()) {
    case 0: {
      if (first_time(0)) {
        set_mapping(Devovev_ClawMapping);
        wr8(Sound_Queue, 0xD6);
        wr16(A4 + BattleObj_Countdown, 0);
        show(false);
      }
      u16 wait = (u16)(rd16(A4 + BattleObj_Countdown) + 1);
      wr16(A4 + BattleObj_Countdown, wait);
      if ((s16)wait < 16) return RTS();
      show(true);
      DESCEND_AND_REST(3, (void)0);
    }
    case 4:
      if (first_time(1)) {
        JSR(F_01263A, RA_SELF);
        set_script(DevovevRightClaw_Script);
        wr8(Sound_Queue, 0xB7);
      }
      CLAW_STRIKE(DevovevRightClaw_PathX, DevovevRightClaw_PathY);
      CLAW_WAIT_DAMAGE_THEN_8();
      [[fallthrough]];
    case 8:
      if (first_time(3)) {
        set_mapping(Devovev_ClawMapping);
        set_x((u16)(owner_x() + 36));
        set_y(kRestY);
        return RTS();
      }
      set_phase_bit(2);
      set_y((u16)(y() - 1));
      if (y() != kTopY) return RTS();
      wr16(A4 + BattleObj_Type, 0);
      flip(false);
      wr16(Battle_Routine, BattleRoutine_TurnFlow);
      BODY_COVERS(false);
      return RTS();
    default:
      BAD_STEP();
  }
}

// The right effect, mirrored: 21 runs after the right claw's landing it
// shows with its sound; after its script it stays hidden until the
// target's reaction has run out, then hands the damage to the engine.
ORBT_ROUTINE(013F1E, BattleObj_DevovevTwinClaw) {
  if (first_run()) {
    EFFECT_SETUP(DevovevRightStrike_Script, 24);
    flip(true);
  }
  EFFECT_DELAY(3, 21, wr8(Sound_Queue, 0xE8));
  show(true);
  JSR(F_0256F4, RA_SELF);
  if (!anim_ended()) return RTS();
  show(false);
  EFFECT_HANDS_DAMAGE(0x6F);
}
