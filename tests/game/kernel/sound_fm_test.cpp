// FM track stepping: items and their lengths, key off and on, frequencies,
// ties, note fill, FM3's per-operator frequencies and a channel held by an
// effect.
#include "tests/game/kernel/sound_fixture.h"

namespace {
using namespace sndtest;
using namespace Sound_Track;

constexpr u32 kTrack = sound_music_track(2);

// The frequency word of note byte b (no transpose).
u16 word_of(u8 b) {
  u32 n = (b - 0x80) & 0x7F;
  return (u16)(fm_fnum((int)(n % 12)) | ((n / 12) & 7) << 11);
}

class SoundFM : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    attach_only();
  }
  // Music slot 2 on FM channel `ch`, reading `data`.
  u32 fm_track(const Bytes& data, u8 divider = 1, u8 ch = 0) {
    u32 at = cart.put(data);
    track(kTrack, 0x80, ch, at, divider);
    return at;
  }
  // One tick of the track; its chip writes.
  Ops tick_track() { return step_and_take(F_0D01B8, kTrack); }
};

const std::string kKeyOff = ym1(0x28, 0x00), kKeyOn = ym1(0x28, 0xF0);

TEST_F(SoundFM, NoteRestAndLoneDuration) {
  u32 data = fm_track({0xB9, 0x02, 0x80, 0x01, 0x03, 0xBB});
  // The note: key off, frequency, key on, in one tick.
  EXPECT_EQ(tick_track(), cat({{kKeyOff}, fm_freq(1, 0, word_of(0xB9)), {kKeyOn}}));
  EXPECT_EQ(rd16(kTrack + Freq), word_of(0xB9));
  EXPECT_EQ(field(kTrack, DurationTimeout), 2);
  EXPECT_EQ(tick_track(), Ops{});
  // The rest: keyed off when read, no frequency, no key on.
  EXPECT_EQ(tick_track(), Ops{kKeyOff});
  EXPECT_TRUE(bit(kTrack, Resting));
  EXPECT_EQ(rd16(kTrack + Freq), 0);
  // A duration alone attacks the current Freq again (here the rest's 0:
  // the track keeps resting).
  EXPECT_EQ(tick_track(), Ops{kKeyOff});
  EXPECT_EQ(field(kTrack, DurationTimeout), 3);
  EXPECT_EQ(rd32(kTrack + DataPtr), data + 5);
}

TEST_F(SoundFM, LoneDurationAfterANoteAttacksItAgain) {
  fm_track({0xB9, 0x02, 0x04});
  tick_track();
  tick_track();
  EXPECT_EQ(tick_track(), cat({{kKeyOff}, fm_freq(1, 0, word_of(0xB9)), {kKeyOn}}));
  EXPECT_EQ(field(kTrack, DurationTimeout), 4);
  EXPECT_EQ(field(kTrack, SavedDuration), 4);
}

TEST_F(SoundFM, NoteWithoutDurationKeepsTheLastOneAndLeavesTheNextByte) {
  u32 data = fm_track({0xB9, 0x02, 0xBB, 0xBD, 0x01});
  tick_track();
  tick_track();
  EXPECT_EQ(tick_track(), cat({{kKeyOff}, fm_freq(1, 0, word_of(0xBB)), {kKeyOn}}));
  EXPECT_EQ(rd32(kTrack + DataPtr), data + 3) << "0xBD is read again as the next item";
  EXPECT_EQ(field(kTrack, DurationTimeout), 2);
  tick_track();
  EXPECT_EQ(tick_track(), cat({{kKeyOff}, fm_freq(1, 0, word_of(0xBD)), {kKeyOn}}));
}

