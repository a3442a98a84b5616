// Casts, shots and the warp: "cast", "shot", "glimmer", "swipe",
// "healcast", "miss" and "gravity".
#include "runtime/audio/synth_recipes.h"

namespace {
// The pitch factor of the recipes that draw it: the first unit draw of the
// recipe's generator mapped to 0.9 .. 1.1.
float drawn_pitch(u32 base, u32 v) {
  xorshift g = xs_variant(base, v);
  return 0.9f + 0.2f * xs_unit(&g);
}
}  // namespace

float shot_pitch(u32 v) { return drawn_pitch(21511, v); }
float swipe_pitch(u32 v) { return drawn_pitch(23070, v); }

synth_take render_cast(u32 v) {
  float p = v != 0 ? 1.06f : 1.0f;
  synth_buffer m = synth_new(0.95f);
  synth_buffer chime = synth_new(0.95f);
  bell(&chime, 0.0f, 2637.0f * p, 0.14f, 1.0f, -0.2f);
  bell(&chime, 0.006f, 3951.0f * p, 0.11f, 0.6f, 0.2f);
  synth_normalise(&chime);
  synth_add(&m, &chime, -2.0f);
  synth_mix(&m,
            noise_sweep(3237, v, 0.95f, 0.2f, 0.18f, 0.12f, 600.0f, 5200.0f, 0.3f, 2.2f, -0.4f,
                        0.4f, 0.3f),
            -4.0f);
  // Three glitters falling from left to right.
  synth_mix(
      &m,
      tone_glide(0.95f, 0.22f, 0.004f, 0.12f, 3300.0f * p, 1300.0f * p, 0.09f, 0.5f, 0.005f, -0.3f),
      -7.0f);
  synth_mix(&m,
            tone_glide(0.95f, 0.27f, 0.004f, 0.12f, 3300.0f * p / 1.2f, 1300.0f * p, 0.09f, 0.5f,
                       0.005f, 0.0f),
            -7.0f);
  synth_mix(&m,
            tone_glide(0.95f, 0.32f, 0.004f, 0.12f, 3300.0f * p / 1.4f, 1300.0f * p, 0.09f, 0.5f,
                       0.005f, 0.3f),
            -7.0f);
  reverb(&m, 0.6f, 0.4f, 0.22f, 400.0f);
  return {m, -4.0f, 0.0f};
}

synth_take render_shot(u32 v) {
  float p = shot_pitch(v);
  synth_buffer m = synth_new(0.32f);
  // Crack, pew, punch, tail.
  synth_mix(&m,
            noise_sweep(21512, v, 0.32f, 0.0f, 0.0003f, 0.006f, 6000.0f, 4000.0f, 0.01f, 0.8f, 0.0f,
                        0.0f, 0.8f),
            -4.0f);
  synth_mix(
      &m,
      tone_glide(0.32f, 0.0f, 0.001f, 0.06f, 2600.0f * p, 260.0f * p, 0.028f, 1.2f, 0.01f, 0.1f),
      0.0f);
  synth_mix(&m, thump(0.32f, 0.0f, 130.0f, 48.0f, 0.02f, 0.05f, 2.0f), -5.0f);
  synth_mix(&m,
            noise_sweep(21513, v, 0.32f, 0.01f, 0.004f, 0.06f, 2400.0f, 600.0f, 0.08f, 0.8f, 0.1f,
                        0.4f, 0.0f),
            -9.0f);
  reverb(&m, 0.4f, 0.5f, 0.1f, 350.0f);
  return {m, -3.0f, 1.5f};
}

synth_take render_glimmer(u32 v) {
  static constexpr float kGlitter[6] = {2349.3f, 2793.8f, 3135.9f, 3729.3f, 4186.0f, 4698.6f};
  float p = v != 0 ? 0.94f : 1.0f;
  synth_buffer m = synth_new(0.85f);
  synth_buffer glitter = synth_new(0.85f);
  for (int i = 0; i < 6; i++)
    bell(&glitter, 0.035f * (float)i, kGlitter[i] * p, 0.12f, 1.0f, -0.5f + 0.2f * (float)i);
  synth_normalise(&glitter);
  synth_add(&m, &glitter, 0.0f);
  // A root and its fifth breathing out of step.
  synth_buffer root =
      tone_glide(0.85f, 0.2f, 0.06f, 0.3f, 440.0f * p, 440.0f * p, 1.0f, 0.2f, 0.004f, -0.2f);
  pulse_gate(&root, 7.0f, 0.5f, 10653);
  synth_add(&m, &root, -10.0f);
  synth_buffer fifth =
      tone_glide(0.85f, 0.2f, 0.06f, 0.3f, 660.0f * p, 660.0f * p, 1.0f, 0.2f, -0.004f, 0.2f);
  pulse_gate(&fifth, 7.0f, 0.5f, 12784);
  synth_add(&m, &fifth, -12.0f);
  synth_mix(&m, crackle(16397, v, 0.85f, 0.2f, 0.45f, 50.0f, 8000.0f, 0.5f, 4.0f), -14.0f);
  reverb(&m, 0.65f, 0.4f, 0.26f, 400.0f);
  return {m, -5.0f, 0.0f};
}

