// The world-map screen (field routine 0x20): a 256 x 256-pixel picture of
// the overworld, drawn from the cartridge's grid into VRAM tiles 16-1039,
// laid twice side by side into plane B behind a frame of plane A, and
// scrolled with the direction buttons until A, B, C or Start; the field is
// then rebuilt as it was. Bit 0 of the map number picks the picture.
#include "game/battle/memory_map.h"
#include "game/field/field.h"
#include "game/field/field_windows.h"
#include "runtime/core/recomp.h"

namespace {

constexpr u16 kFrameCell = 0xA002;  // tile 2, palette line 1, high priority
constexpr u32 kPictureCells = 32;   // the picture is 32 x 32 tiles
constexpr u32 kPasses = 16;         // eight grid rows (two tile rows) a pass
constexpr u32 kPassBytes = 0x400;
constexpr u32 kFirstTile = 16;
constexpr u32 kTilesPerPass = 64;
constexpr u16 kFirstCell[2] = {0x2010, 0x0010};  // tile 16 on palette line 1 or 0
constexpr u16 kOddMapScrollY = 0xFFD0;           // the odd map's picture 48 pixels up
constexpr u8 kLeaveButtons = 0xF0;               // B, C, A, Start
constexpr u8 kScrollMask[2] = {0x0F, 0x0C};      // the odd map scrolls sideways only
constexpr u32 kPlaneBytes = 0x1000;

// The four scroll words of the planes, kept while the map is shown.
constexpr u32 kScrollWords = 4;

u32 odd_map() { return rd8(Field_MapNumber + 1) & 1; }

// Palette_Target back into Palette_Buf, and the upload forced.
void palette_from_target() {
  for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, rd16(Palette_Target + 2 * i));
  wr8(Palette_DMA_Flag, 1);
}

// Eight grid rows at WorldMap_GridRows become the 64 tiles at
// WorldMap_Tiles: grid cell (row R, column C) is the 2 x 2 pixels at
// x = 2C, y = 2R of the pass's two tile rows.
void convert_pass(u32 colours) {
  u32 g = WorldMap_GridRows;
  for (u32 t = 0; t < 2; t++)
    for (u32 p = 0; p < 4; p++)
      for (u32 c = 0; c < kPictureCells; c++)
        for (u32 j = 0; j < 4; j++) {
          const u8 b = rd8(colours + rd8(g++));
          const u32 at = WorldMap_Tiles + 0x400 * t + 32 * c + 8 * p + j;
          wr8(at, b);
          wr8(at + 4, b);  // the pixel row below
        }
}

// 32 rows of 32 consecutive cell words from `cell` into plane B, starting
// at the plane B twin of the plane A address `plane_a`, wrapping at the
// plane's right and bottom edges.
void lay_picture(u32 plane_a, u16 cell) {
  const u32 offset = (plane_a - PlaneABuf) & (kPlaneBytes - 1);
  const u32 row0 = offset >> 7, col0 = (offset & 0x7F) >> 1;
  for (u32 r = 0; r < kPictureCells; r++)
    for (u32 c = 0; c < kPictureCells; c++)
      wr16(PlaneBBuf + ((row0 + r) & 31) * 128 + ((col0 + c) & 63) * 2, cell++);
}

}  // namespace

