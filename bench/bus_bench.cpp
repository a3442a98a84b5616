// Speed of the memory bus's decoding and of the VDP's ports and DMA, the
// paths every access outside RAM and the directly read image takes.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/m68k.h"
#include "runtime/core/vdp.h"

namespace {

void attach_image() {
  static std::vector<u8> image(3 * 1024 * 1024, 0x5A);
  bus_init(image.data(), (u32)image.size());
}

}  // namespace

static void BM_BusPadPortRead(benchmark::State& state) {
  attach_image();
  bus_pad[0] = 0xA1;
  for (auto _ : state) {
    bus_wr8(0xA10003, 0x00);
    u8 lo = rd8(0xA10003);
    bus_wr8(0xA10003, 0x40);
    u8 hi = rd8(0xA10003);
    benchmark::DoNotOptimize(lo + hi);
  }
}
BENCHMARK(BM_BusPadPortRead);

static void BM_BusMappedSaveMemoryRead(benchmark::State& state) {
  attach_image();
  bus_wr8(0xA130F1, 1);
  u32 a = 0x200001;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rd8(a));
    a = 0x200001 + ((a + 2) & 0x3FFE);
  }
  bus_wr8(0xA130F1, 0);
}
BENCHMARK(BM_BusMappedSaveMemoryRead);

// While the save memory is mapped, the cartridge's upper megabyte is read
// through the bus rather than directly.
static void BM_BusCartridgeWordWhileMapped(benchmark::State& state) {
  attach_image();
  bus_wr8(0xA130F1, 1);
  u32 a = 0x280000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rd16(a));
    a = 0x280000 + ((a + 2) & 0x7FFFE);
  }
  bus_wr8(0xA130F1, 0);
}
BENCHMARK(BM_BusCartridgeWordWhileMapped);

static void BM_VdpDataPortVramWrite(benchmark::State& state) {
  attach_image();
  wr16(0xC00004, 0x4000);
  wr16(0xC00004, 0x0000);
  u16 w = 0;
  for (auto _ : state) wr16(0xC00000, w++);
}
BENCHMARK(BM_VdpDataPortVramWrite);

// A 4 KB transfer from work RAM into VRAM, as the vertical interrupt's
// queue performs them.
static void BM_VdpDmaRamToVram4K(benchmark::State& state) {
  attach_image();
  wr16(0xC00004, 0x8114);  // DMA enabled
  wr16(0xC00004, 0x8F02);
  for (auto _ : state) {
    wr16(0xC00004, 0x9300);  // 0x800 words
    wr16(0xC00004, 0x9408);
    wr16(0xC00004, 0x9500);  // source 0xFF8000
    wr16(0xC00004, 0x96C0);
    wr16(0xC00004, 0x977F);
    wr16(0xC00004, 0x4000);  // VRAM 0x0000 with DMA
    wr16(0xC00004, 0x0080);
  }
  benchmark::DoNotOptimize(vdp.vram[0]);
  state.SetBytesProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_VdpDmaRamToVram4K);
