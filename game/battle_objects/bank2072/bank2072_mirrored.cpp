// The mirrored whole-party attacks of bank 2072. Each waits until one of
// its owner's sprite pieces shows its first frame, holds it and shows
// itself beside a horizontally mirrored twin playing the same script;
// then it launches its children, waits for the attack's phase byte to
// fall to 0, hands the whole party to routine 12, plays its closing list
// and ends, letting the piece go. The first also blanks two pieces of the
// owner's body at its start and lays the whole body again at its end.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"
#include "game/battle_objects/bank2072/bank2072_body_steps.h"

namespace {

using bank2072_body::add_state;
using bank2072_body::owner_piece;

// Byte + 4: bit 0 = the start done, bit 1 = the last effect pair made
// (the first attack), bit 3 = the closing script begun, bit 7 = the party
// handed to routine 12 (the shared hand-over's).
constexpr u32 kStartedBit = 0, kPairsDoneBit = 1, kClosingBit = 3;
// l: the first attack's last type-684 effect, the second's type-2000
// child; l: the first attack's mirrored twin.
constexpr u32 kLastChild = 0x30, kTwin = 0x34;
// The sprite piece each attack holds: the fourth, the third.
constexpr u32 kPieceA = 3, kPieceB = 2;
constexpr u8 kStartSound = 0xD9, kEffectSound = 0xD0;
// The first attack's effects: three pairs, 23 frames apart, each effect
// 91 pixels beside the attack and 48 above; the type-2104 child on the
// seventh frame the last effect is seen ended.
constexpr u8 kPairs = 3, kPairInterval = 23, kNextAfter = 7;
constexpr u16 kPairOffset = 91, kEffectRise = 48, kEffectTiles = 0x1540;
constexpr u16 kChild2088Tiles = 0x0F00;

inline bool started() { return rd8(A4 + BattleObj_Progress) >> kStartedBit & 1; }
using body_attack::anim_ended;

// The start both attacks share: the piece held, the start done, shown.
inline void hold_and_show(u32 piece) {
  bset_byte(piece + AnimSlot_Flags, AnimSlotFlag_Hold);
  bset_byte(A4 + BattleObj_Progress, kStartedBit);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
}

// A child of `type` from slot `first` on that takes this object's place,
// flags and `script`, mirrored. A1 = the child.
#define MIRRORED_CHILD(first, type, script)                   \
  do {                                                        \
    NEW_CHILD_KEEP_13(first, type);                           \
    wr32(A1 + BattleObj_Script, (script));                    \
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);      \
  } while (0)

// The first run both attacks share: placed on the owner, hidden, the
// opening script, the phase byte.
#define MIRROR_FIRST_RUN(script, phase)                       \
  do {                                                        \
    JSR(F_02DA3C, RA_SELF);                                   \
    JSR(F_02DA62, RA_SELF);                                   \
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);    \
    wr32(A4 + BattleObj_Script, (script));                    \
    wr8(Battle_AttackPhase, (phase));                         \
  } while (0)

// ---- the first attack -------------------------------------------------------------------

// State 0: the wait for the fourth piece's first frame; then the start
// sound, two body pieces blanked, the piece held, shown with the mirrored
// twin; the opening script, and at its end state 4.
u32 a_opening(ORBT_CALLER) {
  if (!started()) {
    A1 = owner_piece(kPieceA);
    if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();
    wr8(Sound_Queue, kStartSound);
    JSR(F_031CA4, RA_SELF);  // two body pieces blanked
    hold_and_show(owner_piece(kPieceA));
    MIRRORED_CHILD(56, ObjType_MirrorTwin2096, MirrorA_OpenScript);
    wr32(A4 + kTwin, A1);
  }
  JSR(F_0256F4, RA_SELF);
  if (!anim_ended()) return RTS();
  add_state(4);
  return F_02DA62();
}

// State 4: a pair of effects on its first frame and every 23 frames, three
// pairs; then, on the seventh frame the last effect is seen ended, the
// type-2104 child and state 8.
u32 a_effects(ORBT_CALLER) {
  if (rd8(A4 + BattleObj_Progress) >> kPairsDoneBit & 1) {
    A1 = rd32(A4 + kLastChild);
    if (!(rd8(A1 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1)) return RTS();
    u8 n = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
    wr8(A4 + BattleObj_FrameTimer, n);
    if (n != kNextAfter) return RTS();
    add_state(4);
    A1 = BattleObj_Slot40;
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_MirrorNext2104);
    wr8(A4 + BattleObj_FrameTimer, 0);
    return F_024A20();
  }
  if (rd8(A4 + BattleObj_FrameTimer) == 0) {
    wr8(A4 + BattleObj_ListFrame, (u8)(rd8(A4 + BattleObj_ListFrame) + 1));
    JSR(F_031C0A, RA_SELF);
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) - kPairOffset));
    JSR(F_031C0A, RA_SELF);
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + kPairOffset));
    wr32(A4 + kLastChild, A1);
    if (rd8(A4 + BattleObj_ListFrame) == kPairs) {
      bset_byte(A4 + BattleObj_Progress, kPairsDoneBit);
      return F_02DA62();
    }
  }
  u8 t = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
  wr8(A4 + BattleObj_FrameTimer, t == kPairInterval ? 0 : t);
  return RTS();
}

