// Zovo falls sick: the person spoken to turns to the leader, Zovo spins
// and collapses (his sprite hidden, a prop of him lying in slot 19), the
// others turn to him, he leaves the party, and on the clinic's map a copy
// of its person walks in while a warning song starts.
#include "game/story/character_steps.h"
#include "game/story/cutscene_steps.h"
#include "game/story/party_leaving.h"

namespace {

using story::obj_slot;

constexpr u8 kCharDada = 0, kCharDuzo = 3, kCharZiva = 5, kCharZoru = 7, kCharZovo = 8;
constexpr u8 kOthers[] = {kCharDada, kCharDuzo, kCharZiva, kCharZoru};
constexpr u16 kLyingPropType = 0x0374;  // sets itself up on its first run
constexpr u16 kSetUpWalkerType = 0x8194;

// Two turns round: down, right, up, left.
constexpr u16 kSpin[] = {0x00, 0x08, 0x04, 0x0C, 0x00, 0x08, 0x04, 0x0C};

// The person's motion, place and target longs cleared before it is placed.
constexpr u32 kClearedLongs[] = {FieldObj_VelX, FieldObj_VelY, FieldObj_StepX, FieldObj_PosX,
                                 FieldObj_PosY, FieldObj_TargetX, FieldObj_TargetY};

// Where the four who stay stand on the clinic's map, by party position.
struct Spot {
  u16 x, y;
};
constexpr Spot kClinicSpots[] = {{0x01A0, 0x01C0}, {0x01B0, 0x01C0}, {0x01B0, 0x01D0}, {0x01A0, 0x01E0}};

}  // namespace

// The stopped dialogue goes on in a message window (D0 = A0 = its place).
#define RESUME_TEXT()                   \
  do {                                  \
    A0 = story::resume_address();       \
    D0 = A0;                            \
    JSR(Event_RunDialogue, RA_SELF);    \
  } while (0)

