// Instrument-cartridge images built in memory for the bank's tests: an
// internal header with a title (and a checksum pair that agrees or not) at
// the low- or high-mapped place, then a chain of instrument records, each
// an 8-byte header and 4-bit compressed sample blocks.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/types.h"

namespace bankt {

struct record {
  bool empty = false;
  int blocks = 4;        // 9 bytes each
  bool loop = false;     // loop flag on the last block
  int loop_block = 1;    // the loop offset, in blocks
  u8 env1 = 0, env2 = 0xE0;  // envelope bytes (bit 7 of env1: enabled)
  u8 tune = 8, tune_frac = 0;
  u8 block_head = 0x80;  // shift 8, filter 0 (end and loop flags added)
  u8 fill = 0x37;        // every data byte
};

struct image_spec {
  std::string title = "LUFIA II VEDRA TOSKI";
  bool hirom = false;        // the title at 0xFFC0 (the low place left empty)
  bool checksum_ok = true;   // complement XOR checksum = 0xFFFF
  bool copier = false;       // a 512-byte copier header in front
  size_t size = 0x20000;
  size_t chain_at = 0x10000;
  std::vector<record> records = std::vector<record>(32);
};

inline void put16(std::vector<u8>& v, size_t at, u32 x) {
  v.at(at) = (u8)x;
  v.at(at + 1) = (u8)(x >> 8);
}

inline std::vector<u8> record_bytes(const record& r) {
  if (r.empty) return {8, 0, 0, 0, 0, 0, 0, 0};
  std::vector<u8> out(8 + 9 * (size_t)r.blocks, r.fill);
  put16(out, 0, 9 * (u32)r.blocks);
  put16(out, 2, r.loop ? 9 * (u32)r.loop_block : 0);
  out[4] = r.env1;
  out[5] = r.env2;
  out[6] = r.tune;
  out[7] = r.tune_frac;
  for (int b = 0; b < r.blocks; b++) {
    u8 head = r.block_head;
    if (b == r.blocks - 1) head |= 1 | (r.loop ? 2 : 0);
    out[8 + 9 * (size_t)b] = head;
  }
  return out;
}

inline std::vector<u8> image(const image_spec& s) {
  std::vector<u8> img(s.size, 0);
  size_t base = s.hirom ? 0xFFC0 : 0x7FC0;
  for (size_t i = 0; i < s.title.size() && i < 21; i++) img.at(base + i) = (u8)s.title[i];
  put16(img, base + 0x1C, s.checksum_ok ? 0x1234 ^ 0xFFFF : 0x1234);
  put16(img, base + 0x1E, 0x1234);
  size_t at = s.chain_at;
  for (const record& r : s.records) {
    std::vector<u8> bytes = record_bytes(r);
    for (size_t i = 0; i < bytes.size(); i++) img.at(at + i) = bytes[i];
    at += bytes.size();
  }
  if (s.copier) img.insert(img.begin(), 512, 0xAA);
  return img;
}

}  // namespace bankt
