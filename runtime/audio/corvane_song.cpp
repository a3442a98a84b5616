// Following the game's song once per driver tick (its id, the drum style,
// the ride sections of four songs, the channels the sound effects hold) and
// the rock arrangement: the backbeat learnt from the game's snares, the
// arranged hi-hat, ride and crash strokes, and the ride cymbal generator.
#include <cmath>
#include <cstdio>

#include "runtime/audio/corvane_internal.h"
#include "runtime/audio/song_follow.h"
#include "runtime/core/bus.h"

namespace {

// Songs with ride sections: loop in driver ticks, sections {from, to, crash
// on entry}, ended by to = 0.
constexpr cv_ride_map kRideMap[4] = {
    {0x8F, 288, 4320, {{1824, 2592, 1}}},
    {0xAC, 0, 0, {{2048, 2764, 1}}},
    {0x95, 72, 2016, {{1152, 2016, 1}}},
    {0xA0, 144, 4608, {{1440, 2592, 1}}},
};
constexpr u8 kRockSongs[] = {0x8F, 0x95, 0x98, 0xA0, 0xA9, 0xAA, 0xAC};

constexpr double kBackbeatTarget = 45276.95;  // 0.85 s

void tracking_sections() {
  if (cv.song_style != 1 || !cv.map || cv.song_tick < 0) {
    cv.ride_active = false;
    return;
  }
  int ls = cv.map->loop_start, le = cv.map->loop_end;
  int u = cv.song_tick + 2;
  if (u >= le && ls < le) u = ls + (u - ls) % (le - ls);
  bool inside = false;
  int crash = 0;
  for (const auto& s : cv.map->sections) {
    if (!s.to) break;
    if (s.from <= u && u < s.to) {
      inside = true;
      crash = s.crash;
      break;
    }
  }
  if (inside && !cv.ride_active) cv.crash_pending = crash != 0;
  cv.ride_active = inside;
}

void effect_masks() {
  u32 fm, psg;
  song_effect_masks(&fm, &psg);
  u32 new_fm = fm & ~cv.fm_fx, new_psg = psg & ~cv.psg_fx;
  cv.fm_fx = fm;
  cv.psg_fx = psg;
  for (int c = 0; c < 6; c++)
    if ((new_fm >> c) & 1) cv_release(c);
  for (int c = 0; c < 4; c++)
    if ((new_psg >> c) & 1) cv_release(c < 3 ? 6 + c : 9);
}

void crash_stroke() {
  cv_drum& d = cv.drums[cv_drum_new()];
  d.arranged = 1;
  d.type = kCrash;
  d.rock = 1;
  d.decay = 1.75f;
  d.gain = 1.43f;
  d.left = 1.2392849f;
  d.right = 0.6813025f;
  d.room = 0.15f;
  for (int i = 0; i < 6; i++) d.metal[i] = kCvMetalCrash[i];
  if (cv_log() > 1)
    std::printf("corvane: crash %.3f s (song tick %d)\n", cv.clock / kCvRate, cv.song_tick);
}

void ride_stroke(float accent) {
  cv_ride& g = cv.ride;
  if (!g.seed) g.seed = 0x2545F491u;
  float r = cv_noise(g.seed);
  float level = (0.75f + 0.35f * accent) * (0.94f + 0.06f * r);
  g.a = 0.65f * g.a + level;
  g.b = 0.5f * g.b + level;
  g.c = level;
  g.d = 0.6f * accent * level;
  if (cv_log() > 1)
    std::printf("corvane: ride %.3f s (song tick %d)\n", cv.clock / kCvRate, cv.song_tick);
}

}  // namespace

void cv_build_song_table() {
  cv.table_built = true;
  if (song_table_read(cv.song_ptr) == kCvSongs)
    for (u8 id : kRockSongs) cv.style[id - 0x81] = 1;
}

void cv_song_start(int id, int tick) {
  cv.song = id;
  cv.song_tick = tick;
  cv.song_style = id >= 0x81 && id <= 0xB4 ? cv.style[id - 0x81] : 0;
  cv.locked = false;
  cv.interval_count = 0;
  cv.last_snare = -1e9;
  cv.map = nullptr;
  for (const cv_ride_map& m : kRideMap)
    if (m.song == id) cv.map = &m;
  cv.ride_active = cv.crash_pending = false;
  if (cv_log() > 0)
    std::printf("corvane: song %02X, %s drums (at %.3f s%s)\n", id,
                cv.song_style ? "rock" : "standard", cv.clock / kCvRate, tick < 0 ? ", partway" : "");
}

void corvane_driver_tick() {
  if (!cv.table_built && m68k_rom) cv_build_song_table();
  if (!cv.ini_read) cv_load_user_map();
  int id = song_current_id(cv.song_ptr);
  bool playing = song_music_playing();
  if (!cv.first_tick_done) {
    cv.first_tick_done = true;
    cv_song_start(id, playing ? -1 : 0);
  } else if (id != cv.song || (playing && !cv.was_playing)) {
    cv_song_start(id, 0);
  } else if (cv.song_tick >= 0) {
    cv.song_tick++;
  }
  cv.was_playing = playing;
  tracking_sections();
  effect_masks();
}

