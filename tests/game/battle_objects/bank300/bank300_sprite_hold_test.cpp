// The plain strike of the 300 range played frame by frame, and what it
// shares with the tile-swap strikes: the wait for the enemy sprite's first
// frame, the hit at the strike's fourth picture, the strike list played as
// often as the loop count an earlier object left in the slot says, and the
// state tables. With the range's routine of a type code without behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/battle_objects/bank300/bank300_kit.h"

namespace {

using b64kit::Frame;
using b300::Obj;

constexpr u16 kSwap = 300, kStream = 304, kPlain = 308, kEarlier = 312;

// An earlier object of the slot: it leaves its loop count behind and ends.
u8 earlier_loops = 0;
u32 earlier_object() {
  wr8(A4 + BattleObj_Loops, earlier_loops);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// What a state table's entry past the listed states leads to.
u32 reached = 0;
u32 state_table_entry() {
  reached = 1;
  return RTS();
}

class SpriteHold : public b300::Bank300Test {
 protected:
  void SetUp() override {
    Bank300Test::SetUp();
    enter(kSwap, 0x016730);
    enter(kStream, 0x0168F8);
    enter(kPlain, 0x016C04);
    types.add(ObjType_RepeatSound2284, &bodykit::passive, "2284")
        .add(kEarlier, &earlier_object, "earlier")
        .routine(PlainStrike_StateTbl + 12, &state_table_entry)
        .routine(TileStream_StateTbl + 12, &state_table_entry);
    install();
    strike_lists();
  }
  // A fresh play: free slots, the target at rest, the sprite let go.
  void restage() {
    okit::clear_slots(0);
    okit::TurnFlow::reset();
    okit::TurnFlow::clear_damage_after(3);
    bkit::Fighter(bodykit::kTarget).routine(1).timer(0);
    wr8(bodykit::kSprite + AnimSlot_Flags, 0);
    wr8(Battle_DamageFlags, 0);
    b300::hit_effects.clear();
  }
  // The frames in which the target was (again) sent into its reaction.
  static std::vector<int> strikes(const std::vector<Frame>& log) {
    std::vector<int> out;
    u16 before = 0;
    for (const Frame& l : log) {
      if (l.target_routine == 5 && l.target_timer > before) out.push_back(l.frame);
      before = l.target_timer;
    }
    return out;
  }
};

TEST_F(SpriteHold, PlainStrikeHitsAStepAfterTheFourthPictureAndLetsGoAtTheEngine) {
  wr8(Battle_HitShown, 0x02);
  make(kPlain);
  std::vector<bool> holds;  // the enemy sprite held, after each frame
  std::vector<Frame> log = play(b300::kSlot, 100, [&](int) { holds.push_back(held()); });
  ASSERT_EQ(log.back().type, 0);
  EXPECT_EQ(std::count(holds.begin(), holds.end(), true), (long)holds.size() - 1) << "held from the first frame to the last but one";
  EXPECT_EQ(rd8(Battle_HitShown), 0x02) << "no hit effect of its own to re-arm";
  EXPECT_EQ(rd8(Obj(b300::kSlot).addr() + BattleObj_TileHigh), 0x40);
  EXPECT_TRUE(tile_sends().empty());
  // Caught at once with sound 0xC5 and shown for the strike's nine steps;
  // the fourth picture shows in frame 7, the target is struck in frame 8,
  // without the hit effect.
  EXPECT_EQ(sounds(log, 0xC5), std::vector<int>{1});
  for (int f = 1; f <= 8; f++) EXPECT_FALSE(log[f - 1].hidden) << f;
  EXPECT_EQ(log[6].mapping, 0x2E0030u);
  EXPECT_EQ(strikes(log), std::vector<int>{8});
  EXPECT_EQ(log[7].target_timer, 14);
  EXPECT_TRUE(b300::hit_effects.empty());
  // The list's end hides it and goes on into the hand-over in the same
  // step; the damage step when the reaction ends, the end once the engine
  // has cleared Battle_DamageFlags.
  EXPECT_TRUE(log[8].hidden);
  EXPECT_EQ(log[8].state, 4);
  EXPECT_EQ(first(log, [](const Frame& l) { return l.target_routine == 12; }), 22);
  EXPECT_TRUE(log[23].damage == 0xFF);
  EXPECT_EQ(log.back().frame, 25);
  EXPECT_FALSE(held());
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

struct WaitCase {
  const char* name;
  u16 code;
  u8 sound;
  u32 list_while_waiting;  // + 8 at the end of each waiting step
};

class SpriteHoldWait : public SpriteHold, public testing::WithParamInterface<WaitCase> {};

TEST_P(SpriteHoldWait, WaitsHiddenUntilTheEnemySpriteShowsItsFirstFrame) {
  const WaitCase& c = GetParam();
  sprite_frame(2);
  make(c.code);
  std::vector<u32> lists;
  std::vector<Frame> log = play(b300::kSlot, 7, [&](int f) {
    lists.push_back(rd32(Obj(b300::kSlot).addr() + BattleObj_Script));
    Obj(b300::kSlot).script(0);
    if (f == 5) sprite_frame(0);
  });
  for (int f = 1; f <= 5; f++) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(log[f - 1].hidden);
    EXPECT_EQ(log[f - 1].sound, 0);
    EXPECT_EQ(lists[f - 1], c.list_while_waiting);
  }
  EXPECT_TRUE(tile_sends().empty() || tile_sends().front().first == 6);
  EXPECT_EQ(log[4].target_routine, 1);
  EXPECT_EQ(sounds(log, c.sound), std::vector<int>{6});
  EXPECT_TRUE(held());
}

INSTANTIATE_TEST_SUITE_P(
    Bank300, SpriteHoldWait,
    testing::Values(WaitCase{"TileSwap", kSwap, 0xD6, TileSwap_TileList},
                    WaitCase{"TileStream", kStream, 0xD6, TileSwap_TileList},
                    WaitCase{"Plain", kPlain, 0xC5, 0}),
    [](const testing::TestParamInfo<WaitCase>& i) { return std::string(i.param.name); });

TEST_F(SpriteHold, AStrikeListOfThreePicturesNeverHitsAndHandsOverAtOnce) {
  strike_lists(3);
  struct Case {
    u16 code;
    int handed;  // the first step after the list's end (the same for the plain strike)
  };
  for (const Case& c : {Case{kStream, 15}, Case{kPlain, 7}}) {
    SCOPED_TRACE(c.code);
    restage();
    make(c.code);
    std::vector<Frame> log = play(b300::kSlot, 100);
    ASSERT_EQ(log.back().type, 0);
    EXPECT_TRUE(strikes(log).empty());
    EXPECT_TRUE(b300::hit_effects.empty());
    EXPECT_EQ(first(log, [](const Frame& l) { return l.target_routine == 12; }), c.handed);
  }
}

TEST_F(SpriteHold, TheStrikeListPlaysAsOftenAsTheLoopCountTheSlotsEarlierObjectLeft) {
  // Neither the allocator nor the set-up writes + 5: a count of 2-0x7F
  // plays the four-picture list that many times, any other once; the
  // target is struck once whatever the count.
  struct Case {
    u8 loops;
    int passes;
  };
  struct Routine {
    u16 code;
    int first_shown;  // the strike's first frame
  };
  for (const Routine& r : {Routine{kSwap, 8}, Routine{kStream, 8}, Routine{kPlain, 1}}) {
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{0x80, 1}, Case{0xFF, 1}}) {
      SCOPED_TRACE(testing::Message() << r.code << " loops " << (int)c.loops);
      restage();
      earlier_loops = c.loops;
      make(kEarlier);
      play(b300::kSlot, 1);
      ASSERT_EQ(Obj(b300::kSlot).type(), 0);
      make(r.code);
      std::vector<Frame> log = play(b300::kSlot, 200);
      ASSERT_EQ(log.back().type, 0);
      int shown = 0;
      for (const Frame& l : log) shown += l.hidden ? 0 : 1;
      EXPECT_EQ(shown, 8 * c.passes);
      EXPECT_FALSE(log[r.first_shown - 1].hidden);
      EXPECT_EQ(strikes(log).size(), 1u);
      EXPECT_EQ(rd8(Obj(b300::kSlot).addr() + BattleObj_Loops), 0);
    }
  }
}

