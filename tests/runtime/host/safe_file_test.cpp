// The safe writer: through symbolic links (the link stays, its target is
// replaced or created through a temporary file beside the target, and a
// chain of links that loops is a failure that leaves everything as it
// was), a temporary file that never opens what already stands beside the
// target (nor at the very name it would take), stays private while it is
// written, is removed when the write fails and fits a name of any length,
// the permissions of the file replaced, and a file the user may not write.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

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

// Names of the entries of a folder, sorted.
std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Whatever stands at the name beside the target ("orbt.ini.tmp": left by
// an earlier run, or put there) is never opened: a link there to another
// file of the user's does not carry the bytes into that file, a FIFO does
// not make the write wait for a reader, a folder does not make it fail.
TEST(SafeFile, WhatStandsBesideTheTargetIsLeftAlone) {
  struct Case {
    const char* name;
    void (*make)(const temp_folder& dir, const std::string& at);
  };
  const Case cases[] = {
      {"a link to another file",
       [](const temp_folder& dir, const std::string& at) {
         write_bytes(dir.file("letter.txt"), {'m', 'i', 'n', 'e'});
         fs::create_symlink("letter.txt", at);
       }},
      {"a FIFO", [](const temp_folder&, const std::string& at) { ASSERT_TRUE(make_fifo(at)); }},
      {"a folder", [](const temp_folder&, const std::string& at) { fs::create_directory(at); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder dir;
    std::string target = dir.file("orbt.ini");
    std::string beside = target + ".tmp";
    write_bytes(target, {'o', 'l', 'd'});
    c.make(dir, beside);
    mode_t before = file_mode(beside);
    std::vector<std::string> names = entries(dir.path);

    bool written = false;
    std::string why;
    EXPECT_TRUE(returns_without_waiting(
        [&] { written = write_text(target, "new text\n", &why); }, beside));
    EXPECT_TRUE(written) << why;
    EXPECT_EQ(read_text(target), "new text\n");
    EXPECT_EQ(file_mode(beside), before);
    if (fs::exists(dir.file("letter.txt"))) {
      EXPECT_EQ(read_text(dir.file("letter.txt")), "mine");
    }
    EXPECT_EQ(entries(dir.path), names) << "a temporary file was left behind";
  }
}

// The file replaced keeps its permissions (a save kept private stays
// private); a new file gets 0644 less the umask.
TEST(SafeFile, TheReplacedFileKeepsItsPermissions) {
  struct Case {
    const char* name;
    mode_t before;  // 0: no file yet
    mode_t umask;
    mode_t after;
  };
  const Case cases[] = {
      {"private", 0600, 022, 0600},
      {"for the group", 0640, 022, 0640},
      {"open to all, under a strict umask", 0666, 077, 0666},
      {"new", 0, 022, 0644},
      {"new, under a strict umask", 0, 077, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder dir;
    std::string target = dir.file("orbt.srm");
    if (c.before) {
      write_bytes(target, {1, 2, 3});
      ASSERT_EQ(::chmod(target.c_str(), c.before), 0);
    }
    mode_t umask_before = ::umask(c.umask);
    std::string why;
    bool written = write_text(target, "xy", &why);
    ::umask(umask_before);
    ASSERT_TRUE(written) << why;
    EXPECT_EQ(read_text(target), "xy");
    EXPECT_EQ(file_mode(target) & 07777, c.after) << std::oct << (file_mode(target) & 07777);
  }
}

// A file the user may not write (a save made read-only) is not replaced,
// though the folder would allow the rename: the write fails and says so,
// itself or through a link.
TEST(SafeFile, AFileTheUserMayNotWriteIsNotReplaced) {
  for (bool through_link : {false, true}) {
    SCOPED_TRACE(through_link ? "through a link" : "the file itself");
    temp_folder dir;
    open_to_all(dir.path);
    std::string target = dir.file("orbt.srm");
    write_bytes(target, {1, 2, 3});
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    std::string named = target;
    if (through_link) {
      named = dir.file("link.srm");
      fs::create_symlink("orbt.srm", named);
    }
    std::vector<std::string> names = entries(dir.path);
    std::string why;
    bool written = true;
    {
      as_ordinary_user user;
      written = write_text(named, "xy", &why);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(why, "cannot write " + target + ": Permission denied");
    EXPECT_EQ(read_bytes(target), std::vector<u8>({1, 2, 3}));
    EXPECT_EQ(file_mode(target) & 07777, 0444u);
    EXPECT_EQ(entries(dir.path), names);
  }
}

// The temporary name the next write to target takes, learnt as a user
// could: a write on a full disk names the temporary file it gave up on,
// and the next write takes the number after it.
std::string next_temp_name(const std::string& target) {
  std::string why;
  {
    full_disk full;
    EXPECT_FALSE(write_text(target, "x", &why));
  }
  const std::string head = "cannot write " + target + ".tmp.";
  const std::string tail = ": No space left on device";
  EXPECT_EQ(why.rfind(head, 0), 0u) << why;
  EXPECT_EQ(why.size() - why.rfind(tail), tail.size()) << why;
  std::string tmp = why.substr(13, why.size() - 13 - tail.size());
  size_t dot = tmp.rfind('.');
  return tmp.substr(0, dot + 1) + std::to_string(std::stoul(tmp.substr(dot + 1)) + 1);
}

// The very name the temporary file would take may be taken: a file left by
// a write that was cut off and reached again by a later run with the same
// process id, or something put there. It is never opened (a longer leftover
// would leave its tail after the new text, a FIFO would make the write
// wait, a link would carry the bytes elsewhere): the write moves on to the
// next number, and what stands there stays as it was.
TEST(SafeFile, ATakenTemporaryNameIsPassedOver) {
  struct Case {
    const char* name;
    void (*make)(const temp_folder& dir, const std::string& at);
  };
  const Case cases[] = {
      {"a longer file left by a write cut off",
       [](const temp_folder&, const std::string& at) {
         write_bytes(at, std::vector<u8>(200, 'z'));
       }},
      {"a FIFO", [](const temp_folder&, const std::string& at) { ASSERT_TRUE(make_fifo(at)); }},
      {"a link to another file",
       [](const temp_folder& dir, const std::string& at) {
         write_bytes(dir.file("letter.txt"), {'m', 'i', 'n', 'e'});
         fs::create_symlink("letter.txt", at);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder dir;
    std::string target = dir.file("orbt.ini");
    write_bytes(target, {'o', 'l', 'd'});
    std::string at = next_temp_name(target);
    c.make(dir, at);
    mode_t before = file_mode(at);
    std::vector<std::string> names = entries(dir.path);

    bool written = false;
    std::string why;
    EXPECT_TRUE(returns_without_waiting([&] { written = write_text(target, "new\n", &why); }, at));
    EXPECT_TRUE(written) << why;
    EXPECT_EQ(read_text(target), "new\n");
    EXPECT_EQ(file_mode(at), before);
    if (S_ISREG(before)) {
      EXPECT_EQ(read_text(at), std::string(200, 'z'));
    }
    if (fs::exists(dir.file("letter.txt"))) {
      EXPECT_EQ(read_text(dir.file("letter.txt")), "mine");
    }
    EXPECT_EQ(entries(dir.path), names) << "a temporary file was left behind";
  }
}

// The modes the temporary file had while its bytes were written.
std::vector<mode_t> modes_seen;

ssize_t write_noting_the_mode(int fd, const void* data, size_t size) {
  struct stat st;
  modes_seen.push_back(::fstat(fd, &st) == 0 ? st.st_mode & 07777 : 07777);
  return ::write(fd, data, size);
}

// While its bytes are written, the temporary file that replaces a file is
// private (0600), whatever the file's own permissions, which it gets only
// after: a save kept private is never open to others on the way, and one
// open to others is not before it is whole.
TEST(SafeFile, TheTemporaryFileIsPrivateWhileItIsWritten) {
  for (mode_t mode : {0600u, 0644u, 0666u}) {
    SCOPED_TRACE(std::to_string(mode));
    temp_folder dir;
    std::string target = dir.file("orbt.srm");
    write_bytes(target, {1, 2, 3});
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    mode_t umask_before = ::umask(022);
    modes_seen.clear();
    safe_file_write_call = write_noting_the_mode;
    std::string why;
    bool written = write_text(target, "xy", &why);
    safe_file_write_call = ::write;
    ::umask(umask_before);
    ASSERT_TRUE(written) << why;
    EXPECT_EQ(modes_seen, std::vector<mode_t>{0600});
    EXPECT_EQ(file_mode(target) & 07777, mode);
  }
}

// A write whose last step fails, the rename (a folder stands at the
// target's name), removes its temporary file: nothing is left beside it.
TEST(SafeFile, TheTemporaryFileIsRemovedWhenTheRenameFails) {
  temp_folder dir;
  std::string target = dir.file("orbt.srm");
  fs::create_directory(target);
  std::string why;
  EXPECT_FALSE(write_text(target, "xy", &why));
  EXPECT_EQ(why, "cannot replace " + target + ": Is a directory");
  EXPECT_EQ(entries(dir.path), std::vector<std::string>{"orbt.srm"});
  EXPECT_TRUE(fs::is_empty(target));
}

// A file whose name leaves no room for the temporary suffix, up to the
// longest name a folder takes (255 bytes), is still written: its temporary
// file has a shorter name beside it (never cut inside a character), and
// is removed when the write fails.
TEST(SafeFile, ANameTooLongForTheSuffixIsWrittenThroughAShorterTemporaryName) {
  std::string euro = "\xE2\x82\xAC";  // a character of three bytes
  std::string euros;
  for (int i = 0; i < 85; i++) euros += euro;
  const std::string names[] = {std::string(255, 's'), std::string(236, 's'), euros};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    temp_folder dir;
    std::string target = dir.file(name);
    std::string why;
    ASSERT_TRUE(write_text(target, "first", &why)) << why;
    ASSERT_TRUE(write_text(target, "second", &why)) << why;
    EXPECT_EQ(read_text(target), "second");
    EXPECT_EQ(entries(dir.path), std::vector<std::string>{name});

    {
      full_disk full;
      EXPECT_FALSE(write_text(target, "third", &why));
    }
    EXPECT_EQ(read_text(target), "second");
    EXPECT_EQ(entries(dir.path), std::vector<std::string>{name}) << "a temporary file was left";
    // "cannot write <folder><temporary name>: No space left on device"
    std::string head = "cannot write " + dir.path;
    ASSERT_EQ(why.rfind(head, 0), 0u) << why;
    std::string tmp = why.substr(head.size(), why.rfind(": ") - head.size());
    EXPECT_LE(tmp.size(), 255u);
    size_t suffix = tmp.find(".tmp.");
    ASSERT_NE(suffix, std::string::npos);
    EXPECT_EQ(name.compare(0, suffix, tmp, 0, suffix), 0) << tmp;
    if (name == euros) {
      EXPECT_EQ(suffix % 3, 0u) << "cut inside a character";
    }
  }
}

}  // namespace
