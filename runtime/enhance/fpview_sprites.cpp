// Field objects as images for the first-person view: the mapping an
// object's animation shows for a facing, the mapping's pieces with the
// object's tile base and attributes, and the pieces rasterised from the
// cartridge's art or from VRAM with the current colours. Every read of the
// cartridge is bounded by the image; what lies outside it is absent.
#include <cmath>

#include "game/field/memory_map.h"
#include "runtime/core/bus.h"
#include "runtime/core/vdp.h"
#include "runtime/enhance/fpview_internal.h"
#include "runtime/ui/ui_data.h"

namespace {

constexpr u32 kMinMapping = 0x200;

// True when the image holds the bytes [addr, addr + n).
bool rom_holds(u32 addr, u32 n) { return m68k_rom && (u64)addr + n <= m68k_rom_size; }

}  // namespace

u32 anim_frame(u32 slot, int facing) {
  u32 table = ui_ram32(slot + FieldObj_AnimTable);
  if ((table & 1) || facing < 0 || facing > 12 || (facing & 3) || !rom_holds(table, 16)) return 0;
  u32 script = ui_rom32(table + (u32)facing);
  if ((script & 1) || !rom_holds(script, 8)) return 0;
  u8 head = ui_rom8(script);
  int n = head & 0x7F;
  if (n == 0) return 0;
  int k = ui_ram8(slot + FieldObj_Frame);
  if (k >= n) k = 0;
  u32 first = (head & 0x80) ? (u32)((n | 1) + 1) : 2u;
  return ui_rom32(script + first + 4 * (u32)k);
}

int obj_pieces(u32 slot, u32 mapping, fp_piece* out) {
  u8 flags = ui_ram8(slot + FieldObj_Flags);
  if (mapping < kMinMapping || (flags & 3) || !rom_holds(mapping, 8)) return 0;
  int count = ui_rom8(mapping) + 1;
  if (count > FP_MAX_PIECES) count = FP_MAX_PIECES;
  const bool streamed = flags & 1 << FieldObjFlag_DynamicArt;
  const u32 priority = (flags & 1 << FieldObjFlag_Priority) ? 0x80 : 0;
  const u32 attr = ui_ram8(slot + FieldObj_TileBits);
  const u16 base = ui_ram16(slot + FieldObj_VramTile);
  const u32 base_hi = base >> 8, base_lo = base & 0xFF;
  u32 loaded = 0;  // tiles of the pieces before this one (streamed art)
  for (int i = 0; i < count; i++) {
    u32 p = mapping + 2 + (u32)(SpritePiece_Bytes * i);
    u8 size = ui_rom8(p + SpritePiece_Size);
    u32 hi = ui_rom8(p + SpritePiece_Tile), lo = ui_rom8(p + SpritePiece_Tile + 1);
    fp_piece& q = out[i];
    q.x = (s8)ui_rom8(p + SpritePiece_X);
    q.y = (s8)ui_rom8(p + SpritePiece_Y);
    q.w = (size >> 2 & 3) + 1;
    q.h = (size & 3) + 1;
    if (!streamed) {
      u32 high = ((hi + base_hi) & 0xFF) | priority | attr;
      q.tile = (u16)((high << 8) + lo + base_lo);
      q.art = 0;
    } else {
      u32 high = ((attr | base_hi | priority) & 0xF7) | (hi & 0x08);
      q.tile = (u16)((high << 8) + base_lo + loaded);
      q.art = ui_ram32(slot + FieldObj_ArtSource) + ((hi & 7) << 8 | lo) * 32;
      if (flags & 1 << FieldObjFlag_FlipX) {
        q.tile ^= 0x800;
        q.x = (s8)ui_rom8(p + SpritePiece_FlipX);
      }
    }
    loaded += (u32)(q.w * q.h);
  }
  return count;
}

int obj_image(const fp_piece* pieces, int count, u32* out, int limit, int* ox, int* oy, int* ow,
              int* oh) {
  if (count < 1) return 0;
  int left = pieces[0].x, top = pieces[0].y;
  int right = left + 8 * pieces[0].w, bottom = top + 8 * pieces[0].h;
  for (int i = 1; i < count; i++) {
    const fp_piece& p = pieces[i];
    if (p.x < left) left = p.x;
    if (p.y < top) top = p.y;
    if (p.x + 8 * p.w > right) right = p.x + 8 * p.w;
    if (p.y + 8 * p.h > bottom) bottom = p.y + 8 * p.h;
  }
  int w = right - left;
  if (w > limit) w = limit;
  if (bottom - top > limit) top = bottom - limit;
  int h = bottom - top;
  if (w < 1 || h < 1) return 0;
  for (int i = 0; i < h; i++) {
    for (int j = 0; j < w; j++) {
      u32 colour = 0;
      for (int k = 0; k < count && !colour; k++) {
        const fp_piece& p = pieces[k];
        int px = left + j - p.x, py = top + i - p.y;
        if (px < 0 || py < 0 || px >= 8 * p.w || py >= 8 * p.h) continue;
        if (p.tile & 0x800) px = 8 * p.w - 1 - px;
        if (p.tile & 0x1000) py = 8 * p.h - 1 - py;
        u32 tile = (u32)((px >> 3) * p.h + (py >> 3));
        u32 offset = (u32)((py & 7) * 4 + (px & 7) / 2);
        u8 b;
        if (p.art) {
          u32 at = p.art + 32 * tile + offset;
          if (!rom_holds(at, 1)) continue;
          b = ui_rom8(at);
        } else {
          b = vdp.vram[((p.tile + tile) & 0x7FF) * 32 + offset];
        }
        int v = (px & 1) ? b & 15 : b >> 4;
        if (v) colour = fp_rgb((p.tile >> 13 & 3) * 16 + v);
      }
      out[i * w + j] = colour;
    }
  }
  *ox = left;
  *oy = top;
  *ow = w;
  *oh = h;
  return 1;
}

int obj_frame(float rx, float ry, int facing) {
  static const int CW[4] = {2, 0, 1, 3};  // down, up, right, left -> rank from up
  static const int FACING[4] = {4, 8, 0, 12};
  const float quarter = 1.5707964f;
  int q = (int)std::round(std::atan2(ry, rx) / quarter);
  int c = CW[(facing >> 2) & 3];
  return FACING[(c - q - 1) & 3];
}
