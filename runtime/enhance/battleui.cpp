// The modern battle menus are not built yet: the switch is kept, but they
// never show, install no
// presentation hooks, and keep an empty record in snapshots so that the
// snapshot layout does not change when they arrive.
#include "runtime/enhance/battleui.h"

#include <cstring>

namespace {
u8 record[BATTLEUI_STATE_SIZE];
int enabled;
}  // namespace

int battleui_frame() { return 0; }

size_t battleui_state_save(u8* buf) {
  if (buf) std::memcpy(buf, record, sizeof record);
  return sizeof record;
}

size_t battleui_state_load(const u8* buf) {
  std::memcpy(record, buf, sizeof record);
  return sizeof record;
}

void battleui_set_enabled(int on) { enabled = on != 0; }
int battleui_enabled() { return enabled; }
int battleui_click(int, float, float) { return 0; }
bool battleui_active() { return false; }
u8 battleui_pad(u8, u8 so_far) { return so_far; }
void battleui_draw(u32*, int, int, int, int) {}
