// Popups and particles over the composed battle: a flash and a burst of
// sparks under each new hit number, embers (under warm light) or glints
// rising from bright effect pixels near the light's centre; and the
// optional log line that follows the battle's action and hit events.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/battle/memory_map.h"
#include "runtime/core/frame.h"
#include "runtime/core/xorshift.h"
#include "runtime/enhance/depth_internal.h"
#include "runtime/ui/ui_data.h"

depth_particle parts[DP_MAX_PARTS];

namespace {

constexpr int kMaxCandidates = 8;
constexpr int kRunGap = 9;       // empty columns that end a popup run
constexpr int kRunPixels = 24;   // popup pixels a run needs
constexpr float kNear = 14;      // a popup this close to a known one is the same

bool add(float x, float y, float vx, float vy, float life, float size, int r, int g, int b,
         int kind) {
  if (depth_state.part_count >= DP_MAX_PARTS) return false;
  parts[depth_state.part_count++] = {x, y, vx, vy, life, life, size, (u8)r, (u8)g, (u8)b,
                                     (u8)kind};
  return true;
}

// Each new popup (not near one known from the last frame that had any)
// starts a flash and a burst of sparks just below it.
void popups(float fx) {
  float cx[kMaxCandidates], cy[kMaxCandidates];
  int n = 0;
  for (int x = 0; x < df.w;) {
    if (pop_count[x] == 0) {
      x++;
      continue;
    }
    double pixels = 0, sx = 0, sy = 0;
    for (int empty = 0; x < df.w && empty < kRunGap; x++) {
      if (pop_count[x] == 0) {
        empty++;
        continue;
      }
      empty = 0;
      pixels += pop_count[x];
      sx += (double)x * pop_count[x];
      sy += (double)pop_ysum[x];
    }
    if (pixels >= kRunPixels && n < kMaxCandidates) {
      cx[n] = (float)(sx / pixels);
      cy[n] = (float)(sy / pixels);
      n++;
    }
  }
  depth_state_rec& s = depth_state;
  for (int i = 0; i < n; i++) {
    bool known = false;
    for (int k = 0; k < s.known_count; k++)
      if (std::fabs(cx[i] - s.known_x[k]) < kNear && std::fabs(cy[i] - s.known_y[k]) < kNear)
        known = true;
    if (known) continue;
    float x = cx[i], y = cy[i] + 26;
    add(x, y, 0, 0, 0.18f, 30 * (0.7f + 0.3f * fx), 255, 236, 200, PK_FLASH);
    int sparks = (int)(8 + 14 * fx);
    for (int k = 0; k < sparks; k++) {
      float u1 = depth_rand(), u2 = depth_rand(), u3 = depth_rand(), u4 = depth_rand();
      float a = 2 * DP_PI * u1, speed = 70 + 140 * u2;
      add(x, y, std::cos(a) * speed, std::sin(a) * speed - 50, 0.25f + 0.3f * u3,
          0.9f + 0.6f * u4, 255, 245, 190, PK_SPARK);
    }
  }
  s.known_count = n;
  for (int i = 0; i < n; i++) s.known_x[i] = cx[i], s.known_y[i] = cy[i];
}

// Embers under warm light, glints under any other, from bright sprite
// pixels near the light's centre.
void embers(float fx) {
  depth_state_rec& s = depth_state;
  if (!(s.energy >= 3)) return;
  const float* l = s.light_rgb;
  bool warm = l[0] > 1.5f * l[2] && l[0] > 1.15f * l[1];
  s.ember_acc += std::fmin(0.5f * s.energy, 90.0f) * fx * DP_DT;
  while (s.ember_acc >= 1) {
    s.ember_acc -= 1;
    for (int t = 0; t < 12; t++) {
      float u = depth_rand(), v = depth_rand();
      int x = (int)(s.light_x + (u - 0.5f) * 80), y = (int)(s.light_y + (v - 0.5f) * 80);
      if (x < 0 || x >= df.w || y < 0 || y >= df.h) continue;
      u8 p = layer[LY_SPRITE][y][x];
      if (!p) continue;
      u32 c = depth_palette[p & 0x3F];
      int r = (int)((c >> 16) & 0xFF), g = (int)((c >> 8) & 0xFF), b = (int)(c & 0xFF);
      if (r < 170 && g < 170 && b < 170) continue;
      float r1 = depth_rand(), r2 = depth_rand();
      if (warm) {
        float r3 = depth_rand(), r4 = depth_rand(), r5 = depth_rand();
        add((float)x, (float)y, (r1 - 0.5f) * 30, -25 - 40 * r2, 0.7f + 0.9f * r3,
            1.1f + 0.7f * r4, 255, 150 + (int)(70 * r5), 60, PK_EMBER);
      } else {
        add((float)x, (float)y, 0, 0, 0.25f + 0.2f * r1, 1.2f + 0.8f * r2, 128 | r / 2,
            128 | g / 2, 128 | b / 2, PK_GLINT);
      }
      break;
    }
  }
}

void motion() {
  int kept = 0;
  for (int i = 0; i < depth_state.part_count; i++) {
    depth_particle p = parts[i];
    p.life -= DP_DT;
    if (p.life <= 0) continue;
    p.x += p.vx * DP_DT;
    p.y += p.vy * DP_DT;
    if (p.kind == PK_SPARK) {
      p.vy += 5.3404541f;
      p.vx *= 0.96f;
    } else if (p.kind == PK_EMBER) {
      p.vx += (depth_rand() - 0.5f) * 60 * DP_DT;
      p.vy *= 0.995f;
    }
    parts[kept++] = p;
  }
  depth_state.part_count = kept;
}

}  // namespace

