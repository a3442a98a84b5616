// The set-up entries that reach the VDP, the decompressors, the chunk
// definitions, the scroll words and the flags: entry 8's plane DMA on a
// recording bus, the scroll-mode writes, tile words, art and layout
// unpacking, chunk copies and priority bits, scroll arithmetic and the
// flags kept in step.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/maps/map_setup_fixture.h"
#include "tests/kit/recording_bus.h"

namespace {

using ms::flag;
using ms::set_flag;

// ---- entry 8 --------------------------------------------------------------------
// Every bus write with the interrupt mask at that moment.
struct MaskedWrite {
  u32 addr, value;
  u8 mask;
};
std::vector<MaskedWrite> masked;
std::vector<const char*> steps;
u32 chunk_list;  // A0 at Map_LoadChunks

bool note_write(u32 addr, int, u32 value) {
  masked.push_back({addr, value, m68k.IPL});
  return true;
}
void answer_granted(u32 addr, int, u32* value) {
  if (addr == Z80_BusRequest) *value = 0;
}
const BusTap kMaskTap{answer_granted, note_write};

u32 note(const char* what) {
  steps.push_back(what);
  return RTS();
}

class SetupPlaneDma : public ms::MapSetupTest {
 protected:
  void SetUp() override {
    ms::MapSetupTest::SetUp();
    masked.clear();
    steps.clear();
    m68k_set_double(0x051ADC, [] {
      chunk_list = A0;
      return note("chunks");
    });
    m68k_set_double(0x054098, [] { return note("fg"); });
    m68k_set_double(0x0540FA, [] { return note("bg"); });
  }
  void TearDown() override {
    bus_tap = nullptr;
    ms::MapSetupTest::TearDown();
  }
};

TEST_F(SetupPlaneDma, Entry8RedrawsThenSendsEachPlaneWithTheMaskRaised) {
  wr16(VDP_Reg1_Mirror, 0x8164);
  wr16(PlaneABuf, 0x1234);
  wr16(PlaneBBuf, 0x5678);
  wr32(MapSection_ChunkList, 0x1F2000);
  m68k_set_sr(0x2300);
  bus_tap = &kMaskTap;
  run_entry(8);
  bus_tap = nullptr;
  EXPECT_EQ(rd8(Map_LayerPaletteSplit), 1);
  EXPECT_EQ(steps, (std::vector<const char*>{"chunks", "fg", "bg"}));
  EXPECT_EQ(chunk_list, 0x1F2000u) << "the map's chunk list";
  EXPECT_EQ(m68k.IPL, 3) << "SR restored";
  EXPECT_EQ(rd16(VDP_Reg1_Mirror), 0x8164) << "the mirror itself is not changed";

  struct W {
    u32 addr, value;
    bool masked;
  };
  std::vector<W> want;
  for (int plane = 0; plane < 2; plane++) {
    const u16 high = plane ? 0x6000 : 0x4000;
    const std::vector<W> one = {
        {VDP_Control, 0x8174, false},  // DMA on, before the mask rises
        {Z80_BusRequest, 0x0100, true},
        {VDP_Control, 0x9408, true},
        {VDP_Control, 0x9300, true},
        {VDP_Control, plane ? 0x96C8u : 0x96C0u, true},
        {VDP_Control, 0x9500, true},
        {VDP_Control, 0x977F, true},
        {VDP_Control, high, true},
        {VDP_Control, 0x0083, true},
        {Z80_BusRequest, 0x0000, true},
        {VDP_Control, 0x8164, true},
        {VDP_Control, high, true},
        {VDP_Control + 2, 0x0003, true},
        {VDP_Data, plane ? 0x5678u : 0x1234u, true},
    };
    want.insert(want.end(), one.begin(), one.end());
  }
  ASSERT_EQ(masked.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) {
    SCOPED_TRACE(::testing::Message() << "write " << i);
    EXPECT_EQ(masked[i].addr, want[i].addr);
    EXPECT_EQ(masked[i].value, want[i].value);
    EXPECT_EQ(masked[i].mask, want[i].masked ? 7 : 3);
  }
}

// ---- VDP register and tile writes ------------------------------------------------
int ran;
u32 count_double() {
  ran++;
  return RTS();
}

class SetupVideo : public ms::MapSetupTest {
 protected:
  void SetUp() override {
    ms::MapSetupTest::SetUp();
    ran = 0;
  }
};

TEST_F(SetupVideo, ScrollModeEntriesRunTheirUpdateOnceThenWriteRegister11) {
  struct Case {
    u32 entry, update;
    u16 reg;
  };
  const Case cases[] = {{10, 0x054BEC, 0x8B02}, {63, 0x05598A, 0x8B03}, {88, 0x055D1E, 0x8B03}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(::testing::Message() << "entry " << c.entry);
    m68k_set_double(c.update, count_double);
    wr8(Map_WaveTimer, 9);
    kit::RecordingBus bus;
    run_entry(c.entry);
    EXPECT_EQ(ran, 1);
    const auto w = bus.writes(VDP_Control, VDP_Control);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].value, c.reg);
    if (c.entry == 88) {
      EXPECT_EQ(rd8(Map_WaveTimer), 0);
    }
    m68k_clear_doubles();
  }
}

