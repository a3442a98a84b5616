// Strikes and enemy attacks ("claw", "dissolve", "grind", "wind", "blow",
// "gnash", "rod"), "fire" and the healing bells of "heal": layers of the
// shared primitives mixed at fixed gains.
#include <cmath>

#include "runtime/audio/synth_recipes.h"

synth_take render_claw(u32 v) {
  xorshift g = xs_variant(49571, v);
  float w = 0.022f + 0.008f * xs_unit(&g);
  float f = (0.9f + 0.2f * xs_unit(&g)) * 5200.0f;
  synth_buffer m = synth_new(0.42f);
  // Three rakes across, left to right.
  synth_mix(&m,
            noise_sweep(49572, v, 0.42f, 0.0f, 0.001f, 0.024f, f, 1300.0f, 0.06f, 2.4f, -0.65f,
                        -0.35f, 0.25f),
            -2.0f);
  synth_mix(&m,
            noise_sweep(49573, v, 0.42f, w, 0.001f, 0.024f, 0.92f * f, 1300.0f, 0.06f, 2.4f, -0.15f,
                        0.15f, 0.25f),
            0.0f);
  synth_mix(&m,
            noise_sweep(49574, v, 0.42f, 2.0f * w, 0.001f, 0.024f, 0.84f * f, 1300.0f, 0.06f, 2.4f,
                        0.35f, 0.65f, 0.25f),
            -2.0f);
  // The tear.
  synth_mix(&m,
            noise_sweep(49573, v, 0.42f, 0.004f, 0.004f, 0.06f, 1800.0f, 700.0f, 0.12f, 0.8f, -0.2f,
                        0.2f, 0.0f),
            -8.0f);
  // The thud.
  synth_mix(&m, thump(0.42f, 0.012f, 170.0f, 70.0f, 0.02f, 0.045f, 1.4f), -9.0f);
  reverb(&m, 0.35f, 0.5f, 0.08f, 400.0f);
  return {m, -3.0f, 1.4f};
}

synth_take render_dissolve(u32 v) {
  xorshift g = xs_variant(53733, v);
  float x = 0.9f + 0.2f * xs_unit(&g);
  synth_buffer m = synth_new(1.1f);
  // Falling zap, burst, glittering dust, body.
  synth_mix(
      &m, tone_glide(1.1f, 0.0f, 0.002f, 0.11f, 2100.0f * x, 140.0f * x, 0.07f, 0.9f, 0.006f, 0.0f),
      -5.0f);
  synth_mix(&m,
            noise_sweep(53734, v, 1.1f, 0.02f, 0.006f, 0.24f, 4200.0f, 280.0f, 0.5f, 0.7f, -0.25f,
                        0.25f, 0.3f),
            0.0f);
  synth_mix(&m, crackle(53735, v, 1.1f, 0.08f, 0.62f, 70.0f, 7000.0f * x, 0.5f, 3.0f), -10.0f);
  synth_mix(&m, thump(1.1f, 0.01f, 110.0f, 42.0f, 0.03f, 0.18f, 1.2f), -6.0f);
  reverb(&m, 0.62f, 0.45f, 0.2f, 300.0f);
  return {m, -4.0f, 1.2f};
}

synth_take render_grind(u32 v) {
  xorshift g = xs_variant(27165, v);
  float rate = 18.0f + 3.0f * xs_unit(&g);
  synth_buffer m = synth_new(1.35f);

  synth_buffer rumble = noise_sweep(27166, v, 1.35f, 0.0f, 0.03f, 0.45f, 520.0f, 260.0f, 1.1f, 0.6f,
                                    -0.2f, 0.2f, 0.0f);
  pulse_gate(&rumble, rate, 1.5f, 0);
  synth_add(&m, &rumble, 0.0f);

  synth_buffer grit = noise_sweep(27167, v, 1.35f, 0.0f, 0.02f, 0.38f, 2600.0f, 1500.0f, 1.0f, 1.4f,
                                  0.3f, -0.3f, 0.2f);
  pulse_gate(&grit, rate, 2.5f, 639);
  synth_add(&m, &grit, -5.0f);

  // The growl: a driven low sine with a 3.1 Hz wobble.
  synth_buffer growl = synth_new(1.35f);
  float phase = 0.0f;
  for (s32 i = 0; i < growl.frames; i++) {
    float t = synth_time(i);
    phase += kTwoPi * (62.0f + 7.0f * std::sin(19.477875f * t)) / kSynthRate;
    float value = std::tanh(2.5f * std::sin(phase)) * env_ad(t, 0.05f, 0.45f);
    growl.left[i] = value;
    growl.right[i] = value;
  }
  pulse_gate(&growl, rate, 1.0f, 319);
  synth_normalise(&growl);
  synth_add(&m, &growl, -7.0f);

  reverb(&m, 0.5f, 0.6f, 0.12f, 250.0f);
  return {m, -2.0f, 1.6f};
}

