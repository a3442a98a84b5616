// The reunion before the last part of the story: two walks, a panel scene,
// the flight to destination 0 and five map objects gathering round the
// leader, a second panel scene, and new equipment for the five who do not
// travel with the party, with their statistics and elements recomputed.
#include "game/story/late_story_blocks.h"

namespace {

constexpr u16 kReunionMap = 0x00BF;
constexpr u32 kEquipment = 0x4C;  // a record's four equipment bytes

struct Target {
  u32 slot;
  u16 x, y;
};
constexpr Target kGathering[] = {
    {12, 0x01F0, 0x0190}, {13, 0x01F0, 0x0180}, {14, 0x01E0, 0x01C0},
    {15, 0x01D0, 0x01B0}, {16, 0x01F0, 0x01B0},
};

struct Outfit {
  u8 id;
  u32 items;  // slot 1 in the high byte
};
constexpr Outfit kOutfits[] = {
    {2, 0x7188A07C},  // Vido
    {4, 0x78006867},  // Duro
    {6, 0x7900706F},  // Zedo
    {8, 0x62006A59},  // Zovo
    {9, 0x5D656959},  // Dize
};

}  // namespace

ORBT_ROUTINE(078A7C, Cutscene_Reunion) {
  WALK_LEADER_TO(0x01E0, 0x01C0);
  wr32(story::obj_slot(12) + FieldObj_TargetX, 0x01E001B0);
  A4 = story::obj_slot(13);
  setw(D0, 0x01F0);
  setw(D1, 0x01B0);
  JSR(Event_MoveObjectStatic, RA_SELF);
  WAIT_MAP(39);
  OPEN_SCENE();
  SHOW_PANEL(0x13D);
  SAY_IN_CUTSCENE_WINDOW(0x00, Event_GetAndRunDialogue5);
  WAIT_MAP(59);
  wr8(Sound_Queue, 0x9B);
  WAIT_MAP(59);
  FLY(0);
  CHANGE_MAP(kReunionMap, 0x003C, 0x0024, 0, 0);
  story::change_music(0x89);
  JSR(Pal_FadeIn, RA_SELF);
  for (const Target& t : kGathering) {
    A4 = story::obj_slot(t.slot);
    wr16(A4 + FieldObj_TargetX, t.x);
    wr16(A4 + FieldObj_TargetY, t.y);
  }
  WALK_LEADER_TO(0x01E0, 0x0190);
  WAIT_MAP(39);
  OPEN_SCENE();
  PANEL(0x13F, 59);
  SHOW_PANEL(0x13E);
  SAY_IN_CUTSCENE_WINDOW(0x01, Event_GetAndRunDialogue5);
  D0 = 0xDA;
  JSR(EventFlags_Set, RA_SELF);
  CHANGE_MAP(kReunionMap, 0x003C, 0x0036, 0, 0);

  // The former items are not returned to the bag.
  for (const Outfit& o : kOutfits) {
    A0 = story::char_record(o.id);
    wr32(A0 + kEquipment, o.items);
    A3 = A0 + kEquipment;
    JSR(UpdateCharModStats, RA_SELF);
    A0 = story::char_record(o.id);
    JSR(UpdateCharElems, RA_SELF);
  }
  story::answer_reload_map();
  return RTS();
}