// State 18: the closing list (the twin's end flag cleared once as it
// begins); at its end the object ends, the piece is let go and the whole
// body is laid again.
u32 a_closing(ORBT_CALLER) {
  if (!bset_byte(A4 + BattleObj_Progress, kClosingBit)) {
    A1 = rd32(A4 + kTwin);
    bclr_byte(A1 + BattleObj_Flags, BattleObjFlag_AnimEnded);
    wr32(A4 + BattleObj_Script, MirrorA_CloseScript);
  }
  JSR(F_0256AE, RA_SELF);
  if (!anim_ended()) return RTS();
  body_attack::end_object();
  A1 = owner_piece(kPieceA);
  bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  A0 = MirrorA_BodyMap;
  setw(D1, 40);
  setw(D2, 15);
  return F_0254F4();
}

// ---- the second attack ------------------------------------------------------------------

// State 0: the wait for the third piece's first frame; then the piece
// held, shown, the start sound and the mirrored type-832 twin; the opening
// script, at whose end the mirrored type-2000 child and the type-2088
// child come, and state 4.
u32 b_opening(ORBT_CALLER) {
  if (!started()) {
    A1 = owner_piece(kPieceB);
    if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();
    hold_and_show(A1);
    wr8(Sound_Queue, kStartSound);
    MIRRORED_CHILD(56, ObjType_BodyEffect832, MirrorB_OpenScript);
  }
  JSR(F_0256F4, RA_SELF);
  if (!anim_ended()) return RTS();
  add_state(4);
  MIRRORED_CHILD(56, ObjType_TakeOverBody, MirrorB_ChildScript);
  wr32(A4 + kLastChild, A1);
  NEW_CHILD(52, ObjType_MirrorChild2088);
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + kChild2088Tiles));
  return RTS();
}

// State 14: as the closing list begins, the type-2000 child ends and a
// mirrored type-788 twin plays the same list; at its end the object ends
// and the piece is let go.
u32 b_closing(ORBT_CALLER) {
  if (!bset_byte(A4 + BattleObj_Progress, kClosingBit)) {
    A1 = rd32(A4 + kLastChild);
    wr16(A1 + BattleObj_Type, 0);
    MIRRORED_CHILD(56, ObjType_PhaseChild, MirrorB_CloseScript);
  }
  JSR(F_0256AE, RA_SELF);
  if (!anim_ended()) return RTS();
  body_attack::end_object();
  A1 = owner_piece(kPieceB);
  bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  return RTS();
}

// The phase wait both attacks have: once Battle_AttackPhase reads 0, the
// next state with the list stepper restarted.
u32 phase_wait(ORBT_CALLER) {
  if (rd8(Battle_AttackPhase) != 0) return RTS();
  add_state(4);
  return F_02DA62();
}

// The party hand-over both attacks have: every member's countdown run out,
// all five to routine 12, the hit announced; once it is through, the
// closing state (six on).
inline void party_handover() {
  if (party_damage_handed_and_cleared()) add_state(6);
}

}  // namespace

// The first mirrored attack (A4; owner + 0x3C the boss): state by its
// jump table's branches.
ORBT_ROUTINE(031AB6, sub_31AB6) {
  if (first_run()) MIRROR_FIRST_RUN(MirrorA_OpenScript, 1);
  u16 state = rd16(A4 + BattleObj_State);
  switch (state) {
    case 0: return a_opening(SELF);
    case 4: return a_effects(SELF);
    case 8: return phase_wait(SELF);
    case 12:
      party_handover();
      return RTS();
    case 18: return a_closing(SELF);
    default: return m68k_call(MirrorA_JumpTbl + state);
  }
}

// One type-684 effect of the first attack, from slot 16 on, 48 pixels
// above the attack with its tiles 0x1540 on, and its sound. A1 = the
// effect.
ORBT_ROUTINE(031C0A, sub_31C0A) {
  wr8(Sound_Queue, kEffectSound);
  NEW_CHILD(16, ObjType_Shot684);
  wr32(Battle_NextShotScript, MirrorA_EffectScript);
  wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) - kEffectRise));
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + kEffectTiles));
  return RTS();
}

// The second mirrored attack (A4; owner + 0x3C the boss): state by its
// jump table's branches.
ORBT_ROUTINE(031CDC, sub_31CDC) {
  if (first_run()) MIRROR_FIRST_RUN(MirrorB_OpenScript, 0);
  u16 state = rd16(A4 + BattleObj_State);
  switch (state) {
    case 0: return b_opening(SELF);
    case 4:
      if (rd8(Battle_AttackPhase) != 0) return RTS();
      wr32(A4 + BattleObj_Script, MirrorB_CloseScript);
      return phase_wait(SELF);
    case 8:
      party_handover();
      return RTS();
    case 14: return b_closing(SELF);
    default: return m68k_call(MirrorB_JumpTbl + state);
  }
}
