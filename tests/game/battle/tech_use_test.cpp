// The Technique command driven frame by frame, a fake animation object
// writing the member's step word: the TP paid or the use refused, the name
// window, art, cast and launch on their frames, the attack, effect, sealed
// and per-target result paths to their ends, the victory case; and the
// range handlers and colours the use places the member with.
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

constexpr u8 kId = 5, kCost = 10;
constexpr u16 kRoutine = 0x0006;
constexpr u16 kCastTypes[3] = {0x04C0, 0x04C4, 0x04C8};
constexpr u16 kDuvoObject = 0x0410;
constexpr u32 kSlot2 = Battle_ObjectSlots + 2 * BattleObj_Size;
constexpr u32 kSlot7 = Battle_ObjectSlots + 7 * BattleObj_Size;

using Cue = ukit::ArtCues<ukit::kLoadPLC1>;

class TechUse : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    pkit::tables(cart);
    ukit::tech_steps(cart);
    ukit::install_doubles();
    Cue::seen.clear();
    m68k_set_double(ukit::kLoadPLC1, &Cue::load);
    // Technique kId: cost kCost, range code 1 (the member stays); its
    // launcher is the game's Duvo launcher, its colours set 2.
    cart.b(TechData + 8 * kId + Tech_Cost, {kCost}).b(TechData + 8 * kId + Ability_Range, {0x01});
    ukit::range_handlers(cart);
    cart.w(CharTech_LauncherTbl + 2 * (kId - 1), (u16)(0x0093FC - CharTech_LauncherTbl));
    cart.words(CharTech_CastObjTbl, {kCastTypes[0], kCastTypes[1], kCastTypes[2]});
    cart.b(CharTech_ColourIdxTbl + kId - 1, {2});
    cart.words(CharTech_ColourSets + 16, {0x0AA, 0x0BB, 0x0CC, 0x0DD});
    cart.l(pkit::kArtRecord + FigureArt_TechPose, ukit::kTechPoseMap);
    pkit::map(ukit::kTechPoseMap, 0x3000);
    bkit::party({0});
    pkit::member(1, 0).routine(kRoutine).x(0x120);
    Stats::character(0).tp(20, 50);
    bkit::enemy_fighter(6).x(0x100);
    bkit::Vars::action(1, 1, 6, Cmd_Technique, kId);
    Vars::input_routine(0x8020);
    Vars::routine(0x0005);
    wr16(Battle_WindowSize, 0);
  }
  using Vars = bkit::Vars;
  u16 tp() { return rd16(Stats::character(0).addr() + Stats_TP); }
  // Plays the use; the handshake and the damage flags are cleared three
  // frames after they were set.
  int play(std::vector<AnimWrite> anim) {
    int handshake = 0, damage = 0;
    return ukit::play(F_0090FC, std::move(anim), [&](int f) {
      if (rd8(Battle_Handshake) && !handshake) handshake = f;
      if (handshake && f >= handshake + 3) wr8(Battle_Handshake, 0), handshake = 0;
      if (rd8(Battle_DamageFlags) && !damage) damage = f;
      if (damage && f >= damage + 3) wr8(Battle_DamageFlags, 0), damage = 0;
    });
  }
};

TEST_F(TechUse, TheTpCostIsChargedOnlyWhenTheTpSuffice) {
  struct Case {
    u16 tp;
    u8 cost;
    u32 charged;
    u16 left;
  };
  for (const Case& c : {Case{20, 10, 10, 10}, Case{10, 10, 10, 0}, Case{9, 10, 0, 9}, Case{5, 0, 0, 5},
                        Case{0x0100, 0xFF, 0xFF, 1}}) {
    SCOPED_TRACE(c.tp * 1000 + c.cost);
    cart.b(TechData + 8 * kId + Tech_Cost, {c.cost});
    Stats::character(0).tp(c.tp, 300);
    A4 = kMember;
    D0 = 0x12340000 | kId;
    D1 = 0xFFFFFFFF;
    A0 = 0x00C0FFEE;
    const M68kState before = m68k;
    kit::call_routine(F_009178);
    EXPECT_EQ(D1, c.charged);
    EXPECT_EQ(tp(), c.left);
    EXPECT_EQ(D0, 0x12340000u | (kId * 8));
    kit::expect_regs_kept(before, "d0 d1");
  }
}

