// Dize: meeting her (she joins as the fifth member and the party boards
// the Vor Uzediz on the overworld), and Vuvi's revelation (the party walks
// into the next map, Dize steps aside and looks about, the narration goes
// on, and the map is entered once more).
#include "game/story/character_steps.h"
#include "game/story/cutscene_steps.h"

namespace {

constexpr u8 kCharDize = 9;
constexpr u16 kVehicleObjectType = 0x00B4;
constexpr u16 kVorUzediz = 0x0002;

// Dize looking about: a facing and the frames - 1 the field then runs.
struct Look {
  u16 facing, frames;
};
constexpr Look kLookAbout[] = {{0x04, 39}, {0x08, 9}, {0x0C, 9}, {0x08, 9}, {0x04, 59}};

}  // namespace

// Dize's words come from the bank the dusk torch event loads too. She
// takes the fifth place without an end byte after it; the map is loaded
// with the party in the Vor Uzediz, and the game mode's reload keeps the
// objects, the vehicle and the music.
ORBT_ROUTINE(077788, Cutscene_MeetingDize) {
  SHOW_PANEL(0x140);
  D0 = DuskTorch_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  D0 = 0x27;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  JSR(InitVRAMAndCRAM, RA_SELF);
  wr8(Sound_Queue, 0x92);
  JSR(Pal_FadeIn, RA_SELF);
  SHOW_PANEL(0x99);
  D0 = 0x28;
  wr8(Text_CutsceneMode, 1);
  JSR(Event_GetAndRunDialogue3, RA_SELF);
  SCENE_WAIT(59);
  PANEL(0x9B, 119);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue5);

  wr8(Party_Members + 4, kCharDize);
  D0 = kCharDize;
  JSR(Event_AddMacro, RA_SELF);
  D0 = 0xA0;
  JSR(EventFlags_Set, RA_SELF);
  MAP_LOAD_BLOCK(0x0001, 0xFFFF, 0x0174, 0x001C, 0x0000, 0x0000);
  story::change_music(0x8D);
  D0 = 0;
  A4 = kLeader;
  wr16(story::obj_slot(0) + FieldObj_Type, kVehicleObjectType);
  for (u32 n = 1; n < Party_Places; n++) wr16(story::obj_slot(n) + FieldObj_Type, (u16)D0);
  wr16(Vehicle_Mode, kVorUzediz);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | (1u << MapLoad_KeepForBattle));
  story::answer_reload_map();
  return RTS();
}

ORBT_ROUTINE(077896, Cutscene_VuviRevelation) {
  D0 = 0x2A;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  setw(D0, 29);
  JSR(DoMapUpdateLoop, RA_SELF);
  A4 = kLeader;
  WALK_TO(0x0200, 0x01E0);
  wr8(Sound_Queue, 0xDF);
  wr8(Palette_StepDelay, 2);
  JSR(F_05B168, RA_SELF);  // fade to black
  MAP_LOAD_BLOCK(0x016F, 0x016E, 0x003C, 0x004C, 0x000C, 0x0000);
  wr8(Palette_StepDelay, 2);
  JSR(F_05B1B8, RA_SELF);  // display on, fade up to the map's colours
  A4 = kLeader;
  WALK_TO(0x01E0, 0x01F0);

  // Dize steps 16 pixels right on her own, then looks about.
  WITH_CHARACTER(kCharDize, {
    setw(D0, rd16(A4 + FieldObj_PosX) + 0x10);
    setw(D1, rd16(A4 + FieldObj_PosY));
    story::set_party_walk_bits(story::kHoldTargets);
    JSR(Event_MoveCharacter, RA_SELF);
  });
  D0 = kCharDize;
  JSR(Event_GetCharacter, RA_SELF);
  const bool dize_shown = story::character_at_a4();
  for (const Look& l : kLookAbout) {
    if (dize_shown) FACE(l.facing);
    RUN_FIELD(l.frames);
  }
  WITH_CHARACTER(kCharDize, WALK_TO(0x01F0, 0x01F0));
  story::clear_party_walk_bits(story::kHoldTargets);

  D0 = 0x2F;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  PANEL(0x9E, 99);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue5);
  D0 = 0x97;
  JSR(EventFlags_Set, RA_SELF);
  MAP_LOAD_BLOCK(0x016F, 0x016E, 0x003C, 0x0048, 0x0000, 0x0008);
  story::answer_reload_map();
  return RTS();
}
