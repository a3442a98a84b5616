// The title's intro frame by frame: the scrolling strip with its rows, the
// events that print and fade the two lines, the reveal, the title art's
// dissolve, and the ways Start and Title_SkipIntro shorten it.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/kernel/front_end_fixture.h"

namespace {

// The machine at one wait, before that frame's vertical interrupt.
struct Wait {
  u16 line_index;
  u8 flags;
  u16 colour1, colour2;
  u8 counter;    // low byte of VInt_Counter
  bool plane_a;  // plane A queued for this frame
  bool plane_b;
  bool art;                                   // the masked title art queued
  bool display;                               // display on (VDP_Reg1_Mirror)
  u16 cover_left, cover_right, cover_middle;  // colour-9 cells of plane A row 5
  std::vector<u16> palette;
};

u16 plane_a(u32 row, u32 column) { return rd16(PlaneABuf + row * 0x80 + column * 2); }
u16 plane_b(u32 row, u32 column) { return rd16(PlaneBBuf + row * 0x80 + column * 2); }

// Cell (row, column) of background map m as the intro expands it.
u16 background(u32 m, u32 row, u32 column) {
  return (u16)(0x60E3 + fe::kBackgroundFirst[m] + row * fe::kBackgroundWidths[m] + column);
}

class TitleIntro : public fe::FrontEndTest {
 protected:
  std::vector<Wait> at;  // at[n - 1] for wait n
  int waits = 0;

  // Runs the routine to its end with Start pressed for wait `start_wait`
  // (0: never).
  void run_intro(int start_wait = 0, int stop_at_line = -1) {
    waits = run(F_0424F2, [&](int n) {
      Wait w{};
      w.line_index = rd16(Title_LineIndex);
      w.flags = rd8(TitleIntro_Flags);
      w.colour1 = rd16(kLine1Colour);
      w.colour2 = rd16(kLine1Colour + 0x20);
      w.counter = rd8(VInt_Counter + 1);
      for (const fe::Transfer& t : fe::queued(n)) {
        w.plane_a |= t.dest == 0xC000;
        w.plane_b |= t.dest == 0xE000;
        w.art |= t.dest == 0x0200 && t.source == Title_MaskedArt && t.words == 0xBA0;
      }
      w.display = rd16(VDP_Reg1_Mirror) & 0x40;
      while (w.cover_left < 40 && plane_a(5, w.cover_left) == 9) w.cover_left++;
      while (w.cover_right < 40 && plane_a(5, 39 - w.cover_right) == 9) w.cover_right++;
      for (u32 c = 0; c < 40; c++) w.cover_middle += plane_a(5, c) == 9;
      w.cover_middle = (u16)(w.cover_middle - w.cover_left - w.cover_right);
      w.palette = fe::ram_words(Palette_Buf, 64);
      at.push_back(w);
      press(n == start_wait ? kPadStart : 0);
      return stop_at_line < 0 || w.line_index < stop_at_line;
    });
  }

  // The waits (1-based) at which `pick` holds.
  template <typename F>
  std::vector<int> waits_where(F pick) const {
    std::vector<int> out;
    for (size_t i = 0; i < at.size(); i++)
      if (pick(at[i])) out.push_back((int)i + 1);
    return out;
  }
  const Wait& wait(int n) const { return at.at((size_t)n - 1); }

