// The figure glow of the modern battle menus: a soft warm glow with
// drifting sparkles around the plane-A figure of the member entering a
// command, and a cool one around the ally being targeted, computed from the
// figure's rendered pixels and drawn additively over the picture.
#include <algorithm>
#include <cmath>

#include "game/battle/memory_map.h"
#include "runtime/core/frame_line.h"
#include "runtime/core/vdp_render.h"
#include "runtime/core/xorshift.h"
#include "runtime/enhance/battleui_internal.h"
#include "runtime/enhance/depth.h"
#include "runtime/enhance/fpview.h"
#include "runtime/ui/ui_data.h"

battleui_glow bui_glow;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSide = 12;         // field columns each side of the figure
constexpr int kSparkleTop = 157;  // no sparkle starts below this frame line

float next_uniform() { return xorshift32_low_unit(xorshift32(bui_glow.rng)); }

void add_pixel(u32* px, float r, float g, float b) {
  u32 v = *px;
  int nr = std::min(255, (int)((v >> 16) & 0xFF) + (int)std::lround(r));
  int ng = std::min(255, (int)((v >> 8) & 0xFF) + (int)std::lround(g));
  int nb = std::min(255, (int)(v & 0xFF) + (int)std::lround(b));
  *px = 0xFF000000u | (u32)nr << 16 | (u32)ng << 8 | (u32)nb;
}

struct placement {
  float z, ox, oy;
};

// The party layer's zoom and offset in the last composed frame.
placement party_layer() {
  float x0, y0, x1, y1;
  depth_to_screen(1, &x0, &y0, 0, 0);
  depth_to_screen(1, &x1, &y1, 1, 1);
  float z = x1 - x0;
  if (!(z >= 0.5f && z <= 2.0f)) return {1, 0, 0};
  return {z, x0, y0};
}

float sample(const float (*f)[AURA_COLS], int rows, float x, float y) {
  x -= 0.5f;
  y -= 0.5f;
  int ix = (int)std::floor(x), iy = (int)std::floor(y);
  float fx = x - (float)ix, fy = y - (float)iy;
  auto at = [&](int r, int c) {
    return r < 0 || r >= rows || c < 0 || c >= AURA_COLS ? 0.0f : f[r][c];
  };
  float top = at(iy, ix) + (at(iy, ix + 1) - at(iy, ix)) * fx;
  float bot = at(iy + 1, ix) + (at(iy + 1, ix + 1) - at(iy + 1, ix)) * fx;
  return top + (bot - top) * fy;
}

bool figure_entry(u16 e) {
  int t = e & 0x7FF;
  return (e & 0x8000) && t >= 0x180 && t <= 0x27F;
}

// Adds sparkles on the field's rim, at most one per whole unit of the
// spawn accumulator.
void spawn_sparkles(int rows, int top, int left, float strength) {
  bui_glow.spawn_acc += strength * 12.0f / 60.0f;
  while (bui_glow.spawn_acc >= 1 && bui_glow.sparkle_count < MAX_SPARKLES) {
    bool hit = false;
    for (int tries = 0; tries < 24 && !hit; tries++) {
      float a = next_uniform(), b = next_uniform();
      int row = (int)(b * (float)rows * 0.7f);
      int col = 10 + (int)(a * 52);
      if (top + row > kSparkleTop || bui_glow.occupancy[row][col] || bui_glow.rim[row][col] < 0.15f)
        continue;
      bui_sparkle& s = bui_glow.sparkles[bui_glow.sparkle_count++];
      s.x = (float)(left + col) + next_uniform();
      s.y = (float)(top + row) + next_uniform();
      s.speed = -(14 + 10 * next_uniform());
      s.life = s.total = 1.2f + 0.8f * next_uniform();
      s.size = 0.8f + 0.6f * next_uniform();
      s.phase = 2 * kPi * next_uniform();
      bui_glow.spawn_acc -= 1;
      hit = true;
    }
    if (!hit) break;
  }
  bui_glow.spawn_acc = std::min(bui_glow.spawn_acc, 1.0f);
}

