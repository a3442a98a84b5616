// End-to-end runs of the test build of the program against files as a
// user's machine may hold them: a settings file and a save that cannot be
// read, a save file that is the cartridge, FIFOs where the program reads,
// an outsized window scale, and a game that hangs or a save write that
// stalls when a termination signal comes.
#include <SDL3/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app_runner.h"
#include "file_kinds.h"
#include "runtime/host/options.h"
#include "runtime/host/test_aids.h"

namespace fs = std::filesystem;

namespace {

const char kRun[] = "--rom cart.bin --play --no-dialogs";

// How the program is run as an ordinary user: under root, as "nobody"
// through setpriv, with its home folder open to that user and the
// platform library beside the program (root's own folders are closed to
// others).
struct user_run {
  std::string wrapper, env;
};

user_run ordinary_user(const app_run& app) {
  if (::geteuid() != 0) return {};
  open_to_all(app.home.path);
  ::chmod(app.home.file("orbt_test_app").c_str(), 0755);
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&SDL_Init), &info) && info.dli_fname)
    fs::copy_file(info.dli_fname, app.home.file(fs::path(info.dli_fname).filename().string()));
  return {"setpriv --reuid=" + std::to_string(kNobody) + " --regid=" + std::to_string(kNobody) +
              " --clear-groups",
          "LD_LIBRARY_PATH=" + app.home.path};
}

bool log_line(const app_run& app, const std::string& line) {
  std::vector<std::string> log = app.lines("orbt.log");
  return std::find(log.begin(), log.end(), line) != log.end();
}

TEST(AppFiles, ASettingsFileAndASaveThatCannotBeReadAreKeptAsTheyAre) {
  app_run app;
  user_run user = ordinary_user(app);
  std::string ini = app.home.file("orbt.ini");
  std::string save = app.home.file("saves/orbt.srm");
  std::ofstream(ini) << "[video]\nscale = 2\n";
  fs::create_directories(app.home.file("saves"));
  open_to_all(app.home.file("saves"));
  write_bytes(save, std::vector<u8>(8192, 0x11));
  ::chmod(ini.c_str(), 0);
  ::chmod(save.c_str(), 0);

  // The test box marks the save memory at frame 3 (with --no-dialogs the
  // game goes on); at frame 4 the menu opens on the Sound page's volume,
  // which the script turns up; the script's end quits, flushing the save.
  ASSERT_EQ(app.run(std::string(kRun) + " --menu 4:x:2:0 --menu-script Right",
                    "ORBT_TEST_BOX=3 " + user.env, user.wrapper),
            0)
      << app.text("out.txt") << app.text("orbt.log");

  EXPECT_TRUE(log_line(app, "settings: " + ini +
                                " can't be read (Permission denied); the defaults are used, and "
                                "the file is left as it is"))
      << app.text("orbt.log");
  std::string log = app.text("orbt.log");
  EXPECT_NE(log.find("\nerror: The settings couldn't be saved (" + ini +
                     " couldn't be read at start: Permission denied; it is left as it is)."),
            std::string::npos)
      << log;
  std::string told = "error: Your saved games couldn't be read:\n" + save + ": Permission denied";
  EXPECT_NE(log.find("\n" + told), std::string::npos) << log;
  EXPECT_NE(app.text("out.txt").find(told), std::string::npos) << "on standard error";
  EXPECT_TRUE(log_line(app, "save memory: not written to " + save +
                                ", which couldn't be read at start"));

  ::chmod(ini.c_str(), 0644);
  ::chmod(save.c_str(), 0644);
  EXPECT_EQ(app.text("orbt.ini"), "[video]\nscale = 2\n");
  EXPECT_EQ(read_bytes(save), std::vector<u8>(8192, 0x11));
}

// The cartridge named as the save file too, by mistake: it is far too long
// to be a save, so it is kept as it is while the game saves and quits.
TEST(AppFiles, ASaveFileTooLongToBeASaveIsKeptAsItIs) {
  app_run app;
  std::vector<u8> cart = read_bytes(app.cart);
  // The test box marks the save memory at frame 3; the capture at frame 5
  // quits, flushing the save memory.
  ASSERT_EQ(app.run("--rom cart.bin --save cart.bin --play --no-dialogs --capture 5",
                    "ORBT_TEST_BOX=3"),
            0)
      << app.text("out.txt") << app.text("orbt.log");
  std::string told = "error: Your saved games couldn't be read:\ncart.bin: longer than 16384 "
                     "bytes, too long to be a save";
  EXPECT_NE(app.text("orbt.log").find("\n" + told), std::string::npos) << app.text("orbt.log");
  EXPECT_NE(app.text("out.txt").find(told), std::string::npos) << "on standard error";
  EXPECT_TRUE(log_line(app, "save memory: not written to cart.bin, which couldn't be read at start"));
  EXPECT_TRUE(read_bytes(app.cart) == cart) << "the cartridge was written over";
}

