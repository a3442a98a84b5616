// Battle depth test scenes: the module's state put back to a known start,
// a running battle in RAM, recognisable colours, layer records built pixel
// by pixel, and the composed picture's digest kept in an expected-values
// file.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/frame_line.h"
#include "runtime/core/m68k.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/enhance/depth.h"
#include "runtime/enhance/depth_internal.h"
#include "runtime/enhance/weather.h"
#include "runtime/enhance/weather_internal.h"

namespace dpx {

inline void put8(u32 addr, u32 v) { m68k_ram[addr & 0xFFFF] = (u8)v; }
inline void put16(u32 addr, u32 v) {
  put8(addr, v >> 8);
  put8(addr + 1, v);
}

// Pixel bytes: priority << 7 | palette line << 4 | colour.
inline constexpr u8 px(int line, int colour, bool prio = false) {
  return (u8)((prio ? 0x80 : 0) | line << 4 | colour);
}

// Distinct colours: line L colour c has red c / 2, green from the line and
// blue 7 - c / 2 (in the console's 3-bit steps); line 2 colour 15 and line
// 3 colour 15 are white.
inline void palette() {
  for (int line = 0; line < 4; line++)
    for (int c = 0; c < 16; c++)
      vdp.cram[line * 16 + c] = (u16)((c / 2) << 1 | (line * 2 + (c & 1)) << 5 | (7 - c / 2) << 9);
  vdp.cram[2 * 16 + 15] = 0x0EEE;
  vdp.cram[3 * 16 + 15] = 0x0EEE;
}

// Weather state back to clear, at a level, with the sound switched off
// (so that no test renders the sounds by accident).
inline void reset_weather(int level) {
  wx = weather_state_rec{};
  wx_sound = 0;
  wx_level = level;
  wx_background = 0;
  wx_tint[0] = wx_tint[1] = wx_tint[2] = 1;
  wx_since_flash = 99;
  wx_pending = -1;
}

// Everything the composition keeps between frames back to its start, with
// the given levels whose eased amounts have already arrived.
inline void reset_depth(int depth, int fog, int fx) {
  depth_set_level(depth);
  depth_set_fog(fog);
  depth_set_fx(fx);
  for (float& v : depth_lv.eased) v = 0;
  for (int i = 0; i < 300; i++) depth_ease_levels();
  depth_state = depth_state_rec{};
  depth_state.rng = 0x9E3779B9u;
  depth_state.fx_log = 0;
  depth_cam = depth_cam_state{};
  std::memset(light_grid, 0, sizeof light_grid);
  vdp_view_x0 = 0;
  put16(Game_Mode, 0x14);
}

// The layer records of one frame, all transparent.
struct Frame {
  std::vector<frame_line> lines = std::vector<frame_line>(240);
  int w, h;
  Frame(int width, int height, u8 backdrop = 0x0F) : w(width), h(height) {
    for (frame_line& l : lines) {
      std::memset(&l, 0, sizeof l);
      l.backdrop = backdrop;
    }
  }
  template <class F>
  void rect(int x0, int y0, int x1, int y1, F f) {
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) f(lines[(size_t)y], x, y);
  }
  void plane_b(int x0, int y0, int x1, int y1, u8 p) {
    rect(x0, y0, x1, y1, [&](frame_line& l, int x, int) { l.b_pixel[x] = p; });
  }
  void plane_a(int x0, int y0, int x1, int y1, u8 p, u16 tile, bool hook = false) {
    rect(x0, y0, x1, y1, [&](frame_line& l, int x, int) {
      l.a_pixel[x] = p;
      l.a_entry[x] = (u16)((p & 0x80 ? 0x8000 : 0) | tile);
      l.a_shadow[x] = hook;
    });
  }
  void window(int x0, int y0, int x1, int y1, u8 p) {
    rect(x0, y0, x1, y1, [&](frame_line& l, int x, int) {
      l.win_pixel[x] = p;
      l.win_flag[x] = 1;
    });
  }
  void sprite(int x0, int y0, int x1, int y1, u8 p, int number) {
    rect(x0, y0, x1, y1, [&](frame_line& l, int x, int) {
      l.spr_pixel[x] = p;
      l.spr_num[x] = (u8)number;
    });
  }
};

// The composed picture of a frame at a scale, with its own stride.
struct Picture {
  std::vector<u32> px;
  int w = 0, h = 0, stride = 0;
  u32 at(int x, int y) const { return px[(size_t)y * (size_t)stride + (size_t)x] & 0xFFFFFF; }
};

