// Recovery, breath, buffs and the elemental powers: "recover", "breath",
// "buff", "surge", "zap", "rocket", "blast", "spark", "radiance",
// "current", "holy" and "sonic".
#include <cmath>

#include "runtime/audio/synth_recipes.h"

namespace {
// A layer gated by a pulse gate before it is added.
void mix_gated(synth_buffer* m, synth_buffer layer, float rate, float p, s32 from, float db) {
  pulse_gate(&layer, rate, p, from);
  synth_add(m, &layer, db);
}
}  // namespace

float rocket_pitch(u32 v) {
  xorshift g = xs_variant(8391, v);
  return 0.92f + 0.16f * xs_unit(&g);
}

float blast_pitch(u32 v) {
  xorshift g = xs_variant(45477, v);
  return 0.92f + 0.16f * xs_unit(&g);
}

spark_plan spark_variant(u32 v) {
  xorshift g = xs_variant(23116, v);
  spark_plan s;
  s.pitch = 0.85f + 0.3f * xs_unit(&g);
  s.pan = 0.6f * xs_signed(&g);
  return s;
}

void zap_starts(u32 v, float starts[3]) {
  xorshift g = xs_variant(681, v);
  float u1 = xs_unit(&g), u2 = xs_unit(&g), u3 = xs_unit(&g);
  starts[0] = 0.02f * u1;
  starts[1] = 0.12f + 0.02f * u2;
  starts[2] = 0.24f + 0.02f * u3;
}

synth_take render_recover(u32 v) {
  static constexpr float kChord[4] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
  float p = v != 0 ? 1.0595f : 1.0f;
  synth_buffer m = synth_new(1.6f);
  // The arpeggio, four times, each a little higher, left to right.
  synth_buffer arpeggio = synth_new(1.6f);
  for (int r = 0; r < 4; r++)
    for (int n = 0; n < 4; n++)
      bell(&arpeggio, 0.29f * (float)r + 0.05f * (float)n,
           kChord[n] * (1.0f + 0.06f * (float)r) * p, 0.12f, 0.8f + 0.05f * (float)n,
           -0.4f + 0.27f * (float)n);
  synth_normalise(&arpeggio);
  synth_add(&m, &arpeggio, 0.0f);
  mix_gated(&m,
            tone_glide(1.6f, 0.0f, 0.3f, 0.6f, 3136.0f * p, 3136.0f * p, 1.0f, 0.1f, 0.003f, 0.0f),
            5.0f, 0.5f, 0, -17.0f);
  reverb(&m, 0.7f, 0.35f, 0.28f, 400.0f);
  return {m, -6.0f, 0.0f};
}

synth_take render_breath(u32 v) {
  synth_buffer m = synth_new(0.6f);
  mix_gated(&m,
            noise_sweep(45802, v, 0.6f, 0.0f, 0.02f, 0.2f, 1800.0f, 700.0f, 0.3f, 0.6f, -0.3f, 0.3f,
                        0.25f),
            19.0f, 0.5f, 0, 0.0f);
  // The growl: a driven 95 Hz sine with a 7 Hz vibrato.
  synth_buffer growl = synth_new(0.6f);
  float phase = 0.0f;
  for (s32 i = 0; i < growl.frames; i++) {
    float t = synth_time(i);
    float e = t < 0.02f ? std::sin(t / 0.02f * kHalfPi) : std::exp(-(t - 0.02f) / 0.2f);
    phase += kTwoPi * (95.0f + 12.0f * std::sin(43.9823f * t)) / kSynthRate;
    float value = std::tanh(3.0f * std::sin(phase)) * e;
    growl.left[i] = value;
    growl.right[i] = value;
  }
  synth_normalise(&growl);
  synth_add(&m, &growl, -7.0f);
  synth_mix(&m, crackle(45803, v, 0.6f, 0.02f, 0.35f, 120.0f, 2500.0f, 0.8f, 2.0f), -8.0f);
  reverb(&m, 0.5f, 0.45f, 0.14f, 300.0f);
  return {m, -2.0f, 1.5f};
}

