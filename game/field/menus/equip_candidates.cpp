// The camp menu's equipment candidates: the bag items the shown member may
// put on, gathered in bag order and shown eight a page in a stack of page
// windows; the item under the cursor previewed in the statistics window
// every frame; A or C puts it on (asking which hand for one-handed items),
// exchanging it with what comes off after checking that the bag has room.
#include "game/field/menus/equip_menu.h"

namespace {

// Sprite place of a page's cursor on row 0 (x moves with the page, as the
// page windows do) and of the hand choice's cursor.
constexpr u16 kPageCursorX = 0x128, kPageCursorY = 0x98;
constexpr u16 kHandCursorX = 0xA0, kHandCursorY = 0xF8;
// Page arrows: screen row and columns from the page.
constexpr u16 kArrowRow = 2, kArrowBackColumn = 20, kArrowEdgeColumn = 19,
              kArrowOnColumn = 33;
constexpr u16 kPagesEver = 5;
// Window 0xC0's hand rows and all its rows on the screen.
constexpr u16 kHandRow = 15, kSlotsFirstRow = 13;
// A two-handed item returns two items for one: the bag may hold at most
// this many with the two hands' items added.
constexpr u16 kBagRoomTwoHanded = Inventory_Size + 1;

// The candidates gathered into Equip_Candidates from the bag, counted.
void gather_candidates() {
  wr16(Equip_CandidateCount, 0);
  u32 out = Equip_Candidates;
  for (u32 i = 0; i < Inventory_Size; i++) {
    const u8 id = rd8(Inventory + i);
    if (!equip_candidate(id)) continue;
    wr8(out++, id);
    wr16(Equip_CandidateCount, (u16)(rd16(Equip_CandidateCount) + 1));
  }
}

void clear_candidates() {
  for (u32 i = 0; i < Inventory_Size; i++) wr8(Equip_Candidates + i, 0);
}

u16 rows_of_page() {
  return rd16(Equip_Page) == rd16(Equip_LastPage) ? (u16)(rd16(Equip_LastRow) + 1) : 8;
}

u8 candidate_under_cursor() {
  return rd8(Equip_Candidates + 8 * rd16(Equip_Page) + rd8(Window_Choice3));
}

// The trial entries: the candidate into Equip_Trial (A3) and what it
// displaces of the record at A1.
void trial_hand(u32 slot) {
  wr8(Equip_Displaced, rd8(A1 + Stats_Equipment + slot));
  wr8(A3 + slot, rd8(Equip_Candidate + 1));
}
void trial_both_hands() {
  wr8(Equip_Displaced, rd8(A1 + Stats_Equipment));
  wr8(A3, rd8(Equip_Candidate + 1));
  wr8(A3 + 1, 0);
  wr8(Equip_Displaced2, rd8(A1 + Stats_Equipment + 1));
}
void trial_second_hand() {
  if (equip_two_handed(rd8(A3))) {
    wr8(Equip_Displaced, rd8(A1 + Stats_Equipment));
    wr8(A3, 0);
  } else {
    wr8(Equip_Displaced, rd8(A1 + Stats_Equipment + 1));
  }
  wr8(A3 + 1, rd8(Equip_Candidate + 1));
}

}  // namespace

