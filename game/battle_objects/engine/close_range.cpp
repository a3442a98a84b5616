// The close-range weapon objects and their damage chain. A blow has no art
// of its own: each frame of its Battle_ArtFrameScript is streamed by DMA
// into the attacking member's tile block and drawn with the frame's
// mapping. At a fixed frame the enemies flinch and a hidden damage object
// starts; when it has counted out it puts the enemies into their routine
// 12, raises Battle_DamageFlags, waits for the turn flow to clear it and
// moves the battle routine on.
//
// A Battle_ArtFrameScript: w n frames (signed), then per frame 4 bytes: a
// byte not read, the duration byte, and the signed word offset (counted
// from the script + 4) of the frame's record. The record is the frame's
// art address (a long, 0x240 words) followed by its mapping, or, for the
// slasher's scripts, the mapping alone.
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u16 kArtWords = 0x0240;
constexpr u16 kHitCountdown = 23;
constexpr u16 kFlinchRoutine = 5, kFlinchTime = 15;
constexpr u16 kDamageTime = 15;
constexpr u16 kHitRoutine = 12;
constexpr u16 kRoutineAfterBlow = 0x0016;

}  // namespace

// One call of the art frame script of the object at A4: the frame timer
// (+ 0x11) counts down; when it runs out the frame at + 6 is loaded (its
// art queued into the owner's tiles, its mapping at + 0x0C) and the timer
// takes its duration. Past the last frame the end flag (bit 2 of + 2) is
// set and frame 0 loaded again. D0, D1, D2, A0 and A3 changed.
ORBT_ROUTINE(036BBC, CloseRangeObjs_AnimateSprite) {
  if (frame_timer_running()) return RTS();
  A3 = rd32(A4 + BattleObj_Owner);
  script_next_frame();
  setw(D0, D0 << 2);
  wr8(A4 + BattleObj_FrameTimer, rd8(A0 + 3 + sx16(D0)));
  A0 += 4;
  A0 += sx16(rd16(A0 + sx16(D0)));
  D0 = rd32(A0) >> 1;
  A0 += 4;
  setw(D1, rd16(A3 + Fighter_Vram));
  setw(D2, kArtWords);
  JSR(QueueDMACommands, RA_SELF);
  wr32(A4 + BattleObj_Mapping, A0);
  flags_move32(A0);
  return RTS();
}

// The same for a script whose records are the mappings themselves (no art
// to stream). D0 and A0 changed.
ORBT_ROUTINE(036C18, sub_36C18) {
  if (frame_timer_running()) return RTS();
  script_next_frame();
  setw(D0, D0 << 2);
  wr8(A4 + BattleObj_FrameTimer, rd8(A0 + 3 + sx16(D0)));
  A0 += 4;
  A0 += sx16(rd16(A0 + sx16(D0)));
  wr32(A4 + BattleObj_Mapping, A0);
  flags_move32(A0);
  return RTS();
}

// The hit of a blow: every occupied enemy slot flinches (routine 5 for 15
// frames) and the hidden damage object starts from slot 16. Out: A1 = it;
// D7 and A0 changed.
ORBT_ROUTINE(036F22, CloseRangeObjs_DoDamage) {
  A0 = Battle_EnemySlots;
  setw(D7, Battle_EnemySlotCount - 1);
  do {
    if (rd16(A0 + Fighter_Class) != 0) {
      wr16(A0 + Fighter_Routine, kFlinchRoutine);
      wr16(A0 + Fighter_Timer, kFlinchTime);
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  A1 = BattleObj_Slot16;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_CloseRangeDamage);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
  return RTS();
}

// The one-weapon blow: its two steps by the step word (cleared on the
// first run).
ORBT_ROUTINE(036B32, BattleObj_CloseRange1Wpn) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  A0 = CloseRange1Wpn_StepTbl;
  setw(D0, rd16(A4 + BattleObj_Step));
  TRAP(2, RA_SELF);
  return RTS();
}

