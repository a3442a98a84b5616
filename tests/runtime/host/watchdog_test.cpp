// The hang watchdog against a stalled frame counter, and the report file.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "file_kinds.h"
#include "host_test_support.h"
#include "runtime/core/frame.h"
#include "runtime/host/crash.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Watchdog : public ::testing::Test {
 protected:
  temp_folder home;
  WatchdogState w{};
  u64 saved_frames = frame_count;

  void SetUp() override {
    std::snprintf(platform_home, sizeof platform_home, "%s", home.path.c_str());
    platform_no_dialogs = true;
    paused = 0;
    menu_loop_active = 0;
    app_in_background = 0;
    frame_count = 1000;
    watchdog_start_state(&w, 0);
    log_capture_start();
  }
  void TearDown() override {
    log_capture_stop();
    frame_count = saved_frames;
    paused = 0;
    menu_loop_active = 0;
    app_in_background = 0;
  }
  // Polls every 500 ms from `from` up to and including `to`; returns how
  // many reports were written.
  int poll_until(u64 from, u64 to) {
    int reports = 0;
    for (u64 t = from; t <= to; t += 500) reports += watchdog_poll(&w, t);
    return reports;
  }
  std::string report() { return report_of(home); }
  static std::string report_of(const temp_folder& h) { return slurp(h.file("orbt-crash.txt")); }
};

TEST_F(Watchdog, AStallOfMoreThanEightSecondsIsReportedOnce) {
  EXPECT_EQ(poll_until(500, 8000), 0);  // exactly 8 s is not yet a hang
  EXPECT_EQ(poll_until(8500, 8500), 1);
  EXPECT_EQ(poll_until(9000, 30000), 0);  // one report per hang
  std::string r = report();
  EXPECT_EQ(r.rfind("Orbwyn Tale port: hang\nORBT Dirira ", 0), 0u) << r;
  EXPECT_NE(r.find("\nframe 1000\n\n"), std::string::npos);
  EXPECT_NE(r.find("the game stopped producing frames (hang)"), std::string::npos);
  EXPECT_NE(r.find("Please send this file along with what you were doing in the game."),
            std::string::npos);
  EXPECT_TRUE(log_has("warning: The game has stopped responding.\n\nA report was saved to:\n" +
                      home.file("orbt-crash.txt")));
}

TEST_F(Watchdog, FramesComingAgainRearmIt) {
  EXPECT_EQ(poll_until(500, 9000), 1);
  frame_count++;
  EXPECT_EQ(poll_until(9500, 9500), 0);
  EXPECT_EQ(poll_until(10000, 17500), 0);
  EXPECT_EQ(poll_until(18000, 18000), 1);
}

TEST_F(Watchdog, PauseMenuBackgroundAndAMessageBoxAreNoHang) {
  std::atomic<int>* holds[] = {&paused, &menu_loop_active, &app_in_background, &main_in_box};
  for (std::atomic<int>* hold : holds) {
    *hold = 1;
    EXPECT_EQ(poll_until(500, 60000), 0);
    *hold = 0;
    // Counting starts again from the last poll that saw the hold.
    EXPECT_EQ(poll_until(60500, 68000), 0);
    EXPECT_EQ(poll_until(68500, 68500), 1);
    watchdog_start_state(&w, 0);
  }
}

// The thread is ended by waking it, not by waiting out its sleep, and only
// then do quit and the exit handlers tear down what a report reads.
TEST(WatchdogThread, StopWakesAndEndsItAndCanBeRepeated) {
  watchdog_stop();  // nothing when it does not run
  for (int i = 0; i < 3; i++) {
    watchdog_start();
    watchdog_start();  // one thread only
    u64 t0 = SDL_GetTicks();
    watchdog_stop();
    EXPECT_LT(SDL_GetTicks() - t0, 400u) << "the stop waited out a 500 ms poll";
  }
}

// The hang message says the report was saved only when it was (there is
// no log here to point to).
TEST_F(Watchdog, TheMessageTellsWhetherTheReportWasSaved) {
  struct Case {
    const char* what;
    void (*make)(const temp_folder& home);  // what is in the report's place
    bool saved;
  };
  const Case cases[] = {
      {"a home that may be written", [](const temp_folder&) {}, true},
      {"a folder in the report's place",
       [](const temp_folder& h) { std::filesystem::create_directory(h.file("orbt-crash.txt")); },
       false},
      {"a FIFO in the report's place",
       [](const temp_folder& h) { make_fifo(h.file("orbt-crash.txt")); }, false},
      {"a home that is read-only", [](const temp_folder& h) { ::chmod(h.path.c_str(), 0555); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    temp_folder place;
    std::snprintf(platform_home, sizeof platform_home, "%s", place.path.c_str());
    open_to_all(place.path);
    c.make(place);
    std::string report = place.file("orbt-crash.txt");
    mode_t before = file_mode(report);
    log_capture_start();
    watchdog_start_state(&w, 0);
    int reports = 0;
    EXPECT_TRUE(returns_without_waiting(
        [&] {
          // An ordinary user, whom a read-only folder binds (root it does
          // not), on the thread that writes.
          as_ordinary_user user;
          reports = poll_until(500, 8500);
        },
        report));
    EXPECT_EQ(reports, 1);
    ::chmod(place.path.c_str(), 0755);
    std::string told = "warning: The game has stopped responding.\n\n";
    told += c.saved ? "A report was saved to:\n" + report
                    : "A report couldn't be written to:\n" + report;
    EXPECT_TRUE(log_has(told)) << (captured_log().empty() ? "" : captured_log().back());
    if (c.saved)
      EXPECT_EQ(report_of(place).rfind("Orbwyn Tale port: hang\n", 0), 0u);
    else
      EXPECT_EQ(file_mode(report), before) << "what was in the report's place was changed";
  }
}

TEST(CrashReport, AnUnwritableReportIsSkippedButNamed) {
  std::snprintf(platform_home, sizeof platform_home, "/nonexistent-orbt-folder/");
  char path[1100];
  EXPECT_FALSE(write_report("fatal error", "text", path));
  EXPECT_STREQ(path, "/nonexistent-orbt-folder/orbt-crash.txt");
}

// Writes the report with files limited to limit bytes, and ends with
// status 0 when it tells it was written, else 2.
[[noreturn]] void write_report_within(rlim_t limit, const std::string& text) {
  ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
  struct rlimit files = {limit, limit};
  ::setrlimit(RLIMIT_FSIZE, &files);
  char path[1100];
  std::exit(write_report("fatal error", text.c_str(), path) ? 0 : 2);
}

// A write that fails on the way (here a file size limit stands in for a
// full disk) is no report written, though the file was opened.
TEST(CrashReport, AWriteThatFailsOnTheWayIsNoReportWritten) {
  temp_folder home;
  std::snprintf(platform_home, sizeof platform_home, "%s", home.path.c_str());
  std::string text(20000, 'x');
  EXPECT_EXIT(write_report_within(4096, text), ::testing::ExitedWithCode(2), "");
  EXPECT_EQ(std::filesystem::file_size(home.file("orbt-crash.txt")), 4096u) << "no write failed";
  char path[1100];
  EXPECT_TRUE(write_report("fatal error", text.c_str(), path));
}

}  // namespace
