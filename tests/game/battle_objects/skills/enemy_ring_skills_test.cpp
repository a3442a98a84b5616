// Nedavis, Tevele and Shadow: their timelines with and without enemies
// hit, the objects on every enemy hit (the ring of twelve), Nedavis's kill
// of only the enemies hit, Tevele's figure clearing, and the blinking of
// Nedavis's child.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skills/side_skill_kit.h"

namespace {

using sskit::made;
using sskit::owner;
using sskit::results;
using sskit::with_tiles;

std::vector<u16> cleared_figures;
u32 note_figure() {
  cleared_figures.push_back((u16)D0);
  return RTS();
}

class EnemyRingSkills : public sskit::SideSkillTest {
 protected:
  void SetUp() override {
    SideSkillTest::SetUp();
    cleared_figures.clear();
    m68k_set_double(0x00871C, &note_figure);
  }
};

// When each controller hands back (frames counted from its first run).
struct Timeline {
  const char* name;
  m68k_func* fn;
  std::vector<u32> hit;
  int end;              // its slot freed (0: it does not free it)
  u16 step;             // the caster's step word then
  int cast_done;        // Battle_CastDone set (0: never)
  int foreign;          // first run of a step beyond its own (0: none)
};

TEST_F(EnemyRingSkills, TimelinesWithAndWithoutEnemiesHit) {
  const Timeline cases[] = {
      {"Nedavis hit", F_03BCD8, {8}, 201, SkillStep_KillEnd, 0, 0},
      {"Nedavis none", F_03BCD8, {}, 81, SkillStep_KillEnd, 0, 0},
      {"Tevele hit", F_03BE84, {6, 9}, 131, 15, 0, 0},
      {"Tevele none", F_03BE84, {}, 31, 15, 0, 0},
      {"Shadow hit", F_03C014, {7}, 0, 3, 126, 127},
      {"Shadow none", F_03C014, {}, 0, 3, 26, 27},
  };
  for (const Timeline& c : cases) {
    SCOPED_TRACE(c.name);
    arrange();
    cleared_figures.clear();
    results(std::initializer_list<u32>{});
    for (u32 s : c.hit) wr16(Battle_ResultWords + 2 * s, 1);
    wr8(Battle_CastDone, 0x77);
    int end = 0, done = 0, foreign = 0, cleared_done = 0;
    run(c.fn, 300, [&](int n) {
      if (cleared_done == 0 && rd8(Battle_CastDone) == 0) cleared_done = n;
      if (done == 0 && rd8(Battle_CastDone) == 0xFF) done = n;
      if (foreign == 0 && sskit::foreign_runs > 0) foreign = n;
      if (okit::Obj(2).type() == 0) end = n;
      return foreign != 0;
    });
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(rd16(owner() + Fighter_Step), c.step);
    EXPECT_EQ(done, c.cast_done);
    EXPECT_EQ(foreign, c.foreign);
    EXPECT_EQ(cleared_done, c.fn == F_03C014 ? 1 : 0) << "only Shadow clears the flag";
    EXPECT_EQ(cleared_figures, c.fn == F_03BE84 ? std::vector<u16>{1} : std::vector<u16>{})
        << "Tevele clears the caster's figure (its class word)";
  }
}

TEST_F(EnemyRingSkills, NedavisKillsOnlyTheEnemiesHitOnFrame170) {
  results({7, 9});
  int killed = first_frame(F_03BCD8, 300, [] { return rd16(fighter_slot(7) + Fighter_Routine) == 7; });
  EXPECT_EQ(killed, 170);
  for (u32 n = 6; n <= 9; n++) {
    bool hit = n == 7 || n == 9;
    EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), hit ? 7 : 1) << n;
    EXPECT_EQ(rd16(sskit::enemy_stats(n) + Stats_HP), hit ? 0 : sskit::kEnemyHP) << n;
  }
}

TEST_F(EnemyRingSkills, NedavisPutsSixObjectsOnEachEnemyHit) {
  results({8});
  run(F_03BCD8, 1);
  struct Want {
    u16 type, vram, start;
    u32 script;
  };
  const Want want[] = {
      {ObjType_AbilityAnim, 0xA1A0, 0xD370, 0x25CCC0}, {ObjType_AbilityAnim, 0xA1A0, 0xD360, 0x25CCC0},
      {ObjType_AbilityAnim, 0xA1A0, 0xD348, 0x25CCC0}, {ObjType_AbilityAnim, 0x9B80, 0xCB20, 0x25B0C8},
      {ObjType_AbilityAnim, 0x9B80, 0x007C, 0x25B008}, {ObjType_NedavisChild, 0xA780, 0x0038, 0x25E2DE},
  };
  auto objs = made(16);
  ASSERT_EQ(objs.size(), 6u);
  for (u32 k = 0; k < 6; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(objs[k].slot, 16 + k);
    EXPECT_EQ(objs[k].type, want[k].type);
    EXPECT_EQ(objs[k].vram, want[k].vram);
    EXPECT_EQ(objs[k].start, want[k].start);
    EXPECT_EQ(objs[k].script, want[k].script);
    EXPECT_EQ(objs[k].x, sskit::enemy_x(8));
    EXPECT_EQ(objs[k].y, 0x00D8);
  }
  auto caster = made(3);
  caster.resize(2);
  EXPECT_EQ(caster[0].vram, 0xA400);
  EXPECT_EQ(caster[1].vram, 0x9DE0);
  EXPECT_EQ(caster[0].x, skit::kOwnerX);

  arrange();
  results({6, 7, 8, 9});
  run(F_03BCD8, 1);
  EXPECT_EQ(made(16).size(), 24u);
  EXPECT_EQ(made(3).size(), 26u);
}

