// What the camp menu's equipment windows share: their window ids, the
// shown member's record, the test that makes a bag item a candidate, the
// printing of one value, and the steps that recompute the shown member or
// close every window.
#pragma once

#include "game/field/menus/item_menu.h"

// Window ids of the camp menu's group. A candidate page p with r rows is
// window kEquipWin_PageBase + 8 p + 8 - r.
inline constexpr u16 kEquipWin_Stats = 0x97;
inline constexpr u16 kEquipWin_PageBase = 0x98;
inline constexpr u16 kEquipWin_Slots = 0xC0;
inline constexpr u16 kEquipWin_NoCandidates = 0xC1;
inline constexpr u16 kEquipWin_BagFull = 0xC3;

// Equip_Flags values.
inline constexpr u8 kEquipChanged = 2, kEquipToSlots = 1;
inline constexpr u32 kEquipChangedBit = 1, kEquipToSlotsBit = 0;

// Equipment types (ItemData + Item_Type) the windows tell apart.
inline constexpr u8 kEquip_OneHandedA = 1, kEquip_OneHandedB = 2, kEquip_TwoHandedA = 3,
                    kEquip_TwoHandedB = 4, kEquip_Protective = 5;

// The shown member's CharStats record.
inline u32 equip_shown_record() { return CharStats + rd16(Equip_ShownRecord); }

// A held item that takes both hands (an empty hand counts as not).
inline bool equip_two_handed(u8 id) {
  if (id == 0) return false;
  const u8 type = rd8(item_record(id) + Item_Type);
  return type == kEquip_TwoHandedA || type == kEquip_TwoHandedB;
}

// A bag byte the shown member may put on: an item of an equipment type
// (1-7) whose mask names the member. A type-0 item is no equipment: the
// type dispatch has no entry for it.
inline bool equip_candidate(u8 id) {
  if (id == 0) return false;
  const u32 rec = item_record(id);
  const u8 type = rd8(rec + Item_Type);
  if (type == 0 || type > kItemType_LastEquipment) return false;
  const u32 ch = rd16(Equip_ShownChar) & 31;
  return ((u32)rd16(rec + ItemRec_EquipMask) >> ch) & 1;
}

// The page windows open over the equipment window, for the rebuild to
// close: the page shown plus one when there are candidates.
inline u8 equip_pages_open() {
  return (u8)(rd16(Equip_Page) + (rd16(Equip_CandidateCount) != 0 ? 1 : 0));
}

// One value printed at (col, row): the five digits of D0 with leading
// blanks, of which the last three are shown (a value above 999 loses its
// thousands).
#define PRINT_EQUIP_VALUE(value, col, row, page)                                 \
  do {                                                                           \
    D0 = (value);                                                                \
    D1 = 0;                                                                      \
    JSR(Decimal_FiveDigits, RA_SELF);                                            \
    print_args(0xFFFF0000u | (Menu_TextBuffer + 2), (col), (row), kWindowTextAttr, \
               (page), 1);                                                       \
    JSR(LoadWindowTiles, RA_SELF);                                               \
  } while (0)

// The shown member recomputed from the items committed to its record, then
// the party's element properties.
#define RECOMPUTE_SHOWN_MEMBER()                  \
  do {                                            \
    A0 = equip_shown_record();                    \
    A3 = A0 + Stats_Equipment;                    \
    JSR(UpdateCharModStats, RA_SELF);             \
    JSR(UpdatePartyElemProps, RA_SELF);           \
  } while (0)

// Start in an equipment window: the shown member recomputed, the cursor
// removed, every window closed.
#define CLOSE_EQUIP_ALL()                         \
  do {                                            \
    JSR(Win_UpdateStatsElems, RA_SELF);           \
    REMOVE_CURSOR();                              \
    JSR(DestroyAllWindows, RA_SELF);              \
    wr8(Equip_Flags, 0);                          \
  } while (0)

// Blanks over the first column of window 0xC0's rows (column 4 on the
// screen) from `first_row`, `rows` of them two apart.
#define BLANK_SLOT_ROWS(first_row, rows)                                   \
  do {                                                                     \
    for (u16 r_ = 0; r_ < (rows); r_++)                                    \
      PRINT_SCRIPT(Equip_RowBlankScript, 4, (first_row) + 2 * r_, 2, 1);    \
  } while (0)

// The second frame of window 0xC0's drawing pass: stale candidate pages
// closed, the candidates gathered, the first page or the no-candidates
// message opened. Reached only as a tail call from Win_EquippedItems:
// `return equip_candidate_list(SELF);`.
u32 equip_candidate_list(ORBT_CALLER);
