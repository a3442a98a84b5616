// The ranch side story, Rocky who runs off unless the party carries his
// lure, and the people who face the party, talk and set a story flag.
#include <initializer_list>

#include "game/story/side_quest_steps.h"

namespace {

using story::obj_slot;

constexpr u32 kRanchOwner = obj_slot(12);
constexpr u8 kRockyLure = 0x91;

// Rocky's slot on the current map.
u32 rocky_slot() {
  switch (rd16(Field_MapNumber)) {
    case 0x39: return obj_slot(23);
    case 0x73: return obj_slot(19);
    default: return obj_slot(21);
  }
}

// A0 := the first record of RockyPlaceTable for the current map. The search
// has no end of its own: on a map the table does not list it reads on past
// the table, four bytes at a time, until some byte matches.
void find_rocky_place() {
  A0 = RockyPlaceTable;
  const u8 map = rd8(Field_MapNumber + 1);
  while (rd8(A0) != map) A0 += kRockyPlaceSize;
}

// The person at `who` faces the leader and talks; `flag` is set, with the
// whole of D0 loaded (story::talk_and_flag loads only its low byte).
u32 talk_and_flag(ORBT_CALLER, u32 who, u8 dialogue, u8 flag) {
  TURN_TO_LEADER(who);
  D0 = dialogue;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  D0 = flag;
  return EventFlags_Set();
}

}  // namespace

// The owner walks on his own (nothing else moves) until level with the
// leader, talks, then walks to his place by the fence as a scripted walker.
ORBT_ROUTINE(07259E, Event_RanchOwner) {
  while (rd16(kRanchOwner + FieldObj_PosX) != rd16(kLeader + FieldObj_PosX)) {
    A4 = kRanchOwner;
    JSR(FieldObj_NPCType7, RA_SELF);
    SHOW_OBJECTS_FRAME();
  }
  A4 = kRanchOwner;
  D0 = 0x00;
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = 0x20;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr16(obj_slot(20) + FieldObj_Type, 0);
  wr16(obj_slot(21) + FieldObj_Type, 0);
  A4 = kRanchOwner;
  wr16(A4 + FieldObj_Type, 0x0194);
  wr8(A4 + FieldObj_TileBits, 0x60);
  wr16(A4 + FieldObj_VramTile, 0x024D);
  wr16(A4 + FieldObj_TargetX, rd16(A4 + FieldObj_PosX));
  wr16(A4 + FieldObj_TargetY, rd16(A4 + FieldObj_PosY));
  JSR(RunSingleObject, RA_SELF);
  SHOW_OBJECTS_FRAME();
  story::set_party_walk_bits(story::kVerticalFirst);
  A4 = kRanchOwner;
  setw(D0, 0x0110);
  setw(D1, 0x02D0);
  JSR(Event_MoveObject, RA_SELF);
  D0 = 0x00;
  JSR(Event_UpdateObjFacing, RA_SELF);
  story::clear_party_walk_bits(story::kVerticalFirst);
  D0 = 0x1A;
  return EventFlags_Set();
}

ORBT_ROUTINE(072654, Event_DirvSandWormBattle) {
  D0 = 0x1B;
  JSR(EventFlags_Set, RA_SELF);
  wr8(Field_MusicID, 0x9E);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | 1u << MapLoad_NoObjects);
  story::request_battle(0x02);
  D0 = 1;
  return RTS();
}

ORBT_ROUTINE(072678, Event_RanchOwnerAfterBattle) { return talk_and_flag(SELF, obj_slot(12), 0x21, 0x1C); }
ORBT_ROUTINE(07269E, Event_RockyFound) { return talk_and_flag(SELF, obj_slot(19), 0x2C, 0x20); }

// Without the lure Rocky says his piece, runs 176 pixels to the left and is
// gone; with it every lure leaves the bag and the party is taken to his
// owner's house, where the person in slot 13 turns and talks.
ORBT_ROUTINE(0726C4, Event_CatchingRocky) {
  TURN_TO_LEADER(rocky_slot());
  setb(D0, kRockyLure);
  JSR(GetItem, RA_SELF);
  if (!m68k.Z) {
    for (u8 flag : {0x21, 0x22, 0x23}) {
      D0 = flag;
      JSR(EventFlags_Clear, RA_SELF);
    }
    find_rocky_place();
    PUSH32(A0);
    setb(D0, rd8(A0 + 1));
    JSR(Event_GetAndRunDialogue, RA_SELF);
    A4 = rocky_slot();
    wr16(A4 + FieldObj_Type, 0x02F8);
    JSR(RunSingleObject, RA_SELF);
    SHOW_OBJECTS_FRAME();
    A4 = rocky_slot();
    setw(D0, rd16(A4 + FieldObj_PosX) - 0xB0);
    setw(D1, rd16(A4 + FieldObj_PosY));
    JSR(Event_MoveObject, RA_SELF);
    wr16(rocky_slot() + FieldObj_Type, 0);
    CONTINUE_DIALOGUE();
    A0 = POP32();
    setb(D0, rd8(A0 + 2));
    return EventFlags_Set();
  }
  find_rocky_place();
  setb(D0, rd8(A0 + 3));
  JSR(Event_GetAndRunDialogue, RA_SELF);
  TAKE_EVERY_COPY_OF(kRockyLure);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  D0 = 0x24;
  JSR(EventFlags_Set, RA_SELF);
  MAP_LOAD_BLOCK(0x0065, 0x0054, 0x003C, 0x0042, 0x000C, 0x0010);
  wr8(Sound_Queue, 0x9E);
  JSR(Pal_FadeIn, RA_SELF);
  A4 = obj_slot(13);
  D0 = 0x08;
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = 0x46;
  return Event_GetAndRunDialogue();
}

ORBT_ROUTINE(072864, sub_72864) { return RTS(); }

ORBT_ROUTINE(072872, Event_RockyOwner) { return talk_and_flag(SELF, obj_slot(13), 0x5E, 0x1F); }
ORBT_ROUTINE(072898, Event_VivodDormOwner) { return talk_and_flag(SELF, obj_slot(12), 0x6C, 0x27); }
