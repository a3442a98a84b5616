// The palette fades, frame by frame: how many frames they take, what the
// palette is at each wait, and the calls around them.
#include <gtest/gtest.h>

#include <vector>

#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"

namespace {

// What the fades' frame waits saw.
int waits;
int display_on_at;   // the wait after which the display came on

std::vector<u16> palette_at(u32 addr) {
  std::vector<u16> p(64);
  for (u32 i = 0; i < 64; i++) p[i] = rd16(addr + 2 * i);
  return p;
}
void set_palette(u32 addr, const std::vector<u16>& p) {
  for (u32 i = 0; i < 64; i++) wr16(addr + 2 * i, p[i]);
}
// Each nibble of each colour through f(nibble).
template <typename F>
std::vector<u16> per_nibble(const std::vector<u16>& p, F f) {
  std::vector<u16> out(64);
  for (u32 i = 0; i < 64; i++) {
    u32 c = 0;
    for (int n = 0; n < 4; n++) c |= (u32)(f((p[i] >> (4 * n)) & 0xF) & 0xF) << (4 * n);
    out[i] = (u16)c;
  }
  return out;
}

std::vector<u16> filled(u16 colour) { return std::vector<u16>(64, colour); }
// A palette with every nibble value somewhere, its largest nibble `top`.
std::vector<u16> mixed(u16 top) {
  std::vector<u16> p(64);
  for (u32 i = 0; i < 64; i++) p[i] = (u16)((i * 0x0531u) & 0x0EEE);
  p[17] = top;
  return p;
}

class Fades : public kit::GameTest {
 protected:
  kit::FrameStepper stepper;
  void SetUp() override {
    cart.vector(32, 0x000202).vector(33, 0x00020C);
    GameTest::SetUp();
    waits = 0;
    display_on_at = -1;
    wr16(VDP_Reg1_Mirror, 0x8134);
  }
  // Runs a fade. Each frame wait stands for a frame whose vertical
  // interrupt clears VInt_Pending; on_frame(n) sees the state at wait n.
  template <typename F>
  int run(m68k_func* fade, F on_frame) {
    return stepper.run(fade, [&](int frame) {
      waits = frame;
      wr8(VInt_Pending, 0);
      if (display_on_at < 0 && (rd8(VDP_Reg1_Mirror + 1) & 0x40)) display_on_at = frame - 1;
      return on_frame(frame);
    });
  }
  // The display switched off and the sprite table cleared.
  static bool sprites_cleared() {
    if (rd8(VDP_Reg1_Mirror + 1) & 0x40) return false;
    for (u32 a = SpriteTableBuf; a < SpriteTableBuf + 640; a += 4)
      if (rd32(a) != 0) return false;
    return true;
  }
};

TEST_F(Fades, FadeInRaisesEachNibbleOnceAFrameAndEndsAfterAQuietFrame) {
  struct Case {
    const char* name;
    std::vector<u16> target;
    int frames;  // 1 (display on) + largest nibble + 1 (the pass without change)
  } cases[] = {
      {"black", filled(0x0000), 2},
      {"0x0222", filled(0x0222), 4},
      {"0x0EEE", filled(0x0EEE), 16},
      {"mixed up to 0x0E00", mixed(0x0E00), 16},
      {"all four nibbles", mixed(0xF00F), 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    set_palette(Palette_Buf, c.target);
    int n = run(F_0421D4, [&](int frame) {
      // At each wait the palette stands one step further: black while the
      // display comes on, then each nibble min(frame - 1, target).
      EXPECT_EQ(palette_at(Palette_Buf),
                per_nibble(c.target, [&](u32 t) { return std::min<u32>(t, (u32)frame - 1); }))
          << "at wait " << frame;
      return true;
    });
    EXPECT_TRUE(stepper.finished());
    EXPECT_EQ(n, c.frames);
    EXPECT_EQ(display_on_at, 1);
    EXPECT_EQ(palette_at(Palette_Buf), c.target);
    EXPECT_EQ(palette_at(Palette_Target), c.target);
  }
}

TEST_F(Fades, FadeInKeepsD4AndA2ToA4) {
  set_palette(Palette_Buf, mixed(0x0EEE));
  for (int i = 0; i < 8; i++) m68k.D[i] = 0x11111111u * (u32)(i + 1);
  for (int i = 0; i < 5; i++) m68k.A[i] = 0x00F00000u + 0x100u * (u32)i;
  m68k.A[5] = 0xC00000;  // as the game always has them
  m68k.A[6] = 0xC00004;
  M68kState before = m68k;
  run(F_0421D4, [](int) { return true; });
  kit::expect_regs_kept(before, "d0 d1 d2 d3 d5 d6 d7 a0 a1");
  EXPECT_EQ(m68k.D[5] & 0xFF, 0u) << "the change flag of the last pass";
  EXPECT_EQ(m68k.D[5] >> 8, 0x666666u) << "only the flag byte is written";
  EXPECT_TRUE(m68k.Z);
}

TEST_F(Fades, FadeOutLowersEachNibbleOnceAFrameThenSwitchesOff) {
  struct Case {
    const char* name;
    std::vector<u16> start;
    int frames;  // the largest nibble, at least one
  } cases[] = {
      {"black", filled(0x0000), 1},
      {"0x0222", filled(0x0222), 2},
      {"0x0EEE", filled(0x0EEE), 14},
      {"mixed up to 0x0E00", mixed(0x0E00), 14},
      {"all four nibbles", mixed(0xF00F), 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    wr16(VDP_Reg1_Mirror, 0x8174);
    wr32(SpriteTableBuf + 8, 0x12345678);
    set_palette(Palette_Buf, c.start);
    int n = run(F_04223E, [&](int frame) {
      EXPECT_EQ(palette_at(Palette_Buf),
                per_nibble(c.start, [&](u32 s) { return s > (u32)frame ? s - frame : 0; }))
          << "at wait " << frame;
      EXPECT_FALSE(sprites_cleared()) << "the display stays on during the fade";
      return true;
    });
    EXPECT_TRUE(stepper.finished());
    EXPECT_EQ(n, c.frames);
    EXPECT_EQ(palette_at(Palette_Buf), filled(0));
    EXPECT_EQ(palette_at(Palette_Target), c.start) << "the palette from before the fade";
    EXPECT_TRUE(sprites_cleared()) << "after the last frame";
    EXPECT_EQ(rd16(VDP_Reg1_Mirror), 0x8134);
  }
}

TEST_F(Fades, FadeOutKeepsD2ToD4AndA2ToA4) {
  set_palette(Palette_Buf, mixed(0x0EEE));
  for (int i = 0; i < 8; i++) m68k.D[i] = 0x11111111u * (u32)(i + 1);
  for (int i = 0; i < 7; i++) m68k.A[i] = 0x00F00000u + 0x100u * (u32)i;
  M68kState before = m68k;
  run(F_04223E, [](int) { return true; });
  kit::expect_regs_kept(before, "d0 d1 d5 d6 d7 a0 a1 a5 a6");
  EXPECT_EQ(m68k.A[1], Palette_Target) << "past the 64 colours";
  EXPECT_EQ(m68k.A[0], 0xFFFE80u);
  EXPECT_EQ(m68k.D[0], 0u);
}

}  // namespace
