// The credits' screen: tall pictures on the left scroll slowly upward while
// the credit pages appear and fade on the right. Three scroll phases pace
// everything: plane B alone (896 pixels, one every 8 frames), then plane A
// with its left columns and plane B at half speed, twice 128 pixels. The
// page routines run once a frame keyed on the scroll count. A palette ramp
// and a whitening close the credits before the final screen.
#include "game/field/field.h"
#include "game/story/ending.h"

namespace {

// Scroll counts at which the phases end.
inline constexpr u16 kPhase1End = 0x0380, kPhase2End = 0x0400, kPhase3End = 0x0480;
// 1/8 pixel a frame for the scrolling plane, 1/16 for plane B in the last
// two phases.
inline constexpr u32 kScrollStep = 0x2000, kHalfStep = 0x1000;
inline constexpr u32 kPixelBit = 1u << 16, kRowBit = 1u << 19;
using credits::kPagesDone;
using credits::kSendPlaneA;
using credits::kSendPlaneB;
inline constexpr u16 kColumnScroll = 0x8B04, kFullScroll = 0x8B00;  // VDP register 11

inline constexpr u32 kPictureRowBytes = 16 * 2;
inline constexpr u32 kPlaneRowBytes = 128;
inline constexpr u32 kPlaneBytes = 0x1000;

// Each plane B part of the picture is 16 x 28 cells; the last map is
// unpacked twice, the second copy cut off by plane A's picture.
struct MapPart {
  u16 base;
  u32 rom, ram;
};
inline constexpr MapPart kPictureMaps[] = {
    {0x0100, Credits_PictureBMap1, Credits_PictureB},
    {0x0100, Credits_PictureBMap2, Credits_PictureB + 0x380},
    {0x0100, Credits_PictureBMap3, Credits_PictureB + 0x700},
    {0x0100, Credits_PictureBMap4, Credits_PictureB + 0xA80},
    {0x0100, Credits_PictureBMap4, Credits_PictureB + 0xE00},
    {0x2200, Credits_PictureAMap, Credits_PictureA},
};

inline constexpr u32 kLine1Colour2 = Palette_Buf + 1 * 0x20 + 2 * 2;

// Both pictures' tiles: unpacked into RAM, then sent straight to VRAM.
#define PICTURE_TILES(rom, vram)                           \
  do {                                                     \
    D0 = 0;                                                \
    A0 = (rom);                                            \
    A1 = 0xFFFF0000u | Scratch_RAM;                        \
    JSR(KosDecomp, RA_SELF);                               \
    D0 = 0x7FFF8000u; /* Scratch_RAM halved */             \
    setw(D1, (vram));                                      \
    setw(D2, (u16)A1 >> 1);                                \
    JSR(F_042082, RA_SELF); /* immediate DMA */            \
  } while (0)

// The end of every frame of the phases: at most one plane buffer sent, plane
// A before plane B; otherwise a plain frame wait.
#define CREDITS_FRAME()                                    \
  do {                                                     \
    const u8 t_ = rd8(Credits_Flags);                      \
    wr8(Credits_Flags, (u8)(t_ & ~kSendPlaneA));           \
    if (t_ & kSendPlaneA) {                                \
      JSR(DMAPlane_A_VInt, RA_SELF);                       \
    } else {                                               \
      wr8(Credits_Flags, (u8)(t_ & ~(kSendPlaneA | kSendPlaneB))); \
      if (t_ & kSendPlaneB)                                \
        JSR(DMAPlane_B_VInt, RA_SELF);                     \
      else                                                 \
        JSR(VInt_Prepare, RA_SELF);                        \
    }                                                      \
  } while (0)

#define CREDITS_PAGES(table)                  \
  do {                                        \
    A0 = (table);                             \
    JSR(CreditsLoop, RA_SELF);                \
    JSR(CreditsFadeInOut, RA_SELF);           \
  } while (0)

// Steps 1-5 of a frame of the last two phases: plane A and its left
// columns up 1/8 pixel, plane B 1/16, a row of plane A's picture copied at
// each 8-pixel boundary, the frame's plane sent.
#define PLANE_A_FRAME()                                                        \
  do {                                                                         \
    const u32 old_ = rd32(PlaneA_ScrollY);                                     \
    wr32(PlaneA_ScrollY, old_ + kScrollStep);                                  \
    wr32(PlaneB_ScrollY, rd32(PlaneB_ScrollY) + kHalfStep);                    \
    D1 = old_;                                                                 \
    D2 = old_;                                                                 \
    movem_push_l(0x0006); /* d1-d2 */                                          \
    JSR(F_07A78A, RA_SELF);                                                    \
    movem_pop_l(0x0006);                                                       \
    D0 = rd32(PlaneA_ScrollY) ^ D1;                                            \
    if (D0 & kPixelBit) wr16(Credits_ScrollCount, (u16)(rd16(Credits_ScrollCount) + 1)); \
    if (D0 & kRowBit) {                                                        \
      const u16 r_ = rd16(Credits_RowCount);                                   \
      A0 = 0xFFFF0000u | (Credits_PictureA + kPictureRowBytes * r_);           \
      A1 = 0xFFFF0000u | (PlaneABuf + ((kPlaneRowBytes * r_) & (kPlaneBytes - 1))); \
      D1 = 16;                                                                 \
      D2 = 1;                                                                  \
      JSR(PlaneMapToRAM, RA_SELF);                                             \
      wr8(Credits_Flags, (u8)(rd8(Credits_Flags) | kSendPlaneA));              \
      wr16(Credits_RowCount, (u16)(r_ + 1));                                   \
    }                                                                          \
    CREDITS_FRAME();                                                           \
  } while (0)

}  // namespace

