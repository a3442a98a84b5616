// The random-number steps and the sine and cosine of an 8-bit angle.
#include <gtest/gtest.h>

#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"

namespace {

class Random : public kit::GameTest {
 protected:
  void SetUp() override {
    // A table whose bytes tell their index apart: T[k] = 2k + 1.
    for (u32 k = 0; k < 128; k++) cart.b(SineTbl + k, {(u8)(2 * k + 1)});
    GameTest::SetUp();
  }
};

TEST_F(Random, FirstValuesFromASeedOfZero) {
  // From cleared RAM the first step takes 0x2A6D365B; X is the carry of the
  // sum of the product's two words.
  struct Step {
    u32 seed;
    bool carry;
  } steps[] = {{0x8010B493, true},  {0x6E37EB8B, true},  {0x6037B943, true},
               {0x14A7ABBB, true},  {0xCFCD80F3, false}, {0xEED4A6EB, false}};
  wr32(RNG_Seed, 0);
  for (int i = 0; i < 8; i++) m68k.D[i] = 0xD0D0D000u + (u32)i;
  for (int i = 0; i < 7; i++) m68k.A[i] = 0xA0A0A000u + (u32)i;
  for (const Step& s : steps) {
    m68k.X = !s.carry;
    m68k.C = m68k.V = 1;
    M68kState before = m68k;
    kit::call_routine(F_04236C);
    EXPECT_EQ(rd32(RNG_Seed), s.seed);
    kit::expect_regs_kept(before, "");
    EXPECT_EQ(m68k.X, s.carry) << std::hex << s.seed;
    EXPECT_EQ(m68k.N, s.seed >> 31);
    EXPECT_FALSE(m68k.Z);
    EXPECT_FALSE(m68k.V);
    EXPECT_FALSE(m68k.C);
  }
}

TEST_F(Random, ALowWordOfZeroTakesTheFixedValueWhateverTheHighWord) {
  for (u32 seed : {0x00000000u, 0x12340000u, 0xFFFF0000u}) {
    wr32(RNG_Seed, seed);
    kit::call_routine(F_04236C);
    EXPECT_EQ(rd32(RNG_Seed), 0x8010B493u) << std::hex << seed;
  }
  // A non-zero low word is used as it stands: 0x00000001 x 41 = 0x29, high
  // word 0 + 0x29.
  wr32(RNG_Seed, 0x00000001);
  kit::call_routine(F_04236C);
  EXPECT_EQ(rd32(RNG_Seed), 0x00290029u);
}

TEST_F(Random, SecondSourceMixesTheRecordTheCounterAndTheSeed) {
  struct Case {
    u16 record, counter;
    u32 seed;
    u16 d0;
    u32 seed_after;
  } cases[] = {
      {0x0100, 0x0020, 0x00050000, 0x011B, 0x80020000},  // odd high word: bit 0 to bit 15
      {0x0000, 0x0000, 0x0001ABCD, 0xFFFF, 0x8000ABCD},
      {0xFFF0, 0x0020, 0x8000FFFF, 0x8010, 0x4000FFFF},
  };
  for (const Case& c : cases) {
    m68k.A[5] = 0xFF3000;
    wr16(0xFF3008, c.record);
    wr16(VInt_Counter, c.counter);
    wr32(RNG_Seed, c.seed);
    m68k.D[0] = 0xABCD0000;
    M68kState before = m68k;
    kit::call_routine(F_04239E);
    EXPECT_EQ(m68k.D[0], 0xABCD0000u | c.d0);
    EXPECT_EQ(rd32(RNG_Seed), c.seed_after);
    kit::expect_regs_kept(before, "d0");
  }
}

TEST_F(Random, SineMirrorsTheTableForTheSecondHalfTurn) {
  auto T = [](u32 k) { return 2 * k + 1; };
  struct Case {
    u32 d0;
    u32 byte;  // the high byte of the result
  } cases[] = {
      {0x00, T(0x00)},
      {0x40, T(0x40)},
      {0x7F, T(0x7F)},
      {0x80, (0x100 - T(0x7F)) & 0xFF},  // -T[0x7F]
      {0xC0, (0x100 - T(0x3F)) & 0xFF},
      {0xFF, (0x100 - T(0x00)) & 0xFF},
      {0x12345640, T(0x40)},  // only D0.b is the angle
  };
  for (const Case& c : cases) {
    m68k.D[0] = c.d0;
    M68kState before = m68k;
    kit::call_routine(F_0423B4);
    EXPECT_EQ(m68k.D[0], (c.d0 & 0xFFFF0000u) | c.byte << 8) << std::hex << c.d0;
    kit::expect_regs_kept(before, "d0");
  }
}

TEST_F(Random, CosineIsTheSineAQuarterTurnOn) {
  struct Case {
    u32 d0;
    u32 angle;  // of the sine it gives
  } cases[] = {{0x0000, 0x40}, {0xFFC0, 0x00}, {0x00C0, 0x00}, {0x7777FF80, 0xC0}};
  for (const Case& c : cases) {
    m68k.D[0] = c.angle;
    kit::call_routine(F_0423B4);
    u32 sine = m68k.D[0] & 0xFFFF;
    m68k.D[0] = c.d0;
    kit::call_routine(F_0423B0);
    EXPECT_EQ(m68k.D[0], (c.d0 & 0xFFFF0000u) | sine) << std::hex << c.d0;
  }
}

}  // namespace
