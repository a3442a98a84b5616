// King Rerur's side quest: meeting Rizaved, the king's battle once Rizaved
// has been met, and the scene after the victory, in which a person walks
// off, the leader walks up, palette line 3 takes new colours and a new
// person comes and goes.
#include "game/story/side_quest_steps.h"

namespace {

using story::talk_and_flag;

constexpr u32 kRizaved = story::obj_slot(12);
constexpr u32 kLeavingPerson = story::obj_slot(14);
constexpr u32 kNewPerson = story::obj_slot(15);

constexpr u8 kFlagRizavedMet = 0xAE;
constexpr u16 kEndOfColours = 0xFFFF;

}  // namespace

ORBT_ROUTINE(072FB4, Event_MeetingRizaved) {
  return talk_and_flag(SELF, {kRizaved, 0x3C, kFlagRizavedMet});
}

// The battle follows every time once Rizaved has been met.
ORBT_ROUTINE(072FDC, Event_KingRerur) {
  setb(D0, kFlagRizavedMet);
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) {
    D0 = 0x35;
    return Event_GetAndRunDialogue();
  }
  D0 = 0x36;
  JSR(Event_GetAndRunDialogue2, RA_SELF);
  setb(D0, 0xAF);
  JSR(EventFlags_Set, RA_SELF);
  story::request_quest_battle(0x13);
  return RTS();
}

ORBT_ROUTINE(073018, Event_KingRerurDefeated) {
  A4 = kLeavingPerson;
  setw(D0, 0x03C0);
  setw(D1, 0x01C0);
  JSR(Event_MoveObject, RA_SELF);
  wr16(kLeavingPerson + FieldObj_Type, 0);
  D0 = 0x37;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  A4 = kLeader;
  setw(D0, 0x03E0);
  setw(D1, 0x0110);
  JSR(Event_MoveCharacter, RA_SELF);
  CONTINUE_FROM_RESUME();

  // Palette line 3 on from the list's words up to its end mark (the first
  // word is always taken); the frame's palette check sends it.
  A0 = 0xFFFF0000u | (Palette_Buf + 0x60);
  A1 = RerurVictory_Colours;
  do {
    wr16(A0, rd16(A1));
    A0 += 2;
    A1 += 2;
  } while (rd16(A1) != kEndOfColours);
  JSR(VInt_Prepare, RA_SELF);

  // The new person sets itself up on its first run; its target is the
  // leader's X and, as the game writes it, 0x03E0 for Y.
  wr16(kNewPerson + FieldObj_Type, 0x0194);
  wr8(kNewPerson + FieldObj_TileBits, 0x60);
  wr16(kNewPerson + FieldObj_VramTile, 0x0202);
  wr16(kNewPerson + FieldObj_PosY, 0x01C0);
  wr16(kNewPerson + FieldObj_TargetX, rd16(kLeader + FieldObj_PosX));
  wr16(kNewPerson + FieldObj_PosX, 0x03E0);
  wr16(kNewPerson + FieldObj_TargetY, 0x03E0);
  A4 = kNewPerson;
  JSR(RunSingleObject, RA_SELF);
  SHOW_OBJECTS_FRAME();
  A4 = kNewPerson;
  setw(D0, 0x03E0);
  setw(D1, 0x0120);
  JSR(Event_MoveObject, RA_SELF);
  CONTINUE_FROM_RESUME();
  A4 = kNewPerson;
  setw(D0, 0x03E0);
  setw(D1, 0x01C0);
  JSR(Event_MoveObject, RA_SELF);
  wr16(kNewPerson + FieldObj_Type, 0);
  D0 = 0x38;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  setb(D0, 0xBA);
  return EventFlags_Set();
}
