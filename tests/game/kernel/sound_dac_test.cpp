// The DAC tracks' mailbox writes: their values, order and repeats in both
// note modes, rests, lone durations, the note fill and the stop flag.
#include "tests/game/kernel/sound_fixture.h"

namespace {
using namespace sndtest;
using namespace Sound_Track;

constexpr u32 kTrack = sound_music_track(1);

class SoundDAC : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    attach_only();
  }
  u32 dac_track(const Bytes& data, u8 mode = 0) {
    u32 at = cart.put(data);
    track(kTrack, 0x80, 6, at);
    wr8(Sound_Vars::Address + Sound_Vars::DACNoteMode, mode);
    return at;
  }
  Ops tick_track(bool with_bus = false) {
    Ops ops = step_and_take(F_0D00CC, kTrack, with_bus);
    EXPECT_EQ(cell(Sound_Vars::DACTrackMarker), 0x80);
    return ops;
  }
};

TEST_F(SoundDAC, NoteInPitchModeEachWriteUnderItsOwnHold) {
  // At a song's start DACNoteMode and DACSample are 0: the note is a pitch
  // and the sample requested is 0, none.
  dac_track({0x8A, 0x02});
  EXPECT_EQ(tick_track(true), (Ops{"bus+", z80(0x1F02, 0x8A), "bus-", "bus+", z80(0x1F02, 0x8A),
                                   "bus-", "bus+", z80(0x1F00, 0x00), "bus-"}));
  EXPECT_EQ(tick_track(), Ops{});
}

TEST_F(SoundDAC, NoteModeOneRequestsTheSampleThreeTimes) {
  struct Case {
    u8 note, sample;
  } cases[] = {{0x81, 1}, {0xDF, 95}};
  for (const Case& c : cases) {
    dac_track({c.note, 0x01}, 1);
    EXPECT_EQ(tick_track(), (Ops{z80(0x1F00, c.sample), z80(0x1F00, c.sample), z80(0x1F00, c.sample)}));
    EXPECT_EQ(cell(Sound_Vars::DACSample), c.sample);
  }
}

TEST_F(SoundDAC, PitchModePlaysTheSampleChosenLast) {
  dac_track({0xEE, 0x05, 0x90, 0x01, 0xFD, 0x01, 0x83, 0x01, 0xFD, 0x00, 0x95, 0x01});
  EXPECT_EQ(tick_track(), (Ops{z80(0x1F00, 5), z80(0x1F02, 0x90), z80(0x1F02, 0x90), z80(0x1F00, 5)}));
  EXPECT_EQ(tick_track(), (Ops{z80(0x1F00, 3), z80(0x1F00, 3), z80(0x1F00, 3)}));
  EXPECT_EQ(tick_track(), (Ops{z80(0x1F02, 0x95), z80(0x1F02, 0x95), z80(0x1F00, 3)}))
      << "the sample last chosen by a mode 1 note, at the new pitch";
}

TEST_F(SoundDAC, RestsAndLoneDurationsAfterThem) {
  struct Case {
    const char* what;
    u8 mode;
    Ops rest, lone_duration;
    u8 sample_after;
  } cases[] = {
      {"mode 1", 1, {z80(0x1F00, 0)}, {z80(0x1F00, 0), z80(0x1F00, 0)}, 0},
      {"pitch mode", 0, {z80(0x1F00, 0), z80(0x1F02, 0x80)},
       {z80(0x1F00, 0), z80(0x1F02, 0x80), z80(0x1F00, 7)}, 7},
  };
  for (const Case& c : cases) {
    dac_track({0x80, 0x01, 0x02}, c.mode);
    wr8(Sound_Vars::Address + Sound_Vars::DACSample, 7);
    EXPECT_EQ(tick_track(), c.rest) << c.what;
    EXPECT_TRUE(bit(kTrack, Resting));
    EXPECT_EQ(tick_track(), c.lone_duration) << c.what;
    EXPECT_EQ(cell(Sound_Vars::DACSample), c.sample_after) << c.what;
    EXPECT_EQ(field(kTrack, DurationTimeout), 2);
  }
}

TEST_F(SoundDAC, NoteFollowedByAFlagKeepsTheDuration) {
  u32 data = dac_track({0x81, 0x03, 0x82, 0xEE, 0x09, 0x01}, 1);
  tick_track();
  tick_track();
  tick_track();
  EXPECT_EQ(tick_track(), (Ops{z80(0x1F00, 2), z80(0x1F00, 2), z80(0x1F00, 2)}));
  EXPECT_EQ(field(kTrack, DurationTimeout), 3);
  EXPECT_EQ(rd32(kTrack + DataPtr), data + 3) << "the flag is read at the next step";
}

TEST_F(SoundDAC, NoteFillMutesAndTheNotePassesInSilence) {
  dac_track({0xE8, 0x02, 0x81, 0x05}, 1);
  tick_track();
  EXPECT_EQ(tick_track(), Ops{});
  EXPECT_EQ(tick_track(), Ops{z80(0x1F00, 0)});
  EXPECT_TRUE(bit(kTrack, Resting));
  EXPECT_EQ(tick_track(), Ops{});
  EXPECT_EQ(tick_track(), Ops{});
}

TEST_F(SoundDAC, StopFlagMutesAndEndsTheTick) {
  dac_track({0x81, 0x01, 0xF2, 0x81, 0x01}, 1);
  tick_track();
  EXPECT_EQ(tick_track(true), (Ops{"bus+", z80(0x1F00, 0), "bus-"}));
  EXPECT_FALSE(bit(kTrack, Playing));
}

}  // namespace
