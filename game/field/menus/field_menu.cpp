// The camp menu: the field routine that runs it, the options window, the
// dispatch to the option routines, and the two steps every menu window
// shares (closing all windows at once, counting the party for the window
// families sized by party).
#include "game/field/field_windows.h"

namespace {

constexpr u16 kCursorX = 0x00A8, kCursorY = 0x0098;
constexpr u32 kLastLine = 6;

// Request bits of Field_RequestFlags acted on when the menu closes.
constexpr u8 kRequestTeleport = 0, kRequestEvent = 1, kRequestWorldMap = 2;

}  // namespace

// The menu's windows over the field, one handler a frame until the last is
// closed; then the request the windows left decides the next field routine.
ORBT_ROUTINE(057B32, FieldRoutine_Menu) {
  JSR(RemoveRedFromPalTable, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  JSR(F_045806, RA_SELF);  // the terrain code under the leader into D7
  setw(D7, D7 & 0x000F);
  A0 = Menu_VehicleTerrainTbl;
  wr8(Field_VehicleTerrain, rd8(A0 + sx16(D7)));
  setw(D7, 7);
  A0 = 0xFFFF0000u | MenuList_State;
  TRAP(0, RA_SELF);  // clears MenuList_State and the list bytes after it
  RUN_WINDOW_GROUP();
  u16 next;
  if (bclr_ram(Field_RequestFlags, kRequestTeleport)) {
    JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
    wr16(Game_Mode, (u16)(rd16(Game_Mode) - 4));  // the map is loaded anew
    JSR(VInt_Prepare, RA_SELF);
    return RTS();
  }
  if (bclr_ram(Field_RequestFlags, kRequestEvent)) {
    next = 0x000C;
  } else if (bclr_ram(Field_RequestFlags, kRequestWorldMap)) {
    next = 0x0020;
  } else {
    wr16(Window_ListCursor, 0);
    next = 0x0000;
  }
  // The windows' tile backups overwrote the chunk definitions.
  D0 = 0;
  wr32(Window_Choice1, 0);
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);
  wr16(GameMode_RoutineIndex, next);
  JSR(VInt_Prepare, RA_SELF);
  return RTS();
}

// Window 0: the seven menu lines. Its first call prints them and opens (or,
// back from a choice, redraws at once) the overview and money windows; later
// calls run the cursor and act on the buttons.
ORBT_ROUTINE(057C12, Win_MenuOptions) {
  if (window_first_call()) {
    current_record();
    setb(D0, rd8(A0 + 2));
    setb(D1, rd8(A0 + 3));
    setw(D0, D0 + 1);
    setw(D1, D1 + 1);
    setw(D2, kWindowTextAttr);
    setw(D3, 0);
    D4 = 1;
    A0 = (rd8(Party_Members + 1) & 0x80) ? Menu_OptionsTextSolo : Menu_OptionsText;
    JSR(LoadWindowTiles, RA_SELF);
    if (rd8(Window_Count) <= 1) {
      // The menu has just opened: the overview at double speed, the money
      // at once.
      JSR(CalcWinIDAndCharNum, RA_SELF);
      setw(D0, D0 + kMenuWin_Overview);
      bset_ram(Window_DrawMode, 1);
      JSR(Window_Create, RA_SELF);
      JSR(Window_Update, RA_SELF);
      bset_ram(Window_DrawMode, 0);
      D0 = kMenuWin_Money;
      JSR(Window_Create, RA_SELF);
      JSR(Window_Update, RA_SELF);
    } else {
      // Back from a choice: both windows closed and drawn again at once
      // with the money and party as they are now.
      bset_ram(Window_DrawMode, 0);
      JSR(Window_Destroy, RA_SELF);
      bset_ram(Window_DrawMode, 0);
      JSR(Window_Destroy, RA_SELF);
      JSR(CalcWinIDAndCharNum, RA_SELF);
      setw(D0, D0 + kMenuWin_Overview);
      bset_ram(Window_DrawMode, 0);
      JSR(Window_Create, RA_SELF);
      JSR(Window_Update, RA_SELF);
      D0 = kMenuWin_Money;
      bset_ram(Window_DrawMode, 0);
      JSR(Window_Create, RA_SELF);
      JSR(Window_Update, RA_SELF);
    }
    setw(D0, kCursorX);
    setw(D1, kCursorY);
    A0 = 0xFFFF0000u | Window_Choice1;
    JSR(InitWindowCursor, RA_SELF);
    return RTS();
  }

  setw(D0, kLastLine);
  A0 = 0xFFFF0000u | Window_Choice1;
  JSR(Win_UpdateCursorUpDown, RA_SELF);
  if (!bclr_ram(Menu_AutoConfirm, 0)) {
    const u8 pressed = rd8(Joypad_Pressed);
    if (pressed & kPadStart) {
      CLOSE_ALL_WINDOWS();
      return RTS();
    }
    if (!(pressed & kPadConfirm)) {
      if (pressed & kPadCancel) {
        REMOVE_CURSOR();
        for (int i = 0; i < 3; i++) {  // money, overview, options
          bset_ram(Window_DrawMode, 1);
          JSR(Window_Destroy, RA_SELF);
        }
        restart_window_handler();
      }
      return RTS();
    }
  }
  // Confirm: the line keeps its mark while the choice's windows are open.
  MARK_CHOICE();
  JSR(MenuOptions_GetOption, RA_SELF);
  JSR(Window_Create, RA_SELF);
  restart_window_handler();
  return RTS();
}

// Jumps to the option routine of the chosen line with D0 = the line.
ORBT_ROUTINE(057D92, MenuOptions_GetOption) {
  D0 = rd8(Window_Choice1);
  D1 = D0 + D0;
  A0 = MenuOptions_JmpTbl;
  setw(D1, rd16(A0 + D1));
  A0 += D1;
  m68k.X = m68k.N = m68k.V = m68k.C = 0;
  m68k.Z = D0 == 0;
  return m68k_call(A0);
}

// Closes every open window, top first, at double speed, and clears the
// menu cursors.
ORBT_ROUTINE(05800E, DestroyAllWindows) {
  D7 = rd8(Window_Count);
  setw(D7, D7 - 1);
  do {
    bset_ram(Window_DrawMode, 1);
    PUSH32(D7);
    JSR(Window_Destroy, RA_SELF);
    D7 = POP32();
  } while (DBF(D7));
  D7 = 0;
  wr8(Window_SetUp, 0);
  wr32(Window_Choice1, 0);
  wr16(Window_ListCursor, 0);
  flags_move32(0);
  return RTS();
}

// D0 = the empty places of Party_Members (bytes 0xFF), D1 = the others;
// Menu_PartySize := D1.w.
ORBT_ROUTINE(05803A, CalcWinIDAndCharNum) {
  D0 = 0;
  D1 = 0;
  D2 = 4;
  A0 = 0xFFFF0000u | Party_Members;
  do {
    const u8 b = rd8(A0);
    A0 += 1;
    if (b == 0xFF)
      setw(D0, D0 + 1);
    else
      setw(D1, D1 + 1);
  } while (DBF(D2));
  wr16(Menu_PartySize, (u16)D1);
  flags_move16(D1);
  return RTS();
}
