// The main options at the start of each round's command input: Command,
// Macro and Run on foot (input routines 1-3), the vehicle's three options
// in a vehicle (51-53). The window is 8 x 7 cells (9 x 7 in a vehicle) at
// row 5, column 3; the red cursor moves over its three rows and the
// closing continuation hands the choice to the battle routines.
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u32 kWindowScratch = Battle_WindowScratch + 5 * 128 + 2 * 3;  // row 5, column 3
constexpr u32 kWindowPlane = PlaneABuf + 5 * 128 + 2 * 3;
constexpr u32 kFirstRowCell = 6 * 128 + 2 * 4;  // row 6, column 4: the first option
constexpr u32 kBackgroundRow5 = Battle_WindowSave + 5 * Battle_WindowSaveRow + 2 * 3;
constexpr u32 kVehicleMark = 0xE196;

// The first frame's work both variants share, after the window image is
// composed: the command of position 0 was cleared before; every member's
// target preset to the first enemy slot, the words of the entries of
// slots 6 and 7 to 0, and Battle_WindowSize to 0.
void preset_targets() {
  for (u32 k = 0; k < 5; k++) wr16(Battle_Commands + Command_Size * k + Command_Target, 6);
  wr16(Battle_Commands + Command_Size * 5 + Command_Target, 0);
  wr16(Battle_Commands + Command_Size * 6 + Command_Target, 0);
  wr16(Battle_WindowSize, 0);
}

// The option window's frame (width D1 = `width`, 7 rows) into
// Battle_MainWindowImage and copied into the scratch plane at its place;
// then the caller writes the names. A macro: its calls are the routine's.
#define OPTION_FRAME(width)           \
  do {                                \
    A0 = A2 = Battle_MainWindowImage; \
    setw(D1, (width));                \
    setw(D2, 7);                      \
    JSR(Battle_SetupWindow, RA_SELF); \
    A1 = kWindowScratch;              \
    JSR(PlaneMapToRAM, RA_SELF);      \
  } while (0)

// Packs the composed window back into its image.
#define OPTION_PACK(width)       \
  do {                           \
    A0 = kWindowScratch;         \
    A1 = Battle_MainWindowImage; \
    setw(D1, (width));           \
    setw(D2, 7);                 \
    JSR(F_27DD04, RA_SELF);      \
  } while (0)

// The closing frame's restore: the window's rectangle cleared, then rows
// 5-11 from the clean picture, 40 cells a row from column 3 (so plane
// columns 40-42 take the first cells of the next picture row).
#define OPTION_RESTORE(width)    \
  do {                           \
    A0 = kWindowPlane;           \
    setw(D1, (width));           \
    setw(D2, 7);                 \
    JSR(F_27DDFA, RA_SELF);      \
    A0 = kBackgroundRow5;        \
    A1 = kWindowPlane;           \
    setw(D1, 40);                \
    setw(D2, 7);                 \
    JSR(PlaneMapToRAM, RA_SELF); \
  } while (0)

}  // namespace

// Input routine 1: on its first frame restores plane rows 4-20, composes
// the window with the three option names, presets the members' targets
// and clears the item reservations; every frame one opening step, whose
// end continues in F_00123C.
ORBT_ROUTINE(00117E, Battle_OpenMainOptions) {
  if (!bset_byte(Battle_InputRoutine, 7)) {
    wr8(Battle_Commands + Command_Code, 0);
    A0 = Battle_WindowSave + 4 * Battle_WindowSaveRow;
    A1 = plane_cell(PlaneABuf, 0, 4);
    setw(D1, 40);
    setw(D2, 17);
    JSR(PlaneMapToRAM, RA_SELF);
    OPTION_FRAME(8);
    A0 = Battle_MainOptionNames;
    A1 = Battle_WindowScratch + kFirstRowCell;
    D1 = 1;
    JSR(F_27DB92, RA_SELF);  // the first name, marks on the top edge
    A0 = Battle_MainOptionNames + 7;
    A1 = Battle_WindowScratch + kFirstRowCell + 0x100;
    setw(D1, 0);
    JSR(F_27DB92, RA_SELF);
    A0 = Battle_MainOptionNames + 14;
    A1 = Battle_WindowScratch + kFirstRowCell + 0x200;
    JSR(F_27DB92, RA_SELF);
    OPTION_PACK(8);
    preset_targets();
    wr32(Battle_ItemReserved, 0);
    wr8(Battle_ItemReserved + 4, 0);
  }
  A0 = Battle_MainWindowImage;
  A1 = kWindowPlane;
  setw(D1, 8);
  setw(D2, 7);
  JSR(Battle_CreateWindow, 0x00123A);
  return RTS();
}

// The main options are open: input routine 2.
ORBT_ROUTINE(00123C, loc_123C) {
  wr16(Battle_InputRoutine, 2);
  return RTS();
}

// Input routine 2: the red cursor over the three options; A or C takes
// the option (sound 0xF3, input 3), except the macro for a party of one,
// which is refused without a sound.
ORBT_ROUTINE(001246, Battle_MainOptions) {
  A1 = Battle_MainCursor;
  A0 = PlaneABuf + kFirstRowCell;
  setw(D1, 2);
  JSR(Battle_UpdateRedCursor2, RA_SELF);
  setb(D5, D5 & 0x60);
  if ((D5 & 0xFF) == 0) return RTS();
  if (rd16(Battle_MainCursor) == 1 && (rd8(Party_Members + 1) & 0x80)) return RTS();
  wr8(Sound_Queue, 0xF3);
  wr16(Battle_InputRoutine, (u16)(rd16(Battle_InputRoutine) + 1));
  return RTS();
}

