// The save-memory file: the three layouts read and written back, safe
// replacement when writing fails, a file that cannot be read or is too long
// to be a save never written over, a read-only save never replaced, links
// written through, and the flush from another thread, which a stalled
// write neither holds up without limit nor lets hold up the game.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "file_kinds.h"
#include "host_test_support.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/bus.h"
#include "runtime/core/log.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/safe_file.h"
#include "runtime/host/sram_file.h"
#include "tests/kit/cart.h"

namespace {

class SramFile : public ::testing::Test {
 protected:
  temp_folder home;
  kit::FakeCart cart;
  std::string path;

  void SetUp() override {
    std::snprintf(platform_home, sizeof platform_home, "%s", home.path.c_str());
    platform_no_dialogs = true;
    // The game's signature in the cartridge tells the 8 KB every-byte
    // layout apart from the port's own.
    for (u32 k = 0; k < BUS_SAVE_SIGNATURE_LEN; k++)
      cart.b(Save_Signature + k, {(u8)('A' + k)});
    cart.attach();
    std::fill(std::begin(bus_sram), std::end(bus_sram), 0);
    bus_sram_dirty = 0;
    sram_layout = SRAM_LAYOUT_PORT;
    path = home.file("saves/orbt.srm");
    sram_set_path(path, false);
    sram_set_main_thread();
    log_capture_start();
  }
  void TearDown() override {
    log_capture_stop();
    bus_init(nullptr, 0);
    bus_sram_dirty = 0;
    bus_sram_watch = nullptr;
    sram_layout = SRAM_LAYOUT_PORT;
    safe_file_write_call = ::write;
    // Nothing owed to a file of the test's, which a later quit would try.
    sram_set_path(std::string(), false);
  }

  void put_file(const std::vector<u8>& bytes) {
    std::filesystem::create_directories(home.file("saves"));
    write_bytes(path, bytes);
  }
};

// A save file in each layout as another emulator or the port writes it,
// with save bytes 0-15 = 0x30 + n.
struct LayoutCase {
  const char* name;
  int layout;
  u32 size;
  u32 (*offset)(u32 n);  // file byte of save byte n
};

u32 same(u32 n) { return n; }
u32 odd(u32 n) { return 2 * n + 1; }

std::vector<u8> file_in_layout(const LayoutCase& c) {
  std::vector<u8> f(c.size, 0);
  if (c.layout == SRAM_LAYOUT_WORD_16K)
    for (u32 i = 0; i < c.size; i += 2) f[i] = 0xFF;
  for (u32 n = 0; n < 16; n++) f[c.offset(n)] = (u8)(0x30 + n);
  if (c.layout == SRAM_LAYOUT_WORD_8K)  // the signature at save bytes 2-16
    for (u32 k = 0; k < BUS_SAVE_SIGNATURE_LEN; k++) f[c.offset(2 + k)] = (u8)('A' + k);
  return f;
}

TEST_F(SramFile, EachLayoutIsReadAndWrittenBackInTheSameLayout) {
  const LayoutCase cases[] = {
      {"port 8 KB", SRAM_LAYOUT_PORT, 8192, same},
      {"every byte 16 KB", SRAM_LAYOUT_WORD_16K, 16384, odd},
      {"every byte 8 KB", SRAM_LAYOUT_WORD_8K, 8192, odd},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<u8> original = file_in_layout(c);
    put_file(original);
    sram_load();
    EXPECT_EQ(sram_layout, c.layout);
    EXPECT_EQ(bus_sram[0], 0x30);
    EXPECT_EQ(bus_sram[1], 0x31);

    bus_sram[1] = 0x99;
    bus_sram_dirty = 1;
    sram_flush();
    EXPECT_EQ(bus_sram_dirty, 0);
    std::vector<u8> written = read_bytes(path);
    ASSERT_EQ(written.size(), c.size);
    std::vector<u8> expected = original;
    expected[c.offset(1)] = 0x99;
    EXPECT_EQ(written, expected);
  }
}

TEST_F(SramFile, NothingIsWrittenWhileTheSaveMemoryIsUnchanged) {
  sram_flush();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(home.file("saves")));
}

