// The drums: which triggers start a slot (range, the 4 ms guard, effects on
// the DAC channel), volume, slot stealing, the game's own samples read from
// the cartridge, and bank samples.
#include <gtest/gtest.h>

#include "tests/kit/bank_image.h"
#include "tests/kit/cart.h"
#include "tests/runtime/audio/corvane_fixture.h"

namespace {

int sounding() {
  int n = 0;
  for (const cv_drum& d : cv.drums) n += d.active;
  return n;
}

class CorvaneDrums : public ::testing::Test {
 protected:
  void SetUp() override {
    cvt::fresh();
    cv.clock = 1000.0;
  }
  void TearDown() override { snesbank_free(); }
};

TEST_F(CorvaneDrums, TheSameDrumWithin4msSoundsOnce) {
  struct Case {
    int first, second;
    double gap;  // samples
    int slots;
  } cases[] = {
      {2, 2, 0.0, 1},   {2, 2, 100.0, 1}, {2, 2, 213.0, 1},
      {2, 2, 213.1, 2}, {2, 1, 0.0, 2},   {4, 9, 10.0, 2},
  };
  for (const Case& c : cases) {
    cvt::fresh();
    cv.clock = 1000.0;
    corvane_dac_hit(c.first, 154, 16, 0);
    cv.clock += c.gap;
    corvane_dac_hit(c.second, 154, 16, 0);
    EXPECT_EQ(sounding(), c.slots) << c.first << " then " << c.second << " after " << c.gap;
    EXPECT_EQ(cv.last_drum, c.slots == 2 ? cv.clock : 1000.0) << "the last accepted trigger";
  }
}

TEST_F(CorvaneDrums, TriggersOutsideTheKitOrHeldByAnEffectAreIgnored) {
  struct Case {
    const char* what;
    int id;
    u32 fm_effects;
    int on;
  } cases[] = {
      {"id 0", 0, 0, 1},       {"id 18", 18, 0, 1},        {"id 200", 200, 0, 1},
      {"FM6 held", 2, 0x20, 1}, {"synthesizer off", 2, 0, 0}, {"id 17", 17, 0, 1},
  };
  for (const Case& c : cases) {
    cvt::fresh(c.on);
    cv.clock = 1000.0;
    cv.fm_fx = c.fm_effects;
    corvane_dac_hit(c.id, 154, 16, 0);
    // Id 17 is the game's own sample: no cartridge, so nothing sounds either.
    EXPECT_EQ(sounding(), 0) << c.what;
    EXPECT_EQ(cv.last_drum, c.id == 17 ? 1000.0 : 0.0) << c.what << ": accepted or not";
  }
}

TEST_F(CorvaneDrums, VolumePitchAndPanOfATrigger) {
  struct Case {
    int volume;
    float gain;  // of the kick (kit gain 1.2)
  } cases[] = {{16, 1.2f}, {8, 0.6f}, {1, 0.075f}, {0, 1.2f}, {17, 1.2f}};
  for (const Case& c : cases) {
    cvt::fresh();
    corvane_dac_hit(2, 154, c.volume, 0);
    EXPECT_FLOAT_EQ(cv.drums[0].gain, c.gain) << c.volume;
  }
  cvt::fresh();
  corvane_dac_hit(2, 154 + 21, 16, 0x80);  // 20 semitones up, left
  EXPECT_NEAR(cv.drums[0].pitch, 52.0f * std::exp2(20.0f / 12), 1e-3);
  EXPECT_NEAR(cv.drums[0].left, kCvSqrt2 * std::cos(0.25f * kCvPi / 2), 1e-6);
}

TEST_F(CorvaneDrums, ATwentyFifthDrumTakesTheOldestSlot) {
  for (int k = 0; k < 24; k++) {
    corvane_dac_hit(2, 154, 16, 0);  // kicks last 1.5 s
    cvt::render(214);
  }
  ASSERT_EQ(sounding(), 24);
  corvane_dac_hit(9, 154, 16, 0);
  EXPECT_EQ(sounding(), 24);
  EXPECT_EQ(cv.drums[0].type, kHat) << "the first slot was the oldest";
  EXPECT_EQ(cv.drums[0].age, 0.0f);
  EXPECT_EQ(cv.drums[1].type, kKick);
  // Then the next oldest.
  cv.clock += 300;
  corvane_dac_hit(13, 154, 16, 0);
  EXPECT_EQ(cv.drums[1].type, kKick);
  EXPECT_EQ(cv.drums[1].age, 0.0f);
  EXPECT_EQ(cv.drums[1].pitch, 46.0f);
}

TEST_F(CorvaneDrums, SynthesizedDrumsEndByThemselves) {
  corvane_dac_hit(4, 154, 16, 0);  // hat: 0.05 s, ends after 5.8 decays
  cvt::render((int)(0.05 * 5.8 * 53267) - 200);
  EXPECT_EQ(sounding(), 1);
  cvt::render(400);
  EXPECT_EQ(sounding(), 0);
}

TEST_F(CorvaneDrums, TheGamesOwnSamplesComeFromItsCartridge) {
  // Id 8 is bank 0, directory entry 7 (cartridge 0x0E0038).
  struct Case {
    const char* what;
    u8 low, high, len_low, len_high;
    bool sounds;
  } cases[] = {
      {"inside the image", 0x00, 0x81, 0x40, 0x00, true},
      {"address without bit 15", 0x00, 0x01, 0x40, 0x00, false},
      {"data past the image", 0xF0, 0xFF, 0xFF, 0x7F, false},
  };
  for (const Case& c : cases) {
    kit::FakeCart cart(0x0E8000);
    cart.b(0x0E0038, {c.low, c.high, c.len_low, c.len_high});
    for (u32 i = 0; i < 0x40; i++) cart.b(0x0E0100 + i, {(u8)(i & 1 ? 0xC0 : 0x40)});
    cart.attach();
    cvt::fresh();
    corvane_dac_hit(8, 129, 16, 0);  // pitch 129: 2,000 samples a second
    EXPECT_EQ(sounding(), c.sounds ? 1 : 0) << c.what;
    if (!c.sounds) continue;
    EXPECT_EQ(cv.drums[0].type, kGameSample);
    EXPECT_EQ(cv.drums[0].length, 0x40);
    EXPECT_NEAR(cv.drums[0].step, 2000.0 / 53267.0, 1e-12);
    EXPECT_GT(cvt::rms(cvt::render(800)), 1.0);
    cvt::render(1100);  // 64 samples at 2,000 Hz last 0.032 s
    EXPECT_EQ(sounding(), 0);
  }
  bus_init(nullptr, 0);
}

TEST_F(CorvaneDrums, ABankSampleReplacesTheDrumAndStopsWithItsBank) {
  std::vector<u8> img = bankt::image(bankt::image_spec{.records = std::vector<bankt::record>(40)});
  ASSERT_EQ(snesbank_load_image(img.data(), img.size()), 1);
  cv_bank_resolve();
  corvane_dac_hit(2, 154, 16, 0);  // kick: bank sample 29
  corvane_dac_hit(3, 154, 16, 0);  // ride: not in the mapping
  EXPECT_EQ(cv.drums[0].type, kBankSample);
  EXPECT_EQ(cv.drums[0].bank, snesbank_sample(29)->data);
  EXPECT_EQ(cv.drums[1].type, kRide);
  cvt::render(10);
  corvane_set_bank(nullptr);
  EXPECT_FALSE(cv.drums[0].active) << "its samples are gone";
  EXPECT_TRUE(cv.drums[1].active);
  cvt::render(10);
}

}  // namespace
