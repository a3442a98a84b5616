// The user's effects: sfx/sfx.ini maps request bytes to a synthesizer
// recipe, one WAV file or a folder of WAV files, each with a gain in dB.
//
//   ; comment
//   F5 = synth: slash, -2     the recipe's variants
//   0xB7 = boomerang.wav      one file beside sfx.ini
//   E8 = claws                up to 16 WAV files of the folder claws
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/audio/sfx.h"
#include "runtime/audio/sfx_internal.h"
#include "runtime/audio/sfxsynth.h"
#include "runtime/core/file_read.h"

namespace {

constexpr size_t kLongestName = 259;
// Gains above this many dB (a factor of 10^10) are taken for typing errors.
constexpr float kLoudestGain = 200.0f;

bool space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The request byte a key names (hexadecimal, "0x" optional, reading up to
// the first other character; no digits read as 0); -1 above 0xFF.
int parse_key(std::string_view k) {
  if (k.size() >= 2 && k[0] == '0' && (k[1] == 'x' || k[1] == 'X')) k.remove_prefix(2);
  u32 v = 0;
  for (char c : k) {
    int d = hex_digit(c);
    if (d < 0) break;
    v = v * 16 + (u32)d;
    if (v > 0xFF) return -1;
  }
  return (int)v;
}

bool ends_in_wav(std::string_view s) {
  if (s.size() < 5) return false;
  std::string_view end = s.substr(s.size() - 4);
  return end == ".wav" || end == ".WAV";
}

// Up to 16 WAV files of a folder, read in byte order of their names.
void add_folder(sfx_entry* e, const std::string& dir) {
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec), end;
  if (ec) {
    std::fprintf(stderr, "sfx: cannot open %s\n", dir.c_str());
    return;
  }
  std::vector<std::string> names;
  for (; it != end && names.size() < (size_t)kSfxVariants; it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (sfx_folder_takes(name, dir)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) add_file(e, (dir + "/" + name).c_str());
}

}  // namespace

bool sfx_folder_takes(const std::string& name, const std::string& dir) {
  if (!ends_in_wav(name)) return false;
  // Names are taken whole: a shortened one would name another file.
  if (name.size() > kLongestName) {
    std::fprintf(stderr, "sfx: skipped %s/%s (a name of more than %zu characters)\n", dir.c_str(),
                 name.c_str(), kLongestName);
    return false;
  }
  return true;
}

void sfx_ini_line(const char* piece, const char* folder) {
  std::string_view s = trim(piece);
  s = trim(s.substr(0, s.find(';')));
  if (s.empty() || s[0] == '#' || s[0] == '[') return;
  size_t eq = s.find('=');
  if (eq == std::string_view::npos) return;
  int key = parse_key(trim(s.substr(0, eq)));
  if (key < 0) return;

  std::string_view value = trim(s.substr(eq + 1));
  std::string_view gain;
  size_t comma = value.find(',');
  if (comma != std::string_view::npos) {
    gain = trim(value.substr(comma + 1));
    value = trim(value.substr(0, comma));
  }
  if (value.empty()) return;
  // The gain of an ignored line is not looked at, nor reported.
  float db = 0.0f;
  if (comma != std::string_view::npos) {
    std::string text(gain);
    db = std::strtof(text.c_str(), nullptr);
    if (!std::isfinite(db) || db > kLoudestGain) {
      std::fprintf(stderr, "sfx: gain %s for %02X is not a level in dB; 0 dB\n", text.c_str(),
                   key);
      db = 0.0f;
    }
  }

  sfx_entry* e = &sfx_st.custom[key];
  std::string text(value);
  if (text.rfind("synth:", 0) == 0) {
    sfx_entry_add_recipe(e, std::string(trim(text.substr(6))).c_str());
  } else {
    std::string path = std::string(folder) + "/" + text;
    if (ends_in_wav(text))
      add_file(e, path.c_str());
    else
      add_folder(e, path);
    e->max_voices = 1;
  }
  e->gain = std::pow(10.0f, db / 20.0f);
  e->last = -1;
  if (e->count > 0) sfx_st.custom_count++;
}

int sfx_load(const char* folder) {
  if (!folder) return 0;
  std::string path = std::string(folder) + "/sfx.ini";
  // Only a regular file: anything else (a FIFO is not waited on) is no
  // sfx.ini.
  std::FILE* f = open_regular_file(path.c_str(), nullptr);
  if (!f) return 0;
  char piece[1024];
  while (std::fgets(piece, sizeof piece, f)) sfx_ini_line(piece, folder);
  std::fclose(f);
  sfxsynth_release_work();
  return sfx_st.custom_count;
}
