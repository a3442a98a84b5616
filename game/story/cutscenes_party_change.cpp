// The cutscenes that change who is in the party: Duzo joins, Duzo leaves
// with Duro taking his place, and Ziva joins after a sequence on two maps.
// A person standing on the map becomes a member by a party object built in
// the member's slot where the person stood; the map object is cleared
// afterwards, and the roster and the battle macros follow.
#include "game/story/character_steps.h"
#include "game/story/cutscene_steps.h"

namespace {

using story::obj_slot;

constexpr u8 kCharDuzo = 3, kCharDuro = 4, kCharZiva = 5;

// A party object in `target` at the place of the map object `source`:
// type word without the set-up mark, facing down, its first art tile.
void build_member_object(u32 target, u16 type, u16 tile, u32 source) {
  wr16(target + FieldObj_Type, type);
  wr16(target + FieldObj_AnimOffset, 0);
  wr16(target + FieldObj_VramTile, tile);
  wr16(target + FieldObj_PosX, rd16(source + FieldObj_PosX));
  wr16(target + FieldObj_PosY, rd16(source + FieldObj_PosY));
}

}  // namespace

// The member's object built from the map object and set up by one run of
// its routine (A3 = the map object, A4 = the member's slot).
#define MEMBER_FROM_MAP_OBJECT(target, type, tile, source, routine)   \
  do {                                                               \
    build_member_object((target), (type), (tile), (source));         \
    A3 = (source);                                                   \
    A4 = (target);                                                   \
    JSR(routine, RA_SELF);                                           \
  } while (0)

// A map object's 64 bytes cleared.
#define CLEAR_OBJECT(obj)       \
  do {                          \
    A0 = (obj);                 \
    setw(D7, 15);               \
    TRAP(0, RA_SELF);           \
  } while (0)

#define MOVE(routine, obj, x, y)       \
  do {                                 \
    A4 = (obj);                        \
    setw(D0, (x));                     \
    setw(D1, (y));                     \
    JSR(routine, RA_SELF);             \
  } while (0)

#define TURN(obj, facing)                      \
  do {                                         \
    A4 = (obj);                                \
    D0 = (facing);                             \
    JSR(Event_UpdateObjFacing, RA_SELF);       \
  } while (0)

// One frame of the sprites, map updates and the frame wait.
#define SCENE_FRAME()                      \
  do {                                     \
    JSR(Field_LoadSprites, RA_SELF);       \
    JSR(Field_BuildSprites, RA_SELF);      \
    JSR(RunMapUpdates, RA_SELF);           \
    JSR(VInt_Prepare, RA_SELF);            \
  } while (0)

ORBT_ROUTINE(073F9C, Cutscene_MeetingDuzo) {
  A3 = kLeader;
  A4 = obj_slot(16);
  setw(D0, rd16(A3 + FieldObj_AnimOffset) ^ 0x04);  // he faces the party
  JSR(Event_UpdateObjFacing, RA_SELF);
  JSR(InitVRAMAndCRAM, RA_SELF);
  wr8(Sound_Queue, 0x94);
  JSR(Pal_FadeIn, RA_SELF);
  CUTSCENE_DIALOGUE(3);
  wr8(Party_Members + 3, kCharDuzo);
  MEMBER_FROM_MAP_OBJECT(obj_slot(3), 0x0010, 0x054C, obj_slot(16), FieldObj_Duzo);
  CLEAR_OBJECT(obj_slot(16));
  D0 = kCharDuzo;
  JSR(Event_AddMacro, RA_SELF);
  D0 = 0x11;
  JSR(EventFlags_Set, RA_SELF);
  wr8(Sound_Queue, 0xFB);
  wr8(Field_MusicID, 0);
  wr16(Field_PrevMapNumber, 0xFFFF);
  story::answer_reload_map();
  return RTS();
}

