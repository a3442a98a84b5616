// The battle's game mode: one frame of the battle in a fixed order, the
// fighter slots' updater, the input routine's dispatcher, and the
// one-instruction entries the mode and class tables list.
#include "game/battle/battle.h"

// One battle frame, ended by the frame wait. While a technique's raster
// effect runs only the palette objects, the fighters and the battle objects
// move. While a group action is under way and a fighter among slots 1-9 is
// in routine 5, the frame sends neither Nemesis rows nor plane A.
ORBT_ROUTINE(00093A, GameMode_Battle) {
  flags_move8(rd8(Battle_RasterActive));
  if (!m68k.Z) {
    JSR(Battle_UpdatePaletteObjs, RA_SELF);
    JSR(Battle_UpdateFighters, RA_SELF);
    JSR(Battle_RunObjects, RA_SELF);
    goto end;
  }
  JSR(Battle_DrawCommandIcons, RA_SELF);
  JSR(RunBattleRoutines, RA_SELF);
  JSR(Battle_UpdatePaletteObjs, RA_SELF);
  JSR(Battle_UpdateFighters, RA_SELF);
  JSR(RunBattleRoutines2, RA_SELF);
  JSR(Battle_UpdateEnemySprites, RA_SELF);
  JSR(Battle_RunObjects, RA_SELF);

  flags_move16(rd16(Battle_Target));
  if (m68k.N) {
    A0 = Battle_Fighters;
    setw(D7, 8);
    do {
      flags_move16(rd16(A0 + Fighter_Class));
      if (!m68k.Z) {
        CMP8(rd8(A0 + Fighter_RoutineLow), 5);
        if (m68k.Z) goto end;
      }
      A0 += Fighter_Size;
    } while (DBF(D7));
  }
  flags_move8(rd8(Battle_NemQueueHold));
  if (m68k.Z) JSR(UpdateNemQueue, RA_SELF);
  JSR(DMA_PlaneA, RA_SELF);
end:
  JSR(Battle_ClearCharTimerIfNotPresent, RA_SELF);
  return VInt_Prepare();
}

// Runs the routine of every live fighter slot once, in slot order: A4 =
// the slot, A0 = the routine's address, D0.w = 4 x (routine - 1). A slot
// whose class word is 0 or negative, or whose routine word is 0, is
// skipped. The routine may change any register but A4; D7's low word is
// kept around it on the stack. Leaves A4 past the last slot and D7.w =
// 0xFFFF.
ORBT_ROUTINE(0009B6, Battle_UpdateFighters) {
  A4 = Battle_Fighters;
  setw(D7, Fighter_Count - 1);
  do {
    setw(D0, rd16(A4 + Fighter_Class));
    flags_move16(D0);
    if (m68k.Z || m68k.N) goto next;
    setw(D0, D0 & 0xFF);
    setw(D0, D0 - 1);
    setw(D0, D0 + D0);
    A0 = Battle_FighterClassTbl + sx16(rd16(Battle_FighterClassTbl + sx16(D0)));
    setw(D0, rd16(A4 + Fighter_Routine));
    flags_move16(D0);
    if (m68k.Z) goto next;
    setw(D0, D0 - 1);
    setw(D0, (D0 & 0xFFFF) << 2);
    A0 = rd32(A0 + sx16(D0));
    A7 -= 2;
    wr16(A7, (u16)D7);
    JSR_TO(A0, RA_SELF);
    setw(D7, rd16(A7));
    A7 += 2;
  next:
    A4 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}

// Runs the input routine Battle_InputRoutine (its window-open bit masked
// off) through TRAP #2 on Battle_InputRoutineTbl, with D5.b = the buttons
// newly pressed; the routine starts with A0 = its own address and D0.w =
// 2 x (number - 1). Number 0 runs nothing.
ORBT_ROUTINE(000AE2, RunBattleRoutines2) {
  setb(D5, rd8(Joypad_Pressed));
  setw(D0, rd16(Battle_InputRoutine) & 0x7FFF);
  flags_move16(D0);
  if (m68k.Z) return RTS();
  setw(D0, D0 - 1);
  A0 = Battle_InputRoutineTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// Keeps the timer word of every empty party slot (1-5) at 0. Leaves A0 =
// slot 6 and D7.w = 0xFFFF.
ORBT_ROUTINE(000AC8, Battle_ClearCharTimerIfNotPresent) {
  A0 = Battle_Fighters;
  setw(D7, 4);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (m68k.Z) {
      wr16(A0 + Fighter_Timer, 0);
      flags_move16(0);
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}

// A state of a fighter class without behaviour.
ORBT_ROUTINE(000AC0, Fighter_DoNothing) { return RTS(); }

// A game-mode routine that only waits for the next frame.
ORBT_ROUTINE(000AC2, GameMode_JmpToVInt_Prepare) { return VInt_Prepare(); }

// The routine right after Battle_InputRoutineTbl: returns at once.
ORBT_ROUTINE(000B82, Battle_Null) { return RTS(); }