TEST_F(SetupVideo, Entry18WritesSixteenWordsAtEachTile) {
  kit::RecordingBus bus;
  run_entry(18);
  const auto ctl = bus.writes(VDP_Control, VDP_Control + 2);
  const auto data = bus.writes(VDP_Data, VDP_Data);
  ASSERT_EQ(ctl.size(), 4u);
  EXPECT_EQ(ctl[0].value << 16 | ctl[1].value, 0x40000000u | (0x373u * 32 & 0x3FFF) << 16 | (0x373u * 32) >> 14);
  EXPECT_EQ(ctl[2].value << 16 | ctl[3].value, 0x40000000u | (0x377u * 32 & 0x3FFF) << 16 | (0x377u * 32) >> 14);
  ASSERT_EQ(data.size(), 32u);
  for (u32 i = 0; i < 16; i++) {
    EXPECT_EQ(data[i].value, ms::word_at(MapSetup18_TileA + 2 * i));
    EXPECT_EQ(data[16 + i].value, ms::word_at(MapSetup18_TileB + 2 * i));
  }
}

// The unpackers' sources and destinations, in call order.
std::vector<std::pair<u32, u32>> unpacked;
u32 unpack_double() {
  unpacked.push_back({A0, A1});
  return RTS();
}

TEST_F(SetupVideo, DecompressingEntries) {
  struct Case {
    u32 entry;
    u32 temp;  // 0: event 101
    std::vector<std::pair<u32, u32>> calls;
  };
  const Case cases[] = {
      {59, 20, {{MapSetup59_LayoutFG, 0xFFFFA000}, {MapSetup59_LayoutBG, 0xFFFFB000}}},
      {60, 22, {{MapSetup60_LayoutBG, 0xFFFFB000}, {MapSetup60_LayoutFG, 0xFFFFA000}}},
  };
  for (const Case& c : cases) {
    SetUp();
    unpacked.clear();
    m68k_set_double(0x041BEA, unpack_double);
    run_entry(c.entry);
    EXPECT_TRUE(unpacked.empty()) << "entry " << c.entry << " without its flag";
    set_flag(TempEveFlags, c.temp);
    run_entry(c.entry);
    EXPECT_EQ(unpacked, c.calls) << "entry " << c.entry;
  }
  SetUp();
  unpacked.clear();
  m68k_set_double(0x041740, unpack_double);
  set_flag(EventFlags, 101);
  kit::RecordingBus bus;
  run_entry(35);
  ASSERT_EQ(unpacked.size(), 1u);
  EXPECT_EQ(unpacked[0].first, MapSetup35_Art);
  const auto ctl = bus.writes(VDP_Control, VDP_Control + 2);
  ASSERT_EQ(ctl.size(), 2u);
  EXPECT_EQ(ctl[0].value, 0x4000u | (0x2DBu * 32 & 0x3FFF));
}

// ---- chunk definitions ------------------------------------------------------------
u16 chunk_word(u32 n, u32 i) { return rd16(Map_ChunkDefs + 32 * n + 2 * i); }
u16 original(u32 n, u32 i) { return (u16)(Map_ChunkDefs + 32 * n + 2 * i); }

TEST_F(SetupVideo, Entry38CopiesChunksAndASecondRunChangesNothing) {
  struct Case {
    std::vector<u32> events;
    std::vector<std::pair<u32, u32>> copies;  // dest, src
  };
  const std::vector<std::pair<u32, u32>> by158 = {{1, 3},   {2, 4},  {5, 6},   {7, 11},  {16, 12}, {22, 0},
                                                   {73, 0}, {74, 0}, {101, 0}, {102, 0}, {103, 0}};
  auto with75 = by158;
  with75.push_back({75, 8});
  const Case cases[] = {{{}, {}}, {{158}, by158}, {{156}, {{75, 8}}}, {{158, 156}, with75}};
  for (const Case& c : cases) {
    for (int runs = 1; runs <= 2; runs++) {
      SetUp();
      SCOPED_TRACE(::testing::Message() << c.events.size() << " events, " << runs << " runs");
      for (u32 f : c.events) set_flag(EventFlags, f);
      for (int r = 0; r < runs; r++) run_entry(38);
      for (u32 n = 0; n < 256; n++) {
        u32 src = n;
        for (const auto& [d, s] : c.copies)
          if (d == n) src = s;
        for (u32 i = 0; i < 16; i++) ASSERT_EQ(chunk_word(n, i), original(src, i)) << "chunk " << n << " word " << i;
      }
    }
  }
}

