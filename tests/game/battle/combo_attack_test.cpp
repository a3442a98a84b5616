// The combination attack driven through its states by a fake animation
// object writing the member's state word: every participant pays its TP
// or a skill use, the range code 2 aims at the whole enemy side, the art,
// colours and start routine come once, the hit gives its targets routine
// 12, and the end waits for the hit to be shown before handing the turn
// back (the line-scrolled end also scrolling the screen as one again).
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/game/battle/ability_use_kit.h"

namespace {

using bkit::Stats;
using ukit::AnimWrite;
using ukit::kMember;
using ukit::Seen;

constexpr u32 kLoadPLC2 = 0x00B7A0, kStart = 0x00AD58;
constexpr u8 kCombo = 5;
constexpr u8 kTech = 4, kCost = 12, kSkill = 9;
constexpr u16 kColours[4] = {0x0123, 0x0456, 0x0789, 0x0ABC};

using Cue = ukit::ArtCues<kLoadPLC2>;

class ComboAttack : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ukit::install_doubles();
    Cue::seen.clear();
    m68k_set_double(kLoadPLC2, &Cue::load);
    m68k_set_double(kStart, &ukit::noted<kStart>);
    // States: art, start, name window, wait (the object writes 4), hit, end.
    const u32 states[5] = {0x00AC18, 0x00ACB0, 0x00AF6E, 0x00AF72, 0x00B1A6};
    for (u32 i = 0; i < 5; i++) cart.w(ComboStateTbl + 2 * i, (u16)(states[i] - ComboStateTbl));
    cart.w(ComboStateTbl + 10, (u16)(0x00B326 - ComboStateTbl));
    cart.w(ComboRoutineTbl + 2 * (kCombo - 1), (u16)(kStart - ComboRoutineTbl));
    cart.words(ComboPaletteTbl + 8 * kCombo, {kColours[0], kColours[1], kColours[2], kColours[3]});
    cart.b(TechData + 8 * kTech + Tech_Cost, {kCost});
    cart.b(ComboData + ComboData_Size * kCombo + Ability_RangeByte, {0x31});
    bkit::party({0, 1, 2});
    for (u32 n = 1; n <= 3; n++) bkit::party_fighter(n, n - 1).routine(n == 1 ? FighterRoutine_Combo : 4);
    Stats::character(0).tp(30, 50);
    Stats::character(1).b(Stats_Skills + 2, kSkill);
    Stats::character(1).b(Stats_SkillUses + 4, 6);
    Stats::character(2).b(Stats_Skills, kSkill);
    Stats::character(2).b(Stats_SkillUses, 2);
    for (u32 n = 6; n <= 9; n++) bkit::enemy_fighter(n).routine(4);
    bkit::Vars::action(1, 1, 7, 8, kCombo);
    participants({{1, Cmd_Technique, kTech}, {2, Cmd_Skill, kSkill}, {3, 7, kSkill}});
    wr8(Battle_SkillBlows, 0x55);
    bkit::Vars::routine(0x0005);
  }
  struct Participant {
    u16 slot;
    u8 kind, id;
  };
  static void participants(std::vector<Participant> list) {
    wr16(Battle_ComboCount, (u16)list.size());
    u32 at = Battle_ComboMemberList;
    for (const Participant& p : list) {
      wr16(at, p.slot);
      wr8(at + 2, p.kind);
      wr8(at + 3, p.id);
      at += 4;
    }
  }
  // Plays the combination; the hit is shown (the damage byte cleared)
  // `shown_after` frames after it was set.
  static int play(std::vector<AnimWrite> anim, int shown_after = 3) {
    int damage = 0;
    return ukit::play(F_00AB98, std::move(anim), [&](int f) {
      if (rd8(Battle_DamageFlags) && !damage) damage = f;
      if (damage && f >= damage + shown_after) wr8(Battle_DamageFlags, 0), damage = 0;
    });
  }
};

