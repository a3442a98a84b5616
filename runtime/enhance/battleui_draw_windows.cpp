// The game's windows that stay open in battle, redrawn as modern boxes with
// their text: runs of characters, numbers right-aligned in their cells, the
// marker row on a selection bar, and capitals softened.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "runtime/enhance/battleui_draw_internal.h"

namespace {

constexpr int kRunBytes = 156;

// Appends code point c as UTF-8 when it fits in the run's bytes.
int put_utf8(char* s, int n, s32 c) {
  char tmp[4];
  int k = 0;
  if (c < 0x80) {
    tmp[k++] = (char)c;
  } else if (c < 0x800) {
    tmp[k++] = (char)(0xC0 | c >> 6);
    tmp[k++] = (char)(0x80 | (c & 0x3F));
  } else {
    tmp[k++] = (char)(0xE0 | (c >> 12 & 0x0F));
    tmp[k++] = (char)(0x80 | (c >> 6 & 0x3F));
    tmp[k++] = (char)(0x80 | (c & 0x3F));
  }
  if (n + k > kRunBytes) return n;
  std::memcpy(s + n, tmp, (size_t)k);
  return n + k;
}

bool is_number_run(const char* s) {
  for (; *s; s++)
    if (!std::isdigit((unsigned char)*s) && *s != '/' && *s != ' ') return false;
  return true;
}

bool kept_word(const char* w, size_t n) {
  static const char* const kKept[] = {"EXP", "HP", "TP", "LV"};
  for (const char* k : kKept)
    if (std::strlen(k) == n && std::strncmp(w, k, n) == 0) return true;
  return false;
}

}  // namespace

void soften_capitals(char* run) {
  char* p = run;
  while (*p) {
    while (*p == ' ') p++;
    char* w = p;
    while (*p && *p != ' ') p++;
    const size_t n = (size_t)(p - w);
    int letters = 0, lower = 0;
    for (size_t i = 0; i < n; i++) {
      letters += std::isalpha((unsigned char)w[i]) != 0;
      lower += std::islower((unsigned char)w[i]) != 0;
    }
    if (n == 0 || lower || letters < 2 || kept_word(w, n)) continue;
    bool first = true;
    for (size_t i = 0; i < n; i++) {
      if (!std::isalpha((unsigned char)w[i])) continue;
      const bool keep = first || (i > 0 && (w[i - 1] == '-' || w[i - 1] == '.'));
      if (!keep) w[i] = (char)std::tolower((unsigned char)w[i]);
      first = false;
    }
  }
}

void draw_game_windows(const bui_view& v) {
  const int kind = v.p.kind;
  float sx0, sx1, stop;
  const int figures = party_span(&sx0, &sx1, &stop);
  for (int wi = 0; wi < bui.win_count && wi < BUI_MAX_WINDOWS; wi++) {
    const bui_window& w = bui.wins[wi];
    if (w.y < 20 && kind != MENU_OTHER && w.y > 3) continue;
    if (w.y >= 20 && (kind != MENU_OTHER || w.w > 29)) continue;
    const float left = 8.0f * (float)w.x + 2, right = 8.0f * (float)(w.x + w.w) - 2;
    const float top = 8.0f * (float)w.y + 2, bottom = 8.0f * (float)(w.y + w.h) - 2;
    float shift = 0;
    if (w.y > 3 && figures && right > sx0 && left < sx1 && bottom > stop) {
      // Out of the figures' way: up under the windows at the top.
      float g = 6;
      for (int k = 0; k < bui.win_count && k < BUI_MAX_WINDOWS; k++) {
        const bui_window& o = bui.wins[k];
        if (o.y > 3) continue;
        const float ol = 8.0f * (float)o.x + 2, orr = 8.0f * (float)(o.x + o.w) - 2;
        if (orr > left && ol < right) g = std::max(g, 8.0f * (float)(o.y + o.h) + 2);
      }
      shift = g - top;
    }
    const int rows = std::min(w.h - 2, BUI_WIN_ROWS), cols = std::min(w.w - 2, BUI_WIN_COLS);
    bool any = false;
    for (int r = 0; r < rows && !any; r++)
      for (int c = 0; c < cols; c++)
        if (w.text[r][c]) {
          any = true;
          break;
        }
    const float vis = any ? 1.0f : 0.6f;
    draw_panel(v, left, top + shift, right, bottom + shift, 4, vis);
    const int alpha = (int)(255 * vis * v.p.fade);
    for (int r = 0; r < rows; r++) {
      const float base = 8.0f * (float)(w.y + r + 1) + 6.6f + shift;
      const bool marker = r == w.marker_row;
      if (marker) {
        sel_bar_move(bui_draw.shared_bar, left + 2, base - 6.8f, right - left - 4, 0.45f);
        draw_sel_bar(v, bui_draw.shared_bar.x, bui_draw.shared_bar.y, bui_draw.shared_bar.w, 8.6f,
                     4.3f, (int)(255 * v.p.fade));
      }
      int c = 0;
      while (c < cols) {
        if (!w.text[r][c]) {
          c++;
          continue;
        }
        const int first = c;
        int last = c;
        char run[kRunBytes + 1];
        int n = 0;
        while (c < cols) {
          if (w.text[r][c]) {
            n = put_utf8(run, n, w.text[r][c]);
            last = c++;
          } else if (c + 1 < cols && w.text[r][c + 1]) {
            n = put_utf8(run, n, ' ');
            c++;
          } else {
            break;
          }
        }
        run[n] = 0;
        const bool number = is_number_run(run);
        if (!number || w.y <= 3) soften_capitals(run);
        const u32 rgb = marker ? BAR_TEXT : w.highlight[r][first] ? 0x7F8FB8 : 0xFFFFFF;
        if (number)
          view_text_right(v, run, rgb, alpha, 8.0f * (float)(w.x + last + 2) - 1, base, 5);
        else
          view_text(v, run, rgb, alpha, 8.0f * (float)(w.x + first + 1) + 0.5f, base, 5);
      }
    }
  }
}
