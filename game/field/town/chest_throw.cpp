// The bag-full dialogue's choice for the picked item: throw it away or use
// it (window 2), the yes-or-no question before throwing it away (window 3),
// and the throwing away itself: a found item is left where it lay (a
// chest closes again and keeps its flag clear); a bag item makes room and
// the found item takes the last bag byte.
#include "game/field/town/chest_dialogue.h"

namespace {

constexpr u16 kDecideCursorX = 0xB8, kDecideCursorY = 0x98;
constexpr u16 kConfirmCursorX = 0xC0, kConfirmCursorY = 0xA8;
constexpr u8 kRowThrow = 0;
constexpr u8 kRowYes = 0, kRowNo = 1;

bool found_picked() { return rd8(ChestMenu_ChoseFound) != 0; }

}  // namespace

ORBT_ROUTINE(067054, Win_ChestItemDecide) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(found_picked() ? ChestMenu_FoundChoices : ChestMenu_BagChoices, 1, 1);
    INIT_CURSOR(Window_TargetCursor, kDecideCursorX, kDecideCursorY);
  }
  STEP_CURSOR(Window_TargetCursor, 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadConfirm) {
    wr8(Sound_Queue, kMenuSound);
    if (rd8(Window_TargetCursor) == kRowThrow) {
      REMOVE_CURSOR();
      restart_window_handler();
      D0 = chest::kWinConfirm;
      JSR(Window_Create, RA_SELF);
      return RTS();
    }
    JSR(F_069A32, RA_SELF);  // the arrow left on the line
    REMOVE_CURSOR();
    wr8(Window_TargetCursor, 0);
    const bool one_member = (rd8(item_record((u8)rd16(ChestMenu_ChosenItem)) + ItemRec_Range) & 1) == 0;
    JSR(CalcWinIDAndCharNum, RA_SELF);
    if (one_member && (u16)D1 > 1) {
      restart_window_handler();
      setw(D0, D0 + chest::kWinMembers);
      JSR(Window_Create, RA_SELF);
      return RTS();
    }
    // A whole-party item or a party of one: booked at once, and the
    // overview's handler applies it.
    JSR(F_067D3E, RA_SELF);
    JSR(CalcWinIDAndCharNum, RA_SELF);
    restart_window_handler();
    wr8(Window_DrawMode, 2);
    setw(D0, D0 + chest::kWinOverview);
    JSR(Window_Create, RA_SELF);
    return RTS();
  }
  if (pressed & kPadCancel) {
    JSR(F_067A70, RA_SELF);  // the prompt again
    REMOVE_CURSOR();
    wr8(Window_TargetCursor, 0);
    restart_window_handler();
    JSR(Window_Destroy, RA_SELF);
  }
  return RTS();
}

ORBT_ROUTINE(067198, Win_ChestItemConfirm) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(Text_YesNoScript, 1, 1);
    JSR(F_067AA2, RA_SELF);  // the message window blanked
    CHEST_PRINT_MESSAGE(found_picked() ? ChestMenu_FoundQuestion : ChestMenu_BagQuestion);
    wr8(Window_Choice3, kRowNo);
    INIT_CURSOR(Window_Choice3, kConfirmCursorX, kConfirmCursorY);
  }
  STEP_CURSOR(Window_Choice3, 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if ((pressed & kPadConfirm) && rd8(Window_Choice3) == kRowYes) {
    wr8(Sound_Queue, kMenuSound);
    JSR(F_067B96, RA_SELF);
    wr8(ChestMenu_Done, chest::kDone);
    return RTS();
  }
  if (pressed & (kPadConfirm | kPadCancel)) {
    REMOVE_CURSOR();
    JSR(Window_Destroy, RA_SELF);
    wr8(Window_Choice3, 0);
    restart_window_handler();
    return F_067A70();  // the prompt again
  }
  return RTS();
}

// Throws ChestMenu_ChosenItem away with every window but the message
// window closed, says what happened, and closes the message window after
// A, B or C.
ORBT_ROUTINE(067B96, sub_67B96) {
  REMOVE_CURSOR();
  for (s32 n = (s32)rd8(Window_Count) - 1; n > 0; n--) {
    CLOSE_WINDOW_FAST();
  }
  JSR(F_067AA2, RA_SELF);
  A1 = 0xFFFF0000u | chest::kTextBuffer;
  CHEST_APPEND_NAME(rd16(ChestMenu_ChosenItem));
  if (found_picked()) {
    CHEST_APPEND(ChestMenu_LeftEnding);
    CHEST_PUT(chest::kTextEnd);
    CHEST_PRINT_MESSAGE(0xFFFF0000u | chest::kTextBuffer);
    // No flag: a chest closes again and offers the item another time.
    if (rd8(FoundItem_Source) == 0) CHEST_LID_FRAME(kChestAnimClosed);
  } else {
    CHEST_APPEND(ChestMenu_ThrownEnding);
    CHEST_PUT(chest::kNewLine);
    CHEST_PUT(chest::kNewLine);
    CHEST_APPEND_NAME(rd16(ChestMenu_FoundItem));
    CHEST_APPEND(ChestMenu_TakenInsteadEnding);
    CHEST_PUT(chest::kTextEnd);
    CHEST_PRINT_MESSAGE(0xFFFF0000u | chest::kTextBuffer);
    CHEST_SWAP_INTO_BAG((u8)rd16(ChestMenu_ChosenItem));
    CHEST_SET_FIND_FLAG();
  }
  CHEST_WAIT(kPadAnyABC);
  CLOSE_WINDOW_FAST();
  restart_window_handler();
  return RTS();
}
