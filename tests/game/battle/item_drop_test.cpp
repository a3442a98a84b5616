// The item drop (input routine 32): the roll against the formation's drop
// chance, the bag packed before the full test, the found item stored and
// named, the full-bag message, and the hand-over to the results (input
// routine 45) in the frame step 0 runs. Also a whole won battle from the
// victory window to the results.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/victory_kit.h"

namespace {

using ikit::cell;
using vkit::ch;

class ItemDrop : public vkit::VictoryTest {
 protected:
  // Input routine 32 from its first frame, with the formation's drop.
  void start(u8 chance, u8 item = vkit::kElixir) {
    wr8(Battle_Formation + Formation_DropChance, chance);
    wr8(Battle_Formation + Formation_DropItem, item);
    wr16(Battle_InputRoutine, 32);
  }
  static std::vector<u16> row(u32 column, u32 row, u32 n) {
    std::vector<u16> out;
    for (u32 i = 0; i < n; i++) out.push_back(cell(PlaneABuf, column + i, row));
    return out;
  }
  // Tiles of a text, '_' the blank cell.
  static std::vector<u16> text(const char* s) {
    std::vector<u16> out;
    for (; *s; s++) out.push_back(*s == '_' ? 0xE680 : ch(*s));
    return out;
  }
};

TEST_F(ItemDrop, RollAgainstTheChanceAndTheBag) {
  struct Case {
    const char* what;
    u8 chance;
    u16 draw;
    u32 items;
    bool hole;
    u16 step;
  } cases[] = {
      {"63 under 0x40", 0x40, 63, 0, false, 1},
      {"64 not under 0x40", 0x40, 64, 0, false, 0},
      {"bit 7 of the draw is dropped", 0x40, 0xFFBF, 0, false, 1},
      {"126 under 0x7F", 0x7F, 126, 0, false, 1},
      {"127 not under 0x7F", 0x7F, 127, 0, false, 0},
      {"chance 0x80 never drops", 0x80, 0, 0, false, 0},
      {"chance 0xFF never drops", 0xFF, 0, 0, false, 0},
      {"chance 0 never drops", 0x00, 0, 0, false, 0},
      {"39 items: room", 0x40, 0, 39, false, 1},
      {"40 items: full", 0x40, 0, 40, false, 3},
      {"40 places with a hole: room", 0x40, 0, 40, true, 1},
  };
  for (const Case& c : cases) {
    bag(c.items);
    if (c.hole) wr8(Inventory + 5, 0);
    bkit::Draws::use({c.draw});
    bkit::Draws::count = 0;
    start(c.chance);
    results_calls = 0;
    frame();
    EXPECT_EQ(bkit::Draws::count, 1) << c.what;
    EXPECT_EQ(rd16(Battle_DropStep), c.step) << c.what;
    EXPECT_EQ(results_calls, c.step == 0 ? 1 : 0) << c.what << ": the results in this frame";
    if (c.step == 0) {
      EXPECT_EQ(results_routine, 45) << c.what;
    }
    if (c.hole) {
      EXPECT_EQ(rd8(Inventory + 39), 0) << c.what << ": packed";
    }
    frame();
    EXPECT_EQ(bkit::Draws::count, 1) << c.what << ": one roll";
  }
}

TEST_F(ItemDrop, FoundItemGoesIntoTheBagAndIsNamed) {
  bag(39);
  bkit::Draws::use({0});
  start(0x40);
  frame();
  EXPECT_EQ(frame(ktest::kStart), 0) << "only A, B or C";
  EXPECT_EQ(rd16(Battle_DropStep), 1);
  EXPECT_EQ(frame(ktest::kB), Sound_Confirm);
  EXPECT_EQ(rd16(Battle_DropStep), 2);
  EXPECT_EQ(rd8(Inventory + 39), vkit::kElixir);
  EXPECT_EQ(row(11, 17, 7), text("ELXGOT_"));
  EXPECT_EQ(row(11, 19, 6), text("ELXOK_"));
  EXPECT_EQ(cell(PlaneABuf, 10, 16), 0xE6E9) << "a fresh frame";
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(rd16(Battle_DropStep), 2);
  EXPECT_EQ(frame(ktest::kA), 0) << "no sound on the last press";
  EXPECT_EQ(rd16(Battle_DropStep), 0);
  EXPECT_EQ(results_calls, 0);
  frame();
  EXPECT_EQ(results_calls, 1);
  EXPECT_EQ(results_routine, 45);
}

TEST_F(ItemDrop, AFullBagSaysSoAndOffersTheChoice) {
  bag(40);
  bkit::Draws::use({0});
  start(0x40);
  frame();
  EXPECT_EQ(rd16(Battle_DropStep), 3);
  EXPECT_EQ(frame(ktest::kC), Sound_Confirm);
  EXPECT_EQ(rd16(Battle_DropStep), 4);
  for (u32 i = 0; i < 40; i++) EXPECT_EQ(rd8(Inventory + i), vkit::kPotion) << i;
  EXPECT_EQ(row(11, 17, 8), text("ELXFULL_"));
  EXPECT_EQ(row(11, 19, 5), text("DROP_"));
  frame();
  EXPECT_EQ(full_bag_calls, 1);
}

TEST_F(ItemDrop, InAVehicleTheWindowStandsAtRow10) {
  wr16(Vehicle_Mode, 1);
  bag(0);
  bkit::Draws::use({0});
  start(0x40, vkit::kPotion);
  frame();
  frame(ktest::kA);
  EXPECT_EQ(row(11, 11, 3), text("POT"));
  EXPECT_EQ(rd8(Inventory), vkit::kPotion);
}

// A won battle from input routine 30 to the results: the window, the
// rewards, a drop into a bag with room, and the results in routine 45.
TEST_F(ItemDrop, WonBattleRunsFromTheVictoryToTheResults) {
  bkit::Stats::character(1).status(Status_Down);
  for (u32 id = 0; id < 3; id++) bkit::Stats::character(id).l(Stats_Exp, 500);
  wr32(Party_Money, 100);
  wr16(Battle_Rewards, 75);
  wr16(Battle_Rewards + 2, 40);
  bag(10);
  wr8(Inventory + 3, 0);  // used up in the battle
  wr8(Battle_Formation + Formation_DropChance, 0x20);
  wr8(Battle_Formation + Formation_DropItem, 3);
  bkit::Draws::use({0x9F});  // 0x1F under 0x20
  wr16(Battle_InputRoutine, 30);
  std::vector<u16> routines;
  std::vector<u8> pads = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ktest::kA, 0, 0, ktest::kB, ktest::kA, 0};
  for (u8 pad : pads) {
    frame(pad);
    routines.push_back(rd16(Battle_InputRoutine) & 0x7FFF);
  }
  EXPECT_EQ(routines, (std::vector<u16>{30, 30, 30, 30, 30, 30, 30, 30, 30, 31, 31, 32, 32, 32,
                                        32, 32, 45}));
  EXPECT_EQ(results_calls, 1);
  EXPECT_EQ(rd32(bkit::Stats::character(0).addr() + Stats_Exp), 537u);
  EXPECT_EQ(rd32(bkit::Stats::character(1).addr() + Stats_Exp), 500u);
  EXPECT_EQ(rd32(bkit::Stats::character(2).addr() + Stats_Exp), 537u);
  EXPECT_EQ(rd32(Party_Money), 140u);
  std::vector<u8> want = {1, 1, 1, 1, 1, 1, 1, 1, 1, 3};
  for (u32 i = 0; i < 40; i++) EXPECT_EQ(rd8(Inventory + i), i < want.size() ? want[i] : 0) << i;
}

}  // namespace
