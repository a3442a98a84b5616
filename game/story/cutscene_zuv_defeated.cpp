// Zuv defeated: a panel struck three times and a message, a fade towards
// white; Zedo steps forward on the current map and walks up while a chunk
// animation plays twice in the foreground layout; then on map 0 the first
// planet's spaceport appears with the party hidden, a picture sequence
// follows, and Duro and Zedo leave the party. The cutscene loads map 0
// itself and answers "map shown".
#include "game/story/character_steps.h"
#include "game/story/cutscene_steps.h"
#include "game/story/narration_window.h"
#include "game/story/party_leaving.h"

namespace {

using story::obj_slot;

constexpr u8 kCharDuro = 4, kCharZedo = 6;

// The chunk animation at column 0x0E, row 0x0C of the foreground layout:
// each 3-byte record of `table` (ended by a byte 0xFF) is written over the
// same three chunk cells, the plane redrawn and shown for `frames` frames
// of map updates.
u32 chunk_animation(ORBT_CALLER, u32 table, u16 frames) {
  setw(D1, 0x0E);
  setw(D2, 0x0C);
  D3 = 0;
  JSR(GetMapLayoutOffset, RA_SELF);
  A0 = table;
  D0 = (u32)(frames - 1);
  D1 = 0;
  while (rd8(A0) != 0xFF) {
    wr8(A1, rd8(A0++));
    wr8(A1 + 1, rd8(A0++));
    wr8(A1 + 2, rd8(A0++));
    movem_push_l(0x0701);  // d0, a0-a2
    JSR(RefreshPlaneFG, RA_SELF);
    movem_pop_l(0x0701);
    do {
      movem_push_l(0x0701);
      JSR(RunMapUpdates, RA_SELF);
      movem_pop_l(0x0701);
      JSR(DMAPlane_A_VInt, RA_SELF);
    } while (DBF(D0));
    D0 = (u32)(frames - 1);
    D1 = 0;
  }
  return RTS();
}

// The sprite builders draw nothing for an object whose hidden bit is set.
void set_hidden(u32 obj, bool hide) {
  const u8 bit = 1u << FieldObjFlag_Hidden, f = rd8(obj + FieldObj_Flags);
  wr8(obj + FieldObj_Flags, hide ? f | bit : f & (u8)~bit);
}

}  // namespace

ORBT_ROUTINE(075EE0, sub_75EE0) { return chunk_animation(SELF, ZuvDefeated_ChunkAnim1, 8); }

ORBT_ROUTINE(075F54, sub_75F54) { return chunk_animation(SELF, ZuvDefeated_ChunkAnim2, 6); }

// Zedo's object (A4) moves up one pixel a frame for n + 1 frames.
#define MOVE_UP(n)                         \
  do {                                     \
    D0 = 0;                                \
    D1 = 0xFFFF0000;                       \
    setw(D2, (n));                         \
    JSR(F_05A99E, RA_SELF);                \
  } while (0)

// The five party objects hidden (bit 1 of their flags byte set) or shown,
// and one frame of their sprites.
#define PARTY_HIDDEN(hide)                                                  \
  do {                                                                      \
    set_hidden(kLeader, (hide));                                            \
    A4 = obj_slot(1);                                                       \
    for (u32 n_ = 1; n_ < Party_Places; n_++, A4 += FieldObj_Size)          \
      set_hidden(A4, (hide));                                               \
    JSR(Field_LoadSprites, RA_SELF);                                        \
    JSR(Field_BuildSprites, RA_SELF);                                       \
    JSR(VInt_Prepare, RA_SELF);                                             \
  } while (0)

