// End-to-end runs of the test build of the program on a synthetic
// cartridge: start-up, captures, the files it writes, the fatal path, and
// a real window under Xvfb.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "app_runner.h"
#include "file_kinds.h"
#include "runtime/core/bus.h"
#include "runtime/host/crash.h"
#include "runtime/host/log_file.h"
#include "runtime/host/message.h"
#include "runtime/host/options.h"
#include "runtime/host/platform.h"
#include "runtime/host/safe_file.h"
#include "runtime/host/settings.h"
#include "runtime/host/sram_file.h"
#include "runtime/host/test_aids.h"
#include "tests/kit/require.h"
#include "tests/kit/wav_bytes.h"

namespace {

// The window of the default settings: 3 x (320 + 2 x 40) by 3 x 224.
constexpr int kWindowW = 1200, kWindowH = 672;
constexpr u32 kOpaqueBlack = 0xFF000000;

const char kRun[] = "--rom cart.bin --play --no-dialogs";

// The expected picture of the note test, kept as its size and pixel digest
// in tests/data/note_capture.txt. ORBT_UPDATE_EXPECTED=1 rewrites it from
// the run (look at the picture before committing it).
void expect_note_picture(const std::string& bmp) {
  int w = 0, h = 0;
  std::vector<u32> px;
  ASSERT_TRUE(load_bmp(bmp, &w, &h, &px)) << bmp;
  ASSERT_EQ(w, kWindowW);
  ASSERT_EQ(h, kWindowH);
  // K = 672 / 270 = 2: the box from (16, 14), 16 x 25 + 24 wide, 36 high,
  // (12, 18, 40) at alpha 210 over the black backdrop.
  u32 box = px[16 * w + 18];
  EXPECT_NEAR((int)(box >> 16 & 0xFF), 10, 1);
  EXPECT_NEAR((int)(box >> 8 & 0xFF), 15, 1);
  EXPECT_NEAR((int)(box & 0xFF), 33, 1);
  EXPECT_EQ(px[100 * w + 600], kOpaqueBlack);  // the empty picture: backdrop
  int text = 0;
  for (int y = 24; y < 40; y++)
    for (int x = 28; x < 28 + 16 * 25; x++) text += px[y * w + x] == 0xFFFFE6A0;
  EXPECT_GT(text, 200) << "the note's text in (255, 230, 160)";

  std::string expected_file = std::string(ORBT_TEST_DATA) + "/note_capture.txt";
  std::string actual = picture_text(w, h, px);
  if (updating_expected()) {
    std::ofstream(expected_file) << actual << "\n";
    return;
  }
  std::ifstream in(expected_file);
  std::string expected;
  std::getline(in, expected);
  EXPECT_EQ(actual, expected) << "picture differs from " << expected_file
                              << " (ORBT_UPDATE_EXPECTED=1 rewrites it)";
}

TEST(AppRun, HeadlessCaptureWritesThePictureTheSettingsAndTheLog) {
  app_run app;
  ASSERT_EQ(app.run(std::string(kRun) + " --capture 5"), 0) << app.text("out.txt");

  int w = 0, h = 0;
  std::vector<u32> px;
  ASSERT_TRUE(load_bmp(app.home.file("capture.bmp"), &w, &h, &px));
  EXPECT_EQ(w, kWindowW);
  EXPECT_EQ(h, kWindowH);
  EXPECT_EQ(std::count(px.begin(), px.end(), kOpaqueBlack), (long)px.size());

  settings_reset_defaults();
  EXPECT_EQ(app.text("orbt.ini"), settings_text());

  std::vector<std::string> log = app.lines("orbt.log");
  ASSERT_GE(log.size(), 9u) << app.text("orbt.log");
  EXPECT_EQ(log[0], "home: " + app.home.path);
  EXPECT_EQ(log[1], "ORBT Dirira 0.1.0 on Linux");
  EXPECT_EQ(log[2], "sound effects: 32 synthesized; 0 of yours (" + app.home.path + "sfx/sfx.ini)");
  EXPECT_EQ(log[3].rfind("modern text: ", 0), 0u);
  EXPECT_EQ(log[4], "rumble: normal");
  EXPECT_EQ(log[5], "rom: cart.bin (raw, verified)");
  EXPECT_TRUE(log[6].rfind("audio: ", 0) == 0 || log[6].rfind("no audio: ", 0) == 0) << log[6];
  EXPECT_EQ(log[7], "side panels: 0 portraits from the ROM");
  EXPECT_EQ(log.back(), "captured capture.bmp");
}

TEST(AppRun, TheRequestLogShowsWhichSoundRequestsAreReplaced) {
  // The maker logo asks for its song, 0xAC. Modern effects leave it to the
  // game's driver; in custom mode the user's sfx.ini maps it to a sample
  // (which is loaded whatever the mode).
  struct Case {
    const char* sfx;
    int yours;
    const char* request;
  };
  const Case cases[] = {{"modern", 1, ": sound request AC\n"},
                        {"custom", 1, ": sound request AC (replaced)\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sfx);
    app_run app(kit::BootKind::logo);
    std::filesystem::create_directories(app.home.file("sfx"));
    write_bytes(app.home.file("sfx/song.wav"),
                wavt::riff({wavt::fmt(1, 2, 44100, 16), wavt::data(std::vector<u8>(4000, 0))}));
    std::ofstream(app.home.file("sfx/sfx.ini")) << "AC = song.wav, -3 ; the logo's song\n";
    std::ofstream(app.home.file("orbt.ini")) << "[enhance]\nsfx = " << c.sfx << "\n";
    ASSERT_EQ(app.run(std::string(kRun) + " --capture 90", "ORBT_SFX_LOG=1"), 0)
        << app.text("out.txt");
    std::string out = app.text("out.txt");
    size_t at = out.find(c.request);
    ASSERT_NE(at, std::string::npos) << out;
    size_t line = out.rfind('\n', at) + 1;
    EXPECT_EQ(out.compare(line, 6, "frame "), 0) << out.substr(line, at - line);
    EXPECT_EQ(out.find("sound request AC", at + std::strlen(c.request)), std::string::npos)
        << "requested once";
    std::vector<std::string> log = app.lines("orbt.log");
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[2], "sound effects: 32 synthesized; " + std::to_string(c.yours) + " of yours (" +
                          app.home.path + "sfx/sfx.ini)");
  }
}

TEST(AppRun, WithoutASoundDeviceTheGameRunsSilently) {
  app_run app;
  ASSERT_EQ(app.run(std::string(kRun) + " --capture 3", "SDL_AUDIO_DRIVER=none-at-all"), 0)
      << app.text("out.txt");
  std::string log = app.text("orbt.log");
  EXPECT_NE(log.find("\nno audio: "), std::string::npos) << log;
  EXPECT_NE(log.find("\ncaptured capture.bmp\n"), std::string::npos);
}

TEST(AppRun, TheNoteOfARefusedRewindIsInTheCapture) {
  app_run app;
  ASSERT_EQ(app.run(std::string(kRun) + " --test-rewind 2 --capture 5:note.bmp"), 0)
      << app.text("out.txt");
  expect_note_picture(app.home.file("note.bmp"));
}

TEST(AppRun, ACaptureGoesToTheWholeFileNameItIsGiven) {
  // A relative name of over 1,200 bytes through five folders: the picture
  // lands at that very name, nothing beside it at a name cut short, and the
  // log names it whole.
  const std::string top(240, 'a');
  std::string folder = top;
  for (char c : {'b', 'c', 'd', 'e'}) folder += "/" + std::string(240, c);
  const std::string name = folder + "/picture.bmp";
  app_run app;
  std::filesystem::create_directories(app.home.file(folder));
  ASSERT_EQ(app.run(std::string(kRun) + " --capture 3:" + name), 0)
      << app.text("out.txt") << app.text("orbt.log");
  int w = 0, h = 0;
  std::vector<u32> px;
  EXPECT_TRUE(load_bmp(app.home.file(name), &w, &h, &px)) << app.text("orbt.log");
  EXPECT_NE(app.text("orbt.log").find("\ncaptured " + name + "\n"), std::string::npos);
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(app.home.file(top)))
    if (!e.is_directory()) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"picture.bmp"});
}

