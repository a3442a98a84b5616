// The title's dispatcher and the phases after the intro: press start with
// its colour cycle and dissolve, the portraits, and the scrolling text with
// the restart at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "tests/game/kernel/front_end_fixture.h"

namespace {

u16 plane_a(u32 row, u32 column) { return rd16(PlaneABuf + row * 0x80 + column * 2); }
u16 plane_b(u32 row, u32 column) { return rd16(PlaneBBuf + row * 0x80 + column * 2); }
u16 vram_word(u32 a) { return (u16)(vdp.vram[a] << 8 | vdp.vram[a + 1]); }

// Each non-zero level of a colour `steps` steps darker (levels are even).
u16 darker(u16 c, int steps) {
  u16 out = 0;
  for (int f = 0; f < 4; f++) {
    int level = (c >> (4 * f)) & 0xF;
    out |= (u16)(std::max(level - 2 * steps, 0) << (4 * f));
  }
  return out;
}

// The title art as the intro leaves it in RAM.
void put_title_art() {
  for (u32 i = 0; i < 0x5D0; i++) wr32(Title_Art + 4 * i, fe::kTitleArtRow);
}

// ---- the dispatcher -------------------------------------------------------------
u32 entered_at, entered_d0, entered_a0;
u32 routine_double() {
  entered_d0 = D0;
  entered_a0 = A0;
  entered_at = A0;
  return RTS();
}

using TitleDispatcher = fe::FrontEndTest;

TEST_F(TitleDispatcher, JumpsToTheRoutineOfTheIndex) {
  const u32 routines[5] = {fe::kFadingText, fe::kPressStart, fe::kPortraits, fe::kScrollingText,
                           TitleRoutine_PickOption_Addr};
  for (u32 r : routines) m68k_set_double(r, routine_double);
  for (u32 i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    entered_at = 0;
    D0 = 0xABCD0000;
    wr16(GameMode_RoutineIndex, (u16)(4 * i));
    // A jump: the routine returns straight to the dispatcher's caller.
    kit::call_routine(F_0424D4);
    EXPECT_EQ(entered_at, routines[i]);
    EXPECT_EQ(entered_d0, 0xABCD0000 | 4 * i);
    EXPECT_EQ(entered_a0, routines[i]);
  }
}

// ---- press start ---------------------------------------------------------------
class PressStart : public fe::FrontEndTest {
 protected:
  std::map<int, u16> colour;  // line 2, colour 5 at each wait
  std::map<int, u8> counter;  // low byte of VInt_Counter at each wait
  std::map<int, u8> mask_at;  // Title_DissolveMask at each wait
  std::map<int, bool> art_ok;
  int waits = 0;

  void SetUp() override {
    fe::FrontEndTest::SetUp();
    put_title_art();
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, fe::title_palette(i));
    for (u32 i = 0; i < 2048; i++) wr16(PlaneABuf + 2 * i, 0x1234);
  }

  void run_phase(int start_wait, int stop_at = 0) {
    waits = run(F_042BDA, [&](int n) {
      colour[n] = rd16(Palette_Buf + 0x4A);
      counter[n] = rd8(VInt_Counter + 1);
      mask_at[n] = rd8(Title_DissolveMask);
      for (const fe::Transfer& t : fe::queued(n))
        if (t.dest == 0x0200) art_ok[n] = t.source == Title_MaskedArt && t.words == 0xBA0;
      press(n == start_wait ? kPadStart : 0);
      return n != stop_at;
    });
  }
};

TEST_F(PressStart, StartOrTheTimeOutEndsThePhase) {
  struct Case {
    int start_wait;  // 0: never
    int waits;
    u16 next;
    u8 sound;
  };
  // Start: the dissolve (8), ten frames with both planes, one more. Time-out
  // after 564 frames: the fade-out (14 steps) and one frame.
  for (Case c : {Case{1, 1 + 8 + 10 + 1, 0x10, 0xFB}, Case{300, 300 + 19, 0x10, 0xFB},
                 Case{564, 564 + 19, 0x10, 0xFB}, Case{0, 564 + 14 + 1, 0x08, 0x00}}) {
    SCOPED_TRACE(c.start_wait);
    SetUp();
    run_phase(c.start_wait);
    ASSERT_TRUE(stepper.finished());
    EXPECT_EQ(waits, c.waits);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), c.next);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    if (c.next == 0x08) {
      EXPECT_EQ(fe::palette_line(0), std::vector<u16>(16, 0)) << "faded out";
      EXPECT_FALSE(rd16(VDP_Reg1_Mirror) & 0x40) << "display off";
      EXPECT_TRUE(fe::seen.loops.empty());
      EXPECT_EQ(plane_a(0, 0), 0x1234) << "the title art stays";
    }
  }
}

