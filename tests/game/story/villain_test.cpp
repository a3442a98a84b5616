// Zuzerez's appearance: palette line 3 comes down from white to line 2's
// colours while he takes shape, the party turns, he hovers, speaks, and
// battle 0x10 follows with the field kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kZuzerezAppearance = 0x070CB4;

class Villain : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    // Every frame wait counts the frame: the palette steps act on every
    // fourth.
    count_frames();
  }
};

TEST_F(Villain, ZuzerezAppears) {
  const u16 line2[16] = {0x0000, 0x0002, 0x0020, 0x0200, 0x0246, 0x0ACE, 0x0E00, 0x000E,
                         0x00E0, 0x0EEE, 0x0CCC, 0x0888, 0x0224, 0x0422, 0x0A0A, 0x0404};
  for (u32 i = 0; i < 16; i++) {
    wr16(Palette_Buf + 2 * i, (u16)(0x0100 + i));       // line 0
    wr16(Palette_Buf + 0x20 + 2 * i, (u16)(0x0010 + i));  // line 1
    wr16(Palette_Buf + 0x40 + 2 * i, line2[i]);
    wr16(Palette_Buf + 0x60 + 2 * i, 0x0600);
  }
  party({0, 1, 2, 3, 4});
  for (u32 n = 0; n < 5; n++) object(n, 0x8008, 0x0200, 0x0200);
  std::vector<u16> palette_at_text;
  rec.on(st::at::Event_GetAndRunDialogue2, "Event_GetAndRunDialogue2", "d0.b", [&] {
    for (u32 i = 0; i < 64; i++) palette_at_text.push_back(rd16(Palette_Buf + 2 * i));
  });
  std::vector<u16> actor_at_start;
  rec.on(st::at::DoMainUpdatesLoop, "DoMainUpdatesLoop", "d0.w", [&] {
    actor_at_start = {type_of(13), rd16(slot(13) + FieldObj_VramTile), x_of(13), y_of(13)};
    for (u32 i = 0, n = (D0 & 0xFFFF) + 1; i < n; i++) {
      take_sound();
      rec.wait_frame();
    }
    setw(D0, 0xFFFF);
  });

  run_event(0x61, kZuzerezAppearance);

  EXPECT_EQ(rec.regs_of("LoadVRAMAddressFromTileNumber"), std::vector<std::string>{"d0=0371"});
  EXPECT_EQ(rec.regs_of("NemDecomp"), std::vector<std::string>{"a0=1D7710"});
  EXPECT_EQ(actor_at_start, (std::vector<u16>{0x033C, 0x0371, 0x01E0, 0x0110}));
  ASSERT_EQ(palette_at_text.size(), 64u);
  for (u32 i = 0; i < 16; i++) {
    EXPECT_EQ(palette_at_text[i], 0x0100 + i) << i;
    EXPECT_EQ(palette_at_text[16 + i], 0x0010 + i) << i;
    EXPECT_EQ(palette_at_text[32 + i], line2[i]) << i;
    EXPECT_EQ(palette_at_text[48 + i], line2[i]) << "line 3 took line 2's colours: " << i;
  }
  EXPECT_EQ(rec.regs_of("Event_MoveCamera"),
            (std::vector<std::string>{"d0=01E0 d1=0110 d2=0001", "d0=01E0 d1=0150 d2=0001"}));
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"),
            (std::vector<std::string>{"a4=FFC000 d0=0004", "a4=FFC040 d0=0004", "a4=FFC080 d0=0004",
                                      "a4=FFC0C0 d0=0004", "a4=FFC100 d0=0004"}));
  // Half a pixel left and one down for each hover.
  EXPECT_EQ(rd32(slot(13) + FieldObj_PosX), 0x01DF0000u);
  EXPECT_EQ(rd32(slot(13) + FieldObj_PosY), 0x01120000u);
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue2"), std::vector<std::string>{"d0=37"});
  // He speaks after his 20 frames of taking shape, the 40 of the fade, the
  // waits between the party's turns (5, 10, 10), 20 after the song and two
  // hovers of 8 around a pause of 40 (the camera's moves are doubled and
  // take no frames).
  int spoke_at = -1;
  for (const kit::Call& c : rec.calls())
    if (c.name == "Event_GetAndRunDialogue2") spoke_at = c.frame;
  EXPECT_EQ(spoke_at, 20 + 40 + 5 + 10 + 10 + 20 + 8 + 40 + 8);
  EXPECT_TRUE(flag_set(EventFlags, 0x9B));
  EXPECT_EQ(rd8(Field_MusicID), 0xA9);
  EXPECT_EQ(rd8(Map_LoadOptions) & 0x88, 0x88);
  EXPECT_EQ(rd8(Field_BattleRequest), 0x10);
  EXPECT_EQ(rd16(Game_Mode), 0x10);
  EXPECT_EQ(sounds, (std::vector<u8>{0xA3, 0xA8, 0xFE, 0xA0 + 0x10}));
}

}  // namespace
