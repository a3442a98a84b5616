// sfx/sfx.ini: keys, values, gains, comments and skipped lines, the three
// forms of value (recipe, file, folder), and what a bad line reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/kit/wav_bytes.h"
#include "tests/runtime/audio/audio_fixture.h"

namespace {

// A 16-bit stereo file of `frames` frames at the machine's rate.
std::vector<u8> wav_of(int frames, u32 rate = 53267) {
  return wavt::riff(
      {wavt::fmt(1, 2, rate, 16), wavt::data(std::vector<u8>(4 * (size_t)frames, 0))});
}

class SfxIni : public ::testing::Test {
 protected:
  audt::temp_folder dir;
  void SetUp() override {
    audt::sfx_reset();
    dir.write("one.wav", wav_of(10));
    dir.write("two.wav", wav_of(20));
    dir.write("bad.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    dir.write("empty.wav", wav_of(1, 200000));  // converts to 0 frames
    // 40,400 frames at 1 Hz: more than an int32 count of frames at 53,267 Hz.
    dir.write("endless.wav",
              wavt::riff({wavt::fmt(1, 1, 1, 8), wavt::data(std::vector<u8>(40400, 128))}));
    // Byte order puts "B.wav" before "a.wav".
    dir.write("few/a.wav", wav_of(40));
    dir.write("few/B.wav", wav_of(30));
    dir.write("few/c.txt", {1, 2, 3});
    dir.write("few/a.Wav", wav_of(50));
    for (int k = 0; k < 18; k++) {
      char name[32];
      std::snprintf(name, sizeof name, "many/a%02d.wav", k);
      dir.write(name, wav_of(k + 1));
    }
  }
  void TearDown() override { audt::sfx_reset(); }

  // Loads `ini` as the folder's sfx.ini; returns what was reported.
  std::string load(const std::string& ini, int* count) {
    dir.write_text("sfx.ini", ini);
    return audt::stderr_of([&] { *count = sfx_load(dir.path.c_str()); });
  }
};

struct Expect {
  u8 id;
  int count;
  float db;
  int max_voices;
  float min_gap;
  std::vector<int> frames;  // of the variants, when given
};

struct Case {
  const char* what;
  std::string ini;
  std::vector<Expect> entries;
  int custom_count;
  std::string message;  // "$" stands for the folder
};

TEST_F(SfxIni, LinesAndWhatTheyMap) {
  std::string spaces(1020, ' ');
  const Case cases[] = {
      {"one file", "F5 = one.wav\n", {{0xF5, 1, 0, 1, 0, {10}}}, 1, ""},
      {"a 0x key and a gain", "0xF5 = one.wav, -6\n", {{0xF5, 1, -6, 1, 0, {10}}}, 1, ""},
      {"a lower-case key, no spaces, a comment",
       "f5=two.wav;the blade\n",
       {{0xF5, 1, 0, 1, 0, {20}}},
       1,
       ""},
      {"a key above FF is ignored", "100 = one.wav\n1F5 = one.wav\n", {}, 0, ""},
      {"comments, sections, lines without = or without a value",
       "# F5 = one.wav\n[sfx]\n; F5 = one.wav\n\nF5 one.wav\nF5 =\nF5 = , -3\nF6 = , nan\n   \t\n",
       {},
       0,
       ""},
      {"a recipe with its variants, voices and gap",
       "F5 = synth:   cursor , -2\n",
       {{0xF5, 3, -2, 1, 0, {}}},
       1,
       ""},
      {"a recipe that does not exist still sets the gain",
       "F5 = synth: thunderclap, -3\n",
       {{0xF5, 0, -3, 0, 0, {}}},
       0,
       "sfx: no synth recipe \"thunderclap\"\n"},
      {"the synth prefix is lower-case only",
       "F5 = Synth: cursor\n",
       {{0xF5, 0, 0, 1, 0, {}}},
       0,
       "sfx: cannot open $/Synth: cursor\n"},
      {"a mixed-case .Wav names a folder",
       "F5 = missing.Wav\n",
       {{0xF5, 0, 0, 1, 0, {}}},
       0,
       "sfx: cannot open $/missing.Wav\n"},
      {"a missing file",
       "F5 = missing.wav\n",
       {{0xF5, 0, 0, 1, 0, {}}},
       0,
       "sfx: cannot read $/missing.wav (WAV PCM or float expected)\n"},
      {"a file that is not a WAV",
       "F5 = bad.wav, 2\n",
       {{0xF5, 0, 2, 1, 0, {}}},
       0,
       "sfx: cannot read $/bad.wav (WAV PCM or float expected)\n"},
      {"a file too long to convert",
       "F5 = endless.wav\n",
       {{0xF5, 0, 0, 1, 0, {}}},
       0,
       "sfx: cannot read $/endless.wav (WAV PCM or float expected)\n"},
      {"a file of no frames is a variant all the same",
       "F5 = empty.wav\n",
       {{0xF5, 1, 0, 1, 0, {0}}},
       1,
       ""},
      {"a folder's WAV files in byte order of their names",
       "F5 = few\n",
       {{0xF5, 2, 0, 1, 0, {30, 40}}},
       1,
       ""},
      {"a later line appends, replaces the gain and the voices, and counts again",
       "F5 = one.wav, -6\nF5 = synth: slash\n",
       {{0xF5, 5, 0, 3, 0, {10}}},
       2,
       ""},
      {"a recipe's gap comes with it", "B9 = synth:dissolve\n", {{0xB9, 3, 0, 3, 0.1f, {}}}, 1, ""},
      {"16 variants at most", "F5 = many\nF5 = one.wav\n", {{0xF5, 16, 0, 1, 0, {}}}, 2, ""},
      {"a key without digits maps byte 0",
       "zz = one.wav\n0x = two.wav\n",
       {{0x00, 2, 0, 1, 0, {10, 20}}},
       2,
       ""},
      {"unreadable gains are 0 dB, unusable ones are reported",
       "F5 = one.wav, loud\nF6 = one.wav, nan\nF7 = one.wav, 500\nF8 = one.wav, -500\n",
       {{0xF5, 1, 0, 1, 0, {}},
        {0xF6, 1, 0, 1, 0, {}},
        {0xF7, 1, 0, 1, 0, {}},
        {0xF8, 1, -500, 1, 0, {}}},
       4,
       "sfx: gain nan for F6 is not a level in dB; 0 dB\n"
       "sfx: gain 500 for F7 is not a level in dB; 0 dB\n"},
      {"a long line is read in pieces of 1,023 characters",
       spaces + "F5 = one.wav\nF6 = two.wav ;" + std::string(2000, 'x') + "=\n",
       {{0x00, 1, 0, 1, 0, {10}}, {0xF6, 1, 0, 1, 0, {20}}},
       2,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    audt::sfx_reset();
    int count = -1;
    std::string message = load(c.ini, &count);
    std::string want = c.message;
    for (size_t at; (at = want.find('$')) != std::string::npos;) want.replace(at, 1, dir.path);
    EXPECT_EQ(message, want);
    EXPECT_EQ(count, c.custom_count);
    EXPECT_EQ(sfx_st.custom_count, c.custom_count);
    int total = 0, expected_total = 0;
    for (const sfx_entry& e : sfx_st.custom) total += e.count;
    for (const Expect& x : c.entries) {
      SCOPED_TRACE(testing::Message() << "id " << std::hex << (int)x.id);
      const sfx_entry& e = sfx_st.custom[x.id];
      expected_total += x.count;
      EXPECT_EQ(e.count, x.count);
      EXPECT_FLOAT_EQ(e.gain, std::pow(10.0f, x.db / 20.0f));
      EXPECT_EQ(e.last, -1);
      EXPECT_EQ(e.max_voices, x.max_voices);
      EXPECT_FLOAT_EQ(e.min_gap, x.min_gap);
      for (size_t k = 0; k < x.frames.size(); k++) EXPECT_EQ(e.frames[k], x.frames[k]) << k;
    }
    EXPECT_EQ(total, expected_total);
    // The synthesized table is never touched.
    EXPECT_EQ(sfx_st.synth_count, 0);
  }
}

TEST_F(SfxIni, AFolderGivesItsFirst16FilesSorted) {
  int count = 0;
  load("C1 = many\n", &count);
  const sfx_entry& e = sfx_st.custom[0xC1];
  ASSERT_EQ(e.count, 16);
  // a00 (1 frame) to a17 (18 frames): whichever 16 the listing gave, they
  // were read in name order.
  for (int k = 1; k < 16; k++) EXPECT_GT(e.frames[k], e.frames[k - 1]) << k;
  EXPECT_LE(e.frames[15], 18);
}

TEST_F(SfxIni, FolderEntriesTakenAsSamples) {
  struct Name {
    std::string name;
    bool taken;
    bool reported;
  };
  const Name names[] = {
      {"a.wav", true, false},
      {"B.WAV", true, false},
      {".wav", false, false},
      {"x.Wav", false, false},
      {"song.wav.txt", false, false},
      {std::string(255, 's') + ".wav", true, false},  // 259 characters
      {std::string(256, 's') + ".wav", false, true},  // 260: a cut name would be another file
  };
  for (const Name& n : names) {
    bool taken = false;
    std::string log = audt::stderr_of([&] { taken = sfx_folder_takes(n.name, "/x"); });
    EXPECT_EQ(taken, n.taken) << n.name;
    EXPECT_EQ(!log.empty(), n.reported) << n.name;
    if (n.reported) {
      EXPECT_EQ(log.rfind("sfx: skipped /x/ssss", 0), 0u) << log;
    }
  }
}

TEST_F(SfxIni, WithoutTheFileNothingIsLoadedOrSaid) {
  int count = -1;
  std::string said = audt::stderr_of([&] { count = sfx_load((dir.path + "/nowhere").c_str()); });
  EXPECT_EQ(count, 0);
  EXPECT_EQ(said, "");
}

TEST_F(SfxIni, AFullEntryReadsNoMoreFiles) {
  sfx_entry e = {};
  for (int k = 0; k < kSfxVariants; k++) sfx_entry_append(&e, audt::fake_variant(1, 0, 0), 1);
  std::string said = audt::stderr_of([&] { add_file(&e, dir.file("missing.wav").c_str()); });
  EXPECT_EQ(said, "");
  EXPECT_EQ(e.count, kSfxVariants);
  for (int k = 0; k < e.count; k++) std::free(e.buffers[k]);

  // A folder named as a file is not read as one.
  sfx_entry f = {};
  said = audt::stderr_of([&] { add_file(&f, dir.file("few").c_str()); });
  EXPECT_EQ(said, "sfx: cannot read " + dir.file("few") + " (WAV PCM or float expected)\n");
  EXPECT_EQ(f.count, 0);
}

// sfx.ini and the WAV files are read as files only: a FIFO (which a plain
// open would wait on) or a folder in place of sfx.ini is no sfx.ini, and
// one in place of a WAV file, named by a line or listed in a folder, is a
// file that cannot be read.
TEST_F(SfxIni, WhatIsNoFileIsNotWaitedOn) {
  for (const audt::not_a_file& k : audt::kNotFiles) {
    SCOPED_TRACE(k.what);
    audt::sfx_reset();
    audt::temp_folder no_ini;
    ASSERT_TRUE((no_ini.*k.make)("sfx.ini"));
    int count = -1;
    EXPECT_EQ(audt::stderr_of([&] { count = sfx_load(no_ini.path.c_str()); }), "");
    EXPECT_EQ(count, 0);

    audt::temp_folder sfx;
    sfx.write_text("sfx.ini", "C1 = odd.wav\nC2 = mixed\n");
    sfx.write("mixed/a.wav", wav_of(10));
    ASSERT_TRUE((sfx.*k.make)("odd.wav"));
    ASSERT_TRUE((sfx.*k.make)("mixed/odd.wav"));
    std::string said = audt::stderr_of([&] { count = sfx_load(sfx.path.c_str()); });
    EXPECT_EQ(said, "sfx: cannot read " + sfx.file("odd.wav") + " (WAV PCM or float expected)\n" +
                        "sfx: cannot read " + sfx.file("mixed/odd.wav") +
                        " (WAV PCM or float expected)\n");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(sfx_st.custom[0xC1].count, 0);
    EXPECT_EQ(sfx_st.custom[0xC2].count, 1);
  }
}

}  // namespace