float depth_rand() { return xorshift32_low_unit(xorshift32(depth_state.rng)); }

void depth_fx_log(int busy, int prev_busy, int popups_now, int prev_popups) {
  depth_state_rec& s = depth_state;
  if (s.fx_log < 0) {
    const char* v = std::getenv("ORBT_FX_LOG");
    s.fx_log = v && v[0] == '1';
  }
  bool hit = popups_now > 0, was_hit = prev_popups > 0;
  if (!s.fx_log || (busy == prev_busy && hit == was_hit)) return;
  double mx = df.act_count ? df.act_sx / df.act_count : 0;
  double my = df.act_count ? df.act_sy / df.act_count : 0;
  std::printf(
      "fx t=%.2f L%llu %s%s actor %04X target %04X command %04X routine %04X act %ld at "
      "(%.0f,%.0f) popups %ld\n",
      (double)s.t, (unsigned long long)frame_logical,
      busy == prev_busy ? "" : busy ? "ACT+ " : "ACT- ", hit == was_hit ? "" : hit ? "HIT+ " : "HIT- ",
      (unsigned)ui_ram16(Battle_Actor), (unsigned)ui_ram16(Battle_Target),
      (unsigned)ui_ram16(Battle_Target + 2), (unsigned)ui_ram16(Battle_Routine),
      (long)df.act_count, mx, my, (long)popups_now);
  std::fflush(stdout);
}

void depth_particles_update() {
  if (df.fx <= 0.005f) return;
  popups(df.fx);
  embers(df.fx);
  motion();
}

void depth_particles_draw() {
  float fx = df.fx;
  if (fx <= 0.005f) return;
  float e = (float)df.e;
  for (int i = 0; i < depth_state.part_count; i++) {
    const depth_particle& p = parts[i];
    float sx = e * depth_enemy_x(p.x), sy = e * depth_enemy_y(p.y);
    float a = 1 - p.life / p.life0;
    float radius, s, r, g, b;
    switch (p.kind) {
      case PK_SPARK:
        radius = e * (p.size + 0.6f);
        s = fx * (1 - a);
        r = s * p.r, g = s * p.g * (1 - 0.4f * a), b = s * (1 - a) * p.b;
        break;
      case PK_EMBER:
        radius = e * (p.size + 0.5f);
        s = fx * std::sin(3.14159f * a) * (0.8f + 0.5f * depth_rand()) * 1.4f;
        r = s * p.r, g = s * p.g * (1 - 0.5f * a), b = s * p.b;
        break;
      case PK_GLINT:
        radius = e * (0.5f + p.size * (1 - a));
        s = fx * (1 - a);
        r = s * p.r, g = s * p.g, b = s * p.b;
        break;
      default:
        radius = e * p.size * (0.35f + 0.65f * std::sqrt(a));
        s = 0.85f * fx * (1 - a);
        r = s * p.r, g = s * p.g, b = s * p.b;
        break;
    }
    add_dot(df.out, df.stride, df.ow, df.oh, df.e, sx, sy, radius, r, g, b);
  }
}
