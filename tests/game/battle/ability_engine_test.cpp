// The ability engine: which slots a range visits (occupied slots only, the
// down filter of codes 0x15 and 0x16, the android filters of range codes
// 4-7), the registers an effect routine starts with, the four entry points
// reading their records, and Battle_DoAttackEffect: its waits, the weapons'
// effects and the effect objects it hands over to from object slot 7 on.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/ability_kit.h"

namespace {

using akit::Visits;
using bkit::Fighter;
using bkit::Stats;

constexpr u32 kCode = 0x0C;
constexpr u32 kEffect = 0x006396;  // the routine the effect codes lead to, doubled

class AbilityEngine : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    akit::install_tables(cart);
    for (u32 code : {kCode, Effect_Revive, Effect_Anyone, Effect_ObjectA, Effect_ObjectB})
      akit::effect(cart, code, kEffect);
    Visits::install(kEffect);
    for (u32 n = 1; n <= 5; n++) bkit::party_fighter(n, n - 1);
    for (u32 n = 6; n <= 9; n++) bkit::enemy_fighter(n);
  }
  static u32 block(u32 slot) {
    return slot <= 5 ? CharStats + Stats_Size * (slot - 1)
                     : Battle_EnemyStats + Stats_Size * (slot - 6);
  }
};

