#include "runtime/host/signals.h"

#include <SDL3/SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#if defined(__linux__)
#include <dlfcn.h>
#include <spawn.h>
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "runtime/host/log_file.h"
#include "runtime/host/sram_file.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How long the main thread has to take the request before the signal
// thread ends the process itself.
constexpr int kMainAnswerMs = 250;
// How long an orderly end the main thread began may take before the
// signal thread cuts it short.
constexpr int kOrderlyEndMs = 3000;
// How long the signal thread waits for its flush of the save memory: a
// disk that stalls must not keep the program from ending.
constexpr int kSaveWriteMs = 3000;
// How long the helper processes have to end after SIGTERM before they are
// killed: one that blocks or ignores SIGTERM would otherwise stay, with its
// window, after the program has gone.
constexpr int kChildGraceMs = 500;

int pipe_fds[2] = {-1, -1};
pid_t owner_pid;
// The children the process already had when it started: a shell that ran
// "helper & exec orbt" hands its children on. They are not ours to end.
std::vector<pid_t> inherited;
std::atomic<int> received{0};
std::atomic<bool> noted{false};
std::atomic<std::thread::id> exit_owner{};

sigset_t termination_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kSignals) sigaddset(&set, sig);
  return set;
}

const char* signal_name(int sig) {
  switch (sig) {
    case SIGTERM: return "sigterm";
    case SIGINT: return "sigint";
    case SIGHUP: return "sighup";
  }
  return "signal";
}

void set_default(int sig) {
  struct sigaction dfl;
  std::memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
}

// Runs in whatever thread the signal lands on: write() of one byte into a
// non-blocking pipe is all it does (both are async-signal-safe). A forked
// child (SDL's message box) inherits the handler; there the signal takes
// its default action, as if the child had no handler.
void on_signal(int sig) {
  int saved = errno;
  if (getpid() != owner_pid) {
    signal(sig, SIG_DFL);
    raise(sig);
  } else {
    unsigned char b = (unsigned char)sig;
    ssize_t n = write(pipe_fds[1], &b, 1);
    (void)n;  // a full pipe already holds a request
  }
  errno = saved;
}

// In the child of every fork (SDL forks the X11 message box): the default
// actions again, unblocked (a fork inherits the mask of the thread that
// forks, which blocks them in every thread but the signal thread), and the
// child ends with its parent.
void in_forked_child() {
  sigset_t ours;
  sigemptyset(&ours);
  for (int sig : kSignals) {
    struct sigaction now;
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == on_signal) set_default(sig);
    sigaddset(&ours, sig);
  }
  pthread_sigmask(SIG_UNBLOCK, &ours, nullptr);
#if defined(__linux__)
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != owner_pid) _exit(1);
#endif
}

#if defined(__linux__)
using spawnp_fn = int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*,
                          const posix_spawnattr_t*, char* const[], char* const[]);
// The C library's posix_spawnp, behind the program's own (below).
std::atomic<spawnp_fn> c_spawnp{nullptr};

spawnp_fn resolve_spawnp() {
  spawnp_fn f = c_spawnp.load();
  if (!f) {
    f = reinterpret_cast<spawnp_fn>(dlsym(RTLD_NEXT, "posix_spawnp"));
    c_spawnp.store(f);
  }
  return f;
}
#endif

bool try_claim() {
  std::thread::id none{};
  std::thread::id me = std::this_thread::get_id();
  return exit_owner.compare_exchange_strong(none, me) || none == me;
}

bool claimed() { return exit_owner.load() != std::thread::id{}; }

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Calls fn for every process whose parent is this one, with whether it
// still runs (false for one that has ended but is not yet reaped); Linux,
// elsewhere for none.
template <typename Fn>
void for_each_child(Fn fn) {
#if defined(__linux__)
  DIR* proc = opendir("/proc");
  if (!proc) return;
  pid_t me = getpid();
  while (struct dirent* e = readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(e->d_name, &end, 10);
    if (pid <= 0 || *end) continue;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    std::FILE* f = std::fopen(path, "r");
    if (!f) continue;
    char stat[512];
    size_t n = std::fread(stat, 1, sizeof stat - 1, f);
    std::fclose(f);
    stat[n] = 0;
    // "pid (name) state ppid ...": the name may hold anything, so the
    // fields are read after its last closing parenthesis.
    const char* close = std::strrchr(stat, ')');
    char state = 0;
    long ppid = 0;
    if (close && std::sscanf(close + 1, " %c %ld", &state, &ppid) == 2 && ppid == me)
      fn((pid_t)pid, state != 'Z' && state != 'X');
  }
  closedir(proc);
#else
  (void)fn;
#endif
}

void signal_thread() {
#if defined(__linux__)
  pthread_setname_np(pthread_self(), "orbt-signals");
#endif
  // The one thread that takes the signals: every other thread blocks them.
  sigset_t set = termination_set();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  for (;;) {
    unsigned char b = 0;
    ssize_t n = read(pipe_fds[0], &b, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    int first = 0;
    received.compare_exchange_strong(first, (int)b);
    int sig = received.load();
    for (int waited = 0; waited < kMainAnswerMs && !claimed(); waited += 5) sleep_ms(5);
    if (!try_claim()) {
      // The main thread is ending the process; should that stall (a
      // platform layer that does not shut down), the end is cut short.
      sleep_ms(kOrderlyEndMs);
      _exit(128 + sig);
    }
    // The main thread did not answer: it waits in a message box (which
    // it cannot leave before the user clicks), the game hangs, or it waits
    // on a disk that does not answer. Each step below has its limit.
    signals_note();
    sram_flush_within(kSaveWriteMs);
    end_child_processes();
    process_end(0);
  }
}

}  // namespace

