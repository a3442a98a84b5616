// The results after a victory (input routine 45): the level-up line and
// the pages of stat lines a press each, the early end of the technique and
// skill pages through the dropped stack frames, several levels at once,
// the silent check of every character, and a full technique or skill list
// that takes nothing in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/battle/results_kit.h"

namespace {

using Page = std::pair<std::string, std::string>;
using ktest::kA;

constexpr u32 kRecords = 0x100000;  // character n's level records at + 0x400 n

struct Level {
  u32 exp;  // experience that ends the level
  u16 max_hp, max_tp;
  u8 stats[4];
  u8 technique = 0, skill = 0;
  u8 uses[8] = {};
};

class Results : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    ikit::offsets(cart, BattleResults_StepTbl, {0x003FD2u, 0x0040B6u, 0x004104u, 0x003F42u});
    ikit::offsets(cart, BattleResults_StatLineTbl,
                  {0x004166u, 0x0041A4u, 0x0041C6u, 0x0041E8u, 0x00420Cu, 0x004240u, 0x004290u,
                   0x004330u});
    rkit::text(cart, Text_LevelUp, " LVUP");
    rkit::text(cart, Text_Recovered, " UP");
    rkit::text(cart, Text_Stat1, "STR");
    rkit::text(cart, Text_Stat2, "MIND");
    rkit::text(cart, Text_Stat3, "AGI");
    rkit::text(cart, Text_Stat4, "DEX");
    rkit::text(cart, Text_MaxHP, "MAX HP");
    rkit::text(cart, Text_MaxTP, "MAX TP");
    rkit::text(cart, Text_NewTechnique, "TECH");
    rkit::text(cart, Text_NewSkill, "SKILL");
    rkit::text(cart, Text_LearntLine2, "LEARNT");
    cart.text(Technique_Names, "VEP\xFENUV\xFEKIV\xFE");
    cart.text(Skill_Names, "RES\xFETRAP\xFE");
    for (u32 n = 0; n < Char_Count; n++) {
      cart.w(Char_LevelTable + LevelTable_Size * n + LevelTable_Base, 1);
      cart.l(Char_LevelTable + LevelTable_Size * n + LevelTable_Records, kRecords + 0x400 * n);
      character(n, "C" + std::to_string(n), 1, 0);
      for (u16 l = 1; l <= 3; l++) level(n, l, {0x7FFFFFFF, 40, 10, {5, 5, 5, 5}});
    }
    rkit::install_window_doubles();
    wr16(Battle_InputRoutine, 45);
  }

  // Character n with its name, level, experience, max HP 40, max TP 10 and
  // all four stats 5.
  static void character(u32 n, const std::string& name, u16 lvl, u32 exp) {
    bkit::Stats::character(n).name(name).hp(40, 40).tp(10, 10);
    wr16(CharStats + Stats_Size * n + Stats_Level, lvl);
    wr32(CharStats + Stats_Size * n + Stats_Exp, exp);
    for (u32 s : {Stats_Stat1, Stats_Power, Stats_Agility, Stats_Dexterity})
      wr8(CharStats + Stats_Size * n + s, 5);
  }
  void level(u32 n, u16 lvl, const Level& r) {
    u32 at = kRecords + 0x400 * n + LevelRecord_Size * (lvl - 1);
    cart.l(at + LevelRecord_Exp, r.exp)
        .w(at + LevelRecord_MaxHP, r.max_hp)
        .w(at + LevelRecord_MaxTP, r.max_tp)
        .b(at + LevelRecord_Stats, {r.stats[0], r.stats[1], r.stats[2], r.stats[3]})
        .b(at + LevelRecord_Technique, {r.technique, r.skill});
    for (u32 k = 0; k < 8; k++) cart.b(at + LevelRecord_MaxUses + k, {r.uses[k]});
  }
  static u32 stats(u32 n) { return CharStats + Stats_Size * n; }

  // One battle frame of the input routines with a pad byte.
  static void frame(u8 pad) {
    wr8(Joypad_Pressed, pad);
    wr8(Sound_Queue, 0);
    kit::call_routine(F_000AE2);  // RunBattleRoutines2
  }
  // A press every frame until input routine 46: the window after each
  // frame that showed a level-up line or a page.
  static std::vector<Page> pages(int limit = 60) {
    std::vector<Page> out;
    for (int i = 0; i < limit && (rd16(Battle_InputRoutine) & 0x7FFF) == 45; i++) {
      u16 step = rd16(Battle_ResultsStep);
      bool first = !(rd16(Battle_InputRoutine) & 0x8000);
      frame(kA);
      if (!first && (step == Results_LevelUpLine || step == Results_StatPages))
        out.push_back({rkit::line1(), rkit::line2()});
    }
    EXPECT_EQ(rd16(Battle_InputRoutine), 46);
    return out;
  }
};