TEST_F(ComboAttack, ACombinationRunsThroughItsStatesAndHandsTheTurnBack) {
  const int frames = play({{3, 3, 4}}, 5);
  // Paid once: the technique's TP, one use of each skill user's skill
  // (kind 7 counts as a skill).
  EXPECT_EQ(rd16(Stats::character(0).addr() + Stats_TP), 30 - kCost);
  EXPECT_EQ(rd8(Stats::character(1).addr() + Stats_SkillUses + 4), 5);
  EXPECT_EQ(rd8(Stats::character(2).addr() + Stats_SkillUses), 1);
  EXPECT_EQ(rd8(Battle_SkillBlows), 0);
  EXPECT_EQ(rd16(kMember + Fighter_AbilityId), kCombo);
  // The art and colours on the first frame, the start routine on the
  // second, then the name window (which moves the state on once open) and
  // the wait until the object writes the hit state.
  EXPECT_EQ(Cue::seen, (std::vector<std::pair<u16, u16>>{{0x16 + kCombo, 0x9B80}}));
  EXPECT_EQ(Seen::first_frame(kLoadPLC2), 1);
  for (u32 c = 0; c < 4; c++) EXPECT_EQ(rd16(Palette_AbilityColours + 2 * c), kColours[c]);
  EXPECT_EQ(Seen::count(kStart), 1);
  EXPECT_EQ(Seen::first_frame(kStart), 2);
  EXPECT_EQ(Seen::first_frame(ukit::kNameWindow), 3);
  // The hit on frame 6 (state 4 written after frame 5), the end once the
  // hit has been shown five frames later.
  EXPECT_EQ(rd16(fighter_slot(7) + Fighter_Routine), 12);
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Routine), 4);
  EXPECT_EQ(frames, 12);
  EXPECT_EQ(ukit::member_routine(), 3);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_ActionShown);
}

TEST_F(ComboAttack, OnlyRangeCode2AimsAtTheWholeEnemySide) {
  for (u8 range = 0; range < 16; range++) {
    SCOPED_TRACE(range);
    cart.b(ComboData + ComboData_Size * kCombo + Ability_RangeByte, {(u8)(0x50 | range)});
    wr16(Battle_Target, 7);
    D0 = 0x12340000 | kCombo;
    A0 = 0x00456789;
    const M68kState before = m68k;
    kit::call_routine(F_00AF74);
    EXPECT_EQ(rd16(Battle_Target), range == 2 ? 0xFFFF : 7);
    kit::expect_regs_kept(before, "");
  }
}

TEST_F(ComboAttack, TheSetUpRunsOnceAndTheFirstStateInTheSameFrame) {
  A4 = kMember;
  kit::call_routine(F_00AB98);
  EXPECT_EQ(rd16(kMember + Fighter_Step), 1) << "state 0 ran";
  EXPECT_EQ(rd16(Stats::character(0).addr() + Stats_TP), 30 - kCost);
  A4 = kMember;
  kit::call_routine(F_00AB98);
  EXPECT_EQ(rd16(Stats::character(0).addr() + Stats_TP), 30 - kCost) << "paid once";
  EXPECT_EQ(rd16(kMember + Fighter_Step), 2);
}

TEST_F(ComboAttack, TheHitReachesTheOneTargetOrEveryEnemySlot) {
  struct Case {
    u16 target;
    std::vector<u32> hit;
  };
  for (const Case& c : {Case{7, {7}}, Case{9, {9}}, Case{2, {2}}, Case{0xFFFF, {6, 7, 8, 9}}}) {
    SCOPED_TRACE(c.target);
    for (u32 n = 1; n <= 9; n++) bkit::Fighter(n).routine(4);
    bkit::Fighter(8).cls(0).routine(0);  // an empty enemy slot
    wr16(Battle_Target, c.target);
    wr16(kMember + Fighter_Step, 4);
    wr8(Battle_DamageFlags, 0);
    A4 = kMember;
    kit::call_routine(F_00B1A6);
    for (u32 n = 1; n <= 9; n++) {
      const bool hit = std::find(c.hit.begin(), c.hit.end(), n) != c.hit.end();
      const u16 before = n == 8 ? 0 : 4;
      EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), hit ? 12 : before) << n;
    }
    EXPECT_EQ(rd16(kMember + Fighter_Step), 5);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  }
}

TEST_F(ComboAttack, TheEndStatesWaitForTheHitToBeShown) {
  constexpr u32 kPort = 0xFF7000;  // stands for the VDP control port in A6
  struct Case {
    const char* name;
    m68k_func* fn;
    u8 damage;
    bool ends;
    u16 port;
  };
  for (const Case& c : {Case{"end, hit shown", F_00B326, 0, true, 0},
                        Case{"end, hit still shown", F_00B326, 0xFF, false, 0},
                        Case{"end, any non-zero byte holds it", F_00B326, 0x01, false, 0},
                        Case{"scrolled end, hit shown", F_00B18A, 0, true, 0x8B00},
                        Case{"scrolled end, hit still shown", F_00B18A, 0xFF, false, 0}}) {
    SCOPED_TRACE(c.name);
    wr16(kPort, 0);
    wr16(kMember + Fighter_Routine, 0x8011);
    wr16(Battle_Routine, 0x0005);
    wr8(Battle_DamageFlags, c.damage);
    A4 = kMember;
    A6 = kPort;
    kit::call_routine(c.fn);
    EXPECT_EQ(rd16(kMember + Fighter_Routine), c.ends ? 3 : 0x8011);
    EXPECT_EQ(rd16(Battle_Routine), c.ends ? BattleRoutine_ActionShown : 0x0005);
    EXPECT_EQ(rd16(kPort), c.port);
  }
}

}  // namespace
