// Duzo's scene with Zedova: the party takes its places, Duzo steps forward,
// the scene's figure appears where he stands, and for 240 frames a
// countdown (held at 60 until the scene's objects start it) places still
// and moving effect objects from two cartridge tables and at one moment
// patches the background; then the camera and the leader walk back and the
// story flag is set. Also the found Alzvine, a dialogue and a flag.
#include "game/field/field.h"
#include "game/story/event_steps.h"

namespace {

inline constexpr u32 kFirstSceneSlot = story::obj_slot(12);

inline constexpr u16 kFigureType = 0x0214, kFigureTile = 0x0179;
inline constexpr u16 kStillType = 0x0220, kStillTile = 0x020C;
inline constexpr u16 kMovingType = 0x021C, kMovingTile = 0x01FB;
inline constexpr u8 kCountdownStart = 60;
inline constexpr u8 kCountdownSound = 59;  // the countdown value that sounds 0xC0
inline constexpr u8 kEffectSound = 0xC0;
inline constexpr u8 kCountdownPatch = 50;  // the background patch is made at this value
inline constexpr u8 kSceneFlag = 0x13;
inline constexpr u8 kAlzvineFlag = 0x32;
inline constexpr u8 kDuzo = 3;

// The art blocks the scene loads, with the tile each starts at.
struct ArtBlock {
  u32 rom;
  u16 tile;
};
inline constexpr ArtBlock kSceneArt[] = {
    {ZedovaScene_FigureArt, 0x0179},
    {ZedovaScene_FigureArt2, 0x0191},
    {ZedovaScene_MovingArt, 0x01FB},
    {ZedovaScene_StillArt, 0x020C},
};

// The party's places before Duzo steps forward: character, target X, Y.
struct Place {
  u8 id;
  u16 x, y;
};
inline constexpr Place kPlaces[] = {{0, 0x01F0, 0x0260}, {1, 0x0200, 0x0260}, {2, 0x0200, 0x0270}};

inline void set_bit(u32 addr, u32 bit) { wr8(addr, (u8)(rd8(addr) | (1u << bit))); }
inline void clear_bit(u32 addr, u32 bit) { wr8(addr, (u8)(rd8(addr) & ~(1u << bit))); }

// A4 := character id's object (kept as it was when the character is not
// in the party), then the facing code.
#define FACE(id, code)                          \
  do {                                          \
    D0 = (id);                                  \
    JSR(Event_GetCharacter, RA_SELF);           \
    D0 = (code);                                \
    JSR(Event_UpdateObjFacing, RA_SELF);        \
  } while (0)

#define MAIN_UPDATES(frames_less_one)           \
  do {                                          \
    D0 = (frames_less_one);                     \
    JSR(DoMainUpdatesLoop, RA_SELF);            \
  } while (0)

#define CONTINUE_DIALOGUE()                                    \
  do {                                                         \
    A0 = 0xFF0000u + rd16(Text_Resume_Ptr);                    \
    JSR(Event_RunDialogue, RA_SELF);                           \
  } while (0)

}  // namespace

ORBT_ROUTINE(06D7C2, Event_DuzoZedova) {
  for (const ArtBlock& art : kSceneArt) {
    A0 = art.rom;
    D0 = art.tile;
    JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
    JSR(NemDecomp, RA_SELF);
  }
  A0 = ZedovaScene_Colours;
  A1 = Palette_Buf + 0x60;  // palette line 3
  D7 = 15;
  TRAP(1, RA_SELF);
  wr16(Event_AnimFrame, 0);  // switch and countdown

  D0 = 0x26;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  for (const Place& p : kPlaces) {
    D0 = p.id;
    JSR(Event_GetCharacter, RA_SELF);
    wr16(A4 + FieldObj_TargetX, p.x);
    wr16(A4 + FieldObj_TargetY, p.y);
  }
  D0 = kDuzo;
  JSR(Event_GetCharacter, RA_SELF);
  D0 = 0x01F0;
  D1 = 0x0240;
  set_bit(Field_PartyWalkFlags, PartyWalk_HoldTargets);
  set_bit(Field_PartyWalkFlags, PartyWalk_NoCamera);
  JSR(Event_MoveCharacter, RA_SELF);
  MAIN_UPDATES(59);
  clear_bit(Field_PartyWalkFlags, PartyWalk_HoldTargets);
  for (const Place& p : kPlaces) FACE(p.id, 4);
  MAIN_UPDATES(29);
  FACE(kDuzo, 4);
  MAIN_UPDATES(59);
  // The dialogue does not promise to keep A4, and Duzo's object is needed
  // after it: keep it across.
  movem_push_l(0x1000);  // a4
  CONTINUE_DIALOGUE();
  movem_pop_l(0x1000);

  // Duzo hidden; the scene's figure where he stands.
  set_bit(A4 + FieldObj_Flags, FieldObjFlag_Hidden);
  A3 = kFirstSceneSlot;
  wr16(A3 + FieldObj_Type, kFigureType);
  wr16(A3 + FieldObj_VramTile, kFigureTile);
  wr16(A3 + FieldObj_PosX, rd16(A4 + FieldObj_PosX));
  wr16(A3 + FieldObj_PosY, rd16(A4 + FieldObj_PosY));
  wr8(Event_AnimPhase, kCountdownStart);

  D0 = 239;
  do {
    wr16(Joypad_Held, 0);  // both pad bytes
    movem_push_l(0x0001);
    JSR(F_06DA0E, RA_SELF);  // still effects
    JSR(F_06DAB8, RA_SELF);  // moving effects
    if (rd8(Event_AnimPhase) == kCountdownPatch) JSR(F_06DBAC, RA_SELF);  // background patch
    JSR(Field_UpdateObjects, RA_SELF);
    movem_pop_l(0x0001);
    JSR(DMAPlane_B_VInt, RA_SELF);
    if (rd8(Event_AnimFrame) != 0) wr8(Event_AnimPhase, (u8)(rd8(Event_AnimPhase) - 1));
  } while (DBF(D0));

  D0 = kDuzo;
  JSR(Event_GetCharacter, RA_SELF);
  clear_bit(A4 + FieldObj_Flags, FieldObjFlag_Hidden);
  wr16(kFirstSceneSlot + FieldObj_Type, 0);
  MAIN_UPDATES(9);
  FACE(kDuzo, 0);
  clear_bit(Field_PartyWalkFlags, PartyWalk_NoCamera);
  D0 = rd16(A4 + FieldObj_PosX);
  D1 = rd16(A4 + FieldObj_PosY);
  D2 = 2;
  JSR(Event_MoveCamera, RA_SELF);
  CONTINUE_DIALOGUE();

  A4 = kLeader;
  D0 = 0x01F0;
  D1 = 0x0220;
  set_bit(Field_PartyWalkFlags, PartyWalk_VerticalFirst);
  JSR(Event_MoveCharacter, RA_SELF);
  clear_bit(Field_PartyWalkFlags, PartyWalk_VerticalFirst);
  A4 = kLeader;
  D0 = rd16(A4 + FieldObj_PosX);
  D1 = rd16(A4 + FieldObj_PosY);
  D2 = 2;
  JSR(Event_MoveCamera, RA_SELF);
  A4 = kLeader;
  D0 = 0x01F0;
  D1 = 0x0210;
  JSR(Event_MoveCharacter, RA_SELF);
  clear_bit(Field_PartyWalkFlags, PartyWalk_NoCamera);
  wr16(Event_AnimFrame, 0);
  D0 = kSceneFlag;
  return EventFlags_Set();
}

