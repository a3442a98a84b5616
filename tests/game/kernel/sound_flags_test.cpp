// Coordination flags: what each does to the track, the work area and the
// chips, the flow of the track data (jumps, loops, calls), the stop flag's
// hand-back of effect channels, and the routines labelled after flags that
// the dispatch does not reach.
#include "tests/game/kernel/sound_fixture.h"

namespace {
using namespace sndtest;
using namespace Sound_Track;

constexpr u32 kTrack = sound_music_track(2);  // FM channel 0
constexpr u32 kPSGTrack = sound_music_track(8);
constexpr u32 V = Sound_Vars::Address;

class SoundFlags : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    attach_only();
  }
  // Runs one flag on track t with its bytes (flag first) from the cartridge;
  // returns how many parameter bytes it consumed.
  int run_flag(u32 t, const Bytes& bytes) {
    u32 at = cart.put(bytes);
    m68k.A[4] = at + 1;
    m68k.A[5] = t;
    m68k.A[6] = V;
    m68k.D[5] = bytes[0];
    m68k.D[7] = 0x7777;
    kit::call_routine(F_0D102E);
    EXPECT_EQ(m68k.A[5], t);
    EXPECT_EQ(m68k.A[6], V);
    EXPECT_EQ(m68k.D[7], 0x7777u);
    return (int)(m68k.A[4] - at - 1);
  }
};