// Draws the candidate page Equip_Page into the window on top: the row
// marks, the line below, the arrows to the pages before and after, the
// names, and the cursor on the row cursor.
#define DRAW_CANDIDATE_PAGE()                                                    \
  do {                                                                           \
    const u16 p_ = rd16(Equip_Page), rows_ = rows_of_page();                     \
    const u16 col_ = window_column(), row_ = window_row();                       \
    for (u16 i_ = 0; i_ < rows_; i_++)                                           \
      PRINT_SCRIPT(ItemList_RowScript, col_ + 1, row_ + 1 + 2 * i_, 2, 1);        \
    PRINT_SCRIPT(EquipList_EndScript, col_ + 3, row_ + 1 + 2 * rows_, 2, 1);     \
    setw(D4, kArrowRow);                                                         \
    if (p_ != 0) {                                                               \
      setw(D3, p_ + kArrowBackColumn);                                           \
      JSR(GetPlaneAOffset, RA_SELF);                                             \
      wr16(A0, kTilePageBack);                                                   \
      setw(D3, p_ + kArrowEdgeColumn);                                           \
      JSR(GetPlaneAOffset, RA_SELF);                                             \
      wr16(A0, kTilePageEdge);                                                   \
    }                                                                            \
    if (p_ != rd16(Equip_LastPage) && p_ < kPagesEver) {                         \
      setw(D3, p_ + kArrowOnColumn);                                             \
      JSR(GetPlaneAOffset, RA_SELF);                                             \
      wr16(A0, kTilePageOn);                                                     \
    }                                                                            \
    for (u16 i_ = 0; i_ < rows_; i_++) {                                         \
      A0 = Item_Names;                                                           \
      D0 = (u32)rd8(Equip_Candidates + 8 * p_ + i_) - 1;                         \
      JSR(GetOffsetByID_FE_Delim, RA_SELF);                                      \
      const u32 name_ = A0;                                                      \
      print_args(name_, col_ + 3, row_ + 1 + 2 * i_, kWindowTextAttr, 2, 1);      \
      JSR(LoadWindowTiles, RA_SELF);                                             \
    }                                                                            \
    setw(D0, 8 * p_ + kPageCursorX);                                             \
    setw(D1, kPageCursorY);                                                      \
    A0 = 0xFFFF0000u | Window_Choice3;                                           \
    JSR(InitWindowCursor, RA_SELF);                                              \
  } while (0)

u32 equip_candidate_list(ORBT_CALLER) {
  const bool rebuild = (rd8(Equip_Flags) & (1u << kEquipChangedBit)) != 0;
  if (rebuild) {
    // The pages of the list before the change.
    if (rd16(Equip_CandidateCount) != 0 && rd8(Equip_PagesOpen) != 0) {
      for (u8 k = rd8(Equip_PagesOpen); k != 0; k--) {
        wr8(Window_DrawMode, 1);
        JSR(Window_Destroy, RA_SELF);
      }
      clear_candidates();
    }
  } else {
    clear_candidates();
  }
  gather_candidates();
  const u16 count = rd16(Equip_CandidateCount);
  if (count == 0) {
    setw(D0, kEquipWin_NoCandidates);
    bset_ram(Window_DrawMode, 1);
    JSR(Window_Create, RA_SELF);
    restart_window_handler();
    return RTS();
  }
  wr16(Equip_Page, 0);
  wr16(Equip_LastRow, (u16)((count - 1) & 7));
  wr16(Equip_LastPage, (u16)((count - 1) >> 3));
  setw(D0, rd16(Equip_LastPage) != 0 ? kEquipWin_PageBase
                                     : kEquipWin_PageBase + 7 - rd16(Equip_LastRow));
  if (!rebuild) {
    wr8(Window_DrawMode, 2);
    JSR(Window_Create, RA_SELF);
    restart_window_handler();
    return RTS();
  }
  // After a change the fresh first page is drawn at once and runs its
  // input from the next frame on.
  wr8(Window_DrawMode, 1);
  JSR(Window_Create, RA_SELF);
  wr8(Equip_Flags, 0);
  DRAW_CANDIDATE_PAGE();
  return RTS();
}

namespace {

// The exchange: the chosen candidate's bag byte takes what comes off (or
// is emptied and the bag packed), a second item comes off into the first
// empty byte, Equip_Trial becomes the member's items, and the focus goes
// to window 0x97 for the committed values and a rebuilt list. Two-handed
// items are refused first when the bag cannot take both hands' items.
u32 equip_exchange(ORBT_CALLER, u8 type) {
  wr16(Equip_BagCount, bag_count());
  if (type == kEquip_TwoHandedA || type == kEquip_TwoHandedB) {
    const u32 rec = equip_shown_record();
    u16 total = rd16(Equip_BagCount);
    if (rd8(rec + Stats_Equipment) != 0) total++;
    if (rd8(rec + Stats_Equipment + 1) != 0) total++;
    wr16(Equip_BagCount, total);
    if (total > kBagRoomTwoHanded) {
      BLANK_SLOT_ROWS(kSlotsFirstRow, 4);
      setw(D0, kEquipWin_BagFull);
      wr8(Window_DrawMode, 2);
      JSR(Window_Create, RA_SELF);
      restart_window_handler();
      return RTS();
    }
  }
  // The chosen candidate's byte: the n-th bag byte that passes the
  // gathering test.
  const u32 n = 8u * rd16(Equip_Page) + rd8(Window_Choice3) + 1;
  u32 seen = 0;
  for (u32 i = 0; i < Inventory_Size; i++) {
    if (!equip_candidate(rd8(Inventory + i))) continue;
    if (++seen == n) {
      wr8(Inventory + i, rd8(Equip_Displaced));
      break;
    }
  }
  if (rd8(Equip_Displaced) == 0) JSR(ReorderInventory, RA_SELF);
  if (rd8(Equip_Displaced2) != 0) {
    for (u32 i = 0; i < Inventory_Size; i++) {
      if (rd8(Inventory + i) == 0) {
        wr8(Inventory + i, rd8(Equip_Displaced2));
        break;
      }
    }
  }
  wr8(Equip_PagesOpen, equip_pages_open());
  wr32(equip_shown_record() + Stats_Equipment, rd32(Equip_Trial));
  wr8(Equip_Flags, kEquipChanged);
  wr16(Window_Top, kEquipWin_Stats);
  wr8(Window_Choice3, 0);
  restart_window_handler();
  return RTS();
}

}  // namespace

