// The title (game mode 0x04): its dispatcher and the phases of its attract
// cycle after the intro: press start, the portraits and the scrolling text,
// whose end restarts the game.
#include "game/kernel/title.h"

#include "game/kernel/kernel.h"
#include "game/kernel/startup.h"
#include "runtime/core/recomp.h"

namespace {

constexpr u32 kWipeLastTile = Portraits_WipeTiles + 15 * 32;

constexpr u32 kLines = 44;
constexpr u32 kLineFrames = 0x60;  // 96 frames: 24 pixels, three rows

// The four portraits: Enigma map, base word, plane A cell and size, what
// follows the drawing (palette lines darkened, plane A sent, display on)
// and the frames shown.
constexpr s8 kSendPlaneA = -1, kDisplayOn = -2, kEnd = -3;
struct Portrait {
  u32 map;
  u16 base;
  u32 cell, width, height;
  s8 steps[6];
  u32 frames;
};
constexpr Portrait kPortraits[4] = {
    {Portraits_Map1, 0x0114, plane_a_cell(1, 0), 40, 11, {kSendPlaneA, kDisplayOn, kEnd}, 20},
    {Portraits_Map2, 0x4304, plane_a_cell(0, 22), 14, 28, {0, kSendPlaneA, 0, kSendPlaneA, kEnd}, 30},
    {Portraits_Map3, 0x2236, plane_a_cell(14, 0), 40, 11, {0, 2, 2, kSendPlaneA, kEnd}, 24},
    {Portraits_Map4, 0x6401, plane_a_cell(0, 4), 14, 28, {0, 2, 1, 1, kSendPlaneA, kEnd}, 25},
};

// The registers of QueueDMACommands for one tile from ROM to VRAM `vram`.
void tile_transfer(u32 source, u32 vram) {
  D0 = source >> 1;
  D1 = vram;
  D2 = 16;
}

// Plane A's name table (VRAM 0xC000) straight through the ports: every
// cell tile 0 on palette line 3.
void plane_a_all_tile_0() {
  wr32(A6, 0x40000003);
  setw(D7, 0x7FF);
  do {
    wr16(A5, 0x6000);
  } while (DBF(D7));
}

// Whether this frame steps the wipe tile: every fourth frame.
bool wipe_frame() { return (rd8(VInt_Counter + 1) & 3) == 0; }

// Tile 0 takes 16 wipe tiles from `first` on, `step` bytes apart, one on
// every fourth frame; plane B is sent every frame. A2 is the next tile, D6.w
// the tiles left; the calls push RA_SELF.
#define WIPE_TILE_0(first, step)        \
  do {                                  \
    A2 = (first);                       \
    setw(D6, 16);                       \
    do {                                \
      if (wipe_frame()) {               \
        tile_transfer(A2, 0x0000);      \
        JSR(QueueDMACommands, RA_SELF); \
        A2 += (u32)(step);              \
        setw(D6, D6 - 1);               \
      }                                 \
      JSR(DMAPlane_B_VInt, RA_SELF);    \
    } while (D6 & 0xFFFF);              \
  } while (0)

// A new palette (64 colours from the cartridge, sent with the next frame)
// and both planes cleared and sent; the calls push RA_SELF.
#define NEW_PALETTE_AND_PLANES(palette) \
  do {                                  \
    A0 = (palette);                     \
    A1 = Palette_Buf;                   \
    setw(D7, 63);                       \
    TRAP(1, RA_SELF);                   \
    wr8(Palette_DMA_Flag, 1);           \
    JSR(ClearPlanes_A_B_Buf, RA_SELF);  \
    JSR(DMAPlanes_VInt, RA_SELF);       \
  } while (0)

}  // namespace

// Game mode 0x04: runs the title routine GameMode_RoutineIndex selects from
// TitleRoutineTbl. Each does a whole phase and returns to the main loop.
ORBT_ROUTINE(0424D4, GameMode_Title) {
  setw(D0, rd16(GameMode_RoutineIndex));
  A0 = rd32(TitleRoutineTbl + sx16(D0));
  return m68k_call(A0);
}