u32 ending_credits(ORBT_CALLER) {
  JSR(InitVRAMAndCRAM, RA_SELF);
  wr32(Credits_ScrollCount, 0);  // and Credits_RowCount
  wr32(Credits_LayoutCount, 0);  // and Credits_NameCount
  wr16(Credits_SpareWord, 0);
  wr32(PlaneA_ScrollY, 0);
  wr32(PlaneA_ScrollX, 0);
  wr16(PlaneB_ScrollY, 0xFF20);  // 224 pixels up: the picture's first screen below
  wr32(PlaneB_ScrollX, 0);

  PICTURE_TILES(Credits_PictureBTiles, 0x2000);
  PICTURE_TILES(Credits_PictureATiles, 0x4000);
  // The art list; A1 walks it across the calls.
  A1 = Credits_ArtList;
  for (;;) {
    setw(D0, rd16(A1));
    if (D0 & 0x8000) break;
    A0 = rd32(A1 + 2);
    D1 = A0;
    JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
    JSR(NemDecomp, RA_SELF);
    A1 += 6;
  }
  for (u32 i = 0; i < 32; i++) wr16(Palette_Buf + 2 * i, rd16(Credits_Colours + 2 * i));
  for (u32 i = 0; i < 16; i++) wr16(Palette_Line3 + 2 * i, rd16(Credits_PageColours + 2 * i));
  for (const MapPart& m : kPictureMaps) {
    setw(D0, m.base);
    A0 = m.rom;
    A1 = 0xFFFF0000u | m.ram;
    JSR(EniDecomp, RA_SELF);
  }
  // Picture rows 84-111 on the first screen of plane B.
  A0 = 0xFFFF0000u | (Credits_PictureB + 0xA80);
  A1 = 0xFFFF0000u | PlaneBBuf;
  D1 = 16;
  D2 = 28;
  JSR(PlaneMapToRAM, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  // The page colours start black: pages are printed unseen and faded in.
  A0 = 0xFFFF0000u | Palette_Line3;
  D7 = 7;
  TRAP(0, RA_SELF);
  wr16(Story_TextColour, 0);
  wr16(Credits_FadeStep, 0);

  // Phase 1: plane B alone, a picture row from row 1 on at each 8 pixels.
  do {
    D1 = rd32(PlaneB_ScrollY);
    wr32(PlaneB_ScrollY, D1 + kScrollStep);
    D0 = rd32(PlaneB_ScrollY) ^ D1;
    if (D0 & kPixelBit) wr16(Credits_ScrollCount, (u16)(rd16(Credits_ScrollCount) + 1));
    if (D0 & kRowBit) {
      const u16 r = (u16)(rd16(Credits_RowCount) + 1);
      A0 = 0xFFFF0000u | (Credits_PictureB + kPictureRowBytes * r);
      A1 = 0xFFFF0000u | (PlaneBBuf + ((kPlaneRowBytes * r) & (kPlaneBytes - 1)));
      D1 = 16;
      D2 = 1;
      JSR(PlaneMapToRAM, RA_SELF);
      wr8(Credits_Flags, (u8)(rd8(Credits_Flags) | kSendPlaneB));
      wr16(Credits_RowCount, r);
    }
    CREDITS_FRAME();
    CREDITS_PAGES(Credits_PageTbl1);
  } while (rd16(Credits_ScrollCount) != kPhase1End);

  wr16(A6, kColumnScroll);
  wr16(Credits_RowCount, 0);

  // Phase 2: plane A with its left columns, plane B at half speed.
  do {
    PLANE_A_FRAME();
    CREDITS_PAGES(Credits_PageTbl1);
  } while (rd16(Credits_ScrollCount) != kPhase2End);

  // Phase 3: the second page table until its last fade has ended.
  do {
    PLANE_A_FRAME();
    if (!(rd8(Credits_Flags) & kPagesDone)) CREDITS_PAGES(Credits_PageTbl2);
  } while (rd16(Credits_ScrollCount) != kPhase3End);

  // The ramp: colours 2-9 of line 1 take windows sliding down the ramp, and
  // from the tenth step on colours 14-15 take the pairs; a step every 8
  // frames.
  D5 = 14;
  D6 = 0;
  while ((u16)D6 < 14) {
    if ((rd8(VInt_Counter + 1) & 7) == 0) {
      A0 = Credits_RampColours + 2 * (u16)D5;
      A1 = 0xFFFF0000u | kLine1Colour2;
      setw(D7, 7);
      TRAP(1, RA_SELF);
      if ((u16)D6 >= 9) {
        A0 = Credits_RampPairs + 4 * ((u16)D6 - 9);
        A1 = 0xFFFF0000u | (Palette_Buf + 0x20 + 2 * 14);
        setw(D7, 1);
        TRAP(1, RA_SELF);
      }
      setw(D6, (u16)D6 + 1);
      setw(D5, (u16)D5 - 1);
    }
    JSR(VInt_Prepare, RA_SELF);
  }
  ENDING_TONE_UP(60);
  wr16(A6, kFullScroll);
  return ending_final_screen(SELF);
}

// The column scroll of the last two phases: columns 0-7 of plane A follow
// its scroll, columns 8-19 stay at 0; plane B follows its own everywhere.
// The table goes to vertical scroll memory by DMA with the interrupts masked
// and the Z80 off the bus; the first entry is written again by hand after.
ORBT_ROUTINE(07A78A, sub_7A78A) {
  setw(D0, rd16(PlaneA_ScrollY));
  setw(D1, rd16(PlaneB_ScrollY));
  A0 = 0xFFFF0000u | Credits_ColumnScroll;
  setw(D7, 7);
  do {
    wr16(A0, (u16)D0);
    wr16(A0 + 2, (u16)D1);
    A0 += 4;
  } while (DBF(D7));
  D0 = 0;
  setw(D7, 11);
  do {
    wr16(A0, 0);
    wr16(A0 + 2, (u16)D1);
    A0 += 4;
  } while (DBF(D7));

  setw(D4, rd16(VDP_Reg1_Mirror) | 0x0010);  // DMA on
  wr16(A6, (u16)D4);
  const u16 sr = GET_SR();
  A7 -= 2;
  wr16(A7, sr);
  m68k_set_sr((u16)(sr | 0x0700));
  wr16(Z80_BusRequest, 0x0100);
  // 0x28 words from Credits_ColumnScroll / 2, to vertical scroll memory 0.
  wr16(A6, 0x9400);
  wr16(A6, 0x9328);
  wr16(A6, 0x96D0);
  wr16(A6, 0x9500);
  wr16(A6, 0x977F);
  wr16(A6, 0x4000);
  A7 -= 2;
  wr16(A7, 0x0090);
  while (rd8(Z80_BusRequest) & 1) {
  }
  wr16(A6, rd16(A7));
  A7 += 2;
  wr16(Z80_BusRequest, 0);
  wr16(A6, rd16(VDP_Reg1_Mirror));  // DMA off
  wr16(A6, 0x4000);
  wr16(A6, 0x0010);
  wr16(A5, rd16(Credits_ColumnScroll));
  const u16 saved = rd16(A7);
  A7 += 2;
  m68k_set_sr(saved);
  return RTS();
}