synth_take render_buff(u32 v) {
  float p = v != 0 ? 1.06f : 1.0f;
  synth_buffer m = synth_new(0.75f);
  // A tone and its fifth climbing two octaves, a rush and a sparkle on top.
  synth_mix(
      &m, tone_glide(0.75f, 0.0f, 0.02f, 0.2f, 220.0f * p, 880.0f * p, 0.12f, 0.6f, 0.005f, -0.2f),
      -2.0f);
  synth_mix(
      &m, tone_glide(0.75f, 0.0f, 0.02f, 0.2f, 330.0f * p, 1320.0f * p, 0.12f, 0.6f, -0.005f, 0.2f),
      -6.0f);
  synth_mix(&m,
            noise_sweep(45311, v, 0.75f, 0.0f, 0.25f, 0.1f, 500.0f, 6000.0f, 0.32f, 1.8f, -0.3f,
                        0.3f, 0.3f),
            -6.0f);
  synth_mix(&m, crackle(45312, v, 0.75f, 0.3f, 0.3f, 60.0f, 8000.0f, 0.4f, 4.0f), -12.0f);
  reverb(&m, 0.55f, 0.4f, 0.2f, 400.0f);
  return {m, -3.0f, 1.0f};
}

synth_take render_surge(u32 v) {
  float p = v != 0 ? 0.94f : 1.0f;
  synth_buffer m = synth_new(1.25f);
  // Energy and drone pulse in step at 28 Hz.
  mix_gated(&m,
            noise_sweep(45573, v, 1.25f, 0.0f, 0.03f, 0.5f, 1300.0f * p, 900.0f * p, 1.0f, 2.0f,
                        -0.3f, 0.3f, 0.2f),
            28.0f, 2.0f, 0, 0.0f);
  mix_gated(&m,
            tone_glide(1.25f, 0.0f, 0.03f, 0.5f, 180.0f * p, 170.0f * p, 1.0f, 1.2f, 0.01f, 0.0f),
            28.0f, 1.0f, 0, -6.0f);
  synth_mix(
      &m,
      tone_glide(1.25f, 0.02f, 0.05f, 0.45f, 6200.0f * p, 1500.0f * p, 0.35f, 0.4f, 0.004f, 0.0f),
      -10.0f);
  synth_mix(&m, crackle(45574, v, 1.25f, 0.0f, 0.9f, 140.0f, 4500.0f, 0.6f, 3.0f), -9.0f);
  reverb(&m, 0.5f, 0.45f, 0.14f, 300.0f);
  return {m, -3.0f, 1.4f};
}

synth_take render_zap(u32 v) {
  float start[3];
  zap_starts(v, start);
  synth_buffer m = synth_new(0.8f);
  synth_mix(&m,
            noise_sweep(682, v, 0.8f, 0.0f, 0.0004f, 0.012f, 5000.0f, 3000.0f, 0.02f, 0.8f, 0.0f,
                        0.0f, 0.8f),
            -2.0f);
  // Three zaps falling to 600 Hz from left, centre and right.
  synth_mix(&m,
            tone_glide(0.8f, start[0], 0.001f, 0.07f, 8000.0f, 600.0f, 0.03f, 1.5f, 0.01f, -0.4f),
            -4.0f);
  synth_mix(&m,
            tone_glide(0.8f, start[1], 0.001f, 0.07f, 6153.846f, 600.0f, 0.03f, 1.5f, 0.01f, 0.0f),
            -4.0f);
  synth_mix(&m,
            tone_glide(0.8f, start[2], 0.001f, 0.07f, 5000.0f, 600.0f, 0.03f, 1.5f, 0.01f, 0.4f),
            -4.0f);
  synth_mix(&m, crackle(683, v, 0.8f, 0.0f, 0.45f, 320.0f, 4500.0f, 0.8f, 2.5f), -3.0f);
  synth_mix(
      &m,
      noise_sweep(684, v, 0.8f, 0.02f, 0.03f, 0.3f, 260.0f, 120.0f, 0.4f, 0.7f, -0.2f, 0.2f, 0.0f),
      -5.0f);
  reverb(&m, 0.6f, 0.4f, 0.18f, 300.0f);
  return {m, -3.0f, 1.5f};
}

