// Speed of one battle depth composition at the largest size: a widened
// battle view of 448 x 240 source pixels composed at the internal scale 4
// (1792 x 960 output pixels) with every level strong: camera, mist, light
// from a bright effect, sparks from a popup, a sprite group reaching the
// party; without weather, in a heavy storm and under clouds. The goal is to
// stay well within a host frame (16.7 ms) beside the emulation and the
// presenting, as this is the size a 1080p fullscreen window composes at.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/m68k.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/enhance/depth.h"
#include "runtime/enhance/weather.h"
#include "runtime/enhance/weather_internal.h"

namespace {

constexpr int kW = 448, kH = 240, kScale = 4;

void put8(u32 a, u32 v) { m68k_ram[a & 0xFFFF] = (u8)v; }
void put16(u32 a, u32 v) {
  put8(a, v >> 8);
  put8(a + 1, v);
}

u8 px(int line, int colour, bool prio = false) {
  return (u8)((prio ? 0x80 : 0) | line << 4 | colour);
}

void scene(frame_line* lines) {
  for (int y = 0; y < kH; y++) {
    frame_line& l = lines[y];
    std::memset(&l, 0, sizeof l);
    l.backdrop = 0x0F;
    for (int x = 0; x < kW; x++) {
      l.b_pixel[x] = y < 24 ? 0 : px(0, 1 + (x / 8 + y / 6) % 13);
      auto a = [&](u8 p, u16 tile) {
        l.a_pixel[x] = p;
        l.a_entry[x] = (u16)((p & 0x80 ? 0x8000 : 0) | tile);
      };
      if (x >= 150 && x < 300 && y >= 40 && y < 130) a(px(1, 2 + (x + y) % 3), 0x100);
      if (x >= 210 && x < 240 && y >= 70 && y < 82) a(px(1, 3, true), 0x300);
      if (x >= 90 && x < 360 && y >= 150 && y < 200) a(px(3, 4 + x % 5, true), 0x190);
      if (y >= 200 && x >= 64 && x < 384) {
        l.win_pixel[x] = px(3, 6);
        l.win_flag[x] = 1;
      }
      auto s = [&](u8 p, int n) {
        l.spr_pixel[x] = p;
        l.spr_num[x] = (u8)n;
      };
      if (x >= 180 && x < 260 && y >= 50 && y < 120 && (x + y) % 3) s(px(2, 15), 4);
      if (x >= 330 && x < 350 && y >= 135 && y < 160) s(px(2, 14), 9);
      if (x >= 40 && x < 52 && y >= 30 && y < 42) s(px(2, 13, true), 12);
    }
  }
}

void BM_DepthCompose(benchmark::State& state) {
  static frame_line lines[kH];
  static u32 out[kW * kScale * kH * kScale];
  // The switches as they were, put back at the end.
  const int level = depth_get_level(), fog = depth_get_fog(), fx = depth_get_fx();
  const int weather_level = weather_get_level(), weather_sound = weather_get_sound();
  const int view_x0 = vdp_view_x0;
  scene(lines);
  std::memset(&vdp, 0, sizeof vdp);
  for (int i = 0; i < 64; i++) vdp.cram[i] = (u16)((i * 0x0246) & 0x0EEE);
  vdp.cram[2 * 16 + 15] = 0x0EEE;
  std::memset(m68k_ram, 0, sizeof m68k_ram);
  put16(Game_Mode, 0x14);
  put8(Field_BattleRequest, 0xFF);
  put8(Field_BattleTerrain, (u32)state.range(0));
  vdp_view_x0 = -64;
  depth_set_level(2);
  depth_set_fog(2);
  depth_set_fx(2);
  weather_set_sound(0);
  weather_set_level(state.range(0) ? 2 : 0);
  // A generator state that makes the sea's weather a storm.
  for (u32 seed = 1; state.range(0) == 3; seed++) {
    weather_battle_end();
    wx_rng = seed;
    if (weather_active() && wx.kind == WK_STORM) break;
  }
  for (int i = 0; i < 300; i++) depth_compose(lines, kW, kH, out, kW * kScale, kScale);
  for (auto _ : state) {
    int done = depth_compose(lines, kW, kH, out, kW * kScale, kScale);
    benchmark::DoNotOptimize(done);
    benchmark::DoNotOptimize(out[kW * kScale * 100]);
  }
  state.SetLabel(weather_kind_name(wx.kind));
  state.counters["frames/s"] =
      benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  put16(Game_Mode, 0);
  depth_compose(lines, kW, kH, out, kW * kScale, kScale);
  weather_battle_end();
  depth_set_level(level);
  depth_set_fog(fog);
  depth_set_fx(fx);
  weather_set_sound(weather_sound);
  weather_set_level(weather_level);
  vdp_view_x0 = view_x0;
}
// Terrain 0: the desert (no weather); 3: the sea (a heavy storm); 21: clouds.
BENCHMARK(BM_DepthCompose)->Arg(0)->Arg(3)->Arg(21)->Unit(benchmark::kMillisecond);

}  // namespace
