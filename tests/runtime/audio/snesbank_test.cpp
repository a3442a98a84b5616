// The instrument bank on generated cartridge images: which images are
// taken (title, checksum, copier header, enough chained records), how the
// samples are decoded and described, the mapping, and reading a sample
// that loops or plays once.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/audio/snesbank.h"
#include "tests/kit/bank_image.h"
#include "tests/runtime/audio/audio_fixture.h"

namespace {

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
      {"LUFIA II RISE", false, true, 1},
      {"LUFIA THE LEGEND", false, true, 1},  // "LUFIA " and more words
      {"ESTPOLIS II DENKI", false, true, 1},
      {"ESTPOLIS DENKI", false, true, 0},
      {"LUFIA", false, true, 0},  // no space after the name
      {"ANOTHER GAME", false, true, 0},
      {"LUFIA II RISE", true, true, 1},    // the high-mapped place
      {"LUFIA II RISE", false, false, 0},  // checksum pair disagrees: no title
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