TEST_F(TechUse, AnAttackTechniqueRunsToTheTargetsDamageAndEndsWithRoutine3) {
  const int frames = play({{4, 5, 5, 20}, {6, 10, 7}});
  EXPECT_EQ(tp(), 20 - kCost);
  EXPECT_EQ(ukit::member_routine(), 3);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_ActionShown);
  // The cast object from slot 2 and the launcher's object from slot 7,
  // both owned by the member.
  EXPECT_EQ(rd16(kSlot2 + BattleObj_Type), kCastTypes[0]);
  EXPECT_EQ(rd32(kSlot2 + BattleObj_Owner), kMember);
  EXPECT_EQ(rd16(kSlot7 + BattleObj_Type), kDuvoObject);
  EXPECT_EQ(rd32(kSlot7 + BattleObj_Owner), kMember);
  // The target reacted for the object's countdown, then took its damage.
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Routine), 12);
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Timer), 20);
  EXPECT_EQ(Seen::count(ukit::kHitResults), 1);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0) << "cleared by the opened name window";
  EXPECT_LT(frames, 200);
}

TEST_F(TechUse, TheNameWindowArtCastAndLaunchComeOnTheirFrames) {
  struct Case {
    u8 kind;
    int launch;
  };
  for (const Case& c : {Case{0, 42}, Case{1, 60}, Case{2, 60}}) {
    SCOPED_TRACE(c.kind);
    Seen::calls.clear();
    Cue::seen.clear();
    for (u32 s = 2; s < 64; s++) wr16(Battle_ObjectSlots + s * BattleObj_Size, 0);
    pkit::member(1, 0).routine(kRoutine);
    Stats::character(0).tp(20, 50);
    cart.b(CharTech_CastKindTbl + kId, {c.kind});
    int cast = -1, launch = -1;
    ukit::play(F_0090FC, {}, [&](int f) {
      if (cast < 0 && rd16(kSlot2) != 0) cast = f;
      if (launch < 0 && rd16(kSlot7) != 0) launch = f;
    }, c.launch + 1);
    EXPECT_EQ(Seen::first_frame(ukit::kNameWindow), 3);
    EXPECT_EQ(Seen::first_frame(ukit::kLoadPLC1), 4);
    EXPECT_EQ(Cue::seen, (std::vector<std::pair<u16, u16>>{{kId + 0x4F, 0x9B80}}));
    EXPECT_EQ(cast, 30);
    EXPECT_EQ(rd16(kSlot2), kCastTypes[c.kind]);
    EXPECT_EQ(launch, c.launch);
    EXPECT_EQ(rd16(kMember + Fighter_Step), 4);
  }
}

TEST_F(TechUse, TheCastDrawsTheTechniquePoseAndTheNameWindowAgain) {
  ukit::play(F_0090FC, {}, [](int) {}, 30);
  // The technique pose's map in member 1's figure buffer, its cells based
  // on the figure's tiles.
  const auto eni = bkit::Unpack::of(bkit::Unpack::Eni);
  ASSERT_FALSE(eni.empty());
  EXPECT_EQ(eni.back().data, ukit::kTechPoseMap);
  EXPECT_EQ(eni.back().d0, (u32)(0xE000 + (pkit::kVram >> 5)));
  EXPECT_EQ(rd16(Battle_FigureMapBufs), 0x3000);
  EXPECT_EQ(Seen::first_frame(ukit::kRedrawName), 30);
  // The technique's colours went to palette line 2, colours 10-13.
  EXPECT_EQ(rd16(Palette_AbilityColours), 0x0AA);
  EXPECT_EQ(rd16(Palette_AbilityColours + 6), 0x0DD);
}

