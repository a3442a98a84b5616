#include "runtime/audio/audio_file.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/core/file_read.h"

int audio_file_read(const char* path, size_t min_size, size_t max_size, u8** data, size_t* size) {
  *data = nullptr;
  *size = 0;
  if (!path) return -1;
  std::FILE* f = open_regular_file(path, nullptr);
  if (!f) return -1;
  int result = 0;
  long n = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) n = std::ftell(f);
  if (n >= 0 && (size_t)n >= min_size && (size_t)n <= max_size && std::fseek(f, 0, SEEK_SET) == 0) {
    u8* buf = (u8*)std::malloc(n > 0 ? (size_t)n : 1);
    if (buf && std::fread(buf, 1, (size_t)n, f) == (size_t)n) {
      *data = buf;
      *size = (size_t)n;
      result = 1;
    } else {
      std::free(buf);
    }
  }
  std::fclose(f);
  return result;
}
