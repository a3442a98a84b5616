// The first-person view's shared state: the view and camera, the image
// buffers, the map reading and analysis, the sprite images and the
// overlays, used by the view's several parts.
#pragma once

#include "runtime/core/frame_line.h"
#include "runtime/core/m68k.h"
#include "runtime/core/vdp.h"
#include "runtime/core/types.h"

inline constexpr int FP_MAX_W = 896;  // the image: at most twice the widest picture
inline constexpr int FP_MAX_H = 480;
inline constexpr int FP_MAX_PIXELS = FP_MAX_W * FP_MAX_H;
inline constexpr float FP_FAR = 1e30f;
inline constexpr float FP_EYE = 0.9f;       // eye height above the floor, in cells
inline constexpr float FP_WALL_TOP = 1.1f;  // wall height (2 cells) above the eye
// tan 0.575: half the horizontal field of view of 1.15 radians.
inline constexpr float FP_TAN_HALF_FOV = 0.64804549f;

struct fp_layout {
  s32 base;  // RAM offset of the layout
  s32 cols;  // chunks per row
  s32 rows;  // chunk rows
  s32 pal;   // palette line correction
};

struct fp_view {
  u8 remap_dir, remap_out;  // the d-pad bit last remapped and what it became
  s32 enabled;
  s32 drawn;  // the last compose drew the view
  s32 img_w, img_h;
  float pos_x, pos_y;      // camera, in cells
  float dir_x, dir_y;      // unit view direction
  float plane_x, plane_y;  // camera plane
  float horizon, focal;
  s32 layout_index;  // 0 foreground, 1 background (the object plane)
  s32 field_active;  // fpview_active at the last field frame
  s32 snap_w, snap_h;
  s32 overlay_shown;  // the game's pixels were laid over the last frame
  fp_layout layouts[2];
};
extern fp_view fpv;

extern u32 fp_buf[FP_MAX_PIXELS];
extern u32 fp_snap[FP_MAX_PIXELS];
extern float fp_zpix[FP_MAX_PIXELS];
extern u8 fp_opick[FP_MAX_PIXELS];  // field slot + 1 of the billboard drawn, 0 none
extern u8 fp_chunks[8192];          // copy of the chunk definitions

// ---- map reading (fpview_map.cpp and the inline texel functions below) ----
// 1 when the object layout's cell is a wall (collision code 8, 11 or 12).
int solid(int cx, int cy);
void fp_palette_update();

// ---- wall faces (fpview_walls.cpp) ----
extern int fp_template_x, fp_template_y;
void fp_map_update();

// ---- props and wall texels (fpview_props.cpp) ----
extern int fp_props_enabled;
extern float fp_tall;  // height of the tallest prop in cells, at least 2
void fp_props_update();
int fp_face_px(int row, int tile_col);  // prop height standing on cell row, 0 none
u32 prop_rgb(int x, int y, int line);
u32 face_rgb(int x, int y, int line);

struct fp_decal {
  int x, y, w, h;
  u32 px[96 * 96];
};
inline constexpr int FP_MAX_DECALS = 8;
extern fp_decal fp_decals[FP_MAX_DECALS];
extern int fp_decal_count;

// The prop tables the texel functions read (built by fpview_props.cpp):
// per VRAM tile whether it has an opaque pixel, per map tile its prop
// component (0 none), per component the cell row it stands on.
struct fp_prop_tables {
  u8 tile_opaque[2048];
  u16 comp_of[256 * 256];
  u16 comp_line[16386];
  int tiles_w, tiles_h, cells_h;  // the object layout in 8-pixel tiles and in cells
};
extern fp_prop_tables fp_props;

// ---- texels: inline, as the floor and the walls ask for one per pixel ----

inline int fp_floor_mod(int v, int m) {
  if (v >= 0 && v < m) return v;
  if (m <= 0) return 0;
  int r = v % m;
  return r < 0 ? r + m : r;
}

// The tile word at map pixel (x, y) of layout 0 or 1 (wrapped).
inline u16 fp_tile_word(int layout, int x, int y) {
  const fp_layout& l = fpv.layouts[layout];
  x = fp_floor_mod(x, 32 * l.cols);
  y = fp_floor_mod(y, 32 * l.rows);
  u32 chunk = m68k_ram[(u32)(l.base + (y >> 5) * l.cols + (x >> 5)) & 0xFFFF];
  u32 at = chunk * 32 + (u32)((y & 31) >> 3) * 8 + (u32)((x & 31) >> 3) * 2;
  return (u16)(fp_chunks[at] << 8 | fp_chunks[at + 1]);
}

