// Encoders for the three compressed formats of the cartridge, for tests:
// Nemesis tile art, Enigma plane maps and Kosinski byte data. With them a
// test round-trips its own data through a decoder and reaches corner cases
// that hand-written bytes would bury.
//
// Each format has a writer that emits exactly the commands it is given (for
// hand-made corner cases) and an encoder that chooses the commands itself
// (for round trips). The writers check only what they must to produce the
// bytes; a test may ask them for streams a decoder treats oddly.
//
// Formats, in short (all multi-byte values big-endian unless said):
//
// Nemesis: header word (bit 15 XOR mode: each stored row is the XOR of the
//   row and the row before; bits 0-14 tile count), a code table, then bits
//   read most significant first. Table: a pixel-value byte (bit 7 set, low
//   nibble the pixel; the first byte may lack bit 7), then items of two
//   bytes, 0rrrLLLL (run r + 1 pixels, code length L) and the code value;
//   0xFF ends the table. A symbol is a code, or the escape 111111 followed
//   by 7 bits rrrpppp. Runs flow over row and tile ends.
// Enigma: width w, flags (bit 1 vertical-flip bit, bit 0 horizontal-flip
//   bit before each inline value), incrementing start word, constant word,
//   then commands (mode, 4-bit count c, c + 1 words): 00 incrementing,
//   01 constant, 100 inline repeated, 101 inline rising, 110 inline falling,
//   111 c + 1 separate inline values, 1111111 end. An inline value is
//   [v][h] then w bits; the decoder outputs bits + (base | 0x1000 if v |
//   0x0800 if h). The header words get the base added.
// Kosinski: 16-bit description fields (little-endian, bits from bit 0 up;
//   a new field follows the 16th bit's taking at once) interleaved with
//   data. 1: literal byte. 00hl + byte d: copy 2h + l + 2 bytes from d - 256.
//   01 + b1 b2: copy (b2 & 7) + 2 bytes from -0x2000 + ((b2 & 0xF8) << 5) +
//   b1; with b2 & 7 = 0 a third byte b3: 0 end, 1 nothing, else copy b3 + 1.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "runtime/core/types.h"

namespace kit {

// ---- bits, most significant first ---------------------------------------------
class BitWriter {
 public:
  // Appends the low `count` bits of value, the highest of them first.
  void put(u32 value, int count) {
    for (int i = count - 1; i >= 0; i--) {
      acc_ = (u8)(acc_ << 1 | ((value >> i) & 1));
      if (++used_ == 8) {
        bytes_.push_back(acc_);
        acc_ = 0;
        used_ = 0;
      }
    }
  }
  // The bytes, the last one padded with zero bits.
  std::vector<u8> finish() const {
    std::vector<u8> out = bytes_;
    if (used_) out.push_back((u8)(acc_ << (8 - used_)));
    return out;
  }

 private:
  std::vector<u8> bytes_;
  u8 acc_ = 0;
  int used_ = 0;
};

// ---- Nemesis ----------------------------------------------------------------------
// A code of the table: `run` pixels (1-8) of `pixel` (0-15) stand for the
// low `length` bits (1-8) of `value`.
struct NemesisCode {
  u8 pixel;
  u8 run;
  u8 length;
  u8 value;
};

class NemesisWriter {
 public:
  // header as stored: bit 15 XOR mode, bits 0-14 tile count.
  explicit NemesisWriter(u16 header) : header_(header) {}

  // Adds a code to the table. Items are grouped under one pixel-value byte
  // per pixel value, in the order the values first appear.
  void add_code(const NemesisCode& c) { codes_.push_back(c); }
  // Writes the table's first pixel-value byte without bit 7 (just the
  // pixel), which the decoder reads the same.
  void plain_first_value_byte(bool on = true) { plain_first_ = on; }

  // One run: through its code when the table has one, else escaped.
  void run(u8 pixel, u8 count) {
    for (const NemesisCode& c : codes_) {
      if (c.pixel == pixel && c.run == count) {
        bits_.put(c.value, c.length);
        return;
      }
    }
    escape(pixel, count);
  }
  // One run through the escape: six 1 bits, then rrr pppp.
  void escape(u8 pixel, u8 count) {
    assert(count >= 1 && count <= 8 && pixel < 16);
    bits_.put(0x3F, 6);
    bits_.put((u32)(count - 1) << 4 | pixel, 7);
  }
  // Raw bits, for streams the table does not describe.
  void bits(u32 value, int count) { bits_.put(value, count); }

