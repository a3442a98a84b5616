// The wrecked-engine scene: the fire's chunks, the speaker named in the
// script, the places changed and changed back by character 5 wherever he
// stands, and a party without him.
#include <gtest/gtest.h>

#include "tests/game/story/party_scene_kit.h"

namespace {

using ft::slot;

class WreckageEngine : public ps::PartySceneTest {
 protected:
  void SetUp() override {
    ps::PartySceneTest::SetUp();
    wr8(Map_WidthFG, 31);  // 32 chunks a row
    wr16(Palette_Buf + 2 * 13, 0x0200);
  }
};

TEST_F(WreckageEngine, FireSpreadsOverTwoRowsAndTheEngineBrightens) {
  party_objects({5, 0, 1});
  run(F_06DBE8);
  for (u32 row = 11; row <= 14; row++)
    for (u32 col = 0; col < 32; col++) {
      const bool burnt = (row == 12 || row == 13) && col >= 7 && col <= 22;
      EXPECT_EQ(rd8(Map_LayoutFG + 32 * row + col), burnt ? 0xA6 : 0) << row << "," << col;
    }
  EXPECT_EQ(rec.count("RefreshPlaneFG"), 8);
  EXPECT_EQ(rd16(Palette_Buf + 2 * 13), 0x0A80);
  EXPECT_TRUE(flag_set(EventFlags, 0x40));
  EXPECT_EQ(rd16(Palette_Buf + 2 * 62), 0x0620);
  EXPECT_EQ(rd16(Palette_Buf + 2 * 63), 0x02CE);
  EXPECT_EQ(rd8(Field_MoveSpeed), 1);
  EXPECT_EQ(rd16(Field_ShopNumber), 0);
}

TEST_F(WreckageEngine, ScriptNamesTheFirstMemberWhoIsNeitherSpeakerNorCharacterZero) {
  struct Case {
    std::initializer_list<u8> party;
    u8 named;
  };
  const Case cases[] = {{{5, 0, 3}, 4}, {{0, 5, 2, 3}, 3}, {{5, 0}, 0}};
  for (const Case& c : cases) {
    party_objects(c.party);
    wr8(EventFlags + 8, 0);
    run(F_06DBE8);
    EXPECT_EQ(rd8(ps::kResume + 1), c.named);
  }
}

// Character 5 anywhere but at the front changes places with the leader and
// back; at the front, or absent, nobody walks and the camera stays where
// the fire was.
TEST_F(WreckageEngine, PlacesChangeOnlyWithCharacterFiveBehindTheLeader) {
  struct Case {
    const char* name;
    std::initializer_list<u8> party;
    int object_frames;  // the waits for the leader
    int camera_moves;
  };
  const Case cases[] = {{"second", {0, 5, 1}, 6, 2},
                        {"fourth", {0, 1, 2, 5}, 6, 2},
                        {"leader", {5, 0, 1}, 0, 1},
                        {"absent", {0, 1, 2}, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    wr8(EventFlags + 8, 0);
    party_objects(c.party);
    kit::RamSnapshot before;
    run(F_06DBE8);
    EXPECT_EQ(rec.count("Field_UpdateObjects"), c.object_frames);
    EXPECT_EQ(rec.count("Event_MoveCamera"), c.camera_moves);
    for (u32 n = 0; n < c.party.size(); n++) {
      EXPECT_EQ(x_of(n), 0x0200 + 32 * n) << "everyone back in place";
      EXPECT_EQ(y_of(n), 0x0200);
    }
    auto allowed = scene_cells();
    allowed.push_back({Map_LayoutFG, Map_LayoutFG + 0x1000});
    allowed.push_back({Field_ObjectTable, Field_ObjectTable + 4 * FieldObj_Size});
    expect_changed_only(before, allowed);
  }
}

// The objects' frame in each wait for the leader may leave A1 and A2
// anywhere (the sprite build leaves them in the mapping and the sprite
// table); each walk still moves the leader and character 5, so the pair
// swaps and swaps back, and the member who stepped forward is the one
// turned.
TEST_F(WreckageEngine, PlacesChangeWhateverTheObjectsFrameLeavesInA1AndA2) {
  on_objects = [] {
    A1 = sx16(SpriteTableBuf + 0x100);
    A2 = sx16(SpriteTableBuf);
  };
  party_objects({0, 5, 1});
  kit::RamSnapshot before;
  run(F_06DBE8);
  EXPECT_EQ(rec.count("Field_UpdateObjects"), 6);
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"),
            (std::vector<std::string>{"a4=FFC040 d0=0004", "a4=FFC000 d0=0004"}));
  for (u32 n = 0; n < 3; n++) {
    EXPECT_EQ(x_of(n), 0x0200 + 32 * n) << "everyone back in place";
    EXPECT_EQ(y_of(n), 0x0200);
  }
  auto allowed = scene_cells();
  allowed.push_back({Map_LayoutFG, Map_LayoutFG + 0x1000});
  allowed.push_back({Field_ObjectTable, Field_ObjectTable + 4 * FieldObj_Size});
  expect_changed_only(before, allowed);
}

TEST_F(WreckageEngine, SeenOnceItOnlySpeaks) {
  party_objects({0, 5});
  wr8(EventFlags + 8, 0x80);
  kit::RamSnapshot before;
  run(F_06DBE8);
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=48"});
  expect_changed_only(before, {{kit::kTestStack - 0x200, kit::kTestStack}});
}

}  // namespace
