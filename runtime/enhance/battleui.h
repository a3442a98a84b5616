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

void battleui_set_enabled(int on);
int battleui_enabled();
// True while the menus show this frame.
bool battleui_active();
// The pad byte to use: the menus' synthetic presses while they drive the
// game's cursor, else the byte so far.
u8 battleui_pad(u8 user, u8 so_far);
// A click at game pixels (x, y) while the menus show; 1 when they took it.
int battleui_click(int right_button, float x, float y);
// Draws the menus over a composed picture at the given scale.
void battleui_draw(u32* out, int stride, int scale, int width, int height);