TEST_F(SoundFM, DurationsAreMultipliedByTheDividerModulo256) {
  struct Case {
    u8 divider, duration, ticks;
  } cases[] = {{1, 0x7F, 0x7F}, {3, 0x10, 48}, {3, 0x56, 2}, {0, 0x10, 0}, {2, 0x80, 0}};
  for (const Case& c : cases) {
    track(kTrack, 0x80, 0, 0, c.divider);
    m68k.A[5] = kTrack;
    m68k.D[5] = c.duration;
    m68k.D[1] = 0x1234;
    kit::call_routine(F_0D024A);
    EXPECT_EQ(field(kTrack, DurationTimeout), c.ticks) << int(c.divider) << " x " << int(c.duration);
    EXPECT_EQ(field(kTrack, SavedDuration), c.ticks);
    EXPECT_EQ(m68k.D[0] & 0xFF, c.ticks);
    EXPECT_EQ(m68k.D[1] & 0xFF, 0u);
  }
  // A product of 0 lasts 256 ticks.
  fm_track({0xB9, 0x10, 0xBB}, 0);
  tick_track();
  int quiet = 0;
  while (tick_track().empty() && quiet < 300) quiet++;
  EXPECT_EQ(quiet, 255);
}

TEST_F(SoundFM, TieKeepsTheNoteRunningButStillKeysOn) {
  fm_track({0xE8, 0x05, 0xF0, 0x05, 0x01, 0x02, 0x04, 0xB9, 0x02, 0xE7, 0xBB, 0x02, 0xBD, 0x02});
  tick_track();
  EXPECT_EQ(field(kTrack, NoteFillTimeout), 5);
  EXPECT_EQ(field(kTrack, ModWait), 5);
  tick_track();
  EXPECT_EQ(field(kTrack, NoteFillTimeout), 4);
  EXPECT_EQ(field(kTrack, ModWait), 4);
  wr8(kTrack + VolEnvIndex, 3);
  wr8(kTrack + ModEnvScale, 2);
  // The tied note: no key off, the note fill, envelope positions and
  // modulation go on; the new frequency and a key on are written.
  EXPECT_EQ(tick_track(), cat({fm_freq(1, 0, word_of(0xBB)), {kKeyOn}}));
  EXPECT_EQ(field(kTrack, NoteFillTimeout), 4);
  EXPECT_EQ(field(kTrack, ModWait), 4);
  EXPECT_EQ(field(kTrack, VolEnvIndex), 3);
  EXPECT_EQ(field(kTrack, ModEnvScale), 2);
  EXPECT_TRUE(bit(kTrack, NoAttack));
  // The next attacked note starts them all again.
  wr8(kTrack + ModEnvIndex, 4);
  tick_track();
  EXPECT_EQ(tick_track(), cat({{kKeyOff}, fm_freq(1, 0, word_of(0xBD)), {kKeyOn}}));
  EXPECT_EQ(field(kTrack, NoteFillTimeout), 5);
  EXPECT_EQ(field(kTrack, ModWait), 5);
  EXPECT_EQ(field(kTrack, VolEnvIndex), 0);
  EXPECT_EQ(field(kTrack, ModEnvIndex), 0);
  EXPECT_EQ(field(kTrack, ModEnvScale), 0);
  EXPECT_FALSE(bit(kTrack, NoAttack));
}

TEST_F(SoundFM, NoteFillCutsTheNote) {
  // Fill 1: the note is cut on the first tick after its attack.
  fm_track({0xE8, 0x01, 0xB9, 0x04, 0xBB});
  tick_track();
  EXPECT_EQ(tick_track(), Ops{kKeyOff});
  EXPECT_TRUE(bit(kTrack, Resting));
  EXPECT_EQ(tick_track(), Ops{});
  EXPECT_EQ(tick_track(), Ops{});
  EXPECT_EQ(tick_track(), cat({{kKeyOff}, fm_freq(1, 0, word_of(0xBB)), {kKeyOn}}))
      << "the next note attacks as usual";

  // Fill 0: never cut.
  fm_track({0xB9, 0x04, 0xBB});
  tick_track();
  for (int i = 0; i < 3; i++) EXPECT_EQ(tick_track(), Ops{});
  EXPECT_FALSE(bit(kTrack, Resting));
}

