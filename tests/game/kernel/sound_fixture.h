// What the sound driver's tests share: a fake cartridge with the driver's
// tables and room for fixture songs and effects, a decoder that turns the
// recording bus's log into chip operations ("ym1 28=F0", "psg 9F",
// "z80 1F00=05", "bus+", "bus-") while it checks the bus protocol, and a
// fixture that initialises the driver the way start-up does.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/kernel/sound_driver.h"
#include "runtime/core/recomp.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"
#include "tests/kit/recording_bus.h"

namespace sndtest {

using Bytes = std::vector<u8>;
using Ops = std::vector<std::string>;
using Voice = std::array<u8, FMVoiceSize>;

// ---- decoding the bus log --------------------------------------------------------
struct ChipLog {
  Ops ops;                  // chip writes and bus holds, in order
  int bus_requests = 0;     // word 0x0100 to 0xA11100
  int grant_polls = 0;      // byte reads of 0xA11100
  int busy_flag_polls = 0;  // byte reads of Z80 RAM 0x1FFD
  int ym_status_polls = 0;  // byte reads of 0xA04000
  int ym_writes = 0;        // register and data bytes
  std::vector<std::string> faults;  // bus protocol broken
};

inline std::string hex2(u32 v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02X", v & 0xFF);
  return b;
}

inline ChipLog decode(const std::vector<kit::BusEvent>& events) {
  ChipLog log;
  bool held = false, status_read = false;
  int latched_part = 0;
  u32 latched_reg = 0;
  auto fault = [&](const std::string& what, const kit::BusEvent& e) {
    log.faults.push_back(what + " at " + kit::to_string(e));
  };
  for (const kit::BusEvent& e : events) {
    if (e.kind == 'r') {
      if (e.addr == Z80_BusRequest) log.grant_polls++;
      if (e.addr == Z80_BusyFlag) log.busy_flag_polls++;
      if (e.addr == YM_Port) log.ym_status_polls++, status_read = true;
      continue;
    }
    if (e.addr == Z80_BusRequest && e.size == 2) {
      held = e.value & 0x100;
      if (held) log.bus_requests++;
      log.ops.push_back(held ? "bus+" : "bus-");
    } else if (e.addr == Z80_ResetLine) {
      log.ops.push_back(e.value & 0x100 ? "z80 run" : "z80 reset");
    } else if (e.addr >= YM_Port && e.addr <= YM_Port + 3) {
      log.ym_writes++;
      if (!held) fault("YM write without the Z80 bus", e);
      if (!status_read) fault("YM write without a status read", e);
      status_read = false;
      u32 part = (e.addr - YM_Port) >> 1;
      if (((e.addr - YM_Port) & 1) == 0) {
        latched_part = (int)part + 1;
        latched_reg = e.value;
      } else {
        if (latched_part != (int)part + 1) fault("YM data without its register", e);
        log.ops.push_back("ym" + std::to_string(part + 1) + " " + hex2(latched_reg) + "=" +
                          hex2(e.value));
        latched_part = 0;
      }
    } else if (e.addr == PSG_Port) {
      log.ops.push_back("psg " + hex2(e.value));
    } else if (e.addr >= Z80_RAM && e.addr < Z80_RAM + 0x2000) {
      if (!held) fault("Z80 RAM write without the Z80 bus", e);
      char b[24];
      std::snprintf(b, sizeof b, "z80 %04X=%02X", e.addr - Z80_RAM, e.value & 0xFF);
      log.ops.push_back(b);
    } else {
      fault("unexpected write", e);
    }
  }
  return log;
}

// The operations whose text starts with one of the prefixes ("ym", "psg",
// "z80 1F", "bus"...).
inline Ops only(const Ops& ops, std::initializer_list<const char*> prefixes) {
  Ops out;
  for (const std::string& op : ops)
    for (const char* p : prefixes)
      if (op.rfind(p, 0) == 0) {
        out.push_back(op);
        break;
      }
  return out;
}

// The chip writes alone, without the bus holds.
inline Ops chip(const Ops& ops) { return only(ops, {"ym", "psg", "z80 "}); }

// ---- the cartridge ------------------------------------------------------------------
struct Track {
  Bytes data;
  u8 transpose = 0, volume = 0, mod_control = 0, vol_env = 0;
};

struct Song {
  u8 divider = 1, tempo = 0;
  std::vector<Track> fm;   // FM/DAC tracks: music slots 1-7
  std::vector<Track> psg;  // PSG tracks: music slots 8-10
  std::vector<Voice> voices;
};

// A pure tone: algorithm 7 with operator 1 alone audible, multiple 1,
// fastest attack, full sustain.
inline Voice sine_voice() {
  Voice v{};
  v[0] = 0x07;
  for (int i = 0; i < 4; i++) {
    v[1 + i] = 0x01;   // DT/MUL
    v[5 + i] = 0x1F;   // RS/AR
    v[17 + i] = 0x0F;  // SL/RR
  }
  v[22] = v[23] = v[24] = 0x7F;
  return v;
}

struct EffectTrack {
  u8 channel;
  Bytes data;
  u8 transpose = 0, volume = 0, status = 0x80;
};

struct Effect {
  u8 divider = 1;
  std::vector<EffectTrack> tracks;
  std::vector<Voice> voices;
};

// Channel of the n-th FM/DAC track of a song and of the n-th PSG track.
inline constexpr u8 kSongFMChannels[7] = {6, 0, 1, 2, 4, 5, 6};
inline constexpr u8 kSongPSGChannels[3] = {0x80, 0xA0, 0xC0};

// F-number of semitone s (0 = C) in block 4, where A is 440 Hz.
inline u16 fm_fnum(int s) {
  return (u16)std::lround(440.0 * std::pow(2.0, (s - 9) / 12.0) * 1048576.0 / (53267.0 * 8));
}
// Tone period of PSG note index n (0 = C3), where index 21 is 440 Hz.
inline u16 psg_period(int n) {
  return (u16)std::lround(3579545.0 / (32.0 * 440.0 * std::pow(2.0, (n - 21) / 12.0)));
}

// A distinct voice: feedback/algorithm byte, the 20 operator bytes
// 0x10+i, the total levels given.
inline Voice make_voice(u8 fb_alg, std::array<u8, 4> total_levels) {
  Voice v{};
  v[0] = fb_alg;
  for (int i = 0; i < 20; i++) v[1 + i] = (u8)(0x10 + i);
  for (int i = 0; i < 4; i++) v[21 + i] = total_levels[i];
  return v;
}

// The operator registers of the voice layout, in the order the voice bytes
// 1-24 are sent: DT/MUL, RS/AR, AM/D1R, D2R, SL/RR (op 1, 2, 3, 4 each),
// then the four total levels.
inline constexpr u8 kVoiceRegs[24] = {
    0x30, 0x38, 0x34, 0x3C, 0x50, 0x58, 0x54, 0x5C, 0x60, 0x68, 0x64, 0x6C,
    0x70, 0x78, 0x74, 0x7C, 0x80, 0x88, 0x84, 0x8C, 0x40, 0x48, 0x44, 0x4C};
// Carrier operators by algorithm, bit k = total level entry k (op k + 1).
inline constexpr u8 kCarriers[8] = {0x08, 0x08, 0x08, 0x08, 0x0A, 0x0E, 0x0E, 0x0F};

class SoundCart : public kit::FakeCart {
 public:
  SoundCart() {
    for (int s = 0; s < 12; s++) w(FMFreqTable + 2 * s, fm_fnum(s));
    b(FM3OpRegTable, {0xA6, 0xA2, 0xAC, 0xA8, 0xAD, 0xA9, 0xAE, 0xAA});
    for (int n = 0; n < 70; n++) w(PSGFreqTable + 2 * n, psg_period(n));
    for (int i = 0; i < 24; i++) b(FMVoiceRegOrder + i, {kVoiceRegs[i]});
    for (int i = 0; i < 8; i++) b(FMCarrierMasks + i, {kCarriers[i]});
    for (int i = 0; i < 7; i++) b(Sound_FMChannelTable + i, {kSongFMChannels[i]});
    for (int i = 0; i < 3; i++) b(Sound_PSGChannelTable + i, {kSongPSGChannels[i]});
    longs(Sound_MusicTrackByChannel,
          {sound_music_track(4), sound_music_track(4), sound_music_track(5), sound_music_track(6),
           sound_music_track(8), sound_music_track(9), sound_music_track(10),
           sound_music_track(10)});
    longs(Sound_EffectTrackByChannel,
          {sound_effect_track(1), sound_effect_track(1), sound_effect_track(2),
           sound_effect_track(3), sound_effect_track(4), sound_effect_track(5),
           sound_effect_track(6), sound_effect_track(6)});
    b(FMAMRegs, {0x60, 0x68, 0x64, 0x6C});
    words(FM3OffsetTable, {0x0000, 0x0010, 0x0020, 0xFFF0, 0x0100});
    // The sample player: an idle loop (DI; JR $), then bytes that show the
    // copy's order.
    for (u32 i = 0; i < Sound_Z80ProgramSize; i++) b(Sound_Z80Program + i, {(u8)(i * 7 + 3)});
    b(Sound_Z80Program, {0xF3, 0x18, 0xFE});
    for (u32 id = 0x81; id <= 0xFF; id++) priority(id, 0x10);
  }

