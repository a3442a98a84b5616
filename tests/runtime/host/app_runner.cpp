#include "app_runner.h"

#include <SDL3/SDL.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/host/sha256.h"

app_run::app_run(kit::BootKind kind) {
  std::vector<u8> image = kit::boot_cart_image(kind);
  write_bytes(cart, image);
  digest_ = sha256_text(image);
  std::filesystem::copy_file(ORBT_TEST_APP, home.file("orbt_test_app"));
  std::filesystem::permissions(home.file("orbt_test_app"), std::filesystem::perms::owner_all);
}

std::string app_run::command(const std::string& program, const std::string& env,
                             const std::string& wrapper) const {
  // The libraries the platform layer loads keep their caches (the GL
  // driver's shader cache) in the run's own folder, not the user's.
  return "cd '" + home.path + "' && env ORBT_TEST_ROM_DIGEST=" + digest_ +
         " SDL_RENDER_DRIVER=software XDG_CACHE_HOME='" + home.path + "/.cache' " + env +
         " timeout 120 " + wrapper + " " + program +
         (stderr_apart ? " >out.txt 2>err.txt" : " >out.txt 2>&1");
}

int app_run::run(const std::string& args, const std::string& env, const std::string& wrapper) {
  int status = std::system(command("./orbt_test_app " + args, env, wrapper).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t app_run::start(const std::string& args, const std::string& env,
                     const std::string& wrapper, const std::string& before) {
  // A shell in the program's place tells its process id, then becomes the
  // program (the arguments hold no single quotes).
  std::string c = command(
      "sh -c '" + before + " echo $$ >app.pid; exec ./orbt_test_app " + args + "'", env, wrapper);
  pid_t pid = fork();
  if (pid == 0) {
    // The signals the tests send take their default action below here,
    // whatever the test runner ignores.
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) signal(sig, SIG_DFL);
    execl("/bin/sh", "sh", "-c", c.c_str(), (char*)nullptr);
    _exit(127);
  }
  return pid;
}

pid_t app_run::program_pid() const {
  for (int i = 0; i < 6000; i++) {
    std::string t = text("app.pid");
    if (!t.empty() && t.back() == '\n') return (pid_t)std::stol(t);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

int app_run::finish(pid_t command) {
  int status = 0;
  if (waitpid(command, &status, 0) != command) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// The state letter and the parent of a process from /proc; false when it
// is gone. Read with stdio: a process may vanish halfway through the read,
// which is then a short read, not an error thrown.
bool process_stat(long pid, char* state, long* parent) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
  std::FILE* f = std::fopen(path, "r");
  if (!f) return false;
  char stat[512];
  size_t n = std::fread(stat, 1, sizeof stat - 1, f);
  std::fclose(f);
  stat[n] = 0;
  // "pid (name) state ppid ...": the name may hold anything.
  const char* close = std::strrchr(stat, ')');
  return close && std::sscanf(close + 1, " %c %ld", state, parent) == 2;
}

}  // namespace

std::vector<pid_t> child_processes(pid_t pid) {
  std::vector<pid_t> out;
  DIR* proc = opendir("/proc");
  if (!proc) return out;
  while (dirent* e = readdir(proc)) {
    char* end = nullptr;
    long p = std::strtol(e->d_name, &end, 10);
    if (p <= 0 || *end) continue;
    char state = 0;
    long parent = 0;
    if (process_stat(p, &state, &parent) && parent == pid) out.push_back((pid_t)p);
  }
  closedir(proc);
  return out;
}

bool process_ended(pid_t pid) {
  char state = 0;
  long parent = 0;
  return !process_stat(pid, &state, &parent) || state == 'Z' || state == 'X';
}

std::string app_run::text(const std::string& name) const {
  std::ifstream in(home.file(name));
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> app_run::lines(const std::string& name) const {
  std::vector<std::string> out;
  std::istringstream in(text(name));
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string picture_text(int w, int h, const std::vector<u32>& pixels) {
  u8 digest[32];
  char hex[65];
  sha256(reinterpret_cast<const u8*>(pixels.data()), pixels.size() * 4, digest);
  sha256_hex(digest, hex);
  return std::to_string(w) + " " + std::to_string(h) + " " + hex;
}

std::string picture_text(const std::string& bmp) {
  int w = 0, h = 0;
  std::vector<u32> px;
  if (!load_bmp(bmp, &w, &h, &px)) return "unreadable";
  return picture_text(w, h, px);
}

bool updating_expected() {
  const char* u = std::getenv("ORBT_UPDATE_EXPECTED");
  return u && u[0] == '1';
}

bool have_xvfb_run() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

bool load_bmp(const std::string& path, int* w, int* h, std::vector<u32>* pixels) {
  SDL_Surface* s = SDL_LoadBMP(path.c_str());
  if (!s) return false;
  SDL_Surface* c = SDL_ConvertSurface(s, SDL_PIXELFORMAT_ARGB8888);
  SDL_DestroySurface(s);
  if (!c) return false;
  *w = c->w;
  *h = c->h;
  pixels->resize((size_t)c->w * c->h);
  for (int y = 0; y < c->h; y++) {
    const u32* row = reinterpret_cast<const u32*>(static_cast<const u8*>(c->pixels) + y * c->pitch);
    std::copy(row, row + c->w, pixels->begin() + (size_t)y * c->w);
  }
  SDL_DestroySurface(c);
  return true;
}
