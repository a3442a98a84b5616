// One input through the zip reader or the raw-deflate decoder, checking the
// promises a caller relies on. Shared by the libFuzzer targets and the
// ordinary test that runs the seed corpus.
#pragma once

#include <cstdlib>
#include <vector>

#include "runtime/host/inflate.h"
#include "runtime/host/unzip.h"

// The whole input is an archive; it is unpacked into a buffer of the
// intake's size. A refusal must always carry a reason. Returns the unpacked
// size.
inline u32 fuzz_unzip_one(const u8* data, size_t size) {
  static u8 dst[4194816];
  char reason[200];
  reason[0] = 0;
  u32 n = unzip_rom(data, size, dst, sizeof dst, reason, sizeof reason);
  if (n > sizeof dst) std::abort();
  if (n == 0 && reason[0] == 0) std::abort();
  return n;
}

// The first two bytes (little-endian) are the output capacity, the rest is
// the raw deflate stream. The destination is exactly that large, so the
// address sanitizer sees any write past it. Returns 1 when the stream
// decoded and filled the capacity exactly.
inline int fuzz_inflate_one(const u8* data, size_t size) {
  if (size < 2) return 0;
  u32 cap = data[0] | (u32)data[1] << 8;
  std::vector<u8> dst(cap);
  std::vector<u8> src(data + 2, data + size);  // exact size too, for reads past the end
  inflate_state s = {};
  s.src = src.data();
  s.src_end = src.data() + src.size();
  s.dst = dst.data();
  s.cap = cap;
  int ok = inflate_raw(&s);
  if (s.out > cap || s.src > s.src_end) std::abort();
  return ok && s.out == cap;
}
