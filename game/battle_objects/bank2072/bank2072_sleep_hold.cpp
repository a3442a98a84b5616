// The sleep skill that holds its owner's first sprite piece: its own
// animation at the owner, a type-928 child at whose 16th frame the enemy
// skill is applied, a type-684 child when the target was affected, sleep
// on every affected member and the turn flow's handshake. And the timed
// piece (type 2124) the ten-piece controllers send out: its animation,
// then blinking, while its countdown starts a type-848 child whose end
// ends it. Both blink with the same step.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"
#include "game/battle_objects/body_attack_steps.h"

namespace {

// Byte + 4 of the sleep skill: bit 0 = its animation started, bit 7 = the
// first frame of its last state done; of the timed piece: bit 0 = its
// child started.
constexpr u32 kProgress = 0x04;
// The sleep skill's type-928 child (long + 8 once it exists).
constexpr u32 kChild = BattleObj_Script;
// The timed piece's countdown (b, + 0x1C), its child's script (l, + 0x30)
// and its child (l, + 0x34).
constexpr u32 kCountdown = 0x1C, kChildScript = 0x30, kPieceChild = 0x34;
constexpr u8 kHoldSound = 0xCD, kChildSound = 0xEB, kAffectedSound = 0xCB, kPieceSound = 0xCE;
// The frame of the type-928 child at which the skill takes effect.
constexpr u8 kEffectFrame = 16;
// The battle's command-input routine that computes the skill's messages.
constexpr u16 kInputRoutine = 0x0027;

inline u16 state() { return rd16(A4 + BattleObj_State); }
inline void add_state(u16 n) { wr16(A4 + BattleObj_State, (u16)(state() + n)); }

// After a list-stepper step: shown in the first two frames of each
// animation frame (timer 1 or 2), hidden in its later ones.
inline void show_first_two_frames() {
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  CMP8(rd8(A4 + BattleObj_FrameTimer), 3);
  if (cc_ge()) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
}

using body_attack::anim_ended;
// The owner's first sprite piece.
using body_attack::owner_sprite;

// Two frames shown, two hidden: the counter (+ 0x11) is (v + 1) AND 1 and
// the hidden bit toggles when it becomes 0.
inline void blink() {
  u8 v = (u8)((rd8(A4 + BattleObj_FrameTimer) + 1) & 1);
  wr8(A4 + BattleObj_FrameTimer, v);
  flags_move8(v);
  if (v == 0) {
    u8 f = rd8(A4 + BattleObj_Flags);
    flags_btst(f, BattleObjFlag_Hidden);
    wr8(A4 + BattleObj_Flags, (u8)(f ^ 1u << BattleObjFlag_Hidden));
  }
}

// State 0: once the owner's first sprite piece shows frame 0, it is held
// and the animation plays; at its end the type-928 child.
u32 sleep_animation(ORBT_CALLER) {
  if (!(rd8(A4 + kProgress) & 1)) {
    A1 = owner_sprite();
    if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();
    bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    bset_byte(A4 + kProgress, 0);
    wr32(A4 + BattleObj_Script, SleepHold_Script);
    wr8(Sound_Queue, kHoldSound);
  }
  JSR(F_0256AE, RA_SELF);
  show_first_two_frames();
  if (!anim_ended()) return RTS();
  wr8(A4 + BattleObj_FrameTimer, 0);
  add_state(4);
  wr8(Sound_Queue, kChildSound);
  A1 = BattleObj_Slot40;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_Bank800Effect928);
  JSR(F_024A20, RA_SELF);
  wr32(A1 + BattleObj_Script, SleepHold_ChildScript);
  wr32(A1 + BattleObj_AuxTable, SleepHold_ChildAux);
  wr8(A1 + 0x06, 0xFF);
  wr32(A4 + kChild, A1);
  return F_02520C();
}

// State 4: at the child's 16th frame the skill is applied; an affected
// target gets the type-684 child.
u32 sleep_effect(ORBT_CALLER) {
  JSR(F_030EFC, RA_SELF);
  A1 = rd32(A4 + kChild);
  if (rd8(A1 + BattleObj_ListFrame) != kEffectFrame) return RTS();
  JSR(F_025474, RA_SELF);
  JSR(GetEnemySkillEffectAndRange, RA_SELF);
  JSR(F_0250A2, RA_SELF);
  if ((u8)D0 != 0) {
    add_state(4);
    return RTS();
  }
  wr8(Sound_Queue, kAffectedSound);
  NEW_CHILD(32, ObjType_Shot684);
  wr32(Battle_NextShotScript, SleepHold_ShotScript);
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0720));
  wr16(A1 + BattleObj_Y, 0x0118);
  add_state(8);
  return RTS();
}