TEST_F(PressStart, StartDissolvesTheArtAwayAndLeadsToTheOptionScreen) {
  run_phase(1);
  // One mask per frame, one more pixel column of every row gone each time.
  const u8 masks[8] = {0xFE, 0xF6, 0xB6, 0xB4, 0xA4, 0x24, 0x20, 0x00};
  for (int i = 0; i < 8; i++) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(art_ok.count(2 + i) && art_ok[2 + i]);
    // At the wait the mask byte already holds the next one.
    EXPECT_EQ(mask_at[2 + i], i < 7 ? masks[i + 1] : 0x00);
  }
  EXPECT_EQ(art_ok.size(), 8u);
  EXPECT_TRUE(fe::masked_art_is(0x00));
  EXPECT_EQ(rd8(Title_DissolveMask), 0x00);
  EXPECT_EQ(rd8(Title_DissolveStep), 9);
  // Plane A cleared, palette line 2 from the cartridge, the rest unchanged.
  EXPECT_EQ(plane_a(0, 0), 0x0000);
  EXPECT_EQ(plane_a(31, 63), 0x0000);
  for (u32 i = 0; i < 16; i++) EXPECT_EQ(fe::palette_line(2)[i], fe::start_line2_colour(i)) << i;
  EXPECT_EQ(fe::palette_line(1)[3], fe::title_palette(16 + 3));
  // Ten frames of both planes with the pad cleared, then one.
  ASSERT_EQ(fe::seen.loops.size(), 1u);
  EXPECT_EQ(fe::seen.loops[0].kind, "planes");
  EXPECT_EQ(fe::seen.loops[0].frames, 10u);
  EXPECT_EQ(fe::seen.loops[0].frame, 9);
}

TEST_F(PressStart, EachMaskShowsTheArtThroughItsBits) {
  const u8 masks[8] = {0xFE, 0xF6, 0xB6, 0xB4, 0xA4, 0x24, 0x20, 0x00};
  int sends = 0;
  run(F_042BDA, [&](int n) {
    for (const fe::Transfer& t : fe::queued(n))
      if (t.dest == 0x0200) {
        EXPECT_TRUE(fe::masked_art_is(masks[sends++]));
      }
    press(n == 1 ? kPadStart : 0);
    return true;
  });
  EXPECT_EQ(sends, 8);
  // Row 0's masks as longs, and row 1's first.
  EXPECT_EQ(fe::masked_row(0xFFFFFFFF, 0xFE, 0), 0xFFFFFFF0u);
  EXPECT_EQ(fe::masked_row(0xFFFFFFFF, 0xF6, 0), 0x0FFFFFF0u);
  EXPECT_EQ(fe::masked_row(0xFFFFFFFF, 0xFE, 1), 0xFFFF0FFFu);
}

// The colour cycle steps on frames whose counter is a multiple of 4, to the
// colour the counter selects: runs started on different frames are out of
// phase.
TEST_F(PressStart, TheColourCycleFollowsTheFrameCounter) {
  for (u16 start : {0x0000, 0x0001, 0x007E}) {
    SCOPED_TRACE(start);
    SetUp();
    wr16(VInt_Counter, start);
    wr16(Palette_Buf + 0x4A, 0x0ABC);
    run_phase(0, 300);
    int first_change = 0;
    for (int n = 1; n <= 300; n++) {
      u16 before = n == 1 ? 0x0ABC : colour[n - 1];
      if ((counter[n] & 3) == 0) {
        EXPECT_EQ(colour[n], fe::press_start_colour((counter[n] & 0x7C) >> 2)) << n;
        if (!first_change) first_change = n;
      } else {
        EXPECT_EQ(colour[n], before) << n;
      }
    }
    EXPECT_EQ(first_change, (4 - start % 4) % 4 + 1);
  }
}

// ---- DarkenPalettes --------------------------------------------------------------
using DarkenPalettes = fe::FrontEndTest;

