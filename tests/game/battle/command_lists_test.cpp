// The member's lists built for the command window: which techniques and
// skills are listed and which marked, the items in their order, the
// registers the fillers keep, and the default enemy target.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/input_kit.h"

namespace {

constexpr u32 kListed = 0x10;       // a technique's or skill's byte + 2: listed in battle
constexpr u32 kNeedsWeapon = 0x80;  // a skill's byte + 1

class CommandLists : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    stats = bkit::Stats::character(0).addr();
    A4 = stats;
  }
  // Runs a filler with every register set to a known value; checks they
  // come back.
  void fill(m68k_func* fn) {
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x11110000u * (u32)(i + 1) + (u32)i;
    for (int i = 0; i < 4; i++) m68k.A[i] = 0x00FF0100u + 0x10u * (u32)i;
    A4 = stats;
    M68kState before = m68k;
    kit::call_routine(fn);
    kit::expect_regs_kept(before, "");
  }
  static std::vector<u8> bytes(u32 addr, u32 n) { return kit::ram_read(addr, n); }
  u32 stats = 0;
};

TEST_F(CommandLists, TechniquesListedLastSlotFirstAndMarkedWhenTheTPDoNotReach) {
  ikit::technique(cart, 3, 12, kListed | 2);
  ikit::technique(cart, 7, 13, kListed);
  ikit::technique(cart, 9, 1, 0x0F);  // not listed in battle, whatever it costs
  ikit::technique(cart, 0x28, 0, kListed);
  struct Case {
    u16 tp;
    std::vector<u8> techniques;  // slots 0-15
    std::vector<u8> list;
  } cases[] = {
      {12, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, {0x87, 3, 0}},
      {11, {3, 9, 7}, {0x87, 0x83, 0}},
      {0x100, {0x28, 3, 7, 9}, {7, 3, 0x28, 0}},
      {0, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    for (u32 s = 0; s < 16; s++)
      wr8(stats + Stats_Techniques + s, s < c.techniques.size() ? c.techniques[s] : 0);
    wr16(stats + Stats_TP, c.tp);
    for (u32 i = 0; i < 16; i++) wr8(Battle_TechList + i, 0xEE);
    wr8(Battle_TechList + 16, 0xEE);
    fill(F_001028);
    std::vector<u8> want = c.list;
    want.resize(16, 0);
    want.push_back(0xEE);
    EXPECT_EQ(bytes(Battle_TechList, 17), want) << "TP " << c.tp;
  }
}

TEST_F(CommandLists, SkillsWithUsesMarkedWithoutAWeaponOrUses) {
  ikit::skill(cart, 2, kNeedsWeapon, kListed);
  ikit::skill(cart, 5, 0, kListed);
  ikit::skill(cart, 6, 0, 0);  // not listed in battle
  ikit::item(cart, 0x10, 5);   // not a weapon
  ikit::item(cart, 0x11, 2);
  ikit::item(cart, 0x12, 4);
  struct Case {
    const char* what;
    u8 hand1, hand2;
    std::vector<u8> list;
  } cases[] = {
      {"a weapon in the second hand", 0x10, 0x11, {2, 3, 0x85, 0}},
      {"a weapon in the first hand", 0x12, 0, {2, 3, 0x85, 0}},
      {"no weapon", 0x10, 0, {0x82, 3, 0x85, 0}},
      {"empty hands", 0, 0, {0x82, 3, 0x85, 0}},
  };
  // Slot 1 skill 5 with no use left (marked, uses 0), slot 4 skill 6, slot
  // 6 the weapon skill 2 with 3 uses; the last slot first.
  wr8(stats + Stats_Skills + 1, 5);
  wr8(stats + Stats_Skills + 4, 6);
  wr8(stats + Stats_Skills + 6, 2);
  wr8(stats + Stats_SkillUses + 2 * 1, 0);
  wr8(stats + Stats_SkillUses + 2 * 4, 9);
  wr8(stats + Stats_SkillUses + 2 * 6, 3);
  wr8(stats + Stats_SkillUses + 2 * 6 + 1, 0x44);  // the pair's second byte is not read
  for (const Case& c : cases) {
    wr8(stats + Stats_Equipment, c.hand1);
    wr8(stats + Stats_Equipment + 1, c.hand2);
    for (u32 i = 0; i < 17; i++) wr8(Battle_SkillList + i, 0xEE);
    fill(F_00107E);
    std::vector<u8> want = c.list;
    want.resize(16, 0);
    want.push_back(0xEE);
    EXPECT_EQ(bytes(Battle_SkillList, 17), want) << c.what;
  }
}

TEST_F(CommandLists, ItemsEquippedFirstThenTheBag) {
  struct Case {
    std::vector<u8> equipment, bag, list;
  } cases[] = {
      {{0x12, 0, 0x30, 0}, {0x05, 0x07}, {0x12, 0x30, 0x05, 0x07}},
      {{0, 0, 0, 0}, {0, 0x09, 0, 0x0A}, {0x09, 0x0A}},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < 4; i++) wr8(stats + Stats_Equipment + i, c.equipment[i]);
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < c.bag.size() ? c.bag[i] : 0);
    for (u32 i = 0; i < 49; i++) wr8(Battle_ItemList + i, 0xEE);
    fill(F_00111E);
    std::vector<u8> want = c.list;
    want.resize(48, 0);
    want.push_back(0xEE);
    EXPECT_EQ(bytes(Battle_ItemList, 49), want);
  }
  // A full bag behind four equipped items fills all 44 places.
  for (u32 i = 0; i < 4; i++) wr8(stats + Stats_Equipment + i, (u8)(0x40 + i));
  for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, (u8)(1 + i));
  fill(F_00111E);
  EXPECT_EQ(rd8(Battle_ItemList + 43), Inventory_Size);
  EXPECT_EQ(rd8(Battle_ItemList + 44), 0);
}

