// The sound side: the Z80 in its own address space (RAM, the YM2612, the
// bank window into the 68000's memory, the PSG), run clock-exactly between
// the output samples, the 68000's view of that space, and the frame's
// output samples at 53,267 Hz.
#include "runtime/core/sound.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "runtime/chips/z80.h"
#include "runtime/core/m68k.h"
#include "runtime/core/psg.h"
#include "runtime/core/ym.h"

namespace {

constexpr double kCyclesPerFrame = 59735.99242798449;
constexpr double kCyclesPerSample = 67.20004881070832;
constexpr double kPsgStepsPerSample = 4.20000305066927;
// A sample then takes 4 or 5 whole PSG steps (see the hand-over below).
static_assert(kPsgStepsPerSample >= 4.0 && kPsgStepsPerSample < 5.0);
constexpr s32 kInterruptCycles = 171;
constexpr double kReleaseBurst = 32;
constexpr int kMaxPending = 2048;

struct SoundState {
  z80_t cpu;
  u64 pins;
  u8 z80_ram[8192];
  s32 bus_requested;
  s32 reset_held;
  u32 bank;
  double cycle_pos;
  double sample_phase;
  double psg_phase;
  s32 int_left;
  s32 pending_count;
  PsgState psg;
  u8 ym_latch[2];
  float pending[kMaxPending][2];
};
SoundState snd;
SoundTaps taps;

// ORBT_CHANNELS: bits 0-5 FM 1-6, bits 6-9 PSG tones and noise, bit 10 DAC.
// The PSG and FM masks it gives are worked out once, with the reading.
u32 channel_mask = 0xFFF;
u32 channel_psg_mask, channel_fm_mask;
bool channel_mask_read;

void read_channel_mask() {
  channel_mask_read = true;
  const char* env = std::getenv("ORBT_CHANNELS");
  if (env && *env) channel_mask = (u32)std::strtoul(env, nullptr, 16);
  channel_psg_mask = (channel_mask >> 6) & 0xF;
  channel_fm_mask = (channel_mask & 0x3F) | ((channel_mask >> 10) & 1) << 5;
}

// ---- the address space -------------------------------------------------------

void ym_access(u32 a, u8 value) {
  int port = (a >> 1) & 1;
  if (!(a & 1)) {
    snd.ym_latch[port] = value;
  } else if (snd.ym_latch[port] != 0x2A && taps.ym_write) {
    taps.ym_write(port, snd.ym_latch[port], value);
  }
  ym_write(a & 3, value);
}

void bank_shift(u8 value) { snd.bank = ((snd.bank >> 1) | ((u32)(value & 1) << 8)) & 0x1FF; }

void psg_byte(u8 value) {
  if (taps.psg_write) taps.psg_write(value);
  psg_write(snd.psg, value);
}

// The bank window: the 68000 byte at (bank << 15) | (a & 0x7FFF), through
// the 68000's own memory rules.
u32 window_addr(u16 a) { return snd.bank << 15 | (a & 0x7FFF); }

// The Z80's requests outside its RAM (which the runner serves in place).
// Each first makes the output samples due before its clock, so the chips
// see the Z80's accesses and the samples in the order of the clock.
void samples_before(u32 clock);

u8 z80_read(void*, u16 a, u32 clock) {
  samples_before(clock);
  if (a < 0x6000) return ym_read_status();
  if (a < 0x8000) return 0xFF;
  return rd8(window_addr(a));
}

void z80_write(void*, u16 a, u8 value, u32 clock) {
  samples_before(clock);
  if (a < 0x6000)
    ym_access(a, value);
  else if (a < 0x6100)
    bank_shift(value);
  else if (a < 0x8000) {
    if (a == 0x7F11) psg_byte(value);
  } else {
    wr8(window_addr(a), value);
  }
}

// RAM 0x0000-0x3FFF (8 KB twice); no I/O devices: acknowledges and port
// reads see 0xFF, port writes go nowhere.
const z80_bus kZ80Bus = {snd.z80_ram, 0x4000, 0x1FFF, nullptr, z80_read, z80_write,
                         nullptr,      nullptr, nullptr};

// ---- output ----------------------------------------------------------------------

void output_sample() {
  if (!channel_mask_read) read_channel_mask();
  // An FM mask of 0x3F keeps every channel: the masked generation is then
  // the plain one.
  // Which replacement plays cannot change within the sample: the chips'
  // generation does not touch it.
  u32 fm_mask, psg_mask;
  sound_render_fn replacement = taps.replacement ? taps.replacement(&fm_mask, &psg_mask) : nullptr;
  if (!replacement) {
    psg_mask = channel_psg_mask;
    fm_mask = channel_fm_mask;
  }

  // The whole PSG steps in the phase; taking them off is exact, as taking
  // them off one by one would be.
  snd.psg_phase += kPsgStepsPerSample;
  int steps = (int)snd.psg_phase;
  snd.psg_phase -= steps;
  // The phase adds 4.2 steps and keeps less than one, so a sample takes 4
  // or 5 steps: dividing by those as constants spares a hardware division.
  int psg = steps == 4 ? psg_run(snd.psg, 4, psg_mask) / 4 : psg_run(snd.psg, 5, psg_mask) / 5;

  s32 l, r;
  ym_generate_mask(l, r, fm_mask);

  float rl = 0.0f, rr = 0.0f;
  if (replacement) replacement(&rl, &rr);

  if (snd.pending_count < kMaxPending) {
    snd.pending[snd.pending_count][0] = rl + (float)((l + psg) * 9 / 4);
    snd.pending[snd.pending_count][1] = rr + (float)((r + psg) * 9 / 4);
    snd.pending_count++;
  }
}

// Within advance(): its clocks accounted in the positions so far, and
// those before the current z80_run call.
s64 advance_done;
s64 advance_base;

// Moves the positions over whole sample periods while the next sample's
// clock (counted in this advance()) is at most `limit`, making each sample.
void samples_through(s64 limit) {
  for (;;) {
    // Clocks until the sample phase reaches a sample: the smallest j >= 1
    // with phase + j >= the cycles per sample. The first guess is one
    // above the truncated distance, which the distance (never a whole
    // number but by chance) nearly always is; the loops make it exact.
    s64 j = (s64)(kCyclesPerSample - snd.sample_phase) + 1;
    if (j < 1) j = 1;
    while (j > 1 && snd.sample_phase + (double)(j - 1) >= kCyclesPerSample) j--;
    while (snd.sample_phase + (double)j < kCyclesPerSample) j++;
    if (advance_done + j > limit) return;
    snd.cycle_pos += (double)j;
    snd.sample_phase += (double)j;
    advance_done += j;
    snd.sample_phase -= kCyclesPerSample;
    output_sample();
  }
}

void samples_before(u32 clock) { samples_through(advance_base + (s64)clock - 1); }

// Runs the sound side for n cycles (a fraction carries over). The Z80 runs
// the whole cycles at once, INT asserted while interrupt cycles are left
// (one used per cycle); the output samples are made on their clocks, before
// any access of the Z80 on a later clock and whether or not the Z80 runs.
// The positions move by whole sample periods and then the rest, as they
// would cycle by cycle.
void advance(double n) {
  bool running = !snd.bus_requested && !snd.reset_held;
  double end = snd.cycle_pos + n;
  // The whole cycles that fit: the largest k with cycle_pos + k <= end.
  s64 total = (s64)(end - snd.cycle_pos);
  while (total > 0 && snd.cycle_pos + (double)total > end) total--;
  while (snd.cycle_pos + (double)(total + 1) <= end) total++;
  if (total <= 0) return;
  advance_done = 0;
  if (running) {
    s64 held = snd.int_left > 0 ? (snd.int_left < total ? snd.int_left : total) : 0;
    advance_base = 0;
    if (held > 0) {
      snd.pins = z80_run(&snd.cpu, snd.pins | Z80_INT, (u32)held, kZ80Bus);
      snd.int_left -= (s32)held;
      advance_base = held;
    }
    if (total > held) snd.pins = z80_run(&snd.cpu, snd.pins & ~Z80_INT, (u32)(total - held), kZ80Bus);
  }
  samples_through(total);
  snd.cycle_pos += (double)(total - advance_done);
  snd.sample_phase += (double)(total - advance_done);
}

}  // namespace

