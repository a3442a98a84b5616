// The party's side panels in the widescreen margins beside the console's
// picture: set-up, the field test, the margins' background, and the two
// panels. Everything is read from the game's RAM each frame; the panels
// keep no state of their own.
#include "runtime/enhance/panels.h"

#include "game/kernel/memory_map.h"
#include "runtime/enhance/panels_internal.h"
#include "runtime/ui/ui_data.h"

int panels_init() { return ui_portraits_init(); }

bool panels_field() { return (ui_ram16(Game_Mode) >> 3) == 1; }

namespace {

// Dark blue, darker towards the bottom, with a light line next to the
// picture.
void background(u32* out, int stride, int x0, int x1, int rows, int edge_x) {
  for (int y = 0; y < rows; y++) {
    const float c = (float)y / (float)rows;
    const u32 r = (u32)(14 - 7 * c), g = (u32)(22 - 11 * c), b = (u32)(48 - 24 * c);
    const u32 px = 0xFF000000u | r << 16 | g << 8 | b;
    u32* row = out + (size_t)y * (size_t)stride;
    for (int x = x0; x < x1; x++) row[x] = px;
    ui_blend(&row[edge_x], 0x3A5BB0, 150);
  }
}

}  // namespace

void panels_draw(u32* out, int stride, int scale, int margin, int width, int height) {
  if (!out || scale < 1 || margin < 1 || width < 1 || height < 1) return;
  const int F = margin * scale, rows = height * scale;
  const int right0 = F + width * scale, right1 = right0 + F;
  background(out, stride, 0, F, rows, F - 1);
  background(out, stride, right0, right1, rows, right0);
  const ui_canvas left{out, stride, 0, 0, F, rows};
  const ui_canvas right{out, stride, right0, 0, right1, rows};
  const float g = 0.07f * (float)F;
  panels_draw_cards(left, (float)F, (float)rows);
  panels_draw_bag(right, (float)right0 + g, (float)right1 - g, (float)F, (float)rows);
}
