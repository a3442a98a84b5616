// The recipes of the effect synthesizer. Each renders its main buffer for a
// variant (layers mixed, reverb applied) and names the level and drive of
// its finishing; sfxsynth_render finishes it into 16-bit stereo.
#pragma once

#include "runtime/audio/synth_dsp.h"

using synth_render_fn = synth_take (*)(u32 variant);

// Blades and the menu.
synth_take render_slash(u32 v);
synth_take render_slasher(u32 v);
synth_take render_cursor(u32 v);
synth_take render_select(u32 v);
// Strikes, enemy attacks, fire and healing bells.
synth_take render_claw(u32 v);
synth_take render_dissolve(u32 v);
synth_take render_grind(u32 v);
synth_take render_wind(u32 v);
synth_take render_blow(u32 v);
synth_take render_gnash(u32 v);
synth_take render_rod(u32 v);
synth_take render_fire(u32 v);
synth_take render_heal(u32 v);
// Casts, shots and the warp.
synth_take render_cast(u32 v);
synth_take render_shot(u32 v);
synth_take render_glimmer(u32 v);
synth_take render_swipe(u32 v);
synth_take render_healcast(u32 v);
synth_take render_miss(u32 v);
synth_take render_gravity(u32 v);
// Recovery, breath, buffs and the electric and holy powers.
synth_take render_recover(u32 v);
synth_take render_breath(u32 v);
synth_take render_buff(u32 v);
synth_take render_surge(u32 v);
synth_take render_zap(u32 v);
synth_take render_rocket(u32 v);
synth_take render_blast(u32 v);
synth_take render_spark(u32 v);
synth_take render_radiance(u32 v);
synth_take render_current(u32 v);
synth_take render_holy(u32 v);
synth_take render_sonic(u32 v);
// The battle weather.
synth_take render_thunder(u32 v);
synth_take render_rain(u32 v);

// The render function of row i (0..33) of the recipe table, or null.
synth_render_fn synth_recipe_render(int row);

// Values a recipe draws from its variant, for the recipes whose variants
// differ by more than noise.
struct slash_plan {
  float swing;  // swing time T, s
  float ring;   // ring factor m
  float slice;  // slice frequency, Hz
};
slash_plan slash_variant(u32 v);
float shot_pitch(u32 v);
float swipe_pitch(u32 v);
float rocket_pitch(u32 v);
float blast_pitch(u32 v);
struct spark_plan {
  float pitch;
  float pan;
};
spark_plan spark_variant(u32 v);
// The start times (s) of the three falling zaps.
void zap_starts(u32 v, float starts[3]);
// The start times of the six bites (s) and their click pitches (Hz).
void gnash_bites(u32 v, float delay[6], float pitch[6]);

// A thunder clap's pitch factor and rolls of its rumble.
struct thunder_plan {
  bool near;
  float pitch;
  int rolls;        // 3..5
  float moment[5];  // s from the start
  float height[5];
};
thunder_plan thunder_variant(u32 v);
// The rumble's gain at time t: a floor of 0.35 plus a swell at every roll.
float thunder_roll_envelope(const thunder_plan* plan, float t);
