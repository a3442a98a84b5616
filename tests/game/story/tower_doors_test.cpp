// The tower's doors on a small layout with recording doubles of the frame,
// plane and map routines: the two cells each frame shows and on which
// plane, how long a record holds, and for the entered doors the new map's
// cells around the party, the walk out and the door closing behind it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;
using Cells = std::pair<u8, u8>;  // upper, lower

class TowerDoor : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    wide_layout_map();
    rec.on(0x04223E, "PalFadeOut_ClrSpriteTbl").on(0x0421D4, "Pal_FadeIn").on(0x0546EA, "DoMapTransitionData", "a0");
  }

  // The two cells at each frame of DMAPlanes_VInt.
  std::vector<Cells> seen;
  void watch(u32 upper, u32 lower) {
    seen.clear();
    rec.frame_wait(st::at::DMAPlanes_VInt, "DMAPlanes_VInt", [this, upper, lower] {
      seen.push_back({rd8(upper), rd8(lower)});
      take_sound();
    });
  }
};

// ---- the doors that open ------------------------------------------------------------

TEST_F(TowerDoor, OpensOnlyBeforeTheShutDoorOneRecordAFrameOrMore) {
  struct Case {
    const char* name;
    u32 routine, table;
    u8 plane;
    u8 under;  // the leader's chunk
    std::vector<u8> bytes;
    std::vector<Cells> shown;
  };
  const Case cases[] = {
      // Hold counts 0 and 2: one frame and three, the plane redrawn each.
      {"first, FG", 0x06F43A, 0x06F4D4, 0, 0x38, {0, 0x40, 0x41, 2, 0x42, 0x43, 0xFF},
       {{0x40, 0x41}, {0x42, 0x43}, {0x42, 0x43}, {0x42, 0x43}}},
      {"second, BG", 0x06F4F0, 0x06F588, 1, 0x38, {1, 0x50, 0x51, 0xFF},
       {{0x50, 0x51}, {0x50, 0x51}}},
      {"not before the door", 0x06F43A, 0x06F4D4, 0, 0x39, {0, 0x40, 0x41, 0xFF}, {}},
      {"empty table", 0x06F4F0, 0x06F588, 0, 0x38, {0xFF, 0x40}, {}},
  };
  constexpr u16 x = 0x0150, y = 0x0168;  // column 10, row 11; above it row 10
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    sounds.clear();
    put_leader(x, y);
    wr8(Field_ObjPlane, c.plane);
    for (u32 i = 0; i < 0x400; i++) wr8(Map_LayoutFG + i, 0x5A), wr8(Map_LayoutBG + i, 0x5A);
    const u32 lower = layout_cell(c.plane, x, y), upper = layout_cell(c.plane, x, y - 32);
    wr8(lower, c.under);
    cart.data(c.table, c.bytes);
    watch(upper, lower);
    const kit::RamSnapshot before;
    const int frames = run_event(0x24, c.routine);
    EXPECT_EQ(seen, c.shown);
    EXPECT_EQ(frames, (int)c.shown.size() + 1);
    const char* redraw = c.plane ? "RefreshPlaneBG" : "RefreshPlaneFG";
    EXPECT_EQ(rec.count(redraw), (int)c.shown.size()) << "a redraw a frame";
    EXPECT_EQ(rec.count("RefreshPlaneFG") + rec.count("RefreshPlaneBG"), (int)c.shown.size());
    EXPECT_EQ(rec.count("RunMapUpdates"), (int)c.shown.size());
    const bool opens = c.under == 0x38;
    EXPECT_EQ(sounds, opens ? std::vector<u8>{0xD9} : std::vector<u8>{});
    for (u32 a : before.changed())
      if (a >= Map_LayoutFG && a < Map_LayoutBG + 0x1000) {
        EXPECT_TRUE(a == upper || a == lower) << std::hex << a;
      }
  }
}

// ---- the doors the party goes through ------------------------------------------------

constexpr u32 kTransitions = 0x0A1230;

