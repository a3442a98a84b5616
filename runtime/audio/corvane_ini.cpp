// corvane.ini (patch classes, bank overrides, drum styles per song) and the
// instrument bank's mapping onto the classes and drums.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/audio/corvane_internal.h"
#include "runtime/audio/snesbank.h"
#include "runtime/core/file_read.h"

namespace {

constexpr const char* kDrumNames[6] = {"kick", "snare", "hat", "ride", "tom", "crash"};

int class_named(const char* word) {
  for (int c = 0; c < kCvClasses; c++)
    if (std::strcmp(kCvInst[c].name, word) == 0) return c;
  return -1;
}

}  // namespace

void cv_ini_line(const char* line) {
  char name[16], word[64];
  int sample = 0;
  float transpose = 0.0f;
  unsigned id = 0, hash = 0;
  int n = std::sscanf(line, " bank %15s = %d %f", name, &sample, &transpose);
  if (n >= 2) {
    // A transpose that reads as NaN would make every sample of the class
    // NaN: the line is malformed and dropped whole. Infinities are clamped
    // by the playback ratio and stay.
    if (n >= 3 && std::isnan(transpose)) return;
    if (cv.bank_line_count < kCvBankLines) {
      cv_bank_line& b = cv.bank_lines[cv.bank_line_count++];
      std::memcpy(b.name, name, sizeof name);
      b.sample = sample;
      b.transpose = n >= 3 ? transpose : 0.0f;
    }
    return;
  }
  if (std::sscanf(line, " song %x = %63s", &id, word) == 2) {
    if (!cv.table_built) cv_build_song_table();
    if (id >= 0x81 && id <= 0xB4) cv.style[id - 0x81] = std::strcmp(word, "rock") == 0;
    return;
  }
  if (line[0] != '#' && std::sscanf(line, " %x = %63s", &hash, word) == 2) {
    int cls = class_named(word);
    if (cls >= 0 && cv.user_count < kCvUserPatches) cv.user[cv.user_count++] = {hash, cls, 0};
  }
}

void cv_load_user_map() {
  cv.ini_read = true;
  // Only a regular file: anything else (a FIFO is not waited on) is no
  // corvane.ini.
  std::FILE* f = open_regular_file("corvane.ini", nullptr);
  if (!f) return;
  char line[256];
  while (cv.user_count < kCvUserPatches && std::fgets(line, sizeof line, f)) cv_ini_line(line);
  std::fclose(f);
  cv_bank_resolve();
}

void cv_bank_resolve() {
  for (int i = 0; i < cv.bank_line_count; i++) {
    const cv_bank_line& b = cv.bank_lines[i];
    snesbank_set_voice(b.name, b.sample, b.transpose);
  }
  cv.bank_loaded = snesbank_name()[0] != 0;
  for (int c = 0; c < kCvClasses; c++) {
    cv.class_sample[c] = -1;
    cv.class_transpose[c] = 0.0f;
    if (cv.bank_loaded) cv.class_sample[c] = snesbank_voice(kCvInst[c].name, &cv.class_transpose[c]);
  }
  for (int d = 0; d < 6; d++)
    cv.drum_sample[d] = cv.bank_loaded ? snesbank_voice(kDrumNames[d], nullptr) : -1;
}

int corvane_set_bank(const char* path) {
  // Drum slots hold pointers into the bank's samples: they stop with it.
  for (cv_drum& d : cv.drums)
    if (d.type == kBankSample) d.active = 0, d.bank = nullptr;
  if (path && *path)
    snesbank_load(path);
  else
    snesbank_free();
  cv_bank_resolve();
  const char* env = std::getenv("ORBT_CORVANE_LOG");
  if (env && std::atoi(env) > 0 && cv.bank_loaded) {
    std::printf("corvane: bank %s, %d samples\n", snesbank_name(), snesbank_count());
    for (int n = 0; n < snesbank_count(); n++) {
      const bank_sample* s = snesbank_sample(n);
      if (!s) continue;
      std::printf("corvane:   %2d  %7.1f Hz  %s%s\n", n, (double)s->base_freq,
                  s->loop_start < 0 ? "once" : "loops", s->decay > 0.0f ? ", decays" : "");
    }
    for (int c = 0; c < kCvClasses; c++)
      std::printf("corvane: bank %-8s -> %d\n", kCvInst[c].name, cv.class_sample[c]);
    for (int d = 0; d < 6; d++) std::printf("corvane: bank %-8s -> %d\n", kDrumNames[d], cv.drum_sample[d]);
  }
  return cv.bank_loaded ? 1 : 0;
}

const char* corvane_bank_name() { return cv.bank_loaded ? snesbank_name() : ""; }
