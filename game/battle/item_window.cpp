// The item window (input routines 22-27 and its build series from 57): the
// member's equipped items first, then the party's bag, up to eleven pages
// of four built a page a frame before the window opens. A member taking a
// bag item reserves its bag position for the turn; the window shows the
// positions other members reserved in the marked colours and refuses them
// without a sound.
#include "game/battle/list_window.h"
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr ListFamily kItems{Battle_ItemList, 1, Battle_ItemCursors, 14, 0x1A, 26, 27, 14};
constexpr u16 kFirstBuildStep = 57;
constexpr u32 kReservations = 5;

// The member's reservation byte.
u32 member_reservation() { return Battle_ItemReserved + sx16(rd16(Battle_InputMember)); }

// True when the low byte of `pos` stands in one of the five reservations.
bool reserved_by_someone(u32 pos) {
  for (u32 i = 0; i < kReservations; i++)
    if (rd8(Battle_ItemReserved + i) == (pos & 0xFF)) return true;
  return false;
}

// The number of the four equipment bytes at A4 + 0x4C that are not 0.
u32 equipped_count() {
  u32 n = 0;
  for (u32 i = 0; i < 4; i++)
    if (rd8(A4 + Stats_Equipment + i) != 0) n++;
  return n;
}

// The page after the one at A0 when the list byte 4 past A2 is not 0: the
// right arrow on this page, the next page built, its left arrow. A2 is
// left 4 further.
#define NEXT_ITEM_PAGE()                                        \
  do {                                                          \
    A2 += 4;                                                    \
    if (rd8(A2) != 0) {                                         \
      wr16(A0 + kItems.right_corner, kArrowRight);              \
      A0 += ListPage_Stride;                                    \
      JSR(F_00204E, RA_SELF);                                   \
      wr16(A0, kArrowLeft);                                     \
    }                                                           \
  } while (0)

// A4 = the member's statistics block.
#define MEMBER_STATS()                                \
  do {                                                \
    setw(D0, rd16(Battle_InputMember) + 1);           \
    JSR(Battle_GetFighterStatsAddr, RA_SELF);         \
    A4 = A0;                                          \
  } while (0)

}  // namespace

// Input routine 22, one frame: pages 0 and 1 built, then the build series.
ORBT_ROUTINE(001F94, Battle_OpenItems) {
  wr16(Battle_ItemBuildStep, 0);
  MEMBER_STATS();
  JSR(F_00211A, RA_SELF);  // the window's place in the scratch
  A0 = Battle_ListPages;
  A2 = Battle_ItemList;
  JSR(F_00204E, RA_SELF);
  wr16(Battle_InputRoutine, kFirstBuildStep);
  NEXT_ITEM_PAGE();
  return RTS();
}

// One build step n (1, 2, ...) a frame: page n + 1 built when its first
// entry is not empty. Every step runs, so the window always opens the
// same number of frames after input routine 22.
ORBT_ROUTINE(001FCA, sub_1FCA) {
  wr16(Battle_ItemBuildStep, (u16)(rd16(Battle_ItemBuildStep) + 1));
  const u32 n = rd16(Battle_ItemBuildStep);
  MEMBER_STATS();
  JSR(F_00211A, RA_SELF);
  A0 = Battle_ListPages + ListPage_Stride * n;
  A2 = Battle_ItemList + 4 * n;
  wr16(Battle_InputRoutine, (u16)(rd16(Battle_InputRoutine) + 1));
  wr16(A0, kArrowLeft);
  NEXT_ITEM_PAGE();
  return RTS();
}

// The last number of the series: one opening step a frame (the width
// starts at 0 on the first); the end continues in F_002044.
ORBT_ROUTINE(002024, sub_2024) {
  if (!bset_byte(Battle_InputRoutine, 7)) wr16(Battle_WindowSize, 0);
  JSR(F_002122, RA_SELF);  // the window's place and the cursor's page
  setw(D1, kItems.width);
  setw(D2, kListRows);
  JSR(Battle_CreateWindow, 0x002042);
  return RTS();
}

ORBT_ROUTINE(002044, loc_2044) {
  wr16(Battle_InputRoutine, 23);
  return RTS();
}

// Builds an item page (14 x 9); D7, A0, A2 and A5 come back as they were.
ORBT_ROUTINE(00204E, sub_204E) {
  movem_push_l(0x2580);  // d7/a0/a2/a5
  BUILD_LIST_PAGE(kItems.width, F_0020A0);
  movem_pop_l(0x2580);
  return RTS();
}

