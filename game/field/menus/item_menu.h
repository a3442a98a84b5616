// What the camp menu's item windows share: their window ids, the item
// record fields they read, the steps that take the chosen item out of the
// bag, close the list's page windows and restart the item menu, and the
// message built from an item's name and a cartridge ending.
#pragma once

#include "game/battle/memory_map.h"
#include "game/field/field_windows.h"

// Window ids of the camp menu's group. A page p of the item list is
// window kItemWin_ListBase + 8 p, plus 7 - the last index on the last page.
inline constexpr u16 kItemWin_ListBase = 7;
inline constexpr u16 kItemWin_Action = 0x2F;
inline constexpr u16 kItemWin_Targets = 0x30;  // + the party's empty places
inline constexpr u16 kItemWin_YesNo = 0x34;
inline constexpr u16 kItemWin_Message = 0x35;
inline constexpr u16 kItemWin_Teleport = 0x36;  // + the teleport's D6 answer
inline constexpr u16 kItemWin_Used = 0x46;
inline constexpr u16 kItemWin_LookEquip = 0x4C;

// ItemData fields the item windows read besides Item_Type.
inline constexpr u32 ItemRec_Range = 0x02;      // u8, low nibble the target kind
inline constexpr u32 ItemRec_EquipMask = 0x08;  // u16, bit c: character c may equip it
inline constexpr u32 ItemRec_Price = 0x14;      // u16, 0: cannot be thrown away
inline constexpr u8 kItemType_Field = 8;        // usable in the field
inline constexpr u8 kItemType_Kept = 9;         // this and above: never thrown away
inline constexpr u8 kItemType_LastEquipment = 7;

// Items the action window treats by id.
inline constexpr u8 kItem_TownTeleport = 0x84, kItem_DungeonEscape = 0x85,
                    kItem_NoTargetUse = 0x8B;

// Sound of a page turn; the list's page markers and the equip mark.
inline constexpr u8 kPageSound = 0xF2;
inline constexpr u16 kTilePageBack = 0xC6E6, kTilePageEdge = 0xC6E9, kTilePageOn = 0xCEE6;

// Buttons that end a message pause: B, C, A or Start.
inline constexpr u8 kPadAnyButton = 0xF0;

// A0 := the ItemData record of item `id` (1-based); the offset is added as
// a signed word, as the game adds it.
inline u32 item_record(u8 id) {
  return ItemData + sx16((u16)(((u16)(id - 1)) * ItemData_Size));
}

// The used bytes of the bag.
inline u16 bag_count() {
  u16 n = 0;
  for (u32 i = 0; i < Inventory_Size; i++)
    if (rd8(Inventory + i) != 0) n++;
  return n;
}

// The bag byte under the list's page and cursor emptied and the gap closed.
#define REMOVE_CHOSEN_ITEM()                                  \
  do {                                                        \
    JSR(GetInventoryOffset, RA_SELF);                         \
    wr8(A0, 0);                                               \
    JSR(ReorderInventory, RA_SELF);                           \
  } while (0)

// Closes the item list's page windows at double speed: page + 1 of them,
// the count kept in D7 across each closing.
#define CLOSE_ITEM_PAGES()                                    \
  do {                                                        \
    D7 = rd16(MenuList_Page);                                 \
    do {                                                      \
      wr8(Window_DrawMode, 2);                                \
      PUSH32(D7);                                             \
      JSR(Window_Destroy, RA_SELF);                           \
      D7 = POP32();                                           \
    } while (DBF(D7));                                        \
  } while (0)

// With every item window closed: the options window current again, its
// choice and the list cursors cleared, and told to confirm its choice by
// itself, which opens the item list anew.
inline void restart_item_menu() {
  wr8(Window_SetUp, 0);
  wr16(Window_Top, 0);
  wr32(Window_Choice1, 0);
  D0 = 0;
  bset_ram(Menu_AutoConfirm, 0);
}

// Copies bytes from A0 to A1 up to the first `end` byte, which is copied
// too when `with_end`.
inline void copy_text(u8 end, bool with_end) {
  for (;;) {
    const u8 b = rd8(A0);
    A0 += 1;
    if (b == end && !with_end) return;
    wr8(A1, b);
    A1 += 1;
    if (b == end) return;
  }
}

// Menu_TextBuffer := (`lead`, when not 0) the chosen item's name, then
// the text `ending` up to and with its 0xFF.
#define BUILD_ITEM_MESSAGE(lead, ending)                      \
  do {                                                        \
    A1 = 0xFFFF0000u | Menu_TextBuffer;                      \
    if ((lead) != 0) {                                        \
      wr8(A1, (lead));                                        \
      A1 += 1;                                                \
    }                                                         \
    A0 = Item_Names;                                          \
    D0 = rd8(Menu_SelectedId);                                \
    setw(D0, D0 - 1);                                         \
    JSR(GetOffsetByID_FE_Delim, RA_SELF);                     \
    copy_text(0xFE, false);                                   \
    A0 = (ending);                                            \
    copy_text(0xFF, true);                                    \
  } while (0)

// Prints `script` typed out at the message speed into the message window
// on top (its page code redraws that window).
#define PRINT_ITEM_MESSAGE(script)                                           \
  PRINT_SCRIPT(script, window_column() + 1, window_row() + 1, kItemWin_Message, 0)

// The party's names in an equipment window whose top-left cell is
// (`col`, `row`): one row in two from (col + 3, row + 1), up to the first
// empty place.
#define PRINT_PARTY_NAMES(col, row)                              \
  do {                                                           \
    print_args(0, (col) + 3, (row) + 1, kWindowTextAttr, 0, 1);  \
    A1 = 0xFFFF0000u | Party_Members;                            \
    setw(D7, Party_Places - 1);                                  \
    do {                                                         \
      D6 = rd8(A1);                                              \
      A1 += 1;                                                   \
      if (D6 == 0xFF) break;                                     \
      A0 = CharStats + CharStats_Size * D6;                      \
      JSR(LoadWindowTiles, RA_SELF);                             \
      setw(D1, D1 + 2);                                          \
    } while (DBF(D7));                                           \
  } while (0)

// The marks beside those names: from the screen cell (`column`, `row`),
// one row in two, a mark by every member whose bit the item's equip
// `mask` has; then the routine returns. Reached only as a tail call.
inline u32 party_equip_marks(ORBT_CALLER, u16 mask, u16 column, u16 row) {
  setw(D1, mask);
  setw(D3, column);
  setw(D4, row);
  A1 = 0xFFFF0000u | Party_Members;
  setw(D7, Party_Places - 1);
  do {
    D6 = rd8(A1);
    A1 += 1;
    if (D6 == 0xFF) break;
    if (D1 & (1u << (D6 & 31))) {
      JSR(GetPlaneAOffset, RA_SELF);
      wr16(A0, kTilePageOn);
    }
    setw(D4, D4 + 2);
  } while (DBF(D7));
  return RTS();
}

// The action window's look: the description, and for equipment who may
// equip it, until a button; then back to the list. Reached only as a tail
// call from the action window: `return look_at_item(SELF);`.
u32 look_at_item(ORBT_CALLER);
