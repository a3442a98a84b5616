// Speed of one first-person frame: a 32 x 32-cell dungeon of walls,
// pillars and props with six people in view, composed at the internal
// scale 2 (a 640 x 448 image) and laid into the presentation buffer. The
// goal is to fit a host frame (16.7 ms) beside the emulation and the
// presenting: at least 100 frames a second.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/bus.h"
#include "runtime/core/m68k.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/enhance/fpview.h"

namespace {

void put8(u32 a, u32 v) { m68k_ram[a & 0xFFFF] = (u8)v; }
void put16(u32 a, u32 v) {
  put8(a, v >> 8);
  put8(a + 1, v);
}
void put32(u32 a, u32 v) {
  put16(a, v >> 16);
  put16(a + 2, v);
}

// Chunk 0 floor, 1 wall (every cell of collision code 8), 2 floor under a
// prop's priority tiles.
void chunks(std::mt19937& rng) {
  for (u32 n = 0; n < 3; n++) {
    for (u32 w = 0; w < 16; w++) {
      u16 word = (u16)(1 + rng() % 600);
      if (n == 1 && (w / 4) % 2 == 1 && w % 2 == 1) word |= 0x4000;  // bottom-right tiles
      if (n == 2) word |= 0x8000;
      put16(Map_ChunkDefs + 32 * n + 2 * w, word);
    }
  }
}

void dungeon(std::vector<u8>& image) {
  bus_init(image.data(), (u32)image.size());
  std::mt19937 rng(5);
  for (u32 a = 0; a < 0x8000; a++) vdp.vram[a] = (u8)rng();
  for (int i = 0; i < 64; i++) vdp.cram[i] = (u16)(rng() & 0x0EEE);
  vdp.reg[1] = 0x44;
  vdp.reg[2] = 0x30;
  vdp.reg[4] = 0x07;
  vdp.reg[12] = 0x81;
  vdp.reg[13] = 0x3F;
  vdp.reg[16] = 0x01;

  put16(Game_Mode, 0x0C);
  put16(Field_MapNumber, 140);
  put16(Window_BackupNext, Window_Backups & 0xFFFF);
  for (u32 a = Map_WidthFG; a < Map_WidthFG + 4; a++) put8(a, 15);  // 16 x 16 chunks
  chunks(rng);
  for (u32 y = 0; y < 16; y++) {
    for (u32 x = 0; x < 16; x++) {
      bool wall = x == 0 || y == 0 || x == 15 || y == 15 || (x % 4 == 3 && y % 4 == 3);
      u32 n = wall ? 1 : (x % 5 == 1 && y % 3 == 1) ? 2 : 0;
      put8(Map_LayoutFG + y * 16 + x, n);
      put8(Map_LayoutBG + y * 16 + x, n);
    }
  }
  // The leader looks east along the dungeon's middle.
  u32 leader = Field_ObjectTable;
  put16(leader + FieldObj_Type, 0x0004);
  put16(leader + FieldObj_AnimOffset, 8);
  put32(leader + FieldObj_PosX, (u32)(16 * 3) << 16);
  put32(leader + FieldObj_PosY, (u32)(16 * 15 - 16) << 16);
  // Six people ahead, 16 x 32 pixels each from VRAM tiles.
  const u8 mapping[] = {0x00, 0x00, 0x00, 0x07, 0x00, 0x40, 0x00, 0x00};
  for (u32 i = 0; i < sizeof mapping; i++) image[0x2000 + i] = mapping[i];
  for (u32 k = 0; k < 6; k++) {
    u32 s = Field_ObjectTable + FieldObj_Size * (12 + k);
    u32 x = 16 * (6 + 3 * k), y = 16 * (13 + k % 3) - 16;
    put16(s + FieldObj_Type, 0x0080);
    put32(s + FieldObj_Mapping, 0x2000);
    put32(s + FieldObj_PosX, x << 16);
    put32(s + FieldObj_PosY, y << 16);
    put16(s + FieldObj_SpriteX, x + 128);
    put16(s + FieldObj_SpriteY, y + 128);
  }
}

void BM_FirstPersonFrame(benchmark::State& state) {
  std::vector<u8> image(0x10000, 0);
  dungeon(image);
  static u32 out[640 * 448];
  fpview_set_enabled(1);
  for (auto _ : state) {
    bool drawn = fpview_compose(frame_lines, &frame_pixels[0][0], 320, 224, out, 640, 2);
    benchmark::DoNotOptimize(drawn);
    benchmark::DoNotOptimize(out[320 * 224]);
  }
  state.counters["frames/s"] =
      benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  fpview_set_enabled(0);
  bus_init(nullptr, 0);
}
BENCHMARK(BM_FirstPersonFrame)->Unit(benchmark::kMillisecond);

}  // namespace
