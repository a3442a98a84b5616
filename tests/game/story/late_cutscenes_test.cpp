// The air castle, the second Dara Zuraz fight and the bishop's cutscenes:
// the flights and the maps they land on, the music each leaves, the
// dialogue blocks and windows, and the hand-over to the spaceship.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/late_story_kit.h"

namespace {

using st::slot;

class LateCutscenes : public lk::LateStoryTest {
 protected:
  void SetUp() override {
    lk::LateStoryTest::SetUp();
    party_with_objects({0, 1, 2, 9});
    wr8(Field_MusicID, 0x77);
  }
};

TEST_F(LateCutscenes, AirCastleSetsItsFlagBeforeTheSpaceshipTakesOver) {
  bool flag_at_handover = false;
  rec.on(lk::at::InsideSpaceship, "InsideSpaceship", "", [&] {
    flag_at_handover = flag_set(EventFlags, 0x99);
    D0 = 1;
    flags_move32(D0);
  });
  std::vector<u8> mode;
  rec.on(st::at::Event_GetAndRunDialogue5, "Event_GetAndRunDialogue5", "d0.b",
         [&] { mode.push_back(rd8(Text_CutsceneMode)); }, 1);
  run_cutscene(6, 0x077A2E);

  EXPECT_EQ(rec.regs_of("Panel_Create"), std::vector<std::string>{"d0=018A"});
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue5"), std::vector<std::string>{"d0=18"});
  EXPECT_EQ(mode, std::vector<u8>{1});
  EXPECT_TRUE(flag_at_handover);
  EXPECT_EQ(rec.names_of({"InsideSpaceship"}).size(), 1u);
  EXPECT_FALSE(answered_reload());  // the spaceship's answer stands
}

TEST_F(LateCutscenes, ZuzerezDefeatedFliesToTheSecondWorldAndSpeaksFromAnotherBlock) {
  std::vector<std::string> field_dialogue;
  rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b", [&] {
    char b[48];
    std::snprintf(b, sizeof b, "d0=%08X mode %d loads %zu", D0, rd8(Text_CutsceneMode), loads.size());
    field_dialogue.push_back(b);
  }, 1);
  wr8(Text_CutsceneMode, 1);
  wr16(Text_Resume_Ptr, 0x3456);
  run_cutscene(1, 0x077A68);

  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].destination, 1);
  EXPECT_EQ(flights[0].first_used_slot, -1);  // all 64 slots cleared first
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], (ck::MapLoad{0x0162FFFF, {4, 4, 0x004E, 0x002C}, false, "00010209FF"}));
  EXPECT_EQ(rec.regs_of("Event_RunDialogue5"), std::vector<std::string>{"a0=FF3456"});
  EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"),
            (std::vector<std::string>{"d0=001EF130", "d0=001FA480"}));
  EXPECT_EQ(field_dialogue, std::vector<std::string>{"d0=00000039 mode 0 loads 1"});
  // The dialogue block is unpacked after the map load, which brings the
  // map's own block.
  EXPECT_EQ(rec.names_of({"RefreshMap", "DialogueTreesToRAM", "Event_GetAndRunDialogue"}),
            (std::vector<std::string>{"RefreshMap", "DialogueTreesToRAM", "Event_GetAndRunDialogue",
                                      "DialogueTreesToRAM"}));
  EXPECT_EQ(sounds, (std::vector<u8>{0xAD, 0xAD, 0xAD, 0x99, 0x93}));
  EXPECT_EQ(rd8(Field_MusicID), 0x93);
  EXPECT_FALSE(answered_reload());
}

TEST_F(LateCutscenes, SecondDaraZurazRumblesFadesTheMusicAndReturnsToTheOverworld) {
  run_cutscene(3, 0x077BDA);

  EXPECT_EQ(sounds, (std::vector<u8>{0xAD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0x9D, 0xAD, 0xA9, 0xFB, 0x9D}));
  EXPECT_EQ(rec.regs_of("Panel_Create"),
            (std::vector<std::string>{"d0=010E", "d0=010F", "d0=0110", "d0=0116", "d0=00A8"}));
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue3"), std::vector<std::string>{"d0=3B"});
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], (ck::MapLoad{0x0001FFFF, {0, 0, 0x0174, 0x000E}, false, "000102FFFF"}));
  EXPECT_EQ(rd8(Field_MusicID), 0x9D);
  EXPECT_TRUE(flag_set(EventFlags, 0xA1));
  EXPECT_TRUE(flights.empty());
  EXPECT_TRUE(answered_reload());
}

TEST_F(LateCutscenes, BishopWalksTheLeaderAfterTheFadeInAndResetsTheMapPalette) {
  rec.on(st::at::RefreshMap, "RefreshMap", "", [this] {
    refresh_map();
    wr32(Map_SectionPtrs, 0x00123450);
  });
  run_cutscene(2, 0x077DC6);

  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].destination, 0);
  EXPECT_EQ(flights[0].first_used_slot, -1);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], (ck::MapLoad{0x00BFFFFF, {0, 0, 0x003C, 0x0026}, false, "00010209FF"}));
  EXPECT_EQ(rec.names_of({"SpaceView", "RefreshMap", "Pal_FadeIn", "Event_MoveCharacter",
                          "DialogueTreesToRAM", "Event_GetAndRunDialogue", "MapPalette"}),
            (std::vector<std::string>{"Event_GetAndRunDialogue", "SpaceView", "RefreshMap", "Pal_FadeIn",
                                      "Event_MoveCharacter", "DialogueTreesToRAM",
                                      "Event_GetAndRunDialogue", "MapPalette"}));
  EXPECT_EQ(rec.regs_of("Event_MoveCharacter"), std::vector<std::string>{"a4=FFC000 d0=01E0 d1=0170"});
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), (std::vector<std::string>{"d0=33", "d0=17"}));
  EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), std::vector<std::string>{"d0=001FAAC0"});
  EXPECT_EQ(rec.regs_of("MapPalette"), std::vector<std::string>{"a0=123450"});
  EXPECT_EQ(sounds, (std::vector<u8>{0x9B, 0x89}));
  EXPECT_EQ(rd8(Field_MusicID), 0x77);  // the song is requested, not recorded
  EXPECT_TRUE(flag_set(EventFlags, 0x9D));
  EXPECT_TRUE(flag_set(EventFlags, 0xC0));
  EXPECT_FALSE(answered_reload());
}

}  // namespace
