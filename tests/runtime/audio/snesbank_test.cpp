// The instrument bank on generated cartridge images: which images are
// taken (title, checksum, copier header, enough chained records), how the
// samples are decoded and described, the mapping, and reading a sample
// that loops or plays once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "runtime/audio/snesbank.h"
#include "tests/kit/bank_image.h"
#include "tests/runtime/audio/audio_fixture.h"

namespace {

// The record scan as it first was, walking every block of every candidate
// record: the reference that the faster scan must agree with exactly.
namespace reference {

u32 le16(const u8* p) { return (u32)p[0] | (u32)p[1] << 8; }

enum kind { kInvalid, kEmpty, kData };

kind record_at(const u8* img, size_t size, size_t p, size_t* next) {
  if (p > size || size - p < 8) return kInvalid;
  const u8* h = img + p;
  if (h[0] == 8 && !h[1] && !h[2] && !h[3] && !h[4] && !h[5] && !h[6] && !h[7]) {
    *next = p + 8;
    return kEmpty;
  }
  u32 len = le16(h), loop = le16(h + 2);
  if (len % 9 || len < 18 || len > 0x8000 || loop % 9 || loop > len) return kInvalid;
  if (size - p - 8 < len) return kInvalid;
  const u8* d = h + 8;
  u32 blocks = len / 9;
  for (u32 b = 0; b < blocks; b++) {
    u8 head = d[b * 9];
    if (head > 0xCF || (bool)(head & 1) != (b == blocks - 1)) return kInvalid;
  }
  *next = p + 8 + len;
  return kData;
}

int chain_at(const u8* img, size_t size, size_t p, size_t* end) {
  int count = 0;
  size_t next = p;
  while (record_at(img, size, p, &next) != kInvalid) {
    count++;
    p = next;
  }
  *end = p;
  return count;
}

int find_chain(const u8* img, size_t size, size_t* start) {
  size_t best = 0, end = 0;
  int best_count = 0;
  for (size_t p = 0; p + 9 < size;) {
    size_t next;
    if (record_at(img, size, p, &next) != kData) {
      p++;
      continue;
    }
    int count = chain_at(img, size, p, &end);
    if (count > best_count) best_count = count, best = p;
    p = count >= 9 ? end : p + 1;
  }
  *start = best;
  return best_count;
}

}  // namespace reference

int load(const bankt::image_spec& s) {
  std::vector<u8> img = bankt::image(s);
  return snesbank_load_image(img.data(), img.size());
}

class InstrumentBank : public ::testing::Test {
 protected:
  void TearDown() override { snesbank_free(); }
};

TEST_F(InstrumentBank, TitleAndHeaderDecideWhetherTheImageIsTaken) {
  struct Case {
    const char* title;
    bool hirom, checksum_ok;
    int loaded;
  } cases[] = {
      {"LUFIA II VEDRA", false, true, 1},
      {"LUFIA VELDO PIRU", false, true, 1},  // "LUFIA " and more words
      {"ESTPOLIS II PELUD", false, true, 1},
      {"ESTPOLIS PELUD", false, true, 0},
      {"LUFIA", false, true, 0},  // no space after the name
      {"ANOTHER GAME", false, true, 0},
      {"LUFIA II VEDRA", true, true, 1},    // the high-mapped place
      {"LUFIA II VEDRA", false, false, 0},  // checksum pair disagrees: no title
  };
  for (const Case& c : cases) {
    bankt::image_spec s;
    s.title = c.title;
    s.hirom = c.hirom;
    s.checksum_ok = c.checksum_ok;
    EXPECT_EQ(load(s), c.loaded) << c.title << (c.hirom ? " (high)" : "");
    EXPECT_STREQ(snesbank_name(), c.loaded ? "Lufia II" : "") << c.title;
    EXPECT_EQ(snesbank_count() > 0, c.loaded == 1) << c.title;
  }
}

TEST_F(InstrumentBank, ACopierHeaderIsSkipped) {
  bankt::image_spec s;
  s.records[3].loop = true;
  s.records[3].loop_block = 2;
  ASSERT_EQ(load(s), 1);
  int count = snesbank_count();
  std::vector<float> plain(snesbank_sample(3)->data, snesbank_sample(3)->data + snesbank_sample(3)->length);
  s.copier = true;  // 0x20200 bytes: 0x200 above a multiple of 1,024
  ASSERT_EQ(load(s), 1);
  EXPECT_EQ(snesbank_count(), count);
  const bank_sample* b = snesbank_sample(3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(std::vector<float>(b->data, b->data + b->length), plain);
  EXPECT_EQ(b->loop_start, 32);
}

TEST_F(InstrumentBank, TheLongestChainOfThirtyOrMoreRecordsIsTheBank) {
  struct Case {
    int records;
    int loaded;
  } cases[] = {{29, 0}, {30, 1}, {140, 1}};
  for (const Case& c : cases) {
    bankt::image_spec s;
    s.records = std::vector<bankt::record>((size_t)c.records);
    EXPECT_EQ(load(s), c.loaded) << c.records;
    EXPECT_EQ(snesbank_count(), c.loaded ? std::min(c.records, 128) : 0) << c.records;
  }
  // A short chain in front of the bank does not hide it; an empty record
  // is a numbered entry without data.
  bankt::image_spec s;
  s.records = std::vector<bankt::record>(31);
  s.records[5].empty = true;
  std::vector<u8> img = bankt::image(s);
  std::vector<u8> decoy = bankt::record_bytes(bankt::record{});
  for (int k = 0; k < 3; k++)
    std::copy(decoy.begin(), decoy.end(), img.begin() + 0x9000 + (long)(k * decoy.size()));
  ASSERT_EQ(snesbank_load_image(img.data(), img.size()), 1);
  EXPECT_EQ(snesbank_count(), 31);
  EXPECT_EQ(snesbank_sample(5), nullptr);
  EXPECT_NE(snesbank_sample(6), nullptr);
}

TEST_F(InstrumentBank, MalformedRecordsEndTheChain) {
  struct Case {
    const char* what;
    void (*spoil)(bankt::record&);
  } cases[] = {
      {"shift above 12", [](bankt::record& r) { r.block_head = 0xD0; }},
      {"shorter than two blocks", [](bankt::record& r) { r.blocks = 1; }},
      {"loop offset past the data", [](bankt::record& r) { r.loop = true, r.loop_block = 9; }},
  };
  for (const Case& c : cases) {
    bankt::image_spec s;
    s.records = std::vector<bankt::record>(40);
    c.spoil(s.records[20]);
    // The chain breaks at record 20; the rest (19 records) is shorter.
    EXPECT_EQ(load(s), 0) << c.what;
  }
}

// Records of a few blocks each, with what can spoil one: a shift above 12,
// an end flag too early or missing, a loop offset past the data, a length
// that is no multiple of 9; placed back to back or with gaps, so that
// chains of every length overlap and break.
std::vector<u8> random_records(std::mt19937& rng, size_t size) {
  std::vector<u8> img(size);
  for (u8& b : img) b = (u8)rng();
  size_t at = rng() % 64;
  while (at < size) {
    bankt::record r;
    r.empty = rng() % 8 == 0;
    r.blocks = 2 + (int)(rng() % 5);
    r.loop = rng() % 2;
    r.loop_block = (int)(rng() % 6);
    r.block_head = (u8)((rng() % 14) << 4 | (rng() % 4) << 2);
    r.fill = (u8)rng();
    std::vector<u8> bytes = bankt::record_bytes(r);
    switch (r.empty ? 99 : rng() % 12) {
      case 0: bytes.at(8 + 9 * (rng() % (size_t)r.blocks)) |= 0xD0; break;  // shift 13
      case 1: bytes.at(8) |= 1; break;                                        // ends early
      case 2: bytes.at(8 + 9 * (size_t)(r.blocks - 1)) &= 0xFE; break;      // never ends
      case 3: bytes.at(0) += 1; break;                                        // length
      default: break;
    }
    for (size_t i = 0; i < bytes.size() && at + i < size; i++) img[at + i] = bytes[i];
    at += bytes.size();
    if (rng() % 6 == 0) at += rng() % 24;  // a gap of a few bytes
  }
  return img;
}

// A chain of 9 records whose last record's data holds a whole chain of 14:
// once a chain of 9 or more is found the scan goes on where it broke, so
// the longer one inside it is never seen. The inner chain's bytes are even
// but its records' last block headers (0x81); where the outer record's
// blocks would fall on one of those, the inner record is an empty one.
std::vector<u8> hidden_chain() {
  std::vector<u8> img(0x2000, 0xFF);
  const size_t inner = 0x1000, head = inner - 11;  // the outer last record
  auto on_outer_block = [&](size_t q) { return q >= head + 8 && (q - head - 8) % 9 == 0; };
  bankt::record two{.blocks = 2, .env2 = 0x00, .fill = 0x80};
  size_t at = inner;
  for (int k = 0; k < 14; k++) {
    bankt::record r = two;
    r.empty = on_outer_block(at + 17);
    std::vector<u8> bytes = bankt::record_bytes(r);
    std::copy(bytes.begin(), bytes.end(), img.begin() + (long)at);
    at += bytes.size();
  }
  for (size_t q = head + 8; q < inner; q++) img[q] = 0x80;
  // The outer record's blocks go on past the inner chain, the last one ends.
  size_t q = head + 8;
  for (; q < at + 20; q += 9)
    if (q >= at) img[q] = 0x80;
  img[q] = 0x81;
  bankt::put16(img, head, (u32)(q - head + 1));
  for (int i = 2; i < 8; i++) img[head + i] = 0;
  // Eight records of two blocks in front of it.
  std::vector<u8> one = bankt::record_bytes(two);
  for (size_t k = 8; k >= 1; k--) std::copy(one.begin(), one.end(), img.begin() + (long)(head - 26 * k));
  return img;
}

TEST_F(InstrumentBank, TheScanFindsWhatTheBlockByBlockScanFinds) {
  {
    // The crafted image is what it says.
    std::vector<u8> img = hidden_chain();
    size_t end = 0, at = 0;
    ASSERT_EQ(reference::chain_at(img.data(), img.size(), 0x1000, &end), 14);
    ASSERT_EQ(reference::find_chain(img.data(), img.size(), &at), 9);
    ASSERT_EQ(at, 0x1000 - 11 - 8 * 26);
  }

  struct Case {
    const char* what;
    std::vector<u8> img;
  };
  std::vector<Case> cases;
  auto filled = [](size_t size, std::vector<u8> pattern) {
    std::vector<u8> img(size);
    for (size_t i = 0; i < size; i++) img[i] = pattern[i % pattern.size()];
    return img;
  };
  // Every offset a candidate of 3,598 blocks whose last block lacks the end
  // flag, and one of 3,341 blocks that all have it.
  cases.push_back({"all 0x7E", filled(0x9000, {0x7E})});
  cases.push_back({"all 0x75", filled(0x9000, {0x75})});
  {
    // The same with the end flag on every 9th byte from 0x4000: candidates
    // whose last block header lies there have inner blocks up to 0x4000.
    std::vector<u8> img = filled(0x9000, {0x7E});
    for (size_t q = 0x4000; q < img.size(); q += 9) img[q] = 0x7F;
    cases.push_back({"0x7E, then 0x7F on every 9th byte", img});
  }
  // Two-block records everywhere, overlapping one another.
  cases.push_back({"12 00 ...", filled(0x4000, {0x12, 0x00, 0x00, 0x00, 0x80, 0x81, 0x00, 0x00, 0x80})});
  cases.push_back({"12 00 12 00 ...", filled(0x4000, {0x12, 0x00})});
  cases.push_back({"empty records", filled(0x1000, {8, 0, 0, 0, 0, 0, 0, 0})});
  cases.push_back({"the test bank", bankt::image(bankt::image_spec{})});
  {
    // Chains of 8, 9 and 10 records, one after another, then 31.
    std::vector<u8> img(0x8000, 0xFF);
    size_t at = 0x100;
    for (int n : {8, 9, 10, 31}) {
      for (int k = 0; k < n; k++) {
        std::vector<u8> r = bankt::record_bytes(bankt::record{.blocks = 2 + k % 3});
        std::copy(r.begin(), r.end(), img.begin() + (long)at);
        at += r.size();
      }
      at += 5;
    }
    cases.push_back({"chains of 8, 9, 10, 31", img});
  }
  {
    // A bank whose last record's data would run past the image.
    std::vector<u8> img = bankt::image(bankt::image_spec{.records = std::vector<bankt::record>(40)});
    img.resize(0x10000 + 40 * 44 - 3);
    cases.push_back({"cut off at the end", img});
  }
  {
    // Records of hundreds and thousands of blocks, up to the longest
    // (3,640); then the same chain with an end flag 2,000 blocks into its
    // fifth record.
    std::vector<u8> img(0x70000, 0xFF);
    size_t at = 0x100;
    for (int spoiled : {0, 1}) {
      int k = 0;
      for (int blocks : {3640, 3639, 700, 2, 3640, 1500, 66, 65, 64, 3000, 257, 256, 3640}) {
        std::vector<u8> r = bankt::record_bytes(bankt::record{.blocks = blocks});
        if (spoiled && k++ == 4) r.at(8 + 9 * 2000) |= 1;
        std::copy(r.begin(), r.end(), img.begin() + (long)at);
        at += r.size();
      }
      at += 3;
    }
    cases.push_back({"records of thousands of blocks", img});
  }
  cases.push_back({"a longer chain inside a skipped one", hidden_chain()});
  std::mt19937 rng(12345);
  for (int i = 0; i < 200; i++) cases.push_back({"random records", random_records(rng, 512 + rng() % 8192)});
  for (int i = 0; i < 20; i++) {
    std::vector<u8> img(4096 + rng() % 65536);
    for (u8& b : img) b = (u8)rng();
    cases.push_back({"random bytes", img});
  }
  int chains = 0;
  for (size_t i = 0; i < cases.size(); i++) {
    const Case& c = cases[i];
    size_t want_at = 0, got_at = 0;
    int want = reference::find_chain(c.img.data(), c.img.size(), &want_at);
    int got = snesbank_find_chain(c.img.data(), c.img.size(), &got_at);
    EXPECT_EQ(got, want) << c.what << " (case " << i << ")";
    EXPECT_EQ(got_at, want_at) << c.what << " (case " << i << ")";
    chains += want >= 9;
  }
  EXPECT_GT(chains, 20) << "the random images should hold long chains too";
}

// 16-bit sample values as the decoder's floats.
std::vector<float> s16(std::initializer_list<int> values) {
  std::vector<float> out;
  for (int v : values) out.push_back((float)v / 32768.0f);
  return out;
}

TEST_F(InstrumentBank, BlocksDecodeWithTheirShiftAndFilter) {
  struct Case {
    u8 head;  // shift and filter; the end flag is added on the last block
    u8 byte;  // every data byte
    std::vector<float> first;
  } cases[] = {
      // Nibbles 1 and -1 at shift 12: +-2048, doubled.
      {0xC0, 0x1F, {0.125f, -0.125f, 0.125f, -0.125f}},
      // Filter 1 adds p1/2 - p1/32 to each new nibble.
      {0xC4, 0x10, {0.125f, 0.1171875f, 0.23486328f, 0.22015381f}},
      // Shift 0: (nibble >> 1), so 1 gives 0 and -1 gives -1 (doubled: -2).
      {0x00, 0x1F, {0.0f, -2.0f / 32768, 0.0f, -2.0f / 32768}},
      // Filter 2 adds p1 - p2/2 + p2/32 - 3 p1/64 (each shift rounding
      // down); past 16,383 the doubled value wraps in 16 bits.
      {0xB8, 0x1F, s16({2048, 1856, 3666, 3200, 4710, 3930, 5122, 4028})},
      {0xC8, 0x10, s16({4096, 7808, 15140, 21540, 30962, -26710, 0, 25040})},
      // Filter 3 adds p1 - p2/2 - 13 p1/128 + 3 (p2/2)/16.
      {0xBC, 0x1F, s16({2048, 1632, 3316, 2584, 3994, 3028, 4242, 3112})},
      {0xCC, 0x10, s16({4096, 7360, 13992, 19160, 27154, -32312, 0, 26252})},
  };
  for (const Case& c : cases) {
    bankt::image_spec s;
    for (bankt::record& r : s.records) r.block_head = c.head, r.fill = c.byte;
    ASSERT_EQ(load(s), 1) << std::hex << (int)c.head;
    const bank_sample* b = snesbank_sample(0);
    for (size_t i = 0; i < c.first.size(); i++)
      EXPECT_NEAR(b->data[i], c.first[i], 1e-7) << std::hex << (int)c.head << " sample " << i;
  }
}

TEST_F(InstrumentBank, HeadersGivePitchSustainDecayAndLoop) {
  bankt::image_spec s;
  s.records[0] = {.loop = true, .loop_block = 2, .env1 = 0x80, .env2 = 0x6A, .tune = 4, .tune_frac = 0x80};
  s.records[1] = {.env1 = 0x00, .env2 = 0x6A, .tune = 0};
  ASSERT_EQ(load(s), 1);
  const bank_sample* a = snesbank_sample(0);
  EXPECT_EQ(a->length, 64);
  EXPECT_EQ(a->loop_start, 32);
  EXPECT_FLOAT_EQ(a->base_freq, 2000.0f / 4.5f);
  EXPECT_FLOAT_EQ(a->sustain, 4.0f / 8.0f);                // SL 3
  EXPECT_FLOAT_EQ(a->decay, 256.0f * 256.0f / 32000.0f);  // SR 10
  const bank_sample* b = snesbank_sample(1);
  EXPECT_EQ(b->loop_start, -1);
  EXPECT_FLOAT_EQ(b->base_freq, 440.0f);  // no tuning
  EXPECT_FLOAT_EQ(b->decay, 0.0f);        // envelope off
  EXPECT_GT(b->gain, 0.0f);
  EXPECT_LE(b->gain, 4.0f);
}

TEST_F(InstrumentBank, ALoopingSampleWrapsAndAOnceSampleEndsInSilence) {
  bankt::image_spec s;
  s.records[0] = {.blocks = 4, .loop = true, .loop_block = 2};
  s.records[1] = {.blocks = 4};
  ASSERT_EQ(load(s), 1);
  const bank_sample* loop = snesbank_sample(0);
  const bank_sample* once = snesbank_sample(1);
  // On a sample point the interpolation gives the point itself.
  double pos = 10.0;
  EXPECT_FLOAT_EQ(bank_read(loop, &pos, 1.0), loop->data[10]);
  EXPECT_DOUBLE_EQ(pos, 11.0);
  // Past the end (64 samples) the looping one wraps into [32, 64).
  pos = 64.0 + 5.0;
  EXPECT_FLOAT_EQ(bank_read(loop, &pos, 0.0), loop->data[32 + 5]);
  EXPECT_DOUBLE_EQ(pos, 37.0);
  pos = 63.5;
  EXPECT_EQ(bank_read(once, &pos, 1.0), 0.0f);
  EXPECT_DOUBLE_EQ(pos, 63.5) << "a finished sample stays where it is";
  pos = 62.0;
  EXPECT_FLOAT_EQ(bank_read(once, &pos, 1.0), once->data[62]);
}

TEST_F(InstrumentBank, TheMappingNamesSamplesAndCanBeChanged) {
  ASSERT_EQ(load(bankt::image_spec{.records = std::vector<bankt::record>(39)}), 1);
  float t = 9.0f;
  EXPECT_EQ(snesbank_voice("lead", &t), 35);
  EXPECT_EQ(t, 0.0f);
  EXPECT_EQ(snesbank_voice("bell", &t), -1) << "sample 39 is past the last one";
  EXPECT_EQ(snesbank_voice("ride", &t), -1) << "no ride in the built-in mapping";
  snesbank_set_voice("ride", 7, -12.0f);
  EXPECT_EQ(snesbank_voice("ride", &t), 7);
  EXPECT_EQ(t, -12.0f);
  snesbank_set_voice("lead", 200, 0.0f);
  EXPECT_EQ(snesbank_voice("lead", nullptr), -1) << "out of range";
  snesbank_free();
  EXPECT_EQ(snesbank_voice("lead", &t), -1);
}

TEST_F(InstrumentBank, FilesAreReadWholeAndCheckedForSize) {
  audt::temp_folder dir;
  dir.write("bank.smc", bankt::image(bankt::image_spec{}));
  dir.write("empty.smc", {});
  EXPECT_EQ(snesbank_load(dir.file("bank.smc").c_str()), 1);
  EXPECT_EQ(snesbank_load(dir.file("empty.smc").c_str()), 0);
  EXPECT_EQ(snesbank_load(dir.file("missing.smc").c_str()), 0);
  EXPECT_EQ(snesbank_load(dir.path.c_str()), 0) << "a folder";
  EXPECT_EQ(snesbank_count(), 0);
}

}  // namespace