TEST_F(SoundFlags, EachFlagSetsItsCellsAndConsumesItsParameters) {
  Voice v = make_voice(0x07, {0, 0, 0, 0});
  u32 voices = cart.voice_table({v});
  struct Case {
    const char* what;
    u8 channel;
    Bytes bytes;
    int consumed;
    std::vector<std::pair<u32, u8>> cells;  // address, value afterwards
    Ops chip;
  } cases[] = {
      {"E0 pan, FM", 0, {0xE0, 0x40}, 1, {{kTrack + PanAmsFms, 0x77}}, {ym1(0xB4, 0x77)}},
      {"E0 pan, PSG: skipped", 0x80, {0xE0, 0x40}, 1, {{kTrack + PanAmsFms, 0xF7}}, {}},
      {"E1 detune", 0, {0xE1, 0xFD}, 1, {{kTrack + Detune, 0xFD}}, {}},
      {"E2 comm byte", 0, {0xE2, 0x42}, 1, {{V + Sound_Vars::CommByte, 0x42}}, {}},
      {"E3 mailbox", 0, {0xE3, 0x81}, 1, {}, {z80(0x1F01, 0x81)}},
      {"E4 mailbox", 0, {0xE4, 0x11}, 1, {}, {z80(0x1F05, 0x11)}},
      {"E5 volume, PSG: first byte", 0x80, {0xE5, 0x02, 0x30}, 2, {{kTrack + Volume, 0x07}}, {}},
      {"E5 volume, FM: second byte", 0, {0xE5, 0x02, 0x0B}, 2, {{kTrack + Volume, 0x10}},
       {ym1(0x40, 0x10), ym1(0x48, 0x10), ym1(0x44, 0x10), ym1(0x4C, 0x10)}},
      {"E6 FM volume", 0, {0xE6, 0xFF}, 1, {{kTrack + Volume, 0x04}},
       {ym1(0x40, 0x04), ym1(0x48, 0x04), ym1(0x44, 0x04), ym1(0x4C, 0x04)}},
      {"E7 tie", 0, {0xE7}, 0, {{kTrack + Status, 0x90}}, {}},
      {"E8 note fill", 0, {0xE8, 0x06}, 1, {{kTrack + NoteFill, 6}, {kTrack + NoteFillTimeout, 6}}, {}},
      {"EA tempo", 0, {0xEA, 0x03}, 1, {{V + Sound_Vars::Tempo, 3}, {V + Sound_Vars::TempoTimeout, 3}}, {}},
      {"EB sound request", 0, {0xEB, 0xB7}, 1, {{V + Sound_Vars::Sound_Queue, 0xB7}}, {}},
      {"EC PSG volume", 0x80, {0xEC, 0x03}, 1, {{kTrack + Volume, 0x08}}, {}},
      {"ED mailbox", 0, {0xED, 0x40}, 1, {}, {z80(0x1F04, 0x40)}},
      {"EE DAC sample", 0, {0xEE, 0x0C}, 1, {{V + Sound_Vars::DACSample, 0x0C}}, {z80(0x1F00, 0x0C)}},
      {"F0 modulation", 0, {0xF0, 0x02, 0x03, 0xFC, 0x09}, 4,
       {{kTrack + ModControl, 0x80}, {kTrack + ModWait, 2}, {kTrack + ModSpeed, 3},
        {kTrack + ModDelta, 0xFC}, {kTrack + ModSteps, 4}},
       {}},
      {"F1 mod control, PSG: first byte", 0x80, {0xF1, 0x81, 0x02}, 2, {{kTrack + ModControl, 0x81}}, {}},
      {"F1 mod control, FM: second byte", 0, {0xF1, 0x81, 0x02}, 2, {{kTrack + ModControl, 0x02}}, {}},
      {"F3 noise", 0xC0, {0xF3, 0xE7}, 1, {{kTrack + Channel, 0xE0}, {kTrack + NoiseMode, 0xE7}}, {psg(0xE7)}},
      {"F4 mod control", 0, {0xF4, 0x85}, 1, {{kTrack + ModControl, 0x85}}, {}},
      {"F5 volume envelope", 0x80, {0xF5, 0x04}, 1, {{kTrack + VolEnv, 4}}, {}},
      {"FA mailbox", 0, {0xFA, 0x22}, 1, {}, {z80(0x1F06, 0x22)}},
      {"FB transpose", 0, {0xFB, 0xF4}, 1, {{kTrack + Transpose, 0xF6}}, {}},
      {"FC mailbox", 0, {0xFC, 0x33}, 1, {}, {z80(0x1F03, 0x33)}},
      {"FD DAC note mode", 0, {0xFD, 0x01}, 1, {{V + Sound_Vars::DACNoteMode, 1}}, {}},
      {"FF 00 0: pan animation off", 0, {0xFF, 0x00, 0x00}, 2, {{kTrack + PanAnimMode, 0}}, {}},
      {"FF 00 m: pan animation", 0, {0xFF, 0x00, 0x02, 0x03, 0x01, 0x04, 0x05}, 6,
       {{kTrack + PanAnimMode, 2}, {kTrack + PanAnimTable, 3}, {kTrack + PanAnimPos, 1},
        {kTrack + PanAnimLast, 4}, {kTrack + PanAnimDelay, 5}, {kTrack + PanAnimCounter, 5}},
       {}},
      {"FF with another sub-flag: two bytes, nothing done", 0, {0xFF, 0x01, 0x02}, 1, {}, {}},
  };
  for (const Case& c : cases) {
    track(kTrack, 0x80, c.channel, 0);
    wr8(kTrack + PanAmsFms, 0xF7);
    wr8(kTrack + Volume, 5);
    wr8(kTrack + Transpose, 2);
    wr8(kTrack + FeedbackAlgorithm, 7);
    wr32(V + Sound_Vars::MusicVoicePtr, voices);
    kit::RamSnapshot before;
    EXPECT_EQ(run_flag(kTrack, c.bytes), c.consumed) << c.what;
    for (auto [addr, value] : c.cells) EXPECT_EQ(rd8(addr), value) << c.what << " at " << std::hex << addr;
    EXPECT_EQ(take(), c.chip) << c.what;
    if (c.cells.empty()) {
      EXPECT_TRUE(before.changed_only_within(kit::kTestStack - 0x100, kit::kTestStack))
          << c.what << " changed RAM";
    }
  }
}

TEST_F(SoundFlags, ChipWritesOfFlagsAreHeldAndSkipATakenChannel) {
  track(kTrack, 0x84, 0xC0, 0);
  run_flag(kTrack, {0xF3, 0xE5});
  EXPECT_EQ(field(kTrack, NoiseMode), 0xE5);
  EXPECT_EQ(take(), Ops{}) << "no noise mode write while an effect holds the channel";
  track(kTrack, 0x84, 0, 0);
  run_flag(kTrack, {0xE0, 0x80});
  EXPECT_EQ(field(kTrack, PanAmsFms), 0x80);
  EXPECT_EQ(take(), Ops{});
  track(kTrack, 0x80, 0, 0);
  run_flag(kTrack, {0xE3, 0x01});
  EXPECT_EQ(take(true), (Ops{"bus+", z80(0x1F01, 1), "bus-"}));
}

