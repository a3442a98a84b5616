// WAV file images built in memory for the reader's tests: a RIFF header,
// then chunks as given (each padded to an even length unless told not to).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "runtime/core/types.h"

namespace wavt {

inline void put16(std::vector<u8>& v, u32 x) {
  v.push_back((u8)x);
  v.push_back((u8)(x >> 8));
}
inline void put24(std::vector<u8>& v, u32 x) {
  put16(v, x);
  v.push_back((u8)(x >> 16));
}
inline void put32(std::vector<u8>& v, u32 x) {
  put16(v, x);
  put16(v, x >> 16);
}
inline void put_float(std::vector<u8>& v, float f) {
  u32 x;
  std::memcpy(&x, &f, 4);
  put32(v, x);
}

struct chunk {
  std::string id;
  std::vector<u8> body;
  s64 stated = -1;  // the size field; -1 = the body's size
  bool pad = true;  // a pad byte after an odd body
};

// A "fmt " body: `size` bytes (16, 18, 40 ...), with the extensible
// sub-format's first two bytes at offset 24 when it reaches that far.
inline std::vector<u8> fmt_body(u32 format, u32 channels, u32 rate, u32 bits, u32 size = 16,
                                u32 sub = 0) {
  std::vector<u8> b;
  put16(b, format);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * channels * (bits / 8));  // byte rate (not read)
  put16(b, channels * (bits / 8));         // block align (not read)
  put16(b, bits);
  while (b.size() < size) b.push_back(0);
  b.resize(size);
  if (size >= 26) {
    b[24] = (u8)sub;
    b[25] = (u8)(sub >> 8);
  }
  return b;
}

inline chunk fmt(u32 format, u32 channels, u32 rate, u32 bits) {
  return {"fmt ", fmt_body(format, channels, rate, bits)};
}
inline chunk data(std::vector<u8> bytes) { return {"data", std::move(bytes)}; }

inline std::vector<u8> riff(const std::vector<chunk>& chunks, const char* form = "WAVE") {
  std::vector<u8> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
  for (int i = 0; i < 4; i++) out.push_back((u8)form[i]);
  for (const chunk& c : chunks) {
    for (char ch : c.id) out.push_back((u8)ch);
    put32(out, c.stated >= 0 ? (u32)c.stated : (u32)c.body.size());
    out.insert(out.end(), c.body.begin(), c.body.end());
    if (c.pad && (c.body.size() & 1)) out.push_back(0);
  }
  u32 riff_size = (u32)out.size() - 8;
  for (int i = 0; i < 4; i++) out[4 + i] = (u8)(riff_size >> (8 * i));
  return out;
}

// 16-bit samples, interleaved as given.
inline std::vector<u8> s16_samples(const std::vector<int>& v) {
  std::vector<u8> out;
  for (int x : v) put16(out, (u32)x);
  return out;
}

// A "smpl" body of `size` bytes with one loop [start, end] (inclusive end
// as the file stores it) when `loops` is nonzero.
inline std::vector<u8> smpl_body(u32 loops, u32 start, u32 end, u32 size = 60) {
  std::vector<u8> b(size, 0);
  auto at = [&](u32 off, u32 x) {
    for (int i = 0; i < 4; i++)
      if (off + i < size) b[off + i] = (u8)(x >> (8 * i));
  };
  at(28, loops);
  at(44, start);
  at(48, end);
  return b;
}

}  // namespace wavt
