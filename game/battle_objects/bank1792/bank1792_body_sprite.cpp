// The body-sprite attacks of the 10 x 10-cell boss: each cuts part of the
// body out of plane A, plays that part as a sprite while the attack runs,
// and at its end draws the whole body back.
#include "game/battle_objects/bank1792/bank1792_party_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// The whole body drawn again at the owner's place (a tail call).
inline u32 draw_body_back() {
  A0 = ScriptBoss_BodyMap;
  D1 = 10;
  D2 = 10;
  return F_0254F4();
}

// The family's set-up: placed on the owner, its counters cleared, shown
// 32 pixels lower in the first pose with two pieces of the body erased,
// sound `sound`.
#define BODY_SPRITE_SETUP(sound)                             \
  do {                                                       \
    JSR(F_026FD8, RA_SELF); /* placed on the owner */        \
    JSR(F_026FFE, RA_SELF); /* counters cleared */           \
    show(true);                                              \
    JSR(F_0294A2, RA_SELF); /* two body pieces erased */     \
    wr16(A4 + BattleObj_Y, 0x00F8);                          \
    set_mapping(BodySprite_FirstMapping);                    \
    wr8(Sound_Queue, (sound));                               \
  } while (0)

// The wind-up, one frame of it: the second pose with a type-832 child
// (slot 44, tile word + 0x10E0) at its 7th frame, the third pose at its
// 27th; at its 38th the attack (`always`), or only while the owner's
// status bit 4 is clear; at its 48th, when the attack was not started,
// the wind-down.
#define BODY_SPRITE_WIND_UP(always)                                          \
  do {                                                                       \
    switch (count_frame()) {                                                 \
      case 7:                                                                \
        set_mapping(BodySprite_SecondMapping);                               \
        wr8(Sound_Queue, 0xBB);                                              \
        NEW_CHILD_KEEP_13(44, ObjType_BodyEffect832);                        \
        wr32(A1 + BattleObj_Script, BodySprite_WindUpScript);                \
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x10E0)); \
        break;                                                               \
      case 27:                                                               \
        set_mapping(BodySprite_ThirdMapping);                                \
        break;                                                               \
      case 38:                                                               \
        if (always) {                                                        \
          set_step(4);                                                       \
        } else if (!(rd8(rd32(rd32(A4 + BattleObj_Owner) + Fighter_Stats) + Stats_Status) >> 4 & 1)) { \
          next_step(4);                                                      \
        }                                                                    \
        break;                                                               \
      case 48:                                                               \
        if (!(always)) set_step(14);                                         \
        break;                                                               \
      default:                                                               \
        break;                                                               \
    }                                                                        \
  } while (0)

// The wind-down, one frame of it: the end pose; at its 5th frame the slot
// freed, the turn flow's routine, the body's priority back and the whole
// body drawn again.
inline u32 body_sprite_wind_down(ORBT_CALLER) {
  if (first_time(5)) {
    wr8(A4 + BattleObj_FrameTimer, 0);
    set_mapping(BodySprite_EndMapping);
  }
  if (count_frame() != 5) return RTS();
  end_object();
  JSR(F_025232, RA_SELF);  // the body in front
  return draw_body_back();
}

// The hand-over to the link: its countdown waited for, routine 12 and the
// damage byte raised; once the flow clears it, the wind-down.
inline u32 body_sprite_hand_over() {
  if (damage_handed_and_cleared()) next_step(6);
  return RTS();
}

// The hand-over to the whole party (empty places count as done); once
// the flow clears the damage byte, the wind-down.
inline u32 body_sprite_party_hand_over() {
  takeover::after_party_wait();
  return RTS();
}

// The states after the attack: the hand-over (the tail step `hand_over`),
// the wind-down, any other through the routine's state table.
#define BODY_SPRITE_LATER_STATES(hand_over, table)  \
  case 8:                                           \
    return hand_over();                             \
  case 14:                                          \
    return body_sprite_wind_down(SELF);             \
  default:                                          \
    return m68k_call((table) + (u16)D0)

// State 4 ends once Battle_ChildWait has counted the children to 9: the
// hand-over next, the body in front again.
inline u32 after_nine_children() {
  if (rd8(Battle_ChildWait) != 9) return RTS();
  set_step(8);
  wr8(A4 + BattleObj_FrameTimer, 0);
  return F_025232();  // the body in front
}

// One child of type `type` from slot 40 on, in the object's place, with
// the children's mapping.
#define BODY_SPRITE_CHILD(type)                              \
  do {                                                       \
    NEW_CHILD(40, (type));                                   \
    wr32(A1 + BattleObj_Mapping, BodySprite_ChildMapping);   \
  } while (0)

// A type-956 child's place and velocities (16.16 pixels a frame).
inline void flying_child(u16 y, int dx, u32 vx, u32 vy) {
  wr16(A1 + BattleObj_Y, y);
  wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + dx));
  wr32(A1 + TechObj_VelX, vx);
  wr32(A1 + TechObj_VelY, vy);
}

}  // namespace

