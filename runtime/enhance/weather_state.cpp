// The battle weather's state: the choice of weather from the battle's
// background when a battle begins, and the simulation of its drops,
// splashes, flakes, rocks, motes and lightning, its fade-in, wind, tint and
// rain loudness. One generator feeds every random choice, in a fixed order,
// so the same battles give the same weather.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/battle/memory_map.h"
#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/xorshift.h"
#include "runtime/enhance/weather_internal.h"
#include "runtime/ui/ui_data.h"

weather_state_rec wx;
s32 wx_level = 1;
s32 wx_sound = 1;
s32 wx_background;
float wx_tint[3] = {1, 1, 1};
float wx_since_flash = 99;
s32 wx_pending = -1;
u32 wx_rng = 0x2545F491u;
s32 wx_log = -1;

wx_drop drops[WX_MAX_DROPS];
wx_splash splashes[WX_MAX_SPLASHES];
wx_flake flakes[WX_MAX_FLAKES];
wx_rock rocks[WX_MAX_ROCKS];
wx_mote motes[WX_MAX_MOTES];

namespace {

const char* const KIND_NAMES[6] = {"clear", "rain", "storm", "snow", "clouds", "debris"};
const char* const BG_NAMES[32] = {
    "Varkesh desert",   "Varkesh beach",     "Varkesh grassland", "Varkesh sea",
    "Ilvanor",          "Ilvanor (later)",   "Bio-plant",         "Wreckage",
    "Plate system",     "Climate center",    "Weapon plant",      "Vodal fort",
    "Plate system F1",  "Academy basement",  "Lazea tower",       "Zuv's fort",
    "Varudek tower",    "Tovez basement",    "Air castle",        "Morvad cave",
    "Island cave",      "Sothen",            "Dora",              "Rezhad",
    "Tower of Courage", "Tower of Strength", "Tower of Anger",    "The Edge",
    "Dovavaru cave",    "Passageway",        "Carnivorous trees", "Dara Zuraz",
};

constexpr u32 kCloudBackgrounds = 0x47200000;   // 21, 24, 25, 26, 30
constexpr u32 kSnowBackgrounds = 0x00000030;    // 4, 5
constexpr u32 kDebrisBackgrounds = 0x08040000;  // 18, 27
constexpr int kStartWidth = 424, kStartHeight = 224;
constexpr int kDebrisEdge = 27;  // the background with more, higher motes

// Per layer 0/1/2: low and high ends of each spawn range.
struct range {
  float lo, hi;
  float at(float r) const { return lo + (hi - lo) * r; }
};
const range DROP_SPEED[3] = {{330, 420}, {480, 570}, {650, 780}};
const range DROP_LENGTH[3] = {{6, 9}, {10, 15}, {18, 27}};
const range DROP_GROUND[2] = {{82, 122}, {122, 174}};
const range FLAKE_SPEED[3] = {{13, 21}, {23, 34}, {38, 58}};
const range FLAKE_SIZE[3] = {{0.55f, 0.85f}, {1.0f, 1.5f}, {2.0f, 3.2f}};
const float FLAKE_SWAY[3] = {3, 6, 11};
const range FLAKE_GROUND[2] = {{96, 126}, {132, 176}};
const range ROCK_RADIUS[3] = {{1.4f, 3.4f}, {4, 8}, {11, 19}};
const range ROCK_SPEED[3] = {{2.5f, 7}, {5, 13}, {9, 17}};
const float ROCK_BOTTOM[3] = {118, 150, 120};

float smoothstep(float t) { return t * t * (3 - 2 * t); }

bool heavy() { return wx_level == 2; }

void drop_spawn(wx_drop& d, int layer, float w, bool initial) {
  d.layer = (u8)layer;
  d.speed = DROP_SPEED[layer].at(wx_rand());
  d.length = DROP_LENGTH[layer].at(wx_rand());
  d.x = wx_rand() * (w + 96) - 48 - 60 * wx.wind;
  d.ground = layer < 2 ? DROP_GROUND[layer].at(wx_rand()) : 260;
  float r = wx_rand();
  d.y = initial ? r * (d.ground + d.length) - d.length : -d.length - 40 * r;
}

void flake_spawn(wx_flake& f, int layer, float w, bool initial) {
  f.layer = (u8)layer;
  f.speed = FLAKE_SPEED[layer].at(wx_rand());
  f.size = FLAKE_SIZE[layer].at(wx_rand());
  f.phase = 2 * WX_PI * wx_rand();
  f.freq = 0.5f + 0.9f * wx_rand();
  f.amp = FLAKE_SWAY[layer] * (0.6f + 0.4f * wx_rand());
  f.x = wx_rand() * (w + 96) - 48;
  f.ground = layer < 2 ? FLAKE_GROUND[layer].at(wx_rand()) : 250;
  float r = wx_rand();
  f.y = initial ? r * (f.ground + 4) - 4 : -4 - 20 * r;
}

void rock_spawn(wx_rock& k, int layer, float w, float h, bool initial) {
  k.layer = (u8)layer;
  k.radius = ROCK_RADIUS[layer].at(wx_rand());
  float s = ROCK_SPEED[layer].at(wx_rand());
  float tilt = (wx_rand() - 0.5f) * 0.9f;
  float coin = wx_rand();
  k.vx = s * std::cos(tilt);
  if (coin >= 0.5f) k.vx = -k.vx;
  k.vy = 0.5f * s * std::sin(tilt);
  k.angle = 2 * WX_PI * wx_rand();
  k.spin = (wx_rand() - 0.5f) * (layer == 2 ? 0.6f : 1.2f);
  k.verts = 6 + (int)(3 * wx_rand());
  for (int i = 0; i < k.verts; i++) k.fac[i] = 0.62f + 0.38f * wx_rand();
  k.tone = (u8)(int)(4 * wx_rand());
  float top = layer == 2 ? 8 : 4, bottom = std::fmin(ROCK_BOTTOM[layer], h - 20);
  k.y = top + (bottom - top) * wx_rand();
  if (initial)
    k.x = wx_rand() * (w + 96) - 48;
  else
    k.x = coin < 0.5f ? -48 - k.radius : w + 48 + k.radius;
}

int choose_kind(int background) {
  if (ui_ram16(Vehicle_Mode) != 0) return WK_CLEAR;
  float r = wx_rand();
  int b = background;
  if (b >= 0 && b <= 30) {
    if (kCloudBackgrounds >> b & 1) return WK_CLOUDS;
    if (kSnowBackgrounds >> b & 1) return WK_SNOW;
    if (kDebrisBackgrounds >> b & 1) return WK_DEBRIS;
  }
  float a, c;
  if (b == 1 || b == 2) {
    a = heavy() ? 0.25f : 0.45f;
    c = heavy() ? 0.6f : 0.78f;
  } else if (b == 3) {
    a = heavy() ? 0.2f : 0.35f;
    c = heavy() ? 0.5f : 0.62f;
  } else {
    return WK_CLEAR;
  }
  return r < a ? WK_CLEAR : r < c ? WK_RAIN : WK_STORM;
}

void start_weather() {
  float m = heavy() ? 1.6f : 1.0f;
  if (wx.kind == WK_RAIN || wx.kind == WK_STORM) {
    const int N[3] = {110, 70, 22};
    float k = wx.kind == WK_STORM ? 1.7f : 1.0f;
    for (int layer = 0; layer < 3; layer++) {
      int n = (int)(k * (float)(int)(m * (float)N[layer]));
      for (int i = 0; i < n && wx.drops < WX_MAX_DROPS; i++)
        drop_spawn(drops[wx.drops++], layer, kStartWidth, true);
    }
  } else if (wx.kind == WK_SNOW) {
    const int n[3] = {(int)(m * 160), (int)(m * 105), heavy() ? 44 : 28};
    for (int layer = 0; layer < 3; layer++)
      for (int i = 0; i < n[layer] && wx.flakes < WX_MAX_FLAKES; i++)
        flake_spawn(flakes[wx.flakes++], layer, kStartWidth, true);
  } else if (wx.kind == WK_DEBRIS) {
    const int n[3] = {(int)(m * 18), (int)(m * 8), (int)(m * 2)};
    for (int layer = 0; layer < 3; layer++)
      for (int i = 0; i < n[layer] && wx.rocks < WX_MAX_ROCKS; i++)
        rock_spawn(rocks[wx.rocks++], layer, kStartWidth, kStartHeight, true);
    bool edge = wx_background == kDebrisEdge;
    int count = edge ? 110 : 40;
    for (int i = 0; i < count && wx.motes < WX_MAX_MOTES; i++) {
      wx_mote& o = motes[wx.motes++];
      o.x = 520 * wx_rand() - 48;
      o.y = wx_rand() * (edge ? 150.0f : 120.0f);
      o.phase = 2 * WX_PI * wx_rand();
      o.rate = 0.4f + 1.6f * wx_rand();
      o.bright = wx_rand() < 0.12f;
    }
  }
}

void log_choice() {
  if (wx_log < 0) {
    const char* v = std::getenv("ORBT_FX_LOG");
    wx_log = v && v[0] == '1';
  }
  if (!wx_log) return;
  std::printf("weather: background %d (%s): %s\n", wx_background,
              weather_background_name(wx_background), weather_kind_name(wx.kind));
  std::fflush(stdout);
}

void strike(float w) {
  wx.countdown = heavy() ? 2.2f + 3.3f * wx_rand() : 3.5f + 4.5f * wx_rand();
  wx_since_flash = 0;
  float x = (0.15f + 0.7f * wx_rand()) * w, bottom = 64 + 30 * wx_rand();
  float y = -8;
  wx.path_count = 0;
  for (;;) {
    wx.path_x[wx.path_count] = x;
    wx.path_y[wx.path_count] = y;
    wx.path_count++;
    float r1 = wx_rand(), r2 = wx_rand();
    if (wx.path_count == WX_MAX_PATH) break;
    x += (r2 - 0.5f) * 12;
    y += 5 + 6 * r1;
    if (y >= bottom) break;
  }
  wx.branch_count = 0;
  if (wx.path_count >= 7) {
    int start = 2 + (int)(wx_rand() * (float)(wx.path_count - 5));
    float dir = wx_rand() < 0.5f ? -1.0f : 1.0f;
    float bx = wx.path_x[start], by = wx.path_y[start];
    for (;;) {
      wx.branch_x[wx.branch_count] = bx;
      wx.branch_y[wx.branch_count] = by;
      wx.branch_count++;
      float r1 = wx_rand(), r2 = wx_rand();
      if (wx.branch_count == WX_MAX_BRANCH) break;
      bx += dir * (3 + 6 * r2);
      by += 4 + 5 * r1;
      if (by >= bottom + 8) break;
    }
  }
  float delay = 0.3f + 1.5f * wx_rand();
  float coin = wx_rand();
  bool near = delay < 0.8f;
  wx_pending = near ? (coin < 0.5f ? 0 : 1) : (coin < 0.5f ? 2 : 3);
  wx.thunder_delay = delay;
  wx.thunder_volume = near ? 1.15f : 0.75f;
}

float flash_curve(float t) {
  if (t > 2) return 0;
  if (t < 0.05f) return 1;
  if (t < 0.1f) return 0.25f;
  if (t < 0.16f) return 0.85f;
  return 0.85f * std::exp(-(t - 0.16f) / 0.18f);
}

}  // namespace

