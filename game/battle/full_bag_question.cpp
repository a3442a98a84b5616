// The full-bag choice, its discard question (drop steps 9-20, 24, 26 and
// 27's closing): the picked item named in a question over the message
// window with a two-option choice beside it; the choice's and the
// question's closing over a redrawn background; and the two outcomes, the
// picked bag item thrown away with the found item in its place, or the
// found item left behind, told in the message window.
#include "game/battle/full_bag.h"

using namespace full_bag;

// ---- the question -------------------------------------------------------------------------

// Step 9: the question composed in its image: the picked item's name on
// line 1 and the line for a found or a bag item on line 2; step 10.
ORBT_ROUTINE(003914, sub_3914) {
  set_step(10);
  wr16(Battle_WindowSize, 0);
  A0 = Drop_QuestionImage;
  JSR(F_00462A, RA_SELF);  // a fresh frame, composed in the scratch
  u32 text = Drop_AskBagText;
  D0 = rd8(Battle_ItemList + sx16(rd16(Drop_Pick)));
  if (found_marked()) {
    D0 = rd8(Battle_Formation + Formation_DropItem);
    text = Drop_AskFoundText;
  }
  JSR(F_27DE56, RA_SELF);  // A0 = the name
  A1 = Battle_MessageLine1;
  setb(D1, 0xFF);
  JSR(F_27DB92, RA_SELF);
  FULL_BAG_TEXT(text, Battle_MessageLine2, 0);
  A0 = Battle_MessageWindowPlace;
  A1 = Drop_QuestionImage;
  setw(D1, kMessageWidth);
  setw(D2, kMessageHeight);
  JSR(F_27DD04, RA_SELF);
  return RTS();
}

// Step 10: one opening step of the question over the message window;
// open, it continues in F_00390A.
ORBT_ROUTINE(0038F8, sub_38F8) {
  setw(D1, kMessageWidth);
  setw(D2, kMessageHeight);
  A0 = Drop_QuestionImage;
  A1 = message_place();
  JSR(Battle_CreateWindow, 0x003908);
  return RTS();
}

ORBT_ROUTINE(00390A, loc_390A) {
  set_step(11);
  return RTS();
}

// Step 11: the discard choice (throw the item away, keep it); step 12.
ORBT_ROUTINE(003882, sub_3882) {
  FULL_BAG_COMPOSE_CHOICE(12, Drop_DiscardText, Drop_KeepText);
  return RTS();
}

ORBT_ROUTINE(0038F6, loc_38F6) { return RTS(); }

// Step 12: one opening step of the discard choice; open, it continues in
// F_003878.
ORBT_ROUTINE(003866, sub_3866) {
  FULL_BAG_OPEN_CHOICE(0x003876);
  return RTS();
}

ORBT_ROUTINE(003878, loc_3878) {
  set_step(13);
  return RTS();
}

// Step 13: the discard choice's cursor. B, or A or C on the second
// option, closes it back to the list (step 14); A or C on the first goes
// on to the throwing away (step 16).
ORBT_ROUTINE(00381C, sub_381C) {
  FULL_BAG_CHOICE_CURSOR(14);
  set_step(rd16(Drop_ChoiceCursor) != 0 ? 14 : 16);
  return RTS();
}

// ---- closing the choice and the question ----------------------------------------------------

// The choice window's place cleared and the list's right frame column it
// covered put back; D1 = 7, D2 = 5, A0 = its image, A1 = its place.
ORBT_ROUTINE(0037EC, sub_37EC) {
  A1 = kChoicePlace;
  setw(D1, kChoiceWidth);
  setw(D2, kChoiceHeight);
  setw(D3, 0);
  JSR(PlaneMapToRAM2, RA_SELF);
  for (u32 r = 0; r < kChoiceHeight; r++) wr16(kChoicePlace + 128 * r, kRightFrame);
  setw(D1, kChoiceWidth);
  setw(D2, kChoiceHeight);
  A0 = Drop_ChoiceImage;
  A1 = kChoicePlace;
  return RTS();
}

