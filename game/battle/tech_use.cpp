// The Technique command of a party member, one step a frame: the TP paid
// on the first frame, the name window, the technique's art, the cast, the
// launcher (after which the technique's animation objects move the step
// word on), the targets' reactions or the effect message and results, and
// the turn handed back. Also the range handlers that place the member for
// a technique or skill, and the refused-ability wait the skill shares.
#include "game/battle/ability_name_window.h"
#include "game/battle/ability_use.h"
#include "game/battle_objects/memory_map.h"

namespace {

constexpr u16 kStanding = 4, kAttackDone = 3;
constexpr u16 kWaitFrames = 30;
constexpr u16 kNameWindowFrom = 27;
constexpr u16 kLaunchDelay = 12, kLongLaunchDelay = 30, kSealedFrames = 15;
constexpr u16 kSealedStep = 16, kResultsStep = 19;
constexpr u16 kTechArtVram = 0x9B80, kTechCueBase = 0x4F;
constexpr u16 kHitReaction = 5, kTakeDamage = 12;
constexpr u16 kCentreX = 0x120;

// Routine word `routine` for the action's targets: the fighter in
// Battle_Target, or enemy slots 6-9 for a negative target (occupied or not).
u32 mark_targets(ORBT_CALLER, u16 routine, bool with_timer) {
  setw(D0, rd16(Battle_Target));
  if (D0 & 0x8000) {
    A0 = fighter_slot(Slot_FirstEnemy);
    setw(D7, 3);
    do {
      wr16(A0 + Fighter_Routine, routine);
      if (with_timer) wr16(A0 + Fighter_Timer, rd16(A4 + Fighter_Timer));
      A0 += Fighter_Size;
    } while (DBF(D7));
    return RTS();
  }
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr16(A0 + Fighter_Routine, routine);
  if (with_timer) wr16(A0 + Fighter_Timer, rd16(A4 + Fighter_Timer));
  return RTS();
}

// The end of an effect, sealed or results path: the figure band cleared
// and saved, the member standing; outside a victory the battle goes on.
u32 tech_finish(ORBT_CALLER) {
  CLEAR_AND_SAVE_FIGURE_BAND();
  wr16(A4 + Fighter_Routine, kStanding);
  if (rd8(Battle_EndState68) == 0) wr16(Battle_Routine, 0x0012);
  return RTS();
}


}  // namespace

u32 refused_ability_frame(ORBT_CALLER) {
  if (rd16(A4 + Fighter_Step) == AbilityStep_Refused) {
    wr16(A4 + Fighter_Step, AbilityStep_RefusedWait);
    wr16(A4 + Fighter_Timer, kWaitFrames);
    JSR(F_00822C, RA_SELF);
    JSR(F_0099B6, RA_SELF);
  }
  wr16(A4 + Fighter_Timer, SUB16(rd16(A4 + Fighter_Timer), 1));
  if (cc_le()) {
    A0 = Battle_FigureBand;
    setw(D7, Battle_FigureBandLongs - 1);
    TRAP(0, RA_SELF);
    wr16(Battle_Routine, BattleRoutine_ActionShown);
    wr16(A4 + Fighter_Routine, kStanding);
  }
  return RTS();
}

u32 ability_step_frame(ORBT_CALLER, u32 steps) {
  setw(D0, rd16(A4 + Fighter_Step));
  if (D0 & 0x8000) return refused_ability_frame(SELF);
  A0 = steps;
  TRAP(2, RA_SELF);
  return RTS();
}

// Fighter routine of the Technique command. The first frame pays the TP
// (a refused charge takes the refused path) and places the member; every
// frame runs the step in Fighter_Step.
ORBT_ROUTINE(0090FC, Character_DoTech) {
  if (ability_first_frame()) {
    JSR(CharTech_CheckTPCost, RA_SELF);
    if ((u8)D1 == 0) {
      wr16(A4 + Fighter_Step, AbilityStep_Refused);
    } else {
      wr16(A4 + Fighter_Step, 0);
      wr16(A4 + Fighter_Timer, kWaitFrames);
      JSR(F_00822C, RA_SELF);
      JSR(F_009970, RA_SELF);
      JSR(F_009A94, RA_SELF);
    }
  }
  return ability_step_frame(SELF, CharTech_StepTbl);
}

// D0.w = technique id: its TP cost taken from the member's TP when the TP
// suffice. D1 = the cost charged (0 = refused, or a cost of 0); D0.w = id x 8.
ORBT_ROUTINE(009178, CharTech_CheckTPCost) {
  PUSH32(A0);
  setw(D0, m68k_lsl(D0, 3, 16));
  D1 = 0;
  setb(D1, rd8(TechData + Tech_Cost + (u16)D0));
  A0 = rd32(A4 + Fighter_Stats);
  const u16 left = SUB16(rd16(A0 + Stats_TP), (u16)D1);
  wr16(A0 + Stats_TP, left);
  if (m68k.N) {
    wr16(A0 + Stats_TP, ADD16(left, (u16)D1));
    setb(D1, 0);
  }
  A0 = POP32();
  return RTS();
}

