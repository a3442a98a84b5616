// The two block doors on a background layout 16 chunks wide: which four
// cells each record reaches (the defeated-Vuza block takes its bottom row
// 32 bytes down whatever the width, the temple door from the layout's own
// rows), how long each record holds, and the flag at the end.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

constexpr u8 kStride = 16;

class BlockDoors : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    wr8(Map_WidthBG, kStride - 1);
    wr8(Map_WidthFG, 31);
  }
};

TEST_F(BlockDoors, RecordsReachTheirFourCellsAndHold) {
  struct Case {
    const char* name;
    u32 routine;
    u32 table;
    std::array<u32, 4> cells;  // TL, TR, BL, BR
    int flag;                  // set at the end, -1 none
  };
  const u32 vuza = Map_LayoutBG + 9 * kStride + 0x0C;
  const u32 temple = Map_LayoutBG + 8 * kStride + 0x0F;
  const Case cases[] = {
      {"Vuza defeated", 0x06FB5E, 0x06FBC4, {vuza, vuza + 1, vuza + 32, vuza + 33}, 0x48},
      {"temple door", 0x06FBEE, 0x06FC5C,
       {temple, temple + 1, temple + kStride, temple + kStride + 1}, -1},
  };
  struct Table {
    std::vector<u8> bytes;
    std::vector<std::array<u8, 4>> drawn;  // the cells at each redraw
    int frames;
  };
  const Table tables[] = {
      {{1, 0x11, 0x12, 0x13, 0x14, 0, 0x21, 0x22, 0x23, 0x24, 0xFF},
       {{0x11, 0x12, 0x13, 0x14}, {0x21, 0x22, 0x23, 0x24}},
       2 + 1},
      {{0xFF}, {}, 0},
  };
  for (const Case& c : cases) {
    for (const Table& t : tables) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(t.frames);
      rec.clear();
      sounds.clear();
      for (u32 i = 0; i < 0x200; i++) wr8(Map_LayoutBG + i, 0x5A);
      for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
      cart.data(c.table, t.bytes);
      std::vector<std::array<u8, 4>> drawn;
      rec.on(st::at::RefreshPlaneBG, "RefreshPlaneBG", "", [&] {
        drawn.push_back({rd8(c.cells[0]), rd8(c.cells[1]), rd8(c.cells[2]), rd8(c.cells[3])});
      });
      kit::RamSnapshot before;
      EXPECT_EQ(run_event(0x23, c.routine), t.frames + 1);
      EXPECT_EQ(drawn, t.drawn);
      EXPECT_EQ(rec.count("DMAPlane_B_VInt"), t.frames);
      EXPECT_EQ(sounds, std::vector<u8>{0xE2});
      for (u32 a : before.changed())
        if (a >= Map_LayoutBG && a < Map_LayoutBG + 0x1000) {
          EXPECT_TRUE(a == c.cells[0] || a == c.cells[1] || a == c.cells[2] || a == c.cells[3])
              << std::hex << a;
        }
      u32 set = 0;
      for (u32 i = 0; i < 32; i++) set += __builtin_popcount(rd8(EventFlags + i));
      EXPECT_EQ(set, c.flag >= 0 ? 1u : 0u);
      if (c.flag >= 0) { EXPECT_TRUE(flag_set(EventFlags, (u8)c.flag)); }
    }
  }
}

}  // namespace
