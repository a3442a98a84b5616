// Ziri's wound: a narration over a portrait panel; the first time only, a
// scene on map 0x39 in which she is struck down and Vido goes to her; then
// Vido and Ziri leave the party, Zedo joins it, and the party talks on map
// 0x3F. The cutscene loads both maps itself and answers "map shown".
#include "game/story/character_steps.h"
#include "game/story/cutscene_steps.h"
#include "game/story/narration_window.h"
#include "game/story/party_leaving.h"

namespace {

using story::obj_slot;
using story::place;

constexpr u8 kCharDada = 0, kCharZiri = 1, kCharVido = 2, kCharDuro = 4, kCharZiva = 5,
             kCharZedo = 6;
constexpr u8 kFlagZiriStruck = 0x12, kFlagZedoJoined = 0x47;

constexpr u32 status_byte(u8 id) { return CharStats + id * CharStats_Size + CharStat_Status; }

// An object standing on (x, y) facing `facing`, its target there.
void stand(u32 obj, u16 facing, u16 x, u16 y) {
  wr16(obj + FieldObj_AnimOffset, facing);
  place(obj, x, y);
}

}  // namespace

#define TURN_SLOT(obj, facing)     \
  do {                             \
    A4 = (obj);                    \
    FACE(facing);                  \
  } while (0)

