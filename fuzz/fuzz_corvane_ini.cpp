// libFuzzer target: corvane.ini's line reader and the bank mapping it
// changes.
#include "fuzz/music_harness.h"

// The synthesizer's parts linked here read the machine's memory.
u8 m68k_ram[0x10000];
const u8* m68k_rom = nullptr;
u32 m68k_rom_size = 0;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzz_corvane_ini_one(data, size);
  return 0;
}
