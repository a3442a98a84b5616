// The engine glow's colours, character 3 joining as the fifth member, and
// the wand chest: its burst objects, its waits and the battle it asks for.
#include <gtest/gtest.h>

#include "tests/game/story/party_scene_kit.h"

namespace {

using ft::slot;

constexpr u32 kColour12 = Palette_Buf + 2 * (16 + 12), kColour13 = Palette_Buf + 2 * (16 + 13);

class PlateAndWand : public ps::PartySceneTest {
 protected:
  void SetUp() override {
    // Three colours, the end word, then the words that follow the list.
    cart.words(PlateGlow_Colours, {0x0002, 0x0004, 0x0006, 0x8000, 0x0A00, 0x0B00, 0x0C00,
                                   0x0D00, 0x0E00, 0x0F00});
    cart.words(WandBurst_Table, {0x0100, 0x0110, 0x0100, 0xFF80});  // the first record
    ps::PartySceneTest::SetUp();
  }
};

// Colour 12 cycles through the list; colour 13 reads eight entries on from
// it, past the end word into what follows.
TEST_F(PlateAndWand, GlowStepsThroughTheListEveryEightFrames) {
  party_objects({0, 4, 5, 6});
  std::vector<std::pair<u16, u16>> seen;
  rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare",
                 [&] { seen.push_back({rd16(kColour12), rd16(kColour13)}); });
  run(F_06E75A);
  ASSERT_GE(seen.size(), 16u * 8 + 40);
  const u16 list[] = {0x0002, 0x0004, 0x0006};
  const u16 words[] = {0x0002, 0x0004, 0x0006, 0x8000, 0x0A00, 0x0B00, 0x0C00,
                       0x0D00, 0x0E00, 0x0F00, 0x0000, 0x0000};
  for (size_t k = 0; k < 16; k++) {
    for (size_t f = 0; f < 8; f++) {
      EXPECT_EQ(seen[8 * k + f].first, list[k % 3]) << k;
      EXPECT_EQ(seen[8 * k + f].second, words[k % 3 + 8]) << k;
    }
  }
  for (size_t f = 16 * 8; f < 16 * 8 + 40; f++) {
    EXPECT_EQ(seen[f].first, 0x0EC0);
    EXPECT_EQ(seen[f].second, 0x00CE);
  }
  EXPECT_EQ(rec.count("MapPalettes"), 1) << "the map's colours come back";
  EXPECT_TRUE(flag_set(EventFlags, 0x61));
}

TEST_F(PlateAndWand, CharacterThreeJoinsAsTheFifthMember) {
  party_objects({0, 1, 2, 4});
  object(12, 0x8194, 0x03D0, 0x0300);
  const u32 rec3 = CharStats + 3 * 0x80;
  wr16(rec3 + 0x0E, 5);
  wr16(rec3 + 0x10, 90);
  wr16(rec3 + 0x12, 1);
  wr16(rec3 + 0x14, 40);
  run(F_06E930);
  EXPECT_EQ(rd8(Party_Members + 4), 3);
  EXPECT_EQ(rd16(rec3 + 0x0E), 90);
  EXPECT_EQ(rd16(rec3 + 0x12), 40);
  EXPECT_EQ(rd32(rec3 + 0x4C), 0x37003638u);
  EXPECT_EQ(rec.regs_of("UpdateCharModStats"), std::vector<std::string>{"a0=FFF680"});
  EXPECT_EQ(rec.regs_of("UpdateCharElems"), std::vector<std::string>{"a0=FFF680"});
  EXPECT_EQ(type_of(4), 0x0010);
  EXPECT_EQ(rd16(slot(4) + FieldObj_VramTile), 0x0554);
  EXPECT_EQ(type_of(12), 0) << "the map's figure is gone";
  EXPECT_EQ(rec.regs_of("FieldObj_Duzo"), std::vector<std::string>{"a4=FFC100"});
  // He walks up to the leader's row, then behind the fourth member.
  EXPECT_EQ(rec.regs_of("Event_MoveObject"),
            (std::vector<std::string>{"a4=FFC100 d0=03D0 d1=03B0", "a4=FFC100 d0=0250 d1=0200"}));
  EXPECT_EQ(rec.regs_of("Event_AddMacro"), std::vector<std::string>{"d0=03"});
  EXPECT_TRUE(flag_set(EventFlags, 0x62));
  EXPECT_EQ(rd8(Field_MoveSpeed), 1);
}