TEST_F(TechUse, AnEffectTechniqueShowsItsMessageAndEndsWithRoutine4) {
  int message = 0;
  ukit::play(F_0090FC, {{4, 3, 11}}, [&](int f) {
    if (!message && rd16(Battle_InputRoutine) == InputRoutine_EffectMessage) message = f;
    if (message && f >= message + 4) wr8(Battle_Handshake, 0);
  });
  EXPECT_GT(message, 0);
  EXPECT_EQ(ukit::member_routine(), 4);
  EXPECT_EQ(rd16(Battle_Routine), 0x0012);
  EXPECT_EQ(Seen::count(ukit::kClearBand), 1);
  EXPECT_EQ(Seen::count(ukit::kCopyRows), 1);
  EXPECT_EQ(Seen::count(ukit::kHitResults), 0);
  EXPECT_EQ(tp(), 20 - kCost);
}

TEST_F(TechUse, StepTenComputesTheEffectOnTheWayToTheMessage) {
  Seen::range = 4;
  int message = 0;
  ukit::play(F_0090FC, {{4, 1, 10}}, [&](int f) {
    if (!message && rd8(Battle_Handshake)) message = f;
    if (message && f >= message + 2) wr8(Battle_Handshake, 0);
  });
  EXPECT_EQ(Seen::count(ukit::kTechEffect), 1);
  EXPECT_EQ(ukit::member_routine(), 4);
  EXPECT_EQ(rd16(Battle_Routine), 0x0012);
}

TEST_F(TechUse, StepFourteenEndsAtOnceForOneOrAllElseShowsEachResult) {
  struct Case {
    u8 range;
    int result_frames;
    int calls;
  };
  for (const Case& c : {Case{1, 0, 0}, Case{2, 0, 0}, Case{3, 3, 3}, Case{9, 1, 1}}) {
    SCOPED_TRACE(c.range);
    Seen::calls.clear();
    pkit::member(1, 0).routine(kRoutine);
    Stats::character(0).tp(20, 50);
    wr8(Battle_RangeCode, c.range);
    Seen::result_frames = c.result_frames;
    ukit::play(F_0090FC, {{4, 1, 14}}, [](int) {});
    EXPECT_EQ(Seen::count(ukit::kResults), c.calls);
    EXPECT_EQ(ukit::member_routine(), 4);
    EXPECT_EQ(rd16(Battle_InputRoutine), InputRoutine_EffectMessage);
    EXPECT_EQ(rd8(Battle_Handshake), 0xFF) << "the message still runs";
    EXPECT_EQ(rd16(Battle_Routine), 0x0012);
  }
}

TEST_F(TechUse, ASealedMemberPaysShowsTheNameAndEndsWithoutALaunch) {
  Stats::character(0).status(Status_Sealed);
  const int frames = ukit::play(F_0090FC, {}, [](int) {});
  EXPECT_EQ(tp(), 20 - kCost);
  EXPECT_EQ(rd16(kSlot2), 0) << "no cast object";
  EXPECT_EQ(rd16(kSlot7), 0) << "no launch";
  EXPECT_EQ(ukit::member_routine(), 4);
  EXPECT_EQ(rd16(Battle_Routine), 0x0012);
  // The cast on frame 30, 15 frames of the name, then it closes and ends.
  EXPECT_EQ(frames, 30 + 15 + 2);
}

TEST_F(TechUse, AMemberShortOfTpWaits30FramesAndEndsWithTheTpKept) {
  Stats::character(0).tp(kCost - 1, 50);
  const int frames = ukit::play(F_0090FC, {}, [](int) {});
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(tp(), kCost - 1);
  EXPECT_EQ(ukit::member_routine(), 4);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_ActionShown);
  EXPECT_EQ(Seen::routines(), (std::vector<u32>{ukit::kHome})) << "no window, no art";
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x8020);
}

