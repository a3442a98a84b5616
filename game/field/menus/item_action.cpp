// The item action window over the item list: use, look at or throw away the
// chosen item. Using opens the target list or the item-used window for the
// items that work in the field, the place list for the two teleport items,
// lets a key item leave its request, and otherwise says nothing happens;
// throwing away asks first, and refuses the items that must be kept. The
// no-effect message and both discard endings close every item window and
// make the options window open the item list anew.
#include "game/field/menus/item_menu.h"

namespace {

// Sprite places of the cursors on choice 0: the actions, the yes/no.
constexpr u16 kCursorX = 0x0120, kCursorY = 0x0098;
constexpr u16 kYesNoCursorX = 0x0128, kYesNoCursorY = 0x00F8;
constexpr u8 kChoiceUse = 0, kChoiceLook = 1;
// Frames a discard message stays without a button: 121.
constexpr u32 kMessageFrames = 120;

}  // namespace

// Waits at most 121 frames, less when B, C, A or Start is pressed; the
// press of before is forgotten first.
#define TIMED_MESSAGE_WAIT()                              \
  do {                                                    \
    wr8(Joypad_Pressed, 0);                               \
    D7 = kMessageFrames;                                  \
    do {                                                  \
      if (rd8(Joypad_Pressed) & kPadAnyButton) break;     \
      JSR(DMAPlane_A_VInt, RA_SELF);                      \
    } while (DBF(D7));                                    \
  } while (0)