TEST_F(DarkenPalettes, LowersEachLevelOfOneLineByOneStep) {
  const std::pair<u16, u16> cases[] = {{0x0EEE, 0x0CCC}, {0x0000, 0x0000}, {0x0E02, 0x0C00},
                                       {0x0200, 0x0000}, {0x0024, 0x0002}, {0x0888, 0x0666},
                                       {0x0020, 0x0000}, {0x0E0E, 0x0C0C}};
  for (u32 line = 0; line < 4; line++) {
    SCOPED_TRACE(line);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0EEE);
    for (u32 i = 0; i < 16; i++) {
      const auto& c = cases[i % 8];
      wr16(Palette_Buf + 32 * line + 2 * i, c.first);
    }
    D0 = 0xFFFF0000 | line;
    M68kState before = m68k;
    kit::call_routine(F_043222);
    kit::expect_regs_kept(before, "d0 d1 d5 d6 d7 a1");
    for (u32 l = 0; l < 4; l++)
      for (u32 i = 0; i < 16; i++)
        EXPECT_EQ(fe::palette_line(l)[i], l == line ? cases[i % 8].second : 0x0EEE) << l << i;
  }
}

// ---- the portraits -----------------------------------------------------------------
class Portraits : public fe::FrontEndTest {
 protected:
  struct Wait {
    u8 counter;
    u16 name_table_first, name_table_last;  // VRAM 0xC000 and 0xCFFE
    u8 tile0;                               // first byte of tile 0
  };
  std::vector<Wait> at;
  int waits = 0;

  void run_phase(bool press_start) {
    wr32(PlaneScroll, 0x00120000);
    wr32(PlaneScroll + 4, 0x00340000);
    wr32(PlaneScroll + 8, 0x00560000);
    waits = run(F_042D26, [&](int n) {
      at.push_back(Wait{rd8(VInt_Counter + 1), vram_word(0xC000), vram_word(0xCFFE), vdp.vram[0]});
      press(press_start && (n & 1) ? kPadStart : 0);
      return true;
    });
    ASSERT_TRUE(stepper.finished());
  }

  // The portrait palette with lines darkened by the given numbers of steps.
  static std::vector<u16> portrait_palette(std::initializer_list<int> steps) {
    std::vector<u16> p;
    std::vector<int> s(steps);
    for (u32 i = 0; i < 64; i++) p.push_back(darker(fe::portrait_palette(i), s[i / 16]));
    return p;
  }
};

TEST_F(Portraits, FourPortraitsComeUpWhileTheEarlierOnesDim) {
  run_phase(false);
  EXPECT_EQ(fe::seen.kos_lists, std::vector<u32>{Portraits_KosList});
  EXPECT_EQ(vdp.vram[0x0114 * 32], 0x99) << "the Nemesis art list";
  EXPECT_EQ(vdp.vram[0x0115 * 32 + 31], 0xAA);
  // The waits: 20, 30, 24 and 25 frames after the portraits, 60 in black.
  const auto& loops = fe::seen.loops;
  ASSERT_EQ(loops.size(), 5u);
  const u32 frames[5] = {20, 30, 24, 25, 60};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(loops[i].kind, "vint");
    EXPECT_EQ(loops[i].frames, frames[i]);
  }
  // Each portrait at its place, rising cell words from its base word.
  auto cell = [&](int loop, u32 row, u32 column) { return loops[loop].plane_a[row * 64 + column]; };
  EXPECT_EQ(cell(0, 1, 0), 0x0114);
  EXPECT_EQ(cell(0, 11, 39), 0x0114 + 40 * 11 - 1);
  EXPECT_EQ(cell(0, 0, 0), 0x0000);
  EXPECT_EQ(cell(1, 0, 22), 0x4304);
  EXPECT_EQ(cell(1, 27, 35), 0x4304 + 14 * 28 - 1);
  EXPECT_EQ(cell(1, 1, 0), 0x0114);
  EXPECT_EQ(cell(2, 14, 0), 0x2236);
  EXPECT_EQ(cell(2, 24, 39), 0x2236 + 40 * 11 - 1);
  EXPECT_EQ(cell(3, 0, 4), 0x6401);
  EXPECT_EQ(cell(3, 27, 17), 0x6401 + 14 * 28 - 1);
  // The palettes: lines 0, 2, 1 and 3 come up in turn at full colour.
  EXPECT_EQ(loops[0].palette, portrait_palette({0, 0, 0, 0}));
  EXPECT_EQ(loops[1].palette, portrait_palette({2, 0, 0, 0}));
  EXPECT_EQ(loops[2].palette, portrait_palette({3, 0, 2, 0}));
  EXPECT_EQ(loops[3].palette, portrait_palette({4, 2, 3, 0}));
  EXPECT_EQ(loops[4].palette, std::vector<u16>(64, 0)) << "faded out";
  // Both vertical scrolls to 0, the horizontal ones kept.
  EXPECT_EQ(rd32(PlaneScroll), 0u);
  EXPECT_EQ(rd32(PlaneScroll + 8), 0u);
  EXPECT_EQ(rd32(PlaneScroll + 4), 0x00340000u);
  EXPECT_EQ(rd8(Sound_Queue), 0x00) << "no sound request";
}

