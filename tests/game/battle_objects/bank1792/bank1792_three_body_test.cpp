// Bank 1792's three-body group: the single-target attack (the body block
// erased, one hit at the script's frame 2, the body drawn back, the result
// hand-over), the controllers' dispatch through their tables and the
// wait, the owner's restore after its effect (sprite record, art, hit
// points and the rule that clears Battle_DamageFlags), and the effect on
// all three with their bodies drawn again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_block_doubles.h"

namespace {

using b17::log;
using b17::note;
using b17::only;
using bkit::Fighter;
using bkit::Stats;
using okit::Obj;

// The body drawn for the object's owner of the moment (its fighter slot).
u32 draw_body() {
  note("draw %06X %ux%u", A0 & 0xFFFFFF, D1 & 0xFFFF, D2 & 0xFFFF);
  note("for %u", b17::party_slot_number(rd32(A4 + BattleObj_Owner)));
  return RTS();
}
u32 copy_rows() {
  note("copy %06X %06X", A0 & 0xFFFFFF, A1 & 0xFFFFFF);
  note("rows %ux%u", D1 & 0xFFFF, D2 & 0xFFFF);
  return RTS();
}
u32 state_two() { return note("state 2"), RTS(); }

// A test routine within the tables' reach, where no routine starts.
constexpr u32 kStateTwo = 0x026200;

class Bank1792ThreeBody : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    Bank1792Test::SetUp();
    m68k_set_double(0x0251F4, &b17::erase_block);
    m68k_set_double(0x0357E2, &b17::result_effect);
    m68k_set_double(0x0254F4, &draw_body);
    m68k_set_double(0x27DD04, &copy_rows);
    types_.routine(kStateTwo, &state_two).install();
    clear_after_ = 1000;  // Battle_DamageFlags as each test leaves it
    for (u32 s = 7; s <= 9; s++) Fighter(s).cls(0).routine(0);
  }
  okit::Types types_{cart};
  // The controller in kSlot, already set up, in `state`.
  static Obj controller(u16 state) {
    return Obj(b17::kSlot)
        .type(0x8000 | 1840)
        .flags(1 << BattleObjFlag_Hidden)
        .owner(fighter_slot(b17::kBoss))
        .w(BattleObj_State, state)
        .b(BattleObj_Progress, 0);
  }
};

