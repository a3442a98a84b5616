// Saving from the system window: the slot window lists the three save
// slots with a mark and the level of character 0 of each slot in use; the
// overwrite question guards a used slot. A save stores the party's place,
// writes the game with TransferToSRAM and types the result into the
// message window, then every window closes.
//
// The save memory is mapped over the cartridge only around each access
// (a level read, the store) and unmapped right after it.
#include "game/field/field_windows.h"

namespace {

// Slot byte 0x408 (the high byte of character 0's level word) as the bus
// shows it: slot byte k at the slot's base + 2k + 1.
constexpr u32 kLevelWordAt = 2 * 0x408 + 1;

// Reads the level word of each slot (MOVEP.W, the save memory mapped for
// each read alone) and keeps its low byte in Save_SlotLevels.
void read_slot_levels() {
  for (u32 n = 0; n < 3; n++) {
    sram_map(true);
    const u32 at = save_slot_base(n) + kLevelWordAt;
    setw(D0, (u32)rd8(at) << 8 | rd8(at + 2));
    sram_map(false);
    wr8(Save_SlotLevels + n, (u8)D0);
  }
}

// A slot is in use when its level byte, signed, is above 0.
bool slot_in_use(u32 n) { return (s8)rd8(Save_SlotLevels + n) > 0; }

}  // namespace

// The save into slot Window_Choice2: the slot recorded in the header, the
// map numbers and the leader's pixel position in Save_Location, then the
// store with the save memory mapped.
#define SAVE_GAME()                                          \
  do {                                                       \
    wr8(Save_SlotWord, 0);                                   \
    wr8(Save_LastSlot, rd8(Window_Choice2));                 \
    wr32(Save_Location, rd32(Field_MapNumber));              \
    A4 = 0xFFFF0000u | Field_ObjectTable;                    \
    wr16(Save_Location + 4, rd16(A4 + FieldObj_PosX));       \
    wr16(Save_Location + 6, rd16(A4 + FieldObj_PosY));       \
    sram_map(true);                                          \
    JSR(TransferToSRAM, RA_SELF);                            \
    sram_map(false);                                         \
  } while (0)

// The result message: a new page, the slot's character and the text,
// built in Text_NumberBuffer and typed into the message window. The
// confirming press may still be in Joypad_Pressed when the typing ends;
// it then closes the message at once. Every window closes, at double
// speed, which ends the routine.
#define SHOW_SAVE_RESULT()                                                      \
  do {                                                                          \
    wr8(Text_NumberBuffer, 0xFD);                                               \
    wr8(Text_NumberBuffer + 1, (u8)(0x9B + rd8(Window_Choice2)));               \
    A0 = SaveResult_Script;                                                     \
    A1 = 0xFFFF0000u | (Text_NumberBuffer + 2);                                 \
    do {                                                                        \
      setb(D0, rd8(A0++));                                                      \
      wr8(A1++, (u8)D0);                                                        \
    } while ((D0 & 0xFF) != 0xFF);                                              \
    PRINT_SCRIPT(0xFFFF0000u | Text_NumberBuffer, kMessageColumn, kMessageRow, \
                 kSystemWin_Message, 0);                                        \
    while (!(rd8(Joypad_Pressed) & kPadAnyABC)) JSR(DMAPlane_A_VInt, RA_SELF);  \
    return DestroyAllWindows();                                                 \
  } while (0)

