// The first-vehicle scene: the party's spots, the overworld it hands over
// to with the party in the vehicle, and the bag exchange in a normal bag, a
// bag without the given item and a full bag; and the reminder's flag.
#include <gtest/gtest.h>

#include "tests/game/story/party_scene_kit.h"

namespace {

using ft::slot;
constexpr u8 kGiven = 0x99, kKey = 0x96;

class FirstVehicle : public ps::PartySceneTest {
 protected:
  void SetUp() override {
    // Spots of characters 0, 4, 5 and 6.
    cart.words(LandCrawler_PartySpots, {0, 0x01D0, 0x0200, 4, 0x01E0, 0x0200, 5, 0x01F0,
                                        0x0200, 6, 0x0200, 0x0210});
    ps::PartySceneTest::SetUp();
    party_objects({0, 4, 5, 6});
    wr32(Party_Money, 0x00012345);
  }
};

TEST_F(FirstVehicle, ExchangesTheItemOnlyWhereTheBagAllows) {
  struct Case {
    const char* name;
    std::vector<u8> bag;       // from the first byte, the rest empty
    std::vector<u8> expected;  // the first bytes afterwards, the rest empty
  };
  std::vector<u8> full(Inventory_Size, 0x10);
  full[7] = kGiven;
  std::vector<u8> full_without(Inventory_Size, 0x10);
  std::vector<u8> full_after = full;
  full_after.erase(full_after.begin() + 7);
  full_after.push_back(kKey);
  const Case cases[] = {
      {"normal", {0x11, kGiven, 0x12}, {0x11, 0x12, kKey}},
      {"given item missing", {0x11, 0x12}, {0x11, 0x12, kKey}},
      {"full bag without the item", full_without, full_without},
      {"full bag with the item", full, full_after},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < c.bag.size() ? c.bag[i] : 0);
    run(F_06DEBE);
    for (u32 i = 0; i < Inventory_Size; i++)
      EXPECT_EQ(rd8(Inventory + i), i < c.expected.size() ? c.expected[i] : 0) << i;
    EXPECT_EQ(rd32(Party_Money), 0x00012345u) << "the byte after the bag";
    EXPECT_TRUE(flag_set(EventFlags, 0x44));
  }
}

TEST_F(FirstVehicle, HandsTheOverworldOverWithThePartyInTheVehicle) {
  wr8(Field_MusicID, 0x81);
  wr8(Map_LoadOptions, 0xFF);
  // The map updates spoil the background step each frame; the drift stays
  // a pixel a frame.
  int drift_steps = 0;
  rec.on(st::at::RunMapUpdates, "RunMapUpdates", "", [] { wr32(Field_CameraDeltaBGX, 0x12345); });
  rec.on(ps::at::UpdateCameraXPosBG, "UpdateCameraXPosBG", "",
         [&] { drift_steps += rd32(Field_CameraDeltaBGX) == 0xFFFF0000u; });
  run(F_06DEBE);
  EXPECT_EQ(rd16(Vehicle_Mode), 1);
  EXPECT_EQ(rd16(Field_MapNumber), 0);
  EXPECT_EQ(rd16(Field_PrevMapNumber), 0x00B7);
  EXPECT_EQ(rd16(MapEntry_X), 0x00E4);
  EXPECT_EQ(rd16(MapEntry_Y), 0x0160);
  EXPECT_EQ(rd8(Map_LoadOptions), 0xF7);
  EXPECT_EQ(rd8(Field_MusicID), 0x8D);
  EXPECT_EQ(sound_count(0x8D), 1);
  EXPECT_EQ(type_of(0), 0x00B0);
  EXPECT_EQ(x_of(0), 0x0720);
  EXPECT_EQ(y_of(0), 0x0B00);
  EXPECT_EQ(rd16(slot(0) + FieldObj_AnimOffset), 4);
  for (u32 n = 1; n < Party_Places; n++) EXPECT_EQ(type_of(n), 0) << n;
  EXPECT_EQ(rd8(Field_MoveSpeed), 1);
  // The members went to their spots before the walk of the leader.
  EXPECT_EQ(rec.regs_of("Event_MoveCharacter"),
            std::vector<std::string>{"a4=FFC000 d0=01E0 d1=0190"});
  EXPECT_EQ(rec.regs_of("NemDecomp_ToRAM"), std::vector<std::string>{"a0=296320 a4=FF0000"});
  EXPECT_EQ(rd16(Palette_Buf + 0x60), 0) << "line 3 from the cartridge's colours";
  // The background drifts a pixel a frame for 360 frames.
  EXPECT_EQ(rec.count("UpdateCameraXPosBG"), 360);
  EXPECT_EQ(drift_steps, 360);
}

TEST_F(FirstVehicle, MemberWithoutASpotEndsTheSceneAfterItsFirstLine) {
  party_objects({0, 4, 7});
  wr8(Inventory, kGiven);
  kit::RamSnapshot before;
  run(F_06DEBE);
  EXPECT_EQ(rec.names(), std::vector<std::string>{"Event_GetAndRunDialogue"});
  // Only the members ahead of it got their spots.
  const u32 o = Field_ObjectTable;
  expect_changed_only(before, {{kit::kTestStack - 0x200, kit::kTestStack},
                               {o + FieldObj_TargetX, o + FieldObj_TargetY + 2},
                               {o + 0x40 + FieldObj_TargetX, o + 0x40 + FieldObj_TargetY + 2}});
  EXPECT_EQ(rd16(slot(1) + FieldObj_TargetX), 0x01E0);
}

TEST_F(FirstVehicle, ReminderShowsItsLineAndSetsItsFlag) {
  run(F_06DEAE);
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=0C"});
  EXPECT_TRUE(flag_set(EventFlags, 0x73));
}

}  // namespace