// Without dialogs a save that cannot be written is told on standard error
// too, and a run that ends with the game's last save not on disk does not
// end with status 0.
TEST(AppFiles, WithoutDialogsASaveThatCannotBeWrittenIsToldAndTheEndHasStatus1) {
  struct Case {
    const char* what;
    mode_t save_mode;  // of the save the run starts with
    const char* env;
    // What is told after "cannot write " and the save's path (the file
    // written, the save or the new one beside it), and the reason; null
    // when the save is written.
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"a save that may be written", 0644, "", nullptr, nullptr},
      {"a read-only save", 0444, "", ": ", "Permission denied"},
      {"a full disk", 0644, "ORBT_TEST_DISK=full", ".tmp.", "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_run app;
    app.stderr_apart = true;
    user_run user = ordinary_user(app);
    // Nothing for the settings to write at start.
    std::ofstream(app.home.file("orbt.ini")) << "[video]\nscale = 2\n";
    std::string save = app.home.file("saves/orbt.srm");
    fs::create_directories(app.home.file("saves"));
    open_to_all(app.home.file("saves"));
    write_bytes(save, std::vector<u8>(8192, 0x11));
    ::chmod(save.c_str(), c.save_mode);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(save.c_str(), kNobody, kNobody), 0);
    }

    // The test box marks the save memory at frame 3; the capture at frame
    // 5 ends the run, whose flush is the first.
    int status = app.run(std::string(kRun) + " --capture 5",
                         std::string(c.env) + " ORBT_TEST_BOX=3 " + user.env, user.wrapper);
    std::string err = app.text("err.txt");
    ::chmod(save.c_str(), 0644);
    std::vector<u8> now = read_bytes(save);
    ASSERT_EQ(now.size(), 8192u);
    if (!c.reason) {
      EXPECT_EQ(status, 0) << err << app.text("orbt.log");
      EXPECT_EQ(err, "");
      EXPECT_EQ(std::memcmp(now.data(), TEST_BOX_MARKER, sizeof TEST_BOX_MARKER), 0);
      continue;
    }
    EXPECT_EQ(status, 1) << err << app.text("orbt.log");
    std::string told = "error: Your saved games couldn't be written to disk:\n";
    EXPECT_EQ(err.rfind(told, 0), 0u) << err;
    EXPECT_EQ(err.find(told + "cannot write " + save + c.file), 0u) << err;
    EXPECT_NE(err.find(std::string(c.reason) + "\n\nThe previous save file is kept"),
              std::string::npos)
        << err;
    EXPECT_NE(app.text("orbt.log").find("\n" + err.substr(0, err.size() - 1)), std::string::npos)
        << "the log holds what standard error says";
    EXPECT_EQ(now, std::vector<u8>(8192, 0x11));
  }
}

TEST(AppFiles, FifosWhereTheProgramReadsAreRefusedWithoutWaiting) {
  app_run app;
  fs::create_directories(app.home.file("rom"));
  fs::create_directories(app.home.file("saves"));
  for (const char* name : {"rom/orbt.bin", "orbt.ini", "saves/orbt.srm", "pipe.bin"})
    ASSERT_TRUE(make_fifo(app.home.file(name))) << name;
  // A program that waits on a FIFO is ended after 90 s (status 124); the
  // sanitized program on a busy machine can take a good part of that.
  ASSERT_EQ(app.run("--play --no-dialogs --capture 3", "", "timeout 90"), 0)
      << app.text("out.txt") << app.text("orbt.log");
  // The installed cartridge, a FIFO, is passed over like a missing one,
  // and the search finds the cartridge.
  EXPECT_TRUE(log_line(app, "rom: found " + app.home.file("cart.bin"))) << app.text("orbt.log");
  EXPECT_TRUE(log_line(app, "settings: " + app.home.file("orbt.ini") +
                                " can't be read (Not a regular file); the defaults are used, and "
                                "the file is left as it is"));
  EXPECT_NE(app.text("orbt.log").find("\nerror: Your saved games couldn't be read:\n" +
                                      app.home.file("saves/orbt.srm") + ": Not a regular file"),
            std::string::npos);
  for (const char* name : {"orbt.ini", "saves/orbt.srm"})
    EXPECT_TRUE(S_ISFIFO(file_mode(app.home.file(name)))) << name << " was replaced";

  // A FIFO named by --rom: the intake's text for a file that cannot be
  // opened (how the run ends without a cartridge is the intake's affair).
  int status = app.run("--rom pipe.bin --play --no-dialogs", "", "timeout 90");
  EXPECT_NE(status, 124) << "the program waited on the FIFO";
  EXPECT_NE(app.text("orbt.log").find("\nerror: pipe.bin can't be opened: Not a regular file"),
            std::string::npos)
      << app.text("orbt.log");
}

