// Opening a file for writing in place only when it is a regular file (or
// nothing is there yet): what is written, what is refused at once and why,
// and that what is refused is left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_kinds.h"
#include "host_test_support.h"
#include "runtime/core/file_read.h"

namespace {

namespace fs = std::filesystem;

std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CreateRegularFile, WritesRegularFilesAndRefusesTheRestAtOnce) {
  temp_folder dir;
  open_to_all(dir.path);
  std::ofstream(dir.file("old.txt")) << "the old text, longer than the new";
  ::chmod(dir.file("old.txt").c_str(), 0666);
  std::ofstream(dir.file("target.txt")) << "kept";
  ::chmod(dir.file("target.txt").c_str(), 0666);
  fs::create_symlink(dir.file("target.txt"), dir.file("link.txt"));
  fs::create_symlink(dir.file("gone.txt"), dir.file("dangling.txt"));
  ASSERT_TRUE(make_fifo(dir.file("fifo.txt")));
  fs::create_symlink(dir.file("fifo.txt"), dir.file("fifo-link.txt"));
  fs::create_directory(dir.file("folder.txt"));
  std::ofstream(dir.file("readonly.txt")) << "kept";
  ::chmod(dir.file("readonly.txt").c_str(), 0444);

  struct Case {
    std::string path;
    const char* reason;  // null: it is written
  };
  const Case cases[] = {
      {dir.file("new.txt"), nullptr},
      {dir.file("old.txt"), nullptr},
      {dir.file("fifo.txt"), "Not a regular file"},
      {dir.file("folder.txt"), "Is a directory"},
      {dir.file("link.txt"), nullptr},
      {dir.file("dangling.txt"), nullptr},
      {dir.file("fifo-link.txt"), "Not a regular file"},
      {"/dev/null", "Not a regular file"},
      {dir.file("readonly.txt"), "Permission denied"},
      {dir.file("no-folder/new.txt"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::FILE* f = nullptr;
    std::string why;
    ASSERT_TRUE(returns_without_waiting(
        [&] {
          as_ordinary_user user;
          f = create_regular_file(c.path.c_str(), &why);
        },
        c.path));
    if (!c.reason) {
      ASSERT_NE(f, nullptr) << why;
      std::fputs("new", f);
      std::fclose(f);
      EXPECT_EQ(text_of(c.path), "new");
      continue;
    }
    EXPECT_EQ(f, nullptr);
    if (f) std::fclose(f);
    EXPECT_EQ(why, c.reason);
  }
  // A link stays a link; the file it leads to was written (a dangling
  // link's target created). What was refused is as it was.
  EXPECT_TRUE(S_ISLNK(file_mode(dir.file("link.txt"))));
  EXPECT_EQ(text_of(dir.file("target.txt")), "new");
  EXPECT_TRUE(S_ISLNK(file_mode(dir.file("dangling.txt"))));
  EXPECT_EQ(text_of(dir.file("gone.txt")), "new");
  EXPECT_TRUE(S_ISFIFO(file_mode(dir.file("fifo.txt"))));
  EXPECT_TRUE(S_ISLNK(file_mode(dir.file("fifo-link.txt"))));
  EXPECT_EQ(text_of(dir.file("readonly.txt")), "kept");
}

}  // namespace
