// The last step of every rendering: DC blocking, optional saturation, the
// trim of the silent tail, short fades at both ends, the gain that puts the
// peak at the recipe's level, and triangular dither into 16-bit stereo.
#include <cmath>
#include <cstdlib>

#include "runtime/audio/synth_dsp.h"

namespace {

constexpr float kDcPole = 0.99764085f;
constexpr float kTrimThreshold = 3e-4f;
constexpr s32 kTrimTail = 214;  // frames kept after the last loud one (4 ms)
constexpr s32 kFadeIn = 21;     // frames (0.4 ms)
constexpr s32 kFadeOut = 3196;  // frames (60 ms)
constexpr u32 kDitherSeed = 0xC0FFEE11u;

void dc_block(float* x, s32 n) {
  float px = 0.0f, py = 0.0f;
  for (s32 i = 0; i < n; i++) {
    float y = x[i] - px + kDcPole * py;
    px = x[i];
    py = y;
    x[i] = y;
  }
}

// Nearest integer, ties to even (the default rounding mode), clamped to the
// 16-bit range.
s16 to_s16(float v) {
  float r = std::nearbyint(v);
  if (r > 32767.0f) return 32767;
  if (r < -32768.0f) return -32768;
  return (s16)r;
}

}  // namespace

s16* synth_finish(synth_buffer* b, s32* frames, float level, float drive) {
  s32 n = b->frames;
  s16* out = nullptr;
  if (b->left) {
    dc_block(b->left, n);
    dc_block(b->right, n);

    // A silent buffer has nothing to saturate (and no peak to divide by).
    float p = synth_peak(b);
    if (drive > 0.0f && p > 0.0f) {
      float norm = std::tanh(drive);
      for (s32 i = 0; i < n; i++) {
        b->left[i] = std::tanh(drive * b->left[i] / p) / norm;
        b->right[i] = std::tanh(drive * b->right[i] / p) / norm;
      }
    }
    float d = synth_peak(b);

    s32 last = 0;
    float threshold = kTrimThreshold * d;
    for (s32 i = n - 1; i >= 1; i--) {
      if (std::fabs(b->left[i]) >= threshold || std::fabs(b->right[i]) >= threshold) {
        last = i;
        break;
      }
    }
    if (last + kTrimTail < n) n = last + kTrimTail;

    for (s32 j = 0; j < n && j < kFadeIn; j++) {
      float g = (float)j / (float)kFadeIn;
      b->left[j] *= g;
      b->right[j] *= g;
    }
    for (s32 k = 0; k < n && k < kFadeOut; k++) {
      float g = (float)k / (float)kFadeOut;
      b->left[n - 1 - k] *= g * g;
      b->right[n - 1 - k] *= g * g;
    }

    float gain = d > 0.0f ? std::pow(10.0f, level / 20.0f) * 32767.0f / d : 0.0f;
    out = (s16*)std::malloc((size_t)(n > 0 ? n : 1) * 4);
    if (out) {
      xorshift g = {kDitherSeed};
      for (s32 i = 0; i < n; i++) {
        float u1 = xs_unit(&g), u2 = xs_unit(&g), u3 = xs_unit(&g), u4 = xs_unit(&g);
        out[2 * i] = to_s16(b->left[i] * gain + u1 - u2);
        out[2 * i + 1] = to_s16(b->right[i] * gain + u3 - u4);
      }
      *frames = n;
    }
  }
  synth_free(b);
  return out;
}
