// The helper processes the program starts and how they are ended, and the
// end by a termination signal while a save write (and the log) stalls:
// each case runs in a process of its own (signals_install changes the
// process's handlers and starts a thread).
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app_runner.h"
#include "host_test_support.h"
#include "runtime/host/crash.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/safe_file.h"
#include "runtime/host/signals.h"
#include "runtime/host/sram_file.h"
#include "runtime/core/bus.h"
#include "runtime/core/log.h"

namespace {

constexpr int kTermination[] = {SIGTERM, SIGINT, SIGHUP};

void block_termination_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kTermination) sigaddset(&set, sig);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// The three signals as bits of the masks in /proc/<pid>/status (bit n - 1
// for signal n).
constexpr unsigned kTerminationBits =
    1u << (SIGTERM - 1) | 1u << (SIGINT - 1) | 1u << (SIGHUP - 1);

// A shell that ends with status 0 when it neither blocks nor ignores any of
// the three signals, else 1.
std::string mask_check() {
  return "while read key value; do case $key in SigBlk:|SigIgn:) "
         "[ $(( 0x$value & " + std::to_string(kTerminationBits) + " )) = 0 ] || exit 1;; "
         "esac; done < /proc/$$/status; exit 0";
}

// The platform forks its X11 message box from whichever thread shows it,
// and starts the file picker with posix_spawnp from a thread of its own:
// both threads block the termination signals (every thread but the signal
// thread does), and a new process inherits the mask of the thread that
// starts it. Either way the helper starts with them unblocked and default.
TEST(SignalsDeathTest, AHelperStartedFromAThreadThatBlocksThemHasThemUnblocked) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    pid_t (*start)(const std::string& script);
  };
  const Case cases[] = {
      {"forked",
       [](const std::string& script) {
         pid_t child = fork();
         if (child == 0) {
           execl("/bin/sh", "sh", "-c", script.c_str(), (char*)nullptr);
           _exit(127);
         }
         return child;
       }},
      {"started with posix_spawnp",
       [](const std::string& script) {
         pid_t child = -1;
         const char* argv[] = {"sh", "-c", script.c_str(), nullptr};
         if (posix_spawnp(&child, "sh", nullptr, nullptr, const_cast<char* const*>(argv),
                          environ) != 0)
           return (pid_t)-1;
         return child;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(
        {
          for (int sig : kTermination) signal(sig, SIG_DFL);  // whatever the test runner set
          signals_block();  // as main does
          signals_install();
          int status = -1;
          std::thread([&status, &c] {
            block_termination_signals();  // as the platform's threads do
            pid_t child = c.start(mask_check());
            if (child > 0) waitpid(child, &status, 0);
          }).join();
          std::exit(WIFEXITED(status) ? WEXITSTATUS(status) : 10);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// A helper that takes SIGTERM ends by it, so it can close its window in
// order; one that blocks it is killed once the grace is over.
TEST(SignalsDeathTest, AChildEndsBySigtermOrIsKilledAfterTheGraceWhenItBlocksIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    bool blocks;
    int ended_by;
  };
  const Case cases[] = {{"takes SIGTERM", false, SIGTERM}, {"blocks SIGTERM", true, SIGKILL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(
        {
          signals_install();
          int ready[2];
          if (pipe(ready) != 0) std::exit(11);
          pid_t child = fork();
          if (child == 0) {
            if (c.blocks) block_termination_signals();
            char b = 1;
            if (write(ready[1], &b, 1) != 1) _exit(12);
            for (;;) pause();
          }
          char b = 0;
          if (read(ready[0], &b, 1) != 1) std::exit(13);
          end_child_processes();
          // It has been sent its last signal by now; give the kernel a
          // moment, and a loaded machine room (one that outlives 30 s never
          // ends).
          int status = 0;
          pid_t done = 0;
          for (int i = 0; i < 3000 && (done = waitpid(child, &status, WNOHANG)) == 0; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          if (done != child) {
            kill(child, SIGKILL);
            std::exit(14);  // it outlived end_child_processes
          }
          std::exit(WIFSIGNALED(status) && WTERMSIG(status) == c.ended_by ? 0 : 15);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// Quitting and the crash report's stop end the process through quit, which
// ends the helpers too: a picker or box that blocks SIGTERM would otherwise
// stay on screen after the program has gone.
TEST(SignalsDeathTest, EveryEndByQuitEndsAHelperThatBlocksSigterm) {
  struct Case {
    const char* what;
    void (*end)();
    int status;
  };
  const Case cases[] = {{"quitting", [] { quit(0); }, 0},
                        {"the crash report", [] { platform_fatal("the test's report"); }, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    temp_folder home;
    std::string pid_file = home.file("helper.pid");
    EXPECT_EXIT(
        {
          std::snprintf(platform_home, sizeof platform_home, "%s", home.path.c_str());
          platform_no_dialogs = true;
          // The flush on the way out writes here, whatever path an earlier
          // test left.
          sram_set_path(home.file("saves/orbt.srm"), false);
          signals_install();
          int ready[2];
          if (pipe(ready) != 0) std::exit(11);
          pid_t helper = fork();
          if (helper == 0) {
            block_termination_signals();
            // Only its end of the pipe stays open: a helper left running
            // must not hold the test framework's pipe of the dying process.
            for (int fd = 3; fd < 1024; fd++)
              if (fd != ready[1]) close(fd);
            char b = 1;
            if (write(ready[1], &b, 1) != 1) _exit(12);
            for (;;) pause();
          }
          char b = 0;
          if (read(ready[0], &b, 1) != 1) std::exit(13);
          std::ofstream(pid_file) << helper << "\n";
          c.end();
        },
        ::testing::ExitedWithCode(c.status), "");
    std::ifstream in(pid_file);
    pid_t helper = 0;
    ASSERT_TRUE(in >> helper) << "the helper did not start";
    // Its last signal is sent before the exit; give the kernel a moment,
    // and a loaded machine room.
    for (int i = 0; i < 3000 && !process_ended(helper); i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    bool ended = process_ended(helper);
    EXPECT_TRUE(ended) << "the helper outlived the program";
    if (!ended) kill(helper, SIGKILL);
  }
}

// The host frame's flush stalls in the write (a network folder that no
// longer answers), so the main thread never takes the quit request: the
// signal thread still ends the process by the signal, after waiting a
// bounded time for its own flush, which it logs. The log lives in the same
// folder and may stall with it (the log sink stalls once the disk has):
// its lines are not waited for without end either. The process ends
// itself after 30 s (status 99) should it never end otherwise; the
// program's own limit is about 5 s (signals.h).
TEST(SignalsDeathTest, ATerminationSignalEndsTheProgramWhileASaveWriteStalls) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    bool log_stalls;
    const char* logged;
  };
  const Case cases[] = {
      {"the save write stalls", false,
       "signal: sigterm, quitting\nsave memory: the write to .*saves/orbt.srm did not end "
       "within 3000 ms; not waiting for it"},
      {"the log stalls with it", true, ""},
  };
  static std::atomic<bool> stalled;
  static bool log_stalls;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The child ends by the signal and removes nothing: the folder is this
    // process's.
    death_test_folder home;
    log_stalls = c.log_stalls;
    EXPECT_EXIT(
        {
          std::snprintf(platform_home, sizeof platform_home, "%s", home.path.c_str());
          platform_no_dialogs = true;
          sram_set_path(home.file("saves/orbt.srm"), false);
          sram_set_main_thread();
          for (int sig : kTermination) signal(sig, SIG_DFL);  // whatever the test runner set
          signals_block();  // as main does
          signals_install();
          std::thread([] {
            std::this_thread::sleep_for(std::chrono::seconds(30));
            _exit(99);
          }).detach();
          safe_file_write_call = [](int, const void*, size_t) -> ssize_t {
            stalled = true;
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
          };
          orbt_set_log_sink([](const char* line) {
            while (log_stalls && stalled) std::this_thread::sleep_for(std::chrono::seconds(1));
            std::fprintf(stderr, "%s\n", line);
          });
          std::thread([] {
            while (!stalled) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            kill(getpid(), SIGTERM);
          }).detach();
          bus_sram[0] = 0x5A;
          bus_sram_dirty = 1;
          sram_flush();
          std::exit(98);
        },
        ::testing::KilledBySignal(SIGTERM), c.logged);
    // The stalled write began in the test's folder (which this process
    // removes), not in one of the child's own.
    EXPECT_TRUE(std::filesystem::exists(home.file("saves"))) << home.path;
  }
}

}  // namespace