TEST(AppFiles, ALogThatIsAFifoIsNotWaitedForAndTheRunGoesOnWithoutIt) {
  app_run app;
  app.stderr_apart = true;
  ASSERT_TRUE(make_fifo(app.home.file("orbt.log")));
  // A program that waits on a FIFO is ended after 90 s (status 124).
  ASSERT_EQ(app.run(std::string(kRun) + " --capture 3", "", "timeout 90"), 0)
      << app.text("err.txt");
  EXPECT_EQ(app.text("err.txt"), "warning: " + app.home.file("orbt.log") +
                                     " can't be written (Not a regular file); the program runs "
                                     "without a log\n");
  EXPECT_TRUE(S_ISFIFO(file_mode(app.home.file("orbt.log"))));
  EXPECT_TRUE(fs::exists(app.home.file("capture.bmp")));
}

TEST(AppFiles, WithoutDialogsAnInstalledCartridgeThatCannotBeOpenedIsNamedWithItsReason) {
  // The search finds no other: the reason the installed image could not
  // be opened comes with the message that no usable file was found.
  for (const unreadable_file& kind : kUnreadableFiles) {
    SCOPED_TRACE(kind.name);
    app_run app;
    app.stderr_apart = true;
    user_run user = ordinary_user(app);
    std::string image = app.text("cart.bin");
    fs::remove(app.cart);
    fs::create_directories(app.home.file("rom"));
    open_to_all(app.home.file("rom"));
    kind.make(app.home.file("rom/orbt.bin"), image);
    EXPECT_EQ(app.run("--play --no-dialogs", user.env, "timeout 90 " + user.wrapper),
              OPTIONS_NO_CARTRIDGE_STATUS)
        << app.text("err.txt");
    EXPECT_EQ(app.text("err.txt"),
              "No usable ROM file was found, and with --no-dialogs there is no file picker to "
              "choose one.\n\nPut your ROM file at\n" +
                  app.home.file("rom/orbt.bin") + "\nor name it with --rom.\n\n" +
                  app.home.file("rom/orbt.bin") + " can't be opened: " + kind.reason + "\n");
  }
}

TEST(AppFiles, FifosAsTheFontsAndTheEffectsFileArePassedOverWithoutWaiting) {
  app_run app;
  fs::create_directories(app.home.file("fonts"));
  fs::create_directories(app.home.file("sfx"));
  // The font the settings name, the bundled font beside the program and
  // the effects file.
  for (const char* name : {"mine.ttf", "fonts/NotoSans-Regular.ttf", "sfx/sfx.ini"})
    ASSERT_TRUE(make_fifo(app.home.file(name))) << name;
  std::ofstream(app.home.file("orbt.ini")) << "[enhance]\ntext_font = " << app.home.file("mine.ttf")
                                           << "\n";
  // A program that waits on a FIFO is ended after 90 s (status 124); the
  // sanitized program on a busy machine can take a good part of that.
  ASSERT_EQ(app.run(std::string(kRun) + " --capture 1", "", "timeout 90"), 0)
      << app.text("out.txt") << app.text("orbt.log");
  std::vector<std::string> log = app.lines("orbt.log");
  EXPECT_TRUE(log_line(app, "modern text: font " + app.home.file("mine.ttf") +
                                " not loaded; trying the defaults"))
      << app.text("orbt.log");
  // The next font tried is an installed one, or none.
  auto font = std::find_if(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind("modern text: ", 0) == 0 && l.rfind("modern text: font ", 0) != 0;
  });
  ASSERT_NE(font, log.end()) << app.text("orbt.log");
  EXPECT_EQ(font->find("NotoSans"), std::string::npos) << *font;
  auto effects = std::find_if(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind("sound effects: ", 0) == 0;
  });
  ASSERT_NE(effects, log.end()) << app.text("orbt.log");
  EXPECT_NE(effects->find("; 0 of yours (" + app.home.file("sfx/sfx.ini") + ")"),
            std::string::npos)
      << *effects;
}