  void expect_final_picture() {
    // Plane B: map 3 at column 0, map 2 at column 6, map 4 at column 14.
    EXPECT_EQ(plane_b(0, 0), background(2, 0, 0));
    EXPECT_EQ(plane_b(27, 5), background(2, 27, 5));
    EXPECT_EQ(plane_b(0, 6), background(1, 0, 0));
    EXPECT_EQ(plane_b(27, 13), background(1, 27, 7));
    EXPECT_EQ(plane_b(0, 14), background(3, 0, 0));
    EXPECT_EQ(plane_b(27, 39), background(3, 27, 25));
    // Plane A: the title art's maps and the two one-row maps.
    EXPECT_EQ(plane_a(3, 11), 0x0010);
    EXPECT_EQ(plane_a(15, 27), 0x0010 + 17 * 13 - 1);
    EXPECT_EQ(plane_a(17, 5), 0x0092 + 0x20);
    EXPECT_EQ(plane_a(22, 11), 0x40D8);
    EXPECT_EQ(plane_a(22, 28), 0x40D8 + 17);
    EXPECT_EQ(plane_a(25, 12), 0x20CA);
    EXPECT_EQ(plane_a(2, 11), 0x0000);
    // Every scroll position 0, both lines white.
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(rd32(PlaneScroll + i), 0u) << i;
    EXPECT_EQ(rd16(kLine1Colour), 0x0EEE);
    EXPECT_EQ(rd16(kLine1Colour + 0x20), 0x0EEE);
    // Handed over to the press-start phase, the dissolve complete.
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x04);
    EXPECT_EQ(rd8(Title_DissolveStep), 24);
    EXPECT_EQ(rd8(Title_DissolveMask), 0xFF);
    EXPECT_EQ(rd8(TitleIntro_Flags), 0);
    EXPECT_TRUE(rd16(VDP_Reg1_Mirror) & 0x40) << "display on";
  }

  // The dissolve-in after the display came on at wait `display_wait`: 11
  // sends of the art on every second of its 23 frames, then the routine's
  // last frame.
  void expect_dissolve(int display_wait) {
    std::vector<int> sends = waits_where([](const Wait& w) { return w.art; });
    std::vector<int> want;
    for (int i = 0; i < 11; i++) want.push_back(display_wait + 2 + 2 * i);
    EXPECT_EQ(sends, want);
    EXPECT_EQ(waits, display_wait + 23 + 1);
  }

  // The first wait from `from` on whose pass the fades step: the fade
  // routines of pass n run with the frame counter that wait n + 1 sees.
  int first_fade_step_after(int from) const {
    for (int n = from + 1; n <= (int)at.size(); n++)
      if ((wait(n).counter & 7) == 0) return n;
    return -1;
  }
  // The last wait at which flag bit `bit` of TitleIntro_Flags was set.
  int last_with_flag(int bit) const {
    std::vector<int> w = waits_where([&](const Wait& x) { return x.flags >> bit & 1; });
    return w.empty() ? -1 : w.back();
  }
};

TEST_F(TitleIntro, TheStripScrollsAPixelAboutEverySevenFramesAndBringsInRows) {
  run_intro(0, 10);
  // Set-up (one frame), plane B, the fade-in (16 frames), then the passes.
  EXPECT_EQ(wait(18).line_index, 0);
  EXPECT_EQ(rd32(PlaneScroll + 8) >> 16, 0xFF20u + 10);
  // Pixel p is reached on pass ceil(p * 65536 / 0x2280).
  EXPECT_EQ(waits_where([](const Wait& w) { return w.line_index == 1; }).front(), 18 + 8);
  EXPECT_EQ(waits_where([](const Wait& w) { return w.line_index == 8; }).front(), 18 + 60);
  // Map 1 fills the screen from plane row 4; map 2's rows follow each 8
  // pixels, one row ahead of the screen's bottom.
  EXPECT_EQ(plane_b(4, 6), background(0, 0, 0));
  EXPECT_EQ(plane_b(31, 13), background(0, 27, 7));
  EXPECT_EQ(plane_b(0, 6), background(1, 0, 0));
  EXPECT_EQ(plane_b(1, 6), background(1, 1, 0));
  EXPECT_EQ(plane_b(1, 13), background(1, 1, 7));
  EXPECT_EQ(plane_b(2, 6), 0x0000) << "row 2 comes at 16 pixels";
  // The pass that brings a row sends plane B.
  EXPECT_TRUE(wait(18 + 60).plane_b);
  // Both text lines invisible while nothing faded them in, the rest of the
  // title palette faded in.
  EXPECT_EQ(wait(18).colour1, 0);
  EXPECT_EQ(wait(18).palette[5], fe::title_palette(5));
}

