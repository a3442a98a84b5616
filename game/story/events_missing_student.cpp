// The missing student's side quest: the student found (he looks around,
// the party is taken to another map), the old man who takes the item the
// party brings, and the student seen in bed afterwards.
#include "game/story/side_quest_steps.h"

namespace {

constexpr u32 kStudent = story::obj_slot(16);
constexpr u32 kOldMan = story::obj_slot(13);
constexpr u32 kStudentInBed = story::obj_slot(14);

constexpr u8 kFlagSearchOn = 0x27, kFlagFound = 0x28, kFlagItemGiven = 0x29, kFlagInBed = 0x2A;
constexpr u8 kItemForOldMan = 0x93;
constexpr u8 kMusicFadeOut = 0xFB;

// The student's look around: facing, then that many frames + 1 of map
// updates.
struct Look {
  u8 facing;
  u8 wait;
};
constexpr Look kLooks[] = {{0x00, 9}, {0x08, 9}, {0x04, 9}, {0x0C, 9},
                           {0x00, 9}, {0x08, 9}, {0x00, 29}};

}  // namespace

// The music fades over 15 frames of map updates before the song changes.
#define FADE_MUSIC_OUT()                  \
  do {                                    \
    wr8(Sound_Queue, kMusicFadeOut);      \
    D0 = 14;                              \
    JSR(DoMapUpdateLoop, RA_SELF);        \
  } while (0)

// Found while the search is on: he looks around, the screen and the music
// fade, and the party stands on map 0x71. Nothing stops it playing again
// while the search flag stays set.
ORBT_ROUTINE(0728BE, Event_MissingStudentFound) {
  TURN_TO_LEADER(kStudent);
  D0 = kFlagSearchOn;
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) {
    D0 = 0x52;
    return Event_GetAndRunDialogue();
  }
  D0 = 0x4C;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  A4 = kStudent;
  for (const Look& l : kLooks) {
    D0 = l.facing;
    JSR(Event_UpdateObjFacing, RA_SELF);
    D0 = l.wait;
    JSR(DoMapUpdateLoop, RA_SELF);
  }
  D0 = 0x4D;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  FADE_MUSIC_OUT();
  QUEST_SONG(0x82);
  JSR(VInt_Prepare, RA_SELF);
  D0 = kFlagFound;
  JSR(EventFlags_Set, RA_SELF);
  MAP_LOAD_BLOCK(0x0071, 0x0068, 0x0048, 0x0038, 0x0004, 0x0004);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = 0x53;  // a text of the new map's bank
  return Event_GetAndRunDialogue();
}

// The old man takes the first copy of the item from the bag, whenever the
// party carries one.
ORBT_ROUTINE(0729E4, Event_OldManNearMissingStudent) {
  TURN_TO_LEADER(kOldMan);
  setw(D0, kItemForOldMan);
  JSR(GetItem, RA_SELF);
  if (!m68k.Z) {
    D0 = 0x53;
    return Event_GetAndRunDialogue();
  }
  wr8(A0, 0);
  JSR(ReorderInventory, RA_SELF);
  D0 = 0x4F;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  D0 = kFlagItemGiven;
  return EventFlags_Set();
}

// Once the item has been handed over: the screen and the music fade, the
// screen comes back before the party is moved to map 0x18.
ORBT_ROUTINE(072A26, Event_MissingStudentInBed) {
  TURN_TO_LEADER(kStudentInBed);
  D0 = kFlagItemGiven;
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) {
    D0 = 0x50;
    return Event_GetAndRunDialogue();
  }
  D0 = 0x54;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  FADE_MUSIC_OUT();
  QUEST_SONG(0x9E);
  JSR(Pal_FadeIn, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  D0 = kFlagInBed;
  JSR(EventFlags_Set, RA_SELF);
  MAP_LOAD_BLOCK(0x0018, 0x0010, 0x005A, 0x0036, 0x0004, 0x0004);
  D0 = 0x5B;  // a text of the new map's bank
  return Event_GetAndRunDialogue();
}
