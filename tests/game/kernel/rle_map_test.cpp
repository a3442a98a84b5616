// The run-length tile-map loader and its two stream decoders.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/recomp.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"

namespace {

constexpr u32 kData = 0x100000;

class RleMap : public kit::GameTest {
 protected:
};

TEST_F(RleMap, RisingRunsAndCopies) {
  std::vector<u8> stream = {0x03, 0x10,             // 10 11 12
                            0x82, 0xAA, 0xBB,       // AA BB
                            0x02, 0xFF,             // FF 00: the value wraps
                            0x80};                  // 256 bytes copied
  std::vector<u8> want = {0x10, 0x11, 0x12, 0xAA, 0xBB, 0xFF, 0x00};
  for (u32 i = 0; i < 256; i++) {
    stream.push_back((u8)(i * 7));
    want.push_back((u8)(i * 7));
  }
  stream.push_back(0x00);
  cart.data(kData, stream);
  m68k.A[0] = kData;
  m68k.A[4] = 0xFF2000;
  m68k.A[1] = 0;
  kit::call_routine(F_0424AC);
  EXPECT_EQ(kit::ram_read(0xFF2000, (u32)want.size() + 1), [&] {
    auto w = want;
    w.push_back(0);  // nothing past the output
    return w;
  }());
  EXPECT_EQ(m68k.A[0], kData + (u32)stream.size());
  EXPECT_EQ(m68k.A[1], 0xFF2000u + (u32)want.size());
  EXPECT_EQ(m68k.A[4], 0xFF2000u);
}

TEST_F(RleMap, StridedStreamsRepeatTheirValue) {
  cart.data(kData, {0x03, 0x01, 0x00,               // pass 0: 01 01 01
                    0x81, 0x10, 0x02, 0x20, 0x00});  // pass 1: 10 20 20
  m68k.A[0] = kData;
  m68k.A[4] = 0xFF2000;
  m68k.D[0] = 0xFFFF0002;
  kit::call_routine(F_042478);
  EXPECT_EQ(kit::ram_read(0xFF2000, 7), (std::vector<u8>{0x01, 0x10, 0x01, 0x20, 0x01, 0x20, 0}));
  EXPECT_EQ(m68k.A[0], kData + 8);
  EXPECT_EQ(m68k.D[1] & 0xFFFF, 2u) << "the pass number ends at the stride";
  EXPECT_EQ(m68k.A[4], 0xFF2000u);
}

TEST_F(RleMap, LoaderUnpacksTwiceInScratchBelowTheStackAndCopiesTheRows) {
  // The second stage: high bytes all 0x20, low bytes 1-6 (and a spare byte
  // so that the map words it makes lie at an even address).
  const std::vector<u8> stage2 = {0x06, 0x20, 0x00, 0x86, 1, 2, 3, 4, 5, 6, 0x00, 0x00};
  // The first stage makes it from a copy, a rising run and a copy.
  cart.data(kData, {0x84, 0x06, 0x20, 0x00, 0x86, 0x06, 0x01, 0x82, 0x00, 0x00, 0x00});
  const u32 dest = 0xFF8000 + 0x80 * 3 + 2 * 5;  // plane A, row 3, column 5
  m68k.A[0] = kData;
  m68k.A[4] = dest;
  m68k.D[1] = 0x55550002;  // three cells wide
  m68k.D[2] = 0x66660001;  // two rows
  const u32 sp = m68k.A[7];
  kit::call_routine(F_04244C);
  const std::vector<u16> rows[2] = {{0x2001, 0x2002, 0x2003}, {0x2004, 0x2005, 0x2006}};
  for (u32 r = 0; r < 2; r++) {
    for (u32 c = 0; c < 3; c++) EXPECT_EQ(rd16(dest + 0x80 * r + 2 * c), rows[r][c]) << r << c;
    EXPECT_EQ(rd16(dest + 0x80 * r + 6), 0) << "row " << r << " is three cells";
  }
  EXPECT_EQ(rd16(dest + 0x100), 0) << "two rows";
  // The scratch: the 4 KB below the three saved registers.
  const u32 scratch = sp - 4 - 12 - 0x1000;
  EXPECT_EQ(kit::ram_read(scratch, (u32)stage2.size()), stage2);
  EXPECT_EQ(rd16(scratch + (u32)stage2.size()), 0x2001);
  EXPECT_EQ(m68k.D[1], 0x55550002u);
  EXPECT_EQ(m68k.D[2], 0x6666FFFFu);
  EXPECT_EQ(m68k.A[0], scratch + 11) << "past the second stage's two streams";
}

}  // namespace
