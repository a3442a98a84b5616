// The dusk torch: its theft, staged with a group of actors who appear,
// cross and change while the text goes on in parts, and its use, which
// takes the party off its vehicle, flashes the screen white twice beside a
// portrait and calls up nine figures while one chunk of the map changes.
#include <initializer_list>

#include "game/story/character_steps.h"
#include "game/story/event_steps.h"

namespace {

using story::obj_slot;

constexpr u32 kThief = obj_slot(18);
constexpr u16 kThiefTile = 0x036E;
constexpr u16 kFigureTile = 0x03AF;
// Chunk 0x4B is drawn as chunk 0x08 while the torch burns.
constexpr u32 kChunk4B = 0xFFFF0000u | (Map_ChunkDefs + 32 * 0x4B);

struct Actor {
  u8 slot;
  u16 type, x, y;
};
// The thieves that appear first: three of one kind and three of another on
// the same spots.
constexpr Actor kThieves[] = {
    {20, 0x0280, 0x0250, 0x00F0}, {21, 0x0280, 0x0270, 0x00E0}, {22, 0x0280, 0x0290, 0x00F0},
    {23, 0x028C, 0x0250, 0x00F0}, {24, 0x028C, 0x0270, 0x00E0}, {25, 0x028C, 0x0290, 0x00F0},
};

struct Figure {
  u8 slot;
  u16 x, y;
  u8 timer;
  u16 facing;
};
constexpr Figure kFigures[] = {
    {12, 0x0BA0, 0x00C0, 0x07, 0}, {13, 0x0B80, 0x00A0, 0x0B, 4}, {14, 0x0BA0, 0x00A0, 0x0B, 4},
    {15, 0x0BC0, 0x00A0, 0x0B, 4}, {16, 0x0B60, 0x0080, 0x0F, 8}, {17, 0x0B80, 0x0080, 0x0F, 8},
    {18, 0x0BA0, 0x0080, 0x0F, 8}, {19, 0x0BC0, 0x0080, 0x0F, 8}, {20, 0x0BE0, 0x0080, 0x0F, 8},
};

}  // namespace

// Palette lines 0 and 1 turn white and come back down to the colours they
// had over 40 frames (a step every fourth frame).
#define WHITE_FLASH()                                          \
  do {                                                         \
    wr8(Sound_Queue, 0xDC);                                    \
    A0 = 0xFFFF0000u | Palette_Buf;                            \
    A1 = 0xFFFF0000u | Palette_Target;                         \
    setw(D7, 0x3F);                                            \
    TRAP(1, RA_SELF);                                          \
    A0 = 0xFFFF0000u | Palette_Buf;                            \
    D7 = 0x1F;                                                 \
    do {                                                       \
      wr16(A0, 0x0EEE);                                        \
      A0 += 2;                                                 \
    } while (DBF(D7));                                         \
    D0 = 1; /* 2 frames */                                     \
    JSR(DoMapUpdateLoop, RA_SELF);                             \
    setw(D7, 0x27);                                            \
    do {                                                       \
      JSR(F_058666, RA_SELF); /* a step down to the target */  \
      JSR(VInt_Prepare, RA_SELF);                              \
    } while (DBF(D7));                                         \
  } while (0)

// The chunk definition of 0x08 over that of 0x4B.
#define CHUNK_4B_AS_08()                                       \
  do {                                                         \
    A0 = 0xFFFF0000u | (Map_ChunkDefs + 32 * 0x08);            \
    A1 = kChunk4B;                                             \
    setw(D7, 0x0F);                                            \
    TRAP(1, RA_SELF);                                          \
  } while (0)

