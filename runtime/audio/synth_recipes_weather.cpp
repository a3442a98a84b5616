// The battle weather's sounds: "thunder" (a near or far clap whose rumble
// swells at random rolls) and "rain" (a loop of hiss, wash and drops).
#include <cmath>

#include "runtime/audio/synth_recipes.h"

thunder_plan thunder_variant(u32 v) {
  thunder_plan p = {};
  p.near = (s32)v < 2;
  float length = p.near ? 4.6f : 5.4f;
  float base = p.near ? 0.1f : 0.3f;
  xorshift g = xs_variant(32225, v);
  p.pitch = 0.9f + 0.2f * xs_unit(&g);
  // The unit draw can round up to exactly 1.0, which would ask for a sixth
  // roll; five is the most a clap has.
  p.rolls = 3 + (int)std::floor(3.0f * xs_unit(&g));
  if (p.rolls > 5) p.rolls = 5;
  for (int i = 0; i < p.rolls; i++) {
    p.moment[i] = base + xs_unit(&g) * 0.55f * length;
    p.height[i] = 0.4f + 0.6f * xs_unit(&g);
  }
  return p;
}

float thunder_roll_envelope(const thunder_plan* plan, float t) {
  float g = 0.35f;
  for (int i = 0; i < plan->rolls; i++) {
    float x = (t - plan->moment[i]) / 0.35f;
    g += plan->height[i] * std::exp(-(x * x));
  }
  return g;
}

synth_take render_thunder(u32 v) {
  thunder_plan plan = thunder_variant(v);
  float p = plan.pitch;
  float length = plan.near ? 4.6f : 5.4f;
  synth_buffer m = synth_new(length);
  if (plan.near) {
    // The crack of a near strike, its crackle and its thump.
    synth_mix(&m,
              noise_sweep(32226, v, 4.6f, 0.0f, 0.0008f, 0.11f, 7000.0f * p, 700.0f, 0.3f, 0.55f,
                          -0.3f, 0.3f, 0.6f),
              0.0f);
    synth_mix(&m, crackle(32227, v, 4.6f, 0.0f, 0.5f, 140.0f, 1500.0f, 1.3f, 1.6f), -7.0f);
    synth_mix(&m, thump(4.6f, 0.02f, 80.0f * p, 30.0f, 0.25f, 0.7f, 1.8f), -4.0f);
  }
  synth_buffer rumble = plan.near ? noise_sweep(32228, v, length, 0.06f, 0.12f, 1.3f, 220.0f * p,
                                                60.0f, 2.6f, 0.6f, 0.35f, -0.35f, 0.0f)
                                  : noise_sweep(32228, v, length, 0.0f, 0.5f, 1.8f, 220.0f * p,
                                                60.0f, 2.6f, 0.6f, -0.35f, 0.35f, 0.0f);
  if (rumble.frames > 0) {
    for (s32 i = 0; i < rumble.frames; i++) {
      float g = thunder_roll_envelope(&plan, synth_time(i));
      rumble.left[i] *= g;
      rumble.right[i] *= g;
    }
    synth_normalise(&rumble);
  }
  synth_add(&m, &rumble, plan.near ? -3.0f : 0.0f);
  reverb(&m, 0.9f, 0.55f, 0.35f, 60.0f);
  return plan.near ? synth_take{m, -1.0f, 1.6f} : synth_take{m, -5.0f, 1.2f};
}

synth_take render_rain(u32 v) {
  xorshift g = xs_variant(18973, v);
  synth_buffer m = synth_new(4.0f);
  // The bed: a hiss and a wash per channel, each fed that channel's noise.
  svf hiss_l = svf_make(5200.0f, 0.5f), hiss_r = svf_make(5400.0f, 0.5f);
  svf wash_l = svf_make(900.0f, 0.4f), wash_r = svf_make(950.0f, 0.4f);
  // One resonant drop voice, struck anew by every drop.
  svf drop = svf_make(3000.0f, 2.2f);
  float amp = 0.0f, decay = 0.002f, gl = 0.7f, gr = 0.7f;
  float fade = std::exp(-1.0f / (decay * kSynthRate));
  const float drop_chance = 120.0f / kSynthRate;
  for (s32 i = 0; i < m.frames; i++) {
    float a = xs_signed(&g), b = xs_signed(&g);
    if (xs_unit(&g) < drop_chance) {
      amp = 0.25f + 0.75f * xs_unit(&g);
      decay = 0.0015f + 0.004f * xs_unit(&g);
      fade = std::exp(-1.0f / (decay * kSynthRate));
      svf_tune(&drop, 1800.0f * std::exp2(1.6f * xs_signed(&g)), 2.2f);
      pan_gains(0.9f * xs_signed(&g), &gl, &gr);
    }
    svf_step(&hiss_l, a);
    svf_step(&wash_l, a);
    svf_step(&hiss_r, b);
    svf_step(&wash_r, b);
    float bed_l = 0.55f * svf_band(&hiss_l) + 0.35f * svf_band(&wash_l);
    float bed_r = 0.55f * svf_band(&hiss_r) + 0.35f * svf_band(&wash_r);
    float x = amp * xs_signed(&g);
    amp *= fade;
    svf_step(&drop, x);
    float y = svf_band(&drop);
    m.left[i] = bed_l + 0.8f * gl * y;
    m.right[i] = bed_r + 0.8f * gr * y;
  }
  synth_normalise(&m);
  reverb(&m, 0.5f, 0.6f, 0.12f, 300.0f);
  return {m, -3.0f, 0.0f};
}
