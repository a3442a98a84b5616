// The recovery spot that flashes the screen and heals the party, two town
// conversations (one pays the party 300), the priest who faints and leaves
// a block in the way, the party scene after Rozudirar, and the inn's night
// scene that the inn's rest runs in the middle of its own windows.
#include "game/field/town/shop.h"
#include "game/story/character_steps.h"
#include "game/story/event_steps.h"
#include "game/story/memory_map.h"
#include "runtime/core/recomp.h"

namespace {

using story::obj_slot;

// Palette lines 0 and 1: the colours the recovery flash works on.
constexpr u32 kFlashColours = 32;
// Colour word fields: red in bits 1-3, green in bits 5-7.
constexpr u16 kRedField = 0x000E, kRedStep = 0x0002;
constexpr u16 kGreenField = 0x00E0, kGreenStep = 0x0020;

// A flash step happens only on every fourth frame (the frame counter's two
// low bits clear).
bool flash_frame() { return (rd8(VInt_Counter + 1) & 3) == 0; }

// The person at `obj` turns to face the leader.
#define FACE_THE_LEADER(obj)                                     \
  do {                                                           \
    A3 = kLeader;                                                \
    A4 = 0xFFFF0000u | (obj);                                    \
    setw(D0, rd16(A3 + FieldObj_AnimOffset) ^ 4);                \
    JSR(Event_UpdateObjFacing, RA_SELF);                         \
  } while (0)

// The field's controls back and the chunk definitions the dialogue window
// used reloaded.
#define BACK_TO_THE_FIELD()                                      \
  do {                                                           \
    wr16(GameMode_RoutineIndex, kFieldRoutine_Controls);         \
    A0 = rd32(MapSection_ChunkList);                             \
    JSR(Map_LoadChunks, RA_SELF);                                \
  } while (0)

}  // namespace

// The party recovers after three flashes: palette lines 0 and 1 are kept
// in Palette_Target, brightened and brought back three times (96 frames),
// then every member and vehicle is restored.
ORBT_ROUTINE(06D37C, Event_Recovery) {
  A0 = Palette_Buf;
  A1 = Palette_Target;
  D7 = kFlashColours - 1;
  TRAP(1, RA_SELF);
  wr8(Sound_Queue, 0xCD);
  for (int flash = 0; flash < 3; flash++) {
    JSR(F_06D3BA, RA_SELF);  // flash up
    JSR(F_06D40A, RA_SELF);  // and back
  }
  wr8(Sound_Queue, 0xCC);
  JSR(RecoverStats, RA_SELF);
  return RTS();
}

// 16 frames; on each fourth the red and green of palette lines 0 and 1
// rise a level where they are not at the top. Blue stays.
ORBT_ROUTINE(06D3BA, sub_6D3BA) {
  D7 = 15;
  do {
    if (flash_frame()) {
      A0 = Palette_Buf;
      setw(D1, kFlashColours - 1);
      do {
        setw(D0, rd16(A0));
        if ((D0 & kRedField) != kRedField) setw(D0, D0 + kRedStep);
        if ((D0 & kGreenField) != kGreenField) setw(D0, D0 + kGreenStep);
        wr16(A0, (u16)D0);
        A0 += 2;
      } while (DBF(D1));
    }
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));
  return RTS();
}

// 16 frames; on each fourth the red and green of palette lines 0 and 1
// fall a level where they differ from the copy in Palette_Target. Blue
// keeps its current value.
ORBT_ROUTINE(06D40A, sub_6D40A) {
  D7 = 15;
  do {
    if (flash_frame()) {
      A0 = Palette_Buf;
      A1 = Palette_Target;
      setw(D1, kFlashColours - 1);
      do {
        setw(D0, rd16(A0));
        setw(D2, rd16(A1));
        if ((D0 & kRedField) != (D2 & kRedField)) setw(D0, D0 - kRedStep);
        if ((D0 & kGreenField) != (D2 & kGreenField)) setw(D0, D0 - kGreenStep);
        wr16(A0, (u16)D0);
        A0 += 2;
        A1 += 2;
      } while (DBF(D1));
    }
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));
  return RTS();
}

// A man of Ruvedo speaks, turns to the party and tells the rest. No flag.
ORBT_ROUTINE(06D468, Event_RuvedoManSavings) {
  D0 = 0x3D;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  FACE_THE_LEADER(TownTalker_Obj);
  CONTINUE_DIALOGUE();
  BACK_TO_THE_FIELD();
  return RTS();
}

