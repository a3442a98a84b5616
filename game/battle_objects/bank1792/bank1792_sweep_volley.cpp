// Two attacks of bank 1792 that share a closing: the sweep of the 6 x 8
// cell enemy (its part of the body shown as a sprite, a shot leftwards,
// two shots sweeping rightwards over the party, the strike on its target)
// and the nine-shot volley, whose closing state steps the red of palette
// line 0 back. With them the object that plays its creator's script once
// and then loops another.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

namespace {

using namespace body_attack;

// Bit 0 of the sweep's + 4: the leftward shot is gone; its + 8 holds that
// shot from state 4 on. Bit 7 of the volley's + 4: the ninth shot fired;
// its + 6 the shot index x 2, its state word (+ 0x14) steps by 2.
constexpr u32 kShotGone = 0, kAllFired = 7;
constexpr u32 kLeftShot = BattleObj_Script;
constexpr u32 kShotIndex = BattleObj_AnimFrame;

inline void move_x(u32 obj, int by) {
  wr16(obj + BattleObj_X, (u16)(rd16(obj + BattleObj_X) + by));
}

// A sweeping shot (type 2004) from slot 44, set up by `setup` (F_024A46
// keeps our + 0x13, F_024A20 makes it 0x40), mirrored and in front, at X
// 0x80, Y 0x110, its tiles 128 on; kept in our `field`.
#define SWEEP_SHOT(setup, statements, field)                                 \
  do {                                                                       \
    A1 = battle_obj_slot(44);                                                \
    JSR(Battle_LoadObject, RA_SELF);                                         \
    wr16(A1 + BattleObj_Type, ObjType_SweepShot);                            \
    JSR(setup, RA_SELF);                                                     \
    statements;                                                              \
    wr16(A1 + BattleObj_Y, 0x110);                                           \
    wr16(A1 + BattleObj_X, 0x80);                                            \
    wr32(A4 + (field), A1);                                                  \
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);                 \
  } while (0)

inline void raise_tiles(u16 by) {
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + by));
}

// State 0: the own script; at its end the still pose, the effect over the
// owner (type 832, at the owner's X on the floor), sound 0xB7 and the
// leftward shot (type 2000 at 264, 208), kept in + 8; state 4.
u32 sweep_play(ORBT_CALLER) {
  JSR(F_0256F4, RA_SELF);  // the script with its durations
  if (!anim_ended()) return RTS();
  set_mapping(Sweep_StillMapping);
  NEW_CHILD_KEEP_13(32, ObjType_BodyEffect832);
  wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 64));
  move_x(A1, 24);
  wr32(A1 + BattleObj_Script, Sweep_EffectScript);
  wr8(Sound_Queue, 0xB7);
  NEW_CHILD_KEEP_13(32, ObjType_SweepLeftShot);
  wr16(A1 + BattleObj_X, 264);
  wr16(A1 + BattleObj_Y, 208);
  wr32(A1 + BattleObj_Script, Sweep_LeftShotScript);
  set_step(4);
  wr32(A4 + kLeftShot, A1);
  return F_026FFE();
}

// State 4: the leftward shot 16 to the left a frame until it is no longer
// right of 112 (signed), then freed; from that frame the counter runs, and
// at 11 the two sweeping shots come; state 8.
u32 sweep_left_shot(ORBT_CALLER) {
  if (!progress_bit(kShotGone)) {
    A1 = rd32(A4 + kLeftShot);
    move_x(A1, -16);
    CMP16(rd16(A1 + BattleObj_X), 112);
    if (cc_gt()) return RTS();
    bset_byte(A4 + BattleObj_Progress, kShotGone);
    wr16(A1 + BattleObj_Type, 0);
  }
  if (count_frame() != 11) return RTS();
  SWEEP_SHOT(F_024A46,
             {
               wr8(A1 + BattleObj_TileHigh, 0x60);
               wr32(A1 + BattleObj_Script, Slasher_SweepScript);
               raise_tiles(128);
               bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
             },
             Sweep_ShotA);
  SWEEP_SHOT(F_024A20,
             {
               wr32(A1 + BattleObj_Script, Sweep_SecondShotScript);
               bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
               raise_tiles(128);
             },
             Sweep_ShotB);
  set_step(8);
  return RTS();
}

// State 8: both shots 16 to the right a frame; at the second's X 288 the
// result effect on the target and its hit reaction; at 464 both freed and
// state 12.
u32 sweep_across(ORBT_CALLER) {
  move_x(rd32(A4 + Sweep_ShotA), 16);
  move_x(rd32(A4 + Sweep_ShotB), 16);
  if (rd16(rd32(A4 + Sweep_ShotB) + BattleObj_X) == 288) {
    wr8(Battle_ResultSoundZero, 0xBA);
    wr8(Battle_ResultSoundHit, 0xBA);
    wr8(Battle_ResultSoundMiss, 0xB8);
    JSR(F_0357E2, RA_SELF);  // the result's sound or hit effect
    strike_link(5, 14);
  }
  if (rd16(rd32(A4 + Sweep_ShotB) + BattleObj_X) == 464) {
    wr16(rd32(A4 + Sweep_ShotA) + BattleObj_Type, 0);
    wr16(rd32(A4 + Sweep_ShotB) + BattleObj_Type, 0);
    set_step(12);
  }
  return RTS();
}

}  // namespace