// The 4-bit pixel of a tile word at (x mod 8, y mod 8), flips applied.
inline int fp_tile_pixel(u16 word, int x, int y) {
  int col = x & 7, row = y & 7;
  if (word & 0x800) col = 7 - col;
  if (word & 0x1000) row = 7 - row;
  u8 b = vdp.vram[(word & 0x7FF) * 32 + row * 4 + col / 2];
  return col & 1 ? b & 15 : b >> 4;
}

// A colour RAM entry with channels times 36 (0-252), alpha 0xFF.
inline u32 fp_rgb(int index) {
  u16 c = vdp.cram[index & 63];
  return 0xFF000000u | (u32)((c >> 1) & 7) * 36 << 16 | (u32)((c >> 5) & 7) * 36 << 8 |
         (u32)((c >> 9) & 7) * 36;
}

// The colour of a pixel value of a map tile of a layout (palette corrected).
inline u32 fp_map_rgb(int layout, u16 word, int pixel) {
  int line = (fpv.layouts[layout].pal + (word >> 13 & 1)) & 3;
  return fp_rgb(line * 16 + pixel);
}

inline u32 fp_backdrop() { return fp_rgb(vdp.reg[7] & 0x3F); }

// Dims a colour by f (each channel times f, truncated).
inline u32 fp_dim(u32 c, float f) {
  u32 r = (u32)((float)(c >> 16 & 255) * f);
  u32 g = (u32)((float)(c >> 8 & 255) * f);
  u32 b = (u32)((float)(c & 255) * f);
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// The prop component of the map tile at map pixel (x, y), 0 none.
inline int fp_prop_comp(int x, int y) {
  if (!fp_props_enabled) return 0;
  int tx = fp_floor_mod(x, 8 * fp_props.tiles_w) >> 3;
  int ty = fp_floor_mod(y, 8 * fp_props.tiles_h) >> 3;
  return fp_props.comp_of[ty * fp_props.tiles_w + tx];
}

// The map texel at map pixel (x, y) that the floor and walls show: the
// foreground's pixel, else the background's, else the backdrop; opaque
// priority tiles of props are passed over unless the prop stands on cell
// row `line` (FP_ANY_PROP: passed over for every prop, FP_NO_PROP: never).
inline constexpr int FP_ANY_PROP = -1;
inline constexpr int FP_NO_PROP = -2;
inline u32 fp_ground_rgb(int x, int y, int line) {
  int comp = line == FP_NO_PROP ? 0 : fp_prop_comp(x, y);
  bool skip_props = comp != 0 && (line == FP_ANY_PROP || fp_props.comp_line[comp] != line);
  for (int layout = 0; layout < 2; layout++) {
    u16 w = fp_tile_word(layout, x, y);
    if (skip_props && (w & 0x8000) && fp_props.tile_opaque[w & 0x7FF]) continue;
    int p = fp_tile_pixel(w, x, y);
    if (p) return fp_map_rgb(layout, w, p);
  }
  return fp_backdrop();
}

// ---- sprite images (fpview_sprites.cpp) ----
struct fp_piece {
  s32 x, y;  // pixels from the object's position
  s32 w, h;  // in tiles
  u16 tile;  // tile word
  u32 art;   // cartridge address of the first tile, 0 = in VRAM
};
inline constexpr int FP_MAX_PIECES = 16;
u32 anim_frame(u32 slot, int facing);
int obj_pieces(u32 slot, u32 mapping, fp_piece* out);
int obj_image(const fp_piece* pieces, int count, u32* out, int limit, int* x, int* y, int* w,
              int* h);
// The facing that shows a person from the camera, seen at relative position
// (rx, ry) with its own facing word.
int obj_frame(float rx, float ry, int facing);

// ---- the scene (fpview_columns.cpp, fpview_billboards.cpp) ----
void fp_draw_columns();
struct fp_billboard {
  u32 slot;     // address of the field slot
  float side;   // camera-space side offset
  float depth;
  float rx, ry;  // position relative to the camera, in cells
};
inline constexpr int FP_MAX_BILLBOARDS = 59;
extern fp_billboard fp_billboards[FP_MAX_BILLBOARDS];
extern int fp_billboard_count;
void fp_draw_billboards();

// Forgets what is kept between frames (the remembered map and the camera's
// angle, the template's and the props' keys, ORBT_FPVIEW_ANYWHERE as read):
// the next frame starts as the first one after a map change.
void fp_forget();
void fp_template_forget();
void fp_props_forget();
void fp_control_forget();

// ---- overlays (fpview_overlay.cpp) ----
void fp_battle_over_snapshot(const frame_line* lines, const u32* pixels, int width, int height,
                             u32* out, int stride, int scale);
void fp_overlay_windows(const frame_line* lines, const u32* pixels, int width, int height, u32* out,
                        int stride, int scale);