TEST_F(TowerDoor, ThroughTheDoorTheNewMapOpensAroundThePartyAndClosesBehindIt) {
  struct Case {
    const char* name;
    u32 routine, table;
    u8 open;       // the open door's upper chunk
    u16 arrive_y;  // where the new map puts the leader
    int step;      // pixels the leader walks a pass
  };
  const Case cases[] = {
      {"first, upper half", 0x06F5A4, 0x06F714, 0x3E, 0x0108, 4},
      {"second, upper half", 0x06F724, 0x06F894, 0x34, 0x0108, 8},
      // In the lower half of its chunk the cell 16 pixels up is the
      // leader's own: the upper chunk, written last, stays.
      {"first, lower half", 0x06F5A4, 0x06F714, 0x3E, 0x0118, 4},
      // A leader already on its target after one pass: exactly one pass.
      {"second, one pass", 0x06F724, 0x06F894, 0x34, 0x0108, 16},
  };
  constexpr u16 x = 0x00A0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    sounds.clear();
    wr8(Field_ObjPlane, 0);
    wr32(MapSection_TransitionList, kTransitions);
    party({0, 1});
    object(1, 0x800C, 0, 0);
    put_leader(0x0300, 0x0300);
    cart.data(c.table, {1, 0x61, 0x62, 0, 0x63, 0x64, 0xFF});
    rec.on(st::at::RefreshMap, "RefreshMap", "", [c] {
      for (u32 i = 0; i < 0x400; i++) wr8(Map_LayoutFG + i, 0x11);
      put_leader(x, c.arrive_y);
      wr16(slot(0) + FieldObj_TargetY, c.arrive_y);
    });
    int passes = 0;
    rec.on(st::at::Field_UpdateObjects, "Field_UpdateObjects", "", [&passes, c] {
      passes++;
      const u32 o = slot(0);
      const u16 y = rd16(o + FieldObj_PosY), ty = rd16(o + FieldObj_TargetY);
      const u16 ny = (u16)(y + (ty > y ? c.step : 0));
      wr16(o + FieldObj_PosY, ny);
      wr16(o + FieldObj_StepY, (u16)(ty - ny));
    });
    const u32 own = layout_cell(false, x, c.arrive_y);
    const u32 above = layout_cell(false, x, c.arrive_y - 16);
    std::vector<Cells> arrived;
    rec.on(0x0421D4, "Pal_FadeIn", "", [&] { arrived.push_back({rd8(above), rd8(own)}); });
    const u16 end_y = c.arrive_y + 16;
    const u32 closed_lower = layout_cell(false, x, end_y);
    const u32 closed_upper = layout_cell(false, x, end_y - 32);
    watch(closed_upper, closed_lower);

    run_event(0x25, c.routine);

    ASSERT_NO_FATAL_FAILURE(expect_map_change("a0=0A1230"));
    const bool same = own == above;
    EXPECT_EQ(arrived, (std::vector<Cells>{same ? Cells{c.open, c.open} : Cells{c.open, 0x3C}}));
    // The walk out: 16 pixels down, a pass a frame while the step lasts.
    EXPECT_EQ(rd16(slot(0) + FieldObj_TargetY), end_y);
    EXPECT_EQ(rd16(slot(0) + FieldObj_PosY), end_y);
    EXPECT_EQ(passes, 16 / c.step);
    EXPECT_EQ(rec.count("DMAPlane_B_VInt"), passes);
    EXPECT_EQ(rec.count("camera"), 4 * passes);
    EXPECT_EQ(rec.count("tiles"), 2 * passes);
    EXPECT_EQ(x_of(1), x) << "the others gathered on the leader";
    // Then the door closes around the leader's new cell, a record a frame.
    ASSERT_EQ(seen.size(), 4u) << "the arrival's frame and three of the closing";
    EXPECT_EQ(std::vector<Cells>(seen.begin() + 1, seen.end()),
              (std::vector<Cells>{{0x61, 0x62}, {0x61, 0x62}, {0x63, 0x64}}));
    EXPECT_EQ(sounds, (std::vector<u8>{0xD7, 0xD8}));
  }
}

}  // namespace