void sound_init() {
  std::memset(&snd, 0, sizeof snd);
  snd.pins = z80_init(&snd.cpu);
  snd.reset_held = 1;
  ym_init();
  psg_reset(snd.psg);
  if (taps.reset) taps.reset();
}

void sound_set_taps(const SoundTaps& t) { taps = t; }

u8 sound_68k_read(u32 addr) {
  u32 a = addr & 0xFFFF;
  if (a < 0x4000) return snd.z80_ram[a & 0x1FFF];
  if (a < 0x6000) return ym_read_status();
  return 0xFF;
}

void sound_68k_write(u32 addr, u8 value) {
  u32 a = addr & 0xFFFF;
  if (a < 0x4000) {
    u32 r = a & 0x1FFF;
    snd.z80_ram[r] = value;
    // The driver's drum request, for a replacement's own drums.
    if (r == 0x1F00 && value >= 1 && value <= 127 && taps.drum) {
      const u8* z = snd.z80_ram;
      taps.drum(value, z[0x1F02], (z[0x1F01] & 0x80) ? z[0x1F03] : 16, z[0x1F04]);
    }
  } else if (a < 0x6000) {
    ym_access(a, value);
  } else if (a < 0x6100) {
    bank_shift(value);
  }
}

u16 sound_busreq_read() { return !snd.reset_held && snd.bus_requested ? 0 : 0x100; }