// Duzo leaves and Duro takes his place in the party. When Duzo is not in
// the party at all, his object, macro entries and status and Duro's place,
// object and macros are left out (his place would be -1, which puts
// Duro's object below the object table); the walk-off runs as ever.
ORBT_ROUTINE(074034, Cutscene_Dovrin) {
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  CUTSCENE_DIALOGUE(0x25);
  wr32(MapEntry_X, 0x003C003C);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | (1u << MapLoad_NoObjects));
  JSR(RefreshMap, RA_SELF);

  D0 = kCharDuzo;
  JSR(FindCharacterSlot, RA_SELF);
  if (!m68k.N) {
    setw(D1, (D1 & 0xFFFF) << 6);
    A3 = kLeader + sx16(D1);  // Duzo's party object
    // A map-object Duzo where the member stood, heading where he headed.
    A4 = obj_slot(18);
    build_member_object(A4, 0x0190, 0x0487, A3);
    wr16(A4 + FieldObj_TargetX, rd16(A3 + FieldObj_TargetX));
    wr16(A4 + FieldObj_TargetY, rd16(A3 + FieldObj_TargetY));
    PUSH32(A3);
    JSR(FieldObj_NPCDuzoSequence, RA_SELF);
    D0 = kCharDuzo;
    JSR(F_063B3A, RA_SELF);  // his entries out of the macros
    A0 = 0xFFFF0000u | (CharStats + kCharDuzo * CharStats_Size);
    wr8(A0 + CharStat_Status, 0);
    D0 = kCharDuzo;
    D1 = kCharDuro;
    JSR(F_05A6E8, RA_SELF);  // Duro takes his place in the roster
    A3 = obj_slot(14);       // Duro standing on the map
    A4 = POP32();
    setw(D0, (u16)(A4 + 0x4000) >> 6);
    setw(D0, (D0 & 0xFFFF) << 3);
    build_member_object(A4, 0x0014, (u16)(0x0534 + D0), A3);
    JSR(FieldObj_Duro, RA_SELF);
    CLEAR_OBJECT(obj_slot(14));
    D0 = kCharDuro;
    JSR(Event_AddMacro, RA_SELF);
  }
  JSR(Field_LoadSprites, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  MAP_UPDATES(0x13);
  wr8(Sound_Queue, 0x81);

  // Duzo and the person of slot 12 walk off together, alone.
  const u32 duzo = obj_slot(18), other = obj_slot(12);
  story::set_target(duzo, 0x01F0, 0x0300);
  wr16(other + FieldObj_Type, 0x8194);
  story::set_target(other, 0x01E0, 0x0300);
  while (rd16(duzo + FieldObj_PosY) != rd16(duzo + FieldObj_TargetY)) {
    A4 = duzo;
    JSR(FieldObj_NPCDuzoSequence, RA_SELF);
    A4 = other;
    JSR(FieldObj_NPCScriptMove, RA_SELF);
    SCENE_FRAME();
  }
  // The leader finishes its own walk.
  while (rd16(kLeader + FieldObj_PosX) != rd16(kLeader + FieldObj_TargetX) ||
         rd16(kLeader + FieldObj_PosY) != rd16(kLeader + FieldObj_TargetY)) {
    A4 = kLeader;
    JSR(RunSingleObject, RA_SELF);
    SCENE_FRAME();
  }
  CAMERA_TO_LEADER(2);
  D0 = 0x30;
  JSR(EventFlags_Set, RA_SELF);
  story::answer_map_shown();
  return RTS();
}