// Title routine 0x04: up to 564 frames of the colour cycle, waiting for
// Start. Start dissolves the title art away and leads to the option screen
// (0x10) with the music fading; the time-out fades out to the portraits
// (0x08).
ORBT_ROUTINE(042BDA, TitleRoutine_PressStartButton) {
  setw(D7, 0x233);
  for (;;) {
    JSR(DoPressStartButtonCyclingPal, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    if (rd8(Joypad_Pressed) & 0x80) break;
    if ((D7 & 0xFFFF) == 0) {
      JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
      wr16(GameMode_RoutineIndex, 0x08);
      JSR(VInt_Prepare, RA_SELF);
      return RTS();
    }
    setw(D7, D7 - 1);
  }

  // The dissolve-out: each frame one more pixel of every tile row goes.
  wr8(Title_DissolveMask, 0xFE);
  wr8(Title_DissolveStep, 0);
  for (;;) {
    wr8(Title_DissolveStep, (u8)(rd8(Title_DissolveStep) + 1));
    if (rd8(Title_DissolveStep) == 9) break;
    setb(D0, rd8(Title_DissolveMask));
    title_dissolve_mask(false);
    title_mask_art();
    title_masked_art_transfer();
    JSR(QueueDMACommands, RA_SELF);
    u32 mask = rd8(Title_DissolveMask);
    wr8(Title_DissolveMask, (u8)(mask & m68k_rol(mask, 3, 8)));
    JSR(DMAPlane_A_VInt, RA_SELF);
  }

  JSR(ClearPlaneABuf, RA_SELF);
  A0 = PressStart_Line2Colours;
  A1 = 0xFF000000 | (Palette_Buf + 0x40);
  setw(D7, 15);
  TRAP(1, RA_SELF);
  wr16(GameMode_RoutineIndex, 0x10);
  wr8(Sound_Queue, 0xFB);  // the music fades out
  setw(D0, 9);
  JSR(DoDMAPlanesLoop, RA_SELF);  // 10 frames
  JSR(VInt_Prepare, RA_SELF);
  return RTS();
}

// The press-start colour (palette line 2, colour 5): every fourth frame
// the next of PressStart_Colours, in phase with the frame counter. Changes
// D0, D1, A1 and A2.
ORBT_ROUTINE(042CC0, DoPressStartButtonCyclingPal) {
  A1 = 0xFF000000 | Palette_Buf;
  A2 = PressStart_Colours;
  setb(D0, rd8(VInt_Counter + 1));
  setb(D1, D0 & 3);
  if (D1 & 0xFF) return RTS();
  setw(D0, (D0 & 0x7C) >> 1);
  wr16(A1 + 0x4A, rd16(A2 + (D0 & 0xFFFF)));
  return RTS();
}

// Title routine 0x08: four portraits come up one after another, each at
// full colour while the earlier ones dim, then the letterboxed background
// is uncovered by the animated tile 0. Cannot be skipped.
ORBT_ROUTINE(042D26, TitleRoutine_CharPortraits) {
  TITLE_LOAD_NEMESIS_LIST(Portraits_NemList);
  A0 = Portraits_KosList;
  JSR(F_0519D2, RA_SELF);  // the Kosinski art, straight to VRAM

  wr32(PlaneA_ScrollY, 0);
  wr32(PlaneB_ScrollY, 0);
  NEW_PALETTE_AND_PLANES(Portraits_Colours);

  // The portraits, on palette lines 0, 2, 1 and 3 in turn: each new one at
  // full colour while the lines of the earlier ones darken.
  for (const Portrait& p : kPortraits) {
    A0 = p.map;
    A1 = Scratch_RAM + 0x1000;
    D0 = p.base;
    JSR(EniDecomp, RA_SELF);
    map_rect(Scratch_RAM + 0x1000, p.cell, p.width, p.height);
    JSR(PlaneMapToRAM, RA_SELF);
    for (const s8* step = p.steps; *step != kEnd; step++) {
      if (*step == kSendPlaneA) {
        JSR(DMAPlane_A_VInt, RA_SELF);
      } else if (*step == kDisplayOn) {
        JSR(VDP_EnableDisplay, RA_SELF);
      } else {
        setw(D0, (u32)*step);
        JSR(DarkenPalettes, RA_SELF);
      }
    }
    setw(D0, p.frames - 1);
    JSR(VInt_PrepareLoop, RA_SELF);
  }

  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  setw(D0, 59);
  JSR(VInt_PrepareLoop, RA_SELF);  // 60 frames

  // The background, hidden under plane A's solid tile 0 until the wipe.
  NEW_PALETTE_AND_PLANES(Portraits_BgColours);
  wr32(A6, 0x40000000);
  setw(D7, 15);
  do {
    wr16(A5, 0x1111);
  } while (DBF(D7));
  plane_a_all_tile_0();

  A0 = Portraits_BgMap;
  A1 = Scratch_RAM;
  D0 = 0x0010;
  JSR(EniDecomp, RA_SELF);
  map_rect(Scratch_RAM, plane_b_cell(5, 0), 40, 16);
  JSR(PlaneMapToRAM, RA_SELF);
  JSR(VDP_EnableDisplay, RA_SELF);

  // The uncover: tile 0 takes the 16 wipe tiles in turn, one every fourth
  // frame.
  WIPE_TILE_0(Portraits_WipeTiles, 32);

  tile_transfer(Portraits_BorderTile, 0x01A0);
  JSR(QueueDMACommands, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);

  // The letterbox, in front of plane A (priority).
  fill_rect(plane_b_cell(0, 0), 40, 3, 0xC00E);
  JSR(PlaneMapToRAM2, RA_SELF);
  fill_rect(plane_b_cell(23, 0), 40, 5, 0xC00E);
  JSR(PlaneMapToRAM2, RA_SELF);
  fill_rect(plane_b_cell(3, 0), 40, 1, 0xC00D);
  JSR(PlaneMapToRAM2, RA_SELF);
  fill_rect(plane_b_cell(22, 0), 40, 1, 0xD80D);  // the border tile flipped both ways
  JSR(PlaneMapToRAM2, RA_SELF);

  wr16(GameMode_RoutineIndex, 0x0C);
  JSR(DMAPlanes_VInt, RA_SELF);
  return RTS();
}

// D0.w = palette line: every non-zero field of its 16 colours one step
// darker (2 lower; the console's levels are even). No frame wait. Changes
// D0, D1, D5, D6, D7 and A1.
ORBT_ROUTINE(043222, DarkenPalettes) {
  A1 = Palette_Buf;
  setw(D0, D0 << 5);
  A1 += sx16(D0);
  setw(D7, 15);
  do {
    setw(D1, rd16(A1));
    setw(D6, 3);
    do {
      setw(D5, D1 & 0xF);
      if (D5 & 0xFFFF) setw(D1, D1 - 2);
      setw(D1, m68k_ror(D1, 4, 16));
    } while (DBF(D6));
    wr16(A1, (u16)D1);
    A1 += 2;
  } while (DBF(D7));
  return RTS();
}

// Title routine 0x0C: 44 lines of text scroll up over the background, a
// quarter pixel a frame, one line every 96 frames. Start goes back to the
// intro, which then skips its text. At the end tile 0 covers the picture
// again, the music fades, and the game restarts at the maker logo.
ORBT_ROUTINE(043252, TitleRoutine_ScrollingText) {
  wr32(Title_LineIndex, kLineFrames);  // no line yet, the first in 96 frames
  for (;;) {
    if (rd8(Joypad_Pressed) & 0x80) {
      JSR(ClearSpriteTableBuf, RA_SELF);  // display off
      wr8(Title_SkipIntro, rd8(Title_SkipIntro) | 1);
      wr16(GameMode_RoutineIndex, 0x00);
      JSR(DMAPlanes_VInt, RA_SELF);
      return RTS();
    }
    if (rd16(Title_LineIndex) == kLines) break;
    JSR(F_043300, RA_SELF);  // the scrolling text's line printer
    wr32(PlaneA_ScrollY, rd32(PlaneA_ScrollY) + 0x4000);
    wr16(Title_LineTimer, (u16)(rd16(Title_LineTimer) - 1));
    JSR(DMAPlane_A_VInt, RA_SELF);
  }

  // The cover: the wipe tiles backwards over a plane A of tile 0.
  plane_a_all_tile_0();
  WIPE_TILE_0(kWipeLastTile, -32);

  wr8(Sound_Queue, 0xFB);  // the music fades out
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  return restart_game();
}

// The scrolling text's line printer: when Title_LineTimer is 0, prints
// line n = Title_LineIndex at column 6 of plane row (28 + 3n) mod 32, its
// font tiles in the n mod 8-th block of 64 tiles from tile 0x200, then
// counts it and waits 96 frames for the next.
ORBT_ROUTINE(043300, sub_43300) {
  if (rd16(Title_LineTimer) != 0) return RTS();
  A0 = ScrollingText_Lines;
  setw(D0, rd16(Title_LineIndex));
  JSR(GetOffsetByID, RA_SELF);
  setw(D1, rd16(Title_LineIndex));
  setw(D2, D1 * 3 * 0x80 + 0x0E0C);
  setw(D2, D2 & 0x0FFF);
  A1 = PlaneABuf + (D2 & 0xFFFF);
  setw(D3, (D1 & 7) << 6);
  setw(D3, D3 + 0x4200);
  D4 = 1;
  JSR(RunText2, RA_SELF);
  wr16(Title_LineIndex, (u16)(rd16(Title_LineIndex) + 1));
  wr16(Title_LineTimer, kLineFrames);
  return RTS();
}
