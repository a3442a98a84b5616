// Three scenes around the Zyco engine and wand: the party gathers before an
// engine whose two colours pulse through a colour list, character 3 joins
// as the fifth member in place of the map's figure of him, and the wand's
// chest opens into a burst of flying objects before a battle.
#include "game/story/character_steps.h"
#include "game/story/event_steps.h"

namespace {

constexpr u32 kFourthMember = Field_ObjectTable + 3 * FieldObj_Size;
// figure, chest or prop
constexpr u32 kMapFigure = ORBT_OVERLAY(Field_ObjectTable, 12 * FieldObj_Size);
constexpr u32 kFirstBurstSlot = Field_ObjectTable + 14 * FieldObj_Size;
constexpr u32 kGlowColour12 = Palette_Buf + 2 * (16 * 1 + 12);
constexpr u32 kGlowColour13 = Palette_Buf + 2 * (16 * 1 + 13);
constexpr u32 kPaletteLine1 = Palette_Buf + 0x20;
constexpr u32 kZycoRecord = CharStats + 3 * 0x80;

constexpr u8 kFlagEngineStarted = 0x61, kFlagZycoJoined = 0x62, kFlagWandTaken = 0x69;
constexpr u8 kEngineSound = 0xE4, kChestSound = 0xE6, kMusicFade = 0xFB;
constexpr u8 kTensionSong = 0xA3, kBattleSong = 0xA8;
constexpr u16 kZycoWalkerType = 0x0010, kBurstType = 0x01FC, kWandPropType = 0x020C;
constexpr u16 kBurstTile = 0x02E6, kWandPropTile = 0x02E6;

}  // namespace

// Waits 8 frames.
ORBT_ROUTINE(06E922, sub_6E922) {
  D0 = 7;
  do {
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D0));
  return RTS();
}

// The burst: 18 flying objects from slot 14 on, each from its record's
// place at its record's speed (x 256 into 16.16), with animations 0, 4,
// ... 0x44.
ORBT_ROUTINE(06EB8A, sub_6EB8A) {
  A4 = sx16(kFirstBurstSlot);
  A0 = WandBurst_Table;
  D6 = 0;
  D7 = WandBurst_Count - 1;
  do {
    wr16(A4 + FieldObj_Type, kBurstType);
    wr16(A4 + FieldObj_PosX, rd16(A0));
    wr16(A4 + FieldObj_PosY, rd16(A0 + 2));
    wr32(A4 + FieldObj_VelX, sx16(rd16(A0 + 4)) << 8);
    wr32(A4 + FieldObj_VelY, sx16(rd16(A0 + 6)) << 8);
    wr16(A4 + FieldObj_VramTile, kBurstTile);
    wr16(A4 + FieldObj_AnimOffset, (u16)D6);
    A0 += 8;
    D6 += 4;
    A4 += FieldObj_Size;
  } while (DBF(D7));
  return RTS();
}

