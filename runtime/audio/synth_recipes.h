// The recipes of the effect synthesizer. Each builds its main buffer for a
// variant (layers mixed, reverb applied) and names the level and drive its
// finishing takes; sfxsynth_render finishes it into 16-bit stereo.
#pragma once

#include "runtime/audio/synth_dsp.h"

using synth_build_fn = synth_take (*)(u32 variant);

// Blades and the menu.
synth_take build_slash(u32 v);
synth_take build_slasher(u32 v);
synth_take build_cursor(u32 v);
synth_take build_select(u32 v);
// Strikes, enemy attacks, fire and healing bells.
synth_take build_claw(u32 v);
synth_take build_dissolve(u32 v);
synth_take build_grind(u32 v);
synth_take build_wind(u32 v);
synth_take build_blow(u32 v);
synth_take build_gnash(u32 v);
synth_take build_rod(u32 v);
synth_take build_fire(u32 v);
synth_take build_heal(u32 v);
// Casts, shots and the warp.
synth_take build_cast(u32 v);
synth_take build_shot(u32 v);
synth_take build_glimmer(u32 v);
synth_take build_swipe(u32 v);
synth_take build_healcast(u32 v);
synth_take build_miss(u32 v);
synth_take build_gravity(u32 v);
// Recovery, breath, buffs and the electric and holy powers.
synth_take build_recover(u32 v);
synth_take build_breath(u32 v);
synth_take build_buff(u32 v);
synth_take build_surge(u32 v);
synth_take build_zap(u32 v);
synth_take build_rocket(u32 v);
synth_take build_blast(u32 v);
synth_take build_spark(u32 v);
synth_take build_radiance(u32 v);
synth_take build_current(u32 v);
synth_take build_holy(u32 v);
synth_take build_sonic(u32 v);
// The battle weather.
synth_take build_thunder(u32 v);
synth_take build_rain(u32 v);

// The build function of recipe row i (0..33) of the recipe table.
synth_build_fn synth_recipe_build(int row);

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
  int rolls;         // 3..5
  float moment[5];   // s from the start
  float height[5];
};
thunder_plan thunder_variant(u32 v);
// The rumble's gain at time t: a floor of 0.35 plus a swell at every roll.
float thunder_roll_envelope(const thunder_plan* plan, float t);