// A draw read from its high 24 bits.
float wx_rand() { return (float)(xorshift32(wx_rng) >> 8) / 16777216.0f; }

const char* weather_kind_name(int kind) {
  return (unsigned)kind < 6 ? KIND_NAMES[kind] : KIND_NAMES[0];
}

const char* weather_background_name(int background) {
  return (unsigned)background < 32 ? BG_NAMES[background] : "?";
}

int weather_background() {
  int b;
  s8 formation = (s8)ui_ram8(Field_BattleRequest);
  s16 map = (s16)ui_ram16(Field_MapNumber);
  if (formation >= 0)
    b = ui_rom8(Battle_BgByBattleTbl + (u32)formation);
  else if (map != 0)
    b = ui_rom8(Battle_BgByMapTbl + (u32)(s32)map);
  else
    b = ui_ram8(Field_BattleTerrain);
  u32 flag = Battle_BgEventFlag;
  if (b == 4 && (ui_ram8(EventFlags + flag / 8) >> (7 - flag % 8) & 1)) b = 5;
  return b;
}

void weather_set_level(int level) {
  wx_level = level < 0 ? 0 : level > 2 ? 2 : level;
  if (level >= 1 && wx_sound) weather_make_sounds();
}
int weather_get_level() { return wx_level; }
void weather_set_sound(int on) { wx_sound = on != 0; }
int weather_get_sound() { return wx_sound; }

