#include "host_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/core/log.h"
#include "runtime/core/xorshift.h"
#include "runtime/host/sha256.h"

namespace {

constexpr char kDeathTestFolder[] = "ORBT_TEST_DEATH_FOLDER";

}  // namespace

death_test_folder::death_test_folder() {
  if (const char* parents = std::getenv(kDeathTestFolder)) {
    path = parents;
    return;
  }
  path = make_temp_folder();
  made_here_ = true;
  setenv(kDeathTestFolder, path.c_str(), 1);
}

death_test_folder::~death_test_folder() {
  if (!made_here_) return;
  unsetenv(kDeathTestFolder);
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

void write_bytes(const std::string& path, const std::vector<u8>& data) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data.data()), (std::streamsize)data.size());
}

std::vector<u8> read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::vector<u8> synthetic_image(u32 size, u32 seed) {
  std::vector<u8> v(size);
  u32 x = seed * 2654435761u + 1;
  for (u32 i = 0; i < size; i++) {
    // Every fourth 4 KB page repeats an earlier one; the rest leans towards
    // small values, as code and tables do.
    u32 page = i / 4096;
    if (page % 4 == 3) {
      v[i] = v[i - 4096 * (1 + page % 3)];
      continue;
    }
    xorshift32(x);
    v[i] = (u8)((x >> 8) & ((x & 3) ? 0x1F : 0xFF));
  }
  return v;
}

std::string sha256_text(const std::vector<u8>& data) {
  u8 digest[32];
  char hex[65];
  sha256(data.data(), data.size(), digest);
  sha256_hex(digest, hex);
  return hex;
}

std::vector<u8> smd_interleave(const std::vector<u8>& image) {
  std::vector<u8> out(512 + image.size());
  out[8] = 0xAA;
  out[9] = 0xBB;
  for (size_t b = 0; b < image.size(); b += 16384) {
    for (size_t i = 0; i < 8192; i++) {
      out[512 + b + i] = image[b + 2 * i + 1];
      out[512 + b + 8192 + i] = image[b + 2 * i];
    }
  }
  return out;
}

bool run_python(const temp_folder& folder, const std::string& program) {
  std::string script = folder.file("make.py");
  {
    std::ofstream f(script);
    f << "import os\nos.chdir(" << '"' << folder.path << '"' << ")\n" << program;
  }
  std::string command = "python3 '" + script + "'";
  return std::system(command.c_str()) == 0;
}

void bit_writer::put(u32 value, int n) {
  for (int i = 0; i < n; i++) {
    acc |= ((value >> i) & 1) << count;
    if (++count == 8) {
      bytes.push_back((u8)acc);
      acc = 0;
      count = 0;
    }
  }
}

void bit_writer::put_code(u32 code, int n) {
  for (int i = n - 1; i >= 0; i--) put((code >> i) & 1, 1);
}

void bit_writer::fixed_symbol(int sym) {
  if (sym < 144) {
    put_code(0x30 + (u32)sym, 8);
  } else if (sym < 256) {
    put_code(0x190 + (u32)(sym - 144), 9);
  } else if (sym < 280) {
    put_code((u32)(sym - 256), 7);
  } else {
    put_code(0xC0 + (u32)(sym - 280), 8);
  }
}

std::vector<u8> bit_writer::finish() {
  if (count) bytes.push_back((u8)acc);
  acc = 0;
  count = 0;
  return bytes;
}

void crafted_zip::set16(size_t at, u32 v) {
  bytes[at] = (u8)v;
  bytes[at + 1] = (u8)(v >> 8);
}

void crafted_zip::set32(size_t at, u32 v) {
  set16(at, v & 0xFFFF);
  set16(at + 2, v >> 16);
}

crafted_zip craft_zip(const std::string& name, u16 method, const std::vector<u8>& data, u32 size) {
  crafted_zip z;
  auto& b = z.bytes;
  size_t local_len = 30 + name.size();
  b.assign(local_len, 0);
  z.set32(0, 0x04034B50);
  z.set16(8, method);
  z.set32(18, (u32)data.size());
  z.set32(22, size);
  z.set16(26, (u32)name.size());
  std::copy(name.begin(), name.end(), b.begin() + 30);
  b.insert(b.end(), data.begin(), data.end());

  z.central = b.size();
  b.resize(b.size() + 46, 0);
  z.set32(z.central, 0x02014B50);
  z.set16(z.central + 10, method);
  z.set32(z.central + 20, (u32)data.size());
  z.set32(z.central + 24, size);
  z.set16(z.central + 28, (u32)name.size());
  z.set32(z.central + 42, 0);
  b.insert(b.end(), name.begin(), name.end());

  z.end = b.size();
  b.resize(b.size() + 22, 0);
  z.set32(z.end, 0x06054B50);
  z.set16(z.end + 8, 1);
  z.set16(z.end + 10, 1);
  z.set32(z.end + 12, (u32)(z.end - z.central));
  z.set32(z.end + 16, (u32)z.central);
  return z;
}

namespace {
std::vector<std::string> log_lines;
void capture_sink(const char* line) { log_lines.emplace_back(line); }
}  // namespace

void log_capture_start() {
  log_lines.clear();
  orbt_set_log_sink(capture_sink);
}

void log_capture_stop() { orbt_set_log_sink(nullptr); }

const std::vector<std::string>& captured_log() { return log_lines; }

bool log_has(const std::string& line) {
  for (const auto& l : log_lines) {
    if (l == line) return true;
  }
  return false;
}

int log_count_prefix(const std::string& prefix) {
  int n = 0;
  for (const auto& l : log_lines) n += l.compare(0, prefix.size(), prefix) == 0;
  return n;
}
