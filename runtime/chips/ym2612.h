// The YM2612 FM synthesis chip: six channels of four operators, LFO,
// envelope generators with SSG-EG, timers A and B, and the DAC that can
// replace channel 6.
//
// The chip runs at 7,670,453 Hz and produces one stereo sample every 144
// clocks (53,267 Hz). Its whole state is one trivially copyable record, so
// a snapshot is a plain copy of its bytes. The timers do not count by
// themselves: the chip reports each start and stop to its interface as a
// duration in chip clocks, and the owner counts that down and calls
// ym2612_timer_expired when it runs out.
#pragma once

#include <type_traits>

#include "runtime/core/types.h"

constexpr u32 ym2612_clock_hz = 7670453;
constexpr u32 ym2612_clocks_per_sample = 144;

// Envelope generator phases.
enum : u8 { ym2612_eg_attack = 0, ym2612_eg_decay = 1, ym2612_eg_sustain = 2, ym2612_eg_release = 3 };

// Sources that hold an operator's key down (ym2612_operator::key_live).
enum : u8 { ym2612_key_reg = 1, ym2612_key_csm = 2 };

// One operator's envelope and register side. Operator 4c+n belongs to
// channel c as OPn+1 (the registers use the slot order OP1, OP3, OP2, OP4);
// the values the sample loop reads for it are in ym2612_state's arrays.
struct ym2612_operator {
  u16 level;      // envelope attenuation, 0 (loud) .. 0x3FF (silent)
  u16 tl8;        // total level in envelope units (TL << 3)
  u16 sl;         // sustain level in envelope units
  u16 fnum;       // frequency number and block this operator runs at
  u8 block;
  u8 kc;          // key code (block and the top of fnum) for detune and key scaling
  u8 state;       // ym2612_eg_*
  u8 key_live;    // ym2612_key_* bits: what holds the key down now
  u8 key_on;      // the key as the envelope last took it (see keys_dirty)
  u8 rate[4];     // effective rate of each envelope phase, 0..63
  u8 ar, d1r, d2r, rr;  // register rates (AR, D1R, D2R 5 bits; RR 4 bits)
  u8 rs;          // key scaling (RS, 0..3)
  u8 dt, mul;     // detune (3 bits) and multiple (4 bits)
  u8 am_on;       // amplitude modulation enabled
  u8 ssg;         // SSG-EG register (bit 3 enable, bit 2 attack, bit 1 alternate, bit 0 hold)
  u8 ssg_inv;     // the envelope output is currently inverted (SSG-EG)
};

struct ym2612_channel {
  u16 fnum;       // frequency number (11 bits)
  u8 block;       // octave (3 bits)
  u8 alg;         // algorithm 0..7
  u8 fb;          // operator 1 feedback 0..7
  u8 ams;         // amplitude modulation sensitivity 0..3
  u8 fms;         // phase modulation sensitivity 0..7
  u8 pan;         // bit 7 left, bit 6 right (register 0xB4-0xB6 bits 7-6)
  s16 fb_hist[2]; // operator 1's outputs the feedback of this sample hears
  s16 fb_in;      // operator 1's output of the last sample it was computed
  s16 out;        // 9-bit channel output of the last clock (FM only)
  u8 quiet;       // samples the sample loop has seen the channel silent, up to 3
  u8 pad_[3];
};

struct ym2612_state {
  // What the sample loop reads of each operator, one array per value so
  // that all 24 are worked on side by side.
  u32 phase[24];            // 20-bit phase counters, kept in bits 31-12
  u32 inc[24];              // phase steps per sample, same scale
  u16 att_base[24];         // envelope output (after SSG-EG inversion) + total level; 0x3FF silent
  u16 am_mul[24];           // LFO amplitude depth factor: 0, 1, 4 or 8 (AMS 0-3, AM on)
  ym2612_operator op[24];
  ym2612_channel ch[6];
  u8 addr[2];               // register latched on each address port
  // High bytes of the frequency registers wait here until their low byte
  // comes: [port][0] for 0xA4-0xA6, [port][1] for 0xAC-0xAE; bit 7 marks
  // a waiting byte.
  u8 fnum_latch[2][2];
  u16 ch3_fnum[3];          // channel 3 special mode: 0xA8-0xAA (OP3, OP1, OP2)
  u8 ch3_block[3];
  u8 mode;                  // register 0x27 without its reset bits
  u8 status;                // bit 0 timer A overflowed, bit 1 timer B
  u8 keys_dirty;            // a register write or CSM key-on since the keys were last taken
  u16 keys_age;             // samples since the keys were last taken
  u16 timer_a;              // 10-bit timer A value
  u8 timer_b;               // 8-bit timer B value
  u8 lfo_on;                // register 0x22 bit 3
  u8 lfo_rate;              // register 0x22 bits 2-0
  u8 lfo_count;             // 7-bit LFO position
  u8 lfo_sub;               // sub-counter towards the next LFO step
  u8 pm_step;               // LFO phase step (lfo_count >> 2) the phase steps are computed for
  u8 eg_div;                // samples since the last envelope clock (0..2)
  u8 dac_on;                // register 0x2B bit 7
  u8 dac_data;              // register 0x2A
  u32 eg_count;             // envelope clocks since reset (30 bits)
  u32 samples;              // samples generated since reset
  // Operators whose envelope can still move, by the envelope clocks they
  // act on: class k acts on every 2^(11 - k)-th clock (k = 11: all).
  u32 eg_class[12];
  u32 ssg_active;           // bit i: operator i has SSG-EG on or its output inverted
  u32 silent;               // bit i: operator i is released and inaudible until keyed again
  u8 ch_silent;             // bit c: all four operators of channel c are silent
  u8 ch_idle;               // bit c: channel c is silent and nothing of it changes per sample
  u8 eg_class_of[24];       // operator i's class + 1, 0 when its envelope cannot move
};

