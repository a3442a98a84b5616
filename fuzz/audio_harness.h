// One input through the WAV reader or the sfx.ini reader, checking the
// promises their callers rely on. Shared by the libFuzzer targets and the
// ordinary test that runs the seed corpus.
#pragma once

#include <cstdlib>
#include <vector>

#include "runtime/audio/sfx_internal.h"
#include "runtime/audio/wav.h"

// The whole input is a WAV file image (copied to a buffer of its exact
// size, so the address sanitizer sees any read past it). Returns 1 when it
// was read and converted.
inline int fuzz_wav_one(const u8* data, size_t size) {
  std::vector<u8> image(data, data + size);
  const u8* begin = image.data();
  wav_file w;
  if (!wav_parse(begin, image.size(), &w)) return 0;
  if (w.channels < 1 || w.rate < 1 || w.frames < 1 || w.stride != w.channels * w.bytes_per_sample)
    std::abort();
  if (w.data < begin || (size_t)(w.data - begin) + (size_t)w.frames * w.stride > image.size())
    std::abort();
  s64 start = 0, end = 0;
  if (wav_loop(&w, &start, &end) && (start < 0 || start >= end || end > w.frames)) std::abort();
  // Long conversions (a tiny rate stretches a few bytes over minutes) are
  // left to the unit tests.
  double out = (double)w.frames * 53267.0 / (double)w.rate;
  if (out > 1 << 20) return 0;
  s32 frames = -1;
  s16* pcm = wav_resample(&w, &frames);
  if (!pcm || frames != (s32)out) std::abort();
  std::free(pcm);
  return 1;
}

// The input is the text of an sfx.ini, fed in the pieces a line reader of
// 1,023 characters gives; the files it names are looked for in a folder
// that does not exist. Returns the custom count, after which the custom
// table is emptied again.
inline int fuzz_sfx_ini_one(const u8* data, size_t size) {
  char piece[1024];
  size_t at = 0, pieces = 0;
  while (at < size) {
    size_t n = 0;
    while (n < 1023 && at < size) {
      char c = (char)data[at++];
      piece[n++] = c;
      if (c == '\n') break;
    }
    piece[n] = 0;
    sfx_ini_line(piece, "/nonexistent-orbt-fuzz/sfx");
    pieces++;
  }
  int count = sfx_st.custom_count;
  if (count < 0 || (size_t)count > pieces) std::abort();
  for (sfx_entry& e : sfx_st.custom) {
    if (e.count < 0 || e.count > kSfxVariants) std::abort();
    for (int k = 0; k < e.count; k++) {
      if (!e.buffers[k] || e.frames[k] < 0) std::abort();
      std::free(e.buffers[k]);
    }
    e = sfx_entry{};
  }
  sfx_st.custom_count = 0;
  return count;
}
