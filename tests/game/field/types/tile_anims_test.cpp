// The tile-animation slot routines: what the first call sets up and shows,
// both script forms frame by frame (with the second form's frame values
// read in pairs), the timer's bit-7 test on long durations, and the art
// transfer queued for each new frame.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/field_fixture.h"

namespace {

u32 tile_slot(u32 n) { return 0xFFFFE800u + AnimSlot_Size * n; }

// The scripts, by their offset in the script table.
constexpr u32 kScripts = 0x1D0000;
struct Script {
  u16 offset;
  std::vector<u8> bytes;
};
const Script kScriptList[] = {
    {0x00, {0x03, 0x02, 0x10, 0x20, 0x30}},                                // one duration: 2
    {0x04, {0x84, 0x00, 0x01, 0x02, 0x03, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9}},  // four, own durations
    {0x08, {0x83, 0x01, 0x01, 0x01, 0xB4, 0xB5, 0xB6, 0xB7}},              // three, own durations
    {0x0C, {0x01, 0x00, 0xC2}},                                            // a single frame
    {0x10, {0x02, 0x80, 0xD2, 0xD3}},                                      // duration 0x80
    {0x14, {0x02, 0x7F, 0xD2, 0xD3}},
    {0x18, {0x02, 0x81, 0xD2, 0xD3}},
    {0x1C, {0x82, 0x80, 0x80, 0x00, 0xE4, 0xE5}},  // own durations of 0x80
};

class TileAnims : public ft::FieldTest {
 protected:
  void SetUp() override {
    for (const Script& s : kScriptList) {
      const u32 at = kScripts + 0x40 * (s.offset / 4);
      cart.l(TileAnim_ScriptTbl + s.offset, at);
      cart.data(at, s.bytes);
    }
    ft::FieldTest::SetUp();
  }
  // A slot as the map load leaves it: the routine word and its list byte.
  static u32 created(u32 n, u16 routine) {
    const u32 s = tile_slot(n);
    for (u32 a = 0; a < AnimSlot_Size; a += 2) wr16(s + a, 0);
    wr16(s + AnimSlot_Routine, routine);
    wr16(s + AnimSlot_Word, 0x0033);
    return s;
  }
  static void call(m68k_func* fn, u32 s) {
    A4 = s;
    kit::call_routine(fn);
    EXPECT_EQ(A4, s);
  }
};

m68k_func* const kRoutines[] = {F_04ADE8, F_04ADEC, F_04ADF0, F_04ADF4, F_04ADF8, F_04ADFC};

TEST_F(TileAnims, TheFirstCallSetsUpTheSlotShowsItsFirstFrameAndQueuesItsArt) {
  struct Case {
    u16 script;
    u16 vram_tile;
    u8 tiles;
    u32 art;
    u8 frame, timer, value, flags;
  } cases[] = {
      // The timer from 0 runs out at once: frame 1, or frame 0 and the
      // wrap with a single frame.
      {0x0000, 0x028D, 0x10, 0xFFFF0000, 1, 0x02, 0x20, 0x60},
      {0x0004, 0x0203, 0x20, 0xFFFF0000, 1, 0x01, 0xA6, 0x60},
      {0x0008, 0x0263, 0x10, 0xFFFF0C00, 1, 0x01, 0xB6, 0x60},
      {0x000C, 0x0246, 0x10, 0xFFFF0000, 0, 0x00, 0xC2, 0x64},
      {0x0000, 0x0256, 0x10, 0xFFFF0800, 1, 0x02, 0x20, 0x60},
      {0x0010, 0x0266, 0x20, 0xFFFF1000, 1, 0x80, 0xD3, 0x60},
  };
  for (u32 k = 0; k < 6; k++) created(k, (u16)(4 * (k + 1)));
  kit::call_routine(F_0452D6);  // AnimateTiles
  std::vector<ft::Dma> want;
  for (u32 k = 0; k < 6; k++) {
    SCOPED_TRACE("entry " + std::to_string(k + 1));
    const Case& c = cases[k];
    const u32 s = tile_slot(k);
    EXPECT_EQ(rd16(s + AnimSlot_Routine), 0x8000u | (4 * (k + 1)));
    EXPECT_EQ(rd16(s + AnimSlot_Word), c.script);
    EXPECT_EQ(rd32(s + AnimSlot_Script), 0x05175Eu);
    EXPECT_EQ(rd16(s + AnimSlot_VramTile), c.vram_tile);
    EXPECT_EQ(rd8(s + AnimSlot_Width), c.tiles);
    EXPECT_EQ(rd32(s + AnimSlot_Art), c.art);
    EXPECT_EQ(rd8(s + AnimSlot_Frame), c.frame);
    EXPECT_EQ(rd8(s + AnimSlot_FrameTimer), c.timer);
    EXPECT_EQ(rd8(s + AnimSlot_FirstTile), c.value);
    EXPECT_EQ(rd8(s + AnimSlot_Flags), c.flags & ~0x40) << "the art was queued";
    want.push_back({((c.art & 0xFFFFFF) + 32u * c.value) >> 1, 32u * c.vram_tile, 16u * c.tiles});
  }
  EXPECT_EQ(ft::queued(), want);
}

// Calls the routine `calls` times on the slot; the frame index and value
// after each.
struct Seen {
  std::vector<u8> frames, values;
};
Seen step(m68k_func* fn, u32 s, int calls) {
  Seen seen;
  for (int i = 0; i < calls; i++) {
    A4 = s;
    kit::call_routine(fn);
    seen.frames.push_back(rd8(s + AnimSlot_Frame));
    seen.values.push_back(rd8(s + AnimSlot_FirstTile));
  }
  return seen;
}

TEST_F(TileAnims, OneDurationForEveryFrame) {
  const u32 s = created(2, 0x0004);
  Seen seen = step(F_04ADE8, s, 10);
  EXPECT_EQ(seen.frames, (std::vector<u8>{1, 1, 1, 2, 2, 2, 0, 0, 0, 1}));
  EXPECT_EQ(seen.values, (std::vector<u8>{0x20, 0x20, 0x20, 0x30, 0x30, 0x30, 0x10, 0x10, 0x10,
                                          0x20}));
  EXPECT_EQ(rd8(s + AnimSlot_Flags) & 0x04, 0x04) << "wrapped";
  // An index past the count, left from an earlier use, goes back to 0 on
  // the next call even while the timer runs.
  wr8(s + AnimSlot_Frame, 5);
  wr8(s + AnimSlot_FrameTimer, 10);
  wr8(s + AnimSlot_Flags, 0);
  seen = step(F_04ADE8, s, 1);
  EXPECT_EQ(seen.frames, (std::vector<u8>{0}));
  EXPECT_EQ(seen.values, (std::vector<u8>{0x10}));
  EXPECT_EQ(rd8(s + AnimSlot_Flags), 0x24) << "wrapped, no new frame";
}

TEST_F(TileAnims, ADurationPerFrameWithTheFrameValuesReadInPairs) {
  // Four frames: indices 0 and 1 both read byte 6, 2 and 3 byte 8.
  u32 s = created(0, 0x0008);
  Seen seen = step(F_04ADEC, s, 11);
  EXPECT_EQ(seen.frames, (std::vector<u8>{1, 1, 2, 2, 2, 3, 3, 3, 3, 0, 1}));
  EXPECT_EQ(seen.values,
            (std::vector<u8>{0xA6, 0xA6, 0xA8, 0xA8, 0xA8, 0xA8, 0xA8, 0xA8, 0xA8, 0xA6, 0xA6}));
  // Three frames: index 0 reads byte 4, 1 and 2 byte 6.
  s = created(1, 0x000C);
  seen = step(F_04ADF0, s, 6);
  EXPECT_EQ(seen.frames, (std::vector<u8>{1, 1, 2, 2, 0, 0}));
  EXPECT_EQ(seen.values, (std::vector<u8>{0xB6, 0xB6, 0xB6, 0xB6, 0xB4, 0xB4}));
  // The index is compared with the count only when the timer runs out.
  wr8(s + AnimSlot_Frame, 7);
  wr8(s + AnimSlot_FrameTimer, 10);
  seen = step(F_04ADF0, s, 1);
  EXPECT_EQ(seen.frames, (std::vector<u8>{7}));
}

TEST_F(TileAnims, LongDurationsGoByBit7OfTheDecrementedTimer) {
  struct Case {
    u16 script;
    int calls;  // on frame 1 before frame 0 comes
  } cases[] = {{0x10, 129}, {0x14, 128}, {0x18, 1}, {0x1C, 129}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const u32 s = created(4, 0x0018);
    step(F_04ADFC, s, 1);  // set up: frame 1 of its own script
    // Another script from frame 0 with its timer run out, as set-up slots
    // keep what is written into them.
    wr16(s + AnimSlot_Word, c.script);
    wr8(s + AnimSlot_Frame, 0);
    wr8(s + AnimSlot_FrameTimer, 0);
    int on_frame_1 = 0;
    for (int i = 0; i < 300; i++) {
      step(F_04ADFC, s, 1);
      if (rd8(s + AnimSlot_Frame) != 1) break;
      on_frame_1++;
    }
    EXPECT_EQ(on_frame_1, c.calls);
  }
}

TEST_F(TileAnims, EachNewFrameQueuesItsArtOnce) {
  const u32 s = created(3, 0x0004);
  std::vector<std::vector<ft::Dma>> per_frame;
  for (int f = 0; f < 8; f++) {
    wr16(DMA_Queue_Count, 0);
    if (f == 4) wr16(s + AnimSlot_VramTile, 0x0100);  // moved by other code: kept
    kit::call_routine(F_0452D6);  // AnimateTiles
    per_frame.push_back(ft::queued());
  }
  const auto art = [](u32 value, u32 tile) {
    return std::vector<ft::Dma>{{(0xFF0000 + 32 * value) >> 1, 32 * tile, 0x100}};
  };
  const std::vector<ft::Dma> none;
  EXPECT_EQ(per_frame, (std::vector<std::vector<ft::Dma>>{art(0x20, 0x028D), none, none,
                                                          art(0x30, 0x028D), none, none,
                                                          art(0x10, 0x0100), none}));
}

}  // namespace
