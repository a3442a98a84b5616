// The forced battles' own steps: the false chest takes its key item only
// when the party carries it and places the party, the tower of anger's
// figure and leader step by the facing table, and the Dara Zuraz battle
// stops the field's song.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kFakeChest = 0x070B56, kAngerTowerZiri = 0x07148A, kDaraZuraz2 = 0x070976,
              kDElmLars = 0x070AEC;
constexpr u32 kStepTable = 0x071572;

class ForcedBattles : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
  }
};

TEST_F(ForcedBattles, FakeChestTakesTheKeyOnlyWhenCarried) {
  struct Case {
    const char* name;
    std::vector<u8> bag;
    std::vector<u8> after;
  };
  const Case cases[] = {
      {"in the middle", {0x10, 0x8E, 0x20, 0x30}, {0x10, 0x20, 0x30}},
      {"first", {0x8E, 0x20}, {0x20}},
      {"alone", {0x8E}, {}},
      {"twice: the first goes", {0x8E, 0x21, 0x8E}, {0x21, 0x8E}},
      {"not carried", {0x10, 0x20, 0x30}, {0x10, 0x20, 0x30}},
      {"empty bag", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < c.bag.size() ? c.bag[i] : 0);
    for (u32 n = 0; n < 5; n++) {
      object(n, 0x8008, 0x0300 + n, 0x0300 - n);
      wr16(slot(n) + FieldObj_AnimOffset, 0x0C);
    }
    wr8(Map_LoadOptions, 0);
    run_event(0x50, kFakeChest);
    std::vector<u8> want = c.after;
    want.resize(Inventory_Size, 0);
    for (u32 i = 0; i < Inventory_Size; i++) EXPECT_EQ(rd8(Inventory + i), want[i]) << i;
    const std::pair<u16, u16> spots[5] = {
        {0x01E0, 0x0190}, {0x01F0, 0x0190}, {0x01D0, 0x0190}, {0x01F0, 0x01A0}, {0x01D0, 0x01A0}};
    for (u32 n = 0; n < 5; n++) {
      EXPECT_EQ(x_of(n), spots[n].first) << n;
      EXPECT_EQ(y_of(n), spots[n].second) << n;
      EXPECT_EQ(rd16(slot(n) + FieldObj_TargetX), spots[n].first) << n;
      EXPECT_EQ(rd16(slot(n) + FieldObj_TargetY), spots[n].second) << n;
      EXPECT_EQ(rd16(slot(n) + FieldObj_AnimOffset), 0) << n;
    }
    EXPECT_EQ(rd8(Field_BattleRequest), 0x0F);
    EXPECT_EQ(rd16(Game_Mode), 0x10);
  }
}

// Ziri (slot 12) turns to the leader and steps 8 frames by the table's
// steps for her new facing, the leader is pushed back 16 frames against
// its own facing, Ziri steps again; the leader then stands on its battle
// spot facing up, its targets and the other members as they were.
TEST_F(ForcedBattles, AngerTowerZiriStepsByTheFacingTable) {
  // Steps per facing / 2: facing 0 up (0, -1), 4 down (0, 2), 8 left (-3, 0),
  // 0x0C right (1, 1): different in each entry and each axis.
  cart.b(kStepTable, {0x00, 0xFF, 0x00, 0x02, 0xFD, 0x00, 0x01, 0x01});
  object(0, 0x8008, 0x0200, 0x0240);
  wr16(slot(0) + FieldObj_AnimOffset, 4);  // down: Ziri faces up
  object(1, 0x800C, 0x0200, 0x0220);
  object(12, 0x8194, 0x0200, 0x0280);
  kit::RamSnapshot before;
  run_event(0x51, kAngerTowerZiri);
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC300 d0=0000"});
  EXPECT_EQ(rec.regs_of("MoveByVelocity"),
            (std::vector<std::string>{"a4=FFC300 d0=00000000 d1=FFFF0000 d2=0007",
                                      "a4=FFC000 d0=00000000 d1=FFFE0000 d2=000F",
                                      "a4=FFC300 d0=00000000 d1=FFFF0000 d2=0007"}));
  EXPECT_EQ(y_of(12), 0x0280 - 16);
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=07"});
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue2"), std::vector<std::string>{"d0=08"});
  EXPECT_EQ(x_of(0), 0x01F0);
  EXPECT_EQ(y_of(0), 0x01F0);
  EXPECT_EQ(rd16(slot(0) + FieldObj_AnimOffset), 0);
  EXPECT_EQ(rd16(slot(0) + FieldObj_TargetX), 0x0200) << "the targets stay";
  EXPECT_EQ(rd16(slot(0) + FieldObj_TargetY), 0x0240);
  EXPECT_EQ(y_of(1), 0x0220);
  EXPECT_TRUE(flag_set(EventFlags, 0xE4));
  EXPECT_EQ(rd8(Field_BattleRequest), 0x18);
  EXPECT_EQ(rd8(Map_LoadOptions) & 0x08, 0x08);
}

// The leader's push takes the steps of its own facing, reversed.
TEST_F(ForcedBattles, AngerTowerLeaderPushedAgainstItsFacing) {
  cart.b(kStepTable, {0x00, 0xFF, 0x00, 0x02, 0xFD, 0x00, 0x01, 0x01});
  const std::pair<u16, const char*> cases[] = {
      {0, "a4=FFC000 d0=00000000 d1=00010000 d2=000F"},
      {8, "a4=FFC000 d0=00030000 d1=00000000 d2=000F"},
      {0x0C, "a4=FFC000 d0=FFFF0000 d1=FFFF0000 d2=000F"},
  };
  for (auto [facing, want] : cases) {
    SCOPED_TRACE(facing);
    rec.clear();
    object(0, 0x8008, 0x0200, 0x0240);
    wr16(slot(0) + FieldObj_AnimOffset, facing);
    object(12, 0x8194, 0x0200, 0x0280);
    run_event(0x51, kAngerTowerZiri);
    ASSERT_EQ(rec.count("MoveByVelocity"), 3);
    EXPECT_EQ(rec.regs_of("MoveByVelocity")[1], want);
  }
}

// Only the Dara Zuraz battle stops the field's song for the map load after
// it.
TEST_F(ForcedBattles, DaraZurazStopsTheFieldSong) {
  for (auto [routine, song] : {std::pair{kDaraZuraz2, 0xFE}, {kDElmLars, 0x91}}) {
    wr8(Field_MusicID, 0x91);
    run_event(0x52, routine);
    EXPECT_EQ(rd8(Field_MusicID), song);
  }
}

}  // namespace
