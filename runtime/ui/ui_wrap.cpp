// Greedy word wrap: each line takes as many blank-separated pieces as fit
// the width (always at least the first word), and the last allowed line
// ends in an ellipsis, cut byte by byte, when text follows it.
#include <algorithm>
#include <cstring>

#include "runtime/ui/hdtext.h"
#include "runtime/ui/ui_text.h"

// Longest line text the scan measures, in bytes.
static constexpr int max_line_bytes = 255;
static constexpr char ellipsis[] = "\xE2\x80\xA6"; // U+2026

// Bytes of the line that starts at s (not at a blank). Candidate ends are
// each blank or the end after a word; after a candidate the scan steps over
// one blank, so in a run of blanks every blank is a candidate of its own.
// The first candidate is always taken, later ones while they fit. Returns 0
// when nothing can be taken: at the end of the text, or when the first
// word is longer than the buffer.
static int line_length(const char* s, float max_width, float size, char* buf) {
  if (!*s) return 0;
  int taken = 0;
  for (int e = 0;;) {
    while (s[e] && s[e] != ' ') e++;
    if (e > max_line_bytes) break;
    if (taken > 0) {
      std::memcpy(buf, s, (size_t)e);
      buf[e] = 0;
      if (hdtext_string_width(buf, size) > max_width) break;
    }
    taken = e;
    if (!s[e]) break;
    e++;
  }
  return taken;
}

int ui_text_lines(const char* utf8, float max_width, float size) {
  char buf[max_line_bytes + 1];
  int lines = 0;
  const char* p = utf8;
  for (;;) {
    while (*p == ' ') p++;
    int n = line_length(p, max_width, size, buf);
    if (n == 0) return lines;
    lines++;
    p += n;
  }
}

// Ends the line of n bytes in buf with the ellipsis, dropping bytes from
// its end while that is wider than max_width, down to the ellipsis alone.
static void add_ellipsis(char* buf, int n, float max_width, float size) {
  std::memcpy(buf + n, ellipsis, sizeof ellipsis);
  for (int j = n - 1; j >= 0 && hdtext_string_width(buf, size) > max_width; --j)
    std::memcpy(buf + j, ellipsis, sizeof ellipsis);
}

int ui_text_wrap(const ui_canvas& c, int max_lines, const char* utf8, u32 rgb, int alpha,
                 float x, float y, float max_width, float line_height, float size) {
  if (!*utf8 || max_lines <= 0) return 0;
  char buf[max_line_bytes + sizeof ellipsis];
  u32 colour = (u32)std::min(alpha, 255) << 24 | (rgb & 0xFFFFFF);
  int lines = 0;
  const char* p = utf8;
  while (lines < max_lines && *p) {
    while (*p == ' ') p++;
    int n = line_length(p, max_width, size, buf);
    if (n == 0) break;
    std::memcpy(buf, p, (size_t)n);
    buf[n] = 0;
    if (lines == max_lines - 1 && p[n] != 0) add_ellipsis(buf, n, max_width, size);
    if (alpha > 0)
      hdtext_string(c.pixels, c.stride, c.clip_x0, c.clip_y0, c.clip_x1, c.clip_y1, buf, colour,
                    x, y + (float)lines * line_height, size);
    lines++;
    p += n;
  }
  return lines;
}
