// Clicks and taps: inside the menu they choose rows, tabs and values; with
// the menu closed they go to the modern battle menus or click-to-walk.
#include "runtime/core/vdp_render.h"
#include "runtime/enhance/battleui.h"
#include "runtime/enhance/fpview.h"
#include "runtime/enhance/walkto.h"
#include "runtime/host/menu.h"
#include "runtime/host/menu_items.h"
#include "runtime/host/platform.h"
#include "runtime/host/present.h"

namespace {

void back() { menu_input(false, false, false, false, false, true); }

void menu_click(bool right_button, float x, float y) {
  const MenuPanel& p = menu_panel;
  bool inside = x >= p.left && x < p.left + p.width && y >= p.top && y < p.top + p.height;
  if (right_button || !inside) {
    back();
    return;
  }
  for (int i = 0; i < menu_hit_count; i++) {
    const MenuHit& h = menu_hits[i];
    if (!(h.left <= x && x < h.right && h.top <= y && y < h.bottom)) continue;
    switch (h.kind) {
      case MENU_HIT_TAB:
        if (h.index >= 0 && h.index < MENU_PAGES) {
          menu_page = h.index;
          menu_cursor = h.index == MENU_PAGE_BUTTONS ? -1 : 0;
        }
        break;
      case MENU_HIT_MODE:
        menu_cursor = 1;
        if ((h.index == 1) != classic_mode()) item_change(MODE_ITEM, 1);
        break;
      case MENU_HIT_BACK:
        back();
        break;
      default:
        // Areas are those of the picture last drawn; one from another page
        // (changed since by a key) must not pick an item the page lacks.
        if (menu_state == 2 && (h.index < 0 || h.index >= menu_page_item_count(menu_page)))
          break;
        menu_cursor = h.index;
        if (menu_state == 2)
          item_change(PAGES[menu_page].items[h.index], h.kind == MENU_HIT_STEP ? -1 : 1);
        else
          menu_input(false, false, false, false, true, false);
        break;
    }
    return;
  }
}

void game_click(bool right_button, float x, float y) {
  if (paused.load() || !walkto_enabled()) return;
  const PictureGeometry& g = present_geo;
  if (g.width <= 0 || g.height <= 0 || g.frame_width <= 0 || g.frame_height <= 0) return;
  float gx = (x - g.left) / g.width * (float)g.total_width - (float)g.margin;
  float gy = (y - g.top) / g.height * (float)g.frame_height;
  if (battleui_active()) {
    battleui_click(right_button, gx, gy);
    return;
  }
  if (right_button) {
    if (!walkto_active()) walkto_click_button(1);
    walkto_cancel();
    return;
  }
  if (walkto_click_button(0)) return;
  if (gx < 0 || gx >= (float)g.frame_width || gy < 0 || gy >= (float)g.frame_height) return;
  if (fpview_active()) {
    int cell_x = 0, cell_y = 0, slot = -1;
    if (fpview_pick(g.frame_width, g.frame_height, &cell_x, &cell_y, &slot, gx, gy))
      walkto_go(cell_x, cell_y, slot);
    return;
  }
  walkto_click_screen((int)(gx + (float)vdp_view_x0), (int)gy);
}

}  // namespace

void click_at(bool right_button, float x, float y) {
  if (menu_state != 0)
    menu_click(right_button, x, y);
  else
    game_click(right_button, x, y);
}
