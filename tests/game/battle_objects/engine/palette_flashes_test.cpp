// The whole-screen palette effects, which wait for their frames inside the
// call: how many frames each takes, what the palette shows meanwhile and
// afterwards, and the line shear's VDP writes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using okit::Obj;

class Flashes : public okit::ObjectTest {
 protected:
  // Colours 0-13 of lines 0-2 `inner`, the rest (colours 14-15, line 3)
  // `outer`.
  static void palette(u16 inner, u16 outer) {
    for (u32 c = 0; c < 64; c++)
      wr16(Palette_Buf + 2 * c, (c < 48 && c % 16 < 14) ? inner : outer);
  }
  static std::vector<u8> colours() { return kit::ram_read(Palette_Buf, 128); }
  // Runs `fn`, calling `on_frame(n)` at each of its frame waits; returns
  // the number of waits.
  int run(m68k_func* fn, const std::function<void(int)>& on_frame = nullptr) {
    kit::FrameStepper stepper;
    stepper.budget(200);
    int waits = stepper.run(fn, [&](int n) {
      if (on_frame) on_frame(n);
      ktest::vblank();
      return true;
    });
    EXPECT_TRUE(stepper.finished());
    return waits;
  }
};

TEST_F(Flashes, WhiteFlashRaisesEveryFrameThenRestoresAtOnce) {
  struct Case {
    u16 inner;
    int frames;
  } cases[] = {{0x0FFF, 1}, {0x0EEE, 1}, {0x0000, 15}, {0x0A4C, 11}};
  for (const Case& c : cases) {
    palette(c.inner, 0x0246);
    std::vector<u8> before = colours();
    std::vector<u16> seen;
    int waits = run(F_0253B0, [&](int) { seen.push_back(rd16(Palette_Buf + 0x22)); });
    EXPECT_EQ(waits, c.frames) << std::hex << c.inner;
    EXPECT_EQ(seen.back(), 0x0FFF) << "white on the last frame";
    EXPECT_EQ(colours(), before) << "restored";
  }
  // Colours 14 and 15 and line 3 are never touched.
  palette(0x0000, 0x0246);
  run(F_0253B0, [](int) {
    EXPECT_EQ(rd16(Palette_Buf + 0x1C), 0x0246);
    EXPECT_EQ(rd16(Palette_Buf + 0x60), 0x0246);
  });
}

TEST_F(Flashes, FlashAndFadeBackStepsDownToTheSavedColours) {
  palette(0x0000, 0x0000);
  std::vector<u16> seen;
  int waits = run(F_02540E, [&](int) { seen.push_back(rd16(Palette_Buf + 0x02)); });
  EXPECT_EQ(waits, 16) << "15 frames with changes and one without";
  EXPECT_EQ(seen.front(), 0x0EEE) << "the first frame is already a step down";
  EXPECT_EQ(seen[14], 0x0000);
  EXPECT_EQ(colours(), std::vector<u8>(128, 0));

  palette(0x0248, 0x0246);
  std::vector<u8> before = colours();
  waits = run(F_02540E);
  EXPECT_EQ(waits, 14) << "blue at 2 comes back last: 13 steps, then a frame without";
  EXPECT_EQ(colours(), before);
}

TEST_F(Flashes, FadeToBlackStepsEveryNthFrameUntilBlack) {
  struct Case {
    u8 frames_per_step;
    u16 colour;
    int waits;
  } cases[] = {{1, 0x0EEE, 14}, {2, 0x0EEE, 28}, {1, 0x0204, 4}, {3, 0x0002, 6}};
  for (const Case& c : cases) {
    palette(c.colour, c.colour);
    wr8(Battle_FadeStepFrames, c.frames_per_step);
    int waits = run(F_025B64);
    EXPECT_EQ(waits, c.waits) << +c.frames_per_step << " " << std::hex << c.colour;
    EXPECT_EQ(colours(), std::vector<u8>(128, 0));
    EXPECT_EQ(rd16(Palette_Target), c.colour) << "the palette was saved";
  }
}

TEST_F(Flashes, FlashWithShearScrollsAlternateLinesAndClearsThemAtTheEnd) {
  okit::clear_slots(0xAA);
  A4 = battle_obj_slot(12);
  palette(0x0000, 0x0246);
  std::vector<u8> before = colours();
  // The shear's offset after k frames: the speed grows by 1/16 pixel a
  // frame, the offset by the speed's whole pixels.
  auto offset_after = [](int k) {
    int off = 0;
    for (int i = 1; i <= k; i++) off += i / 16;
    return off;
  };
  int checked = 0;
  int waits = run(F_0252D8, [&](int n) {
    // At wait n the shear has run n - 1 times.
    u16 v = (u16)offset_after(n - 1);
    if (n > 1) {
      EXPECT_EQ(vdp.reg[11], 0x03);
      for (u32 line : {0u, 1u, 118u, 119u}) {
        u32 a = Battle_HScrollVram + 4 * line;
        u16 want = line % 2 ? (u16)-v : v;
        EXPECT_EQ(vdp.vram[a] << 8 | vdp.vram[a + 1], want) << "wait " << n << ", line " << line;
      }
      EXPECT_EQ(vdp.reg[15], 2) << "the increment is put back";
      checked++;
    }
    // Every step of the flash shows for four frames.
    EXPECT_EQ(rd16(Palette_Buf + 0x22), 0x0111 * (u16)((n - 1) / 4 + 1)) << "wait " << n;
  });
  EXPECT_EQ(waits, 60) << "15 steps of four frames";
  EXPECT_GT(offset_after(59), 0);
  EXPECT_EQ(checked, 59);
  EXPECT_EQ(colours(), before);
  EXPECT_EQ(vdp.reg[11], 0x03) << "scrolling stays per line";
  for (u32 line = 0; line < 120; line++) {
    u32 a = Battle_HScrollVram + 4 * line;
    ASSERT_EQ(vdp.vram[a] << 8 | vdp.vram[a + 1], 0) << line;
  }
  EXPECT_EQ(rd8(A4 + BattleObj_FrameTimer), 0);
  EXPECT_EQ(rd16(A4 + BattleObj_X), offset_after(60));
}

}  // namespace
