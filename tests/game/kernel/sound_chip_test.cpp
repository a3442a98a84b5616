// The sound driver's YM2612 access: the Z80 bus protocol, the busy waits,
// part I and part II and channel registers, voice loading with the track
// volume, volume refresh and channel muting.
#include "tests/game/kernel/sound_fixture.h"

namespace {
using namespace sndtest;
using namespace Sound_Track;

class SoundChip : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    attach_only();
  }
};

// A bus tap that keeps the YM busy and the sample player's busy flag set
// for the first few polls, and logs every access.
struct BusyScript {
  static inline int ym_busy_reads = 0, z80_busy_reads = 0;
  static inline std::vector<kit::BusEvent> events;
  static void read(u32 addr, int size, u32* value) {
    if (addr == YM_Port && ym_busy_reads > 0) ym_busy_reads--, *value = 0x80;
    if (addr == Z80_BusyFlag && z80_busy_reads > 0) z80_busy_reads--, *value = 0x80;
    events.push_back(kit::BusEvent{'r', addr, size, *value});
  }
  static bool write(u32 addr, int size, u32 value) {
    events.push_back(kit::BusEvent{'w', addr, size, value});
    return true;
  }
};

TEST_F(SoundChip, TakingTheBusRequestsWaitsAndChecksThePlayer) {
  M68kState before = m68k;
  kit::call_routine(F_0D0D2C);
  EXPECT_EQ(bus->events, (std::vector<kit::BusEvent>{{'w', Z80_BusRequest, 2, 0x0100},
                                                     {'r', Z80_BusRequest, 1, 0x00},
                                                     {'r', Z80_BusyFlag, 1, 0x00}}));
  kit::expect_regs_kept(before, "");
}

TEST_F(SoundChip, BusyWaitsRetryUntilThePlayerAndTheChipAreReady) {
  bus.reset();
  const BusTap tap{BusyScript::read, BusyScript::write};
  BusyScript::events.clear();
  BusyScript::z80_busy_reads = 2;
  BusyScript::ym_busy_reads = 3;
  bus_tap = &tap;
  m68k.D[0] = 0x22;
  m68k.D[1] = 0x08;
  kit::call_routine(F_0D0CCA);  // WriteFMI_Z
  bus_tap = nullptr;
  ChipLog log = decode(BusyScript::events);
  EXPECT_TRUE(log.faults.empty());
  // Two back-offs (request, grant, busy, release), then the hold.
  EXPECT_EQ(log.ops, (Ops{"bus+", "bus-", "bus+", "bus-", "bus+", ym1(0x22, 0x08), "bus-"}));
  EXPECT_EQ(log.busy_flag_polls, 3);
  EXPECT_EQ(log.ym_status_polls, 5) << "three busy reads, then one before each byte";
}

TEST_F(SoundChip, PartOneAndPartTwoWritesPollTheStatusAtPartOne) {
  for (bool part2 : {false, true}) {
    bus->clear();
    m68k.D[0] = 0xAB00 | 0x28;
    m68k.D[1] = 0xCD00 | 0xF1;
    M68kState before = m68k;
    kit::call_routine(part2 ? F_0D0D0E : F_0D0CE8);
    u32 reg = part2 ? YM_Port + 2 : YM_Port;
    EXPECT_EQ(bus->events, (std::vector<kit::BusEvent>{{'r', YM_Port, 1, 0},
                                                       {'w', reg, 1, 0x28},
                                                       {'r', YM_Port, 1, 0},
                                                       {'w', reg + 1, 1, 0xF1}}));
    EXPECT_EQ(m68k.A[0], YM_Port);
    kit::expect_regs_kept(before, "a0");
  }
}

