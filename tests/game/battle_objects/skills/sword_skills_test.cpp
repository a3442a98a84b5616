// The sword skills: the sword object each makes, the run on which each
// hands the owner its swing pose, their sounds, and Crash's kill and
// Battle_CastDone.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;
using Sounds = std::vector<skit::Sound>;

constexpr u16 kCrosscut = 0x055C, kRayblade = 0x0564, kCrash = 0x0568, kAirslash = 0x056C;
constexpr u16 kControllerX = 0x0100;

class SwordSkills : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    wkit::Dma::install();
    skit::tables(cart, types);
    wkit::step_table(cart, Crosscut_StepTbl, {0x03B684, 0x03B6A6, 0x03B6A6, 0x03B6A6});
    wkit::step_table(cart, Rayblade_StepTbl, {0x03B760, 0x03B760});
    wkit::step_table(cart, Crash_StepTbl, {0x03B82C, 0x03B82C});
    wkit::step_table(cart, Airslash_StepTbl, {0x03B932, 0x03B932});
    types.game(kCrosscut, 0x03B5E2)
        .game(kRayblade, 0x03B6C8)
        .game(kCrash, 0x03B782)
        .game(kAirslash, 0x03B872)
        .game(ObjType_SwordSkillChild, 0x03B6B8);
    types.install();
    for (u32 s : {0x25F792u, 0x25F7BAu, 0x25FA1Eu, 0x25F75Cu, 0x25FA34u}) skit::art_script(cart, s, {2, 2});
    for (u32 s : {0x25E68Au, 0x25E5FEu, 0x25EAE2u, 0x25E804u, 0x25E824u}) skit::anim_script(cart, s, {4});
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(7).cls(9).routine(1).x(0x0150).stats(Battle_EnemyStats);
    wr16(Battle_EnemyStats + Stats_HP, 55);
  }
  okit::Types types{cart};

  // Runs the controller until the owner reaches step 7 (at most 80 runs);
  // that run, and the sounds until then.
  struct Show {
    int step7 = 0;
    Sounds sounds;
    int first_art_run = 0;
  };
  Show play(u16 type, int runs = 80) {
    Show s;
    skit::controller(type, kControllerX);
    s.sounds = skit::run(runs, [&](int n) {
      if (s.first_art_run == 0 && !wkit::Dma::queued.empty()) s.first_art_run = n;
      if (s.step7 == 0 && rd16(owner() + Fighter_Step) == SkillStep_Effect) s.step7 = n;
      return true;
    });
    return s;
  }
};

TEST_F(SwordSkills, EachMakesItsSwordAndHandsOverTheSwingPose) {
  struct Case {
    u16 type;
    u32 script;
    u16 x, y;
    int step7;
    u16 wait_after;  // the controller's countdown on the hand-over run
  } cases[] = {
      {kCrosscut, 0x25F792, kControllerX + 18, 0x0108, 15, 25},
      {kRayblade, 0x25F7BA, kControllerX + 18, 0x0108, 15, 30},
      {kAirslash, 0x25F75C, 0x0120, 0x0110, 25, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    okit::clear_slots(0xAA);
    wkit::Dma::queued.clear();
    skit::acting_member();
    Show s = play(c.type, c.step7);
    EXPECT_EQ(s.step7, c.step7);
    EXPECT_EQ(rd16(owner() + Fighter_Timer), 20);
    EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Countdown), c.wait_after);
    EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Step), 1);
    EXPECT_EQ(s.first_art_run, 1) << "the sword shows in the controller's first frame";
    ASSERT_FALSE(wkit::Dma::queued.empty());
    EXPECT_EQ(wkit::Dma::queued[0].dest, skit::kVram) << "into the fighter's own tiles";
    // The sword's fields, as it was made (its script has run out by now).
    u32 sw = battle_obj_slot(7);
    EXPECT_EQ(rd32(sw + BattleObj_Script), c.script);
    EXPECT_EQ(rd16(sw + BattleObj_X), c.x);
    EXPECT_EQ(rd16(sw + BattleObj_Y), c.y);
    EXPECT_EQ(rd16(sw + BattleObj_Vram), skit::kVram);
    EXPECT_EQ(rd8(sw + BattleObj_TileHigh), 0x60);
    EXPECT_EQ(rd32(sw + BattleObj_Owner), owner());
  }
}

