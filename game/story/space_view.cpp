// The screen in space between take-off and landing: stars on plane B, the
// ship's picture on plane A panning and coming to rest, the destination's
// sprite drifting left and a line of narration about it. Two palette
// lines cycle each frame (a station's lights besides for destinations 3
// and 4). C ends the view. The first flight to the third planet once the
// story has reached it plays the arrival scene instead.
#include "game/story/cockpit.h"

namespace {

constexpr u8 kThirdPlanet = 2;
constexpr u8 kFlagThirdPlanetSeen = 0xD0, kFlagThirdPlanetReached = 0xC6, kFlagSecondShip = 0x80;
constexpr u32 kPanFrames = 299, kPanStopCount = 109;
constexpr u32 kPanStart = 0x0060, kPanSpeed = (u32)-0x10000, kPanBrake = 0x170;
constexpr u32 kSprite = ORBT_OVERLAY(Field_ObjectTable, 12 * FieldObj_Size);
constexpr u32 kStarColour = ORBT_OVERLAY(Palette_Line2, 2 * 15);

}  // namespace

ORBT_ROUTINE(064C1E, sub_64C1E) {
  if (rd8(Flight_Destination) == kThirdPlanet) {
    setw(D0, kFlagThirdPlanetSeen);
    JSR(EventFlags_Test, RA_SELF);
    if (m68k.Z) {
      setw(D0, kFlagThirdPlanetReached);
      JSR(EventFlags_Test, RA_SELF);
      if (!m68k.Z) return Cutscene_Sothen();
    }
  }
  JSR(F_0643B8, RA_SELF);  // the background and the ship
  JSR(F_0644AE, RA_SELF);  // the destination's sprite
  movem_push_l(0x0007);
  setw(D3, 4);
  setw(D4, 0x17);
  JSR(GetPlaneAOffset, RA_SELF);
  A1 = A0;
  D0 = rd8(Flight_Destination);
  setw(D0, D0 * 4);
  A0 = rd32(Flight_CaptionTbl + sx16(D0));
  setw(D3, 0xC580);
  D4 = 1;
  JSR(RunText2, RA_SELF);
  movem_pop_l(0x0007);
  wr16(kStarColour, 0);
  wr16(PlaneA_ScrollX, kPanStart);
  JSR(Pal_FadeIn, RA_SELF);
  setw(D0, kPanFrames);
  D1 = kPanSpeed;
  D2 = 0;
  do {
    if (rd8(Joypad_Pressed) & 0x20) break;
    wr16(Joypad_Held, 0);
    movem_push_l(0x0007);
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(F_064B7E, RA_SELF);  // the palette cycle
    const u8 dest = rd8(Flight_Destination);
    if (dest == 3 || dest == 4) JSR(MapUpdate_ZevadKovarSpacePal, RA_SELF);
    JSR(DMAPlane_A_VInt, RA_SELF);
    movem_pop_l(0x0007);
    if ((D2 & 0xFFFF) == 0) {
      wr32(PlaneA_ScrollX, rd32(PlaneA_ScrollX) + D1);
      D1 += kPanBrake;
      if ((D0 & 0xFFFF) == kPanStopCount) {
        wr16(kStarColour, 0x0EEE);
        D2 = 1;
      }
    }
  } while (DBF(D0));
  return PalFadeOut_ClrSpriteTbl();
}

