// The full-bag choice, its list (drop steps 4-8, 33 and 34): the whole bag
// as ten pages of four items, built over three frames with the page marks
// in their corners, the found item in a small window above, both windows
// opened together, and the list cursor, which moves over a page, turns
// pages, steps up or down onto the found item and picks an entry. Items of
// price 0 are listed in palette 2 and cannot be picked; the found item
// always can.
#include "game/battle/full_bag.h"
#include "game/battle/list_window.h"

using namespace full_bag;

namespace {

constexpr u32 kRightCornerOffset = 2 * (kListWidth - 1);
constexpr u32 kScratchEntry = 130;  // window row 1, column 1

}  // namespace

// Up to `count` more pages after the one at A0 (A2 = its first list byte):
// each while the list byte 4 further is not 0, with the next-page mark on
// the page before and the previous-page mark on the new one.
#define MORE_PAGES(count)                                 \
  do {                                                    \
    for (u32 orbt_p_ = 0; orbt_p_ < (count); orbt_p_++) { \
      A2 += 4;                                            \
      if (rd8(A2) == 0) break;                            \
      wr16(A0 + kRightCornerOffset, kArrowRight);         \
      A0 += ListPage_Stride;                              \
      JSR(F_003D32, RA_SELF);                             \
      wr16(A0, kArrowLeft);                               \
    }                                                     \
  } while (0)

// Page `page` built again from its list bytes, with its previous-page mark.
#define REBUILD_PAGE(page)                        \
  do {                                            \
    A0 = Battle_ListPages + ListPage_Stride * (page); \
    A1 = kListScratch;                            \
    A2 = Battle_ItemList + 4 * (page);            \
    JSR(F_003D32, RA_SELF);                       \
    wr16(A0, kArrowLeft);                         \
  } while (0)

// Step 4: on A, B or C the bag is copied into the list and pages 0-3 are
// built; step 33 follows.
ORBT_ROUTINE(003BEC, sub_3BEC) {
  setb(D5, D5 & 0x70);
  flags_move8(D5);
  if (m68k.Z) return RTS();
  wr8(Sound_Queue, kSoundAccept);
  wr16(Battle_WindowSize, 0);
  wr16(Drop_Pick, 0);
  A0 = Battle_ItemList;
  D7 = 11;
  TRAP(0, RA_SELF);  // 48 bytes cleared
  A0 = Inventory;
  A1 = Battle_ItemList;
  D7 = Inventory_Size / 2 - 1;
  TRAP(1, RA_SELF);  // the bag copied
  A0 = Battle_ListPages;
  A1 = kListScratch;
  A2 = Battle_ItemList;
  JSR(F_003D32, RA_SELF);
  MORE_PAGES(3);
  set_step(33);
  return RTS();
}

// Step 33: page 3 again, then pages 4-7; step 34 follows.
ORBT_ROUTINE(003C5C, sub_3C5C) {
  REBUILD_PAGE(3);
  MORE_PAGES(4);
  set_step(34);
  return RTS();
}

// Step 34: page 7 again, pages 8 and 9, and the found-item window with
// its name; step 5 follows.
ORBT_ROUTINE(003C9E, sub_3C9E) {
  REBUILD_PAGE(7);
  MORE_PAGES(2);
  setw(D1, kListWidth);
  setw(D2, kFoundHeight);
  A0 = Drop_FoundImage;
  JSR(Battle_SetupWindow, RA_SELF);
  A1 = kFoundScratch;
  JSR(PlaneMapToRAM, RA_SELF);
  wr16(kFoundScratch + kScratchEntry, (u16)D6);
  D0 = rd8(Battle_Formation + Formation_DropItem);
  JSR(F_27DE56, RA_SELF);  // A0 = the name
  A1 = kFoundScratch + kScratchEntry + 4;
  setb(D1, 0xFF);
  JSR(F_27DB92, RA_SELF);
  A0 = kFoundScratch;
  A1 = Drop_FoundImage;
  setw(D1, kListWidth);
  setw(D2, kFoundHeight);
  JSR(F_27DD04, RA_SELF);
  set_step(5);
  return RTS();
}