// The still effect of the countdown's current value, from the first record
// that holds it; none at 0. At 59 the effect sound is requested.
ORBT_ROUTINE(06DA0E, sub_6DA0E) {
  A0 = ZedovaScene_StillEffects;
  D7 = ZedovaScene_EffectRecords - 1;
  do {
    D0 = rd8(Event_AnimPhase);
    if (D0 == 0) return RTS();
    if (D0 == kCountdownSound) wr8(Sound_Queue, kEffectSound);
    if (rd16(A0) == D0) {
      NEW_EVENT_OBJECT(kFirstSceneSlot, {
        JSR(F_05B0C0, RA_SELF);  // the slot cleared
        wr16(A4 + FieldObj_Type, kStillType);
        wr16(A4 + FieldObj_PosX, rd16(A0 + 2));
        wr16(A4 + FieldObj_PosY, rd16(A0 + 4));
        wr16(A4 + FieldObj_VramTile, kStillTile);
      });
      return RTS();
    }
    A0 += ZedovaStill_Size;
  } while (DBF(D7));
  return RTS();
}

// The moving effect of the countdown's current value, from the first record
// that holds it; none at 0. Its speeds are 1/256 pixel a frame.
ORBT_ROUTINE(06DAB8, sub_6DAB8) {
  A0 = ZedovaScene_MovingEffects;
  D7 = ZedovaScene_EffectRecords - 1;
  do {
    const u8 countdown = rd8(Event_AnimPhase);
    if (countdown == 0) return RTS();
    if (rd8(A0) == countdown) {
      NEW_EVENT_OBJECT(kFirstSceneSlot, {
        JSR(F_05B0C0, RA_SELF);  // the slot cleared
        wr16(A4 + FieldObj_Type, kMovingType);
        wr16(A4 + FieldObj_AnimOffset, rd8(A0 + 1));
        wr16(A4 + FieldObj_PosX, rd16(A0 + 2));
        wr16(A4 + FieldObj_PosY, rd16(A0 + 4));
        wr32(A4 + FieldObj_VelX, sx16(rd16(A0 + 6)) << 8);
        wr32(A4 + FieldObj_VelY, sx16(rd16(A0 + 8)) << 8);
        wr16(A4 + FieldObj_VramTile, kMovingTile);
      });
      return RTS();
    }
    A0 += ZedovaMoving_Size;
  } while (DBF(D7));
  return RTS();
}

// Four background cells from column 15, row 14, the row below taken 32
// bytes on; the background is then redrawn.
ORBT_ROUTINE(06DBAC, sub_6DBAC) {
  D1 = 15;
  D2 = 14;
  D3 = 1;
  JSR(GetMapLayoutOffset, RA_SELF);
  wr8(A1, 0x0C);
  wr8(A1 + 1, 0x0D);
  wr8(A1 + 32, 0x14);
  wr8(A1 + 33, 0x15);
  return RefreshPlaneBG();
}

ORBT_ROUTINE(06DBD8, Event_AlzvineFound) {
  D0 = 0x27;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  D0 = kAlzvineFlag;
  return EventFlags_Set();
}
