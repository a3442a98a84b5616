// What the steps of the full-bag choice share: where its windows stand on
// plane A and in the scratch plane, their sizes, the cursor tiles, and the
// small steps each of several routines makes (the marked entry, the next
// step, the text-line writes).
#pragma once

#include "game/battle/battle.h"

namespace full_bag {

// The list (14 x 9, ten page images of 256 bytes from Battle_ListPages),
// the found-item window above it (14 x 3) and the two-option choice window
// (7 x 5) on plane A, and where each is composed in the scratch plane. The
// question stands where the message window stands.
inline constexpr u32 kListPlace = plane_cell(PlaneABuf, 18, 12);
inline constexpr u32 kFoundPlace = plane_cell(PlaneABuf, 18, 9);
inline constexpr u32 kChoicePlace = plane_cell(PlaneABuf, 31, 15);
inline constexpr u32 kListScratch = plane_cell(Battle_WindowScratch, 18, 12);
inline constexpr u32 kFoundScratch = plane_cell(Battle_WindowScratch, 18, 9);
inline constexpr u32 kChoiceScratch = plane_cell(Battle_WindowScratch, 31, 15);
inline constexpr u32 kListWidth = 14, kListHeight = 9;
inline constexpr u32 kFoundHeight = 3;
inline constexpr u32 kChoiceWidth = 7, kChoiceHeight = 5;
inline constexpr u32 kMessageWidth = 20, kMessageHeight = 5;
inline constexpr u32 kPages = 10;

// Cells: the list's first cursor cell (entries 256 bytes apart) and its
// first name cell; the found item's cursor and name cells; the choice
// window's first cursor cell; the list's corners carrying the page marks.
inline constexpr u32 kEntryCursor = plane_cell(PlaneABuf, 19, 13);
inline constexpr u32 kEntryName = plane_cell(PlaneABuf, 21, 13);
inline constexpr u32 kEntryStep = 256;
inline constexpr u32 kFoundCursor = plane_cell(PlaneABuf, 19, 10);
inline constexpr u32 kFoundName = plane_cell(PlaneABuf, 21, 10);
inline constexpr u32 kChoiceCursor = plane_cell(PlaneABuf, 32, 16);
inline constexpr u32 kListLeftCorner = kListPlace;
inline constexpr u32 kListRightCorner = plane_cell(PlaneABuf, 31, 12);
// The question's two lines in the scratch plane (the message window's).

// Tiles: the cursor arrow and the empty cursor cell on the plane; the
// list's right frame column. The page marks, the composed cursor cell and
// a pickable item's first name tile are the list windows' (list_window.h).
inline constexpr u16 kArrow = 0xE6E8, kEmptyCell = 0xE6E7;
inline constexpr u16 kRightFrame = 0xEEF3;

// The item record's price word (its range byte is Ability_Range).
inline constexpr u32 kItemPrice = 0x14;
// Items never offered for use, whatever their type; the type of an item
// that can be used on the spot.
inline constexpr u8 kNeverUsed[] = {132, 133, 139, 146};
inline constexpr u8 kUsableType = 8;

inline constexpr u8 kSoundMove = 0xF2, kSoundAccept = 0xF3;

// The message window's place: row 16, row 10 in a vehicle battle.
inline u32 message_place() {
  return rd16(Vehicle_Mode) != 0 ? plane_cell(PlaneABuf, 10, 10) : plane_cell(PlaneABuf, 10, 16);
}
inline void set_step(u16 step) { wr16(Battle_DropStep, step); }
inline bool found_marked() { return (rd16(Drop_Pick) & Drop_PickFound) != 0; }
// The page image of the marked entry's page: the pick word shifted right
// by 2 and left by 8 as 16-bit shifts, so bit 15 drops out.
inline u32 marked_page_image() {
  return Battle_ListPages + ((((rd16(Drop_Pick) >> 2) << 8)) & 0xFFFF);
}
// The marked item: the found item, or the bag byte at the marked index.
inline u8 marked_item() {
  if (found_marked()) return rd8(Battle_Formation + Formation_DropItem);
  return rd8(Inventory + sx16(rd16(Drop_Pick)));
}
// Member Battle_InputMember's command entry (a 16-bit shift of the word).
inline u32 input_member_entry() {
  return Battle_Commands + sx16((rd16(Battle_InputMember) << 2) & 0xFFFF);
}

}  // namespace full_bag

