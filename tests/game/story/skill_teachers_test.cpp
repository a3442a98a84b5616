// Zedo's teacher: without Zedo in the party it only talks and turns away;
// with him the light show runs through the fades at their speeds, the
// saved colours coming back at once before each brightening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kPhonon = 0x0722F6;
constexpr u32 kZedoSkill = CharStats + 6 * CharStats_Size + 0x67;

class Phonon : public st::StoryTest {
 protected:
  std::vector<std::string> fades;  // "down 5", "up 2" ...: the fade and its step frames
  std::vector<bool> colours_back;  // at each brightening: Palette_Buf held the kept colours

  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    wr16(Text_Resume_Ptr, 0x2100);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, (u16)(0x0222 + 2 * i));
    for (u32 i = 0; i < 32; i++) wr8(ChestFlags + i, 0xFF);
    for (u32 i = 0; i < 11 * CharStats_Size; i++) wr8(CharStats + i, 0x33);
    rec.on(st::at::FadeToBlack, "FadeToBlack", "", [this] {
      fades.push_back("down " + std::to_string(rd8(Palette_StepDelay)));
      for (u32 i = 0; i < 64; i++) wr16(Palette_Target + 2 * i, rd16(Palette_Buf + 2 * i)), wr16(Palette_Buf + 2 * i, 0);
    });
    rec.on(st::at::FadeFromBlack, "FadeFromBlack", "", [this] {
      fades.push_back("up " + std::to_string(rd8(Palette_StepDelay)));
      bool same = true;
      for (u32 i = 0; i < 64; i++) same &= rd16(Palette_Buf + 2 * i) == (u16)(0x0222 + 2 * i);
      colours_back.push_back(same);
    });
  }
};

TEST_F(Phonon, WithoutZedoTheTeacherTurnsAway) {
  party({0, 1, 2});
  run_event(0x34, kPhonon);
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"),
            (std::vector<std::string>{"a4=FFC3C0 d0=0004", "a4=FFC3C0 d0=0000"}));
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=4F"});
  EXPECT_TRUE(fades.empty());
  EXPECT_EQ(sounds, (std::vector<u8>{0xE1, 0xE1}));
  EXPECT_EQ(rd8(ChestFlags + 0x42 / 8), 0xFF & ~(0x80 >> (0x42 % 8)));
  for (u32 i = 0; i < 11 * CharStats_Size; i++) ASSERT_EQ(rd8(CharStats + i), 0x33) << i;
  for (u32 i = 0; i < 32; i++) EXPECT_EQ(rd8(EventFlags + i), 0);
}

TEST_F(Phonon, WithZedoTheLightShowTeachesHim) {
  party({0, 6});
  run_event(0x34, kPhonon);
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=4E"});
  EXPECT_EQ(fades, (std::vector<std::string>{"down 5", "up 2", "down 0", "up 0"}));
  EXPECT_EQ(colours_back, (std::vector<bool>{true, true}));
  EXPECT_EQ(sounds, (std::vector<u8>{0xE1, 0xCF, 0xCF, 0xCF, 0xC0, 0xCD, 0xCF}));
  // The waits between the sounds: 40, then 40, 15, 10, 30, 60 and 40 frames,
  // then one frame of the field after each return of the colours.
  EXPECT_EQ(rec.regs_of("DoMapUpdateLoop"),
            (std::vector<std::string>{"d0=0027", "d0=0027", "d0=0027", "d0=000E", "d0=0009", "d0=001D",
                                      "d0=003B", "d0=0027"}));
  EXPECT_EQ(rec.regs_of("DoMainUpdatesLoop"), (std::vector<std::string>{"d0=0000", "d0=0000"}));
  EXPECT_EQ(rec.regs_of("Event_RunDialogue"), std::vector<std::string>{"a0=FF2100"});
  for (u32 i = 0; i < 11 * CharStats_Size; i++)
    ASSERT_EQ(rd8(CharStats + i), CharStats + i == kZedoSkill ? 0x11 : 0x33) << i;
  for (u32 i = 0; i < 32; i++) EXPECT_EQ(rd8(EventFlags + i), 0) << "no story flag";
  EXPECT_EQ(rd8(ChestFlags + 0x42 / 8), 0xFF);
}

}  // namespace
