// Conversations and their consequences, without a battle: the musk cats
// and their elder, the penguin owner, the esper guards, the twin guards of
// the inner sanctuary, Zovo's illness, Dyuva, the camera's return after
// the third Dara Zuraz battle, and three dialogues that set a flag.
#include "game/story/event_steps.h"
#include "game/story/character_steps.h"

namespace {

constexpr u32 kMuskCatA = story::obj_slot(12), kMuskCatB = story::obj_slot(13);
constexpr u32 kEzdarGuardA = story::obj_slot(12), kEzdarGuardB = story::obj_slot(13);
constexpr u32 kSanctuaryGuard = story::obj_slot(12);
constexpr u32 kZovo = story::obj_slot(16);
constexpr u32 kPenguinOwner = story::obj_slot(28);

constexpr u32 kPenguinFee = 500;
// The byte two before the place where the penguin owner's text stopped
// marks the branch in which the party agreed to pay.
constexpr u8 kPaidMarker = 0x3A;
// Dyuva's text stops in front of this byte when the party learned its part.
constexpr u8 kDyuvaMarker = 0x35;
constexpr u8 kItemMuskCatGift = 0x53;

// The object turns to face the leader: the leader's facing reversed.
#define FACE_THE_LEADER(obj)                                  \
  do {                                                        \
    A3 = kLeader;                                             \
    A4 = (obj);                                               \
    setw(D0, rd16(kLeader + FieldObj_AnimOffset) ^ 4);        \
    JSR(Event_UpdateObjFacing, RA_SELF);                      \
  } while (0)

// A dialogue and a story flag set at its end.
u32 dialogue_then_flag(ORBT_CALLER, u8 dialogue, u8 flag) {
  D0 = dialogue;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  setb(D0, flag);
  return EventFlags_Set();
}

// A guard of the inner sanctuary (slot 12) turns to the leader, speaks and
// sets its flag.
u32 sanctuary_guard(ORBT_CALLER, u8 dialogue, u8 flag) {
  FACE_THE_LEADER(kSanctuaryGuard);
  return dialogue_then_flag(SELF, dialogue, flag);
}

}  // namespace

// Both musk cats say dialogue 0x1D from now on.
ORBT_ROUTINE(07069E, Event_MuskCatsGuarding) {
  D0 = 0x1C;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr8(kMuskCatA + FieldObj_Dialogue, 0x1D);
  A4 = kMuskCatA;
  wr8(kMuskCatB + FieldObj_Dialogue, 0x1D);
  setb(D0, 0x90);
  return EventFlags_Set();
}

// The elder counts the bag: a full one is refused; otherwise the gift goes
// into the first empty byte.
ORBT_ROUTINE(0706C0, Event_MuskCatElder) {
  D0 = 0;
  D1 = Inventory_Size - 1;
  A0 = 0xFFFF0000u | Inventory;
  do {
    if (rd8(A0++) != 0) setw(D0, D0 + 1);
  } while (DBF(D1));
  CMP16(D0, Inventory_Size);
  if (!m68k.C) {
    D0 = 0x2E;
    return Event_GetAndRunDialogue();
  }
  D0 = 0x2D;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  JSR(GetFreeInventorySlot, RA_SELF);  // the count above leaves one empty byte
  wr8(A0, kItemMuskCatGift);
  setb(D0, 0x91);
  return EventFlags_Set();
}

// Flag 0x8C tells the owner's text that the party has less than the fee.
// A yes that ended in the paying branch pays it, and the owner's talk
// changes. The money is unsigned: with less than the fee nothing is paid,
// so it never wraps round below 0.
ORBT_ROUTINE(070702, Event_PenguinOwner) {
  FACE_THE_LEADER(kPenguinOwner);
  setb(D0, 0x8C);
  if (rd32(Party_Money) >= kPenguinFee) {
    JSR(EventFlags_Clear, RA_SELF);
  } else {
    JSR(EventFlags_Set, RA_SELF);
  }
  D0 = 0x12;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  if (rd8(Text_YesNoResult) != 0) return RTS();
  A0 = story::resume_address();
  D0 = A0;
  if (rd8(A0 - 2) != kPaidMarker) return RTS();
  if (rd32(Party_Money) < kPenguinFee) return RTS();
  wr32(Party_Money, rd32(Party_Money) - kPenguinFee);
  A0 = kPenguinOwner;
  wr8(kPenguinOwner + FieldObj_Dialogue, 0x15);
  setb(D0, 0x8A);
  JSR(EventFlags_Set, RA_SELF);
  return RTS();
}