  SoundCart& priority(u32 id, u8 p) {
    b(Sound_PriorityTable + id - 0x81, {p});
    return *this;
  }

  // Places a song and enters it as request id; returns its header address.
  u32 song(u32 id, const Song& s) {
    u32 header = alloc(6 + 4 * (u32)s.fm.size() + 6 * (u32)s.psg.size());
    u32 voices = put_voices(s.voices);
    w(header, (u16)(voices - header));
    b(header + 2, {(u8)s.fm.size(), (u8)s.psg.size(), s.divider, s.tempo});
    u32 entry = header + 6;
    for (const Track& t : s.fm) {
      w(entry, (u16)(put(t.data) - header));
      b(entry + 2, {t.transpose, t.volume});
      entry += 4;
    }
    for (const Track& t : s.psg) {
      w(entry, (u16)(put(t.data) - header));
      b(entry + 2, {t.transpose, t.volume, t.mod_control, t.vol_env});
      entry += 6;
    }
    l(Song_Table + 4 * (id - 0x81), header);
    return header;
  }

  // Places an effect (0xB5-0xF7) or a special effect (0xF8-0xFA).
  u32 effect(u32 id, const Effect& e) {
    u32 header = alloc(4 + 6 * (u32)e.tracks.size());
    u32 voices = put_voices(e.voices);
    w(header, (u16)(voices - header));
    b(header + 2, {e.divider, (u8)e.tracks.size()});
    u32 entry = header + 4;
    for (const EffectTrack& t : e.tracks) {
      u32 data = put(t.data);
      b(entry, {t.status, t.channel});
      w(entry + 2, (u16)(data - header));
      b(entry + 4, {t.transpose, t.volume});
      entry += 6;
    }
    if (id >= 0xF8)
      l(Sound_SpecialTable + 4 * (id - 0xF8), header);
    else
      l(Sound_EffectTable + 4 * (id - 0xB5), header);
    return header;
  }

