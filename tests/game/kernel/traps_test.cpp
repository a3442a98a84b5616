// The clear, copy and jump-table traps, entered as the game enters them:
// through TRAP and the cartridge's vectors.
#include <gtest/gtest.h>

#include "runtime/core/recomp.h"
#include "tests/kit/cart.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"

namespace {

// Where a TRAP is taken in these tests, and where it returns to.
constexpr u32 kTrapNext = 0x004002;

u32 seen_d0, seen_a0;
u32 table_target() {
  seen_d0 = m68k.D[0];
  seen_a0 = m68k.A[0];
  m68k.D[5] = 0x5555;  // a result for the trap's caller
  return RTS();
}

class Traps : public kit::GameTest {
 protected:
  void SetUp() override {
    kit::reset_machine();
    cart.vector(32, 0x000202).vector(33, 0x00020C).vector(34, 0x000216);
    cart.attach();
    const char* why = nullptr;
    ASSERT_TRUE(m68k_use_game_table(orbt_game_routines, &why));
  }
  // Takes TRAP #n and checks it came back with the stack and flags as before.
  void trap(u32 n) {
    u32 sp = m68k.A[7];
    std::string flags = kit::flags_str();
    m68k_exception(32 + n, kTrapNext);
    EXPECT_EQ(m68k.A[7], sp);
    EXPECT_EQ(m68k_last_ret, kTrapNext);
    EXPECT_EQ(kit::flags_str(), flags) << "the caller's condition codes must survive";
  }
};

TEST_F(Traps, ClearCounts) {
  struct Case {
    u32 d7;
    u32 longs;
  } cases[] = {{0x0000, 1}, {0x0003, 4}, {0x12340001, 2}};
  for (auto c : cases) {
    for (u32 i = 0; i < 8; i++) wr32(0xFF1000 + 4 * i, 0xFFFFFFFF);
    m68k.A[0] = 0xFF1000;
    m68k.D[7] = c.d7;
    m68k.D[0] = 99;
    m68k.X = m68k.N = 1;
    M68kState before = m68k;
    trap(0);
    for (u32 i = 0; i < 8; i++)
      EXPECT_EQ(rd32(0xFF1000 + 4 * i), i < c.longs ? 0u : 0xFFFFFFFFu) << c.d7 << " long " << i;
    EXPECT_EQ(m68k.A[0], 0xFF1000 + 4 * c.longs);
    EXPECT_EQ(m68k.D[0], 0u);
    EXPECT_EQ(m68k.D[7], (c.d7 & 0xFFFF0000u) | 0xFFFF);
    kit::expect_regs_kept(before, "d0 d7 a0");
  }
}

TEST_F(Traps, ClearWithFullCountWrapsThroughAllOfRam) {
  // 0xFFFF means 65,536 longs: 256 KB, four times round the 64 KB of RAM.
  for (u32 i = 0; i < 0x10000; i++) m68k_ram[i] = 0xAA;
  m68k.A[7] = 0xFFFE00;
  // The clear wipes the exception frame too (the RTE then reads zeros), so
  // only the memory and A0 are checked.
  m68k.A[0] = 0xFF0000;
  m68k.D[7] = 0xFFFF;
  PUSH32(kTrapNext);
  m68k.A[7] -= 2;
  wr16(m68k.A[7], 0x2700);
  F_000202();
  for (u32 i = 0; i < 0x10000; i++) ASSERT_EQ(m68k_ram[i], 0) << i;
  EXPECT_EQ(m68k.A[0], 0xFF0000u + 0x40000u);
}

TEST_F(Traps, CopyWithFullCountRunsOnPastTheEndOfRam) {
  // 0xFFFF means 65,536 words: 128 KB from the cartridge. The first 64 KB
  // fill RAM; the rest wrap to the cartridge's own addresses, which take no
  // writes. As above, the copy overwrites the exception frame, so only the
  // memory and the address registers are checked.
  for (u32 i = 0; i < 0x20000; i++) cart.bytes()[0x100000 + i] = (u8)(i * 7 + (i >> 9));
  m68k.A[7] = 0xFFFE00;
  m68k.A[0] = 0x100000;
  m68k.A[1] = 0xFF0000;
  m68k.D[7] = 0xFFFF;
  PUSH32(kTrapNext);
  m68k.A[7] -= 2;
  wr16(m68k.A[7], 0x2700);
  F_00020C();
  for (u32 i = 0; i < 0x10000; i++) ASSERT_EQ(m68k_ram[i], (u8)(i * 7 + (i >> 9))) << i;
  EXPECT_EQ(m68k.A[0], 0x120000u);
  EXPECT_EQ(m68k.A[1], 0xFF0000u + 0x20000u);
  EXPECT_EQ(m68k.D[7] & 0xFFFF, 0xFFFFu);
}

TEST_F(Traps, CopyOnePalette) {
  for (u32 i = 0; i < 64; i++) wr16(0xFF2000 + 2 * i, (u16)(0x0E00 + i));
  m68k.A[0] = 0xFF2000;
  m68k.A[1] = 0xFF3000;
  m68k.D[7] = 0x003F;
  M68kState before = m68k;
  trap(1);
  for (u32 i = 0; i < 64; i++) EXPECT_EQ(rd16(0xFF3000 + 2 * i), 0x0E00 + i);
  EXPECT_EQ(rd16(0xFF3000 + 128), 0);
  EXPECT_EQ(m68k.A[0], 0xFF2080u);
  EXPECT_EQ(m68k.A[1], 0xFF3080u);
  EXPECT_EQ(m68k.D[7] & 0xFFFF, 0xFFFFu);
  kit::expect_regs_kept(before, "d7 a0 a1");
}

TEST_F(Traps, OverlappingCopyUpwardRepeatsTheFirstWords) {
  kit::ram_words(0xFF2000, {1, 2, 3, 4, 5, 6});
  m68k.A[0] = 0xFF2000;
  m68k.A[1] = 0xFF2004;
  m68k.D[7] = 3;
  trap(1);
  EXPECT_EQ(kit::ram_read(0xFF2000, 12),
            (std::vector<u8>{0, 1, 0, 2, 0, 1, 0, 2, 0, 1, 0, 2}));
}

TEST_F(Traps, JumpTableCallsTheEntryWithDoubledIndex) {
  kit::ScopedTable extra{{
      {0x000202, F_000202, "Trap00Exception"},
      {0x00020C, F_00020C, "Trap01Exception"},
      {0x000216, F_000216, "Trap02Exception"},
      {0x005010, table_target, "Target"},
  }};
  // Offsets relative to the table at 0x5000; entry 3 leads to 0x5010.
  cart.words(0x005000, {0x0100, 0x0200, 0x0300, 0x0010, 0x0400});
  m68k.A[0] = 0x005000;
  m68k.D[0] = 0xABCD0003;
  trap(2);
  EXPECT_EQ(seen_a0, 0x005010u);
  EXPECT_EQ(seen_d0, 0xABCD0006u);
  EXPECT_EQ(m68k.D[5], 0x5555u);

  // A negative entry number indexes backwards.
  cart.w(0x004FFE, (u16)(0x005010 - 0x005000));
  m68k.A[0] = 0x005000;
  m68k.D[0] = 0xFFFF;  // -1
  trap(2);
  EXPECT_EQ(seen_a0, 0x005010u);
  EXPECT_EQ(seen_d0 & 0xFFFF, 0xFFFEu);
}

TEST_F(Traps, HaltStopsThroughTheFatalPathInsteadOfSpinning) {
  // An exception vector the game does not expect leads to the halt.
  cart.vector(4, 0x000200);
  EXPECT_EXIT(m68k_exception(4, 0x001234), ::testing::ExitedWithCode(1),
              "the game stopped at its halt \\(EndOfHeader\\).*\n  at \\$000200");
}

}  // namespace