TEST_F(TitleIntro, PlaysTheIntroThenRevealsAndDissolvesTheArt) {
  wr16(Button_Config, 6);
  run_intro();
  ASSERT_TRUE(stepper.finished());
  // 18 waits of set-up and fade-in, 1,663 passes to 224 pixels, the reveal
  // (1 + 27), the final picture (2), the dissolve (23) and the last frame.
  EXPECT_EQ(waits, 18 + 1663 + 28 + 2 + 23 + 1);
  EXPECT_EQ(rd16(Button_Config), 0);
  expect_final_picture();
  expect_dissolve(18 + 1663 + 28 + 2);
  // The row brought in on the last pass (n = 28) is read past map 2, from
  // map 3, and lands on plane row 28, below the screen: the reveal and the
  // final picture cover only rows 0-27.
  for (u32 c = 0; c < 8; c++)
    EXPECT_EQ(plane_b(28, 6 + c), (u16)(0x60E3 + fe::kBackgroundFirst[2] + c)) << c;
}

TEST_F(TitleIntro, EventsPrintTheLinesOnEveryFrameOfTheirPixel) {
  run_intro(0, 60);
  std::vector<fe::Print> line1, line2;
  for (const fe::Print& p : fe::seen.prints) (p.cell == 0xFF8592 ? line1 : line2).push_back(p);
  // Line 1 is text 1 (past text 0's end code), line 2 text 0; each is
  // printed again on every pass of its pixel, to the same place.
  auto passes_on = [&](u16 pixel) {
    return waits_where([&](const Wait& w) { return w.line_index == pixel; }).size();
  };
  ASSERT_EQ(line1.size(), passes_on(2));
  ASSERT_EQ(line2.size(), passes_on(5));
  for (const fe::Print& p : line1) {
    EXPECT_EQ(p.script, TitleIntro_Texts + 3);
    EXPECT_EQ(p.tile, 0x2300);
    EXPECT_EQ(p.d4, 1u);
  }
  for (const fe::Print& p : line2) {
    EXPECT_EQ(p.script, TitleIntro_Texts);
    EXPECT_EQ(p.cell, 0xFF8792u);
    EXPECT_EQ(p.tile, 0x4400);
  }
  // Every pass that printed sends plane A on the next.
  for (const fe::Print& p : fe::seen.prints) EXPECT_TRUE(wait(p.frame + 1).plane_a) << p.frame;
}

