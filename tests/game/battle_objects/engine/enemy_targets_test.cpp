// The enemy attack objects' target helpers: the random enemy pick with its
// bounded draws, the wait rule for empty party slots, the skill's effect
// on the linked member, striking down, sleep, and the slot walk.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Draws;
using bkit::Fighter;
using okit::Obj;

class EnemyTargets : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    // The pick's jump table: entries 16 bytes apart from 0x02511C.
    cart.words(EnemyPick_JumpTbl, {0x0008, 0x0018, 0x0028, 0x0038});
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0).timer(0);
  }
  static void enemies(const std::vector<u32>& present) {
    for (u32 s = 6; s <= 9; s++) Fighter(s).cls(0);
    for (u32 s : present) bkit::enemy_fighter(s);
  }
};

TEST_F(EnemyTargets, RandomEnemyPickEndsAfterSixteenDrawsWithoutAHit) {
  struct Case {
    const char* what;
    std::vector<u32> present;
    std::vector<u16> script;  // empty: the game's sum over a stuck seed
    u16 seed;
    int draws;
    u32 slot;
  } cases[] = {
      {"seed 0 keeps drawing slot 6", {8}, {}, 0x0000, 16, 8},
      {"seed 0xFFFF keeps drawing slot 6", {7, 9}, {}, 0xFFFF, 16, 7},
      {"no enemy present", {}, {}, 0x0000, 16, 6},
      {"a draw meets an enemy sooner", {8}, {0, 1, 0x7FF2}, 0, 3, 8},
      {"the first draw meets", {6, 9}, {3}, 0, 1, 9},
      {"the sixteenth draw still counts", {8, 9}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, 0,
       16, 9},
      {"after sixteen misses the first present", {8, 9},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 16, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enemies(c.present);
    Draws::install();
    if (!c.script.empty()) {
      Draws::use(c.script);
    } else {
      // word(A5 + 8) + VInt_Counter - seed: 3 + 0 - 0xFFFF = 4, or 0 - 0 =
      // 0: slot 6 every time, as the seed's turns change nothing.
      Draws::fixed_hv(c.seed == 0xFFFF ? 3 : 0);
      wr16(VInt_Counter, 0);
    }
    wr16(RNG_Seed, c.seed);
    D0 = 0xAAAAAAAA;
    m68k.N = m68k.Z = m68k.V = m68k.C = 1;
    kit::call_routine(F_025100);
    EXPECT_EQ(Draws::count, c.draws);
    EXPECT_EQ(D0, c.slot);
    EXPECT_EQ(A2, fighter_slot(c.slot));
    EXPECT_EQ(kit::flags_str().substr(1), "nzvc");
  }
  // A second pick counts its draws afresh.
  enemies({9});
  Draws::install();
  Draws::use({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
  kit::call_routine(F_025100);
  EXPECT_EQ(Draws::count, 11);
  Draws::use({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
  Draws::count = 0;
  kit::call_routine(F_025100);
  EXPECT_EQ(Draws::count, 14);
  EXPECT_EQ(D0, 9u);
}

TEST_F(EnemyTargets, AWaitOnPartyCountdownsCountsEmptySlotsAsDone) {
  struct Case {
    u16 cls[5], countdown[5];
    bool done;
  } cases[] = {
      {{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, true},
      {{1, 2, 3, 4, 5}, {0, 0, 1, 0, 0}, false},
      {{1, 2, 3, 0, 0}, {0, 0, 0, 19, 19}, true},  // three members, two places struck
      {{1, 0, 0, 0, 0}, {7, 19, 19, 19, 19}, false},
      {{0, 0, 0, 0, 0}, {19, 19, 19, 19, 19}, true},
  };
  for (const Case& c : cases) {
    for (u32 s = 1; s <= 5; s++) Fighter(s).cls(c.cls[s - 1]).timer(c.countdown[s - 1]);
    EXPECT_EQ(party_countdowns_done(), c.done);
    for (u32 s = 1; s <= 5; s++)
      EXPECT_EQ(party_countdown_done(s), c.cls[s - 1] == 0 || c.countdown[s - 1] == 0);
  }
  // Every place struck on a party of three: the wait ends once the three
  // members' reactions are over, though the empty places keep their count.
  for (u32 s = 1; s <= 5; s++) Fighter(s).cls(s <= 3 ? s : 0).routine(5).timer(19);
  int frames = 0;
  while (!party_countdowns_done() && frames < 100) {
    for (u32 s = 1; s <= 5; s++) {
      Fighter f(s);
      if (rd16(f.addr() + Fighter_Class) != 0 && rd16(f.addr() + Fighter_Timer) != 0)
        f.w(Fighter_Timer, (u16)(rd16(f.addr() + Fighter_Timer) - 1));
    }
    frames++;
  }
  EXPECT_EQ(frames, 19);
}

u32 g_skill_d2;
u32 skill_double() {
  g_skill_d2 = D2;
  wr16(Battle_EffectTargets + 2 * 1, 1);  // slots 2 and 5 affected
  wr16(Battle_EffectTargets + 2 * 4, 1);
  return RTS();
}

TEST_F(EnemyTargets, SkillEffectReportsWhetherTheLinkedMemberWasAffected) {
  m68k_set_double(0x005E80, &skill_double);
  Fighter(7).w(Fighter_AbilityId, 0x8123);
  struct Case {
    u32 link;
    u16 offset;
    bool affected;
  } cases[] = {{0xFF4400, 0, false}, {0xFF4440, 2, true}, {0xFF4480, 4, false},
               {0xFF44C0, 6, false}, {0xFF4500, 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.link);
    for (u32 i = 0; i < 5; i++) wr16(Battle_EffectTargets + 2 * i, 0);
    Obj(40).link(c.link).owner(fighter_slot(7));
    A4 = battle_obj_slot(40);
    D0 = 0x12340000;
    kit::call_routine(F_0250A2);
    EXPECT_EQ(g_skill_d2, 0x8123u) << "the owner's action, zero-extended";
    EXPECT_EQ(A2, fighter_slot(7));
    EXPECT_EQ(D1 & 0xFFFF, c.offset);
    if (c.affected)
      EXPECT_EQ(D0, 0u);
    else
      EXPECT_EQ(D0 & 0xFF, 0xFFu);
  }
}

TEST_F(EnemyTargets, StrikingDownAndSleepSetTheRecordsStatusBits) {
  struct Case {
    u16 kind;
    u8 bit;
  } cases[] = {{5, 0x40}, {1, 0x04}, {0, 0x04}};
  for (const Case& c : cases) {
    bkit::Stats st = bkit::Stats::enemy(1).hp(80, 100).status(0x01);
    st.w(Stats_Kind, c.kind);
    Fighter(7).cls(9).routine(2).stats(st.addr());
    Obj(40).link(fighter_slot(7));
    A4 = battle_obj_slot(40);
    kit::call_routine(F_025048);
    EXPECT_EQ(rd16(fighter_slot(7) + Fighter_Routine), 7);
    EXPECT_EQ(rd16(st.addr() + Stats_HP), 0);
    EXPECT_EQ(rd8(st.addr() + Stats_Status), 0x01 | c.bit) << "kind " << c.kind;
    EXPECT_EQ(A3, st.addr());
  }

  // Sleep for each affected party slot, occupied or not.
  for (u32 s = 1; s <= 5; s++) {
    bkit::Stats st = bkit::Stats::character(s).status(0);
    Fighter(s).cls(s == 3 ? 0 : s).stats(st.addr());
  }
  for (u32 i = 0; i < 9; i++) wr16(Battle_EffectTargets + 2 * i, (i == 0 || i == 2 || i == 6) ? 1 : 0);
  kit::call_routine(F_025074);
  for (u32 s = 1; s <= 5; s++)
    EXPECT_EQ(rd8(bkit::Stats::character(s).addr() + Stats_Status), (s == 1 || s == 3) ? 0x08 : 0)
        << "slot " << s;
}

TEST_F(EnemyTargets, SlotWalkReportsStandingFightersWithTheirPlace) {
  cart.words(BattleObj_PartyXTbl, {0x100, 0x118, 0x130, 0x148, 0x160, 0x178});
  bkit::Stats up = bkit::Stats::enemy(0).status(0x04);  // bit 2 alone: up when kind is 5
  up.w(Stats_Kind, 5);
  bkit::Stats down = bkit::Stats::enemy(1).status(0x04);
  down.w(Stats_Kind, 1);
  struct Case {
    u16 cls;
    u32 stats;
    bool standing;
  } cases[] = {{0, up.addr(), false}, {8, up.addr(), true}, {8, down.addr(), false}};
  for (const Case& c : cases) {
    Fighter(6).cls(c.cls).stats(c.stats);
    A2 = fighter_slot(5);
    D0 = 0x00000004;
    D1 = 0x5555;
    D2 = 0x12345678;
    A1 = 0;
    kit::call_routine(F_02515C);
    EXPECT_EQ(A2, fighter_slot(6));
    EXPECT_EQ(D0, 6u) << "advanced in every case";
    if (c.standing) {
      EXPECT_EQ(D2, 0xFFu);
      EXPECT_EQ(D1 & 0xFFFF, 0x130u);
      EXPECT_EQ(A1, BattleObj_PartyXTbl);
    } else {
      EXPECT_EQ(D2, 0u);
      EXPECT_EQ(D1, 0x5555u);
    }
  }
}

}  // namespace
