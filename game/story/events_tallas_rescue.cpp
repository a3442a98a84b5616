// Tallas's rescue from the Morvad hole: his mother asking and thanking,
// the party entering the hole, the Fract Ooze's battle, and Tallas walking
// out on his own path.
#include "game/story/side_quest_steps.h"

namespace {

using story::talk_and_flag;

constexpr u32 kMother = story::obj_slot(12);
constexpr u32 kTallas = story::obj_slot(14);

constexpr u16 kWalkerType = 0x02FC;  // walks to its target while an event runs
constexpr u8 kSongAfterRescue = 0x8A;

// Tallas's path out; the first point twice (its second walk is one frame).
struct Point {
  u16 x, y;
};
constexpr Point kTallasPath[] = {{0x0610, 0x02D0}, {0x0610, 0x02D0}, {0x0610, 0x0320},
                                 {0x0670, 0x0320}, {0x0670, 0x0300}, {0x05F0, 0x0300},
                                 {0x05F0, 0x0390}};

}  // namespace

ORBT_ROUTINE(072AD0, Event_TallasMom) {
  return talk_and_flag(SELF, {kMother, 0x2D, 0x2D});
}

ORBT_ROUTINE(072AF6, Event_TallasMomAfterRescue) {
  return talk_and_flag(SELF, {kMother, 0x2E, 0x3C});
}

ORBT_ROUTINE(072B1C, Event_InsideMorvadHole) {
  return talk_and_flag(SELF, {0, 0x24, 0x2E});
}

// The text stays in its window, which the battle's screen replaces.
ORBT_ROUTINE(072B2C, Event_FractOozeFound) {
  D0 = 0x2F;
  JSR(Event_GetAndRunDialogue2, RA_SELF);
  setb(D0, 0x2F);
  JSR(EventFlags_Set, RA_SELF);
  story::request_quest_battle(7);
  return RTS();
}

// Tallas becomes a walker that sets itself up at once, walks his path
// alone (every other object waits) and is removed at its end. The field's
// song is noted as the one after the rescue without being requested.
ORBT_ROUTINE(072B52, Event_TallasRescued) {
  D0 = 0x27;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  A4 = kTallas;
  wr16(kTallas + FieldObj_Type, kWalkerType);
  JSR(RunSingleObject, RA_SELF);
  SHOW_OBJECTS_FRAME();
  for (const Point& p : kTallasPath) {
    A4 = kTallas;
    setw(D0, p.x);
    setw(D1, p.y);
    JSR(Event_MoveObject, RA_SELF);
  }
  wr16(kTallas + FieldObj_Type, 0);
  wr8(Field_MusicID, kSongAfterRescue);
  setb(D0, 0x3E);
  return EventFlags_Set();
}
