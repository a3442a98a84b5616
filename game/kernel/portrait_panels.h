// The portrait panels. The text actions, the story events and the cutscenes
// open and close panels; the event engine reads and clears the count byte.
// Their cells (Panel_State, Panel_Backup, Panel_MapBuffer) and records
// (Panel_RecordBanks) are in the kernel's memory map.
#pragma once

#include "game/kernel/memory_map.h"
#include "runtime/core/types.h"

inline constexpr u32 kPanelMax = 8;
