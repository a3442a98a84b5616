// The dying boy: his father asking and thanking, and the healing scene, in
// which the remedy leaves the bag, the party gathers at the bed member by
// member, and the sword's effect plays while Dada is hidden.
#include "game/story/side_quest_steps.h"

namespace {

using story::talk_and_flag;

constexpr u32 kFather = story::obj_slot(12);
constexpr u32 kBoy = story::obj_slot(14);
constexpr u32 kSword = story::obj_slot(18);

constexpr u8 kFlagFatherMet = 0xA9, kFlagHealed = 0xAA;
constexpr u8 kItemRemedy = 0x8A;
constexpr u16 kSwordType = 0x0334;
constexpr u16 kSwordDone = 0xFFFF;  // the sword's mark in its work word

constexpr u8 kDada = 0;
// The gathering spots of the members the scene takes to be in the party.
struct Spot {
  u8 id;
  u16 x, y;
};
constexpr Spot kGathering[] = {
    {kDada, 0x01F0, 0x01C0}, {3, 0x01E0, 0x01A0}, {5, 0x01F0, 0x01A0}, {7, 0x0200, 0x01A0}};
// Where the fifth member, whoever it is, goes.
constexpr u16 kFifthX = 0x0210, kFifthY = 0x01A0;

constexpr u8 kHiddenBit = 1u << FieldObjFlag_Hidden;

}  // namespace

ORBT_ROUTINE(072D44, Event_DyingBoyFather) {
  return talk_and_flag(SELF, {kFather, 0x39, kFlagFatherMet});
}

ORBT_ROUTINE(072D6C, Event_FatherAfterBoyRecovery) {
  return talk_and_flag(SELF, {kFather, 0x3A, 0xAB});
}

ORBT_ROUTINE(072D94, Event_DyingBoy) {
  TURN_TO_LEADER(kBoy);
  setb(D0, kFlagHealed);
  JSR(EventFlags_Test, RA_SELF);
  if (!m68k.Z) {
    D0 = 0x3E;
    return Event_GetAndRunDialogue();
  }
  setb(D0, kFlagFatherMet);
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) {
    D0 = 0x3B;
    return Event_GetAndRunDialogue();
  }
  setb(D0, kItemRemedy);
  JSR(GetItem, RA_SELF);
  if (!m68k.Z) {
    D0 = 0x3B;
    return Event_GetAndRunDialogue();
  }
  wr8(A0, 0);
  JSR(ReorderInventory, RA_SELF);
  D0 = 0x33;
  JSR(Event_GetAndRunDialogue, RA_SELF);

  // The party gathers at the bed, each member to its own spot, the camera
  // left where it is.
  story::set_party_walk_bits(story::kNoCamera);
  for (const Spot& s : kGathering) CHARACTER_SPOT(s.id, s.x, s.y);
  SEND_FIFTH_MEMBER_TO(kFifthX, kFifthY);
  wr8(Field_MoveSpeed, 0);
  story::set_party_walk_bits(story::kHoldTargets);
  setw(D0, 149);  // 150 frames of the whole field
  JSR(DoMainUpdatesLoop, RA_SELF);
  D0 = 0x00;
  JSR(F_05A97C, RA_SELF);  // the party faces down
  CHARACTER_FACES(kDada, 0x0C);
  CONTINUE_FROM_RESUME();

  // Dada hidden while the sword's effect runs alone, once a frame, until it
  // marks its end.
  WITH_CHARACTER(kDada, wr8(A4 + FieldObj_Flags, rd8(A4 + FieldObj_Flags) | kHiddenBit));
  A4 = kSword;
  wr16(kSword + FieldObj_Type, kSwordType);
  JSR(FieldObj_DadaZavaSword, RA_SELF);
  SHOW_OBJECTS_FRAME();
  do {
    JSR(FieldObj_DadaZavaSword, RA_SELF);
    SHOW_OBJECTS_FRAME();
    A4 = kSword;
  } while (rd16(kSword + FieldObj_Work) != kSwordDone);
  WITH_CHARACTER(kDada, wr8(A4 + FieldObj_Flags, rd8(A4 + FieldObj_Flags) & (u8)~kHiddenBit));
  A4 = kSword;
  wr16(kSword + FieldObj_Type, 0);
  JSR(RunSingleObject, RA_SELF);
  SHOW_OBJECTS_FRAME();
  CONTINUE_FROM_RESUME();

  // Dada alone steps up, then the party follows the leader again.
  WITH_CHARACTER(kDada, {
    setw(D0, 0x01A0);
    setw(D1, 0x01C0);
    JSR(Event_MoveObject, RA_SELF);
  });
  story::clear_party_walk_bits(story::kHoldTargets);
  CONTINUE_FROM_RESUME();
  A4 = kLeader;
  setw(D0, 0x01A0);
  setw(D1, 0x01D0);
  JSR(Event_MoveObjectStatic, RA_SELF);
  wr8(Field_MoveSpeed, 1);
  story::clear_party_walk_bits(story::kNoCamera);
  setb(D0, kFlagHealed);
  return EventFlags_Set();
}