TEST_F(PlateAndWand, JoiningOnTheLeadersRowSkipsTheFirstWalk) {
  party_objects({0, 1, 2, 4});
  object(12, 0x8194, 0x0300, 0x0200);
  run(F_06E930);
  EXPECT_EQ(rec.count("Event_MoveObject"), 1);
}

class WandChest : public PlateAndWand {
 protected:
  int chest_frames = 0;
  void SetUp() override {
    PlateAndWand::SetUp();
    party_objects({0, 3});
    object(12, 0x81D4, 0x01E0, 0x0180);
    on_objects = [this] {
      const u32 chest = slot(12);
      if (rd16(chest + FieldObj_Type) == 0x81D4 && rd16(chest + FieldObj_AnimOffset) == 4 &&
          ++chest_frames == 3)
        wr16(chest + FieldObj_Type, 0);
      if (rd16(slot(14) + FieldObj_Type) == 0x01FC) wr16(slot(14) + FieldObj_Type, 0);
      if (rd16(chest + FieldObj_Type) == 0x020C) {
        wr16(chest + FieldObj_AnimOffset, 0x0C);
        wr8(chest + FieldObj_Flags, rd8(chest + FieldObj_Flags) | 4);
      }
    };
  }
};

TEST_F(WandChest, BurstObjectsTakeTheirRecordsAndTheBattleFollows) {
  run(F_06EA16);
  const u32 first = slot(14);
  EXPECT_EQ(rd16(first + FieldObj_PosX), 0x0100);
  EXPECT_EQ(rd16(first + FieldObj_PosY), 0x0110);
  EXPECT_EQ(rd32(first + FieldObj_VelX), 0x00010000u);
  EXPECT_EQ(rd32(first + FieldObj_VelY), 0xFFFF8000u) << "a negative speed stays negative";
  for (u32 n = 15; n < 14 + WandBurst_Count; n++) {
    EXPECT_EQ(type_of(n), 0x01FC) << n;
    EXPECT_EQ(rd16(slot(n) + FieldObj_AnimOffset), 4 * (n - 14)) << n;
    EXPECT_EQ(rd16(slot(n) + FieldObj_VramTile), 0x02E6) << n;
  }
  EXPECT_EQ(type_of(14 + WandBurst_Count), 0) << "nothing past the eighteenth";
  EXPECT_EQ(type_of(12), 0x020C);
  EXPECT_EQ(x_of(12), 0x01D8);
  EXPECT_EQ(rec.regs_of("Event_RunDialogue2"), std::vector<std::string>{"a0=FF2100"});
  EXPECT_EQ(rd8(Field_BattleRequest), 5);
  EXPECT_EQ(rd8(Field_RequestFlags) & 0x08, 0x08);
  EXPECT_TRUE(flag_set(EventFlags, 0x69));
}

// The wait before the chest opens: at least 60 frames, longer while the
// chest's bit 1 stays set.
TEST_F(WandChest, WaitsSixtyFramesAndThenForTheChest) {
  struct Case {
    int busy_frames;  // frames bit 1 stays set
    int expected;     // object frames before the chest is told to open
  };
  for (const Case& c : {Case{0, 60}, Case{30, 60}, Case{75, 75}}) {
    int frames = 0, opened_at = -1;
    wr8(slot(12) + FieldObj_Flags, c.busy_frames ? 0x02 : 0);
    wr16(slot(12) + FieldObj_Type, 0x81D4);
    wr16(slot(12) + FieldObj_AnimOffset, 0);
    chest_frames = 0;
    auto chest = on_objects;
    on_objects = [&] {
      if (rd16(slot(12) + FieldObj_AnimOffset) == 4 && opened_at < 0) opened_at = frames;
      if (++frames == c.busy_frames) wr8(slot(12) + FieldObj_Flags, 0);
      chest();
    };
    run(F_06EA16);
    on_objects = chest;
    EXPECT_EQ(opened_at, c.expected) << c.busy_frames;
  }
}

}  // namespace
