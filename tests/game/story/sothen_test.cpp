// The third planet's arrival: its colour animation stepped through the
// table by frame counts, and the cutscene around it (the flash, the
// conversation going on in pieces, the flag that makes it play once).
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/story/space_kit.h"

namespace {

constexpr u16 kBefore = 0x0222;
u16 step_colour(u32 step, u32 i) { return (u16)(0x0100 * (step + 1) + 2 * i); }

class Sothen : public sk::SpaceTest {
 protected:
  std::vector<std::vector<u16>> shown;  // colours 7-15 of line 1 at each frame

  void SetUp() override {
    sk::SpaceTest::SetUp();
    shown.clear();
    rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [this] {
      std::vector<u16> c;
      for (u32 i = 7; i < 16; i++) c.push_back(rd16(Palette_Buf + 0x20 + 2 * i));
      shown.push_back(c);
      frame();
    });
    for (u32 step = 0; step < 6; step++)
      for (u32 i = 0; i < 9; i++) cart.w(Sothen_Colours + 0x12 * step + 2 * i, step_colour(step, i));
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, kBefore);
  }
  static std::vector<u16> step(u32 s) {
    std::vector<u16> c;
    for (u32 i = 0; i < 9; i++) c.push_back(step_colour(s, i));
    return c;
  }
};

TEST_F(Sothen, ColourAnimationHoldsEachStepItsCountPlusOne) {
  struct Case {
    const char* name;
    std::vector<u8> counts;
    std::vector<int> steps;  // the step shown in each frame
  };
  std::vector<int> long_hold(255, 0);
  const Case cases[] = {
      {"empty", {0xFF}, {}},
      {"0 holds one frame", {0x00, 0x02, 0xFF}, {0, 1, 1, 1}},
      {"0xFE holds 255 frames", {0xFE, 0xFF}, long_hold},
      {"six steps", {0, 0, 0, 0, 0, 1, 0xFF}, {0, 1, 2, 3, 4, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, kBefore);
    for (size_t i = 0; i < c.counts.size(); i++) cart.b(Sothen_FrameCounts + (u32)i, {c.counts[i]});
    run(F_078296);
    ASSERT_EQ(shown.size(), c.steps.size());
    for (size_t f = 0; f < shown.size(); f++) EXPECT_EQ(shown[f], step(c.steps[f])) << f;
    EXPECT_EQ(A0 & 0xFFFFFF, Sothen_FrameCounts + c.counts.size());
    // Only colours 7-15 of line 1 change.
    for (u32 i = 0; i < 64; i++)
      if (i < 16 + 7 || i > 31) { EXPECT_EQ(rd16(Palette_Buf + 2 * i), kBefore) << i; }
    if (c.steps.empty())
      for (u32 i = 23; i < 32; i++) { EXPECT_EQ(rd16(Palette_Buf + 2 * i), kBefore) << i; }
  }
}

// The flash saves the palette as the target before whitening, with sound
// 0xE6 at its turn; the text goes on from where it stopped, in the
// cutscene window; the animation's colours are up when the last piece of
// text fades out; flag 0xD0 is set and the field map reloaded.
TEST_F(Sothen, CutsceneAroundTheAnimation) {
  cart.b(Sothen_FrameCounts, {0x01, 0xFF});
  wr16(Text_Resume_Ptr, 0x3456);
  std::vector<u16> target_at_flash;
  std::vector<u8> mode_at_text, sound_at_turn;
  std::vector<u16> colour_at_fade;
  int tone_back = 0;
  auto text = [&] {
    mode_at_text.push_back(rd8(Text_CutsceneMode));
    wr8(Text_CutsceneMode, 0);
  };
  rec.on(sk::at::Panel_Create, "Panel_Create", "d0.w")
      .on(sk::at::Panel_Destroy, "Panel_Destroy")
      .on(sk::at::DialogueTreesToRAM, "DialogueTreesToRAM", "d0")
      .on(st::at::Event_GetAndRunDialogue3, "Event_GetAndRunDialogue3", "d0.b", text)
      .on(st::at::Event_RunDialogue3, "Event_RunDialogue3", "a0", text)
      .on(st::at::Event_RunDialogue5, "Event_RunDialogue5", "a0",
          [&] {
            text();
            colour_at_fade.push_back(rd16(Palette_Buf + 0x2E));
          })
      .on(sk::at::Pal_IncreaseTone, "Pal_IncreaseTone", "",
          [&] {
            if (target_at_flash.empty()) target_at_flash.push_back(rd16(Palette_Target + 0x7E));
          })
      .on(sk::at::ToneBack, "ToneBack", "", [&] {
        if (tone_back++ == 0) sound_at_turn.push_back(rd8(Sound_Queue));
      });
  wr16(Palette_Buf + 0x7E, 0x0ACE);
  run(F_07818E);
  EXPECT_EQ(D0, 0u);
  EXPECT_TRUE(m68k.Z);
  EXPECT_TRUE(flag_set(EventFlags, 0xD0));
  EXPECT_EQ(rec.regs_of("Panel_Create"), (std::vector<std::string>{"d0=018B", "d0=018F", "d0=0190"}));
  EXPECT_EQ(rec.count("Panel_Destroy"), 1);
  EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), std::vector<std::string>{"d0=001FAAC0"});
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue3"), std::vector<std::string>{"d0=16"});
  EXPECT_EQ(rec.regs_of("Event_RunDialogue3"), (std::vector<std::string>{"a0=FF3456", "a0=FF3456"}));
  EXPECT_EQ(rec.regs_of("Event_RunDialogue5"), std::vector<std::string>{"a0=FF3456"});
  EXPECT_EQ(mode_at_text, (std::vector<u8>{1, 1, 1, 1}));
  EXPECT_EQ(target_at_flash, std::vector<u16>{0x0ACE});
  EXPECT_EQ(rec.count("Pal_IncreaseTone"), 30);
  EXPECT_EQ(tone_back, 30);
  EXPECT_EQ(sound_at_turn, std::vector<u8>{0xE6});
  EXPECT_EQ(colour_at_fade, std::vector<u16>{step_colour(0, 0)});
}

}  // namespace
