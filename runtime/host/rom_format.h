// Cartridge image formats the intake understands: the raw image and the
// SMD dump (a 512-byte header followed by 16 KB blocks whose odd and even
// bytes are stored in separate halves).
#pragma once

#include "runtime/core/types.h"

constexpr u32 rom_image_size = 3145728;                  // the cartridge, 3 MiB
constexpr u32 smd_header_size = 512;
constexpr u32 rom_smd_size = rom_image_size + smd_header_size;
constexpr u32 smd_block_size = 16384;

// True for the two sizes a dump of this cartridge has on disk: the raw
// image, or the image behind a 512-byte header.
bool rom_size_is_image(u64 size);

// The SMD shape: the length is a whole number of blocks plus the header,
// and header bytes 8 and 9 are 0xAA 0xBB. With 0xAA but another byte 9 the
// data is taken as raw.
bool smd_is_dump(const u8* data, u64 length);

// De-interleaves payload_length bytes (whole blocks, the header already
// skipped) into out: within each block, output byte 2i is input byte
// 8,192 + i and output byte 2i + 1 is input byte i.
void smd_deinterleave(const u8* payload, u64 payload_length, u8* out);
