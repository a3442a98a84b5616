// Loading the instrument bank: the copier header, the internal title, the
// discovery of the instrument records (the longest chain of well-formed
// records in the image) and their decoding.
#include "runtime/audio/snesbank.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "runtime/audio/audio_file.h"

namespace {

constexpr size_t kMaxFile = 8u << 20;
constexpr int kMinChain = 30;

struct bank_voice {
  char name[16];
  s32 sample;
  float transpose;
};

struct bank_state {
  bank_sample samples[kBankMaxSamples];
  int count;
  char name[9];
  bank_voice map[kBankMaxVoices];
  int map_count;
};
bank_state bank;

// The built-in mapping of the synthesizer's instruments and drums.
constexpr struct {
  const char* name;
  int sample;
} kBuiltinMap[] = {
    {"lead", 35},   {"brass", 37}, {"strings", 6}, {"bass", 26},  {"keys", 20},
    {"pluck", 25},  {"guitar", 13}, {"bell", 39},  {"organ", 10}, {"crash", 34},
    {"chip", 21},   {"kick", 29},  {"snare", 38},  {"hat", 17},   {"tom", 28},
};

// Envelope sustain-rate periods, in 32,000 Hz samples per step.
constexpr u16 kRate[32] = {0,   2048, 1536, 1280, 1024, 768, 640, 512, 384, 320, 256,
                           192, 160,  128,  96,   80,   64,  48,  40,  32,  24,  20,
                           16,  12,   10,   8,    6,    5,   4,   3,   2,   1};

u32 le16(const u8* p) { return (u32)p[0] | (u32)p[1] << 8; }

enum record_kind { kInvalid, kEmpty, kData };

// A block header that may stand anywhere but last: shift at most 12, no end
// flag.
bool inner_block(u8 head) { return head <= 0xCF && !(head & 1); }

// An image being scanned, with what is known of its block headers so that
// no header is looked at twice however many candidate records cover it:
// runs[q] = 1 + how many bytes in a row at q, q + 9, q + 18, ... are inner
// block headers (a count held at 0xFFFD at most, far above a record's
// 3,640 blocks), or 0 while not yet known. Null when there was no memory
// for it, and then there is no scan.
struct scan_image {
  const u8* img;
  size_t size;
  u16* runs;
};

scan_image scan_open(const u8* img, size_t size) {
  return {img, size, (u16*)std::calloc(size ? size : 1, sizeof(u16))};
}

// How many inner block headers in a row stand at q, q + 9, ...: walks to
// the first byte already known or not an inner header, then notes the
// count of every byte walked over, from there back to q.
u32 inner_run(scan_image& s, size_t q) {
  size_t e = q;
  while (e < s.size && !s.runs[e] && inner_block(s.img[e])) e += 9;
  u32 run = 0;
  if (e < s.size) {
    if (!s.runs[e]) s.runs[e] = 1;  // not an inner header
    run = s.runs[e] - 1u;
  }
  while (e != q) {
    e -= 9;
    if (run < 0xFFFD) run++;
    s.runs[e] = (u16)(run + 1);
  }
  return run;
}

// The record whose 8-byte header is at p: empty (the header alone), a
// well-formed record with data (length and loop offset multiples of 9 within
// limits, data inside the image, every block's shift at most 12 and the end
// flag on the last block only), or invalid. *next = the offset after it.
record_kind record_at(scan_image& s, size_t p, size_t* next) {
  if (p > s.size || s.size - p < 8) return kInvalid;
  const u8* h = s.img + p;
  if (h[0] == 8 && !h[1] && !h[2] && !h[3] && !h[4] && !h[5] && !h[6] && !h[7]) {
    *next = p + 8;
    return kEmpty;
  }
  u32 len = le16(h), loop = le16(h + 2);
  if (len % 9 || len < 18 || len > 0x8000 || loop % 9 || loop > len) return kInvalid;
  if (s.size - p - 8 < len) return kInvalid;
  const u8* d = h + 8;
  u32 blocks = len / 9;
  // Block by block the rule is, with n blocks: blocks 0 .. n-2 inner
  // headers, block n-1 at most 0xCF with the end flag. The first part is a
  // run of at least n - 1 inner headers from the first block (a held count,
  // 0xFFFD, is above any n - 1), so the answer is the block-by-block one.
  u8 last = d[(blocks - 1) * 9];
  if (last > 0xCF || !(last & 1) || inner_run(s, p + 8) < blocks - 1) return kInvalid;
  *next = p + 8 + len;
  return kData;
}

// The number of records chained from p and where the chain breaks.
int chain_at(scan_image& s, size_t p, size_t* end) {
  int count = 0;
  size_t next = p;
  while (record_at(s, p, &next) != kInvalid) {
    count++;
    p = next;
  }
  *end = p;
  return count;
}

// The longest chain (the first of equal length) and its offset. After a
// chain of 9 or more records the scan goes on where it broke. Linear in
// the image's size: inner_run works out each byte's run once over all
// calls, so a record check costs constant time besides; an offset whose
// chain has fewer than 9 records costs at most 9 checks, and a longer chain
// (8 bytes or more a record) is skipped past.
int find_chain(scan_image& s, size_t* start) {
  size_t best = 0, end = 0;
  int best_count = 0;
  for (size_t p = 0; p + 9 < s.size;) {
    size_t next;
    if (record_at(s, p, &next) != kData) {
      p++;
      continue;
    }
    int count = chain_at(s, p, &end);
    if (count > best_count) best_count = count, best = p;
    p = count >= 9 ? end : p + 1;
  }
  *start = best;
  return best_count;
}

// The internal title, 21 bytes, where the header's checksum and its
// complement agree (the low-mapped place first, then the high one).
void read_title(const u8* img, size_t size, char title[21]) {
  std::memset(title, 0, 21);
  for (size_t base : {(size_t)0x7FC0, (size_t)0xFFC0}) {
    if (title[0]) break;
    if (size < base + 0x20) continue;
    if ((le16(img + base + 0x1C) ^ le16(img + base + 0x1E)) == 0xFFFF)
      std::memcpy(title, img + base, 21);
  }
}

// Decodes one record's blocks into out->data (malloc'd); false when memory
// runs out.
bool decode(const u8* h, bank_sample* out) {
  u32 len = le16(h), loop = le16(h + 2);
  const u8* d = h + 8;
  u32 blocks = len / 9;
  s32 n = (s32)(blocks * 16);
  float* data = (float*)std::malloc((size_t)n * sizeof(float));
  if (!data) return false;
  int p1 = 0, p2 = 0;
  for (u32 b = 0; b < blocks; b++) {
    const u8* block = d + b * 9;
    int shift = block[0] >> 4, filter = (block[0] >> 2) & 3;
    for (int j = 0; j < 16; j++) {
      int nib = (j & 1) ? block[1 + j / 2] & 15 : block[1 + j / 2] >> 4;
      if (nib >= 8) nib -= 16;
      int s = (nib * (1 << shift)) >> 1;
      if (filter == 1) s += (p1 >> 1) + ((-p1) >> 5);
      if (filter == 2) s += p1 - (p2 >> 1) + (p2 >> 5) + ((-3 * p1) >> 6);
      if (filter == 3) s += p1 - (p2 >> 1) + ((-13 * p1) >> 7) + ((3 * (p2 >> 1)) >> 4);
      if (s > 32767) s = 32767;
      if (s < -32768) s = -32768;
      int v = (s16)(u16)((u32)s << 1);
      p2 = p1;
      p1 = v;
      data[b * 16 + (u32)j] = (float)v / 32768.0f;
    }
  }
  bool loops = (d[(blocks - 1) * 9] & 2) && loop < len;
  out->data = data;
  out->length = n;
  out->loop_start = loops ? (s32)(loop / 9 * 16) : -1;
  float tuning = (float)h[6] + (float)h[7] / 256.0f;
  out->base_freq = tuning > 0.0f ? 2000.0f / tuning : 440.0f;
  out->sustain = (float)((h[5] >> 5) + 1) / 8.0f;
  int sr = h[5] & 31;
  out->decay = (h[4] & 0x80) && sr ? (float)kRate[sr] * 256.0f / 32000.0f : 0.0f;
  // Loudness over the loop (or the start of a sample that plays once).
  s32 a = out->loop_start >= 0 && n - out->loop_start >= 64 ? out->loop_start : 0;
  s32 b = out->loop_start < 0 && n > 4000 ? 4000 : n;
  double sum = 0.0;
  for (s32 i = a; i < b; i++) sum += (double)data[i] * data[i];
  double rms = std::sqrt(sum / (double)(b - a > 1 ? b - a : 1));
  float gain = rms > 0.02 ? (float)(0.25 / rms) : 4.0f;
  out->gain = gain > 4.0f ? 4.0f : gain;
  return true;
}

}  // namespace

