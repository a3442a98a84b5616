// Dada alone at the top of the Anger tower and the party back on leaving,
// the battle with Rozudirar fought once, and Duzo's talk with the healing.
#include "game/story/cutscene_steps.h"

ORBT_ROUTINE(071E56, Event_DuzoHealingDada) {
  D0 = 0x2B;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  JSR(Event_Recovery, RA_SELF);
  return RTS();
}

// The party is kept aside and Dada, alone, is healed before the top map
// loads; the camera shows the scene and comes back down to him.
ORBT_ROUTINE(0721CC, Event_AngerTowerTop) {
  wr32(Party_MembersSaved, rd32(Party_Members));
  wr8(Party_MembersSavedFifth, rd8(Party_Members + 4));
  wr32(Party_Members, 0x00FFFFFF);
  wr8(Party_Members + 4, 0xFF);
  JSR(RecoverStats, RA_SELF);
  wr8(Sound_Queue, 0xDF);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  MAP_LOAD_BLOCK(0x00FE, 0x00FD, 0x0038, 0x004C, 0x0004, 0x0000);
  setw(D0, 0x01F0);
  setw(D1, 0x01D0);
  D2 = 8;
  JSR(Event_MoveCamera, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  wr8(Sound_Queue, 0xAB);
  D0 = 59;
  JSR(DoMapUpdateLoop, RA_SELF);
  setw(D0, 0x01C0);
  setw(D1, 0x0260);
  D2 = 2;
  JSR(Event_MoveCamera, RA_SELF);
  return RTS();
}

// The five saved places come back exactly as they were kept.
ORBT_ROUTINE(072262, Event_AngerTowerExitTop) {
  wr32(Party_Members, rd32(Party_MembersSaved));
  wr8(Party_Members + 4, rd8(Party_MembersSavedFifth));
  wr8(Sound_Queue, 0xDF);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  MAP_LOAD_BLOCK(0x00FD, 0x00FE, 0x0038, 0x0048, 0x0004, 0x0000);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = 0xE1;
  JSR(EventFlags_Test, RA_SELF);
  if (!m68k.Z) {
    D0 = 0xE7;
    return EventFlags_Set();
  }
  wr8(Sound_Queue, 0x9A);
  return RTS();
}

// Flag 0x0B makes the battle happen once.
ORBT_ROUTINE(0722D2, Event_RozudirarBattle) {
  D0 = 0x0B;
  JSR(EventFlags_Test, RA_SELF);
  if (!m68k.Z) return RTS();
  D0 = 0x0B;
  JSR(EventFlags_Set, RA_SELF);
  story::request_battle(0x00);
  D0 = 1;
  return RTS();
}
