// The seven macro target rules over one table of parties: damage taken
// (ties to the later slot, a party without damage, androids in or out),
// the smallest-damage rule's slot 1, the status searches with the actor as
// the fallback, and the down rule's three passes. Each writes the target
// word alone.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/turn_kit.h"

namespace {

constexpr u32 kLargest = 0x00588A, kSmallest = 0x0058D2, kPoisoned = 0x00591A,
              kParalysed = 0x00595E, kDead = 0x0059A2, kLargest2 = 0x005A0E,
              kLargest3 = 0x005A50;

struct Member {
  u32 slot;
  u16 hp, max;
  u8 status;
  bool android = false;
};

class MacroTargets : public bkit::BattleTest {};

TEST_F(MacroTargets, RulesChooseTheirMember) {
  struct Case {
    const char* what;
    u32 rule;
    std::vector<Member> party;
    u16 target;
  } cases[] = {
      {"largest: equal damage goes to the later slot",
       kLargest, {{1, 10, 30, 0}, {2, 10, 30, 0}, {3, 30, 30, 0}}, 2},
      {"largest: nobody damaged, the last candidate", kLargest, {{1, 5, 5, 0}, {4, 9, 9, 0}}, 4},
      {"largest: never an android, nor a member down by 0x04",
       kLargest, {{1, 1, 50, 0, true}, {2, 1, 50, Status_Down}, {3, 40, 50, 0}}, 3},
      {"largest: down by 0x40 alone still counts",
       kLargest, {{1, 45, 50, 0}, {2, 0, 50, Status_Down2}}, 2},
      {"largest: no candidate, slot 1", kLargest, {{2, 1, 9, Status_Down}}, 1},
      {"smallest: ordinary values give slot 1, even empty",
       kSmallest, {{2, 1, 50, 0}, {3, 50, 50, 0}}, 1},
      {"smallest: only HP above its maximum is taken",
       kSmallest, {{1, 50, 50, 0}, {3, 52, 50, 0}, {4, 51, 50, 0}}, 3},
      {"poisoned: the first poisoned member not down",
       kPoisoned, {{1, 1, 1, Status_Poisoned | Status_Down}, {3, 1, 1, Status_Poisoned},
                   {4, 1, 1, Status_Poisoned}}, 3},
      {"poisoned: nobody, the actor", kPoisoned, {{1, 1, 1, 0}, {2, 1, 1, Status_Paralysed}}, 7},
      {"paralysed: the first paralysed member", kParalysed,
       {{1, 1, 1, Status_Poisoned}, {2, 1, 1, Status_Paralysed | Status_Down2}}, 2},
      {"paralysed: nobody, the actor", kParalysed, {{1, 1, 1, Status_Poisoned}}, 7},
      {"dead: the first down by 0x04", kDead,
       {{1, 1, 9, Status_Paralysed}, {2, 0, 9, Status_Down2}, {4, 0, 9, Status_Down}}, 4},
      {"dead: else the first paralysed member, down by 0x40 or not", kDead,
       {{1, 1, 9, 0}, {3, 0, 9, Status_Down2 | Status_Paralysed}, {4, 1, 9, Status_Paralysed}}, 3},
      {"dead: else the most damaged non-android", kDead,
       {{1, 1, 9, 0, true}, {2, 5, 9, 0}, {3, 9, 9, 0}}, 2},
      {"largest 2: androids too, nobody down",
       kLargest2, {{1, 1, 50, 0, true}, {2, 0, 50, Status_Down2}, {3, 40, 50, 0}}, 1},
      {"largest 3: androids alone, not down by 0x40",
       kLargest3, {{1, 1, 50, Status_Down2, true}, {2, 1, 50, 0}, {3, 40, 50, Status_Down, true}}, 3},
  };
  for (const Case& c : cases) {
    for (u32 n = 1; n <= 5; n++) bkit::Fighter(n).cls(0);
    for (const Member& m : c.party) {
      bkit::Stats s = ikit::member(m.slot, m.status).hp(m.hp, m.max);
      s.w(Stats_Kind, m.android ? 5 : 1);
    }
    bkit::Vars::action(1, 7, 0x4242, Cmd_Item, 3);
    kit::RamSnapshot before;
    D3 = 0x33333333;
    A2 = 0xA2A2A2A2;
    M68kState regs = m68k;
    kit::call_routine(m68k_lookup(c.rule));
    EXPECT_EQ(rd16(Battle_Target), c.target) << c.what;
    for (u32 a : bkit::changed_outside_stack(before))
      EXPECT_TRUE(a == Battle_Target || a == Battle_Target + 1) << c.what << std::hex << a;
    kit::expect_regs_kept(regs, "d0 d1 d2 d7 a0 a1");
  }
}

}  // namespace
