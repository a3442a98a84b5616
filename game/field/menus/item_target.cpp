// The item branch's member list, where the player picks on whom the chosen
// item is used (confirming takes the item out of the bag and opens the
// item-used window), and the item message window, one fixed text closed by
// any button.
#include "game/field/menus/item_menu.h"

namespace {

// Sprite place of the cursor on the first member.
constexpr u16 kCursorX = 280, kCursorY = 240;

}  // namespace

ORBT_ROUTINE(05B8AC, Win_ItemUseCharList) {
  if (window_first_call()) {
    PRINT_MEMBER_LIST(ItemTarget_EndScript, Window_TargetCursor, kCursorX, kCursorY);
    return RTS();
  }

  STEP_CURSOR(Window_TargetCursor, rd16(Menu_PartySize) - 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    // The item leaves the bag before the item-used window applies it.
    MARK_CHOICE();
    REMOVE_CHOSEN_ITEM();
    wr8(Window_DrawMode, 2);
    setw(D0, kItemWin_Used);
    JSR(Window_Create, RA_SELF);
    restart_window_handler();
    return RTS();
  }
  if (pressed & kPadCancel) {
    REMOVE_CURSOR();
    wr8(Window_TargetCursor, 0);
    JSR(Window_Destroy, RA_SELF);
    restart_window_handler();
  }
  return RTS();
}

// The message is typed out on the first call, and the buttons are tested
// in that same call.
ORBT_ROUTINE(05BA1E, Win_MenuItemMessage) {
  if (window_first_call())
    PRINT_SCRIPT(ItemMessage_Script, window_column() + 1, window_row() + 1, 0, 0);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadAnyABC) {
    CLOSE_MESSAGE_WINDOW();
  }
  return RTS();
}
