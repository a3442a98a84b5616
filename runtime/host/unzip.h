// Takes the cartridge image out of a .zip archive held whole in memory.
#pragma once

#include <cstddef>

#include "runtime/core/types.h"

// True when the data begins with a .zip local header ("PK" 3 4).
bool unzip_is_zip(const u8* data, u64 length);

// Finds the first cartridge entry through the archive's central directory
// and copies (stored) or inflates (deflated) it into dst. An entry is a
// cartridge when its name ends in .ks, .bin, .hcn, .smd or .68k (any
// letter case) or its size is that of a raw or SMD-headed image. Returns
// the number of bytes unpacked, or 0 with a reason for the user written
// into reason (always, also for an entry of zero bytes).
u32 unzip_rom(const u8* data, u64 length, u8* dst, u32 capacity, char* reason, size_t reason_size);
