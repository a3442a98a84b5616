#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "file_kinds.h"
#include "intake_fixture.h"

namespace {

const std::string wrong_cartridge =
    " is not the Orbwyn Tale (USA) cartridge this port was built for.\n\nIt needs that exact "
    "ROM: a raw dump (.bin, .ks, .hcn) or an .smd. Other releases and modified (hacked or "
    "translated) ROMs won't work.\n\n(";
const std::string too_big =
    " is not the Orbwyn Tale (USA) cartridge this port was built for (it's far too big).";
const std::string is_7z =
    " is a .7z archive. Extract the ROM from it first, then choose the extracted file.";

std::vector<u8> with_header_bytes(std::vector<u8> v, u8 b8, u8 b9) {
  v[8] = b8;
  v[9] = b9;
  return v;
}

using IntakeRead = IntakeTest;

// What is not a regular file is refused at once, a FIFO without waiting for
// a writer, with the text of a file that cannot be opened.
TEST_F(IntakeRead, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  std::string fifo = home.file("orbt.bin");
  ASSERT_TRUE(make_fifo(fifo));
  std::filesystem::create_directory(home.file("folder.bin"));
  struct {
    std::string path;
    const char* message;
  } cases[] = {
      {fifo, "That file can't be opened: Not a regular file"},
      {"/dev/null", "That file can't be opened: Not a regular file"},
      {home.file("folder.bin"), "That file can't be opened: Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    char message[rom_message_size] = "";
    int result = -1;
    EXPECT_TRUE(returns_without_waiting(
        [&] { result = read_rom_named(c.path.c_str(), "That file", message); }, fifo));
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(message, c.message);
  }
}

TEST_F(IntakeRead, AcceptsTheImageRawSmdAndZipped) {
  std::vector<u8> smd = smd_interleave(image);
  write_bytes(home.file("raw.bin"), image);
  write_bytes(home.file("dump.smd"), smd);
  ASSERT_TRUE(run_python(home, R"(
import zipfile
with zipfile.ZipFile('raw.zip', 'w', zipfile.ZIP_STORED) as z: z.write('raw.bin', 'game.bin')
with zipfile.ZipFile('smd.zip', 'w', zipfile.ZIP_DEFLATED) as z: z.write('dump.smd', 'game.smd')
)"));
  struct {
    const char* file;
    const char* kind;
  } cases[] = {
      {"raw.bin", "raw"},
      {"dump.smd", "SMD, de-interleaved"},
      {"raw.zip", "zipped, raw"},
      {"smd.zip", "zipped, SMD, de-interleaved"},
  };
  for (const auto& c : cases) {
    std::memset(rom_buf, 0, sizeof rom_buf);
    rom_verified = 0;
    std::string path = home.file(c.file);
    char message[rom_message_size] = "untouched";
    EXPECT_EQ(read_rom_named(path.c_str(), path.c_str(), message), 1) << c.file << ": " << message;
    EXPECT_STREQ(message, "untouched") << c.file;
    EXPECT_EQ(rom_verified, 1) << c.file;
    EXPECT_TRUE(image_in_rom_buf()) << c.file;
    EXPECT_TRUE(log_has("rom: " + path + " (" + c.kind + ", verified)")) << c.file;
  }
  EXPECT_FALSE(std::filesystem::exists(installed_path())) << "reading installs nothing";
}

TEST_F(IntakeRead, RefusesWithTheMessageAndLogTheFileDeserves) {
  std::vector<u8> changed = image;
  changed[1000] ^= 1;
  std::vector<u8> smd_no_bb = with_header_bytes(smd_interleave(image), 0xAA, 0xBC);
  std::vector<u8> seven_z = {0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C, 0, 4, 1, 2, 3, 4};
  std::vector<u8> big_smd = with_header_bytes(std::vector<u8>(4194304 + 16384 + 512), 0xAA, 0xBB);
  write_bytes(home.file("seven.bin"), seven_z);
  ASSERT_TRUE(run_python(home, R"(
import zipfile
with zipfile.ZipFile('7z-inside.zip', 'w') as z: z.write('seven.bin', 'game.bin')
with zipfile.ZipFile('text.zip', 'w') as z: z.writestr('readme.txt', 'no rom here')
with zipfile.ZipFile('cut.zip', 'w', zipfile.ZIP_STORED) as z: z.writestr('game.bin', b'x' * 5000)
data = open('cut.zip', 'rb').read()
open('cut.zip', 'wb').write(data[:3000])
)"));
  struct {
    const char* file;
    std::vector<u8> content;  // written unless empty and the file exists
    std::string message;      // after "That file"
    std::string log;          // "" = none; "rejected" = the wrong-cartridge line
  } cases[] = {
      {"changed.bin", changed,
       wrong_cartridge + "3145728 bytes, SHA-256 " + sha256_text(changed).substr(0, 16) + "...)",
       "rejected (raw, 3145728 bytes, sha256 " + sha256_text(changed) + ")"},
      {"noheader.smd", smd_no_bb,
       wrong_cartridge + "3146240 bytes, SHA-256 " + sha256_text(smd_no_bb).substr(0, 16) + "...)",
       "rejected (raw, 3146240 bytes, sha256 " + sha256_text(smd_no_bb) + ")"},
      {"empty.bin", {},
       wrong_cartridge + "0 bytes, SHA-256 e3b0c44298fc1c14...)",
       "rejected (raw, 0 bytes, sha256 "
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855)"},
      {"seven.7z", seven_z, is_7z, ""},
      {"7z-inside.zip", {}, is_7z, ""},
      {"five.bin", std::vector<u8>(5 * 1024 * 1024), too_big, ""},
      {"nine.bin", std::vector<u8>(9 * 1024 * 1024), too_big, ""},
      {"big.smd", big_smd, too_big, ""},
      {"text.zip", {},
       " can't be used: the .zip holds no Kestrel ROM (.ks, .bin, .hcn or .smd).",
       ": the .zip holds no Kestrel ROM (.ks, .bin, .hcn or .smd)"},
      {"cut.zip", {}, " can't be used: the .zip is damaged or incomplete.",
       ": the .zip is damaged or incomplete"},
      {"missing.bin", {}, " can't be opened: No such file or directory", ""},
  };
  for (const auto& c : cases) {
    std::string path = home.file(c.file);
    if (!c.content.empty() || std::string(c.file) == "empty.bin") write_bytes(path, c.content);
    log_capture_start();
    rom_verified = 0;
    char message[rom_message_size] = "";
    EXPECT_EQ(read_rom_named(path.c_str(), "That file", message), 0) << c.file;
    EXPECT_EQ(std::string(message), "That file" + c.message) << c.file;
    EXPECT_EQ(rom_verified, 0) << c.file;
    if (c.log.empty()) {
      EXPECT_TRUE(captured_log().empty()) << c.file << ": " << captured_log().front();
    } else if (c.log[0] == ':') {
      EXPECT_TRUE(log_has("rom: " + path + c.log)) << c.file;
    } else {
      EXPECT_TRUE(log_has("rom: " + path + " " + c.log)) << c.file;
    }
  }
}

TEST_F(IntakeRead, AFolderIsReportedAsUnreadable) {
  std::filesystem::create_directory(home.file("folder.bin"));
  char message[rom_message_size] = "";
  std::string path = home.file("folder.bin");
  EXPECT_EQ(read_rom_named(path.c_str(), "That file", message), 0);
  EXPECT_STREQ(message, "That file can't be opened: Is a directory");
}

TEST(RomCandidate, ByExtensionAndSize) {
  struct {
    const char* name;
    u64 size;
    bool candidate;
  } cases[] = {
      {"game.bin", 3145728, true},
      {"GAME.BIN", 3146240, true},
      {"game.bin", 3145729, false},
      {"game.smd", 1000, false},
      {"dump.gen", 3145728, true},   // any name with the image's size
      {"noextension", 3146240, true},
      {"game.zip", 1000, true},
      {"GAME.ZIP", 8388608, true},
      {"game.zip", 8388609, false},
      {"game.zip.txt", 1000, false},
      {"zip", 1000, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rom_is_candidate(c.name, c.size), c.candidate) << c.name << " " << c.size;
  }
}

using IntakeSearch = IntakeTest;

TEST_F(IntakeSearch, FindsTheImageUnderAnyNameAndInstallsIt) {
  std::vector<u8> other = synthetic_image(3145728, 8);
  write_bytes(home.file("notes.txt"), {'h', 'i'});
  write_bytes(home.file("other.bin"), other);
  write_bytes(home.file("long.bin"), std::vector<u8>(3145729));
  write_bytes(home.file("cartridge.gen"), image);
  std::filesystem::create_directory(home.file("folder.zip"));

  EXPECT_EQ(rom_search_folder(home.path.c_str()), 1);
  EXPECT_EQ(rom_ready, 1);
  EXPECT_TRUE(log_has("rom: found " + home.file("cartridge.gen")));
  EXPECT_TRUE(log_has("rom: installed as " + installed_path()));
  EXPECT_TRUE(read_bytes(installed_path()) == image);
  for (const auto& line : captured_log()) {
    EXPECT_EQ(line.find("long.bin"), std::string::npos) << "not a candidate: " << line;
    EXPECT_EQ(line.find("notes.txt"), std::string::npos) << "not a candidate: " << line;
  }
}

TEST_F(IntakeSearch, NothingUsableLeavesTheCartridgeMissing) {
  write_bytes(home.file("other.bin"), synthetic_image(3145728, 8));
  std::strcpy(rom_problem, "kept");
  EXPECT_EQ(rom_search_folder(home.path.c_str()), 0);
  EXPECT_EQ(rom_ready, 0);
  EXPECT_STREQ(rom_problem, "kept");
  EXPECT_FALSE(std::filesystem::exists(installed_path()));
  EXPECT_EQ(rom_search_folder(home.file("no-such-folder/").c_str()), 0);
}

TEST_F(IntakeSearch, KeepsWhyTheFirstFileItPassedOverWasRefused) {
  // Two folders searched in turn: the first refusal is the one kept, and
  // finding the cartridge later empties it.
  std::filesystem::create_directory(home.file("a"));
  std::filesystem::create_directory(home.file("b"));
  write_bytes(home.file("a/other.bin"), synthetic_image(3145728, 8));
  write_bytes(home.file("b/broken.zip"), {'P', 'K', 3, 4, 0});
  EXPECT_EQ(rom_search_folder(home.file("a/").c_str()), 0);
  EXPECT_EQ(rom_search_folder(home.file("b/").c_str()), 0);
  std::string kept = rom_search_problem;
  EXPECT_EQ(kept.rfind(home.file("a/other.bin") +
                           " is not the Orbwyn Tale (USA) cartridge this port was built for.",
                       0),
            0u)
      << kept;
  EXPECT_NE(kept.find("(3145728 bytes, SHA-256 "), std::string::npos) << kept;

  write_bytes(home.file("b/cartridge.bin"), image);
  EXPECT_EQ(rom_search_folder(home.file("b/").c_str()), 1);
  EXPECT_STREQ(rom_search_problem, "");
}

using IntakeInstall = IntakeTest;

TEST_F(IntakeInstall, ReplacesTheInstalledFile) {
  std::filesystem::create_directory(home.file("rom"));
  write_bytes(installed_path(), std::vector<u8>(10, 0x55));
  std::memcpy(rom_buf, image.data(), image.size());
  install_rom(3145728);
  EXPECT_TRUE(read_bytes(installed_path()) == image);
  EXPECT_TRUE(log_has("rom: installed as " + installed_path()));
}

TEST_F(IntakeInstall, AnUnwritableFolderIsOnlyLogged) {
  write_bytes(home.file("rom"), {1});  // a file where the folder should be
  install_rom(3145728);
  EXPECT_TRUE(log_has("rom: cannot write " + installed_path() +
                      "; it will be asked for again next time"));
}

}  // namespace
