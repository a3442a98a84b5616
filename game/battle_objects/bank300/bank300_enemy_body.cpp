// The 300 range's enemy-body attacks: the enemy's 6 x 8-cell body is taken
// out of plane A and a sprite plays it instead, until the attack is over
// and the body is drawn back.
//   - The skill on the party winds up, plays its frame list (sound 0xDC
//     once per attack), applies the owner's enemy skill and sends every
//     party member it took effect on into its reaction; once their
//     countdowns have run out it hands the effect messages over
//     (Battle_InputRoutine 39 with the handshake) and ends seven frames
//     after they are done.
//   - The lunge winds up, drops 8 pixels onto the target with the hit
//     effect and the target's reaction, rises back, draws the body and
//     hands the target's damage step to the turn flow.
#include "game/battle_objects/bank300/bank300.h"

namespace {

using namespace bank300;

// Frames of the wind-up (the body at rest shown): the skill's and the
// lunge's.
constexpr u8 kSkillWindUp = 7, kLungeWindUp = 9;
// The skill waits 15 frames when it reached no one; shows the body at
// rest 7 frames after the messages.
constexpr u8 kNoOneFrames = 15, kClosingFrames = 7;
// The lunge: down 4 a frame from the floor line to 0xE0, held 7 frames
// (the 8th moves), back up 2 a frame.
constexpr u16 kLungeLowY = 0x00E0;
constexpr u8 kLungeHeldFrames = 8;
// A struck member's reaction, and the lunge target's.
constexpr u16 kReactionRoutine = 5, kSkillReaction = 4, kLungeReaction = 14;
constexpr u8 kStartSound = 0xD6, kListSound = 0xDC;

// Progress bits (+ 4): the wind-up over; the hand-over made (the skill:
// the effect messages; the lunge's state 4: its rise begun); some member
// reached; the lunge's target released; the skill's messages done or the
// lunge's hit shown.
constexpr u32 kWoundUp = 0, kHandedOver = 1, kRising = 1, kReached = 2, kReleased = 5,
              kMessagesDone = 7, kHitShown = 7;
// Battle_OnceSounds' bit for the list's sound.
constexpr u32 kListSoundBit = 5;

// One frame of the wind-up: the body at rest shown and the frame timer
// one on. True, with the timer back at 0, in the frame it reaches `frames`.
bool wind_up(u8 frames) {
  set_mapping(EnemyBody_RestMapping);
  if (count_frame() != frames) return false;
  wr8(A4 + BattleObj_FrameTimer, 0);
  bset_byte(A4 + BattleObj_Progress, kWoundUp);
  return true;
}

// The skill's result for the party: each place's countdown cleared, and
// the places the skill took effect on (their Battle_EffectTargets word
// non-zero) into their reaction, progress bit 2 marking one found. Empty
// places are written too.
void react_where_reached() {
  for (u32 s = 1; s <= 5; s++) {
    const u32 f = fighter_slot(s);
    wr16(f + Fighter_Timer, 0);
    if (rd16(Battle_EffectTargets + 2 * (s - 1)) == 0) continue;
    bset_byte(A4 + BattleObj_Progress, kReached);
    wr16(f + Fighter_Routine, kReactionRoutine);
    wr16(f + Fighter_Timer, kSkillReaction);
  }
}

// Every countdown of party slots 1-5 at 0. The skill has cleared them all
// and set only those of the members it reached (never an empty place), so
// each one left is a running reaction.
bool party_timers_out() {
  for (u32 s = 1; s <= 5; s++)
    if (rd16(fighter_slot(s) + Fighter_Timer) != 0) return false;
  return true;
}

// The body drawn back into plane A at the block the set-up erased, with
// the owner's tiles and palette as they are now; the run's last act.
u32 draw_body_back(ORBT_CALLER) {
  A0 = EnemyBody_BodyMap;
  D1 = EnemyBody_BodyWidth;
  D2 = EnemyBody_BodyHeight;
  return F_0254F4();
}

}  // namespace

