// The camp menu's equipment window 0xC0: the shown member's name and four
// items, redrawn by its drawing pass (whose second frame builds the
// candidate pages), and its slot cursor, with which an item is taken off
// into the bag while the statistics window previews the values without it.
#include "game/field/menus/equip_menu.h"

namespace {

// Sprite place of the slot cursor on row 0.
constexpr u16 kSlotCursorX = 0xA0, kSlotCursorY = 0xE8;
// With the windows the menus keep below it, window 0xC0 on top of the
// stack leaves fewer open windows than this (one fewer for a party of one).
constexpr u8 kSlotsOnTopBelow = 7, kSlotsOnTopBelowAlone = 6;
// Screen rows of the bag-full case's blanks over window 0xC0's rows.
constexpr u16 kBagFullBlankRow = 13;

// The slot text: the item's name, or the empty-slot text.
#define SLOT_TEXT(id)                                  \
  do {                                                 \
    if ((id) == 0) {                                   \
      A0 = Equip_EmptySlotText;                        \
    } else {                                           \
      A0 = Item_Names;                                 \
      D0 = (u32)(id) - 1;                              \
      JSR(GetOffsetByID_FE_Delim, RA_SELF);            \
    }                                                  \
  } while (0)

#define PRINT_SLOT(id, col, row)                                       \
  do {                                                                 \
    SLOT_TEXT(id);                                                     \
    const u32 text_ = A0;                                              \
    print_args(text_, (col), (row), kWindowTextAttr, 2, 1);            \
    JSR(LoadWindowTiles, RA_SELF);                                     \
  } while (0)

}  // namespace