namespace {

// Use: the item's own path by its id, type and target kind.
u32 use_item(ORBT_CALLER) {
  const u8 id = rd8(Menu_SelectedId);
  const u32 record = rd32(Menu_SelectedRecord);
  if (id == kItem_TownTeleport) {
    // The place list (its pages over D6 = 0-4) or the refusal (D6 = 15);
    // the item stays until a place is chosen.
    JSR(ProcessTownTeleportData, RA_SELF);
    setw(D0, D6 + kItemWin_Teleport);
    wr8(Window_DrawMode, 2);
    JSR(Window_Create, RA_SELF);
    return RTS();
  }
  if (id == kItem_DungeonEscape) {
    JSR(ProcessDungeonTeleportData, RA_SELF);
    setw(D0, D6 + kItemWin_Teleport);
    wr8(Window_DrawMode, 2);
    JSR(Window_Create, RA_SELF);
    if (rd8(Menu_Selection) == 0) REMOVE_CHOSEN_ITEM();
    return RTS();
  }
  if (id != kItem_NoTargetUse && rd8(record + Item_Type) == kItemType_Field) {
    if (rd8(Menu_TargetKind) & 1) {
      // An effect on nobody chosen: used at once.
      REMOVE_CHOSEN_ITEM();
      setw(D0, kItemWin_Used);
      wr8(Window_DrawMode, 2);
      JSR(Window_Create, RA_SELF);
      restart_window_handler();
      return RTS();
    }
    JSR(CalcWinIDAndCharNum, RA_SELF);
    if (rd16(Menu_PartySize) == 1) {
      // The only member is the target.
      wr8(Window_TargetCursor, 0);
      REMOVE_CHOSEN_ITEM();
      setw(D0, kItemWin_Used);
    } else {
      setw(D0, D0 + kItemWin_Targets);
    }
    wr8(Window_DrawMode, 2);
    JSR(Window_Create, RA_SELF);
    return RTS();
  }
  JSR(F_05C0B0, RA_SELF);  // a key item's handler, Z clear when it acted
  if (!m68k.Z) {
    JSR(DestroyAllWindows, RA_SELF);
    return RTS();
  }

  // Nothing happens: the item's own text, or its name and the common
  // ending, until a button.
  wr8(Window_DrawMode, 2);
  setw(D0, kItemWin_Message);
  JSR(Window_Create, RA_SELF);
  A0 = ItemUse_MessageTbl;
  while (rd16(A0) != 0xFFFF && rd8(A0) != id) A0 += ItemTable_RecordSize;
  if (rd16(A0) != 0xFFFF) {
    PRINT_ITEM_MESSAGE(rd32(A0 + 2));
  } else {
    BUILD_ITEM_MESSAGE(0, ItemNoEffect_Ending);
    PRINT_ITEM_MESSAGE(0xFFFF0000u | Menu_TextBuffer);
  }
  wr8(Joypad_Pressed, 0);
  do {
    JSR(DMAPlane_A_VInt, RA_SELF);
  } while (!(rd8(Joypad_Pressed) & kPadAnyButton));
  CLOSE_WINDOW_FAST();  // the message
  CLOSE_WINDOW_FAST();  // this window
  CLOSE_ITEM_PAGES();
  restart_item_menu();
  return RTS();
}

// Throw away: refused with a message for the items that must be kept,
// else asked, and on yes the item goes with a message.
u32 discard_item(ORBT_CALLER) {
  JSR(F_069A32, RA_SELF);  // the arrow left in the window
  REMOVE_CURSOR();
  const u32 record = rd32(Menu_SelectedRecord);
  if (rd8(record + Item_Type) >= kItemType_Kept || rd16(record + ItemRec_Price) == 0) {
    wr8(Window_DrawMode, 2);
    setw(D0, kItemWin_Message);
    JSR(Window_Create, RA_SELF);
    BUILD_ITEM_MESSAGE(0, ItemNotDiscardable_Ending);
    PRINT_ITEM_MESSAGE(0xFFFF0000u | Menu_TextBuffer);
    TIMED_MESSAGE_WAIT();
    REMOVE_CURSOR();
    CLOSE_WINDOW_FAST();  // the message
    CLOSE_WINDOW_FAST();  // this window
    CLOSE_ITEM_PAGES();
    restart_item_menu();
    return RTS();
  }

  // The question: the cursor starts on keep.
  setw(D0, kItemWin_YesNo);
  JSR(Window_Create, RA_SELF);
  PRINT_IN_WINDOW(Text_YesNoScript, 1, 1);
  wr8(Window_TargetCursor, 1);
  INIT_CURSOR(Window_TargetCursor, kYesNoCursorX, kYesNoCursorY);
  wr8(Window_DrawMode, 2);
  setw(D0, kItemWin_Message);
  JSR(Window_Create, RA_SELF);
  BUILD_ITEM_MESSAGE(0, ItemDiscard_QuestionEnding);
  PRINT_IN_WINDOW(0xFFFF0000u | Menu_TextBuffer, 1, 1);
  for (;;) {
    STEP_CURSOR(Window_TargetCursor, 1);
    if (rd8(Joypad_Pressed) & kPadAnyABC) break;
    JSR(DMAPlane_A_VInt, RA_SELF);
  }
  if ((rd8(Joypad_Pressed) & kPadCancel) || rd8(Window_TargetCursor) != 0) {
    // Kept: back to the list.
    REMOVE_CURSOR();
    CLOSE_WINDOW_FAST();             // the message
    JSR(Window_Destroy, RA_SELF);    // the question
    CLOSE_WINDOW_FAST();             // this window
    wr16(Window_Choice3, 0);
    D0 = 0;
    wr8(Window_SetUp, 0);
    return RTS();
  }

  // Thrown away. The text opens with a new page, which the confirming
  // press still in Joypad_Pressed turns at once.
  wr8(Sound_Queue, kMenuSound);
  REMOVE_CHOSEN_ITEM();
  JSR(F_069A32, RA_SELF);  // the arrow left in the window
  BUILD_ITEM_MESSAGE(0xFD, ItemDiscarded_Ending);
  PRINT_ITEM_MESSAGE(0xFFFF0000u | Menu_TextBuffer);
  TIMED_MESSAGE_WAIT();
  REMOVE_CURSOR();
  CLOSE_WINDOW_FAST();           // the message
  JSR(Window_Destroy, RA_SELF);  // the question
  CLOSE_WINDOW_FAST();           // this window
  CLOSE_ITEM_PAGES();
  restart_item_menu();
  return RTS();
}

}  // namespace

ORBT_ROUTINE(05B632, Win_ItemAction) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(ItemAction_Labels, 1, 1);
    PRINT_IN_WINDOW(ItemAction_Choices, 3, 1);
    INIT_CURSOR(Window_Choice3, kCursorX, kCursorY);
    return RTS();
  }

  STEP_CURSOR(Window_Choice3, 2);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    wr8(Window_SetUp, 0);
    JSR(GetSelectedItemID, RA_SELF);
    JSR(GetSelectedAddrAndTarget, RA_SELF);
    const u8 choice = rd8(Window_Choice3);
    if (choice == kChoiceUse) return use_item(SELF);
    if (choice == kChoiceLook) return look_at_item(SELF);
    return discard_item(SELF);
  }
  if (pressed & kPadCancel) {
    CLOSE_TO_WINDOW_BELOW(Window_Choice3);
  }
  return RTS();
}