// One list page: A0 = its image, A1 = the list's place in the scratch
// plane, A2 = its first list byte. The frame into the image and the
// scratch, each entry's cursor cell and name, the composed page packed
// into the image. D7, A0, A2 and A5 come back as they were, A1 as the
// scratch place; D6.w = the composed cursor cell.
ORBT_ROUTINE(003D32, sub_3D32) {
  movem_push_l(0x2580);  // d7/a0/a2/a5
  setw(D1, kListWidth);
  setw(D2, kListHeight);
  JSR(Battle_SetupWindow, RA_SELF);
  JSR(PlaneMapToRAM, RA_SELF);
  PUSH32(A0);
  A3 = A1;
  setw(D6, kFirstRowMark);
  for (u32 k = 0; k < 4; k++) {
    A1 = A3 + kScratchEntry + kEntryStep * k;
    wr16(A1, (u16)D6);
    JSR(F_003D84, RA_SELF);
  }
  A1 = POP32();
  A0 = A3;
  setw(D1, kListWidth);
  setw(D2, kListHeight);
  JSR(F_27DD04, RA_SELF);
  movem_pop_l(0x2580);
  A1 = kListScratch;
  return RTS();
}

// One list entry: the item of the list byte at A2 (which advances) named
// two cells right of its cursor cell A1, in palette 3, or palette 2 when
// its price is 0. A byte of 0 writes nothing.
ORBT_ROUTINE(003D84, sub_3D84) {
  D0 = rd8(A2);
  A2 += 1;
  flags_move8(D0);
  if (m68k.Z) return RTS();
  const u32 id = D0 & 0xFF;
  JSR(Battle_GetItemOffset, RA_SELF);
  setw(D0, rd16(A0 + kItemPrice) == 0 ? kMarkedBase : kEntryBase);
  A0 = Item_Names;
  find_item_name(id);
  A1 += 4;
  entry_first_row_flag();
  JSR(F_27DB9C, RA_SELF);  // the name
  return RTS();
}

// ---- opening ----------------------------------------------------------------------------

// Step 5: the list (page 0) and the found-item window open together, one
// width step a frame each.
ORBT_ROUTINE(003BB0, sub_3BB0) {
  JSR(F_003BBC, RA_SELF);
  wr16(Battle_WindowSize, (u16)(rd16(Battle_WindowSize) - 2));
  JSR(F_003BD8, RA_SELF);
  return RTS();
}

// One opening step of the list; open, it continues in F_003BD0.
ORBT_ROUTINE(003BBC, sub_3BBC) {
  setw(D1, kListWidth);
  setw(D2, kListHeight);
  A0 = Battle_ListPages;
  A1 = kListPlace;
  JSR(Battle_CreateWindow, 0x003BCE);
  return RTS();
}

// The list is open: step 6.
ORBT_ROUTINE(003BD0, loc_3BD0) {
  set_step((u16)(rd16(Battle_DropStep) + 1));
  return RTS();
}

// One opening step of the found-item window; open, it continues in
// F_003BEA.
ORBT_ROUTINE(003BD8, sub_3BD8) {
  setw(D1, kListWidth);
  setw(D2, kFoundHeight);
  A0 = Drop_FoundImage;
  A1 = kFoundPlace;
  JSR(Battle_CreateWindow, 0x003BE8);
  return RTS();
}

ORBT_ROUTINE(003BEA, loc_3BEA) { return RTS(); }

// ---- the list cursor ----------------------------------------------------------------------

// The found item's cursor blinks: bright 25 frames, dim 15.
static void blink_found_cursor() {
  step_red_cursor_blink();
  wr16(kFoundCursor, rd16(Battle_RedCursorPhase) == 0 ? (u16)D3 : (u16)D4);
}

