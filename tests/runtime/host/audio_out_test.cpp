// The audio queue controller against a fake stream and a fake clock.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "host_test_support.h"
#include "runtime/host/audio_out.h"
#include "runtime/host/host_frame.h"
#include "runtime/host/platform.h"

namespace {

u64 fake_now;
u64 fake_clock() { return fake_now; }

// A stream whose queue level the test sets; it records what it is given.
struct FakeStream {
  int queued = 0;
  int put_bytes = 0;
  int silence_bytes = 0;
  int clears = 0;
  float ratio = 1.0f;
  std::vector<s16> last_block;
};
FakeStream fake;

int fake_queued(void*) { return fake.queued; }
void fake_put(void*, const void* data, int bytes) {
  const s16* s = static_cast<const s16*>(data);
  bool silent = true;
  for (int i = 0; i < bytes / 2; i++) silent = silent && s[i] == 0;
  if (silent)
    fake.silence_bytes += bytes;
  else
    fake.last_block.assign(s, s + bytes / 2);
  fake.put_bytes += bytes;
  fake.queued += bytes;
}
void fake_clear(void*) {
  fake.clears++;
  fake.queued = 0;
}
void fake_ratio(void*, float r) { fake.ratio = r; }
const AudioStreamOps kFakeOps{nullptr, fake_queued, fake_put, fake_clear, fake_ratio};

constexpr int kFrames = 888;  // one frame's block: 3,552 bytes

class AudioOut : public ::testing::Test {
 protected:
  std::vector<s16> block = std::vector<s16>(kFrames * 2, 100);