// A state the routine does not list: the plain strike and the
// tile-streaming strike go through their state tables, the tile swap stops
// through the fatal path.
TEST_F(SpriteHold, AStateNotListedGoesThroughTheStateTable) {
  struct Case {
    u16 code;
    m68k_func* routine;
    u32 entry;  // 0: the fatal path
  };
  for (const Case& c : {Case{kPlain, F_016C04, PlainStrike_StateTbl + 12},
                        Case{kStream, F_0168F8, TileStream_StateTbl + 12}, Case{kSwap, F_016730, 0}}) {
    SCOPED_TRACE(c.code);
    reached = 0;
    make((u16)(c.code | BattleObj_Initialised)).w(BattleObj_State, 12);
    A4 = Obj(b300::kSlot).addr();
    m68k_func* fn = c.routine;
    if (c.entry) {
      kit::call_routine(fn);
      EXPECT_EQ(reached, 1u);
    } else {
      EXPECT_NE(okit::fatal_report([&] { kit::call_routine(fn); }), "");
    }
  }
}

TEST_F(SpriteHold, TheEmptyEntryChangesNothing) {
  make(kPlain);
  M68kState before;
  std::vector<u32> changed = okit::call_on_object(F_016DFC, b300::kSlot, 1, before);
  EXPECT_TRUE(changed.empty());
  kit::expect_regs_kept(before, "");
  EXPECT_EQ(Obj(b300::kSlot).type(), kPlain);
}

}  // namespace
