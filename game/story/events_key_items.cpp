// Events that take items from the bag: the thief who walks up to the
// leader to his own song, spins on the spot and leaves with every penguin
// feed, and the pennant and the wood carving, each handed over (every
// copy) before the party is taken to map 0x5E.
#include "game/story/side_quest_steps.h"

namespace {

constexpr u32 kThief = story::obj_slot(14);

constexpr u8 kPenguinFeed = 0x92;
constexpr u8 kPennant = 0x94;
constexpr u8 kWoodCarving = 0x95;

}  // namespace

ORBT_ROUTINE(0735F6, Event_PenguinFeedStolen) {
  wr8(Sound_Queue, 0xFB);  // the field's song fades out
  D0 = 16;
  JSR(DoMapUpdateLoop, RA_SELF);
  wr8(Sound_Queue, 0xB3);  // the thief's song, not kept as the field's
  wr16(kThief + FieldObj_Type, 0x0368);
  wr16(kThief + FieldObj_VramTile, 0x0342);
  wr16(kThief + FieldObj_PosX, 0x0150);
  wr16(kThief + FieldObj_PosY, 0x0270);
  A4 = kThief;
  JSR(RunSingleObject, RA_SELF);
  SHOW_OBJECTS_FRAME();
  A4 = kThief;
  A0 = kLeader;
  setw(D0, rd16(A0 + FieldObj_PosX));
  setw(D1, 0x0270);
  JSR(Event_MoveObject, RA_SELF);  // to the leader's column

  // The spin: the four facings in turn, three frames each.
  A4 = kThief;
  D1 = 0;
  D7 = 19;
  do {
    movem_push_l(0x0083);  // d0, d1, d7
    setw(D0, (u16)(D1 * 4));
    JSR(Event_UpdateObjFacing, RA_SELF);
    movem_pop_l(0x0083);
    JSR(VInt_Prepare, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    D1 += 1;
    if (D1 > 3) D1 = 0;
  } while (DBF(D7));
  D0 = 0x00;
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = 29;
  JSR(DoMainUpdatesLoop, RA_SELF);

  A4 = kThief;
  setw(D0, 0x02D0);
  setw(D1, 0x0270);
  JSR(Event_MoveObject, RA_SELF);
  wr16(kThief + FieldObj_Type, 0);
  setw(D0, 0x10);
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr8(Sound_Queue, 0xFB);
  D0 = 16;
  JSR(DoMapUpdateLoop, RA_SELF);
  wr8(Sound_Queue, 0x87);  // the field's song is not recorded again
  TAKE_EVERY_COPY_OF(kPenguinFeed);
  return RTS();
}

namespace {

struct KeyItemHandover {
  u8 dialogue;
  u8 item;
  u8 temp_flag;
  u16 facing, arrangement, x, y;  // the party's entry on map 0x5E
};

constexpr KeyItemHandover kPennantHandover{0x64, kPennant, 0x1C, 0x0C, 0x10, 0x50, 0x46};
constexpr KeyItemHandover kWoodCarvingHandover{0x66, kWoodCarving, 0x1D, 0x04, 0x04, 0x38, 0x3E};

// The item handed over, the screen faded, the party moved to map 0x5E
// (from 0x54) with a fresh object table; ends with the fade-in.
u32 hand_over_key_item(ORBT_CALLER, const KeyItemHandover& h) {
  D0 = h.dialogue;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  TAKE_EVERY_COPY_OF(h.item);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  D0 = h.temp_flag;
  JSR(TempEveFlags_Set, RA_SELF);
  wr8(Sound_Queue, 0xF1);
  MAP_LOAD_BLOCK(0x005E, 0x0054, h.x, h.y, h.facing, h.arrangement);
  return Pal_FadeIn();
}

}  // namespace

ORBT_ROUTINE(0736EA, Event_Pennant) { return hand_over_key_item(SELF, kPennantHandover); }

ORBT_ROUTINE(073754, Event_WoodCarving) { return hand_over_key_item(SELF, kWoodCarvingHandover); }