// The list's place cleared, the message window and the marked entry's page
// drawn whole; D1 = 20, D2 = 5, A0 = the question's image, A1 = its place.
ORBT_ROUTINE(003774, sub_3774) {
  A1 = kListPlace;
  setw(D1, kListWidth);
  setw(D2, kListHeight);
  setw(D3, 0);
  JSR(PlaneMapToRAM2, RA_SELF);
  JSR(F_004660, RA_SELF);
  JSR(PlaneMapToRAM, RA_SELF);
  A0 = marked_page_image();
  A1 = kListPlace;
  setw(D1, kListWidth);
  setw(D2, kListHeight);
  JSR(PlaneMapToRAM, RA_SELF);
  setw(D1, kMessageWidth);
  setw(D2, kMessageHeight);
  A0 = Drop_QuestionImage;
  A1 = message_place();
  return RTS();
}

// One closing step of the choice window; closed, it continues at `ret` + 2.
#define CLOSE_CHOICE(ret)                  \
  do {                                     \
    JSR(F_0037EC, RA_SELF);                \
    JSR(Battle_DestroyWindow, (ret));      \
  } while (0)

// One closing step of the question; closed, it continues at `ret` + 2.
#define CLOSE_QUESTION(ret)                \
  do {                                     \
    JSR(F_003774, RA_SELF);                \
    JSR(Battle_DestroyWindow, (ret));      \
  } while (0)

// Step 14: the discard choice closes; then the question (step 15).
ORBT_ROUTINE(0037D2, sub_37D2) {
  CLOSE_CHOICE(0x0037D8);
  return RTS();
}

ORBT_ROUTINE(0037DA, loc_37DA) {
  set_step(15);
  wr16(Battle_WindowSize, kMessageWidth);
  return RTS();
}

// Step 16: the discard choice closes; then the question (step 17).
ORBT_ROUTINE(0037B8, sub_37B8) {
  CLOSE_CHOICE(0x0037BE);
  return RTS();
}

ORBT_ROUTINE(0037C0, loc_37C0) {
  set_step(17);
  wr16(Battle_WindowSize, kMessageWidth);
  return RTS();
}

// Step 24: the use choice closes back to the list.
ORBT_ROUTINE(00346A, sub_346A) {
  CLOSE_CHOICE(0x003472);
  return RTS();
}

ORBT_ROUTINE(003474, loc_3474) {
  set_step(6);
  return RTS();
}

// Step 26: the use choice closes back to the list after a target was not
// chosen.
ORBT_ROUTINE(003376, sub_3376) {
  CLOSE_CHOICE(0x00337E);
  return RTS();
}

ORBT_ROUTINE(003380, loc_3380) {
  set_step(6);
  return RTS();
}

// Step 27: the use choice closes; then the list (step 28).
ORBT_ROUTINE(00335A, sub_335A) {
  CLOSE_CHOICE(0x003362);
  return RTS();
}

ORBT_ROUTINE(003364, loc_3364) {
  set_step(28);
  wr16(Battle_WindowSize, kListWidth);
  return RTS();
}

// Step 15: the question closes back to the list (step 6).
ORBT_ROUTINE(003762, sub_3762) {
  CLOSE_QUESTION(0x003768);
  return RTS();
}

ORBT_ROUTINE(00376A, loc_376A) {
  set_step(6);
  return RTS();
}

// Step 17: the question closes; then the list (step 18).
ORBT_ROUTINE(003748, sub_3748) {
  CLOSE_QUESTION(0x00374E);
  return RTS();
}

ORBT_ROUTINE(003750, loc_3750) {
  set_step(18);
  wr16(Battle_WindowSize, kListWidth);
  return RTS();
}

// Steps 18 and 28: the list and the found-item window close together over
// the message window drawn whole, their place cleared first.
#define CLOSE_LIST_AND_FOUND(list_step, found_step)                 \
  do {                                                              \
    A1 = kFoundPlace;                                               \
    setw(D1, kListWidth);                                           \
    setw(D2, kFoundHeight + kListHeight);                           \
    setw(D3, 0);                                                    \
    JSR(PlaneMapToRAM2, RA_SELF);                                   \
    JSR(F_004660, RA_SELF);                                         \
    JSR(PlaneMapToRAM, RA_SELF);                                    \
    JSR(list_step, RA_SELF);                                        \
    wr16(Battle_WindowSize, (u16)(rd16(Battle_WindowSize) + 2));    \
    JSR(found_step, RA_SELF);                                       \
  } while (0)