synth_take render_rocket(u32 v) {
  float p = rocket_pitch(v);
  synth_buffer m = synth_new(0.95f);
  // Ignition, scream, whine, sputter, thump.
  synth_mix(&m,
            noise_sweep(8392, v, 0.95f, 0.0f, 0.0005f, 0.02f, 7000.0f, 3500.0f, 0.03f, 0.8f, 0.0f,
                        0.0f, 0.8f),
            -3.0f);
  synth_mix(&m,
            noise_sweep(8393, v, 0.95f, 0.0f, 0.01f, 0.09f, 6000.0f, 1500.0f, 0.18f, 1.2f, -0.3f,
                        0.6f, 0.3f),
            0.0f);
  synth_mix(
      &m,
      tone_glide(0.95f, 0.005f, 0.004f, 0.12f, 3400.0f * p, 900.0f * p, 0.09f, 0.5f, 0.006f, 0.3f),
      -8.0f);
  mix_gated(&m,
            noise_sweep(8394, v, 0.95f, 0.05f, 0.04f, 0.35f, 320.0f, 140.0f, 0.6f, 0.7f, 0.2f,
                        -0.2f, 0.0f),
            16.0f, 0.7f, 2663, -4.0f);
  synth_mix(&m, thump(0.95f, 0.0f, 120.0f, 45.0f, 0.03f, 0.1f, 2.0f), -6.0f);
  reverb(&m, 0.55f, 0.45f, 0.14f, 300.0f);
  return {m, -3.0f, 1.5f};
}

synth_take render_blast(u32 v) {
  float p = blast_pitch(v);
  synth_buffer m = synth_new(1.6f);
  // Boom, burst, debris, rolling rumble.
  synth_mix(&m, thump(1.6f, 0.0f, 95.0f * p, 34.0f * p, 0.06f, 0.3f, 2.4f), 0.0f);
  synth_mix(&m,
            noise_sweep(45478, v, 1.6f, 0.0f, 0.003f, 0.16f, 8000.0f, 380.0f, 0.28f, 0.6f, -0.2f,
                        0.2f, 0.06f),
            -1.0f);
  synth_mix(&m, crackle(45479, v, 1.6f, 0.05f, 0.4f, 70.0f, 2200.0f, 1.0f, 2.0f), -9.0f);
  mix_gated(
      &m,
      noise_sweep(45480, v, 1.6f, 0.1f, 0.1f, 0.5f, 240.0f, 110.0f, 1.0f, 0.7f, 0.3f, -0.3f, 0.0f),
      14.0f, 0.6f, 5326, -5.0f);
  reverb(&m, 0.75f, 0.4f, 0.22f, 200.0f);
  return {m, -2.0f, 1.8f};
}

synth_take render_spark(u32 v) {
  spark_plan s = spark_variant(v);
  synth_buffer m = synth_new(0.2f);
  // Snap and zip at the same drawn pan, then a sizzle.
  synth_mix(&m,
            noise_sweep(23117, v, 0.2f, 0.0f, 0.0003f, 0.006f, 7500.0f * s.pitch, 5000.0f, 0.01f,
                        1.0f, s.pan, s.pan, 0.9f),
            0.0f);
  synth_mix(&m,
            tone_glide(0.2f, 0.0f, 0.0008f, 0.025f, 5200.0f * s.pitch, 900.0f, 0.015f, 1.4f, 0.01f,
                       s.pan),
            -6.0f);
  synth_mix(&m, crackle(23118, v, 0.2f, 0.002f, 0.06f, 400.0f, 5500.0f, 0.6f, 2.5f), -5.0f);
  reverb(&m, 0.35f, 0.5f, 0.08f, 600.0f);
  return {m, -4.0f, 1.2f};
}

synth_take render_radiance(u32 v) {
  float p = v != 0 ? 1.06f : 1.0f;
  synth_buffer m = synth_new(0.75f);
  synth_mix(&m,
            noise_sweep(7776, v, 0.75f, 0.0f, 0.0006f, 0.03f, 9000.0f, 4500.0f, 0.05f, 0.9f, -0.2f,
                        0.2f, 0.8f),
            -2.0f);
  // A glassy cluster ringing.
  synth_buffer cluster = synth_new(0.75f);
  bell(&cluster, 0.0f, 1567.98f * p, 0.28f, 1.0f, -0.4f);
  bell(&cluster, 0.004f, 2349.3f * p, 0.25f, 0.8f, 0.4f);
  bell(&cluster, 0.008f, 3135.96f * p, 0.22f, 0.6f, 0.0f);
  synth_normalise(&cluster);
  synth_add(&m, &cluster, 0.0f);
  synth_mix(&m,
            noise_sweep(7777, v, 0.75f, 0.0f, 0.02f, 0.2f, 7000.0f, 9000.0f, 0.3f, 0.7f, 0.3f,
                        -0.3f, 0.6f),
            -10.0f);
  reverb(&m, 0.65f, 0.4f, 0.24f, 400.0f);
  return {m, -3.0f, 1.0f};
}

