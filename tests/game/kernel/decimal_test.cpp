// Decimal number printing: places, blanks for leading zeros, digit sets,
// the end byte, and every register kept.
#include <gtest/gtest.h>

#include "tests/game/kernel/window_fixture.h"

namespace {

using namespace wf;

class Decimal : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    u32 place = 1000000000;
    for (u32 i = 0; i < 10; i++, place /= 10) cart.l(0x06A038 + 4 * i, place);
    // Digit sets: '0' is 0x10, 0x30 and 0x60 in the three; bytes 10-15 of
    // each are what follows the ten digits.
    for (u32 d = 0; d < 16; d++) {
      cart.b(0x06A060 + d, {(u8)(0x10 + d)});
      cart.b(0x06A070 + d, {(u8)(0x30 + d)});
      cart.b(0x06A080 + d, {(u8)(0x60 + d)});
    }
  }
};

TEST_F(Decimal, Places) {
  struct Case {
    m68k_func* fn;
    u32 value;
    u16 set;
    std::vector<u8> text;  // up to and with the end byte
  } cases[] = {
      {F_069FD8, 9999999, 0, {0, 0, 0, 0x19, 0x19, 0x19, 0x19, 0x19, 0x19, 0x19, 0xFE}},
      {F_069FC0, 100, 0, {0x11, 0x10, 0x10, 0xFE}},
      {F_069FC0, 0, 0, {0, 0, 0x10, 0xFE}},
      {F_069FC0, 7, 2, {0, 0, 0x67, 0xFE}},
      {F_069FCC, 7, 1, {0, 0, 0, 0, 0x37, 0xFE}},
      {F_069FCC, 0xFFFF, 0xFFFF, {0x36, 0x35, 0x35, 0x33, 0x35, 0xFE}},
      {F_069FCC, 10203, 3, {0x31, 0x30, 0x32, 0x30, 0x33, 0xFE}},
      {F_069FD8, 0xFFFFFFFF, 0, {0x14, 0x12, 0x19, 0x14, 0x19, 0x16, 0x17, 0x12, 0x19, 0x15, 0xFE}},
      {F_069FD8, 0, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x60, 0xFE}},
      // A value too large for its places: the first place's count runs past
      // the ten digits of the set.
      {F_069FC0, 1234, 0, {0x1C, 0x13, 0x14, 0xFE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    for (u32 i = 0; i < 16; i++) wr8(Text_NumberBuffer + i, 0xAA);
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x01010101u * (u32)(i + 1);
    for (int i = 0; i < 7; i++) m68k.A[i] = 0x0202020Au * (u32)(i + 1);
    m68k.D[0] = c.value;
    m68k.D[1] = 0x77770000u | c.set;
    M68kState before = m68k;
    kit::RamSnapshot ram;
    kit::call_routine(c.fn);
    EXPECT_EQ(kit::ram_read(Text_NumberBuffer, (u32)c.text.size()), c.text);
    EXPECT_EQ(rd8(Text_NumberBuffer + (u32)c.text.size()), 0xAA) << "nothing past the end byte";
    EXPECT_TRUE(changed_only(ram, Text_NumberBuffer, Text_NumberBuffer + (u32)c.text.size()));
    kit::expect_regs_kept(before, "");
  }
}

}  // namespace
