// The air castle found, and the aftermath of the fight with Zuzerez: the
// party is given the castle's item, flies to the second world and lands on
// map 0x0162, where a dialogue of another block is spoken in the field's
// own window.
#include "game/story/late_story_blocks.h"

namespace {

constexpr u8 kCastleItem = 0x8E;

}  // namespace

ORBT_ROUTINE(077A2E, Cutscene_FindingAirCastle) {
  OPEN_SCENE();
  SHOW_PANEL(0x18A);
  SAY_IN_CUTSCENE_WINDOW(0x18, Event_GetAndRunDialogue5);
  setb(D0, 0x99);
  JSR(EventFlags_Set, RA_SELF);
  return Cutscene_InsideSpaceship();
}

ORBT_ROUTINE(077A68, Cutscene_ZuzerezDefeated) {
  OPEN_SCENE();
  SHOW_PANEL(0x107);
  SAY_IN_CUTSCENE_WINDOW(0x38, Event_GetAndRunDialogue3);
  SCENE_WAIT(0x77);
  JSR(Panel_Destroy, RA_SELF);
  JSR(Panel_Destroy, RA_SELF);
  JSR(Panel_Destroy, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  JSR(InitVRAMAndCRAM, RA_SELF);
  // The song started three times, 40 and 20 frames apart.
  wr8(Sound_Queue, 0xAD);
  SCENE_WAIT(39);
  wr8(Sound_Queue, 0xAD);
  SCENE_WAIT(19);
  wr8(Sound_Queue, 0xAD);
  SHOW_PANEL(0x10A);
  JSR(Pal_FadeIn, RA_SELF);
  SCENE_WAIT(239);
  wr8(Sound_Queue, 0x99);
  JSR(VInt_Prepare, RA_SELF);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue5);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  WAIT_MAP(59);

  // The item into the first empty bag byte. A full bag has none, and the
  // byte past the bag is the money's: the item is then not given.
  A0 = 0xFFFF0000u | Inventory;
  const u32 bag_end = A0 + Inventory_Size;
  while (A0 < bag_end) {
    const u8 item = rd8(A0);
    A0 += 1;
    if (item == 0) {
      wr8(A0 - 1, kCastleItem);
      break;
    }
  }

  WAIT_MAP(59);
  FLY(1);
  CHANGE_MAP(0x0162, 0x004E, 0x002C, 0x0004, 0x0004);
  story::change_music(0x93);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = 0x1EF130;
  JSR(DialogueTreesToRAM, RA_SELF);
  D0 = 0x39;
  wr8(Text_CutsceneMode, 0);  // in the field's message window
  JSR(Event_GetAndRunDialogue, RA_SELF);
  D0 = DuskTorch_AfterTheftBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  story::answer_map_shown();
  return RTS();
}
