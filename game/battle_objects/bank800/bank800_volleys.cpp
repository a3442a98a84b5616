// The attacks of the enemy whose body is the 6 x 8-cell plane map
// VolleyEnemy_BodyMap. Each stands in for the body while it plays: it
// waits for the enemy's sprite to show its first frame, holds both of the
// enemy's sprite records, blanks the part of the body its own frames
// replace, makes the children that carry the attack, waits for them
// through the effect bytes, has the result shown, draws the body again
// and hands the turn back.
//   - the skill attack: the owner's enemy skill applied, a held glow at
//     the enemy and a child at each party place it took hold on, the
//     results shown by the effect message routine;
//   - the volley at one target: seven children on alternate frames;
//   - the volley at the whole party: fifteen children on alternate frames,
//     then five bursts and every place's reaction;
//   - the held, blinking glow the skill attack waits on.
#include "game/battle_objects/bank800/bank800_attack_steps.h"

using namespace bank800;

namespace {

// The closing frames after the result has been shown.
constexpr u8 kClosingFrames = 6;

// The result has been shown: the closing (progress bit 7) begins with the
// first attack frame shown again and the frame counter from 0.
void start_closing(u32 mapping) {
  bset_byte(A4 + BattleObj_Progress, 7);
  set_mapping(mapping);
  wr8(A4 + BattleObj_FrameTimer, 0);
}

}  // namespace

// The closing of the three attacks (progress bit 7): six frames, then the
// body drawn again and the turn handed back.
#define VOLLEY_CLOSING()                                                   \
  do {                                                                     \
    if (count_frame() != kClosingFrames) return RTS();                     \
    BANK800_GIVE_BACK_BODY(VolleyEnemy_BodyMap, VolleyEnemy_BodyWidth,     \
                           VolleyEnemy_BodyHeight);                        \
    end_object();                                                          \
    return RTS();                                                          \
  } while (0)

// The set-up the three attacks share: placed on the owner, the animation
// state cleared, step 0, hidden until the body is taken over.
#define VOLLEY_SETUP()                                                     \
  do {                                                                     \
    JSR(F_020670, RA_SELF); /* placed on the owner */                      \
    JSR(F_020692, RA_SELF); /* animation state cleared */                  \
    set_step(0);                                                           \
    show(false);                                                           \
  } while (0)

// One volley child of type 832 on every other frame while the volley
// counter (+ 6) is below `last`: the script it plays and its offsets from
// the tables by the counter. True when the counter has reached `last`.
#define VOLLEY_CHILD(xtbl, ytbl, last, sound)                              \
  do {                                                                     \
    setw(D0, rd16(A4 + Volley_Counter));                                   \
    if ((D0 & 0xFFFF) == (last)) break;                                    \
    u8 marks = progress();                                                 \
    wr8(A4 + BattleObj_Progress, (u8)(marks ^ 1u << kMarkToggle));         \
    if (marks >> kMarkToggle & 1) return RTS();                            \
    if (sound) wr8(Sound_Queue, (sound));                                  \
    BANK800_CHILD(BattleObj_Slot40, ObjType_Bank800Effect);     \
    wr32(A1 + BattleObj_Script, Volley_ChildScript);                       \
    setw(D0, rd16(A4 + Volley_Counter));                                   \
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + rd16((xtbl) + (D0 & 0xFFFF)))); \
    wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + rd16((ytbl) + (D0 & 0xFFFF)))); \
    wr16(A4 + Volley_Counter, (u16)(D0 + 2));                              \
    return RTS();                                                          \
  } while (0)

namespace {
// The volley counter: 0, 2, 4, ...; a byte offset into the offset tables.
constexpr u32 Volley_Counter = BattleObj_AnimFrame;
// Progress bits of the volleys: the volley has begun; the alternate-frame
// toggle.
constexpr u32 kMarkVolley = 1, kMarkToggle = 2;

// The volleys' frame count (+ 0x11) one up: the second attack frame at 7,
// the volley begun at 15 (its counter and the phase from 0). Returns the
// count.
u8 volley_count(u32 second_mapping) {
  u8 t = count_frame();
  if (t == 7) {
    set_mapping(second_mapping);
  } else if (t == 15) {
    bset_byte(A4 + BattleObj_Progress, kMarkVolley);
    wr16(A4 + Volley_Counter, 0);
    wr8(Battle_AttackPhase, 0);
  }
  return t;
}
}  // namespace