  // Header, table and the bit stream padded to a whole byte.
  std::vector<u8> finish() const {
    std::vector<u8> out{(u8)(header_ >> 8), (u8)header_};
    std::vector<u8> order;
    for (const NemesisCode& c : codes_)
      if (std::find(order.begin(), order.end(), c.pixel) == order.end()) order.push_back(c.pixel);
    for (size_t i = 0; i < order.size(); i++) {
      out.push_back(i == 0 && plain_first_ ? order[i] : (u8)(0x80 | order[i]));
      for (const NemesisCode& c : codes_) {
        if (c.pixel != order[i]) continue;
        out.push_back((u8)((c.run - 1) << 4 | c.length));
        out.push_back(c.value);
      }
    }
    out.push_back(0xFF);
    std::vector<u8> b = bits_.finish();
    out.insert(out.end(), b.begin(), b.end());
    return out;
  }

 private:
  u16 header_;
  std::vector<NemesisCode> codes_;
  bool plain_first_ = false;
  BitWriter bits_;
};

struct NemesisOptions {
  bool xor_mode = false;
  // At most this many runs get a table code; the others are escaped (0
  // escapes every run).
  int max_codes = 64;
  bool plain_first_value_byte = false;
};

// The encoder settings a round-trip test goes through, each by name.
struct NemesisEncoding {
  const char* name;
  NemesisOptions opt;
};
inline const NemesisEncoding kNemesisEncodings[] = {
    {"table codes", {}},
    {"XOR mode", {.xor_mode = true}},
    {"every run escaped", {.max_codes = 0}},
    {"three codes, the rest escaped", {.max_codes = 3}},
    {"XOR mode, escapes, plain first byte",
     {.xor_mode = true, .max_codes = 5, .plain_first_value_byte = true}},
};

// Tiles (32 bytes each) with solid stretches, short runs and stray pixels,
// so that runs of every length cross row and tile ends. The same seed gives
// the same tiles.
inline std::vector<u8> nemesis_sample_tiles(u32 count, u32 seed) {
  std::vector<u8> t(count * 32);
  u32 x = seed;
  u8 pixel = 0;
  for (u32 i = 0; i < count * 64; i++) {
    x = x * 1103515245u + 12345u;
    u32 r = (x >> 16) & 0xFF;
    if (r < 40) pixel = (u8)(r & 0xF);              // a new colour
    u8 p = r > 235 ? (u8)((x >> 8) & 0xF) : pixel;  // now and then a stray pixel
    t[i / 2] |= (u8)(i & 1 ? p : p << 4);
  }
  return t;
}

// The pixel runs an encoder gives for tiles (32 bytes each): the pixels of
// the stored rows in order (XOR differences in XOR mode), cut into runs of
// equal pixels of at most 8. Runs go on over row and tile ends.
inline std::vector<std::pair<u8, u8>> nemesis_runs(const std::vector<u8>& tiles, bool xor_mode) {
  std::vector<u8> pixels;
  u32 prev = 0;
  for (size_t r = 0; r + 4 <= tiles.size(); r += 4) {
    u32 row = (u32)tiles[r] << 24 | (u32)tiles[r + 1] << 16 | (u32)tiles[r + 2] << 8 | tiles[r + 3];
    u32 stored = xor_mode ? row ^ prev : row;
    prev = row;
    for (int i = 7; i >= 0; i--) pixels.push_back((u8)((stored >> (4 * i)) & 0xF));
  }
  std::vector<std::pair<u8, u8>> runs;  // (pixel, count)
  for (size_t i = 0; i < pixels.size();) {
    size_t n = 1;
    while (n < 8 && i + n < pixels.size() && pixels[i + n] == pixels[i]) n++;
    runs.push_back({pixels[i], (u8)n});
    i += n;
  }
  return runs;
}

// Encodes whole tiles (32 bytes each). Codes go to the most frequent runs,
// lengths 1-8 from their frequencies, assigned canonically below the escape
// prefix 111111 (at most 63/64 of the code space).
inline std::vector<u8> nemesis_encode(const std::vector<u8>& tiles,
                                      const NemesisOptions& opt = {}) {
  u16 count = (u16)(tiles.size() / 32);
  NemesisWriter w((u16)((opt.xor_mode ? 0x8000 : 0) | (count & 0x7FFF)));
  w.plain_first_value_byte(opt.plain_first_value_byte);
  std::vector<std::pair<u8, u8>> runs = nemesis_runs(tiles, opt.xor_mode);

  std::map<std::pair<u8, u8>, int> freq;
  for (auto& r : runs) freq[r]++;
  std::vector<std::pair<int, std::pair<u8, u8>>> by_freq;
  for (auto& [sym, f] : freq) by_freq.push_back({f, sym});
  std::stable_sort(by_freq.begin(), by_freq.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });

