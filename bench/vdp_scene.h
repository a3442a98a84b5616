// A busy picture for the renderer and frame benchmarks.
#pragma once

#include <cstring>
#include <random>

#include "runtime/core/vdp.h"

namespace bench {

// Random patterns and name tables, both planes scrolled (per line
// horizontally, and with scroll_mode 7 also per 16-pixel column
// vertically), and 80 linked sprites of mixed sizes spread over the
// picture.
inline void busy_scene(u8 scroll_mode) {
  vdp_reset();
  std::mt19937 rng(77);
  for (u32 a = 0; a < 0xA000; a++) vdp.vram[a] = (u8)rng();  // patterns 0-1279
  vdp.reg[1] = 0x44;
  vdp.reg[2] = 0x30;  // plane A 0xC000
  vdp.reg[4] = 0x07;  // plane B 0xE000
  vdp.reg[5] = 0x7C;  // sprites 0xF800
  vdp.reg[11] = scroll_mode;
  vdp.reg[12] = 0x81;
  vdp.reg[13] = 0x3F;  // scroll table 0xFC00
  vdp.reg[16] = 0x01;
  auto put = [](u32 a, u16 w) {
    vdp.vram[a] = (u8)(w >> 8);
    vdp.vram[a + 1] = (u8)w;
  };
  for (u32 i = 0; i < 64 * 32; i++) {
    // Any palette, priority and flips; patterns 0-1279.
    put(0xC000 + 2 * i, (u16)((rng() & 0xF800) | rng() % 1280));
    put(0xE000 + 2 * i, (u16)((rng() & 0xF800) | rng() % 1280));
  }
  for (u32 row = 0; row < 224; row++) {
    put(0xFC00 + 4 * row, (u16)(row * 3 + 5));
    put(0xFC00 + 4 * row + 2, (u16)(row / 2));
  }
  for (int k = 0; k < 40; k++) vdp.vsram[k] = (u16)(rng() & 0xFF);
  for (int n = 0; n < 80; n++) {
    int w = 1 + n % 4, h = 1 + (n / 4) % 4;
    int x = (int)(rng() % 352) - 16, y = (int)(rng() % 240) - 16;
    u8* s = vdp.vram + 0xF800 + 8 * n;
    u16 y_word = (u16)(y + 128), size = (u16)((w - 1) << 10 | (h - 1) << 8 | (n + 1) % 80);
    u16 attr = (u16)((rng() & 0xF800) | rng() % 1200), x_word = (u16)(x + 128);
    const u16 words[4] = {y_word, size, attr, x_word};
    for (int i = 0; i < 4; i++) {
      s[2 * i] = (u8)(words[i] >> 8);
      s[2 * i + 1] = (u8)words[i];
    }
    std::memcpy(vdp.sat_cache + 8 * n, s, 8);
  }
  for (int i = 0; i < 64; i++) vdp.cram[i] = (u16)((i * 0x123) & 0x0EEE);
}

}  // namespace bench
