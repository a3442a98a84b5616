// Story events that show one text and set a story flag: two plain ones, two
// that load their own dialogue bank first (one of them also giving two
// guards a new line), and two whose text stays open for the forced battle
// that follows once the event has returned.
#include "game/story/event_steps.h"

namespace {

constexpr u32 kEzdarGuard1 = story::obj_slot(15);
constexpr u32 kEzdarGuard2 = story::obj_slot(16);
constexpr u32 kVuza = story::obj_slot(12);

// Text `text` of the loaded bank, then story flag `flag` set; ends the
// event.
u32 say_then_set_flag(ORBT_CALLER, u8 text, u8 flag) {
  D0 = text;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  setb(D0, flag);
  return EventFlags_Set();
}

}  // namespace

ORBT_ROUTINE(06FAD4, Event_KovarArrival) {
  return say_then_set_flag(SELF, 0x04, 0x86);
}

ORBT_ROUTINE(06FAE6, Event_NearDaraZuraz1) {
  return say_then_set_flag(SELF, 0x05, 0x87);
}

// The bank stays loaded until the next map load.
ORBT_ROUTINE(06FC76, Event_OutsideZovoTemple) {
  D0 = ZovoTemple_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  return say_then_set_flag(SELF, 0x06, 0x80);
}

// After the warning both guards answer with text 0x23 of the bank loaded
// last, for as long as their objects stand.
ORBT_ROUTINE(06FE1C, Event_PersistentEzdarGuards) {
  D0 = EzdarGuards_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  D0 = 0x2E;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  A0 = kEzdarGuard1;
  wr8(kEzdarGuard1 + FieldObj_Dialogue, 0x23);
  wr8(kEzdarGuard2 + FieldObj_Dialogue, 0x23);
  D0 = EzdarGuards_AfterBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  setb(D0, 0x96);
  return EventFlags_Set();
}

// The text's window stays open into the battle's transition; the map comes
// back after the battle without a fade-in.
ORBT_ROUTINE(06FAF8, Event_DaraZuraz1) {
  D0 = 0x06;
  JSR(Event_GetAndRunDialogue2, RA_SELF);
  setb(D0, 0x83);
  JSR(EventFlags_Set, RA_SELF);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | (1u << MapLoad_NoFadeIn));
  story::request_battle(9);
  return RTS();
}

// Vuza turns to the leader and the field darkens before his words; the
// battle follows with his window still open.
ORBT_ROUTINE(06FB1E, Event_Vuza) {
  A3 = kLeader;
  A4 = kVuza;
  setw(D0, rd16(A3 + FieldObj_AnimOffset) ^ 4);  // the opposite facing
  JSR(Event_UpdateObjFacing, RA_SELF);
  wr8(Palette_StepDelay, 2);
  JSR(F_05B222, RA_SELF);  // lines 0 and 1 kept as the target and darkened
  D0 = 0x48;
  JSR(Event_GetAndRunDialogue2, RA_SELF);
  D0 = 0x41;
  JSR(EventFlags_Set, RA_SELF);
  story::request_battle(3);
  return RTS();
}
