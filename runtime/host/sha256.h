// SHA-256 (FIPS 180-4) over a buffer held whole in memory; the cartridge
// intake checks every candidate image with it.
#pragma once

#include "runtime/core/types.h"

// Writes the 32-byte digest of the first length bytes of data into out.
void sha256(const void* data, u64 length, u8 out[32]);

// Writes the digest as 64 lower-case hexadecimal characters and a
// terminating zero into hex.
void sha256_hex(const u8 digest[32], char hex[65]);
