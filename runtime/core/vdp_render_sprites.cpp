// The sprites of one line: the walk along the link chain with the limits on
// sprites and dots per line, masking, collisions, and the hidden sprites.
//
// The line's sprite pixels are gathered in a taken map that reaches 32
// columns beyond the view on both sides, so a sprite partly outside the
// view still takes its columns there and covers later sprites; only the
// view's part goes into the record.
//
// The walk's order and each visited sprite's lines depend only on the
// attribute cache, which the game rewrites about once a frame. They are
// kept with a copy of the cache they came from and worked out again when
// the cache or the mode differs, together with the list of visited sprites
// each line crosses, so a line neither follows the links anew nor tests
// every visited sprite.
#include <algorithm>
#include <cstring>

#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/core/vdp_render_internal.h"

namespace {

constexpr int MAP_COLUMNS = 512;  // view of at most 448 columns + 32 on each side
constexpr int MAP_LEFT = 32;      // map column 0 is screen column first - 32

struct SpriteMap {
  u8 taken[MAP_COLUMNS];  // 0xFF where an earlier sprite has an opaque pixel
  u8 pixel[MAP_COLUMNS];
  u8 num[MAP_COLUMNS];
  int columns;  // columns the map covers
  int left;     // screen column of map column 0
  bool collision;
};

// One sprite's row on the line: columns 0 to cols - 1 (left to right on
// screen) of a sprite hw cells wide and vh cells high whose row r (before
// flipping) lies on the line.
void draw_sprite(SpriteMap& map, int n, u16 attr_word, int sx, int hw, int vh, int r, int cols) {
  bool hflip = (attr_word & 0x800) != 0;
  if (attr_word & 0x1000) r = 8 * vh - 1 - r;
  // Patterns run down the sprite's columns: cell (column, row) is pattern
  // base + column * vh + row. Left to right on screen the column goes up,
  // or down when flipped.
  u32 tile = (u32)(attr_word & 0x7FF) + (u32)((hflip ? hw - 1 : 0) * vh + (r >> 3));
  u32 tile_step = hflip ? (u32)-vh : (u32)vh;
  u32 fine_row = (u32)(r & 7) << 2;
  const u64 nums = (u64)n * VDP_ROW_LOW_BITS;
  for (int t = 0; 8 * t < cols; t++, tile += tile_step) {
    u64 pixels = vdp_row_pixels(vdp.vram + ((tile & 0x7FF) << 5 | fine_row), attr_word);
    int m = sx + 8 * t - map.left;
    int k = std::min(8, cols - 8 * t);

    if (k == 8 && m >= 0 && m + 8 <= map.columns) {
      u64 opaque = vdp_row_opaque(pixels);
      if (!opaque) continue;
      u64 taken, pixel, num;
      std::memcpy(&taken, map.taken + m, 8);
      std::memcpy(&pixel, map.pixel + m, 8);
      std::memcpy(&num, map.num + m, 8);
      if (opaque & taken) map.collision = true;
      u64 fresh = opaque & ~taken;
      taken |= opaque;
      pixel = (pixel & ~fresh) | (pixels & fresh);
      num = (num & ~fresh) | (nums & fresh);
      std::memcpy(map.taken + m, &taken, 8);
      std::memcpy(map.pixel + m, &pixel, 8);
      std::memcpy(map.num + m, &num, 8);
      continue;
    }

    // A cell cut by the dot budget or by the map's edges.
    for (int j = 0; j < k; j++) {
      int mj = m + j;
      u8 pixel = (u8)(pixels >> 8 * j);
      if (mj < 0 || mj >= map.columns || !pixel) continue;
      if (map.taken[mj]) {
        map.collision = true;
        continue;
      }
      map.taken[mj] = 0xFF;
      map.pixel[mj] = pixel;
      map.num[mj] = (u8)n;
    }
  }
}

// The sprites the walk visits, in link order, with the lines they cover,
// and for each of the lines 0-255 the visited sprites (their places in the
// walk, in walk order) that cross it.
constexpr int CHAIN_MAX = 80;
constexpr int LISTED_LINES = 256;

struct SpriteChain {
  bool valid;
  bool wide;
  u8 cache[1024];  // the attribute cache the chain was worked out from
  int length;
  u8 num[CHAIN_MAX];
  u8 hw[CHAIN_MAX];  // width and height in cells
  u8 vh[CHAIN_MAX];
  s16 sy[CHAIN_MAX];  // first line
  s16 bottom[CHAIN_MAX];  // line after the last
  u8 line_count[LISTED_LINES];
  u8 line_list[LISTED_LINES][CHAIN_MAX];
};
SpriteChain chain;

const SpriteChain& sprite_chain(bool wide) {
  size_t bytes = wide ? 1024 : 512;
  if (chain.valid && chain.wide == wide && std::memcmp(chain.cache, vdp.sat_cache, bytes) == 0) {
    return chain;
  }
  chain.valid = true;
  chain.wide = wide;
  std::memcpy(chain.cache, vdp.sat_cache, bytes);
  // At most 64 (256-pixel mode) or 80 sprites are visited, from sprite 0
  // until a link of 0. Position, size and link come from the cache.
  int visits = wide ? 80 : 64, cache_mask = wide ? 127 : 63;
  int k = 0;
  for (int n = 0; k < visits;) {
    const u8* cached = vdp.sat_cache + (n & cache_mask) * 8;
    chain.num[k] = (u8)n;
    chain.vh[k] = (u8)((cached[2] & 3) + 1);
    chain.hw[k] = (u8)(((cached[2] >> 2) & 3) + 1);
    chain.sy[k] = (s16)(((cached[0] & 3) << 8 | cached[1]) - 128);
    chain.bottom[k] = (s16)(chain.sy[k] + 8 * chain.vh[k]);
    k++;
    n = cached[3] & 0x7F;
    if (n == 0) break;
  }
  chain.length = k;
  std::memset(chain.line_count, 0, sizeof chain.line_count);
  for (int i = 0; i < k; i++) {
    int from = std::max<int>(chain.sy[i], 0), to = std::min<int>(chain.bottom[i], LISTED_LINES);
    for (int y = from; y < to; y++) chain.line_list[y][chain.line_count[y]++] = (u8)i;
  }
  return chain;
}

// The visited sprites that cross the line, in walk order; gives their
// count. Lines outside the listed ones are worked out here.
int sprites_crossing(const SpriteChain& visited, int line, const u8** list, u8* scratch) {
  if (line >= 0 && line < LISTED_LINES) {
    *list = visited.line_list[line];
    return visited.line_count[line];
  }
  int count = 0;
  for (int k = 0; k < visited.length; k++) {
    if (line >= visited.sy[k] && line < visited.bottom[k]) scratch[count++] = (u8)k;
  }
  *list = scratch;
  return count;
}

}  // namespace