// The two guards face the leader; what they say, and say from then on,
// depends on how far the story has come. Without either flag they refuse
// and nothing changes.
ORBT_ROUTINE(0709A2, Event_EzdarGuardPermission) {
  FACE_THE_LEADER(kEzdarGuardA);
  FACE_THE_LEADER(kEzdarGuardB);
  setb(D0, 0x9E);
  JSR(EventFlags_Test, RA_SELF);
  u8 talk;
  if (!m68k.Z) {
    D0 = 2;
    JSR(Event_GetAndRunDialogue, RA_SELF);
    talk = 2;
  } else {
    setb(D0, 0x95);
    JSR(EventFlags_Test, RA_SELF);
    if (m68k.Z) {
      D0 = 0;
      return Event_GetAndRunDialogue();
    }
    D0 = 1;
    JSR(Event_GetAndRunDialogue, RA_SELF);
    talk = 1;
  }
  wr8(kEzdarGuardA + FieldObj_Dialogue, talk);
  A4 = kEzdarGuardA;
  wr8(kEzdarGuardB + FieldObj_Dialogue, talk);
  setb(D0, 0x1A);
  return TempEveFlags_Set();
}

// The camera comes back onto the leader at the step the dialogue left in
// D2 (the camera's pass ends whatever that step is).
ORBT_ROUTINE(070A2A, Event_DaraZuraz3Defeated) {
  D0 = 2;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  A4 = kLeader;
  setw(D0, rd16(A4 + FieldObj_PosX));
  setw(D1, rd16(A4 + FieldObj_PosY));
  JSR(Event_MoveCamera, RA_SELF);
  setb(D0, 0xC6);
  return EventFlags_Set();
}

ORBT_ROUTINE(070A4E, Event_InnerSanctGuard) { return sanctuary_guard(SELF, 0x35, 0xA2); }
ORBT_ROUTINE(070A76, Event_InnerSanctGuardBeforeDovavaru) {
  return sanctuary_guard(SELF, 0x36, 0xA3);
}

ORBT_ROUTINE(070ADA, Event_ClmCenterAfterBattle) { return dialogue_then_flag(SELF, 0x31, 0xA4); }
ORBT_ROUTINE(070B0C, Event_AfterDElmLarsBattle) { return dialogue_then_flag(SELF, 0x34, 0xA5); }
ORBT_ROUTINE(070B1E, Event_AirCastleArrival) { return dialogue_then_flag(SELF, 0x35, 0x9F); }

// Zovo, in slot 16, faces the leader. Before flag 0x9E one of three
// remarks is drawn at random (the draw's two low bits; 2 and 3 give the
// same one).
ORBT_ROUTINE(070C30, Event_ZovoSick) {
  FACE_THE_LEADER(kZovo);
  setb(D0, 0x9E);
  JSR(EventFlags_Test, RA_SELF);
  if (!m68k.Z) {
    setb(D0, 0x60);
    return Event_GetAndRunDialogue();
  }
  JSR(F_04236C, RA_SELF);  // a step of the random numbers
  switch (rd8(RNG_Byte) & 3) {
    case 0: D0 = 0x5E; break;
    case 1: D0 = 0x5F; break;
    default: D0 = 0x5D; break;
  }
  return Event_GetAndRunDialogue();
}

// Dyuva's second text once flag 0x81 is set; the flag is set when the text
// stopped in front of its marker.
ORBT_ROUTINE(070C82, Event_Dyuva) {
  setb(D0, 0x81);
  JSR(EventFlags_Test, RA_SELF);
  D0 = m68k.Z ? 0x31 : 0x32;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  A0 = story::resume_address();
  D0 = A0;
  if (rd8(A0) == kDyuvaMarker) {
    setb(D0, 0x81);
    JSR(EventFlags_Set, RA_SELF);
  }
  return RTS();
}