TEST_F(SramFile, AMissingFileLeavesTheSaveMemoryEmptyAndTheFirstWriteMakesTheFolder) {
  sram_load();
  EXPECT_EQ(sram_layout, SRAM_LAYOUT_PORT);
  bus_sram_dirty = 1;
  sram_flush();
  EXPECT_EQ(read_bytes(path).size(), 8192u);
}

TEST_F(SramFile, AFullDiskKeepsTheOldFileAndTheChangePending) {
  std::vector<u8> old(8192, 0x11);
  put_file(old);
  sram_load();
  bus_sram[5] = 0x22;
  bus_sram_dirty = 1;
  EXPECT_FALSE(sram_write_failed());
  {
    full_disk full;
    // With dialogs off the user is told on standard error too.
    ::testing::internal::CaptureStderr();
    sram_flush();
    EXPECT_EQ(read_bytes(path), old);
    EXPECT_EQ(bus_sram_dirty, 1);
    EXPECT_TRUE(sram_write_failed());
    EXPECT_TRUE(log_has("cannot write " + path));
    EXPECT_EQ(log_count_prefix("error: Your saved games couldn't be written"), 1);

    // Still failing: logged again, but the user is not told twice.
    sram_flush();
    EXPECT_TRUE(sram_write_failed());
    EXPECT_EQ(log_count_prefix("error: Your saved games couldn't be written"), 1);
    std::string err = ::testing::internal::GetCapturedStderr();
    const std::string told = "error: Your saved games couldn't be written to disk:\ncannot write ";
    EXPECT_EQ(err.rfind(told, 0), 0u) << err;
    EXPECT_EQ(err.find(told, 1), std::string::npos) << err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.file("saves")),
                            std::filesystem::directory_iterator()),
              1)
        << "a temporary file was left behind";
  }

  // Once the disk has room the pending change is written.
  sram_flush();
  EXPECT_FALSE(sram_write_failed());
  EXPECT_EQ(bus_sram_dirty, 0);
  std::vector<u8> now = read_bytes(path);
  ASSERT_EQ(now.size(), 8192u);
  EXPECT_EQ(now[5], 0x22);
}

// Only the main thread tells the user. A failure of another thread's
// write (the fatal stop's) is told by the main thread afterwards, once,
// without the promise to try again; and it does not count as told when the
// main thread's own write fails next.
TEST_F(SramFile, AFailureOfAnotherThreadsWriteIsToldByTheMainThread) {
  const std::string told = "error: Your saved games couldn't be written";
  struct Case {
    const char* what;
    bool tell_unwritten;  // else the main thread's own flush fails next
  };
  for (const Case& c : {Case{"told at the end of the run", true},
                        Case{"told by the main thread's next failure", false}}) {
    SCOPED_TRACE(c.what);
    sram_set_path(path, false);
    bus_sram[5] = 0x22;
    bus_sram_dirty = 1;
    full_disk full;
    log_capture_start();
    ::testing::internal::CaptureStderr();
    sram_capture();  // as the fatal stop does before its write
    std::thread([] { sram_flush(); }).join();
    EXPECT_TRUE(sram_write_failed());
    EXPECT_EQ(log_count_prefix(told), 0);
    if (c.tell_unwritten) {
      sram_tell_unwritten();
      sram_tell_unwritten();
    } else {
      sram_flush();
    }
    EXPECT_EQ(log_count_prefix(told), 1);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("error: Your saved games couldn't be written to disk:\ncannot write ", 0),
              0u)
        << err;
    if (c.tell_unwritten) {
      EXPECT_NE(err.find("The previous save file is kept.\n"), std::string::npos) << err;
      EXPECT_EQ(err.find("tried again"), std::string::npos) << err;
    }
  }
}

