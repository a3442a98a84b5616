// libFuzzer target: the instrument bank's reader (title, record discovery,
// sample decoding, interpolated reads).
#include "fuzz/music_harness.h"

// The synthesizer's parts linked here read the machine's memory.
u8 m68k_ram[0x10000];
const u8* m68k_rom = nullptr;
u32 m68k_rom_size = 0;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzz_bank_one(data, size);
  return 0;
}
