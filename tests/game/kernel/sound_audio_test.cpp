// The driver on the real sound side: a fixture song, one FM note and one
// PSG note, played frame by frame, must come out as audio at the pitch of
// its notes.
#include <cmath>

#include "runtime/core/sound.h"
#include "tests/game/kernel/sound_fixture.h"

namespace {
using namespace sndtest;

constexpr double kOutputRate = 53267.0;

class SoundAudio : public SoundTest {
 protected:
  // Plays song `id` for `frames` frames; the left channel of every frame
  // after the first `settle` ones.
  std::vector<float> play(u32 id, int frames, int settle) {
    start();
    bus.reset();
    request((u8)id);
    std::vector<float> left;
    for (int f = 0; f < frames; f++) {
      tick();
      const float* samples = nullptr;
      int n = sound_end_frame(&samples);
      if (f < settle) continue;
      for (int i = 0; i < n; i++) left.push_back(samples[2 * i]);
    }
    return left;
  }

  static double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += (double)x * x;
    return s.empty() ? 0 : std::sqrt(sum / (double)s.size());
  }

  // The fundamental from the upward crossings of the signal's mean, with a
  // hysteresis of a tenth of the peak against noise.
  static double pitch(const std::vector<float>& s) {
    double mean = 0, peak = 0;
    for (float x : s) mean += x;
    mean /= (double)s.size();
    for (float x : s) peak = std::max(peak, std::fabs(x - mean));
    double th = peak / 10;
    int crossings = 0, first = -1, last = -1;
    bool low = false;
    for (size_t i = 0; i < s.size(); i++) {
      double x = s[i] - mean;
      if (x < -th) low = true;
      if (low && x > th) {
        low = false;
        if (first < 0) first = (int)i;
        last = (int)i;
        crossings++;
      }
    }
    if (crossings < 2) return 0;
    return (crossings - 1) * kOutputRate / (last - first);
  }
};

TEST_F(SoundAudio, FixtureSongSoundsAtThePitchOfItsNotes) {
  // FM: note 0xB9 is A in block 4 (F-number for 440 Hz). PSG: note index
  // 28 is the E above it.
  Song fm_song;
  fm_song.fm = {Track{{0xF2}}, Track{{0xEF, 0x00, 0xB9, 0x7F}}};
  fm_song.voices = {sine_voice()};
  cart.song(0x81, fm_song);
  Song psg_song;
  psg_song.psg = {Track{{0x9D, 0x7F}}};
  cart.song(0x82, psg_song);

  struct Case {
    u32 id;
    double hz;
  } cases[] = {{0x81, fm_fnum(9) * 8 * kOutputRate / 1048576.0},
               {0x82, 3579545.0 / (32.0 * psg_period(28))}};
  for (const Case& c : cases) {
    std::vector<float> audio = play(c.id, 50, 10);
    ASSERT_FALSE(audio.empty()) << "sound_end_frame made no samples";
    EXPECT_GT(rms(audio), 0.01) << std::hex << c.id << ": silent";
    EXPECT_NEAR(pitch(audio), c.hz, c.hz * 0.02) << std::hex << c.id;
  }
}

}  // namespace