void vdp_render_sprites(int line, frame_line* rec, int first, int count, int active) {
  bool wide = active == 320;

  // Limits per line: sprites L and dots D; a widened view raises both.
  int per_line = wide ? 20 : 16;
  int dot_budget = active;
  if (count > active) {
    per_line = per_line * count / active + 1;
    dot_budget = count + 64;
  }
  u32 table = (u32)(vdp.reg[5] & (wide ? 0x7E : 0x7F)) << 9;
  const SpriteChain& visited = sprite_chain(wide);

  SpriteMap map;
  map.columns = count + 2 * MAP_LEFT;
  map.left = first - MAP_LEFT;
  map.collision = false;
  std::memset(map.taken, 0, (size_t)map.columns);
  std::memset(map.pixel, 0, (size_t)map.columns);
  std::memset(map.num, 0, (size_t)map.columns);

  u8 scratch[CHAIN_MAX];
  const u8* crossing;
  int crossings = sprites_crossing(visited, line, &crossing, scratch);

  bool overflow = false, masked = false;
  int on_line = 0, dots = 0;
  for (int i = 0; i < crossings; i++) {
    int k = crossing[i];
    if (on_line == per_line) {
      overflow = true;
      break;
    }
    // Pattern, flips, palette, priority and x from VRAM.
    int n = visited.num[k];
    const u8* entry = vdp.vram + ((table + 8 * (u32)n) & 0xFFF8);
    u16 attr_word = (u16)(entry[4] << 8 | entry[5]);
    int raw_x = (entry[6] & 1) << 8 | entry[7];
    on_line++;
    // A sprite at x 0 after another sprite on the line masks the rest of
    // the line.
    if (raw_x == 0 && on_line > 1) masked = true;

    int width = 8 * visited.hw[k];
    int cols = std::max(dots, dot_budget) - dots;
    if (cols < width) {
      overflow = true;
    } else {
      cols = width;
    }
    dots += width;
    if (!masked && cols > 0) {
      draw_sprite(map, n, attr_word, raw_x - 128, visited.hw[k], visited.vh[k],
                  line - visited.sy[k], cols);
    }
  }

  std::memcpy(rec->spr_pixel, map.pixel + MAP_LEFT, (size_t)count);
  std::memcpy(rec->spr_num, map.num + MAP_LEFT, (size_t)count);
  if (overflow) vdp.status |= VDP_STATUS_OVERFLOW;
  if (map.collision) vdp.status |= VDP_STATUS_COLLISION;

  // Hidden sprites leave holes; their columns stay taken, so they still
  // cover later sprites and count for collisions.
  if (vdp_sprite_hidden) {
    for (int c = 0; c < count; c++) {
      if (rec->spr_pixel[c] && vdp_sprite_hidden[rec->spr_num[c] & 0x7F]) rec->spr_pixel[c] = 0;
    }
  }
}
