// The ship's crash on the third planet and the meeting with Zovo, in six
// scenes: the alarm panel with its message, the crash panel fading to
// black, the arrival's narration, a camera pan over the overworld with the
// party hidden, the crash site with its long scroll (wreckage flying off,
// a warning light, an explosion and a flash), and the conversation at the
// wreck, after which Zovo joins as the fifth member. The cutscene loads and
// shows its maps itself, so the field goes on with the map it left.
#include "game/story/character_steps.h"
#include "game/story/cutscene_steps.h"
#include "game/story/text_windows.h"

namespace {

using story::obj_slot;

constexpr u8 kCharDada = 0, kCharDuzo = 3, kCharZiva = 5, kCharZoru = 7, kCharZovo = 8;
constexpr u8 kFaceDown = 0x00, kFaceUp = 0x04, kFaceRight = 0x08, kFaceLeft = 0x0C;

// The crash site's scroll: plane A's Y stops at kScrollStopY, plane B
// follows plane A from kScrollJoinX on, and the scroll ends at kScrollEndX.
constexpr u16 kScrollStopY = 0x0078, kScrollJoinX = 0x01F8, kScrollEndX = 0x0558;
constexpr u32 kPlaneASlowing = 0x178, kPlaneBRiseSlowing = 0x1000;

void set_hidden(u32 obj, bool hidden) {
  const u8 f = rd8(obj + FieldObj_Flags);
  const u8 bit = 1u << FieldObjFlag_Hidden;
  wr8(obj + FieldObj_Flags, hidden ? (u8)(f | bit) : (u8)(f & ~bit));
}

}  // namespace

#define CRASH_WAIT(n)                  \
  do {                                 \
    setw(D0, (n));                     \
    JSR(DoMapUpdateLoop, RA_SELF);     \
  } while (0)

#define SOUND_THEN_WAIT(sound, n)      \
  do {                                 \
    wr8(Sound_Queue, (sound));         \
    SCENE_WAIT(n);                     \
  } while (0)

// The stopped dialogue goes on in the ordinary message window.
#define RESUME_TEXT()                        \
  do {                                       \
    wr8(Text_CutsceneMode, 0);               \
    A0 = story::resume_address();            \
    D0 = A0;                                 \
    JSR(Event_RunDialogue, RA_SELF);         \
  } while (0)

// Character `id` placed on (x, y), its target there, facing `facing`.
#define PLACE(id, facing, x, y)                            \
  WITH_CHARACTER(id, {                                     \
    story::place(A4, (x), (y));                            \
    wr16(A4 + FieldObj_AnimOffset, (facing));              \
  })

