// Dora and the Vodal fort: the old man who gives the mission and thanks
// the party (he turns to the leader first), the fort's entrance and midway
// remarks, the barrier that says one thing the first time and another
// after, and the two fights (Dora's servant, the daughter's terminal) that
// the field starts once the event has returned.
#include "game/story/side_quest_steps.h"

namespace {

using story::talk_and_flag;

constexpr u32 kDoraOldMan = story::obj_slot(14);

// Story flag `flag` set and battle `battle` asked for, the map's objects
// kept for the field's return; with `text` (>= 0) shown first in a window
// that stays up until the battle screen replaces it. Ends the event with
// D0 = 1.
u32 mark_and_fight(ORBT_CALLER, int text, u8 flag, u8 battle) {
  if (text >= 0) {
    D0 = (u32)text;
    JSR(Event_GetAndRunDialogue2, RA_SELF);
  }
  setb(D0, flag);
  JSR(EventFlags_Set, RA_SELF);
  story::request_quest_battle(battle);
  return RTS();
}

}  // namespace

ORBT_ROUTINE(07311E, Event_DoraServantBattle) { return mark_and_fight(SELF, -1, 0xB2, 0x14); }

ORBT_ROUTINE(07313E, Event_DoraOldMan) {
  return talk_and_flag(SELF, {kDoraOldMan, 0x6C, 0xB3});
}

ORBT_ROUTINE(073166, Event_DoraOldManAfterMission) {
  return talk_and_flag(SELF, {kDoraOldMan, 0x6D, 0xB7});
}

ORBT_ROUTINE(07318E, Event_VodalFortEntrance) {
  return talk_and_flag(SELF, {0, 0x00, 0xB4});
}

ORBT_ROUTINE(0731A0, Event_VodalFortMidway) { return talk_and_flag(SELF, {0, 0x03, 0xB5}); }

ORBT_ROUTINE(0731B2, Event_DaughterTerminal) { return mark_and_fight(SELF, 0x04, 0xB6, 0x15); }

// The first meeting marks flag 0xB9; from then on only the second text.
ORBT_ROUTINE(0731DA, Event_VodalFortBarrier) {
  setb(D0, 0xB9);
  JSR(EventFlags_Test, RA_SELF);
  if (!m68k.Z) {
    D0 = 0x02;
    return Event_GetAndRunDialogue();
  }
  D0 = 0x01;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  setb(D0, 0xB9);
  return EventFlags_Set();
}