// The sweep, A4 = its slot. First frame: placed on its owner, its 6 x 8
// block of the body erased and shown as this sprite (Y 0xB8, 24 to the
// left). Every frame first: once the result has been taken (bit 7 of + 4
// and Battle_DamageFlags 0 again) the body is drawn back. States 0 (own
// script, the effect and the leftward shot), 4 (that shot, then the two
// sweeping shots), 8 (the sweep and the strike), 12 (the result wait and
// the end).
ORBT_ROUTINE(0287F2, sub_287F2) {
  if (first_run()) {
    JSR(F_026FD8, RA_SELF);  // placed on the owner, state 0
    JSR(F_026FFE, RA_SELF);  // script state cleared
    setw(D4, 0xF8);
    setw(D1, 6);
    setw(D2, 8);
    JSR(F_0251F4, RA_SELF);  // the 6 x 8 block erased
    show(true);
    wr32(A4 + BattleObj_Script, Sweep_Script);
    wr16(A4 + BattleObj_Y, 0xF8 - 0x40);
    move_x(A4, -24);
  }
  if (progress_bit(7) && rd8(Battle_DamageFlags) == 0) {
    A0 = Sweep_BodyMap;
    setw(D1, 6);
    setw(D2, 8);
    JSR(F_0254F4, RA_SELF);  // the body back
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch ((u16)D0) {
    case 0: return sweep_play(SELF);
    case 4: return sweep_left_shot(SELF);
    case 8: return sweep_across(SELF);
    case 12:
      if (member_damage_handed_and_cleared()) end_object();
      return RTS();
    default: return m68k_call(Sweep_StateTbl + (u16)D0);
  }
}

// Plays the script its creator put in + 8 once (the object hidden), then
// loops PlayOnce_LoopScript until another routine frees it.
ORBT_ROUTINE(0287AA, sub_287AA) {
  if (first_run()) {
    JSR(F_026FFE, RA_SELF);  // counters cleared
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + BattleObj_Progress, 0);
    wr16(A4 + BattleObj_AnimFrame, 0);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (progress_bit(0) || !anim_ended()) return RTS();
  bset_byte(A4 + BattleObj_Progress, 0);
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr32(A4 + BattleObj_Script, PlayOnce_LoopScript);
  return Battle_AnimateSprite();
}

// The volley, A4 = its slot. First frame: hidden, state 0, shot 0, the
// phase byte held at 0xFF. Then on through its state table.
ORBT_ROUTINE(028614, sub_28614) {
  if (first_run()) {
    JSR(F_026FFE, RA_SELF);  // counters cleared
    wr8(A4 + BattleObj_Progress, 0);
    wr16(A4 + BattleObj_State, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + kShotIndex, 0);
    wr8(Battle_AttackPhase, 0xFF);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  setw(D0, rd16(Volley_StateTbl + (u16)D0));
  return m68k_call(Volley_StateTbl + sx16(D0));
}

// The volley's state 0: every eighth frame (from its first) a shot (type
// 684 from slot 32, sound 0xC0) at the shot's place in the tables, and
// the shot's party strike entry called at once; after the ninth, the wait
// for Battle_ChildWait at 0, then state 2 with its counter cleared.
ORBT_ROUTINE(028644, sub_28644) {
  if (progress_bit(kAllFired)) {
    if (rd8(Battle_ChildWait) == 0) {
      wr16(A4 + BattleObj_State, 2);
      wr8(A4 + BattleObj_FrameTimer, 0);
    }
    return RTS();
  }
  if ((rd8(A4 + BattleObj_FrameTimer) & 7) == 0) {
    BANK1792_VOLLEY_SHOT(0xC0, 32, Battle_BurstScript, kShotIndex, Volley_ShotX, Volley_ShotY,
                         Bank1792_FanOutTbl2);
  }
  wr8(A4 + BattleObj_FrameTimer, (u8)(rd8(A4 + BattleObj_FrameTimer) + 1));
  return RTS();
}

// The volley's closing: on each odd count the red of colours 1-13 of
// palette line 0 one step back towards Palette_Target; at count 16 the
// phase byte cleared, the slot freed and the body in front again.
ORBT_ROUTINE(028780, sub_28780) {
  const u8 t = count_frame();
  if (t & 1) {
    D0 = 0;
    return F_27E280();
  }
  if (t != 16) return RTS();
  wr8(Battle_AttackPhase, 0);
  wr16(A4 + BattleObj_Type, 0);
  return F_025232();  // the body in front again
}