ORBT_ROUTINE(07658A, Cutscene_CrashLanding) {
  // Scene 1: the alarm panel and its message; the panel stays open.
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  SHOW_PANEL(0x80);
  SOUND_THEN_WAIT(0xBE, 19);
  SOUND_THEN_WAIT(0xCE, 19);
  SOUND_THEN_WAIT(0xD3, 29);
  SOUND_THEN_WAIT(0xD3, 7);
  SOUND_THEN_WAIT(0xCE, 9);
  SOUND_THEN_WAIT(0xBF, 19);
  wr8(Sound_Queue, 0xBE);
  D0 = 3;
  wr8(Text_CutsceneMode, 1);
  JSR(GetDialogueByID, RA_SELF);
  STORY_RUN_MESSAGE_TEXT();
  while ((rd8(Joypad_Pressed) & 0x70) == 0) JSR(DMAPlane_A_VInt, RA_SELF);
  STORY_CLOSE_TEXT_WINDOWS();
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);

  // Scene 2: the crash, then a slow fade to black.
  SHOW_PANEL(0x86);
  SOUND_THEN_WAIT(0xC0, 7);
  SOUND_THEN_WAIT(0xBF, 9);
  SOUND_THEN_WAIT(0xBF, 5);
  SOUND_THEN_WAIT(0xAD, 9);
  SOUND_THEN_WAIT(0xC0, 5);
  SOUND_THEN_WAIT(0xC0, 179);
  wr8(Palette_StepDelay, 9);
  JSR(F_05B168, RA_SELF);  // fade to black, ten frames a step
  JSR(Panel_DestroyAll, RA_SELF);
  wr8(Sound_Queue, 0xFB);
  JSR(VInt_Prepare, RA_SELF);
  JSR(InitVRAMAndCRAM, RA_SELF);
  CRASH_WAIT(119);

  // Scene 3: the arrival's narration.
  SHOW_PANEL(0x87);
  wr8(Sound_Queue, 0x99);
  JSR(VInt_Prepare, RA_SELF);
  D0 = ZovoTemple_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  CUTSCENE_DIALOGUE(7);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);

  // Scene 4: over the overworld of map 1, the party hidden.
  MAP_LOAD_BLOCK(0x0001, 0x018C, 0x0020, 0x00BA, 0x0000, 0x0000);
  wr8(Flight_Destination, 1);
  for (u32 n = 0; n < Party_Places; n++) set_hidden(obj_slot(n), true);
  SHOW_OBJECTS_FRAME();
  CRASH_WAIT(119);
  JSR(Pal_FadeIn, RA_SELF);
  setw(D0, 0x0240);
  setw(D1, 0x05D0);
  D2 = 2;
  JSR(Event_MoveCamera, RA_SELF);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);

  // Scene 5: the crash site. Four members wait, hidden, on one spot.
  MAP_LOAD_BLOCK(0x014C, 0x0001, 0x0006, 0x002E, 0x0000, 0x0000);
  A4 = kLeader;
  set_hidden(kLeader, true);
  story::place(kLeader, 0x05F0, 0x0120);
  for (u32 n = 1; n <= 3; n++) {
    story::place(obj_slot(n), 0x05F0, 0x0120);
    set_hidden(obj_slot(n), true);
  }
  SHOW_OBJECTS_FRAME();
  A0 = CrashLanding_WreckageArt;
  setw(D0, kWreckageTile);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  wr8(Field_TallSpriteWindow, 1);
  JSR(Pal_FadeIn, RA_SELF);

  // The scroll: plane A right and up, plane B faster; each pass slows plane
  // A's horizontal step and plane B's rise. D4 counts the passes once plane
  // A's Y has come down to its stop; the pad takes no part.
  D0 = 0x00040000;
  D1 = 0xFFFE0000;
  D2 = 0x00060000;
  D3 = 0xFFFC0000;
  D4 = 0;
  JSR(F_0770EA, RA_SELF);  // the warning light starts
  do {
    wr16(Joypad_Held, 0);
    movem_push_l(0x000F);
    wr32(Field_CameraDeltaFGX, D0);
    wr32(Field_CameraDeltaFGY, D1);
    wr32(Field_CameraDeltaBGX, D2);
    wr32(Field_CameraDeltaBGY, D3);
    if ((D4 & 0xFFFF) != 0) JSR(F_076E6E, RA_SELF);  // this pass's wreckage
    movem_push_l(0x0010);
    JSR(UpdateCameraXPosFG, RA_SELF);
    JSR(UpdateCameraXPosBG, RA_SELF);
    JSR(UpdateCameraYPosFG, RA_SELF);
    JSR(UpdateCameraYPosBG, RA_SELF);
    JSR(RefreshTilesAsYouMoveFG, RA_SELF);
    JSR(RefreshTilesAsYouMoveBG, RA_SELF);
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(F_0770F4, RA_SELF);  // the warning light's step
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(0x0010);
    movem_pop_l(0x000F);
    D0 = (s32)(D0 - kPlaneASlowing) < 0 ? 0 : D0 - kPlaneASlowing;
    D3 = (s32)(D3 + kPlaneBRiseSlowing) < 0 ? D3 + kPlaneBRiseSlowing : 0;
    if ((s16)rd16(PlaneA_ScrollY) <= (s16)kScrollStopY) {
      wr16(PlaneA_ScrollY, kScrollStopY);
      D1 = 0;
      setw(D4, D4 + 1);
    }
    if ((s16)rd16(PlaneA_ScrollX) >= (s16)kScrollJoinX) {
      D2 = D0;
      D3 = 0;
      wr32(PlaneB_ScrollX, rd32(PlaneA_ScrollX));
      wr32(PlaneB_ScrollY, rd32(PlaneA_ScrollY));
    }
  } while ((s16)rd16(PlaneA_ScrollX) < (s16)kScrollEndX);

  // The explosion and the flash; then the view set at the wreck.
  wr8(Sound_Queue, 0xAD);
  CRASH_WAIT(39);
  wr8(Sound_Queue, 0xE4);
  JSR(F_077116, RA_SELF);  // the flash
  CRASH_WAIT(60);
  for (u32 a = PlaneScroll + 2; a < PlaneScroll + 16; a++) wr8(a, 0);
  wr16(PlaneA_ScrollX, kScrollEndX);
  wr16(PlaneB_ScrollX, kScrollEndX);
  wr16(PlaneA_ScrollY, kScrollStopY);
  wr8(PlaneB_ScrollY + 1, (u8)kScrollStopY);
  for (u32 i = 0; i < 16; i++) wr8(Field_CameraDelta + i, 0);
  setw(D0, 0x05F0);
  setw(D1, 0x0120);
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);

  // The party appears at the wreck and a person of the map walks up.
  set_hidden(kLeader, false);
  story::place(obj_slot(1), 0x05E0, 0x0120);
  set_hidden(obj_slot(1), false);
  story::place(obj_slot(2), 0x0610, 0x0120);
  set_hidden(obj_slot(2), false);
  story::place(obj_slot(3), 0x0600, 0x0120);
  set_hidden(obj_slot(3), false);
  SHOW_OBJECTS_FRAME();
  A4 = obj_slot(12);
  setw(D0, 0x05D0);
  setw(D1, 0x0190);
  JSR(Event_MoveObject, RA_SELF);
  CRASH_WAIT(59);
  wr8(Sound_Queue, 0xE5);
  JSR(F_076E00, RA_SELF);  // the wreck's background changes
  CRASH_WAIT(59);
  wr8(Field_MoveSpeed, 0);
  A4 = kLeader;
  WALK_TO(0x05F0, 0x0140);
  wr8(Field_MoveSpeed, 1);

  // Scene 6: the meeting, on the crash site drawn anew.
  JSR(InitVRAMAndCRAM, RA_SELF);
  story::change_music(0xA6);
  JSR(Pal_FadeIn, RA_SELF);
  SHOW_PANEL(0x88);
  CUTSCENE_DIALOGUE(8);
  PLACE(kCharDada, kFaceLeft, 0x05F0, 0x0190);
  PLACE(kCharZiva, kFaceLeft, 0x0610, 0x0190);
  PLACE(kCharDuzo, kFaceLeft, 0x0600, 0x01A0);
  PLACE(kCharZoru, kFaceUp, 0x0600, 0x0150);
  A4 = obj_slot(12);
  FACE(kFaceRight);
  D0 = 0x85;
  JSR(EventFlags_Set, RA_SELF);
  wr32(Field_MapNumber, 0x014C0001);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | (1u << MapLoad_NoObjects));
  JSR(RefreshMap, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  CRASH_WAIT(59);
  RESUME_TEXT();

  story::set_party_walk_bits(story::kHoldTargets);
  D0 = kCharZoru;
  JSR(Event_GetCharacter, RA_SELF);
  wr8(Field_MoveSpeed, 0);
  if (story::character_at_a4()) WALK_TO(0x0600, 0x0180);
  CHARACTER_FACES(kCharDada, kFaceUp);
  RESUME_TEXT();
  CHARACTER_FACES(kCharDada, kFaceLeft);
  CHARACTER_FACES(kCharZoru, kFaceLeft);
  RESUME_TEXT();

  // Ziva and Zoru walk to their spots while Duzo walks to his.
  CHARACTER_SPOT(kCharZiva, 0x0620, 0x0190);
  CHARACTER_SPOT(kCharZoru, 0x0610, 0x0180);
  D0 = kCharDuzo;
  JSR(Event_GetCharacter, RA_SELF);
  wr8(Field_MoveSpeed, 0);
  if (story::character_at_a4()) WALK_TO(0x0610, 0x01A0);
  wr8(Field_MoveSpeed, 1);
  CHARACTER_FACES(kCharZiva, kFaceLeft);
  CHARACTER_FACES(kCharZoru, kFaceDown);
  CHARACTER_FACES(kCharDuzo, kFaceUp);

  // Dada drifts 16 pixels to the right and stays there.
  WITH_CHARACTER(kCharDada, {
    D0 = 0x00008000;
    D1 = 0;
    D2 = 31;
    JSR(F_05A99E, RA_SELF);  // half a pixel a frame for 32 frames
    wr16(A4 + FieldObj_TargetX, rd16(A4 + FieldObj_PosX));
    wr16(A4 + FieldObj_TargetY, rd16(A4 + FieldObj_PosY));
    FACE(kFaceRight);
  });
  RESUME_TEXT();
  CRASH_WAIT(59);
  CHARACTER_FACES(kCharZoru, kFaceLeft);
  CHARACTER_FACES(kCharDuzo, kFaceLeft);
  CHARACTER_FACES(kCharDada, kFaceLeft);
  RESUME_TEXT();
  story::clear_party_walk_bits(story::kHoldTargets);

  // Zovo joins: the person's object becomes member slot 4 and he takes
  // roster place 4 directly (no end byte follows it).
  A0 = obj_slot(12);
  A1 = obj_slot(4);
  setw(D7, 31);
  TRAP(1, RA_SELF);
  A0 = obj_slot(12);
  setw(D7, 15);
  TRAP(0, RA_SELF);
  wr8(Party_Members + 4, kCharZovo);
  D0 = kCharZovo;
  JSR(Event_AddMacro, RA_SELF);

  // The leader steps down and the five follow.
  A4 = kLeader;
  WALK_TO(rd16(kLeader + FieldObj_PosX), rd16(kLeader + FieldObj_PosY) + 0x10);
  D0 = ZovoTemple_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  D0 = 0x88;
  JSR(EventFlags_Set, RA_SELF);
  wr8(Field_TallSpriteWindow, 0);
  story::answer_map_shown();
  return RTS();
}