// Input routine 3: one closing step a frame over the restored background;
// the end continues in F_0012B2.
ORBT_ROUTINE(00127C, Battle_MainOptionSelected) {
  OPTION_RESTORE(8);
  A0 = Battle_MainWindowImage;
  A1 = kWindowPlane;
  setw(D1, 8);
  setw(D2, 7);
  JSR(Battle_DestroyWindow, 0x0012B0);
  return RTS();
}

// The main options are closed: the battle routine of the option (0x08
// command input, 0x0A the macro, 0x0C the escape); for Command every party
// fighter's routine word (occupied or not) becomes 3. The member and the
// input routine are cleared with one long write.
ORBT_ROUTINE(0012B2, loc_12B2) {
  setw(D0, rd16(Battle_MainCursor));
  setw(D0, ADD16(D0, D0));
  bool command = m68k.Z;
  setw(D0, D0 + 8);
  wr16(Battle_Routine, (u16)D0);
  if (command) {
    D0 = 3;
    A0 = fighter_slot(1) + Fighter_Routine;
    setw(D7, 4);
    JSR(F_00535A, RA_SELF);  // the five party slots
  }
  wr32(Battle_InputMember, 0);
  return RTS();
}

// Input routine 51, the vehicle's options: as input routine 1 with a 9 x
// 7 window, rows 4-13 restored, the vehicle's mark before each name and
// the item reservations left alone; its continuation is F_0013BE.
ORBT_ROUTINE(0012F6, Battle_VehOpenMainOptions) {
  if (!bset_byte(Battle_InputRoutine, 7)) {
    wr8(Battle_Commands + Command_Code, 0);
    A0 = Battle_WindowSave + 4 * Battle_WindowSaveRow;
    A1 = plane_cell(PlaneABuf, 0, 4);
    setw(D1, 40);
    setw(D2, 10);
    JSR(PlaneMapToRAM, RA_SELF);
    OPTION_FRAME(9);
    wr16(Battle_WindowScratch + kFirstRowCell, kVehicleMark);
    A0 = Battle_VehicleOptionNames;
    A1 = Battle_WindowScratch + kFirstRowCell + 4;
    D1 = 1;
    JSR(F_27DB92, RA_SELF);  // the first name, marks on the top edge
    wr16(Battle_WindowScratch + kFirstRowCell + 0x100, kVehicleMark);
    A0 = Battle_VehicleOptionNames + 6;
    A1 = Battle_WindowScratch + kFirstRowCell + 0x104;
    setw(D1, 0);
    JSR(F_27DB92, RA_SELF);
    wr16(Battle_WindowScratch + kFirstRowCell + 0x200, kVehicleMark);
    A0 = Battle_VehicleOptionNames + 12;
    A1 = Battle_WindowScratch + kFirstRowCell + 0x204;
    JSR(F_27DB92, RA_SELF);
    OPTION_PACK(9);
    preset_targets();
  }
  A0 = Battle_MainWindowImage;
  A1 = kWindowPlane;
  setw(D1, 9);
  setw(D2, 7);
  JSR(Battle_CreateWindow, 0x0013BC);
  return RTS();
}

// The vehicle's options are open: input routine 52.
ORBT_ROUTINE(0013BE, loc_13BE) {
  wr16(Battle_InputRoutine, 52);
  return RTS();
}

// Input routine 52: the vehicle's red cursor over its three options; A or
// C takes the option (sound 0xF3, input 53), the second option going to
// the vehicle's skill window (input 54) with this window left open.
ORBT_ROUTINE(0013C8, Battle_VehMainOptions) {
  A1 = Battle_MainCursor;
  A0 = PlaneABuf + kFirstRowCell;
  setw(D1, 2);
  JSR(Battle_UpdateRedCursor, RA_SELF);
  setb(D5, D5 & 0x60);
  if ((D5 & 0xFF) == 0) return RTS();
  wr8(Sound_Queue, 0xF3);
  wr16(Battle_InputRoutine, (u16)(rd16(Battle_InputRoutine) + 1));
  if (rd16(Battle_MainCursor) == 1) wr16(Battle_InputRoutine, 54);
  return RTS();
}

// Input routine 53: closes the vehicle's options; the end continues in
// F_001436.
ORBT_ROUTINE(001400, Battle_VehOptionSelected) {
  OPTION_RESTORE(9);
  A0 = Battle_MainWindowImage;
  A1 = kWindowPlane;
  setw(D1, 9);
  setw(D2, 7);
  JSR(Battle_DestroyWindow, 0x001434);
  return RTS();
}

// The vehicle's options are closed: member and input routine cleared, and
// the option's battle routine from Battle_VehicleOptionTbl.
ORBT_ROUTINE(001436, loc_1436) {
  wr32(Battle_InputMember, 0);
  setw(D0, rd16(Battle_MainCursor));
  setw(D0, D0 + D0);
  wr16(Battle_Routine, rd16(Battle_VehicleOptionTbl + sx16(D0)));
  return RTS();
}
