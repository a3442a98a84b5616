// "slash" (a blade hit: swing, slice, ringing edge, thump) and "slasher"
// (a thrown blade spinning away and back), built sample by sample.
#include <cmath>

#include "runtime/audio/synth_recipes.h"

namespace {

// ---- slash ----

// Noise swept upwards through a band-pass while the swing travels from one
// side to the centre.
synth_buffer slash_swing(u32 v, float swing) {
  synth_buffer b = synth_new(0.75f);
  xorshift g = xs_variant(0xA11CE, v);
  svf band = {}, high = {};
  float side = (v & 1) ? 0.55f : -0.55f;
  for (s32 i = 0; i < b.frames; i++) {
    float t = synth_time(i);
    float e = t < swing ? std::pow(t / swing, 1.6f) : std::exp(-(t - swing) / 0.022f);
    if (t > swing && e < 1e-4f) break;
    float fc = 600.0f * std::pow(7.0f, std::fmin(t / swing, 1.2f));
    float n = xs_signed(&g);
    svf_tune(&band, fc, 1.3f);
    svf_tune(&high, 1.9f * fc, 0.7f);
    svf_step(&band, n);
    svf_step(&high, n);
    float value = e * (svf_band(&band) + 0.35f * high.high);
    float gl, gr;
    pan_gains(side * (1.0f - smooth(clampf(t / swing, 0.0f, 1.0f))), &gl, &gr);
    b.left[i] = value * gl;
    b.right[i] = value * gr;
  }
  synth_normalise(&b);
  return b;
}

// The cut itself: per channel, noise of its own through a band-pass at the
// slice frequency, a high-pass and a low-pass with envelopes of their own,
// saturated.
synth_buffer slash_slice(u32 v, float swing, float slice) {
  synth_buffer b = synth_new(0.75f);
  xorshift noise[2] = {xs_variant(0x5EED1, v), xs_variant(0x5EED2, v)};
  svf band[2], high[2], low[2];
  for (int ch = 0; ch < 2; ch++) {
    band[ch] = svf_make(slice, 0.9f);
    high[ch] = svf_make(1000.0f, 0.7f);
    low[ch] = svf_make(1700.0f, 0.7f);
  }
  float* out[2] = {b.left, b.right};
  for (s32 i = synth_start_frame(swing); i < b.frames; i++) {
    float t = synth_time(i) - swing;
    if (t > 0.5f) break;
    float ea = env_ad(t, 0.0006f, 0.045f);
    float eb = env_ad(t, 0.0004f, 0.025f);
    float ec = env_ad(t, 0.003f, 0.11f);
    for (int ch = 0; ch < 2; ch++) {
      float n = xs_signed(&noise[ch]);
      svf_step(&band[ch], n);
      svf_step(&high[ch], n);
      svf_step(&low[ch], n);
      out[ch][i] = std::tanh(
          2.2f * (svf_band(&band[ch]) * ea + 0.6f * high[ch].high * eb + 0.55f * low[ch].low * ec));
    }
  }
  synth_normalise(&b);
  return b;
}

// The ringing edge: a 4 ms noise burst striking five metal-like modes per
// channel, the right ones slightly sharp and shorter.
synth_buffer slash_ring(u32 v, float swing, float ring) {
  static constexpr float kRatio[5] = {1.0f, 2.756f, 5.404f, 8.933f, 13.34f};
  static constexpr float kGain[5] = {0.35f, 0.5f, 0.32f, 0.18f, 0.1f};
  static constexpr float kTauLeft[5] = {0.26f, 0.30f, 0.20f, 0.11f, 0.06f};
  static constexpr float kTauRight[5] = {0.234f, 0.27f, 0.18f, 0.099f, 0.054f};
  synth_buffer b = synth_new(0.75f);
  xorshift g = xs_variant(0xB1ADE, v);
  float base = 1050.0f * ring;
  resonator left[5], right[5];
  int modes = 0;
  for (; modes < 5; modes++) {
    float f = kRatio[modes] * base;
    if (f > kPartialLimit) break;
    left[modes] = resonator_make(f, kGain[modes], kTauLeft[modes]);
    right[modes] = resonator_make(1.0035f * f, kGain[modes], kTauRight[modes]);
  }
  for (s32 i = synth_start_frame(swing); i < b.frames; i++) {
    float t = synth_time(i) - swing;
    float x = t < 0.004f ? (1.0f - t / 0.004f) * xs_signed(&g) : 0.0f;
    float l = 0.0f, r = 0.0f;
    for (int k = 0; k < modes; k++) {
      l += resonator_step(&left[k], x);
      r += resonator_step(&right[k], x);
    }
    b.left[i] = l;
    b.right[i] = r;
  }
  synth_normalise(&b);
  return b;
}

synth_buffer slash_thump(float swing) {
  synth_buffer b = synth_new(0.75f);
  float phase = 0.0f;
  float norm = std::tanh(1.6f);
  for (s32 i = synth_start_frame(swing); i < b.frames; i++) {
    float t = synth_time(i) - swing;
    if (t > 0.3f) break;
    phase += kTwoPi * (55.0f + 95.0f * std::exp(-t / 0.022f)) / kSynthRate;
    float v = std::tanh(1.6f * std::sin(phase) * env_ad(t, 0.0015f, 0.04f)) / norm;
    b.left[i] = v;
    b.right[i] = v;
  }
  synth_normalise(&b);
  return b;
}

// ---- slasher ----

struct slasher_plan {
  float spin;  // spin rate S, Hz
  float catch_time;
};

// The throw: noise through a band-pass rising from 900 to 3,500 Hz.
synth_buffer slasher_throw(xorshift* noise) {
  synth_buffer b = synth_new(1.15f);
  svf f = {};
  for (s32 i = 0; i < b.frames; i++) {
    float t = synth_time(i);
    if (t > 0.2f) break;
    float e = env_ad(t, 0.025f, 0.03f);
    svf_tune(&f, 900.0f + 2600.0f * smooth(std::fmin(t / 0.04f, 1.0f)), 1.2f);
    svf_step(&f, xs_signed(noise));
    float value = svf_band(&f) * e;
    float gl, gr;
    pan_gains(0.1f + 0.3f * smooth(std::fmin(t / 0.06f, 1.0f)), &gl, &gr);
    b.left[i] = value * gl;
    b.right[i] = value * gr;
  }
  synth_normalise(&b);
  return b;
}

// The spin flying off: a falling tone pulsing at the spin rate.
synth_buffer slasher_spin(float spin) {
  synth_buffer b = synth_new(1.15f);
  float q = 0.0f, phase = 0.0f;
  for (s32 i = 0; i < b.frames; i++) {
    float t = synth_time(i);
    if (t > 0.45f) break;
    q += 0.95f * spin / kSynthRate;
    float d = 0.5f + 0.5f * std::cos(kTwoPi * q);
    phase += kTwoPi * (170.0f + 480.0f * std::exp(-t / 0.09f)) / kSynthRate;
    float value = (0.45f + 0.55f * d * d) * (std::sin(phase) + 0.3f * std::sin(2.0f * phase)) *
                  env_ad(t, 0.01f, 0.1f);
    float gl, gr;
    pan_gains(0.2f + 0.6f * smooth(std::fmin(4.0f * t, 1.0f)), &gl, &gr);
    b.left[i] = value * gl;
    b.right[i] = value * gr;
  }
  synth_normalise(&b);
  return b;
}

// The whirr going away and coming back past the catch: filtered noise
// chopped by the spin, with a Doppler-like pitch factor.
synth_buffer slasher_return(xorshift* noise, slasher_plan p) {
  synth_buffer b = synth_new(1.15f);
  svf band = {}, low = {};
  float q = 0.0f;
  for (s32 i = 0; i < b.frames; i++) {
    float t = synth_time(i);
    float level, pan, pitch;
    if (t < 0.45f) {
      level = std::exp(-t / 0.12f) * smooth(std::fmin(t / 0.03f, 1.0f));
      pan = 0.2f + 0.75f * smooth(std::fmin(4.0f * t, 1.0f));
      pitch = 0.98f - 0.13f * smooth(std::fmin(t / 0.3f, 1.0f));
    } else {
      float k = t - p.catch_time;
      level = (k < 0.0f ? std::exp(-std::fabs(k) / 0.075f) : std::exp(-k / 0.11f)) *
              smooth(clampf((t - 0.45f) / 0.06f, 0.0f, 1.0f));
      pan = 0.95f - 1.35f * smooth(clampf((k + 0.12f) / 0.3f, 0.0f, 1.0f));
      pitch = 1.0f + 0.12f * std::tanh(-k / 0.045f);
    }
    if (level < 1e-5f) {
      q += p.spin / kSynthRate;
      continue;
    }
    q += p.spin * pitch / kSynthRate;
    float c = 0.5f + 0.5f * std::cos(kTwoPi * q);
    float chop = c * c * c * c;
    float n = xs_signed(noise);
    svf_tune(&band, 1500.0f * pitch * (0.7f + 0.6f * chop), 1.6f);
    svf_tune(&low, 380.0f * pitch, 0.8f);
    svf_step(&band, n);
    svf_step(&low, n);
    float w = ((s64)std::floor(q) & 1) ? 0.82f : 1.0f;
    float value = level * (1.1f * chop * low.low + w * (0.22f + 0.78f * chop) * svf_band(&band));
    float gl, gr;
    pan_gains(pan, &gl, &gr);
    b.left[i] = value * gl;
    b.right[i] = value * gr;
  }
  synth_normalise(&b);
  return b;
}

}  // namespace