// Step 0: from the third frame on, the name window opens a step a frame.
ORBT_ROUTINE(00919C, CharTech_ShowName) {
  const u16 t = SUB16(rd16(A4 + Fighter_Timer), 1);
  wr16(A4 + Fighter_Timer, t);
  CMP16(t, kNameWindowFrom);
  if (cc_gt()) return RTS();
  return F_004A94();
}

// Step 1: the technique's art queued as its cue.
ORBT_ROUTINE(0091AE, CharTech_LoadPLC) {
  wr16(A4 + Fighter_Timer, (u16)(rd16(A4 + Fighter_Timer) - 1));
  next_step();
  setw(D1, kTechArtVram);
  setw(D0, (u16)(rd16(A4 + Fighter_AbilityId) + kTechCueBase));
  return LoadPLC1();
}

// Step 2, on the action's 30th frame: the member in its technique pose,
// placed again, the name window drawn over it; a sealed member goes the
// sealed way, any other gets the cast object.
ORBT_ROUTINE(0091C6, CharTech_Cast) {
  const u16 t = SUB16(rd16(A4 + Fighter_Timer), 1);
  wr16(A4 + Fighter_Timer, t);
  if (t != 0) return RTS();
  JSR(F_00822C, RA_SELF);
  JSR(F_009A6C, RA_SELF);
  A1 = A0;
  A0 = rd32(rd32(A4 + Fighter_ArtRecord) + FigureArt_TechPose);
  setw(D0, (u16)((rd16(A4 + Fighter_Vram) >> 5) + 0xE000));
  JSR(EniDecomp, RA_SELF);
  JSR(F_009970, RA_SELF);
  JSR(F_004BA4, RA_SELF);
  wr16(A4 + Fighter_Timer, kLaunchDelay);
  next_step();
  if (rd8(rd32(A4 + Fighter_Stats) + Stats_Status) & Status_Sealed) {
    wr16(A4 + Fighter_Timer, kSealedFrames);
    wr16(A4 + Fighter_Step, kSealedStep);
    return RTS();
  }
  A1 = BattleObj_Slot2;
  JSR(Battle_LoadObject, RA_SELF);
  D0 = 0;
  setw(D0, rd16(A4 + Fighter_AbilityId));
  setb(D0, rd8(CharTech_CastKindTbl + (u16)D0));
  if ((u8)D0 != 0) wr16(A4 + Fighter_Timer, kLongLaunchDelay);
  setw(D0, (u16)(D0 + D0));
  wr16(A1 + BattleObj_Type, rd16(CharTech_CastObjTbl + (u16)D0));
  wr32(A1 + BattleObj_Owner, A4);
  return RTS();
}

// Step 3: after the delay, the technique's launcher.
ORBT_ROUTINE(009272, CharTech_LoadTechObj) {
  const u16 t = SUB16(rd16(A4 + Fighter_Timer), 1);
  wr16(A4 + Fighter_Timer, t);
  if (cc_gt()) return RTS();
  setw(D0, (u16)(rd16(A4 + Fighter_AbilityId) - 1));
  A0 = CharTech_LauncherTbl;
  TRAP(2, RA_SELF);
  next_step();
  return RTS();
}

// Step 4 (and 6): the animation objects move the step on.
ORBT_ROUTINE(009846, CharTech_Wait) { return RTS(); }
ORBT_ROUTINE(00987A, sub_987A) { return RTS(); }

// Step 5, the moment of the hit: the hit results, and the targets react for
// as long as the object gave.
ORBT_ROUTINE(009848, sub_9848) {
  JSR(F_00B6A2, RA_SELF);  // the hit results
  next_step();
  return mark_targets(SELF, kHitReaction, true);
}

// Steps 7, 11 and 17: the name window closes a step a frame.
ORBT_ROUTINE(00987C, sub_987C) { return close_ability_name_window(SELF); }
ORBT_ROUTINE(0098E0, sub_98E0) { return close_ability_name_window(SELF); }
ORBT_ROUTINE(009B6A, sub_9B6A) { return close_ability_name_window(SELF); }

// Step 8: the targets take their damage; the figure band is cleared.
ORBT_ROUTINE(009880, sub_9880) {
  next_step();
  wr8(Battle_DamageFlags, 0xFF);
  A0 = Battle_FigureBand;
  setw(D7, Battle_FigureBandLongs - 1);
  TRAP(0, RA_SELF);
  return mark_targets(SELF, kTakeDamage, false);
}

