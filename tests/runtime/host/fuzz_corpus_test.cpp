// The fuzz targets' seed corpus as an ordinary test: every seed goes
// through the same harness (which aborts on a broken promise), and the
// well-formed seeds decode.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz/harness.h"
#include "host_test_support.h"

namespace {

template <class F>
int run_folder(const std::string& folder, F one) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::vector<u8> data = read_bytes(entry.path().string());
    SCOPED_TRACE(entry.path().string());
    one(data.data(), data.size());
    n++;
  }
  return n;
}

const std::string corpus = std::string(ORBT_SOURCE_DIR) + "/fuzz/corpus/";

TEST(FuzzCorpus, EverySeedPassesTheHarness) {
  EXPECT_GE(run_folder(corpus + "unzip", fuzz_unzip_one), 8);
  EXPECT_GE(run_folder(corpus + "inflate", fuzz_inflate_one), 6);
}

TEST(FuzzCorpus, WellFormedSeedsDecode) {
  for (const char* name : {"stored.zip", "deflated.zip", "comment.zip", "second-entry.zip"}) {
    std::vector<u8> zip = read_bytes(corpus + "unzip/" + name);
    EXPECT_GT(fuzz_unzip_one(zip.data(), zip.size()), 0u) << name;
  }
  for (const char* name : {"stored.bin", "fixed.bin", "dynamic.bin", "several-blocks.bin"}) {
    std::vector<u8> data = read_bytes(corpus + "inflate/" + name);
    EXPECT_EQ(fuzz_inflate_one(data.data(), data.size()), 1) << name;
  }
}

}  // namespace
