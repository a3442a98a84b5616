// Drawing the layouts on the planes: the whole-plane refresh (ordinary,
// narrow and world-map layouts, the palette split), the streaming of a
// chunk column (into the buffer and straight into VRAM) and a chunk row
// (into the buffer and the DMA queue), the chunk-number wrap, and the
// redraw of the animated chunks.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/field_fixture.h"
#include "tests/game/field/map_fixture.h"
#include "tests/kit/recording_bus.h"

namespace {

using mt::chunk_in_buffer;
using mt::chunk_in_vram;

class Planes : public ft::FieldTest {
 protected:
  void SetUp() override {
    ft::FieldTest::SetUp();
    wr16(VDP_Control, 0x8F02);  // VDP auto-increment 2, as the game keeps it
    mt::fill_chunk_defs();
  }
  // A map's number and layout sizes, both layouts filled.
  void map(u16 number, u8 fg_w, u8 fg_h, u8 bg_w, u8 bg_h) {
    wr16(Field_MapNumber, number);
    kit::ram_bytes(Map_LayoutSizes, {fg_w, fg_h, bg_w, bg_h});
    bool world = (number & 0xFFFE) == 0;
    mt::fill_layout(Map_LayoutFG, world ? 0x7F : fg_w, world ? 31 : fg_h);
    mt::fill_layout(Map_LayoutBG, world ? 0x7F : bg_w, world ? 31 : bg_h);
  }
  static void fill_buffer(u32 buffer, u16 v) {
    for (u32 a = buffer; a < buffer + 0x1000; a += 2) wr16(a, v);
  }
};

TEST_F(Planes, AWholePlaneShowsTheLayoutFromItsScroll) {
  struct Case {
    const char* what;
    u16 map;
    u8 w, h;
    u16 x, y;
    u32 limit_x, limit_y;
  } cases[] = {
      {"ordinary map", 5, 0x13, 0x0F, 0x00A8, 0x0098, 0x13, 0x0F},
      {"a scroll past the layout's end wraps", 5, 0x13, 0x0F, 0x0260, 0x01F0, 0x13, 0x0F},
      {"a layout narrower than the plane", 5, 0x0B, 0x05, 0x0040, 0x0020, 0x0B, 0x05},
      {"world map: 128 columns, the 32 ring rows", 0, 0x7F, 0x7F, 0x0F80, 0x03F0, 0x7F, 0x1F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map(c.map, c.w, c.h, c.w, c.h);
    wr16(PlaneA_ScrollX, c.x);
    wr16(PlaneA_ScrollY, c.y);
    wr16(PlaneB_ScrollX, c.x);
    wr16(PlaneB_ScrollY, c.y);
    kit::ram_bytes(Map_RefreshRequests, {1, 1, 1, 1});
    fill_buffer(PlaneABuf, 0x1111);
    fill_buffer(PlaneBBuf, 0x1111);
    kit::call_routine(F_054098);  // RefreshPlaneFG
    EXPECT_TRUE(mt::plane_shows(PlaneABuf, Map_LayoutFG, c.limit_x, c.limit_y, c.x, c.y, 0xBFFF));
    EXPECT_EQ(rd16(Map_WrapLimits), c.limit_x);
    EXPECT_EQ(rd16(Map_WrapLimitRow), c.limit_y);
    kit::call_routine(F_0540FA);  // RefreshPlaneBG
    EXPECT_TRUE(mt::plane_shows(PlaneBBuf, Map_LayoutBG, c.limit_x, c.limit_y, c.x, c.y, 0xBFFF));
    EXPECT_EQ(rd32(Map_RefreshRequests), 0x01010101u) << "a full refresh leaves the requests";
    EXPECT_EQ(rd16(DMA_Queue_Count), 0) << "nothing is sent";
  }
}

TEST_F(Planes, ThePaletteSplitDrawsPlaneBOnLineZeroAtLowPriority) {
  map(5, 0x13, 0x0F, 0x13, 0x0F);
  const u8 n = mt::layout_chunk(0, 0);
  wr16(Map_ChunkDefs + n * 32, 0xE123);
  for (u8 split : {0, 1}) {
    SCOPED_TRACE(split);
    wr8(Map_LayerPaletteSplit, split);
    kit::call_routine(F_054098);
    kit::call_routine(F_0540FA);
    EXPECT_EQ(rd16(PlaneABuf), 0xA123);
    EXPECT_EQ(rd16(PlaneBBuf), split ? 0x0123 : 0xA123);
    EXPECT_TRUE(chunk_in_buffer(PlaneBBuf, 1, 0, mt::layout_chunk(1, 0), split ? 0x1FFF : 0xBFFF));
    // The same chunk straight into both name tables, as a streamed column.
    D5 = 0, D6 = 0;
    kit::call_routine(F_054330);  // DrawChunksFG
    kit::call_routine(F_054380);  // DrawChunksBG
    EXPECT_EQ(mt::vram_word(0xC000), 0xA123);
    EXPECT_EQ(mt::vram_word(0xE000), split ? 0x0123 : 0xA123);
    EXPECT_EQ(mt::vram_word(0xE002), mt::chunk_cell(n, 0, 1) & (split ? 0x1FFF : 0xBFFF));
  }
}

// The streaming of one plane.
struct Layer {
  const char* name;
  m68k_func* stream;
  u32 buffer, table, base;
  u32 scroll_x, scroll_y, request_x, request_y, step_x, step_y;
  u32 width;  // its width byte in Map_LayoutSizes
};
const Layer kFG{"FG",           F_05415C,       PlaneABuf,      0xC000,
                Map_LayoutFG,   PlaneA_ScrollX, PlaneA_ScrollY, Map_RefreshFGX,
                Map_RefreshFGY, Field_CameraDeltaFGX, Field_CameraDeltaFGY, Map_WidthFG};
const Layer kBG{"BG",           F_054246,       PlaneBBuf,      0xE000,
                Map_LayoutBG,   PlaneB_ScrollX, PlaneB_ScrollY, Map_RefreshBGX,
                Map_RefreshBGY, Field_CameraDeltaBGX, Field_CameraDeltaBGY, Map_WidthBG};

TEST_F(Planes, AColumnGoesIntoTheBufferAndStraightIntoVram) {
  struct Case {
    const char* what;
    const Layer* layer;
    u16 map;
    u8 width;
    u16 x, y;
    s32 step;
    u32 layout_col, plane_col;
  } cases[] = {
      {"moving right draws 14 chunks right of the left edge", &kFG, 5, 0x3F, 0x0120, 0, 0x10000, 23,
       7},
      {"the column wraps at the layout's width", &kFG, 5, 0x13, 0x0120, 0, 0x10000, 3, 3},
      {"moving left draws the left edge's column", &kFG, 5, 0x3F, 0x0120, 0, -0x10000, 9, 9},
      {"a step of 0 counts as moving right", &kFG, 5, 0x3F, 0x0120, 0, 0, 23, 7},
      {"rows start at the top edge's chunk row", &kFG, 5, 0x3F, 0x0120, 0x0150, 0x10000, 23, 7},
      {"world map: the top row 40 is ring row 8", &kFG, 0, 0x7F, 0x0120, 0x0500, 0x10000, 23, 7},
      {"BG", &kBG, 5, 0x3F, 0x0120, 0, 0x10000, 23, 7},
      {"BG on the world map, moving left past column 127", &kBG, 1, 0x7F, 0x0FE0, 0x03E0, -0x10000,
       127, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer->name) + ": " + c.what);
    const Layer& l = *c.layer;
    map(c.map, 0x3F, 0x1F, 0x3F, 0x1F);
    wr8(l.width, c.width);
    mt::fill_layout(l.base, c.width, 0x1F);
    // A row read past the FG layout's end would find the BG layout: make it
    // show another chunk.
    if (&l == &kFG)
      for (u32 a = Map_LayoutBG; a < Map_LayoutBG + 0x1000; a++) wr8(a, 0xFF);
    wr16(l.scroll_x, c.x);
    wr16(l.scroll_y, c.y);
    wr32(l.step_x, (u32)c.step);
    wr8(l.request_x, 1);
    fill_buffer(l.buffer, 0x1111);
    vdp = VdpState{};
    wr16(VDP_Control, 0x8F02);
    kit::call_routine(l.stream);
    const u32 top = c.y >> 5;
    for (u32 i = 0; i < 8; i++) {
      u32 row = (top + i) & 31;  // both layouts have 32 rows (the ring on the world maps)
      u32 n = mt::layout_chunk(c.layout_col, row);
      EXPECT_TRUE(chunk_in_buffer(l.buffer, c.plane_col, row & 7, n, 0xBFFF)) << "row " << row;
      EXPECT_TRUE(chunk_in_vram(l.table, c.plane_col, row & 7, n, 0xBFFF)) << "row " << row;
    }
    EXPECT_EQ(rd16(l.buffer + 2 * 4 * ((c.plane_col + 1) & 15)), 0x1111) << "one column only";
    EXPECT_EQ(rd8(l.request_x), 0);
    EXPECT_EQ(rd16(DMA_Queue_Count), 0) << "a column is not queued";
    EXPECT_EQ(rd16(Map_RefreshChunkPos), c.x >> 5);
    EXPECT_EQ(rd16(Map_RefreshChunkRow), top);
  }
}

TEST_F(Planes, TheFirstChunkOfColumn23GoesToVram0xC038) {
  map(5, 0x3F, 0x1F, 0x3F, 0x1F);
  wr16(PlaneA_ScrollX, 0x0120);
  wr32(Field_CameraDeltaFGX, 0x10000);
  wr8(Map_RefreshFGX, 1);
  kit::RecordingBus bus;
  kit::call_routine(F_05415C);
  // The first command word of the column: VRAM write at 0xC038.
  std::vector<kit::BusEvent> control = bus.writes(VDP_Control, VDP_Control + 2);
  ASSERT_FALSE(control.empty());
  EXPECT_EQ(control[0].value, 0x4000u | 0x0038);
  EXPECT_EQ(control[1].value, 0x0003u);
}

TEST_F(Planes, ARowGoesIntoTheBufferAndThroughTheDmaQueue) {
  struct Case {
    const char* what;
    const Layer* layer;
    u16 map;
    u16 x, y;
    s32 step;
    u32 layout_row, plane_row;
    ft::Dma dma;
  } cases[] = {
      {"moving down draws 7 rows below the top edge", &kFG, 5, 0x0000, 0x00F0, 0x10000, 14, 6,
       {0x7FC600, 0xCC00, 0x100}},
      {"moving up draws the top edge's row", &kFG, 5, 0x0000, 0x00F0, -0x10000, 7, 7,
       {0x7FC700, 0xCE00, 0x100}},
      {"a step of 0 counts as moving down", &kFG, 5, 0x0000, 0x00F0, 0, 14, 6,
       {0x7FC600, 0xCC00, 0x100}},
      {"BG", &kBG, 5, 0x0040, 0x00F0, 0x10000, 14, 6, {0x7FCE00, 0xEC00, 0x100}},
      {"world map: row 40 comes from ring row 8", &kFG, 0, 0x0FE0, 0x0420, 0x10000, 8, 0,
       {0x7FC000, 0xC000, 0x100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer->name) + ": " + c.what);
    const Layer& l = *c.layer;
    map(c.map, 0x3F, 0x1F, 0x3F, 0x1F);
    bool world = c.map == 0;
    if (world) kit::ram_bytes(Map_LayoutSizes, {0x7F, 0x12, 0x7F, 0x12});  // not the limits
    wr16(l.scroll_x, c.x);
    wr16(l.scroll_y, c.y);
    wr32(l.step_y, (u32)c.step);
    wr8(l.request_y, 1);
    wr16(DMA_Queue_Count, 0);
    fill_buffer(l.buffer, 0x1111);
    kit::call_routine(l.stream);
    const u32 left = c.x >> 5, limit = world ? 0x7F : 0x3F;
    for (u32 j = 0; j < 16; j++) {
      u32 col = (left + j) % (limit + 1);
      EXPECT_TRUE(chunk_in_buffer(l.buffer, col & 15, c.plane_row,
                                  mt::layout_chunk(col, c.layout_row), 0xBFFF))
          << "column " << col;
    }
    EXPECT_EQ(rd16(l.buffer + ((c.plane_row + 1) & 7) * 512), 0x1111) << "one row only";
    EXPECT_EQ(ft::queued(), std::vector<ft::Dma>{c.dma});
    EXPECT_EQ(rd8(l.request_y), 0);
    if (world) {
      EXPECT_EQ(rd16(Map_WrapLimits), 0x7F);
      EXPECT_EQ(rd16(Map_WrapLimitRow), 0x1F);
    }
  }
}

TEST_F(Planes, WithoutARequestNothingIsDrawn) {
  map(5, 0x3F, 0x1F, 0x3F, 0x1F);
  wr16(PlaneA_ScrollX, 0x0120);
  wr16(PlaneB_ScrollY, 0x0040);
  kit::ram_bytes(Map_RefreshRequests, {2, 2, 2, 2});  // bit 1 is not theirs
  kit::RamSnapshot before;
  kit::call_routine(F_05415C);
  kit::call_routine(F_054246);
  for (u32 a : before.changed()) {
    bool state = a >= Map_RefreshChunkPos && a < Map_RefreshChunkPos + 8;
    bool stack = a >= kit::kTestStack - 0x100 && a < kit::kTestStack;
    EXPECT_TRUE(state || stack) << std::hex << a;
  }
  EXPECT_EQ(rd32(Map_RefreshRequests), 0x02020202u);
}

TEST_F(Planes, ChunkNumbersWrapByTheLimitAsOftenAsNeeded) {
  struct Case {
    m68k_func* fn;
    u32 limit_cell;
    u32* reg;
    u16 limit, in, out;
  } cases[] = {
      {F_054508, Map_WrapLimits, &D5, 0x13, 5, 5},
      {F_054508, Map_WrapLimits, &D5, 0x13, 0x13, 0x13},
      {F_054508, Map_WrapLimits, &D5, 0x13, 0x14, 0},
      {F_054508, Map_WrapLimits, &D5, 0x13, 65, 5},
      {F_054518, Map_WrapLimitRow, &D6, 0x1F, 40, 8},
      {F_054518, Map_WrapLimitRow, &D6, 0x07, 0x22, 2},
  };
  for (const Case& c : cases) {
    wr16(c.limit_cell, c.limit);
    *c.reg = 0xABCD0000u | c.in;
    kit::call_routine(c.fn);
    EXPECT_EQ(*c.reg, 0xABCD0000u | c.out) << c.in;
    EXPECT_EQ(D4 & 0xFFFF, c.limit);
  }
}

TEST_F(Planes, AnimatedChunksOfA48WideLayoutAreRedrawnAndNothingElse) {
  // FG X scroll 0x0540 (column 42, plane column 10), Y 0x05A0 (row 45,
  // plane row 5): sixteen columns 42-57 (not wrapped at 48) wrap in the
  // plane from column 15 to 0; the eight rows 45-52 from plane row 7 to 0.
  wr16(PlaneA_ScrollX, 0x0540);
  wr16(PlaneA_ScrollY, 0x05A0);
  for (u32 a = Map_LayoutFG; a < Map_LayoutFG + 0x1000; a++) wr8(a, 0x20);
  auto cell = [](u32 c, u32 r) { return Map_LayoutFG + r * 48 + c; };
  wr8(cell(42, 45), 168);  // the top-left chunk
  wr8(cell(47, 45), 175);  // plane column 15
  wr8(cell(48, 45), 170);  // past column 47: plane column 0
  wr8(cell(43, 47), 167);  // not animated
  wr8(cell(43, 48), 176);  // not animated
  wr8(cell(44, 48), 172);  // plane row 0 after the wrap
  fill_buffer(PlaneABuf, 0x1111);
  u32 count = 0;
  kit::call_routine(F_054528);
  EXPECT_TRUE(chunk_in_buffer(PlaneABuf, 10, 5, 168, 0xBFFF));
  EXPECT_TRUE(chunk_in_buffer(PlaneABuf, 15, 5, 175, 0xBFFF));
  EXPECT_TRUE(chunk_in_buffer(PlaneABuf, 0, 5, 170, 0xBFFF));
  EXPECT_TRUE(chunk_in_buffer(PlaneABuf, 12, 0, 172, 0xBFFF));
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2)
    if (rd16(a) != 0x1111) count++;
  EXPECT_EQ(count, 4u * 16) << "only the four animated chunks";
  EXPECT_EQ(rd16(DMA_Queue_Count), 0);
}

}  // namespace
