// Custom music's life cycle and playback: the folder, following the
// driver's song once per tick, and one output sample (loop with a
// crossfade, ramps in and out, the driver's fade and pause).
#include "runtime/audio/music.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/audio/music_internal.h"
#include "runtime/core/bus.h"

music_state mus;

namespace {

constexpr double kOutRate = 53267.0;

// One side of the song at source position q, linear between neighbours.
float value_at(const music_song* s, double q, int side) {
  s64 i = (s64)q;
  if (i > s->frames - 2) i = s->frames - 2;
  if (i < 0) i = 0;
  float f = (float)(q - (double)i);
  if (f > 1.0f) f = 1.0f;
  if (f < 0.0f) f = 0.0f;
  float a = s->data[2 * i + side], b = s->data[2 * i + 2 + side];
  return a + (b - a) * f;
}

void forget_song() {
  mus.current = nullptr;
  mus.ended = false;
}

}  // namespace

int music_log() {
  if (!mus.log_read) {
    mus.log_read = true;
    const char* env = std::getenv("ORBT_MUSIC_LOG");
    mus.log_level = env ? std::atoi(env) : 0;
  }
  return mus.log_level;
}

int music_enabled() { return mus.folder[0] != 0; }
int music_active() { return music_enabled() && mus.current; }
u32 music_fx_fm() { return mus.fx_fm; }
u32 music_fx_psg() { return mus.fx_psg; }
const char* music_get_folder() { return mus.folder; }

int music_set_folder(const char* folder) {
  size_t n = folder ? std::strlen(folder) : 0;
  if (n >= sizeof mus.folder) {
    if (music_log() >= 1) std::printf("music: the folder %s is too long a path; custom music off\n", folder);
    n = 0;
  }
  if (n == 0) {
    mus.folder[0] = 0;
    forget_song();
    return 0;
  }
  if (std::strcmp(folder, mus.folder) != 0) {
    // The cached songs belong to the old folder; the playing one goes too.
    for (music_song& s : mus.slots) music_free_slot(&s);
    forget_song();
  }
  if (!music_enabled()) mus.first_tick_done = false;
  std::memcpy(mus.folder, folder, n + 1);
  return (int)n;
}

void music_reset() {
  forget_song();
  mus.fx_fm = mus.fx_psg = 0;
  mus.was_playing = false;
  mus.id = 0;
  mus.first_tick_done = false;
}

void music_tick() {
  if (!music_enabled()) return;
  music_log();
  if (!mus.table_built && m68k_rom) {
    song_table_read(mus.song_ptr);
    mus.table_built = true;
  }
  int id = song_current_id(mus.song_ptr);
  bool playing = song_music_playing();
  if (!mus.first_tick_done) {
    mus.first_tick_done = true;
    mus.id = id;
  } else if (id != mus.id || (playing && !mus.was_playing)) {
    mus.id = id;
    music_song* song = id != 0 && playing ? music_select(id) : nullptr;
    if (music_log() >= 1 && id != 0)
      std::printf("music: song %02X%s%s\n", id, song ? " -> " : "", song ? song->path : "");
    forget_song();
    mus.current = song;
    mus.pos = song ? song->start : 0;
    mus.ramp = 0.0f;
    mus.ramp_target = 1.0f;
  }
  mus.was_playing = playing;
  if (mus.current && !playing) mus.ramp_target = 0.0f;
  int f = song_fade_level();
  mus.fade = f >= 1 && f <= 15 ? std::pow(10.0f, -(float)(15 - f) * 1.5f / 20.0f) : 1.0f;
  mus.paused = song_paused();
  song_effect_masks(&mus.fx_fm, &mus.fx_psg);
}

void music_render(float* left, float* right) {
  *left = *right = 0.0f;
  music_song* s = mus.current;
  if (!s || mus.paused || mus.ended) return;
  bool loops = s->loop_end > 0;
  double loop_len = (double)(s->loop_end - s->loop_start);
  if (loops && mus.pos >= s->loop_end) mus.pos -= loop_len;
  // A song that loops never ends; one that does not falls silent at its end
  // and stays so until the game changes the song. A single frame is too
  // short to play, loop or not.
  if ((!loops && (s64)mus.pos + 1 >= s->frames) || s->frames < 2) {
    mus.ended = true;
    return;
  }
  float l = value_at(s, mus.pos, 0), r = value_at(s, mus.pos, 1);
  if (loops) {
    double x = 0.015 * s->rate;
    if (mus.pos > s->loop_end - x && mus.pos >= loop_len) {
      float w = (float)((mus.pos - (s->loop_end - x)) / x);
      double q = mus.pos - loop_len;
      l += (value_at(s, q, 0) - l) * w;
      r += (value_at(s, q, 1) - r) * w;
    }
  }
  mus.ramp += (mus.ramp_target - mus.ramp) * (mus.ramp < mus.ramp_target ? 0.004f : 0.0012f);
  if (mus.ramp_target == 0.0f && mus.ramp < 0.0005f) {
    forget_song();
    return;
  }
  float k = mus.ramp * s->gain * mus.fade * 0.85f;
  *left = l * k;
  *right = r * k;
  mus.pos += (double)s->rate / kOutRate;
}
