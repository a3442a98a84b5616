// The modern battle menus.
#pragma once

#include <cstddef>

#include "runtime/core/types.h"

inline constexpr size_t BATTLEUI_STATE_SIZE = 66708;

// Once per frame before rendering: installs or clears the VDP's
// presentation hooks for the battle windows.
int battleui_frame();

// The record kept in rewind snapshots; always BATTLEUI_STATE_SIZE bytes.
size_t battleui_state_save(u8* buf);
size_t battleui_state_load(const u8* buf);