// Window 1. On its first call (and again when the question window hands
// control back) it reads the slots, shows their marks and levels and the
// prompt; opened from the system window it also opens the message window
// and puts the cursor on the slot of the game in play. A or C saves into
// an empty slot at once and asks first about a used one; B goes back to
// the system window.
ORBT_ROUTINE(059326, Win_SaveSlots) {
  if (window_first_call()) {
    A0 = 0xFFFF0000u | MenuList_State;
    setw(D7, 7);
    TRAP(0, RA_SELF);  // 32 bytes cleared
    PRINT_IN_WINDOW(SaveSlots_Script, 1, 1);
    JSR(F_0594F2, RA_SELF);  // the marks
    JSR(F_0595EA, RA_SELF);  // the levels
    if (rd8(Window_Count) <= 2) {
      OPEN_MESSAGE_WINDOW();
      wr8(Window_Choice2, rd8(Save_LastSlot));
    }
    PRINT_PROMPT(SaveSlots_Prompt);
    setw(D0, 0x0168);
    setw(D1, 0x00E0);
    A0 = 0xFFFF0000u | Window_Choice2;
    JSR(InitWindowCursor, RA_SELF);
  }
  setw(D0, 2);
  A0 = 0xFFFF0000u | Window_Choice2;
  JSR(Win_UpdateCursorUpDown, RA_SELF);
  if (rd8(Joypad_Pressed) & kPadConfirm) {
    MARK_CHOICE();
    if (slot_in_use(rd8(Window_Choice2))) {
      D0 = kSystemWin_Overwrite;
      JSR(Window_Create, RA_SELF);
      wr8(Window_SetUp, 0);
      return RTS();
    }
    SAVE_GAME();
    JSR(F_0594F2, RA_SELF);
    JSR(F_0595EA, RA_SELF);
    SHOW_SAVE_RESULT();
  }
  if (rd8(Joypad_Pressed) & kPadCancel) {
    REMOVE_CURSOR();
    CLOSE_WINDOW_FAST();  // the message window
    CLOSE_WINDOW_FAST();  // the slot window
    restart_window_handler();
  }
  return RTS();
}

// Reads the slots' levels and prints the mark of each used slot n in the
// current window (the slot window) at (c + 5, r + 1 + 2n).
ORBT_ROUTINE(0594F2, sub_594F2) {
  read_slot_levels();
  for (u32 n = 0; n < 3; n++)
    if (slot_in_use(n)) PRINT_IN_WINDOW(SaveSlots_UsedMark, 5, 1 + 2 * n);
  return RTS();
}

// Reads the slots' levels again and prints the level of each used slot n
// as two digits (blank tens below 10; the hundreds of 100-127 dropped) at
// the screen cell (33, 12 + 2n).
ORBT_ROUTINE(0595EA, sub_595EA) {
  read_slot_levels();
  for (u32 n = 0; n < 3; n++) {
    if (!slot_in_use(n)) continue;
    D0 = 0;
    setb(D0, rd8(Save_SlotLevels + n));
    D1 = 1;
    movem_push_l(0x0003);
    JSR(Decimal_ThreeDigits, RA_SELF);
    movem_pop_l(0x0003);
    PRINT_SCRIPT(0xFFFF0000u | (Text_NumberBuffer + 1), 33, 12 + 2 * n, 0, 1);
  }
  return RTS();
}

// Window 5, the question whether a used slot is overwritten: yes (the
// first answer, where the cursor starts) saves; no or B hands control back
// to the slot window, which starts over and keeps its slot.
ORBT_ROUTINE(0596D6, Win_SaveOverwriteConfirm) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(SaveOverwrite_Script, 1, 1);
    PRINT_PROMPT(SaveOverwrite_Prompt);
    wr8(Window_Choice3, 0);
    setw(D0, 0x00A8);
    setw(D1, 0x0100);
    A0 = 0xFFFF0000u | Window_Choice3;
    JSR(InitWindowCursor, RA_SELF);
  }
  setw(D0, 1);
  A0 = 0xFFFF0000u | Window_Choice3;
  JSR(Win_UpdateCursorUpDown, RA_SELF);
  const u8 pressed = rd8(Joypad_Pressed);
  if ((pressed & kPadConfirm) && rd8(Window_Choice3) == 0) {
    MARK_CHOICE();
    SAVE_GAME();
    JSR(F_0595EA, RA_SELF);  // the slot's new level
    SHOW_SAVE_RESULT();
  }
  if (pressed & (kPadConfirm | kPadCancel)) {
    REMOVE_CURSOR();
    CLOSE_WINDOW_FAST();
    restart_window_handler();
    wr16(Window_Top, kSystemWin_SaveSlots);
  }
  return RTS();
}
