// The picture story: the party talks on map 0x3F; a long story told with
// portrait panels and four narration windows, all one continued text; then
// the party is healed and, on map 0x39, a person and Vido walk away and
// Dada walks up. The cutscene loads its maps itself and answers "map
// shown". A member it names but who is not in the party takes none of its
// steps: nothing is written through an object that was not found.
#include "game/story/character_steps.h"
#include "game/story/cutscene_steps.h"
#include "game/kernel/sound_driver.h"
#include "game/story/narration_window.h"

namespace {

using story::obj_slot;
using story::place;

constexpr u8 kCharDada = 0, kCharDuzo = 3, kCharDuro = 4, kCharZiva = 5, kCharZedo = 6;

}  // namespace

#define TURN_SLOT(obj, facing)     \
  do {                             \
    A4 = (obj);                    \
    FACE(facing);                  \
  } while (0)

#define MEMBER_FACES(id, facing) WITH_MEMBER_FOUND(id, FACE(facing))

#define FIGURE_ART(art)                                \
  do {                                                 \
    A0 = (art);                                        \
    setw(D0, 0x02B8);                                  \
    JSR(LoadVRAMAddressFromTileNumber, RA_SELF);       \
    JSR(NemDecomp, RA_SELF);                           \
  } while (0)

ORBT_ROUTINE(075200, Cutscene_ZycoWand) {
  // Scene 1, map 0x3F: the party gathers and talks.
  NEW_SCREEN();
  CUTSCENE_DIALOGUE(5);
  MAP_LOAD_BLOCK(0x003F, 0x003E, 0x0046, 0x0044, 0x000C, 0x0000);
  A4 = obj_slot(12);
  wr8(A4 + FieldObj_TileBits, 0x40);
  setw(D0, 59);
  JSR(DoMapUpdateLoop, RA_SELF);
  wr8(Sound_Queue, 0xA4);
  JSR(Pal_FadeIn, RA_SELF);
  WITH_MEMBER_FOUND(kCharDuro, story::set_target(A4, 0x01E0, 0x0200));
  WITH_MEMBER_FOUND(kCharZiva, story::set_target(A4, 0x01F0, 0x01E0));
  WITH_MEMBER_FOUND(kCharZedo, story::set_target(A4, 0x01E0, 0x0200));
  WITH_MEMBER_FOUND(kCharDuzo, story::set_target(A4, 0x01E0, 0x01F0));
  WITH_MEMBER_FOUND(kCharDada, {
    setw(D0, 0x01E0);
    setw(D1, 0x01E0);
    story::set_party_walk_bits(story::kHoldTargets);  // cleared in scene 3
    JSR(Event_MoveCharacter, RA_SELF);
  });
  WITH_MEMBER_FOUND(kCharDuro, MOVE_TO(Event_MoveObject, 0x01D0, 0x0200));
  MEMBER_FACES(kCharDada, 0x0C);
  MEMBER_FACES(kCharDuro, 0x04);
  MEMBER_FACES(kCharZiva, 0x0C);
  MEMBER_FACES(kCharZedo, 0x04);
  MEMBER_FACES(kCharDuzo, 0x0C);
  D0 = ZiriWounded_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  wr8(Text_CutsceneMode, 0);
  D0 = 0x2E;
  JSR(Event_GetAndRunDialogue, RA_SELF);

  // Scene 2: the picture story, one text continued from window to window.
  A0 = 0xFFFF0000u | Palette_Buf;
  setw(D7, 31);
  TRAP(0, RA_SELF);
  wr8(Palette_DMA_Flag, 1);
  JSR(VInt_Prepare, RA_SELF);
  JSR(ClearSpriteTableBuf, RA_SELF);
  NEW_SCREEN();
  PANEL(0x56, 89);
  PANEL(0x57, 19);
  NARRATION_CONTINUE();
  NARRATION_CLOSE();
  FADE_TO_BLACK(5);
  JSR(Panel_DestroyAll, RA_SELF);
  NEW_SCREEN();
  SCENE_WAIT(59);
  PANEL(0x5A, 39);
  PANEL(0x5B, 9);
  NARRATION_CONTINUE();
  PANEL(0x5D, 39);
  PANEL(0x5E, 119);
  FADE_TO_BLACK(9);
  JSR(Panel_DestroyAll, RA_SELF);
  NARRATION_CLOSE();
  setw(D0, 89);
  JSR(DoMapUpdateLoop, RA_SELF);
  NEW_SCREEN();
  PANEL(0x60, 59);
  PANEL(0x61, 39);
  PANEL(0x62, 79);
  PANEL(0x63, 39);
  PANEL(0x64, 299);
  FADE_TO_BLACK(9);
  JSR(Panel_DestroyAll, RA_SELF);
  NEW_SCREEN();
  PANEL(0x65, 59);
  PANEL(0x66, 89);
  PANEL(0x67, 59);
  NARRATION_CONTINUE();
  NARRATION_CLOSE();
  JSR(Panel_Destroy, RA_SELF);
  JSR(Panel_Destroy, RA_SELF);
  JSR(Panel_Destroy, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  SCENE_WAIT(89);
  PANEL(0x69, 59);
  PANEL(0x6A, 19);
  NARRATION_CONTINUE();
  SCENE_WAIT(59);
  PANEL(0x6C, 119);
  FADE_TO_BLACK(9);
  // The fade level and the fade step delay for the request below.
  wr16(Sound_Vars::Address + Sound_Vars::FadeOutLevel, 0x1F01);
  wr8(Sound_Queue, 0xFB);  // the music fades out
  JSR(Panel_DestroyAll, RA_SELF);
  NARRATION_CLOSE();

  // Scene 3, map 0x39: healed; the person and Vido walk away.
  JSR(RecoverStats, RA_SELF);
  SCENE_WAIT(59);
  MAP_LOAD_BLOCK(0x0039, 0x0000, 0x0028, 0x001C, 0x000C, 0x0010);
  setw(D1, 9);
  setw(D2, 5);
  D3 = 0;
  JSR(GetMapLayoutOffset, RA_SELF);
  wr8(A1, 0x8F);
  setw(D1, 9);
  setw(D2, 6);
  D3 = 1;
  JSR(GetMapLayoutOffset, RA_SELF);
  wr8(A1, 0x90);
  JSR(RefreshPlaneFG, RA_SELF);
  JSR(RefreshPlaneBG, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  FIGURE_ART(ZiriWounded_FigureArt);
  A4 = obj_slot(12);
  wr16(A4 + FieldObj_Type, 0x8194);
  wr8(A4 + FieldObj_TileBits, 0x40);
  wr16(A4 + FieldObj_VramTile, 0x02B8);
  place(A4, 0x0110, 0x00E0);
  D0 = 0;
  wr16(A4 + FieldObj_StepX, 0);
  wr16(A4 + FieldObj_StepY, 0);
  A4 = obj_slot(24);
  wr16(A4 + FieldObj_Type, 0x000C);  // Vido's walker, set up on its first run
  wr16(A4 + FieldObj_VramTile, 0x0480);
  wr16(A4 + FieldObj_PosX, 0x0120);
  wr16(A4 + FieldObj_PosY, 0x00E0);
  wr16(Joypad_Held, 0);
  JSR(Field_UpdateObjects, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  TURN_SLOT(obj_slot(12), 0x08);
  TURN_SLOT(obj_slot(24), 0x08);
  wr8(Field_MusicID, 0);  // so that the song is requested even when it plays
  setb(D0, 0x83);
  if (rd8(Field_MusicID) != 0x83) story::change_music(0x83);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = ZiriWounded_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  CONTINUE_DIALOGUE();
  A4 = obj_slot(24);
  MOVE_TO(Event_MoveObject, 0x0100, 0x00E0);
  story::set_target(obj_slot(12), 0x00C0, 0x01A0);
  A4 = obj_slot(24);
  MOVE_TO(Event_MoveCharacter, 0x00C0, 0x01A0);
  wr16(obj_slot(24) + FieldObj_Type, 0);
  wr16(obj_slot(12) + FieldObj_Type, 0);
  A0 = ZycoWand_FigureArt2;
  D0 = 0x02B8;
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  WITH_MEMBER_FOUND(kCharDada, {
    setw(D0, 0x0130);
    setw(D1, 0x00C0);
    wr8(Field_MoveSpeed, 0);
    story::set_party_walk_bits(story::kHoldTargets);
    JSR(Event_MoveCharacter, RA_SELF);
  });
  wr8(Field_MoveSpeed, 1);
  story::clear_party_walk_bits(story::kHoldTargets);
  setw(D0, 59);
  JSR(DoMapUpdateLoop, RA_SELF);
  MEMBER_FACES(kCharDada, 0x00);
  CONTINUE_DIALOGUE();
  LEADER_STEPS_OUT(0x0120, 0x00E0, 0x0110, 0x00E0);
  D0 = 0x63;
  JSR(EventFlags_Set, RA_SELF);
  D0 = 0x67;
  JSR(EventFlags_Set, RA_SELF);
  D0 = ZiriWounded_FieldBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  story::answer_map_shown();
  return RTS();
}