TEST(AppFiles, AnOutsizedWindowScaleIsAWindowOrAnErrorStopAndNeverOverflows) {
  app_run app;
  std::ofstream(app.home.file("orbt.ini")) << "[video]\nscale = 2147483647\n";
  int status = app.run(std::string(kRun) + " --capture 1");
  std::string log = app.text("orbt.log");
  if (status == 0) {
    EXPECT_TRUE(log_line(app, "captured capture.bmp")) << log;
  } else {
    EXPECT_EQ(status, 1) << app.text("out.txt") << log;
    EXPECT_NE(log.find("\nerror: "), std::string::npos) << log;
  }
  EXPECT_EQ(app.text("out.txt").find("runtime error"), std::string::npos) << app.text("out.txt");
}

TEST(AppFiles, ATerminationSignalWhileTheGameHangsSavesItsLastWrite) {
  app_run app;
  // At frame 3 the game writes the marker into its save memory and hangs:
  // the main thread never answers, so the signal thread flushes.
  pid_t command = app.start(kRun, "ORBT_TEST_HANG=3");
  pid_t pid = app.program_pid();
  ASSERT_NE(pid, 0);
  bool hung = false;
  for (int i = 0; i < 6000 && !hung; i++) {
    hung = log_line(app, "test: the game hangs");
    if (!hung) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(hung) << app.text("orbt.log");
  ::kill(pid, SIGTERM);
  EXPECT_EQ(app.finish(command), 128 + SIGTERM) << app.text("out.txt");
  EXPECT_TRUE(log_line(app, "signal: sigterm, quitting"));
  std::vector<u8> save = read_bytes(app.home.file("saves/orbt.srm"));
  ASSERT_EQ(save.size(), 8192u) << app.text("orbt.log");
  EXPECT_EQ(std::memcmp(save.data(), TEST_HANG_MARKER, sizeof TEST_HANG_MARKER), 0);
}

// The save write stalls (a network folder that no longer answers): the
// host frame's flush never returns, and with it the game. A termination
// signal still ends the program, by the signal, once the signal thread has
// waited its limit for its own write.
TEST(AppFiles, ATerminationSignalWhileASaveWriteStallsEndsTheProgram) {
  app_run app;
  // Nothing for the settings to write at start.
  std::ofstream(app.home.file("orbt.ini")) << "[video]\nscale = 2\n";
  // The test box marks the save memory at frame 3; the flush that follows
  // within a second stalls.
  pid_t command = app.start(kRun, "ORBT_TEST_BOX=3 ORBT_TEST_DISK=stalled");
  pid_t pid = app.program_pid();
  ASSERT_NE(pid, 0);
  bool stalled = false;
  for (int i = 0; i < 6000 && !stalled; i++) {
    stalled = log_line(app, "test: the disk stalls");
    if (!stalled) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(stalled) << app.text("orbt.log");
  ::kill(pid, SIGTERM);
  // About 3.3 s here (the signal thread's limit for its write); a program
  // that does not end within 30 s never will, and is killed.
  for (int i = 0; i < 3000 && !process_ended(pid); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  bool ended = process_ended(pid);
  if (!ended) ::kill(pid, SIGKILL);
  EXPECT_TRUE(ended) << "only SIGKILL ended the program";
  EXPECT_EQ(app.finish(command), ended ? 128 + SIGTERM : 128 + SIGKILL) << app.text("out.txt");
  EXPECT_TRUE(log_line(app, "signal: sigterm, quitting")) << app.text("orbt.log");
  EXPECT_TRUE(log_line(app, "save memory: the write to " + app.home.file("saves/orbt.srm") +
                                " did not end within 3000 ms; not waiting for it"))
      << app.text("orbt.log");
}

}  // namespace
