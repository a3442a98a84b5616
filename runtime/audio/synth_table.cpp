// The recipe table of the effect synthesizer and rendering by name.
#include <cstring>

#include "runtime/audio/sfxsynth.h"
#include "runtime/audio/synth_recipes.h"

namespace {

const sfxsynth_recipe RECIPES[kSfxSynthRecipes] = {
    {"slash", "blade hit: a short swing, a slice, a ringing edge and a thump", 4, 3, 0.0f},
    {"slasher", "thrown slasher: the throw, the spin flying off and coming back", 3, 1, 0.0f},
    {"cursor", "menu cursor: a soft tick", 3, 1, 0.0f},
    {"select", "menu choice: a two-note chime", 2, 2, 0.0f},
    {"claw", "claws: three rakes across, a tear and a thud", 3, 3, 0.045f},
    {"dissolve", "an enemy destroyed: a falling zap, a soft burst, glittering dust", 3, 3, 0.1f},
    {"grind", "a grinding rumble pulsing under a growl (an enemy's attack)", 2, 1, 0.3f},
    {"wind", "Razi: wind blades, two whistling gusts and the air after", 3, 2, 0.4f},
    {"blow", "an enemy's blow: a punch, a crack, a body", 3, 2, 0.05f},
    {"gnash", "an enemy's bites: six snapping clicks", 2, 1, 0.2f},
    {"rod", "a staff's knock: hard wood, a click, a thump", 3, 2, 0.05f},
    {"fire", "Fevo: two puffs of flame, crackling", 2, 2, 0.1f},
    {"heal", "Rez: glass bells rising over a shimmer", 2, 1, 0.3f},
    {"cast", "a technique cast: a chime, a rising rush, falling glitter", 2, 1, 0.2f},
    {"shot", "Zoru's gun: a crack, a falling pew, a punch", 3, 2, 0.05f},
    {"glimmer", "Duskshade: rising glitter and a breathing fifth", 2, 1, 0.25f},
    {"swipe", "an enemy's swipe: falling air, a tone, a thud", 3, 2, 0.05f},
    {"healcast", "a healing cast: a soft rise into a major chord", 2, 1, 0.2f},
    {"miss", "a miss: a whiff of air", 2, 1, 0.05f},
    {"gravity", "Grov: one deep pulse of the warp (chained, they throb)", 3, 3, 0.0f},
    {"recover", "recovery: an arpeggio rising four times", 2, 1, 0.5f},
    {"breath", "fire breath: a flickering roar and a growl", 2, 1, 0.25f},
    {"buff", "a buff: a tone and its fifth climbing, a sparkle at the top", 2, 1, 0.25f},
    {"surge", "Bruvo: crackling energy pulsing, a bright line falling", 2, 1, 0.4f},
    {"zap", "Vuzu: a crack, falling zaps, crackling electricity, a rumble", 2, 2, 0.15f},
    {"rocket", "Burdoz: ignition, a rocket screaming away, a sputtering rumble", 3, 2, 0.1f},
    {"blast", "Rurad: a deep boom, a burst darkening, debris, a rolling rumble", 3, 2, 0.15f},
    {"spark", "Spark: a crisp electric snap", 3, 3, 0.03f},
    {"radiance", "Rezuvo: a strike of holy light, a glassy cluster ringing", 2, 1, 0.2f},
    {"current", "Tavdle: an electric current buzzing, crackling, humming", 2, 1, 0.35f},
    {"holy", "Ruded: a flash of light, a rising swell of shimmer", 2, 1, 0.3f},
    {"sonic", "Phonon: two tones wavering into a sonic beam", 2, 1, 0.25f},
    {"thunder", "battle storms: a crack and the rumble rolling away (0-1 near, 2-3 far)", 4, 2,
     0.0f},
    {"rain", "battle rain: a loop of hiss, wash and dripping drops", 1, 1, 0.0f},
};

const synth_render_fn RENDER[kSfxSynthRecipes] = {
    render_slash, render_slasher, render_cursor,  render_select,  render_claw,     render_dissolve,
    render_grind, render_wind,    render_blow,    render_gnash,   render_rod,      render_fire,
    render_heal,  render_cast,    render_shot,    render_glimmer, render_swipe,    render_healcast,
    render_miss,  render_gravity, render_recover, render_breath,  render_buff,     render_surge,
    render_zap,   render_rocket,  render_blast,   render_spark,   render_radiance, render_current,
    render_holy,  render_sonic,   render_thunder, render_rain,
};

int find_row(const char* name) {
  if (!name) return -1;
  for (int i = 0; i < kSfxSynthRecipes; i++)
    if (std::strcmp(RECIPES[i].name, name) == 0) return i;
  return -1;
}

}  // namespace

const sfxsynth_recipe* sfxsynth_find(const char* name) {
  int row = find_row(name);
  return row < 0 ? nullptr : &RECIPES[row];
}

const sfxsynth_recipe* sfxsynth_recipe_at(int i) {
  return i >= 0 && i < kSfxSynthRecipes ? &RECIPES[i] : nullptr;
}

synth_render_fn synth_recipe_render(int row) {
  return row >= 0 && row < kSfxSynthRecipes ? RENDER[row] : nullptr;
}

s16* sfxsynth_render(const char* name, u32 variant, s32* frames) {
  int row = find_row(name);
  if (row < 0) return nullptr;
  synth_take take = RENDER[row](variant);
  return synth_finish(&take.buf, frames, take.level, take.drive);
}
