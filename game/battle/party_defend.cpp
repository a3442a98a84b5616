// The Defend command, fighter routine 15: the member is redrawn, a 12 x 3
// message window opens under it, stays for Battle_MessageTime frames and
// closes; then the member defends (its record's defending byte) and the
// turn goes on.
#include "game/battle/battle.h"

namespace {

constexpr u16 kStanding = 4;
constexpr u16 kDefendBegun = 0x800F;  // routine 15 with its entry flag
constexpr u32 kWindowRow = plane_cell(PlaneABuf, 0, 18);
constexpr u32 kStagingRow = Battle_WindowScratch + 0x900;  // row 18 of the scratch plane
constexpr u32 kWidth = 12, kHeight = 3;

}  // namespace

// Routine 15: step word reset on the first frame, then the step.
ORBT_ROUTINE(0085C0, Character_Defend) {
  u8 b = rd8(A4 + Fighter_Routine);
  wr8(A4 + Fighter_Routine, b | Fighter_EntryFlag);
  if (!(b & Fighter_EntryFlag)) wr16(A4 + Fighter_Step, 0);
  setw(D0, rd16(A4 + Fighter_Step));
  A0 = Battle_DefendStepTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// Step 0: the figure redrawn; routine 15 kept with its entry flag.
ORBT_ROUTINE(0085DE, sub_85DE) {
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  JSR(Character_Draw, RA_SELF);
  wr16(A4 + Fighter_Routine, kDefendBegun);
  return RTS();
}

// Step 1: the window built on the first call (frame, text), then opened a
// size step a frame; once open, the continuation at 0x004A28 runs.
ORBT_ROUTINE(0085F8, sub_85F8) {
  if (input_first_frame()) {
    SETUP_MAIN_WINDOW(kWidth, kHeight);
    D0 = 0;
    setb(D0, rd8(Battle_DefendWindowX + rd16(A4 + Fighter_Class) - 1));
    wr16(A4 + Fighter_WindowX, (u16)D0);
    A1 = kStagingRow + (u16)D0;
    A2 = A1;
    JSR(PlaneMapToRAM, RA_SELF);
    A0 = Battle_DefendText;
    A1 = A2 + 130;
    setb(D1, 0xFF);
    JSR(F_27DB92, RA_SELF);
    A0 = A2;
    A1 = Battle_MainWindowImage;
    setw(D1, kWidth);
    setw(D2, kHeight);
    JSR(F_27DD04, RA_SELF);
    wr16(Battle_WindowSize, 0);
  }
  A0 = Battle_MainWindowImage;
  A1 = kWindowRow + rd16(A4 + Fighter_WindowX);
  setw(D1, kWidth);
  setw(D2, kHeight);
  JSR(Battle_CreateWindow, 0x004A26);
  return RTS();
}

// Step 2: the message time counts down; then each frame the rows under the
// window are put back and the window closes a size step; once closed, the
// continuation at 0x004A76 runs.
ORBT_ROUTINE(0085FC, sub_85FC) {
  wr16(Battle_MessageTimer, SUB16(rd16(Battle_MessageTimer), 1));
  if (!m68k.N) return RTS();
  A0 = plane_cell(PlaneABuf, 11, 18);
  setw(D7, 0x48 - 1);
  TRAP(0, RA_SELF);
  A0 = Battle_WindowSave + 18 * Battle_WindowSaveRow;
  A1 = kWindowRow;
  setw(D1, 40);
  setw(D2, kHeight);
  JSR(PlaneMapToRAM, RA_SELF);
  A1 = kWindowRow + rd16(A4 + Fighter_WindowX);
  setw(D1, kWidth);
  setw(D2, kHeight);
  JSR(Battle_DestroyWindow, 0x004A74);
  return RTS();
}

// The Defend window is open: input routine cleared, step 2, the message
// time loaded.
ORBT_ROUTINE(004A28, sub_4A28) {
  wr16(Battle_InputRoutine, 0);
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  wr16(Battle_MessageTimer, rd16(Battle_MessageTime));
  return RTS();
}

// The Defend window is closed: the member defends, the turn goes on.
ORBT_ROUTINE(004A76, sub_4A76) {
  wr16(Battle_Routine, 0x0012);
  wr16(A4 + Fighter_Routine, kStanding);
  wr8(rd32(A4 + Fighter_Stats) + Stats_Defending, 1);
  wr16(A4 + Fighter_Step, 0);
  return RTS();
}