TEST_F(SoundFlags, VoiceFlagLoadsFromThePhasesTableUnlessTheChannelIsTaken) {
  u32 song = cart.voice_table({make_voice(0x01, {}), make_voice(0x02, {})});
  u32 effect = cart.voice_table({make_voice(0x11, {}), make_voice(0x12, {})});
  u32 special = cart.voice_table({make_voice(0x21, {}), make_voice(0x22, {})});
  wr32(V + Sound_Vars::MusicVoicePtr, song);
  wr32(V + Sound_Vars::SpecialVoicePtr, special);
  struct Case {
    u8 phase, status;
    Ops first;
  } cases[] = {{0x00, 0x80, {ym1(0xB0, 0x02)}},
               {0x80, 0x80, {ym1(0xB0, 0x12)}},
               {0x40, 0x80, {ym1(0xB0, 0x22)}},
               {0x00, 0x84, {}}};
  for (const Case& c : cases) {
    track(kTrack, c.status, 0, 0);
    wr32(kTrack + EffectVoicePtr, effect);
    wr8(V + Sound_Vars::UpdatePhase, c.phase);
    run_flag(kTrack, {0xEF, 0x01});
    EXPECT_EQ(field(kTrack, VoiceIndex), 1);
    Ops ops = take();
    EXPECT_EQ(ops.size(), c.first.empty() ? 0u : 26u);
    if (!c.first.empty()) {
      EXPECT_EQ(ops.front(), c.first.front());
    }
  }
}

TEST_F(SoundFlags, LfoFlagSendsTheLoadedVoicesBytesWithAmplitudeModulation) {
  // The voice's AM/D1R bytes for registers 0x60, 0x68, 0x64, 0x6C are its
  // bytes 9-12: 0x18, 0x19, 0x1A, 0x1B.
  u32 voices = cart.voice_table({make_voice(0x07, {}), make_voice(0x07, {})});
  wr32(V + Sound_Vars::MusicVoicePtr, voices);
  track(kTrack, 0x80, 1, 0);
  wr8(kTrack + VoiceIndex, 1);
  wr8(kTrack + PanAmsFms, 0xFF);
  EXPECT_EQ(run_flag(kTrack, {0xE9, 0xA0, 0x33}), 2);
  EXPECT_EQ(take(), (Ops{ym1(0x61, 0x98), ym1(0x65, 0x9A), ym1(0x22, 0xA0), ym1(0xB5, 0xF3)}));
  EXPECT_EQ(field(kTrack, PanAmsFms), 0xF3);

  // Without a voice table nothing is sent to the operators.
  wr32(V + Sound_Vars::MusicVoicePtr, 0);
  run_flag(kTrack, {0xE9, 0xF0, 0x00});
  EXPECT_EQ(take(), (Ops{ym1(0x22, 0xF0), ym1(0xB5, 0xC0)}));
}

TEST_F(SoundFlags, FM3SpecialModeTakesOffsetsForMusicOrEffects) {
  track(kTrack, 0x80, 2, 0);
  run_flag(kTrack, {0xFE, 0x01, 0x04, 0x00, 0x03});
  EXPECT_EQ(take(), Ops{ym1(0x27, 0x40)});
  EXPECT_EQ(kit::ram_read(V + Sound_Vars::FM3MusicOffsets, 8),
            (Bytes{0x00, 0x10, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xF0}));
  EXPECT_EQ(cell(Sound_Vars::FM3SpecialMode), 0x80);

  wr8(V + Sound_Vars::FM3SpecialMode, 0);
  wr8(V + Sound_Vars::UpdatePhase, 0x80);
  run_flag(kTrack, {0xFE, 0x02, 0x02, 0x01, 0x01});
  EXPECT_EQ(kit::ram_read(V + Sound_Vars::FM3EffectOffsets, 8),
            (Bytes{0x00, 0x20, 0x00, 0x20, 0x00, 0x10, 0x00, 0x10}));
  EXPECT_EQ(cell(Sound_Vars::FM3SpecialMode), 0) << "an effect leaves the mode alone";
}

