// The map update entries that animate the map itself: the cell animations
// of entries 17 and 18 under their temporary flags, and the three-frame
// tile-art animation of entry 34 by DMA.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/maps/map_update_fixture.h"
#include "tests/kit/recording_bus.h"

namespace {

using mu::set_flag;

// ---- animated cells ---------------------------------------------------------------
// Address word i of an entry's 28 names `base + 3 i`; value table t holds
// (t << 4) | phase, so a byte shows which table and phase it came from.
struct CellEntry {
  u32 k;
  u32 cells, values;
  u32 flag_a, flag_b;  // temporary flags
  // The value table of each address word: with neither flag, flag_a set,
  // flag_b set.
  struct Group {
    u32 first, count;
    u8 clear, set;
    int flag;  // -1 none, 0 flag_a, 1 flag_b
  };
  std::vector<Group> groups;  // in the order the entry writes them
};
const CellEntry kCellEntries[] = {
    {17, 0x05503C, 0x055074, 12, 11,
     {{0, 5, 0, 0, -1},
      {5, 5, 1, 1, -1},
      {19, 5, 0, 1, 0},
      {24, 4, 2, 3, 0},
      {10, 5, 0, 1, 1},
      {15, 4, 3, 2, 1}}},
    {18, 0x0551C4, 0x0551FC, 17, 18,
     {{0, 6, 0, 1, 0},
      {6, 4, 2, 3, 0},
      {10, 4, 2, 3, 0},
      {14, 6, 0, 1, 1},
      {20, 4, 3, 2, 1},
      {24, 4, 3, 2, 1}}},
};

int redraws;
u32 redraw_double() {
  redraws++;
  return RTS();
}

class Cells : public mu::MapUpdateTest {
 protected:
  void SetUp() override {
    mu::MapUpdateTest::SetUp();
    m68k_set_double(0x054528, redraw_double);
    redraws = 0;
  }
  void tables(const CellEntry& e, u16 base) {
    for (u32 i = 0; i < 28; i++) cart.w(e.cells + 2 * i, (u16)(base + 3 * i));
    for (u32 t = 0; t < 4; t++)
      for (u32 p = 0; p < 8; p++) cart.b(e.values + 8 * t + p, {(u8)(t << 4 | p)});
  }
  static void flags(const CellEntry& e, bool a, bool b) {
    for (u32 x = TempEveFlags; x < TempEveFlags + 0x20; x++) wr8(x, 0);
    if (a) set_flag(TempEveFlags, e.flag_a);
    if (b) set_flag(TempEveFlags, e.flag_b);
  }
};

TEST_F(Cells, EachGroupTakesTheValueTableItsFlagChoosesAtTheFramePhase) {
  for (const CellEntry& e : kCellEntries) {
    tables(e, 0xA000);  // FG layout cells
    for (int fa = 0; fa < 2; fa++) {
      for (int fb = 0; fb < 2; fb++) {
        for (u16 frame : {0x0002, 0x0105, 0xFFF8}) {
          SCOPED_TRACE(::testing::Message() << "entry " << e.k << ", flags " << fa << fb << ", frame "
                                            << frame);
          flags(e, fa, fb);
          for (u32 i = 0; i < 28 * 3; i++) wr8(Map_LayoutFG + i, 0xEE);
          wr16(VInt_Counter, frame);
          wr8(Field_ObjPlane, (u8)fa);
          wr8(Field_PlaneRefresh, 0);
          redraws = 0;
          kit::RamSnapshot ram;
          run_entry(e.k);
          for (const CellEntry::Group& g : e.groups) {
            const bool set = g.flag == 0 ? fa : g.flag == 1 ? fb : false;
            const u8 t = set ? g.set : g.clear;
            for (u32 i = g.first; i < g.first + g.count; i++)
              EXPECT_EQ(rd8(Map_LayoutFG + 3 * i), t << 4 | (frame & 7)) << "address word " << i;
          }
          EXPECT_EQ(rd8(Field_PlaneRefresh), fa + 1) << "the objects' plane is sent";
          EXPECT_EQ(redraws, frame & 1 ? 0 : 1) << "plane A's animated chunks on even frames";
          for (u32 a : ram.changed()) {
            const bool cell = a >= Map_LayoutFG && a < Map_LayoutFG + 28 * 3 && (a - Map_LayoutFG) % 3 == 0;
            EXPECT_TRUE(cell || a == Field_PlaneRefresh || (a >= 0xFF4F00 && a < 0xFF5000))
                << std::hex << a;
          }
        }
      }
    }
  }
}

// Address words below 0x8000 name cartridge space: the bytes go to the bus
// (which leaves the cartridge as it is), in the entry's group order.
TEST_F(Cells, LowAddressWordsWriteThroughTheBusInGroupOrder) {
  for (const CellEntry& e : kCellEntries) {
    SCOPED_TRACE(::testing::Message() << "entry " << e.k);
    tables(e, 0x0100);
    flags(e, true, false);
    wr16(VInt_Counter, 0x0003);
    kit::RecordingBus bus;
    run_entry(e.k);
    std::vector<kit::BusEvent> want;
    for (const CellEntry::Group& g : e.groups) {
      const u8 t = g.flag == 0 ? g.set : g.clear;
      for (u32 i = g.first; i < g.first + g.count; i++)
        want.push_back({'w', 0x0100 + 3 * i, 1, (u32)(t << 4 | 3)});
    }
    EXPECT_EQ(bus.writes(0x000000, 0x0001FF), want);
    EXPECT_EQ(rd8(0x000100), 0) << "the cartridge keeps its bytes";
  }
}

// ---- tile-art frames ----------------------------------------------------------------
class TileArt : public mu::MapUpdateTest {};

ft::Dma art_frame(u32 f) { return {(0xFF0000 + 0x9E0 * f) / 2 & 0x7FFFFF, 0x4060, 0x04F0}; }

TEST_F(TileArt, FramesRiseAndFallEveryEighthFrame) {
  wr8(Map_AnimCounterA, 0);
  wr8(Map_AnimCounterB, 0);
  std::vector<u32> shown;
  for (u16 frame = 0x0008; frame < 0x0008 + 8 * 9; frame++) {
    wr16(DMA_Queue_Count, 0);
    wr16(VInt_Counter, frame);
    run_entry(34);
    const std::vector<ft::Dma> q = ft::queued();
    if (frame % 8) {
      EXPECT_TRUE(q.empty()) << frame;
      continue;
    }
    ASSERT_EQ(q.size(), 1u) << frame;
    for (u32 f = 0; f < 3; f++)
      if (q[0] == art_frame(f)) shown.push_back(f);
    EXPECT_EQ(rd8(Map_AnimCounterA), shown.back());
  }
  EXPECT_EQ(shown, (std::vector<u32>{1, 2, 2, 1, 0, 0, 1, 2, 2}));
}

// One step from the counters as other code may leave them: rising turns
// at frame 2 for any count past it (the test is unsigned), falling turns at
// frame 0 for 0 and for counts of 0x81 on (the test is signed), and the
// turn at 0 flips bit 0 of the direction.
TEST_F(TileArt, TheStepTurnsAtTheEndsFromAnyCounters) {
  struct Case {
    u8 f, d;
    u8 f_after, d_after;
  } cases[] = {
      {0, 0, 1, 0},    {1, 0, 2, 0},    {2, 0, 2, 1},    {3, 0, 2, 1},    {0x7F, 0, 2, 1},
      {0x80, 0, 2, 1}, {0xFE, 0, 2, 1}, {0xFF, 0, 0, 0}, {2, 1, 1, 1},    {1, 1, 0, 1},
      {0, 1, 0, 0},    {0x81, 1, 0, 0}, {0xFF, 1, 0, 0}, {0x80, 1, 0x7F, 1}, {0, 2, 0, 1},
      {0, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "f 0x" << +c.f << ", d " << +c.d);
    wr8(Map_AnimCounterA, c.f);
    wr8(Map_AnimCounterB, c.d);
    wr16(DMA_Queue_Count, 0);
    wr16(VInt_Counter, 0x0020);
    run_entry(34);
    EXPECT_EQ(rd8(Map_AnimCounterA), c.f_after);
    EXPECT_EQ(rd8(Map_AnimCounterB), c.d_after);
    EXPECT_EQ(ft::queued(), std::vector<ft::Dma>{art_frame(c.f_after)});
  }
}

TEST_F(TileArt, EitherFlagHoldsTheFrame) {
  for (u32 flag : {21u, 23u}) {
    SCOPED_TRACE(::testing::Message() << "temporary flag " << flag);
    for (u32 x = TempEveFlags; x < TempEveFlags + 0x20; x++) wr8(x, 0);
    set_flag(TempEveFlags, flag);
    wr8(Map_AnimCounterA, 1);
    wr8(Map_AnimCounterB, 1);
    wr16(DMA_Queue_Count, 0);
    wr16(VInt_Counter, 0x0010);
    kit::RamSnapshot ram;
    run_entry(34);
    EXPECT_TRUE(ft::queued().empty());
    EXPECT_TRUE(ram.changed_only_within(0xFF4F00, 0xFF5000));
  }
}

}  // namespace