// An item entry at A1 from the list byte at A2 (which advances), A4 = the
// member's statistics: the name from column 3, in the marked colours when
// it is a bag item whose position one of the five reservations holds.
// The bag position is the entry's 1-based place less the member's
// equipped items; 0 or less is an equipped item, never marked.
ORBT_ROUTINE(0020A0, sub_20A0) {
  setw(D0, kEntryBase);
  A0 = Item_Names;
  D7 = rd8(A2);
  A2 += 1;
  flags_move8(D7);
  if (m68k.Z) return RTS();
  setw(D3, A2 - Battle_ItemList);
  setw(D3, D3 - equipped_count());
  if ((s16)(D3 & 0xFFFF) > 0 && reserved_by_someone(D3)) setw(D0, kMarkedBase);
  const u32 id = D7 & 0xFF;
  find_item_name(id);
  A1 += 4;
  entry_first_row_flag();
  JSR(F_27DB9C, RA_SELF);  // the name
  return RTS();
}

// Input routine 23: one frame of the item list window. Page turns and B
// as the other lists (B also drops the member's reservation). A or C on
// an item: a bag item first clears the member's own reservation, then is
// refused without a sound when another member reserved it, else reserved;
// an equipped item reserves nothing. Then sound 0xF3, the id into the
// command entry and the target choice of the item's range code.
ORBT_ROUTINE(002186, Battle_ItemWindow) {
  JSR(F_002122, RA_SELF);  // the window's place and page
  A2 = A0;
  setw(D1, 3);
  A0 = A1 + kFirstEntryCell;
  setw(D0, rd16(Battle_InputMember));
  A1 = kItems.cursors + sx16((D0 + D0) & 0xFFFF);
  JSR(Battle_UpdateRedCursor2, RA_SELF);
  if (list_page_turn(kItems)) return RTS();
  if (D5 & 0x10) {
    wr8(member_reservation(), 0);
    wr16(Battle_InputRoutine, 25);
    return RTS();
  }
  if ((D5 & 0x60) == 0) return RTS();
  A3 = A1;
  setw(D1, rd16(A3));
  setb(D6, rd8(Battle_ItemList + sx16(D1)));
  flags_move8(D6);
  if (m68k.Z) return RTS();
  MEMBER_STATS();
  setw(D1, rd16(A3) - equipped_count() + 1);
  if ((s16)(D1 & 0xFFFF) > 0) {
    wr8(member_reservation(), 0);
    if (reserved_by_someone(D1)) return RTS();
    wr8(member_reservation(), (u8)D1);
  }
  wr8(Sound_Queue, 0xF3);
  wr8(list_member_entry() + Command_Id, (u8)D6);
  setw(D0, rd8(ItemData + ItemData_Size * ((D6 & 0xFF) - 1) + Ability_RangeByte) &
               AbilityRange_Mask);
  A0 = Battle_TargetChoiceTbl_Items;
  TRAP(2, RA_SELF);
  return RTS();
}

// Input routine 26: the next item page; the end continues in F_002352.
ORBT_ROUTINE(002344, Battle_ItemNextWin) {
  JSR(F_002122, RA_SELF);
  setw(D1, kItems.width);
  setw(D2, kListRows);
  JSR(Battle_CreateWindow, 0x002350);
  return RTS();
}

ORBT_ROUTINE(002352, loc_2352) {
  wr16(Battle_InputRoutine, 23);
  return RTS();
}

// Input routine 27: the previous item page; the end continues in
// F_00239E.
ORBT_ROUTINE(002392, Battle_ItemPrevWin) {
  JSR(F_0023CA, RA_SELF);  // the closing frame
  JSR(F_000EA8, RA_SELF);  // the new page, whole
  JSR(Battle_DestroyWindow, 0x00239C);
  return RTS();
}

ORBT_ROUTINE(00239E, loc_239E) {
  wr16(Battle_WindowSize, kItems.prev_size);
  wr16(Battle_InputRoutine, 23);
  return RTS();
}

// Input routine 24, an item and its target are chosen; the end continues
// in F_0023B8.
ORBT_ROUTINE(0023B0, Battle_ItemSelected) {
  JSR(F_0023CA, RA_SELF);
  JSR(Battle_DestroyWindow, 0x0023B6);
  return RTS();
}

ORBT_ROUTINE(0023B8, loc_23B8) {
  wr16(Battle_WindowSize, 18);
  wr16(Battle_InputRoutine, 6);
  return RTS();
}

// The item window's closing frame.
ORBT_ROUTINE(0023CA, sub_23CA) { return list_closing_step(SELF, F_000E78, F_002122, kItems.width); }

// Input routine 25, B in the item window; the end continues in F_0023EC.
ORBT_ROUTINE(0023E4, Battle_BackFromItems) {
  JSR(F_0023CA, RA_SELF);
  JSR(Battle_DestroyWindow, 0x0023EA);
  return RTS();
}

ORBT_ROUTINE(0023EC, loc_23EC) {
  wr16(Battle_WindowSize, 18);
  wr16(Battle_ComdCursorObj + BattleObj_Type, ObjType_ComdCursor);
  wr8(list_member_entry() + Command_Code, 0);
  return RTS();
}