TEST(AppRun, AnXvfbWindowCapturesTheSamePicture) {
  ORBT_REQUIRE(have_xvfb_run(), "xvfb-run (apt-get install xvfb xauth)");
  app_run app;
  ASSERT_EQ(app.run(std::string(kRun) + " --test-rewind 2 --capture 5:note.bmp",
                    "SDL_VIDEO_DRIVER=x11", kXvfbRun),
            0)
      << app.text("out.txt") << app.text("orbt.log");
  expect_note_picture(app.home.file("note.bmp"));
}

// Waits up to 60 s until the log holds the line: a start under the
// sanitizers on a loaded machine takes its time.
bool wait_for_line(const app_run& app, const std::string& line) {
  for (int i = 0; i < 6000; i++) {
    std::vector<std::string> log = app.lines("orbt.log");
    if (std::find(log.begin(), log.end(), line) != log.end()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The program ends within about 5 s of a termination signal whatever
// stalls (signals.h), in these tests within a second. The bound gives a
// loaded machine under the sanitizers room on top: a program that has not
// ended by then never will.
constexpr long kSignalEndMs = 30000;

// Sends the signal and returns how many milliseconds passed until the
// program had ended. After kSignalEndMs it is killed, so a failing run
// ends too.
long ms_to_end(pid_t pid, int sig) {
  auto t0 = std::chrono::steady_clock::now();
  auto since = [t0] {
    return (long)std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now() - t0)
        .count();
  };
  ::kill(pid, sig);
  while (!process_ended(pid) && since() < kSignalEndMs)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  long ms = since();
  if (!process_ended(pid)) ::kill(pid, SIGKILL);
  return ms;
}

// The termination signals as bits of the masks in /proc/<pid>/status (bit
// n - 1 for signal n).
constexpr u64 kTerminationBits =
    1ull << (SIGTERM - 1) | 1ull << (SIGINT - 1) | 1ull << (SIGHUP - 1);

// A thread's or process's name and its blocked and ignored signals, from
// the text of its /proc status file.
struct SignalMasks {
  std::string name;
  u64 blocked = 0, ignored = 0;
};

SignalMasks signal_masks(const std::string& status) {
  SignalMasks m;
  std::istringstream in(status);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Name:\t", 0) == 0) m.name = line.substr(6);
    if (line.rfind("SigBlk:", 0) == 0) m.blocked = std::stoull(line.substr(7), nullptr, 16);
    if (line.rfind("SigIgn:", 0) == 0) m.ignored = std::stoull(line.substr(7), nullptr, 16);
  }
  return m;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every thread of the program but the signal thread blocks the three
// signals, and the signal thread none of them: a signal sent to the process
// is taken by the signal thread, whatever the others wait on.
void expect_only_the_signal_thread_takes_them(pid_t pid) {
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  int threads = 0, signal_threads = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
    std::string status = file_text(task.path().string() + "/status");
    if (status.empty()) continue;  // a thread that has ended since
    SignalMasks m = signal_masks(status);
    threads++;
    if (m.name == "orbt-signals") {
      signal_threads++;
      EXPECT_EQ(m.blocked & kTerminationBits, 0u) << "the signal thread blocks them";
    } else {
      EXPECT_EQ(m.blocked & kTerminationBits, kTerminationBits)
          << "thread " << task.path().filename() << " (" << m.name << ") takes them";
    }
  }
  EXPECT_GE(threads, 2);
  EXPECT_EQ(signal_threads, 1);
}

const char* signal_log_name(int sig) {
  return sig == SIGTERM ? "sigterm" : sig == SIGINT ? "sigint" : "sighup";
}

// The save file holds the marker the test box wrote just before it opened.
void expect_box_marker_saved(const app_run& app) {
  std::vector<u8> save = read_bytes(app.home.file("saves/orbt.srm"));
  ASSERT_EQ(save.size(), 8192u) << app.text("orbt.log");
  EXPECT_EQ(std::memcmp(save.data(), TEST_BOX_MARKER, sizeof TEST_BOX_MARKER), 0);
}

const char kBoxLine[] = "note: test: a message box holds the game";

TEST(AppRun, ATerminationSignalEndsTheGameAfterTheSaveMemoryFlush) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_log_name(sig));
    app_run app;
    // The test box marks the save memory at frame 3; with --no-dialogs the
    // game goes on running.
    pid_t command = app.start(kRun, "ORBT_TEST_BOX=3");
    pid_t pid = app.program_pid();
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(wait_for_line(app, kBoxLine)) << app.text("orbt.log");
    // The game runs with its threads (the watchdog's, the platform's).
    expect_only_the_signal_thread_takes_them(pid);
    EXPECT_LT(ms_to_end(pid, sig), kSignalEndMs);
    EXPECT_EQ(app.finish(command), 128 + sig) << app.text("out.txt");
    EXPECT_TRUE(wait_for_line(app, std::string("signal: ") + signal_log_name(sig) + ", quitting"));
    expect_box_marker_saved(app);
  }
}

