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

// The sound side's record in rewind snapshots: save returns its size (and
// writes nothing when given no buffer); load returns the bytes consumed.
u32 sound_state_save(u8* buffer);
u32 sound_state_load(const u8* buffer);

// The Z80's 8 KB of RAM, for the host side and tests that read it.
const u8* sound_z80_ram();
