// The item launchers: all 18 in one table (the objects each makes, their
// type, Y, X and target link, the target word and focus left, whether the
// effect was applied or the hit results built), then the checks for
// somebody to affect: androids are not healed, an android's own stat item
// does nothing, and only an android recovers.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle_objects/memory_map.h"
#include "tests/game/battle/ability_use_kit.h"

namespace {

using bkit::Stats;
using ukit::kMember;
using ukit::Seen;

constexpr u32 kItemEffect = 0x005F20;
constexpr u16 kX = 0x0C8;  // the member's X
constexpr u16 kEnemyX = 0x100, kMember2X = 0x0F0, kMember3X = 0x150;
constexpr u16 kStep = 2, kTimer = 17;

struct Obj {
  u32 slot;
  u16 type, y, x;
  u32 link;  // BattleObj_TargetFighter
  bool operator==(const Obj& o) const {
    return slot == o.slot && type == o.type && y == o.y && x == o.x && link == o.link;
  }
};
std::ostream& operator<<(std::ostream& os, const Obj& o) {
  return os << std::hex << "{slot " << std::dec << o.slot << std::hex << " type 0x" << o.type
            << " y 0x" << o.y << " x 0x" << o.x << " link 0x" << o.link << "}";
}

class ItemLaunchers : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ukit::install_doubles();
    m68k_set_double(kItemEffect, &ukit::effect<kItemEffect>);
    bkit::party({0, 1, 2});
    reset(6);
  }
  // Member 1 using an item on `target`; members 2 and 3, slots 4 and 5
  // empty, enemy 6; object slot 2 busy, so objects start at slot 3.
  static void reset(u16 target) {
    for (u32 a = Battle_ObjectSlots; a < Battle_ObjectSlots + 64 * BattleObj_Size; a += 4) wr32(a, 0);
    wr16(Battle_ObjectSlots + 2 * BattleObj_Size, 0x7777);
    bkit::party_fighter(1, 0).routine(0x8010).x(kX).w(Fighter_Step, kStep).timer(kTimer);
    bkit::party_fighter(2, 1).routine(4).x(kMember2X);
    bkit::party_fighter(3, 2).routine(4).x(kMember3X);
    bkit::Fighter(4).cls(0).routine(0).stats(0);
    bkit::Fighter(5).cls(0).routine(0).stats(0);
    bkit::enemy_fighter(6).x(kEnemyX).routine(4);
    for (u32 id = 0; id < 3; id++) android(id, false);
    wr16(Battle_EnemyStats + Stats_Kind, 0);
    wr16(Battle_Target, target);
    Seen::calls.clear();
    Seen::effect_targets.clear();
  }
  static void android(u32 char_id, bool yes) {
    Stats::character(char_id).w(Stats_Kind, yes ? 5 : 1);
  }
  static std::vector<Obj> objects() {
    std::vector<Obj> out;
    for (u32 s = 3; s < 64; s++) {
      const u32 o = Battle_ObjectSlots + s * BattleObj_Size;
      if (rd16(o) == 0) continue;
      out.push_back({s, rd16(o + BattleObj_Type), rd16(o + BattleObj_Y), rd16(o + BattleObj_X),
                     rd32(o + BattleObj_TargetFighter)});
      EXPECT_EQ(rd32(o + BattleObj_Owner), kMember);
    }
    return out;
  }
  static void launch(m68k_func* fn) {
    A4 = kMember;
    kit::call_routine(fn);
  }
};