synth_take render_wind(u32 v) {
  xorshift g = xs_variant(10769, v);
  float x = 0.92f + 0.16f * xs_unit(&g);
  synth_buffer m = synth_new(0.62f);
  // Two gusts, a whistle and the air after.
  synth_mix(&m,
            noise_sweep(10770, v, 0.62f, 0.0f, 0.06f, 0.12f, 650.0f * x, 3600.0f * x, 0.22f, 4.0f,
                        -0.6f, 0.5f, 0.15f),
            0.0f);
  synth_mix(&m,
            noise_sweep(10771, v, 0.62f, 0.07f, 0.05f, 0.13f, 900.0f * x, 4300.0f * x, 0.2f, 3.2f,
                        0.6f, -0.4f, 0.15f),
            -1.5f);
  synth_mix(
      &m,
      tone_glide(0.62f, 0.03f, 0.05f, 0.1f, 1500.0f * x, 2900.0f * x, 0.12f, 0.15f, 0.004f, -0.1f),
      -14.0f);
  synth_mix(&m,
            noise_sweep(10772, v, 0.62f, 0.12f, 0.08f, 0.16f, 6000.0f, 3000.0f, 0.4f, 0.7f, -0.3f,
                        0.3f, 0.6f),
            -9.0f);
  reverb(&m, 0.55f, 0.4f, 0.16f, 400.0f);
  return {m, -3.0f, 1.3f};
}

synth_take render_blow(u32 v) {
  xorshift g = xs_variant(45322, v);
  float x = 0.9f + 0.2f * xs_unit(&g);
  synth_buffer m = synth_new(0.35f);
  // Punch, crack, body.
  synth_mix(&m, thump(0.35f, 0.0f, 150.0f * x, 52.0f * x, 0.025f, 0.06f, 2.0f), 0.0f);
  synth_mix(&m,
            noise_sweep(45323, v, 0.35f, 0.0f, 0.0005f, 0.018f, 2100.0f * x, 1400.0f, 0.03f, 1.0f,
                        -0.1f, 0.1f, 0.4f),
            -3.0f);
  synth_mix(&m,
            noise_sweep(45324, v, 0.35f, 0.002f, 0.003f, 0.045f, 900.0f, 400.0f, 0.06f, 0.7f, 0.1f,
                        -0.1f, 0.0f),
            -6.0f);
  reverb(&m, 0.35f, 0.55f, 0.07f, 300.0f);
  return {m, -3.0f, 1.8f};
}

void gnash_bites(u32 v, float delay[6], float pitch[6]) {
  xorshift g = xs_variant(27221, v);
  for (int i = 0; i < 6; i++) {
    delay[i] = std::fmax(0.05f * (float)i + 0.006f * xs_signed(&g), 0.0f);
    pitch[i] = (0.85f + 0.3f * xs_unit(&g)) * 1200.0f;
  }
}

synth_take render_gnash(u32 v) {
  float delay[6], pitch[6];
  gnash_bites(v, delay, pitch);
  synth_buffer m = synth_new(0.5f);
  for (int i = 0; i < 6; i++) {
    float q = (i & 1) ? 0.25f : -0.25f;
    // A snap and a click per bite, alternating sides.
    synth_mix(&m,
              noise_sweep(27222 + (u32)i, v, 0.5f, delay[i], 0.0004f, 0.006f, 3300.0f, 2600.0f,
                          0.01f, 1.6f, q, q, 0.3f),
              0.0f);
    synth_mix(&m,
              tone_glide(0.5f, delay[i], 0.001f, 0.016f, 1.4f * pitch[i], 0.7f * pitch[i], 0.012f,
                         0.6f, 0.0f, q),
              -5.0f);
  }
  reverb(&m, 0.3f, 0.5f, 0.08f, 400.0f);
  return {m, -4.0f, 1.2f};
}

