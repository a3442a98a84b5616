// Zuzerez appears: his art is loaded, palette line 3 turns white and
// fades to the colours of line 2 as he takes shape in slot 13, the camera
// shows him, the party turns one member after the other, he hovers back
// and forth, speaks, and battle 0x10 follows with the window still open.
#include "game/story/event_steps.h"

namespace {

constexpr u32 kZuzerez = story::obj_slot(13);
constexpr u16 kZuzerezType = 0x033C, kZuzerezTile = 0x0371;
constexpr u16 kZuzerezX = 0x01E0, kZuzerezY = 0x0110;
constexpr u32 kTargetLine3 = 0xFFFF0000u | (Palette_Target + 0x60);
constexpr u32 kWhitePair = 0x0EEE0EEE;

}  // namespace

// Zuzerez drifts for four frames each way: right and down, then left and
// down.
#define HOVER()                                \
  do {                                         \
    A4 = kZuzerez;                             \
    D0 = 0x00004000;                           \
    D1 = 0x00002000;                           \
    D2 = 3;                                    \
    JSR(F_05A99E, RA_SELF);  /* 4 frames */    \
    A4 = kZuzerez;                             \
    D0 = 0xFFFFA000;                           \
    D1 = 0x00002000;                           \
    D2 = 3;                                    \
    JSR(F_05A99E, RA_SELF);                    \
  } while (0)

// The party slot `n` faces down.
#define FACE_DOWN(n)                           \
  do {                                         \
    A4 = story::obj_slot(n);                   \
    D0 = 4;                                    \
    JSR(Event_UpdateObjFacing, RA_SELF);       \
  } while (0)

ORBT_ROUTINE(070CB4, Event_ZuzerezAppearance) {
  A0 = Zuzerez_Art;
  setw(D0, kZuzerezTile);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  A0 = 0xFFFF0000u | Palette_Buf;
  A1 = 0xFFFF0000u | Palette_Target;
  setw(D7, 0x3F);
  TRAP(1, RA_SELF);
  A0 = 0xFFFF0000u | Palette_Line2;
  A1 = kTargetLine3;
  setw(D7, 0x0F);
  TRAP(1, RA_SELF);
  A0 = 0xFFFF0000u | Palette_Line3;
  for (u32 i = 0; i < 8; i++, A0 += 4) wr32(A0, kWhitePair);

  setw(D0, kZuzerezX);
  setw(D1, kZuzerezY);
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);
  wr8(Sound_Queue, 0xA3);
  wr16(kZuzerez + FieldObj_Type, kZuzerezType);
  wr16(kZuzerez + FieldObj_VramTile, kZuzerezTile);
  wr16(kZuzerez + FieldObj_PosX, kZuzerezX);
  A4 = kZuzerez;
  wr16(kZuzerez + FieldObj_PosY, kZuzerezY);
  D0 = 0x13;
  JSR(DoMainUpdatesLoop, RA_SELF);
  // Line 3 comes down from white to line 2's colours, a step in every
  // fourth frame.
  for (int i = 0; i < 40; i++) {
    JSR(F_058666, RA_SELF);  // a step down towards the target
    JSR(VInt_Prepare, RA_SELF);
  }

  setw(D0, kZuzerezX);
  setw(D1, 0x0150);
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);
  FACE_DOWN(0);
  D0 = 4;
  JSR(DoMapUpdateLoop, RA_SELF);
  FACE_DOWN(1);
  D0 = 9;
  JSR(DoMapUpdateLoop, RA_SELF);
  FACE_DOWN(2);
  FACE_DOWN(3);
  D0 = 9;
  JSR(DoMapUpdateLoop, RA_SELF);
  FACE_DOWN(4);
  wr8(Sound_Queue, 0xA8);
  D0 = 0x13;
  JSR(DoMapUpdateLoop, RA_SELF);

  HOVER();
  setw(D0, 0x27);
  JSR(VInt_PrepareLoop, RA_SELF);
  HOVER();
  D0 = 0x37;
  JSR(Event_GetAndRunDialogue2, RA_SELF);
  setb(D0, 0x9B);
  JSR(EventFlags_Set, RA_SELF);
  wr8(Field_MusicID, 0xA9);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | (1u << MapLoad_NoFadeIn) | (1u << MapLoad_NoObjects));
  story::request_battle(0x10);
  return RTS();
}