TEST_F(ItemLaunchers, EveryLauncherMakesItsObjectsAndAimsTheUse) {
  enum Then { Nothing, Effect, Hits };
  struct Row {
    const char* name;
    m68k_func* fn;
    u16 target;  // before
    std::vector<Obj> objects;
    u16 target_after;
    u16 focus;
    Then then;
    bool android_member2 = false;
  };
  const u32 m1 = fighter_slot(1), m2 = fighter_slot(2), m3 = fighter_slot(3);
  constexpr u16 All = 0xFFFF, Centre = 0x120;
  const std::vector<Row> rows = {
      {"HealSingle", F_00A870, 2, {{3, 0x05D0, 0x108, kMember2X, m2}}, 2, kX, Effect},
      {"ZycoWand", F_00A910, 6, {{3, 0x05D4, 0, 0, 0}}, 6, kX, Effect},
      {"Zedova", F_00A926, 6, {{3, 0x05D8, 0xD8, 0, 0}}, 6, kEnemyX, Hits},
      {"Tavdle", F_00A960, 6, {{3, 0x05DC, 0xD8, 0, 0}}, 6, kEnemyX, Hits},
      {"Hewn", F_00A966, 6, {{3, 0x05E0, 0xD8, 0, 0}}, 6, kEnemyX, Hits},
      {"Bindzo", F_00A96C, 6, {{3, 0x05E4, 0xD8, 0, 0}}, All, Centre, Effect},
      {"HealMulti",
       F_00A9AE,
       2,
       {{3, 0x05D0, 0x108, kX, m1}, {4, 0x05D0, 0x108, kMember2X, m2}, {5, 0x05D0, 0x108, kMember3X, m3}},
       All,
       kX,
       Effect},
      {"Ruded", F_00A9BA, 6, {{3, 0x05E8, 0xD8, 0, 0}}, All, Centre, Hits},
      {"StatUp", F_00A9CA, 6, {{3, 0x05EC, 0xD8, 0, 0}}, 1, kX, Effect},
      {"Duskshad", F_00A9F4, 6, {{3, 0x05F0, 0xD8, 0, 0}}, 6, kEnemyX, Effect},
      {"Zofevo", F_00A9FC, 6, {{3, 0x05F4, 0xD8, 0, 0}}, 6, kEnemyX, Hits},
      {"CureStatus", F_00AA04, 2, {{3, 0x05F8, 0xD8, 0, 0}}, 2, kMember2X, Effect},
      {"Revive", F_00AA0C, 3, {{3, 0x05FC, 0xD8, 0, 0}}, 3, kMember3X, Effect},
      {"Devan", F_00AA14, 6, {{3, 0x0600, 0xD8, 0, 0}}, 1, kX, Effect},
      {"Explosion", F_00AA22, 6, {{3, 0x0604, 0xD8, 0, 0}}, 6, kEnemyX, Hits},
      {"StFire", F_00AA2A, 6, {{3, 0x0608, 0xD8, 0, 0}}, All, Centre, Hits},
      {"Recover", F_00AA3A, 2, {{3, 0x060C, 0xD8, 0, 0}}, 2, kMember2X, Effect, true},
      {"None", F_00AA5E, 6, {}, 6, kX, Nothing},
  };
  ASSERT_EQ(rows.size(), 18u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    reset(row.target);
    android(1, row.android_member2);
    launch(row.fn);
    EXPECT_EQ(objects(), row.objects);
    EXPECT_EQ(rd16(Battle_Target), row.target_after);
    EXPECT_EQ(rd16(kMember + Fighter_X), row.focus);
    EXPECT_EQ(Seen::count(kItemEffect), row.then == Effect ? 1 : 0);
    EXPECT_EQ(Seen::count(ukit::kHitResults), row.then == Hits ? 1 : 0);
    if (row.then == Effect) {
      EXPECT_EQ(Seen::effect_targets, std::vector<u16>{row.target_after}) << "the target set first";
    }
    EXPECT_EQ(rd16(kMember + Fighter_Step), kStep) << "the objects move the step on";
    EXPECT_EQ(rd16(kMember + Fighter_Timer), kTimer);
  }
}

TEST_F(ItemLaunchers, WithNobodyToAffectTheUseGoesOnAtStep3WithoutAnObject) {
  struct Case {
    const char* name;
    m68k_func* fn;
    u16 target;
    std::vector<u32> androids;  // character ids
    bool acts;
    u16 timer_after;  // when it does not act
  };
  for (const Case& c : {
           Case{"healing an android", F_00A870, 2, {1}, false, 60},
           Case{"healing a member", F_00A870, 2, {0, 2}, true, 0},
           Case{"healing a party of five androids", F_00A9AE, 2, {0, 1, 2, 3, 4}, false, 60},
           Case{"a stat item used by an android", F_00A9CA, 6, {0}, false, 60},
           Case{"a stat item used beside an android", F_00A9CA, 6, {1}, true, 0},
           Case{"Recover on a member", F_00AA3A, 2, {}, false, kTimer},
           Case{"Recover on an android", F_00AA3A, 2, {1}, true, 0},
       }) {
    SCOPED_TRACE(c.name);
    bkit::party({0, 1, 2, 3, 4});
    reset(c.target);
    bkit::party_fighter(4, 3).routine(4).x(0x0C0);
    bkit::party_fighter(5, 4).routine(4).x(0x180);
    android(3, false);
    android(4, false);
    for (u32 id : c.androids) android(id, true);
    launch(c.fn);
    if (c.acts) {
      EXPECT_FALSE(objects().empty());
      EXPECT_EQ(rd16(kMember + Fighter_Step), kStep);
      EXPECT_EQ(Seen::count(kItemEffect), 1);
    } else {
      EXPECT_TRUE(objects().empty());
      EXPECT_EQ(rd16(kMember + Fighter_Step), 3);
      EXPECT_EQ(rd16(kMember + Fighter_Timer), c.timer_after);
      EXPECT_EQ(Seen::count(kItemEffect), 0);
    }
  }
}

TEST_F(ItemLaunchers, AWholePartyHealingSkipsAndroidsAndEmptyPlaces) {
  // Five members, three of them androids: objects for the other two only,
  // the androids' objects freed again at once (so both land in slot 3 and 4).
  bkit::party({0, 1, 2, 3, 4});
  reset(2);
  bkit::party_fighter(4, 3).routine(4).x(0x0C0);
  bkit::party_fighter(5, 4).routine(4).x(0x180);
  android(3, false);
  android(4, false);
  for (u32 id : {0u, 2u, 4u}) android(id, true);
  launch(F_00A9AE);
  EXPECT_EQ(objects(), (std::vector<Obj>{{3, 0x05D0, 0x108, kMember2X, fighter_slot(2)},
                                         {4, 0x05D0, 0x108, 0x0C0, fighter_slot(4)}}));
  EXPECT_EQ(rd16(Battle_Target), 0xFFFF);
}

}  // namespace