void sound_busreq_write(u16 value) {
  if (!(value & 0x100) && snd.bus_requested) {
    // Giving the bus back lets the Z80 run a little at once, so its program
    // can move on between two requests.
    snd.bus_requested = 0;
    advance(kReleaseBurst);
  }
  snd.bus_requested = (value >> 8) & 1;
}

void sound_reset_write(u16 value) {
  if ((value & 0x100) && snd.reset_held) snd.pins = z80_reset(&snd.cpu);
  snd.reset_held = !((value >> 8) & 1);
}

void sound_psg_write(u8 value) { psg_byte(value); }

void orbt_sound_tick() {
  if (taps.driver_tick) taps.driver_tick();
}

int sound_end_frame(const float** samples) {
  snd.int_left = kInterruptCycles;
  if (snd.cycle_pos < kCyclesPerFrame) advance(kCyclesPerFrame - snd.cycle_pos);
  snd.cycle_pos -= kCyclesPerFrame;
  *samples = &snd.pending[0][0];
  int n = snd.pending_count;
  snd.pending_count = 0;
  return n;
}

const u8* sound_z80_ram() { return snd.z80_ram; }

// ---- snapshots ----------------------------------------------------------------------

// The record: every field of the state up to the pending samples as one
// block (the Z80, its RAM, the bus and reset flags, the bank, the positions,
// the PSG and the YM2612's address latches), then the pending samples, then
// the YM2612's own state with its size before it. Snapshots live only in
// memory, so the block keeps the state's own layout.
static constexpr u32 kFixedSize = (u32)offsetof(SoundState, pending);

u32 sound_state_save(u8* buffer) {
  u32 pending_size = (u32)(snd.pending_count * sizeof snd.pending[0]);
  u32 ym_size = ym_state_save(nullptr);
  if (buffer) {
    u8* p = buffer;
    std::memcpy(p, &snd, kFixedSize), p += kFixedSize;
    std::memcpy(p, snd.pending, pending_size), p += pending_size;
    std::memcpy(p, &ym_size, sizeof ym_size), p += sizeof ym_size;
    ym_state_save(p);
  }
  return kFixedSize + pending_size + (u32)sizeof ym_size + ym_size;
}

u32 sound_state_load(const u8* buffer) {
  const u8* p = buffer;
  std::memcpy(&snd, p, kFixedSize), p += kFixedSize;
  s32 count = snd.pending_count;
  if (count < 0 || count > kMaxPending) count = 0;
  std::memcpy(snd.pending, p, count * sizeof snd.pending[0]), p += count * sizeof snd.pending[0];
  snd.pending_count = count;
  u32 ym_size;
  std::memcpy(&ym_size, p, sizeof ym_size), p += sizeof ym_size;
  ym_state_load(p, ym_size);
  p += ym_size;
  return (u32)(p - buffer);
}
