// The camp menu's state command: a window of two choices, the status pages
// of a member and the party's order. Its set-up brings every member's
// statistics up to date first, so that those windows show current values.
#include "game/field/field_windows.h"
#include "game/battle/memory_map.h"

namespace {

constexpr u16 kStateWin_StatusList = 0xC5;  // + the party's empty places
constexpr u16 kStateWin_OrderList = 0xD2;   // + the party's empty places
constexpr u16 kStateWin_OrderAlone = 0xDA;
// CalcWinIDAndCharNum's answer for a party of one.
constexpr u16 kEmptyPlacesAlone = 4;
constexpr u16 kCursorX = 0x98, kCursorY = 0xB0;

}  // namespace

ORBT_ROUTINE(05CBB6, Win_StateOptions) {
  if (window_first_call()) {
    A1 = 0xFFFF0000u | Party_Members;
    setw(D7, Party_Places - 1);
    do {
      D0 = rd8(A1);
      A1 += 1;
      if ((u8)D0 == 0xFF) break;
      A0 = CharStats + CharStats_Size * D0;
      A3 = A0 + Stats_Equipment;
      movem_push_l(0x0280);  // d7/a1
      JSR(UpdateCharModStats, RA_SELF);
      movem_pop_l(0x0280);
    } while (DBF(D7));
    PRINT_IN_WINDOW(StateOptions_Script, 1, 1);
    INIT_CURSOR(Window_Choice2, kCursorX, kCursorY);
    return RTS();
  }
  STEP_CURSOR(Window_Choice2, 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    JSR(CalcWinIDAndCharNum, RA_SELF);
    const bool alone = (u16)D0 == kEmptyPlacesAlone;
    if (rd8(Window_Choice2) == 0) {
      if (alone) {
        wr16(Window_Top, kStateWin_StatusList);
      } else {
        setw(D0, kStateWin_StatusList + D0);
        JSR(Window_Create, RA_SELF);
      }
    } else if (alone) {
      bset_ram(Window_DrawMode, 1);
      setw(D0, kStateWin_OrderAlone);
      JSR(Window_Create, RA_SELF);
    } else {
      setw(D0, kStateWin_OrderList + D0);
      JSR(Window_Create, RA_SELF);
    }
    restart_window_handler();
    return RTS();
  }
  if (pressed & kPadCancel) {
    REMOVE_CURSOR();
    wr8(Window_Choice2, 0);
    JSR(Window_Destroy, RA_SELF);
    wr16(Window_Top, kMenuWin_Options);
    restart_window_handler();
  }
  return RTS();
}
