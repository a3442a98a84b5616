// The character portraits, decoded from the cartridge: each portrait's
// Nemesis-compressed art gives 36 tiles, which one tile map shared by all
// eleven portraits places as 6 x 6 cells, coloured by one shared palette.
#include <cstdlib>

#include "runtime/core/bus.h"
#include "runtime/core/vdp.h"
#include "runtime/ui/ui_data.h"

// The map addresses the art's 36 tiles by these numbers.
static constexpr int first_tile = 0x55C;
static constexpr int tile_count = 36;
static constexpr u32 art_bytes = tile_count * 32;

int romart_portrait(int n, u8* out) {
  if (n < 0 || n >= ui_portrait_count || !m68k_rom || m68k_rom_size < PORTRAIT_TILE_MAP_END)
    return 0;
  u32 offset = ui_rom32(Portrait_ArtTable + 4 * (u32)n);
  if (offset == 0 || offset >= m68k_rom_size) return 0;
  u8 art[art_bytes];
  if (romart_nemesis(m68k_rom + offset, m68k_rom_size - offset, art, art_bytes) < art_bytes)
    return 0;

  u32 palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = vdp_argb(ui_rom16(Portrait_Palette + 2 * (u32)i));

  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      u16 e = ui_rom16(Text_SpeakerMap + 2 * (u32)(6 * i + j));
      int t = e & 0x7FF;
      if (t < first_tile || t >= first_tile + tile_count) return 0;
      bool hflip = e & 0x0800, vflip = e & 0x1000; // priority and palette bits unused
      const u8* tile = art + (t - first_tile) * 32;
      for (int k = 0; k < 8; ++k) {
        const u8* row = tile + (vflip ? 7 - k : k) * 4;
        u8* px = out + ((8 * i + k) * ui_portrait_size + 8 * j) * 4;
        for (int x = 0; x < 8; ++x, px += 4) {
          int sx = hflip ? 7 - x : x;
          int c = (sx & 1) ? row[sx / 2] & 0xF : row[sx / 2] >> 4;
          px[0] = (u8)(palette[c] >> 16);
          px[1] = (u8)(palette[c] >> 8);
          px[2] = (u8)palette[c];
          px[3] = c == 0 ? 0 : 255; // colour 0 is transparent
        }
      }
    }
  }
  return 1;
}

int ui_portraits_init() {
  int count = 0;
  for (int n = 0; n < ui_portrait_count; ++n) {
    ui_bitmap& p = ui_data.portraits[n];
    if (!p.pixels) {
      u8* px = (u8*)std::malloc(ui_portrait_bytes);
      if (px && romart_portrait(n, px)) {
        p = ui_bitmap{ui_portrait_size, ui_portrait_size, px};
      } else {
        std::free(px);
      }
    }
    if (p.pixels) ++count;
  }
  return count;
}

const ui_bitmap* ui_portrait(int n) {
  if (n < 0 || n >= ui_portrait_count || !ui_data.portraits[n].pixels) return nullptr;
  return &ui_data.portraits[n];
}