// The skill attack: the owner's enemy skill applied at frame 26, a child
// at each party place it took hold on, the results shown by the effect
// message routine.
ORBT_ROUTINE(02078E, sub_2078E) {
  if (first_run()) {
    VOLLEY_SETUP();
    wr8(Battle_AttackPhase, 1);
    wr8(Battle_ChildWait, 1);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0: {
      if (!progress_bit(0)) {
        BANK800_TAKE_OVER_BODY(true);
        set_mapping(VolleyEnemy_Mapping1);
        JSR(F_021018, RA_SELF);  // the cells beside the owner's column blanked
      }
      if (progress_bit(2)) {
        // Children made: wait for the glow's end, then the panels in
        // front again and the results shown.
        if (rd8(Battle_AttackPhase) != 0) return RTS();
        JSR(F_025232, RA_SELF);
        set_step(4);
        return RTS();
      }
      u8 t = count_frame();
      if (t == 7) {
        set_mapping(VolleyEnemy_Mapping2);
        return RTS();
      }
      if (t == 15) {
        wr8(Sound_Queue, 0xCD);
        BANK800_CHILD(BattleObj_Slot32, ObjType_SkillCastGlow1012);
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x01C0));
        wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + 11));
        wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) - 1));
        return RTS();
      }
      if (t != 26) return RTS();
      JSR(F_025474, RA_SELF);  // D2 = the owner's enemy skill
      JSR(GetEnemySkillEffectAndRange, RA_SELF);
      D5 = 0;  // children made
      for (u32 k = 5; k-- > 0;) {
        if (rd16(Battle_EffectTargets + 2 * k) == 0) continue;
        BANK800_CHILD(BattleObj_Slot32, ObjType_SkillTarget1016);
        wr16(A1 + BattleObj_X, rd16(SkillAttack_TargetXTbl + 2 * k));
        wr16(A1 + BattleObj_Y, 0x0110);
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0420));
        bset_byte(A4 + BattleObj_Progress, 2);
        D5++;
      }
      if (D5 == 0) {
        set_step(8);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      return RTS();
    }
    case 4:
      if (progress_bit(7)) VOLLEY_CLOSING();
      if (progress_bit(6)) {
        if (rd8(Battle_Handshake) != 0) return RTS();
        start_closing(VolleyEnemy_Mapping1);
        return RTS();
      }
      wr16(Battle_InputRoutine, InputRoutine_EffectMessage);
      wr8(Battle_Handshake, 0xFF);
      bset_byte(A4 + BattleObj_Progress, 6);
      return RTS();
    case 8:
      // No place was reached: the glow let go at frame 28, step 4 once it
      // has ended.
      if (count_frame() == 28) wr8(Battle_ChildWait, 0);
      if (rd8(Battle_AttackPhase) == 0) set_step(4);
      return RTS();
    default:
      BAD_STEP();
  }
}

// The volley at the target (the link): seven children on alternate frames
// from frame 15, the hit at frame 23; step 4 once all seven have ended.
ORBT_ROUTINE(020E4A, sub_20E4A) {
  if (first_run()) {
    VOLLEY_SETUP();
    wr8(Battle_HitShown, 0);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0: {
      if (!progress_bit(0)) {
        BANK800_TAKE_OVER_BODY(true);
        set_mapping(VolleyEnemy_Mapping1);
        JSR(F_021018, RA_SELF);  // the cells beside the owner's column blanked
      }
      if (volley_count(VolleyEnemy_Mapping2) == 23) {
        JSR(F_03587A, RA_SELF);  // the hit effect
        strike_link(5, 14);
      }
      if (!progress_bit(kMarkVolley)) return RTS();
      VOLLEY_CHILD(TargetVolley_XTbl, TargetVolley_YTbl, 14, 0xBF);
      // Every child ends by counting the phase up.
      if (rd8(Battle_AttackPhase) == 7) set_step(4);
      return RTS();
    }
    case 4:
      if (progress_bit(7)) VOLLEY_CLOSING();
      if (!link_handed_over(6)) return RTS();
      if (rd8(Battle_DamageFlags) != 0) return RTS();
      start_closing(VolleyEnemy_Mapping1);
      return RTS();
    default:
      BAD_STEP();
  }
}

