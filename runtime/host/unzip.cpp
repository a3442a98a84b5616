#include "runtime/host/unzip.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "runtime/host/inflate.h"
#include "runtime/host/rom_format.h"

namespace {

const char reason_incomplete[] = "the .zip is damaged or incomplete";
const char reason_no_rom[] = "the .zip holds no Kestrel ROM (.ks, .bin, .hcn or .smd)";
const char reason_encrypted[] = "the .zip is encrypted";
const char reason_too_big[] = "the .zip holds a file too big to be this game";
const char reason_empty[] = "the .zip holds an empty file where the ROM should be";
const char reason_damaged[] = "the .zip is damaged";
const char reason_method[] =
    "the .zip uses a compression this port can't read (method %u); re-zip it, or extract the ROM "
    "first";

constexpr u32 sig_local = 0x04034B50;
constexpr u32 sig_central = 0x02014B50;
constexpr u32 sig_end = 0x06054B50;
constexpr u64 local_size = 30;
constexpr u64 central_size = 46;
constexpr u64 end_size = 22;
constexpr u64 max_comment = 65536;

u32 rd16(const u8* p) { return p[0] | (u32)p[1] << 8; }
u32 rd32(const u8* p) { return p[0] | (u32)p[1] << 8 | (u32)p[2] << 16 | (u32)p[3] << 24; }

u32 refuse(char* reason, size_t size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
u32 refuse(char* reason, size_t size, const char* fmt, ...) {
  if (size) {
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(reason, size, fmt, ap);
    va_end(ap);
  }
  return 0;
}

bool ends_with_nocase(const u8* name, u32 name_len, const char* suffix) {
  u32 n = (u32)std::strlen(suffix);
  if (name_len < n) return false;
  const u8* tail = name + name_len - n;
  for (u32 i = 0; i < n; i++) {
    u8 c = tail[i];
    if (c >= 'A' && c <= 'Z') c = (u8)(c - 'A' + 'a');
    if (c != (u8)suffix[i]) return false;
  }
  return true;
}

// A cartridge entry: a name of at least 4 characters ending in one of the
// cartridge extensions, or any name with the exact size of a raw image or
// one with a 512-byte header (dumps often carry other extensions).
bool is_rom_entry(const u8* name, u32 name_len, u32 size) {
  if (rom_size_is_image(size)) return true;
  if (name_len < 4) return false;
  static const char* const exts[] = {".ks", ".bin", ".hcn", ".smd", ".68k"};
  for (const char* ext : exts) {
    if (ends_with_nocase(name, name_len, ext)) return true;
  }
  return false;
}

}  // namespace

bool unzip_is_zip(const u8* data, u64 length) {
  return length > 3 && data[0] == 'P' && data[1] == 'K' && data[2] == 3 && data[3] == 4;
}

u32 unzip_rom(const u8* data, u64 length, u8* dst, u32 capacity, char* reason, size_t reason_size) {
  if (length < end_size) return refuse(reason, reason_size, "%s", reason_incomplete);

  // The end-of-central-directory record sits at the end, behind a comment
  // of up to 65,535 bytes: look for its signature from the last possible
  // place backwards.
  u64 lowest = length - end_size > max_comment ? length - end_size - max_comment : 0;
  const u8* end = nullptr;
  for (u64 off = length - end_size + 1; off-- > lowest;) {
    if (rd32(data + off) == sig_end) {
      end = data + off;
      break;
    }
  }
  if (!end) return refuse(reason, reason_size, "%s", reason_incomplete);

  // All offsets and sizes below come from the archive: every bounds check
  // adds them in 64 bits, so values near 2^32 cannot wrap around.
  u32 entries = rd16(end + 10);
  u64 dir = rd32(end + 16);
  if (entries == 0 || dir + central_size > length) {
    return refuse(reason, reason_size, "%s", reason_no_rom);
  }

  const u8* entry = nullptr;
  u64 pos = dir;
  for (u32 i = 0; i < entries; i++) {
    if (pos + central_size > length) break;
    const u8* e = data + pos;
    if (rd32(e) != sig_central) break;
    u32 name_len = rd16(e + 28);
    u64 next = pos + central_size + name_len + rd16(e + 30) + rd16(e + 32);
    if (next <= length && is_rom_entry(e + central_size, name_len, rd32(e + 24))) {
      entry = e;
      break;
    }
    pos = next;
  }
  if (!entry) return refuse(reason, reason_size, "%s", reason_no_rom);

  if (rd16(entry + 8) & 1) return refuse(reason, reason_size, "%s", reason_encrypted);
  u32 method = rd16(entry + 10);
  u64 packed = rd32(entry + 20);
  u32 size = rd32(entry + 24);
  if (size > capacity) return refuse(reason, reason_size, "%s", reason_too_big);
  u64 local = rd32(entry + 42);
  if (local + local_size > length || rd32(data + local) != sig_local) {
    return refuse(reason, reason_size, "%s", reason_no_rom);
  }
  u64 start = local + local_size + rd16(data + local + 26) + rd16(data + local + 28);
  if (start + packed > length) return refuse(reason, reason_size, "%s", reason_no_rom);
  if (size == 0) return refuse(reason, reason_size, "%s", reason_empty);

  if (method == 8) {
    inflate_state s = {};
    s.src = data + start;
    s.src_end = data + start + packed;
    s.dst = dst;
    s.cap = size;
    if (!inflate_raw(&s) || s.out != size) return refuse(reason, reason_size, "%s", reason_damaged);
  } else if (method == 0) {
    if (packed != size) return refuse(reason, reason_size, "%s", reason_no_rom);
    std::memcpy(dst, data + start, size);
  } else {
    return refuse(reason, reason_size, reason_method, method);
  }
  // No CRC-32 check: the intake's digest check covers the data.
  return size;
}