void signals_block() {
  sigset_t set = termination_set();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void signals_install() {
  owner_pid = getpid();
  inherited.clear();
  for_each_child([](pid_t pid, bool) { inherited.push_back(pid); });
#if defined(__linux__)
  resolve_spawnp();
#endif
  if (pipe(pipe_fds) != 0) {
    // The platform layer's own handlers stay, and must be able to run.
    sigset_t set = termination_set();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    return;
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  for (int fd : pipe_fds) fcntl(fd, F_SETFD, FD_CLOEXEC);
  fcntl(pipe_fds[1], F_SETFL, fcntl(pipe_fds[1], F_GETFL) | O_NONBLOCK);
  pthread_atfork(nullptr, nullptr, in_forked_child);
  for (int sig : kSignals) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
  }
  // After the handlers: a signal that came before, and waits blocked, is
  // taken by the handler as soon as the thread unblocks it.
  std::thread(signal_thread).detach();
}

int signals_received() { return received.load(); }

void signals_note() {
  if (noted.exchange(true)) return;
  log_within("signal: %s, quitting", signal_name(received.load()));
}

void exit_claim() {
  if (try_claim()) return;
  for (;;) sleep_ms(1000);
}

void end_child_processes() {
  // SIGTERM first, so a helper can close its window in order. A helper
  // that blocks or ignores it would stay, with its window, after the
  // program has gone: whatever has not ended within the grace is killed.
  std::vector<pid_t> asked;
  for_each_child([&asked](pid_t pid, bool running) {
    if (!running || std::find(inherited.begin(), inherited.end(), pid) != inherited.end()) return;
    kill(pid, SIGTERM);
    asked.push_back(pid);
  });
  if (asked.empty()) return;
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    // Only the ones sent SIGTERM above that still run and are still ours
    // (a number reused after a reap is some other process's).
    std::vector<pid_t> left;
    for_each_child([&](pid_t pid, bool running) {
      if (running && std::find(asked.begin(), asked.end(), pid) != asked.end()) left.push_back(pid);
    });
    if (left.empty()) return;
    if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(kChildGraceMs)) {
      for (pid_t pid : left) kill(pid, SIGKILL);
      return;
    }
    sleep_ms(10);
  }
}

void process_end(int status) {
  int sig = received.load();
  if (sig) {
    set_default(sig);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
  }
  std::exit(status);
}

#if defined(__linux__)
// SDL starts the file picker (zenity) with posix_spawnp from a thread of
// its own, whose mask blocks the termination signals (SDL blocks them in
// every thread it starts, as this program does in all but the signal
// thread), and a process started so keeps the mask of the thread that
// started it: SIGTERM would stay pending in the picker. This definition
// takes the place of the C library's for the whole process (the platform
// layer's calls bind to the program's own first) and starts every process
// with the three signals unblocked, whatever the starting thread blocks;
// the exec gives them their default actions, and one ignored when the
// program started stays ignored. Everything else of the caller's request is
// passed on as it was. It uses no heap, as SDL may call it in the child of
// a vfork.
extern "C" __attribute__((visibility("default"))) int posix_spawnp(
    pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
    const posix_spawnattr_t* attr, char* const argv[], char* const envp[]) {
  spawnp_fn spawn = resolve_spawnp();
  if (!spawn) return ENOSYS;
  posix_spawnattr_t mine;
  if (int e = posix_spawnattr_init(&mine)) return e;
  short flags = 0;
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  if (attr) {
    posix_spawnattr_getflags(attr, &flags);
    if (flags & POSIX_SPAWN_SETSIGMASK) posix_spawnattr_getsigmask(attr, &mask);
    sigset_t defaults;
    if (posix_spawnattr_getsigdefault(attr, &defaults) == 0)
      posix_spawnattr_setsigdefault(&mine, &defaults);
    pid_t group = 0;
    if (posix_spawnattr_getpgroup(attr, &group) == 0) posix_spawnattr_setpgroup(&mine, group);
    int policy = 0;
    if (posix_spawnattr_getschedpolicy(attr, &policy) == 0)
      posix_spawnattr_setschedpolicy(&mine, policy);
    struct sched_param param;
    if (posix_spawnattr_getschedparam(attr, &param) == 0)
      posix_spawnattr_setschedparam(&mine, &param);
  }
  for (int sig : kSignals) sigdelset(&mask, sig);
  posix_spawnattr_setsigmask(&mine, &mask);
  posix_spawnattr_setflags(&mine, (short)(flags | POSIX_SPAWN_SETSIGMASK));
  int result = spawn(pid, file, actions, &mine, argv, envp);
  posix_spawnattr_destroy(&mine);
  return result;
}
#endif