void cv_hat_follow_snare() {
  double now = cv.clock;
  double interval = now - cv.last_snare;
  cv.last_snare = now;
  if (interval >= 21306.8 && interval <= 106534.0) cv.intervals[cv.interval_count++ % 12] = interval;
  if (cv.locked) {
    double d = (now - cv.origin) / cv.eighth;
    if (std::fabs(d - std::floor(d + 0.5)) < 0.3) {
      cv.origin = now;
      cv.counter = now - cv.last_stroke < 0.4 * cv.eighth ? 1 : 0;
    }
    return;
  }
  if (cv.interval_count <= 0) return;
  int n = cv.interval_count < 12 ? cv.interval_count : 12;
  int best_members = 0;
  double best_mean = 0.0;
  for (int i = 0; i < n; i++) {
    double e = cv.intervals[i], sum = 0.0;
    int members = 0;
    for (int j = 0; j < n; j++)
      if (std::fabs(cv.intervals[j] - e) < 0.03 * e) sum += cv.intervals[j], members++;
    double mean = sum / members;
    if (members > best_members ||
        (members == best_members &&
         std::fabs(mean - kBackbeatTarget) < std::fabs(best_mean - kBackbeatTarget))) {
      best_members = members;
      best_mean = mean;
    }
  }
  if (best_members >= 2 && 2 * best_members >= n) {
    cv.eighth = best_mean / 4.0;
    cv.origin = now;
    cv.counter = 0;
    cv.locked = true;
    if (cv_log() > 1)
      std::printf("corvane: backbeat %.3f s, eighth %.3f s\n", best_mean / kCvRate,
                  cv.eighth / kCvRate);
  }
}

void cv_rock_hat(float accent) {
  if (cv_log() > 1)
    std::printf("corvane: hat %.3f s (eighth %.3f s)\n", cv.clock / kCvRate, cv.eighth / kCvRate);
  cv_drum& d = cv.drums[cv_drum_new()];
  d.arranged = 1;
  d.type = kHat;
  d.rock = 1;
  float r = cv_noise(d.seed);
  d.decay = 0.03f + 0.012f * accent;
  d.gain = (0.3f + 0.2f * accent) * (0.92f + 0.08f * r);
  d.left = 0.7577736f;
  d.right = 1.1940598f;
  d.room = 0.05f;
  for (int i = 0; i < 6; i++) d.metal[i] = kCvMetalRockHat[i];
}

void cv_strokes() {
  if (cv.song_style != 1 || !cv.locked) return;
  double now = cv.clock;
  if (now - cv.last_drum > 8.0 * cv.eighth) {
    cv.locked = false;
    return;
  }
  if (now < cv.origin + cv.counter * cv.eighth) return;
  float accent = cv.counter % 2 == 0 ? 1.0f : 0.0f;
  if (cv.crash_pending) {
    crash_stroke();
    cv.crash_pending = false;
  } else if (cv.ride_active) {
    ride_stroke(accent);
  } else {
    cv_rock_hat(accent);
  }
  cv.last_stroke = now;
  cv.counter++;
}

void cv_render_ride(cv_bus& bus) {
  cv_ride& g = cv.ride;
  if (g.a + g.b + g.c + g.d < 0.0001f) return;
  // Six square oscillators, then the three sines of the bell.
  static constexpr float kInc[9] = {0.0065520867f, 0.0097148325f, 0.011795671f,
                                    0.016681811f,  0.017233934f,  0.025531756f,
                                    0.013929825f,  0.022283966f,  0.031220080f};
  if (!g.seed) g.seed = 0x2545F491u;
  float w = cv_noise(g.seed);
  for (int i = 0; i < 9; i++) {
    g.phase[i] += kInc[i];
    if (g.phase[i] >= 1.0f) g.phase[i] -= 1.0f;
  }
  float m = 0.0f;
  for (int i = 0; i < 6; i++) m += g.phase[i] < 0.5f ? 1.0f : -1.0f;
  m /= 6.0f;
  constexpr float kTwoPi = 2.0f * kCvPi;
  float bell = std::sin(kTwoPi * g.phase[6]) + 0.6f * std::sin(kTwoPi * g.phase[7]) +
               0.4f * std::sin(kTwoPi * g.phase[8]);
  g.na += (w - g.na) * 0.6f;
  g.nb += (w - g.nb) * 0.17f;
  g.ml += (m - g.ml) * 0.5f;
  float wash = 1.6f * m * g.nb + 0.3f * w;
  g.f1 += (wash - g.f1) * 0.26f;
  float y1 = wash - g.f1;
  g.f2 += (y1 - g.f2) * 0.26f;
  float y2 = y1 - g.f2;
  g.f3 += (y2 - g.f3) * 0.55f;
  float stick = 0.9f * (m - g.ml) + 0.5f * (w - g.na);
  float out = 0.136f * (0.55f * g.a * g.f3 + 0.45f * g.b * (y2 - g.f3) + g.c * stick + 0.07f * g.d * bell);
  g.a *= 0.99998748f;
  g.b *= 0.99995828f;
  g.c *= 0.99937439f;
  g.d *= 0.99991465f;
  if (!((cv.channel_mask >> 11) & 1)) return;
  bus.drum_left += 1.2172730f * out;
  bus.drum_right += 0.7198932f * out;
  bus.drum_room += 0.12f * out;
}
