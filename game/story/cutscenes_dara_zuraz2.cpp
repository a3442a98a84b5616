// The second fight with Dara Zuraz won: the aftermath in portrait panels
// with a rumble, Dize leaves the party, and the party is put back on the
// overworld with a new song.
#include "game/story/late_story_blocks.h"

namespace {

constexpr u8 kCharDize = 9;

}  // namespace

ORBT_ROUTINE(077BDA, Cutscene_DaraZuraz2Defeated) {
  OPEN_SCENE();
  SHOW_PANEL(0x10E);
  wr8(Sound_Queue, 0xAD);
  SCENE_WAIT(0);
  // The stone slab rumbles five times, eight frames apart.
  for (int i = 0; i < 4; ++i) {
    wr8(Sound_Queue, 0xDD);
    SCENE_WAIT(7);
  }
  wr8(Sound_Queue, 0xDD);
  SHOW_PANEL(0x10F);
  SAY_IN_CUTSCENE_WINDOW(0x3B, Event_GetAndRunDialogue3);
  SHOW_PANEL(0x110);
  wr8(Sound_Queue, 0x9D);
  SCENE_WAIT(59);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue3);
  JSR(Panel_Destroy, RA_SELF);
  JSR(Panel_Destroy, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  SCENE_WAIT(59);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue5);
  WAIT_MAP(39);

  OPEN_SCENE();
  SHOW_PANEL(0x116);
  wr8(Sound_Queue, 0xAD);
  SCENE_WAIT(119);
  wr8(Sound_Queue, 0xA9);
  SCENE_WAIT(0);
  SHOW_PANEL(0xA8);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue5);
  setb(D0, 0xA1);
  JSR(EventFlags_Set, RA_SELF);
  LEAVE_PARTY(kCharDize);
  wr8(Sound_Queue, 0xFB);  // the music fades out
  WAIT_MAP(19);
  story::change_music(0x9D);
  CHANGE_MAP(0x0001, 0x0174, 0x000E, 0, 0);
  story::answer_reload_map();
  return RTS();
}