  const int total = (int)runs.size();
  const int space = 252;  // in 1/256ths; 111111xx stays free for the escape
  int next = 0, prev_len = 1, coded = 0;
  for (auto& [f, sym] : by_freq) {
    if (coded >= opt.max_codes) break;
    int len = 1;
    while (len < 8 && (f << len) < total) len++;  // about log2(total / f)
    len = std::max(len, prev_len);
    while (len <= 8 && next + (1 << (8 - len)) > space) len++;
    if (len > 8) continue;  // no room left: this run is escaped
    w.add_code({sym.first, sym.second, (u8)len, (u8)(next >> (8 - len))});
    next += 1 << (8 - len);
    prev_len = len;
    coded++;
  }
  for (auto& [pixel, n] : runs) w.run(pixel, n);
  return w.finish();
}

// ---- Enigma -------------------------------------------------------------------------
// An inline value as stored: the flip bits (written only when the flags ask
// for them) and the w value bits.
struct EnigmaInline {
  u16 bits = 0;
  bool vflip = false;
  bool hflip = false;
};

class EnigmaWriter {
 public:
  // width w; flags as stored (bit 1 vertical-flip bit present, bit 0
  // horizontal; bits 2-7 written as given); the incrementing start and the
  // constant as stored, before the decoder adds the base.
  EnigmaWriter(u8 width, u8 flags, u16 increment, u16 constant)
      : width_(width), flags_(flags), increment_(increment), constant_(constant) {}

  void increment(int count) { command(0, 2, count); }  // 00: 1-16 words
  void constant(int count) { command(1, 2, count); }   // 01: 1-16 words
  void repeat(EnigmaInline v, int count) {             // 100: 1-16 words
    command(4, 3, count);
    value(v);
  }
  void rising(EnigmaInline v, int count) {  // 101
    command(5, 3, count);
    value(v);
  }
  void falling(EnigmaInline v, int count) {  // 110
    command(6, 3, count);
    value(v);
  }
  void separate(const std::vector<EnigmaInline>& vs) {  // 111: 1-15 values
    assert(!vs.empty() && vs.size() <= 15);
    command(7, 3, (int)vs.size());
    for (const EnigmaInline& v : vs) value(v);
  }
  void end() { bits_.put(0x7F, 7); }
  // Raw bits.
  void bits(u32 value, int count) { bits_.put(value, count); }

  // Header and bits, padded with zero bits to a whole byte and with a zero
  // byte to an even length: where the decoder leaves A0.
  std::vector<u8> finish() const {
    std::vector<u8> out{width_, flags_, (u8)(increment_ >> 8), (u8)increment_,
                        (u8)(constant_ >> 8), (u8)constant_};
    std::vector<u8> b = bits_.finish();
    out.insert(out.end(), b.begin(), b.end());
    if (out.size() & 1) out.push_back(0);
    return out;
  }

 private:
  void command(u32 mode, int mode_bits, int count) {
    assert(count >= 1 && count <= 16);
    bits_.put(mode, mode_bits);
    bits_.put((u32)(count - 1), 4);
  }
  void value(EnigmaInline v) {
    if (flags_ & 2) bits_.put(v.vflip, 1);
    if (flags_ & 1) bits_.put(v.hflip, 1);
    bits_.put(v.bits, width_);
  }
  u8 width_, flags_;
  u16 increment_, constant_;
  BitWriter bits_;
};