// A story event (no register arguments). Characters 0, 4, 5 and 6 are
// looked up without a test, as the cartridge does; character 3 only when
// present.
ORBT_ROUTINE(06E75A, Event_PlateSysEngine) {
  CHARACTER_SPOT(0, 0x01E0, 0x0190);
  CHARACTER_SPOT(4, 0x01C0, 0x0180);
  CHARACTER_SPOT(6, 0x01E0, 0x0170);
  CHARACTER_SPOT(5, 0x0200, 0x0190);
  WITH_MEMBER_FOUND(3, story::set_target(A4, 0x0230, 0x0170));
  wr8(Field_MoveSpeed, 0);
  story::set_party_walk_bits(story::kHoldTargets);
  D0 = 79;
  JSR(DoMainUpdatesLoop, RA_SELF);
  CHARACTER_FACES(0, 4);
  CHARACTER_FACES(4, 4);
  CHARACTER_FACES(5, 4);
  CHARACTER_FACES(6, 4);
  WITH_MEMBER_FOUND(3, FACE(8));
  D0 = 0x41;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr8(Sound_Queue, kEngineSound);

  // The glow: colour 12 steps through the list, wrapping at its end word;
  // colour 13 takes the entry eight further on, read past the end as the
  // cartridge holds it.
  D7 = 15;
  A0 = sx16(kPaletteLine1);
  A1 = PlateGlow_Colours;
  do {
    u16 c = rd16(A1);
    A1 += 2;
    if (c & 0x8000) {
      A1 = PlateGlow_Colours;
      c = rd16(A1);
      A1 += 2;
    }
    wr16(kGlowColour12, c);
    wr16(kGlowColour13, rd16(A1 + 14));
    JSR(F_06E922, RA_SELF);
  } while (DBF(D7));
  wr16(kGlowColour12, 0x0EC0);
  wr16(kGlowColour13, 0x00CE);
  for (int i = 0; i < 5; i++) JSR(F_06E922, RA_SELF);
  JSR(RunMapUpdates, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);

  WITH_CHARACTER(6, {
    FACE(8);
    D0 = 14;
    JSR(DoMapUpdateLoop, RA_SELF);
    FACE(0);
    D0 = 29;
    JSR(DoMapUpdateLoop, RA_SELF);
  });
  CONTINUE_DIALOGUE();
  A4 = sx16(kLeader);
  setw(D0, 0x01E0);
  setw(D1, 0x01C0);
  story::clear_party_walk_bits(story::kHoldTargets);
  JSR(Event_MoveObject, RA_SELF);
  D0 = 59;
  JSR(DoMainUpdatesLoop, RA_SELF);
  wr8(Field_MoveSpeed, 1);
  setw(D0, rd16(kLeader + FieldObj_PosX));
  setw(D1, rd16(kLeader + FieldObj_PosY));
  setw(D2, 1);
  JSR(Event_MoveCamera, RA_SELF);
  A0 = rd32(Map_SectionPtrs);
  JSR(F_053F14, RA_SELF);  // the map's own colours again
  setw(D0, kFlagEngineStarted);
  return EventFlags_Set();
}

// A story event (no register arguments). The fifth party place is taken
// without a test: the story keeps it free here.
ORBT_ROUTINE(06E930, Event_DuzoLazaeTower) {
  wr8(Party_Members + 4, 3);
  A0 = kZycoRecord;
  wr16(A0 + 0x0E, rd16(A0 + 0x10));  // HP := max HP
  wr16(A0 + 0x12, rd16(A0 + 0x14));  // TP := max TP
  wr8(A0 + 0x4C, 0x37);
  wr8(A0 + 0x4D, 0x00);
  wr8(A0 + 0x4E, 0x36);
  wr8(A0 + 0x4F, 0x38);
  A3 = kZycoRecord + 0x4C;
  A0 = kZycoRecord;
  JSR(UpdateCharModStats, RA_SELF);
  A0 = kZycoRecord;
  JSR(UpdateCharElems, RA_SELF);

  // His walking object takes the map figure's place, and the figure goes.
  wr16(story::obj_slot(4) + FieldObj_Type, kZycoWalkerType);
  wr16(story::obj_slot(4) + FieldObj_AnimOffset, 0);
  wr16(story::obj_slot(4) + FieldObj_VramTile, 0x0554);
  wr16(story::obj_slot(4) + FieldObj_PosX, rd16(kMapFigure + FieldObj_PosX));
  wr16(story::obj_slot(4) + FieldObj_PosY, rd16(kMapFigure + FieldObj_PosY));
  A3 = sx16(kMapFigure);
  A4 = story::obj_slot(4);
  JSR(FieldObj_Duzo, RA_SELF);
  A4 = sx16(kMapFigure);
  JSR(F_05B0C0, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);

  wr8(Field_MoveSpeed, 0);
  A3 = sx16(kLeader);
  A4 = story::obj_slot(4);
  if (rd16(story::obj_slot(4) + FieldObj_PosY) != rd16(kLeader + FieldObj_PosY)) {
    setw(D0, 0x03D0);
    setw(D1, 0x03B0);
    JSR(Event_MoveObject, RA_SELF);
  }
  A4 = story::obj_slot(4);
  FACE(0x0C);
  D0 = 6;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  A4 = story::obj_slot(4);
  A0 = sx16(kFourthMember);
  setw(D0, rd16(kFourthMember + FieldObj_PosX) - 16);
  setw(D1, rd16(kFourthMember + FieldObj_PosY));
  JSR(Event_MoveObject, RA_SELF);
  D0 = 3;
  JSR(Event_AddMacro, RA_SELF);
  wr8(Field_MoveSpeed, 1);
  D0 = kFlagZycoJoined;
  return EventFlags_Set();
}