ORBT_ROUTINE(075A12, Cutscene_ZuvDefeated) {
  // The struck panel and the message, the picture fading towards white.
  NEW_SCREEN();
  SHOW_PANEL(0x6D);
  wr8(Sound_Queue, 0xCE);
  SCENE_WAIT(5);
  wr8(Sound_Queue, 0xCE);
  SCENE_WAIT(5);
  wr8(Sound_Queue, 0xCE);
  SCENE_WAIT(2);
  SCENE_WAIT(119);
  D0 = 0;
  wr8(Text_CutsceneMode, 1);
  JSR(GetDialogueByID, RA_SELF);
  wr8(Sound_Queue, 0xF3);
  NARRATION_OPEN();
  MAP_UPDATES(59);
  D7 = 39;
  do {
    JSR(Pal_IncreaseTone, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));
  JSR(Panel_DestroyAll, RA_SELF);
  NARRATION_CLOSE();
  MAP_UPDATES(59);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);

  // The current map again with its objects: Zedo steps forward.
  wr16(obj_slot(12) + FieldObj_Type, 0);
  A4 = obj_slot(13);
  wr16(A4 + FieldObj_Type, 0);
  WITH_CHARACTER(kCharZedo, {
    wr16(A4 + FieldObj_PosX, 0x01E8);
    wr16(A4 + FieldObj_PosY, 0x01C0);
    story::set_target(A4, 0x01E8, 0x01C0);
  });
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | (1u << MapLoad_NoObjects));
  JSR(RefreshMap, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = kCharZedo;
  JSR(Event_GetCharacter, RA_SELF);
  setw(D0, rd16(A4 + FieldObj_PosX));
  setw(D1, rd16(A4 + FieldObj_PosY));
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);
  CHARACTER_FACES(kCharZedo, 0x0C);
  MAP_UPDATES(9);
  CHARACTER_FACES(kCharZedo, 0x00);
  A0 = story::resume_address();
  D0 = A0;
  wr8(Text_CutsceneMode, 0);
  JSR(Event_RunDialogue, RA_SELF);
  story::set_party_walk_bits(story::kHoldTargets | story::kNoCamera);
  D0 = kCharZedo;
  JSR(Event_GetCharacter, RA_SELF);
  setw(D0, rd16(A4 + FieldObj_PosX));
  setw(D1, rd16(A4 + FieldObj_PosY));
  JSR(Event_MoveCamera, RA_SELF);  // D2 as the last camera move left it
  D0 = kCharZedo;
  JSR(Event_GetCharacter, RA_SELF);
  MOVE_UP(15);
  FACE(0x04);
  MOVE_UP(31);
  MAP_UPDATES(59);
  wr8(Sound_Queue, 0xE0);
  JSR(F_075EE0, RA_SELF);  // the first chunk animation
  MAP_UPDATES(59);
  D0 = kCharZedo;
  JSR(Event_GetCharacter, RA_SELF);
  MOVE_UP(47);
  MAP_UPDATES(59);
  wr8(Sound_Queue, 0xE0);
  JSR(F_075F54, RA_SELF);  // the second chunk animation
  MAP_UPDATES(59);
  CONTINUE_DIALOGUE();
  wr8(Sound_Queue, 0xE4);
  MAP_UPDATES(119);
  A0 = 0xFFFF0000u | (Palette_Buf + 0x20);
  wr16(A0 + 0x18, 0x0024);  // line 1, colours 12 and 13
  wr16(A0 + 0x1A, 0x0240);
  D0 = 59;
  do {
    wr16(Joypad_Held, 0);
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D0));
  CONTINUE_DIALOGUE();
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  NEW_SCREEN();
  PANEL(0x70, 19);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue5);
  wr8(Sound_Queue, 0xFB);  // the music fades out
  MAP_UPDATES(19);

  // Map 0: the spaceport appears with the party hidden.
  MAP_LOAD_BLOCK(0x0000, 0x00AC, 0x0070, 0x00BC, 0x0000, 0x0000);
  wr8(Sound_Queue, 0x8C);
  PARTY_HIDDEN(true);
  JSR(Pal_FadeIn, RA_SELF);
  JSR(Event_VarkSpaceportAppearing, RA_SELF);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  NEW_SCREEN();
  D0 = ZuvDefeated_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  NEW_SCREEN();
  PANEL(0x73, 29);
  PANEL(0x74, 59);
  PANEL(0x75, 19);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue5);
  PARTY_HIDDEN(false);
  story::clear_party_walk_bits(story::kNoCamera);

  // Duro and Zedo leave; the party stands on map 0.
  MEMBER_LEAVES(kCharDuro);
  MEMBER_LEAVES(kCharZedo);
  MAP_LOAD_BLOCK(0x0000, 0x00AC, 0x006C, 0x00B8, 0x0000, 0x0000);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = 0x68;
  JSR(EventFlags_Set, RA_SELF);
  D0 = 0x66;
  JSR(EventFlags_Set, RA_SELF);
  D0 = 0x61;
  JSR(EventFlags_Set, RA_SELF);
  story::answer_map_shown();
  return RTS();
}
