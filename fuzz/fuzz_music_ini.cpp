// libFuzzer target: music.ini's line reader.
#include "fuzz/music_harness.h"

// Custom music's parts linked here read the machine's memory.
u8 m68k_ram[0x10000];
const u8* m68k_rom = nullptr;
u32 m68k_rom_size = 0;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzz_music_ini_one(data, size);
  return 0;
}