// The volley at the whole party: fifteen children on alternate frames
// from frame 15; then five bursts, every party place's reaction and, once
// all have run out, every place's hit.
ORBT_ROUTINE(020B96, sub_20B96) {
  if (first_run()) VOLLEY_SETUP();
  switch (rd16(A4 + BattleObj_Step)) {
    case 0: {
      if (!progress_bit(0)) {
        BANK800_TAKE_OVER_BODY(true);
        set_mapping(PartyVolley_Mapping1);
        JSR(F_020E1E, RA_SELF);  // the three body rectangles blanked
        BANK800_NEW_CHILD(BattleObj_Slot32, ObjType_RepeatSound2284);
        wr8(A1 + RepeatSound_Interval, 6);
        wr8(A1 + RepeatSound_Count, 5);
        wr8(A1 + RepeatSound_Id, 0xC5);
      }
      volley_count(PartyVolley_Mapping2);
      if (!progress_bit(kMarkVolley)) return RTS();
      VOLLEY_CHILD(PartyVolley_XTbl, PartyVolley_YTbl, 30, 0);
      if (rd8(Battle_AttackPhase) == 15) {
        set_step(4);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      return RTS();
    }
    case 4:
      if (!progress_bit(3)) {
        u8 t = count_frame();
        if (t == 14) {
          JSR(F_02520C, RA_SELF);  // sprites in front of the panels
          wr8(Battle_AttackPhase, 0xFB);
          for (u32 k = 0; k < 5; k++) {
            BANK800_CHILD(BattleObj_Slot40, ObjType_PartyBurst880);
            wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0480));
            wr16(A1 + BattleObj_X, rd16(PartyVolley_BurstXTbl + 2 * k));
          }
        }
        if (t != 20) return RTS();
        bset_byte(A4 + BattleObj_Progress, 3);
        for (u32 s = 1; s <= 5; s++) {
          wr16(fighter_slot(s) + Fighter_Routine, 5);
          wr16(fighter_slot(s) + Fighter_Timer, 12);
        }
      }
      // The bursts count the phase up to 0 as they end.
      if (rd8(Battle_AttackPhase) == 0) set_step(8);
      return RTS();
    case 8:
      if (progress_bit(7)) VOLLEY_CLOSING();
      if (!progress_bit(6)) {
        // An empty place holds no member and counts as done.
        if (!party_countdowns_done()) return RTS();
        for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Routine, 12);
        wr8(Battle_DamageFlags, 0xFF);
        bset_byte(A4 + BattleObj_Progress, 6);
        JSR(F_025232, RA_SELF);  // the panels in front of the sprites
        return RTS();
      }
      if (rd8(Battle_DamageFlags) != 0) return RTS();
      start_closing(PartyVolley_Mapping1);
      return RTS();
    default:
      BAD_STEP();
  }
}

// The held glow: plays its first script up to the seventh frame and
// holds it there, hidden one frame in four, while Battle_ChildWait is
// non-zero; then plays its second script and, when that has ended, clears
// Battle_AttackPhase and frees itself. It is placed by its creator.
ORBT_ROUTINE(020984, sub_20984) {
  if (first_run()) {
    JSR(F_020692, RA_SELF);  // animation state cleared
    wr32(A4 + BattleObj_Script, TakeOver_AttackSpriteScript);
    show(true);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr8(A4 + BattleObj_Progress, 0);
    wr8(A4 + BattleObj_Countdown, 0);
  }
  if (rd8(Battle_ChildWait) != 0) {
    if (rd16(A4 + BattleObj_AnimFrame) != HeldChild_HoldFrame) return Battle_AnimateSprite();
    u8 c = (u8)(rd8(A4 + BattleObj_Countdown) + 1);
    wr8(A4 + BattleObj_Countdown, c);
    if (c >> 1 & 1) wr8(A4 + BattleObj_Flags, (u8)(rd8(A4 + BattleObj_Flags) ^ 1u << BattleObjFlag_Hidden));
    return RTS();
  }
  if (first_time(1)) {
    JSR(F_020692, RA_SELF);
    wr32(A4 + BattleObj_Script, SweepTakeOver_ShotScript);
    show(true);
    wr16(A4 + BattleObj_AnimFrame, 0);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!anim_ended()) return RTS();
  wr8(Battle_AttackPhase, 0);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