slash_plan slash_variant(u32 v) {
  xorshift g = xs_variant(0x51A54, v);
  slash_plan p;
  p.swing = 0.04f + 0.015f * xs_unit(&g);
  p.ring = 0.92f + 0.16f * xs_unit(&g);
  p.slice = (0.88f + 0.24f * xs_unit(&g)) * 2900.0f;
  return p;
}

synth_take render_slash(u32 v) {
  slash_plan p = slash_variant(v);
  synth_buffer m = synth_new(0.75f);
  synth_mix(&m, slash_swing(v, p.swing), -4.0f);
  synth_mix(&m, slash_slice(v, p.swing, p.slice), 0.0f);
  synth_mix(&m, slash_ring(v, p.swing, p.ring), -12.0f);
  synth_mix(&m, slash_thump(p.swing), -6.0f);
  reverb(&m, 0.5f, 0.45f, 0.11f, 350.0f);
  return {m, -3.0f, 1.8f};
}

synth_take render_slasher(u32 v) {
  xorshift g = xs_variant(45070, v);
  slasher_plan p;
  p.spin = 16.0f + 3.0f * xs_unit(&g);
  p.catch_time = 0.635f + 0.03f * xs_unit(&g);
  // One noise generator for all the layers, drawn in the order they render.
  xorshift noise = xs_variant(31264, v);
  synth_buffer m = synth_new(1.15f);
  synth_mix(&m, slasher_throw(&noise), -2.0f);
  synth_mix(&m, slasher_spin(p.spin), -9.0f);
  synth_mix(&m, slasher_return(&noise, p), 0.0f);
  reverb(&m, 0.6f, 0.4f, 0.18f, 300.0f);
  return {m, -5.0f, 1.5f};
}
