// The two cutscenes told mostly in portrait panels that end by asking for
// a battle: the Alzvine story (the party restored and moved to map 0x24, a
// prop falling from above, item 0x8D taken from the bag) and Vezi's rescue
// (the party healed a little). Both return with the battle requested and
// the field's song set for the map loaded after it.
#include "game/story/character_steps.h"
#include "game/story/cutscene_steps.h"

namespace {

constexpr u8 kAlzvineItem = 0x8D;
constexpr u16 kRescueHeal = 0x1C;

}  // namespace

// Every open panel closed, as many as the count says now, counted down on
// D0.w; Panel_Destroy answers in D0, so the count is kept across it. The
// planes are sent once at the end, or after each panel.
#define CLOSE_ALL_PANELS(send_each)                  \
  do {                                               \
    D0 = rd8(Panel_Count);                           \
    setb(D0, D0 - 1);                                \
    do {                                             \
      PUSH32(D0);                                    \
      JSR(Panel_Destroy, RA_SELF);                   \
      if (send_each) JSR(DMAPlanes_VInt, RA_SELF);   \
      D0 = POP32();                                  \
    } while (DBF(D0));                               \
    if (!(send_each)) JSR(DMAPlanes_VInt, RA_SELF);  \
  } while (0)

namespace {

// The battle `formation` fought once the cutscene has returned, the field
// after it with `song` and without the map loader's fade-in. Answers "map
// shown" (D0 = 1, Z clear).
void battle_exit(u8 song, u8 formation) {
  wr8(Field_MusicID, song);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | 0x88);
  story::request_battle(formation);
  story::answer_map_shown();
}

}  // namespace

ORBT_ROUTINE(0741E6, Cutscene_Alzvine) {
  JSR(InitVRAMAndCRAM, RA_SELF);
  wr8(Sound_Queue, 0xFB);
  JSR(Pal_FadeIn, RA_SELF);
  PANEL(0x1A, 0x13);
  PANEL_WITH_SOUND(0x1B, 0xE6, 0x3B);
  PANEL_WITH_SOUND(0x1C, 0xE6, 9);
  PANEL_WITH_SOUND(0x1D, 0xE6, 9);
  PANEL_WITH_SOUND(0x1E, 0xE6, 0x59);
  CLOSE_ALL_PANELS(false);
  SCENE_WAIT(0x27);
  PANEL_WITH_SOUND(0x1F, 0x9E, 0x3B);
  PANEL(0x20, 0x77);
  CLOSE_ALL_PANELS(true);
  PANEL(0x21, 0x3B);
  PANEL_WITH_SOUND(0x22, 0xE6, 0x59);
  D0 = Cutscene_DialogueBankA;
  JSR(DialogueTreesToRAM, RA_SELF);
  CUTSCENE_DIALOGUE(0x67);
  // The colours the conversation's fade-out saved come back.
  A0 = 0xFFFF0000u | Palette_Target;
  story::show_palette_at_a0();
  wr8(Sound_Queue, 0xFB);
  setw(D0, 0x3B);
  JSR(DoMapUpdateLoop, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  SCENE_WAIT(0x59);
  PANEL_WITH_SOUND(0x25, 0x83, 0x3B);
  PANEL(0x26, 9);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue5);

  // Map 0x24, restored, the map objects stopped and the prop falling.
  JSR(RecoverStats, RA_SELF);
  MAP_LOAD_BLOCK(0x0024, 0x0000, 0x0044, 0x003E, 0x000C, 0x0010);
  A4 = story::obj_slot(12);
  D0 = 0;
  D7 = 6;
  do {
    wr16(A4, (u16)D0);
    A4 += FieldObj_Size;
  } while (DBF(D7));
  setw(D0, 0x03A5);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  A0 = Alzvine_PropArt;
  JSR(NemDecomp, RA_SELF);
  A1 = MapDataManagerJmpTbl;
  setw(D0, 52 * 4);
  JSR_TO(A1 + sx16(D0), RA_SELF);  // the map's set-up entry 52
  A4 = story::obj_slot(19);
  wr16(A4 + FieldObj_Type, 0x0188);
  wr16(A4 + FieldObj_AnimOffset, 0);
  wr16(A4 + FieldObj_VramTile, 0x03A5);
  wr16(A4 + FieldObj_PosX, 0x01E0);
  wr16(A4 + FieldObj_PosY, 0x00A0);
  JSR(RunSingleObject, RA_SELF);
  SHOW_OBJECTS_FRAME();
  JSR(VDP_EnableDisplay, RA_SELF);
  A4 = kLeader;
  setw(D0, 0x01E0);
  setw(D1, 0x0100);
  JSR(Event_MoveCharacter, RA_SELF);
  wr8(Field_MoveSpeed, 1);
  setw(D0, 0x01E0);
  setw(D1, 0x00A0);
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);
  wr8(Sound_Queue, 0xD9);
  A4 = story::obj_slot(19);
  D0 = 0;
  D1 = 0x00008000;  // half a pixel a frame downwards
  setw(D2, 0x003F);
  JSR(F_05A99E, RA_SELF);  // moved by its velocity for 64 frames
  setw(D0, 0x01E0);
  setw(D1, 0x00E0);
  D2 = 2;
  JSR(Event_MoveCamera, RA_SELF);
  D0 = Cutscene_DialogueBankA;
  JSR(DialogueTreesToRAM, RA_SELF);
  wr8(Text_CutsceneMode, 0);
  setb(D0, 0x68);
  JSR(Event_GetAndRunDialogue2, RA_SELF);
  wr16(story::obj_slot(19) + FieldObj_Type, 0);
  D0 = 0x33;
  JSR(EventFlags_Set, RA_SELF);
  // Item 0x8D leaves the bag. Only a slot GetItem found is emptied: when
  // the item is missing from a full bag A0 rests past the bag, on the
  // money.
  setb(D0, kAlzvineItem);
  JSR(GetItem, RA_SELF);
  if (m68k.Z) wr8(A0, 0);
  JSR(ReorderInventory, RA_SELF);
  D0 = Cutscene_DialogueBankB;
  JSR(DialogueTreesToRAM, RA_SELF);
  battle_exit(0x84, 1);
  return RTS();
}

ORBT_ROUTINE(074A7E, Cutscene_VeziRescue) {
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  wr8(Text_CutsceneMode, 1);
  setb(D0, 0x42);
  JSR(Event_GetAndRunDialogue3, RA_SELF);  // its panel stays open
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  PANEL_WITH_SOUND(0x40, 0xF5, 0x3B);
  JSR(Panel_Destroy, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  JSR(Panel_Destroy, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  SCENE_WAIT(9);
  PANEL(0x42, 0x13);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue2);

  // Each member up by 28 HP, no further than the maximum, and standing.
  A0 = 0xFFFF0000u | Party_Members;
  A1 = 0xFFFF0000u | CharStats;
  D7 = 4;
  do {
    D0 = 0;
    setb(D0, rd8(A0));
    A0 += 1;
    if (D0 & 0x80) break;
    setw(D0, (u16)((D0 & 0xFF7F) << 7));
    const u32 record = A1 + sx16(D0);
    setw(D1, rd16(record + CharStat_HP) + kRescueHeal);
    wr16(record + CharStat_HP, (u16)D1);
    if ((u16)D1 >= rd16(record + CharStat_MaxHP)) wr16(record + CharStat_HP, rd16(record + CharStat_MaxHP));
    wr8(record + CharStat_Status, 0);
  } while (DBF(D7));
  D0 = 0x42;
  JSR(EventFlags_Set, RA_SELF);
  battle_exit(0xA9, 4);
  return RTS();
}