TEST_F(SramFile, AFlushFromAnotherThreadWritesTheCopyTakenBetweenFrames) {
  bus_sram[0] = 1;
  bus_sram_dirty = 1;
  sram_capture();  // the main thread between frames
  // The game goes on writing; the other thread must not see this.
  bus_sram[0] = 2;
  std::thread other([] { sram_flush(); });
  other.join();
  std::vector<u8> written = read_bytes(path);
  ASSERT_EQ(written.size(), 8192u);
  EXPECT_EQ(written[0], 1);
  // The main thread still owes the newer contents.
  EXPECT_EQ(bus_sram_dirty, 1);
  sram_flush();
  EXPECT_EQ(read_bytes(path)[0], 2);
  EXPECT_EQ(bus_sram_dirty, 0);
}

TEST_F(SramFile, WhileTheMainThreadWaitsInAMessageBoxAFlushFromAnotherThreadWritesTheBoxsCopy) {
  // The game wrote the save memory, then a box stopped the main thread
  // before the copy between frames: the box took the copy as it opened
  // (platform_message), so a termination signal's flush writes what an
  // orderly quit would.
  bus_sram[0] = 3;
  bus_sram_dirty = 1;
  sram_capture();  // as the box does before it opens
  main_in_box = 1;
  // The box closes as the other thread's flush begins, and the game writes
  // on: the flush must not read the save memory the game is writing.
  bus_sram[1] = 4;
  std::thread other([] { sram_flush(); });
  other.join();
  main_in_box = 0;
  std::vector<u8> written = read_bytes(path);
  ASSERT_EQ(written.size(), 8192u);
  EXPECT_EQ(written[0], 3);
  EXPECT_EQ(written[1], 0) << "the other thread read the save memory while the game wrote it";
  // The main thread still owes the newer contents.
  EXPECT_EQ(bus_sram_dirty, 1);
  sram_flush();
  EXPECT_EQ(read_bytes(path)[1], 4);
}