TEST_F(SetupVideo, PriorityEntriesSetBit15OfChunks27And28Only) {
  for (u32 entry : {89u, 63u}) {
    SetUp();
    m68k_set_double(0x05598A, count_double);
    for (u32 i = 0; i < 32; i++) wr16(Map_ChunkDefs + 32 * 0x27 + 2 * i, (u16)(i & 1 ? 0x8001 : 0x0123));
    run_entry(entry);
    for (u32 n = 0; n < 256; n++)
      for (u32 i = 0; i < 16; i++) {
        if (n == 0x27 || n == 0x28) {
          EXPECT_EQ(chunk_word(n, i), (u16)((n == 0x27 ? i : i + 16) & 1 ? 0x8001 : 0x8123));
        } else {
          EXPECT_EQ(chunk_word(n, i), original(n, i)) << "entry " << entry << " chunk " << n;
        }
      }
  }
}

// ---- scroll words --------------------------------------------------------------
TEST_F(SetupVideo, BgScrollEntries) {
  struct Case {
    u32 entry;
    u16 x, y;
    u16 want_x, want_y;
  };
  const Case cases[] = {
      {9, 600, 616, 600, 615}, {9, 601, 599, 601, 600}, {9, 0, 0xFFFF, 38, 37},
      {10, 0x015F, 7, 0, 7},   {10, 0x0160, 7, 0x0080, 7}, {10, 0xFFFF, 7, 0x0080, 7},
      {51, 1, 2, 0x0160, 0x0160},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(::testing::Message() << "entry " << c.entry << " from " << c.x << ", " << c.y);
    m68k_set_double(0x054BEC, count_double);
    wr16(PlaneB_ScrollX, c.x);
    wr16(PlaneB_ScrollY, c.y);
    run_entry(c.entry);
    EXPECT_EQ(rd16(PlaneB_ScrollX), c.want_x);
    EXPECT_EQ(rd16(PlaneB_ScrollY), c.want_y);
  }
}

// ---- flags ---------------------------------------------------------------------
TEST_F(SetupVideo, TemporaryFlagsClearedOnEveryLoad) {
  struct Case {
    u32 entry;
    std::vector<u32> events;
    std::vector<u32> cleared;
  };
  const Case cases[] = {{20, {}, {9, 10, 13, 14, 15, 16}}, {23, {}, {11, 12, 17, 18}}, {24, {}, {19}},
                        {24, {11}, {}},                    {71, {}, {25}},             {132, {}, {8}}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(::testing::Message() << "entry " << c.entry);
    for (u32 i = 0; i < 32; i++) wr8(TempEveFlags + i, 0xFF);
    for (u32 f : c.events) set_flag(EventFlags, f);
    run_entry(c.entry);
    for (u32 n = 0; n < 256; n++) {
      bool cleared = false;
      for (u32 f : c.cleared) cleared = cleared || f == n;
      EXPECT_EQ(flag(TempEveFlags, n), !cleared) << "T " << n;
    }
  }
}

TEST_F(SetupVideo, FlagsByTheLeadersPlace) {
  struct Case {
    u32 entry, temp;
    u16 x, y;
    bool set;
  };
  const Case cases[] = {{61, 21, 0x03C0, 0x03C0, true},  {61, 21, 0x03BF, 0x03C0, false},
                        {61, 21, 0x03C0, 0x03BF, false}, {62, 23, 0x03E0, 0x0180, true},
                        {62, 23, 0x03E0, 0x0181, false}, {62, 23, 0x03DF, 0x0000, false}};
  for (const Case& c : cases) {
    for (bool before : {false, true}) {
      SetUp();
      SCOPED_TRACE(::testing::Message() << "entry " << c.entry << " at " << c.x << ", " << c.y);
      if (before) set_flag(TempEveFlags, c.temp);
      wr16(Field_ObjectTable + FieldObj_PosX, c.x);
      wr16(Field_ObjectTable + FieldObj_PosY, c.y);
      run_entry(c.entry);
      EXPECT_EQ(flag(TempEveFlags, c.temp), c.set);
    }
  }
}

TEST_F(SetupVideo, Entry26KeepsEvent20OppositeToEvent51) {
  for (bool e51 : {false, true}) {
    for (bool e20 : {false, true}) {
      SetUp();
      if (e51) set_flag(EventFlags, 51);
      if (e20) set_flag(EventFlags, 20);
      run_entry(26);
      EXPECT_EQ(flag(EventFlags, 20), !e51);
    }
  }
}

TEST_F(SetupVideo, Entry70ChoosesTheTallSpriteWindow) {
  wr8(Field_TallSpriteWindow, 0);
  run_entry(70);
  EXPECT_EQ(rd8(Field_TallSpriteWindow), 1);
}

}  // namespace
