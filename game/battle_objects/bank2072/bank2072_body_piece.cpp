// The body-piece attack of bank 2072: a sprite takes the place of parts of
// the boss's plane-drawn body. Once the owner's second sprite piece shows
// its first frame it is held, five body pieces are blanked and the sprite
// shows; it changes its picture twice (six more pieces go at the second
// change), knocks the target back with the hit feedback and a type-832
// effect, hands the target to routine 12 and, once the hit is through,
// lays the whole body again, lets the sprite piece go and ends.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"
#include "game/battle_objects/bank2072/bank2072_body_steps.h"

namespace {

using bank2072_body::add_state;
using bank2072_body::blank_piece_list;
using bank2072_body::owner_piece;

// Byte + 4: bit 0 = the pieces blanked and the sprite shown, bit 7 = the
// target handed to routine 12.
constexpr u32 kShownBit = 0, kHandedBit = 7;
// The owner's sprite piece this attack holds (the second).
constexpr u32 kHeldPiece = 1;
constexpr u8 kStartSound = 0xD5;
// The hit feedback's sounds: result 0 and the hit effect's (one word),
// a negative result's.
constexpr u16 kResultSounds = 0xBABA;
constexpr u8 kMissSound = 0xB8;
// The knock-back the target gets.
constexpr u16 kKnockBack = 5, kKnockBackFrames = 14;

// State 0: the wait for the piece's first frame, then the frame count:
// the second picture at 5, the third with six more pieces at 21, the
// knock-back and the effect at 22, the handshake from 34.
u32 pieces_state(ORBT_CALLER) {
  if (!(rd8(A4 + BattleObj_Progress) >> kShownBit & 1)) {
    A1 = owner_piece(kHeldPiece);
    if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();
    bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    bset_byte(A4 + BattleObj_Progress, kShownBit);
    JSR(F_030D40, RA_SELF);  // the five pieces blanked
    wr32(A4 + BattleObj_Mapping, BodyPiece_Mapping1);
  }
  u8 c = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
  wr8(A4 + BattleObj_FrameTimer, c);
  flags_move8(c);
  switch (c) {
    case 5:
      wr32(A4 + BattleObj_Mapping, BodyPiece_Mapping2);
      break;
    case 21:
      wr32(A4 + BattleObj_Mapping, BodyPiece_Mapping3);
      // The six pieces of the block behind F_030D40, entered by a jump:
      // its return ends the step.
      return blank_piece_list(SELF, Bank2072_SixPieces, 6);
    case 22:
      A3 = rd32(A4 + BattleObj_Link);
      wr16(A3 + Fighter_Routine, kKnockBack);
      wr16(A3 + Fighter_Timer, kKnockBackFrames);
      wr16(Battle_ResultSoundZero, kResultSounds);
      wr8(Battle_ResultSoundMiss, kMissSound);
      JSR(F_0357E2, RA_SELF);  // the hit feedback
      NEW_CHILD(32, ObjType_BodyEffect832);
      wr32(A1 + BattleObj_Script, BodyPiece_ChildScript);
      bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
      break;
    case 34:
      add_state(4);
      break;
    default:
      break;
  }
  return RTS();
}

// State 4: once the target's knock-back has run out it gets routine 12
// and the hit is announced; once the hit is through the object ends.
u32 handshake_state(ORBT_CALLER) {
  if (!member_damage_handed_and_cleared()) return RTS();
  body_attack::end_object();
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
  return RTS();
}

}  // namespace

// The body-piece attack (A4; link + 0x38 the target member, owner + 0x3C
// the boss). Its first run places it on the owner, hidden, with its start
// sound. Every frame, once the hit is through, the body is laid again and
// the sprite piece let go before the state step.
ORBT_ROUTINE(030C10, sub_30C10) {
  if (first_run()) {
    JSR(F_02DA3C, RA_SELF);
    JSR(F_02DA62, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(Sound_Queue, kStartSound);
  }
  if ((rd8(A4 + BattleObj_Progress) >> kHandedBit & 1) && rd8(Battle_DamageFlags) == 0) {
    A1 = body_attack::owner_sprite();
    bclr_byte(A1 + AnimSlot_Size * kHeldPiece + AnimSlot_Flags, AnimSlotFlag_Hold);
    A0 = Bank2072_BodyMap;
    setw(D1, 0x0024);
    setw(D2, 0x000F);
    JSR(F_0254F4, RA_SELF);  // the whole body laid again
  }
  u16 state = rd16(A4 + BattleObj_State);
  switch (state) {
    case 0: return pieces_state(SELF);
    case 4: return handshake_state(SELF);
    default: return m68k_call(BodyPiece_JumpTbl + state);
  }
}
