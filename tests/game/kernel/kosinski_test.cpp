// The Kosinski decoder: round trips, the order of description fields and
// data, each kind of copy, and the end marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/recomp.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"
#include "tests/kit/streams.h"

namespace {

constexpr u32 kStream = 0x100000;
constexpr u32 kOut = 0xFF0000;

std::vector<u8> noise(u32 n, u32 seed) {
  std::vector<u8> v(n);
  u32 x = seed;
  for (u8& b : v) {
    x = x * 1103515245u + 12345u;
    b = (u8)(x >> 16);
  }
  return v;
}

std::vector<u8> text(u32 n) {
  const std::string words[] = {"the ", "party ", "rests ", "at ", "an ", "inn ", "in ", "town. "};
  std::vector<u8> v;
  for (u32 i = 0; v.size() < n; i++)
    for (char ch : words[(i * 5 + i / 3) % 8]) v.push_back((u8)ch);
  v.resize(n);
  return v;
}

// Noise, then its first 3 KB again from 8,000 bytes back and more: copies
// at the far end of the window, and runs far longer than one copy.
std::vector<u8> far_and_long() {
  std::vector<u8> v = noise(8000, 11);
  v.insert(v.end(), v.begin(), v.begin() + 3000);
  v.insert(v.end(), 1000, 0x7E);
  return v;
}

class Kosinski : public kit::GameTest {
 protected:
  std::vector<u8> decode(u32 n, u32 from = kStream) {
    m68k.A[0] = from;
    m68k.A[1] = kOut;
    kit::call_routine(F_041BEA);
    return kit::ram_read(kOut, n);
  }
};

TEST_F(Kosinski, RoundTrips) {
  struct Case {
    const char* name;
    std::vector<u8> data;
    bool from_ram;
  } cases[] = {
      {"empty", {}, false},
      {"noise", noise(3000, 1), false},
      {"text", text(6000), false},
      {"one byte repeated", std::vector<u8>(5000, 0x42), false},
      {"far copies and long runs", far_and_long(), false},
      {"text from RAM", text(2000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::vector<u8> stream = kit::kosinski_encode(c.data);
    u32 from = c.from_ram ? 0xFFA000 : kStream;
    if (c.from_ram) {
      for (u32 i = 0; i < stream.size(); i++) wr8(from + i, stream[i]);
    } else {
      cart.data(kStream, stream);
    }
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x0D0D0000u + (u32)i;
    for (int i = 2; i < 7; i++) m68k.A[i] = 0x00A0A000u + (u32)i;
    m68k.A[0] = from;
    m68k.A[1] = kOut;
    M68kState before = m68k;
    kit::call_routine(F_041BEA);
    u32 n = (u32)c.data.size();
    EXPECT_EQ(kit::ram_read(kOut, n), c.data);
    EXPECT_EQ(rd8(kOut + n), 0) << "nothing past the data";
    EXPECT_EQ(m68k.A[0], from + (u32)stream.size()) << "just past the end marker";
    EXPECT_EQ(m68k.A[1], kOut + n);
    kit::expect_regs_kept(before, "d0 d1 d2 d3 d4 d5 d6 a0 a1");
  }
}

TEST_F(Kosinski, ANewFieldComesRightAfterTheSixteenthBitBeforeItsData) {
  // Sixteen literals: the second field sits between the 15th and the 16th
  // literal byte. It holds the end's bits 0, 1.
  std::vector<u8> s = {0xFF, 0xFF};
  for (u8 i = 1; i <= 15; i++) s.push_back(i);
  s.insert(s.end(), {0x02, 0x00, 16, 0x00, 0xF0, 0x00});
  cart.data(kStream, s);
  std::vector<u8> want;
  for (u8 i = 1; i <= 16; i++) want.push_back(i);
  want.push_back(0);
  EXPECT_EQ(decode(17), want);
  EXPECT_EQ(m68k.A[0], kStream + (u32)s.size());
}

TEST_F(Kosinski, EachKindOfCopy) {
  // Bits from bit 0: 1 (literal), 0 0 1 1 (short copy of 5 from 1 back),
  // 0 1 (full copy, here b3 = 1: nothing), 1 (literal), 0 1 (end), which
  // make the field 0b1011011001.
  cart.b(kStream, {0xD9, 0x02, 0x41, 0xFF, 0x00, 0xF8, 0x01, 0x42, 0x00, 0xF0, 0x00});
  EXPECT_EQ(decode(8), (std::vector<u8>{0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x42, 0x00}));
  EXPECT_EQ(m68k.A[0], kStream + 11);
  EXPECT_EQ(m68k.A[1], kOut + 7);

  // A full copy's three-byte form 0x00, 0xF0, 0x02 copies 3 bytes from 512
  // back; its two-byte form with b2 & 7 = 7 copies 9.
  kit::KosinskiWriter w;
  std::vector<u8> want = noise(512, 5);
  for (u8 b : want) w.literal(b);
  w.long_copy(512, 3);
  w.full_copy(1, 9);  // a run of the last byte
  w.end();
  std::vector<u8> s = w.finish();
  const std::vector<u8> tail = {0x00, 0xF0, 0x02, 0xFF, 0xFF, 0x00, 0xF0, 0x00};
  ASSERT_TRUE(std::equal(tail.begin(), tail.end(), s.end() - 8));
  cart.data(kStream, s);
  want.insert(want.end(), want.begin(), want.begin() + 3);
  want.insert(want.end(), 9, want.back());
  EXPECT_EQ(decode((u32)want.size()), want);
  EXPECT_EQ(m68k.A[1], kOut + (u32)want.size());
}

TEST_F(Kosinski, TheStackIsBorrowedForTheFieldAndGivenBack) {
  cart.b(kStream, {0x05, 0x00, 0x61, 0x00, 0xF0, 0x00});  // 1, then 0 1 end
  u32 sp = m68k.A[7];
  kit::RamSnapshot ram;
  EXPECT_EQ(decode(2), (std::vector<u8>{0x61, 0x00}));
  // The two bytes below the return address hold the last field read.
  EXPECT_EQ(rd16(sp - 6), 0x0005);
  for (u32 a : ram.changed())
    EXPECT_TRUE(a == kOut || (a >= sp - 6 && a < sp)) << std::hex << a;
}

}  // namespace
