// The micro-missile attack: the attack object that takes part of the boss's
// body over and plays its animation there, the launcher that releases
// eight missiles two at a time, its spawner, and the falling missile that
// bursts at its target's height and makes that fighter flinch.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// A type-928 effect from slot 40 over the attack, `dx` pixels to the side
// and 81 pixels up.
#define MISSL_EFFECT(dx)                                                       \
  do {                                                                         \
    NEW_CHILD(40, ObjType_Bank800Effect928);                                   \
    wr32(A1 + BattleObj_Script, MicroMissl_EffectScript);                      \
    wr32(A1 + BattleObj_AuxTable, MicroMissl_EffectAux);                       \
    wr8(A1 + BattleObj_Loops, 2);                                              \
    wr8(A1 + 0x06, 0xFF);                                                      \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0660));      \
    wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) - 0x51));              \
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + (dx)));              \
  } while (0)

// Two spawner calls: two missiles.
#define TWO_MISSILES()                                  \
  do {                                                  \
    JSR(F_0270F0, RA_SELF);                             \
    JSR(F_0270F0, RA_SELF);                             \
  } while (0)

}  // namespace

// The attack object: its animation over the erased body pieces, the effect
// children, the launcher; it waits for the phase byte to read 4 and the
// wait byte to read 8, then for the party's reactions and the result
// hand-over, shows its end pose for four frames and draws the body again.
ORBT_ROUTINE(0272C6, BattleObj_VadeZuridoMicroMissl) {
  if (first_run()) {
    JSR(F_026FD8, RA_SELF);  // placed on the owner
    JSR(F_026FFE, RA_SELF);  // script state cleared
    show(true);
    wr32(A4 + BattleObj_Script, MicroMissl_Script);
    JSR(F_02753A, RA_SELF);  // four body pieces erased
    wr8(Sound_Queue, 0xD6);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:  // the attack animation
      JSR(F_0256F4, RA_SELF);
      if (rd8(A4 + BattleObj_ListFrame) == 3 && !bset_byte(Battle_HitShown, HitShown_SoundBit))
        wr8(Sound_Queue, 0xCF);
      if (!anim_ended()) return RTS();
      set_step(4);
      wr8(Battle_AttackPhase, 0);
      A1 = battle_obj_slot(32);
      JSR(Battle_LoadObject, RA_SELF);
      wr16(A1 + BattleObj_Type, ObjType_RepeatSound2284);
      wr8(A1 + RepeatSound_Interval, 4);
      wr8(A1 + RepeatSound_Count, 4);
      wr8(A1 + RepeatSound_Id, 0xD0);
      MISSL_EFFECT(-32);
      MISSL_EFFECT(16);
      return F_026FFE();
    case 4:  // the second pair of effects, then the launcher
      if (!progress_bit(0)) {
        if (count_frame() == 9) {
          MISSL_EFFECT(-24);
          MISSL_EFFECT(8);
          first_time(0);
        }
        return RTS();
      }
      if (rd8(Battle_AttackPhase) != 4) return RTS();
      set_step(8);
      wr8(Battle_ChildWait, 0);
      NEW_CHILD(40, ObjType_MissileLauncher);
      wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0660));
      return F_02520C();  // the body behind the sprites
    case 8:  // until the wait byte counts 8
      if (rd8(Battle_ChildWait) != 8) return RTS();
      set_step(12);
      wr8(A4 + BattleObj_FrameTimer, 0);
      return F_025232();  // the body in front again
    case 12:  // the party's reactions and the result hand-over
      if (party_damage_handed_and_cleared()) next_step(6);
      return RTS();
    case 18:  // the end pose, four frames
      if (first_time(5)) set_mapping(MicroMissl_EndMapping);
      if (count_frame() != 4) return RTS();
      end_object();
      A0 = Zudu_BodyMap;
      D1 = 10;
      D2 = 10;
      return F_0254F4();  // the body drawn again
    default:
      return m68k_call(MicroMissl_StateTbl + (u16)D0);
  }
}

// The falling missile: 24 pixels a frame down to its target height, where
// it bursts (a type-700 burst at that height, sound 0xBE) and hides; two
// frames later its target fighter flinches, whatever that slot holds, and
// the missile is gone.
ORBT_ROUTINE(02700E, sub_2700E) {
  if (first_run()) {
    JSR(F_026FFE, RA_SELF);
    show(true);
    wr8(A4 + BattleObj_Progress, 0);
  }
  if (progress() == 0) {
    wr16(A4 + BattleObj_Y, (u16)ADD16(rd16(A4 + BattleObj_Y), 24));
    CMP16(rd16(A4 + BattleObj_Y), rd16(A4 + Missile_TargetY));
    if (cc_lt()) return RTS();
    show(false);
    wr8(A4 + BattleObj_Progress, 0xFF);
    wr8(Sound_Queue, 0xBE);
    NEW_CHILD(32, ObjType_Impact);
    wr32(A1 + BattleObj_Script, FallingPiece_LandScript);
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x04A0));
    wr16(A1 + BattleObj_Y, rd16(A4 + Missile_TargetY));
    return RTS();
  }
  if (count_frame() != 2) return RTS();
  A3 = rd32(A4 + BattleObj_Link);
  wr16(A3 + Fighter_Routine, 5);
  wr16(A3 + Fighter_Timer, 14);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// The launcher, never drawn: two missiles in its first frame and in its
// 10th and 20th; in its 30th it frees its own slot first and then releases
// the last two.
ORBT_ROUTINE(027094, sub_27094) {
  if (first_run()) {
    JSR(F_026FFE, RA_SELF);
    show(false);
    wr16(A4 + 0x06, 0);
    wr8(Sound_Queue, 0xB7);
    TWO_MISSILES();
  }
  u8 t = count_frame();
  if (t == 10 || t == 20) {
    TWO_MISSILES();
  } else if (t == 30) {
    wr16(A4 + BattleObj_Type, 0);
    TWO_MISSILES();
  }
  return RTS();
}

// The spawner (A4 the launcher): missile i (the launcher's + 6 = 2i) from
// slot 32, at Y 0x70 over its start X, bursting at 0x110, both moved by
// one draw of -3 to 4, aimed at its fighter slot.
ORBT_ROUTINE(0270F0, sub_270F0) {
  NEW_CHILD(32, ObjType_FallingMissile);
  wr32(A1 + BattleObj_Mapping, MicroMissl_MissileMapping);
  wr16(A1 + BattleObj_Y, 0x0070);
  JSR(UpdateRNGSeed2, RA_SELF);
  setw(D0, SUB16(D0 & 7, 3));
  wr16(A1 + Missile_TargetY, (u16)(0x0110 + D0));
  setw(D1, rd16(A4 + 0x06));
  wr16(A1 + BattleObj_X, (u16)(rd16(MicroMissl_StartXTbl + (u16)D1) + D0));
  setw(D1, ADD16(D1, D1));
  wr32(A1 + BattleObj_Link, rd32(MicroMissl_TargetTbl + (u16)D1));
  wr16(A4 + 0x06, (u16)(rd16(A4 + 0x06) + 2));
  return RTS();
}
