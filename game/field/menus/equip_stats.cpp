// The camp menu's equipment command, first two windows: the member choice
// (a row per party member) and the statistics window 0x97 with the shown
// member's attack, defence, agility and mind; and the reprint of those four
// values that the previews of the later windows make in the same cells.
#include "game/field/menus/equip_menu.h"

namespace {

// Sprite place of the member choice's cursor on row 0.
constexpr u16 kMemberCursorX = 0x98, kMemberCursorY = 0xF0;
// The screen column and first row of the four values in window 0x97, as the
// previews print them.
constexpr u16 kPreviewColumn = 15, kPreviewRow = 3;

// The record offset word names one of the eleven CharStats records. Other
// menus share the work cells, so before a member has been shown it can
// hold anything (a shop's item count); recomputing from such a word would
// write seven values outside the records.
bool shown_record_valid() {
  const u16 off = rd16(Equip_ShownRecord);
  return (off & (CharStats_Size - 1)) == 0 && off <= 10 * CharStats_Size;
}

}  // namespace

ORBT_ROUTINE(05E7CA, Win_EquipCharList) {
  if (window_first_call()) {
    JSR(CalcWinIDAndCharNum, RA_SELF);
    const u16 n = rd16(Menu_PartySize);
    const u16 col = window_column(), row = window_row();
    for (u16 i = 0; i < n; i++) PRINT_SCRIPT(ItemTarget_RowScript, col + 1, row + 1 + 2 * i, 2, 1);
    PRINT_SCRIPT(EquipMembers_EndScript, col + 2, row + 2 * n + 1, 2, 1);
    for (u16 i = 0; i < n; i++) {
      print_args(0, col + 3, row + 1 + 2 * i, kWindowTextAttr, 2, 1);
      A0 = CharStats + CharStats_Size * rd8(Party_Members + i);
      JSR(LoadWindowTiles, RA_SELF);
    }
    INIT_CURSOR(Window_Choice2, kMemberCursorX, kMemberCursorY);
    return RTS();
  }

  STEP_CURSOR(Window_Choice2, rd16(Menu_PartySize) - 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    if (shown_record_valid()) JSR(Win_UpdateStatsElems, RA_SELF);
    REMOVE_CURSOR();
    JSR(DestroyAllWindows, RA_SELF);
    wr8(Equip_Flags, 0);
    return RTS();
  }
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    setw(D0, kEquipWin_Stats);
    wr8(Window_DrawMode, 2);
    JSR(Window_Create, RA_SELF);
    restart_window_handler();
    return RTS();
  }
  if (pressed & kPadCancel) {
    REMOVE_CURSOR();
    wr8(Window_Choice2, 0);
    JSR(Window_Destroy, RA_SELF);
    restart_window_handler();
    wr8(Equip_Flags, 0);
    wr16(Window_Top, 0);
  }
  return RTS();
}

// Window 0x97: the chosen member's values with its own items on the first
// frame; on the second the equipment window opened, or given the focus
// again after a change.
ORBT_ROUTINE(05E946, Win_EquipStats) {
  if (window_first_call()) {
    const u16 col = window_column(), row = window_row();
    PRINT_SCRIPT(EquipStats_Labels, col + 1, row + 1, 0, 1);
    const u8 id = rd8(Party_Members + rd8(Window_Choice2));
    wr16(Equip_ShownChar, id);
    wr16(Equip_ShownRecord, (u16)(id * CharStats_Size));
    A0 = equip_shown_record();
    A3 = A0 + Stats_Equipment;
    JSR(UpdateCharModStats, RA_SELF);
    const u32 rec = equip_shown_record();
    PRINT_EQUIP_VALUE(rd16(rec + Stats_Attack), col + 9, row + 1, 0);
    PRINT_EQUIP_VALUE(rd16(rec + Stats_Defence), col + 9, row + 3, 0);
    PRINT_EQUIP_VALUE(rd8(rec + Stats_Agility + Triple_Equipped), col + 9, row + 5, 0);
    PRINT_EQUIP_VALUE(rd8(rec + Stats_Power + Triple_Equipped), col + 9, row + 7, 0);
    return RTS();
  }
  if (rd8(Equip_Flags) & (1u << kEquipChangedBit)) {
    wr16(Window_Top, kEquipWin_Slots);
    restart_window_handler();
    return RTS();
  }
  setw(D0, kEquipWin_Slots);
  wr8(Window_DrawMode, 2);
  JSR(Window_Create, RA_SELF);
  restart_window_handler();
  return RTS();
}

// The four values of the record at A0 reprinted over window 0x97's: attack,
// defence, agility and mind with equipment.
ORBT_ROUTINE(05F880, sub_5F880) {
  static constexpr struct {
    u8 offset;
    bool word;
  } kValues[4] = {{Stats_Attack, true},
                  {Stats_Defence, true},
                  {Stats_Agility + Triple_Equipped, false},
                  {Stats_Power + Triple_Equipped, false}};
  for (u16 i = 0; i < 4; i++) {
    PUSH32(A0);
    const u32 v = kValues[i].word ? rd16(A0 + kValues[i].offset) : rd8(A0 + kValues[i].offset);
    PRINT_EQUIP_VALUE(v, kPreviewColumn, kPreviewRow + 2 * i, 2);
    A0 = POP32();
  }
  return RTS();
}