// The pages of one level-up of member 0 (level 1, experience 150, max HP
// 40, max TP 10, stats 5) by what the level's record changes.
TEST_F(Results, LevelUpPagesFollowWhatTheLevelChanges) {
  struct Case {
    const char* what;
    Level record;
    std::vector<Page> pages;
  };
  const Page lv{"FEDU LVUP", ""};
  const Page tech{"TECH NUV", "LEARNT"}, skill{"SKILL TRAP", "LEARNT"};
  const Case cases[] = {
      {"everything",
       {100, 50, 12, {6, 12, 17, 8}, 2, 2},
       {lv, {"STR  1", "MIND  7"}, {"AGI 12", "DEX  3"}, {"MAX HP  10", "MAX TP   2"}, tech,
        skill}},
      {"max HP and a technique", {100, 85, 10, {5, 5, 5, 5}, 2, 0}, {lv, {"MAX HP  45", ""}, tech}},
      {"a skill alone", {100, 40, 10, {5, 5, 5, 5}, 0, 2}, {lv, skill}},
      {"nothing", {100, 40, 10, {5, 5, 5, 5}}, {lv, {"", ""}}},
      // The last line falls on the second line: the level-up needs one more
      // (empty) page.
      {"the last change on line 2", {100, 40, 10, {5, 5, 17, 8}}, {lv, {"AGI 12", "DEX  3"}, {"", ""}}},
      {"max HP last, max TP kept", {100, 41, 10, {5, 5, 5, 6}}, {lv, {"DEX  1", "MAX HP   1"}, {"", ""}}},
      // With a new max TP of 0 and nothing learnt the max HP page ends it.
      {"max TP of 0", {100, 41, 0, {5, 5, 5, 5}}, {lv, {"MAX HP   1", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bkit::party({0});
    character(0, "FEDU", 1, 150);
    wr16(stats(0) + Stats_MaxTP, c.record.max_tp == 0 ? 0 : 10);
    for (u32 i = 0; i < 24; i++) wr8(stats(0) + Stats_Techniques + i, 0);
    level(0, 1, c.record);
    wr16(Battle_InputRoutine, 45);
    EXPECT_EQ(pages(), c.pages);
    EXPECT_EQ(rd16(stats(0) + Stats_Level), 2);
    EXPECT_EQ(rd16(stats(0) + Stats_MaxHP), c.record.max_hp);
    for (u32 k = 0; k < 4; k++)
      EXPECT_EQ(rd8(stats(0) + Stats_Stat1 + 3 * k), c.record.stats[k]) << k;
    EXPECT_EQ(rd8(stats(0) + Stats_Techniques), c.record.technique);
    EXPECT_EQ(rd8(stats(0) + Stats_Skills), c.record.skill);
  }
}

// A technique page ends by dropping the TRAP frame and the dispatcher's
// return: the frame's call still comes back balanced, and the second line
// keeps the page's own text (the page routine's second line never ran).
TEST_F(Results, TechniquePageEndsThroughTheDroppedFrames) {
  bkit::party({0});
  character(0, "FEDU", 1, 150);
  level(0, 1, {100, 40, 10, {5, 5, 5, 5}, 3, 0});
  frame(0);  // set-up and step 0
  frame(kA);  // level-up line
  rkit::place_calls = 0;
  frame(kA);  // the technique page (kit::call_routine checks the return)
  EXPECT_EQ(rkit::place_calls, 1) << "the page routine's own copy ran too";
  EXPECT_EQ(rkit::line1(), "TECH KIV");
  EXPECT_EQ(rkit::line2(), "LEARNT");
  EXPECT_EQ(rd16(Battle_StatLine), 7);
  EXPECT_EQ(rd16(Battle_ResultsStep), Results_PartyCheck);
  EXPECT_EQ(rd8(stats(0) + Stats_Techniques), 3);
}

// Experience past two levels: two level-up lines, the second from the
// level record after the first; a sound with each level-up line only.
TEST_F(Results, TwoLevelsOneAfterTheOther) {
  bkit::party({1, 0, 0xFF});
  character(1, "PIMU", 1, 500);
  level(1, 1, {100, 40, 10, {6, 5, 5, 5}});
  level(1, 2, {400, 40, 10, {8, 5, 5, 5}});
  level(1, 3, {900, 40, 10, {9, 5, 5, 5}});
  std::vector<u8> sounds;
  std::vector<Page> out;
  for (int i = 0; i < 40 && (rd16(Battle_InputRoutine) & 0x7FFF) == 45; i++) {
    u16 step = rd16(Battle_ResultsStep);
    bool first = !(rd16(Battle_InputRoutine) & 0x8000);
    frame(kA);
    if (!first && (step == 1 || step == 2)) {
      out.push_back({rkit::line1(), rkit::line2()});
      sounds.push_back(rd8(Sound_Queue));
    }
  }
  const std::vector<Page> want = {
      {"PIMU LVUP", ""}, {"STR  1", ""}, {"PIMU LVUP", ""}, {"STR  2", ""}};
  EXPECT_EQ(out, want);
  EXPECT_EQ(sounds, (std::vector<u8>{0xF3, 0, 0xF3, 0}));
  EXPECT_EQ(rd16(stats(1) + Stats_Level), 3);
  EXPECT_EQ(rd8(stats(1) + Stats_Stat1), 8);
  EXPECT_EQ(rd16(Battle_InputRoutine), 46);
}

// Without a press nothing moves on; a level-up's skill slots take their
// new max uses at once and keep the uses left.
TEST_F(Results, WaitsForAPressAndSetsMaxUsesAtTheLevelUp) {
  bkit::party({0});
  character(0, "FEDU", 1, 150);
  for (u32 k = 0; k < 8; k++) wr16(stats(0) + Stats_SkillUses + 2 * k, (u16)(0x0100 * k + 0x09));
  Level r{100, 40, 10, {5, 5, 5, 5}};
  for (u32 k = 0; k < 8; k++) r.uses[k] = (u8)(0x20 + k);
  level(0, 1, r);
  frame(0);
  EXPECT_EQ(rd16(Battle_ResultsStep), Results_LevelUpLine);
  EXPECT_EQ(rd32(Battle_LevelUpChar), stats(0));
  EXPECT_EQ(rd32(Battle_LevelUpRecord), kRecords + LevelRecord_MaxHP);
  EXPECT_EQ(rd32(Battle_ResultsMember), 0xFFFFF40Au);
  for (u32 k = 0; k < 8; k++) {
    EXPECT_EQ(rd8(stats(0) + Stats_SkillUses + 2 * k), k) << k;
    EXPECT_EQ(rd8(stats(0) + Stats_SkillUses + 2 * k + 1), 0x20 + k) << k;
  }
  for (int i = 0; i < 5; i++) frame(ktest::kUp | ktest::kStart);
  EXPECT_EQ(rd16(Battle_ResultsStep), Results_LevelUpLine);
  EXPECT_EQ(rd8(Sound_Queue), 0);
}

// A learnt technique or skill with every place of its list taken is not
// stored, shown or silent: the lists and what follows them stay as they
// were.
TEST_F(Results, FullListsTakeNothingIn) {
  struct Case {
    const char* what;
    u8 technique, skill;
  };
  for (const Case& c : {Case{"technique", 2, 0}, Case{"skill", 0, 2}}) {
    SCOPED_TRACE(c.what);
    bkit::party({0});
    for (u32 n : {0u, 4u}) {
      character(n, "FEDU", 1, 150);
      for (u32 i = 0; i < 16; i++) wr8(stats(n) + Stats_Techniques + i, (u8)(0x10 + i));
      for (u32 i = 0; i < 8; i++) wr8(stats(n) + Stats_Skills + i, (u8)(0x30 + i));
      for (u32 i = 0; i < 16; i++) wr8(stats(n) + Stats_SkillUses + i, 0x44);
      Level r{100, 40, 10, {5, 5, 5, 5}, c.technique, c.skill};
      for (u8& u : r.uses) u = 0x44;
      level(n, 1, r);
    }
    const auto before0 = kit::ram_read(stats(0) + Stats_Techniques, 0x2E);
    const auto before4 = kit::ram_read(stats(4) + Stats_Techniques, 0x18);
    wr16(Battle_InputRoutine, 45);
    pages();
    EXPECT_EQ(kit::ram_read(stats(0) + Stats_Techniques, 0x2E), before0) << "shown";
    EXPECT_EQ(kit::ram_read(stats(4) + Stats_Techniques, 0x18), before4) << "silent";
    EXPECT_EQ(rd16(stats(0) + Stats_Level), 2);
    EXPECT_EQ(rd16(stats(4) + Stats_Level), 2);
  }
}

// Step 3: every character outside the shown level-ups, at most one level
// each, all of the level's values at once; level 99 is never examined.
TEST_F(Results, SilentCheckOfEveryCharacter) {
  bkit::party({0xFF});
  character(3, "OUT", 1, 5000);
  wr8(stats(3) + Stats_Techniques, 7);
  wr8(stats(3) + Stats_Skills, 1);
  Level r{100, 77, 33, {9, 8, 7, 6}, 4, 2};
  for (u32 k = 0; k < 8; k++) r.uses[k] = (u8)(k + 1);
  level(3, 1, r);
  level(3, 2, {200, 90, 40, {10, 10, 10, 10}});
  character(10, "TOP", 99, 0x7FFFFFFF);
  level(10, 99, {0, 999, 999, {1, 1, 1, 1}});
  wr16(Battle_ResultsStep, Results_EveryoneCheck);
  wr16(Battle_InputRoutine, 0x8000 | 45);
  frame(0);
  EXPECT_EQ(rd16(Battle_InputRoutine), 46);
  EXPECT_EQ(rd16(stats(3) + Stats_Level), 2);
  EXPECT_EQ(rd16(stats(3) + Stats_MaxHP), 77);
  EXPECT_EQ(rd16(stats(3) + Stats_MaxTP), 33);
  EXPECT_EQ(rd8(stats(3) + Stats_Stat1), 9);
  EXPECT_EQ(rd8(stats(3) + Stats_Power), 8);
  EXPECT_EQ(rd8(stats(3) + Stats_Agility), 7);
  EXPECT_EQ(rd8(stats(3) + Stats_Dexterity), 6);
  EXPECT_EQ(kit::ram_read(stats(3) + Stats_Techniques, 3), (std::vector<u8>{7, 4, 0}));
  EXPECT_EQ(kit::ram_read(stats(3) + Stats_Skills, 3), (std::vector<u8>{1, 2, 0}));
  for (u32 k = 0; k < 8; k++) {
    EXPECT_EQ(rd8(stats(3) + Stats_SkillUses + 2 * k), k + 1) << k;
    EXPECT_EQ(rd8(stats(3) + Stats_SkillUses + 2 * k + 1), k + 1) << k;
  }
  EXPECT_EQ(rd16(stats(10) + Stats_Level), 99);
  EXPECT_EQ(rd16(stats(10) + Stats_MaxHP), 40);
  EXPECT_EQ(rd16(stats(2) + Stats_Level), 1) << "below its threshold";
}

// The whole chain after a won battle from input routine 45 to the field:
// a level-up, an android's recovery, the music handover and game mode 8,
// with the fade and the plane clear doubled.
TEST_F(Results, ChainFromTheResultsToTheFieldMap) {
  bkit::trace<0x04223E, 0x0415DC>();
  bkit::party({0, 1});
  character(0, "FEDU", 1, 150);
  level(0, 1, {100, 40, 10, {6, 5, 5, 5}});
  character(1, "SEVU", 1, 0);
  bkit::party_fighter(1, 0);
  bkit::party_fighter(2, 1);
  wr8(stats(1) + Stats_Status, Status_Down2);
  wr8(Battle_EndState64, 0xFF);
  wr16(Game_Mode, 0x14);
  std::vector<u16> routines;
  for (int i = 0; i < 40 && rd16(Game_Mode) != 8; i++) {
    u16 r = rd16(Battle_InputRoutine) & 0x7FFF;
    if (routines.empty() || routines.back() != r) routines.push_back(r);
    frame(i % 2 ? kA : 0);
  }
  EXPECT_EQ(routines, (std::vector<u16>{45, 46, 47}));
  EXPECT_EQ(rd16(Game_Mode), 8);
  EXPECT_EQ(rd16(stats(0) + Stats_Level), 2);
  EXPECT_EQ(rd16(stats(1) + Stats_HP), 1);
  EXPECT_EQ(rkit::music_requests, 1);
  EXPECT_EQ(rkit::line1(), "SEVU UP") << "the last window stays until the fade";
  EXPECT_EQ(bkit::Trace::calls, (std::vector<u32>{0x04223E, 0x0415DC}));
}

}  // namespace