ORBT_ROUTINE(06FE56, Event_DuskTorchStolen) {
  D0 = DuskTorch_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  wr16(kThief + FieldObj_Type, 0x8194);  // a scripted walker, standing
  wr16(kThief + FieldObj_TargetX, rd16(kThief + FieldObj_PosX));
  wr16(kThief + FieldObj_TargetY, rd16(kThief + FieldObj_PosY));
  A3 = kLeader;
  A4 = kThief;
  setw(D0, rd16(A3 + FieldObj_AnimOffset) ^ 4);  // facing the leader
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = 0x32;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  A0 = DuskTorch_ThievesArt;
  setw(D0, kThiefTile);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  A4 = kThief;
  D0 = 4;
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = 29;  // 30 frames
  JSR(DoMapUpdateLoop, RA_SELF);
  for (u32 n = 0; n < Party_Places; n++) {  // every party slot, members or not
    A4 = obj_slot(n);
    D0 = 4;
    JSR(Event_UpdateObjFacing, RA_SELF);
  }
  D0 = 29;
  JSR(DoMapUpdateLoop, RA_SELF);

  wr8(Sound_Queue, 0xA8);
  setw(D0, 0x0270);
  setw(D1, 0x00F0);
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);
  wr8(Sound_Queue, 0xDE);
  setw(D0, kThiefTile);
  for (const Actor& a : kThieves) {
    const u32 o = obj_slot(a.slot);
    wr16(o + FieldObj_Type, a.type);
    wr16(o + FieldObj_VramTile, (u16)D0);
    wr16(o + FieldObj_PosX, a.x);
    wr16(o + FieldObj_PosY, a.y);
  }
  D0 = 97;  // 98 frames
  JSR(DoMainUpdatesLoop, RA_SELF);
  CONTINUE_DIALOGUE();

  // Two of them cross (the whole-pixel word of the velocity written);
  // four more run across below.
  wr8(Sound_Queue, 0xDE);
  wr16(obj_slot(20) + FieldObj_VelX, 0x0002);
  wr16(obj_slot(20) + FieldObj_TargetX, 0x0290);
  wr16(obj_slot(22) + FieldObj_VelX, 0xFFFE);
  wr16(obj_slot(22) + FieldObj_TargetX, 0x0250);
  struct Runner {
    u8 slot;
    bool whole_long;  // the velocity written as a long, else its high word
    u32 vel;
    u16 x, target;
  };
  static constexpr Runner kRunners[] = {
      {26, true, 0x00018000u, 0x0250, 0x0290},
      {27, false, 0x0001, 0x0250, 0x0290},
      {28, true, 0xFFFE8000u, 0x0290, 0x024F},
      {29, false, 0xFFFF, 0x0290, 0x0250},
  };
  for (const Runner& r : kRunners) {
    const u32 o = obj_slot(r.slot);
    wr16(o + FieldObj_Type, 0x0294);
    wr16(o + FieldObj_VramTile, kThiefTile);
    if (r.whole_long)
      wr32(o + FieldObj_VelX, r.vel);
    else
      wr16(o + FieldObj_VelX, (u16)r.vel);
    wr16(o + FieldObj_PosX, r.x);
    wr16(o + FieldObj_PosY, 0x00F0);
    wr16(o + FieldObj_TargetX, r.target);
  }
  D0 = 15;  // 16 frames
  JSR(DoMainUpdatesLoop, RA_SELF);
  wr16(obj_slot(12) + FieldObj_Type, 0);
  wr16(obj_slot(13) + FieldObj_Type, 0);
  D0 = 89;  // 90 frames
  JSR(DoMainUpdatesLoop, RA_SELF);
  CONTINUE_DIALOGUE();

  wr8(Sound_Queue, 0xDE);
  for (u32 n : {20u, 21u, 22u}) {
    wr16(obj_slot(n) + FieldObj_Type, 0x0288);
    wr8(obj_slot(n) + FieldObj_Flags, rd8(obj_slot(n) + FieldObj_Flags) | 0x02);
  }
  wr16(obj_slot(20) + FieldObj_VelX, 0);
  wr16(obj_slot(22) + FieldObj_VelX, 0);
  for (u32 n : {23u, 24u, 25u}) wr16(obj_slot(n) + FieldObj_Type, 0x0290);
  D0 = 85;  // 86 frames
  JSR(DoMainUpdatesLoop, RA_SELF);
  D0 = 59;  // 60 frames
  JSR(DoMapUpdateLoop, RA_SELF);

  A4 = kLeader;
  setw(D0, rd16(A4 + FieldObj_PosX));
  setw(D1, rd16(A4 + FieldObj_PosY));
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);
  wr16(kThief + FieldObj_Type, 0x8038);
  wr8(Sound_Queue, 0xFB);  // the music fades out
  D0 = 9;
  JSR(DoMapUpdateLoop, RA_SELF);
  wr8(Sound_Queue, 0x9F);
  D0 = 0;
  JSR(DoMapUpdateLoop, RA_SELF);
  CONTINUE_DIALOGUE();
  wr8(Sound_Queue, 0xFB);
  D0 = 9;
  JSR(DoMapUpdateLoop, RA_SELF);
  wr8(Sound_Queue, 0x93);
  D0 = DuskTorch_AfterTheftBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  setb(D0, 0x98);
  return EventFlags_Set();
}

