// The memory bus: address decoding of the console's memory map for every
// access the memory rules do not serve from RAM or the image directly, the
// joypad ports, and the bus's snapshot record.
#include "runtime/core/bus.h"

#include <cstring>

#include "runtime/core/m68k.h"
#include "runtime/core/sound.h"
#include "runtime/core/vdp.h"

const u8* m68k_rom = nullptr;
u32 m68k_rom_size = 0;
u32 m68k_rom_fast = 0;

u8 bus_sram[BUS_SRAM_SIZE];
s32 bus_sram_dirty = 0;
void (*bus_sram_watch)(u32 index) = nullptr;
s32 sram_mapped = 0;
u8 bus_pad[2] = {0, 0};
u8 pad_th[2] = {0x40, 0x40};

namespace {

// The version register: an overseas console with 60 Hz video and no
// expansion unit, which matches the frame rate the port runs at.
constexpr u8 VERSION_BYTE = 0xA0;

inline bool in_z80_space(u32 a) { return a >= 0xA00000 && a <= 0xA0FFFF; }

inline bool in_mapped_sram(u32 a) {
  return sram_mapped && (a & 1) && a >= SRAM_Base + 1 &&
         a < SRAM_Base + 2 * BUS_SRAM_SIZE;
}

// While the save memory is mapped, reads from 0x200000 up must reach the
// bus; an image smaller than that (only ever a test's) keeps its own end.
void update_rom_fast() {
  m68k_rom_fast = sram_mapped && m68k_rom_size > SRAM_Base ? SRAM_Base : m68k_rom_size;
}

}  // namespace

void bus_init(const u8* image, u32 size) {
  m68k_rom = image;
  m68k_rom_size = size;
  m68k_rom_fast = size;
  std::memset(m68k_ram, 0, sizeof m68k_ram);
  sound_init();
  sram_mapped = 0;
  vdp_reset();
}

u8 bus_pad_port(int p) {
  u8 b = bus_pad[p];
  if (pad_th[p]) {
    // Select high: Up, Down, Left, Right, B, C in bits 0-5, bit 6 the line.
    return (u8)(0x7F ^ ((b & 0x0F) | ((b >> 5) & 3) << 4));
  }
  // Select low: Up, Down in bits 0-1, A in bit 4, Start in bit 5.
  return (u8)(0x33 ^ ((b & 0x13) | ((b >> 2) & 0x20)));
}

static u16 device_rd16(u32 a);
static void device_wr16(u32 a, u16 v);

static u8 device_rd8(u32 a) {
  a &= 0xFFFFFF;
  if (in_mapped_sram(a)) return bus_sram[(a - SRAM_Base - 1) >> 1];
  if (a < m68k_rom_size) return m68k_rom[a];
  if (in_z80_space(a)) return sound_68k_read(a);
  if (a >= 0xC00000 && a <= 0xC0001F) {
    u16 w = device_rd16(a & 0xC0001E);
    return (u8)((a & 1) ? w : w >> 8);
  }
  switch (a) {
    case IO_Version:
      return VERSION_BYTE;
    case IO_Data1:
      return bus_pad_port(0);
    case IO_Data2:
      return bus_pad_port(1);
    case Z80_BusRequest:
      return (u8)(sound_busreq_read() >> 8);
    case Z80_BusRequest + 1:
      return (u8)sound_busreq_read();
    default:
      return 0;
  }
}

static u16 device_rd16(u32 a) {
  a &= 0xFFFFFF;
  if (a >= 0xC00000 && a <= 0xC0001F) {
    switch ((a >> 2) & 7) {
      case 0:
        return vdp_read_data();
      case 1:
        return vdp_read_status();
      case 2:
      case 3:
        return vdp_read_hv();
      default:
        return 0;
    }
  }
  return (u16)(device_rd8(a) << 8 | device_rd8((a + 1) & 0xFFFFFF));
}