ORBT_ROUTINE(05F17E, Win_EquipItemList) {
  if (window_first_call()) {
    DRAW_CANDIDATE_PAGE();
    return RTS();
  }

  const u16 p = rd16(Equip_Page);
  const bool last = p == rd16(Equip_LastPage);
  STEP_CURSOR(Window_Choice3, last ? rd16(Equip_LastRow) : 7);
  JSR(UpdateEquipment, RA_SELF);
  const u8 held = rd8(Joypad_Held);
  if ((held & kPadRight) && !last) {
    // The next page's window over this one.
    const u16 next = (u16)(p + 1);
    wr16(Equip_Page, next);
    setw(D0, kEquipWin_PageBase + 8 * next);
    if (next == rd16(Equip_LastPage)) setw(D0, D0 + 7 - rd16(Equip_LastRow));
    OPEN_PAGE_WINDOW(Window_Choice3);
    return RTS();
  }
  if (held & kPadLeft) {
    if (p != 0) {
      wr16(Equip_Page, (u16)(p - 1));
      CLOSE_TO_WINDOW_BELOW(Window_Choice3);
      return RTS();
    }
    // The first page hands the focus to window 0xC0's slot cursor.
    REMOVE_CURSOR();
    wr16(MenuList_State, rd16(Window_Top));
    wr16(Window_Top, kEquipWin_Slots);
    restart_window_handler();
    return RTS();
  }
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_EQUIP_ALL();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    wr8(Sound_Queue, kMenuSound);
    wr16(Equip_Candidate, candidate_under_cursor());
    JSR(F_069A32, RA_SELF);  // the arrow left in the window
    REMOVE_CURSOR();
    const u8 type = rd8(item_record(rd8(Equip_Candidate + 1)) + Item_Type);
    if (type != kEquip_OneHandedA && type != kEquip_OneHandedB && type != kEquip_Protective)
      return equip_exchange(SELF, type);

    // Which hand: a loop of frames inside this call, the statistics
    // window previewing the hand under the cursor.
    PRINT_SCRIPT(ItemTarget_RowScript, 4, kHandRow, 2, 1);
    PRINT_SCRIPT(ItemTarget_RowScript, 4, kHandRow + 2, 2, 1);
    INIT_CURSOR(Window_TargetCursor, kHandCursorX, kHandCursorY);
    for (;;) {
      JSR(DMAPlane_A_VInt, RA_SELF);
      STEP_CURSOR(Window_TargetCursor, 1);
      const u32 rec = equip_shown_record();
      for (u32 i = 0; i < 4; i++) wr8(Equip_Trial + i, rd8(rec + Stats_Equipment + i));
      const u8 cand = rd8(Equip_Candidate + 1);
      if (rd8(Window_TargetCursor) != 0) {
        if (equip_two_handed(rd8(rec + Stats_Equipment))) {
          wr8(Equip_Displaced, rd8(rec + Stats_Equipment));
          wr8(Equip_Trial, 0);
          wr8(Equip_Displaced2, 0);
        } else {
          wr8(Equip_Displaced, rd8(rec + Stats_Equipment + 1));
        }
        wr8(Equip_Trial + 1, cand);
      } else {
        wr8(Equip_Displaced, rd8(rec + Stats_Equipment));
        wr8(Equip_Trial, cand);
      }
      A0 = rec;
      A3 = 0xFFFF0000u | Equip_Trial;
      JSR(UpdateCharModStats, RA_SELF);
      A0 = equip_shown_record();
      JSR(F_05F880, RA_SELF);  // the preview
      const u8 hand_pressed = rd8(Joypad_Pressed);
      if (hand_pressed & kPadStart) {
        CLOSE_EQUIP_ALL();
        return RTS();
      }
      if (hand_pressed & kPadConfirm) {
        wr8(Sound_Queue, kMenuSound);
        REMOVE_CURSOR();
        wr8(Window_TargetCursor, 0);
        BLANK_SLOT_ROWS(kHandRow, 2);
        return equip_exchange(SELF, type);
      }
      if (hand_pressed & kPadCancel) {
        REMOVE_CURSOR();
        wr8(Window_TargetCursor, 0);
        BLANK_SLOT_ROWS(kHandRow, 2);
        wr8(Joypad_Pressed, 0);
        restart_window_handler();
        wr8(Equip_Flags, 0);
        return RTS();
      }
    }
  }
  if (pressed & kPadCancel) {
    // Back to the member choice: the committed values, every page and
    // windows 0xC0 and 0x97 closed.
    RECOMPUTE_SHOWN_MEMBER();
    wr16(Window_Choice3, 0);
    REMOVE_CURSOR();
    for (u16 k = 0; k < p + 3; k++) {
      bset_ram(Window_DrawMode, 1);
      JSR(Window_Destroy, RA_SELF);
    }
    restart_window_handler();
    wr8(Equip_Flags, 0);
    if (rd16(Menu_PartySize) == 1) wr16(Window_Top, 0);
  }
  return RTS();
}

