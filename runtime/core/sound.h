// The sound side as the 68000 reaches it through the memory bus: the Z80's
// address space (its RAM, the YM2612 ports, the bank register), the Z80
// bus-request and reset registers, and the PSG.
#pragma once

#include "runtime/core/types.h"

// Resets the whole sound side (Z80 RAM cleared, Z80 held in reset, bus not
// requested, chips reset). Called by bus_init.
void sound_init();

// The 68000's view of 0xA00000-0xA0FFFF; the address is taken modulo
// 0x10000. Z80 RAM answers whether or not the 68000 holds the Z80 bus.
u8 sound_68k_read(u32 addr);
void sound_68k_write(u32 addr, u8 value);

// Bus request register: reads 0 while the Z80 runs no more and the 68000
// holds its bus, else 0x100. A write with bit 8 set requests the bus, with
// bit 8 clear releases it. The grant is immediate, so a polling loop ends.
u16 sound_busreq_read();
void sound_busreq_write(u16 value);

// Reset register: bit 8 clear holds the Z80 in reset, set releases it.
void sound_reset_write(u16 value);

// A byte for the PSG from the 68000 (0xC00011).
void sound_psg_write(u8 value);

// Finishes the frame's sound: runs the Z80 to the frame's end and makes the
// remaining output samples. *samples points at the frame's stereo float
// pairs (valid until the next sound call); returns their count.
int sound_end_frame(const float** samples);

// Called by the game's sound driver once per driver tick.
void orbt_sound_tick();

// One stereo sample of a replacement for the game's music, on the 16-bit
// scale.
using sound_render_fn = void (*)(float* left, float* right);

// The replacement music of the layers above (the user's music files, the
// synthesizer) hears the sound side through these taps and adds its own
// samples; a null member does nothing.
struct SoundTaps {
  // With every sound_init.
  void (*reset)();
  // Once per tick of the game's sound driver (orbt_sound_tick).
  void (*driver_tick)();
  // Every YM2612 data write (port 0 or 1, the latched register, the value)
  // but those to the DAC sample register 0x2A, before the chip has it.
  void (*ym_write)(int port, int reg, int value);
  // Every PSG byte, before the PSG has it.
  void (*psg_write)(int value);
  // A drum request of the game's driver: a 68000 byte write of 1-127 to Z80
  // RAM 0x1F00, after the byte is stored, with the request block's pitch
  // (0x1F02), volume (0x1F03 when bit 7 of 0x1F01 is set, else 16) and pan
  // (0x1F04).
  void (*drum)(int id, int pitch, int volume, int pan);
  // Asked once per output sample: the render of the replacement that plays
  // it, having stored the game's channels that stay audible on the chips
  // (FM bits 0-5, PSG bits 0-3); null when none plays, and the chips then
  // play the channels of ORBT_CHANNELS.
  sound_render_fn (*replacement)(u32* fm_mask, u32* psg_mask);
};
void sound_set_taps(const SoundTaps& taps);

// The sound side's record in rewind snapshots: save returns its size (and
// writes nothing when given no buffer); load returns the bytes consumed.
u32 sound_state_save(u8* buffer);
u32 sound_state_load(const u8* buffer);

// The Z80's 8 KB of RAM, for the host side and tests that read it.
const u8* sound_z80_ram();
