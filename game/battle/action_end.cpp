// The end of each action and of the battle: the pause after an enemy's
// plain attack that hit nobody, the wait until the screen has settled, the
// outcome (defeat before victory, else the next turn), the two outcome
// routines that hand the battle to the message chains, and the turn-end
// upkeep of statuses once a round.
#include "game/battle/battle.h"

namespace {

// True when some occupied slot of `count` slots from `first` has none of
// the status bits `mask`.
bool someone_without(u32 first, u32 count, u32 mask) {
  A0 = fighter_slot(first);
  setw(D7, count - 1);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      A1 = rd32(A0 + Fighter_Stats);
      setb(D0, rd8(A1 + Stats_Status) & mask);
      flags_move8(D0);
      if (m68k.Z) return true;
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  return false;
}

}  // namespace

// A battle routine that does nothing.
ORBT_ROUTINE(006670, sub_6670) { return RTS(); }

// Battle routine 0x12, the end of an action: an enemy's plain attack that
// hit no party member holds the outcome 15 frames; then 0x1E.
ORBT_ROUTINE(006672, sub_6672) {
  wr16(Battle_ActionEndDelay, 0);
  setw(D0, rd16(Battle_Actor));
  CMP16(D0, 5);
  if (cc_ls()) goto done;
  JSR(Battle_GetFighterAddr, RA_SELF);
  flags_move16(rd16(A0 + Fighter_AbilityId));
  if (!m68k.Z) goto done;
  A0 = Battle_TargetResults;
  setw(D7, 4);
  do {
    flags_btst(rd8(A0), 7);
    A0++;
    if (m68k.Z) goto done;
  } while (DBF(D7));
  wr16(Battle_ActionEndDelay, 15);
done:
  wr16(Battle_Routine, 0x1E);
  return RTS();
}

// Battle routine 0x1E: once the delay has run out, the handshake and the
// hit flags are clear and no fighter is still busy, the message rows are
// cleared (on foot), the action-name window closes and the actor is done;
// then the party's defeat (nobody standing, paralysed counting as not
// standing) is decided before the enemies' (0x1A, 0x18); else the next
// turn (0x10).
ORBT_ROUTINE(0066B8, sub_66B8) {
  setw(D0, SUB16(rd16(Battle_ActionEndDelay), 1));
  wr16(Battle_ActionEndDelay, (u16)D0);
  if (!m68k.N) return RTS();
  if (battle_unsettled()) return RTS();
  flags_move16(rd16(Vehicle_Mode));
  if (m68k.Z) {
    A0 = Battle_FigureBand;
    setw(D7, Battle_FigureBandLongs - 1);
    TRAP(0, RA_SELF);
    A0 = Battle_FigureRowSave;
    setw(D7, 6 * Battle_WindowSaveRow / 4 - 1);
    TRAP(0, RA_SELF);
  }
  wr16(fighter_slot(Slot_ActionName) + Fighter_Routine, FighterRoutine_CloseName);
  setw(D0, rd16(Battle_Actor));
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr16(A0 + Fighter_Routine, FighterRoutine_Done);
  if (!someone_without(1, 5, StatusMask_NotStanding)) {
    wr16(Battle_Routine, 0x1A);
    return RTS();
  }
  if (!someone_without(Slot_FirstEnemy, 4, StatusMask_Down)) {
    wr16(Battle_Routine, 0x18);
    return RTS();
  }
  wr16(Battle_TurnNumber, (u16)ADD16(rd16(Battle_TurnNumber), 1));
  wr16(Battle_Routine, 0x10);
  return RTS();
}

// Battle routine 0x18, victory: the victory message chain (input 30).
ORBT_ROUTINE(0067AE, sub_67AE) {
  wr16(Battle_InputRoutine, 30);
  wr16(Battle_Routine, 0);
  return RTS();
}

// Battle routine 0x1A, defeat: the defeat message chain (input 41).
ORBT_ROUTINE(0067BE, sub_67BE) {
  wr16(Battle_InputRoutine, 41);
  wr16(Battle_Routine, 0);
  return RTS();
}

// The turn-end upkeep, once a round before command input: the effect codes
// are cleared; every fighter's first susceptibility goes back to its base,
// and each sleeping one (in slot order) wakes on bit 0 of a random word,
// with its agility in force restored and code 14 for the messages; the
// enemies' paralysis ends. Changes D0, D1, D7, A2, A3 and A4.
ORBT_ROUTINE(0067CE, Battle_RestoreStatsAtTurnEnd) {
  A2 = Battle_EffectTargets;
  setw(D7, 8);
  do {
    wr16(A2, 0);
    A2 += 2;
  } while (DBF(D7));
  A2 = Battle_Fighters;
  A3 = Battle_EffectTargets;
  setw(D7, 8);
  do {
    flags_move16(rd16(A2 + Fighter_Class));
    if (m68k.Z) goto next;
    A4 = rd32(A2 + Fighter_Stats);
    wr8(A4 + Stats_Susceptibility, rd8(A4 + Stats_Susceptibility + 1));
    setb(D1, rd8(A4 + Stats_Status) & StatusMask_Asleep);
    flags_move8(D1);
    if (m68k.Z) goto next;
    JSR(UpdateRNGSeed2, RA_SELF);
    flags_btst(D0, 0);
    if (m68k.Z) goto next;
    wr8(A4 + Stats_Status, rd8(A4 + Stats_Status) & ~StatusMask_Asleep);
    wr8(A4 + Stats_Agility + Triple_InForce, rd8(A4 + Stats_Agility + Triple_Equipped));
    wr8(A3, 14);
  next:
    A2 += Fighter_Size;
    A3 += 2;
  } while (DBF(D7));
  A2 = fighter_slot(Slot_FirstEnemy);
  setw(D7, 3);
  do {
    flags_move16(rd16(A2 + Fighter_Class));
    if (!m68k.Z) {
      A4 = rd32(A2 + Fighter_Stats);
      wr8(A4 + Stats_Status, rd8(A4 + Stats_Status) & ~Status_Paralysed);
    }
    A2 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}