int weather_active() {
  if (wx_level == 0) {
    wx.kind = WK_CLEAR;
    return 0;
  }
  if (wx.chosen) return wx.kind != WK_CLEAR;
  wx.chosen = 1;
  wx_background = weather_background();
  wx.kind = choose_kind(wx_background);
  wx.fade = wx.elapsed = 0;
  wx.motes = wx.rocks = wx.flakes = wx.splashes = wx.drops = 0;
  wx.path_count = wx.branch_count = 0;
  wx.wind = wx.kind == WK_STORM ? 0.3f : 0.12f;
  start_weather();
  wx.countdown = 1.5f + 2.5f * wx_rand();
  wx_since_flash = 99;
  wx.flash = 0;
  wx_tint[0] = wx_tint[1] = wx_tint[2] = 1;
  log_choice();
  return wx.kind != WK_CLEAR;
}

void weather_battle_end() {
  wx.chosen = 0;
  wx.kind = WK_CLEAR;
  wx.rain_target = 0;
  wx.motes = wx.rocks = wx.flakes = wx.splashes = wx.drops = 0;
}

void weather_step(const weather_canvas* c) {
  float dt = c->dt, w = (float)c->w, h = (float)c->h;
  wx.elapsed += dt;
  float t = wx.elapsed / 1.2f;
  wx.fade = smoothstep(t < 0 ? 0 : t > 1 ? 1 : t);
  float e = wx.elapsed;
  if (wx.kind == WK_STORM)
    wx.wind = 0.3f + 0.1f * std::sin(0.6f * e) + 0.07f * std::sin(1.7f * e + 1);
  else
    wx.wind = 0.12f + 0.04f * std::sin(0.4f * e);

  for (int i = 0; i < wx.drops; i++) {
    wx_drop& d = drops[i];
    d.y += d.speed * dt;
    d.x += wx.wind * d.speed * dt;
    if (d.y < d.ground) continue;
    if (d.layer != 2 && wx.splashes < WX_MAX_SPLASHES && wx_rand() < 0.7f)
      splashes[wx.splashes++] = {d.x, d.ground, 0, d.layer};
    drop_spawn(d, d.layer, w, false);
  }
  for (int i = 0; i < wx.splashes;) {
    splashes[i].age += dt;
    if (splashes[i].age >= 0.18f)
      splashes[i] = splashes[--wx.splashes];
    else
      i++;
  }
  for (int i = 0; i < wx.flakes; i++) {
    wx_flake& f = flakes[i];
    f.x += 6 * dt;
    f.y += f.speed * dt;
    f.phase += 2 * WX_PI * f.freq * dt;
    if (f.y >= f.ground) flake_spawn(f, f.layer, w, false);
  }
  for (int i = 0; i < wx.rocks; i++) {
    wx_rock& k = rocks[i];
    k.x += k.vx * dt;
    k.y += k.vy * dt;
    k.angle += k.spin * dt;
    if (k.x < -49 - 2 * k.radius || k.x > w + 49 + 2 * k.radius || k.y < -30 || k.y > h + 30)
      rock_spawn(k, k.layer, w, h, false);
  }

  wx_since_flash += dt;
  if (wx.kind == WK_STORM) {
    wx.countdown -= dt;
    if (wx.countdown <= 0) strike(w);
  }
  wx.flash = flash_curve(wx_since_flash);

  float target[3] = {1, 1, 1};
  if (wx.kind == WK_STORM) target[0] = 0.7f, target[1] = 0.73f, target[2] = 0.85f;
  if (wx.kind == WK_RAIN) target[0] = 0.84f, target[1] = 0.86f, target[2] = 0.94f;
  float k = 1 - std::exp(-dt / 0.6f);
  for (int i = 0; i < 3; i++) wx_tint[i] += (target[i] - wx_tint[i]) * k;

  float loud = wx.kind == WK_STORM ? 0.3f : wx.kind == WK_RAIN ? 0.17f : 0;
  wx.rain_target = wx_sound ? wx.fade * (heavy() ? 1.25f : 1.0f) * loud : 0;
}
