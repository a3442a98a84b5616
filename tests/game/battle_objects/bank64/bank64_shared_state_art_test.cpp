// The Neo Whistle's, Seeker's and Sweeper's attacks: the shared states 0
// (the owner's tiles, the repeated sound) and 8 (the damage handshake, the
// tiles back, the owner's sprite let go) around each one's state 4.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/battle_objects/bank64/bank64_owner_art_kit.h"

namespace {

using oart::Frame;
using okit::Obj;

class SharedStateArt : public oart::OwnerArtTest {
 protected:
  void SetUp() override {
    OwnerArtTest::SetUp();
    oart::value_list(cart, WhistleAtk_ArtListStart, {2, 5, 7});
    oart::value_list(cart, WhistleAtk_ArtListEnd, {9, 4});
    bodykit::shared_list(cart, NeowhistleAtk_List, 1, 3);
    bodykit::shared_list(cart, SweeperAtk_List, 2, 2);
    oart::colour_list(cart, SeekerAtk_Colours, 1, {0x0111, 0x0222});
    enter({0x015B04, 0x015CAC, 0x015D74});
  }
  void start(u32 i) {
    object(40, i);
    wr8(bodykit::kSprite + AnimSlot_Flags, 1 << AnimSlotFlag_Hold);  // held by the attack code
  }
};

struct Case {
  const char* name;
  u32 entry;
  u16 countdown;
  u8 sound;           // of state 4 (0: none)
  int state8;         // the frame state 8 begins
  u32 last_mapping;
};

class WhistleAttack : public SharedStateArt, public testing::WithParamInterface<Case> {};

TEST_P(WhistleAttack, PlaysTheTilesStrikesAtState4AndEndsWithTheTilesBackAndTheSpriteFree) {
  const Case& c = GetParam();
  start(c.entry);
  std::vector<bool> held_log;
  std::vector<Frame> log = run(40, 400, [&](int) { held_log.push_back(held()); });
  ASSERT_EQ(log.back().type, 0);
  int last = log.back().frame;
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_X), bodykit::kOwnerX);
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Y), 0xD8);
  // State 0 sends on every frame but its wrap; state 8 on every frame
  // after the engine is done, the wrap included, which sends tile 0.
  EXPECT_EQ(transfers(), (std::vector<std::string>{art(1, 2, 0x200), art(2, 5, 0x200), art(3, 7, 0x200),
                                                   art(last - 2, 9, 0x200), art(last - 1, 4, 0x200),
                                                   art(last, 0, 0x200)}));
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{1});
  // The wrap in frame 4: state 4 and the repeated sound.
  EXPECT_EQ(log[3].state, 4);
  EXPECT_TRUE(log[3].hidden);
  Obj sound(32);
  EXPECT_EQ(sound.type() & 0x7FFF, ObjType_RepeatSound2284);
  EXPECT_EQ(rd8(sound.addr() + RepeatSound_Interval), 4);
  EXPECT_EQ(rd8(sound.addr() + RepeatSound_Count), 4);
  EXPECT_EQ(rd8(sound.addr() + RepeatSound_Id), 0xB6);
  // The strike on state 4's first frame, once.
  EXPECT_FALSE(log[4].hidden);
  EXPECT_EQ(log[4].target_routine, 5);
  EXPECT_EQ(log[4].target_timer, c.countdown);
  if (c.sound) {
    EXPECT_EQ(sound_frames(c.sound), std::vector<int>{5});
  }
  EXPECT_EQ(b64::calls_of("hit7A").size(), c.entry == 0 ? 1u : 0u);
  EXPECT_EQ(log[c.state8 - 2].state, 4);
  EXPECT_EQ(log[c.state8 - 2].mapping, c.last_mapping);
  EXPECT_EQ(log[c.state8 - 1].state, 8);
  EXPECT_TRUE(log[c.state8 - 1].hidden);
  // The damage step when the countdown is over; the end three frames
  // after the engine is done.
  int handed = first(log, [](const Frame& l) { return l.target_routine == 12; });
  EXPECT_EQ(handed, 5 + c.countdown);
  int cleared = first(log, [&](const Frame& l) { return l.frame > handed && l.damage == 0; });
  EXPECT_EQ(last, cleared + 2);
  EXPECT_TRUE(held_log[last - 2]) << "held until the last frame";
  EXPECT_FALSE(held_log[last - 1]);
  EXPECT_EQ(log.back().battle_routine, BattleRoutine_TurnFlow);
  EXPECT_NE(log[last - 2].battle_routine, BattleRoutine_TurnFlow);
}

INSTANTIATE_TEST_SUITE_P(
    Bank64, WhistleAttack,
    testing::Values(Case{"Neowhistle", 0, 16, 0, 8, 0x2E0020}, Case{"Seeker", 1, 18, 0xC5, 8, SeekerAtk_MappingAfter},
                    Case{"Sweeper", 2, 18, 0xCE, 9, 0x2E0010}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST_F(SharedStateArt, NeowhistleReArmsTheHitResultTheOthersLeaveIt) {
  for (u32 i : {0u, 1u, 2u}) {
    SCOPED_TRACE(i);
    restage();
    start(i);
    wr8(Battle_HitShown, 0xFF);
    play(1);
    EXPECT_EQ(rd8(Battle_HitShown), i == 0 ? 0 : 0xFF);
  }
}

TEST_F(SharedStateArt, SeekerLeavesColour8At0CEE) {
  start(1);
  std::vector<u16> colours;
  run(40, 10, [&](int f) {
    if (f >= 5 && f <= 7) colours.push_back(rd16(Palette_Buf + ((bodykit::kOwnerPalette + 16) & 0xFF)));
  });
  EXPECT_EQ(colours, (std::vector<u16>{0x0111, 0x0222, 0x0CEE}));
}

TEST_F(SharedStateArt, State8ResetsItsListEveryFrameUntilTheCountdownIsOver) {
  start(2);
  std::vector<Frame> log = run(40, 400, [](int f) {
    // A list position left over would show in the tiles sent later.
    if (f > 9 && f < 23) wr8(battle_obj_slot(40) + BattleObj_ListFrame, 1);
  });
  ASSERT_EQ(log.back().type, 0);
  std::vector<std::string> t = transfers();
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[3], art(log.back().frame - 2, 9, 0x200)) << "the closing list from its first value";
}

// The state-4 list plays as many times as the slot's byte + 0x05 says:
// these routines leave it as the slot's previous object left it.
TEST_F(SharedStateArt, State4PassesFollowTheLoopByteTheSlotHeld) {
  for (auto [held, passes] : {std::pair<u8, int>{0, 1}, {1, 1}, {2, 2}, {5, 5}, {0x80, 1}, {0xFE, 1}}) {
    SCOPED_TRACE(held);
    restage();
    start(0);
    Obj(40).loops(held);
    int strikes = 0;
    std::vector<Frame> log = run(40, 400, [&](int) {
      u32 t = fighter_slot(bodykit::kTarget);
      if (rd16(t + Fighter_Routine) == 5 && rd16(t + Fighter_Timer) == 16) strikes++;
    });
    EXPECT_EQ(first(log, [](const Frame& l) { return l.state == 8; }), 5 + 3 * passes);
    EXPECT_EQ(strikes, 1);
  }
}

}  // namespace
