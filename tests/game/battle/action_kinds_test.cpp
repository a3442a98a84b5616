// The action kind and retarget class lookups through their cartridge
// tables: the kind of each command, the attack that aims at a whole side
// (a type-4 item in the first hand only), range-4 abilities of a party of
// one aimed at the actor, and the class read from each record's effect
// code; the registers the kind lookup keeps.
#include <gtest/gtest.h>

#include "tests/game/battle/turn_kit.h"

namespace {

class ActionKinds : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    tkit::tables(cart);
    ikit::technique(cart, 3, 0, 0x13);
    ikit::technique(cart, 4, 0, 0x24);
    ikit::skill(cart, 6, 0, 0x42);
    ikit::skill(cart, 7, 0, 0x14);
    ikit::item(cart, 0x20, 1, 0x11);
    ikit::item(cart, 0x21, 2, 0x34);
    ikit::item(cart, 0x30, 4);  // a weapon that hits a whole side
    cart.b(TechData + 8 * 3, {0x21});
    cart.b(SkillData + 8 * 6, {0x42});
    cart.b(ItemData + ItemData_Size * (0x20 - 1), {0x31});
    cart.b(ExtraAbilityData + 8 * 2, {0xF1});
  }
};

TEST_F(ActionKinds, KindByCommand) {
  struct Case {
    const char* what;
    u8 command, id;
    u8 first_hand, second_hand;
    bool alone;
    u16 kind, target;  // the target word starts at 0x0007
  } cases[] = {
      {"attack", Cmd_Attack, 0, 0x20, 0, false, 1, 7},
      {"attack with a type-4 item in the first hand", Cmd_Attack, 0, 0x30, 0, false, 1, 0xFFFF},
      {"attack with the type-4 item in the second hand", Cmd_Attack, 0, 0x20, 0x30, false, 1, 7},
      {"technique: its range code", Cmd_Technique, 3, 0, 0, false, 3, 7},
      {"range-4 technique with two members", Cmd_Technique, 4, 0, 0, false, 4, 7},
      {"range-4 technique alone: the actor", Cmd_Technique, 4, 0, 0, true, 4, 2},
      {"skill", Cmd_Skill, 6, 0, 0, true, 2, 7},
      {"range-4 skill alone", Cmd_Skill, 7, 0, 0, true, 4, 2},
      {"item", Cmd_Item, 0x20, 0, 0, true, 1, 7},
      {"range-4 item alone", Cmd_Item, 0x21, 0, 0, true, 4, 2},
      {"defend", Cmd_Defend, 0, 0, 0, false, 1, 7},
      {"vehicle attack", Cmd_VehicleAttack, 5, 0, 0, false, 2, 7},
      {"vehicle skill: the id itself", Cmd_VehicleSkill, 5, 0, 0, false, 5, 7},
  };
  for (const Case& c : cases) {
    bkit::Stats s = ikit::member(2);
    s.b(Stats_Equipment, c.first_hand);
    s.b(Stats_Equipment + 1, c.second_hand);
    if (c.alone)
      bkit::party({1});
    else
      bkit::party({1, 0});
    bkit::Vars::action(1, 2, 7, c.command, c.id);
    A3 = fighter_slot(2);
    D0 = 0xD0D0D0D0;
    A0 = 0xA0A0A0A0;
    D1 = 0x11110000 | (u32)c.command << 8 | c.id;
    M68kState before = m68k;
    kit::call_routine(F_005BDC);
    EXPECT_EQ(D1 & 0xFFFF, c.kind) << c.what;
    EXPECT_EQ(rd16(Battle_Target), c.target) << c.what;
    kit::expect_regs_kept(before, "d1");
  }
}

TEST_F(ActionKinds, RetargetClassFromTheEffectCode) {
  struct Case {
    const char* what;
    u8 command, id;
    u16 cls;
  } cases[] = {
      {"attack", Cmd_Attack, 0, 1},
      {"technique whose effect code ends in 1", Cmd_Technique, 3, 1},
      {"skill", Cmd_Skill, 6, 2},
      {"item", Cmd_Item, 0x20, 1},
      {"defend: the doubled index the jump-table trap leaves", Cmd_Defend, 0, 8},
      {"vehicle attack", Cmd_VehicleAttack, 0, 1},
      {"vehicle skill: its extra record", Cmd_VehicleSkill, 2, 1},
  };
  for (const Case& c : cases) {
    bkit::Vars::action(1, 2, 7, c.command, c.id);
    kit::call_routine(F_005C8A);
    EXPECT_EQ(D0 & 0xFFFF, c.cls) << c.what;
  }
}

}  // namespace