// Every frame of a page: the candidate under the cursor tried in its place
// (by its equipment type) and the values with it printed over window 0x97's.
ORBT_ROUTINE(05F62C, UpdateEquipment) {
  wr16(Equip_Displaced, 0);
  A1 = equip_shown_record();
  for (u32 i = 0; i < 4; i++) wr8(Equip_Trial + i, rd8(A1 + Stats_Equipment + i));
  const u8 cand = candidate_under_cursor();
  wr16(Equip_Candidate, cand);
  const u8 type = rd8(item_record(cand) + Item_Type);
  A3 = 0xFFFF0000u | Equip_Trial;
  switch (type) {
    case 1: JSR(EquipItemTypeJmpTbl, RA_SELF); break;
    case 2: JSR(F_05F6B2, RA_SELF); break;
    case 3: JSR(F_05F6B6, RA_SELF); break;
    case 4: JSR(F_05F6BA, RA_SELF); break;
    case 5: JSR(F_05F6BE, RA_SELF); break;
    case 6: JSR(F_05F6C2, RA_SELF); break;
    case 7: JSR(F_05F6C6, RA_SELF); break;
    default: JSR_TO(EquipItemType_Entries + 4u * (u8)(type - 1), RA_SELF); break;
  }
  A0 = equip_shown_record();
  A3 = 0xFFFF0000u | Equip_Trial;
  JSR(UpdateCharModStats, RA_SELF);
  A0 = equip_shown_record();
  return F_05F880();
}

// The entries by equipment type, A1 = the shown member's record, A3 =
// Equip_Trial: one-handed weapons (1, 2) into the first hand, two-handed
// ones (3, 4) into the first with the second emptied, protective items (5)
// into the second (a two-handed weapon then comes off), types 6 and 7 into
// slots 3 and 4.
ORBT_ROUTINE(05F6AE, EquipItemTypeJmpTbl) { trial_hand(0); return RTS(); }
ORBT_ROUTINE(05F6B2, sub_5F6B2) { trial_hand(0); return RTS(); }
ORBT_ROUTINE(05F6B6, sub_5F6B6) { trial_both_hands(); return RTS(); }
ORBT_ROUTINE(05F6BA, sub_5F6BA) { trial_both_hands(); return RTS(); }
ORBT_ROUTINE(05F6BE, sub_5F6BE) { trial_second_hand(); return RTS(); }
ORBT_ROUTINE(05F6C2, sub_5F6C2) { trial_hand(2); return RTS(); }
ORBT_ROUTINE(05F6C6, sub_5F6C6) { trial_hand(3); return RTS(); }
