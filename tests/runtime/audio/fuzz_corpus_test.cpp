// The audio fuzz targets' seed corpus as an ordinary test: every seed goes
// through the same harness (which aborts on a broken promise), the
// well-formed WAV seeds convert and the refused ones do not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/audio_harness.h"
#include "fuzz/music_harness.h"
#include "tests/runtime/audio/audio_fixture.h"

namespace {

const std::string corpus = std::string(ORBT_SOURCE_DIR) + "/fuzz/corpus/";

std::vector<u8> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

TEST(AudioFuzzCorpus, EveryWavSeedPassesTheHarness) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus + "wav")) {
    std::vector<u8> data = read_file(entry.path().string());
    std::string name = entry.path().filename().string();
    int read = fuzz_wav_one(data.data(), data.size());
    EXPECT_EQ(read, name == "float64.wav" || name == "short.wav" ? 0 : 1) << name;
    n++;
  }
  EXPECT_GE(n, 10);
}

TEST(AudioFuzzCorpus, EveryIniSeedPassesTheHarness) {
  audt::sfx_reset();
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus + "sfx_ini")) {
    std::vector<u8> data = read_file(entry.path().string());
    std::string name = entry.path().filename().string();
    int count = 0;
    audt::stderr_of([&] { count = fuzz_sfx_ini_one(data.data(), data.size()); });
    // Nothing is found: the folder is gone and the recipe names are wrong.
    EXPECT_EQ(count, 0) << name;
    n++;
  }
  EXPECT_GE(n, 3);
  audt::sfx_reset();
}

TEST(AudioFuzzCorpus, EveryBankAndIniSeedPassesTheHarness) {
  struct Case {
    const char* path;
    int (*one)(const u8*, size_t);
    int result;
  } cases[] = {
      {"bank/lorom.smc", fuzz_bank_one, 32},
      {"bank/copier.smc", fuzz_bank_one, 32},
      {"bank/hirom.smc", fuzz_bank_one, 32},
      {"bank/refused.smc", fuzz_bank_one, 0},
      {"corvane_ini/forms.ini", fuzz_corvane_ini_one, 2},
      {"corvane_ini/long-line.ini", fuzz_corvane_ini_one, 2},
      {"music_ini/forms.ini", fuzz_music_ini_one, 1},
      {"music_ini/long-line.ini", fuzz_music_ini_one, 1},
  };
  for (const Case& c : cases) {
    std::vector<u8> data = read_file(corpus + c.path);
    ASSERT_FALSE(data.empty()) << c.path;
    EXPECT_EQ(c.one(data.data(), data.size()), c.result) << c.path;
  }
  size_t seeds = 0;
  for (const char* folder : {"bank", "corvane_ini", "music_ini"})
    for (const auto& entry : std::filesystem::directory_iterator(corpus + folder)) seeds += entry.is_regular_file();
  EXPECT_EQ(seeds, std::size(cases)) << "every seed has its case";
}

}  // namespace
