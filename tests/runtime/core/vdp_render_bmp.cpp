// Uncompressed bottom-up BMP with a 40-byte header, rows padded to four
// bytes.
#include "tests/runtime/core/vdp_render_bmp.h"

#include <cstdio>
#include <map>

namespace {

void put16(std::vector<u8>& out, u32 v) {
  out.push_back((u8)v);
  out.push_back((u8)(v >> 8));
}
void put32(std::vector<u8>& out, u32 v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
u32 get16(const std::vector<u8>& in, size_t at) { return (u32)(in[at] | in[at + 1] << 8); }
u32 get32(const std::vector<u8>& in, size_t at) { return get16(in, at) | get16(in, at + 2) << 16; }

}  // namespace

bool bmp_write(const std::string& path, const u32* pixels, int stride, int width, int height) {
  // A colour table when the picture has few enough colours.
  std::map<u32, int> table;
  for (int y = 0; y < height && table.size() <= 256; y++) {
    for (int x = 0; x < width; x++) table.emplace(pixels[y * stride + x] & 0xFFFFFF, 0);
  }
  bool indexed = table.size() <= 256;
  int bits = indexed ? 8 : 24;
  int colours = indexed ? (int)table.size() : 0;
  if (indexed) {
    int i = 0;
    for (auto& entry : table) entry.second = i++;
  }
  u32 row_bytes = (u32)((width * bits / 8 + 3) & ~3);
  u32 offset = 14 + 40 + 4 * (u32)colours;

  std::vector<u8> out;
  out.push_back('B');
  out.push_back('M');
  put32(out, offset + row_bytes * (u32)height);
  put32(out, 0);
  put32(out, offset);
  put32(out, 40);
  put32(out, (u32)width);
  put32(out, (u32)height);
  put16(out, 1);
  put16(out, (u32)bits);
  put32(out, 0);  // no compression
  put32(out, row_bytes * (u32)height);
  put32(out, 2835);  // 72 dots per inch
  put32(out, 2835);
  put32(out, (u32)colours);
  put32(out, 0);
  for (auto& entry : table) {
    if (!indexed) break;
    put32(out, entry.first);  // blue, green, red, 0
  }
  for (int y = height - 1; y >= 0; y--) {
    size_t start = out.size();
    for (int x = 0; x < width; x++) {
      u32 p = pixels[y * stride + x] & 0xFFFFFF;
      if (indexed) {
        out.push_back((u8)table[p]);
      } else {
        out.push_back((u8)p);
        out.push_back((u8)(p >> 8));
        out.push_back((u8)(p >> 16));
      }
    }
    out.resize(start + row_bytes, 0);
  }

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

bool bmp_read(const std::string& path, std::vector<u32>* pixels, int* width, int* height) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<u8> in;
  u8 buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) in.insert(in.end(), buf, buf + n);
  std::fclose(f);

  if (in.size() < 54 || in[0] != 'B' || in[1] != 'M' || get32(in, 14) != 40) return false;
  u32 offset = get32(in, 10);
  int w = (int)get32(in, 18), h = (int)get32(in, 22);
  u32 bits = get16(in, 28), colours = get32(in, 46);
  if (w <= 0 || h <= 0 || get32(in, 30) != 0 || (bits != 8 && bits != 24)) return false;
  if (bits == 8 && colours == 0) colours = 256;
  u32 row_bytes = (u32)((w * (int)bits / 8 + 3) & ~3);
  if (offset + (size_t)row_bytes * (u32)h > in.size() || 54 + 4 * (size_t)colours > offset) {
    return false;
  }

  pixels->assign((size_t)w * (size_t)h, 0);
  for (int y = 0; y < h; y++) {
    const u8* row = in.data() + offset + (size_t)row_bytes * (size_t)(h - 1 - y);
    for (int x = 0; x < w; x++) {
      u32 rgb;
      if (bits == 8) {
        if (row[x] >= colours) return false;
        rgb = get32(in, 54 + 4 * (size_t)row[x]) & 0xFFFFFF;
      } else {
        rgb = (u32)(row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16);
      }
      (*pixels)[(size_t)y * (size_t)w + (size_t)x] = 0xFF000000u | rgb;
    }
  }
  *width = w;
  *height = h;
  return true;
}
