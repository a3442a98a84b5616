// Two events that open a 2 x 2 block of background chunks record by record:
// the block after Vuza's defeat, and the Silence temple's door.
#include "game/story/event_steps.h"

namespace {

// The block animation: A0 = a block chunk table (records of the hold count
// and the four chunks, ended by a count byte 0xFF), A1 = the top-left cell
// of the background layout and, when `bottom_from_a2`, A2 = the bottom-left
// cell (else the bottom row is 32 bytes below the top, whatever the
// layout's width). Each record is written, plane B redrawn once and sent
// for count + 1 frames. Ends the routine: with flag `end_flag` set, or a
// plain return when it is negative.
u32 block_animation(ORBT_CALLER, bool bottom_from_a2, int end_flag) {
  for (;;) {
    D0 = 0;
    setb(D0, rd8(A0++));
    if ((D0 & 0xFF) == 0xFF) break;
    setb(D1, rd8(A0++));
    setb(D2, rd8(A0++));
    setb(D3, rd8(A0++));
    setb(D4, rd8(A0++));
    const u32 bottom = bottom_from_a2 ? A2 : A1 + 32;
    wr8(A1, (u8)D1);
    wr8(A1 + 1, (u8)D2);
    wr8(bottom, (u8)D3);
    wr8(bottom + 1, (u8)D4);
    movem_push_l(0x0701);  // d0, a0-a2
    JSR(RefreshPlaneBG, RA_SELF);
    movem_pop_l(0x0701);
    do {
      JSR(DMAPlane_B_VInt, RA_SELF);
    } while (DBF(D0));
  }
  if (end_flag < 0) return RTS();
  D0 = (u32)end_flag;
  return EventFlags_Set();
}

}  // namespace

ORBT_ROUTINE(06FB5E, Event_VuzaDefeated) {
  wr8(Sound_Queue, 0xE2);
  A0 = kLeader;
  setw(D1, 0x0C);
  setw(D2, 9);
  D3 = 1;  // the background layout
  JSR(GetMapLayoutOffset, RA_SELF);
  A0 = VuzaDefeated_BlockChunks;
  return block_animation(SELF, false, 0x48);
}

ORBT_ROUTINE(06FBEE, Event_SilenceTmDoorOpening) {
  wr8(Sound_Queue, 0xE2);
  A0 = kLeader;
  setw(D1, 0x0F);
  setw(D2, 9);
  D3 = 1;
  JSR(GetMapLayoutOffset, RA_SELF);
  A2 = A1;  // the bottom row
  A0 = kLeader;
  setw(D1, 0x0F);
  setw(D2, 8);
  D3 = 1;
  JSR(GetMapLayoutOffset, RA_SELF);
  A0 = SilenceTmDoor_BlockChunks;
  return block_animation(SELF, true, -1);
}
