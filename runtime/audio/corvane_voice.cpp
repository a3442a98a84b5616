// The ten voices: starting and releasing notes, and one sample of each
// (envelopes, glide, vibrato, the oscillators or a bank sample, the filter
// and the per-voice output into the bus sums).
#include <cmath>

#include "runtime/audio/corvane_internal.h"
#include "runtime/audio/snesbank.h"

namespace {

constexpr float kTwoPi = 2.0f * kCvPi;

inline float wrap1(float t) { return t >= 1.0f ? t - 1.0f : t; }

// The polynomial band-limited step correction at phase t for increment dt.
inline float blep(float t, float dt) {
  if (t < dt) {
    float x = t / dt;
    return 2.0f * x - x * x - 1.0f;
  }
  if (t > 1.0f - dt) {
    float x = (t - 1.0f) / dt;
    return x * x + 2.0f * x + 1.0f;
  }
  return 0.0f;
}

// The oscillators of the synthesis path: one sample into l and r.
void oscillate(cv_voice& v, const cv_inst& in, const cv_class_tables& t, float d, float& l,
               float& r) {
  switch (in.wave) {
    case kSaw:
    case kSquare:
      for (int k = 0; k < t.n; k++) {
        float dt = d * t.ratio[k];
        float ph = v.phase[k] = wrap1(v.phase[k] + dt);
        float x;
        if (in.wave == kSaw) {
          x = 2.0f * ph - 1.0f - blep(ph, dt);
        } else {
          float ph2 = wrap1(ph + 0.5f);
          x = (ph < 0.5f ? 1.0f : -1.0f) + blep(ph, dt) - blep(ph2, dt);
        }
        l += x * t.left[k];
        r += x * t.right[k];
      }
      break;
    case kSine:
      v.phase[0] = wrap1(v.phase[0] + d);
      l = r = std::sin(kTwoPi * v.phase[0]);
      break;
    case kFm: {
      v.mod_phase += d * in.fm_ratio;
      v.mod_phase -= std::floor(v.mod_phase);
      float e = in.fm_index_decay > 0.0f ? std::exp(-v.age / in.fm_index_decay) : 1.0f;
      float m = (in.fm_index * e + 0.15f) * std::sin(kTwoPi * v.mod_phase);
      for (int k = 0; k < t.n; k++) {
        v.phase[k] = wrap1(v.phase[k] + d * t.ratio[k]);
        float x = std::sin(kTwoPi * v.phase[k] + m);
        l += x * t.left[k];
        r += x * t.right[k];
      }
      break;
    }
    default: {  // organ: six partials, a key click at the start
      static constexpr float kRatio[6] = {0.5f, 1, 1.5f, 2, 3, 4};
      static constexpr float kAmp[6] = {0.55f, 0.9f, 0.45f, 0.5f, 0.25f, 0.25f};
      float s = 0.0f;
      for (int k = 0; k < 6; k++) {
        float dk = d * kRatio[k];
        if (dk >= 0.45f) continue;
        v.phase[k] = wrap1(v.phase[k] + dk);
        s += kAmp[k] * std::sin(kTwoPi * v.phase[k]);
      }
      if (v.age < 0.006f) s += cv_noise(v.seed) * 0.3f * (1.0f - v.age / 0.006f);
      l = r = s * 0.55f;
    }
  }
}

// The state-variable low-pass, trapezoidal form, on one side.
inline float svf(cv_voice& v, int side, float x, float a1, float a2, float a3) {
  float h = x - v.ic2[side];
  float b = a1 * v.ic1[side] + a2 * h;
  float lo = v.ic2[side] + a2 * v.ic1[side] + a3 * h;
  v.ic1[side] = 2.0f * b - v.ic1[side];
  v.ic2[side] = 2.0f * lo - v.ic2[side];
  return lo;
}

// The synthesis path of a sample at the given pitch.
void synthesize(cv_voice& v, const cv_inst& in, const cv_class_tables& t, float pitch, float& l,
                float& r) {
  float f = 440.0f * std::exp2((pitch - 69.0f) / 12.0f);
  float d = f / (float)kCvRate;
  if (d > 0.45f) d = 0.45f;
  l = r = 0.0f;
  oscillate(v, in, t, d, l, r);
  if (d < 0.4f && in.sine > 0.0f) {
    v.sine_phase = wrap1(v.sine_phase + d);
    float s = in.sine * std::sin(kTwoPi * v.sine_phase);
    l += s;
    r += s;
  }
  if (in.drive > 0.0f) {
    float a = 1.0f + in.drive, norm = 1.0f / std::tanh(a);
    l = std::tanh(a * l) * norm;
    r = std::tanh(a * r) * norm;
  }
  if (in.cutoff < 8000.0f || in.fenv_amount > 0.0f) {
    if (--v.countdown < 0) {
      v.countdown = 7;
      float fc = in.cutoff * std::pow(f / 261.63f, in.key_track) *
                 std::exp2(v.fenv * in.fenv_amount);
      fc = fc < 30.0f ? 30.0f : fc > 22372.139f ? 22372.139f : fc;
      v.g = std::tan(kCvPi * fc / (float)kCvRate);
      v.k = 1.0f / (in.resonance > 0.5f ? in.resonance : 0.5f);
    }
    float a1 = 1.0f / (1.0f + v.g * (v.g + v.k)), a2 = v.g * a1, a3 = v.g * a2;
    l = svf(v, 0, l, a1, a2, a3);
    r = svf(v, 1, r, a1, a2, a3);
  }
}

// The sample path: one or two readers of the class's bank sample.
void play_sample(cv_voice& v, const cv_inst& in, const bank_sample* s, float pitch, float& l,
                 float& r) {
  double hz = 440.0 * std::exp2((pitch + cv.class_transpose[v.cls] - 69.0) / 12.0);
  double ratio = hz / s->base_freq * kCvBankRatio;
  if (ratio > 6.0) ratio = 6.0;
  float a, b;
  if (in.unison >= 3) {
    a = bank_read(s, &v.pos[0], ratio * 0.9965);
    b = bank_read(s, &v.pos[1], ratio * 1.0035);
  } else {
    a = b = bank_read(s, &v.pos[0], ratio);
  }
  float level = s->sustain + (1.0f - s->sustain) * std::exp(-v.age / 0.016f);
  if (s->decay > 0.0f) level *= std::exp(-v.age / s->decay);
  float scale = level * s->gain * 3.3f;
  l = (a * 0.8f + b * 0.2f) * scale;
  r = (b * 0.8f + a * 0.2f) * scale;
}

// One sample of a tonal voice (0-8). False when it fell silent.
bool tone_voice(cv_voice& v, float& l, float& r) {
  const cv_inst& in = kCvInst[v.cls];
  const cv_class_tables& t = cv.cls[v.cls];
  v.age += kCvDt;
  if (v.stage == 0) {
    v.env += kCvDt / (in.attack > 0.0005f ? in.attack : 0.0005f);
    if (v.env >= 1.0f) v.env = 1.0f, v.stage = 1;
  } else if (v.stage == 1) {
    v.env += (in.sustain - v.env) * t.decay_c;
    if (in.sustain <= 0.0f && v.env < 0.0003f) {
      v.active = 0;
      return false;
    }
  } else {
    v.env -= v.env * t.release_c;
    if (v.env < 0.0003f) {
      v.env = 0.0f;
      v.active = 0;
      return false;
    }
  }
  v.fenv += (in.fenv_sustain - v.fenv) * t.fenv_c;
  v.gain += (v.target_gain - v.gain) * 0.004f;
  if (v.pitch != v.target_pitch) {
    float rate = in.glide > 0.0f ? kCvDt / in.glide : 1.0f;
    if (rate > 1.0f) rate = 1.0f;
    v.pitch += (v.target_pitch - v.pitch) * rate;
    if (std::fabs(v.target_pitch - v.pitch) < 0.001f) v.pitch = v.target_pitch;
  }
  float pitch = v.pitch;
  if (in.vib_depth > 0.0f && v.age > in.vib_delay) {
    v.vib_phase += kTwoPi * in.vib_rate / (float)kCvRate;
    if (v.vib_phase > kTwoPi) v.vib_phase -= kTwoPi;
    float ramp = (v.age - in.vib_delay) / 0.4f;
    pitch += in.vib_depth * (ramp < 1.0f ? ramp : 1.0f) * std::sin(v.vib_phase);
  }
  const bank_sample* s = v.bank_sample >= 0 ? snesbank_sample(v.bank_sample) : nullptr;
  if (s)
    play_sample(v, in, s, pitch, l, r);
  else
    synthesize(v, in, t, pitch, l, r);
  if (in.high_pass > 0.0f) {
    float c = kTwoPi * in.high_pass / (float)kCvRate;
    v.hp[0] += (l - v.hp[0]) * c;
    l -= v.hp[0];
    v.hp[1] += (r - v.hp[1]) * c;
    r -= v.hp[1];
  }
  return true;
}

}  // namespace