static_assert(std::is_trivially_copyable_v<ym2612_state>);

// What the chip tells its owner: timer starts and stops. index 0 is timer
// A, 1 timer B; clocks is the time until the timer overflows, in chip
// clocks, or -1 when the timer stops. Timer B counts its 16-sample units on
// a divider that runs from reset, so when it starts, its first period is
// short by (samples generated since reset) & 15 samples.
struct ym2612_interface {
  virtual void set_timer(int index, s32 clocks) = 0;

 protected:
  ~ym2612_interface() = default;
};

struct ym2612 {
  ym2612_state st;
  ym2612_interface* intf;  // not part of the saved state
};

// Clears every register and the whole state; both timers are reported
// stopped. Channels start panned to both sides.
void ym2612_reset(ym2612& chip);

// A write to one of the four ports: offset 0 and 2 latch a register number
// for port 0 and port 1, offset 1 and 3 write data to that port's latched
// register. Key-ons and key-offs (register 0x28, and the CSM timer's) reach
// the envelopes when the chip next takes its keys: at the start of the
// next sample after any register write other than 0x2A-0x2C of port 0 (the
// DAC's and the test register), and otherwise every 4,097 samples. Between
// two samples only the last key state written counts.
void ym2612_write(ym2612& chip, u32 offset, u8 value);

// Status byte: bit 0 timer A overflow, bit 1 timer B overflow. The chip is
// never busy, so bit 7 reads 0.
u8 ym2612_read_status(const ym2612& chip);

// One output sample (144 chip clocks): clocks the engine and mixes the six
// channels (the DAC in place of channel 6 when enabled) with their pan and
// the output stage's offsets, on the 16-bit scale.
void ym2612_generate(ym2612& chip, s32* left, s32* right);
// The same, but a channel whose bit in mask is clear (bits 0-5 = channels
// 1-6; bit 5 also covers the DAC) gives what a silent channel gives. With
// every bit set it equals ym2612_generate.
void ym2612_generate_mask(ym2612& chip, s32* left, s32* right, u32 mask);

// Engine access for callers that look at one channel on its own.
// ym2612_clock advances every channel by one sample; afterwards
// ym2612_channel_output gives one channel's 9-bit output (-257..256) on
// each side its pan enables (0 on a disabled side). While the DAC replaces
// channel 6, its FM output is not computed and keeps its last value.
void ym2612_clock(ym2612& chip);
inline void ym2612_channel_output(const ym2612& chip, int channel, s32* left, s32* right) {
  const ym2612_channel& c = chip.st.ch[channel];
  *left = (c.pan & 0x80) ? c.out : 0;
  *right = (c.pan & 0x40) ? c.out : 0;
}
inline bool ym2612_dac_enabled(const ym2612& chip) { return chip.st.dac_on != 0; }
// 9-bit signed, -256..254: the unsigned byte of 0x2A around 0x80, doubled.
inline s32 ym2612_dac_value(const ym2612& chip) { return (s32)(s8)(chip.st.dac_data ^ 0x80) * 2; }

// The owner's countdown of timer index ran out: sets its flag when enabled,
// keys channel 3 in CSM mode (timer A; the key is let go when the chip
// next takes its keys) and restarts the timer through the interface while
// its load bit is set.
void ym2612_timer_expired(ym2612& chip, int index);

// The chip's state as bytes: ym2612_save returns the size and writes it
// when buf is not null; ym2612_load takes back bytes of exactly that size
// and returns false (changing nothing) for any other size.
u32 ym2612_save(const ym2612& chip, u8* buf);
bool ym2612_load(ym2612& chip, const u8* buf, u32 size);
