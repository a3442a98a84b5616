// The carnivorous trees and Dize's rescue: both start battle 0x0A. A party
// that arrives in a vehicle is first taken out of it at the vehicle's place
// (without the getting-off event's ground test, refusal or map song), the
// trees' dialogue bank is loaded and a line is spoken; then the whole party
// is pushed 32 pixels down.
#include "game/story/event_steps.h"

namespace {

constexpr u8 kTreesBattle = 0x0A;
constexpr u8 kTreesSong = 0x99;
constexpr u8 kSongSavingDize = 0xA9;

}  // namespace

// The party out of its vehicle: `sound` is requested a frame after the
// stop; the members' objects come back where the vehicle stands, facing
// its way, with the party's colours.
#define LEAVE_VEHICLE(sound)                                            \
  do {                                                                  \
    wr8(Sound_Queue, 0xFD);                                             \
    D0 = 0;                                                             \
    JSR(DoMapUpdateLoop, RA_SELF);                                      \
    wr8(Sound_Queue, (sound));                                          \
    JSR(Field_BuildSprites, RA_SELF);                                   \
    JSR(VInt_Prepare, RA_SELF);                                         \
    PARTY_COLOURS_TO_LINE2();                                           \
    A3 = kLeader;                                                       \
    A0 = 0xFFFF0000u | Party_Members;                                   \
    A1 = Vehicle_MemberTypeTbl;                                         \
    A2 = kLeader;                                                       \
    D0 = 0;                                                             \
    for (u32 n = 0; n < Party_Places; n++) {                            \
      setb(D0, rd8(A0++));                                              \
      if ((D0 & 0xFF) == 0xFF) break;                                   \
      story::member_walker_at_a2();                                     \
    }                                                                   \
    wr16(Vehicle_Mode, 0);                                              \
    D0 = 0;                                                             \
    JSR(Field_UpdateObjects, RA_SELF);                                  \
    JSR(VInt_Prepare, RA_SELF);                                         \
    D0 = DuskTorch_DialogueBank;                                        \
    JSR(DialogueTreesToRAM, RA_SELF);                                   \
    D0 = 0x34;                                                          \
    JSR(Event_GetAndRunDialogue, RA_SELF);                              \
  } while (0)

// Every member's Y word 32 pixels below the leader's; X and the targets
// stay.
#define PUSH_PARTY_DOWN()                                               \
  do {                                                                  \
    A4 = kLeader;                                                       \
    setw(D1, rd16(A4 + FieldObj_PosY) + 0x20);                          \
    JSR(CalcPartyNumber, RA_SELF);                                      \
    for (u32 n = 0; n < (D0 & 0xFFFF); n++)                             \
      wr16(A4 + FieldObj_Size * n + FieldObj_PosY, (u16)D1);            \
  } while (0)

// The song is only noted for the map load after the battle.
ORBT_ROUTINE(070774, Event_CarnivorousTrees) {
  wr8(Field_MusicID, kTreesSong);
  if (rd16(Vehicle_Mode) != 0) LEAVE_VEHICLE(0xA9);
  PUSH_PARTY_DOWN();
  story::request_battle(kTreesBattle);
  return RTS();
}

// Dize calls out from her portrait; the message window and the panel stay
// open into the battle.
ORBT_ROUTINE(070856, Event_SavingDize) {
  if (rd16(Vehicle_Mode) != 0) {
    wr8(Field_MusicID, kTreesSong);
    LEAVE_VEHICLE(0xFB);
  }
  wr8(Sound_Queue, kSongSavingDize);
  D0 = 0;
  JSR(DoMapUpdateLoop, RA_SELF);
  setw(D0, 0x98);
  JSR(Panel_Create, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  D0 = DuskTorch_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  D0 = 0x26;
  JSR(Event_GetAndRunDialogue2, RA_SELF);
  PUSH_PARTY_DOWN();
  setb(D0, 0x95);
  JSR(EventFlags_Set, RA_SELF);
  story::request_battle(kTreesBattle);
  return RTS();
}
