// Stand-in for the sound side until the Z80 glue, the PSG and the YM2612
// are attached: it keeps the 8 KB of Z80 RAM and the bus-request and reset
// registers so that the memory bus links and the game's start-up (which
// loads a Z80 program and waits for the bus grant) runs. No Z80 runs and
// no sound is made; the YM2612 status reads 0, PSG bytes are dropped.
// Replaced as a whole by the real sound side.
#include <cstring>

#include "runtime/core/sound.h"

namespace {
u8 standin_z80_ram[8192];
s32 standin_bus_requested;
s32 standin_reset_held = 1;
}  // namespace

void sound_init() {
  std::memset(standin_z80_ram, 0, sizeof standin_z80_ram);
  standin_bus_requested = 0;
  standin_reset_held = 1;
}

u8 sound_68k_read(u32 addr) {
  addr &= 0xFFFF;
  if (addr < 0x4000) return standin_z80_ram[addr & 0x1FFF];
  if (addr < 0x6000) return 0;  // YM2612 status: never busy, no timer flags
  return 0xFF;
}

void sound_68k_write(u32 addr, u8 value) {
  addr &= 0xFFFF;
  if (addr < 0x4000) standin_z80_ram[addr & 0x1FFF] = value;
}

u16 sound_busreq_read() { return !standin_reset_held && standin_bus_requested ? 0 : 0x100; }

void sound_busreq_write(u16 value) { standin_bus_requested = (value >> 8) & 1; }

void sound_reset_write(u16 value) { standin_reset_held = !((value >> 8) & 1); }

void sound_psg_write(u8) {}

int sound_end_frame(const float** samples) {
  static const float none[2] = {0.0f, 0.0f};
  *samples = none;
  return 0;
}

void orbt_sound_tick() {}

u32 sound_state_save(u8* buffer) {
  const u32 size = sizeof standin_z80_ram + 2 * sizeof(s32);
  if (buffer) {
    std::memcpy(buffer, standin_z80_ram, sizeof standin_z80_ram);
    std::memcpy(buffer + sizeof standin_z80_ram, &standin_bus_requested, sizeof(s32));
    std::memcpy(buffer + sizeof standin_z80_ram + sizeof(s32), &standin_reset_held, sizeof(s32));
  }
  return size;
}

u32 sound_state_load(const u8* buffer) {
  std::memcpy(standin_z80_ram, buffer, sizeof standin_z80_ram);
  std::memcpy(&standin_bus_requested, buffer + sizeof standin_z80_ram, sizeof(s32));
  std::memcpy(&standin_reset_held, buffer + sizeof standin_z80_ram + sizeof(s32), sizeof(s32));
  return sizeof standin_z80_ram + 2 * sizeof(s32);
}