// Step 6: the list cursor. On the found item Up goes to entry 3 and Down
// to entry 0 of the page shown; on a page Right and Left turn the page
// when its corner carries the mark (steps 7 and 8), Up on entry 0 and Down
// on entry 3 go to the found item, and the red cursor moves in between.
// A or C picks the marked entry unless its name is in palette 2: the
// discard question follows (step 9), or first the use choice (step 21)
// for an item that can be used on the spot.
ORBT_ROUTINE(003982, sub_3982) {
  setw(D3, kArrow);
  setw(D4, kEmptyCell);
  if (found_marked()) {
    if (D5 & 0x01) {
      wr8(Sound_Queue, kSoundMove);
      wr16(Drop_Pick, (u16)((rd16(Drop_Pick) & 0x7FFF) | 3));
      wr16(kEntryCursor + 3 * kEntryStep, (u16)D3);
      wr16(kFoundCursor, (u16)D4);
    } else if (D5 & 0x02) {
      wr8(Sound_Queue, kSoundMove);
      wr16(Drop_Pick, (u16)(rd16(Drop_Pick) & 0x7FFC));
      wr16(kEntryCursor, (u16)D3);
      wr16(kFoundCursor, (u16)D4);
    } else {
      blink_found_cursor();
    }
  } else {
    const u16 base = (u16)(rd16(Drop_Pick) & 0xFFFC);
    const u32 entry = rd16(Drop_Pick) & 3;
    if ((D5 & 0x08) && rd8(kListRightCorner + 1) == kArrowLow) {
      wr16(Drop_Pick, (u16)(base + 4));
      wr16(Battle_WindowSize, 0);
      wr8(Sound_Queue, kSoundMove);
      set_step(7);
      return RTS();
    }
    if ((D5 & 0x04) && rd8(kListLeftCorner + 1) == kArrowLow) {
      wr16(Drop_Pick, (u16)(base - 4));
      wr16(Battle_WindowSize, kListWidth);
      wr8(Sound_Queue, kSoundMove);
      set_step(8);
      return RTS();
    }
    if (((D5 & 0x01) && entry == 0) || ((D5 & 0x02) && entry == 3)) {
      wr16(kEntryCursor + kEntryStep * entry, (u16)D4);
      wr16(kFoundCursor, (u16)D3);
      wr16(Drop_Pick, (u16)(rd16(Drop_Pick) | Drop_PickFound));
      wr8(Sound_Queue, kSoundMove);
      blink_found_cursor();
    } else {
      A0 = kEntryCursor;
      A1 = Drop_Pick;
      setw(D1, 3);
      JSR(Battle_UpdateRedCursor2, RA_SELF);
    }
  }
  if ((D5 & 0x60) == 0) return RTS();
  A0 = found_marked() ? kFoundName : kEntryName + kEntryStep * (rd16(Drop_Pick) & 3);
  if (rd16(A0) < kEntryBase) return RTS();
  wr16(A0 - 4, kArrow);
  wr8(Sound_Queue, kSoundAccept);
  set_step(9);
  D0 = marked_item();
  for (u8 never : kNeverUsed)
    if ((D0 & 0xFF) == never) return RTS();
  JSR(Battle_GetItemType, RA_SELF);
  if ((D0 & 0xFF) == kUsableType) set_step(21);
  return RTS();
}

// ---- page turns -----------------------------------------------------------------------------

// The marked entry's page: A0 = its image, A1 = the list's place, 14 x 9.
#define MARKED_PAGE()               \
  do {                              \
    A0 = marked_page_image();       \
    A1 = kListPlace;                \
    setw(D1, kListWidth);           \
    setw(D2, kListHeight);          \
  } while (0)

// Step 7: an empty frame grows over the old page until the new one is
// copied in; it continues in F_003B72.
ORBT_ROUTINE(003B52, sub_3B52) {
  MARKED_PAGE();
  JSR(Battle_CreateWindow, 0x003B70);
  return RTS();
}

ORBT_ROUTINE(003B72, loc_3B72) {
  set_step(6);
  return RTS();
}

// Step 8: the new page drawn whole under an empty frame that shrinks
// away; closed, it continues in F_003BA6.
ORBT_ROUTINE(003B7C, sub_3B7C) {
  MARKED_PAGE();
  JSR(PlaneMapToRAM, RA_SELF);
  JSR(Battle_DestroyWindow, 0x003BA4);
  return RTS();
}

ORBT_ROUTINE(003BA6, loc_3BA6) {
  set_step(6);
  return RTS();
}
