// Zoru joins the party: the person before the party turns to it, his
// portrait and words, then his own party object in slot 3, his place at
// the end of the roster and in every battle macro; the person is removed
// and the game mode loads the map again with the party's objects kept.
#include "game/story/cutscene_steps.h"

namespace {

constexpr u8 kCharZoru = 7;
constexpr u16 kZoruType = 0x0020;  // his party walker, set up on its first run
constexpr u16 kZoruPanel = 0x76;

}  // namespace

ORBT_ROUTINE(075FC8, Cutscene_MeetingZoru) {
  const u32 person = story::obj_slot(12), zoru = story::obj_slot(3);
  A3 = kLeader;
  A4 = person;
  setw(D0, rd16(kLeader + FieldObj_AnimOffset) ^ 0x04);  // he faces the party
  JSR(Event_UpdateObjFacing, RA_SELF);
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  PANEL(kZoruPanel, 19);
  D0 = 1;
  wr8(Text_CutsceneMode, 1);
  JSR(Event_GetAndRunDialogue5, RA_SELF);

  A4 = zoru;
  wr16(zoru + FieldObj_Type, kZoruType);
  wr16(zoru + FieldObj_PosX, 0x01F0);
  wr16(zoru + FieldObj_PosY, 0x00C0);
  JSR(RunSingleObject, RA_SELF);
  SHOW_OBJECTS_FRAME();

  // His place right after the last member; no end byte is written.
  JSR(CalcPartyNumber, RA_SELF);
  A0 = 0xFFFF0000u | Party_Members;
  wr8(A0 + sx16(D0), kCharZoru);
  D0 = kCharZoru;
  JSR(Event_AddMacro, RA_SELF);
  A0 = person;
  setw(D7, 15);
  TRAP(0, RA_SELF);
  D0 = 0x70;
  JSR(EventFlags_Set, RA_SELF);
  story::answer_reload_map();
  return RTS();
}