TEST_F(Portraits, TheBackgroundIsUncoveredByTheAnimatedTile) {
  run_phase(false);
  // The wipe: 16 tiles into tile 0, every fourth frame; then the border.
  std::vector<fe::Transfer> wipe;
  for (const fe::Transfer& t : transfers)
    if (t.dest == 0x0000 || t.dest == 0x01A0) wipe.push_back(t);
  ASSERT_EQ(wipe.size(), 17u);
  for (u32 i = 0; i < 16; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(wipe[i].source, Portraits_WipeTiles + 32 * i);
    EXPECT_EQ(wipe[i].dest, 0u);
    EXPECT_EQ(wipe[i].words, 16u);
    EXPECT_EQ(at[(size_t)wipe[i].frame - 1].counter & 3, 0);
    if (i) {
      EXPECT_EQ(wipe[i].frame, wipe[i - 1].frame + 4);
    }
  }
  EXPECT_EQ(wipe[16], (fe::Transfer{wipe[15].frame + 1, Portraits_BorderTile, 0x01A0, 16}));
  EXPECT_EQ(waits, wipe[16].frame + 1);
  // Before the first wipe tile: tile 0 solid colour 1, plane A's name
  // table all tile 0 on palette line 3.
  const Wait& before = at[(size_t)wipe[0].frame - 1];
  EXPECT_EQ(before.tile0, 0x11);
  EXPECT_EQ(before.name_table_first, 0x6000);
  EXPECT_EQ(before.name_table_last, 0x6000);
  // The background from row 5 and the letterbox in front.
  EXPECT_EQ(plane_b(5, 0), 0x0010);
  EXPECT_EQ(plane_b(20, 39), 0x0010 + 40 * 16 - 1);
  for (u32 c : {0u, 39u}) {
    EXPECT_EQ(plane_b(0, c), 0xC00E);
    EXPECT_EQ(plane_b(2, c), 0xC00E);
    EXPECT_EQ(plane_b(3, c), 0xC00D);
    EXPECT_EQ(plane_b(4, c), 0x0000);
    EXPECT_EQ(plane_b(21, c), 0x0000);
    EXPECT_EQ(plane_b(22, c), 0xD80D);
    EXPECT_EQ(plane_b(23, c), 0xC00E);
    EXPECT_EQ(plane_b(27, c), 0xC00E);
  }
  EXPECT_EQ(plane_b(0, 40), 0x0000);
  EXPECT_EQ(fe::ram_words(Palette_Buf, 64)[63], fe::background_palette(63));
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x0C);
  EXPECT_TRUE(rd16(VDP_Reg1_Mirror) & 0x40) << "display on";
}

TEST_F(Portraits, StartDoesNothing) {
  run_phase(false);
  int quiet = waits;
  std::vector<u16> palette = fe::ram_words(Palette_Buf, 64);
  std::vector<u16> plane = fe::ram_words(PlaneBBuf, 2048);
  SetUp();
  at.clear();
  run_phase(true);
  EXPECT_EQ(waits, quiet);
  EXPECT_EQ(fe::ram_words(Palette_Buf, 64), palette);
  EXPECT_EQ(fe::ram_words(PlaneBBuf, 2048), plane);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x0C);
}

// ---- the scrolling text ----------------------------------------------------------
u32 logo_a7;
bool logo_reached;
u32 logo_double() {
  logo_reached = true;
  logo_a7 = A7;
  orbt_wait_vblank();  // the stepper stops here
  return RTS();
}

class ScrollingText : public fe::FrontEndTest {
 protected:
  struct Wait {
    u32 scroll;
    u8 counter;
    u8 sound;
    u16 name_table;
    bool plane_a, plane_b;
  };
  std::vector<Wait> at;
  int waits = 0;

  void SetUp() override {
    fe::FrontEndTest::SetUp();
    logo_reached = false;
    logo_a7 = 0;
    m68k_set_double(0x04103A, logo_double);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, fe::background_palette(i));
  }

  void run_phase(int start_wait) {
    waits = run(F_043252, [&](int n) {
      Wait w{rd32(PlaneScroll), rd8(VInt_Counter + 1), rd8(Sound_Queue), vram_word(0xC100)};
      for (const fe::Transfer& t : fe::queued(n)) {
        w.plane_a |= t.dest == 0xC000;
        w.plane_b |= t.dest == 0xE000;
      }
      at.push_back(w);
      press(n == start_wait ? kPadStart : 0);
      return !logo_reached;
    });
  }
};