// The set-up both open with: placed on the owner, the list stepper
// cleared, shown, state 0, `script` (a statement), the body's block erased
// from plane A, sound 0xD6, the attack's once-only bits cleared.
#define ENEMY_BODY_SETUP(script)                                       \
  do {                                                                 \
    BANK300_SETUP();                                                   \
    show(true);                                                        \
    set_step(0);                                                       \
    script;                                                            \
    D1 = EnemyBody_BodyWidth;                                          \
    D2 = EnemyBody_BodyHeight;                                         \
    JSR(F_0255FA, RA_SELF); /* the body's block erased */              \
    wr8(Sound_Queue, kStartSound);                                     \
    wr8(Battle_OnceSounds, 0);                                         \
  } while (0)

// The skill on the party. State 0: the wind-up, the list, the skill
// applied and the members it reached sent into their reaction (state 8 for
// 15 frames first when it reached no one). State 4: once every member's
// reaction is over, the effect messages handed over; seven frames after
// they are done the object ends and the body is drawn back.
ORBT_ROUTINE(01886C, sub_1886C) {
  if (first_run()) ENEMY_BODY_SETUP(wr32(A4 + BattleObj_Script, BodySkill_List));
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(kWoundUp) && !wind_up(kSkillWindUp)) return RTS();
      JSR(F_0256F4, RA_SELF);  // the list one step on
      if (rd8(A4 + BattleObj_ListFrame) == 1 && !bset_byte(Battle_OnceSounds, kListSoundBit))
        wr8(Sound_Queue, kListSound);
      if (!anim_ended()) return RTS();
      set_step(4);
      set_mapping(BodySkill_AfterMapping);
      JSR(F_025474, RA_SELF);  // A2 = the owner, D2 = its skill
      JSR(GetEnemySkillEffectAndRange, RA_SELF);
      react_where_reached();
      if (!progress_bit(kReached)) {
        set_step(8);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      return RTS();
    case 4:
      if (!progress_bit(kHandedOver)) {
        if (!party_timers_out()) return RTS();
        bset_byte(A4 + BattleObj_Progress, kHandedOver);
        wr16(Battle_InputRoutine, InputRoutine_EffectMessage);
        wr8(Battle_Handshake, 0xFF);
      }
      if (!progress_bit(kMessagesDone)) {
        if (rd8(Battle_Handshake) != 0) return RTS();
        set_mapping(EnemyBody_RestMapping);
        wr8(A4 + BattleObj_FrameTimer, 0);
        bset_byte(A4 + BattleObj_Progress, kMessagesDone);
      }
      if (count_frame() != kClosingFrames) return RTS();
      end_object();
      return draw_body_back(SELF);
    case 8:
      if (count_frame() == kNoOneFrames) {
        wr8(A4 + BattleObj_FrameTimer, 0);
        set_step(4);
      }
      return RTS();
    default:
      return m68k_call(BodySkill_StateTbl + (u16)D0);
  }
}

// The lunge. State 0: the wind-up, then from the next frame the hit (once)
// and the drop to Y 0xE0. State 4: held there, then back up to the floor
// line, the body drawn back and the sprite hidden. State 8: the target's
// damage step handed over once its reaction is over; the end once the
// engine has taken it.
ORBT_ROUTINE(018A22, sub_18A22) {
  if (first_run()) ENEMY_BODY_SETUP((void)0);
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(kWoundUp)) {
        if (wind_up(kLungeWindUp)) set_mapping(BodyLunge_Mapping);
        return RTS();
      }
      if (first_time(kHitShown)) {
        JSR(F_03582C, RA_SELF);  // the hit's sound or effect, once per attack
        strike_link(kReactionRoutine, kLungeReaction);
      }
      wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) + 4));
      if (rd16(A4 + BattleObj_Y) == kLungeLowY) set_step(4);
      return RTS();
    case 4:
      if (!progress_bit(kRising)) {
        if (count_frame() != kLungeHeldFrames) return RTS();
        bset_byte(A4 + BattleObj_Progress, kRising);
      }
      wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) - 2));
      if (rd16(A4 + BattleObj_Y) != BattleObj_FloorY) return RTS();
      A0 = EnemyBody_BodyMap;
      D1 = EnemyBody_BodyWidth;
      D2 = EnemyBody_BodyHeight;
      JSR(F_0254F4, RA_SELF);  // the body drawn back
      set_step(8);
      show(false);
      [[fallthrough]];
    case 8:
      if (!progress_bit(kReleased) && !hand_link_damage(kReleased)) return RTS();
      if (rd8(Battle_DamageFlags) == 0) end_object();
      return RTS();
    default:
      return m68k_call(BodyLunge_StateTbl + (u16)D0);
  }
}
