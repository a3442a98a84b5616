// RAM cells and cartridge tables of the portrait panels. The text actions,
// the story events and the cutscenes open and close panels; the event
// engine reads and clears the count byte.
#pragma once

#include "runtime/core/types.h"

inline constexpr u32 kPanelTop = 0xFFED00;         // word: id of the top panel
inline constexpr u32 kPanelCount = 0xFFED02;       // byte: open panels, 0-8
inline constexpr u32 kPanelBackupNext = 0xFFED04;  // word: next free byte of the backups
inline constexpr u32 kPanelWork = 0xFFED08;        // long: end of the plane A copy
inline constexpr u32 kPanelRecord = 0xFFED10;      // 30 bytes: the record in hand
inline constexpr u32 kPanelStarts = 0xFFED30;      // 8 words: each panel's backup start
inline constexpr u32 kPanelMax = 8;

inline constexpr u32 kPanelBackup = 0xFF0000;      // id word, plane A cells; plane B + 0x1000
inline constexpr u32 kPanelMapBuffer = 0xFFFF6800;  // a layer's map, expanded
inline constexpr u32 kPanelRecordBanks = 0x06B2B6;  // longs: arrays of 64 records
