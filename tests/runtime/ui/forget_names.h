// Empties the name tables the modern text reads from the cartridge, so the
// next lookup reads them again from whatever image is attached then. A test
// that attaches names of its own calls it before and after: without an
// image the tables are not reloaded, so names a test left behind would show
// in a later test's pictures.
#pragma once

#include <cstring>

#include "runtime/ui/ui_data.h"

inline void forget_game_names() {
  std::memset(ui_data.items, 0, sizeof ui_data.items);
  std::memset(ui_data.tech_names, 0, sizeof ui_data.tech_names);
  std::memset(ui_data.skill_names, 0, sizeof ui_data.skill_names);
  ui_data.names_loaded = 0;
}
