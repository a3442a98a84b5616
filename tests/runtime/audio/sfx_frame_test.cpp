// The frame loop and the replacement effects together: the four request
// bytes are offered before the game's driver runs, exactly the taken ones
// are cleared (what is left is what the game's own driver plays), and the
// voices are mixed into the frame's audio.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "runtime/audio/corvane.h"
#include "runtime/core/frame.h"
#include "runtime/core/m68k.h"
#include "runtime/core/vdp.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"
#include "tests/runtime/audio/audio_fixture.h"

namespace {

constexpr u32 kSoundQueue = 0xFF500A;

std::vector<s16> heard;
void keep(const s16* pairs, int count) { heard.assign(pairs, pairs + 2 * count); }

// The vertical interrupt, where the game's own sound driver runs: records
// the request bytes as the driver finds them.
std::vector<u8> driver_saw;
u32 t_vint() {
  driver_saw = kit::ram_read(kSoundQueue, 4);
  return RTE();
}

class FrameEffects : public ::testing::Test {
 protected:
  kit::FakeCart cart;
  kit::ScopedTable table{{{0x001200, t_vint, "VInt"}}};
  void SetUp() override {
    audt::sfx_reset();
    // The music synthesizer's tests leave it on; here only the emulated
    // chips play, so the limiter is off until effects switch it on.
    corvane_set_enabled(0);
    cart.vector(30, 0x001200);
    cart.attach();
    kit::reset_machine();
    m68k.IPL = 0;
    vdp.reg[1] = 0x60;  // display and vertical interrupt on
    frame_set_audio_sink(keep);
    heard.clear();
    driver_saw.clear();
  }
  void TearDown() override {
    frame_set_audio_sink(nullptr);
    audt::sfx_reset();
  }
  static std::vector<u8> queue() { return kit::ram_read(kSoundQueue, 4); }
};

TEST_F(FrameEffects, ExactlyTheTakenRequestBytesAreCleared) {
  // The emulated chips give a steady level even when silent: heard first.
  frame_run();
  std::vector<s16> chips = heard;

  // F5 plays; C7 is sounding and its new request falls within its gap; 42
  // has no effect; the user's effect for byte 0 is never offered. Variant k
  // of each plays (k + 1) x 1,000 on the left.
  audt::fake_entry(&sfx_st.synth[0xF5], 2, 4000, 3, 0.0f, 1000.0f);
  audt::fake_entry(&sfx_st.synth[0xC7], 1, 4000, 3, 0.3f, 1000.0f);
  audt::fake_entry(&sfx_st.custom[0x00], 1, 4000, 3, 0.0f, 1000.0f);
  sfx_st.synth_count = 2;
  sfx_st.custom_count = 1;
  sfx_set_mode(2);
  ASSERT_EQ(sfx_request(0xC7), 1);

  kit::ram_bytes(kSoundQueue, {0xF5, 0x42, 0xC7, 0x00});
  frame_run();
  EXPECT_EQ(driver_saw, (std::vector<u8>{0x00, 0x42, 0x00, 0x00}));
  EXPECT_EQ(queue(), (std::vector<u8>{0x00, 0x42, 0x00, 0x00}));
  int f5 = 0, c7 = 0, zero = 0;
  for (const sfx_voice& v : sfx_st.voices) {
    if (!v.buffer) continue;
    f5 += v.id == 0xF5;
    c7 += v.id == 0xC7;
    zero += v.id == 0x00;
    EXPECT_EQ(v.position, (s32)heard.size() / 2);
  }
  EXPECT_EQ(f5, 1);
  EXPECT_EQ(c7, 1);
  EXPECT_EQ(zero, 0);

  // Both voices were mixed into the frame's audio (frame 100: after the
  // limiter's look-ahead): 1,000 or 2,000 for F5 and 1,000 for C7.
  ASSERT_GT(heard.size(), 200u);
  int added = heard[200] - chips[200];
  EXPECT_TRUE(std::abs(added - 2000) <= 2 || std::abs(added - 3000) <= 2) << added;
}

TEST_F(FrameEffects, WithEffectsOffNothingIsOfferedOrMixed) {
  frame_run();
  std::vector<s16> chips = heard;
  audt::fake_entry(&sfx_st.synth[0xF5], 1, 4000, 16, 0.0f, 1000.0f);
  sfx_st.synth_count = 1;
  sfx_set_mode(1);
  ASSERT_EQ(sfx_request(0xF5), 1);
  sfx_set_mode(0);
  kit::ram_bytes(kSoundQueue, {0xF5, 0xF5, 0xF5, 0xF5});
  frame_run();
  EXPECT_EQ(driver_saw, (std::vector<u8>{0xF5, 0xF5, 0xF5, 0xF5}));
  EXPECT_EQ(queue(), (std::vector<u8>{0xF5, 0xF5, 0xF5, 0xF5}));
  // The playing voice waits where it was, unheard.
  EXPECT_EQ(sfx_st.voices[0].position, 0);
  ASSERT_GT(heard.size(), 200u);
  EXPECT_NEAR(heard[200], chips[200], 1);

  // Modern mode without any synthesized effect is off too.
  sfx_set_mode(1);
  sfx_st.synth_count = 0;
  frame_run();
  EXPECT_EQ(queue(), (std::vector<u8>{0xF5, 0xF5, 0xF5, 0xF5}));
  EXPECT_EQ(sfx_st.voices[0].position, 0);
}

TEST_F(FrameEffects, TheLimiterIsOnWhileEffectsAreEnabled) {
  // The limiter holds the sound back by 64 frames and starts from silence
  // when it is switched on; off, the block goes out as it is.
  frame_run();
  std::vector<s16> chips = heard;
  audt::fake_entry(&sfx_st.synth[0xF5], 1, 40000, 16, 0.0f, 1000.0f);
  sfx_st.synth_count = 1;
  sfx_set_mode(1);
  ASSERT_EQ(sfx_request(0xF5), 1);
  frame_run();
  ASSERT_GT(heard.size(), 2u * 200);
  EXPECT_EQ(heard[0], 0);
  EXPECT_EQ(heard[2 * 63], 0);
  EXPECT_NEAR(heard[2 * 64], chips[0] + 1000, 2);

  // Effects off again: the limiter is off and nothing is held back.
  sfx_set_mode(0);
  frame_run();
  ASSERT_GT(heard.size(), 2u * 200);
  EXPECT_NEAR(heard[0], chips[0], 1);
  EXPECT_NEAR(heard[2 * 64], chips[2 * 64], 1);
}

}  // namespace