ORBT_ROUTINE(07734C, Cutscene_ZovoSick) {
  const u32 person = obj_slot(14), prop = obj_slot(19), copy = obj_slot(20);
  A3 = kLeader;
  A4 = person;
  setw(D0, rd16(kLeader + FieldObj_AnimOffset) ^ 0x04);  // faces the leader
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = 0x59;
  JSR(Event_GetAndRunDialogue, RA_SELF);

  D0 = kCharZovo;
  JSR(Event_GetCharacter, RA_SELF);
  const bool zovo_turns = story::character_at_a4();
  for (u16 f : kSpin) {
    if (zovo_turns) FACE(f);
    MAP_UPDATES(9);
  }
  A0 = ZovoSick_LyingArt;
  setw(D0, kZovoLyingTile);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  WITH_CHARACTER(kCharZovo, wr8(A4 + FieldObj_Flags, rd8(A4 + FieldObj_Flags) | (1u << FieldObjFlag_Hidden)));

  // He lies where he stood.
  A3 = prop;
  wr16(A3 + FieldObj_Type, kLyingPropType);
  wr16(A3 + FieldObj_PosX, rd16(A4 + FieldObj_PosX));
  wr16(A3 + FieldObj_PosY, rd16(A4 + FieldObj_PosY));
  wr16(A3 + FieldObj_TargetX, rd16(A4 + FieldObj_TargetX));
  wr16(A3 + FieldObj_TargetY, rd16(A4 + FieldObj_TargetY));
  wr16(A3 + FieldObj_VramTile, kZovoLyingTile);
  wr16(A3 + FieldObj_AnimOffset, 0);
  wr8(Sound_Queue, 0xE1);
  RUN_FIELD(19);
  wr8(Sound_Queue, 0x9F);
  RUN_FIELD(19);

  // The others turn to him.
  D0 = kCharZovo;
  JSR(Event_GetCharacter, RA_SELF);
  A3 = A4;
  for (u8 id : kOthers) WITH_CHARACTER(id, {
    PUSH32(A3);
    JSR(F_077710, RA_SELF);
    A3 = POP32();
  });
  D0 = 0x62;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  D0 = 0x94;
  JSR(EventFlags_Set, RA_SELF);

  MEMBER_LEAVES(kCharZovo);

  // The clinic's map, the four placed by party position.
  wr32(Field_MapNumber, 0x01340133);
  wr32(MapEntry_X, 0x00340038);
  wr32(MapEntry_Facing, 0);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) & (u8) ~(1u << MapLoad_NoObjects));
  JSR(RefreshMap, RA_SELF);
  for (u32 k = 0; k < 4; k++) {
    setb(D0, rd8(Party_Members + k));
    WITH_CHARACTER(D0, {
      story::place(A4, kClinicSpots[k].x, kClinicSpots[k].y);
      wr16(A4 + FieldObj_AnimOffset, 0x0C);
    });
  }
  A4 = person;
  D0 = 0;
  for (u32 off : kClearedLongs) wr32(A4 + off, D0);
  story::place(A4, 0x0180, 0x01E0);
  wr16(A4 + FieldObj_AnimOffset, 0x04);
  RUN_FIELD(0);
  JSR(Pal_FadeIn, RA_SELF);
  RESUME_TEXT();

  // The clinic's person comes in.
  setw(D0, 0x01A0);
  setw(D1, 0x0240);
  D2 = 4;
  JSR(Event_MoveCamera, RA_SELF);
  wr8(Sound_Queue, 0xDF);
  MAP_UPDATES(19);
  A0 = person;
  A1 = copy;
  setw(D7, FieldObj_Size / 2 - 1);
  TRAP(1, RA_SELF);
  A4 = copy;
  wr16(A4 + FieldObj_Type, kSetUpWalkerType);
  D0 = 0;
  wr32(A4 + FieldObj_VelX, D0);
  wr32(A4 + FieldObj_VelY, D0);
  wr32(A4 + FieldObj_StepX, D0);
  wr16(A4 + FieldObj_PosX, 0x0190);
  wr16(A4 + FieldObj_PosY, 0x0240);
  wr16(A4 + FieldObj_TargetX, 0x01C0);
  wr16(A4 + FieldObj_TargetY, 0x0210);
  wr16(A4 + FieldObj_AnimOffset, 0x08);
  RUN_FIELD(47);
  wr8(Sound_Queue, 0xA9);
  MAP_UPDATES(9);
  D0 = 0x63;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  for (u8 id : kOthers) CHARACTER_FACES(id, 0x00);

  A4 = kLeader;
  CAMERA_TO_LEADER(4);
  RESUME_TEXT();
  wr8(Field_MusicID, 0xA9);
  story::answer_map_shown();
  return RTS();
}

// Turns the object at A4 towards the one at A3 along the axis of the
// larger distance (the vertical one only when it is strictly larger); at
// equal distances the facing stays. Either way the object stops and its
// animation starts again from frame 0. A3 and A4 are kept.
ORBT_ROUTINE(077710, sub_77710) {
  const auto distance = [](u16 a, u16 b) -> u16 {
    const u16 d = (u16)(a - b);
    return (d & 0x8000) ? (u16)(0 - d) : d;
  };
  setw(D0, distance(rd16(A4 + FieldObj_PosX), rd16(A3 + FieldObj_PosX)));
  setw(D1, distance(rd16(A4 + FieldObj_PosY), rd16(A3 + FieldObj_PosY)));
  if ((u16)D0 != (u16)D1) {
    u16 facing;
    if ((u16)D0 < (u16)D1)
      facing = ((u16)(rd16(A3 + FieldObj_PosY) - rd16(A4 + FieldObj_PosY)) & 0x8000) ? 0x04 : 0x00;
    else
      facing = ((u16)(rd16(A3 + FieldObj_PosX) - rd16(A4 + FieldObj_PosX)) & 0x8000) ? 0x0C : 0x08;
    wr16(A4 + FieldObj_AnimOffset, facing);
  }
  D3 = 0;
  wr32(A4 + FieldObj_VelX, 0);
  wr32(A4 + FieldObj_VelY, 0);
  wr8(A4 + FieldObj_Frame, 0);
  wr8(A4 + FieldObj_FrameTimer, 1);
  wr8(A4 + FieldObj_Flags, rd8(A4 + FieldObj_Flags) | (1u << FieldObjFlag_NewFrame));
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate();
}
