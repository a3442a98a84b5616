// Four attacks of the 10 x 10-cell boss that play their sprite's script
// through the list stepper and act on fixed frames of it: a strike on the
// whole party and one on a single target, which clear part of the boss's
// body while they show and draw it whole again at the end, and a sweep of
// the party and a stab of one target, which leave the body alone. Each
// hands its results to the turn flow and ends the attack.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// Byte + 0x1C, the strikes' frame counter: one up, its new value.
inline u8 count_strike_frame() {
  u8 t = (u8)(rd8(A4 + BattleObj_Countdown) + 1);
  wr8(A4 + BattleObj_Countdown, t);
  return t;
}

// A child of type `type` from the first free slot from `slot` on, in the
// object's place with its tile high byte, playing `script`.
#define NEW_TWIN(slot, type, script)                  \
  do {                                                \
    A1 = battle_obj_slot(slot);                       \
    JSR(Battle_LoadObject, RA_SELF);                  \
    wr16(A1 + BattleObj_Type, (type));                \
    JSR(F_024A46, RA_SELF);                           \
    wr32(A1 + BattleObj_Script, (script));            \
  } while (0)

// The set-up the four share: placed on the owner, its script state
// cleared, shown, playing `script`.
#define SCRIPT_ATTACK_SETUP(script)                          \
  do {                                                       \
    JSR(F_026FD8, RA_SELF); /* placed on the owner */        \
    JSR(F_026FFE, RA_SELF); /* script state cleared */       \
    show(true);                                              \
    wr32(A4 + BattleObj_Script, (script));                   \
  } while (0)

// A strike's own set-up after its body block was cleared: its frame
// counter from 0, 32 pixels lower, sound 0xD5.
inline void strike_setup_end() {
  wr8(A4 + BattleObj_Countdown, 0);
  wr16(A4 + BattleObj_Y, 0xF8);
  wr8(Sound_Queue, 0xD5);
}

// The whole body drawn again at the owner's place (a tail call).
inline u32 redraw_body() {
  A0 = ScriptBoss_BodyMap;
  D1 = 10;
  D2 = 10;
  return F_0254F4();
}

// A type-788 child from the first free slot from `slot` on, in the
// object's place, at Y `y`.
#define EFFECT_CHILD(slot, y)                      \
  do {                                             \
    NEW_CHILD(slot, ObjType_PhaseChild);           \
    wr16(A1 + BattleObj_Y, (y));                   \
  } while (0)

// The rest of a type-788 child's set-up: its script, its tile word raised
// by 0x10E0.
inline void effect_child_rest(u32 script) {
  wr32(A1 + BattleObj_Script, script);
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x10E0));
}

}  // namespace

// The strike on the whole party: two body pieces cleared, the sprite's
// script played; on its 28th frame a mirrored pair of type-832 effects, on
// its 34th a type-788 effect over each member who stands (the body behind
// the sprites), on its 49th those members struck. When the script ends
// the sprite hides and the body is drawn whole; the party result wait
// follows, the body's priority raised again once the results are taken.
ORBT_ROUTINE(029306, sub_29306) {
  if (first_run()) {
    SCRIPT_ATTACK_SETUP(PartyStrike_Script);
    JSR(F_0294A2, RA_SELF);  // two body pieces cleared
    strike_setup_end();
  }
  if (progress_bit(7) && rd8(Battle_DamageFlags) == 0) JSR(F_025232, RA_SELF);  // the body in front
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      JSR(F_0256F4, RA_SELF);
      if (anim_ended()) {
        set_step(4);
        show(false);
        return redraw_body();
      }
      switch (count_strike_frame()) {
        case 28:
          wr8(Sound_Queue, 0xBB);
          NEW_TWIN(44, ObjType_BodyEffect832, ScriptAttack_PairScript);
          NEW_TWIN(44, ObjType_BodyEffect832, ScriptAttack_PairScript);
          bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
          break;
        case 34:
          BANK1792_PARTY_WALK({
            EFFECT_CHILD(32, 0xE0);
            wr16(A1 + BattleObj_X, (u16)D1);
            effect_child_rest(PartyStrike_ChildScript);
          });
          wr8(Sound_Queue, 0xCE);
          return F_02520C();  // the body behind the sprites
        case 49:
          BANK1792_PARTY_WALK(bank1792_strike(A2));
          break;
        default:
          break;
      }
      return RTS();
    case 4:
      bank1792_party_result_wait();
      return RTS();
    default:
      return m68k_call(PartyStrike_StateTbl + (u16)D0);
  }
}

