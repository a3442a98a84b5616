// The driver with the music set to Corvane: a fixture song's FM and PSG
// notes, played frame by frame on the real sound side, come out of the
// synthesizer's voices, not the chips.
#include <cmath>
#include <cstring>

#include "runtime/audio/corvane_internal.h"
#include "runtime/core/sound.h"
#include "tests/game/kernel/sound_fixture.h"

namespace {
using namespace sndtest;

class SoundCorvane : public SoundTest {
 protected:
  void TearDown() override {
    corvane_set_enabled(0);
    cv.channel_mask = 0xFFF;
  }
  // Plays song id for `frames` frames with Corvane on; the left channel.
  std::vector<float> play(u32 id, int frames, u32 channel_mask) {
    // A synthesizer as at program start (no echo of an earlier run).
    std::memset((void*)&cv, 0, sizeof cv);
    cv.mask_read = cv.ini_read = true;
    cv.channel_mask = channel_mask;
    start();
    bus.reset();
    corvane_set_enabled(1);
    request((u8)id);
    std::vector<float> left;
    for (int f = 0; f < frames; f++) {
      tick();
      const float* samples = nullptr;
      int n = sound_end_frame(&samples);
      if (f == 0) continue;  // it began while the driver set up with Corvane off
      for (int i = 0; i < n; i++) left.push_back(samples[2 * i]);
    }
    return left;
  }
  // Loudness around the mean: the chips' output stage adds a constant
  // offset even with every channel left out.
  static double rms(const std::vector<float>& s) {
    double mean = 0, sum = 0;
    for (float x : s) mean += x;
    mean /= s.empty() ? 1.0 : (double)s.size();
    for (float x : s) sum += (x - mean) * (x - mean);
    return s.empty() ? 0 : std::sqrt(sum / (double)s.size());
  }
};

TEST_F(SoundCorvane, AFixtureSongPlaysOnTheSynthesizersVoices) {
  Song fm_song;
  fm_song.fm = {Track{{0xF2}}, Track{{0xEF, 0x00, 0xB9, 0x7F}}};
  fm_song.voices = {sine_voice()};
  cart.song(0x81, fm_song);
  Song psg_song;
  psg_song.psg = {Track{{0x9D, 0x7F}}};
  cart.song(0x82, psg_song);
  struct Case {
    u32 id;
    int voice;
  } cases[] = {{0x81, 0}, {0x82, 6}};
  for (const Case& c : cases) {
    std::vector<float> heard = play(c.id, 40, 0xFFF);
    EXPECT_GT(rms(heard), 100.0) << std::hex << c.id << ": silent";
    EXPECT_EQ(cv.song, (int)c.id) << "the song is known by its pointer";
    EXPECT_TRUE(cv.voices[c.voice].gate) << std::hex << c.id;
    // With the synthesizer's voices muted nothing is left: the chips play
    // no music while Corvane does.
    std::vector<float> muted = play(c.id, 40, 0);
    EXPECT_LT(rms(muted), 1.0) << std::hex << c.id;
  }
}

}  // namespace
