// The right side panel: the party's money and the contents of the bag.
#include <cstdio>

#include "game/kernel/memory_map.h"
#include "runtime/enhance/panels_internal.h"
#include "runtime/ui/ui_data.h"
#include "runtime/ui/ui_text.h"

void panels_money_text(u32 money, char* buf, size_t size) {
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%u", (unsigned)money);
  char out[24];
  int k = 0;
  for (int i = 0; i < n; i++) {
    if (i > 0 && (n - i) % 3 == 0) out[k++] = ',';
    out[k++] = digits[i];
  }
  out[k] = 0;
  std::snprintf(buf, size, "%s", out);
}

int panels_bag_texts(int lines, char texts[][32], int* more) {
  *more = 0;
  u8 ids[PANELS_BAG_SIZE];
  int count = 0;
  for (int i = 0; i < PANELS_BAG_SIZE; i++) {
    const u8 id = ui_ram8(Inventory + (u32)i);
    if (id) ids[count++] = id;
  }
  int written = 0;
  for (int i = 0; i < count && written < lines; i++) {
    const int left = count - i;
    if (written == lines - 1 && left > 1) {
      std::snprintf(texts[written++], 32, "+%d more", left);
      *more = 1;
      break;
    }
    const char* name = ui_item_name(ids[i]);
    std::snprintf(texts[written++], 32, "%s", *name ? name : "?");
  }
  return written;
}

void panels_draw_bag(const ui_canvas& c, float x0, float x1, float F, float H) {
  const float g = 0.07f * F, r = 0.05f * F, k = 0.085f * F;
  const float lx = x0 + 0.7f * g;
  char text[32];

  // Money.
  const float money_bottom = g + 4.6f * k;
  ui_round_rect(c, 0x2E4C9A, 140, x0, g, x1, money_bottom, r);
  ui_round_rect(c, 0x12204A, 235, x0 + 1, g + 1, x1 - 1, money_bottom - 1, r);
  ui_text(c, "MESETA", 0x9FB4E8, 255, lx, g + 1.75f * k, 0.72f * k);
  panels_money_text(ui_ram32(Party_Money), text, sizeof text);
  ui_text_right(c, text, 0xFFE38A, 255, x1 - 0.7f * g, g + 3.75f * k, 1.25f * k);

  // Bag.
  const float top = money_bottom + g;
  ui_round_rect(c, 0x2E4C9A, 140, x0, top, x1, H - g, r);
  ui_round_rect(c, 0x12204A, 235, x0 + 1, top + 1, x1 - 1, H - g - 1, r);
  int count = 0;
  for (int i = 0; i < PANELS_BAG_SIZE; i++) count += ui_ram8(Inventory + (u32)i) != 0;
  std::snprintf(text, sizeof text, "ITEMS  %d/40", count);
  ui_text(c, text, 0x9FB4E8, 255, lx, top + 1.75f * k, 0.72f * k);
  const float y0 = top + 2.3f * k, pitch = 1.75f * k;
  const float room = (H - g - 0.6f * g - y0) / pitch;
  const int lines = room > 0 ? (int)room : 0;
  if (lines == 0) return;
  char texts[PANELS_BAG_SIZE][32];
  int more = 0;
  const int n = panels_bag_texts(lines < PANELS_BAG_SIZE ? lines : PANELS_BAG_SIZE, texts, &more);
  for (int i = 0; i < n; i++) {
    const bool more_line = more && i == n - 1;
    ui_text(c, texts[i], more_line ? 0x9FB4E8 : 0xF0F3FF, 255, lx, y0 + (float)i * pitch + 1.4f * k,
            0.82f * k);
  }
}
