// The tile-swap strikes of the 300 range played frame by frame: the
// enemy's tiles 11-14 animated from its art by the tile list, the strike
// with its hit, the target's damage step, the resting tiles copied back
// and the sprite let go six steps later.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/bank300/bank300_kit.h"

namespace {

using b64kit::Frame;
using b300::Obj;

constexpr u16 kSwap = 300, kStream = 304;

class TileSwap : public b300::Bank300Test {
 protected:
  void SetUp() override {
    Bank300Test::SetUp();
    enter(kSwap, 0x016730);
    enter(kStream, 0x0168F8);
    types.add(ObjType_RepeatSound2284, &bodykit::passive, "2284");
    install();
    strike_lists();
  }
};

struct Case {
  const char* name;
  u16 code;
  int hit;           // the frame the target is struck (routine 5)
  u16 countdown;     // its reaction's length
  u8 strike_sound;   // requested as the strike shows (0: none)
  bool sound_child;  // the repeated-sound child from slot 32
  int handed, rest, end;
};

class TileSwapAttack : public TileSwap, public testing::WithParamInterface<Case> {};

TEST_P(TileSwapAttack, AnimatesTheTilesStrikesHandsOverAndPutsTheRestingTilesBack) {
  const Case& c = GetParam();
  wr8(Battle_HitShown, 0x02);
  make(c.code).timer(9);  // a timer left by the slot's previous object
  std::vector<bool> holds;  // the enemy sprite held, after each frame
  std::vector<Frame> log = play(b300::kSlot, 100, [&](int) { holds.push_back(held()); });
  ASSERT_EQ(log.back().type, 0);
  EXPECT_EQ(std::count(holds.begin(), holds.end(), true), (long)holds.size() - 1) << "held from the first frame to the last but one";
  EXPECT_EQ(rd8(Battle_HitShown), 0) << "the hit effect is re-armed at the set-up";
  EXPECT_EQ(rd8(Obj(b300::kSlot).addr() + BattleObj_TileHigh), 0x40);

  // The tile list from its first entry, one copy a step (also of an
  // unchanged tile), none in the step the list runs out; the resting
  // tiles once the engine has taken the damage.
  EXPECT_EQ(tile_sends(), (std::vector<std::pair<int, u32>>{
                              {1, 5}, {2, 5}, {3, 7}, {4, 9}, {5, 9}, {6, 9}, {c.rest, 16}}));
  for (const akit::FrameLog& l : frames)
    for (const bkit::Transfer& t : l.dma) {
      EXPECT_EQ(t.dest, b300::kOwnerTiles + 0x160u);
      EXPECT_EQ(t.words, 0x40u);
    }
  EXPECT_EQ(sounds(log, 0xD6), std::vector<int>{1});

  // Hidden through the tile animation, shown for the strike (eight steps),
  // hidden again.
  EXPECT_TRUE(log[6].hidden);
  EXPECT_EQ(log[6].state, 4);
  for (int f = 8; f <= 15; f++) EXPECT_FALSE(log[f - 1].hidden) << f;
  EXPECT_TRUE(log[15].hidden);
  EXPECT_EQ(log[15].state, 8);
  if (c.strike_sound) {
    EXPECT_EQ(sounds(log, c.strike_sound), std::vector<int>{8});
  }

  // The strike: the hit effect, then the target's reaction.
  EXPECT_EQ(b300::hit_effects, std::vector<int>{c.hit});
  EXPECT_EQ(log[c.hit - 2].target_routine, 1);
  EXPECT_EQ(log[c.hit - 1].target_routine, 5);
  EXPECT_EQ(log[c.hit - 1].target_timer, c.countdown);
  const Obj child(32);
  if (c.sound_child) {
    EXPECT_EQ(child.type() & 0x7FFF, ObjType_RepeatSound2284);
    EXPECT_EQ(rd8(child.addr() + RepeatSound_Interval), 4);
    EXPECT_EQ(rd8(child.addr() + RepeatSound_Count), 4);
    EXPECT_EQ(rd8(child.addr() + RepeatSound_Id), 0xB6);
  } else {
    EXPECT_EQ(child.type(), 0);
  }

  // The damage step in the frame the reaction's countdown reaches 0; the
  // sprite held until six steps after the resting copy.
  EXPECT_EQ(first(log, [](const Frame& l) { return l.target_routine == 12; }), c.handed);
  EXPECT_EQ(log[c.handed - 1].damage, 0xFF);
  EXPECT_EQ(log.back().frame, c.end);
  EXPECT_EQ(c.end, c.rest + 6);
  EXPECT_FALSE(held());
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

INSTANTIATE_TEST_SUITE_P(
    Bank300, TileSwapAttack,
    testing::Values(Case{"TileSwap", kSwap, 8, 16, 0, true, 24, 27, 33},
                    Case{"TileStream", kStream, 14, 14, 0xC5, false, 28, 31, 37}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST_F(TileSwap, TheTileListPlaysOnceWhateverTheSlotsLoopCount) {
  // F_025978 keeps no loop count: a count left in the slot changes nothing
  // before the strike.
  for (u8 loops : {0, 3, 0x7F}) {
    SCOPED_TRACE(loops);
    okit::clear_slots(0);
    bkit::Fighter(bodykit::kTarget).routine(1).timer(0);
    wr8(bodykit::kSprite + AnimSlot_Flags, 0);
    make(kSwap).loops(loops);
    play(b300::kSlot, 7);
    EXPECT_EQ(tile_sends().size(), 6u);
    EXPECT_EQ(rd16(Obj(b300::kSlot).addr() + BattleObj_State), 4);
  }
}

}  // namespace
