// The defeat fade played frame by frame: the seven palette steps towards
// white, the palette objects stopped at the first step (not before), and
// the enemy booked and the battle handed on in frame 116, also where the
// palette steps are quiet.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/attack_kit.h"

namespace {

using bkit::Fighter;
using bkit::Stats;
using okit::Obj;

constexpr u16 kFade = 2244;
constexpr u32 kSlot = 40;

class Bank2240DefeatFade : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    types.game(kFade, 0x033506);
    okit::TurnFlow::use_fighters(cart, types);
    types.install();
    okit::clear_slots(0xAA);
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0);
    bkit::party_fighter(1, 0).routine(4);
    Stats::character(0).status(0);
    bkit::enemy_fighter(6).routine(12);
    Stats::enemy(0).status(0);
    wr16(Battle_EnemyStats + Stats_ExpReward, 0x0030);
    wr16(Battle_EnemyStats + Stats_MoneyReward, 0x0005);
    wr16(Battle_Rewards, 0x0100);
    wr16(Battle_Rewards + 2, 0x0010);
    wr8(Battle_DamageFlags, 0xFF);
    wr16(Battle_Routine, 0x0010);
    wr16(Field_MapNumber, 0x0010);
    wr8(Battle_LargeAnimRunning, 0);
    // Lines 0-3: colours 1-13 black, colours 0, 14 and 15 marked.
    for (u32 c = 0; c < 64; c++) wr16(Palette_Buf + 2 * c, (c % 16 == 0 || c % 16 >= 14) ? 0x0246 : 0);
    for (u32 p = 0; p < PaletteObj_Count; p += 3) wr16(Battle_PaletteObjSlots + PaletteObj_Size * p, 0x22);
    Obj(kSlot).type(kFade).flags(0).owner(fighter_slot(6));
  }
  okit::Types types{cart};

  struct Run {
    std::vector<int> steps;  // frames in which line 0 colour 1 changed
    int palettes_stopped = 0, ended = 0, routine16 = 0;
  };
  static Run play() {
    Run r;
    u16 colour = rd16(Palette_Buf + 2);
    akit::play(
        200, [] { return Obj(kSlot).type() == 0; },
        [&](int f) {
          if (rd16(Palette_Buf + 2) != colour) r.steps.push_back(f), colour = rd16(Palette_Buf + 2);
          if (!r.palettes_stopped && rd16(Battle_PaletteObjSlots) == 0) r.palettes_stopped = f;
          if (!r.routine16 && rd16(Battle_Routine) == 0x0016) r.routine16 = f;
          if (Obj(kSlot).type() == 0) r.ended = f;
        });
    return r;
  }
};

TEST_F(Bank2240DefeatFade, SevenStepsToWhiteThenTheEnemyEndsInFrame116) {
  Run r = play();
  EXPECT_EQ(r.steps, (std::vector<int>{8, 16, 24, 32, 40, 48, 56}));
  EXPECT_EQ(r.palettes_stopped, 8) << "stopped at the first step, not at the set-up";
  for (u32 p = 0; p < PaletteObj_Count; p++) EXPECT_EQ(rd16(Battle_PaletteObjSlots + PaletteObj_Size * p), 0);
  EXPECT_EQ(r.ended, 116);
  EXPECT_EQ(r.routine16, 116);
  for (u32 c = 0; c < 64; c++) {
    u16 want = (c % 16 == 0 || c % 16 >= 14) ? 0x0246 : (c < 48 ? 0x0EEE : 0);
    EXPECT_EQ(rd16(Palette_Buf + 2 * c), want) << "colour " << c;
  }
  // The enemy booked as defeated.
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Class), 0);
  EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Status) & 0x04, 0x04);
  EXPECT_EQ(rd16(Battle_Rewards), 0x0130);
  EXPECT_EQ(rd16(Battle_Rewards + 2), 0x0015);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0) << "nobody else is in a hit routine";
}

TEST_F(Bank2240DefeatFade, QuietPlaceKeepsThePaletteAndTheTiming) {
  wr16(Field_MapNumber, 0x0104);
  wr8(Battle_LargeAnimRunning, 1);
  Run r = play();
  EXPECT_TRUE(r.steps.empty());
  EXPECT_EQ(r.palettes_stopped, 8);
  EXPECT_EQ(r.ended, 116);
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Class), 0);
}

}  // namespace
