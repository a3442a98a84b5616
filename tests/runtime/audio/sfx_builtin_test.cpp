// The built-in replacement effects: each of the 32 rows maps its sound
// request to its recipe (every variant, as the synthesizer renders it, with
// the recipe's voice limit and gap) at its gain; no other request is
// replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "runtime/audio/sfxsynth.h"
#include "tests/runtime/audio/audio_fixture.h"
#include "tests/runtime/audio/recipe_renders.h"

namespace {

struct row {
  u8 id;
  const char* recipe;
  float db;
};
const row kRows[32] = {
    {0xF5, "slash", 0},      {0xB7, "slasher", 0},   {0xF2, "cursor", 0},      {0xF3, "select", 0},
    {0xE8, "claw", -0.2f},   {0xB9, "dissolve", -4.5f}, {0xDD, "grind", -1.3f}, {0xC6, "wind", -5.7f},
    {0xBA, "blow", -6.3f},   {0xD5, "gnash", -1.8f}, {0xB5, "rod", -0.2f},     {0xBE, "fire", -4.7f},
    {0xCC, "heal", -2.3f},   {0xBB, "cast", -1.8f},  {0xB6, "shot", -1.8f},    {0xC4, "glimmer", -1.4f},
    {0xD7, "swipe", -4.5f},  {0xBD, "healcast", -3.7f}, {0xB8, "miss", -4.1f}, {0xC7, "gravity", -6.9f},
    {0xCD, "recover", 1.3f}, {0xC2, "breath", -2.8f}, {0xBC, "buff", -5.4f},   {0xCB, "surge", -1.0f},
    {0xC5, "zap", -4.4f},    {0xD0, "rocket", 1.5f}, {0xC0, "blast", -6.7f},   {0xD3, "spark", 0.7f},
    {0xBF, "radiance", 2.2f}, {0xCE, "current", -2.4f}, {0xC3, "holy", 2.0f},  {0xC1, "sonic", -3.5f},
};

TEST(BuiltInEffects, EachRowMapsItsRequestToItsRecipeAtItsGain) {
  audt::sfx_reset();
  ASSERT_EQ(sfx_synth_load(), 32);
  bool mapped[256] = {};
  for (const row& r : kRows) {
    SCOPED_TRACE(testing::Message() << std::hex << (int)r.id << " " << r.recipe);
    mapped[r.id] = true;
    const sfx_entry& e = sfx_st.synth[r.id];
    const sfxsynth_recipe* recipe = sfxsynth_find(r.recipe);
    ASSERT_NE(recipe, nullptr);
    ASSERT_EQ(e.count, std::min(recipe->variants, 16));
    EXPECT_NEAR(e.gain, std::pow(10.0, r.db / 20.0), 1e-6);
    EXPECT_EQ(e.max_voices, recipe->max_voices);
    EXPECT_EQ(e.min_gap, recipe->min_gap);
    EXPECT_EQ(e.last, -1);
    for (int v = 0; v < e.count; v++) {
      const rcp::render& want = rcp::rendered(r.recipe, (u32)v);
      ASSERT_EQ(e.frames[v], want.frames) << "variant " << v;
      EXPECT_EQ(std::memcmp(e.buffers[v], want.out.data(), want.out.size() * sizeof(s16)), 0) << "variant " << v;
    }
  }
  for (int id = 0; id < 256; id++) {
    if (!mapped[id]) {
      EXPECT_EQ(sfx_st.synth[id].count, 0) << std::hex << id;
    }
  }
  audt::sfx_reset();
}

}  // namespace
