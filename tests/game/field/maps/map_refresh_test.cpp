// The field reload after a scene on the map load's fixture map: the same
// RAM as a map load of the same map without the number's adjustments, the
// header of the unadjusted number, what the reload keeps and resets, and
// the planes and scroll sent straight to the VDP with interrupts masked
// and the Z80 off the bus.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/game/field/maps/map_load_fixture.h"

namespace {

using mlf::kMap;
using mlf::seen;

class MapRefresh : public mlf::MapLoad {
 protected:
  // The field as a scene leaves it before the reload: in the event routine
  // of the field mode.
  void as_in_a_scene(u16 map) {
    wr16(Field_MapNumber, map);
    wr16(Game_Mode, 0x0C);
    wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
    wr16(Joypad_Held, 0x4020);
  }
  void refresh() { run_frames(F_05AE98); }
};

// What only the load's frames and its change of field routine touch: the
// stack, the frame's transfer queue, the vertical interrupt's cells, the
// palette as last sent, the random step of the first field frame.
bool frame_cell(u32 a) {
  const std::pair<u32, u32> ranges[] = {
      {0xFF4E00, 0xFF5000},                   // the stack
      {DMA_Queue, DMA_Queue + 0x100},         // the load's queued planes
      {GameMode_RoutineIndex, GameMode_RoutineIndex + 2},
      {Joypad_RepeatCount, Joypad_RepeatDelay + 2},
      {RNG_Seed, RNG_Seed + 4},
      {VInt_Counter, VInt_Counter + 2},
      {DMA_Queue_Count, DMA_Queue_Count + 2},
      {VInt_StatusCopy, VInt_StatusCopy + 2},
      {Palette_DMA_Flag, Palette_DMA_Flag + 1},
      {Palette_Sent, Palette_Sent + 128},
  };
  for (auto [lo, hi] : ranges)
    if (a >= lo && a < hi) return true;
  return false;
}

TEST_F(MapRefresh, LeavesTheRamOfALoadOfTheSameMap) {
  wr16(Field_MapNumber, kMap);
  wr8(Map_LoadOptions, 1u << MapLoad_NoFadeIn);
  run();
  const std::vector<u8> load(m68k_ram, m68k_ram + 0x10000);

  SetUp();
  as_in_a_scene(kMap);
  refresh();
  EXPECT_TRUE(waits.empty()) << "no frame passes";
  for (u32 i = 0; i < 0x10000; i++) {
    const u32 a = 0xFF0000 | i;
    if (!frame_cell(a)) {
      EXPECT_EQ(m68k_ram[i], load[i]) << std::hex << a;
    }
  }
  EXPECT_EQ(rd16(Game_Mode), 0x0C);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Event);
  EXPECT_EQ(seen.place_name, 0);
  EXPECT_EQ(seen.fade_ins, 0);
  expect_every_section_read();
  // Planes and scroll in the VDP already as in RAM.
  EXPECT_EQ(std::vector<u8>(vdp.vram + 0xC000, vdp.vram + 0xD000), kit::ram_read(PlaneABuf, 0x1000));
  EXPECT_EQ(std::vector<u8>(vdp.vram + 0xE000, vdp.vram + 0xF000), kit::ram_read(PlaneBBuf, 0x1000));
  EXPECT_EQ(vdp.vsram[0], rd16(PlaneA_ScrollY) & 0x7FF);
  EXPECT_EQ(vdp.vsram[1], rd16(PlaneB_ScrollY) & 0x7FF);
  EXPECT_EQ((u16)(vdp.vram[0xF400] << 8 | vdp.vram[0xF401]), (u16)-rd16(PlaneA_ScrollX));
  EXPECT_EQ((u16)(vdp.vram[0xF402] << 8 | vdp.vram[0xF403]), (u16)-rd16(PlaneB_ScrollX));
}

// The number as it stands: map 29 stays 29 with flag 218 set, which the
// load would read as map 30; and the header's song never reaches the music.
TEST_F(MapRefresh, ReadsTheUnadjustedMapAndLeavesTheMusic) {
  mlf::MapSpec spec;
  spec.music = 0x91;
  spec.other_music = 0x92;
  build(spec);
  as_in_a_scene(29);
  wr8(Sound_Queue, 0);
  refresh();
  EXPECT_EQ(rd16(Field_MapNumber), 29);
  EXPECT_EQ(rd8(Field_ChunkSet), 0x08) << "map 29's own header";
  EXPECT_EQ(rd8(Field_MusicID), 0x85);
  EXPECT_EQ(rd8(Field_MusicChange), 0);
  EXPECT_EQ(seen.music_calls, 0);
  EXPECT_EQ(rd8(Sound_Queue), 0);
}

