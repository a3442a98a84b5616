// An enemy technique's hit dealt out to the party member by member.
//   - the fan-out: an invisible one-frame object that clears every party
//     place's countdown and makes a type-972 child for each member present
//     and standing, at the X of that member's party place, linked to it;
//   - the per-member hit: plays its script, starts the linked member's hit
//     reaction at its eleventh frame, blinks on the script's seventh frame
//     for 15 frames, blinks through the rest of the script, then lets the
//     attack's phase go and ends the repeated sound it started.
#include "game/battle_objects/bank800/bank800.h"

using namespace body_attack;

namespace {

// Progress bit of the per-member hit: its blinking phase has begun.
constexpr u32 kMarkBlinking = 0;

// The script's frame on which the blinking begins (the frame word is one
// past the frame shown), and the one it resumes at.
constexpr u16 kBlinkFrame = 7, kResumeFrame = 8;

inline void flip_hidden() {
  wr8(A4 + BattleObj_Flags, (u8)(rd8(A4 + BattleObj_Flags) ^ 1u << BattleObjFlag_Hidden));
}

}  // namespace

// The fan-out, all in its first frame. A member counts as down by status
// bit 0x40 when its record's kind word is 5, else by bit 0x04; an empty
// place or a member who is down gets no child, but every place's
// countdown is cleared and the X table's offset moves on for each.
ORBT_ROUTINE(0216FA, sub_216FA) {
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr16(A4 + FanOut_XOffset, 0);
  A2 = Battle_Fighters;
  setw(D7, 4);
  do {
    wr16(A2 + Fighter_Timer, 0);
    if (rd16(A2 + Fighter_Class) != 0) {
      A3 = rd32(A2 + Fighter_Stats);
      u8 down = rd16(A3 + Stats_Kind) == Kind_Android ? Status_Down2 : Status_Down;
      if (!(rd8(A3 + Stats_Status) & down)) {
        setw(D1, rd16(FanOut_MemberXTbl + rd16(A4 + FanOut_XOffset)));
        wr32(A4 + BattleObj_Link, A2);
        BANK800_CHILD(BattleObj_Slot40, ObjType_MemberHit972);
        wr16(A1 + BattleObj_X, (u16)D1);
      }
    }
    wr16(A4 + FanOut_XOffset, (u16)(rd16(A4 + FanOut_XOffset) + 2));
    A2 += Fighter_Size;
  } while (DBF(D7));
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// The per-member hit (placed by its creator, linked to the member).
ORBT_ROUTINE(021778, sub_21778) {
  if (first_run()) {
    JSR(F_020692, RA_SELF);  // animation state cleared
    wr32(A4 + BattleObj_Script, WindStorm_WhirlwindScript);
    show(true);
    wr8(A4 + BattleObj_Progress, 0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    set_step(0);
    wr8(Battle_AttackPhase, 0xFF);
    REPEAT_SOUND_2280(BattleObj_Slot32, 0xC6, 4);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      if (!progress_bit(kMarkBlinking)) {
        wr8(A4 + BattleObj_ListFrame, (u8)(rd8(A4 + BattleObj_ListFrame) + 1));
        if (rd8(A4 + BattleObj_ListFrame) == 11) strike_link(5, 14);
        JSR(Battle_AnimateSprite, RA_SELF);
        if (rd16(A4 + BattleObj_AnimFrame) != kBlinkFrame) return RTS();
        bset_byte(A4 + BattleObj_Progress, kMarkBlinking);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      flip_hidden();
      if (count_frame() == 15) {
        set_step(4);
        wr16(A4 + BattleObj_AnimFrame, kResumeFrame);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      return RTS();
    case 4:
      flip_hidden();
      JSR(Battle_AnimateSprite, RA_SELF);
      if (!anim_ended()) return RTS();
      wr8(Battle_AttackPhase, 0);
      wr16(A4 + BattleObj_Type, 0);
      END_REPEAT_SOUND_2280();
      return RTS();
    default:
      BAD_STEP();
  }
}
