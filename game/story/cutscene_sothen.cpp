// The first arrival at the third planet, played in place of the space view
// once the story has reached it: three portrait panels, a conversation
// from the planet's own dialogue bank, a white flash and, between two
// pieces of the text, a short animation of nine colours. Setting flag 0xD0
// makes it play once.
#include "game/story/cutscene_steps.h"
#include "game/story/ending.h"

namespace {

constexpr u8 kFlagThirdPlanetSeen = 0xD0;

}  // namespace

ORBT_ROUTINE(07818E, Cutscene_Sothen) {
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  SHOW_PANEL(0x18B);
  SCENE_WAIT(29);
  SHOW_PANEL(0x18F);
  D0 = Sothen_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  D0 = 0x16;
  wr8(Text_CutsceneMode, 1);
  JSR(Event_GetAndRunDialogue3, RA_SELF);
  SHOW_PANEL(0x190);
  SCENE_WAIT(19);
  // The white flash, back from white with sound 0xE6.
  A0 = 0xFFFF0000u | Palette_Buf;
  A1 = 0xFFFF0000u | Palette_Target;
  setw(D7, 63);
  TRAP(1, RA_SELF);
  ENDING_TONE_UP(30);
  wr8(Sound_Queue, 0xE6);
  ENDING_TONE_BACK(30);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue3);
  SCENE_WAIT(59);
  JSR(Panel_Destroy, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue3);
  JSR(F_078296, RA_SELF);  // the colour animation
  CONTINUE_IN_CUTSCENE(Event_RunDialogue5);
  setb(D0, kFlagThirdPlanetSeen);
  JSR(EventFlags_Set, RA_SELF);
  story::answer_reload_map();
  return RTS();
}

// Colours 7-15 of line 1 stepped through the table: each step's nine
// colours held for its count + 1 frames, until the count 0xFF.
ORBT_ROUTINE(078296, sub_78296) {
  A0 = Sothen_FrameCounts;
  A1 = 0xFFFF0000u | (Palette_Buf + 0x2E);
  D7 = 0;
  for (;;) {
    D0 = rd8(A0);
    A0 += 1;
    if (D0 == 0xFF) return RTS();
    A2 = A1;
    A3 = Sothen_Colours + sx16(D7);
    D6 = 8;
    do {
      wr16(A2, rd16(A3));
      A2 += 2;
      A3 += 2;
    } while (DBF(D6));
    do {
      JSR(VInt_Prepare, RA_SELF);
    } while (DBF(D0));
    setw(D7, D7 + 0x12);
  }
}
