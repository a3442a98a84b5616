#include "runtime/host/rom_format.h"

bool rom_size_is_image(u64 size) { return size == rom_image_size || size == rom_smd_size; }

bool smd_is_dump(const u8* data, u64 length) {
  return length % smd_block_size == smd_header_size && data[8] == 0xAA && data[9] == 0xBB;
}

void smd_deinterleave(const u8* payload, u64 payload_length, u8* out) {
  constexpr u32 half = smd_block_size / 2;
  for (u64 b = 0; b + smd_block_size <= payload_length; b += smd_block_size) {
    const u8* in = payload + b;
    u8* to = out + b;
    for (u32 i = 0; i < half; i++) {
      to[2 * i] = in[half + i];
      to[2 * i + 1] = in[i];
    }
  }
}
