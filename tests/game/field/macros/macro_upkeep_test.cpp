// The battle macros' upkeep: the in-use check, the unusable-entry bits for
// techniques and skills that cannot be paid and items not at hand, and the
// removal and addition of a character when the party changes. All five
// routines give every register back.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/battle/memory_map.h"
#include "game/field/field.h"
#include "tests/kit/game_test.h"

namespace {

using Entry = std::array<u8, 4>;  // character, command, id, 0
using Macro = std::array<Entry, 5>;
constexpr Entry kEmpty{0, 0, 0, 0};
constexpr u8 kAttack = 1, kTech = 2, kSkill = 3, kItem = 4, kDefend = 5;

u32 record(u32 id) { return CharStats + CharStats_Size * id; }
u32 macro_addr(u32 m) { return Macro_Table + 20 * m; }

void put_macro(u32 m, const Macro& mac) {
  for (u32 i = 0; i < 5; i++)
    for (u32 k = 0; k < 4; k++) wr8(macro_addr(m) + 4 * i + k, mac[i][k]);
}
Macro get_macro(u32 m) {
  Macro mac{};
  for (u32 i = 0; i < 5; i++)
    for (u32 k = 0; k < 4; k++) mac[i][k] = rd8(macro_addr(m) + 4 * i + k);
  return mac;
}

// Technique t costs 3 t TP.
constexpr u32 tech_cost(u32 t) { return 3 * t; }

class MacroUpkeep : public kit::GameTest {
 protected:
  void SetUp() override {
    for (u32 t = 1; t <= 20; t++) cart.b(TechData + 8 * t + 1, {(u8)tech_cost(t)});
    kit::GameTest::SetUp();
  }
  static void fill_regs() {
    for (u32 i = 0; i < 7; i++) m68k.D[i] = 0x0F0F0000u + 0x1111 * i;
    for (u32 i = 0; i < 7; i++) m68k.A[i] = 0x00B00000u + 0x100 * i;
  }
  // Runs the three checks as the macro choice window does for macro m.
  u8 unusable_bits(u32 m, bool* z_after_items = nullptr) {
    fill_regs();
    D6 = 0xABCD0000u | m;
    M68kState before = m68k;
    kit::call_routine(F_063A30);
    kit::expect_regs_kept(before, "a7");
    kit::call_routine(F_063ABC);
    kit::expect_regs_kept(before, "a7");
    if (z_after_items) *z_after_items = m68k.Z;
    EXPECT_EQ(m68k.N | m68k.V | m68k.C, 0);
    return rd8(MacroEdit_Unusable + m);
  }
};

TEST_F(MacroUpkeep, InUseIsTheFirstEntrysCommand) {
  put_macro(2, {{{3, kDefend, 0, 0}}});
  put_macro(3, {{{3, 0, 0, 0}, {4, kAttack, 0, 0}}});  // entry 0 without a command
  for (u32 m = 0; m < 8; m++) {
    SCOPED_TRACE(m);
    fill_regs();
    D6 = m;
    M68kState before = m68k;
    kit::call_routine(F_063A0A);
    EXPECT_EQ(m68k.Z, m == 2 ? 1 : 0);
    EXPECT_EQ(m68k.N | m68k.V | m68k.C, 0);
    kit::expect_regs_kept(before, "a7");
  }
}

TEST_F(MacroUpkeep, EntriesThatCannotBePaidOrAreNotAtHandSetTheirBit) {
  // Character 1: 15 TP, skill 0x31 with uses, 0x32 without; weapon 0x50.
  // Character 2 holds item 0x60. The bag holds 0x70 in its last slot.
  auto setup = [] {
    wr16(record(1) + 0x12, 15);
    wr8(record(1) + 0x62, 0x31), wr8(record(1) + 0x63, 0x32);
    wr8(record(1) + 0x6A, 2), wr8(record(1) + 0x6C, 0);
    wr8(record(1) + 0x4D, 0x50);
    wr8(record(2) + 0x4F, 0x60);
    wr8(Inventory + 39, 0x70);
  };
  struct Case {
    const char* what;
    Macro mac;
    u8 bits;
  };
  const std::vector<Case> cases = {
      {"a technique costing exactly the TP", {{{1, kTech, 5, 0}}}, 0},
      {"one TP short", {{{1, kTech, 6, 0}}}, 0x01},
      {"the bit is the entry's place", {{{1, kAttack, 0, 0}, {2, kDefend, 0, 0}, {1, kTech, 6, 0}}},
       0x04},
      {"a skill with uses left, one without", {{{1, kSkill, 0x31, 0}, {1, kSkill, 0x32, 0}}}, 0x02},
      {"items: in the bag, equipped by the entry's character, by another",
       {{{1, kItem, 0x70, 0}, {1, kItem, 0x50, 0}, {1, kItem, 0x60, 0}, {2, kItem, 0x60, 0}}},
       0x04},
      {"the walk ends at the first empty entry",
       {{{1, kAttack, 0, 0}, kEmpty, {1, kTech, 6, 0}, {1, kItem, 0x99, 0}}},
       0},
      {"an empty macro", {}, 0},
      {"five entries, all unusable",
       {{{1, kTech, 20, 0}, {1, kSkill, 0x32, 0}, {1, kItem, 1, 0}, {1, kTech, 6, 0},
         {1, kItem, 2, 0}}},
       0x1F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    setup();
    put_macro(5, c.mac);
    wr8(MacroEdit_Unusable + 5, 0xE0);  // stale bits from before
    wr8(MacroEdit_Unusable + 4, 0x33);
    kit::RamSnapshot snap;
    bool z = false;
    EXPECT_EQ(unusable_bits(5, &z), c.bits);
    EXPECT_EQ(z, c.bits == 0);
    EXPECT_EQ(rd8(MacroEdit_Unusable + 4), 0x33) << "other macros' bytes untouched";
    for (u32 a : snap.changed()) {
      if (a >= kit::kTestStack - 0x40 && a < kit::kTestStack) continue;
      EXPECT_EQ(a, MacroEdit_Unusable + 5) << std::hex << "wrote 0x" << a;
    }
  }
}

TEST_F(MacroUpkeep, TheItemCheckAddsToTheTechniqueBits) {
  put_macro(0, {{{1, kTech, 6, 0}, {1, kItem, 9, 0}}});
  D6 = 0;
  wr8(MacroEdit_Unusable, 0x10);
  kit::call_routine(F_063ABC);
  EXPECT_EQ(rd8(MacroEdit_Unusable), 0x12) << "not cleared first";
  EXPECT_EQ(m68k.Z, 0);
}

TEST_F(MacroUpkeep, ALeavingCharacterIsRemovedFromEveryMacroInUse) {
  const Entry a{1, kAttack, 0, 0}, t{3, kTech, 7, 0}, x{5, kItem, 9, 0}, s{4, kSkill, 2, 0},
      d{0, kDefend, 0, 0};
  struct Case {
    const char* what;
    u8 who;
    Macro before, after;
  };
  const std::vector<Case> cases = {
      {"from the middle", 3, {{a, t, x}}, {{a, x}}},
      {"entry 4 of a full macro", 4, {{a, t, x, d, s}}, {{a, t, x, d}}},
      {"entry 0 of a full macro", 1, {{a, t, x, d, s}}, {{t, x, d, s}}},
      {"the only entry: the macro becomes empty", 3, {{t}}, {}},
      // For character 0 without an entry the first empty entry matches:
      // the empty entries move up, so nothing changes.
      {"character 0 matching an empty entry", 0, {{a, t}}, {{a, t}}},
      {"no entry for the character: left as it is", 4, {{a, t, x}}, {{a, t, x}}},
      {"no entry in a full macro: left as it is", 9, {{a, t, x, d, s}}, {{a, t, x, d, s}}},
  };
  const Macro unused{{{3, 0, 7, 7}, {3, kTech, 1, 0}}};  // entry 0 has no command
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    put_macro(0, c.before);
    put_macro(6, unused);
    put_macro(7, c.before);
    wr32(macro_addr(8), 0xDEADBEEF);  // what follows the table
    fill_regs();
    D0 = 0xFFFFFF00u | c.who;
    M68kState before = m68k;
    kit::call_routine(F_063B3A);
    EXPECT_EQ(get_macro(0), c.after);
    EXPECT_EQ(get_macro(7), c.after);
    EXPECT_EQ(get_macro(6), unused) << "a macro not in use is not touched";
    EXPECT_EQ(rd32(macro_addr(8)), 0xDEADBEEFu);
    kit::expect_regs_kept(before, "a7");
  }
}

TEST_F(MacroUpkeep, AJoiningCharacterAttacksLastInEveryMacroInUse) {
  const Entry a{1, kAttack, 0, 0}, t{3, kTech, 7, 0}, x{5, kItem, 9, 0}, d{0, kDefend, 0, 0};
  const Entry joined{4, kAttack, 0, 0};
  put_macro(0, {{a, t}});
  put_macro(1, {{a, t, x}});
  put_macro(3, {{a, t, x, d, {2, kSkill, 1, 0}}});  // full: breaks the rule
  // A stale byte in the empty entry's last place is cleared with it.
  put_macro(4, {{d, {0, 0, 0, 0x55}}});
  wr32(macro_addr(8), 0xDEADBEEF);
  fill_regs();
  D0 = 0x12345604;
  M68kState before = m68k;
  kit::call_routine(F_063B82);
  EXPECT_EQ(get_macro(0), (Macro{{a, t, joined}}));
  EXPECT_EQ(get_macro(1), (Macro{{a, t, x, joined}}));
  EXPECT_EQ(get_macro(3), (Macro{{a, t, x, d, {2, kSkill, 1, 0}}})) << "no room: unchanged";
  EXPECT_EQ(get_macro(4), (Macro{{d, joined}}));
  for (u32 m : {2u, 5u, 6u, 7u}) EXPECT_EQ(get_macro(m), Macro{}) << "empty macro " << m;
  EXPECT_EQ(rd32(macro_addr(8)), 0xDEADBEEFu);
  kit::expect_regs_kept(before, "a7");
}

}  // namespace