TEST_F(EnemyRingSkills, TheRingHasTwelveLightsAroundEachEnemyHit) {
  const s16 dx[12] = {32, 29, 25, 19, 12, 4, -4, -12, -19, -25, -29, -32};
  const s16 dy[12] = {-6, -4, -3, -2, -1, -1, -1, -1, -2, -3, -4, -6};
  for (u16 caster_id : {2, 10}) {
    SCOPED_TRACE(caster_id);
    arrange();
    wr16(owner() + Fighter_Id, caster_id);
    results({7});
    run(F_03C014, 1);  // Shadow
    auto ring = made(16);
    ASSERT_EQ(ring.size(), 12u);
    for (u32 k = 0; k < 12; k++) {
      SCOPED_TRACE(k);
      EXPECT_EQ(ring[k].x, (u16)(sskit::enemy_x(7) + dx[k]));
      EXPECT_EQ(ring[k].y, (u16)(0x00D8 + dy[k]));
      EXPECT_EQ(ring[k].vram, caster_id == 10 ? 0x9E80 : 0x9DE0);
      EXPECT_EQ(ring[k].script, 0x25CFC0u);
      u16 delay = (u16)(108 - 6 * k);
      EXPECT_EQ(ring[k].start, k == 11 ? (u16)(0xCA00 | delay) : delay) << "only the last one sounds";
    }
  }
  arrange();
  results({6, 7, 8, 9});
  run(F_03BE84, 1);  // Tevele
  auto all = made(16);
  EXPECT_EQ(all.size(), 48u) << "slots 16-63";
  EXPECT_EQ(all.back().slot, 63u);
  EXPECT_EQ(all.back().x, (u16)(sskit::enemy_x(9) - 32));
  EXPECT_EQ(all.front().start, 108) << "D1 starts again for every enemy";
  EXPECT_EQ(all[12].start, 108);
  EXPECT_EQ(with_tiles(made(3), 0xA0C0).size(), 1u) << "Tevele's cast light";
}

// The ring called on its own: the first delay is the word in D5 as the
// caller left it, for every enemy hit, the twelfth element's start word
// lowered by 0x3600 as a word; D2-D5 and A4-A6 are the caller's afterwards.
TEST_F(EnemyRingSkills, TheRingTakesItsFirstDelayFromD5) {
  const u32 d5s[] = {0x0000006C, 0xABCD0050, 0x00000030};
  for (u32 d5 : d5s) {
    SCOPED_TRACE(testing::Message() << std::hex << d5);
    arrange();
    results({7, 9});
    skit::controller(0x058C);
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x11111111u * (u32)(i + 1);
    for (int i = 0; i < 7; i++) m68k.A[i] = 0x00F00000u + 0x10u * (u32)i;
    D5 = d5;
    A4 = battle_obj_slot(2);
    M68kState before = m68k;
    kit::call_routine(F_03BF1C);
    auto ring = made(16);
    ASSERT_EQ(ring.size(), 24u);
    for (u32 k = 0; k < 24; k++) {
      SCOPED_TRACE(k);
      u16 start = (u16)(d5 - 6 * (k % 12));
      if (k % 12 == 11) start = (u16)(start - 0x3600);
      EXPECT_EQ(ring[k].start, start);
    }
    for (int i : {2, 3, 4, 5}) EXPECT_EQ(m68k.D[i], before.D[i]) << "D" << i;
    for (int i : {4, 5, 6}) EXPECT_EQ(m68k.A[i], before.A[i]) << "A" << i;
  }
}

TEST_F(EnemyRingSkills, NedavisChildWaitsPlaysToFrameSixThenBlinks) {
  skit::anim_script(cart, 0x25E2DE, {1, 1, 1, 1, 1, 1, 1, 1});
  okit::Obj(20).type(ObjType_NedavisChild).flags(1u << BattleObjFlag_Hidden).script(0x25E2DE).vram(0xA780)
      .x(0x150).y(0xD8).frame(0).timer(0).tile_high(0x40).w(BattleObj_Countdown, 56);
  std::vector<bool> shown;
  int animating_from = 0, blinking_from = 0;
  for (int n = 1; n <= 200 && okit::Obj(20).type() != 0; n++) {
    A4 = battle_obj_slot(20);
    kit::call_routine(F_03BE22);
    u16 step = rd16(battle_obj_slot(20) + BattleObj_Step);
    if (animating_from == 0 && step == 1) animating_from = n;
    if (step == 2) {
      if (blinking_from == 0) blinking_from = n;
      else shown.push_back((rd8(battle_obj_slot(20) + BattleObj_Flags) & (1u << BattleObjFlag_Hidden)) == 0);
      EXPECT_EQ(rd16(battle_obj_slot(20) + BattleObj_AnimFrame), 6) << "the sixth frame stays";
    }
  }
  EXPECT_EQ(animating_from, 56);
  EXPECT_GT(blinking_from, animating_from);
  EXPECT_EQ(okit::Obj(20).type(), 0) << "freed";
  ASSERT_EQ(shown.size(), 64u) << "64 blinking runs, the last one frees the slot";
  const bool first[] = {true, false, false, true, true, false, false, true};
  for (u32 k = 0; k < 8; k++) EXPECT_EQ(shown[k], first[k]) << k;
}

}  // namespace