// The night at the inn where two girls sneak out: run by the inn's rest
// with the inn's three windows open, after the screen has faded to black.
// The windows are closed, the party's sprites moved off the picture, the
// scene faded in and told; after a fade to black the party comes back and
// the inn's three windows are opened again as they were (the money window
// with its label, the message window, the picture of the speaker). Sets
// event flag 0x46.
ORBT_ROUTINE(06D4A6, Event_GirlsSneakingOut) {
  D7 = 30;
  do {
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));
  for (int w = 0; w < 3; w++) {
    wr8(Window_DrawMode, 1);
    JSR(Window_Destroy, RA_SELF);
  }
  JSR(DMAPlane_A_VInt, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);

  A1 = kLeader;
  A2 = InnNight_SpriteXSave;
  for (u32 n = 0; n < Party_Places; n++) {
    wr16(A2, rd16(A1 + FieldObj_SpriteX));
    A2 += 2;
    wr16(A1 + FieldObj_SpriteX, 0x0065);  // off the picture
    A1 += FieldObj_Size;
  }
  wr16(Palette_Line2 + 2 * 2, 0x0AAA);
  wr16(Palette_Line2 + 2 * 3, 0x0666);
  wr16(Palette_Line2 + 2 * 14, 0x0620);
  wr16(Palette_Line2 + 2 * 15, 0x0EEE);
  JSR(Pal_FadeIn, RA_SELF);

  wr8(Sound_Queue, 0xE2);
  D0 = 59;  // 60 frames
  JSR(DoMapUpdateLoop, RA_SELF);
  wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
  D0 = 0x3E;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  wr16(GameMode_RoutineIndex, kFieldRoutine_Shop);

  A1 = kLeader;
  A2 = InnNight_SpriteXSave;
  for (u32 n = 0; n < Party_Places; n++) {
    wr16(A1 + FieldObj_SpriteX, rd16(A2));
    A2 += 2;
    A1 += FieldObj_Size;
  }
  wr16(Joypad_Held, 0);
  wr16(InnNight_Figure1_Obj + FieldObj_Type, 0);
  wr16(InnNight_Figure2_Obj + FieldObj_Type, 0);
  SHOW_OBJECTS_FRAME();

  D0 = 0;
  wr8(Window_DrawMode, 1);
  JSR(Window_Create, RA_SELF);
  A0 = rd32(Window_GroupBase);  // window 0's record
  setw(D0, rd8(A0 + 2) + 1);
  setb(D1, rd8(A0 + 3));
  setw(D1, D1 + 1);
  setw(D2, 0xC000);
  setw(D3, 0);
  D4 = 1;
  A0 = Menu_MoneyLabel;
  JSR(LoadWindowTiles, RA_SELF);
  D0 = 1;
  wr8(Window_DrawMode, 1);
  JSR(Window_Create, RA_SELF);
  A0 = InnNight_PictureArt;
  D0 = kShopPictureTile;
  SHOW_SHOP_PICTURE();
  D0 = 2;
  wr8(Window_DrawMode, 1);
  JSR(Window_Create, RA_SELF);
  D0 = 0x46;
  return EventFlags_Set();
}

// A priest turns to the party, speaks and faints; once his fall has played
// to its last frame an invisible block takes his place in the way, the rest
// of his text follows and he says the block's line from then on.
ORBT_ROUTINE(06D616, Event_FaintingPriest) {
  FACE_THE_LEADER(FaintingPriest_Obj);
  D0 = 0x45;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr16(FaintingPriest_Obj + FieldObj_Type, 0x0180);
  wr16(FaintingPriest_Obj + FieldObj_AnimOffset, 0);
  do {
    A4 = 0xFFFF0000u | FaintingPriest_Obj;
    JSR(FieldObj_FaintedPriest, RA_SELF);
    SHOW_OBJECTS_FRAME();
  } while (!(rd8(FaintingPriest_Obj + FieldObj_Frame) == 5 &&
             rd8(FaintingPriest_Obj + FieldObj_FrameTimer) == 1));
  A4 = 0xFFFF0000u | PriestBlock_Obj;
  wr16(A4 + FieldObj_Type, 0x0074);
  wr16(A4 + FieldObj_PosX, 0x0200);
  wr16(A4 + FieldObj_PosY, 0x0140);
  wr8(A4 + FieldObj_Dialogue, 0x38);
  JSR(FieldObj_InvisibleBlock, RA_SELF);
  SHOW_OBJECTS_FRAME();
  CONTINUE_DIALOGUE();
  wr8(FaintingPriest_Obj + FieldObj_Dialogue, 0x38);
  BACK_TO_THE_FIELD();
  return RTS();
}

// After Rozudirar: characters 0 and 1 turn, character 2 walks off to
// (0x100, 0xC0), the party gathers on the leader and the camera comes back
// to it. The party walks at speed 0 while the scene plays and at speed 1
// after it. Sets event flag 0x0F.
ORBT_ROUTINE(06D6C8, Event_AfterRozudirar) {
  D0 = 0x12;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr8(Field_MoveSpeed, 0);
  CHARACTER_FACES(0, 8);
  CONTINUE_DIALOGUE();
  CHARACTER_FACES(0, 4);
  CHARACTER_FACES(1, 4);
  CHARACTER_FACES(2, 0);
  D0 = 29;  // 30 frames
  JSR(DoMapUpdateLoop, RA_SELF);
  // Character 2's object, or the one found before when that character is
  // not in the party.
  if (story::a4_is_object_slot()) {
    setw(D0, 0x0100);
    setw(D1, 0x00C0);
    JSR(Event_MoveObject, RA_SELF);
  }
  CONTINUE_DIALOGUE();
  JSR(Event_OverlapCharacters, RA_SELF);
  A4 = kLeader;
  setw(D0, rd16(A4 + FieldObj_PosX));
  setw(D1, rd16(A4 + FieldObj_PosY));
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);
  A4 = kLeader;
  FACE(0);
  wr8(Field_MoveSpeed, 1);
  D0 = 0x0F;
  return EventFlags_Set();
}

// The principal confesses to the party's face and pays it 300 (no cap).
// Sets event flag 0x0C.
ORBT_ROUTINE(06D784, Event_PrincipalConfession) {
  wr8(Sound_Queue, 0x9F);
  FACE_THE_LEADER(TownTalker_Obj);
  D0 = 0x13;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr32(Party_Money, rd32(Party_Money) + 300);
  wr8(Sound_Queue, 0x84);
  D0 = 0x0C;
  return EventFlags_Set();
}
