// The Enigma decoder: round trips of plane maps, each command, the flip
// bits, inline values at and over the buffer's end, and where A0 is left.
#include <gtest/gtest.h>

#include <vector>

#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"
#include "tests/kit/streams.h"

namespace {

constexpr u32 kStream = 0x100000;
constexpr u32 kOut = 0xFF2000;

// A title-screen-like map: background, a logo of incrementing tiles, a
// border with flipped corners, a priority band and scattered odd cells.
std::vector<u16> screen_map() {
  std::vector<u16> m(40 * 28, 0x0000);
  for (u32 r = 4; r < 10; r++)
    for (u32 c = 8; c < 32; c++) m[r * 40 + c] = (u16)(0x2100 + (r - 4) * 24 + (c - 8));
  for (u32 c = 0; c < 40; c++) m[c] = m[27 * 40 + c] = 0x4050;
  m[0] = 0x4051;
  m[39] = 0x4851;
  m[27 * 40] = 0x5051;
  m[27 * 40 + 39] = 0x5851;
  for (u32 c = 0; c < 40; c++) m[20 * 40 + c] = (u16)(0x8000 | (0x60 - c % 7));
  for (u32 i = 0; i < 30; i++) m[(i * 37) % (40 * 28)] = (u16)(0x2000 + i * 13);
  return m;
}

std::vector<u16> noise_map(u32 count, u16 mask, u32 seed) {
  std::vector<u16> m(count);
  u32 x = seed;
  for (u16& w : m) {
    x = x * 22695477u + 1;
    w = (u16)((x >> 12) & mask);
  }
  return m;
}

class Enigma : public kit::GameTest {
 protected:
  void SetUp() override {
    for (u32 k = 1; k <= 16; k++) cart.w(EnigmaMaskTbl + 2 * k, (u16)((1u << k) - 1));
    GameTest::SetUp();
  }
  // Decodes the stream at kStream to kOut with `base` and returns the words.
  std::vector<u16> decode(u16 base, u32 words) {
    m68k.A[0] = kStream;
    m68k.A[1] = kOut;
    m68k.D[0] = 0xBBBB0000u | base;
    kit::call_routine(F_041A90);
    std::vector<u16> out(words);
    for (u32 i = 0; i < words; i++) out[i] = rd16(kOut + 2 * i);
    return out;
  }
};

TEST_F(Enigma, RoundTripsKeepEveryRegisterButA0) {
  struct Case {
    const char* name;
    std::vector<u16> map;
    u16 base;
  } cases[] = {
      {"screen map", screen_map(), 0x0000},
      {"screen map over a base", screen_map(), 0x2000},
      {"negative base", screen_map(), 0x8123},
      {"narrow noise", noise_map(300, 0x0007, 1), 0x0400},
      {"wide noise", noise_map(300, 0x07FF, 2), 0x0000},
      {"noise with flip bits", noise_map(300, 0x1FFF, 3), 0x6000},
      {"full words", noise_map(100, 0xFFFF, 4), 0x0001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::vector<u8> stream = kit::enigma_encode(c.map, c.base);
    cart.data(kStream, stream);
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x0D0D0000u + (u32)i;
    for (int i = 1; i < 7; i++) m68k.A[i] = 0x00A0A000u + (u32)i;
    m68k.A[0] = kStream;
    m68k.A[1] = kOut;
    m68k.D[0] = 0xBBBB0000u | c.base;
    M68kState before = m68k;
    kit::call_routine(F_041A90);
    for (u32 i = 0; i < c.map.size(); i++) ASSERT_EQ(rd16(kOut + 2 * i), c.map[i]) << "word " << i;
    EXPECT_EQ(rd16(kOut + 2 * (u32)c.map.size()), 0) << "nothing past the map";
    EXPECT_EQ(m68k.A[0], kStream + (u32)stream.size()) << "the stream's end, made even";
    kit::expect_regs_kept(before, "a0");
  }
}

TEST_F(Enigma, OnlyTheEndCommandWritesNothing) {
  cart.b(kStream, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFE, 0x00});
  kit::RamSnapshot ram;
  M68kState before = m68k;
  decode(0x2000, 0);
  EXPECT_EQ(m68k.A[0], kStream + 8) << "byte 7 made even";
  EXPECT_TRUE(ram.changed_only_within(before.A[7] - 64, before.A[7]));
}

TEST_F(Enigma, EachCommand) {
  // Width 16, no flips, incrementing start 0x0100 and constant 0x0007 as
  // stored; the base 0x2000 goes on both.
  kit::EnigmaWriter w(16, 0x00, 0x0100, 0x0007);
  w.increment(3);
  w.constant(2);
  w.increment(1);  // goes on where the first left off
  w.repeat({0x1234}, 2);
  w.rising({0xDFFE}, 3);   // + base: 0xFFFE, 0xFFFF, 0x0000
  w.falling({0xE001}, 3);  // + base: 0x0001, 0x0000, 0xFFFF
  w.separate({{0x0001}, {0x0002}, {0x0003}});
  w.end();
  cart.data(kStream, w.finish());
  EXPECT_EQ(decode(0x2000, 17),
            (std::vector<u16>{0x2100, 0x2101, 0x2102, 0x2007, 0x2007, 0x2103, 0x3234, 0x3234,
                              0xFFFE, 0xFFFF, 0x0000, 0x0001, 0x0000, 0xFFFF, 0x2001, 0x2002,
                              0x2003}));
}

TEST_F(Enigma, FlipBitsAreOredIntoTheBase) {
  struct Case {
    u8 flags;
    u16 base;
    kit::EnigmaInline v;
    u16 word;
  } cases[] = {
      {0x03, 0x2000, {0x005, true, false}, 0x3005},
      {0x03, 0x3000, {0x005, true, false}, 0x3005},  // OR, not an add
      {0x03, 0x2000, {0x005, false, true}, 0x2805},
      {0x03, 0x2000, {0x7FF, true, true}, 0x3FFF},
      {0x02, 0x2000, {0x005, true, false}, 0x3005},  // only the vertical bit
      {0x01, 0x2000, {0x005, false, true}, 0x2805},  // only the horizontal bit
      {0x1F, 0x2000, {0x005, true, true}, 0x3805},   // bits 2-4 read nothing
      {0xFC, 0x2000, {0x005}, 0x2005},
  };
  for (const Case& c : cases) {
    kit::EnigmaWriter w(11, c.flags, 0, 0);
    w.repeat(c.v, 2);
    w.increment(1);
    w.end();
    cart.data(kStream, w.finish());
    EXPECT_EQ(decode(c.base, 3), (std::vector<u16>{c.word, c.word, c.base}))
        << std::hex << "flags " << (int)c.flags << " base " << c.base;
  }
}

TEST_F(Enigma, InlineValuesEndingWithTheBufferOrRunningPastIt) {
  // Width 9 after a 7-bit command leaves exactly 9 bits in the buffer: the
  // value ends with it and two fresh bytes are loaded.
  {
    kit::EnigmaWriter w(9, 0x00, 0, 0);
    w.repeat({0x1AB}, 2);
    w.rising({0x0FF}, 3);
    w.end();
    std::vector<u8> s = w.finish();
    cart.data(kStream, s);
    EXPECT_EQ(decode(0x0000, 5), (std::vector<u16>{0x1AB, 0x1AB, 0x0FF, 0x100, 0x101}));
    EXPECT_EQ(m68k.A[0], kStream + (u32)s.size());
  }
  // Width 14 with both flips runs up to 7 bits into the next byte.
  {
    kit::EnigmaWriter w(14, 0x03, 0, 0);
    std::vector<kit::EnigmaInline> vs;
    std::vector<u16> want;
    for (u32 i = 0; i < 15; i++) {
      vs.push_back({(u16)(0x3FFF - 0x111 * i), (i & 1) != 0, (i & 2) != 0});
      want.push_back((u16)((0x3FFF - 0x111 * i) + ((i & 1) ? 0x1000 : 0) + ((i & 2) ? 0x0800 : 0)));
    }
    w.separate(vs);
    w.separate({vs[3]});
    want.push_back(want[3]);
    w.end();
    cart.data(kStream, w.finish());
    EXPECT_EQ(decode(0x0000, 16), want);
  }
}

TEST_F(Enigma, MasksComeFromTheCartridge) {
  cart.w(EnigmaMaskTbl + 2 * 4, 0x0007);  // width 4 keeps three bits here
  kit::EnigmaWriter w(4, 0x00, 0, 0);
  w.repeat({0xF}, 1);
  w.end();
  cart.data(kStream, w.finish());
  EXPECT_EQ(decode(0x0100, 1), (std::vector<u16>{0x0107}));
}

}  // namespace
