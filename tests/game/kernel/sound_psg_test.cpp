// PSG track stepping: tone periods, volume envelopes, rests, the noise
// track, ties with a note fill and a channel held by an effect.
#include "tests/game/kernel/sound_fixture.h"

namespace {
using namespace sndtest;
using namespace Sound_Track;

constexpr u32 kTrack = sound_music_track(8);

// The two tone bytes of a period on latch `latch`.
Ops tone(u8 latch, u32 period) { return {psg(latch | (period & 0x0F)), psg((period >> 4) & 0x3F)}; }

class SoundPSG : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    attach_only();
  }
  u32 psg_track(const Bytes& data, u8 volume = 0, u8 env = 0, u8 ch = 0x80) {
    u32 at = cart.put(data);
    track(kTrack, 0x80, ch, at);
    wr8(kTrack + Volume, volume);
    wr8(kTrack + VolEnv, env);
    return at;
  }
  Ops tick_track() { return step_and_take(F_0D0DFA, kTrack); }
  // The attenuation byte of each tick, "-" for a tick that sent none.
  std::vector<std::string> attenuations(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; i++) {
      Ops vols;
      for (const std::string& op : tick_track())
        if (op.size() == 6 && op[4] == '9') vols.push_back(op.substr(4));
      out.push_back(vols.empty() ? "-" : vols.back());
    }
    return out;
  }
};

TEST_F(SoundPSG, NoteWritesItsPeriodThenItsVolume) {
  psg_track({0xA1, 0x02, 0xA3, 0x01}, 4);
  EXPECT_EQ(tick_track(), cat({tone(0x80, psg_period(0x20)), {psg(0x94)}}));
  EXPECT_EQ(tick_track(), Ops{});
  EXPECT_EQ(tick_track(), cat({tone(0x80, psg_period(0x22)), {psg(0x94)}}));
}

TEST_F(SoundPSG, VolumeEnvelopeStepsOncePerTick) {
  struct Case {
    const char* what;
    Bytes envelope;
    u8 volume;
    std::vector<std::string> sent;
  } cases[] = {
      {"hold returns to the byte before it", {0x02, 0x04, 0x81}, 3, {"95", "97", "-", "97", "-", "97"}},
      {"jump loops on the first byte", {0x00, 0x82, 0x00}, 6, {"96", "96", "96", "96"}},
      {"restart", {0x01, 0x02, 0x80}, 0, {"91", "92", "91", "92"}},
      {"sums above 15 are sent as 15", {0x06}, 12, {"9F"}},
      {"0xFE acts as -2", {0xFE}, 5, {"93"}},
      {"a byte sum past 255 wraps and is sent as 15", {0xFD}, 2, {"9F"}},
  };
  for (const Case& c : cases) {
    cart.volume_envelope(1, c.envelope);
    psg_track({0xA1, 0x7F}, c.volume, 1);
    EXPECT_EQ(attenuations((int)c.sent.size()), c.sent) << c.what;
  }
}

TEST_F(SoundPSG, EnvelopeStopRestsAndSilencesEverySecondTick) {
  cart.volume_envelope(2, {0x05, 0x83});
  psg_track({0xA1, 0x08}, 1, 2);
  EXPECT_EQ(tick_track(), cat({tone(0x80, psg_period(0x20)), {psg(0x96)}}));
  EXPECT_EQ(tick_track(), Ops{psg(0x9F)});
  EXPECT_TRUE(bit(kTrack, Resting));
  EXPECT_EQ(tick_track(), Ops{}) << "the value is stepped but not sent while resting";
  EXPECT_EQ(tick_track(), Ops{psg(0x9F)});
  EXPECT_EQ(field(kTrack, VolEnvIndex), 0);
}

TEST_F(SoundPSG, RestSilencesWhenRead) {
  psg_track({0xA1, 0x02, 0x80, 0x02, 0xA1, 0x01}, 2);
  tick_track();
  tick_track();
  EXPECT_EQ(tick_track(), Ops{psg(0x9F)});
  EXPECT_EQ(rd16(kTrack + Freq), 0xFFFF);
  EXPECT_TRUE(bit(kTrack, Resting));
  EXPECT_EQ(tick_track(), Ops{});
  EXPECT_EQ(tick_track(), cat({tone(0x80, psg_period(0x20)), {psg(0x92)}}));
}

TEST_F(SoundPSG, NoiseTrackTakesToneThreesPeriod) {
  psg_track({0xA1, 0x02}, 3, 0, 0xE0);
  EXPECT_EQ(tick_track(), cat({tone(0xC0, psg_period(0x20)), {psg(0xF3)}}));
  // Other channels latch their own period and attenuation.
  psg_track({0xA1, 0x02}, 3, 0, 0xA0);
  EXPECT_EQ(tick_track(), cat({tone(0xA0, psg_period(0x20)), {psg(0xB3)}}));
}

TEST_F(SoundPSG, PeriodBitsAboveNineAreDropped) {
  cart.w(PSGFreqTable + 2 * 0x10, 0x03FF);
  cart.w(PSGFreqTable + 2 * 0x11, 0x47F5);
  psg_track({0x91, 0x01, 0x92, 0x01});
  EXPECT_EQ(tick_track(), cat({{psg(0x8F), psg(0x3F)}, {psg(0x90)}}));
  EXPECT_EQ(tick_track(), cat({{psg(0x85), psg(0x3F)}, {psg(0x90)}}));
}

TEST_F(SoundPSG, NoteIndexStartsAt0x81AndWraps) {
  struct Case {
    u8 note, transpose;
    int index;
  } cases[] = {{0x81, 0x00, 0}, {0xA1, 0x00, 0x20}, {0xA1, 0xFF, 0x1F}, {0x81, 0x85, 0x05}};
  for (const Case& c : cases) {
    track(kTrack, 0x80, 0x80, 0);
    wr8(kTrack + Transpose, c.transpose);
    m68k.A[5] = kTrack;
    m68k.D[5] = c.note;
    kit::call_routine(F_0D0E54);
    EXPECT_EQ(rd16(kTrack + Freq), psg_period(c.index)) << std::hex << int(c.note);
  }
}

TEST_F(SoundPSG, TiedNoteAfterTheFillRanOutStaysSilent) {
  psg_track({0xE8, 0x04, 0xA1, 0x08, 0xE7, 0xA3, 0x08}, 2);
  EXPECT_EQ(tick_track(), cat({tone(0x80, psg_period(0x20)), {psg(0x92)}}));
  for (int i = 0; i < 3; i++) EXPECT_EQ(tick_track(), Ops{});
  EXPECT_EQ(tick_track(), Ops{psg(0x9F)}) << "the fill cuts the note after four ticks";
  for (int i = 0; i < 3; i++) EXPECT_EQ(tick_track(), Ops{});
  EXPECT_EQ(tick_track(), tone(0x80, psg_period(0x22))) << "period, but no attenuation";
}

TEST_F(SoundPSG, ATakenChannelStepsInSilence) {
  cart.volume_envelope(1, {0x01, 0x02, 0x03, 0x83});
  u32 data = psg_track({0xA1, 0x02, 0x80, 0x01, 0xA3, 0x03}, 2, 1);
  sound_bset(kTrack, ChannelTaken);
  for (int i = 0; i < 5; i++) EXPECT_EQ(tick_track(), Ops{}) << i;
  EXPECT_EQ(rd32(kTrack + DataPtr), data + 6);
  EXPECT_EQ(field(kTrack, VolEnvIndex), 2) << "the envelope still advances";
}

}  // namespace
