// Opening a file for reading only when it is a regular file: what opens,
// what is refused (at once, a FIFO without a writer included) and why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/file_read.h"

namespace {

namespace fs = std::filesystem;

// Runs fn on a thread of its own; true when it returned within five
// seconds. An open that waits on the FIFO for a writer is released by
// opening the FIFO's writing end (again, for each open that waits), so a
// test that would wait fails instead of hanging.
bool returns_without_waiting(const std::function<void()>& fn, const std::string& fifo) {
  std::atomic<bool> done{false};
  std::thread t([&] {
    fn();
    done = true;
  });
  for (int i = 0; i < 500 && !done; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  bool in_time = done;
  while (!done) {
    int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) ::close(w);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  t.join();
  return in_time;
}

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
    auto open_it = [&c] {
      SCOPED_TRACE(c.path);  // on the thread that opens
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
    };
    EXPECT_TRUE(returns_without_waiting(open_it, dir + "/fifo.bin"))
        << "an open waited on the FIFO";
  }
  fs::remove_all(dir);
}

}  // namespace
