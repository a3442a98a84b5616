// The wider field map's diagnostic log on standard output, switched on by
// ORBT_WIDEMAP_LOG (any value, read once): field objects that appear, and
// per frame and plane how well the prediction matches.
#include <cstdio>
#include <cstdlib>

#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/vdp.h"
#include "runtime/enhance/widemap_internal.h"
#include "runtime/ui/ui_data.h"

namespace {

constexpr int kFirstLoggedSlot = 5;
constexpr int kMarginSamples = 7;  // per side and line, 8 pixels apart

}  // namespace

bool widemap_log_on() {
  if (widemap.log < 0) widemap.log = std::getenv("ORBT_WIDEMAP_LOG") ? 1 : 0;
  return widemap.log == 1;
}

void widemap_log_objects() {
  for (int slot = kFirstLoggedSlot; slot < (int)FieldObj_Count; slot++) {
    u32 s = Field_ObjectTable + FieldObj_Size * (u32)slot;
    u16 type = ui_ram16(s + FieldObj_Type);
    if (type != 0 && widemap.last_types[slot] == 0) {
      int x = (int)ui_ram16(s + FieldObj_SpriteX) - 128;
      int y = (int)ui_ram16(s + FieldObj_SpriteY) - 128;
      std::printf("widemap %llu: object %d starts (routine %04X) at %d,%d%s\n",
                  (unsigned long long)widemap.frames, slot, (unsigned)type, x, y,
                  x < 0 || x > 319 ? " -- outside the 320 view" : "");
    }
    widemap.last_types[slot] = type;
  }
}

void widemap_log_plane(int plane) {
  const plane_model& m = widemap.models[plane];
  const int w = vdp_width(), h = vdp_height();
  int left = 0, right = 0, samples = 0;
  for (int l = 4; l < h; l += 8) {
    for (int k = 0; k < kMarginSamples; k++) {
      const int columns[2] = {-4 - 8 * k, w + 4 + 8 * k};
      for (int side = 0; side < 2; side++) {
        int px, py, mx, my;
        vdp_plane_xy(plane, columns[side], l, &px, &py);
        widemap_screen_to_map(m, columns[side], l, px, py, &mx, &my);
        samples++;
        if (map_entry(m, mx, my, widemap.chunks) != vdp_plane_entry(plane, px, py))
          ++(side ? right : left);
      }
    }
  }
  int agree = widemap.agree[plane], total = widemap.total[plane];
  std::printf(
      "widemap %llu: plane %c map %03X (%dx%d chunks) camera %d,%d %s %d/%d agree (%d%%); "
      "margins differ L %d R %d of %d; filled rows %d\n",
      (unsigned long long)widemap.frames, plane ? 'B' : 'A', (unsigned)ui_ram16(Field_MapNumber),
      m.width, m.height, m.camera_x, m.camera_y, m.active ? "on " : "off", agree, total,
      total ? agree * 100 / total : 0, left, right, samples, widemap.filled_rows);
}