TEST_F(SoundChip, ChannelWritesPickThePartAndAddTheChannel) {
  struct Case {
    u8 channel;
    std::string write;
  } cases[] = {{0, ym1(0xA4, 0x12)}, {1, ym1(0xA5, 0x12)}, {2, ym1(0xA6, 0x12)},
               {4, ym2(0xA4, 0x12)}, {5, ym2(0xA5, 0x12)}, {6, ym2(0xA6, 0x12)}};
  for (const Case& c : cases) {
    track(0xFF5100, 0x80, c.channel, 0);
    m68k.A[5] = 0xFF5100;
    m68k.D[0] = 0xA4;
    m68k.D[1] = 0x12;
    m68k.D[2] = 0x55555555;
    wr16(Z80_BusRequest, 0x0100);  // the caller holds the bus
    kit::call_routine(F_0D0CDC);
    release_z80_bus();
    EXPECT_EQ(take(), Ops{c.write}) << int(c.channel);
    EXPECT_EQ(m68k.D[0] & 0xFF, 0xA4u + (c.channel & 3)) << "D0 holds the register written";
    EXPECT_EQ(m68k.D[2], c.channel & 4 ? 0x55555500u | (c.channel & 3) : 0x55555555u);
  }
}

TEST_F(SoundChip, ChannelWriteUnderItsOwnHoldSkipsATakenChannel) {
  track(0xFF5100, 0x80, 4, 0);
  m68k.A[5] = 0xFF5100;
  m68k.D[0] = 0xB4;
  m68k.D[1] = 0x80;
  kit::call_routine(F_0D0CB2);
  EXPECT_EQ(take(true), (Ops{"bus+", ym2(0xB4, 0x80), "bus-"}));

  sound_bset(0xFF5100, ChannelTaken);
  m68k.D[0] = 0xB4;
  kit::call_routine(F_0D0CB2);
  EXPECT_TRUE(bus->events.empty()) << "not even the bus is taken";
}

// Voice table of three voices; the third has algorithm 4 (carriers op 2
// and op 4) and a carrier level that passes 255 with the track volume.
TEST_F(SoundChip, VoiceLoadSendsTheRecordWithTheVolumeOnTheCarriers) {
  Voice v0 = make_voice(0x07, {0x01, 0x02, 0x03, 0x04});
  Voice v2 = make_voice(0x3C, {0x20, 0xF8, 0x22, 0x23});
  Voice filler;
  filler.fill(0xEE);
  u32 table = cart.voice_table({v0, filler, v2});
  track(0xFF5130, 0x80, 5, 0);
  wr8(0xFF5130 + Volume, 0x10);
  wr8(0xFF5130 + PanAmsFms, 0x87);
  m68k.A[5] = 0xFF5130;
  m68k.A[1] = table;
  m68k.D[0] = 2;
  m68k.D[6] = 0x6666;
  m68k.A[3] = 0x3333;
  M68kState before = m68k;
  kit::call_routine(F_0D1226);

  Ops want{"bus+", ym2(0xB1, 0x3C)};
  for (int i = 0; i < 20; i++) want.push_back(ym2(kVoiceRegs[i] + 1, 0x10 + i));
  want.push_back(ym2(0x41, 0x20));  // modulator: as it stands
  want.push_back(ym2(0x49, 0x08));  // carrier: 0xF8 + 0x10, modulo 256
  want.push_back(ym2(0x45, 0x22));
  want.push_back(ym2(0x4D, 0x33));  // carrier: 0x23 + 0x10
  want.push_back(ym2(0xB5, 0x87));
  want.push_back("bus-");
  EXPECT_EQ(take(true), want);
  EXPECT_EQ(field(0xFF5130, FeedbackAlgorithm), 0x3C);
  EXPECT_EQ(m68k.A[1], table + 3 * FMVoiceSize) << "left past the record";
  kit::expect_regs_kept(before, "d0 d1 d2 d3 d4 d5 a0 a1 a2");

  // Voice 0 is the table's first record.
  m68k.A[1] = table;
  m68k.D[0] = 0;
  kit::call_routine(F_0D1226);
  Ops got = take();
  EXPECT_EQ(got.front(), ym2(0xB1, 0x07));
  EXPECT_EQ(got[21], ym2(0x41, 0x11)) << "algorithm 7: every operator is a carrier";
  EXPECT_EQ(got[24], ym2(0x4D, 0x14));
}

