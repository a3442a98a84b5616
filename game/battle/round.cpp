// The battle routine state machine's dispatcher and the routines that open
// each round: the wait, the round start, the turn-end step, the start of
// command input and the three main options' battle routines (the member
// command windows one after another, the macro windows, the escape roll).
// Battle routines take no arguments and may change any register but A5,
// which the random draws read through.
#include "game/battle/battle.h"

namespace {

// The command entry of party position Battle_InputMember, as the input
// routines address it: 4 x the word, 16-bit, on Battle_Commands.
u32 member_entry() { return Battle_Commands + sx16((rd16(Battle_InputMember) << 2) & 0xFFFF); }

// True when fighter slot `slot` is occupied and its statistics block shows
// none of the status bits `mask`.
bool can_act(u32 slot, u32 mask) {
  A0 = fighter_slot(slot);
  flags_move16(rd16(A0 + Fighter_Class));
  if (m68k.Z) return false;
  A1 = rd32(A0 + Fighter_Stats);
  setb(D0, rd8(A1 + Stats_Status) & mask);
  flags_move8(D0);
  return m68k.Z;
}

}  // namespace

// Runs battle routine Battle_Routine through Battle_RoutineTbl (its entry
// at + the routine's offset); the routine's return is the dispatcher's.
ORBT_ROUTINE(00528E, RunBattleRoutines) {
  setw(D0, rd16(Battle_Routine));
  A0 = Battle_RoutineTbl + sx16(rd16(Battle_RoutineTbl + sx16(D0)));
  return m68k_call(A0);
}

// Battle routine 0x02: a wait of Battle_RoutineTimer + 1 frames; when the
// timer passes below 0, Battle_NextRoutine runs from the next frame.
ORBT_ROUTINE(0052C2, sub_52C2) {
  setw(D0, SUB16(rd16(Battle_RoutineTimer), 1));
  wr16(Battle_RoutineTimer, (u16)D0);
  if (m68k.N) wr16(Battle_Routine, rd16(Battle_NextRoutine));
  return BattleRoutine_Nothing();
}

// Battle routine 0x00: an input routine or a fighter's action is in charge.
ORBT_ROUTINE(0052D4, BattleRoutine_Nothing) { return RTS(); }

// Battle routine 0x04, the round start: clears the message rows of the
// window picture on foot (in a vehicle they hold its panel), waits nine
// frames and goes on to the turn-end upkeep (0x1C). The party's opening
// round shows its surprise notice first (input 33) without the wait; the
// enemies' goes straight to the turn order (0x0E) with the party's
// fighters 1-4 and the name windows held.
ORBT_ROUTINE(0052D6, sub_52D6) {
  flags_move16(rd16(Vehicle_Mode));
  if (m68k.Z) {
    A0 = Battle_FigureRowSave;
    setw(D7, 6 * Battle_WindowSaveRow / 4 - 1);
    TRAP(0, RA_SELF);
  }
  wr8(Battle_MacroRound, 0);
  wr16(Battle_Routine, 0x02);
  wr16(Battle_NextRoutine, 0x1C);
  wr16(Battle_RoutineTimer, 8);
  setb(D0, rd8(Battle_OpeningSide));
  flags_move8(D0);
  if (m68k.N) {
    setw(D0, 2);
    A0 = fighter_slot(Slot_FirstEnemy) + Fighter_Routine;
    setw(D7, 3);
    JSR(F_00535A, RA_SELF);  // slots 6-9
    setw(D0, 4);
    A0 = fighter_slot(1) + Fighter_Routine;
    setw(D7, 3);
    JSR(F_00535A, RA_SELF);  // slots 1-4
    setw(D0, 5);
    A0 = fighter_slot(Slot_GroupName1) + Fighter_Routine;
    setw(D7, 2);
    JSR(F_00535A, RA_SELF);  // slots 10-12
    wr16(Battle_NextRoutine, 0x0E);
    return RTS();
  }
  if (!m68k.Z) {
    wr8(Battle_Routine + 1, 0);
    wr16(Battle_InputRoutine, 33);
  }
  setw(D0, 2);
  A0 = fighter_slot(1) + Fighter_Routine;
  setw(D7, 10);
  return F_00535A();  // slots 1-11
}

