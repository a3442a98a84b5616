// Events that end by asking for a forced battle, fought once the event has
// returned: seven of one shape (a dialogue or none, a story flag, the map
// load's options, the request), the air castle's false chest, which takes
// a key item away and places the party, and the tower of anger, where a
// figure pushes the leader back.
#include "game/story/event_steps.h"

namespace {

enum class Runner : u8 { None, Closes, StaysOpen };

struct ForcedBattle {
  Runner runner;
  u8 dialogue;
  u8 flag;
  u8 load_bits;  // OR-ed into Map_LoadOptions
  bool stops_music;
  u8 battle;
};

constexpr u8 kKeepObjects = 1u << MapLoad_NoObjects;
constexpr u8 kNoFadeIn = 1u << MapLoad_NoFadeIn;

void set_load_options(u8 bits) { wr8(Map_LoadOptions, rd8(Map_LoadOptions) | bits); }

u32 forced_battle(ORBT_CALLER, ForcedBattle b) {
  if (b.runner != Runner::None) {
    D0 = b.dialogue;
    if (b.runner == Runner::Closes) {
      JSR(Event_GetAndRunDialogue, RA_SELF);
    } else {
      JSR(Event_GetAndRunDialogue2, RA_SELF);
    }
  }
  setb(D0, b.flag);
  JSR(EventFlags_Set, RA_SELF);
  if (b.stops_music) wr8(Field_MusicID, 0xFE);
  set_load_options(b.load_bits);
  story::request_battle(b.battle);
  return RTS();
}

constexpr ForcedBattle kRezhad{Runner::None, 0, 0x8B, kKeepObjects, false, 0x0D};
constexpr ForcedBattle kClmCenter{Runner::None, 0, 0x92, kKeepObjects, false, 0x0B};
constexpr ForcedBattle kDElmLars{Runner::Closes, 0x33, 0x93, 0, false, 0x0C};
constexpr ForcedBattle kZedaVoul{Runner::StaysOpen, 0x36, 0x9A, kKeepObjects, false, 0x0E};
constexpr ForcedBattle kDaraZuraz2{Runner::StaysOpen, 0x3A, 0x9E, kNoFadeIn, true, 0x11};
constexpr ForcedBattle kDeVars{Runner::Closes, 0x03, 0xD4, 0, false, 0x16};
constexpr ForcedBattle kSaLevz{Runner::Closes, 0x01, 0xD2, 0, false, 0x17};

constexpr u8 kItemFakeChestKey = 0x8E;

// Where the false chest puts the party, slot by slot.
struct Spot {
  u16 x, y;
};
constexpr Spot kFakeChestSpots[Party_Places] = {
    {0x01E0, 0x0190}, {0x01F0, 0x0190}, {0x01D0, 0x0190}, {0x01F0, 0x01A0}, {0x01D0, 0x01A0}};

// The object at A4 steps D2.w + 1 frames at the whole-pixel steps of the
// anger tower's table for its facing, reversed when `back`.
#define STEP_BY_FACING(obj, frames, back)                           \
  do {                                                              \
    A4 = (obj);                                                     \
    A0 = AngerTower_StepTbl;                                        \
    setw(D2, rd16(A4 + FieldObj_AnimOffset) >> 1);                  \
    D0 = 0;                                                         \
    D1 = 0;                                                         \
    setb(D0, rd8(A0 + sx16(D2)));                                   \
    setb(D1, rd8(A0 + sx16(D2) + 1));                               \
    D0 = (u32)sx8(D0) << 16;                                        \
    D1 = (u32)sx8(D1) << 16;                                        \
    if (back) {                                                     \
      D0 = 0u - D0;                                                 \
      D1 = 0u - D1;                                                 \
    }                                                               \
    setw(D2, (frames) - 1);                                         \
    JSR(F_05A99E, RA_SELF);  /* slides by that velocity */          \
  } while (0)

}  // namespace

ORBT_ROUTINE(070A9E, Event_RezhadBattle) { return forced_battle(SELF, kRezhad); }
ORBT_ROUTINE(070ABC, Event_ClmCenterForcedBattle) { return forced_battle(SELF, kClmCenter); }
ORBT_ROUTINE(070AEC, Event_DElmLars) { return forced_battle(SELF, kDElmLars); }
ORBT_ROUTINE(070B30, Event_ZedaVoulBeforeBattle) { return forced_battle(SELF, kZedaVoul); }
ORBT_ROUTINE(070976, Event_DaraZuraz2) { return forced_battle(SELF, kDaraZuraz2); }
ORBT_ROUTINE(07144A, Event_DeVars) { return forced_battle(SELF, kDeVars); }
ORBT_ROUTINE(07146A, Event_SaLevz) { return forced_battle(SELF, kSaLevz); }

// The chest is a trap: the key item goes when the party carries it, the
// bag is packed again, and the party stands in formation facing up as the
// battle begins with the message window still open.
ORBT_ROUTINE(070B56, Event_AirCastleFakeChest) {
  D0 = 0x3C;
  JSR(Event_GetAndRunDialogue2, RA_SELF);
  setb(D0, 0xA6);
  JSR(EventFlags_Set, RA_SELF);
  setb(D0, kItemFakeChestKey);
  JSR(GetItem, RA_SELF);
  if ((D0 & 0xFF) == 0) wr8(A0, 0);
  JSR(ReorderInventory, RA_SELF);
  for (u32 n = 0; n < Party_Places; n++) {
    const u32 o = story::obj_slot(n);
    wr16(o + FieldObj_PosX, kFakeChestSpots[n].x);
    wr16(o + FieldObj_TargetX, kFakeChestSpots[n].x);
    wr16(o + FieldObj_PosY, kFakeChestSpots[n].y);
    wr16(o + FieldObj_TargetY, kFakeChestSpots[n].y);
    wr16(o + FieldObj_AnimOffset, 0);
  }
  set_load_options(kKeepObjects);
  story::request_battle(0x0F);
  return RTS();
}

// Ziri (slot 12) faces the leader and steps towards the party, the leader
// is pushed back twice as far, she steps again, and the battle follows
// with the leader put on its spot for it.
ORBT_ROUTINE(07148A, Event_AngerTowerZiri) {
  D0 = 7;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  A3 = kLeader;
  A4 = story::obj_slot(12);
  setw(D0, rd16(kLeader + FieldObj_AnimOffset) ^ 4);
  JSR(Event_UpdateObjFacing, RA_SELF);
  STEP_BY_FACING(story::obj_slot(12), 8, false);
  STEP_BY_FACING(kLeader, 16, true);
  STEP_BY_FACING(story::obj_slot(12), 8, false);
  D0 = 8;
  JSR(Event_GetAndRunDialogue2, RA_SELF);
  setb(D0, 0xE4);
  JSR(EventFlags_Set, RA_SELF);
  A4 = kLeader;
  wr16(kLeader + FieldObj_PosX, 0x01F0);
  wr16(kLeader + FieldObj_PosY, 0x01F0);
  wr16(kLeader + FieldObj_AnimOffset, 0);
  set_load_options(kKeepObjects);
  story::request_battle(0x18);
  return RTS();
}
