// Shared pieces of the enhanced-audio tests: a temporary folder, the
// effect tables brought back to their start state, fake effects, and the
// standard error stream captured around a call.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runtime/audio/sfx.h"
#include "runtime/audio/sfx_internal.h"

namespace audt {

struct temp_folder {
  std::string path;
  temp_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbt-audio-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (mkdtemp(buf.data())) path = buf.data();
  }
  ~temp_folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
  void write(const std::string& name, const std::vector<u8>& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    std::ofstream(file(name), std::ios::binary)
        .write((const char*)bytes.data(), (long)bytes.size());
  }
  void write_text(const std::string& name, const std::string& text) const {
    write(name, std::vector<u8>(text.begin(), text.end()));
  }
  // A FIFO (nobody writes to it: a plain open for reading would wait for
  // ever) or a folder, where a file may be looked for; false when it cannot
  // be made.
  bool fifo(const std::string& name) const { return ::mkfifo(file(name).c_str(), 0600) == 0; }
  bool folder(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::create_directories(file(name), ec);
  }
};

// What a user may leave where the program looks for a file, but that is
// no file.
struct not_a_file {
  const char* what;
  bool (temp_folder::*make)(const std::string& name) const;
};
inline const not_a_file kNotFiles[] = {{"a FIFO", &temp_folder::fifo},
                                       {"a folder", &temp_folder::folder}};

// Frees every variant and returns the effect tables, voices, mode, chooser
// and log switch to their state at program start.
inline void sfx_reset() {
  for (sfx_entry* table : {sfx_st.custom, sfx_st.synth})
    for (int id = 0; id < 256; id++)
      for (int v = 0; v < table[id].count; v++) std::free(table[id].buffers[v]);
  sfx_st = sfx_state{};
}

// A variant of `frames` frames whose left samples are all `left` and right
// samples all `right`.
inline s16* fake_variant(s32 frames, s16 left, s16 right) {
  s16* b = (s16*)std::malloc((size_t)(frames > 0 ? frames : 1) * 4);
  for (s32 i = 0; i < frames; i++) {
    b[2 * i] = left;
    b[2 * i + 1] = right;
  }
  return b;
}

// Fills an entry with `variants` fake variants: variant k plays k + 1 on
// the left and -(k + 1) on the right.
inline void fake_entry(sfx_entry* e, int variants, s32 frames, s32 max_voices = 16,
                       float min_gap = 0.0f, float gain = 1.0f) {
  for (int k = 0; k < variants; k++)
    sfx_entry_append(e, fake_variant(frames, (s16)(k + 1), (s16) - (k + 1)), frames);
  e->last = -1;
  e->gain = gain;
  e->max_voices = max_voices;
  e->min_gap = min_gap;
}

// What `f` writes to the standard error stream.
inline std::string stderr_of(const std::function<void()>& f) {
  testing::internal::CaptureStderr();
  f();
  return testing::internal::GetCapturedStderr();
}

// Sets an environment variable for the life of the object.
struct scoped_env {
  std::string name;
  scoped_env(const char* n, const char* value) : name(n) {
    if (value)
      setenv(n, value, 1);
    else
      unsetenv(n);
  }
  ~scoped_env() { unsetenv(name.c_str()); }
};

}  // namespace audt