TEST(AppRun, ATerminationSignalEndsTheStartScreen) {
  app_run app;
  pid_t command = app.start("--no-dialogs");
  pid_t pid = app.program_pid();
  ASSERT_NE(pid, 0);
  ASSERT_TRUE(wait_for_line(app, "rom: installed as " + app.home.file("rom/orbt.bin")))
      << app.text("orbt.log");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the start screen's loop
  EXPECT_LT(ms_to_end(pid, SIGTERM), kSignalEndMs);
  EXPECT_EQ(app.finish(command), 128 + SIGTERM);
  EXPECT_TRUE(wait_for_line(app, "signal: sigterm, quitting"));
}

TEST(AppRun, ATerminationSignalEndsTheProgramWhileAMessageBoxIsOpen) {
  ORBT_REQUIRE(have_xvfb_run(), "xvfb-run (apt-get install xvfb xauth)");
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_log_name(sig));
    app_run app;
    // At frame 3 the save memory is marked and a box opens that nobody
    // closes: the game stands still in it.
    pid_t command = app.start("--rom cart.bin --play", "SDL_VIDEO_DRIVER=x11 ORBT_TEST_BOX=3",
                              kXvfbRun);
    pid_t pid = app.program_pid();
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(wait_for_line(app, kBoxLine)) << app.text("orbt.log") << app.text("out.txt");
    // The platform shows an X11 box from a process of its own.
    std::vector<pid_t> box;
    for (int i = 0; i < 3000 && box.empty(); i++) {
      box = child_processes(pid);
      if (box.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(box.empty()) << "no message box opened";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the box is up and waiting

    EXPECT_LT(ms_to_end(pid, sig), kSignalEndMs);
    EXPECT_EQ(app.finish(command), 128 + sig) << app.text("out.txt");
    EXPECT_TRUE(wait_for_line(app, std::string("signal: ") + signal_log_name(sig) + ", quitting"));
    expect_box_marker_saved(app);
    // The box is ended with the program, but its exit is asynchronous: a
    // loaded or sanitized machine may take a moment to reap it.
    for (pid_t b : box) {
      for (int i = 0; i < 3000 && !process_ended(b); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_TRUE(process_ended(b)) << "the box outlived the program";
    }
  }
}

// Puts a stand-in for zenity, which the platform's file picker runs under
// X11, first on the program's search path: it answers the version probe,
// and as the picker it runs the Python body. Returns the environment
// assignments that make the program use it.
std::string picker_stand_in(const app_run& app, const std::string& body) {
  std::filesystem::create_directory(app.home.file("bin"));
  std::ofstream(app.home.file("bin/zenity"))
      << "#!/usr/bin/env python3\nimport os, signal, sys, time\n"
         "if '--version' in sys.argv:\n    print('3.44.0')\n    sys.exit(0)\n"
      << body;
  std::filesystem::permissions(app.home.file("bin/zenity"), std::filesystem::perms::owner_all);
  return "SDL_VIDEO_DRIVER=x11 SDL_FILE_DIALOG_DRIVER=zenity PATH=" + app.home.file("bin") +
         ":$PATH";
}

// Without a cartridge and with the start screen skipped, the welcome note
// opens before the picker; the test closes it by ending the box's process
// (the platform shows X11 boxes from a process of its own).
void close_the_welcome_note(const app_run& app, pid_t pid) {
  bool shown = false;
  for (int i = 0; i < 6000 && !shown; i++) {
    shown = app.text("orbt.log").find("\nnote: Welcome!") != std::string::npos;
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(shown) << app.text("orbt.log") << app.text("out.txt");
  std::vector<pid_t> box;
  for (int i = 0; i < 3000 && box.empty(); i++) {
    box = child_processes(pid);
    if (box.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(box.empty()) << "no message box opened";
  for (pid_t b : box) ::kill(b, SIGKILL);
}

// The file picker starts with the termination signals unblocked and
// default, though the platform starts it from a thread of its own, which
// blocks them: SIGTERM to the program ends the picker too. One that blocks
// SIGTERM itself is killed once the grace is over. The stand-in keeps its
// status as it starts, before anything of its own.
TEST(AppRun, ATerminationSignalEndsTheFilePicker) {
  ORBT_REQUIRE(have_xvfb_run(), "xvfb-run (apt-get install xvfb xauth)");
  struct Case {
    const char* what;
    const char* body;
  };
  const Case cases[] = {
      {"a picker as it starts", ""},
      {"a picker that blocks SIGTERM",
       "signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_run app;
    std::filesystem::remove(app.cart);  // no cartridge: the picker asks for one
    std::string env = picker_stand_in(
        app, std::string("with open('/proc/self/status') as s, open('status.txt', 'w') as f:\n"
                         "    f.write(s.read())\n") +
                 c.body +
                 "with open('picker.tmp', 'w') as f: f.write('%d\\n' % os.getpid())\n"
                 "os.rename('picker.tmp', 'picker.pid')\n"
                 "while True: time.sleep(1)\n");
    pid_t command = app.start("--play", env, kXvfbRun);
    pid_t pid = app.program_pid();
    ASSERT_NE(pid, 0);
    close_the_welcome_note(app, pid);
    pid_t picker = 0;
    for (int i = 0; i < 6000 && !picker; i++) {
      std::string t = app.text("picker.pid");
      if (!t.empty()) picker = (pid_t)std::stol(t);
      else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(picker, 0) << "the picker did not open\n"
                         << app.text("orbt.log") << app.text("out.txt");
    SignalMasks started = signal_masks(app.text("status.txt"));
    EXPECT_EQ(started.blocked & kTerminationBits, 0u) << "the picker started with them blocked";
    EXPECT_EQ(started.ignored & kTerminationBits, 0u) << "the picker started with them ignored";
    // The platform's thread that started the picker waits for it.
    expect_only_the_signal_thread_takes_them(pid);
    u64 now = signal_masks(file_text("/proc/" + std::to_string(picker) + "/status")).blocked;
    EXPECT_EQ((now & 1ull << (SIGTERM - 1)) != 0, c.body[0] != 0);

    EXPECT_LT(ms_to_end(pid, SIGTERM), kSignalEndMs);
    EXPECT_EQ(app.finish(command), 128 + SIGTERM) << app.text("out.txt");
    EXPECT_TRUE(wait_for_line(app, "signal: sigterm, quitting"));
    for (int i = 0; i < 3000 && !process_ended(picker); i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    bool ended = process_ended(picker);
    EXPECT_TRUE(ended) << "the picker outlived the program";
    if (!ended) ::kill(picker, SIGKILL);
  }
}

TEST(AppRun, ACancelInTheFilePickerEndsTheProgramWithStatus0) {
  ORBT_REQUIRE(have_xvfb_run(), "xvfb-run (apt-get install xvfb xauth)");
  app_run app;
  std::filesystem::remove(app.cart);
  // zenity's status for Cancel, with nothing printed. SDL 3.2.10 never
  // frees the record of the thread that ran a finished dialog (detaching
  // marks it invalid, and the thread's end then skips the free), so the
  // leak check is off for this run of a sanitized build. No suppression
  // can single that leak out: its stack ends in SDL's allocator (the
  // library has no frame pointers to walk further).
  std::string env = picker_stand_in(app, "sys.exit(1)\n") +
                    " ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"";
  pid_t command = app.start("--play", env, kXvfbRun);
  pid_t pid = app.program_pid();
  ASSERT_NE(pid, 0);
  close_the_welcome_note(app, pid);
  EXPECT_EQ(app.finish(command), 0) << app.text("out.txt") << app.text("orbt.log");
  EXPECT_EQ(app.text("orbt.log").find("\nerror: "), std::string::npos) << app.text("orbt.log");
}

TEST(AppRun, ChildrenTheProgramWasHandedOnOutliveItsEnd) {
  // A shell that started a helper and then became the program hands the
  // helper on as the program's child; only the program's own helpers (a
  // box, the file picker) are ended with it.
  for (int sig : {0, SIGTERM}) {
    SCOPED_TRACE(sig ? "by signal" : "by quitting");
    app_run app;
    pid_t command = app.start(std::string(kRun) + (sig ? "" : " --capture 5"), "", "",
                              "sleep 60 & echo $! >helper.pid;");
    pid_t pid = app.program_pid();
    ASSERT_NE(pid, 0);
    pid_t helper = (pid_t)std::stol(app.text("helper.pid"));
    if (sig) {
      ASSERT_TRUE(wait_for_line(app, "rom: cart.bin (raw, verified)")) << app.text("orbt.log");
      ms_to_end(pid, sig);
    }
    EXPECT_EQ(app.finish(command), sig ? 128 + sig : 0) << app.text("out.txt");
    EXPECT_FALSE(process_ended(helper)) << "the helper was ended with the program";
    ::kill(helper, SIGKILL);
  }
}

TEST(AppRun, FullscreenTheWindowNeverReachedIsNotWrittenAsOn) {
  ORBT_REQUIRE(have_xvfb_run(), "xvfb-run (apt-get install xvfb xauth)");
  // A plain X server has no window manager to make the window fullscreen:
  // F11 asks twice (with the menu open, from the script) and the window
  // stays as it was, so the setting stays off.
  app_run app;
  ASSERT_EQ(app.run(std::string(kRun) + " --menu 3 --menu-script F11,F11",
                    "SDL_VIDEO_DRIVER=x11", kXvfbRun),
            0)
      << app.text("out.txt") << app.text("orbt.log");
  std::vector<std::string> ini = app.lines("orbt.ini");
  bool off = std::find(ini.begin(), ini.end(), "fullscreen = 0") != ini.end();
  EXPECT_TRUE(off) << app.text("orbt.ini");
}

TEST(AppRun, PathsInTheLogAreShownWithoutDotComponents) {
  app_run app;
  std::filesystem::create_directory(app.home.file("sub"));
  write_bytes(app.home.file("s.srm"), std::vector<u8>(8192, 0));
  ASSERT_EQ(app.run("--rom ./sub/../cart.bin --save sub/../s.srm --play --no-dialogs "
                    "--capture 1:./sub/../c.bmp"),
            0)
      << app.text("out.txt");
  std::vector<std::string> log = app.lines("orbt.log");
  EXPECT_NE(std::find(log.begin(), log.end(), "rom: cart.bin (raw, verified)"), log.end())
      << app.text("orbt.log");
  EXPECT_NE(std::find(log.begin(), log.end(), "captured c.bmp"), log.end()) << app.text("orbt.log");
  bool loaded = false;
  for (const std::string& l : log) loaded = loaded || l.rfind("loaded s.srm (8192 bytes, ", 0) == 0;
  EXPECT_TRUE(loaded) << app.text("orbt.log");
  for (const std::string& l : log) {
    EXPECT_EQ(l.find("/./"), std::string::npos) << l;
    EXPECT_EQ(l.find("/../"), std::string::npos) << l;
  }
}

TEST(AppRun, TheBundledNotoSansIsTheModernTextsFont) {
  std::filesystem::path font =
      std::filesystem::path(ORBT_TEST_APP).parent_path() / "fonts" / "NotoSans-Regular.ttf";
  ORBT_REQUIRE(std::filesystem::exists(font), "the bundled font (apt-get install fonts-noto-core)");
  app_run app;
  // Beside the program, as the build places it.
  std::filesystem::create_directory(app.home.file("fonts"));
  std::filesystem::copy_file(font, app.home.file("fonts/NotoSans-Regular.ttf"));
  ASSERT_EQ(app.run(std::string(kRun) + " --capture 1"), 0) << app.text("out.txt");
  std::vector<std::string> log = app.lines("orbt.log");
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[3], "modern text: " + app.home.file("fonts/NotoSans-Regular.ttf"));
}

TEST(AppRun, ASettingsFileThatCannotBeWrittenIsReportedAndTheGameStillStarts) {
  app_run app;
  // The settings file is missing, and writing its defaults fails on a
  // full disk.
  ASSERT_EQ(app.run(std::string(kRun) + " --capture 1", "ORBT_TEST_DISK=full"), 0)
      << app.text("out.txt");
  std::string log = app.text("orbt.log");
  // The temporary file beside it, with a name of its own.
  std::string told = "\nerror: The settings file couldn't be written (cannot write " +
                     app.home.file("orbt.ini.tmp.");
  size_t at = log.find(told);
  ASSERT_NE(at, std::string::npos) << log;
  size_t end = log.find('\n', at + told.size());
  EXPECT_NE(log.substr(at, end - at).find(": No space left on device)."), std::string::npos)
      << log;
  EXPECT_NE(log.find("\ncaptured capture.bmp\n"), std::string::npos);
}

TEST(AppRun, TheMenuScriptAndTheTestPad) {
  app_run app;
  // The menu opens at frame 4; the script's screenshot is taken while it
  // is open; the test pad's Back button closes it; the capture ends the run.
  ASSERT_EQ(app.run(std::string(kRun) +
                    " --test-rumble 3 --menu 4 --menu-script Down,shot:m.bmp,pad:back,Nokey "
                    "--capture 10"),
            0)
      << app.text("out.txt");
  std::vector<std::string> log = app.lines("orbt.log");
  auto at = [&](const std::string& line) {
    return std::find(log.begin(), log.end(), line) - log.begin();
  };
  EXPECT_LT(at("gamepad: ORBT test pad (rumble: yes)"), (long)log.size());
  // The test pulse of frame 3 would fade over 350 ms; the menu opening at
  // frame 4 stops the motors at once.
  std::vector<std::string> rumbles;
  for (const std::string& line : log)
    if (line.rfind("rumble: test pad", 0) == 0) rumbles.push_back(line);
  ASSERT_GE(rumbles.size(), 2u);
  EXPECT_EQ(rumbles[0], "rumble: test pad 38912 28672 at frame 3");
  EXPECT_EQ(rumbles[1], "rumble: test pad     0     0 at frame 4");
  EXPECT_LT(at("captured m.bmp"), at("captured capture.bmp"));
  EXPECT_EQ(at("captured capture.bmp"), (long)log.size() - 1);
  EXPECT_TRUE(std::filesystem::exists(app.home.file("m.bmp")));
}

TEST(AppRun, ABadJumpWritesTheCrashReportAndExitsWithStatus1) {
  app_run app(kit::BootKind::bad_jump);
  ASSERT_EQ(app.run(kRun), 1) << app.text("out.txt");
  std::string report = app.text("orbt-crash.txt");
  EXPECT_EQ(report.rfind("Orbwyn Tale port: fatal error\nORBT Dirira 0.1.0 on Linux\nframe 0\n\n",
                         0),
            0u)
      << report;
  EXPECT_NE(report.find("call to an address that is not a recompiled function\n  at $000100"),
            std::string::npos);
  EXPECT_NE(app.text("orbt.log").find("error: The game hit an error the port can't continue "
                                      "from.\n\nA report was saved to:\n" +
                                      app.home.file("orbt-crash.txt")),
            std::string::npos);
}

TEST(AppRun, TheCartridgeIsFoundInTheHomeFolderAndInstalled) {
  app_run app;
  ASSERT_EQ(app.run("--play --no-dialogs --capture 1"), 0) << app.text("out.txt");
  std::string log = app.text("orbt.log");
  EXPECT_NE(log.find("\nrom: found " + app.home.file("cart.bin") + "\n"), std::string::npos)
      << log;
  EXPECT_EQ(read_bytes(app.home.file("rom/orbt.bin")), read_bytes(app.cart));
}

TEST(AppRun, ARomOptionThatFailsIsNotReplacedByASearch) {
  app_run app;
  ASSERT_EQ(app.run("--rom missing.bin --play --no-dialogs"), OPTIONS_NO_CARTRIDGE_STATUS)
      << app.text("out.txt");
  std::string log = app.text("orbt.log");
  EXPECT_NE(log.find("\nerror: missing.bin can't be opened"), std::string::npos) << log;
  EXPECT_EQ(log.find("rom: found"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(app.home.file("rom/orbt.bin")));
}

std::string no_usable_rom(const app_run& a) {
  return "No usable ROM file was found, and with --no-dialogs there is no file picker to choose "
         "one.\n\nPut your ROM file at\n" +
         a.home.file("rom/orbt.bin") + "\nor name it with --rom.\n\n" + a.home.file("wrong.bin") +
         " is not the Orbwyn Tale (USA) cartridge this port was built for.";
}

TEST(AppRun, WithoutDialogsNoUsableCartridgeIsReportedOnStandardError) {
  // What the error box would have shown goes to standard error, and the
  // status is not the one of a normal end.
  struct Case {
    const char* what;
    const char* args;
    bool keep_cart;       // cart.bin stays in the home folder
    bool wrong_installed;  // rom/orbt.bin holds a wrong image
    std::string (*expected_start)(const app_run&);
  };
  const Case cases[] = {
      {"an installed image that is refused", "--play --no-dialogs", false, true,
       [](const app_run& a) { return a.home.file("rom/orbt.bin") + " is not the Orbwyn"; }},
      {"a --rom that cannot be opened", "--rom missing.bin --play --no-dialogs", true, false,
       [](const app_run&) { return std::string("missing.bin can't be opened: "); }},
      {"a --rom that is refused", "--rom wrong.bin --play --no-dialogs", true, false,
       [](const app_run&) { return std::string("wrong.bin is not the Orbwyn"); }},
      {"a refused pick", "--play --no-dialogs --test-pick wrong.bin", false, false,
       [](const app_run&) { return std::string("That file is not the Orbwyn"); }},
      // The search looked at wrong.bin and says why it was passed over.
      {"no cartridge anywhere", "--play --no-dialogs", false, false, no_usable_rom},
      // Without dialogs the start screen's "Start game" cannot ask for a
      // file either: the run ends as with --play.
      {"no cartridge, from the start screen", "--no-dialogs --menu-script Return", false, false,
       no_usable_rom},
      {"an installed image that is refused, from the start screen",
       "--no-dialogs --menu-script Return", false, true,
       [](const app_run& a) { return a.home.file("rom/orbt.bin") + " is not the Orbwyn"; }},
      {"a refused pick, from the start screen",
       "--no-dialogs --test-pick wrong.bin --menu-script Return", false, false,
       [](const app_run&) { return std::string("That file is not the Orbwyn"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_run app;
    app.stderr_apart = true;
    std::vector<u8> wrong = read_bytes(app.cart);
    wrong[0x200] ^= 0xFF;
    write_bytes(app.home.file("wrong.bin"), wrong);
    if (c.wrong_installed) {
      std::filesystem::create_directory(app.home.file("rom"));
      write_bytes(app.home.file("rom/orbt.bin"), wrong);
    }
    if (!c.keep_cart) std::filesystem::remove(app.cart);
    EXPECT_EQ(app.run(c.args), OPTIONS_NO_CARTRIDGE_STATUS) << app.text("err.txt");
    std::string err = app.text("err.txt");
    EXPECT_EQ(err.rfind(c.expected_start(app), 0), 0u) << err;
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), '\n');
    // The text is the one the log holds as the error, and only that.
    std::string log = app.text("orbt.log");
    EXPECT_NE(log.find("\nerror: " + err), std::string::npos) << log << "\n---\n" << err;
    EXPECT_EQ(err.find("Welcome!"), std::string::npos) << err;
    EXPECT_EQ(app.text("out.txt"), "");
  }
}

TEST(AppRun, WithoutDialogsAnErrorStopIsReportedOnStandardError) {
  // The text the error box would have shown goes to standard error too,
  // once the log no longer does.
  struct Case {
    const char* what;
    kit::BootKind kind;
    const char* env;
    std::string (*expected_start)(const app_run&);
  };
  const Case cases[] = {
      {"the fatal stop", kit::BootKind::bad_jump, "",
       [](const app_run& a) {
         return "The game hit an error the port can't continue from.\n\nA report was saved "
                "to:\n" +
                a.home.file("orbt-crash.txt") + "\n\ncall to an address";
       }},
      {"a window that cannot be made", kit::BootKind::idle, "SDL_RENDER_DRIVER=no-such-renderer",
       [](const app_run&) { return std::string(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_run app(c.kind);
    app.stderr_apart = true;
    // The capture would end a run whose window was made.
    EXPECT_EQ(app.run(std::string(kRun) + " --capture 1", c.env), 1)
        << app.text("err.txt") << app.text("orbt.log");
    std::string err = app.text("err.txt");
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.rfind(c.expected_start(app), 0), 0u) << err;
    EXPECT_EQ(err.back(), '\n');
    std::string log = app.text("orbt.log");
    // The log holds the text as the error, less a line feed of its own
    // at the end (the platform's log drops it).
    EXPECT_NE(log.find("\nerror: " + err.substr(0, err.size() - 1)), std::string::npos)
        << log << "\n---\n" << err;
  }
}

TEST(FatalStop, FlushesTheSaveMemoryAndExitsWithStatus1) {
  temp_folder home;
  std::snprintf(platform_home, sizeof platform_home, "%s", home.path.c_str());
  platform_no_dialogs = true;
  sram_set_path(home.file("saves/orbt.srm"), false);
  sram_set_main_thread();
  // The port's own layout, file byte n = save byte n, whatever layout a
  // save read by an earlier test had.
  sram_layout = SRAM_LAYOUT_PORT;
  bus_sram[0] = 0x5A;
  bus_sram_dirty = 1;
  EXPECT_EXIT(platform_fatal("the test's report"), ::testing::ExitedWithCode(1), "");
  // The save memory and its watch as the next test expects them.
  bus_sram[0] = 0;
  bus_sram_dirty = 0;
  bus_sram_watch = nullptr;
  std::vector<u8> save = read_bytes(home.file("saves/orbt.srm"));
  ASSERT_EQ(save.size(), 8192u);
  EXPECT_EQ(save[0], 0x5A);
  std::ifstream in(home.file("orbt-crash.txt"));
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "Orbwyn Tale port: fatal error");
}

// A fatal stop or a quit on a home folder and save file of the test's; the
// save memory holds a change.
struct FatalStopRun {
  temp_folder home;
  FatalStopRun(const std::string& save) {
    std::snprintf(platform_home, sizeof platform_home, "%s", home.path.c_str());
    platform_no_dialogs = true;
    sram_set_path(save.empty() ? home.file("saves/orbt.srm") : home.file(save), !save.empty());
    sram_set_main_thread();
    sram_layout = SRAM_LAYOUT_PORT;
    bus_sram[0] = 0x5A;
    bus_sram_dirty = 1;
  }
  ~FatalStopRun() {
    // The save memory and its watch as the next test expects them, and
    // nothing owed to a file (a failed write of the test's would make the
    // next test's quit write it, and fail).
    bus_sram[0] = 0;
    bus_sram_dirty = 0;
    bus_sram_watch = nullptr;
    sram_set_path(std::string(), false);
  }
};

TEST(FatalStop, AReportThatIsAFifoIsNotWaitedFor) {
  FatalStopRun run("");
  ASSERT_TRUE(make_fifo(run.home.file("orbt-crash.txt")));
  // A stop that waits on the FIFO ends by the alarm instead.
  EXPECT_EXIT(
      {
        ::alarm(60);
        platform_fatal("the test's report");
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_TRUE(S_ISFIFO(file_mode(run.home.file("orbt-crash.txt"))));
  std::vector<u8> save = read_bytes(run.home.file("saves/orbt.srm"));
  ASSERT_EQ(save.size(), 8192u);
  EXPECT_EQ(save[0], 0x5A);
}

TEST(FatalStop, WritesTheSaveBeforeTheReport) {
  // The stand-in write refuses the save once a report is there: a stop
  // that wrote its report first would leave no save.
  FatalStopRun run("");
  static std::string report;
  report = run.home.file("orbt-crash.txt");
  EXPECT_EXIT(
      {
        safe_file_write_call = [](int fd, const void* data, size_t size) -> ssize_t {
          if (::access(report.c_str(), F_OK) == 0) {
            errno = EIO;
            return -1;
          }
          return ::write(fd, data, size);
        };
        platform_fatal("the test's report");
      },
      ::testing::ExitedWithCode(1), "The game hit an error");
  std::vector<u8> save = read_bytes(run.home.file("saves/orbt.srm"));
  ASSERT_EQ(save.size(), 8192u) << "the report was written before the save";
  EXPECT_EQ(save[0], 0x5A);
  std::ifstream in(report);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "Orbwyn Tale port: fatal error");
}

// Standard error that holds the texts in this order (a death test's).
class HoldsInOrder : public ::testing::MatcherInterface<const std::string&> {
 public:
  explicit HoldsInOrder(std::vector<std::string> texts) : texts_(std::move(texts)) {}
  bool MatchAndExplain(const std::string& s,
                       ::testing::MatchResultListener* why) const override {
    size_t at = 0;
    for (const std::string& t : texts_) {
      at = s.find(t, at);
      if (at == std::string::npos) {
        *why << "lacks, or holds out of order: " << t;
        return false;
      }
      at += t.size();
    }
    return true;
  }
  void DescribeTo(std::ostream* os) const override {
    *os << "holds in order:";
    for (const std::string& t : texts_) *os << "\n  " << t;
  }

 private:
  std::vector<std::string> texts_;
};

::testing::Matcher<const std::string&> holds_in_order(std::vector<std::string> texts) {
  return ::testing::MakeMatcher(new HoldsInOrder(std::move(texts)));
}

// The save write, on a thread of its own, fails (a full disk): the stop
// tells it before its own message, as the main thread tells a failed
// write, and without the promise to try again.
TEST(FatalStop, AFailedSaveWriteIsToldBeforeTheStopsMessage) {
  FatalStopRun run("");
  EXPECT_EXIT(
      {
        ::alarm(60);
        log_open(run.home.file("orbt.log").c_str());
        test_disk_set("full");
        platform_fatal("the test's report");
      },
      ::testing::ExitedWithCode(1),
      holds_in_order({"error: Your saved games couldn't be written to disk:\n",
                      "\n\nThe previous save file is kept.\n",
                      "The game hit an error the port can't continue from."}));
  EXPECT_FALSE(std::filesystem::exists(run.home.file("saves/orbt.srm")));
}

// The stop's message says the report was saved only when it was; else
// that it could not be written, and where the log is when there is one.
TEST(FatalStop, TellsWhetherTheReportWasSaved) {
  struct Case {
    const char* what;
    void (*make)(const temp_folder& home);  // what is in the report's place
    bool saved;
    bool log;  // the log is written
  };
  const Case cases[] = {
      {"a home that may be written", [](const temp_folder&) {}, true, true},
      {"a folder in the report's place",
       [](const temp_folder& h) { std::filesystem::create_directory(h.file("orbt-crash.txt")); },
       false, true},
      {"a FIFO in the report's place",
       [](const temp_folder& h) { make_fifo(h.file("orbt-crash.txt")); }, false, true},
      {"a home that is read-only", [](const temp_folder& h) { ::chmod(h.path.c_str(), 0555); },
       false, true},
      {"folders in the report's and the log's place",
       [](const temp_folder& h) {
         std::filesystem::create_directory(h.file("orbt-crash.txt"));
         std::filesystem::remove(h.file("orbt.log"));
         std::filesystem::create_directory(h.file("orbt.log"));
       },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatalStopRun run("");
    // The stop runs as an ordinary user (a read-only folder binds root
    // too), in a home open to that user, with its log and save folder.
    std::filesystem::create_directory(run.home.file("saves"));
    open_to_all(run.home.file("saves"));
    open_to_all(run.home.path);
    write_bytes(run.home.file("orbt.log"), {});
    c.make(run.home);
    std::string report = run.home.file("orbt-crash.txt");
    std::string log = run.home.file("orbt.log");
    mode_t before = file_mode(report);
    std::string told = "The game hit an error the port can't continue from.\n\n";
    if (c.saved)
      told += "A report was saved to:\n" + report;
    else if (c.log)
      told += "A report couldn't be written to:\n" + report + "\n\nThe log is at:\n" + log;
    else
      told += "A report couldn't be written to:\n" + report;
    // The message is on standard error as with --no-dialogs once the log
    // is open. A stop that waits on the FIFO ends by the alarm instead.
    EXPECT_EXIT(
        {
          ::alarm(60);
          log_open(log.c_str());
          as_ordinary_user user;
          platform_fatal("the test's report");
        },
        ::testing::ExitedWithCode(1), holds_in_order({told + "\n\nthe test's report\n"}));
    ::chmod(run.home.path.c_str(), 0755);
    if (c.saved) {
      std::ifstream in(report);
      std::string first;
      std::getline(in, first);
      EXPECT_EQ(first, "Orbwyn Tale port: fatal error");
    } else {
      EXPECT_EQ(file_mode(report), before) << "what was in the report's place was changed";
    }
  }
}

// A save write that stalls for good (a network folder that no longer
// answers) is left behind after a few seconds: the stop still writes its
// report, tells its message and ends with status 1.
TEST(FatalStop, AStalledSaveWriteIsLeftBehindForTheReportAndTheMessage) {
  FatalStopRun run("");
  std::string save = run.home.file("saves/orbt.srm");
  std::string report = run.home.file("orbt-crash.txt");
  // About 3 s here; a stop that waits for the write ends by the alarm.
  EXPECT_EXIT(
      {
        ::alarm(60);
        test_disk_set("stalled");
        platform_fatal("the test's report");
      },
      ::testing::ExitedWithCode(1),
      holds_in_order({"test: the disk stalls",
                      "save memory: the write to " + save +
                          " did not end within 3000 ms; not waiting for it",
                      "error: The game hit an error the port can't continue from.\n\nA report "
                      "was saved to:\n" +
                          report + "\n\nthe test's report"}));
  std::ifstream in(report);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "Orbwyn Tale port: fatal error");
}

// Without dialogs the status of an orderly end tells whether the save
// memory's last change reached the disk; a failed write is told on
// standard error as it happens.
TEST(Quit, WithoutDialogsAnEndWhoseLastSaveWriteFailedHasStatus1) {
  struct Case {
    const char* what;
    bool failed_before;  // a write failed while the game ran
    bool fails_at_end;   // the end's own write fails
    int status;
  };
  const Case cases[] = {
      {"the save written at the end", false, false, 0},
      {"a failed write, then the end's that succeeds", true, false, 0},
      {"the end's write fails", false, true, 1},
      {"every write fails", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatalStopRun run("");
    if (c.failed_before) {
      full_disk full;
      log_capture_start();  // standard error holds only what is told there
      ::testing::internal::CaptureStderr();
      sram_flush();
      std::string err = ::testing::internal::GetCapturedStderr();
      log_capture_stop();
      const std::string told =
          "error: Your saved games couldn't be written to disk:\ncannot write ";
      EXPECT_EQ(err.rfind(told, 0), 0u) << err;
    }
    EXPECT_EXIT(
        {
          std::optional<full_disk> full;
          if (c.fails_at_end) full.emplace();
          quit(0);
        },
        ::testing::ExitedWithCode(c.status), "");
  }
}

}  // namespace