TEST_F(TitleIntro, LinesFadeInAndOutOneStepEveryEighthFrame) {
  run_intro(0, 60);
  // Line 1: black to white in 7 steps from pixel 3, back to black in 7
  // steps from pixel 40; line 2 the same from pixels 6 and 41.
  for (int line = 0; line < 2; line++) {
    SCOPED_TRACE(line + 1);
    // From the fade-in's last wait on: both lines black.
    std::vector<u16> values{0};
    std::vector<int> changed;
    ASSERT_EQ(line ? wait(18).colour2 : wait(18).colour1, 0);
    for (size_t i = 18; i < at.size(); i++) {
      u16 c = line ? at[i].colour2 : at[i].colour1;
      u16 before = line ? at[i - 1].colour2 : at[i - 1].colour1;
      if (c == before) continue;
      values.push_back(c);
      changed.push_back((int)i + 1);
      EXPECT_EQ(at[i].counter & 7, 0) << "changed at wait " << i + 1;
    }
    EXPECT_EQ(values, (std::vector<u16>{0, 0x222, 0x444, 0x666, 0x888, 0xAAA, 0xCCC, 0xEEE, 0xCCC,
                                        0xAAA, 0x888, 0x666, 0x444, 0x222, 0}));
    ASSERT_EQ(changed.size(), 14u);
    // Each fade starts on the first stepping pass from its event's pass on.
    u16 in = line ? 6 : 3, out = line ? 41 : 40;
    int in_pass = waits_where([&](const Wait& w) { return w.line_index == in; }).front();
    int out_pass = waits_where([&](const Wait& w) { return w.line_index == out; }).front();
    EXPECT_EQ(changed[0], first_fade_step_after(in_pass));
    EXPECT_EQ(changed[7], first_fade_step_after(out_pass));
    // The fade-in's flag clears on the step after white, the fade-out's on
    // the step after black; that step clears the line's rows and sends
    // plane A on the next frame.
    int in_flag = last_with_flag(line ? 3 : 2), out_flag = last_with_flag(line ? 5 : 4);
    EXPECT_EQ(in_flag + 1, first_fade_step_after(changed[6]));
    EXPECT_EQ(out_flag + 1, first_fade_step_after(changed[13]));
    EXPECT_TRUE(wait(out_flag + 1).plane_a);
  }
  EXPECT_EQ(at.back().flags & 0x3C, 0);
  EXPECT_EQ(plane_a(11, 9), 0x0000);
  EXPECT_EQ(plane_a(15, 9), 0x0000);
}

// A list whose first event has trigger 0 prints on each pass of the first
// pixel; a fade-out of a black line clears its rows on its first step; a
// print on the pass before a new row sends plane A first and plane B on
// the frame after.
class TitleIntroEvents : public TitleIntro {
 protected:
  void more_data() override { cart.b(TitleIntro_Events, {0, 0, 0, 2, 4, 0, 7, 1, 1, 0xFF}); }
};

TEST_F(TitleIntroEvents, EdgeCasesOfTheEventList) {
  run_intro(0, 12);
  std::vector<fe::Print> first, seventh;
  for (const fe::Print& p : fe::seen.prints) (p.cell == 0xFF8592 ? first : seventh).push_back(p);
  ASSERT_EQ(first.size(), 7u);
  for (const fe::Print& p : first)
    EXPECT_EQ(p, (fe::Print{TitleIntro_Texts, 0xFF8592, 0x2300, 1, p.frame}));
  // The fade-out of the black line 1: its first step clears the rows.
  int event_pass = waits_where([](const Wait& w) { return w.line_index == 2; }).front();
  int step = first_fade_step_after(event_pass);
  EXPECT_EQ(last_with_flag(4) + 1, step);
  EXPECT_EQ(wait(step).colour1, 0);
  EXPECT_TRUE(wait(step).plane_a);
  // The last print of pixel 7 and the row of pixel 8 in one pass.
  int crossing = waits_where([](const Wait& w) { return w.line_index == 8; }).front();
  ASSERT_EQ(seventh.back().frame + 1, crossing);
  EXPECT_TRUE(wait(crossing).plane_a);
  EXPECT_FALSE(wait(crossing).plane_b);
  EXPECT_FALSE(wait(crossing + 1).plane_a);
  EXPECT_TRUE(wait(crossing + 1).plane_b);
  EXPECT_EQ(plane_a(11, 9), 0x0000);
  EXPECT_EQ(plane_a(15, 9), 0x4400) << "line 2's print (the double marks its first cell)";
}

TEST_F(TitleIntro, StartOnTheFirstPassGoesStraightToTheTitleArt) {
  // The fade-in's last wait is the 18th; its Start is seen by the first pass.
  run_intro(18);
  ASSERT_TRUE(stepper.finished());
  EXPECT_TRUE(fe::seen.prints.empty());
  EXPECT_EQ(wait(19).line_index, 0);
  expect_final_picture();
  expect_dissolve(18 + 2);
}