// How a word comes out of an inline value with width w and flags: the value
// bits and flips that give `word` over `base`, if any.
inline bool enigma_inline_for(u16 word, u16 base, int width, u8 flags, EnigmaInline* out) {
  for (int f = 0; f < 4; f++) {
    bool v = f & 2, h = f & 1;
    if ((v && !(flags & 2)) || (h && !(flags & 1))) continue;
    u16 with = (u16)(base | (v ? 0x1000 : 0) | (h ? 0x0800 : 0));
    u32 bits = (u16)(word - with);
    if (width < 16 && bits >> width) continue;
    *out = EnigmaInline{(u16)bits, v, h};
    return true;
  }
  return false;
}

// Encodes map words for a decode with `base`, greedily: incrementing runs,
// constant runs, inline runs (repeated, rising, falling) and separate
// values. Chooses the width and the flip flags that give the shortest
// stream, the constant as the most frequent word and the incrementing start
// as the first word of the longest rising run.
inline std::vector<u8> enigma_encode(const std::vector<u16>& map, u16 base) {
  const size_t n = map.size();
  u16 constant = map.empty() ? base : map[0];
  {
    std::map<u16, int> freq;
    int best = 0;
    for (u16 m : map)
      if (++freq[m] > best) best = freq[m], constant = m;
  }
  u16 inc_start = map.empty() ? base : map[0];
  {
    size_t best = 0;
    for (size_t i = 0; i < n;) {
      size_t j = i + 1;
      while (j < n && map[j] == (u16)(map[j - 1] + 1)) j++;
      if (j - i > best) best = j - i, inc_start = map[i];
      i = j;
    }
  }
  auto run_len = [&](size_t i, auto same) {
    size_t k = 0;
    while (k < 16 && i + k < n && same(k)) k++;
    return (int)k;
  };

  std::vector<u8> best;
  for (u8 flags = 0; flags < 4; flags++) {
    int flip_bits = (flags & 1) + ((flags >> 1) & 1);
    for (int width = 1; width + flip_bits <= 16; width++) {
      EnigmaInline probe;
      bool ok = true;
      for (u16 m : map) ok = ok && enigma_inline_for(m, base, width, flags, &probe);
      if (!ok) continue;
      EnigmaWriter w((u8)width, flags, (u16)(inc_start - base), (u16)(constant - base));
      u16 inc = inc_start;
      auto inline_of = [&](u16 m) {
        EnigmaInline v;
        enigma_inline_for(m, base, width, flags, &v);
        return v;
      };
      for (size_t i = 0; i < n;) {
        int k_inc = run_len(i, [&](size_t k) { return map[i + k] == (u16)(inc + k); });
        int k_con = run_len(i, [&](size_t k) { return map[i + k] == constant; });
        int k_rep = run_len(i, [&](size_t k) { return map[i + k] == map[i]; });
        int k_up = run_len(i, [&](size_t k) { return map[i + k] == (u16)(map[i] + k); });
        int k_down = run_len(i, [&](size_t k) { return map[i + k] == (u16)(map[i] - k); });
        int k_inline = std::max({k_rep, k_up, k_down});
        if (k_inc && k_inc >= k_con && k_inc >= k_inline) {
          w.increment(k_inc);
          inc = (u16)(inc + k_inc);
          i += k_inc;
        } else if (k_con && k_con >= k_inline) {
          w.constant(k_con);
          i += k_con;
        } else if (k_inline >= 2) {
          if (k_rep == k_inline)
            w.repeat(inline_of(map[i]), k_rep);
          else if (k_up == k_inline)
            w.rising(inline_of(map[i]), k_up);
          else
            w.falling(inline_of(map[i]), k_down);
          i += k_inline;
        } else {
          std::vector<EnigmaInline> vs;
          while (vs.size() < 15 && i < n) {
            if (!vs.empty() && (map[i] == inc || map[i] == constant ||
                                (i + 1 < n && (map[i + 1] == map[i] ||
                                               map[i + 1] == (u16)(map[i] + 1) ||
                                               map[i + 1] == (u16)(map[i] - 1)))))
              break;
            vs.push_back(inline_of(map[i++]));
          }
          w.separate(vs);
        }
      }
      w.end();
      std::vector<u8> s = w.finish();
      if (best.empty() || s.size() < best.size()) best = std::move(s);
    }
  }
  return best;
}