TEST_F(SwordSkills, CrosscutSoundsTwiceTwentyFiveRunsApart) {
  Show s = play(kCrosscut, 50);
  EXPECT_EQ(s.sounds, (Sounds{{16, 0xF5}, {41, 0xF5}}));
  u32 slash = battle_obj_slot(8);
  EXPECT_EQ(rd32(slash + BattleObj_Script), 0x25E68Au);
  EXPECT_EQ(rd16(slash + BattleObj_X), kControllerX);
  EXPECT_EQ(rd16(slash + BattleObj_Y), 0x0100);
  EXPECT_EQ(rd16(slash + BattleObj_Vram), 0x9B80);
  // The second step waited 25 runs to 0 (16-40), the next from run 41.
  EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Step), 2);
  EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Countdown), 15 - (50 - 40));
  EXPECT_EQ(Obj(7).type(), 0) << "the sword freed itself after its pass";
}

TEST_F(SwordSkills, AirslashChoosesTheSwordByTheMember) {
  struct Case {
    u16 id;
    u32 script;
  } cases[] = {{0, 0x25F75C}, {1, 0x25F75C}, {2, 0x25FA34}, {0x0107, 0x25FA34}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    okit::clear_slots(0xAA);
    skit::acting_member(c.id);
    skit::controller(kAirslash, kControllerX);
    skit::run(1, [](int) { return true; });
    EXPECT_EQ(rd32(battle_obj_slot(7) + BattleObj_Script), c.script);
    EXPECT_EQ(rd16(battle_obj_slot(16) + BattleObj_X), 0x00D0);
    EXPECT_EQ(rd16(battle_obj_slot(17) + BattleObj_X), 0x0170);
    EXPECT_EQ(rd16(battle_obj_slot(17) + BattleObj_Y), 0x00D8);
    EXPECT_EQ(rd16(battle_obj_slot(17) + BattleObj_Countdown), 0x0014 - 1) << "counted in the same frame";
    EXPECT_EQ(Obj(40).type() & 0x7FFF, ObjType_SoundExtended);
  }
}

// Crash: the picture at the target and the kill only with a non-zero result
// word; Battle_CastDone cleared at the start and set on run 46 either way.
TEST_F(SwordSkills, CrashKillsOnlyWhenTheSkillTookEffect) {
  for (u16 result : {0, 1, 0x8000}) {
    SCOPED_TRACE(result);
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(7).routine(1);
    wr16(Battle_EnemyStats + Stats_HP, 55);
    skit::target(7, result);
    wr8(Battle_CastDone, 0x77);
    skit::controller(kCrash, kControllerX);
    int cleared = 0, set = 0, killed = 0;
    Sounds sounds = skit::run(60, [&](int n) {
      if (cleared == 0 && rd8(Battle_CastDone) == 0) cleared = n;
      if (set == 0 && rd8(Battle_CastDone) == 0xFF) set = n;
      if (killed == 0 && rd16(fighter_slot(7) + Fighter_Routine) == 7) killed = n;
      return true;
    });
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(set, 46);
    if (result != 0) {
      EXPECT_EQ(killed, 46);
      EXPECT_EQ(rd16(Battle_EnemyStats + Stats_HP), 0);
      EXPECT_EQ(sounds, (Sounds{{16, 0xB5}}));
      u32 hit = battle_obj_slot(16);
      EXPECT_EQ(rd32(hit + BattleObj_Script), 0x25EAE2u);
      EXPECT_EQ(rd16(hit + BattleObj_X), kControllerX);
      EXPECT_EQ(rd16(hit + BattleObj_Y), 0x00F8);
    } else {
      EXPECT_EQ(killed, 0);
      EXPECT_EQ(rd16(Battle_EnemyStats + Stats_HP), 55);
      EXPECT_EQ(sounds, Sounds{});
      EXPECT_EQ(Obj(16).type(), 0) << "no picture at the target";
    }
    EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Countdown), (u16)(30 - (60 - 46)));
  }
}

}  // namespace
