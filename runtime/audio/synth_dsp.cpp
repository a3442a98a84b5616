// The synthesizer's shared building blocks: the generator seed, envelopes,
// filters, panning, normalising, layer mixing and pulse gates.
#include "runtime/audio/synth_dsp.h"

#include <cmath>
#include <cstdlib>

xorshift xs_variant(u32 base, u32 variant) {
  xorshift g = {base ^ (0x7F4A7C15u + variant * 0x9E3779B9u)};
  if (g.x == 0) g.x = 1;
  for (int i = 0; i < 4; i++) xs_next(&g);
  return g;
}

float env_ad(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return std::sin(t / attack * kHalfPi);
  return std::exp(-(t - attack) / decay);
}

void svf_tune(svf* f, float freq, float q) {
  float g = std::tan(kPi * clampf(freq, 20.0f, 23970.148f) / kSynthRate);
  f->k = 1.0f / q;
  f->a1 = 1.0f / (1.0f + g * (g + f->k));
  f->a2 = g * f->a1;
  f->a3 = g * f->a2;
}

svf svf_make(float freq, float q) {
  svf f = {};
  svf_tune(&f, freq, q);
  return f;
}

void svf_step(svf* f, float x) {
  float u = x - f->s2;
  f->band = f->a1 * f->s1 + f->a2 * u;
  f->low = f->s2 + f->a2 * f->s1 + f->a3 * u;
  f->high = x - f->k * f->band - f->low;
  f->s1 = 2.0f * f->band - f->s1;
  f->s2 = 2.0f * f->low - f->s2;
}

void pan_gains(float p, float* left, float* right) {
  float theta = clampf((p + 1.0f) / 2.0f, 0.0f, 1.0f) * kHalfPi;
  *left = std::cos(theta);
  *right = std::sin(theta);
}

resonator resonator_make(float freq, float gain, float tau) {
  float w = kTwoPi * freq / kSynthRate;
  float r = std::exp(-1.0f / (tau * kSynthRate));
  return {gain * std::sin(w), 2.0f * r * std::cos(w), r * r, 0.0f, 0.0f};
}

float synth_peak(const synth_buffer* b) {
  float peak = 0.0f;
  for (s32 i = 0; i < b->frames; i++) {
    float l = std::fabs(b->left[i]), r = std::fabs(b->right[i]);
    if (l > peak) peak = l;
    if (r > peak) peak = r;
  }
  return peak;
}

void synth_normalise(synth_buffer* b) {
  float peak = synth_peak(b);
  if (!(peak > 0.0f)) return;
  for (s32 i = 0; i < b->frames; i++) {
    b->left[i] /= peak;
    b->right[i] /= peak;
  }
}

void synth_add(synth_buffer* main, synth_buffer* layer, float db) {
  float g = std::pow(10.0f, db / 20.0f);
  s32 n = main->frames < layer->frames ? main->frames : layer->frames;
  for (s32 i = 0; i < n; i++) {
    main->left[i] += layer->left[i] * g;
    main->right[i] += layer->right[i] * g;
  }
  synth_free(layer);
}

void pulse_gate(synth_buffer* b, float rate, float p, s32 from) {
  float step = rate / kSynthRate;
  float e = 0.0f;
  for (s32 i = from < 0 ? 0 : from; i < b->frames; i++) {
    e += step;
    float g = std::pow(0.5f - 0.5f * std::cos(kTwoPi * e), p);
    b->left[i] *= g;
    b->right[i] *= g;
  }
}