  // Envelope and pan tables, numbered from 1.
  u32 volume_envelope(u32 n, const Bytes& bytes) { return table_entry(PSGVolEnvTable, n, bytes); }
  u32 modulation_envelope(u32 n, const Bytes& bytes) { return table_entry(ModEnvTable, n, bytes); }
  u32 pan_table(u32 n, const Bytes& bytes) { return table_entry(PanAnimTables, n, bytes); }

  // A voice table: the records back to back.
  u32 voice_table(const std::vector<Voice>& voices) { return put_voices(voices); }

  // Free cartridge bytes for a test's own data (each block starts even).
  u32 put(const Bytes& bytes) {
    u32 at = alloc((u32)bytes.size());
    data(at, bytes);
    return at;
  }

 private:
  u32 alloc(u32 n) {
    u32 at = next_;
    next_ += (n + 1) & ~1u;
    return at;
  }
  u32 put_voices(const std::vector<Voice>& voices) {
    u32 at = alloc((u32)voices.size() * FMVoiceSize);
    for (size_t i = 0; i < voices.size(); i++)
      data(at + (u32)i * FMVoiceSize, Bytes(voices[i].begin(), voices[i].end()));
    return at;
  }
  u32 table_entry(u32 table, u32 n, const Bytes& bytes) {
    u32 at = put(bytes);
    l(table + 4 * (n - 1), at);
    return at;
  }
  u32 next_ = 0x100000;
};

// ---- the driver under test ------------------------------------------------------------
class SoundTest : public ::testing::Test {
 protected:
  SoundCart cart;
  std::unique_ptr<kit::RecordingBus> bus;

  void SetUp() override { kit::reset_machine(); }

