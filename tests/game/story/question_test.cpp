// Re Faze's question on both answers: yes leaves the screen dark and
// starts battle 0x19; no gives character 0 technique 0x10 in its last
// place, flashes the screen white and brings back the map's colours and a
// new field song. The palette steps are the game's own, paced by a frame
// counter the frame wait advances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kReFaze = 0x07157A;
constexpr u16 kResumeWord = 0x2100;
constexpr u32 kLastTechnique = CharStats + 0x61;

class Question : public st::StoryTest {
 protected:
  std::vector<u16> palette_at_end;

  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    wr16(VInt_Counter, 1);
    count_frames();
    stage_flash_palette();
    object(0, 0x8008, 0x0200, 0x0240);
    wr16(slot(0) + FieldObj_TargetX, 0x0123);
    object(13, 0x8194, 0x0100, 0x0100);
    wr16(Text_Resume_Ptr, kResumeWord);
    for (u32 i = 0; i < 16; i++) wr8(CharStats + 0x52 + i, (u8)(0x20 + i));
    wr8(Field_MusicID, 0x91);
  }

  void answer(u8 a) {
    wr8(Text_YesNoResult, a ^ 1);  // only the continued text's answer counts
    rec.on(st::at::Event_RunDialogue, "Event_RunDialogue", "a0", [a] { wr8(Text_YesNoResult, a); });
    // The palette as the event leaves it: at the last flag it sets.
    rec.on(0x057666, "EventFlags_Set", "d0.b", [this] {
      const u8 n = (u8)D0;
      wr8(EventFlags + n / 8, rd8(EventFlags + n / 8) | (0x80 >> (n % 8)));
      palette_at_end.clear();
      for (u32 i = 0; i < 64; i++) palette_at_end.push_back(rd16(Palette_Buf + 2 * i));
    });
  }
};

TEST_F(Question, YesStartsTheBattleInTheDark) {
  answer(0);
  run_event(0x72, kReFaze);
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=09"});
  EXPECT_EQ(rec.regs_of("Event_RunDialogue"), std::vector<std::string>{"a0=FF2100"});
  // From the wait after the darkening to the question: 60 frames, the
  // figure's 63, 8 of white, 64 of its fade, 136 after the sound and the
  // frame of the song.
  int dark_at = -1, asked_at = -1;
  for (const kit::Call& c : rec.calls()) {
    if (c.name == "DoMapUpdateLoop" && c.regs == "d0=003B") dark_at = c.frame;
    if (c.name == "Event_RunDialogue") asked_at = c.frame;
  }
  ASSERT_GE(dark_at, 0);
  EXPECT_EQ(asked_at - dark_at, 60 + 63 + 8 + 64 + 136 + 1);
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"),
            (std::vector<std::string>{"a4=FFC000 d0=0008", "a4=FFC000 d0=000C", "a4=FFC000 d0=0004"}));
  EXPECT_EQ(rd16(slot(0) + FieldObj_TargetX), 0x0200) << "the leader's target on its place";
  EXPECT_EQ(type_of(13), 0);
  EXPECT_EQ(rec.regs_of("EventFlags_Set"), std::vector<std::string>{"d0=E1"});
  EXPECT_EQ(rd8(kLastTechnique), 0x2F) << "no technique given";
  ASSERT_EQ(palette_at_end.size(), 64u);
  for (u32 i = 0; i < 32; i++) EXPECT_EQ(palette_at_end[i], 0) << "lines 0 and 1 dark: " << i;
  for (u32 i = 0; i < 16; i++) EXPECT_EQ(palette_at_end[48 + i], line3_colour(i)) << i;
  EXPECT_EQ(rd8(Field_BattleRequest), 0x19);
  EXPECT_EQ(rd16(Game_Mode), 0x10);
  EXPECT_EQ(rd8(Field_MusicID), 0x91);
  EXPECT_EQ(sounds, (std::vector<u8>{0xFB, 0xC2, 0x9F, 0xFE, 0xA0 + 0x19}));
}

TEST_F(Question, NoGivesTheTechniqueAndBringsTheMapBack) {
  answer(1);
  run_event(0x72, kReFaze);
  EXPECT_EQ(type_of(13), 0);
  EXPECT_EQ(rd8(kLastTechnique), 0x10);
  for (u32 i = 0; i < 15; i++) EXPECT_EQ(rd8(CharStats + 0x52 + i), 0x20 + i) << "the others stay";
  ASSERT_EQ(palette_at_end.size(), 64u);
  for (u32 i = 0; i < 32; i++) EXPECT_EQ(palette_at_end[i], map_colour(i)) << i;
  for (u32 i = 0; i < 16; i++) {
    EXPECT_EQ(palette_at_end[32 + i], party_colour(i)) << i;
    EXPECT_EQ(palette_at_end[48 + i], line3_colour(i)) << i;
  }
  EXPECT_EQ(rec.regs_of("EventFlags_Set"), std::vector<std::string>{"d0=E1"});
  EXPECT_EQ(rd8(Field_MusicID), 0x9A);
  EXPECT_EQ(rd8(Field_RequestFlags) & 0x08, 0);
  EXPECT_EQ(rd16(Game_Mode), 0x0C) << "no battle";
  EXPECT_EQ(sounds, (std::vector<u8>{0xFB, 0xC2, 0x9F, 0xE6, 0x9A}));
}

// The white of the refusal's flash: after the first 40 frames only line 3
// is bright, after the next 40 lines 0, 1 and 3 are, line 2 stays the
// party's all along.
TEST_F(Question, RefusalFlashKeepsThePartyColours) {
  answer(1);
  std::vector<std::vector<u16>> frames;
  bool asked = false;
  rec.on(st::at::Event_RunDialogue, "Event_RunDialogue", "a0", [&] {
    wr8(Text_YesNoResult, 1);
    asked = true;
  });
  rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [&] {
    take_sound();
    wr16(VInt_Counter, rd16(VInt_Counter) + 1);
    if (!asked) return;
    std::vector<u16> p;
    for (u32 i = 0; i < 64; i++) p.push_back(rd16(Palette_Buf + 2 * i));
    frames.push_back(p);
  });
  run_event(0x72, kReFaze);
  ASSERT_GE(frames.size(), 80u);
  for (u32 f = 0; f < 80; f++) {
    SCOPED_TRACE(f);
    for (u32 i = 0; i < 16; i++) ASSERT_EQ(frames[f][32 + i], party_colour(i));
    if (f < 40) {
      for (u32 i = 0; i < 32; i++) ASSERT_EQ(frames[f][i], 0);
    }
  }
  for (u32 i = 0; i < 64; i++) {
    if (i / 16 != 2) {
      EXPECT_EQ(frames[79][i], 0x0EEE) << i;
    }
  }
}

}  // namespace
