// The one-line (18 x 3) message windows of an escape, a failed escape and
// the party's surprise attack.
//
// Escape (35, 36): the name of the first member able to act and the escape
// text; then the members down with status bit 0x40 get up one press each,
// and once none is left the music fades, the end-of-battle timer object
// starts and the last message (47) ends the battle.
// Failed escape (37, 38) and surprise (33, 34): the text stays for the
// message time without a button, the window closes, and the enemies' turn
// (failed escape) or the party's command input (surprise) follows.
#include "game/battle/battle.h"

namespace {

constexpr u32 kWidth = 18, kHeight = 3;
constexpr u32 kPlace = plane_cell(Battle_WindowScratch, 11, 18);
constexpr u32 kLine = plane_cell(Battle_WindowScratch, 12, 19);
constexpr u32 kShown = plane_cell(PlaneABuf, 11, 18), kShownVehicle = plane_cell(PlaneABuf, 11, 12);
// The rows the closing puts back from Battle_WindowSave (rows 12-14 for
// the failed escape in a vehicle battle).
constexpr u32 kRows = plane_cell(PlaneABuf, 0, 18), kRowsVehicle = plane_cell(PlaneABuf, 0, 12);
constexpr u32 kRowsSave = Battle_WindowSave + 18 * Battle_WindowSaveRow;
constexpr u32 kRowsSaveVehicle = Battle_WindowSave + 12 * Battle_WindowSaveRow;
constexpr u32 kBlank = 0xE680;
constexpr u32 kPartySlots = 5;
constexpr u16 kTurnOrder = 0x000E, kCommandInput = 6, kRoutineWait = 3;

u32 shown(bool vehicle_place) {
  return vehicle_place && rd16(Vehicle_Mode) != 0 ? kShownVehicle : kShown;
}

// A0 = the image, A1 = its place, D1.w/D2.w = its size: the registers of
// the window's opening and closing steps.
void window_regs(u32 place) {
  A0 = Battle_MainWindowImage;
  A1 = place;
  setw(D1, kWidth);
  setw(D2, kHeight);
}

}  // namespace

// A fresh one-line window: its frame into the image and onto the scratch
// plane at row 18, column 11. A macro: its calls are the routine's own.
#define ONE_LINE_FRAME()                \
  do {                                  \
    window_regs(kPlace);                \
    JSR(Battle_SetupWindow, RA_SELF);   \
    JSR(PlaneMapToRAM, RA_SELF);        \
  } while (0)

// The composed window packed into the image.
#define ONE_LINE_PACK()                 \
  do {                                  \
    A0 = kPlace;                        \
    A1 = Battle_MainWindowImage;        \
    setw(D1, kWidth);                   \
    setw(D2, kHeight);                  \
    JSR(F_27DD04, RA_SELF);             \
  } while (0)

// The name at A0 on the window's line, the text `text` right behind it.
#define NAME_AND_TEXT(text)                   \
  do {                                        \
    A1 = 0xFFFF0000u | kLine;                 \
    setb(D1, 0xFF);                           \
    JSR(F_27DB92, RA_SELF);                   \
    while (rd16(A1) != kBlank) A1 += 2;       \
    A0 = (text);                              \
    JSR(F_27DB92, RA_SELF);                   \
  } while (0)

// The closing of a one-line window, every frame until closed: its place
// cleared (72 longs from row 18, column 11), the rows under it put back
// from Battle_WindowSave and a closing step of a 40-cell window there.
#define ONE_LINE_CLOSE(place, rows, save, ret) \
  do {                                         \
    A0 = (place);                              \
    setw(D7, 72 - 1);                          \
    TRAP(0, RA_SELF);                          \
    A0 = (save);                               \
    A1 = (rows);                               \
    setw(D1, 40);                              \
    setw(D2, kHeight);                         \
    JSR(PlaneMapToRAM, RA_SELF);               \
    JSR(Battle_DestroyWindow, (ret));          \
  } while (0)

// A0 = the record of the first member in party order whose status has
// neither bit 0x04 nor bit 0x40; A1 = one past its Party_Members byte.
ORBT_ROUTINE(00467A, sub_467A) {
  A1 = 0xFFFF0000u | Party_Members;
  for (;;) {
    D0 = 0;
    setb(D0, rd8(A1));
    A1++;
    setw(D0, m68k_lsl(D0, 7, 16));
    A0 = CharStats + sx16(D0);
    if (!(rd8(A0 + Stats_Status) & StatusMask_Down)) return RTS();
  }
}

// Input routine 35: the escape window composed in its first frame, then
// opened a size step a frame; once open F_004726.
ORBT_ROUTINE(004696, Battle_OpenRunMessage) {
  if (input_first_frame()) {
    ONE_LINE_FRAME();
    JSR(F_00467A, RA_SELF);  // the first member able to act
    NAME_AND_TEXT(Text_Escaped);
    ONE_LINE_PACK();
    wr16(Battle_WindowSize, 0);
  }
  window_regs(shown(true));
  JSR(Battle_CreateWindow, 0x004724);
  return RTS();
}

ORBT_ROUTINE(004726, sub_4726) {
  wr16(Battle_InputRoutine, 36);
  return RTS();
}

