#include "runtime/host/intake.h"

#include <SDL3/SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/core/file_read.h"
#include "runtime/core/log.h"
#include "runtime/core/path_text.h"
#include "runtime/host/platform.h"
#include "runtime/host/rom_format.h"
#include "runtime/host/safe_file.h"
#include "runtime/host/sha256.h"
#include "runtime/host/unzip.h"

const char rom_expected_digest[65] = "511f35cc11f88316f8b8940e28ab298bd75a4da193672a80172884d6eb913b6a";

u8 rom_buf[rom_buf_size];
u8 rom_verified = 0;
u8 rom_ready = 0;
char rom_problem[rom_message_size];
char rom_search_problem[rom_message_size];

namespace {

constexpr u32 file_buf_size = 8388608;               // a candidate file, at most 8 MiB of it
constexpr u32 unpack_buf_size = rom_buf_size + 512;  // the entry taken out of a .zip
constexpr u32 zip_reason_size = 200;

// Static so that intake allocates nothing.
u8 file_buf[file_buf_size];
u8 unpack_buf[unpack_buf_size];

const char* expected_digest = rom_expected_digest;

const u8 sig_7z[6] = {0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C};

// Reads at most the first 8 MiB of the file into file_buf. Returns false
// with the reason in *why when the file cannot be opened or read (a FIFO,
// a device or a folder is refused without waiting on it).
bool read_file(const char* path, u32* length, std::string* why) {
  std::FILE* f = open_regular_file(path, why);
  if (!f) return false;
  u32 n = 0;
  for (;;) {
    size_t got = std::fread(file_buf + n, 1, file_buf_size - n, f);
    if (got == 0) break;
    n += (u32)got;
    if (n == file_buf_size) break;
  }
  // A read error (a folder, a failing disk) is not an empty or short file.
  bool failed = std::ferror(f) != 0;
  if (failed) *why = std::strerror(errno);
  std::fclose(f);
  *length = n;
  return !failed;
}

}  // namespace

void rom_set_expected_digest(const char* hex) { expected_digest = hex ? hex : rom_expected_digest; }

int read_rom_named(const char* path, const char* label, char* message) {
  u32 length = 0;
  std::string why;
  if (!read_file(path, &length, &why)) {
    std::snprintf(message, rom_message_size, "%s can't be opened: %s", label, why.c_str());
    return 0;
  }
  const u8* data = file_buf;

  bool zipped = false;
  if (unzip_is_zip(data, length)) {
    char reason[zip_reason_size];
    u32 unpacked = unzip_rom(data, length, unpack_buf, unpack_buf_size, reason, sizeof reason);
    if (unpacked == 0) {
      std::snprintf(message, rom_message_size, "%s can't be used: %s.", label, reason);
      orbt_log("rom: %s: %s", path_shown(path).c_str(), reason);
      return 0;
    }
    data = unpack_buf;
    length = unpacked;
    zipped = true;
  }

  if (length >= 6 && std::memcmp(data, sig_7z, 6) == 0) {
    std::snprintf(message, rom_message_size,
                  "%s is a .7z archive. Extract the ROM from it first, then choose the extracted "
                  "file.",
                  label);
    return 0;
  }

  bool smd = smd_is_dump(data, length);
  u32 image_length = smd ? length - smd_header_size : length;
  if (image_length > rom_buf_size) {
    std::snprintf(message, rom_message_size,
                  "%s is not the Orbwyn Tale (USA) cartridge this port was built for (it's far "
                  "too big).",
                  label);
    return 0;
  }
  if (smd) {
    smd_deinterleave(data + smd_header_size, image_length, rom_buf);
  } else if (image_length) {
    std::memcpy(rom_buf, data, image_length);
  }

  u8 digest[32];
  char hex[65];
  sha256(rom_buf, image_length, digest);
  sha256_hex(digest, hex);
  if (image_length != rom_image_size || std::strcmp(hex, expected_digest) != 0) {
    std::snprintf(message, rom_message_size,
                  "%s is not the Orbwyn Tale (USA) cartridge this port was built for.\n\nIt needs "
                  "that exact ROM: a raw dump (.bin, .ks, .hcn) or an .smd. Other releases and "
                  "modified (hacked or translated) ROMs won't work.\n\n(%u bytes, SHA-256 "
                  "%.16s...)",
                  label, image_length, hex);
    orbt_log("rom: %s rejected (%s, %u bytes, sha256 %s)", path_shown(path).c_str(),
             smd ? "SMD" : "raw", image_length, hex);
    return 0;
  }

  rom_verified = 1;
  orbt_log("rom: %s (%s%s, verified)", path_shown(path).c_str(), zipped ? "zipped, " : "",
           smd ? "SMD, de-interleaved" : "raw");
  return 1;
}

void install_rom(u32 length) {
  char folder[1100];
  char path[1100];
  platform_path(folder, sizeof folder, "rom");
  platform_path(path, sizeof path, "rom/orbt.bin");
  SDL_CreateDirectory(folder);  // an existing folder is fine; a failure shows at the open
  // Written beside and renamed over, so a failed write never leaves a
  // half-written image behind.
  if (safe_file_write(path, rom_buf, length, nullptr)) {
    orbt_log("rom: installed as %s", path_shown(path).c_str());
  } else {
    orbt_log("rom: cannot write %s; it will be asked for again next time",
             path_shown(path).c_str());
  }
}

bool rom_is_candidate(const char* name, u64 size) {
  if (rom_size_is_image(size)) return true;
  const char* dot = std::strrchr(name, '.');
  return dot && SDL_strcasecmp(dot, ".zip") == 0 && size <= file_buf_size;
}

int rom_search_folder(const char* folder) {
  int count = 0;
  char** names = SDL_GlobDirectory(folder, "*", SDL_GLOB_CASEINSENSITIVE, &count);
  if (!names) return 0;
  int found = 0;
  char path[2100];
  char scratch[rom_message_size];
  for (int i = 0; i < count && !found; i++) {
    int n = std::snprintf(path, sizeof path, "%s%s", folder, names[i]);
    if (n < 0 || (size_t)n >= sizeof path) continue;
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(path, &info) || info.type != SDL_PATHTYPE_FILE) continue;
    if (!rom_is_candidate(names[i], info.size)) continue;
    if (!read_rom_named(path, path_shown(path).c_str(), scratch)) {
      if (!rom_search_problem[0])
        std::snprintf(rom_search_problem, sizeof rom_search_problem, "%s", scratch);
      continue;
    }
    orbt_log("rom: found %s", path_shown(path).c_str());
    install_rom(rom_verified ? rom_image_size : 0);
    rom_ready = 1;
    rom_problem[0] = 0;
    rom_search_problem[0] = 0;
    found = 1;
  }
  SDL_free(names);
  return found;
}
