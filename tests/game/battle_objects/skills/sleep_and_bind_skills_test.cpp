// Hizammer, Duskshad, StasisBm, Bindzo and MindBlst: the eight-light cast
// as a callable routine (its objects and the registers it leaves),
// Hizammer's timeline, sound and sleep on only the enemies hit, the other
// four controllers' effect steps and objects, StasisBm's one target, and
// the silent closing picture of the controllers that mark the effect shown.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skills/side_skill_kit.h"

namespace {

using sskit::made;
using sskit::owner;
using sskit::results;
using sskit::with_tiles;

class SleepAndBindSkills : public sskit::SideSkillTest {};

TEST_F(SleepAndBindSkills, EightLightsAtTheOwnerLeaveTheCallersRegisters) {
  wr16(owner() + Fighter_X, 0x0100);
  skit::controller(0x0600);
  M68kState before;
  okit::call_on_object(F_03C168, 2, 0, before);
  auto objs = made(3);
  ASSERT_EQ(objs.size(), 8u);
  const u16 delays[] = {38, 53, 68, 83};
  for (u32 k = 0; k < 8; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(objs[k].slot, 7 + k);
    EXPECT_EQ(objs[k].x, k % 2 == 0 ? 0x010C : 0x00F4);
    EXPECT_EQ(objs[k].y, 0x010C);
    EXPECT_EQ(objs[k].vram, 0x9B80);
    EXPECT_EQ(objs[k].script, 0x25BACEu);
    EXPECT_EQ(objs[k].start, (u16)((k % 2 ? 0xC100 : 0) + delays[k / 2]));
  }
  EXPECT_EQ(D0, 0x0000C153u);
  EXPECT_EQ(A0, owner());
  EXPECT_EQ(A1, battle_obj_slot(14));
  for (int i = 1; i < 8; i++) EXPECT_EQ(m68k.D[i], before.D[i]) << "D" << i;
  for (int i = 2; i < 7; i++) EXPECT_EQ(m68k.A[i], before.A[i]) << "A" << i;
}

TEST_F(SleepAndBindSkills, HizammerCastsOn31AndPutsOnlyTheEnemiesHitToSleepOn122) {
  for (bool any : {true, false}) {
    SCOPED_TRACE(any);
    arrange();
    if (any) results({6, 9});
    int cast = 0;
    auto sounds = run(F_03C08E, 200, [&](int n) {
      if (cast == 0 && !skit::Cast::calls.empty()) cast = n;
      return false;
    });
    EXPECT_EQ(cast, 31);
    EXPECT_EQ(skit::Cast::calls.at(0).a2, rd32(sskit::kArtRecord + 14)) << "pose map at offset 14";
    EXPECT_EQ(sounds, (std::vector<skit::Sound>{{31, 0xCF}}));
    EXPECT_EQ(okit::Obj(2).type(), 0);
    EXPECT_EQ(rd16(owner() + Fighter_Step), 13);
    for (u32 n = 6; n <= 9; n++) {
      bool asleep = any && (n == 6 || n == 9);
      EXPECT_EQ(rd8(sskit::enemy_stats(n) + Stats_Status), asleep ? 0x49 : sskit::kEnemyStatus) << n;
    }
    auto enemy = made(16);
    ASSERT_EQ(enemy.size(), any ? 6u : 0u);
    EXPECT_EQ(made(3).size(), 8u + enemy.size()) << "the eight lights at the caster";
    if (any) {
      const u16 y[] = {0x00E0, 0x00D8, 0x00C8}, start[] = {0xD336, 0xD34E, 0xD35A};
      for (u32 k = 0; k < 6; k++) {
        EXPECT_EQ(enemy[k].x, sskit::enemy_x(k < 3 ? 6 : 9));
        EXPECT_EQ(enemy[k].y, y[k % 3]);
        EXPECT_EQ(enemy[k].start, start[k % 3]);
        EXPECT_EQ(enemy[k].vram, 0xA2E0);
      }
    }
  }
}

// Through the object runner, with the ability animation objects running:
// each object's start word gives its sound on frame delay + 1.
TEST_F(SleepAndBindSkills, HizammerSoundsThroughTheObjectRunner) {
  skit::tables(cart, types);
  types.game(0x0594, 0x03C08E);
  types.install();
  skit::anim_script(cart, 0x25BACE, {2});
  skit::anim_script(cart, 0x25CCC0, {2});
  results({8});
  skit::controller(0x0594);
  auto sounds = skit::run(200, [](int) { return okit::Obj(2).type() != 0; });
  EXPECT_EQ(sounds, (std::vector<skit::Sound>{
                        {31, 0xCF}, {39, 0xC1}, {54, 0xC1}, {55, 0xD3}, {69, 0xC1}, {79, 0xD3}, {84, 0xC1}, {91, 0xD3}}));
  EXPECT_EQ(rd16(owner() + Fighter_Step), 13);
  EXPECT_EQ(rd8(sskit::enemy_stats(8) + Stats_Status), 0x49);
}

TEST_F(SleepAndBindSkills, HizammerEndsOnFrame122) {
  results({7});
  int end = first_frame(F_03C08E, 200, [] { return okit::Obj(2).type() == 0; });
  EXPECT_EQ(end, 122);
}

// The three controllers whose effect step is the cast step or the effect
// flag: when it comes, with which map offset, and the step they go on with.
struct Effect {
  const char* name;
  m68k_func* fn;
  int cast;       // frame of the cast step (0: none)
  u32 offset;     // its map offset
  int done;       // Battle_CastDone set (0: left alone)
  int foreign;    // first run of the step beyond its own
  u16 enemy_vram; // tiles of its objects on the enemies
  u32 per_enemy;
};

TEST_F(SleepAndBindSkills, DuskshadBindzoAndMindBlstShowTheirEffect) {
  const Effect cases[] = {
      {"Duskshad", F_03C1B8, 31, 14, 0, 32, 0xA260, 3},
      {"Bindzo", F_03C332, 31, 10, 0, 32, 0x9E80, 1},
      {"MindBlst", F_03C3D4, 0, 0, 58, 59, 0x9DE0, 1},
  };
  for (const Effect& c : cases) {
    SCOPED_TRACE(c.name);
    arrange();
    results({6, 8});
    wr8(Battle_CastDone, 0x77);
    int cast = 0, done = 0, foreign = 0;
    run(c.fn, 100, [&](int n) {
      if (cast == 0 && !skit::Cast::calls.empty()) cast = n;
      if (done == 0 && rd8(Battle_CastDone) == 0xFF) done = n;
      if (foreign == 0 && sskit::foreign_runs > 0) foreign = n;
      return foreign != 0;
    });
    EXPECT_EQ(cast, c.cast);
    if (c.cast) {
      EXPECT_EQ(skit::Cast::calls.at(0).a2, rd32(sskit::kArtRecord + c.offset));
    }
    EXPECT_EQ(done, c.done);
    if (c.done == 0) {
      EXPECT_EQ(rd8(Battle_CastDone), 0x77) << "left alone";
    }
    EXPECT_EQ(foreign, c.foreign);
    auto enemy = made(16);
    EXPECT_EQ(enemy.size(), 2 * c.per_enemy);
    EXPECT_EQ(with_tiles(enemy, c.enemy_vram).size(), enemy.size());
  }
}

TEST_F(SleepAndBindSkills, DuskshadPlacesItsShadesAroundCasterAndEnemies) {
  results({7});
  run(F_03C1B8, 1);
  auto objs = made(3);
  ASSERT_EQ(objs.size(), 5u);
  struct Want {
    s16 dx;
    u16 y, start;
  };
  const Want caster[] = {{-16, 0x0108, 0xC426}, {-12, 0x0100, 0xC42E}};
  const Want enemy[] = {{-8, 0x00E0, 0xC436}, {8, 0x00D8, 0xC43E}, {0, 0x00D0, 0xC446}};
  for (u32 k = 0; k < 2; k++) {
    EXPECT_EQ(objs[k].x, (u16)(skit::kOwnerX + caster[k].dx));
    EXPECT_EQ(objs[k].y, caster[k].y);
    EXPECT_EQ(objs[k].start, caster[k].start);
    EXPECT_NE(rd8(battle_obj_slot(objs[k].slot) + BattleObj_Flags) & (1u << BattleObjFlag_Priority), 0u);
  }
  for (u32 k = 0; k < 3; k++) {
    EXPECT_EQ(objs[2 + k].x, (u16)(sskit::enemy_x(7) + enemy[k].dx));
    EXPECT_EQ(objs[2 + k].y, enemy[k].y);
    EXPECT_EQ(objs[2 + k].start, enemy[k].start);
  }
}

TEST_F(SleepAndBindSkills, StasisBmHitsOnlyItsTargetWhenTheSkillTookEffect) {
  struct Case {
    u16 target_result, caster_id;
    u32 objects;
    u16 caster_y;
  };
  const Case cases[] = {{1, 2, 2, 0x0108}, {0, 2, 1, 0x0108}, {1, 7, 2, 0x0118}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target_result * 100 + c.caster_id);
    arrange();
    results({6, 7, 8, 9});
    wr16(Battle_ResultWords + 2 * 8, c.target_result);
    wr16(Battle_Target, 8);
    wr16(owner() + Fighter_Id, c.caster_id);
    run(F_03C2A4, 1);
    auto objs = made(3);
    ASSERT_EQ(objs.size(), c.objects);
    EXPECT_EQ(objs[0].y, c.caster_y);
    EXPECT_EQ(objs[0].start, 0xC51E);
    if (c.objects == 2) {
      EXPECT_EQ(objs[1].slot, 16u);
      EXPECT_EQ(objs[1].x, sskit::enemy_x(8));
      EXPECT_EQ(objs[1].start, 0xBE26);
    }
    EXPECT_EQ(sskit::foreign_runs, 1) << "step 0 runs on the first frame";
    EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Countdown), 60);
  }
}

// MindBlst, Shadow and Barrier mark the effect shown and, in the same run,
// put one closing picture at the caster with no sound and no delay.
TEST_F(SleepAndBindSkills, TheEffectFlagComesWithASilentClosingPicture) {
  struct Case {
    const char* name;
    m68k_func* fn;
    int frame;
  };
  const Case cases[] = {{"MindBlst", F_03C3D4, 58}, {"Shadow", F_03C014, 126}, {"Barrier", F_03C470, 92}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrange();
    results({1, 7});
    auto closing = [] {
      std::vector<sskit::Made> v;
      for (const auto& m : made(3))
        if (m.script == 0x25B008u) v.push_back(m);
      return v;
    };
    int shown = first_frame(c.fn, 200, [] { return rd8(Battle_CastDone) == 0xFF; });
    EXPECT_EQ(shown, c.frame);
    auto pics = closing();
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].start, 0x0000);
    EXPECT_EQ(pics[0].x, (u16)(skit::kOwnerX + 16));
    EXPECT_NE(rd8(battle_obj_slot(pics[0].slot) + BattleObj_Flags) & (1u << BattleObjFlag_Priority), 0u);
  }
}

}  // namespace
