// RAM cells of the window stack and the checks the window and text routines
// share. The cells are the cartridge's; other parts of the game and the
// host side read them at these addresses.
#pragma once

#include "runtime/core/types.h"

inline constexpr u32 kGameMode = 0xFFEF00;             // word
inline constexpr u32 kGameModeRoutineIndex = 0xFFEC20;  // word
inline constexpr u32 kPlaneAScrollY = 0xFFEF90;         // word, pixels
inline constexpr u32 kPlaneAScrollX = 0xFFEF94;         // word, pixels
inline constexpr u32 kPlaneBScrollY = 0xFFEF98;         // word, pixels
inline constexpr u32 kPlaneBScrollX = 0xFFEF9C;         // word, pixels
inline constexpr u32 kJoypadHeld = 0xFFEF02;            // byte
inline constexpr u32 kJoypadPressed = 0xFFEF03;         // byte
inline constexpr u32 kSoundQueue = 0xFF500A;            // byte

inline constexpr u32 kWindowTop = 0xFFEC90;         // word: ID whose handler runs
inline constexpr u32 kWindowPrevious = 0xFFEC92;    // word: ID beneath it
inline constexpr u32 kWindowGroup = 0xFFEC94;       // long: group base
inline constexpr u32 kWindowBackupNext = 0xFFEC98;  // word: next free backup byte
inline constexpr u32 kWindowCount = 0xFFEC9A;       // byte
inline constexpr u32 kWindowSetUp = 0xFFEC9B;       // byte, bit 0
inline constexpr u32 kWindowDrawMode = 0xFFEC9C;    // byte: 1 at once, 2 fast, 4 phase
inline constexpr u32 kWindowChoice = 0xFFEC9E;      // byte: first menu level
inline constexpr u32 kWindowStack = 0xFF6000;       // 32 words
inline constexpr u32 kWindowMax = 32;
inline constexpr u32 kWindowFirstBackup = 0x6040;
inline constexpr u32 kTextBufferStart = 0x7000;  // Text_Buffer, low word
inline constexpr u32 kPlaneABufStart = 0x8000;   // PlaneABuf, low word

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
