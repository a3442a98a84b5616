// One input through the instrument-bank reader, corvane.ini's line reader
// or music.ini's, checking the promises their callers rely on. Shared by
// the libFuzzer targets and the ordinary test that runs the seed corpus.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/audio/corvane_internal.h"
#include "runtime/audio/music_internal.h"
#include "runtime/audio/snesbank.h"

// The whole input is a cartridge image (copied to a buffer of its exact
// size, so the address sanitizer sees any read past it). Every sample is
// read across its end. Returns the number of samples.
inline int fuzz_bank_one(const u8* data, size_t size) {
  std::vector<u8> image(data, data + size);
  int ok = snesbank_load_image(image.data(), image.size());
  int count = snesbank_count();
  if (count < 0 || count > kBankMaxSamples || ok != (snesbank_name()[0] != 0)) std::abort();
  if (!ok && count != 0) std::abort();
  for (int n = 0; n < count; n++) {
    const bank_sample* s = snesbank_sample(n);
    if (!s) continue;
    if (s->length < 32 || s->loop_start >= s->length || s->loop_start < -1) std::abort();
    if (!(s->gain > 0.0f && s->gain <= 4.0f) || !(s->base_freq > 0.0f)) std::abort();
    for (double pos : {0.0, s->length - 1.5, s->length + 100.25}) {
      double p = pos;
      for (int i = 0; i < 4; i++) {
        float v = bank_read(s, &p, 3.7);
        if (!std::isfinite(v)) std::abort();
      }
    }
  }
  float t;
  if (ok && snesbank_voice("lead", &t) >= count) std::abort();
  snesbank_free();
  return count;
}

// Splits text into the pieces a line reader of `width` characters gives
// (a longer line continues as the next piece).
template <typename F>
void fuzz_lines(const u8* data, size_t size, size_t width, F each) {
  std::vector<char> piece(width + 1);
  size_t at = 0;
  while (at < size) {
    size_t n = 0;
    while (n < width && at < size) {
      char c = (char)data[at++];
      piece[n++] = c;
      if (c == '\n') break;
    }
    piece[n] = 0;
    each(piece.data());
  }
}

// The input is the text of a corvane.ini, read as the synthesizer reads it
// (pieces of 255 characters, until 256 patch lines), then applied to an
// empty bank. Returns the patch lines taken.
inline int fuzz_corvane_ini_one(const u8* data, size_t size) {
  std::memset((void*)&cv, 0, sizeof cv);
  cv.table_built = true;
  fuzz_lines(data, size, 255, [](const char* line) {
    if (cv.user_count < kCvUserPatches) cv_ini_line(line);
  });
  if (cv.user_count < 0 || cv.user_count > kCvUserPatches) std::abort();
  if (cv.bank_line_count < 0 || cv.bank_line_count > kCvBankLines) std::abort();
  for (int i = 0; i < cv.user_count; i++)
    if (cv.user[i].cls < 0 || cv.user[i].cls >= kCvClasses) std::abort();
  // A NaN transpose would make every sample of its class NaN; infinities
  // are clamped by the playback ratio.
  for (int i = 0; i < cv.bank_line_count; i++)
    if (std::strlen(cv.bank_lines[i].name) > 15 || std::isnan(cv.bank_lines[i].transpose)) std::abort();
  for (u8 s : cv.style)
    if (s > 1) std::abort();
  cv_bank_resolve();
  for (int c = 0; c < kCvClasses; c++)
    if (cv.class_sample[c] != -1) std::abort();
  snesbank_free();
  return cv.user_count;
}

// The first byte chooses the song id (0x81-0xB4); the rest is the text of a
// music.ini, read in pieces of 699 characters. Returns 1 when the file name
// changed from the default.
inline int fuzz_music_ini_one(const u8* data, size_t size) {
  if (size < 1) return 0;
  int id = 0x81 + data[0] % 52;
  music_settings s;
  music_settings_default(id, &s);
  fuzz_lines(data + 1, size - 1, 699, [&](const char* line) { music_ini_line(line, id, &s); });
  if (std::memchr(s.file, 0, sizeof s.file) == nullptr) std::abort();
  for (double v : {s.loop_start, s.loop_end, s.start, s.gain_db})
    if (!std::isfinite(v)) std::abort();
  if (!std::isfinite(music_gain_factor(s.gain_db))) std::abort();
  char name[8];
  std::snprintf(name, sizeof name, "%02X.wav", id);
  return std::strcmp(s.file, name) != 0;
}