TEST_F(SoundFlags, JumpsCountFromTheOffsetsLowByte) {
  struct Case {
    u16 offset;
    int from_high_byte;
  } cases[] = {{0x0001, 2}, {0xFFFF, 0}, {0x0010, 17}, {0xFFF0, -15}};
  for (const Case& c : cases) {
    track(kTrack, 0x80, 0, 0);
    u32 at = cart.put({0xF6, (u8)(c.offset >> 8), (u8)c.offset});
    m68k.A[4] = at + 1;
    m68k.A[5] = kTrack;
    m68k.D[5] = 0xF6;
    kit::call_routine(F_0D102E);
    EXPECT_EQ((s32)(m68k.A[4] - (at + 1)), c.from_high_byte) << std::hex << c.offset;
  }
}

TEST_F(SoundFlags, LoopCountersRunDownToZero) {
  // Each pass through the loop flag: true when it jumped back.
  track(kTrack, 0x80, 0, 0);
  u32 at = cart.put({0xF7, 0x03, 0x00, 0xFF, 0xF0});
  auto pass = [&](u8 count) {
    cart.b(at + 2, {count});
    m68k.A[4] = at + 1;
    m68k.A[5] = kTrack;
    m68k.D[5] = 0xF7;
    kit::call_routine(F_0D102E);
    return m68k.A[4] != at + 5;
  };
  struct Case {
    u8 count;
    int jumps;
  } cases[] = {{1, 0}, {3, 2}, {0, 255}};
  for (const Case& c : cases) {
    int jumps = 0;
    while (jumps < 1000 && pass(c.count)) jumps++;
    EXPECT_EQ(jumps, c.jumps) << int(c.count);
    EXPECT_EQ(field(kTrack, LoopCounters + 3), 0) << "the counter is free again";
  }
  // A running counter is not loaded again.
  wr8(kTrack + LoopCounters + 3, 2);
  EXPECT_TRUE(pass(9));
  EXPECT_FALSE(pass(9));
}

TEST_F(SoundFlags, CallsNestInTheRecordAndReturnAfterTheirOffset) {
  track(kTrack, 0x80, 0, 0);
  u32 at = cart.put({0xF8, 0x00, 0x10, 0xF8, 0x00, 0x20});
  m68k.A[5] = kTrack;
  m68k.A[4] = at + 1;
  m68k.D[5] = 0xF8;
  kit::call_routine(F_0D102E);
  EXPECT_EQ(m68k.A[4], at + 2 + 0x10);
  EXPECT_EQ(field(kTrack, ReturnStackPointer), 0x2C);
  EXPECT_EQ(rd32(kTrack + 0x2C), at + 1);
  m68k.A[4] = at + 4;
  m68k.D[5] = 0xF8;
  kit::call_routine(F_0D102E);
  EXPECT_EQ(field(kTrack, ReturnStackPointer), 0x28);
  EXPECT_EQ(rd32(kTrack + 0x28), at + 4);
  for (u32 expect : {at + 6, at + 3}) {
    m68k.D[5] = 0xF9;
    kit::call_routine(F_0D102E);
    EXPECT_EQ(m68k.A[4], expect);
  }
  EXPECT_EQ(field(kTrack, ReturnStackPointer), 0x30);
}

TEST_F(SoundFlags, TrackDataWithCallsAndLoopsPlaysInOrder) {
  // main: call sub; note BB; loop 0 twice back to the start; stop.
  // sub: note B9; return.
  u32 main = cart.put({0xF8, 0x00, 0x0B,         // +0: call +2+0x0B = +0x0D
                       0xBB, 0x01,               // +3
                       0xF7, 0x00, 0x02, 0xFF, 0xF7,  // +5: loop back to +9-9 = +0
                       0xF2,                     // +10
                       0x00, 0x00,               // +11
                       0xB9, 0x01, 0xF9});       // +13: sub
  track(kTrack, 0x80, 0, main);
  std::vector<u16> notes;
  for (int i = 0; i < 6 && bit(kTrack, Playing); i++) {
    step(F_0D01B8, kTrack);
    if (bit(kTrack, Playing)) notes.push_back(rd16(kTrack + Freq));
  }
  u16 b9 = (u16)(fm_fnum(9) | 4 << 11), bb = (u16)(fm_fnum(11) | 4 << 11);
  EXPECT_EQ(notes, (std::vector<u16>{b9, bb, b9, bb}));
  EXPECT_FALSE(bit(kTrack, Playing));
  EXPECT_EQ(take().back(), ym1(0x28, 0x00)) << "the stop keys the channel off";
}