inline int compose(const frame_line* lines, int w, int h, int scale, Picture* pic,
                   u32 fill = 0x12345678) {
  int e = scale < 1 ? 1 : scale > 4 ? 4 : scale;
  pic->w = w * e;
  pic->h = h * e;
  pic->stride = w * e;
  pic->px.assign((size_t)DP_OUT_W * DP_OUT_H, fill);
  return depth_compose(lines, w, h, pic->px.data(), pic->stride, scale);
}
inline int compose(const Frame& f, int scale, Picture* pic, u32 fill = 0x12345678) {
  return compose(f.lines.data(), f.w, f.h, scale, pic, fill);
}

inline u32 rgb_of(int index) { return vdp_color(index) & 0xFFFFFF; }

// FNV-1a over a picture's colours, as 16 hex digits.
inline std::string digest(const Picture& p) {
  u64 h = 0xCBF29CE484222325ull;
  for (int y = 0; y < p.h; y++) {
    for (int x = 0; x < p.w; x++) {
      u32 c = p.at(x, y);
      for (int k = 0; k < 3; k++) {
        h ^= (c >> (8 * k)) & 0xFF;
        h *= 0x100000001B3ull;
      }
    }
  }
  char s[17];
  std::snprintf(s, sizeof s, "%016llx", (unsigned long long)h);
  return s;
}

// Writes a picture as a binary PPM (to look at a picture whose digest
// changed).
inline void write_ppm(const std::string& path, const Picture& p) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", p.w, p.h);
  for (int y = 0; y < p.h; y++) {
    for (int x = 0; x < p.w; x++) {
      u32 c = p.at(x, y);
      const u8 b[3] = {(u8)(c >> 16), (u8)(c >> 8), (u8)c};
      std::fwrite(b, 1, 3, f);
    }
  }
  std::fclose(f);
}

// The expected digests in tests/data/enhance/depth_pictures.txt: "name
// width height digest" lines. ORBT_UPDATE_EXPECTED=1 rewrites them from the
// run; ORBT_PICTURE_DIR=<folder> keeps every picture there as PPM.
inline const char* expected_file() { return ORBT_TEST_DATA "/enhance/depth_pictures.txt"; }

inline std::map<std::string, std::string>& expected() {
  static std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> t;
    std::ifstream in(expected_file());
    for (std::string line; std::getline(in, line);) {
      std::istringstream ls(line);
      std::string name, rest;
      ls >> name;
      std::getline(ls, rest);
      if (!name.empty() && name[0] != '#') t[name] = rest.substr(rest.find_first_not_of(' '));
    }
    return t;
  }();
  return table;
}

inline void expect_picture(const std::string& name, const Picture& p) {
  if (const char* dir = std::getenv("ORBT_PICTURE_DIR")) write_ppm(std::string(dir) + "/" + name + ".ppm", p);
  std::string actual = std::to_string(p.w) + " " + std::to_string(p.h) + " " + digest(p);
  const char* update = std::getenv("ORBT_UPDATE_EXPECTED");
  if (update && update[0] == '1') {
    expected()[name] = actual;
    std::ofstream out(expected_file());
    out << "# name, then width, height and FNV-1a digest of the colours (depth_fixture.h)\n";
    for (const auto& [k, v] : expected()) out << k << " " << v << "\n";
    return;
  }
  EXPECT_EQ(actual, expected()[name]) << name << " differs from " << expected_file()
                                      << " (ORBT_UPDATE_EXPECTED=1 rewrites it)";
}

// The generator state whose next draw is k / 2^24: one xorshift step undone.
inline u32 wx_state_for(u32 k) {
  u32 y = k << 8;
  // x ^= x << 5
  u32 x = y;
  for (int i = 0; i < 7; i++) x = y ^ (x << 5);
  y = x;
  // x ^= x >> 17
  y ^= y >> 17;
  // x ^= x << 13
  x = y;
  for (int i = 0; i < 3; i++) x = y ^ (x << 13);
  return x;
}
// The state whose next draw lies at (or just above) r.
inline u32 wx_state_for_draw(double r) {
  double k = r * 16777216.0;
  u32 ki = (u32)k;
  if ((double)ki < k) ki++;
  return wx_state_for(ki);
}

}  // namespace dpx