int snesbank_find_chain(const u8* img, size_t size, size_t* start) {
  scan_image scan = scan_open(img, size);
  *start = 0;
  if (!scan.runs) return 0;
  int count = find_chain(scan, start);
  std::free(scan.runs);
  return count;
}

void snesbank_free() {
  for (bank_sample& s : bank.samples) std::free(s.data);
  bank = bank_state{};
}

int snesbank_load_image(const u8* bytes, size_t size) {
  snesbank_free();
  if (!bytes || size < 1 || size > kMaxFile) return 0;
  const u8* img = bytes;
  if ((size & 0x3FF) == 0x200) img += 512, size -= 512;
  char title[21];
  read_title(img, size, title);
  bool known = std::memcmp(title, "LUFIA ", 6) == 0 || std::memcmp(title, "ESTPOLIS II", 11) == 0;
  if (!known || size <= 8) return 0;

  scan_image scan = scan_open(img, size);
  if (!scan.runs) return 0;  // a failed allocation: no bank
  size_t best = 0;
  int best_count = find_chain(scan, &best);
  if (best_count < kMinChain) {
    std::free(scan.runs);
    return 0;
  }

  int n = 0;
  for (size_t p = best; n < kBankMaxSamples;) {
    size_t next;
    record_kind kind = record_at(scan, p, &next);
    if (kind == kInvalid) break;
    bank_sample& s = bank.samples[n];
    s = bank_sample{};
    s.loop_start = -1;
    if (kind == kData && !decode(img + p, &s)) break;
    n++;
    p = next;
  }
  std::free(scan.runs);
  bank.count = n;
  for (const auto& v : kBuiltinMap) snesbank_set_voice(v.name, v.sample, 0.0f);
  std::memcpy(bank.name, "Lufia II", 9);
  return 1;
}

