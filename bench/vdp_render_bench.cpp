// Speed of the line renderer and compositor: whole 224-line frames with
// both planes scrolled and 80 sprites, rendered and composed line by line
// as the frame loop does. The goal is at least 5,000 frames a second for
// the console's 320 columns with per-line scrolling; per-column vertical
// scrolling and the widest view are measured beside it.
#include <benchmark/benchmark.h>


#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "bench/vdp_scene.h"

namespace {

void render_frame(int height) {
  for (int y = 0; y < height; y++) {
    vdp_render_line(y, &frame_lines[y]);
    vdp_compose_line(&frame_lines[y], frame_pixels[y], vdp_view_w);
  }
}

}  // namespace

// Arguments: view width (320, or 448 widened by 64 on each side) and
// scroll mode (3 per-line horizontal, 7 also per-column vertical).
static void BM_VdpFrame(benchmark::State& state) {
  bench::busy_scene((u8)state.range(1));
  vdp_view_w = (s32)state.range(0);
  vdp_view_x0 = (320 - vdp_view_w) / 2;
  for (auto _ : state) {
    render_frame(224);
    benchmark::DoNotOptimize(frame_pixels[100][100]);
  }
  vdp_view_x0 = 0;
  vdp_view_w = 320;
  state.SetItemsProcessed(state.iterations());  // frames
}
BENCHMARK(BM_VdpFrame)
    ->ArgNames({"width", "scroll"})
    ->Args({320, 3})
    ->Args({320, 7})
    ->Args({448, 3})
    ->Unit(benchmark::kMicrosecond);
