// The Devidiva bishop, who takes the air castle's item and gives another
// after the party's flight to his map, and the meeting with Daro, who
// joins as the fifth member.
#include "game/story/late_story_blocks.h"

namespace {

constexpr u8 kCastleItem = 0x8E, kBishopItem = 0x98;
constexpr u8 kCharDaro = 10;

}  // namespace

ORBT_ROUTINE(077DC6, Cutscene_DevidivaBishop) {
  SAY(0x33, Event_GetAndRunDialogue);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  WAIT_MAP(59);
  wr8(Sound_Queue, 0x9B);
  WAIT_MAP(59);
  FLY(0);
  CHANGE_MAP(0x00BF, 0x003C, 0x0026, 0, 0);
  wr8(Sound_Queue, 0x89);  // the map's own song stays recorded
  JSR(Pal_FadeIn, RA_SELF);
  WALK_LEADER_TO(0x01E0, 0x0170);
  D0 = Sothen_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  SAY(0x17, Event_GetAndRunDialogue);

  // The castle's item out of the bag (when carried), the bag packed, and
  // the bishop's item into the first empty byte. A full bag has none (the
  // answer's address is then the money's): the item is not given.
  setb(D0, kCastleItem);
  JSR(GetItem, RA_SELF);
  if (m68k.Z) wr8(A0, 0);
  JSR(ReorderInventory, RA_SELF);
  JSR(GetFreeInventorySlot, RA_SELF);
  if (m68k.Z) wr8(A0, kBishopItem);

  A0 = rd32(Map_SectionPtrs);
  JSR(F_053F14, RA_SELF);  // the map's palette set up again
  setb(D0, 0x9D);
  JSR(EventFlags_Set, RA_SELF);
  setb(D0, 0xC0);
  JSR(EventFlags_Set, RA_SELF);
  story::answer_map_shown();
  return RTS();
}

ORBT_ROUTINE(077EAC, Cutscene_MeetingDaro) {
  OPEN_SCENE();
  SHOW_PANEL(0x118);
  D0 = Ending_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  SAY_IN_CUTSCENE_WINDOW(0x00, Event_GetAndRunDialogue5);
  wr8(Party_Members + 4, kCharDaro);  // the fifth place
  D0 = kCharDaro;
  JSR(Event_AddMacro, RA_SELF);
  CHANGE_MAP(0x0000, 0x00EE, 0x0136, 0, 0);
  setb(D0, 0xC1);
  JSR(EventFlags_Set, RA_SELF);
  story::answer_reload_map();
  return RTS();
}
