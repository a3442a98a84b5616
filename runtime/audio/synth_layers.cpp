// The synthesizer's layer primitives: swept filtered noise, a pitch-dropping
// thump, a gliding FM tone, crackling grains and a struck bell.
#include <cmath>

#include "runtime/audio/synth_dsp.h"

synth_buffer noise_sweep(u32 seed, u32 variant, float length, float delay, float attack,
                         float decay, float f_start, float f_end, float sweep_time, float q,
                         float pan_start, float pan_end, float highpass_mix) {
  synth_buffer b = synth_new(length);
  xorshift g = xs_variant(seed, variant);
  svf band = {}, high = {};
  float pl = 0.0f, pr = 0.0f;
  float tuned = -1.0f;  // the sweep position the filters and pan are set for
  for (s32 i = synth_start_frame(delay); i < b.frames; i++) {
    float t = synth_time(i) - delay;
    float e = env_ad(t, attack, decay);
    if (e < 1e-4f && t > attack) break;
    float pos = clampf(t / sweep_time, 0.0f, 1.0f);
    // Before and after the sweep the position stands still, and so do the
    // filters' frequencies and the pan.
    if (pos != tuned) {
      float f = f_start * std::pow(f_end / f_start, pos);
      svf_tune(&band, f, q);
      svf_tune(&high, 1.6f * f, 0.7f);
      pan_gains(pan_start + (pan_end - pan_start) * smooth(pos), &pl, &pr);
      tuned = pos;
    }
    float n = xs_signed(&g);
    svf_step(&band, n);
    svf_step(&high, n);
    float value = e * (svf_band(&band) + highpass_mix * high.high);
    b.left[i] = value * pl;
    b.right[i] = value * pr;
  }
  synth_normalise(&b);
  return b;
}

synth_buffer thump(float length, float delay, float f_start, float f_end, float pitch_time,
                   float decay, float drive) {
  synth_buffer b = synth_new(length);
  float phase = 0.0f;
  float norm = drive > 0.0f ? std::tanh(drive) : 1.0f;
  for (s32 i = synth_start_frame(delay); i < b.frames; i++) {
    float t = synth_time(i) - delay;
    float e = env_ad(t, 0.0015f, decay);
    if (t > 0.01f && e < 1e-4f) break;
    float f = f_end + (f_start - f_end) * std::exp(-t / pitch_time);
    phase += kTwoPi * f / kSynthRate;
    float v = drive > 0.0f ? std::tanh(std::sin(phase) * drive * e) / norm : std::sin(phase) * e;
    b.left[i] = v;
    b.right[i] = v;
  }
  synth_normalise(&b);
  return b;
}

synth_buffer tone_glide(float length, float delay, float attack, float decay, float f_start,
                        float f_end, float glide_time, float fm_index, float detune, float pan) {
  synth_buffer b = synth_new(length);
  float gl, gr;
  pan_gains(pan, &gl, &gr);
  float pl = 0.0f, pr = 0.0f;
  for (s32 i = synth_start_frame(delay); i < b.frames; i++) {
    float t = synth_time(i) - delay;
    float e = env_ad(t, attack, decay);
    if (t > attack && e < 1e-4f) break;
    float f = f_end + (f_start - f_end) * std::exp(-t / glide_time);
    pl += kTwoPi * f / kSynthRate;
    pr += kTwoPi * f * (1.0f + detune) / kSynthRate;
    float index = fm_index * (0.5f + 0.5f * std::exp(-t / 0.06f));
    b.left[i] = gl * std::sin(pl + index * std::sin(2.0f * pl)) * e;
    b.right[i] = gr * std::sin(pr + index * std::sin(2.0f * pr)) * e;
  }
  synth_normalise(&b);
  return b;
}

synth_buffer crackle(u32 seed, u32 variant, float length, float delay, float duration,
                     float density, float freq, float spread, float q) {
  synth_buffer b = synth_new(length);
  xorshift g = xs_variant(seed, variant);
  float amp = 0.0f, grain_decay = 0.002f, gl = 0.7f, gr = 0.7f;
  float fade = std::exp(-1.0f / (grain_decay * kSynthRate));
  svf f = svf_make(freq, q);
  for (s32 i = synth_start_frame(delay); i < b.frames; i++) {
    float t = synth_time(i) - delay;
    if (t > duration + 0.05f) break;
    float rate = t < duration ? 1.0f - 0.7f * t / duration : 0.0f;
    if (xs_unit(&g) < rate * density / kSynthRate) {
      amp = 0.35f + 0.65f * xs_unit(&g);
      grain_decay = 0.001f + 0.004f * xs_unit(&g);
      fade = std::exp(-1.0f / (grain_decay * kSynthRate));
      svf_tune(&f, freq * std::exp2(xs_signed(&g) * spread), q);
      pan_gains(0.8f * xs_signed(&g), &gl, &gr);
    }
    float x = amp * xs_signed(&g);
    svf_step(&f, x);
    float v = svf_band(&f);
    b.left[i] = v * gl;
    b.right[i] = v * gr;
    amp *= fade;
  }
  synth_normalise(&b);
  return b;
}

namespace {
constexpr float BELL_RATIO[5] = {1.0f, 2.0f, 2.76f, 4.07f, 5.4f};
constexpr float BELL_LEVEL[5] = {1.0f, 0.42f, 0.24f, 0.12f, 0.06f};
constexpr float BELL_DECAY[5] = {1.0f, 0.62f, 0.4f, 0.26f, 0.18f};
}  // namespace

void bell(synth_buffer* b, float delay, float freq, float decay, float amplitude, float pan) {
  float gl, gr;
  pan_gains(pan, &gl, &gr);
  for (int p = 0; p < 5; p++) {
    if (BELL_RATIO[p] * freq > kPartialLimit) break;
    float right_scale = (p == 1 || p == 3) ? 0.92f : 1.0f;
    float tau = BELL_DECAY[p] * decay;
    float phase = 0.0f;
    for (s32 i = synth_start_frame(delay); i < b->frames; i++) {
      float t = synth_time(i) - delay;
      float e = env_ad(t, 0.002f, tau);
      if (e < 1e-4f && t > 0.01f) break;
      phase += kTwoPi * BELL_RATIO[p] * freq / kSynthRate;
      float v = BELL_LEVEL[p] * amplitude * e * std::sin(phase);
      b->left[i] += v * gl;
      b->right[i] += v * gr * right_scale;
    }
  }
}
