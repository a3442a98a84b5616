// Opening a file for reading only when it is a regular file: what opens,
// what is refused (at once, a FIFO without a writer included) and why.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/file_read.h"

namespace {

namespace fs = std::filesystem;

TEST(OpenRegularFile, OpensRegularFilesAndRefusesTheRestAtOnce) {
  std::string pattern = (fs::temp_directory_path() / "orbt-file-read-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back(0);
  ASSERT_NE(mkdtemp(buf.data()), nullptr);
  std::string dir = buf.data();
  std::ofstream(dir + "/file.bin") << "bytes";
  fs::create_symlink(dir + "/file.bin", dir + "/link.bin");
  fs::create_symlink(dir + "/gone.bin", dir + "/dangling.bin");
  ASSERT_EQ(::mkfifo((dir + "/fifo.bin").c_str(), 0600), 0);
  fs::create_directory(dir + "/folder.bin");

  struct Case {
    std::string path;
    bool opens;
    const char* why;  // when refused
    bool missing;
  } cases[] = {
      {dir + "/file.bin", true, "", false},
      {dir + "/link.bin", true, "", false},
      {dir + "/none.bin", false, "No such file or directory", true},
      {dir + "/dangling.bin", false, "No such file or directory", true},
      {dir + "/file.bin/x", false, "Not a directory", false},
      // Without a writer, a plain open of the FIFO would wait for ever.
      {dir + "/fifo.bin", false, "Not a regular file", false},
      {"/dev/null", false, "Not a regular file", false},
      {dir + "/folder.bin", false, "Is a directory", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string why = "untouched";
    bool missing = !c.missing;
    std::FILE* f = open_regular_file(c.path.c_str(), &why, &missing);
    EXPECT_EQ(f != nullptr, c.opens);
    if (f) {
      char text[8] = "";
      EXPECT_EQ(std::fread(text, 1, sizeof text, f), 5u);
      EXPECT_EQ(std::string(text, 5), "bytes");
      EXPECT_EQ(why, "untouched");
      std::fclose(f);
    } else {
      EXPECT_EQ(why, c.why);
    }
    EXPECT_EQ(missing, c.missing);
    // Neither reason nor flag is needed.
    f = open_regular_file(c.path.c_str(), nullptr);
    EXPECT_EQ(f != nullptr, c.opens);
    if (f) std::fclose(f);
    EXPECT_EQ(regular_file_opens(c.path.c_str()), c.opens);
  }
  fs::remove_all(dir);
}

}  // namespace
