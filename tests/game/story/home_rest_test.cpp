// The rest at Dada's house, both answers, with and without the later story
// flag that changes the question's second byte: what is loaded, where the
// party arrives, and the temporary flag every visit leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

constexpr u32 kRecoverStats = 0x0662DA, kFadeOut = 0x04223E, kFadeIn = 0x0421D4;
constexpr u8 kText = 0x31;

class HomeRest : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    // Texts 0x00-0x30 of one byte each, then the question.
    u32 a = Dialogue_Bank;
    for (u32 i = 0; i < kText; i++) wr8(a++, 0x10), wr8(a++, 0xFF);
    question = a;
    for (u8 b : {0x20, 0x21, 0x22, 0xFF}) wr8(a++, b);
    rec.on(kRecoverStats, "RecoverStats")
        .on(kFadeOut, "PalFadeOut_ClrSpriteTbl")
        .on(kFadeIn, "Pal_FadeIn", "", [] {
          for (u32 i = 0; i < 64; i++)
            EXPECT_EQ(rd16(Palette_Buf + 2 * i), rd16(Palette_Target + 2 * i)) << "colour " << i;
        });
  }
  u32 question = 0;
};

TEST_F(HomeRest, BothAnswersWithAndWithoutTheLaterFlag) {
  struct Case {
    const char* name;
    bool flag42;
    u8 answer;
  };
  const Case cases[] = {{"yes", false, 0}, {"yes, later", true, 0}, {"no", false, 1},
                        {"no, later", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    sounds.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0), wr8(TempEveFlags + i, 0);
    if (c.flag42) wr8(EventFlags + 0x42 / 8, 0x80 >> (0x42 % 8));
    wr8(question + 1, 0x21);
    wr16(Field_MapNumber, 0x0054);
    wr16(Field_PrevMapNumber, 0x0033);
    for (u32 i = 0; i < 8; i++) wr8(Field_MapEntry + i, 0x77);
    wr8(Map_LoadOptions, 0xFF);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Target + 2 * i, (u16)(0x0200 + i));
    u8 shown_second = 0;
    rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b", [&] {
      shown_second = rd8(question + 1);
      wr8(Text_YesNoResult, c.answer);
    });
    rec.on(st::at::RefreshMap, "RefreshMap", "", [] {
      EXPECT_EQ(rd16(Field_MapNumber), 0x005E);
      EXPECT_EQ(rd16(Field_PrevMapNumber), 0x0054);
      EXPECT_EQ(rd16(MapEntry_Facing), 0);
      EXPECT_EQ(rd16(MapEntry_Line), 0);
      EXPECT_EQ(rd16(MapEntry_X), 0x002E);
      EXPECT_EQ(rd16(MapEntry_Y), 0x0044);
      EXPECT_EQ(rd8(Map_LoadOptions), 0xF7) << "only the keep-objects bit cleared";
    });

    const int frames = run_event(0x21, 0x06FA34);

    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=31"});
    EXPECT_EQ(shown_second, c.flag42 ? 1 : 0x21);
    EXPECT_TRUE(flag_set(TempEveFlags, 0x18)) << "every visit";
    if (c.answer == 0) {
      EXPECT_EQ(rec.names_of({"PalFadeOut_ClrSpriteTbl", "RecoverStats", "RefreshMap",
                              "DoMapUpdateLoop", "Pal_FadeIn"}),
                (std::vector<std::string>{"PalFadeOut_ClrSpriteTbl", "RecoverStats", "RefreshMap",
                                          "DoMapUpdateLoop", "Pal_FadeIn"}));
      EXPECT_EQ(rec.regs_of("DoMapUpdateLoop"), std::vector<std::string>{"d0=003B"});
      EXPECT_EQ(frames, 60 + 1);
      EXPECT_EQ(sounds, (std::vector<u8>{0xFB, 0x84}));
    } else {
      EXPECT_EQ(rec.count("PalFadeOut_ClrSpriteTbl") + rec.count("RecoverStats") +
                    rec.count("RefreshMap") + rec.count("Pal_FadeIn"),
                0);
      EXPECT_EQ(frames, 1);
      EXPECT_TRUE(sounds.empty());
      EXPECT_EQ(rd16(Field_MapNumber), 0x0054);
      EXPECT_EQ(rd8(Map_LoadOptions), 0xFF);
    }
  }
}

TEST_F(HomeRest, LeavingTheHouseClearsOnlyItsFlag) {
  for (u32 i = 0; i < 32; i++) wr8(TempEveFlags + i, 0xFF);
  EXPECT_EQ(run_event(0x22, 0x06FACC), 1);
  for (u32 i = 0; i < 32; i++)
    EXPECT_EQ(rd8(TempEveFlags + i), i == 0x18 / 8 ? 0x7F : 0xFF) << i;
}

}  // namespace