TEST_F(CommandLists, CopyOfTheNonZeroBytes) {
  kit::ram_bytes(0xFF0100, {0, 4, 0, 0, 9, 0});
  A1 = 0xFF0100;
  A2 = 0xFF0200;
  D7 = 0x12340005;
  kit::call_routine(F_001144);
  EXPECT_EQ(kit::ram_read(0xFF0200, 3), (std::vector<u8>{4, 9, 0}));
  EXPECT_EQ(A1, 0xFF0106u);
  EXPECT_EQ(A2, 0xFF0202u);
  EXPECT_EQ(D7, 0x1234FFFFu);
  EXPECT_EQ(D0, 0u);
}

TEST_F(CommandLists, DefaultTargetIsTheFirstOccupiedEnemySlot) {
  struct Case {
    std::vector<u32> enemies;
    u16 target;
  } cases[] = {{{7, 9}, 7}, {{6}, 6}, {{9}, 9}};
  for (const Case& c : cases) {
    for (u32 n = 6; n <= 12; n++) bkit::Fighter(n).cls(0);
    for (u32 n : c.enemies) bkit::enemy_fighter(n);
    wr16(Battle_InputMember, 3);
    D1 = 0xAAAA0000;
    kit::call_routine(F_001152);
    EXPECT_EQ(rd16(ikit::entry(3) + Command_Target), c.target);
    EXPECT_EQ(D1, 0xAAAA0000u | c.target);
    EXPECT_EQ(D0 & 0xFFFF, 12u);
    EXPECT_EQ(A0, ikit::entry(3));
    EXPECT_EQ(kit::flags_str().substr(1, 3), "nzv");
  }
  // With no enemy the search stops at the fighter table's end.
  for (u32 n = 6; n <= 12; n++) bkit::Fighter(n).cls(0);
  wr16(Battle_VehicleStats, 0x1234);
  kit::call_routine(F_001152);
  EXPECT_EQ(rd16(ikit::entry(3) + Command_Target), 0xFFFE);
  EXPECT_TRUE(m68k.N);
}

}  // namespace
