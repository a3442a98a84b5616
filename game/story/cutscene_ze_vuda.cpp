// Ze Vuda returns: the leader walks to a spot, the field's first two
// palette lines fade out, a full-screen picture replaces the field while
// Ze Vuda's palette animation runs, two panel scenes follow, and the ship's
// interior takes over.
#include "game/story/late_story_blocks.h"

namespace {

constexpr u16 kPictureTile = 0x0260;

}  // namespace

ORBT_ROUTINE(078346, Cutscene_LeZiruAgain) {
  WALK_LEADER_TO(0x01F0, 0x01F0);
  wr8(Palette_StepDelay, 2);
  JSR(F_05B222, RA_SELF);  // lines 0 and 1 saved and faded to black
  WAIT_MAP(59);

  A0 = ZeVuda_PictureArt;
  setw(D0, kPictureTile);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  setw(D0, kPictureTile);
  A0 = ZeVuda_PictureMap;
  A1 = 0xFFFF0000u | Scratch_RAM;
  JSR(EniDecomp, RA_SELF);
  A0 = ZeVuda_PictureColours;
  A1 = 0xFFFF0000u | Palette_Target;
  setw(D7, 15);
  TRAP(1, RA_SELF);
  A0 = 0xFFFF0000u | (Palette_Target + 0x20);
  setw(D7, 7);
  TRAP(0, RA_SELF);  // line 1 of the target black
  D3 = 0;
  D4 = 0;
  JSR(GetPlaneAOffset, RA_SELF);  // the visible screen's top-left cell
  A1 = A0;
  A0 = 0xFFFF0000u | Scratch_RAM;
  D1 = 0x28;
  D2 = 0x1C;
  JSR(PlaneMapToRAM, RA_SELF);
  A0 = 0xFFFF0000u | PlaneBBuf;
  setw(D7, 1023);
  TRAP(0, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);

  wr8(Sound_Queue, 0xA1);
  wr8(Palette_StepDelay, 2);
  JSR(F_05B26E, RA_SELF);  // lines 0 and 1 up to the target
  CYCLE_FRAMES(180);
  JSR(F_0705D6, RA_SELF);  // Ze Vuda's palette transition
  D0 = 119;  // 120 frames
  CYCLE_FRAMES_OF_D0();

  SAY(0x0B, Event_GetAndRunDialogue);
  OPEN_SCENE();
  SHOW_PANEL(0x11B);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue3);
  wr8(Palette_StepDelay, 5);
  JSR(F_05B168, RA_SELF);  // fade to black
  wr8(Panel_Count, 0);      // the screen is rebuilt next
  WAIT_MAP(59);
  OPEN_SCENE();
  SHOW_PANEL(0x125);
  SAY_IN_CUTSCENE_WINDOW(0x0C, Event_GetAndRunDialogue5);
  D0 = 0xD6;
  JSR(EventFlags_Set, RA_SELF);
  D0 = 0xD7;
  JSR(EventFlags_Set, RA_SELF);
  return Cutscene_InsideSpaceship();
}