  void SetUp() override {
    fake = FakeStream{};
    fake_now = 100000;
    audio_out_reset(fake_clock);
    audio_out_attach(&kFakeOps);
    host_fast_forward = false;
    paused = 0;
    log_capture_start();
  }
  void TearDown() override {
    log_capture_stop();
    audio_out_reset(nullptr);
    host_fast_forward = false;
  }
  // One frame later: the clock moves on and the block is pushed.
  void push(int queued) {
    fake_now += 17;
    fake.queued = queued;
    platform_audio(block.data(), kFrames);
  }
};

TEST_F(AudioOut, TheTargetFollowsTheDeviceBuffer) {
  EXPECT_NEAR(audio_target_for_buffer(512, 48000), 50.0, 1e-9);  // 10.7 ms buffer
  EXPECT_EQ(audio_target, 10652);
  EXPECT_NEAR(audio_target_for_buffer(2048, 48000), 102.333, 1e-3);  // 42.7 ms buffer
  EXPECT_EQ(audio_target, (int)(102.33333 / 1000 * 53267) * 4);
  EXPECT_NEAR(audio_target_for_buffer(2048, 0), 50.0, 1e-9);  // unknown rate: 10 ms
}

TEST_F(AudioOut, AnOverfullQueueDropsTheBlock) {
  push(10653);  // first push after a gap: refilled, then pushed
  fake.put_bytes = 0;
  push(4 * 10653);  // at the limit: still pushed
  EXPECT_EQ(fake.put_bytes, kFrames * 4);
  fake.put_bytes = 0;
  push(4 * 10653 + 1);  // above 42,612 bytes: dropped
  EXPECT_EQ(fake.put_bytes, 0);
  EXPECT_EQ(audio_counters().dropped, 1);
}

TEST_F(AudioOut, AfterFastForwardAFullQueueIsClearedAndRefilledToTheTarget) {
  push(10653);
  host_fast_forward = true;
  push(2 * 10653);  // fast-forward keeps pushing up to twice the target
  EXPECT_EQ(fake.clears, 0);
  fake.put_bytes = 0;
  push(2 * 10653 + 1);  // beyond that the block is dropped
  EXPECT_EQ(fake.put_bytes, 0);

  host_fast_forward = false;
  fake.silence_bytes = 0;
  push(15979);  // within 500 ms of fast-forward, not above 3/2 of the target
  EXPECT_EQ(fake.clears, 0);
  push(15980);  // above 15,979 bytes: cleared, refilled with silence
  EXPECT_EQ(fake.clears, 1);
  EXPECT_EQ(fake.silence_bytes, 10653 & ~3);
  EXPECT_EQ(fake.ratio, 1.0f);
}

TEST_F(AudioOut, APushAfterAPauseRefillsWithSilenceFirst) {
  push(10653);
  fake.silence_bytes = 0;
  push(4000);
  EXPECT_EQ(fake.silence_bytes, 0);  // 17 ms after the last push: no refill
  fake_now += 300;                   // the game stopped pushing for a while
  push(4000);
  EXPECT_EQ(fake.silence_bytes, (10653 - 4000) & ~3);
}

TEST_F(AudioOut, AnUnderrunBetweenPushesRefillsWhenTheQueueIsShort) {
  push(10653);
  audio_requested(nullptr, nullptr, 512, 512);
  fake.silence_bytes = 0;
  push(kFrames * 4 - 1);  // ran dry and less than a block queued
  EXPECT_GT(fake.silence_bytes, 0);
  // The callback counts nothing once pushes have stopped (a pause), so
  // the next push on time does not refill.
  u64 last = fake_now;
  fake_now = last + 1000;
  audio_requested(nullptr, nullptr, 512, 512);
  fake_now = last;
  fake.silence_bytes = 0;
  push(10653);
  EXPECT_EQ(fake.silence_bytes, 0);
}

TEST_F(AudioOut, AQueueTwentyPercentAboveTheTargetSettlesAtRatio1001) {
  push(10653);
  int q = 10653 * 12 / 10;
  for (int i = 0; i < 2000; i++) push(q);
  EXPECT_NEAR(fake.ratio, 1.001f, 1e-5);
  EXPECT_EQ(audio_ratio, fake.ratio);
}

TEST_F(AudioOut, NothingIsPushedWhilePausedOrForEmptyBlocks) {
  paused = 1;
  push(0);
  EXPECT_EQ(fake.put_bytes, 0);
  paused = 0;
  fake.queued = 0;
  platform_audio(block.data(), 0);
  EXPECT_EQ(fake.put_bytes, 0);
  audio_out_attach(nullptr);  // no device: nothing at all
  push(0);
  EXPECT_EQ(audio_counters().pushes, 0);
}

TEST_F(AudioOut, TheFadeTruncatesTowardsZero) {
  const s16 in[4] = {-3, 3, 101, -32768};
  s16 out[4];
  audio_fade(in, out, 4, 0.5f);
  EXPECT_EQ(out[0], -1);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(out[2], 50);
  EXPECT_EQ(out[3], -16384);
}

TEST_F(AudioOut, TheReportComesEveryFiveSecondsWithTheLogVariable) {
  setenv("ORBT_AUDIO_LOG", "2", 1);
  audio_out_reset(fake_clock);
  audio_out_attach(&kFakeOps);
  push(10653);
  for (int i = 0; i < 300; i++) push(10653);  // 5.1 s of pushes
  unsetenv("ORBT_AUDIO_LOG");
  EXPECT_EQ(log_count_prefix("audio: refill at"), 1);  // the first push, refill logging on
  EXPECT_EQ(log_count_prefix("audio: 0 underruns"), 1);
}

TEST(AudioVolume, TheGainIsTheVolumeKeptToTheSettingsRange) {
  // The menu steps the volume from 0 to 200; a hand-edited orbt.ini may
  // hold anything, which must not play at a gain of millions.
  struct Case {
    int volume;
    float gain;
  };
  const Case cases[] = {{0, 0.0f},         {50, 0.5f},      {100, 1.0f},  {200, 2.0f},
                        {201, 2.0f},       {INT_MAX, 2.0f}, {-1, 0.0f},   {INT_MIN, 0.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(audio_volume_gain(c.volume), c.gain) << c.volume;
}

}  // namespace
