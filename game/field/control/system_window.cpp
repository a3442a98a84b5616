// The system window: the field routine that opens it and lets the window
// engine run the current window's handler once a frame until every window
// has closed, the window's handler with its four options (save, message
// speed, battle speed, controller layout), and the message window's
// handler, which says that saving is not possible here.
#include "game/field/field_windows.h"

namespace {

// Maps on which the game cannot be saved (besides every dungeon).
constexpr u16 kNoSaveMaps[] = {0x0015, 0x0016, 0x0017, 0x00FE, 0x016F};

bool saving_refused() {
  if (rd8(Field_DungeonNumber) != 0) return true;
  const u16 map = rd16(Field_MapNumber);
  for (u16 m : kNoSaveMaps)
    if (map == m) return true;
  return false;
}

}  // namespace

// Field routine 0x10. Runs until the last window closes, then decompresses
// the map's chunks again (the window backups share their RAM), clears the
// choice bytes so that the next opening starts on option 0, and goes back
// to the controls routine with one more frame.
ORBT_ROUTINE(05918E, FieldRoutine_Settings) {
  JSR(RemoveRedFromPalTable, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  RUN_WINDOW_GROUP();
  D0 = 0;
  wr32(Window_Choice1, 0);
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);
  wr16(GameMode_RoutineIndex, 0);
  return VInt_Prepare();
}

// Window 0. The first call only draws; later calls move the cursor over the
// four options. A or C opens window choice + 1 (saving refused in a dungeon
// and on a few maps, which shows the message window instead); B or Start
// closes the window step by step, which ends the routine.
ORBT_ROUTINE(0591DA, Win_System) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(SystemWin_Script, 1, 1);
    PRINT_IN_WINDOW(SystemWin_LowerScript, 4, 9);
    setw(D0, 0x00A8);
    setw(D1, 0x0098);
    A0 = 0xFFFF0000u | Window_Choice1;
    JSR(InitWindowCursor, RA_SELF);
    return RTS();
  }
  setw(D0, 3);
  A0 = 0xFFFF0000u | Window_Choice1;
  JSR(Win_UpdateCursorUpDown, RA_SELF);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    const u8 choice = rd8(Window_Choice1);
    if (choice == 0 && saving_refused()) {
      D0 = kSystemWin_Message;
      wr8(Window_DrawMode, 2);
      JSR(Window_Create, RA_SELF);
      wr8(Window_SetUp, 0);
      return RTS();
    }
    D0 = 0;
    setb(D0, choice);
    setw(D0, D0 + 1);
    wr8(Window_DrawMode, 2);
    JSR(Window_Create, RA_SELF);
    restart_window_handler();
    return RTS();
  }
  if (pressed & 0x90) {  // B or Start
    REMOVE_CURSOR();
    JSR(Window_Destroy, RA_SELF);
    restart_window_handler();
  }
  return RTS();
}

// Window 6 while it is the current window (only after a refused save): the
// message typed at the message speed, held until A, B or C, then closed;
// the system window is current again and redraws itself.
ORBT_ROUTINE(059848, Win_SettingsMessage) {
  if (window_first_call())
    PRINT_SCRIPT(SaveRefused_Script, kMessageColumn, kMessageRow, kSystemWin_Message, 0);
  while (!(rd8(Joypad_Pressed) & kPadAnyABC)) JSR(DMAPlane_A_VInt, RA_SELF);
  CLOSE_WINDOW_FAST();
  restart_window_handler();
  return RTS();
}