void cv_set_pan(cv_voice& v, float pan) {
  if (pan > 1.0f) pan = 1.0f;
  if (!(pan >= 0.0f)) pan = 0.0f;
  v.left = kCvSqrt2 * std::cos(pan * kCvPi * 0.5f);
  v.right = kCvSqrt2 * std::sin(pan * kCvPi * 0.5f);
}

void cv_voice_on(int index, int cls, float note, float gain, float pan) {
  cv_voice& v = cv.voices[index];
  v.cls = cls;
  v.gate = v.active = 1;
  v.stage = 0;
  v.pitch = v.target_pitch = note;
  v.gain = v.target_gain = gain;
  v.age = 0.0f;
  v.fenv = 1.0f;
  v.vib_phase = 0.0f;
  v.countdown = 0;
  cv_set_pan(v, pan);
  for (float& p : v.phase) p = xorshift32_low_unit(xorshift32(v.seed));
  v.mod_phase = 0.0f;
  v.bank_sample = cv.bank_loaded ? cv.class_sample[cls] : -1;
  v.pos[0] = v.pos[1] = 0.0;
}

void cv_release(int index) {
  cv_voice& v = cv.voices[index];
  if (!v.gate) return;
  v.gate = 0;
  v.stage = 2;
}

void cv_render_voices(cv_bus& bus) {
  for (int i = 0; i < kCvVoices; i++) {
    cv_voice& v = cv.voices[i];
    if (!v.active) continue;
    bool heard = (cv.channel_mask >> i) & 1;
    if (i == 9) {  // the noise channel
      v.gain += ((v.gate ? v.target_gain : 0.0f) - v.gain) * 0.02f;
      if (!v.gate && v.gain < 0.0005f) {
        v.active = 0;
        continue;
      }
      float w = cv_noise(v.seed);
      v.noise_lp += (w - v.noise_lp) * 0.35f;
      float x = v.gain * (w - v.noise_lp) * 0.33f;
      if (heard) {
        bus.left += x * v.left;
        bus.right += x * v.right;
        bus.reverb += x * 0.15f;
      }
      continue;
    }
    float l, r;
    if (!tone_voice(v, l, r)) continue;
    const cv_inst& in = kCvInst[v.cls];
    float e = v.env * v.gain * in.level;
    float L = l * e * v.left, R = r * e * v.right;
    if (!heard) continue;
    float mid = (L + R) * 0.5f;
    bus.left += L;
    bus.right += R;
    bus.reverb += mid * in.reverb;
    bus.delay += mid * in.delay;
    bus.chorus += mid * in.chorus;
  }
}
