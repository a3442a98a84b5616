// The Devovev's stasis-ball attack: the ball (and its mirrored copy)
// comes down 24 pixels behind the enemy's body (the body's cells get the
// priority bit), rests, comes to the front, opens, hands the enemy skill
// to the effect messages, waits for them, closes, rises behind the body
// again and ends. Three companions stay hidden until the ball has landed
// (bit 1 of the phase byte) and play after their own delays; one of them
// makes a repeated-sound child, a later one ends it.
#include "game/battle_objects/bank64/bank64_attack_steps.h"

using namespace bank64;

namespace {

constexpr u16 kTopY = 0x00D8 - 24;

}  // namespace

// Step 0 of the ball and its copy: down by 1 a run to Y 216, then 8 runs
// of rest; at the end the landing signal and the ball in front of the
// body.
#define BALL_DESCEND()                                              \
  do {                                                              \
    if (first_time(0)) {                                            \
      set_y((u16)(y() - 24));                                       \
      set_mapping(DevovevBall_ClosedMapping);                       \
      wr8(Sound_Queue, 0xD6);                                       \
    }                                                               \
    DESCEND_AND_REST(1, BODY_COVERS(false));                        \
  } while (0)

// Step 4: the opening script; at its end `hand_over`, the ball open and
// step 8.
#define BALL_OPEN(hand_over)                                        \
  do {                                                              \
    if (first_time(1)) {                                            \
      JSR(F_01263A, RA_SELF);                                       \
      set_script(DevovevBall_OpenScript);                           \
    }                                                               \
    JSR(F_0256F4, RA_SELF);                                         \
    if (anim_ended()) {                                             \
      hand_over;                                                    \
      set_mapping(DevovevBall_OpenMapping);                         \
      set_step(8);                                                  \
    }                                                               \
    return RTS();                                                   \
  } while (0)

// Step 8's wait and closing: nothing while the handshake is up, then the
// closing script; at its end the ball closed (and, for the ball itself,
// the body in front again).
#define BALL_CLOSE(cover)                                           \
  do {                                                              \
    if (first_time(2)) {                                            \
      set_script(DevovevBall_CloseScript);                          \
      JSR(F_01263A, RA_SELF);                                       \
    }                                                               \
    if (!progress_bit(3)) {                                         \
      if (rd8(Battle_Handshake) != 0) return RTS();                 \
      JSR(F_0256F4, RA_SELF);                                       \
      if (!anim_ended()) return RTS();                              \
      set_mapping(DevovevBall_ClosedMapping);                       \
      if (cover) BODY_COVERS(true);                                 \
      bset_byte(A4 + BattleObj_Progress, 3);                        \
      return RTS();                                                 \
    }                                                               \
  } while (0)

// The ball: descends, opens, hands the enemy skill's effect to the
// effect messages, closes once they are done, rises and ends the attack.
ORBT_ROUTINE(0133E2, BattleObj_DevovevStasisBall5) {
  if (first_run()) {
    BANK64_SETUP_CLEAR_FIRST();
    set_step(0);
    BODY_COVERS(true);
  }
  switch (state()) {
    case 0:
      BALL_DESCEND();
    case 4:
      BALL_OPEN({
        JSR(F_025474, RA_SELF);  // A2 = the owner, D2 = its action
        JSR(GetEnemySkillEffectAndRange, RA_SELF);
        wr16(Battle_InputRoutine, 0x0027);
        wr8(Battle_Handshake, 0xFF);
      });
    case 8:
      BALL_CLOSE(true);
      if (y() == kTopY) {
        end_object();
        BODY_COVERS(false);
        return RTS();
      }
      set_y((u16)(y() - 1));
      return RTS();
    default:
      BAD_STEP();
  }
}

