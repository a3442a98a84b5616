// RAM cells of the window stack and the checks the window and text routines
// share. The cells are the cartridge's; other parts of the game and the
// host side read them at these addresses.
#pragma once

#include "game/kernel/kernel.h"
#include "game/kernel/text_buffer.h"
#include "runtime/core/types.h"

inline constexpr u32 kWindowTop = 0xFFEC90;         // word: ID whose handler runs
inline constexpr u32 kWindowPrevious = 0xFFEC92;    // word: ID beneath it
inline constexpr u32 kWindowGroup = 0xFFEC94;       // long: group base
inline constexpr u32 kWindowBackupNext = 0xFFEC98;  // word: next free backup byte
inline constexpr u32 kWindowCount = 0xFFEC9A;       // byte
inline constexpr u32 kWindowSetUp = 0xFFEC9B;       // byte, bit 0
inline constexpr u32 kWindowDrawMode = 0xFFEC9C;    // byte: 1 at once, 2 fast, 4 phase
inline constexpr u32 kWindowChoice = 0xFFEC9E;      // byte: first menu level
inline constexpr u32 kWindowStack = 0xFF6000;       // 32 words
inline constexpr u32 kFieldGroupTable = 0x06899C;   // Window_FieldGroupTable: word offsets
inline constexpr u32 kOtherGroup = 0x069780;        // the group of the modes other than 0x0C
inline constexpr u32 kWindowMax = 32;
inline constexpr u32 kObjectTypes = 0x04AA6C;  // FieldObjectsJmpTbl: the cursors' object types
inline constexpr u32 kWindowFirstBackup = 0x6040;
// The low words of Text_Buffer and PlaneABuf, as the backup words hold them.
inline constexpr u32 kTextBufferStart = kTextBuffer & 0xFFFF;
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