TEST_F(Bank1792ThreeBody, SingleTargetAttackHitsOnceAtFrameTwoAndHandsTheResultOver) {
  log.script = {0, 1, 2, 2, 3};  // frame 2 shown twice; the script ends at the fifth call
  const u32 target = fighter_slot(3);
  attack(1830, target);
  clear_after_ = 3;
  const u32 self = battle_obj_slot(b17::kSlot);
  int hidden_at = 0;
  const int ended = play(F_027582, 60, [&](int f) {
    if (f == 1) {
      EXPECT_FALSE(rd8(self + BattleObj_Flags) >> BattleObjFlag_Hidden & 1);
    }
    if (!hidden_at && rd8(self + BattleObj_Flags) >> BattleObjFlag_Hidden & 1) hidden_at = f;
  });
  EXPECT_EQ(only("erase"), (std::vector<std::string>{"1 erase 8x8 on F8"}));
  EXPECT_EQ(only("sound"), (std::vector<std::string>{"1 sound D5"}));
  EXPECT_EQ(only("result"), (std::vector<std::string>{"3 result BABA B8"}));
  EXPECT_EQ(only("draw"), (std::vector<std::string>{"5 draw 238DEA 8x8"}));
  EXPECT_EQ(hidden_at, 5);
  EXPECT_EQ(rd32(self + BattleObj_Script), ThreeBody_Script);
  EXPECT_GT(ended, 5);
  EXPECT_EQ(rd16(target + Fighter_Routine), 12);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

TEST_F(Bank1792ThreeBody, ControllersDispatchThroughTheirTablesAndWaitTwentyFiveFrames) {
  const struct {
    m68k_func* routine;
    u32 table;
  } cases[] = {{F_027644, ThreeBody_StateTblA}, {F_027706, ThreeBody_StateTblB}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    reset();
    cart.w(c.table, (u16)(0x02772A - c.table));
    cart.w(c.table + 2, (u16)(kStateTwo - c.table));
    attack(1840).timer(7);
    play(c.routine, 27);
    const u32 self = battle_obj_slot(b17::kSlot);
    EXPECT_TRUE(rd8(self + BattleObj_Flags) >> BattleObjFlag_Hidden & 1);
    EXPECT_EQ(rd16(self + BattleObj_State), 2);
    EXPECT_EQ(rd8(self + BattleObj_FrameTimer), 0);
    EXPECT_EQ(only("state"), (std::vector<std::string>{"26 state 2", "27 state 2"}));
  }
}

struct ActingCase {
  const char* what;
  u32 slot;
  u16 cls;
  u8 status;
  u16 routine;
  bool kept;
};

TEST_F(Bank1792ThreeBody, OwnerRestoreRefillsItAndClearsTheDamageFlagsUnlessSomeoneActs) {
  const ActingCase cases[] = {
      {"nobody acting", 1, 1, 0, 1, false},
      {"a member in routine 12", 3, 3, 0, 12, true},
      {"a member in routine 13", 2, 2, 0, 13, true},
      {"a member in routine 14", 5, 5, 0, 14, true},
      {"an enemy in routine 7", 9, 11, 0, 7, true},
      {"a member in routine 5", 3, 3, 0, 5, false},
      {"a down member (bit 2) in routine 12", 3, 3, 0x04, 12, false},
      {"a down member (bit 6) in routine 12", 3, 3, 0x40, 12, false},
      {"an empty slot in routine 7", 9, 0, 0, 7, false},
  };
  for (const ActingCase& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    clear_after_ = 1000;
    for (u32 s = 7; s <= 9; s++) Fighter(s).cls(0).routine(0);
    Stats boss = Stats::enemy(0);
    boss.hp(3, 120);
    Fighter(b17::kBoss)
        .l(Fighter_KindArt, 0xFF6000)
        .w(Fighter_Vram, 0x4000)
        .w(Fighter_DissolveLine, 0x55);
    Stats acting = c.slot <= 5 ? Stats::character(c.slot - 1) : Stats::enemy(c.slot - 6);
    acting.status(c.status);
    Fighter(c.slot).cls(c.cls).routine(c.routine).stats(acting.addr());
    wr8(Battle_EnemyDying, 0xFF);
    wr8(Battle_DamageFlags, 0xFF);
    controller(2).vram(0x2000);
    const u32 self = battle_obj_slot(b17::kSlot);
    const int freed = play(F_027668, 10, [&](int f) {
      if (f == 3) Obj(32).flags(1 << BattleObjFlag_AnimEnded);
      if (f < 4) {
        EXPECT_EQ(rd16(self), 0x8000 | 1840) << f;
      }
    });
    EXPECT_EQ(freed, 4);
    EXPECT_EQ(only("sound"), (std::vector<std::string>{"1 sound D9"}));
    const u32 effect = battle_obj_slot(32);
    EXPECT_EQ(rd16(effect), ObjType_PhaseChild);
    EXPECT_EQ(rd32(effect + BattleObj_Script), ThreeBody_EffectScript);
    EXPECT_EQ(rd16(effect + BattleObj_Vram), 0x2000 + 0x07A0);
    EXPECT_EQ(rd32(self + BattleObj_Script), effect);
    EXPECT_EQ(rd16(self + BattleObj_State), 4);
    // The owner: its sprite record going again, its art after its first
    // tile, its dissolve counter and hit points back.
    EXPECT_EQ(rd16(b17::kSprites), 0x8004);
    EXPECT_FALSE(rd8(b17::kSprites + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1);
    EXPECT_EQ(only("dma"), (std::vector<std::string>{"4 dma FF6000 4020 448"}));
    EXPECT_EQ(rd16(fighter_slot(b17::kBoss) + Fighter_DissolveLine), 0);
    EXPECT_EQ(rd16(Battle_EnemyStats + Stats_HP), 120);
    EXPECT_EQ(rd8(Battle_EnemyDying), 0);
    EXPECT_EQ(rd8(Battle_DamageFlags), c.kept ? 0xFF : 0);
  }
}

TEST_F(Bank1792ThreeBody, EffectOnAllThreeWaitsForTheLastAndDrawsTheBodies) {
  for (u32 s = 6; s <= 8; s++) {
    Stats e = Stats::enemy(s - 6);
    e.status(0x01);
    bkit::enemy_fighter(s).x((u16)(0x100 + 0x30 * (s - 6)));
  }
  // The bodies' table lists slots 7, 8, 6: drawn 6, 8, 7 (entries 2, 1, 0).
  cart.l(ThreeBody_Bodies, fighter_slot(7));
  cart.l(ThreeBody_Bodies + 4, fighter_slot(8));
  cart.l(ThreeBody_Bodies + 8, fighter_slot(6));
  controller(0);
  const u32 self = battle_obj_slot(b17::kSlot);
  const int freed = play(F_027742, 10, [&](int f) {
    if (f == 2) Obj(32).flags(1 << BattleObjFlag_AnimEnded);
    if (f == 4) Obj(34).flags(1 << BattleObjFlag_AnimEnded);
  });
  EXPECT_EQ(freed, 5);  // the last effect's end seen the frame after
  EXPECT_EQ(only("sound"), (std::vector<std::string>{"1 sound D9"}));
  for (u32 k = 0; k < 3; k++) {
    const u32 e = battle_obj_slot(32 + k);
    EXPECT_EQ(rd16(e), ObjType_PhaseChild) << k;
    EXPECT_EQ(rd16(e + BattleObj_X), 0x100 + 0x30 * k) << k;
    EXPECT_EQ(rd32(e + BattleObj_Script), ThreeBody_EffectScript) << k;
  }
  EXPECT_EQ(rd32(self + BattleObj_Script), battle_obj_slot(34));
  EXPECT_EQ(only("draw"), (std::vector<std::string>{"5 draw 238DEA 8x8", "5 draw 238DEA 8x8",
                                                    "5 draw 238DEA 8x8"}));
  EXPECT_EQ(only("for"), (std::vector<std::string>{"5 for 6", "5 for 8", "5 for 7"}));
  EXPECT_EQ(rd32(self + BattleObj_Owner), fighter_slot(b17::kBoss)) << "the owner put back";
  EXPECT_EQ(only("copy"), (std::vector<std::string>{"5 copy FF8200 FF2540"}));
  EXPECT_EQ(only("rows"), (std::vector<std::string>{"5 rows 40x11"}));
  for (u32 s = 0; s < 3; s++) {
    EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Size * s + Stats_Status), 0x03) << s;
  }
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

}  // namespace