// ---- Kosinski ------------------------------------------------------------------------
class KosinskiWriter {
 public:
  KosinskiWriter() : out_{0, 0} {}

  void literal(u8 b) {
    bit(1);
    out_.push_back(b);
  }
  // 00hl d: count 2-5 bytes from 1-256 bytes back.
  void short_copy(int distance, int count) {
    assert(distance >= 1 && distance <= 256 && count >= 2 && count <= 5);
    bit(0);
    bit(0);
    bit((count - 2) >> 1);
    bit((count - 2) & 1);
    out_.push_back((u8)(256 - distance));
  }
  // 01 b1 b2: count 3-9 bytes from 1-8192 bytes back.
  void full_copy(int distance, int count) {
    assert(count >= 3 && count <= 9);
    full(distance, (u8)(count - 2));
  }
  // 01 b1 b2 b3: count 3-256 bytes from 1-8192 bytes back.
  void long_copy(int distance, int count) {
    assert(count >= 3 && count <= 256);
    full(distance, 0);
    out_.push_back((u8)(count - 1));
  }
  // 01 0x00 0xF0 0x00.
  void end() {
    bit(0);
    bit(1);
    out_.insert(out_.end(), {0x00, 0xF0, 0x00});
  }

  // The stream (call after end()); the field being filled is stored as it
  // stands, unused bits zero.
  std::vector<u8> finish() const {
    std::vector<u8> out = out_;
    out[field_at_] = (u8)field_;
    out[field_at_ + 1] = (u8)(field_ >> 8);
    return out;
  }

 private:
  void bit(int b) {
    field_ |= (u16)((b & 1) << used_);
    if (++used_ < 16) return;
    out_[field_at_] = (u8)field_;
    out_[field_at_ + 1] = (u8)(field_ >> 8);
    field_at_ = out_.size();
    out_.insert(out_.end(), {0, 0});
    field_ = 0;
    used_ = 0;
  }
  void full(int distance, u8 low) {
    assert(distance >= 1 && distance <= 8192);
    int d = 0x2000 - distance;  // -distance + 0x2000, 0 to 0x1FFF
    bit(0);
    bit(1);
    out_.push_back((u8)d);
    out_.push_back((u8)(((d >> 5) & 0xF8) | low));
  }
  std::vector<u8> out_;
  size_t field_at_ = 0;
  u16 field_ = 0;
  int used_ = 0;
};

// Encodes bytes greedily with the longest match in the 8 KB window: short
// copies for near matches of 2-5 bytes, full copies (two- or three-byte
// form) for longer or farther ones, literals otherwise.
inline std::vector<u8> kosinski_encode(const std::vector<u8>& data) {
  KosinskiWriter w;
  const size_t n = data.size();
  auto match = [&](size_t i, size_t dist, size_t limit) {
    size_t k = 0;
    while (k < limit && i + k < n && data[i + k] == data[i + k - dist]) k++;
    return k;
  };
  for (size_t i = 0; i < n;) {
    size_t near_len = 0, near_dist = 0, far_len = 0, far_dist = 0;
    for (size_t d = 1; d <= 8192 && d <= i; d++) {
      size_t k = match(i, d, 256);
      if (d <= 256 && k > near_len) near_len = k, near_dist = d;
      if (k > far_len) far_len = k, far_dist = d;
      if (far_len == 256) break;
    }
    if (far_len >= 3 && (far_len > 5 || near_len < 2)) {
      if (far_len <= 9)
        w.full_copy((int)far_dist, (int)far_len);
      else
        w.long_copy((int)far_dist, (int)far_len);
      i += far_len;
    } else if (near_len >= 2) {
      size_t k = std::min<size_t>(near_len, 5);
      w.short_copy((int)near_dist, (int)k);
      i += k;
    } else {
      w.literal(data[i++]);
    }
  }
  w.end();
  return w.finish();
}

}  // namespace kit