ORBT_ROUTINE(074B72, Cutscene_ZiriWounded) {
  // Scene 1: the narration, then the panel and its continuation.
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = 0x43;
  wr8(Text_CutsceneMode, 1);
  JSR(GetDialogueByID, RA_SELF);
  NARRATION_OPEN();
  wr8(Sound_Queue, 0xDE);
  wr8(Palette_StepDelay, 3);
  JSR(F_05B168, RA_SELF);  // fade to black, four frames a step
  JSR(Panel_DestroyAll, RA_SELF);
  NARRATION_CLOSE();
  setw(D0, 59);
  JSR(DoMapUpdateLoop, RA_SELF);
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  PANEL(0x4A, 69);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue5);
  wr8(Sound_Queue, 0xDE);
  setw(D0, 69);
  JSR(DoMapUpdateLoop, RA_SELF);
  D0 = kFlagZiriStruck;
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) {
    // Scene 2, map 0x39: Ziri is struck down and Vido goes to her.
    MAP_LOAD_BLOCK(0x0039, 0x0000, 0x004C, 0x006C, 0x0004, 0x0004);
    wr8(Sound_Queue, 0x83);
    A0 = ZiriWounded_FigureArt;
    setw(D0, 0x02B8);
    JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
    JSR(NemDecomp, RA_SELF);
    A4 = obj_slot(12);
    wr16(A4 + FieldObj_Type, 0x8194);
    wr8(A4 + FieldObj_TileBits, 0x40);
    wr16(A4 + FieldObj_VramTile, 0x02B8);
    place(A4, 0x0260, 0x0310);
    D0 = 0;
    wr16(A4 + FieldObj_StepX, 0);
    wr16(A4 + FieldObj_StepY, 0);
    JSR(RunSingleObject, RA_SELF);
    JSR(Field_LoadSprites, RA_SELF);
    JSR(Field_BuildSprites, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    A4 = 0xFFFF0000u | (CharStats + kCharZiri * CharStats_Size);
    wr8(status_byte(kCharZiri), rd8(status_byte(kCharZiri)) | 0x04);  // down
    JSR(Pal_FadeIn, RA_SELF);
    A4 = kLeader;
    MOVE_TO(Event_MoveCharacter, 0x0260, 0x0320);
    D0 = kCharVido;
    JSR(Event_GetCharacter, RA_SELF);
    setw(D0, 0x0270);
    setw(D1, 0x0310);
    story::set_party_walk_bits(story::kHoldTargets);  // cleared in scene 3
    JSR(Event_MoveObject, RA_SELF);
    FACE(0x0C);  // Vido, whom the move kept in A4
    TURN_SLOT(obj_slot(12), 0x08);
    D0 = ZiriWounded_DialogueBank;
    JSR(DialogueTreesToRAM, RA_SELF);
    wr8(Text_CutsceneMode, 0);
    D0 = 0x2C;
    JSR(Event_GetAndRunDialogue, RA_SELF);
    CHARACTER_FACES(kCharVido, 0x00);
    TURN_SLOT(obj_slot(12), 0x00);
    CONTINUE_DIALOGUE();
    A0 = MeetingSuvo_EffectArt;
    setw(D0, 0x0580);
    JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
    JSR(NemDecomp, RA_SELF);
    wr8(Sound_Queue, 0xBD);
    // The prop of slot 19 runs until its timer frees its slot.
    A4 = obj_slot(19);
    wr16(A4 + FieldObj_Type, 0x01A0);
    JSR(RunSingleObject, RA_SELF);
    wr16(A4 + FieldObj_PosX, 0x0268);
    wr16(A4 + FieldObj_PosY, 0x0318);
    wr16(Joypad_Held, 0);
    while (rd16(obj_slot(19) + FieldObj_Type) != 0) {
      PUSH32(A4);
      JSR(RunSingleObject, RA_SELF);
      JSR(Field_LoadSprites, RA_SELF);
      JSR(Field_BuildSprites, RA_SELF);
      JSR(VInt_Prepare, RA_SELF);
      A4 = POP32();
      wr16(Joypad_Held, 0);
    }
    setw(D0, 29);
    JSR(DoMapUpdateLoop, RA_SELF);
    CHARACTER_FACES(kCharVido, 0x0C);
    TURN_SLOT(obj_slot(12), 0x08);
    CONTINUE_DIALOGUE();
    TURN_SLOT(obj_slot(12), 0x00);
    CONTINUE_DIALOGUE();
    // The person and the whole party walk off together behind Vido.
    story::set_target(obj_slot(12), 0x0260, 0x02B0);
    for (u32 n = 0; n < Party_Places; n++) story::set_target(obj_slot(n), 0x0260, 0x02B0);
    D0 = kCharVido;
    JSR(Event_GetCharacter, RA_SELF);
    MOVE_TO(Event_MoveCharacter, 0x0270, 0x02B0);
    JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
    D0 = kFlagZiriStruck;
    JSR(EventFlags_Set, RA_SELF);
  }

  // Scene 3: Vido and Ziri leave, Zedo joins; map 0x3F.
  wr8(Sound_Queue, 0xA5);
  MEMBER_LEAVES(kCharVido);
  MEMBER_LEAVES(kCharZiri);
  wr8(Party_Members + 3, kCharZedo);
  D0 = kCharZedo;
  JSR(Event_AddMacro, RA_SELF);
  MAP_LOAD_BLOCK(0x003F, 0x003E, 0x0046, 0x0044, 0x0008, 0x0000);
  A4 = obj_slot(12);
  wr8(A4 + FieldObj_TileBits, 0x40);
  WITH_CHARACTER(kCharDada, stand(A4, 0x0C, 0x01E0, 0x01E0));
  WITH_CHARACTER(kCharDuro, stand(A4, 0x04, 0x01D0, 0x0200));
  WITH_CHARACTER(kCharZiva, stand(A4, 0x0C, 0x01F0, 0x01E0));
  WITH_CHARACTER(kCharZedo, stand(A4, 0x04, 0x01E0, 0x01F0));
  JSR(Field_UpdateObjects, RA_SELF);
  JSR(Field_LoadSprites, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = kCharDada;
  JSR(Event_GetCharacter, RA_SELF);
  setw(D0, rd16(A4 + FieldObj_PosX));
  setw(D1, rd16(A4 + FieldObj_PosY));
  D2 = 2;
  JSR(Event_MoveCamera, RA_SELF);
  TURN_SLOT(obj_slot(12), 0x0C);
  TURN_SLOT(obj_slot(13), 0x0C);
  D0 = ZiriWounded_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  D0 = 0x2D;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  TURN_SLOT(obj_slot(13), 0x00);
  CONTINUE_DIALOGUE();
  CHARACTER_FACES(kCharDada, 0x00);
  CONTINUE_DIALOGUE();
  TURN_SLOT(obj_slot(13), 0x0C);
  CHARACTER_FACES(kCharDada, 0x0C);
  CONTINUE_DIALOGUE();
  TURN_SLOT(obj_slot(13), 0x00);
  CONTINUE_DIALOGUE();
  CHARACTER_FACES(kCharDada, 0x08);
  TURN_SLOT(obj_slot(12), 0x00);
  CONTINUE_DIALOGUE();
  CHARACTER_FACES(kCharDada, 0x00);
  CONTINUE_DIALOGUE();
  CHARACTER_FACES(kCharZiva, 0x00);
  CONTINUE_DIALOGUE();
  CHARACTER_FACES(kCharDada, 0x04);
  CHARACTER_FACES(kCharZiva, 0x0C);
  CONTINUE_DIALOGUE();
  CHARACTER_FACES(kCharDada, 0x0C);
  CONTINUE_DIALOGUE();
  CHARACTER_FACES(kCharDada, 0x04);
  CONTINUE_DIALOGUE();
  LEADER_STEPS_OUT(0x0210, 0x0210, 0x0210, 0x0220);
  D0 = kFlagZedoJoined;
  JSR(EventFlags_Set, RA_SELF);
  D0 = ZiriWounded_FieldBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  story::answer_map_shown();
  return RTS();
}
