// Runs the test build of the program in a temporary home folder: the
// program is copied there (its home is its own folder), given a synthetic
// cartridge and the cartridge's digest, and started with a time limit.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "host_test_support.h"
#include "tests/kit/boot_cart.h"

struct app_run {
  temp_folder home;
  std::string cart = home.file("cart.bin");
  // Standard error goes to "err.txt" instead of "out.txt".
  bool stderr_apart = false;

  explicit app_run(kit::BootKind kind = kit::BootKind::idle);

  // Runs the program with the arguments, extra environment assignments and
  // a wrapper command (such as xvfb-run) and returns its exit status (-1
  // when it did not exit normally). Its output goes to "out.txt" in the
  // home folder. The renderer is the software one, whose pictures are the
  // same on every machine.
  int run(const std::string& args, const std::string& env = "", const std::string& wrapper = "");

  std::string text(const std::string& name) const;
  std::vector<std::string> lines(const std::string& name) const;

  // Starts the program as run does, without waiting (the arguments hold no
  // single quotes): returns the process of the command that runs it (for
  // finish). The program's own process is then told by program_pid. The
  // shell that becomes the program first runs the commands in before.
  pid_t start(const std::string& args, const std::string& env = "",
              const std::string& wrapper = "", const std::string& before = "");
  // The program's process id, once it has started (0 when it did not
  // within 60 s: room for a loaded machine under the sanitizers).
  pid_t program_pid() const;
  // Waits for the command of start and returns the program's exit status;
  // 128 + n when it ended by signal n.
  int finish(pid_t command);

 private:
  std::string command(const std::string& program, const std::string& env,
                      const std::string& wrapper) const;
  std::string digest_;
};

// The processes whose parent is pid.
std::vector<pid_t> child_processes(pid_t pid);
// Whether the process has ended (gone, or a zombie not yet reaped).
bool process_ended(pid_t pid);

// The pixels of a BMP file as 0xAARRGGBB, with its size; false when it
// cannot be read.
bool load_bmp(const std::string& path, int* w, int* h, std::vector<u32>* pixels);

// A picture as the expected-picture files keep it: width, height and the
// SHA-256 of its pixels; "unreadable" for a BMP file that cannot be read.
std::string picture_text(int w, int h, const std::vector<u32>& pixels);
std::string picture_text(const std::string& bmp);

// ORBT_UPDATE_EXPECTED=1: the picture tests rewrite their expected files.
bool updating_expected();

// The window tests run the program in a real X window under this wrapper,
// when xvfb-run is installed. Without -noreset the server resets when its
// last client goes and signals xvfb-run, which then may take the status of
// its own clean-up for a failure and exit with 5 in place of the program's
// status.
inline constexpr char kXvfbRun[] = "xvfb-run -a -s '-screen 0 1600x900x24 -noreset'";
bool have_xvfb_run();
