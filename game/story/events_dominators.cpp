// The Dominators defeated: the party gathers on its spots facing up, the
// first words, the map animating on its own, a flash of two colours of
// line 0 through the cartridge's list, Zoru turns to the others and goes
// on, the leader steps forward and the camera glides back to it.
#include "game/story/side_quest_steps.h"

// Sixteen frames in which only the vertical interrupt runs.
ORBT_ROUTINE(0733AC, sub_733AC) {
  D0 = 15;
  do {
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D0));
  return RTS();
}

ORBT_ROUTINE(073200, Event_DominatorsDefeated) {
  CHARACTER_SPOT(0, 0x02C0, 0x02E0);
  CHARACTER_SPOT(3, 0x02E0, 0x02E0);
  CHARACTER_SPOT(5, 0x0300, 0x02E0);
  CHARACTER_SPOT(7, 0x02E0, 0x02B0);
  SEND_FIFTH_MEMBER_TO(0x02F0, 0x02E0);  // the last spot
  wr8(Field_MoveSpeed, 0);
  story::set_party_walk_bits(story::kHoldTargets | story::kVerticalFirst);
  setw(D0, 119);
  JSR(DoMainUpdatesLoop, RA_SELF);  // the members walk to their spots
  setw(D0, 0x04);
  JSR(F_05A97C, RA_SELF);  // the party faces up
  D0 = 0x05;
  JSR(Event_GetAndRunDialogue, RA_SELF);

  D7 = 119;  // the map animates, the objects stand still
  do {
    movem_push_l(0x0080);
    JSR(RunMapUpdates, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(0x0080);
  } while (DBF(D7));

  wr8(Sound_Queue, 0xE4);
  A0 = 0xFFFF0000u | Palette_Buf;
  wr16(A0 + 0x18, 0x06CE);
  wr16(A0 + 0x1A, 0x0CE0);
  JSR(VInt_Prepare, RA_SELF);
  A0 = 0xFFFF0000u | Palette_Buf;
  A1 = DominatorsFlash_ColourTbl;
  for (;;) {
    setw(D0, rd16(A1));
    A1 += 2;
    if (D0 & 0x8000) break;
    wr16(A0 + 0x18, (u16)D0);
    wr16(A0 + 0x1A, rd16(A1 + 8));  // colour 13's partner, five words on
    JSR(F_0733AC, RA_SELF);  // sixteen frames
  }
  JSR(VInt_Prepare, RA_SELF);
  setw(D0, 29);
  JSR(DoDMAPlanesLoop, RA_SELF);

  CHARACTER_FACES(7, 0x00);  // Zoru turns to the others
  CONTINUE_FROM_RESUME();
  setb(D0, 0xBB);
  JSR(EventFlags_Set, RA_SELF);
  story::clear_party_walk_bits(story::kHoldTargets | story::kVerticalFirst);
  A4 = kLeader;
  setw(D0, 0x02E0);
  setw(D1, 0x02F0);
  JSR(Event_MoveObject, RA_SELF);  // the leader steps forward alone
  D0 = 59;
  JSR(DoMainUpdatesLoop, RA_SELF);
  wr8(Field_MoveSpeed, 1);
  A4 = kLeader;
  setw(D0, rd16(A4 + FieldObj_PosX));
  setw(D1, rd16(A4 + FieldObj_PosY));
  D2 = 2;
  return Event_MoveCamera();
}
