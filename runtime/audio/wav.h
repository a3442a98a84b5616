// RIFF/WAVE files as the user supplies them: integer PCM of 8 to 32 bits,
// 32-bit float, the extensible form of either, and the sampler chunk's
// loop. The image is checked before anything reads a sample.
#pragma once

#include <cstddef>

#include "runtime/core/types.h"

struct wav_file {
  const u8* data;        // the sample bytes (inside the image)
  u32 format;            // 1 integer PCM, 3 float
  u32 channels;          // >= 1
  u32 rate;              // Hz, >= 1
  u32 bits;              // 8..39
  u32 bytes_per_sample;  // bits / 8
  u32 stride;            // bytes per frame
  s64 frames;            // whole frames in the data chunk, >= 1
  bool has_loop;         // a sampler chunk with a loop
  u32 loop_start;        // its first loop's start and end as stored
  u32 loop_end;
};

// Reads the chunks of a file image. False when it is not a WAV that can be
// played (no RIFF/WAVE header, no usable format or data, an unsupported
// format, or no whole frame).
bool wav_parse(const u8* image, size_t size, wav_file* out);

// Sample `channel` of `frame` (both in range) as a float, 1.0 = full scale.
float wav_sample(const wav_file* w, s64 frame, u32 channel);

// The loop of the sampler chunk as frames [start, end), when there is one
// that fits the data.
bool wav_loop(const wav_file* w, s64* start, s64* end);

// A sample value to 16 bits: above 1 gives 32,767, otherwise max(v, -1) x
// 32,767 rounded to nearest (ties to even); not-a-number gives 0.
s16 wav_to_s16(float v);

// The sound as 16-bit stereo at 53,267 Hz (linear interpolation; the first
// two channels, a mono file on both sides). Returns a malloc'd buffer and
// writes its frame count (possibly 0), or returns null when the result
// would not fit an int32 frame count or cannot be allocated.
s16* wav_resample(const wav_file* w, s32* frames);