// Step 9: once the last target's damage is done, the turn goes on.
ORBT_ROUTINE(0098B8, sub_98B8) {
  if (rd8(Battle_DamageFlags) != 0) return RTS();
  wr16(A4 + Fighter_Routine, kAttackDone);
  wr16(Battle_Routine, BattleRoutine_ActionShown);
  return RTS();
}

// Step 10: the technique's effect on its range.
ORBT_ROUTINE(0098D0, sub_98D0) {
  setw(D0, rd16(A4 + Fighter_AbilityId));
  JSR(GetTechEffectAndRange, RA_SELF);
  next_step();
  return RTS();
}

// Step 12: the effect message.
ORBT_ROUTINE(0098E4, sub_98E4) {
  start_effect_message();
  next_step();
  return RTS();
}

// Step 13: once the message is done, the end.
ORBT_ROUTINE(0098F6, sub_98F6) {
  if (rd8(Battle_Handshake) != 0) return RTS();
  return tech_finish(SELF);
}

// Step 14: the effect message; one target or all at once end here, other
// ranges show the per-target results.
ORBT_ROUTINE(0098FE, sub_98FE) {
  start_effect_message();
  const u8 range = rd8(Battle_RangeCode);
  if (range == 1 || range == 2) return tech_finish(SELF);
  wr16(A4 + Fighter_Step, kResultsStep);
  return RTS();
}

// Step 19: the per-target results begin.
ORBT_ROUTINE(009954, sub_9954) {
  wr8(Battle_ResultPhase, 1);
  next_step();
  return RTS();
}

// Step 20: the per-target results a frame at a time, then the end.
ORBT_ROUTINE(009962, sub_9962) {
  if (rd8(Battle_ResultPhase) != 0) return F_002D0E();
  return tech_finish(SELF);
}

// Step 16, sealed: the name window stays for its frames.
ORBT_ROUTINE(009B5E, sub_9B5E) {
  const u16 t = SUB16(rd16(A4 + Fighter_Timer), 1);
  wr16(A4 + Fighter_Timer, t);
  if (cc_le()) next_step();
  return RTS();
}

// Step 18, sealed: the end.
ORBT_ROUTINE(009B6E, sub_9B6E) { return tech_finish(SELF); }

// The range handler of the current technique (action kinds below 3) or
// skill, by the range code of its record; the handler returns to our caller.
ORBT_ROUTINE(009970, sub_9970) {
  setw(D0, m68k_lsl(rd16(A4 + Fighter_AbilityId), 3, 16));
  const u32 record = (s8)rd8(Battle_ActionCommand) < 3 ? TechData : SkillData;
  setb(D0, rd8(record + Ability_Range + (u16)D0));
  setw(D0, (u16)((D0 & 0x0F) * 2 - 2));
  A0 = CharTech_RangeHandlerTbl;
  setw(D0, rd16(A0 + sx16(D0)));
  return m68k_call(A0 + sx16(D0));
}

// Range handler: the member stays where it is.
ORBT_ROUTINE(0099A2, sub_99A2) { return RTS(); }

// Range handler, the whole party: on the action's first step every other
// member reacts (routine 2); the member stands at its home X.
ORBT_ROUTINE(0099FE, sub_99FE) {
  if (rd16(A4 + Fighter_Step) == 0) {
    wr16(Battle_Target, Target_WholeSide);
    A0 = fighter_slot(1);
    setw(D7, 4);
    do {
      if ((A0 & 0xFFFFFF) != (A4 & 0xFFFFFF)) wr16(A0 + Fighter_Routine, 2);
      A0 += Fighter_Size;
    } while (DBF(D7));
  }
  wr16(A4 + Fighter_X, rd16(Party_HomeXTbl + 2 * rd16(A4 + Fighter_Class)));
  JSR(F_008612, RA_SELF);
  return F_008244();
}

// Range handler, one member: the member stands at its target's X.
ORBT_ROUTINE(009A3A, sub_9A3A) {
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr16(A4 + Fighter_X, rd16(A0 + Fighter_X));
  return F_008612();
}

// Range handler, every enemy: the member stands at the screen's centre.
ORBT_ROUTINE(009A50, sub_9A50) {
  wr16(Battle_Target, Target_WholeSide);
  wr16(A4 + Fighter_X, kCentreX);
  return F_008612();
}

// The technique's four colours into palette line 2, colours 10-13.
ORBT_ROUTINE(009A94, sub_9A94) {
  setw(D0, rd16(A4 + Fighter_AbilityId));
  setb(D0, rd8(CharTech_ColourIdxTbl - 1 + (u16)D0));
  setw(D0, m68k_lsl(D0, 3, 16));
  A0 = CharTech_ColourSets + (u16)D0;
  A1 = Palette_AbilityColours;
  setw(D7, 3);
  TRAP(1, RA_SELF);
  return RTS();
}