// Writes the string at A0 from A1 with the write-form flag `form`. A step
// in the middle of a routine, so a macro: its call is the routine's.
#define FULL_BAG_TEXT(text, at, form) \
  do {                                \
    A0 = (text);                      \
    A1 = (at);                        \
    setb(D1, (form));                 \
    JSR(F_27DB92, RA_SELF);           \
  } while (0)

// Writes item `item`'s name from A1 = `at` with the form flag `form`.
#define FULL_BAG_ITEM_NAME(item, at, form) \
  do {                                     \
    D0 = (item);                           \
    JSR(F_27DE56, RA_SELF);                \
    A1 = (at);                             \
    setb(D1, (form));                      \
    JSR(F_27DB92, RA_SELF);                \
  } while (0)

// Writes the string at `text` behind what line A1 = `line` already holds.
#define FULL_BAG_TEXT_BEHIND(text, line, form) \
  do {                                         \
    A1 = (line);                               \
    JSR(F_004640, RA_SELF);                    \
    A0 = (text);                               \
    setb(D1, (form));                          \
    JSR(F_27DB92, RA_SELF);                    \
  } while (0)

// The composed message window packed into its image and drawn whole.
#define FULL_BAG_SHOW_MESSAGE()    \
  do {                             \
    JSR(F_00464A, RA_SELF);        \
    JSR(F_004660, RA_SELF);        \
    JSR(PlaneMapToRAM, RA_SELF);   \
  } while (0)

// A choice window composed in its image with the options `first` and
// `second`, the second marked; the opening starts from width 0.
#define FULL_BAG_COMPOSE_CHOICE(next, first, second)                 \
  do {                                                      \
    set_step(next);                                         \
    wr16(Battle_WindowSize, 0);                             \
    setw(D1, kChoiceWidth);                                 \
    setw(D2, kChoiceHeight);                                \
    A0 = Drop_ChoiceImage;                                  \
    JSR(Battle_SetupWindow, RA_SELF);                       \
    A1 = kChoiceScratch;                                    \
    JSR(PlaneMapToRAM, RA_SELF);                            \
    wr16(Drop_ChoiceCursor, 1);                             \
    wr16(kChoiceScratch + 130, kEmptyCell);                 \
    wr16(kChoiceScratch + 130 + 256, kEmptyCell);           \
    A0 = (first);                                           \
    A1 = kChoiceScratch + 134;                              \
    JSR(F_27DB92, RA_SELF);                                 \
    A0 = (second);                                          \
    A1 = kChoiceScratch + 134 + 256;                        \
    JSR(F_27DB92, RA_SELF);                                 \
    A0 = kChoiceScratch;                                    \
    A1 = Drop_ChoiceImage;                                  \
    setw(D1, kChoiceWidth);                                 \
    setw(D2, kChoiceHeight);                                \
    JSR(F_27DD04, RA_SELF);                                 \
  } while (0)

// One opening step of the choice window; open, it continues at `ret` + 2.
#define FULL_BAG_OPEN_CHOICE(ret)                    \
  do {                                      \
    setw(D1, kChoiceWidth);                 \
    setw(D2, kChoiceHeight);                \
    A0 = Drop_ChoiceImage;                  \
    A1 = kChoicePlace;                      \
    JSR(Battle_CreateWindow, (ret));        \
  } while (0)

// One frame of the two-option choice's cursor. B, or nothing pressed,
// ends the routine (B with sound 0xF3 and step `back`); A or C plays sound
// 0xF3 and the routine goes on with the option in Drop_ChoiceCursor.
#define FULL_BAG_CHOICE_CURSOR(back)               \
  do {                                             \
    A0 = kChoiceCursor;                            \
    A1 = Drop_ChoiceCursor;                        \
    setw(D1, 1);                                   \
    JSR(Battle_UpdateRedCursor2, RA_SELF);         \
    if (D5 & 0x10) {                               \
      wr8(Sound_Queue, kSoundAccept);              \
      set_step(back);                              \
      return RTS();                                \
    }                                              \
    if ((D5 & 0x60) == 0) return RTS();            \
    wr8(Sound_Queue, kSoundAccept);                \
  } while (0)
