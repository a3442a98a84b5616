// Choosing a song's file: music.ini's lines for the id, the full path, the
// three-slot cache, reading the WAV at its own rate, and the settings
// (loop, start, gain) applied to the cached song.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/audio/audio_file.h"
#include "runtime/audio/music_internal.h"
#include "runtime/audio/wav.h"
#include "runtime/core/file_read.h"

namespace {

constexpr size_t kMinFile = 45;
constexpr size_t kMaxFile = (1u << 30) - 1;

const char* skip_blanks(const char* p) {
  while (*p == ' ' || *p == '\t') p++;
  return p;
}

// Up to `want` finite numbers after a keyword; returns how many were read.
int numbers(const char* p, int want, double* a, double* b) {
  float x = 0.0f, y = 0.0f;
  int n = want == 2 ? std::sscanf(p, "%f %f", &x, &y) : std::sscanf(p, "%f", &x);
  if (n < 1 || !std::isfinite(x)) return 0;
  *a = x;
  if (n >= 2 && std::isfinite(y)) {
    *b = y;
    return 2;
  }
  return 1;
}

void read_settings(int id, music_settings* s) {
  music_settings_default(id, s);
  char path[kMusicPath + 16];
  std::snprintf(path, sizeof path, "%s/music.ini", mus.folder);
  // Only a regular file: anything else (a FIFO is not waited on) is no
  // music.ini.
  std::FILE* f = open_regular_file(path, nullptr);
  if (!f) return;
  char line[700];
  while (std::fgets(line, sizeof line, f)) music_ini_line(line, id, s);
  std::fclose(f);
}

bool absolute(const char* name) { return name[0] == '/' || name[0] == '\\' || (name[0] && name[1] == ':'); }

// Decodes a WAV image into the slot at the file's own rate.
bool decode(const u8* image, size_t size, music_song* s) {
  wav_file w;
  if (!wav_parse(image, size, &w)) return false;
  if (w.channels > 8 || w.rate < 8000 || w.rate > 192000 || w.frames > 0x7FFFFFFF) return false;
  s16* data = (s16*)std::malloc((size_t)w.frames * 4);
  if (!data) return false;
  u32 right = w.channels > 1 ? 1 : 0;
  for (s64 i = 0; i < w.frames; i++) {
    data[2 * i] = wav_to_s16(wav_sample(&w, i, 0));
    data[2 * i + 1] = wav_to_s16(wav_sample(&w, i, right));
  }
  s->data = data;
  s->frames = (s32)w.frames;
  s->rate = (s32)w.rate;
  s64 ls = 0, le = 0;
  if (wav_loop(&w, &ls, &le)) {
    s->loop_start = (s32)ls;
    s->loop_end = (s32)le;
  }
  return true;
}

void apply(const music_settings& set, music_song* s) {
  double frames = s->frames, rate = s->rate;
  if (set.loop_start >= 0.0) {
    double a = std::round(set.loop_start * rate);
    double b = set.loop_end >= 0.0 && set.loop_end > set.loop_start ? std::round(set.loop_end * rate)
                                                                     : frames;
    if (a < b && b <= frames) {
      s->loop_start = (s32)a;
      s->loop_end = (s32)b;
    }
  }
  s->gain = music_gain_factor(set.gain_db);
  if (set.start >= 0.0) {
    double f = std::round(set.start * rate);
    s->start = f < frames ? (s32)f : 0;
  } else {
    s->start = 0;
    for (s32 i = 0; i < s->frames; i++) {
      if (std::abs((int)s->data[2 * i]) >= 33 || std::abs((int)s->data[2 * i + 1]) >= 33) {
        s->start = i;
        break;
      }
    }
  }
  s->stamp = ++mus.counter;
}

}  // namespace

void music_settings_default(int id, music_settings* s) {
  std::snprintf(s->file, sizeof s->file, "%02X.wav", (unsigned)id & 0xFF);
  s->loop_start = s->loop_end = s->start = -1.0;
  s->gain_db = 0.0;
}

void music_ini_line(const char* line, int id, music_settings* s) {
  const char* p = skip_blanks(line);
  if (*p == '#' || *p == ';') return;
  char* end = nullptr;
  unsigned long n = std::strtoul(p, &end, 16);
  if (end == p || n != (unsigned long)id) return;
  p = skip_blanks(end);
  double a = -1.0, b = -1.0;
  if (*p == '=') {
    p = skip_blanks(p + 1);
    size_t len = std::strlen(p);
    while (len && (p[len - 1] == ' ' || p[len - 1] == '\t' || p[len - 1] == '\r' || p[len - 1] == '\n'))
      len--;
    if (len >= sizeof s->file) len = sizeof s->file - 1;
    std::memcpy(s->file, p, len);
    s->file[len] = 0;
  } else if (std::strncmp(p, "loop", 4) == 0) {
    int k = numbers(p + 4, 2, &a, &b);
    if (k >= 1) s->loop_start = a, s->loop_end = k == 2 ? b : -1.0;
  } else if (std::strncmp(p, "start", 5) == 0) {
    if (numbers(p + 5, 1, &a, &b)) s->start = a;
  } else if (std::strncmp(p, "gain", 4) == 0) {
    // A gain so large that its factor overflows is dropped as a non-finite
    // number is.
    if (numbers(p + 4, 1, &a, &b) && std::isfinite(music_gain_factor(a))) s->gain_db = a;
  }
}

float music_gain_factor(double db) { return std::pow(10.0f, (float)db / 20.0f); }

void music_free_slot(music_song* s) {
  std::free(s->data);
  *s = music_song{};
}

music_song* music_select(int id) {
  music_settings set;
  read_settings(id, &set);
  char path[kMusicPath];
  int n = absolute(set.file) ? std::snprintf(path, sizeof path, "%s", set.file)
                             : std::snprintf(path, sizeof path, "%s/%s", mus.folder, set.file);
  if (n < 0 || n >= (int)sizeof path) {
    if (music_log() >= 1) std::printf("music: song %02X: the path of %s is too long; skipped\n", id, set.file);
    return nullptr;
  }
  for (music_song& s : mus.slots) {
    if (s.data && std::strcmp(s.path, path) == 0) {
      apply(set, &s);
      return &s;
    }
  }
  u8* image = nullptr;
  size_t size = 0;
  int got = audio_file_read(path, kMinFile, kMaxFile, &image, &size);
  if (got < 0) return nullptr;
  music_song* slot = &mus.slots[0];
  for (music_song& s : mus.slots)
    if (s.stamp < slot->stamp) slot = &s;
  music_free_slot(slot);
  bool ok = got > 0 && decode(image, size, slot);
  std::free(image);
  if (!ok) {
    music_free_slot(slot);
    if (music_log() >= 1) std::printf("music: %s is not a WAV the port reads (PCM or float)\n", path);
    return nullptr;
  }
  std::memcpy(slot->path, path, (size_t)n + 1);
  apply(set, slot);
  return slot;
}