ORBT_ROUTINE(07018A, Event_DuskTorchUsed) {
  if (rd16(Vehicle_Mode) != 0) {  // off the vehicle first
    wr8(Field_MusicID, 0x99);
    wr8(Sound_Queue, 0xFD);  // stop
    JSR(VInt_Prepare, RA_SELF);
    wr8(Sound_Queue, 0x99);
    JSR(Field_BuildSprites, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    A0 = PressStart_Line2Colours;
    A1 = 0xFFFF0000u | Palette_Line2;
    D7 = 0x0F;
    TRAP(1, RA_SELF);
    // Each member's walking object where the vehicle stood, the vehicle's
    // slot (the leader's) rewritten first.
    A3 = kLeader;
    D0 = 0;
    D7 = 4;
    A0 = 0xFFFF0000u | Party_Members;
    A1 = Vehicle_MemberTypeTbl;
    A2 = kLeader;
    do {
      setb(D0, rd8(A0++));
      if ((D0 & 0xFF) == 0xFF) break;
      story::member_walker_at_a2();
    } while (DBF(D7));
    wr16(Vehicle_Mode, 0);
    D0 = 0;
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  }
  setw(D0, 0x010D);
  JSR(Panel_Create, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  D0 = 119;  // 120 frames
  JSR(DoMapUpdateLoop, RA_SELF);
  WHITE_FLASH();
  WHITE_FLASH();
  JSR(Panel_Destroy, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);

  A0 = DuskTorch_FiguresArt;
  setw(D0, kFigureTile);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  setw(D0, 0x0338);
  setw(D1, kFigureTile);
  for (const Figure& f : kFigures) {
    const u32 o = obj_slot(f.slot);
    wr16(o + FieldObj_Type, (u16)D0);
    wr16(o + FieldObj_VramTile, (u16)D1);
    wr16(o + FieldObj_PosX, f.x);
    wr16(o + FieldObj_PosY, f.y);
    wr8(o + FieldObj_FrameTimer, f.timer);
    wr16(o + FieldObj_AnimOffset, f.facing);
  }
  CHUNK_4B_AS_08();
  JSR(Field_UpdateObjects, RA_SELF);
  JSR(RefreshPlaneBG, RA_SELF);
  JSR(DMAPlane_B_VInt, RA_SELF);
  wr8(Sound_Queue, 0xB9);
  D0 = 79;  // 80 frames
  JSR(DoMainUpdatesLoop, RA_SELF);
  D0 = DuskTorch_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  D0 = 0x2A;
  JSR(Event_GetAndRunDialogue, RA_SELF);  // which loads the chunks again
  CHUNK_4B_AS_08();
  setb(D0, 0x9C);
  return EventFlags_Set();
}
