// What the battle's routines are written with: the battle's memory map and
// the kernel's cells and steps they share.
#pragma once

#include <initializer_list>

#include "game/battle/memory_map.h"
#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"

// Fighter slot n (1-12).
inline constexpr u32 fighter_slot(u32 n) { return Battle_Fighters + Fighter_Size * (n - 1); }

// Cell (column, row) of a 64 x 32 plane buffer.
inline constexpr u32 plane_cell(u32 plane, u32 column, u32 row) {
  return plane + 128 * row + 2 * column;
}
