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

}  // namespace
