// Reading a font file for the modern text. The whole file goes into a
// buffer of its own, which the font engine keeps when it accepts the font.
#include <cstdio>
#include <cstdlib>

#include "runtime/core/file_read.h"
#include "runtime/core/log.h"
#include "runtime/core/path_text.h"
#include "runtime/ui/hdtext.h"

// Reads the whole file into a malloc'd buffer; null when it cannot be read
// or is not a regular file (a FIFO is not waited on).
static u8* read_file(const char* path, s32* size) {
  FILE* f = open_regular_file(path, nullptr);
  if (!f) return nullptr;
  u8* buf = nullptr;
  long n = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) n = std::ftell(f);
  if (n >= 0 && n <= 0x7FFFFFFF && std::fseek(f, 0, SEEK_SET) == 0) {
    buf = (u8*)std::malloc(n > 0 ? (size_t)n : 1);
    if (buf && std::fread(buf, 1, (size_t)n, f) != (size_t)n) {
      std::free(buf);
      buf = nullptr;
    }
  }
  std::fclose(f);
  *size = (s32)n;
  return buf;
}

int try_font(const char* path) {
  s32 size = 0;
  u8* data = read_file(path, &size);
  if (!data) return 0;
  if (!hdtext_init_mem(data, size)) {
    std::free(data);
    return 0;
  }
  orbt_log("modern text: %s", path_shown(path).c_str());
  return 1;
}
