// The ten instrument classes and the per-class coefficient and unison
// tables made from them once.
#include <cmath>

#include "runtime/audio/corvane_internal.h"

// name, wave, unison, detune, spread, sine, attack, decay, sustain, release,
// cutoff, key track, resonance, high-pass, filter envelope amount, decay,
// sustain, vibrato depth, rate, delay, FM ratio, index, index decay, drive,
// level, reverb, delay and chorus sends, glide.
const cv_inst kCvInst[kCvClasses] = {
    {"bass", kSaw, 2, 7, 0.1f, 0.45f, 0.003f, 0.3f, 0.65f, 0.05f, 700, 0.55f, 1.1f, 30, 2.2f, 0.16f,
     0.25f, 0, 0, 0, 0, 0, 0, 1.6f, 0.26f, 0.04f, 0, 0, 0.02f},
    {"lead", kSaw, 5, 16, 0.65f, 0, 0.008f, 0.4f, 0.85f, 0.16f, 7000, 0.45f, 0.9f, 160, 0.7f, 0.3f,
     0.6f, 0.1f, 5.5f, 0.3f, 0, 0, 0, 0.5f, 0.4f, 0.22f, 0.16f, 0, 0.03f},
    {"brass", kSaw, 3, 11, 0.5f, 0, 0.03f, 0.45f, 0.8f, 0.14f, 3400, 0.7f, 0.8f, 130, 1.4f, 0.3f,
     0.55f, 0.08f, 5, 0.3f, 0, 0, 0, 0.7f, 0.4f, 0.25f, 0.05f, 0.2f, 0},
    {"strings", kSaw, 6, 18, 0.9f, 0, 0.11f, 0.6f, 0.9f, 0.45f, 4200, 0.4f, 0.7f, 170, 0.3f, 0.6f,
     0.8f, 0.06f, 5, 0.4f, 0, 0, 0, 0, 0.26f, 0.35f, 0, 0.6f, 0},
    {"pluck", kSaw, 2, 6, 0.4f, 0, 0.002f, 0.3f, 0, 0.18f, 1400, 0.8f, 1, 140, 3, 0.11f, 0, 0, 0,
     0, 0, 0, 0, 0.4f, 0.55f, 0.22f, 0.14f, 0.1f, 0},
    {"guitar", kSaw, 2, 9, 0.35f, 0, 0.002f, 0.1f, 0.2f, 0.04f, 5200, 0.15f, 1.4f, 110, 0.6f, 0.06f,
     0.3f, 0, 0, 0, 0, 0, 0, 3, 0.3f, 0.12f, 0.06f, 0, 0},
    {"bell", kFm, 1, 0, 0.3f, 0, 0.001f, 1.2f, 0, 0.7f, 12000, 0, 0.7f, 200, 0, 0, 0, 0, 0, 0,
     3.5f, 2.2f, 0.6f, 0, 0.36f, 0.35f, 0.15f, 0, 0},
    {"organ", kOrganWave, 1, 0, 0.4f, 0, 0.004f, 0.1f, 1, 0.06f, 7000, 0.2f, 0.7f, 90, 0, 0, 0,
     0.06f, 6, 0.2f, 0, 0, 0, 0.3f, 0.34f, 0.25f, 0, 0.5f, 0},
    {"keys", kFm, 2, 5, 0.4f, 0, 0.002f, 0.9f, 0.35f, 0.3f, 9000, 0, 0.7f, 120, 0, 0, 0, 0.05f, 5,
     0.3f, 1, 1.6f, 0.35f, 0, 0.46f, 0.28f, 0.08f, 0.25f, 0},
    {"chip", kSquare, 2, 9, 0.5f, 0, 0.003f, 0.2f, 1, 0.04f, 5200, 0.5f, 0.8f, 200, 0.6f, 0.2f,
     0.5f, 0, 0, 0, 0, 0, 0, 0, 0.21f, 0.22f, 0.2f, 0.15f, 0.01f},
};

namespace {

// One-pole coefficient reaching 1/e of the way in t seconds (t <= 0: at once).
float coef(float t) { return t > 0.0f ? 1.0f - std::exp(-1.0f / (t * (float)kCvRate)) : 1.0f; }

}  // namespace

void cv_build_tables() {
  for (int c = 0; c < kCvClasses; c++) {
    const cv_inst& in = kCvInst[c];
    cv_class_tables& t = cv.cls[c];
    t.decay_c = coef(in.decay);
    t.release_c = coef(in.release);
    t.fenv_c = coef(in.fenv_decay);
    int n = in.unison < 1 ? 1 : in.unison > 8 ? 8 : in.unison;
    t.n = n;
    for (int k = 0; k < n; k++) {
      float g = n == 1 ? 0.0f : 2.0f * (float)k / (float)(n - 1) - 1.0f;
      t.ratio[k] = std::pow(2.0f, in.detune * g * 0.5f / 1200.0f);
      float off = in.spread * std::fabs(g) * 0.5f;
      float p = k % 2 == 0 ? 0.5f - off : 0.5f + off;
      t.left[k] = kCvSqrt2 * std::cos(p * kCvPi * 0.5f) / std::sqrt((float)n);
      t.right[k] = kCvSqrt2 * std::sin(p * kCvPi * 0.5f) / std::sqrt((float)n);
    }
  }
  cv.tables_built = true;
}
