#include "runtime/core/mixbus.h"

#include <cfloat>
#include <cmath>

#include "runtime/core/log.h"

namespace {

constexpr double kCeiling = 30000.0;
constexpr double kSnap = 0.99999;
constexpr int kTargets = 65;
constexpr int kDelay = 64;

struct Limiter {
  int mode = -1;  // -1 not set yet, 0 off, 1 on
  double gain;
  double release;
  float targets[kTargets];
  int target_index;
  float gains[kDelay];
  float delay[kDelay][2];
  int index;  // shared by the gain history and the delay line
};
Limiter lim;
bool nan_seen;  // the one-time log line about NaN was written

void reset() {
  for (float& t : lim.targets) t = 1.0f;
  for (float& g : lim.gains) g = 1.0f;
  for (auto& d : lim.delay) d[0] = d[1] = 0.0f;
  lim.target_index = 0;
  lim.index = 0;
  lim.gain = 1.0;
  // An 80 ms release time constant at 53,267 samples a second.
  lim.release = 1.0 - std::exp(-1.0 / (0.08 * 53267.0));
}

[[gnu::cold, gnu::noinline]] void note_nan() {
  nan_seen = true;
  orbt_log("audio: the mix held a nan sample; played as silence");
}

// Nearest integer with ties to even, then into the 16-bit range. Values at
// or beyond the range's ends give its ends whatever the rounding; inside
// it, adding and taking off 1.5 x 2^23 leaves a float with no fraction
// bits, rounded as the FPU rounds (to nearest, ties to even), without a
// library call.
// The trick needs float sums evaluated in float and not reassociated.
static_assert(FLT_EVAL_METHOD == 0, "convert() needs float sums in float precision");
#ifdef __FAST_MATH__
#error "convert() needs exact float rounding; build without fast-math"
#endif
s16 convert(float v) {
  if (v >= 32767.0f) return 32767;
  if (v <= -32768.0f) return -32768;
  // NaN has no integer: it plays as silence, and the log says so once.
  if (std::isnan(v)) {
    if (!nan_seen) note_nan();
    return 0;
  }
  constexpr float kRound = 12582912.0f;
  float r = (v + kRound) - kRound;
  return (s16)r;
}

}  // namespace

void mixbus_set_limiter(int on) {
  int want = on ? 1 : 0;
  if (want != lim.mode) {
    lim.mode = want;
    reset();
  }
}

void mixbus_finish(const float* in, s16* out, int count) {
  if (lim.mode < 0) {
    reset();
    lim.mode = 0;
  }
  if (lim.mode == 0) {
    for (int i = 0; i < 2 * count; i++) out[i] = convert(in[i]);
    return;
  }
  for (int i = 0; i < count; i++) {
    float l = in[2 * i], r = in[2 * i + 1];
    float peak = std::fmax(std::fabs(l), std::fabs(r));
    lim.targets[lim.target_index] = peak > kCeiling ? (float)(kCeiling / peak) : 1.0f;
    lim.target_index = (lim.target_index + 1) % kTargets;

    double m = 1.0;
    for (float t : lim.targets) m = std::fmin(m, (double)t);
    if (lim.gain > m)
      lim.gain = m;
    else
      lim.gain += (m - lim.gain) * lim.release;
    if (lim.gain > kSnap && m == 1.0) lim.gain = 1.0;

    lim.gains[lim.index] = (float)lim.gain;
    float sum = 0.0f;
    for (float g : lim.gains) sum += g;
    float a = sum * (1.0f / kDelay);

    float ol = lim.delay[lim.index][0], orr = lim.delay[lim.index][1];
    lim.delay[lim.index][0] = l;
    lim.delay[lim.index][1] = r;
    lim.index = (lim.index + 1) % kDelay;
    if (a < 1.0f) {
      ol *= a;
      orr *= a;
    }
    out[2 * i] = convert(ol);
    out[2 * i + 1] = convert(orr);
  }
}

void mixbus_forget_nan_warning() { nan_seen = false; }
