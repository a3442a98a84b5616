// The steps the technique, skill and item list windows share. Each window
// shows its member's list in pages of four entries (rows 1, 3, 5 and 7 of a
// frame nine cells high), composed in the scratch plane and packed into
// page images; a cursor word of 4 x page + row picks the entry. Right and
// Left turn the page when the image's corner shows an arrow there.
#pragma once

#include "game/battle/battle.h"

// One family of list windows.
struct ListFamily {
  u32 list;          // the list's first byte
  u32 entry_size;    // bytes an entry: 1, or 2 for the skills' (id, uses) pairs
  u32 cursors;       // the cursor word of member 0 (a word per member)
  u32 width;         // cells; every window is 9 high
  u32 right_corner;  // image offset of the top-right corner word
  u16 next, prev;    // input routines of the page turns
  u16 prev_size;     // Battle_WindowSize a previous-page turn starts from
};

inline constexpr u32 kListRows = 9;
// The page arrows in the top corners, and the tile that stands in row 1,
// column 1 of every page image until the cursor is drawn there.
inline constexpr u16 kArrowRight = 0x6EE6, kArrowLeft = 0x66E6, kFirstRowMark = 0x66E7;
// The arrow test looks at the corner word's low byte only.
inline constexpr u8 kArrowLow = 0xE6;
// Tile bases of an entry: usable, and marked (too little TP, not usable
// now, or a bag item another member reserved).
inline constexpr u16 kEntryBase = 0xE000, kMarkedBase = 0xC000;
// Plane offsets within a window: row 1, column 1 (the first cursor cell),
// and two rows down.
inline constexpr u32 kFirstEntryCell = 130, kEntryRowStep = 256;
// The first scratch row below the window's first inner row: a name above
// it writes its accent marks into the frame's top edge.
inline constexpr u32 kScratchRow14 = Battle_WindowScratch + 14 * 128;

// The command entry of the member entering commands: Battle_Commands + 4
// x Battle_InputMember (a 16-bit shift of the word).
inline u32 list_member_entry() {
  return Battle_Commands + sx16((rd16(Battle_InputMember) << 2) & 0xFFFF);
}

// The page turns of the list window step: with A1 = the cursor word, A2 =
// the current page image and D5.b = the pad, Right on a page whose
// top-right corner shows the arrow moves the cursor to the next page's
// first row, Left with the arrow at the top-left to the previous page's;
// the turn's input routine, Battle_WindowSize and sound 0xF2 follow.
// Returns false when neither applies (the other buttons are then tested).
inline bool list_page_turn(const ListFamily& f) {
  if ((D5 & 0x08) && rd8(A2 + f.right_corner + 1) == kArrowLow) {
    wr16(A1, (u16)((rd16(A1) & 0xFFFC) + 4));
    wr16(Battle_InputRoutine, f.next);
    wr16(Battle_WindowSize, 0);
    wr8(Sound_Queue, 0xF2);
    return true;
  }
  if ((D5 & 0x04) && rd8(A2 + 1) == kArrowLow) {
    wr16(A1, (u16)((rd16(A1) & 0xFFFC) - 4));
    wr16(Battle_InputRoutine, f.prev);
    wr16(Battle_WindowSize, f.prev_size);
    wr8(Sound_Queue, 0xF2);
    return true;
  }
  return false;
}

// The first-row flag of the string writer for an entry whose name starts
// at A1 in the scratch plane: 0xFF on the window's first inner row.
inline void entry_first_row_flag() { setb(D1, (A1 & 0xFFFFFF) < kScratchRow14 ? 0xFF : 0); }

// A0 past `count` names of a name table (each ended by a byte of 0xFE or
// more). D7.w ends at 0xFFFF.
inline void skip_names(u32 count) {
  setw(D7, count);
  while ((D7 & 0xFFFF) != 0) {
    while (rd8(A0++) < 0xFE) {
    }
    setw(D7, D7 - 1);
  }
  setw(D7, 0xFFFF);
}

// Items from 80 on are named in a second table.
inline constexpr u32 kLateItem = 80, kLateItemNames = Item_Names + 0x330;

// A0 at the name of item `id`: skipped to from A0 (the item names) for an
// id below kLateItem, else in the later items' table. D7.w ends at 0xFFFF.
inline void find_item_name(u32 id) {
  if (id < kLateItem) {
    skip_names(id - 1);
  } else {
    A0 = kLateItemNames;
    skip_names(id - kLateItem);
  }
}

// Builds one page image (A0 = the image, A1 = the window's top-left in the
// scratch plane, A2 = the page's first list entry): the empty frame of
// `width` x 9 into the image and the scratch, the first-row mark, the four
// entries through `entry` (each consumes its list bytes from A2), and the
// composed window packed back into the image. A1 ends as it came, A2
// past the entries' bytes, A0 at the scratch row past the window. A step in
// the middle of a routine, so a macro: its calls are the routine's.
#define BUILD_LIST_PAGE(width, entry)                                 \
  do {                                                                \
    setw(D1, (width));                                                \
    setw(D2, kListRows);                                              \
    JSR(Battle_SetupWindow, RA_SELF);                                 \
    JSR(PlaneMapToRAM, RA_SELF);                                      \
    PUSH32(A0);                                                       \
    A3 = A1;                                                          \
    wr16(A3 + kFirstEntryCell, kFirstRowMark);                        \
    for (u32 orbt_k_ = 0; orbt_k_ < 4; orbt_k_++) {                   \
      A1 = A3 + kFirstEntryCell + kEntryRowStep * orbt_k_;            \
      JSR(entry, RA_SELF);                                            \
    }                                                                 \
    A0 = A3;                                                          \
    A1 = POP32();                                                     \
    PUSH32(A2);                                                       \
    setw(D1, (width));                                                \
    setw(D2, kListRows);                                              \
    JSR(F_27DD04, RA_SELF); /* pack the composed window */            \
    A2 = POP32();                                                     \
    A1 = A3;                                                          \
  } while (0)

// The closing frame of a list window: plane A rows 12-20 cleared and put
// back from the clean picture (by `restore`, or by the copy itself when it
// is null), the member's routine and command window redrawn, then the
// window's place (`place`) with D1.w = `width`, D2.w = 9.
u32 list_closing_step(ORBT_CALLER, m68k_func* restore, m68k_func* place, u32 width);