TEST_F(ScrollingText, FortyFourLinesScrollUpOneEveryNinetySixFrames) {
  run_phase(0);
  ASSERT_EQ(fe::seen.prints.size(), 44u);
  for (u32 n = 0; n < 44; n++) {
    SCOPED_TRACE(n);
    const fe::Print& p = fe::seen.prints[n];
    EXPECT_EQ(p.frame, (int)(96 + 96 * n)) << "printed in the pass before wait 97 + 96n";
    EXPECT_EQ(p.script, ScrollingText_Lines + 2 * n);
    // Column 6 of plane row (28 + 3n) mod 32: every line enters at the
    // same screen height.
    EXPECT_EQ(p.cell, PlaneABuf + ((28 + 3 * n) % 32) * 0x80 + 6 * 2);
    EXPECT_EQ(p.tile, 0x4200 + 64 * (n % 8));
    EXPECT_EQ(p.d4, 1u);
  }
  // A quarter pixel a frame, plane A sent each frame.
  EXPECT_EQ(at[0].scroll, 0x4000u);
  EXPECT_EQ(at[4224].scroll, 4225u * 0x4000);
  EXPECT_TRUE(at[0].plane_a);
  EXPECT_TRUE(at[4224].plane_a);
  EXPECT_FALSE(at[4224].plane_b);
}

TEST_F(ScrollingText, ItsEndCoversThePictureFadesOutAndRestartsTheGame) {
  run_phase(0);
  ASSERT_TRUE(logo_reached);
  // The pass after the 44th line ends the scrolling: the cover, tile 0
  // taking the wipe tiles in reverse order every fourth frame.
  std::vector<fe::Transfer> cover;
  for (const fe::Transfer& t : transfers)
    if (t.dest == 0x0000) cover.push_back(t);
  ASSERT_EQ(cover.size(), 16u);
  EXPECT_GT(cover[0].frame, 4225);
  for (u32 i = 0; i < 16; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cover[i].source, Portraits_WipeTiles + 32 * (15 - i));
    EXPECT_EQ(cover[i].words, 16u);
    EXPECT_EQ(at[(size_t)cover[i].frame - 1].counter & 3, 0);
    EXPECT_TRUE(at[(size_t)cover[i].frame - 1].plane_b);
  }
  EXPECT_LE(cover[0].frame, 4226 + 3);
  // Plane A's name table was made all tile 0 straight through the ports.
  EXPECT_EQ(at[(size_t)cover[0].frame - 1].name_table, 0x6000);
  // The music fade and the fade-out (14 steps), then the restart: the
  // stack from its start-up address, RAM cleared, the maker logo next.
  EXPECT_EQ(at[(size_t)cover[15].frame].sound, 0xFB);
  EXPECT_EQ(waits, cover[15].frame + 14 + 1) << "the logo's double waits once";
  EXPECT_EQ(logo_a7, 0xFFFF4FF0u - 4);
  EXPECT_EQ(rd16(Title_LineIndex), 0);
  EXPECT_EQ(rd16(Game_Mode), 0x00);
}

TEST_F(ScrollingText, StartGoesBackToTheIntroWhichThenSkipsItsText) {
  struct Case {
    int start_wait;  // -1: pressed before the phase
    int waits;
  };
  for (Case c : {Case{-1, 1}, Case{50, 51}, Case{4225, 4226}}) {
    SCOPED_TRACE(c.start_wait);
    SetUp();
    at.clear();
    wr8(Title_SkipIntro, 0x40);
    reg1_mirror_change(0x40, true);
    wr32(SpriteTableBuf, 0x12345678);
    if (c.start_wait < 0) wr8(Joypad_Pressed, 0x80);
    run_phase(c.start_wait);
    ASSERT_TRUE(stepper.finished());
    EXPECT_EQ(waits, c.waits);
    EXPECT_EQ(rd8(Title_SkipIntro), 0x41);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x00);
    EXPECT_FALSE(rd16(VDP_Reg1_Mirror) & 0x40) << "display off";
    EXPECT_EQ(rd32(SpriteTableBuf), 0u);
    EXPECT_TRUE(at.back().plane_a && at.back().plane_b);
    EXPECT_EQ(rd8(Sound_Queue), 0x00);
    EXPECT_FALSE(logo_reached);
  }
}

}  // namespace