TEST_F(SramFile, TheFailureBoxIsShownWithoutHoldingTheLock) {
  bus_sram_dirty = 1;
  full_disk full;
  // The box's log line is written by the message, just before the box; a
  // flush from another thread at that moment must not wait for the box.
  static std::atomic<int> other_done;
  other_done = 0;
  orbt_set_log_sink([](const char* line) {
    if (std::string(line).rfind("error: Your saved games", 0) != 0) return;
    std::thread([] {
      sram_flush();
      other_done = 1;
    }).detach();
    // It takes moments; a loaded machine gets room. A flush that waits for
    // the box never ends.
    for (int i = 0; i < 6000 && !other_done; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  sram_flush();
  orbt_set_log_sink(nullptr);
  EXPECT_EQ(other_done.load(), 1) << "the other thread's flush waited for the box";
  while (!other_done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(bus_sram_dirty, 1);
}

// Files that exist but cannot be read: each is refused at once (a FIFO
// without waiting for a writer), the player is told, and nothing the game
// saves is ever written over it; the save memory lives in memory only.
TEST_F(SramFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  std::filesystem::create_directories(home.file("saves"));
  open_to_all(home.path);
  open_to_all(home.file("saves"));
  for (const unreadable_file& c : kUnreadableFiles) {
    SCOPED_TRACE(c.name);
    std::string save = home.file(std::string("saves/") + c.name + ".srm");
    c.make(save, std::string(8192, '\x11'));
    mode_t before = file_mode(save);
    if (!before) {
      ADD_FAILURE() << "not made";
      continue;
    }
    std::fill(std::begin(bus_sram), std::end(bus_sram), 0);
    bus_sram_dirty = 0;
    sram_set_path(save, true);
    log_capture_start();
    std::string err;
    {
      as_ordinary_user user;
      ::testing::internal::CaptureStderr();
      EXPECT_TRUE(returns_without_waiting(
          [] {
            as_ordinary_user same_user;  // on the thread that reads
            sram_load();
          },
          save));
      err = ::testing::internal::GetCapturedStderr();
      EXPECT_TRUE(std::all_of(std::begin(bus_sram), std::end(bus_sram), [](u8 b) { return !b; }));

      // The game saves; neither the host frame's flush nor one from
      // another thread writes it.
      bus_sram[5] = 0x22;
      bus_sram_dirty = 1;
      sram_flush();
      std::thread other([] {
        as_ordinary_user same_user;
        sram_flush();
      });
      other.join();
      EXPECT_EQ(bus_sram_dirty, 1) << "the save memory is still owed to a file";
    }
    std::string told = std::string("Your saved games couldn't be read:\n") + save + ": " +
                       c.reason + "\n\nThe file is left as it is";
    EXPECT_EQ(err.find("error: " + told), 0u) << err;
    EXPECT_NE(err.find(". Make the file readable, then start the game again.\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(log_count_prefix("error: " + told), 1);
    EXPECT_TRUE(log_has("save memory: " + save + " can't be read (" + c.reason +
                        "); it is left as it is, and the save memory is kept in memory only"));
    EXPECT_TRUE(log_has("save memory: not written to " + save + ", which couldn't be read at start"));
    EXPECT_EQ(log_count_prefix("error: Your saved games couldn't be written"), 0);
    EXPECT_EQ(file_mode(save), before);
    EXPECT_FALSE(std::filesystem::exists(save + ".tmp"));
    if (S_ISREG(before)) {
      ::chmod(save.c_str(), 0644);
      EXPECT_EQ(read_bytes(save), std::vector<u8>(8192, 0x11));
    }
  }
}

// A file longer than the largest layout is no save (a cartridge image
// named by --save by mistake, say): it is held exactly like a file that
// cannot be read, and never written over.
TEST_F(SramFile, AFileTooLongToBeASaveIsNeverWrittenOver) {
  const u32 sizes[] = {16385, 3145728};
  for (u32 size : sizes) {
    SCOPED_TRACE(size);
    std::string save = home.file("cart.bin");
    std::vector<u8> bytes(size);
    for (u32 i = 0; i < size; i++) bytes[i] = (u8)(i * 7 + 1);
    write_bytes(save, bytes);
    std::fill(std::begin(bus_sram), std::end(bus_sram), 0);
    bus_sram_dirty = 0;
    sram_set_path(save, true);
    log_capture_start();
    ::testing::internal::CaptureStderr();
    sram_load();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::all_of(std::begin(bus_sram), std::end(bus_sram), [](u8 b) { return !b; }));

    bus_sram[5] = 0x22;
    bus_sram_dirty = 1;
    sram_flush();
    std::thread other([] { sram_flush(); });
    other.join();
    EXPECT_EQ(bus_sram_dirty, 1) << "the save memory is still owed to a file";

    // It is no save: the text does not ask to make it readable.
    const std::string reason = "longer than 16384 bytes, too long to be a save";
    std::string told = std::string("Your saved games couldn't be read:\n") + save + ": " + reason +
                       "\n\nThe file is no save, and it is left alone: nothing is written to it "
                       "while the game runs, so games saved now are kept in memory only and are "
                       "lost when the game ends.";
    EXPECT_EQ(err, "error: " + told + "\n");
    EXPECT_EQ(log_count_prefix("error: " + told), 1);
    EXPECT_TRUE(log_has("error: " + told));
    EXPECT_TRUE(log_has("save memory: " + save + " can't be read (" + reason +
                        "); it is left as it is, and the save memory is kept in memory only"));
    EXPECT_TRUE(log_has("save memory: not written to " + save + ", which couldn't be read at start"));
    EXPECT_EQ(read_bytes(save), bytes);
  }
}

// A save the player made read-only is not replaced: a failed write (the
// change stays pending, the user is told once) until it may be written.
TEST_F(SramFile, AReadOnlySaveIsNotReplacedAndTheChangeStaysPending) {
  std::filesystem::create_directories(home.file("saves"));
  open_to_all(home.path);
  open_to_all(home.file("saves"));
  std::vector<u8> old(8192, 0x11);
  put_file(old);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  {
    as_ordinary_user user;
    sram_load();
    bus_sram[5] = 0x22;
    bus_sram_dirty = 1;
    sram_flush();
  }
  EXPECT_EQ(bus_sram_dirty, 1);
  EXPECT_TRUE(log_has("cannot write " + path));
  EXPECT_TRUE(log_has("save memory: cannot write " + path + ": Permission denied"));
  EXPECT_EQ(log_count_prefix("error: Your saved games couldn't be written"), 1);
  EXPECT_EQ(read_bytes(path), old);
  EXPECT_EQ(file_mode(path) & 07777, 0444u);

  // Once the player allows it, the next flush writes the change.
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  {
    as_ordinary_user user;
    sram_flush();
  }
  EXPECT_EQ(bus_sram_dirty, 0);
  std::vector<u8> now = read_bytes(path);
  ASSERT_EQ(now.size(), 8192u);
  EXPECT_EQ(now[5], 0x22);
  EXPECT_EQ(file_mode(path) & 07777, 0666u);
}

TEST_F(SramFile, AMissingFileBehindALinkIsCreatedAtTheLinksTarget) {
  std::filesystem::create_directories(home.file("saves"));
  std::filesystem::create_symlink("../kept/orbt.srm", path);
  std::filesystem::create_directories(home.file("kept"));
  sram_load();
  bus_sram[3] = 0x33;
  bus_sram_dirty = 1;
  sram_flush();
  EXPECT_EQ(bus_sram_dirty, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  std::vector<u8> written = read_bytes(home.file("kept/orbt.srm"));
  ASSERT_EQ(written.size(), 8192u);
  EXPECT_EQ(written[3], 0x33);
}

TEST_F(SramFile, ALinkThatLoopsIsAFailedWriteTriedAgainLater) {
  std::filesystem::create_directories(home.file("saves"));
  sram_load();  // nothing there yet
  // Then the save becomes a link in a loop: orbt.srm -> other.srm -> orbt.srm.
  std::filesystem::create_symlink("other.srm", path);
  std::filesystem::create_symlink("orbt.srm", home.file("saves/other.srm"));
  bus_sram[9] = 0x99;
  bus_sram_dirty = 1;
  sram_flush();
  EXPECT_EQ(bus_sram_dirty, 1);
  EXPECT_TRUE(log_has("cannot write " + path));
  EXPECT_TRUE(log_has("save memory: cannot follow " + path + ": Too many levels of symbolic links"));
  EXPECT_EQ(log_count_prefix("error: Your saved games couldn't be written"), 1);
  EXPECT_TRUE(std::filesystem::is_symlink(path));

  // The loop is mended: the next flush writes through the link.
  std::filesystem::remove(home.file("saves/other.srm"));
  sram_flush();
  EXPECT_EQ(bus_sram_dirty, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  std::vector<u8> written = read_bytes(home.file("saves/other.srm"));
  ASSERT_EQ(written.size(), 8192u);
  EXPECT_EQ(written[9], 0x99);
}

// The game writes its save memory through the bus (mapped at 0x200000,
// save byte n at the odd address 0x200001 + 2n).
void game_writes_save_byte(u32 n, u8 value) { bus_wr8(SRAM_Base + 1 + 2 * n, value); }

TEST_F(SramFile, AFlushFromAnotherThreadHasTheGamesLastWrite) {
  sram_load();
  bus_wr8(SRAM_Control, 1);  // the game maps the save memory
  // The game writes and then runs on (or hangs): no copy between frames
  // follows before a termination signal's flush from another thread.
  game_writes_save_byte(7, 0x5A);
  std::thread other([] { sram_flush(); });
  other.join();
  std::vector<u8> written = read_bytes(path);
  ASSERT_EQ(written.size(), 8192u) << "nothing was written";
  EXPECT_EQ(written[7], 0x5A);
}

TEST_F(SramFile, AFlushWhileTheGameWritesWritesAConsistentCopy) {
  sram_load();
  bus_wr8(SRAM_Control, 1);
  // The game fills save bytes 0-2,047 in order while another thread keeps
  // flushing: every file written holds the bytes written before it and
  // none after it, never a byte missing between them. Halfway the game
  // stands until a flush has written all it wrote so far.
  static std::atomic<bool> writing;
  writing = true;
  std::vector<std::string> torn;
  std::atomic<int> files{0};
  std::atomic<size_t> longest{0};  // the most bytes in order seen in a file
  std::thread flusher([&] {
    while (writing) {
      sram_flush();
      std::vector<u8> f = read_bytes(path);
      if (f.size() != 8192) continue;
      files++;
      size_t k = 0;
      while (k < 2048 && f[k] == (u8)(k | 1)) k++;
      if (k > longest) longest = k;
      for (size_t i = k; i < 8192; i++)
        if (f[i]) {
          torn.push_back("byte " + std::to_string(i) + " after a gap at " + std::to_string(k));
          break;
        }
    }
  });
  for (u32 n = 0; n < 2048; n++) {
    game_writes_save_byte(n, (u8)(n | 1));
    if (n % 64 == 63) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (n == 1023) {
      for (int i = 0; i < 3000 && longest < 1024; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_EQ(longest, 1024u) << "no flush wrote the first half";
    }
  }
  writing = false;
  flusher.join();
  EXPECT_TRUE(torn.empty()) << torn.front();
  EXPECT_GT(files, 0);
  sram_flush();
  std::vector<u8> last = read_bytes(path);
  ASSERT_EQ(last.size(), 8192u);
  EXPECT_EQ(last[2047], (u8)(2047 | 1));
}

// A write that stalls (a network folder that no longer answers) holds up
// only the thread that writes: the game goes on writing its save memory,
// and the termination signal's flush stops waiting at its limit. Once the
// disk answers again, the newest copy is written. A flush that waits
// without limit fails the test: the disk answers again after 30 s.
TEST_F(SramFile, AStalledWriteHoldsUpOnlyTheThreadThatWrites) {
  sram_load();
  bus_wr8(SRAM_Control, 1);
  static std::atomic<int> disk;  // 0 answers, 1 a write stalls, 2 answers again
  disk = 0;
  safe_file_write_call = [](int fd, const void* data, size_t size) -> ssize_t {
    int answers = 0;
    disk.compare_exchange_strong(answers, 1);
    while (disk.load() != 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ::write(fd, data, size);
  };
  // Waits up to 30 s (room for a loaded machine; what takes longer never
  // happens) until done says so.
  auto wait_until = [](auto done) {
    for (int i = 0; i < 3000 && !done(); i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  game_writes_save_byte(0, 0x11);
  std::thread stalled([] { sram_flush(); });  // the application event watch's, say
  wait_until([] { return disk == 1; });
  if (disk.load() != 1) {
    disk = 2;  // the thread is not left running past the test
    stalled.join();
    FAIL() << "the first flush did not reach the disk";
  }
  std::atomic<bool> answered{false};
  std::thread answers_again([&] {
    wait_until([&] { return answered.load(); });
    disk = 2;
  });

  std::atomic<bool> game_wrote{false};
  std::thread game([&] {
    game_writes_save_byte(1, 0x22);
    game_wrote = true;
  });
  wait_until([&] { return game_wrote.load(); });
  EXPECT_TRUE(game_wrote) << "the game waited for the stalled write";
  bool in_time = sram_flush_within(100);
  answered = true;
  disk = 2;  // the disk answers again (and ends the test either way)
  answers_again.join();
  game.join();
  stalled.join();
  EXPECT_FALSE(in_time) << "the flush waited for the stalled write";
  EXPECT_TRUE(log_has("save memory: the write to " + path +
                      " did not end within 100 ms; not waiting for it"));

  // The signal's flush, left to itself, writes the game's last write.
  std::vector<u8> written;
  wait_until([&] {
    written = read_bytes(path);
    return written.size() == 8192 && written[1] == 0x22;
  });
  ASSERT_EQ(written.size(), 8192u);
  EXPECT_EQ(written[0], 0x11);
  EXPECT_EQ(written[1], 0x22);
  sram_flush();  // takes its turn after that write
}

}  // namespace
