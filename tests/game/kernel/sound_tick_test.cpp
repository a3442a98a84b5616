// The driver tick through the request queue: initialisation, the choice by
// priority, the start of songs, effects and special effects, the order in
// which tracks step, and fixture songs and effects played tick by tick.
#include "runtime/core/sound.h"
#include "tests/game/kernel/sound_fixture.h"

namespace {
using namespace sndtest;
using namespace Sound_Track;

constexpr u32 V = Sound_Vars::Address;

class SoundTick : public SoundTest {};

TEST_F(SoundTick, InitLoadsThePlayerPulsesTheResetAndStopsAll) {
  cart.attach();
  wr16(Z80_ResetLine, 0x0100);
  for (u32 a = 0xFF5000; a < 0xFF53D0; a++) wr8(a, 0xAA);
  kit::RecordingBus rec;
  m68k.D[2] = 0x2222;
  m68k.A[2] = 0x2222;
  M68kState before = m68k;
  kit::call_routine(F_0D0004);
  kit::expect_regs_kept(before, "d0 d1 a0 a1 a6");
  EXPECT_EQ(m68k.A[6], V);

  ChipLog log = decode(rec.events);
  EXPECT_TRUE(log.faults.empty());
  Ops want{"bus+"};
  for (u32 i = 0; i < Sound_Z80ProgramSize; i++) want.push_back(z80(i, rd8(Sound_Z80Program + i)));
  want.insert(want.end(), {"z80 reset", "z80 run", "bus-"});
  want.insert(want.end(), {"bus+", ym1(0x2B, 0x80), "bus-", "bus+", ym1(0x27, 0x00), "bus-", "bus+"});
  for (u32 c : {2u, 1u, 0u}) want.insert(want.end(), {ym1(0x28, c), ym1(0x28, c + 4)});
  for (u32 k = 0; k < 3; k++)
    for (u32 op = 0; op < 4; op++)
      want.insert(want.end(), {ym1(0x40 + 4 * op + k, 0x7F), ym2(0x40 + 4 * op + k, 0x7F)});
  want.insert(want.end(), {"bus-", psg(0x9F), psg(0xBF), psg(0xDF), psg(0xFF)});
  EXPECT_EQ(log.ops, want);
  for (u32 i = 0; i < Sound_Z80ProgramSize; i++)
    ASSERT_EQ(sound_68k_read(Z80_RAM + i), rd8(Sound_Z80Program + i)) << i;

  // The work area and the music and effect tracks read 0 but NextSoundID.
  for (u32 a = 0xFF5000; a < 0xFF5340; a++) ASSERT_EQ(rd8(a), a == 0xFF5009 ? 0x80 : 0) << std::hex << a;
}

TEST_F(SoundTick, QueueTakesTheRequestOfHighestPriority) {
  struct Case {
    const char* what;
    std::array<u8, 4> queue;
    std::vector<std::pair<u8, u8>> priorities;
    u8 effect_priority;
    u8 next, effect_priority_after;
  } cases[] = {
      {"ties go to the later byte", {0xC0, 0, 0, 0xB0}, {{0xC0, 0x20}, {0xB0, 0x20}}, 0, 0xB0, 0x20},
      {"a higher priority wins", {0xB6, 0xB7, 0, 0}, {{0xB6, 0x30}, {0xB7, 0x20}}, 0, 0xB6, 0x30},
      {"below EffectPriority: dropped", {0xB6, 0, 0, 0}, {{0xB6, 0x10}}, 0x11, 0x80, 0x11},
      {"priority 0x80 or more: started, priority kept", {0x85, 0, 0, 0}, {{0x85, 0x90}}, 0x40, 0x85, 0x40},
      {"0xFF takes part", {0xB6, 0xFF, 0, 0}, {{0xB6, 0x20}, {0xFF, 0x20}}, 0, 0xFF, 0x20},
      {"bytes below 0x81 have no effect", {0x7F, 0x01, 0x80, 0}, {}, 0, 0x80, 0},
      {"a later byte must reach the running best", {0xB6, 0xB7, 0xB8, 0}, {{0xB6, 0x30}, {0xB7, 0x10}, {0xB8, 0x30}},
       0, 0xB8, 0x30},
  };
  attach_only();
  for (const Case& c : cases) {
    for (auto [id, p] : c.priorities) cart.priority(id, p);
    for (int i = 0; i < 4; i++) wr8(V + Sound_Vars::Sound_Queue + i, c.queue[i]);
    wr8(V + Sound_Vars::EffectPriority, c.effect_priority);
    wr8(V + Sound_Vars::NextSoundID, 0x80);
    kit::call_routine(F_0D05FA);
    EXPECT_EQ(cell(Sound_Vars::NextSoundID), c.next) << c.what;
    EXPECT_EQ(cell(Sound_Vars::EffectPriority), c.effect_priority_after) << c.what;
    EXPECT_EQ(rd32(V + Sound_Vars::Sound_Queue), 0u) << c.what << ": every byte is taken";
    for (auto [id, p] : c.priorities) cart.priority(id, 0x10);
  }
}

TEST_F(SoundTick, RequestsMapToTheirTableEntries) {
  Song quiet{};
  for (u32 id : {0x81u, 0xB4u}) {
    u32 header = cart.song(id, quiet);
    start();
    request((u8)id);
    tick();
    EXPECT_EQ(rd32(V + Sound_Vars::MusicVoicePtr), header + rd16(header)) << std::hex << id;
  }
  for (u32 id : {0xB5u, 0xF7u}) {
    cart.effect(id, Effect{1, {{0xA0, {0x80, 0x7F}, 0, 0, 0x80}}, {}});
    start();
    request((u8)id);
    tick();
    EXPECT_TRUE(bit(0xFF52E0, Playing)) << std::hex << id;
  }
  for (u32 id : {0xF8u, 0xFAu}) {
    u32 header = cart.effect(id, Effect{1, {{0xA0, {0x80, 0x7F}, 0, 0, 0x80}}, {}});
    start();
    request((u8)id);
    tick();
    EXPECT_EQ(rd32(V + Sound_Vars::SpecialVoicePtr), header + rd16(header)) << std::hex << id;
    EXPECT_TRUE(bit(0xFF5370, Playing)) << std::hex << id;
  }
}

TEST_F(SoundTick, SongStartFillsItsSlotsAndKeysEveryChannelOff) {
  Song s;
  s.divider = 3;
  s.tempo = 7;
  for (int i = 0; i < 5; i++) s.fm.push_back(Track{{0x80, 0x7F}, (u8)(i + 1), (u8)(0x10 + i)});
  u32 header = cart.song(0x90, s);
  start();
  wr8(V + Sound_Vars::EffectPriority, 0x33);
  wr8(V + Sound_Vars::NextSoundID, 0x90);
  kit::call_routine(F_0D0634);  // PlaySoundID, without the tick's track steps

  EXPECT_EQ(cell(Sound_Vars::EffectPriority), 0) << "StopSFX clears it";
  EXPECT_EQ(cell(Sound_Vars::NextSoundID), 0x80);
  EXPECT_EQ(cell(Sound_Vars::Tempo), 7);
  EXPECT_EQ(cell(Sound_Vars::TempoTimeout), 7);
  for (u32 n = 1; n <= 5; n++) {
    u32 t = sound_music_track(n);
    u32 data = header + rd16(header + 6 + 4 * (n - 1));
    EXPECT_EQ(kit::ram_read(t, 0x10),
              (Bytes{0x80, kSongFMChannels[n - 1], 3, 0, (u8)(data >> 24), (u8)(data >> 16),
                     (u8)(data >> 8), (u8)data, (u8)n, (u8)(0x0F + n), 0, 0, 0, 0x30, 1, 0}))
        << n;
    EXPECT_EQ(field(t, PanAmsFms), 0xC0);
  }
  for (u32 n = 6; n <= 10; n++)
    EXPECT_EQ(kit::ram_read(sound_music_track(n), 0x30), Bytes(0x30, 0)) << "slot " << n << " stays clear";
  // Key off: music slots 2-6 (slot 6 empty: channel code 0), the three PSG
  // slots (all empty: 0x1F), then the noise channel.
  EXPECT_EQ(take(), (Ops{ym1(0x27, 0x00), ym1(0x27, 0x00), ym1(0x28, 0x00), ym1(0x28, 0x01),
                         ym1(0x28, 0x02), ym1(0x28, 0x04), ym1(0x28, 0x00), psg(0x1F), psg(0x1F),
                         psg(0x1F), psg(0xFF)}));
}

TEST_F(SoundTick, SongWithoutTracksStartsNothing) {
  cart.song(0x81, Song{});
  start();
  request(0x81);
  tick();
  for (u32 n = 1; n <= 10; n++) EXPECT_EQ(field(sound_music_track(n), Status), 0) << n;
}

TEST_F(SoundTick, EffectStartTakesTheMusicChannels) {
  cart.effect(0xB6, Effect{2,
                           {{0xC0, {0x80, 0x7F}, 1, 2, 0x00},
                            {0x04, {0x80, 0x7F}, 3, 4, 0x81},
                            {0xA0, {0x80, 0x7F}, 5, 6, 0x80}},
                           {make_voice(7, {})}});
  start();
  wr8(V + Sound_Vars::NextSoundID, 0xB6);
  kit::call_routine(F_0D0634);
  EXPECT_EQ(take(), (Ops{psg(0xDF), psg(0xFF)})) << "only tone 3 is silenced at the start";
  for (u32 n : {5u, 9u, 10u}) EXPECT_TRUE(bit(sound_music_track(n), ChannelTaken)) << n;
  EXPECT_TRUE(bit(0xFF5340, ChannelTaken)) << "effect slot 2 plays: the special FM track waits";
  EXPECT_FALSE(bit(0xFF5370, ChannelTaken)) << "effect slot 6 was started not playing";
  u32 fm = 0xFF5250;
  EXPECT_EQ(field(fm, Status), 0x81);
  EXPECT_EQ(field(fm, Channel), 4);
  EXPECT_EQ(field(fm, TempoDivider), 2);
  EXPECT_EQ(field(fm, Transpose), 3);
  EXPECT_EQ(field(fm, Volume), 4);
  EXPECT_EQ(field(fm, DurationTimeout), 1);
  EXPECT_EQ(field(fm, ReturnStackPointer), 0x30);
  EXPECT_EQ(field(fm, PanAmsFms), 0xC0);
  EXPECT_NE(rd32(fm + EffectVoicePtr), 0u);
  EXPECT_EQ(field(0xFF5310, PanAmsFms), 0) << "PSG effect tracks get no pan";
  EXPECT_EQ(rd32(0xFF5310 + EffectVoicePtr), rd32(fm + EffectVoicePtr));
}

TEST_F(SoundTick, SpecialEffectWaitsForAChannelAnEffectHolds) {
  cart.effect(0xB6, Effect{1, {{0x04, {0x80, 0x7F}}, {0xC0, {0x80, 0x7F}}}, {}});
  cart.effect(0xF9, Effect{1, {{0x04, {0x80, 0x7F}}, {0xE0, {0x80, 0x7F}}}, {}});
  start();
  request(0xB6);
  tick();
  take();
  request(0xF9);
  tick();
  EXPECT_TRUE(bit(0xFF5340, Playing));
  EXPECT_TRUE(bit(0xFF5340, ChannelTaken));
  EXPECT_TRUE(bit(0xFF5370, ChannelTaken));
  EXPECT_TRUE(bit(sound_music_track(5), ChannelTaken));
  EXPECT_TRUE(bit(sound_music_track(10), ChannelTaken));
  // Effect slot 6 plays: the last entry's channel, silenced twice.
  EXPECT_EQ(only(take(), {"psg"}), (Ops{psg(0xFF), psg(0xDF)}));
}

// A song of a DAC track, an FM track and a PSG track, through the queue.
TEST_F(SoundTick, SongPlaysItsTracksTickByTick) {
  Voice voice = make_voice(0x07, {0x10, 0x11, 0x12, 0x13});
  Song s;
  s.fm = {Track{{0xFD, 0x01, 0x81, 0x02, 0x82, 0x02, 0xF2}},
          Track{{0xEF, 0x00, 0xB9, 0x03, 0xF2}, 0, 0x08}};
  s.psg = {Track{{0xF5, 0x01, 0xA1, 0x03, 0xF2}, 0, 2}};
  s.voices = {voice};
  cart.song(0x81, s);
  cart.volume_envelope(1, {0x00, 0x02, 0x81});
  start();
  request(0x81);
  tick();
  const u16 a4 = (u16)(fm_fnum(9) | 4 << 11);
  EXPECT_EQ(take(), cat({
                        // song start
                        {ym1(0x27, 0x00), ym1(0x27, 0x00)},
                        {ym1(0x28, 0x00), ym1(0x28, 0x00), ym1(0x28, 0x00), ym1(0x28, 0x00), ym1(0x28, 0x00)},
                        {psg(0x9F), psg(0x1F), psg(0x1F), psg(0xFF)},
                        // DAC: mode 1, sample 1
                        {z80(0x1F00, 1), z80(0x1F00, 1), z80(0x1F00, 1)},
                        // FM: voice, key off, frequency, key on
                        voice_ops(1, 0, voice, 0x08, 0xC0),
                        {ym1(0x28, 0x00)},
                        fm_freq(1, 0, a4),
                        {ym1(0x28, 0xF0)},
                        // PSG: period, envelope value 0
                        {psg(0x80 | (psg_period(0x20) & 0xF)), psg(psg_period(0x20) >> 4), psg(0x92)},
                    }));
  tick();
  EXPECT_EQ(take(), Ops{psg(0x94)});
  tick();
  EXPECT_EQ(take(), (Ops{z80(0x1F00, 2), z80(0x1F00, 2), z80(0x1F00, 2)}));
  tick();
  EXPECT_EQ(take(), (Ops{ym1(0x28, 0x00), psg(0x9F)})) << "FM and PSG tracks stop";
  tick();
  EXPECT_EQ(take(), Ops{z80(0x1F00, 0)}) << "the DAC track stops";
  for (u32 n = 1; n <= 10; n++) EXPECT_FALSE(bit(sound_music_track(n), Playing)) << n;
  tick();
  EXPECT_EQ(take(), Ops{});
}

// An effect takes music slot 5's channel, plays over it and hands it back:
// the music's voice is loaded again and its next note sounds.
TEST_F(SoundTick, EffectPlaysOverTheMusicAndHandsTheChannelBack) {
  Voice song_voice = make_voice(0x04, {0x20, 0x21, 0x22, 0x23});
  Voice effect_voice = make_voice(0x07, {0x30, 0x31, 0x32, 0x33});
  Song s;
  for (int i = 0; i < 4; i++) s.fm.push_back(Track{{0xF2}});
  s.fm.push_back(Track{{0xEF, 0x00, 0xB9, 0x06, 0xBB, 0x06, 0xF2}, 0, 0x02});
  s.voices = {song_voice};
  cart.song(0x81, s);
  cart.effect(0xB6, Effect{1, {{0x04, {0xEF, 0x00, 0xC5, 0x02, 0xF2}, 0, 0x01}}, {effect_voice}});
  cart.priority(0xB6, 0x30);
  start();
  auto channel4 = [&] { return only(take(), {"ym2", "ym1 28=04", "ym1 28=F4"}); };
  const u16 b9 = (u16)(fm_fnum(9) | 4 << 11), bb = (u16)(fm_fnum(11) | 4 << 11),
            c5 = (u16)(fm_fnum(9) | 5 << 11);

  request(0x81);
  tick();
  EXPECT_EQ(channel4(), cat({{ym1(0x28, 0x04)}, voice_ops(2, 0, song_voice, 0x02, 0xC0),
                             {ym1(0x28, 0x04)}, fm_freq(2, 0, b9), {ym1(0x28, 0xF4)}}))
      << "keyed off at the song's start, then its first note";
  request(0xB6);
  tick();
  EXPECT_EQ(cell(Sound_Vars::EffectPriority), 0x30);
  EXPECT_TRUE(bit(sound_music_track(5), ChannelTaken));
  EXPECT_EQ(channel4(), cat({voice_ops(2, 0, effect_voice, 0x01, 0xC0), {ym1(0x28, 0x04)},
                             fm_freq(2, 0, c5), {ym1(0x28, 0xF4)}}));
  tick();
  EXPECT_EQ(channel4(), Ops{});
  tick();  // the effect ends: key off, the music's voice back on channel 4
  EXPECT_EQ(channel4(), cat({{ym1(0x28, 0x04)}, voice_ops(2, 0, song_voice, 0x02, 0xC0)}));
  EXPECT_EQ(cell(Sound_Vars::EffectPriority), 0);
  EXPECT_EQ(field(sound_music_track(5), Status), 0x82) << "given back, resting";
  tick();
  tick();
  EXPECT_EQ(channel4(), Ops{});
  tick();  // the music's next note
  EXPECT_EQ(channel4(), cat({{ym1(0x28, 0x04)}, fm_freq(2, 0, bb), {ym1(0x28, 0xF4)}}));
}

TEST_F(SoundTick, TracksStepMusicFirstThenEffectsThenSpecials) {
  // Three tracks on PSG tone 2 in one tick: music slot 9, effect slot 5 and
  // special slot 2 (stepped as PSG by its channel), each writing its volume.
  Song s;
  s.psg = {Track{{0x80, 0x7F}}, Track{{0xA1, 0x7F}, 0, 1}};
  cart.song(0x81, s);
  start();
  request(0x81);
  tick();
  take();
  track(0xFF51C0, 0x80, 0xA0, cart.put({0xA1, 0x7F}));
  wr8(0xFF51C0 + Volume, 1);
  track(0xFF52E0, 0x80, 0xA0, cart.put({0xA1, 0x7F}));
  wr8(0xFF52E0 + Volume, 2);
  track(0xFF5370, 0x80, 0xA0, cart.put({0xA1, 0x7F}));
  wr8(0xFF5370 + Volume, 3);
  tick();
  EXPECT_EQ(only(take(), {"psg B"}), (Ops{psg(0xB1), psg(0xB2), psg(0xB3)}));
  EXPECT_EQ(cell(Sound_Vars::UpdatePhase), 0x40);
  EXPECT_EQ(cell(Sound_Vars::DACTrackMarker), 0);
}

TEST_F(SoundTick, ATickNeverWaitsLongerThanOnePollPerAccess) {
  // The stand-in grants the bus at once and the YM is never busy; the
  // driver's waits must then cost exactly one poll each.
  Song s;
  s.fm = {Track{{0x81, 0x01, 0xF6, 0xFF, 0xFC}}, Track{{0xEF, 0x00, 0xB9, 0x01, 0xF6, 0xFF, 0xFC}}};
  s.psg = {Track{{0xA1, 0x01, 0xF6, 0xFF, 0xFC}}};
  s.voices = {make_voice(0x07, {})};
  cart.song(0x81, s);
  start();
  request(0x81);
  for (int i = 0; i < 4; i++) tick();
  ChipLog log = decode(bus->events);
  EXPECT_TRUE(log.faults.empty());
  EXPECT_GT(log.bus_requests, 10);
  EXPECT_EQ(log.grant_polls, log.bus_requests);
  EXPECT_EQ(log.busy_flag_polls, log.bus_requests);
  EXPECT_EQ(log.ym_status_polls, log.ym_writes);
}

TEST_F(SoundTick, InitRequestRestartsTheDriverFromTheQueueStep) {
  cart.song(0x81, Song{1, 0, {Track{{0xB9, 0x7F}}}, {}, {}});
  start();
  request(0x81);
  tick();
  take();
  // NextSoundID 0 (only the driver itself or a cleared work area puts it
  // there) initialises again: the sample player is loaded again.
  wr8(V + Sound_Vars::NextSoundID, 0);
  tick();
  Ops ops = take();
  EXPECT_EQ((int)only(ops, {"z80 0"}).size(), (int)Sound_Z80ProgramSize);
  EXPECT_FALSE(bit(sound_music_track(1), Playing));
  EXPECT_EQ(cell(Sound_Vars::NextSoundID), 0x80);
}

}  // namespace
