// Modulation, the modulation envelope with the output frequency word, and
// the FM tracks' pan animation.
#include "tests/game/kernel/sound_fixture.h"

namespace {
using namespace sndtest;
using namespace Sound_Track;

constexpr u32 kTrack = sound_music_track(2);  // FM channel 0

class SoundModulation : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    attach_only();
  }
  void fm_track(const Bytes& data) { track(kTrack, 0x80, 0, cart.put(data)); }
  Ops tick_track() {
    step(F_0D01B8, kTrack);
    return take();
  }
  // The pan writes (register 0xB4) of `n` ticks, "-" for a tick without.
  std::vector<std::string> pans(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; i++) {
      Ops b4 = only(tick_track(), {"ym1 B4"});
      out.push_back(b4.empty() ? "-" : b4.back().substr(7));
    }
    return out;
  }
  // The offsets of `n` ticks after the attack.
  std::vector<int> offsets(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; i++) {
      tick_track();
      out.push_back((s16)rd16(kTrack + ModOffset));
    }
    return out;
  }
};

TEST_F(SoundModulation, TriangleAfterTheWait) {
  // Wait 2, speed 1, delta 4, steps 4.
  fm_track({0xF0, 0x02, 0x01, 0x04, 0x04, 0xB9, 0x7F});
  tick_track();
  EXPECT_EQ(offsets(16), (std::vector<int>{0, 0, 4, 8, 8, 4, 0, -4, -8, -8, -4, 0, 4, 8, 8, 4}));
}

TEST_F(SoundModulation, FirstStepIsATurnWhenStepsStartAtZero) {
  fm_track({0xF0, 0x00, 0x01, 0x04, 0x01, 0xB9, 0x7F});
  tick_track();
  EXPECT_EQ(offsets(6), (std::vector<int>{0, -4, -4, 0, 0, -4}));
}

TEST_F(SoundModulation, ModulatedNoteGetsItsFrequencyEveryTick) {
  // Speed 2: a step every second tick; each tick writes Freq + offset.
  fm_track({0xF0, 0x00, 0x02, 0x10, 0x08, 0xB9, 0x7F});
  tick_track();
  u16 f = rd16(kTrack + Freq);
  EXPECT_EQ(tick_track(), fm_freq(1, 0, f));
  EXPECT_EQ(tick_track(), fm_freq(1, 0, f + 0x10));
  EXPECT_EQ(tick_track(), fm_freq(1, 0, f + 0x10));
  EXPECT_EQ(tick_track(), fm_freq(1, 0, f + 0x20));
}

TEST_F(SoundModulation, OutputWordFromEnvelopeScaleDetuneAndOffset) {
  struct Case {
    const char* what;
    u8 mod_control;
    Bytes envelope;
    u8 index, scale, detune;
    u16 freq, offset;
    u16 word;
    u8 index_after, scale_after;
  } cases[] = {
      {"no envelope, no modulation", 0x00, {}, 0, 0, 0x02, 0x1000, 0x0030, 0x1002, 0, 0},
      {"modulation on adds the offset", 0x80, {}, 0, 0, 0xFE, 0x1000, 0x0030, 0x102E, 0, 0},
      {"0x84 raises the scale, then 5 x 2", 0x01, {0x84, 0x02, 0x05, 0x81}, 0, 0, 0, 0, 0, 10, 3, 2},
      {"0x81 repeats the value before it", 0x01, {0x84, 0x02, 0x05, 0x81}, 3, 2, 0, 0, 0, 10, 3, 2},
      {"a negative value times the scale", 0x01, {0xFF}, 0, 3, 0, 0x1000, 0, 0x0FFD, 1, 3},
      {"scale 0 at the attack: values do nothing", 0x01, {0x40}, 0, 0, 0, 0x1000, 0, 0x1000, 1, 0},
      {"0x80 restarts, 0x82 jumps", 0x01, {0x82, 0x02, 0x07, 0x00, 0x80}, 4, 1, 0, 0x1000, 0, 0x1007, 3, 1},
      {"both, and the sum wraps", 0x83, {0x7F}, 0, 0x7F, 0x01, 0x0100, 0xFF00, 0x3F02, 1, 0x7F},
  };
  for (const Case& c : cases) {
    cart.modulation_envelope(c.mod_control & 0x7F ? c.mod_control & 0x7F : 1, c.envelope);
    track(kTrack, 0x80, 0, 0);
    wr8(kTrack + ModControl, c.mod_control);
    wr8(kTrack + ModEnvIndex, c.index);
    wr8(kTrack + ModEnvScale, c.scale);
    wr8(kTrack + Detune, c.detune);
    wr16(kTrack + Freq, c.freq);
    wr16(kTrack + ModOffset, c.offset);
    m68k.A[5] = kTrack;
    kit::call_routine(F_0D03B0);
    EXPECT_EQ(m68k.D[6] & 0xFFFF, c.word) << c.what;
    EXPECT_EQ(field(kTrack, ModEnvIndex), c.index_after) << c.what;
    EXPECT_EQ(field(kTrack, ModEnvScale), c.scale_after) << c.what;
  }
}