static void device_wr8(u32 a, u8 v) {
  a &= 0xFFFFFF;
  if (in_mapped_sram(a)) {
    u32 index = (a - SRAM_Base - 1) >> 1;
    if (bus_sram[index] == v) return;
    bus_sram[index] = v;
    bus_sram_dirty = 1;
    if (bus_sram_watch) bus_sram_watch(index);
    return;
  }
  if (in_z80_space(a)) {
    sound_68k_write(a, v);
    return;
  }
  if (a >= 0xC00010 && a <= 0xC00017) {
    if (a & 1) sound_psg_write(v);
    return;
  }
  if (a >= 0xC00000 && a <= 0xC0000F) {
    // A byte written to a VDP port arrives doubled into a word.
    device_wr16(a & 0xC0000E, (u16)(v * 0x0101));
    return;
  }
  switch (a) {
    case IO_Data1:
      pad_th[0] = v & 0x40;
      break;
    case IO_Data2:
      pad_th[1] = v & 0x40;
      break;
    case Z80_BusRequest:
      sound_busreq_write((u16)(v << 8));
      break;
    case Z80_ResetLine:
      sound_reset_write((u16)(v << 8));
      break;
    case SRAM_Control:
      sram_mapped = v & 1;
      update_rom_fast();
      break;
    default:
      break;  // the cartridge area and unmapped addresses drop writes
  }
}

static void device_wr16(u32 a, u16 v) {
  a &= 0xFFFFFF;
  if (a >= 0xC00000 && a <= 0xC0000F) {
    switch (a & 0xC) {
      case 0:
        vdp_write_data(v);
        break;
      case 4:
        vdp_write_control(v);
        break;
      default:
        break;  // the HV counter takes no writes
    }
    return;
  }
  if (a == Z80_ResetLine) {
    sound_reset_write(v);
    return;
  }
  if (a == Z80_BusRequest) {
    sound_busreq_write(v);
    return;
  }
  if (a >= 0xC00010 && a <= 0xC00017) {
    sound_psg_write((u8)v);
    return;
  }
  device_wr8(a, (u8)(v >> 8));
  // The Z80 side has an 8-bit bus: a word written there keeps its high
  // byte only, at the even address.
  if (!in_z80_space(a)) device_wr8((a + 1) & 0xFFFFFF, (u8)v);
}

u32 bus_state_save(u8* buffer) {
  if (buffer) {
    std::memcpy(buffer, &sram_mapped, 4);
    std::memcpy(buffer + 4, pad_th, 2);
    std::memcpy(buffer + 6, bus_pad, 2);
  }
  return BUS_STATE_SIZE;
}

u32 bus_state_load(const u8* buffer) {
  std::memcpy(&sram_mapped, buffer, 4);
  std::memcpy(pad_th, buffer + 4, 2);
  std::memcpy(bus_pad, buffer + 6, 2);
  update_rom_fast();
  return BUS_STATE_SIZE;
}

// ---- the public accesses, with the test tap -----------------------------------

const BusTap* bus_tap = nullptr;

u8 bus_rd8(u32 a) {
  u8 v = device_rd8(a);
  if (bus_tap) {
    u32 x = v;
    bus_tap->read(a & 0xFFFFFF, 1, &x);
    v = (u8)x;
  }
  return v;
}

u16 bus_rd16(u32 a) {
  u16 v = device_rd16(a);
  if (bus_tap) {
    u32 x = v;
    bus_tap->read(a & 0xFFFFFF, 2, &x);
    v = (u16)x;
  }
  return v;
}

void bus_wr8(u32 a, u8 v) {
  if (bus_tap && !bus_tap->write(a & 0xFFFFFF, 1, v)) return;
  device_wr8(a, v);
}

void bus_wr16(u32 a, u16 v) {
  if (bus_tap && !bus_tap->write(a & 0xFFFFFF, 2, v)) return;
  device_wr16(a, v);
}
