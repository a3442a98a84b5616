// The safe writer through symbolic links: the link stays, its target is
// replaced (or created) through a temporary file beside the target, and a
// chain of links that loops is a failure that leaves everything as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "file_kinds.h"
#include "host_test_support.h"
#include "runtime/host/safe_file.h"

namespace fs = std::filesystem;

namespace {

bool write_text(const std::string& path, const std::string& text, std::string* why = nullptr) {
  return safe_file_write(path, text.data(), text.size(), why);
}

std::string read_text(const std::string& path) {
  std::vector<u8> b = read_bytes(path);
  return std::string(b.begin(), b.end());
}

TEST(SafeFile, ALinkIsWrittenThroughToItsTarget) {
  struct Case {
    const char* name;
    const char* link;    // the link's own text
    const char* target;  // the file that must receive the bytes
    bool target_exists;
  };
  const Case cases[] = {
      {"a link to a file", "real.ini", "real.ini", true},
      {"a link to nothing yet", "new.ini", "new.ini", false},
      {"a link into another folder", "elsewhere/kept.ini", "elsewhere/kept.ini", true},
      {"a chain of links", "hop.ini", "elsewhere/kept.ini", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder dir;
    fs::create_directories(dir.file("elsewhere"));
    // hop.ini -> elsewhere/hop2.ini -> kept.ini (relative to elsewhere/)
    fs::create_symlink("kept.ini", dir.file("elsewhere/hop2.ini"));
    fs::create_symlink("elsewhere/hop2.ini", dir.file("hop.ini"));
    if (c.target_exists) write_bytes(dir.file(c.target), {'o', 'l', 'd'});
    std::string link = dir.file("orbt.ini");
    fs::create_symlink(c.link, link);

    std::string why;
    ASSERT_TRUE(write_text(link, "new text\n", &why)) << why;
    EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced by a file";
    EXPECT_EQ(fs::read_symlink(link).string(), c.link);
    EXPECT_EQ(read_text(dir.file(c.target)), "new text\n");
    EXPECT_FALSE(fs::exists(dir.file(std::string(c.target) + ".tmp")));
    EXPECT_FALSE(fs::exists(dir.file("orbt.ini.tmp")));
  }
}

TEST(SafeFile, ALinkWithAnAbsoluteTargetIsWrittenThrough) {
  temp_folder dir, other;
  std::string target = other.file("save.srm");
  write_bytes(target, {1, 2, 3});
  fs::create_symlink(target, dir.file("orbt.srm"));
  ASSERT_TRUE(write_text(dir.file("orbt.srm"), "xy"));
  EXPECT_TRUE(fs::is_symlink(dir.file("orbt.srm")));
  EXPECT_EQ(read_text(target), "xy");
}

TEST(SafeFile, ALoopingLinkFailsAndChangesNothing) {
  temp_folder dir;
  fs::create_symlink("b.ini", dir.file("a.ini"));
  fs::create_symlink("a.ini", dir.file("b.ini"));
  std::string why;
  EXPECT_FALSE(write_text(dir.file("a.ini"), "text", &why));
  EXPECT_EQ(why, "cannot follow " + dir.file("a.ini") + ": Too many levels of symbolic links");
  EXPECT_EQ(fs::read_symlink(dir.file("a.ini")).string(), "b.ini");
  EXPECT_EQ(fs::read_symlink(dir.file("b.ini")).string(), "a.ini");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2);
}

}  // namespace