TEST_F(TechUse, WithTheVictoryFlagTheEndLeavesTheBattleAndInputRoutinesAlone) {
  wr8(Battle_EndState68, 0xFF);
  Stats::character(0).status(Status_Sealed);
  ukit::play(F_0090FC, {}, [](int) {});
  EXPECT_EQ(ukit::member_routine(), 4);
  EXPECT_EQ(rd16(Battle_Routine), 0x0005);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x8020);
}

TEST_F(TechUse, TheHitAndDamageStepsTakeTheirTargetsFromTheTargetWord) {
  struct Case {
    u16 target;
    std::vector<u32> slots;
  };
  for (const Case& c : {Case{6, {6}}, Case{3, {3}}, Case{0xFFFF, {6, 7, 8, 9}}}) {
    SCOPED_TRACE(c.target);
    for (u32 n = 2; n <= 9; n++) bkit::Fighter(n).routine(1).timer(0);
    wr16(Battle_Target, c.target);
    pkit::member(1, 0).routine(0x8006).timer(33).w(Fighter_Step, 5);
    A4 = kMember;
    kit::call_routine(F_009848);
    EXPECT_EQ(rd16(kMember + Fighter_Step), 6);
    for (u32 n = 2; n <= 9; n++) {
      const bool hit = std::find(c.slots.begin(), c.slots.end(), n) != c.slots.end();
      EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), hit ? 5 : 1) << n;
      EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Timer), hit ? 33 : 0) << n;
    }
    wr16(kMember + Fighter_Step, 8);
    kit::call_routine(F_009880);
    EXPECT_EQ(rd16(kMember + Fighter_Step), 9);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
    for (u32 n = 2; n <= 9; n++) {
      const bool hit = std::find(c.slots.begin(), c.slots.end(), n) != c.slots.end();
      EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), hit ? 12 : 1) << n;
    }
  }
}

// ---- range handlers ----------------------------------------------------------------

TEST_F(TechUse, TheRangeHandlerIsChosenByTheTechniqueOrSkillRecord) {
  struct Case {
    u8 command;
    u8 tech_range, skill_range;
    u16 step;
    u16 x;          // the member's X after
    u16 target;     // Battle_Target after
    bool others;    // the other members given routine 2
  };
  const u16 kHome1 = 0x120;
  for (const Case& c : {
           Case{Cmd_Technique, 1, 4, 0, 0x0D0, 6, false},  // stays
           Case{Cmd_Technique, 2, 1, 0, kHome1, 0xFFFF, true},  // the party, first step
           Case{Cmd_Technique, 2, 1, 2, kHome1, 6, false},      // the party, at the cast
           Case{Cmd_Attack, 3, 1, 0, 0x100, 6, false},          // at the target
           Case{Cmd_Technique, 4, 1, 0, 0x120, 0xFFFF, false},  // the centre
           Case{Cmd_Skill, 1, 4, 0, 0x120, 0xFFFF, false},      // a skill's record
           Case{Cmd_Item, 4, 3, 0, 0x100, 6, false},
       }) {
    SCOPED_TRACE(c.command * 100 + c.tech_range * 10 + c.skill_range);
    cart.b(TechData + 8 * kId + Ability_Range, {(u8)(0x30 | c.tech_range)});
    cart.b(SkillData + 8 * kId + Ability_Range, {(u8)(0x50 | c.skill_range)});
    wr8(Battle_ActionCommand, c.command);
    wr16(Battle_Target, 6);
    pkit::member(1, 0).routine(kRoutine).x(0x0D0).w(Fighter_AbilityId, kId).w(Fighter_Step, c.step);
    for (u32 n = 2; n <= 5; n++) bkit::Fighter(n).routine(9);
    A4 = kMember;
    kit::call_routine(F_009970);
    EXPECT_EQ(rd16(kMember + Fighter_X), c.x);
    EXPECT_EQ(rd16(Battle_Target), c.target);
    EXPECT_EQ(rd16(kMember + Fighter_Routine), kRoutine);
    for (u32 n = 2; n <= 5; n++) EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), c.others ? 2 : 9) << n;
  }
}

}  // namespace
