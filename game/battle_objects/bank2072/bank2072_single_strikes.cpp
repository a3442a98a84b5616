// Bank 2072's two single-target strikes, one plan: an opening list played
// where the creator put the object, then a type-848 child whose end is
// waited for, the target's hit hand-over, a closing list, eight hidden
// frames and the end. They take place, tiles, palette bits, target and
// owner from their creator, and both set colours 12 and 13 of palette
// line 1. They do not hand the battle back themselves.
#include "game/battle_objects/bank800/bank800.h"

namespace {

// Byte + 4: bit 2 = the closing list begun (bit 7, the target's routine
// set, is damage_handed_and_cleared's). Long + 0x34: the type-848 child.
constexpr u32 kClosing = 2, kChild = 0x34;
constexpr u16 kChildTiles = 0x0D40;
constexpr u32 kColours12And13 = 0x02440688;
constexpr u8 kFlightSound = 0xD5, kFlightSoundFrame = 14, kHiddenFrames = 9;

struct Strike {
  u32 jump_table, opening, closing, child_list;
  u8 child_byte6;
  bool child_left_and_mirrored;  // child X - 4 and flipped
  u8 launch_sound;
  bool counts_flight;  // state 4 counts its frames for a sound
};
constexpr Strike kFirst{SingleStrike_JumpTbl, SingleStrike_OpenList, SingleStrike_CloseList,
                        StrikeAtk_ListA, 7, false, 0xCD, true};
constexpr Strike kSecond{SingleStrike2_JumpTbl, SingleStrike2_OpenList, SingleStrike2_CloseList,
                         StrikeAtk_ListB, 2, true, 0xC2, false};

inline u16 state() { return rd16(A4 + BattleObj_State); }
inline void set_state(u16 s) { wr16(A4 + BattleObj_State, s); }

// State 0: the opening list; at its end the type-848 child with its list
// and byte + 6, its tiles + 0x0D40.
u32 opening(ORBT_CALLER, const Strike& s) {
  JSR(F_0256F4, RA_SELF);
  if (!body_attack::anim_ended()) return RTS();
  BANK800_CHILD(BattleObj_Slot32, ObjType_PieceChild848);
  wr32(A1 + BattleObj_Script, s.child_list);
  wr8(A1 + 0x06, s.child_byte6);
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + kChildTiles));
  if (s.child_left_and_mirrored) {
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) - 4));
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
  }
  wr32(A4 + kChild, A1);
  set_state(4);
  wr8(Sound_Queue, s.launch_sound);
  if (s.counts_flight) wr8(A4 + BattleObj_FrameTimer, 0);
  return RTS();
}

// State 4: the wait for the child's end (counting frames for the flight
// sound in the first strike).
u32 child_in_flight(ORBT_CALLER, const Strike& s) {
  if (s.counts_flight && body_attack::count_frame() == kFlightSoundFrame)
    wr8(Sound_Queue, kFlightSound);
  if (rd16(rd32(A4 + kChild) + BattleObj_Type) != 0) return RTS();
  set_state(8);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
  if (s.counts_flight) wr8(A4 + BattleObj_FrameTimer, 0);
  return RTS();
}

// State 14: the closing list; at its end hidden, and the slot freed on the
// eighth frame after.
u32 closing(ORBT_CALLER, const Strike& s) {
  if (!body_attack::anim_ended()) {
    if (!bset_byte(A4 + BattleObj_Progress, kClosing)) {
      JSR(F_02DA62, RA_SELF);  // counters cleared
      wr32(A4 + BattleObj_Script, s.closing);
    }
    JSR(F_0256F4, RA_SELF);
    if (!body_attack::anim_ended()) return RTS();
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + BattleObj_FrameTimer, 0);
  }
  if (body_attack::count_frame() == kHiddenFrames) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

u32 strike(ORBT_CALLER, const Strike& s) {
  switch (state()) {
    case 0: return opening(SELF, s);
    case 4: return child_in_flight(SELF, s);
    case 8:
      // The target's routine 12 once its countdown has run out, then the
      // wait for the battle to clear Battle_DamageFlags.
      if (damage_handed_and_cleared(A3)) set_state((u16)(state() + 6));
      return RTS();
    case 14: return closing(SELF, s);
    default: return m68k_call(s.jump_table + state());
  }
}

}  // namespace

// The first strike (A4; link + 0x38 the target, owner + 0x3C the enemy):
// shown, its opening list, colours 12 and 13 of line 1.
ORBT_ROUTINE(02FEEC, sub_2FEEC) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);  // counters cleared
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + BattleObj_Progress, 0);
    wr32(A4 + BattleObj_Script, kFirst.opening);
    set_state(0);
    wr32(Palette_Buf + 0x20 + 2 * 12, kColours12And13);
  }
  return strike(SELF, kFirst);
}

// The second: its child 4 pixels left and mirrored, launch sound 0xC2, no
// flight sound.
ORBT_ROUTINE(030092, sub_30092) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);  // counters cleared
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr32(A4 + BattleObj_Script, kSecond.opening);
    set_state(0);
    wr8(A4 + BattleObj_Progress, 0);
    wr32(Palette_Buf + 0x20 + 2 * 12, kColours12And13);
  }
  return strike(SELF, kSecond);
}
