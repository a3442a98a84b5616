// The user's WAV samples as effect variants: the file read whole, checked,
// converted to 16-bit stereo at 53,267 Hz and appended to its entry.
#include <cstdio>
#include <cstdlib>

#include "runtime/audio/sfx_internal.h"
#include "runtime/audio/wav.h"
#include "runtime/core/file_read.h"

namespace {

// The whole file in a malloc'd buffer; false when it is not a regular file
// (a FIFO is not waited on) or cannot be read whole.
bool read_whole(const char* path, u8** image, size_t* size) {
  std::FILE* f = open_regular_file(path, nullptr);
  if (!f) return false;
  bool ok = false;
  long n = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) n = std::ftell(f);
  if (n >= 0 && std::fseek(f, 0, SEEK_SET) == 0) {
    u8* buf = (u8*)std::malloc(n > 0 ? (size_t)n : 1);
    if (buf && std::fread(buf, 1, (size_t)n, f) == (size_t)n) {
      *image = buf;
      *size = (size_t)n;
      ok = true;
    } else {
      std::free(buf);
    }
  }
  std::fclose(f);
  return ok;
}

}  // namespace

void add_file(sfx_entry* e, const char* path) {
  if (e->count >= kSfxVariants) return;
  u8* image = nullptr;
  size_t size = 0;
  s16* pcm = nullptr;
  s32 frames = 0;
  wav_file w;
  if (read_whole(path, &image, &size) && wav_parse(image, size, &w))
    pcm = wav_resample(&w, &frames);
  std::free(image);
  if (!pcm) {
    std::fprintf(stderr, "sfx: cannot read %s (WAV PCM or float expected)\n", path);
    return;
  }
  sfx_entry_append(e, pcm, frames);
}
