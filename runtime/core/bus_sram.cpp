// Save memory files: the port's own 8 KB layout, and the two every-byte
// layouts other emulators write (save byte n in the odd file byte 2n + 1),
// one of 16 KB holding all 8 KB of save memory and one of 8 KB holding its
// first half.
#include <cstring>

#include "runtime/core/bus.h"
#include "runtime/core/log.h"

int sram_layout = SRAM_LAYOUT_PORT;
u32 bus_save_signature;

namespace {

// The 8 KB every-byte layout is told apart from the port's own by the
// header the game writes: its signature at save bytes 2-16, which such a
// file holds at the odd bytes 5-33 with zeros between. The signature is the
// attached cartridge's own, so without a cartridge no file matches.
bool has_word_signature(const u8* data, u32 size) {
  if (size < 4 + 2 * BUS_SAVE_SIGNATURE_LEN) return false;
  if (!m68k_rom || m68k_rom_size < bus_save_signature + BUS_SAVE_SIGNATURE_LEN) return false;
  for (u32 k = 0; k < BUS_SAVE_SIGNATURE_LEN; k++) {
    if (data[5 + 2 * k] != m68k_rom[bus_save_signature + k]) return false;
    if (data[4 + 2 * k] != 0) return false;
  }
  return true;
}

// True when any save byte beyond what the 8 KB every-byte layout holds is
// in use.
bool upper_half_in_use(const u8* sram) {
  for (u32 n = BUS_SRAM_SIZE / 2; n < BUS_SRAM_SIZE; n++)
    if (sram[n]) return true;
  return false;
}

}  // namespace

int bus_sram_import(const u8* data, u32 size) {
  std::memset(bus_sram, 0, sizeof bus_sram);
  if (size == 2 * BUS_SRAM_SIZE) {
    for (u32 n = 0; n < BUS_SRAM_SIZE; n++) bus_sram[n] = data[2 * n + 1];
    sram_layout = SRAM_LAYOUT_WORD_16K;
  } else if (has_word_signature(data, size)) {
    u32 count = size / 2 < BUS_SRAM_SIZE ? size / 2 : BUS_SRAM_SIZE;
    for (u32 n = 0; n < count; n++) bus_sram[n] = data[2 * n + 1];
    sram_layout = SRAM_LAYOUT_WORD_8K;
  } else {
    if (size) std::memcpy(bus_sram, data, size < BUS_SRAM_SIZE ? size : BUS_SRAM_SIZE);
    sram_layout = SRAM_LAYOUT_PORT;
  }
  return sram_layout;
}

u32 bus_sram_export(int layout, u8* out) { return bus_sram_export_from(bus_sram, layout, out); }

u32 bus_sram_export_from(const u8* sram, int layout, u8* out) {
  if (layout == SRAM_LAYOUT_WORD_16K) {
    for (u32 n = 0; n < BUS_SRAM_SIZE; n++) {
      out[2 * n] = 0xFF;
      out[2 * n + 1] = sram[n];
    }
    return 2 * BUS_SRAM_SIZE;
  }
  if (layout != SRAM_LAYOUT_PORT) {
    if (!upper_half_in_use(sram)) {
      for (u32 n = 0; n < BUS_SRAM_SIZE / 2; n++) {
        out[2 * n] = 0;
        out[2 * n + 1] = sram[n];
      }
      return BUS_SRAM_SIZE;
    }
    // The game stores slots beyond save byte 4,095 (the second and third
    // slot); that layout would lose them, so the file changes layout.
    orbt_log("save memory: bytes beyond 4096 in use; writing %s layout instead of %s",
             bus_sram_format_name(SRAM_LAYOUT_PORT), bus_sram_format_name(layout));
    if (layout == sram_layout) sram_layout = SRAM_LAYOUT_PORT;
  }
  std::memcpy(out, sram, BUS_SRAM_SIZE);
  return BUS_SRAM_SIZE;
}

const char* bus_sram_format_name(int layout) {
  switch (layout) {
    case SRAM_LAYOUT_WORD_16K:
      return "every byte, 16 KB (other emulators)";
    case SRAM_LAYOUT_WORD_8K:
      return "every byte, 8 KB (other emulators)";
    default:
      return "the port's";
  }
}