  // Attaches the cartridge, lets the Z80 out of reset as start-up does,
  // initialises the driver and starts recording the bus.
  void start() {
    bus.reset();
    cart.attach();
    wr16(Z80_ResetLine, 0x0100);
    kit::call_routine(F_0D0004);
    bus = std::make_unique<kit::RecordingBus>();
  }
  // Attaches the cartridge with A6 = Sound_Vars and a recording bus, for
  // tests that call single routines on tracks they set up themselves.
  void attach_only() {
    bus.reset();
    cart.attach();
    wr16(Z80_ResetLine, 0x0100);
    m68k.A[6] = Sound_Vars::Address;
    bus = std::make_unique<kit::RecordingBus>();
  }

  void tick() { kit::call_routine(F_0D0000); }
  void ticks(int n) {
    for (int i = 0; i < n; i++) tick();
  }
  void request(u8 id, u32 queue_byte = 0) { wr8(Sound_Vars::Address + Sound_Vars::Sound_Queue + queue_byte, id); }

  // The chip operations since the last call, with the protocol checked.
  Ops take(bool with_bus = false) {
    ChipLog log = decode(bus->events);
    bus->clear();
    for (const std::string& f : log.faults) ADD_FAILURE() << f;
    return with_bus ? log.ops : chip(log.ops);
  }

  // Sets up track record `t` by hand.
  static void track(u32 t, u8 status, u8 channel, u32 data, u8 divider = 1) {
    for (u32 i = 0; i < Sound_Track::Size; i++) wr8(t + i, 0);
    wr8(t + Sound_Track::Status, status);
    wr8(t + Sound_Track::Channel, channel);
    wr8(t + Sound_Track::TempoDivider, divider);
    wr32(t + Sound_Track::DataPtr, data);
    wr8(t + Sound_Track::ReturnStackPointer, 0x30);
    wr8(t + Sound_Track::DurationTimeout, 1);
    wr8(t + Sound_Track::PanAmsFms, 0xC0);
  }
  static u8 cell(u32 offset) { return rd8(Sound_Vars::Address + offset); }
  static u8 field(u32 t, u32 offset) { return rd8(t + offset); }
  static bool bit(u32 t, u32 b) { return (rd8(t) >> b) & 1; }

  // Runs a track routine on track t as the driver tick does.
  void step(m68k_func* fn, u32 t) {
    m68k.A[5] = t;
    m68k.A[6] = Sound_Vars::Address;
    kit::call_routine(fn);
  }
  // One tick of a track routine on track t, which must keep the tick's loop
  // count and pointers (D7, A5, A6); its chip writes.
  Ops step_and_take(m68k_func* fn, u32 t, bool with_bus = false) {
    m68k.D[7] = 0x7777;
    step(fn, t);
    EXPECT_EQ(m68k.D[7], 0x7777u);
    EXPECT_EQ(m68k.A[5], t);
    EXPECT_EQ(m68k.A[6], Sound_Vars::Address);
    return take(with_bus);
  }
};

// YM write texts.
inline std::string ym1(u32 reg, u32 v) { return "ym1 " + hex2(reg) + "=" + hex2(v); }
inline std::string ym2(u32 reg, u32 v) { return "ym2 " + hex2(reg) + "=" + hex2(v); }
inline std::string psg(u32 v) { return "psg " + hex2(v); }
inline std::string z80(u32 addr, u32 v) {
  char b[24];
  std::snprintf(b, sizeof b, "z80 %04X=%02X", addr, v & 0xFF);
  return b;
}
// The two writes of an FM frequency word on channel register offset ch.
inline Ops fm_freq(u32 part, u32 ch, u32 word) {
  auto w = part == 1 ? ym1 : ym2;
  return {w(0xA4 + ch, word >> 8), w(0xA0 + ch, word & 0xFF)};
}
// The 26 writes of loading voice v into channel register offset ch of a
// part, with the track's volume on the carriers and its pan.
inline Ops voice_ops(u32 part, u32 ch, const Voice& v, u8 volume, u8 pan) {
  auto w = part == 1 ? ym1 : ym2;
  Ops out{w(0xB0 + ch, v[0])};
  for (int i = 0; i < 20; i++) out.push_back(w(kVoiceRegs[i] + ch, v[1 + i]));
  u8 carriers = kCarriers[v[0] & 7];
  for (int i = 0; i < 4; i++)
    out.push_back(w(kVoiceRegs[20 + i] + ch, (carriers >> i) & 1 ? (u8)(v[21 + i] + volume) : v[21 + i]));
  out.push_back(w(0xB4 + ch, pan));
  return out;
}
inline Ops cat(std::initializer_list<Ops> parts) {
  Ops out;
  for (const Ops& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace sndtest
