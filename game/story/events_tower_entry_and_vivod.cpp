// The tower of anger's entrance (the party taken to map 0x02, or later a
// flash of light that keeps palette line 2 at the party's colours), the
// messages on the way to the soldiers' temple, the Sky Prism found, and
// the Vivod guards who reprimand the party on map 0x10 with a dialogue
// bank of their own.
#include "game/story/side_quest_steps.h"

namespace {

// Text `text` shown, then story flag `flag` set, after `first` (>= 0)
// when there is one; ends the event.
u32 say_then_mark(ORBT_CALLER, u8 text, int first, u8 flag) {
  D0 = text;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  if (first >= 0) {
    setb(D0, (u8)first);
    JSR(EventFlags_Set, RA_SELF);
  }
  setb(D0, flag);
  return EventFlags_Set();
}

}  // namespace

ORBT_ROUTINE(0737BE, Event_EnterAngerTower) {
  setb(D0, 0xD9);
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) {
    // Taken into the tower: a fresh map load, its song asked for without
    // becoming the field's record.
    D0 = 0x05;
    JSR(Event_GetAndRunDialogue, RA_SELF);
    wr8(Sound_Queue, 0xFB);
    JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
    MAP_LOAD_BLOCK(0x0002, 0x00FC, 0x44, 0xC2, 0x00, 0x00);
    wr8(Sound_Queue, 0x90);
    return Pal_FadeIn();
  }
  D0 = 0x06;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr8(Sound_Queue, 0xE6);
  TONE_UP_KEEPING_PARTY_COLOURS();
  D7 = 39;  // and back towards the palette kept as the target
  do {
    JSR(F_058666, RA_SELF);  // a step back towards Palette_Target
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));
  CONTINUE_FROM_RESUME();
  setb(D0, 0xE0);
  return EventFlags_Set();
}

ORBT_ROUTINE(073880, Event_SoldiersTempleCaveDialogue1) {
  return say_then_mark(SELF, 0x0E, -1, 0xC2);
}

ORBT_ROUTINE(073892, Event_SoldiersTempleCaveDialogue2) {
  return say_then_mark(SELF, 0x0F, -1, 0xC3);
}

ORBT_ROUTINE(0738A4, Event_SoldiersTempleReached) {
  return say_then_mark(SELF, 0x10, -1, 0xC4);
}

ORBT_ROUTINE(0738B6, Event_SkyPrismFound) { return say_then_mark(SELF, 0x11, 0xC9, 0xC8); }

// The party is taken to map 0x10 to the map's song, the guards speak from
// their own bank, and the bank the map keeps afterwards replaces it.
ORBT_ROUTINE(0738D2, Event_VivodGuardsReprimand) {
  wr8(Sound_Queue, 0xFB);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  MAP_LOAD_BLOCK(0x0010, 0x0000, 0x3E, 0x56, 0x00, 0x08);
  story::change_music(0x84);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = VivodGuards_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  D0 = 0x10;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  D0 = Vivod_AfterReprimandBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  return RTS();
}