ORBT_ROUTINE(0745DE, Cutscene_MeetingZiva) {
  const u32 person = obj_slot(12), ziva = obj_slot(13);
  // The current map: the person of slot 12 steps into the leader's column.
  A3 = kLeader;
  A4 = person;
  if (rd16(kLeader + FieldObj_PosX) != rd16(person + FieldObj_PosX)) {
    MOVE(Event_MoveObject, person, rd16(kLeader + FieldObj_PosX), rd16(person + FieldObj_PosY));
    TURN(person, 0);
  }
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  CUTSCENE_DIALOGUE(0);
  story::change_music(0x91);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | (1u << MapLoad_NoObjects));
  JSR(RefreshMap, RA_SELF);
  wr16(ziva + FieldObj_Type, 0x0018);
  A4 = ziva;
  JSR(RunSingleObject, RA_SELF);
  SHOW_OBJECTS_FRAME();
  JSR(Pal_FadeIn, RA_SELF);
  MOVE(Event_MoveObject, ziva, 0x0210, 0x0140);
  wr8(Field_MoveSpeed, 0);
  MOVE(Event_MoveObject, person, 0x0200, 0x0140);
  wr8(Field_MoveSpeed, 1);
  MOVE(Event_MoveCharacter, kLeader, 0x0200, 0x0160);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);

  // Map 0xAD.
  MAP_LOAD_BLOCK(0x00AD, 0x00AC, 0x003C, 0x004C, 0x0004, 0x0004);
  JSR(Pal_FadeIn, RA_SELF);
  MOVE(Event_MoveCharacter, kLeader, 0x01E0, 0x0160);
  MAP_UPDATES(0x1D);
  wr8(Text_CutsceneMode, 0);
  setb(D0, 1);
  JSR(Event_GetAndRunDialogue, RA_SELF);
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  PANEL(0x33, 0x27);
  PANEL(0x34, 0x13);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue5);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | (1u << MapLoad_NoObjects));
  JSR(RefreshMap, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  story::set_party_walk_bits(story::kNoCamera);
  MOVE(Event_MoveCharacter, kLeader, 0x01F0, 0x0240);
  MOVE(Event_MoveObject, person, 0x01E0, 0x0240);
  wr8(Field_MoveSpeed, 0);
  MOVE(Event_MoveObject, ziva, 0x01F0, 0x0170);
  wr8(Field_MoveSpeed, 1);
  MAP_UPDATES(0x1D);
  TURN(ziva, 8);
  MAP_UPDATES(9);
  TURN(ziva, 4);
  MAP_UPDATES(0x77);
  MOVE(Event_MoveObject, ziva, 0x01F0, 0x0240);
  wr8(Sound_Queue, 0xFB);
  MAP_UPDATES(0x1D);
  wr8(Text_CutsceneMode, 0);
  setb(D0, 2);
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr8(Sound_Queue, 0xF8);
  MAP_UPDATES(0x3B);
  // A second of red in colours 12 and 13 of line 0.
  setw(D0, 0x000E);
  A0 = 0xFFFF0000u | (Palette_Buf + 0x1A);
  wr16(Palette_Buf + 0x18, (u16)D0);
  wr16(A0, (u16)D0);
  D0 = 0x3B;
  do {
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D0));
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  wr8(Sound_Queue, 0xFD);
  wr8(Party_Members + 4, kCharZiva);
  MEMBER_FROM_MAP_OBJECT(obj_slot(4), 0x0018, 0x055C, ziva, FieldObj_Ziva);
  D0 = kCharZiva;
  JSR(Event_AddMacro, RA_SELF);
  CLEAR_OBJECT(ziva);
  setw(D0, 0x34);
  JSR(EventFlags_Set, RA_SELF);

  // Map 0x24: a figure walks up while Ziva looks round.
  MAP_LOAD_BLOCK(0x0024, 0x0000, 0x003C, 0x0014, 0, 0);
  wr8(Sound_Queue, 0x84);
  setw(D0, 0x04A5);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  A0 = MeetingZiva_FigureArt;
  JSR(NemDecomp, RA_SELF);
  A4 = obj_slot(19);
  wr16(A4 + FieldObj_Type, 0x0194);
  wr16(A4 + FieldObj_AnimOffset, 0);
  wr16(A4 + FieldObj_VramTile, 0x04A5);
  wr16(A4 + FieldObj_PosX, 0x01F0);
  wr16(A4 + FieldObj_PosY, 0x00A0);
  story::set_target(A4, 0x01F0, 0x00A0);
  JSR(RunSingleObject, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  story::set_target(obj_slot(19), 0x01F0, 0x00F0);
  story::clear_party_walk_bits(story::kNoCamera);
  MOVE(Event_MoveCharacter, kLeader, 0x01E0, 0x00F0);
  MAP_UPDATES(0x3B);
  D0 = kCharZiva;
  JSR(Event_GetCharacter, RA_SELF);
  setw(D0, rd16(A4 + FieldObj_PosX) + 0x10);
  setw(D1, rd16(A4 + FieldObj_PosY) + 0x10);
  JSR(Event_MoveObject, RA_SELF);
  D0 = 8;
  JSR(Event_UpdateObjFacing, RA_SELF);
  MAP_UPDATES(0x13);
  D0 = 0x0C;
  JSR(Event_UpdateObjFacing, RA_SELF);
  MAP_UPDATES(0x13);
  D0 = 0;
  JSR(Event_UpdateObjFacing, RA_SELF);

  // The closing panels, then the world map.
  JSR(InitVRAMAndCRAM, RA_SELF);
  D0 = Cutscene_DialogueBankZiva;
  JSR(DialogueTreesToRAM, RA_SELF);
  wr8(Sound_Queue, 0x92);
  JSR(Pal_FadeIn, RA_SELF);
  CUTSCENE_DIALOGUE(3);
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  wr8(Sound_Queue, 0xFE);
  JSR(VInt_Prepare, RA_SELF);
  wr8(Sound_Queue, 0xAD);
  PANEL(0x3B, 9);
  PANEL(0x3C, 0x3B);
  CUTSCENE_DIALOGUE(4);
  D0 = 0x35;
  JSR(EventFlags_Set, RA_SELF);
  MAP_LOAD_BLOCK(0x0000, 0x0024, 0x00C6, 0x00A4, 0, 0);
  story::change_music(0x8C);
  JSR(Pal_FadeIn, RA_SELF);
  story::answer_map_shown();
  return RTS();
}