// One closing step of the list; of the found-item window.
#define CLOSE_LIST(ret)                      \
  do {                                       \
    setw(D1, kListWidth);                    \
    setw(D2, kListHeight);                   \
    A0 = Battle_ListPages;                   \
    A1 = kListPlace;                         \
    JSR(Battle_DestroyWindow, (ret));        \
  } while (0)
#define CLOSE_FOUND(ret)                     \
  do {                                       \
    setw(D1, kListWidth);                    \
    setw(D2, kFoundHeight);                  \
    A0 = Drop_FoundImage;                    \
    A1 = kFoundPlace;                        \
    JSR(Battle_DestroyWindow, (ret));        \
  } while (0)

// Step 18: the list and the found item close; then the outcome, step 19
// for a bag item, 20 for the found item.
ORBT_ROUTINE(0036E0, sub_36E0) {
  CLOSE_LIST_AND_FOUND(F_003706, F_003734);
  return RTS();
}

ORBT_ROUTINE(003706, sub_3706) {
  CLOSE_LIST(0x003718);
  return RTS();
}

ORBT_ROUTINE(00371A, loc_371A) {
  set_step(found_marked() ? 20 : 19);
  return RTS();
}

ORBT_ROUTINE(003734, sub_3734) {
  CLOSE_FOUND(0x003744);
  return RTS();
}

ORBT_ROUTINE(003746, loc_3746) { return RTS(); }

// Step 28: the list and the found item close before the item is used;
// then the message window (step 29).
ORBT_ROUTINE(0032F8, sub_32F8) {
  CLOSE_LIST_AND_FOUND(F_003320, F_003336);
  return RTS();
}

ORBT_ROUTINE(003320, sub_3320) {
  CLOSE_LIST(0x003332);
  return RTS();
}

ORBT_ROUTINE(003334, loc_3334) { return RTS(); }

ORBT_ROUTINE(003336, sub_3336) {
  CLOSE_FOUND(0x003346);
  return RTS();
}

ORBT_ROUTINE(003348, loc_3348) {
  set_step(29);
  wr16(Battle_WindowSize, kMessageWidth);
  return RTS();
}

// ---- the outcomes ---------------------------------------------------------------------------

// Step 19: the picked bag item is thrown away, the bag packed and the
// found item stored last; the message names both. Step 2 follows.
ORBT_ROUTINE(0035F6, sub_35F6) {
  set_step(2);
  JSR(F_004624, RA_SELF);  // a fresh message window
  A0 = Inventory + sx16(rd16(Drop_Pick));
  const u8 thrown = rd8(A0);
  wr8(A0, 0);
  JSR(F_27E178, RA_SELF);  // the bag packed
  const u8 found = rd8(Battle_Formation + Formation_DropItem);
  wr8(Inventory + Inventory_Size - 1, found);
  FULL_BAG_ITEM_NAME(thrown, Battle_MessageLine1, 0xFF);
  FULL_BAG_TEXT_BEHIND(Drop_ThrownText, Battle_MessageLine1, 0xFF);
  FULL_BAG_ITEM_NAME(found, Battle_MessageLine2, 0);
  FULL_BAG_TEXT_BEHIND(Drop_StoredText, Battle_MessageLine2, 0);
  FULL_BAG_SHOW_MESSAGE();
  return RTS();
}

ORBT_ROUTINE(003686, loc_3686) { return RTS(); }

// Step 20: the found item is left behind, the bag unchanged; step 2.
ORBT_ROUTINE(003688, sub_3688) {
  set_step(2);
  JSR(F_004624, RA_SELF);
  FULL_BAG_ITEM_NAME(rd8(Battle_Formation + Formation_DropItem), Battle_MessageLine1, 0xFF);
  FULL_BAG_TEXT_BEHIND(Drop_LeftText, Battle_MessageLine1, 0xFF);
  FULL_BAG_SHOW_MESSAGE();
  return RTS();
}

ORBT_ROUTINE(0036DE, loc_36DE) { return RTS(); }