// The strike on one target: a block of the body cleared, the sprite's
// script played; on its 28th frame a type-832 effect, on its 32nd a
// type-788 effect (the body behind the sprites), on its 42nd the result
// shown with sound 0xBA and the target struck. When the script ends the
// sprite hides, the body comes in front and is drawn whole; the target
// result wait follows.
ORBT_ROUTINE(0294C6, sub_294C6) {
  if (first_run()) {
    SCRIPT_ATTACK_SETUP(TargetStrike_Script);
    JSR(F_02960E, RA_SELF);  // a block of the body cleared
    strike_setup_end();
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      JSR(F_0256F4, RA_SELF);
      if (anim_ended()) {
        show(false);
        set_step(4);
        JSR(F_025232, RA_SELF);  // the body in front
        return redraw_body();
      }
      switch (count_strike_frame()) {
        case 28:
          NEW_TWIN(32, ObjType_BodyEffect832, ScriptAttack_PairScript);
          break;
        case 32:
          wr8(Sound_Queue, 0xD3);
          EFFECT_CHILD(44, 0x128);
          effect_child_rest(TargetStrike_ChildScript);
          return F_02520C();  // the body behind the sprites
        case 42:
          wr16(Battle_ResultSoundZero, 0xBABA);  // and Battle_ResultSoundHit
          wr8(Battle_ResultSoundMiss, 0);
          JSR(F_0357E2, RA_SELF);  // the result's sound or spark
          strike_link(5, 14);
          break;
        default:
          break;
      }
      return RTS();
    case 4:
      bank1792_target_result_wait();
      return RTS();
    default:
      return m68k_call(TargetStrike_StateTbl + (u16)D0);
  }
}

// The sweep of the party: the sprite and a mirrored twin (type 832) play
// one script; the first time it shows frame 10 every member who stands is
// struck (sound 0xBA). When the script ends the sprite hides; the party
// result wait follows.
ORBT_ROUTINE(029C1E, sub_29C1E) {
  if (first_run()) {
    SCRIPT_ATTACK_SETUP(PartySweep_Script);
    wr8(Sound_Queue, 0xC3);
    NEW_TWIN(44, ObjType_BodyEffect832, PartySweep_Script);
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      JSR(F_0256F4, RA_SELF);
      if (rd8(A4 + BattleObj_ListFrame) == 10 && first_time(0)) {
        BANK1792_PARTY_WALK(bank1792_strike(A2));
        wr8(Sound_Queue, 0xBA);
      }
      if (anim_ended()) {
        set_step(4);
        show(false);
      }
      return RTS();
    case 4:
      bank1792_party_result_wait();
      return RTS();
    default:
      return m68k_call(PartySweep_StateTbl + (u16)D0);
  }
}

// The stab of one target: the sprite's script played (the attack's
// once-only bits cleared); the first time it shows frame 10 the result is
// shown once and the target struck. When the script ends the sprite
// hides; the target result wait follows.
ORBT_ROUTINE(029D0C, sub_29D0C) {
  if (first_run()) {
    SCRIPT_ATTACK_SETUP(TargetStab_Script);
    wr8(Sound_Queue, 0xC3);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      JSR(F_0256F4, RA_SELF);
      if (rd8(A4 + BattleObj_ListFrame) == 10 && first_time(0)) {
        JSR(F_03582C, RA_SELF);  // the result's sound or spark
        strike_link(5, 14);
      }
      if (anim_ended()) {
        set_step(4);
        show(false);
      }
      return RTS();
    case 4:
      bank1792_target_result_wait();
      return RTS();
    default:
      return m68k_call(TargetStab_StateTbl + (u16)D0);
  }
}