synth_take render_rod(u32 v) {
  static constexpr float kRatio[4] = {1.0f, 2.756f, 5.404f, 8.933f};
  static constexpr float kGain[4] = {1.0f, 0.55f, 0.3f, 0.15f};
  static constexpr float kTau[4] = {0.05f, 0.032f, 0.02f, 0.012f};
  xorshift g = xs_variant(8400, v);
  float o = (0.9f + 0.2f * xs_unit(&g)) * 380.0f;
  synth_buffer m = synth_new(0.3f);

  // Hard wood: a 2 ms noise burst into four modes per channel.
  synth_buffer wood = synth_new(0.3f);
  xorshift burst = xs_variant(8401, v);
  resonator left[4], right[4];
  for (int k = 0; k < 4; k++) {
    left[k] = resonator_make(kRatio[k] * o, kGain[k], kTau[k]);
    right[k] = resonator_make(1.004f * kRatio[k] * o, kGain[k], kTau[k]);
  }
  for (s32 i = 0; i < wood.frames; i++) {
    float t = synth_time(i);
    float x = t < 0.002f ? (1.0f - t / 0.002f) * xs_signed(&burst) : 0.0f;
    float l = 0.0f, r = 0.0f;
    for (int k = 0; k < 4; k++) {
      l += resonator_step(&left[k], x);
      r += resonator_step(&right[k], x);
    }
    wood.left[i] = l;
    wood.right[i] = r;
  }
  synth_normalise(&wood);
  synth_add(&m, &wood, 0.0f);

  // A click and a thump.
  synth_mix(&m,
            noise_sweep(8402, v, 0.3f, 0.0f, 0.0003f, 0.004f, 4000.0f, 3000.0f, 0.01f, 1.2f, 0.0f,
                        0.0f, 0.5f),
            -6.0f);
  synth_mix(&m, thump(0.3f, 0.0f, 120.0f, 60.0f, 0.02f, 0.04f, 1.2f), -8.0f);
  reverb(&m, 0.3f, 0.5f, 0.08f, 400.0f);
  return {m, -3.0f, 1.0f};
}

synth_take render_fire(u32 v) {
  synth_buffer m = synth_new(0.62f);
  for (u32 p = 0; p < 2; p++) {
    float d = 0.12f * (float)p;
    float side = p == 0 ? -0.25f : 0.25f;
    // The whoosh of the puff, on its side.
    synth_mix(&m,
              noise_sweep(3841 + p, v, 0.62f, d, 0.015f, 0.035f, 450.0f, 3200.0f, 0.05f, 1.4f, side,
                          side, 0.2f),
              p == 0 ? -1.0f : -3.0f);
    // The flame, crossing over and flickering.
    synth_buffer flame = noise_sweep(3842 + p, v, 0.62f, d + 0.025f, 0.015f, p == 0 ? 0.07f : 0.13f,
                                     2600.0f, 900.0f, 0.25f, 0.6f, side, -side, 0.1f);
    pulse_gate(&flame, 23.0f + 5.0f * (float)p, 0.6f, synth_start_frame(d));
    synth_add(&m, &flame, p == 0 ? 0.0f : -1.0f);
    synth_mix(&m, thump(0.62f, d + 0.01f, 140.0f, 55.0f, 0.03f, 0.09f, 1.3f), -8.0f);
  }
  synth_mix(&m, crackle(3843, v, 0.62f, 0.03f, 0.45f, 90.0f, 3000.0f, 0.7f, 2.0f), -9.0f);
  reverb(&m, 0.5f, 0.45f, 0.13f, 300.0f);
  return {m, -3.0f, 1.4f};
}

synth_take render_heal(u32 v) {
  static constexpr float kNotes[8] = {1046.5f, 1174.7f, 1318.5f, 1568.0f,
                                      1760.0f, 2093.0f, 2349.3f, 2637.0f};
  float b = v != 0 ? 0.94384146f : 1.0f;
  synth_buffer m = synth_new(1.3f);
  // Glass bells rising from left to right.
  synth_buffer bells = synth_new(1.3f);
  for (int k = 0; k < 8; k++)
    bell(&bells, 0.055f * (float)k, b * kNotes[k], 0.32f, 1.0f - 0.04f * (float)k,
         -0.6f + 1.2f * (float)k / 7.0f);
  synth_normalise(&bells);
  synth_add(&m, &bells, 0.0f);
  // Shimmer and sparkle above them.
  synth_mix(
      &m, tone_glide(1.3f, 0.15f, 0.25f, 0.35f, 4186.0f * b, 4186.0f * b, 1.0f, 0.1f, 0.003f, 0.0f),
      -16.0f);
  synth_mix(&m, crackle(2021, v, 1.3f, 0.1f, 0.6f, 40.0f, 9000.0f, 0.4f, 4.0f), -16.0f);
  reverb(&m, 0.7f, 0.35f, 0.3f, 400.0f);
  return {m, -5.0f, 0.0f};
}