// Field routine 0x20. The whole screen runs inside this call; it ends with
// the field controls selected and a frame of both planes sent.
ORBT_ROUTINE(066658, FieldRoutine_WorldMap) {
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  for (u32 i = 0; i < kScrollWords; i++) {
    wr16(PlaneScroll_Saved + 4 * i, rd16(PlaneScroll + 4 * i));
    wr16(PlaneScroll + 4 * i, 0);
  }

  // Plane A: the frame, open over 32 columns from column 3.
  for (u32 i = 0; i < 0x800; i++) wr16(PlaneABuf + 2 * i, kFrameCell);
  setw(D3, 3);
  setw(D4, 0xFFFF);
  JSR(GetPlaneAOffset, RA_SELF);
  A1 = A0;
  setw(D1, kPictureCells);
  setw(D2, kPictureCells);
  D3 = 0;
  JSR(PlaneMapToRAM2, RA_SELF);
  A0 = PlaneBBuf;
  setw(D7, kPlaneBytes / 4 - 1);
  TRAP(0, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);

  // The picture's tiles, two tile rows a pass.
  const u32 odd = odd_map();
  A2 = WorldMap_Grid[odd];
  D6 = kFirstTile;
  for (u32 pass = 0; pass < kPasses; pass++) {
    for (u32 i = 0; i < kPassBytes; i++) wr8(WorldMap_GridRows + i, rd8(A2 + i));
    convert_pass(WorldMap_ColourTbl[odd]);
    D0 = 0x7FFFB200;  // WorldMap_Tiles / 2
    setw(D1, D6 << 5);
    setw(D2, 0x400);
    JSR(F_042082, RA_SELF);  // sent to VRAM at once
    A2 += kPassBytes;
    D6 += kTilesPerPass;
  }

  // Plane B: the picture twice, from columns 3 and 35.
  constexpr u16 kCopyColumns[2] = {3, 0x23};
  for (u16 column : kCopyColumns) {
    setw(D3, column);
    setw(D4, 0xFFFF);
    JSR(GetPlaneAOffset, RA_SELF);
    lay_picture(A0 & 0xFFFFFF, kFirstCell[odd]);
  }
  JSR(DMAPlanes_VInt, RA_SELF);
  palette_from_target();
  if (odd) wr16(PlaneB_ScrollY, kOddMapScrollY);
  JSR(Pal_FadeIn, RA_SELF);

  wr8(Window_DrawMode, 0);
  D0 = 0;
  JSR(Window_Create, RA_SELF);
  JSR(Window_Update, RA_SELF);  // the caption

  while (!(rd8(Joypad_Pressed) & kLeaveButtons)) {
    A0 = WorldMap_ScrollSteps + 2 * (rd8(Joypad_Held) & kScrollMask[odd]);
    wr16(PlaneB_ScrollX, (u16)(rd16(PlaneB_ScrollX) + sx8(rd8(A0))));
    wr16(PlaneB_ScrollY, (u16)(rd16(PlaneB_ScrollY) + sx8(rd8(A0 + 1))));
    JSR(DMAPlane_A_VInt, RA_SELF);
  }

  wr8(Window_DrawMode, 0);
  JSR(Window_Destroy, RA_SELF);
  restart_window_handler();
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  for (u32 i = 0; i < kScrollWords; i++)
    wr16(PlaneScroll + 4 * i, rd16(PlaneScroll_Saved + 4 * i));

  // The field again: the map's first art block (the picture took its
  // VRAM), its chunks, both planes and the sprites.
  A0 = rd32(MapHeaderPtrTbl + sx16((u16)(rd16(Field_MapNumber) << 2))) + 2;
  JSR(F_0519D2, RA_SELF);  // unpacked and sent to VRAM
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);
  JSR(RefreshPlaneFG, RA_SELF);
  JSR(RefreshPlaneBG, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  JSR(Field_LoadSprites, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  palette_from_target();
  JSR(Pal_FadeIn, RA_SELF);
  wr16(GameMode_RoutineIndex, kFieldRoutine_Controls);
  return DMAPlanes_VInt();
}

// The world-map window's handler: the caption of the picture shown, from
// the window's second column and row.
ORBT_ROUTINE(066AC4, sub_66AC4) {
  A0 = rd32(Window_GroupBase) + 8 * rd16(Window_Top);
  setw(D0, rd8(A0 + 2) + 2);
  setw(D1, rd8(A0 + 3) + 1);
  setw(D2, 0xC000);
  setw(D3, rd16(Window_Top));
  D4 = 1;
  A0 = WorldMap_Caption[odd_map()];
  JSR(LoadWindowTiles, RA_SELF);
  return RTS();
}