TEST_F(SoundChip, VolumeRefreshWritesTheCarriersOfTheLoadedAlgorithm) {
  // The table is chosen by the tick's phase; the carriers by the algorithm
  // last loaded (FeedbackAlgorithm), not by the record's own byte 0.
  Voice song_voice = make_voice(0x07, {0x10, 0x11, 0x12, 0x13});
  Voice effect_voice = make_voice(0x07, {0x20, 0x21, 0x22, 0xF0});
  Voice special_voice = make_voice(0x07, {0x30, 0x31, 0x32, 0x33});
  Voice blank{};
  u32 song_table = cart.voice_table({blank, song_voice});
  u32 effect_table = cart.voice_table({blank, effect_voice});
  u32 special_table = cart.voice_table({blank, special_voice});
  wr32(Sound_Vars::Address + Sound_Vars::MusicVoicePtr, song_table);
  wr32(Sound_Vars::Address + Sound_Vars::SpecialVoicePtr, special_table);

  struct Case {
    const char* what;
    u8 phase, algorithm, volume, status;
    Ops want;
  } cases[] = {
      {"music, algorithm 4", 0x00, 4, 0x05, 0x80,
       {"bus+", ym1(0x48, 0x16), ym1(0x4C, 0x18), "bus-"}},
      {"music, algorithm 7", 0x00, 7, 0x05, 0x80,
       {"bus+", ym1(0x40, 0x15), ym1(0x48, 0x16), ym1(0x44, 0x17), ym1(0x4C, 0x18), "bus-"}},
      {"effect: its own table; a sum past 255 is not written", 0x80, 5, 0x20, 0x80,
       {"bus+", ym1(0x48, 0x41), ym1(0x44, 0x42), "bus-"}},
      {"special effect", 0x40, 0, 0x01, 0x80, {"bus+", ym1(0x4C, 0x34), "bus-"}},
      {"volume with bit 7 set: nothing", 0x00, 7, 0x80, 0x80, {}},
      {"channel taken: nothing", 0x00, 7, 0x05, 0x84, {}},
  };
  for (const Case& c : cases) {
    track(0xFF5070, c.status, 0, 0);
    wr32(0xFF5070 + EffectVoicePtr, effect_table);
    wr8(0xFF5070 + VoiceIndex, 1);
    wr8(0xFF5070 + FeedbackAlgorithm, c.algorithm);
    wr8(0xFF5070 + Volume, c.volume);
    wr8(Sound_Vars::Address + Sound_Vars::UpdatePhase, c.phase);
    m68k.A[5] = 0xFF5070;
    m68k.D[6] = 0x66;
    m68k.D[7] = 0x77;
    kit::call_routine(F_0D1298);
    EXPECT_EQ(take(true), c.want) << c.what;
    EXPECT_EQ(m68k.D[6], 0x66u);
    EXPECT_EQ(m68k.D[7], 0x77u);
  }
}

TEST_F(SoundChip, MutingAChannelSetsEveryOperatorSilentWithoutKeyOff) {
  track(0xFF50D0, 0x80, 2, 0);
  m68k.A[5] = 0xFF50D0;
  M68kState before = m68k;
  kit::call_routine(F_0D0B56);
  EXPECT_EQ(take(true), (Ops{"bus+", ym1(0x42, 0x7F), ym1(0x46, 0x7F), ym1(0x4A, 0x7F),
                             ym1(0x4E, 0x7F), ym1(0x82, 0x0F), ym1(0x86, 0x0F), ym1(0x8A, 0x0F),
                             ym1(0x8E, 0x0F), "bus-"}));
  kit::expect_regs_kept(before, "d0 d1 d2 d3 d4 a0");
}

}  // namespace