// ---- the stop flag -----------------------------------------------------------------
class SoundStopFlag : public SoundFlags {
 protected:
  u32 song_voices = 0, special_voices = 0;
  void SetUp() override {
    SoundFlags::SetUp();
    song_voices = cart.voice_table({make_voice(0x01, {}), make_voice(0x02, {})});
    special_voices = cart.voice_table({make_voice(0x31, {}), make_voice(0x32, {})});
    wr32(V + Sound_Vars::MusicVoicePtr, song_voices);
    wr32(V + Sound_Vars::SpecialVoicePtr, special_voices);
    wr8(V + Sound_Vars::EffectPriority, 0x30);
  }
  // Runs an effect track (phase 0x80) on channel ch whose data is 0xF2.
  void stop_effect(u32 t, u8 ch) {
    track(t, 0x80, ch, cart.put({0xF2}));
    wr8(V + Sound_Vars::UpdatePhase, 0x80);
    step(ch & 0x80 ? F_0D0DFA : F_0D01B8, t);
  }
  static void receiver(u32 t, u8 status, u8 ch) {
    track(t, status, ch, 0);
    wr8(t + VoiceIndex, 1);
    wr8(t + NoiseMode, 0xE4);
  }
};

TEST_F(SoundStopFlag, MusicTrackOnlyFallsSilent) {
  wr8(V + Sound_Vars::FM3SpecialMode, 0x80);
  track(kTrack, 0x80, 1, cart.put({0xF2, 0xB9}));
  step(F_0D01B8, kTrack);
  EXPECT_EQ(take(), Ops{ym1(0x28, 0x01)});
  EXPECT_EQ(field(kTrack, Status), 0x00);
  EXPECT_EQ(cell(Sound_Vars::EffectPriority), 0x30);
  EXPECT_EQ(cell(Sound_Vars::FM3SpecialMode), 0x80);

  track(kPSGTrack, 0x90, 0xA0, cart.put({0xF2}));
  step(F_0D0DFA, kPSGTrack);
  EXPECT_EQ(take(), Ops{psg(0xBF)});
  EXPECT_EQ(field(kPSGTrack, Status), 0x00) << "Playing and NoAttack cleared";
}

TEST_F(SoundStopFlag, FMEffectHandsItsChannelBack) {
  struct Case {
    const char* what;
    u8 channel;
    bool special_plays, music_plays;
    u32 receiver;
    u8 voice_alg;  // 0: no voice loaded
  } cases[] = {
      {"channel 4 to the waiting special track", 4, true, true, 0xFF5340, 0x32},
      {"channel 4 to music slot 5", 4, false, true, 0xFF5100, 0x02},
      {"channel 5 to music slot 6", 5, false, true, 0xFF5130, 0x02},
      {"channel 5, music slot 6 not playing: nothing", 5, false, false, 0xFF5130, 0},
  };
  for (const Case& c : cases) {
    receiver(0xFF5340, c.special_plays ? 0x84 : 0x04, 4);
    receiver(0xFF5100, c.music_plays ? 0x84 : 0x04, 4);
    receiver(0xFF5130, c.music_plays ? 0x84 : 0x04, 5);
    u32 effect = c.channel == 4 ? 0xFF5250 : 0xFF5280;
    stop_effect(effect, c.channel);
    Ops ops = take();
    EXPECT_EQ(field(effect, Status), 0) << c.what;
    EXPECT_EQ(cell(Sound_Vars::EffectPriority), 0) << c.what;
    EXPECT_EQ(ops.front(), ym1(0x28, c.channel)) << c.what;
    if (c.voice_alg) {
      EXPECT_EQ(field(c.receiver, Status), 0x82) << c.what;
      ASSERT_EQ(ops.size(), 27u) << c.what;
      EXPECT_EQ(ops[1], ym2(0xB0 + (c.channel & 3), c.voice_alg)) << c.what;
    } else {
      EXPECT_EQ(field(c.receiver, Status), 0x04) << c.what << ": status unchanged";
      EXPECT_EQ(ops.size(), 1u) << c.what;
    }
  }
}