synth_take render_current(u32 v) {
  float p = v != 0 ? 0.94f : 1.0f;
  synth_buffer m = synth_new(1.0f);
  // Buzz and hum pulse in step at 31 P Hz.
  mix_gated(&m,
            noise_sweep(31389, v, 1.0f, 0.0f, 0.01f, 0.32f, 5200.0f * p, 3800.0f * p, 0.8f, 1.6f,
                        -0.3f, 0.3f, 0.5f),
            31.0f * p, 2.0f, 0, 0.0f);
  synth_mix(&m, crackle(31390, v, 1.0f, 0.0f, 0.7f, 260.0f, 6000.0f, 0.6f, 2.5f), -5.0f);
  mix_gated(&m,
            tone_glide(1.0f, 0.0f, 0.02f, 0.3f, 120.0f * p, 116.0f * p, 1.0f, 1.0f, 0.01f, 0.0f),
            31.0f * p, 1.0f, 0, -9.0f);
  reverb(&m, 0.45f, 0.45f, 0.12f, 300.0f);
  return {m, -3.0f, 1.4f};
}

synth_take render_holy(u32 v) {
  float p = v != 0 ? 1.06f : 1.0f;
  synth_buffer m = synth_new(1.05f);
  synth_buffer chord = synth_new(1.05f);
  bell(&chord, 0.0f, 2093.0f * p, 0.18f, 1.0f, -0.3f);
  bell(&chord, 0.003f, 2637.0f * p, 0.18f, 0.9f, 0.3f);
  bell(&chord, 0.006f, 3136.0f * p, 0.16f, 0.8f, 0.0f);
  synth_normalise(&chord);
  synth_add(&m, &chord, 0.0f);
  // A flash, then a swell of shimmer with a tone rising inside it.
  synth_mix(&m,
            noise_sweep(61269, v, 1.05f, 0.0f, 0.0005f, 0.02f, 8000.0f, 5000.0f, 0.03f, 0.8f, 0.0f,
                        0.0f, 0.8f),
            -6.0f);
  synth_mix(&m,
            noise_sweep(61270, v, 1.05f, 0.15f, 0.45f, 0.15f, 900.0f, 8500.0f, 0.6f, 2.5f, -0.5f,
                        0.5f, 0.4f),
            -4.0f);
  synth_mix(
      &m,
      tone_glide(1.05f, 0.15f, 0.45f, 0.15f, 700.0f * p, 2800.0f * p, 0.35f, 0.3f, 0.005f, 0.0f),
      -12.0f);
  reverb(&m, 0.7f, 0.35f, 0.26f, 400.0f);
  return {m, -3.0f, 0.0f};
}

synth_take render_sonic(u32 v) {
  float p = v != 0 ? 1.05f : 1.0f;
  synth_buffer m = synth_new(0.7f);
  // Two tones wavering at 11 Hz, then the beam.
  mix_gated(
      &m, tone_glide(0.7f, 0.0f, 0.03f, 0.25f, 420.0f * p, 400.0f * p, 0.2f, 0.6f, 0.012f, -0.25f),
      11.0f, 0.4f, 0, 0.0f);
  mix_gated(
      &m,
      tone_glide(0.7f, 0.0f, 0.03f, 0.22f, 2500.0f * p, 2450.0f * p, 0.2f, 0.3f, -0.008f, 0.25f),
      11.0f, 0.4f, 0, -5.0f);
  synth_buffer beam = synth_new(0.7f);
  bell(&beam, 0.32f, 1250.0f * p, 0.2f, 1.0f, 0.0f);
  synth_normalise(&beam);
  synth_add(&m, &beam, -9.0f);
  reverb(&m, 0.5f, 0.45f, 0.16f, 300.0f);
  return {m, -4.0f, 0.6f};
}
