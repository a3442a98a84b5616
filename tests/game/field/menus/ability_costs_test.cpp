// Paying for techniques and skills: test or pay, the answer in Z, every
// register given back so the caller can test and then pay.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/memory_map.h"
#include "game/field/field.h"
#include "tests/kit/game_test.h"

namespace {

u32 record(u32 id) { return CharStats + CharStats_Size * id; }

class AbilityCosts : public kit::GameTest {
 protected:
  // Fills every register with a distinct value so a clobbered one shows.
  static void fill_regs() {
    for (u32 i = 0; i < 7; i++) m68k.D[i] = 0x11110000u * (i + 1) + 0x1000;
    for (u32 i = 0; i < 7; i++) m68k.A[i] = 0x00A00000u + 0x100 * i;
  }
};

TEST_F(AbilityCosts, TechniquePointsAreTestedOrPaid) {
  struct Case {
    const char* what;
    u16 tp;
    u32 d0;  // only the low byte is the cost
    bool pay;
    bool affordable;
    u16 tp_after;
  };
  const std::vector<Case> cases = {
      {"test, enough", 30, 12, false, true, 30},
      {"pay, enough", 30, 12, true, true, 18},
      {"pay, cost equal to TP", 12, 12, true, true, 0},
      {"test, too few", 11, 12, false, false, 11},
      {"pay, too few: nothing taken", 11, 12, true, false, 11},
      {"cost 0 with no TP", 0, 0, true, true, 0},
      {"the cost is the low byte", 300, 0xABCD0110, true, true, 284},
      {"an unsigned compare", 0x8000, 0xFF, true, true, 0x7F01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    fill_regs();
    wr16(record(4) + 0x12, c.tp);
    D0 = c.d0;
    D1 = 0x55550004;  // the id is the low word
    D2 = c.pay ? 0x77770000 : 0x77770001;
    m68k.X = 1;
    M68kState before = m68k;
    kit::RamSnapshot snap;
    kit::call_routine(F_06112A);
    EXPECT_EQ(m68k.Z, c.affordable ? 1 : 0);
    EXPECT_EQ(m68k.N | m68k.V | m68k.C, 0);
    EXPECT_EQ(rd16(record(4) + 0x12), c.tp_after);
    kit::expect_regs_kept(before, "a7");
    EXPECT_EQ(A7, before.A[7]);
    if (c.tp_after == c.tp) {
      EXPECT_TRUE(snap.changed_only_within(kit::kTestStack - 0x20, kit::kTestStack))
          << "a test or a refusal writes nothing";
    }
  }
}

TEST_F(AbilityCosts, TestThenPayWithTheSameRegisters) {
  wr16(record(2) + 0x12, 9);
  D0 = 9, D1 = 2, D2 = 1;
  kit::call_routine(F_06112A);
  ASSERT_EQ(m68k.Z, 1);
  D2 = 0;
  kit::call_routine(F_06112A);
  EXPECT_EQ(m68k.Z, 1);
  EXPECT_EQ(rd16(record(2) + 0x12), 0);
  D2 = 1;
  kit::call_routine(F_06112A);
  EXPECT_EQ(m68k.Z, 0) << "nothing left for a second use";
}

TEST_F(AbilityCosts, SkillUsesAreTestedOrSpent) {
  // Character 7's skills: ids in slots 0, 3 and 7; uses left 1, 0, 5.
  auto setup = [] {
    u32 r = record(7);
    wr8(r + 0x62, 0x21), wr8(r + 0x65, 0x30), wr8(r + 0x69, 0x3F);
    wr8(r + 0x6A, 1), wr8(r + 0x6B, 4);
    wr8(r + 0x70, 0), wr8(r + 0x71, 3);
    wr8(r + 0x78, 5), wr8(r + 0x79, 6);
  };
  struct Case {
    const char* what;
    u8 skill;
    bool spend;
    bool usable;
    u32 uses_at;  // offset of the uses-left byte that should change
    u8 uses_after;
  };
  const std::vector<Case> cases = {
      {"slot 0, test", 0x21, false, true, 0x6A, 1},
      {"slot 0, spend the last use", 0x21, true, true, 0x6A, 0},
      {"slot 3 with no use left", 0x30, true, false, 0x70, 0},
      {"slot 7, spend", 0x3F, true, true, 0x78, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    setup();
    fill_regs();
    D0 = 0x12345600u | c.skill;
    D1 = 7;
    D2 = c.spend ? 0 : 2;
    M68kState before = m68k;
    kit::RamSnapshot snap;
    kit::call_routine(F_0620D2);
    EXPECT_EQ(m68k.Z, c.usable ? 1 : 0);
    EXPECT_EQ(rd8(record(7) + c.uses_at), c.uses_after);
    for (u32 a : snap.changed()) {
      if (a >= kit::kTestStack - 0x40 && a < kit::kTestStack) continue;
      EXPECT_EQ(a, record(7) + c.uses_at) << "only the uses-left byte changes";
    }
    kit::expect_regs_kept(before, "a7");
  }
}

TEST_F(AbilityCosts, AnUnknownSkillReadsTheByteAfterTheUses) {
  // The character does not have skill 0x44: the search runs past its eight
  // ids and the byte after the uses pairs stands for the skill.
  u32 r = record(1);
  wr8(r + 0x7A, 2);
  D0 = 0x44, D1 = 1, D2 = 0;
  kit::call_routine(F_0620D2);
  EXPECT_EQ(m68k.Z, 1);
  EXPECT_EQ(rd8(r + 0x7A), 1);
  wr8(r + 0x7A, 0);
  kit::call_routine(F_0620D2);
  EXPECT_EQ(m68k.Z, 0);
}

}  // namespace