// The glow field of one figure, drawn. Returns without drawing when none of
// the figure's pixels is on screen.
void draw_aura(const bui_paint& p, const bui_figure& f, float strength, float tint,
               const placement& pl) {
  int r0 = -1, r1 = -1;
  for (int r = 0; r < BUI_FIG_ROWS; r++)
    for (int c = 0; c < BUI_FIG_COLS; c++)
      if (f.cells[r][c]) {
        if (r0 < 0) r0 = r;
        r1 = r;
      }
  if (r0 < 0) return;
  int rows = 8 * (r1 - r0) + 32;
  int top = 8 * r0 + 20;
  int left = 8 * f.column - bui.view_origin - kSide;
  int width = std::min(p.width, FRAME_WIDTH_MAX), height = std::min(p.height, FRAME_LINES_MAX);

  bool any = false;
  for (int r = 0; r < rows; r++) {
    int ly = top + r;
    for (int k = 0; k < AURA_COLS; k++) {
      int lx = left + k;
      bool occ = false;
      if (ly >= 0 && ly < height && lx >= 0 && lx < width) {
        const frame_line& l = frame_lines[ly];
        occ = !l.win_flag[lx] && (l.a_pixel[lx] & 0x80) && figure_entry(l.a_entry[lx]);
      }
      bui_glow.occupancy[r][k] = occ;
      float v = occ && k >= kSide && k < AURA_COLS - kSide ? 1.0f : 0.0f;
      bui_glow.glow[r][k] = bui_glow.rim[r][k] = v;
      any |= occ;
    }
  }
  if (!any) return;
  for (int i = 0; i < 3; i++) box_blur(bui_glow.glow, rows, 4);
  box_blur(bui_glow.rim, rows, 1);
  float t = (float)p.frame / 60.0f;
  for (int r = 0; r < rows; r++)
    for (int k = 0; k < AURA_COLS; k++)
      bui_glow.glow[r][k] *=
          0.78f + 0.22f * std::sin(0.45f * (float)r + 5 * t + 1.7f * std::sin(0.35f * (float)k + 1.3f * t));

  float a = tint;
  float gr = std::round(240 - 177 * a), gg = std::round(160 + 8 * a), gb = std::round(64 + 176 * a);
  float mr = std::round(255 - 96 * a), mg = std::round(224 + 10 * a), mb = std::round(138 + 117 * a);
  float E = (float)p.scale;
  const ui_canvas& cv = p.canvas;
  int dx0 = std::max(cv.clip_x0, (int)std::floor((pl.ox + pl.z * (float)left) * E));
  int dx1 = std::min(cv.clip_x1, (int)std::ceil((pl.ox + pl.z * (float)(left + AURA_COLS)) * E));
  int dy0 = std::max(cv.clip_y0, (int)std::floor((pl.oy + pl.z * (float)top) * E));
  int dy1 = std::min(cv.clip_y1, (int)std::ceil((pl.oy + pl.z * (float)(top + rows)) * E));
  float k = strength * p.fade;
  for (int dy = dy0; dy < dy1; dy++) {
    float fy = (((float)dy + 0.5f) / E - pl.oy) / pl.z - (float)top;
    for (int dx = dx0; dx < dx1; dx++) {
      float fx = (((float)dx + 0.5f) / E - pl.ox) / pl.z - (float)left;
      int cr = (int)std::floor(fy), cc = (int)std::floor(fx);
      if (cr >= 0 && cr < rows && cc >= 0 && cc < AURA_COLS && bui_glow.occupancy[cr][cc]) continue;
      float gs = sample(bui_glow.glow, rows, fx, fy);
      float rs = sample(bui_glow.rim, rows, fx, fy);
      if (gs <= 0.002f && rs <= 0.002f) continue;
      float g = std::min(2.4f * gs, 1.0f), m = std::min(2.4f * rs, 1.0f);
      float wg = k * 0.6f * g * std::sqrt(g), wm = k * 0.4f * m;
      add_pixel(cv.pixels + (size_t)dy * (size_t)cv.stride + dx, wg * gr + wm * mr,
                wg * gg + wm * mg, wg * gb + wm * mb);
    }
  }
  if (tint < 0.5f) spawn_sparkles(rows, top, left, strength);
}

void update_sparkles() {
  for (int i = 0; i < bui_glow.sparkle_count;) {
    bui_sparkle& s = bui_glow.sparkles[i];
    s.life -= kFrame;
    if (s.life <= 0) {
      s = bui_glow.sparkles[--bui_glow.sparkle_count];
      continue;
    }
    s.y += s.speed / 60.0f;
    s.phase += 0.05166667f;
    i++;
  }
}