// A story event (no register arguments). The first look-up of character 3
// follows only a dialogue: when he is absent and A4 is no object slot, his
// walk is left out.
ORBT_ROUTINE(06EA16, Event_ZycoWandChest) {
  D0 = 7;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr8(Sound_Queue, kMusicFade);
  WITH_CHARACTER(3, {
    A3 = sx16(kLeader);
    setw(D0, 0x01E0);
    setw(D1, rd16(kLeader + FieldObj_PosY) - 16);
    story::set_party_walk_bits(story::kHoldTargets);
    JSR(Event_MoveCharacter, RA_SELF);
  });
  story::set_party_walk_bits(story::kHoldTargets);

  // At least 60 frames, then on until the chest's display bit is clear.
  setw(D0, 59);
  for (;;) {
    movem_push_l(0x0001);
    wr16(Joypad_Held, 0);
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(0x0001);
    if ((D0 & 0xFFFF) != 0) {
      setw(D0, D0 - 1);
      continue;
    }
    if (!(rd8(kMapFigure + FieldObj_Flags) & 0x02)) break;
  }
  A4 = sx16(kMapFigure);

  // The chest plays its opening and frees its slot; then the burst flies
  // until its first object has gone.
  wr8(Sound_Queue, kChestSound);
  wr16(kMapFigure + FieldObj_AnimOffset, 4);
  do {
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  } while (rd16(kMapFigure + FieldObj_Type) != 0);
  JSR(F_06EB8A, RA_SELF);
  do {
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  } while (rd16(kFirstBurstSlot + FieldObj_Type) != 0);
  D0 = 59;
  JSR(DoMapUpdateLoop, RA_SELF);
  wr8(Sound_Queue, kMusicFade);
  JSR(VInt_Prepare, RA_SELF);
  D0 = 8;
  JSR(Event_GetAndRunDialogue, RA_SELF);

  A4 = sx16(kLeader);
  setw(D0, rd16(kLeader + FieldObj_PosX));
  setw(D1, 0x0160);
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);
  setw(D0, kWandPropTile);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  A0 = WandProp_Art;
  JSR(NemDecomp, RA_SELF);
  A0 = WandProp_Palette;
  A1 = sx16(Palette_Line3);
  setw(D7, 15);
  TRAP(1, RA_SELF);
  wr16(kMapFigure + FieldObj_Type, kWandPropType);
  wr16(kMapFigure + FieldObj_PosX, 0x01D8);
  wr16(kMapFigure + FieldObj_PosY, 0x0160);
  wr16(kMapFigure + FieldObj_VramTile, kWandPropTile);
  wr8(Sound_Queue, kTensionSong);
  do {
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  } while (!(rd16(kMapFigure + FieldObj_AnimOffset) == 0x000C &&
             (rd8(kMapFigure + FieldObj_Flags) & 0x04)));
  wr8(Sound_Queue, kBattleSong);
  D0 = 0;
  JSR(DoMapUpdateLoop, RA_SELF);
  A0 = story::resume_address();
  JSR(Event_RunDialogue2, RA_SELF);  // the message window stays open
  D0 = kFlagWandTaken;
  JSR(EventFlags_Set, RA_SELF);
  story::request_battle(5);
  D0 = 1;
  return RTS();
}