// Input routine 36: the first of party slots 1-5 whose record has status
// bit 0x40 gets up on a press (the sound, 1 HP, its message in the window
// at once); the next frame searches again. With none left: the music
// fades out, the end-of-battle timer object starts (from object slot 40
// on) and the last message follows.
ORBT_ROUTINE(004730, sub_4730) {
  A0 = Battle_Fighters;
  setw(D7, kPartySlots - 1);
  for (;;) {
    A2 = rd32(A0 + Fighter_Stats);
    if (rd8(A2 + Stats_Status) & Status_Down2) break;
    A0 += Fighter_Size;
    if (!DBF(D7)) {
      wr8(Sound_Queue, 0xFB);
      A1 = Battle_ObjectSlots + 40 * BattleObj_Size;
      JSR(Battle_LoadObject, RA_SELF);
      wr16(A1 + BattleObj_Type, ObjType_BattleEnd);
      wr16(Battle_InputRoutine, 47);
      return RTS();
    }
  }
  setb(D5, D5 & 0x70);
  flags_move8(D5);
  if (m68k.Z) return RTS();
  wr8(Sound_Queue, 0xF3);
  wr8(Battle_InputRoutine, rd8(Battle_InputRoutine) | 0x80);
  ONE_LINE_FRAME();
  wr8(A2 + Stats_Status, rd8(A2 + Stats_Status) & ~Status_Down2);
  wr16(A2 + Stats_HP, 1);
  A0 = A2;
  NAME_AND_TEXT(Text_Recovered);
  ONE_LINE_PACK();
  window_regs(shown(true));
  JSR(PlaneMapToRAM, RA_SELF);
  wr16(Battle_InputRoutine, 36);
  return RTS();
}

// A one-line window with the text at A2 composed into the image, the
// message time loaded and the window size set to 0 for its opening.
ORBT_ROUTINE(004928, Battle_ShowTransientWindow) {
  wr16(Battle_WindowSize, 0);
  wr16(Battle_MessageTimer, rd16(Battle_MessageTime));
  ONE_LINE_FRAME();
  A0 = A2;
  A1 = 0xFFFF0000u | kLine;
  JSR(F_27DB92, RA_SELF);
  ONE_LINE_PACK();
  return RTS();
}

// Input routine 37: the failed-escape window, composed in the first frame
// and opened a size step a frame; once open F_004866.
ORBT_ROUTINE(004832, Battle_OpenRunFailMsg) {
  if (input_first_frame()) {
    A2 = Text_EscapeFailed;
    JSR(Battle_ShowTransientWindow, RA_SELF);
  }
  window_regs(shown(true));
  JSR(Battle_CreateWindow, 0x004864);
  return RTS();
}

ORBT_ROUTINE(004866, sub_4866) {
  wr16(Battle_InputRoutine, 38);
  return RTS();
}

// Input routine 38: the message time counts down; then the window closes
// a step a frame; once closed F_0048B2.
ORBT_ROUTINE(004870, Battle_RunFailMsg) {
  wr16(Battle_MessageTimer, SUB16(rd16(Battle_MessageTimer), 1));
  if (!m68k.N) return RTS();
  if (rd16(Vehicle_Mode) != 0) {
    ONE_LINE_CLOSE(kShownVehicle, kRowsVehicle, kRowsSaveVehicle, 0x0048B0);
  } else {
    ONE_LINE_CLOSE(kShown, kRows, kRowsSave, 0x0048B0);
  }
  return RTS();
}

// The failed-escape window is closed: the next turn runs without the
// party's commands, every fighter of the party and both group-name slots
// waiting (routine 3), from the turn order on.
ORBT_ROUTINE(0048B2, sub_48B2) {
  wr8(Battle_OpeningSide, 0xFF);
  wr16(Battle_InputRoutine, 0);
  wr16(fighter_slot(Slot_GroupName1) + Fighter_Routine, kRoutineWait);
  wr16(fighter_slot(Slot_GroupName2) + Fighter_Routine, kRoutineWait);
  wr16(Battle_Routine, kTurnOrder);
  for (u32 n = 1; n <= kPartySlots; n++) wr16(fighter_slot(n) + Fighter_Routine, kRoutineWait);
  return RTS();
}

// Input routine 33: the surprise window (always on row 18), composed in
// the first frame and opened a size step a frame; once open F_00491E.
ORBT_ROUTINE(0048F6, Battle_SurpriseAttack) {
  if (input_first_frame()) {
    A2 = Text_Surprise;
    JSR(Battle_ShowTransientWindow, RA_SELF);
  }
  window_regs(shown(false));
  JSR(Battle_CreateWindow, 0x00491C);
  return RTS();
}

ORBT_ROUTINE(00491E, sub_491E) {
  wr16(Battle_InputRoutine, 34);
  return RTS();
}

// Input routine 34: the message time counts down; then the window closes
// a step a frame; once closed F_00499C.
ORBT_ROUTINE(004974, Battle_SurpriseAttackMsg) {
  wr16(Battle_MessageTimer, SUB16(rd16(Battle_MessageTimer), 1));
  if (!m68k.N) return RTS();
  ONE_LINE_CLOSE(kShown, kRows, kRowsSave, 0x00499A);
  return RTS();
}

// The surprise window is closed: the party's command input.
ORBT_ROUTINE(00499C, sub_499C) {
  wr16(Battle_Routine, kCommandInput);
  wr16(Battle_InputRoutine, 0);
  return RTS();
}
