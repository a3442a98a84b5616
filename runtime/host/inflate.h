// The raw DEFLATE decoder (RFC 1951) that takes a deflated cartridge image
// out of a .zip. It writes straight into a destination of known size and
// keeps no window of its own: matches refer back into the destination.
#pragma once

#include "runtime/core/types.h"

struct inflate_state {
  const u8* src;      // next source byte
  const u8* src_end;  // one past the last source byte
  u32 bitbuf;         // pending bits, least significant first
  s32 bitcnt;         // number of valid bits in bitbuf
  u32 error;          // set when the input ran out
  u8* dst;            // destination buffer
  u64 out;            // bytes written so far
  u64 cap;            // destination capacity
};

// Decodes the whole raw deflate stream from src into dst. Returns 1 when
// every block up to the final one decoded without error, else 0; out tells
// how much was written either way. Never reads past src_end nor writes past
// cap.
int inflate_raw(inflate_state* s);