ORBT_ROUTINE(05EAF2, Win_EquippedItems) {
  const u8 flags = rd8(Equip_Flags);
  bool drawing;
  if (flags & (1u << kEquipChangedBit)) {
    drawing = true;
  } else if (flags & (1u << kEquipToSlotsBit)) {
    drawing = false;
  } else {
    const u8 bound = rd16(Menu_PartySize) == 1 ? kSlotsOnTopBelowAlone : kSlotsOnTopBelow;
    drawing = rd8(Window_Count) < bound;
  }
  const bool first = window_first_call();
  const u16 col = window_column(), row = window_row();

  if (drawing) {
    if (!first) return equip_candidate_list(SELF);
    movem_push_l(0x0B1C);  // d2-d4/a0-a1/a3
    bset_ram(Window_DrawMode, 0);
    setw(D0, kEquipWin_Slots);
    JSR(Window_Draw, RA_SELF);
    movem_pop_l(0x0B1C);
    print_args(0, col + 5, row + 9, kWindowTextAttr, 2, 1);
    A0 = CharStats + CharStats_Size * rd8(Party_Members + rd8(Window_Choice2));
    JSR(LoadWindowTiles, RA_SELF);
    const u32 rec = equip_shown_record() + Stats_Equipment;
    PRINT_SLOT(rd8(rec + 2), col + 3, row + 1);
    PRINT_SLOT(rd8(rec + 3), col + 3, row + 7);
    PRINT_SLOT(rd8(rec + 0), col + 3, row + 3);
    if (equip_two_handed(rd8(rec + 0))) {
      PRINT_SCRIPT(Equip_TwoHandedMark, col + 4, row + 5, 2, 1);
    } else {
      PRINT_SLOT(rd8(rec + 1), col + 3, row + 5);
    }
    return RTS();
  }

  if (first) {
    for (u16 i = 0; i < 4; i++) PRINT_SCRIPT(ItemTarget_RowScript, col + 1, row + 1 + 2 * i, 2, 1);
    INIT_CURSOR(Window_TargetCursor, kSlotCursorX, kSlotCursorY);
    return RTS();
  }

  bool leave = (rd8(Joypad_Pressed) & kPadRight) != 0;
  if (!leave) {
    STEP_CURSOR(Window_TargetCursor, 3);
    JSR(F_05F5D0, RA_SELF);  // the preview without the item under the cursor
    const u8 pressed = rd8(Joypad_Pressed);
    if (pressed & kPadStart) {
      JSR(Win_UpdateStatsElems, RA_SELF);
      REMOVE_CURSOR();
      wr16(Equip_FlagsPair, 0);
      JSR(DestroyAllWindows, RA_SELF);
      wr8(Equip_Flags, 0);
      return RTS();
    }
    if (pressed & kPadConfirm) {
      // Take off the item under the cursor into the bag.
      wr8(Sound_Queue, kMenuSound);
      const u8 cursor = rd8(Window_TargetCursor);
      const u32 rec = equip_shown_record();
      wr8(Equip_Displaced, rd8(rec + rd8(EquipSlot_ReadTbl + cursor)));
      if (rd8(Equip_Displaced) == 0) return RTS();
      REMOVE_CURSOR();
      wr16(Equip_BagCount, (u16)(bag_count() + 1));
      if (rd16(Equip_BagCount) > Inventory_Size) {
        BLANK_SLOT_ROWS(kBagFullBlankRow, 4);
        wr8(Window_TargetCursor, 0);
        setw(D0, kEquipWin_BagFull);
        wr8(Window_DrawMode, 2);
        JSR(Window_Create, RA_SELF);
        restart_window_handler();
        return RTS();
      }
      for (u32 i = 0; i < Inventory_Size; i++) {
        if (rd8(Inventory + i) == 0) {
          wr8(Inventory + i, rd8(Equip_Displaced));
          break;
        }
      }
      wr8(rec + rd8(EquipSlot_ClearTbl + cursor), 0);
      wr8(Equip_PagesOpen, equip_pages_open());
      wr8(Equip_Flags, kEquipChanged);
      wr16(Window_Top, kEquipWin_Stats);
      wr16(Window_Choice3, 0);
      restart_window_handler();
      return RTS();
    }
    leave = (pressed & kPadCancel) != 0;
    if (!leave) return RTS();
  }

  // Leave the slot cursor: the committed values back, the row marks
  // blanked; the candidate page that handed over the focus takes it back,
  // or with no candidates windows 0xC0 and 0x97 close.
  A0 = equip_shown_record();
  A3 = A0 + Stats_Equipment;
  JSR(UpdateCharModStats, RA_SELF);
  wr8(Equip_Flags, 0);
  REMOVE_CURSOR();
  wr8(Window_TargetCursor, 0);
  for (u16 i = 0; i < 4; i++)
    PRINT_SCRIPT(Equip_RowBlankScript, window_column() + 1, window_row() + 1 + 2 * i, 2, 1);
  if (rd16(Equip_CandidateCount) != 0) {
    wr16(Window_Top, rd16(MenuList_State));
    restart_window_handler();
    return RTS();
  }
  JSR(Window_Destroy, RA_SELF);
  JSR(Window_Destroy, RA_SELF);
  restart_window_handler();
  wr8(Equip_Flags, 0);
  return RTS();
}

// The slot cursor's preview: the shown member's values with the item under
// the cursor taken off, printed over window 0x97's.
ORBT_ROUTINE(05F5D0, sub_5F5D0) {
  A0 = equip_shown_record();
  for (u32 i = 0; i < 4; i++) wr8(Equip_Trial + i, rd8(A0 + Stats_Equipment + i));
  switch (rd8(Window_TargetCursor)) {
    case 0: wr8(Equip_Trial + 2, 0); break;
    case 1: wr8(Equip_Trial + 0, 0); break;
    case 2: wr8(Equip_Trial + 1, 0); break;
    default: wr8(Equip_Trial + 3, 0); break;
  }
  A3 = 0xFFFF0000u | Equip_Trial;
  JSR(UpdateCharModStats, RA_SELF);
  A0 = equip_shown_record();
  return F_05F880();
}
