// Helpers shared by the host tests: temporary folders, synthetic cartridge
// images, zips made by Python's zipfile, a raw-deflate bit writer for
// crafted streams, hand-assembled zips for archives no tool writes, and a
// capture of log lines.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/types.h"
#include "tests/kit/temp_folder.h"

// The folder of a death test whose child may end by a signal, and so never
// removes what it made: the parent makes it and removes it. The child of a
// "threadsafe" death test runs the test again from its start; there it
// takes the parent's folder (named in the environment while the parent's
// object lives) instead of making one that nobody would remove.
struct death_test_folder {
  std::string path;
  death_test_folder();
  ~death_test_folder();
  std::string file(const std::string& name) const { return path + name; }

 private:
  bool made_here_ = false;
};

void write_bytes(const std::string& path, const std::vector<u8>& data);
std::vector<u8> read_bytes(const std::string& path);

// A deterministic stand-in for a cartridge: skewed byte values and repeated
// pages, so that deflate uses dynamic codes and long matches.
std::vector<u8> synthetic_image(u32 size, u32 seed);
std::string sha256_text(const std::vector<u8>& data);

// The test interleaver: a 512-byte header (bytes 8, 9 = 0xAA 0xBB) and each
// 16 KB block split into its odd bytes, then its even bytes.
std::vector<u8> smd_interleave(const std::vector<u8>& image);

// Runs a Python 3 program with the folder as its working folder; true when
// it exits with status 0.
bool run_python(const temp_folder& folder, const std::string& program);

// Bits least significant first, as deflate packs them; Huffman codes are
// sent most significant bit first.
struct bit_writer {
  std::vector<u8> bytes;
  u32 acc = 0;
  int count = 0;
  void put(u32 value, int n);
  void put_code(u32 code, int n);
  // A block header: the final flag and the 2-bit type.
  void header(bool final, int type) {
    put(final ? 1 : 0, 1);
    put((u32)type, 2);
  }
  // Symbols of the fixed literal/length and distance codes.
  void fixed_symbol(int sym);
  void fixed_distance(int code) { put_code((u32)code, 5); }
  std::vector<u8> finish();
};

// A single-entry zip laid out as local header, data, central entry, end
// record; the offsets let a test corrupt single fields.
struct crafted_zip {
  std::vector<u8> bytes;
  size_t central = 0;  // offset of the central directory entry
  size_t end = 0;      // offset of the end-of-central-directory record
  void set16(size_t at, u32 v);
  void set32(size_t at, u32 v);
};
crafted_zip craft_zip(const std::string& name, u16 method, const std::vector<u8>& data, u32 size);

// Log lines written since the capture was installed.
void log_capture_start();
void log_capture_stop();
const std::vector<std::string>& captured_log();
bool log_has(const std::string& line);
int log_count_prefix(const std::string& prefix);
