// The checks the window and text routines share. The window stack's cells
// (Window_State, Window_Stack) are in the kernel's memory map.
#pragma once

#include "game/kernel/kernel.h"
#include "game/kernel/text_buffer.h"
#include "runtime/core/types.h"

inline constexpr u32 kWindowMax = 32;
// The low word of the first backup block, right after the stack's entries.
inline constexpr u32 kWindowFirstBackup = (Window_Stack + 2 * kWindowMax) & 0xFFFF;
// The low words of Text_Buffer and PlaneABuf, as the backup words hold them.
inline constexpr u32 kTextBufferStart = Text_Buffer & 0xFFFF;
inline constexpr u32 kPlaneABufStart = PlaneABuf & 0xFFFF;

// The window group the current game mode and field routine use, as
// LoadWindowGroup finds it.
u32 window_group_base();

// The address of window `id`'s record in `group`. A record with a zero
// width or height byte stops through the fatal path, reported as met in
// the routine at `routine`: the frame drawer cannot draw it.
u32 window_record(u32 group, u32 id, u32 routine);

// Backup blocks share RAM with the text engine's Text_Buffer from FF7000
// on. While the text engine prints, the open windows' backups must end at
// or below it; these stop through the fatal path when they would not.
// The first checks what is already open, the second a window about to be
// opened by the text engine.
void window_check_backups_clear_of_text(u32 routine);
void window_check_text_room(u32 id, u32 routine);