// The background map on plane B with line 3's colours, and the ship's
// picture (the first or the second ship) on plane A with line 1's.
ORBT_ROUTINE(0643B8, sub_643B8) {
  A0 = SpaceView_BackArt;
  setw(D0, 0x400);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  A0 = SpaceView_BackMap;
  A1 = 0xFFFF0000u | Scratch_RAM;
  setw(D0, 0x6400);
  JSR(EniDecomp, RA_SELF);
  setw(D3, 0);
  setw(D4, 5);
  JSR(GetPlaneAOffset, RA_SELF);
  A1 = A0 + 0x1000;
  A0 = 0xFFFF0000u | Scratch_RAM;
  setw(D1, 0x28);
  setw(D2, 0x12);
  JSR(PlaneMapToRAM, RA_SELF);
  A0 = SpaceView_Line3Colours;
  A1 = 0xFFFF0000u | (Palette_Buf + 0x60);
  setw(D7, 15);
  TRAP(1, RA_SELF);
  setw(D0, kFlagSecondShip);
  JSR(EventFlags_Test, RA_SELF);
  const bool second = !m68k.Z;
  A0 = second ? SpaceView_ShipArt2 : SpaceView_ShipArt1;
  setw(D0, 0x100);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  setw(D3, 6);
  setw(D4, second ? 0x0A : 0x0E);
  JSR(GetPlaneAOffset, RA_SELF);
  A1 = A0;
  A0 = second ? SpaceView_ShipMap2 : SpaceView_ShipMap1;
  setw(D1, second ? 0x10 : 0x0C);
  setw(D2, second ? 0x0A : 5);
  JSR(PlaneMapToRAM, RA_SELF);
  A0 = SpaceView_Line1Colours;
  A1 = 0xFFFF0000u | (Palette_Buf + 0x20);
  setw(D7, 15);
  TRAP(1, RA_SELF);
  return DMAPlanes_VInt();
}

// The destination's sprite in slot 12, placed against plane B and drifting
// left, with its art and its colours in line 0.
ORBT_ROUTINE(0644AE, sub_644AE) {
  wr8(Field_ObjPlane, 1);
  A4 = 0xFFFF0000u | kSprite;
  wr16(kSprite + FieldObj_Type, 0x0210);
  wr16(kSprite + FieldObj_PosX, 0x0160);
  wr16(kSprite + FieldObj_PosY, 0x0030);
  wr16(kSprite + FieldObj_VelX, 0xFFFF);
  wr8(kSprite + FieldObj_VelX + 2, 0x20);
  for (u32 i = 3; i < 8; i++) wr8(kSprite + FieldObj_VelX + i, 0);
  D0 = rd8(Flight_Destination);
  setw(D0, D0 * 4);
  wr16(kSprite + FieldObj_AnimOffset, (u16)D0);
  wr16(kSprite + FieldObj_VramTile, 0x0200);
  JSR(RunSingleObject, RA_SELF);
  JSR(Field_LoadSprites, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  setw(D0, 4 * rd8(Flight_Destination));
  A0 = rd32(Flight_DestArtTbl + sx16(D0));
  setw(D0, 0x200);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  setw(D0, 4 * rd8(Flight_Destination));
  A0 = rd32(Flight_DestPalTbl + sx16(D0));
  A1 = 0xFFFF0000u | Palette_Buf;
  setw(D7, 15);
  TRAP(1, RA_SELF);
  return RTS();
}

// Once a frame: every eighth frame colours 9-12 of line 3 take the next
// column of the cycle table's four rows; colours 12 and 13 of line 1
// alternate each frame.
ORBT_ROUTINE(064B7E, sub_64B7E) {
  const u8 count = (u8)(rd8(Map_AnimCounterB) + 1);
  wr8(Map_AnimCounterB, count);
  if ((count & 7) == 0) {
    setw(D0, (count & 0x38) >> 2);
    A0 = Flight_PalCycleTbl;
    A1 = 0xFFFF0000u | (Palette_Buf + 0x60);
    for (u32 row = 0; row < 4; row++)
      wr16(Palette_Buf + 0x72 + 2 * row, rd16(A0 + (D0 & 0xFFFF) + 0x10 * row));
  }
  A0 = 0xFFFF0000u | (Palette_Buf + 0x20);
  const bool odd = count & 1;
  wr16(Palette_Buf + 0x38, odd ? 0x0EEE : 0x0EE0);
  wr16(Palette_Buf + 0x3A, odd ? 0x0EE0 : 0x0660);
  return RTS();
}
