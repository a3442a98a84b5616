// The title's intro (title routine 0x00): a strip of the background scrolls
// up while story lines are printed over it and fade in and out, covers
// slide away to show the whole background, and the title art dissolves in.
#include "game/kernel/kernel.h"
#include "game/kernel/title.h"
#include "runtime/core/recomp.h"

namespace {

// Where the four background maps are expanded: 8 x 28, 8 x 28, 6 x 28 and
// 26 x 28 cells.
constexpr u32 kBackgroundRam[4] = {TitleIntro_Backgrounds, TitleIntro_Backgrounds + 0x1C0,
                                   TitleIntro_Backgrounds + 0x380, TitleIntro_Backgrounds + 0x4D0};

// Maps 2, 3 and 4 side by side in plane B: the whole 40-column background.
struct Placement {
  u32 ram, cell, width, height;
};
constexpr Placement kWholeBackground[3] = {
    {kBackgroundRam[1], plane_b_cell(0, 6), 8, 28},
    {kBackgroundRam[2], plane_b_cell(0, 0), 6, 28},
    {kBackgroundRam[3], plane_b_cell(0, 14), 26, 28},
};

// The title art's maps, and the two one-row maps under it: Enigma map, base
// word, plane A cell and size. All go through Title_MaskedArt's RAM.
struct TitleMap {
  u32 map;
  u16 base;
  u32 cell, width, height;
};
constexpr TitleMap kTitleMaps[4] = {
    {Title_ArtMapA, 0x0010, plane_a_cell(3, 11), 17, 13},
    {Title_ArtMapB, 0x0092, plane_a_cell(17, 5), 29, 3},
    {TitleIntro_RowMap1, 0x40D8, plane_a_cell(22, 11), 18, 1},
    {TitleIntro_RowMap2, 0x20CA, plane_a_cell(25, 12), 17, 1},
};

// Expands title maps first to last - 1 and copies each to its cells; the
// calls push RA_SELF.
#define PUT_TITLE_MAPS(first, last)                         \
  do {                                                      \
    for (u32 i = (first); i < (last); i++) {                \
      const TitleMap& m = kTitleMaps[i];                    \
      A0 = m.map;                                           \
      A1 = Title_MaskedArt;                                 \
      D0 = m.base;                                          \
      JSR(EniDecomp, RA_SELF);                              \
      map_rect(Title_MaskedArt, m.cell, m.width, m.height); \
      JSR(PlaneMapToRAM, RA_SELF);                          \
    }                                                       \
  } while (0)

// The fades step on every eighth frame only.
bool fade_frame() { return (rd8(VInt_Counter + 1) & 7) == 0; }

// One fade-in step of the colour at A0: one level more of blue, green and
// red, until the sum would pass white (from 0x0EEE it is 0x1110); then the
// fade's flag is cleared and the colour left.
void fade_in_step(u32 flag_bit) {
  setw(D1, rd16(A0) + 0x0222);
  if (D1 & 0x1000)
    wr8(TitleIntro_Flags, rd8(TitleIntro_Flags) & ~(1u << flag_bit));
  else
    wr16(A0, (u16)D1);
}

ORBT_LOCAL_ROUTINE(FadingText_DoFadeInLine1, 0424F2) {
  if (fade_frame()) fade_in_step(2);
  return RTS();
}

ORBT_LOCAL_ROUTINE(FadingText_DoFadeInLine2, 0424F2) {
  A0 += 32;
  if (fade_frame()) fade_in_step(3);
  return RTS();
}

// One fade-out step of the colour at A0: one level less, and once it is
// black the fade's flag is cleared, the line's two rows of plane A (42
// cells from column 8, the first row at `row`) are cleared and plane A is
// marked changed. D0 is kept. The body of both fade-out routines.
u32 fade_out_step(ORBT_CALLER, u32 flag_bit, u32 row) {
  if (!fade_frame()) return RTS();
  if (rd16(A0) != 0) {
    wr16(A0, (u16)(rd16(A0) - 0x0222));
    return RTS();
  }
  wr8(TitleIntro_Flags, rd8(TitleIntro_Flags) & ~(1u << flag_bit));
  PUSH32(D0);
  A0 = row;
  setw(D7, 20);
  TRAP(0, RA_SELF);
  A0 = row + 0x80;
  setw(D7, 20);
  TRAP(0, RA_SELF);
  D0 = POP32();
  wr8(TitleIntro_Flags, rd8(TitleIntro_Flags) | 0x01);
  return RTS();
}

ORBT_LOCAL_ROUTINE(FadingText_DoFadeOutLine1, 0424F2) { return fade_out_step(SELF, 4, plane_a_cell(11, 8)); }

ORBT_LOCAL_ROUTINE(FadingText_DoFadeOutLine2, 0424F2) {
  A0 += 32;
  return fade_out_step(SELF, 5, plane_a_cell(15, 8));
}

// The fades whose flags are set, from the flags as they were at the start.
ORBT_LOCAL_ROUTINE(RunTitleFadingText, 0424F2) {
  A0 = kLine1Colour;
  setb(D0, rd8(TitleIntro_Flags));
  if (D0 & 0x04) JSR(FadingText_DoFadeInLine1, RA_SELF);
  if (D0 & 0x08) {
    JSR(FadingText_DoFadeInLine2, RA_SELF);
    A0 = kLine1Colour;
  }
  if (D0 & 0x10) {
    JSR(FadingText_DoFadeOutLine1, RA_SELF);
    A0 = kLine1Colour;
  }
  if (D0 & 0x20) {
    JSR(FadingText_DoFadeOutLine2, RA_SELF);
    A0 = kLine1Colour;
  }
  return RTS();
}

// Runs the first event whose trigger is the low byte of Title_LineIndex:
// print a line (types 0 and 1) or start a fade (types 2-5). Events repeat
// on every frame while the strip stays on the same pixel.
ORBT_LOCAL_ROUTINE(ReadTitleFadingTextData, 0424F2) {
  setb(D0, rd8(Title_LineIndex + 1));
  A0 = TitleIntro_Events;
  for (;;) {
    setb(D1, rd8(A0));
    if ((D1 & 0xFF) == (D0 & 0xFF)) break;
    if ((D1 & 0xFF) == 0xFF) return RTS();
    A0 += 3;
  }
  setb(D1, rd8(A0 + 1));  // type
  setb(D0, rd8(A0 + 2));  // argument
  switch (D1 & 0xFF) {
    case 0:    // text D0 as line 1
    case 1: {  // text D0 as line 2
      bool line1 = (D1 & 0xFF) == 0;
      A0 = TitleIntro_Texts;
      JSR(GetOffsetByID, RA_SELF);
      if (line1) {
        A1 = plane_a_cell(11, 9);
        setw(D3, 0x2300);
      } else {
        A1 = plane_a_cell(15, 9);
        setw(D3, 0x4400);
      }
      D4 = 1;
      JSR(RunText2, RA_SELF);
      wr8(TitleIntro_Flags, rd8(TitleIntro_Flags) | 0x01);
      return RTS();
    }
    case 2:
    case 3:
    case 4:
    case 5:  // fade line 1 in, line 2 in, line 1 out, line 2 out
      wr8(TitleIntro_Flags, rd8(TitleIntro_Flags) | (1u << (D1 & 0xFF)));
      return RTS();
    default:  // past the branch table: into the event list itself
      return m68k_call(TitleIntro_EventTbl + 4 * (D1 & 0xFF));
  }
}

}  // namespace