// State 16: on its first frame the input routine, the handshake raised and
// sleep on every affected member; once the turn flow clears the handshake
// the object ends and the sprite piece is released.
u32 sleep_handover(ORBT_CALLER) {
  JSR(F_030EFC, RA_SELF);
  if (!bset_byte(A4 + kProgress, 7)) {
    wr16(Battle_InputRoutine, kInputRoutine);
    wr8(Battle_Handshake, 0xFF);
    JSR(F_025074, RA_SELF);
  }
  if (rd8(Battle_Handshake) != 0) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, BattleRoutine_TurnFlow);
  bclr_byte(owner_sprite() + AnimSlot_Flags, AnimSlotFlag_Hold);
  return RTS();
}

}  // namespace

// The sleep skill (A4; link + 0x38 the target member, owner + 0x3C the
// enemy). Its first run places it on the owner, hidden, tiles + 0x300.
ORBT_ROUTINE(030DC0, sub_30DC0) {
  if (first_run()) {
    JSR(F_02DA3C, RA_SELF);
    JSR(F_02DA62, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + 0x1C, 0);
    wr16(A4 + 0x06, 0);
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x0300));
  }
  switch (state()) {
    case 0: return sleep_animation(SELF);
    case 4: return sleep_effect(SELF);
    case 8:
      JSR(F_030EFC, RA_SELF);
      if (rd16(rd32(A4 + kChild) + BattleObj_Type) == 0) add_state(8);
      return RTS();
    case 12:
      JSR(F_030EFC, RA_SELF);
      if (rd8(Battle_ChildWait) == 0) add_state(4);
      return RTS();
    case 16: return sleep_handover(SELF);
    default: return m68k_call(SleepHold_JumpTbl + state());
  }
}

// The blink step: two frames shown, two hidden.
ORBT_ROUTINE(030EFC, sub_30EFC) {
  blink();
  return RTS();
}

// The same blink, as the timed piece's state 2.
ORBT_ROUTINE(031300, sub_31300) {
  blink();
  return RTS();
}

// The timed piece (A4; placed, tiled and linked by its creator, with its
// countdown, its child's script and byte + 6). Every frame the child
// countdown and end test, then the state step of the cartridge's table.
ORBT_ROUTINE(03129A, sub_3129A) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_State, 0);
    wr8(A4 + kProgress, 0);
    wr32(A4 + BattleObj_Script, TimedPiece_Script);
  }
  JSR(F_031326, RA_SELF);
  setw(D0, state());
  setw(D0, rd16(TimedPiece_StepTbl + sx16(D0)));
  flags_move16(D0);
  return m68k_call(TimedPiece_StepTbl + sx16(D0));
}

// Once the child runs: the piece ends when the child's animation has
// ended. Before: the countdown; at 0 the type-848 child with the script
// and byte + 6 the creator gave.
ORBT_ROUTINE(031326, sub_31326) {
  if (rd8(A4 + kProgress) & 1) {
    A0 = rd32(A4 + kPieceChild);
    if (rd8(A0 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  u8 c = (u8)SUB8(rd8(A4 + kCountdown), 1);
  wr8(A4 + kCountdown, c);
  if (c != 0) return RTS();
  bset_byte(A4 + kProgress, 0);
  wr8(Sound_Queue, kPieceSound);
  A1 = BattleObj_Slot32;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_PieceChild848);
  JSR(F_024A20, RA_SELF);
  wr32(A1 + BattleObj_Script, rd32(A4 + kChildScript));
  wr8(A1 + 0x06, rd8(A4 + 0x06));
  wr32(A4 + kPieceChild, A1);
  return RTS();
}

// State 0: the animation, drawn in the first two frames of each of its
// frames; at its end hidden, the blink counter primed and state 2.
ORBT_ROUTINE(0312CE, sub_312CE) {
  JSR(F_0256AE, RA_SELF);
  show_first_two_frames();
  if (anim_ended()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + BattleObj_FrameTimer, 0xFF);
    add_state(2);
  }
  return RTS();
}