TEST_F(SoundModulation, EnvelopeStopKeysOffAndWritesTheCodeAsFrequency) {
  cart.modulation_envelope(1, {0x00, 0x83});
  fm_track({0xF4, 0x01, 0xB9, 0x7F});
  u16 f = (u16)(fm_fnum(9) | 4 << 11);
  EXPECT_EQ(tick_track(), cat({{ym1(0x28, 0x00)}, fm_freq(1, 0, f), {ym1(0x28, 0xF0)}}));
  EXPECT_EQ(tick_track(), cat({{ym1(0x28, 0x00)}, fm_freq(1, 0, 0x0083)}));
  EXPECT_TRUE(bit(kTrack, Resting));
  EXPECT_EQ(m68k.D[6], 0x0083u);
  EXPECT_EQ(tick_track(), Ops{});

  // On a tied note nothing is keyed off: the channel sounds at 0x0083.
  fm_track({0xF4, 0x01, 0xB9, 0x01, 0xE7, 0xBB, 0x7F});
  tick_track();
  EXPECT_EQ(tick_track(), fm_freq(1, 0, 0x0083));
}

TEST_F(SoundModulation, PanAnimationRunsThroughTheTablePerNote) {
  cart.pan_table(1, {0x80, 0x40, 0xC0});
  struct Case {
    u8 mode;
    std::vector<std::string> writes;
  } cases[] = {
      {2, {"92", "52", "D2", "-", "-", "-"}},
      {3, {"92", "52", "D2", "92", "52", "D2"}},
  };
  for (const Case& c : cases) {
    fm_track({0xFF, 0x00, c.mode, 0x01, 0x00, 0x02, 0x01, 0xB9, 0x7F});
    wr8(kTrack + PanAmsFms, 0xC0 | 0x12 | 0x08);  // AMS/FMS bits 0x12 are kept, bit 3 is not
    EXPECT_EQ(pans(6), c.writes) << int(c.mode);
    EXPECT_EQ(field(kTrack, PanAmsFms), 0xDA) << "the animation leaves PanAmsFms alone";
  }
}

TEST_F(SoundModulation, PanAnimationModeOneStepsEverySecondNoteIgnoringRests) {
  cart.pan_table(1, {0x80, 0x40, 0xC0});
  fm_track({0xFF, 0x00, 0x01, 0x01, 0x00, 0x02, 0x02,  // mode 1, delay 2
            0xB9, 0x01, 0x80, 0x01, 0xB9, 0x01, 0xB9, 0x01, 0xB9, 0x01, 0xB9, 0x01, 0xB9, 0x01});
  EXPECT_EQ(pans(7),
            (std::vector<std::string>{"80", "-", "80", "40", "40", "C0", "C0"}));
}

TEST_F(SoundModulation, PanAnimationLeavesATakenChannelAlone) {
  cart.pan_table(1, {0x80, 0x40});
  fm_track({0xFF, 0x00, 0x03, 0x01, 0x00, 0x01, 0x01, 0xB9, 0x7F});
  sound_bset(kTrack, ChannelTaken);
  for (int i = 0; i < 3; i++) EXPECT_EQ(tick_track(), Ops{});
  EXPECT_EQ(field(kTrack, PanAnimPos), 1) << "the counters still run";
}

}  // namespace
