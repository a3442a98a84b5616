// Every recipe and variant: its length before trimming, its loudness, its
// drive, its dither-only ends; rendering by name; and the values the
// recipes draw from their variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tests/runtime/audio/recipe_renders.h"

namespace {

struct Setting {
  const char* name;
  int variants;
  s32 frames;   // before trimming: the length in seconds x 53,267, truncated
  float level;  // dB of the peak below full scale
  float drive;
};

// The recipe lengths: slash 0.75 s, slasher 1.15, cursor 0.2, select 0.6,
// claw 0.42, dissolve 1.1, grind 1.35, wind 0.62, blow 0.35, gnash 0.5,
// rod 0.3, fire 0.62, heal 1.3; then as given in frames.
const Setting kSettings[] = {
    {"slash", 4, 39950, -3, 1.8f},    {"slasher", 3, 61257, -5, 1.5f},
    {"cursor", 3, 10653, -8, 0},      {"select", 2, 31960, -10, 0},
    {"claw", 3, 22372, -3, 1.4f},     {"dissolve", 3, 58593, -4, 1.2f},
    {"grind", 2, 71910, -2, 1.6f},    {"wind", 3, 33025, -3, 1.3f},
    {"blow", 3, 18643, -3, 1.8f},     {"gnash", 2, 26633, -4, 1.2f},
    {"rod", 3, 15980, -3, 1.0f},      {"fire", 2, 33025, -3, 1.4f},
    {"heal", 2, 69247, -5, 0},        {"cast", 2, 50603, -4, 0},
    {"shot", 3, 17045, -3, 1.5f},     {"glimmer", 2, 45276, -5, 0},
    {"swipe", 3, 22372, -3, 1.5f},    {"healcast", 2, 50603, -5, 0},
    {"miss", 2, 11718, -6, 0},        {"gravity", 3, 15980, -3, 1.6f},
    {"recover", 2, 85227, -6, 0},     {"breath", 2, 31960, -2, 1.5f},
    {"buff", 2, 39950, -3, 1.0f},     {"surge", 2, 66583, -3, 1.4f},
    {"zap", 2, 42613, -3, 1.5f},      {"rocket", 3, 50603, -3, 1.5f},
    {"blast", 3, 85227, -2, 1.8f},    {"spark", 3, 10653, -4, 1.2f},
    {"radiance", 2, 39950, -3, 1.0f}, {"current", 2, 53267, -3, 1.4f},
    {"holy", 2, 55930, -3, 0},        {"sonic", 2, 37286, -4, 0.6f},
    {"rain", 1, 213068, -3, 0},
};

void check(const char* name, u32 v, s32 frames, float level, float drive) {
  SCOPED_TRACE(testing::Message() << name << " variant " << v);
  const rcp::render& r = rcp::rendered(name, v);
  EXPECT_EQ(r.pre_frames, frames);
  EXPECT_EQ(r.level, level);
  EXPECT_EQ(r.drive, drive);
  ASSERT_GT(r.frames, 0);
  EXPECT_LE(r.frames, frames);
  // The first and the last frame are faded to nothing: dither alone.
  for (int i : {0, 1, 2 * r.frames - 2, 2 * r.frames - 1}) {
    EXPECT_GE(r.out[i], -1) << i;
    EXPECT_LE(r.out[i], 1) << i;
  }
  // The peak lands at the level below full scale (plus or minus the dither).
  int peak = 0;
  for (s16 s : r.out) peak = std::max(peak, std::abs((int)s));
  EXPECT_NEAR(peak, std::pow(10.0, level / 20.0) * 32767.0, 1.5);
}

TEST(Recipes, LengthLevelDriveAndEndsOfEveryVariant) {
  for (const Setting& s : kSettings) {
    const sfxsynth_recipe* row = sfxsynth_find(s.name);
    ASSERT_NE(row, nullptr) << s.name;
    EXPECT_EQ(row->variants, s.variants) << s.name;
    for (int v = 0; v < s.variants; v++) check(s.name, (u32)v, s.frames, s.level, s.drive);
  }
  // Thunder: variants 0 and 1 strike near, 2 and 3 far.
  for (u32 v : {0u, 1u}) check("thunder", v, 245028, -1, 1.6f);
  for (u32 v : {2u, 3u}) check("thunder", v, 287641, -5, 1.2f);
}

TEST(Recipes, TheTableHoldsAll34InOrder) {
  const char* order[kSfxSynthRecipes] = {
      "slash",    "slasher", "cursor", "select",   "claw",    "dissolve", "grind",
      "wind",     "blow",    "gnash",  "rod",      "fire",    "heal",     "cast",
      "shot",     "glimmer", "swipe",  "healcast", "miss",    "gravity",  "recover",
      "breath",   "buff",    "surge",  "zap",      "rocket",  "blast",    "spark",
      "radiance", "current", "holy",   "sonic",    "thunder", "rain"};
  for (int i = 0; i < kSfxSynthRecipes; i++) {
    EXPECT_STREQ(sfxsynth_recipe_at(i)->name, order[i]);
    EXPECT_EQ(sfxsynth_find(order[i]), sfxsynth_recipe_at(i));
  }
  EXPECT_EQ(sfxsynth_recipe_at(kSfxSynthRecipes), nullptr);
  EXPECT_EQ(sfxsynth_recipe_at(-1), nullptr);
}

TEST(Recipes, RenderingByNameIsRepeatableAndUnknownNamesGiveNothing) {
  // The public path gives the same samples as building and finishing, every
  // time (the dither restarts with each rendering).
  for (const char* name : {"cursor", "spark", "miss", "rain"}) {
    for (int round = 0; round < 2; round++) {
      s32 frames = -1;
      s16* pcm = sfxsynth_render(name, 1, &frames);
      ASSERT_NE(pcm, nullptr) << name;
      const rcp::render& r = rcp::rendered(name, 1);
      ASSERT_EQ(frames, r.frames) << name;
      EXPECT_EQ(std::memcmp(pcm, r.out.data(), 4 * (size_t)frames), 0) << name;
      std::free(pcm);
    }
  }
  for (const char* name : {"Slash", "slash ", "", "thunderclap"}) {
    s32 frames = 777;
    EXPECT_EQ(sfxsynth_render(name, 0, &frames), nullptr) << name;
    EXPECT_EQ(frames, 777);
    EXPECT_EQ(sfxsynth_find(name), nullptr) << name;
  }
  s32 frames = 777;
  EXPECT_EQ(sfxsynth_render(nullptr, 0, &frames), nullptr);
  EXPECT_EQ(frames, 777);
}

TEST(Recipes, VariantsDiffer) {
  // Same recipe, different variant: different sound, even where only the
  // noise differs ("fire") or only the pitch ("select").
  for (const char* name : {"fire", "select", "cursor", "thunder"}) {
    const rcp::render& a = rcp::rendered(name, 0);
    const rcp::render& b = rcp::rendered(name, 1);
    EXPECT_TRUE(a.out != b.out) << name;
  }
}

TEST(Recipes, ValuesDrawnFromTheVariant) {
  struct Pitch {
    const char* what;
    float (*fn)(u32);
    float v0, v1, v2;
  };
  const Pitch pitches[] = {
      {"shot", shot_pitch, 1.0753f, 0.9658f, 0.9136f},
      {"swipe", swipe_pitch, 1.0939f, 0.9595f, 0.9071f},
      {"rocket", rocket_pitch, 0.9937f, 1.0412f, 1.003f},
      {"blast", blast_pitch, 0.9294f, 1.0369f, 1.0789f},
  };
  for (const Pitch& p : pitches) {
    EXPECT_NEAR(p.fn(0), p.v0, 1e-4) << p.what;
    EXPECT_NEAR(p.fn(1), p.v1, 1e-4) << p.what;
    EXPECT_NEAR(p.fn(2), p.v2, 1e-4) << p.what;
  }
  // A variant beyond the table's count draws its own.
  EXPECT_NEAR(rocket_pitch(3), 1.0308f, 1e-4);

  const float spark_pitch[3] = {0.874f, 1.038f, 1.1187f};
  const float spark_pan[3] = {0.2156f, 0.0214f, -0.4315f};
  for (u32 v = 0; v < 3; v++) {
    spark_plan s = spark_variant(v);
    EXPECT_NEAR(s.pitch, spark_pitch[v], 1e-3) << v;
    EXPECT_NEAR(s.pan, spark_pan[v], 1e-3) << v;
  }

  const float zap[2][3] = {{0.0188f, 0.1289f, 0.2501f}, {0.0072f, 0.1272f, 0.2456f}};
  for (u32 v = 0; v < 2; v++) {
    float starts[3];
    zap_starts(v, starts);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(starts[i], zap[v][i], 1e-4) << v << " " << i;
  }

  // The bites never start before the buffer and stay near 50 ms apart.
  for (u32 v = 0; v < 40; v++) {
    float delay[6], pitch[6];
    gnash_bites(v, delay, pitch);
    for (int i = 0; i < 6; i++) {
      EXPECT_GE(delay[i], 0.0f);
      EXPECT_NEAR(delay[i], 0.05f * (float)i, 0.006f + 1e-6f);
      EXPECT_GE(pitch[i], 0.85f * 1200.0f);
      EXPECT_LT(pitch[i], 1.15f * 1200.0f);
    }
  }
}

TEST(Recipes, ThunderClaps) {
  thunder_plan p = thunder_variant(0);
  EXPECT_TRUE(p.near);
  EXPECT_NEAR(p.pitch, 1.0679f, 1e-4);
  ASSERT_EQ(p.rolls, 4);
  const float moment[4] = {1.269f, 2.231f, 2.03f, 1.807f};
  const float height[4] = {0.581f, 0.684f, 0.859f, 0.522f};
  for (int i = 0; i < 4; i++) {
    EXPECT_NEAR(p.moment[i], moment[i], 1e-3) << i;
    EXPECT_NEAR(p.height[i], height[i], 1e-3) << i;
  }

  struct Case {
    u32 v;
    bool near;
    float pitch;
    int rolls;
  };
  const Case cases[] = {{1, true, 0.9773f, 4}, {2, false, 0.9311f, 3}, {3, false, 0.9142f, 3}};
  for (const Case& c : cases) {
    thunder_plan q = thunder_variant(c.v);
    EXPECT_EQ(q.near, c.near) << c.v;
    EXPECT_NEAR(q.pitch, c.pitch, 1e-4) << c.v;
    EXPECT_EQ(q.rolls, c.rolls) << c.v;
  }

  // Every roll falls before 0.1 + 0.55 x 4.6 s (near) or 0.3 + 0.55 x 5.4 s
  // (far), with a height of 0.4 to 1.
  for (u32 v = 0; v < 64; v++) {
    thunder_plan q = thunder_variant(v);
    EXPECT_GE(q.rolls, 3);
    EXPECT_LE(q.rolls, 5);
    for (int i = 0; i < q.rolls; i++) {
      EXPECT_GE(q.moment[i], q.near ? 0.1f : 0.3f);
      EXPECT_LT(q.moment[i], q.near ? 2.63f : 3.27f);
      EXPECT_GE(q.height[i], 0.4f);
      EXPECT_LE(q.height[i], 1.0f);
    }
  }

  // The variant is compared as a signed number: 7 is far, 0xFFFFFFFF (-1)
  // is near.
  EXPECT_FALSE(thunder_variant(7).near);
  EXPECT_TRUE(thunder_variant(0xFFFFFFFFu).near);

  // The roll envelope: a floor of 0.35 with a swell of width 0.35 s at
  // each roll.
  EXPECT_NEAR(thunder_roll_envelope(&p, 4.5f), 0.35f, 1e-4);
  EXPECT_NEAR(thunder_roll_envelope(&p, 0.0f), 0.35f, 1e-4);
  float at_third = 0.35f;
  for (int i = 0; i < 4; i++) {
    float x = (2.03f - p.moment[i]) / 0.35f;
    at_third += p.height[i] * std::exp(-x * x);
  }
  EXPECT_NEAR(thunder_roll_envelope(&p, 2.03f), at_third, 2e-3);
  EXPECT_GT(thunder_roll_envelope(&p, 2.03f), 0.35f + 0.859f);
}

TEST(Recipes, AThunderVariantWhoseRollCountDrawRoundsUpToOneHasFiveRolls) {
  // Variant 18,406,701's second draw is 2,147,483,566, whose unit value
  // rounds to exactly 1.0 as a float: 3 + floor(3 x 1.0) would ask for a
  // sixth roll.
  thunder_plan p = thunder_variant(18406701);
  EXPECT_EQ(p.rolls, 5);
  s32 frames = 0;
  s16* pcm = sfxsynth_render("thunder", 18406701, &frames);
  ASSERT_NE(pcm, nullptr);
  EXPECT_GT(frames, 0);
  EXPECT_LE(frames, 287641);
  std::free(pcm);
}

}  // namespace