// Title routine 0x00: builds the title picture and plays the intro, or goes
// straight to the title art on Start or when the scrolling text asked for
// it (Title_SkipIntro). Ends with the art dissolved in and the press-start
// phase next (GameMode_RoutineIndex = 0x04).
ORBT_ROUTINE(0424F2, TitleRoutine_FadingText) {
  A0 = Field_SpriteFrontList;
  setw(D7, 63);
  TRAP(0, RA_SELF);
  wr16(HInt_Jump, 0x4EF9);
  wr32(HInt_Target, 0x000758);
  A0 = Field_ObjectTable;
  setw(D7, 1023);
  TRAP(0, RA_SELF);
  A0 = TileAnim_Slot;  // and Battle_EnemySpriteSlot after it
  setw(D7, 255);
  TRAP(0, RA_SELF);

  wr16(Button_Config, 0);
  wr8(SRAM_Control, 0);  // save memory not mapped

  wr32(PlaneA_ScrollY, 0);
  wr32(PlaneA_ScrollX, 0);
  wr16(PlaneB_ScrollY, 0xFF20);  // -224: plane B rows 4-31 on screen
  wr32(PlaneB_ScrollX, 0);

  TITLE_LOAD_NEMESIS_LIST(TitleIntro_ArtList);
  JSR(F_042024, RA_SELF);  // tiles 0-15 solid in colours 0-15

  A0 = TitleIntro_Palette;
  A1 = Palette_Buf;
  setw(D7, 63);
  TRAP(1, RA_SELF);
  JSR(ClearPlanes_A_B_Buf, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);

  // Tiles 16-201 cleared: the title art's tiles show nothing until the
  // dissolve sends them.
  wr32(A6, 0x42000000);
  D0 = 0;
  setw(D7, 2975);
  do {
    wr16(A5, (u16)D0);
  } while (DBF(D7));

  D0 = 0x60E3;
  for (int i = 0; i < 4; i++) {
    A0 = TitleIntro_BackgroundMaps[i];
    A1 = kBackgroundRam[i];
    JSR(EniDecomp, RA_SELF);
  }
  map_rect(kBackgroundRam[0], plane_b_cell(4, 6), 8, 28);
  JSR(PlaneMapToRAM, RA_SELF);
  map_rect(kBackgroundRam[1], plane_b_cell(0, 6), 8, 1);
  JSR(PlaneMapToRAM, RA_SELF);

  {
    bool skip = rd8(Title_SkipIntro) & 1;
    wr8(Title_SkipIntro, rd8(Title_SkipIntro) & ~1u);
    if (skip) goto final_picture;
  }

  // The intro: both lines invisible, fade in.
  wr16(kLine1Colour, 0);
  wr16(kLine1Colour + 0x20, 0);
  JSR(DMAPlane_B_VInt, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  wr8(TitleIntro_Flags, 0);
  wr16(Title_LineIndex, 0);
  wr16(Title_LineTimer, 0);

  for (;;) {
    if (rd8(Joypad_Pressed) & 0x80) goto final_picture;
    if (rd16(Title_LineIndex) == 224) break;

    // Plane B up by 0x2280 / 65536 pixel. A new whole pixel counts in
    // Title_LineIndex; each new multiple of 8 pixels brings in the next
    // row of map 2, one row before it comes into view.
    D0 = rd32(PlaneB_ScrollY);
    D1 = D0 + 0x2280;
    wr32(PlaneB_ScrollY, D1);
    D0 ^= D1;
    if (D0 & 0x10000) wr16(Title_LineIndex, (u16)(rd16(Title_LineIndex) + 1));
    if (D0 & 0x80000) {
      setw(D0, rd16(Title_LineTimer) + 1);
      A0 = kBackgroundRam[1] + ((D0 & 0xFFFF) << 4);
      A1 = PlaneBBuf + (((D0 & 0xFFFF) * 0x80 + 0x000C) & 0x0FFF);
      D1 = 8;
      D2 = 1;
      JSR(PlaneMapToRAM, RA_SELF);
      wr8(TitleIntro_Flags, rd8(TitleIntro_Flags) | 0x02);
      wr16(Title_LineTimer, (u16)(rd16(Title_LineTimer) + 1));
    }

    // One plane a frame: A before B.
    if (rd8(TitleIntro_Flags) & 0x01) {
      wr8(TitleIntro_Flags, rd8(TitleIntro_Flags) & ~0x01u);
      JSR(DMAPlane_A_VInt, RA_SELF);
    } else if (rd8(TitleIntro_Flags) & 0x02) {
      wr8(TitleIntro_Flags, rd8(TitleIntro_Flags) & ~0x02u);
      JSR(DMAPlane_B_VInt, RA_SELF);
    } else {
      JSR(VInt_Prepare, RA_SELF);
    }
    JSR(ReadTitleFadingTextData, RA_SELF);
    JSR(RunTitleFadingText, RA_SELF);
  }

  // The reveal: plane B gets the whole background, plane A covers the new
  // parts in colour 9, and the covers draw back a column a frame.
  wr16(kLine1Colour, 0x0EEE);
  wr16(kLine1Colour + 0x20, 0x0EEE);
  for (const Placement& p : kWholeBackground) {
    map_rect(p.ram, p.cell, p.width, p.height);
    JSR(PlaneMapToRAM, RA_SELF);
  }
  for (u32 i = 0; i < 16; i += 4) wr32(PlaneScroll + i, 0);
  fill_rect(plane_a_cell(0, 0), 6, 28, 9);
  JSR(PlaneMapToRAM2, RA_SELF);
  fill_rect(plane_a_cell(0, 14), 26, 28, 9);
  JSR(PlaneMapToRAM2, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);

  D4 = 6;   // left cover's width
  D5 = 26;  // right cover's width
  setw(D6, 26);
  do {
    fill_rect(plane_a_cell(0, 0), 40, 28, 0);
    JSR(PlaneMapToRAM2, RA_SELF);
    if ((s16)D4 > 0) {
      fill_rect(plane_a_cell(0, 0), D4 & 0xFFFF, 28, 9);
      JSR(PlaneMapToRAM2, RA_SELF);
    }
    setw(D4, D4 - 1);
    if ((s16)D5 > 0) {
      fill_rect(plane_a_cell(0, 40 - (D5 & 0xFFFF)), D5 & 0xFFFF, 28, 9);
      JSR(PlaneMapToRAM2, RA_SELF);
    }
    setw(D5, D5 - 1);
    JSR(DMAPlane_A_VInt, RA_SELF);
  } while (DBF(D6));

final_picture:
  wr8(TitleIntro_Flags, 0);
  wr16(Title_LineIndex, 0);
  wr16(Title_LineTimer, 0);
  wr16(kLine1Colour, 0x0EEE);
  wr16(kLine1Colour + 0x20, 0x0EEE);
  wr32(PlaneA_ScrollY, 0);
  wr32(PlaneA_ScrollX, 0);
  wr16(PlaneB_ScrollY, 0);
  wr32(PlaneB_ScrollX, 0);

  fill_rect(plane_a_cell(0, 0), 40, 28, 0);
  JSR(PlaneMapToRAM2, RA_SELF);
  for (const Placement& p : kWholeBackground) {
    map_rect(p.ram, p.cell, p.width, p.height);
    JSR(PlaneMapToRAM, RA_SELF);
  }

  // The title art's maps, on the tiles cleared above.
  PUT_TITLE_MAPS(0, 2);

  A0 = Title_ArtNem1;
  A4 = Title_Art;
  JSR(NemDecomp_ToRAM, RA_SELF);
  A0 = Title_ArtNem2;
  A4 = Title_Art + 0x1040;
  JSR(NemDecomp_ToRAM, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  JSR(VDP_EnableDisplay, RA_SELF);

  // The dissolve-in: on every second frame one more bit of the mask, until
  // all eight pixel columns show (11 sends over 23 frames).
  wr32(Title_DissolveStep, 0);
  wr8(Title_DissolveMask, 1);
  for (;;) {
    wr8(Title_DissolveStep, (u8)(rd8(Title_DissolveStep) + 1));
    if (rd8(Title_DissolveStep) == 24) break;
    if ((rd8(Title_DissolveStep) & 1) == 0) {
      setb(D0, rd8(Title_DissolveMask));
      title_dissolve_mask(true);
      title_mask_art();
      title_masked_art_transfer();
      JSR(QueueDMACommands, RA_SELF);
      u32 mask = rd8(Title_DissolveMask);
      wr8(Title_DissolveMask, (u8)(mask | m68k_rol(mask, 3, 8)));
    }
    JSR(DMAPlane_A_VInt, RA_SELF);
  }

  PUT_TITLE_MAPS(2, 4);

  wr16(GameMode_RoutineIndex, 0x04);
  JSR(DMAPlanes_VInt, RA_SELF);
  return RTS();
}
