// Steps the side quests' events repeat: a person turning to the leader,
// a text followed by a story flag, the field song changed only when it
// differs, the forced battle answered to the event routine, the stopped
// text resumed, an item taken from the bag and the fifth member sent to
// a spot.
#pragma once

#include <initializer_list>

#include "game/story/character_steps.h"
#include "game/story/cutscene_steps.h"
#include "game/story/event_steps.h"

namespace story {

// A talking event's shape: the person in `face_slot` (an address from
// obj_slot, or 0 for none) turns to the leader, text `text` of the loaded
// bank is shown, and story flag `flag` is set.
struct TalkAndFlag {
  u32 face_slot;
  u8 text;
  u8 flag;
};

// The request of a forced battle fought once the event has returned, as
// the side quests make it: the map load keeps the object table (bit 3 of
// its options), the formation and its request bit, and D0.l = 1 with Z
// clear for the event routine.
inline void request_quest_battle(u8 formation) {
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | (1u << MapLoad_NoObjects));
  request_battle(formation);
  answer_map_shown();
}

}  // namespace story

// The person in `obj` turns to face the leader: the leader's facing with
// bit 2 flipped (A3 = the leader, A4 = the person afterwards).
#define TURN_TO_LEADER(obj)                                              \
  do {                                                                   \
    A3 = kLeader;                                                        \
    A4 = (obj);                                                          \
    setw(D0, rd16(kLeader + FieldObj_AnimOffset) ^ 4);                   \
    JSR(Event_UpdateObjFacing, RA_SELF);                                 \
  } while (0)

// The field's song becomes `song`, requested only when it is another one.
#define QUEST_SONG(song)                          \
  do {                                            \
    if (rd8(Field_MusicID) != (song)) {           \
      setb(D0, (song));                           \
      story::change_music((song));                \
    }                                             \
  } while (0)

namespace story {

// Runs a TalkAndFlag row; ends the event.
inline u32 talk_and_flag(ORBT_CALLER, TalkAndFlag t) {
  if (t.face_slot != 0) TURN_TO_LEADER(t.face_slot);
  D0 = t.text;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  setb(D0, t.flag);
  return EventFlags_Set();
}

}  // namespace story

// The stopped text goes on, D0 holding its address as A0 does.
#define CONTINUE_FROM_RESUME()          \
  do {                                  \
    D0 = story::resume_address();       \
    CONTINUE_DIALOGUE();                \
  } while (0)

// Every copy of item `item` leaves the bag, which is packed after each;
// with none carried nothing happens.
#define TAKE_EVERY_COPY_OF(item)             \
  do {                                       \
    for (;;) {                               \
      setb(D0, (item));                      \
      JSR(GetItem, RA_SELF);                 \
      if (!m68k.Z) break;                    \
      wr8(A0, 0);                            \
      JSR(ReorderInventory, RA_SELF);        \
    }                                        \
  } while (0)

// The fifth member, whoever it is (the first of characters 2, 4, 6, 8, 9
// and 10 in the party), is sent to (x, y); A4 is left on its object, or as
// the last search left it when none is in the party.
#define SEND_FIFTH_MEMBER_TO(x, y)                   \
  do {                                               \
    for (u8 fifth_id : {2, 4, 6, 8, 9, 10}) {        \
      D0 = fifth_id;                                 \
      JSR(Event_GetCharacter, RA_SELF);              \
      if (!m68k.N) {                                 \
        story::set_target(A4, (x), (y));             \
        break;                                       \
      }                                              \
    }                                                \
  } while (0)
