// The tower of anger's entrance once flag 0xD9 is set: a flash of light
// in which palette line 2 keeps the cartridge's colours through every
// brightening frame, then every line, line 2 included, steps back to the
// target palette; the dialogue goes on and flag 0xE0 is set.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

constexpr u32 kLine2Colours = 0x296300;

class AngerTowerFlash : public st::StoryTest {
 protected:
  std::vector<std::array<u16, 64>> frames;  // Palette_Buf at each frame

  static u16 cart_colour(u32 i) { return (u16)(0x0600 | (i & 7) << 1); }

  void SetUp() override {
    st::StoryTest::SetUp();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    wr8(EventFlags + 0xD9 / 8, 0x80 >> (0xD9 % 8));
    wr16(Text_Resume_Ptr, 0x3120);
    for (u32 i = 0; i < 16; i++) cart.w(kLine2Colours + 2 * i, cart_colour(i));
    for (u32 i = 0; i < 64; i++) {
      const bool line2 = i >= 32 && i < 48;
      wr16(Palette_Buf + 2 * i, line2 ? 0x0444 : 0x0222);
      wr16(Palette_Target + 2 * i, line2 ? 0x0000 : 0x0222);
    }
    rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [this] {
      take_sound();
      std::array<u16, 64> p{};
      for (u32 i = 0; i < 64; i++) p[i] = rd16(Palette_Buf + 2 * i);
      frames.push_back(p);
      wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
    });
  }
};

TEST_F(AngerTowerFlash, LineTwoKeepsItsColoursWhileTheRestWhitens) {
  run(F_0737BE);
  ASSERT_EQ(frames.size(), 80u);
  for (u32 f = 0; f < 40; f++) {
    SCOPED_TRACE(f);
    for (u32 i = 0; i < 16; i++) ASSERT_EQ(frames[f][32 + i], cart_colour(i)) << i;
  }
  EXPECT_EQ(frames[0][0], 0x0444) << "the first brightening step";
  EXPECT_EQ(frames[39][0], 0x0EEE) << "white by the end of the brightening";
  EXPECT_EQ(frames[39][63], 0x0EEE);
  // Back down: lines 0, 1 and 3 to the target, line 2 from the cartridge's
  // colours towards its black target.
  EXPECT_EQ(frames[40][0], 0x0CCC);
  EXPECT_EQ(frames[40][32 + 7], 0x040C);
  for (u32 i = 0; i < 64; i++) {
    const bool line2 = i >= 32 && i < 48;
    EXPECT_EQ(frames[79][i], line2 ? 0x0000 : 0x0222) << i;
  }
  EXPECT_EQ(sounds, std::vector<u8>{0xE6});
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=06"});
  EXPECT_EQ(rec.regs_of("Event_RunDialogue"), std::vector<std::string>{"a0=FF3120"});
  EXPECT_EQ(rec.count("RefreshMap"), 0);
  EXPECT_TRUE(flag_set(EventFlags, 0xE0));
}

}  // namespace