TEST_F(SoundFM, NoteIndexWrapsAndTheOctaveBecomesTheBlock) {
  struct Case {
    u8 note, transpose;
    u16 word;
  } cases[] = {
      {0x81, 0x00, (u16)(fm_fnum(1))},
      {0xB9, 0x00, (u16)(fm_fnum(9) | 4 << 11)},
      {0xB9, 0xFE, (u16)(fm_fnum(7) | 4 << 11)},
      {0xDF, 0x20, (u16)(fm_fnum(7) | 2 << 11)},  // index 127: octave 10, block 2
  };
  for (const Case& c : cases) {
    track(kTrack, 0x80, 0, 0);
    wr8(kTrack + Transpose, c.transpose);
    m68k.A[5] = kTrack;
    m68k.D[5] = c.note;
    kit::call_routine(F_0D0218);
    EXPECT_EQ(m68k.D[6] & 0xFFFF, c.word) << std::hex << int(c.note);
    EXPECT_EQ(rd16(kTrack + Freq), c.word);
    EXPECT_EQ(m68k.A[0], FMFreqTable);
  }
}

TEST_F(SoundFM, FM3InSpecialModeWritesEachOperatorsFrequency) {
  wr8(Sound_Vars::Address + Sound_Vars::FM3SpecialMode, 0x80);
  kit::ram_words(Sound_Vars::Address + Sound_Vars::FM3MusicOffsets, {0x0000, 0x0010, 0xFFFF, 0x0100});
  kit::ram_words(Sound_Vars::Address + Sound_Vars::FM3EffectOffsets, {0x0001, 0x0002, 0x0003, 0x0004});
  const u16 w = word_of(0xB9);
  auto pairs = [&](std::initializer_list<u16> offsets) {
    const u8 regs[8] = {0xA6, 0xA2, 0xAC, 0xA8, 0xAD, 0xA9, 0xAE, 0xAA};
    Ops out;
    int i = 0;
    for (u16 o : offsets) {
      u16 v = (u16)(w + o);
      out.push_back(ym1(regs[2 * i], v >> 8));
      out.push_back(ym1(regs[2 * i + 1], v & 0xFF));
      i++;
    }
    return out;
  };
  fm_track({0xB9, 0x02}, 1, 2);
  EXPECT_EQ(tick_track(), cat({{ym1(0x28, 0x02)}, pairs({0x0000, 0x0010, 0xFFFF, 0x0100}),
                               {ym1(0x28, 0xF2)}}));
  // Effect tracks take the effect offsets.
  wr8(Sound_Vars::Address + Sound_Vars::UpdatePhase, 0x80);
  fm_track({0xB9, 0x02}, 1, 2);
  EXPECT_EQ(tick_track(), cat({{ym1(0x28, 0x02)}, pairs({1, 2, 3, 4}), {ym1(0x28, 0xF2)}}));
  // Any other channel writes its frequency as usual.
  fm_track({0xB9, 0x02}, 1, 1);
  EXPECT_EQ(tick_track(), cat({{ym1(0x28, 0x01)}, fm_freq(1, 1, w), {ym1(0x28, 0xF1)}}));
}

TEST_F(SoundFM, ATakenChannelStepsInSilence) {
  u32 data = fm_track({0xE8, 0x01, 0xB9, 0x02, 0x80, 0x02, 0xBB, 0x03});
  sound_bset(kTrack, ChannelTaken);
  for (int i = 0; i < 5; i++) EXPECT_EQ(tick_track(), Ops{}) << i;
  EXPECT_EQ(rd32(kTrack + DataPtr), data + 8) << "the data advances at the normal rate";
  EXPECT_EQ(rd16(kTrack + Freq), word_of(0xBB));
}

TEST_F(SoundFM, PartTwoChannelsKeyWithTheirCode) {
  fm_track({0xB9, 0x02}, 1, 5);
  EXPECT_EQ(tick_track(), cat({{ym1(0x28, 0x05)}, fm_freq(2, 1, word_of(0xB9)), {ym1(0x28, 0xF5)}}));
}

}  // namespace
