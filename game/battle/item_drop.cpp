// The item drop (input routine 32): in its first frame the bag is packed
// and the formation's drop chance rolled; then the drop sequence runs one
// step a frame through Battle_DropStepTbl. The steps here: no drop (0),
// the found item stored in a bag with room (1, then 2), the bag full (3,
// on to the full-bag choice). Every path ends in step 0, the results.
#include "game/battle/results_window.h"
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u32 kBagLast = Inventory + Inventory_Size - 1;

}  // namespace

// Keeps the A, B and C bits of D5.b; Z set when none is pressed.
#define CONFIRM_BUTTONS()      \
  do {                         \
    setb(D5, D5 & 0x70);       \
    flags_move8(D5);           \
  } while (0)

// Input routine 32.
ORBT_ROUTINE(00314E, Battle_CheckItemDrop) {
  JSR(F_0044CA, RA_SELF);  // the music after the end-of-battle timer
  if (!bset_byte(Battle_InputRoutine, 7)) {
    wr16(Battle_DropStep, 0);
    JSR(F_27E178, RA_SELF);  // the bag packed
    JSR(UpdateRNGSeed2, RA_SELF);
    setb(D0, D0 & 0x7F);
    CMP8(D0, rd8(Battle_Formation + Formation_DropChance));
    if (cc_lt()) {
      wr16(Battle_DropStep, (u16)(rd16(Battle_DropStep) + 1));
      if (rd8(kBagLast) != 0) wr16(Battle_DropStep, (u16)(rd16(Battle_DropStep) + 2));
    }
  }
  setw(D0, rd16(Battle_DropStep));
  A0 = Battle_DropStepTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// Step 0: on to the results (input routine 45), in this same frame.
ORBT_ROUTINE(003EF6, sub_3EF6) {
  wr16(Battle_InputRoutine, 45);
  return Battle_ResultsMessage();
}

// Step 1, the bag has room: on A, B or C the found item goes into the
// first empty bag place and the window names it on both lines.
ORBT_ROUTINE(003E52, sub_3E52) {
  CONFIRM_BUTTONS();
  if (m68k.Z) return RTS();
  wr8(Sound_Queue, Sound_Confirm);
  wr16(Battle_DropStep, (u16)(rd16(Battle_DropStep) + 1));
  for (A0 = Inventory; rd8(A0) != 0; A0++) {
  }
  wr8(A0, rd8(Battle_Formation + Formation_DropItem));
  A0 = Battle_MainWindowImage;
  JSR(F_00462A, RA_SELF);  // a fresh window frame
  D0 = rd8(Battle_Formation + Formation_DropItem);
  JSR(F_27DE56, RA_SELF);  // A0 = the item's name
  A1 = Battle_MessageLine1;
  setb(D1, 0xFF);
  JSR(F_27DB92, RA_SELF);
  A1 = Battle_MessageLine2;
  setb(D1, 0);
  JSR(F_27DB92, RA_SELF);
  A1 = Battle_MessageLine1;
  JSR(F_004640, RA_SELF);  // behind the name
  A0 = Drop_StoredText1;
  setb(D1, 0xFF);
  JSR(F_27DB92, RA_SELF);
  A1 = Battle_MessageLine2;
  JSR(F_004640, RA_SELF);
  A0 = Drop_StoredText2;
  setb(D1, 0);
  JSR(F_27DB92, RA_SELF);
  RESULTS_WINDOW_COPY();  // the composed window shown at once
  return RTS();
}

// Step 2: on A, B or C, step 0.
ORBT_ROUTINE(003EE6, sub_3EE6) {
  CONFIRM_BUTTONS();
  if (!m68k.Z) wr16(Battle_DropStep, 0);
  return RTS();
}

// Step 3, the bag is full: on A, B or C the window says so; step 4 then
// offers to make room.
ORBT_ROUTINE(003DE0, sub_3DE0) {
  CONFIRM_BUTTONS();
  if (m68k.Z) return RTS();
  wr8(Sound_Queue, Sound_Confirm);
  wr16(Battle_DropStep, (u16)(rd16(Battle_DropStep) + 1));
  A0 = Battle_MainWindowImage;
  JSR(F_00462A, RA_SELF);
  D0 = rd8(Battle_Formation + Formation_DropItem);
  JSR(F_27DE56, RA_SELF);
  A1 = Battle_MessageLine1;
  setb(D1, 0xFF);
  JSR(F_27DB92, RA_SELF);
  A1 = Battle_MessageLine1;
  JSR(F_004640, RA_SELF);
  A0 = Drop_BagFullText1;
  JSR(F_27DB92, RA_SELF);
  A0 = Drop_BagFullText2;
  A1 = Battle_MessageLine2;
  setb(D1, 0);
  JSR(F_27DB92, RA_SELF);
  RESULTS_WINDOW_COPY();  // the composed window shown at once
  return RTS();
}
