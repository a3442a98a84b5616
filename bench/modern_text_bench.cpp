// Speed of the modern text's per-frame work: the cell search over every
// pixel of a widened frame (run once a frame), and the redraw of a screen
// full of text at scale 3 (which searches too, as hdtext_draw does).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "runtime/core/frame_line.h"
#include "runtime/core/vdp.h"
#include "runtime/ui/hdtext.h"
#include "runtime/ui/hdtext_game.h"

namespace {

constexpr int kW = 448, kH = 240;
frame_line lines[kH];

// A frame of 8 x 8 cells aligned on the grid; the lower half of the frame
// shows a window of text (capitals, lower case, blanks and digits), the
// upper half plain tiles.
void build_frame() {
  std::memset(&vdp, 0, sizeof vdp);
  for (int code = 0; code < 128; ++code)
    for (int i = 0; i < 32; ++i) vdp.vram[(0x680 + code) * 32 + i] = (u8)((i + code) & 1 ? 0xEF : 0xFE);
  vdp.cram[15] = 0x0EEE;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      frame_line& ln = lines[y];
      ln.a_fine[x] = (u8)((y & 7) << 3 | (x & 7));
      int code = ((x / 8) * 7 + (y / 8) * 3) % 87;
      ln.a_entry[x] = y >= kH / 2 ? (u16)(0x8680 + code) : (u16)(0x0100 + (x / 8) % 64);
    }
}

}  // namespace

static void BM_ModernTextCellSearch(benchmark::State& state) {
  build_tables();
  build_frame();
  for (auto _ : state) {
    find_cells(lines, kW, kH);
    benchmark::DoNotOptimize(hdgame.cell_count);
  }
}
BENCHMARK(BM_ModernTextCellSearch);

static void BM_ModernTextRedrawScale3(benchmark::State& state) {
  if (!hdtext_font_ready() && !try_font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) {
    state.SkipWithError("no font");
    return;
  }
  build_frame();
  hdtext_set_enabled(1);
  std::vector<u32> out((size_t)kW * 3 * kH * 3, 0xFF000000u);
  for (auto _ : state) {
    hdtext_draw(lines, kW, kH, out.data(), kW * 3, 3);
    benchmark::DoNotOptimize(out.data());
  }
  hdtext_set_enabled(0);
}
BENCHMARK(BM_ModernTextRedrawScale3);