// The ball's mirrored copy: the same path and pictures, without the
// effect, the turn flow or the body's priority but at the landing.
ORBT_ROUTINE(013544, BattleObj_DevovevStasisBall4) {
  if (first_run()) {
    BANK64_SETUP_CLEAR_FIRST();
    set_step(0);
    flip(true);
  }
  switch (state()) {
    case 0:
      BALL_DESCEND();
    case 4:
      BALL_OPEN((void)0);
    case 8:
      BALL_CLOSE(false);
      if (y() == kTopY) {
        flip(false);
        wr16(A4 + BattleObj_Type, 0);
        return RTS();
      }
      set_y((u16)(y() - 1));
      return RTS();
    default:
      BAD_STEP();
  }
}

// Step 0 of the companions: hidden; once the landing signal has been seen,
// `frames` runs counted (the run that sees it the first), then step 4.
#define COMPANION_WAIT(frames)                                      \
  do {                                                              \
    if (first_time(0)) show(false);                                 \
    if (!progress_bit(1)) {                                         \
      if (!phase_bit(1)) return RTS();                              \
      bset_byte(A4 + BattleObj_Progress, 1);                        \
    }                                                               \
    if (count_frame() == (frames)) set_step(4);                     \
    return RTS();                                                   \
  } while (0)

// The companions' set-up: placed, palette line 2, step 0.
#define COMPANION_SETUP()                                           \
  do {                                                              \
    BANK64_SETUP_CLEAR_FIRST();                                                 \
    set_step(0);                                                    \
    wr8(A4 + BattleObj_TileHigh, 0x40);                             \
  } while (0)

// 24 runs after the landing: a flickering animation with a repeated-sound
// child.
ORBT_ROUTINE(0135FA, BattleObj_DevovevStasisBall3) {
  if (first_run()) COMPANION_SETUP();
  switch (state()) {
    case 0:
      COMPANION_WAIT(24);
    case 4:
      if (first_time(2)) {
        set_timer(0);
        show(true);
        set_script(DevovevBall3_Script);
        REPEAT_SOUND_2280(BattleObj_Slot32, 0xD3, 4);
      }
      JSR(F_0256AE, RA_SELF);
      show(rd8(A4 + BattleObj_FrameTimer) != 3);
      if (anim_ended()) wr16(A4 + BattleObj_Type, 0);
      return RTS();
    default:
      BAD_STEP();
  }
}

// 42 runs after the landing: an animation that, on its frame 3, ends the
// first repeated-sound child of type 2280 (once per attack) with sound
// 0xC5.
ORBT_ROUTINE(0136E2, BattleObj_DevovevStasisBall2) {
  if (first_run()) COMPANION_SETUP();
  switch (state()) {
    case 0:
      COMPANION_WAIT(42);
    case 4:
      if (first_time(2)) {
        show(true);
        set_script(DevovevBall2_Script);
        set_timer(0);
        wr8(Battle_HitShown, 0);
      }
      JSR(F_0256F4, RA_SELF);
      if (list_frame() == 3 && !bset_byte(Battle_HitShown, 4)) {
        END_REPEAT_SOUND_2280();
        wr8(Sound_Queue, 0xC5);
      }
      if (anim_ended()) wr16(A4 + BattleObj_Type, 0);
      return RTS();
    default:
      BAD_STEP();
  }
}

// 54 runs after the landing: an animation played once. Its set-up clears
// the phase byte, long before the landing signal.
ORBT_ROUTINE(0137BA, BattleObj_DevovevStasisBall) {
  if (first_run()) {
    COMPANION_SETUP();
    wr8(Battle_AttackPhase, 0);
  }
  switch (state()) {
    case 0:
      COMPANION_WAIT(54);
    case 4:
      if (first_time(2)) {
        show(true);
        set_script(DevovevBall1_Script);
        set_timer(0);
      }
      JSR(F_0256F4, RA_SELF);
      if (anim_ended()) wr16(A4 + BattleObj_Type, 0);
      return RTS();
    default:
      BAD_STEP();
  }
}