void draw_sparkles(const bui_paint& p, const placement& pl) {
  float E = (float)p.scale;
  const ui_canvas& cv = p.canvas;
  for (int i = 0; i < bui_glow.sparkle_count; i++) {
    const bui_sparkle& s = bui_glow.sparkles[i];
    float age = 1 - s.life / s.total;
    float fade_in = age < 0.2f ? age / 0.2f : 1.0f;
    float cx = (pl.ox + pl.z * (s.x + 1.4f * std::sin(s.phase))) * E;
    float cy = (pl.oy + pl.z * s.y) * E;
    float radius = 1.6f * s.size * E;
    int x0 = std::max(cv.clip_x0, (int)std::floor(cx - radius));
    int x1 = std::min(cv.clip_x1, (int)std::ceil(cx + radius));
    int y0 = std::max(cv.clip_y0, (int)std::floor(cy - radius));
    int y1 = std::min(cv.clip_y1, (int)std::ceil(cy + radius));
    float base = p.fade * (1 - age) * fade_in * 0.9f;
    for (int y = y0; y < y1; y++) {
      for (int x = x0; x < x1; x++) {
        float ux = ((float)x + 0.5f - cx) / radius, uy = ((float)y + 0.5f - cy) / radius;
        float d = ux * ux + uy * uy;
        if (d >= 1) continue;
        float w = base * (1 - d) * (1 - d);
        add_pixel(cv.pixels + (size_t)y * (size_t)cv.stride + x, 255 * w, 224 * w, 138 * w);
      }
    }
  }
}

}  // namespace

void box_blur(float (*field)[AURA_COLS], int rows, int r) {
  float n = (float)(2 * r + 1);
  for (int y = 0; y < rows; y++) {
    for (int x = 0; x < AURA_COLS; x++) {
      float sum = 0;
      for (int k = std::max(0, x - r); k <= std::min(AURA_COLS - 1, x + r); k++) sum += field[y][k];
      bui_glow.scratch[y][x] = sum / n;
    }
  }
  for (int y = 0; y < rows; y++) {
    for (int x = 0; x < AURA_COLS; x++) {
      float sum = 0;
      for (int k = std::max(0, y - r); k <= std::min(rows - 1, y + r); k++) sum += bui_glow.scratch[k][x];
      field[y][x] = sum / n;
    }
  }
}

void draw_glow(const bui_paint& p) {
  if (fpview_in_battle()) return;
  int current = -1, target = -1;
  if (p.kind >= MENU_COMMAND && p.member >= 0 && p.member < BUI_PARTY &&
      (bui.restore_mask & (1 << p.member)))
    current = p.member;
  if (p.kind == MENU_ALLY && bui_glow.target_character >= 0) {
    for (int j = 0; j < bui_glow.slot_count; j++) {
      const bui_party_slot& s = bui_glow.slots[j];
      if (s.character == bui_glow.target_character && (bui.restore_mask & (1 << (s.fighter - 1)))) {
        target = s.fighter - 1;
        break;
      }
    }
  }
  float n = (float)p.frame;
  float P = 0.84f + 0.16f * std::sin(2 * kPi * (n / 60.0f) / 1.6f);
  float Q = 0.82f + 0.18f * std::sin(0.25f * n);
  placement pl = party_layer();
  for (int j = 0; j < BUI_PARTY; j++) {
    float goal = j == target ? 1.0f : j == current ? (target < 0 ? 1.0f : 0.45f) : 0.0f;
    float& level = bui_glow.aura_level[j];
    float& tint = bui_glow.aura_tint[j];
    level += (goal - level) * 0.16f;
    if (goal > 0) tint += ((j == target ? 1.0f : 0.0f) - tint) * 0.25f;
    if (level < 0.004f || !bui.party_figures[j].present) continue;
    float strength = bui_glow.bar_fade * level * (P + (Q - P) * tint);
    if (strength <= 0.003f) continue;
    draw_aura(p, bui.party_figures[j], strength, tint, pl);
  }
  update_sparkles();
  draw_sparkles(p, pl);
}