synth_take render_swipe(u32 v) {
  float p = swipe_pitch(v);
  float d = (v & 1) ? 1.0f : -1.0f;
  synth_buffer m = synth_new(0.42f);
  // Falling air across, a tone, a thud.
  synth_mix(&m,
            noise_sweep(23071, v, 0.42f, 0.0f, 0.012f, 0.06f, 3300.0f * p, 800.0f, 0.12f, 2.0f,
                        -0.6f * d, 0.6f * d, 0.2f),
            0.0f);
  synth_mix(
      &m,
      tone_glide(0.42f, 0.004f, 0.006f, 0.08f, 1400.0f * p, 380.0f * p, 0.05f, 0.8f, 0.006f, 0.0f),
      -8.0f);
  synth_mix(&m, thump(0.42f, 0.05f, 140.0f, 60.0f, 0.02f, 0.05f, 1.6f), -6.0f);
  reverb(&m, 0.4f, 0.5f, 0.1f, 350.0f);
  return {m, -3.0f, 1.5f};
}

synth_take render_healcast(u32 v) {
  float p = v != 0 ? 1.06f : 1.0f;
  synth_buffer m = synth_new(0.95f);
  synth_mix(
      &m,
      tone_glide(0.95f, 0.0f, 0.12f, 0.12f, 300.0f * p, 1250.0f * p, 0.09f, 0.35f, 0.004f, 0.0f),
      -3.0f);
  // The major chord the rise lands on.
  synth_buffer chord = synth_new(0.95f);
  bell(&chord, 0.22f, 1318.5f * p, 0.3f, 1.0f, -0.35f);
  bell(&chord, 0.27f, 1661.2f * p, 0.3f, 0.9f, 0.0f);
  bell(&chord, 0.32f, 1975.5f * p, 0.35f, 0.85f, 0.35f);
  synth_normalise(&chord);
  synth_add(&m, &chord, 0.0f);
  synth_mix(&m, crackle(20129, v, 0.95f, 0.25f, 0.4f, 35.0f, 9000.0f, 0.4f, 4.0f), -15.0f);
  reverb(&m, 0.65f, 0.4f, 0.26f, 400.0f);
  return {m, -5.0f, 0.0f};
}

synth_take render_miss(u32 v) {
  float d = (v & 1) ? 1.0f : -1.0f;
  // The whiff is the whole sound.
  synth_buffer m = noise_sweep(8533, v, 0.22f, 0.0f, 0.02f, 0.035f, 2600.0f, 900.0f, 0.07f, 1.8f,
                               -0.5f * d, 0.5f * d, 0.3f);
  reverb(&m, 0.3f, 0.5f, 0.06f, 500.0f);
  return {m, -6.0f, 0.0f};
}

synth_take render_gravity(u32 v) {
  float p = v == 1 ? 0.94f : v == 2 ? 1.06f : 1.0f;
  synth_buffer m = synth_new(0.3f);
  // Pulse, drone, rumble, hiss.
  synth_mix(&m, thump(0.3f, 0.0f, 150.0f * p, 46.0f * p, 0.035f, 0.07f, 2.4f), 0.0f);
  synth_mix(&m, tone_glide(0.3f, 0.0f, 0.01f, 0.09f, 48.0f * p, 40.0f * p, 0.05f, 0.0f, 0.0f, 0.0f),
            -5.0f);
  synth_mix(
      &m,
      noise_sweep(1696, v, 0.3f, 0.0f, 0.01f, 0.06f, 420.0f, 180.0f, 0.1f, 0.9f, -0.3f, 0.3f, 0.0f),
      -7.0f);
  synth_mix(&m,
            noise_sweep(1697, v, 0.3f, 0.0f, 0.001f, 0.016f, 6500.0f * p, 3500.0f * p, 0.03f, 2.5f,
                        -0.2f, 0.2f, 0.3f),
            -11.0f);
  reverb(&m, 0.5f, 0.6f, 0.1f, 200.0f);
  return {m, -3.0f, 1.6f};
}