TEST_F(TitleIntro, TheSkipFlagGoesToTheArtWithoutAFadeIn) {
  wr8(Title_SkipIntro, 0x81);
  run_intro();
  ASSERT_TRUE(stepper.finished());
  EXPECT_EQ(rd8(Title_SkipIntro), 0x80) << "only bit 0 is consumed";
  expect_final_picture();
  expect_dissolve(1 + 2);
  // The full title palette all along, no fade: the display comes on after
  // the final picture's planes are sent.
  std::vector<u16> palette;
  for (u32 i = 0; i < 64; i++) palette.push_back(fe::title_palette(i));
  for (int n = 2; n <= waits; n++) {
    std::vector<u16> want = palette;
    want[31] = want[47] = 0x0EEE;
    EXPECT_EQ(wait(n).palette, want) << n;
  }
  EXPECT_FALSE(wait(3).display);
  EXPECT_TRUE(wait(4).display);
}

TEST_F(TitleIntro, TheRevealDrawsTheCoversBackAColumnAFrame) {
  run_intro();
  std::vector<int> reveal = waits_where([](const Wait& w) { return w.line_index == 224; });
  // The pass that reached 224 pixels waited too.
  ASSERT_EQ(reveal.size(), 1u + 28u);
  reveal.erase(reveal.begin());
  // The covers as drawn first, then each frame of the 27.
  EXPECT_EQ(wait(reveal[0]).cover_left, 6);
  EXPECT_EQ(wait(reveal[0]).cover_right, 26);
  EXPECT_TRUE(wait(reveal[0]).plane_a && wait(reveal[0]).plane_b);
  for (int i = 1; i <= 27; i++) {
    const Wait& w = wait(reveal[i]);
    EXPECT_EQ(w.cover_left, std::max(7 - i, 0)) << i;
    EXPECT_EQ(w.cover_right, std::max(27 - i, 0)) << i;
    EXPECT_EQ(w.cover_middle, 0) << i;
    EXPECT_TRUE(w.plane_a);
    EXPECT_EQ(w.colour1, 0x0EEE);
  }
}

TEST_F(TitleIntro, TheArtIsDecompressedToRamAndShowsThroughEachMask) {
  static const u8 kMasks[11] = {0x01, 0x09, 0x49, 0x4B, 0x5B, 0xDB, 0xDF, 0xFF, 0xFF, 0xFF, 0xFF};
  std::vector<bool> ok;
  int sends = 0;
  wr8(Title_SkipIntro, 1);
  waits = run(F_0424F2, [&](int n) {
    for (const fe::Transfer& t : fe::queued(n)) {
      if (t.dest != 0x0200) continue;
      // Before the first send the art's tiles are still the cleared ones.
      if (sends == 0) {
        bool clear = true;
        for (u32 i = 0; i < 0xBA0 * 2; i++) clear &= vdp.vram[0x0200 + i] == 0;
        EXPECT_TRUE(clear);
      }
      EXPECT_TRUE(fe::masked_art_is(kMasks[sends])) << "send " << sends;
      sends++;
    }
    return true;
  });
  EXPECT_EQ(sends, 11);
  EXPECT_EQ(rd32(Title_Art), fe::kTitleArtRow);
  EXPECT_EQ(rd32(Title_Art + 0x173C), fe::kTitleArtRow);
  EXPECT_EQ(rd32(Title_Art + 0x1740), 0u);
  // Tiles 16-201 finally hold the whole art; tiles 0-15 are solid colours
  // and the intro's art list went to its tiles.
  EXPECT_EQ(vdp.vram[0x0200], 0x12);
  EXPECT_EQ(vdp.vram[0x0200 + 0xBA0 * 2 - 1], 0x78);
  EXPECT_EQ(vdp.vram[9 * 32 + 5], 0x99);
  EXPECT_EQ(vdp.vram[0x1E0 * 32], 0x55);
  EXPECT_EQ(vdp.vram[0x1E1 * 32 + 31], 0x66);
}

}  // namespace