TEST_F(MapRefresh, KeepsWhatBit3SaysAndResetsTheRest) {
  struct Case {
    u8 options;
    u8 dungeon;
    bool kept;
    u8 dungeon_after;
  };
  const Case cases[] = {
      {0x00, 0x04, false, 0x04},
      {0x08, 0x04, true, 0x04},
      {0x8F, 0x80, true, 0x77},   // 0x80 and above leave the cell
      {0x87, 0xFF, false, 0x77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << (int)c.options << " " << (int)c.dungeon);
    mlf::MapSpec spec;
    spec.dungeon = c.dungeon;
    build(spec);
    as_in_a_scene(kMap);
    wr8(Map_LoadOptions, c.options);
    refresh();
    EXPECT_EQ(rd32(mlf::kLastObjectLong) == 0x12345678u, c.kept);
    EXPECT_EQ(rd32(mlf::kLastSlotLong) == 0x9ABCDEF0u, c.kept);
    EXPECT_EQ(rd16(Vehicle_Mode), c.kept ? 2 : 0);
    EXPECT_EQ(rd8(Map_LoadOptions), 0);
    EXPECT_EQ(seen.setup_options, 0) << "cleared before the set-up list";
    EXPECT_EQ(rd8(Field_DungeonNumber), c.dungeon_after);
    EXPECT_EQ(rd32(Field_StepPhase), 0x00000A00u);
    EXPECT_EQ(rd8(Field_BattleTransition), 2);
    EXPECT_EQ(rd16(Map_AnimCounterA), 0);
    EXPECT_EQ(rd8(Field_BattleRequest), 0xFF);
    EXPECT_EQ(rd16(Joypad_Held), 0) << "the buttons of the scene forgotten";
    EXPECT_EQ(rd8(Field_CollisionBytes), 1);
    EXPECT_EQ(rd8(Map_LayerPaletteSplit), 0);
  }
}

// ---- the writes to the VDP and the Z80 bus, with the interrupt mask ------------------
struct PortWrite {
  std::string what;  // "c 9408" control, "d 1234" data, "z 0100" Z80 bus request
  u32 mask;
};
std::vector<PortWrite> port_log;
int z80_polls = 0;

void tap_read(u32 addr, int, u32* value) {
  if ((addr & ~1u) == Z80_BusRequest) z80_polls++;
  (void)value;
}
bool tap_write(u32 addr, int size, u32 value) {
  char kind = 0;
  if (addr >= VDP_Data && addr < VDP_Data + 4) kind = 'd';
  if (addr >= VDP_Control && addr < VDP_Control + 4) kind = 'c';
  if (addr == Z80_BusRequest) kind = 'z';
  if (!kind) return true;
  char b[16];
  std::snprintf(b, sizeof b, "%c %0*X", kind, size * 2, value);
  port_log.push_back({b, (GET_SR() >> 8) & 7u});
  return true;
}
const BusTap kTap{tap_read, tap_write};

std::string w(char kind, u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%c %04X", kind, v);
  return b;
}

TEST_F(MapRefresh, SendsThePlanesAndScrollStraightToTheVdp) {
  as_in_a_scene(kMap);
  const u16 mirror = rd16(VDP_Reg1_Mirror);
  const u16 sr = GET_SR();
  port_log.clear();
  z80_polls = 0;
  bus_tap = &kTap;
  refresh();
  bus_tap = nullptr;

  ASSERT_FALSE(port_log.empty());
  EXPECT_EQ(port_log[0].what, "c 8B00") << "whole-screen scrolling first";
  std::vector<std::string> expect;
  std::vector<bool> masked;
  for (auto [src, cmd, buf] : {std::tuple{0x96C0u, 0x4000u, PlaneABuf}, std::tuple{0x96C8u, 0x6000u, PlaneBBuf}}) {
    const std::vector<std::string> plane = {
        w('c', mirror | 0x10), w('z', 0x0100), w('c', 0x9408), w('c', 0x9300), w('c', src),
        w('c', 0x9500),        w('c', 0x977F), w('c', cmd),    w('c', 0x0083), w('z', 0x0000),
        w('c', mirror),        w('c', cmd),    w('c', 0x0003), w('d', rd16(buf))};
    for (size_t i = 0; i < plane.size(); i++) {
      expect.push_back(plane[i]);
      masked.push_back(i > 0);
    }
  }
  const u32 hscroll = (u32)(u16)-rd16(PlaneA_ScrollX) << 16 | (u16)-rd16(PlaneB_ScrollX);
  for (const std::string& s : {w('c', 0x4000), w('c', 0x0010), w('d', rd16(PlaneA_ScrollY)),
                               w('d', rd16(PlaneB_ScrollY)), w('c', 0x7400), w('c', 0x0003),
                               w('d', hscroll >> 16), w('d', hscroll & 0xFFFF)}) {
    expect.push_back(s);
    masked.push_back(false);
  }
  // The art readers before use the bus too: the sequence starts where
  // plane A's transfer does.
  size_t at = 0;
  auto starts_here = [&](size_t i) {
    for (size_t k = 0; k < 5; k++)
      if (i + k >= port_log.size() || port_log[i + k].what != expect[k]) return false;
    return true;
  };
  while (at < port_log.size() && !starts_here(at)) at++;
  ASSERT_GE(port_log.size(), at + expect.size());
  for (size_t i = 0; i < expect.size(); i++) {
    EXPECT_EQ(port_log[at + i].what, expect[i]) << i;
    EXPECT_EQ(port_log[at + i].mask == 7, masked[i]) << i << " " << expect[i];
  }
  EXPECT_GE(z80_polls, 2) << "the grant waited for before each transfer";
  EXPECT_EQ(GET_SR() & 0xFF00, sr & 0xFF00) << "the interrupt mask given back";
}

}  // namespace