TEST_F(SoundStopFlag, FM3EffectResetsTheModeUnlessTheMusicUsesIt) {
  receiver(0xFF50D0, 0x04, 2);
  stop_effect(0xFF5220, 2);
  EXPECT_EQ(take(), (Ops{ym1(0x28, 0x02), ym1(0x27, 0x00)}));
  wr8(V + Sound_Vars::FM3SpecialMode, 0x80);
  stop_effect(0xFF5220, 2);
  EXPECT_EQ(take(), (Ops{ym1(0x28, 0x02)}));
}

TEST_F(SoundStopFlag, PSGEffectHandsItsChannelBackEvenToAStoppedTrack) {
  struct Case {
    const char* what;
    u8 channel;
    bool special_plays;
    u32 receiver;
    u8 receiver_channel;
    Ops ops;
  } cases[] = {
      {"tone 3 to the waiting special track", 0xC0, true, 0xFF5370, 0xC0, {psg(0xDF)}},
      {"tone 3 to music slot 10", 0xC0, false, 0xFF51F0, 0xC0, {psg(0xDF)}},
      {"tone 2 to music slot 9, though it does not play", 0xA0, true, 0xFF51C0, 0xA0, {psg(0xBF)}},
      {"noise: the receiver's noise mode again", 0xE0, false, 0xFF51F0, 0xE0, {psg(0xFF), psg(0xE4)}},
  };
  for (const Case& c : cases) {
    receiver(0xFF5370, c.special_plays ? 0x84 : 0x04, 0xC0);
    receiver(0xFF51C0, 0x04, 0xA0);
    receiver(0xFF51F0, 0x84, c.receiver_channel);
    u32 effect = c.channel == 0xA0 ? 0xFF52E0 : 0xFF5310;
    stop_effect(effect, c.channel);
    EXPECT_EQ(take(), c.ops) << c.what;
    EXPECT_EQ(field(c.receiver, Status) & 0x06, 0x02) << c.what << ": given back, resting";
    EXPECT_EQ(cell(Sound_Vars::EffectPriority), 0) << c.what;
  }
}

// ---- routines labelled after flags, which nothing reaches ------------------------
TEST_F(SoundFlags, LabelledRoutinesOutsideTheDispatch) {
  track(kTrack, 0x80, 1, 0);
  u32 at = cart.put({0xB4, 0x40});
  m68k.A[4] = at;
  m68k.A[5] = kTrack;
  kit::call_routine(F_0D11F2);  // cfED_FMChnWrite
  EXPECT_EQ(take(), Ops{ym1(0xB5, 0x40)});
  EXPECT_EQ(m68k.A[4], at + 2);

  kit::call_routine(F_0D14B4);  // cfFC_ModulatOn
  EXPECT_EQ(field(kTrack, ModControl), 0x80);
  kit::call_routine(F_0D14D2);  // cfFD_ModulatOff
  EXPECT_EQ(field(kTrack, ModControl), 0x00);

  // cfE3_SilenceTrk mutes the channel and then stops the track as 0xF2,
  // ending the tick of the track routine that read it.
  const u32 tick_ret = 0x00ABCD00;
  u32 sp = m68k.A[7];
  PUSH32(tick_ret);
  PUSH32(RA_IN(0x0D01B8));
  PUSH32(RA_IN(0x0D01E2));
  F_0D111A();
  EXPECT_EQ(m68k.A[7], sp);
  EXPECT_EQ(m68k_last_ret, tick_ret);
  Ops ops = take();
  ASSERT_EQ(ops.size(), 9u);
  EXPECT_EQ(ops.front(), ym1(0x41, 0x7F));
  EXPECT_EQ(ops.back(), ym1(0x28, 0x01));
  EXPECT_FALSE(bit(kTrack, Playing));
}

}  // namespace