TEST_F(AbilityEngine, RangeVisitsOccupiedSlotsThatPassTheDownAndAndroidFilters) {
  struct Case {
    const char* what;
    u16 actor, target;
    u8 range;
    u16 code;
    std::vector<u32> down, empty, androids;
    std::vector<u32> visited;
  } cases[] = {
      {"varied, one target", 2, 7, 0, kCode, {}, {}, {}, {7}},
      {"varied, the enemies for a party actor", 2, 0x8000, 0, kCode, {}, {8}, {}, {6, 7, 9}},
      {"varied, the party for an enemy actor", 6, 0xFFFF, 8, kCode, {}, {}, {}, {1, 2, 3, 4, 5}},
      {"single", 6, 3, 1, kCode, {}, {}, {}, {3}},
      {"self", 4, 7, 2, kCode, {}, {}, {}, {4}},
      {"the enemies whoever acts", 7, 1, 3, kCode, {}, {}, {}, {6, 7, 8, 9}},
      {"the fallen are passed over", 1, 0, 3, kCode, {7}, {}, {}, {6, 8, 9}},
      {"revival with nobody down", 1, 0, 4, Effect_Revive, {}, {}, {}, {}},
      {"revival reaches the fallen only", 1, 0, 4, Effect_Revive, {2, 4}, {}, {}, {2, 4}},
      {"0x16 reaches everyone", 1, 0, 3, Effect_Anyone, {7}, {}, {}, {6, 7, 8, 9}},
      {"range 4 passes over androids", 1, 0, 4, kCode, {}, {}, {3}, {1, 2, 4, 5}},
      {"range 5 too", 1, 0, 5, kCode, {}, {}, {7}, {6, 8, 9}},
      {"range 6 reaches androids only", 1, 0, 6, kCode, {}, {}, {3}, {3}},
      {"range 7 too", 1, 0, 7, kCode, {}, {}, {7, 9}, {7, 9}},
      {"effect code 0", 1, 0, 3, 0, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    for (u32 n : c.down) Stats(block(n)).status(n % 2 ? Status_Down : Status_Down2);
    for (u32 n : c.empty) Fighter(n).cls(0);
    for (u32 n : c.androids) wr16(block(n) + Stats_Kind, Kind_Android);
    wr16(Battle_Actor, c.actor);
    wr16(Battle_Target, c.target);
    wr8(Battle_RangeCode, c.range);
    wr16(Battle_EffectSource, Source_Technique);
    D2 = 0x55550000 | c.code;
    kit::call_routine(F_0060B8);
    EXPECT_EQ(Visits::slots(), c.visited) << c.what;
    EXPECT_EQ(D2 & 0xFFFF, c.code) << c.what;
  }
}

TEST_F(AbilityEngine, AnEffectRoutineStartsWithTheContractRegisters) {
  wr16(Battle_Actor, 3);
  wr16(Battle_Target, 0x8000);
  wr8(Battle_RangeCode, 0);
  D2 = kCode;
  D3 = 0x12345678;
  kit::call_routine(F_0060B8);
  ASSERT_EQ(Visits::seen.size(), 4u);
  for (u32 i = 0; i < 4; i++) {
    const Visits::Visit& v = Visits::seen[i];
    EXPECT_EQ(v.d6 & 0xFFFF, 6 + i);
    EXPECT_EQ(v.d7 & 0xFFFF, 3 - i) << "slots still to visit";
    EXPECT_EQ(v.d2 & 0xFFFF, kCode) << "restored after each visit";
    EXPECT_EQ(v.d0 & 0xFFFF, 2 * kCode);
    EXPECT_EQ(v.d3, 0u);
    EXPECT_EQ(v.a0, kEffect);
    EXPECT_EQ(v.a1, block(3));
    EXPECT_EQ(v.a2, fighter_slot(3));
    EXPECT_EQ(v.a3, Battle_EffectTargets);
    EXPECT_EQ(v.a4, block(6 + i));
  }
}

TEST_F(AbilityEngine, EntryPointsReadTheirRecordClearTheListAndKeepTheRegisters) {
  // Id 7 of each table: effect kCode, range code 3 (the enemies) under
  // flag bits; id 8: effect code 0, range 9.
  for (u32 table : {TechData, SkillData, EnemySkillData}) {
    akit::record(cart, table, 7, {kCode, 0, 0xF3});
    akit::record(cart, table, 8, {0, 0, 0x59});
  }
  akit::item(cart, 7, {kCode, 0, 0xF3});
  akit::item(cart, 8, {0, 0, 0x59});
  struct Case {
    m68k_func* fn;
    u16 source;
  } cases[] = {{F_005E80, Source_EnemySkill},
               {F_005EB6, Source_Technique},
               {F_005EEA, Source_Skill},
               {F_005F20, Source_Item}};
  for (const Case& c : cases) {
    for (u32 id : {7u, 8u}) {
      Visits::seen.clear();
      for (u32 i = 0; i < 18; i++) wr8(Battle_EffectTargets + i, 0x5A);
      wr16(Battle_Actor, 2);
      wr8(Battle_ActionId, (u8)id);
      for (u32 r = 0; r < 8; r++) m68k.D[r] = 0x10101010u * (r + 1);
      D0 = 0xAAAA0000 | id;
      D2 = 0xBBBB0000 | id;
      A0 = 0x00A0A0A0, A1 = 0x00A1A1A1, A2 = 0x00A2A2A2, A3 = 0x00A3A3A3, A4 = 0x00A4A4A4;
      M68kState before = m68k;
      kit::call_routine(c.fn);
      kit::expect_regs_kept(before, "");
      EXPECT_EQ(rd16(Battle_EffectSource), c.source);
      EXPECT_EQ(rd8(Battle_RangeCode), id == 7 ? 3 : 9);
      for (u32 i = 0; i < 18; i++) EXPECT_EQ(rd8(Battle_EffectTargets + i), 0) << i;
      if (id == 8) {
        EXPECT_TRUE(Visits::seen.empty());
        continue;
      }
      ASSERT_EQ(Visits::slots(), (std::vector<u32>{6, 7, 8, 9})) << c.source;
      u32 d2 = Visits::seen[0].d2;
      EXPECT_EQ(d2 & 0xFFFF, kCode);
      // The enemy skill's D2 keeps the caller's high word; the others clear it.
      EXPECT_EQ(d2 >> 16, c.source == Source_EnemySkill ? 0xBBBBu : 0u);
    }
  }
}

class AttackEffect : public AbilityEngine {
 protected:
  void SetUp() override {
    AbilityEngine::SetUp();
    Visits::record = true;
    for (u32 n = 0; n < 9; n++) wr8(Battle_TargetResults + n, Hit_Missed);
    // Added effect codes: item 0x21 -> 2, 0x22 -> 7, 0x77 -> 2, 0x23 -> kCode.
    cart.b(ItemData + ItemData_Size * 0x20 + Item_AddedEffect, {Effect_ObjectA});
    cart.b(ItemData + ItemData_Size * 0x21 + Item_AddedEffect, {Effect_ObjectB});
    cart.b(ItemData + ItemData_Size * 0x76 + Item_AddedEffect, {Effect_ObjectA});
    cart.b(ItemData + ItemData_Size * 0x22 + Item_AddedEffect, {kCode});
    wr16(Battle_Routine, 0x16);
    wr16(Battle_InputRoutine, 0x0505);
  }
  void attack(u16 actor, u16 target) {
    wr16(Battle_Actor, actor);
    wr16(Battle_Target, target);
    if (target < 10) wr8(Battle_TargetResults + target - 1, Hit_Plain);
  }
  void hands(u8 right, u8 left) {
    wr8(CharStats + Stats_RightHand, right);
    wr8(CharStats + Stats_LeftHand, left);
  }
};

TEST_F(AttackEffect, WaitsWhileAnythingIsBusy) {
  struct Case {
    const char* what;
    u32 addr;
    u8 value;
    bool waits;
  } cases[] = {
      {"handshake", Battle_Handshake, 0xFF, true},
      {"a result shown", Battle_DamageFlags, 1, true},
      {"routine 7", fighter_slot(4) + Fighter_RoutineLow, 7, true},
      {"routine 12", fighter_slot(9) + Fighter_RoutineLow, 12, true},
      {"routine 13", fighter_slot(1) + Fighter_RoutineLow, 13, true},
      {"routine 14", fighter_slot(6) + Fighter_RoutineLow, 14, true},
      {"routine 8", fighter_slot(6) + Fighter_RoutineLow, 8, false},
      {"routine 12 in slot 10", fighter_slot(10) + Fighter_RoutineLow, 12, false},
  };
  for (const Case& c : cases) {
    SetUp();
    attack(1, 7);
    hands(0, 0);
    wr8(c.addr, c.value);
    kit::RamSnapshot snap;
    kit::call_routine(F_005CE6);
    if (c.waits) {
      EXPECT_TRUE(bkit::changed_outside_stack(snap).empty()) << c.what;
    } else {
      EXPECT_EQ(rd16(Battle_Routine), 0x12) << c.what;
    }
  }
  // An empty slot's routine byte is not looked at.
  SetUp();
  attack(1, 7);
  hands(0, 0);
  Fighter(4).cls(0).routine(12);
  kit::call_routine(F_005CE6);
  EXPECT_EQ(rd16(Battle_Routine), 0x12);
}

TEST_F(AttackEffect, AnAbilityOrAMissedAttackEndsTheActionAtOnce) {
  for (bool ability : {true, false}) {
    SetUp();
    hands(0x21, 0);
    wr16(Battle_Actor, 1);
    wr16(Battle_Target, 7);
    if (ability) {
      wr16(fighter_slot(1) + Fighter_AbilityId, 4);
      wr8(Battle_TargetResults + 6, Hit_Plain);
    }
    wr8(Battle_EffectTargets + 3, 9);
    kit::call_routine(F_005CE6);
    EXPECT_EQ(rd16(Battle_Routine), 0x12);
    EXPECT_EQ(rd16(Battle_InputRoutine), 0x0505);
    EXPECT_EQ(rd8(Battle_EffectTargets + 3), 0) << "the list is cleared first";
    EXPECT_TRUE(Visits::seen.empty());
    EXPECT_EQ(rd8(Battle_Handshake), 0);
  }
}

TEST_F(AttackEffect, WeaponEffectsThenAnEffectObjectOrTheMessages) {
  struct Case {
    const char* what;
    u16 actor, target;
    u8 right, left, enemy_effect;
    std::vector<u32> visit_d2;
    u16 object_type;  // 0 = none
    u32 object_slot;  // the fighter it plays at
    int flag;         // byte + 0x34 of that fighter, -1 = untouched
  } cases[] = {
      {"two weapons, the first one's code 2 decides", 1, 7, 0x21, 0x22, 0,
       {0x210000 | Effect_ObjectA, 0x220000 | Effect_ObjectB}, ObjType_WeaponEffectA, 7, 0xFF},
      {"the plain-flash weapon in the right hand", 1, 8, 0x77, 0, 0,
       {0x770000 | Effect_ObjectA}, ObjType_WeaponEffectA, 8, 0x00},
      {"code 7 in the left hand", 1, 6, 0x23, 0x22, 0, {0x230000 | kCode, 0x220000 | Effect_ObjectB},
       ObjType_WeaponEffectB, 6, -1},
      {"no weapons: the messages", 1, 7, 0, 0, 0, {}, 0, 0, -1},
      {"another code: the messages", 1, 7, 0x23, 0, 0, {0x230000 | kCode}, 0, 0, -1},
      {"an enemy's own added effect", 6, 3, 0, 0, Effect_ObjectB, {Effect_ObjectB},
       ObjType_WeaponEffectB, 3, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    attack(c.actor, c.target);
    hands(c.right, c.left);
    wr8(Battle_EnemyStats + Stats_EnemyAddedEffect, c.enemy_effect);
    wr16(Battle_EffectSource, 3);
    wr8(Battle_RangeCode, 5);
    // Object slot 7 is taken; the slots below it are free and never used.
    wr16(BattleObj_Slot7, 0x0123);
    wr16(BattleObj_Slot7 + BattleObj_Size + BattleObj_Word2, 0x4444);
    kit::call_routine(F_005CE6);
    std::vector<u32> d2;
    for (const Visits::Visit& v : Visits::seen) d2.push_back(v.d2);
    EXPECT_EQ(d2, c.visit_d2) << c.what;
    EXPECT_EQ(rd16(Battle_EffectSource), Source_Physical) << c.what;
    EXPECT_EQ(rd8(Battle_RangeCode), 0) << c.what;
    EXPECT_EQ(rd8(Battle_Handshake), 0xFF) << c.what;
    for (u32 s = 0; s < 7; s++) EXPECT_EQ(rd16(Battle_ObjectSlots + BattleObj_Size * s), 0);
    const u32 obj = BattleObj_Slot7 + BattleObj_Size;
    if (c.object_type) {
      EXPECT_EQ(rd16(Battle_Routine), 0) << c.what;
      EXPECT_EQ(rd16(Battle_InputRoutine), 0) << c.what;
      EXPECT_EQ(rd16(obj + BattleObj_Type), c.object_type) << c.what;
      EXPECT_EQ(rd32(obj + BattleObj_TargetFighter), fighter_slot(c.object_slot)) << c.what;
      EXPECT_EQ(rd16(obj + BattleObj_Word2), 0) << c.what;
    } else {
      EXPECT_EQ(rd16(Battle_Routine), 0x12) << c.what;
      EXPECT_EQ(rd16(Battle_InputRoutine), Input_EffectMessages) << c.what;
      EXPECT_EQ(rd16(obj + BattleObj_Type), 0) << c.what;
    }
    for (u32 n = 1; n <= 9; n++) {
      int expect = n == c.object_slot ? c.flag : -1;
      EXPECT_EQ(rd8(fighter_slot(n) + Fighter_EffectObjFlag), expect < 0 ? 0 : expect)
          << c.what << " slot " << n;
    }
  }
}

TEST_F(AttackEffect, TheFirstSlotHoldingEitherCodeDecides) {
  // Slot 3's pair holds 7 and slot 7's holds 2: the object is slot 3's.
  attack(1, 7);
  hands(0x23, 0);
  Visits::record = false;
  Visits::first_writes = {{2 * 2 + 1, Effect_ObjectB}, {2 * 6, Effect_ObjectA}};
  kit::call_routine(F_005CE6);
  EXPECT_EQ(rd16(BattleObj_Slot7 + BattleObj_Type), ObjType_WeaponEffectB);
  EXPECT_EQ(rd32(BattleObj_Slot7 + BattleObj_TargetFighter), fighter_slot(3));
  EXPECT_EQ(rd16(BattleObj_Slot7 + BattleObj_Size), 0) << "one object only";
}

}  // namespace