// Writes the routine number D0.w into the word at A0 and every 64 bytes
// after it, D7.w + 1 times: the routine words of consecutive fighter slots.
// Leaves A0 64 bytes past the last word written and D7.w = 0xFFFF.
ORBT_ROUTINE(00535A, sub_535A) {
  do {
    wr16(A0, (u16)D0);
    A0 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}

// Battle routine 0x1C, the turn-end upkeep: statuses and statistics are
// restored, then the effect messages (input 39) show the results and clear
// the handshake; command input (0x06) follows.
ORBT_ROUTINE(005366, sub_5366) {
  wr16(Battle_Routine, 0x06);
  JSR(Battle_RestoreStatsAtTurnEnd, RA_SELF);
  wr8(Battle_Handshake, 0xFF);
  wr16(Battle_InputRoutine, 39);
  return RTS();
}

// Battle routine 0x06, the start of command input, once the messages are
// over: every party fighter's routine word is cleared and set to 2 for a
// member who is not down, and the main options open (input 1, 51 in a
// vehicle) when anyone was readied.
ORBT_ROUTINE(005380, sub_5380) {
  flags_move8(rd8(Battle_Handshake));
  if (!m68k.Z) return RTS();
  wr16(Battle_Routine, 0);
  D1 = 0;
  A0 = Battle_Fighters;
  setw(D7, 4);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      wr16(A0 + Fighter_Routine, 0);
      A1 = rd32(A0 + Fighter_Stats);
      setb(D0, rd8(A1 + Stats_Status) & StatusMask_Down);
      flags_move8(D0);
      if (m68k.Z) {
        wr16(A0 + Fighter_Routine, 2);
        setw(D1, D1 + 1);
      }
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  flags_move16(D1);
  if (m68k.Z) return RTS();
  wr16(Battle_ReadyMembers, (u16)D1);
  wr16(Battle_InputRoutine, 1);
  flags_move16(rd16(Vehicle_Mode));
  if (!m68k.Z) wr16(Battle_InputRoutine, 51);
  return RTS();
}

// Battle routine 0x08: opens the command window (input 4) of the member
// Battle_InputMember or the next one after it who can act; past the last
// member, or in the enemies' opening round, command input ends and the
// turn order (0x0E) follows.
ORBT_ROUTINE(0053E2, Battle_ProcessCOMD) {
  flags_move8(rd8(Battle_OpeningSide));
  if (m68k.N) goto finish;
  wr16(Battle_Routine, 0);
  setw(D0, rd16(Battle_InputMember));
  CMP16(D0, 5);
  if (cc_ge()) goto finish;
  for (;;) {
    if (can_act((D0 & 0xFFFF) + 1, StatusMask_NoCommand)) {
      wr16(Battle_InputRoutine, 4);
      return RTS();
    }
    setw(D0, ADD16(rd16(Battle_InputMember), 1));
    wr16(Battle_InputMember, (u16)D0);
    CMP16(D0, 5);
    if (cc_ge()) break;
  }
finish:
  wr16(Battle_InputRoutine, 0);
  wr16(Battle_Routine, 0x0E);
  return RTS();
}

// Battle routine 0x0A: the macro windows take over (input 43).
ORBT_ROUTINE(005430, Battle_ProcessMACRO) {
  wr16(Battle_Routine, 0);
  wr16(Battle_InputRoutine, 43);
  return RTS();
}

// Battle routine 0x0C, the escape roll. It fails outright when no party
// member can act or the formation's escape byte is 0xF0 or more; it
// succeeds outright in the party's opening round or when no enemy can act;
// otherwise the party's highest agility against the escape byte makes one
// chance roll (2, 40), which fails on its lowest outcome. Success shows
// the escape message (input 35), failure its own (input 37) with the
// action-name window's routine cleared.
ORBT_ROUTINE(005440, Battle_ProcessRUN) {
  for (u32 slot = 1; slot <= 5; slot++)
    if (can_act(slot, StatusMask_NoCommand)) goto party_can_act;
  goto fail;
party_can_act:
  wr16(Battle_InputRoutine, 35);
  flags_move8(rd8(Battle_OpeningSide));
  if (!m68k.N && !m68k.Z) goto done;
  for (u32 slot = Slot_FirstEnemy; slot <= 9; slot++)
    if (can_act(slot, StatusMask_NoCommand)) goto roll;
  goto done;
roll:
  JSR(Battle_GetCharHighestAgility, RA_SELF);
  D2 = rd8(Battle_Formation + Formation_Escape);
  CMP8(D2, 0xF0);
  if (!m68k.C) goto fail;
  D3 = 2;
  D4 = 40;
  JSR(Battle_CalculateChances, RA_SELF);
  if (!m68k.N) goto done;
fail:
  wr16(Battle_InputRoutine, 37);
  wr16(fighter_slot(Slot_ActionName) + Fighter_Routine, 0);
done:
  wr16(Battle_Routine, 0);
  return RTS();
}

// The vehicle's attack: with two or more enemies the enemy target cursor
// (input 12, object type 12 in slot 1) chooses the target; with one the
// default target is taken and the turn order follows at once. Either way
// the member's entry becomes command 6 with the vehicle's number.
ORBT_ROUTINE(00684A, sub_684A) {
  D1 = 0;
  for (u32 slot = 9; slot >= Slot_FirstEnemy; slot--) {
    flags_move16(rd16(fighter_slot(slot) + Fighter_Class));
    if (!m68k.Z) setw(D1, D1 + 1);
  }
  CMP16(D1, 2);
  if (m68k.C) {
    JSR(F_001152, RA_SELF);  // the default enemy target
    A0 = member_entry();
    wr8(A0 + Command_Code, Cmd_VehicleAttack);
    wr8(A0 + Command_Id, rd8(Vehicle_Mode + 1));
    wr16(Battle_Routine, 0x0E);
    return RTS();
  }
  wr16(Battle_InputRoutine, 12);
  wr16(Battle_TargetCursorObj + BattleObj_Type, ObjType_EnemyTargetCursor);
  A0 = member_entry();
  wr8(A0 + Command_Code, Cmd_VehicleAttack);
  wr8(A0 + Command_Id, rd8(Vehicle_Mode + 1));
  wr16(Battle_Routine, 0);
  return RTS();
}

// The vehicle's skill: the skill is the position (1 for bit 0) of the set
// bit of the vehicle's skill byte that the skill cursor names (cursor c:
// the (c + 1)-th set bit from bit 0 up); the member's entry becomes
// command 7 with that position and the turn order follows. Only bits 0-7
// are looked at: a cursor past the byte's set bits (the skill byte comes
// from the saved game) writes nothing, so the entry keeps what it held.
ORBT_ROUTINE(0068C0, sub_68C0) {
  setw(D0, rd8(Battle_VehicleSkillCursor));
  setb(D2, rd8(Battle_VehicleStats + Stats_Skills));
  D1 = 0;
  for (;;) {
    if (D1 >= 8) goto done;
    bool set = (D2 >> D1) & 1;
    D1 += 1;
    if (set) {
      setw(D0, SUB16(D0, 1));
      if (m68k.N) break;
    }
  }
  A0 = member_entry();
  wr8(A0 + Command_Code, Cmd_VehicleSkill);
  wr8(A0 + Command_Id, (u8)D1);
done:
  wr16(Battle_Routine, 0x0E);
  return RTS();
}