// The body sprite with two effects on its target: a type-832 strike when
// the attack starts; at its 14th frame the hit (type 684, kept in + 8)
// with the target struck, at its 21st the after-effect; once the hit has
// ended, the hand-over to the target and the wind-down.
ORBT_ROUTINE(028E36, sub_28E36) {
  if (first_run()) BODY_SPRITE_SETUP(0xCD);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      BODY_SPRITE_WIND_UP(true);
      return RTS();
    case 4:
      if (first_time(0)) {
        wr8(A4 + BattleObj_FrameTimer, 0);
        NEW_CHILD(48, ObjType_BodyEffect832);
        wr16(A1 + BattleObj_Y, 0x00D8);
        wr32(A1 + BattleObj_Script, SignTarget_StrikeScript);
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x14E0));
      }
      if (progress_bit(1)) {
        A1 = rd32(A4 + BattleObj_Script);
        if (rd8(A1 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) {
          set_step(8);
          wr8(A4 + BattleObj_FrameTimer, 0);
        }
        return RTS();
      }
      switch (count_frame()) {
        case 14:
          TARGET_HIT_CHILD(0x18A0, wr16(A1 + BattleObj_Y, 0x0108));
          break;
        case 21:
          TARGET_AFTER_CHILD(0x1BA0, wr16(A1 + BattleObj_Y, 0x0108));
          break;
        default:
          break;
      }
      return RTS();
      BODY_SPRITE_LATER_STATES(body_sprite_hand_over, BodySprite_TwinStateTbl);
  }
}

// The body sprite with one type-916 child: the body behind the sprites
// until the child's count in Battle_ChildWait reaches 9.
ORBT_ROUTINE(028F76, sub_28F76) {
  if (first_run()) BODY_SPRITE_SETUP(0xD5);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      BODY_SPRITE_WIND_UP(false);
      return RTS();
    case 4:
      if (first_time(0)) {
        JSR(F_02520C, RA_SELF);  // the body behind the sprites
        wr8(Battle_ChildWait, 0);
        BODY_SPRITE_CHILD(ObjType_Cast916);
        wr16(A1 + BattleObj_Y, 0x0118);
      }
      return after_nine_children();
      BODY_SPRITE_LATER_STATES(body_sprite_hand_over, BodySprite_OneStateTbl);
  }
}

// The body sprite with three flying type-956 children (one rising from
// below, two from either side), the body behind the sprites until their
// count in Battle_ChildWait reaches 9.
ORBT_ROUTINE(02900E, sub_2900E) {
  if (first_run()) BODY_SPRITE_SETUP(0xD5);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      BODY_SPRITE_WIND_UP(false);
      return RTS();
    case 4:
      if (first_time(0)) {
        wr8(Battle_ChildWait, 0);
        JSR(F_02520C, RA_SELF);  // the body behind the sprites
        BODY_SPRITE_CHILD(ObjType_Cast956);
        flying_child(0x0130, 0, 0x00000000, 0xFFFF199A);
        BODY_SPRITE_CHILD(ObjType_Cast956);
        flying_child(0x00F4, -35, 0x0000D999, 0x00008000);
        BODY_SPRITE_CHILD(ObjType_Cast956);
        flying_child(0x00F4, 35, 0xFFFF2667, 0x00008000);
      }
      return after_nine_children();
      BODY_SPRITE_LATER_STATES(body_sprite_hand_over, BodySprite_ThreeStateTbl);
  }
}

// The body sprite on the whole party: a type-992 child runs while
// Battle_AttackPhase is 1; then the hand-over to all five places and the
// wind-down.
ORBT_ROUTINE(02912C, sub_2912C) {
  if (first_run()) BODY_SPRITE_SETUP(0xD5);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      BODY_SPRITE_WIND_UP(false);
      return RTS();
    case 4:
      if (first_time(0)) {
        wr8(Battle_AttackPhase, 1);
        NEW_CHILD(40, ObjType_Cast992);
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x14E0));
      }
      if (rd8(Battle_AttackPhase) == 0) {
        set_step(8);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      return RTS();
      BODY_SPRITE_LATER_STATES(body_sprite_party_hand_over, BodySprite_PartyStateTbl);
  }
}

// The short body-sprite effect: a block of the body erased, the sprite's
// script played; at its 28th frame (counted in byte + 0x1C) a type-832
// child (slot 32, tile high byte copied); when the script ends the slot is
// freed and the whole body drawn again. It hands no result over.
ORBT_ROUTINE(028DB0, sub_28DB0) {
  if (first_run()) {
    JSR(F_026FD8, RA_SELF);  // placed on the owner
    JSR(F_026FFE, RA_SELF);  // script state cleared
    show(true);
    wr32(A4 + BattleObj_Script, TargetStrike_Script);
    JSR(F_02960E, RA_SELF);  // a block of the body erased
    wr8(A4 + BattleObj_Countdown, 0);
    wr16(A4 + BattleObj_Y, 0x00F8);
    wr8(Sound_Queue, 0xD5);
  }
  JSR(F_0256F4, RA_SELF);  // the script stepped
  if (anim_ended()) {
    wr16(A4 + BattleObj_Type, 0);
    return draw_body_back();
  }
  if (!progress_bit(1)) {
    const u8 n = (u8)(rd8(A4 + BattleObj_Countdown) + 1);
    wr8(A4 + BattleObj_Countdown, n);
    if (n == 28) {
      bset_byte(A4 + BattleObj_Progress, 1);
      wr8(Sound_Queue, 0xBB);
      NEW_CHILD_KEEP_13(32, ObjType_BodyEffect832);
      wr32(A1 + BattleObj_Script, ScriptAttack_PairScript);
    }
  }
  return RTS();
}
