// Looking at an item from the action window: its description in the
// message window and, for equipment, a window of the party with a mark by
// every member who may equip it; both close on a button, with the action
// window, and the item list is back on its page and row.
#include "game/field/menus/item_menu.h"

namespace {

// Where the equipment window's contents go from its top-left cell, and the
// screen cell of the first member's mark (the marks keep to these cells
// whatever the window's place).
constexpr u16 kEquipScriptRow = 11;
constexpr u16 kMarkColumn = 26, kMarkRow = 10;

}  // namespace

u32 look_at_item(ORBT_CALLER) {
  JSR(F_069A32, RA_SELF);  // the arrow left in the window
  REMOVE_CURSOR();
  JSR(LookOpt_ChkCreateEquipWindow, RA_SELF);
  wr8(Window_DrawMode, 2);
  setw(D0, kItemWin_Message);
  JSR(Window_Create, RA_SELF);
  A0 = Item_Descriptions;
  D0 = rd8(Menu_SelectedId);
  setw(D0, D0 - 1);
  JSR(GetOffsetByID_FE_Delim, RA_SELF);
  PRINT_ITEM_MESSAGE(A0);
  // The press that chose the look is not forgotten: a description typed
  // without a frame ends at once.
  while (!(rd8(Joypad_Pressed) & kPadAnyButton)) JSR(DMAPlane_A_VInt, RA_SELF);
  CLOSE_WINDOW_FAST();  // the description
  if (bclr_ram(Menu_LookEquipOpen, 0)) JSR(Window_Destroy, RA_SELF);
  JSR(Window_Destroy, RA_SELF);  // the action window
  reset_window(Window_TargetCursor);
  return RTS();
}

// For equipment (type 7 and below) opens window 0x4C at once beside the
// action window, which stays the current one, and fills it: the party's
// names and a mark by every member the item's mask names. Menu_LookEquipOpen
// tells whether it opened.
ORBT_ROUTINE(05C3D0, LookOpt_ChkCreateEquipWindow) {
  bclr_ram(Menu_LookEquipOpen, 0);
  A1 = item_record(rd8(Menu_SelectedId));
  if (rd8(A1 + Item_Type) > kItemType_LastEquipment) return RTS();
  wr8(Window_DrawMode, 1);
  setw(D0, kItemWin_LookEquip);
  JSR(Window_Create, RA_SELF);
  wr16(Window_Top, rd16(Window_Previous));
  bset_ram(Menu_LookEquipOpen, 0);
  const u32 rec = rd32(Window_GroupBase) + 8 * kItemWin_LookEquip;
  const u16 col = rd8(rec + 2), row = rd8(rec + 3);
  PRINT_SCRIPT(ItemLook_EquipScript, col + 1, row + kEquipScriptRow, 0, 1);
  // The names, one row in two, then the marks by the members' ids.
  PRINT_PARTY_NAMES(col, row);
  const u16 mask = rd16(item_record(rd8(Menu_SelectedId)) + ItemRec_EquipMask);
  return party_equip_marks(SELF, mask, kMarkColumn, kMarkRow);
}