// Step 0 (and 2 of the two-weapon blow): the first frame, the countdown to
// the hit, the next step, and the trail.
ORBT_ROUTINE(036B4C, CloseRange1Wpn_LoadAttack) {
  JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  wr16(A4 + BattleObj_Countdown, kHitCountdown);
  wr16(A4 + BattleObj_Step, (u16)(rd16(A4 + BattleObj_Step) + 1));
  return LoadCloseRangeAttackObj();
}

// The blow plays; the hit when the countdown reaches 0; the object ends
// with its script's first pass.
ORBT_ROUTINE(036B5E, CloseRange1Wpn_DoDamage) {
  JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (m68k.Z) JSR(CloseRangeObjs_DoDamage, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (!m68k.Z) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// The two-weapon blow: steps 0-3 (the first hand, the turn to the second,
// the second hand's blow).
ORBT_ROUTINE(036B78, BattleObj_CloseRange2Wpns) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  A0 = CloseRange2Wpns_StepTbl;
  setw(D0, rd16(A4 + BattleObj_Step));
  TRAP(2, RA_SELF);
  return RTS();
}

// Step 1: the first hand's hit when the countdown reaches 0 (before the
// frame is played); on the call that loads frame Battle_SecondStrike the
// object turns (mirrored) to the second hand.
ORBT_ROUTINE(036B96, CloseRange2Wpns_RightHand) {
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (m68k.Z) JSR(CloseRangeObjs_DoDamage, RA_SELF);
  JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  setb(D0, rd8(Battle_SecondStrike));
  CMP8(D0, rd8(A4 + BattleObj_AnimFrame + 1));
  if (cc_lt()) {
    wr16(A4 + BattleObj_Step, (u16)(rd16(A4 + BattleObj_Step) + 1));
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
  }
  return RTS();
}

// The damage object's first and only run as 0x0028: every enemy slot,
// occupied or not, flinches again, and it goes on as the counting object.
ORBT_ROUTINE(036C52, BattleObj_CloseRangeDamage) {
  wr16(A4 + BattleObj_Type, ObjType_CloseRangeDamage2);
  wr16(A4 + BattleObj_Countdown, kDamageTime);
  A0 = Battle_EnemySlots;
  setw(D7, Battle_EnemySlotCount - 1);
  do {
    wr16(A0 + Fighter_Routine, kFlinchRoutine);
    wr16(A0 + Fighter_Timer, kFlinchTime);
    A0 += Fighter_Size;
  } while (DBF(D7));
  wr16(A4 + BattleObj_Countdown, kDamageTime);
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  return BattleObj_CloseRangeDamageMain();
}

// Counts down; when it runs out: a skill's blow or the first hand of two
// ends here; otherwise the last step: every enemy slot into routine 12,
// the hit handed over (Battle_DamageFlags = 0xFF), the party's figure rows
// of plane A cleared, and the object waits as 0x0030.
ORBT_ROUTINE(036C84, BattleObj_CloseRangeDamageMain) {
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (cc_ge()) return RTS();
  flags_move8(rd8(Battle_SkillBlows));
  if (!m68k.Z) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  flags_move8(rd8(Battle_SecondStrike));
  if (!m68k.Z) {
    wr8(Battle_SecondStrike, 0);
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  wr16(A4 + BattleObj_Type, ObjType_EnemyDamageWait);
  A0 = Battle_EnemySlots;
  setw(D7, Battle_EnemySlotCount - 1);
  do {
    wr16(A0 + Fighter_Routine, kHitRoutine);
    A0 += Fighter_Size;
  } while (DBF(D7));
  wr8(Battle_DamageFlags, 0xFF);
  A0 = Battle_FigureBand;
  setw(D7, Battle_FigureBandLongs - 1);
  TRAP(0, RA_SELF);
  return RTS();
}

// Waits for the turn flow to clear Battle_DamageFlags; then the battle
// routine moves on and the object ends.
ORBT_ROUTINE(036CD0, BattleObj_EnemyDamageWait) {
  flags_move8(rd8(Battle_DamageFlags));
  if (!m68k.Z) return RTS();
  wr16(Battle_Routine, kRoutineAfterBlow);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