int snesbank_load(const char* path) {
  snesbank_free();
  u8* bytes = nullptr;
  size_t size = 0;
  if (audio_file_read(path, 1, kMaxFile, &bytes, &size) != 1) return 0;
  int ok = snesbank_load_image(bytes, size);
  std::free(bytes);
  return ok;
}

const char* snesbank_name() { return bank.name; }
int snesbank_count() { return bank.count; }

const bank_sample* snesbank_sample(int n) {
  if (n < 0 || n >= bank.count || !bank.samples[n].data) return nullptr;
  return &bank.samples[n];
}

int snesbank_voice(const char* name, float* transpose) {
  for (int i = 0; i < bank.map_count; i++) {
    if (std::strcmp(bank.map[i].name, name) != 0) continue;
    if (transpose) *transpose = bank.map[i].transpose;
    return snesbank_sample(bank.map[i].sample) ? bank.map[i].sample : -1;
  }
  if (transpose) *transpose = 0.0f;
  return -1;
}

void snesbank_set_voice(const char* name, int sample, float transpose) {
  char cut[16];
  std::snprintf(cut, sizeof cut, "%s", name);
  for (int i = 0; i < bank.map_count; i++) {
    if (std::strcmp(bank.map[i].name, cut) == 0) {
      bank.map[i].sample = sample;
      bank.map[i].transpose = transpose;
      return;
    }
  }
  if (bank.map_count >= kBankMaxVoices) return;
  bank_voice& v = bank.map[bank.map_count++];
  std::memcpy(v.name, cut, sizeof cut);
  v.sample = sample;
  v.transpose = transpose;
}
