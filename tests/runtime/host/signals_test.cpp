// The helper processes the program starts and how they are ended: each
// case runs in a process of its own (signals_install changes the process's
// handlers and starts a thread).
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "runtime/host/signals.h"

namespace {

constexpr int kTermination[] = {SIGTERM, SIGINT, SIGHUP};

void block_termination_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kTermination) sigaddset(&set, sig);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// The platform forks its X11 message box from whichever thread shows it;
// its own threads (the watchdog's) block the termination signals, which a
// fork inherits.
TEST(SignalsDeathTest, AChildForkedFromAThreadThatBlocksThemHasThemUnblocked) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        signals_install();
        int status = -1;
        std::thread([&status] {
          block_termination_signals();
          pid_t child = fork();
          if (child == 0) {
            sigset_t now;
            pthread_sigmask(SIG_BLOCK, nullptr, &now);
            int blocked = 0;
            for (int sig : kTermination) blocked += sigismember(&now, sig);
            _exit(blocked);
          }
          waitpid(child, &status, 0);
        }).join();
        std::exit(WIFEXITED(status) ? WEXITSTATUS(status) : 10);
      },
      ::testing::ExitedWithCode(0), "");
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
          // It has been sent its last signal by now; give the kernel a moment.
          int status = 0;
          pid_t done = 0;
          for (int i = 0; i < 300 && (done = waitpid(child, &status, WNOHANG)) == 0; i++)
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

}  // namespace
