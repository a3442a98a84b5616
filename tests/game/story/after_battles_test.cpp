// After the De Vars and Sa Levz battles: palette line 3 flashes white while
// lines 0-2 are held at the map's and the party's colours, then lines 0, 1
// and 3 follow; the figures vanish, two or three objects start again as
// type 0x00A0, and the colours come back to where they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

class AfterBattles : public st::StoryTest {
 protected:
  std::vector<std::vector<u16>> frames;  // the palette at each frame wait

  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    wr16(VInt_Counter, 1);
    rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [this] {
      take_sound();
      wr16(VInt_Counter, rd16(VInt_Counter) + 1);
      std::vector<u16> p;
      for (u32 i = 0; i < 64; i++) p.push_back(rd16(Palette_Buf + 2 * i));
      frames.push_back(p);
    });
  }

  // The map's and the party's colours in lines 0-2, line 3 its own, and
  // the figures in slots 12-21.
  void stage() {
    wr16(Game_Mode, 0x0C);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    stage_flash_palette();
    for (u32 n = 12; n <= 21; n++) object(n, (u16)(0x8100 + n), 0x0100, 0x0100 + n);
  }
};

TEST_F(AfterBattles, FlashFiguresAndFlag) {
  struct Case {
    const char* name;
    u32 routine;
    u8 dialogue;
    u32 restarted;  // slots from 19 on
    u8 flag;
  };
  const Case cases[] = {
      {"De Vars", 0x07175A, 0x04, 3, 0xE5},
      {"Sa Levz", 0x071822, 0x02, 2, 0xE6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage();
    rec.clear();
    frames.clear();
    sounds.clear();
    run_event(0x73, c.routine);
    char want[8];
    std::snprintf(want, sizeof want, "d0=%02X", c.dialogue);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{want});
    ASSERT_EQ(frames.size(), 121u) << "40 + 40 + 40 and the dispatcher's";
    for (u32 f = 0; f < 40; f++) {
      SCOPED_TRACE(f);
      for (u32 i = 0; i < 32; i++) ASSERT_EQ(frames[f][i], map_colour(i));
      for (u32 i = 0; i < 16; i++) ASSERT_EQ(frames[f][32 + i], party_colour(i));
    }
    for (u32 i = 0; i < 16; i++) EXPECT_EQ(frames[39][48 + i], 0x0EEE) << "line 3 white: " << i;
    for (u32 i = 0; i < 64; i++) {
      if (i / 16 != 2) {
        EXPECT_EQ(frames[79][i], 0x0EEE) << i;
      }
    }
    for (u32 i = 0; i < 16; i++) {
      EXPECT_EQ(frames[119][i], map_colour(i)) << i;
      EXPECT_EQ(frames[119][16 + i], map_colour(16 + i)) << i;
      EXPECT_EQ(frames[119][32 + i], party_colour(i)) << i;
      EXPECT_EQ(frames[119][48 + i], line3_colour(i)) << i;
    }
    for (u32 n = 12; n <= 16; n++) EXPECT_EQ(type_of(n), 0) << n;
    for (u32 n = 17; n <= 18; n++) EXPECT_EQ(type_of(n), 0x8100 + n) << n;
    for (u32 n = 19; n <= 21; n++)
      EXPECT_EQ(type_of(n), n - 19 < c.restarted ? 0x00A0 : 0x8100 + n) << n;
    EXPECT_TRUE(flag_set(EventFlags, c.flag));
    EXPECT_EQ(sounds, std::vector<u8>{0xE6});
  }
}

}  // namespace
