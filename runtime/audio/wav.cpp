// Reading WAV images: the chunk walk, the checks, sample decoding and the
// conversion to 16-bit stereo at the machine's rate.
#include "runtime/audio/wav.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kOutRate = 53267.0;

u32 le16(const u8* p) { return (u32)p[0] | (u32)p[1] << 8; }
u32 le32(const u8* p) { return (u32)p[0] | (u32)p[1] << 8 | (u32)p[2] << 16 | (u32)p[3] << 24; }

}  // namespace

bool wav_parse(const u8* image, size_t size, wav_file* out) {
  *out = {};
  if (!image || size < 12 || std::memcmp(image, "RIFF", 4) != 0 ||
      std::memcmp(image + 8, "WAVE", 4) != 0)
    return false;

  bool have_fmt = false, have_data = false;
  u32 format = 0, channels = 0, rate = 0, bits = 0;
  const u8* data = nullptr;
  size_t data_size = 0;
  if (size >= 20) {
    size_t off = 12;
    while (off + 8 <= size) {
      const u8* id = image + off;
      u32 stated = le32(image + off + 4);
      size_t body = off + 8;
      // A chunk that claims more than the file holds ends with the file.
      size_t len = stated > size - body ? size - body : stated;
      const u8* p = image + body;
      if (std::memcmp(id, "fmt ", 4) == 0 && len >= 16) {
        have_fmt = true;
        format = le16(p);
        channels = le16(p + 2);
        rate = le32(p + 4);
        bits = le16(p + 14);
        if (format == 0xFFFE && len >= 26) format = le16(p + 24);
      } else if (std::memcmp(id, "data", 4) == 0) {
        have_data = true;
        data = p;
        data_size = len;
      } else if (std::memcmp(id, "smpl", 4) == 0 && len >= 60 && le32(p + 28) != 0) {
        out->has_loop = true;
        out->loop_start = le32(p + 44);
        out->loop_end = le32(p + 48);
      }
      u64 next = (u64)body + stated + (stated & 1);
      if (next >= size) break;
      off = (size_t)next;
    }
  }

  if (!have_fmt || !have_data) return false;
  if (format != 1 && !(format == 3 && bits == 32)) return false;
  if (bits < 8 || bits > 39 || channels < 1 || rate < 1) return false;
  u32 bps = bits / 8;
  u32 stride = channels * bps;
  s64 frames = (s64)(data_size / stride);
  if (frames < 1) return false;

  out->data = data;
  out->format = format;
  out->channels = channels;
  out->rate = rate;
  out->bits = bits;
  out->bytes_per_sample = bps;
  out->stride = stride;
  out->frames = frames;
  return true;
}

float wav_sample(const wav_file* w, s64 frame, u32 channel) {
  const u8* p = w->data + (size_t)frame * w->stride + (size_t)channel * w->bytes_per_sample;
  switch (w->bytes_per_sample) {
    case 1:
      return (float)((int)p[0] - 128) / 128.0f;
    case 2:
      return (float)(s16)le16(p) / 32768.0f;
    case 3: {
      // Three bytes, low first, the sign from the third.
      s32 x = (s32)((u32)p[0] | (u32)p[1] << 8 | (u32)p[2] << 16);
      if (x & 0x800000) x -= 0x1000000;
      return (float)x / 8388608.0f;
    }
    default:
      if (w->format == 3) {
        float f;
        u32 bitsv = le32(p);
        std::memcpy(&f, &bitsv, 4);
        return f;
      }
      return (float)(s32)le32(p) / 2147483648.0f;
  }
}

bool wav_loop(const wav_file* w, s64* start, s64* end) {
  if (!w->has_loop) return false;
  s64 s = (s32)w->loop_start;
  s64 e = (s64)w->loop_end + 1;
  if (s < 0 || s >= e || e > w->frames) return false;
  *start = s;
  *end = e;
  return true;
}

s16 wav_to_s16(float v) {
  if (std::isnan(v)) return 0;
  if (v > 1.0f) return 32767;
  // Ties to even: the default rounding mode.
  return (s16)std::nearbyint((v < -1.0f ? -1.0f : v) * 32767.0f);
}

s16* wav_resample(const wav_file* w, s32* frames) {
  double count = (double)w->frames * kOutRate / (double)w->rate;
  if (!(count < 2147483648.0)) return nullptr;
  s32 n = (s32)count;
  s16* out = (s16*)std::malloc((size_t)(n > 0 ? n : 1) * 4);
  if (!out) return nullptr;
  double step = (double)w->rate / kOutRate;
  u32 right = w->channels > 1 ? 1 : 0;
  for (s32 i = 0; i < n; i++) {
    double x = (double)i * step;
    s64 a = (s64)x;
    if (a >= w->frames) a = w->frames - 1;
    float f = (float)(x - (double)a);
    s64 b = a + 1 < w->frames ? a + 1 : a;
    float l0 = wav_sample(w, a, 0), l1 = wav_sample(w, b, 0);
    float r0 = wav_sample(w, a, right), r1 = wav_sample(w, b, right);
    out[2 * i] = wav_to_s16(l0 + (l1 - l0) * f);
    out[2 * i + 1] = wav_to_s16(r0 + (r1 - r0) * f);
  }
  *frames = n;
  return out;
}
