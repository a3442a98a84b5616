// The routine table: 68000 address -> native routine.
#pragma once

#include "runtime/core/types.h"

// Every recompiled routine: no arguments, all state in m68k / RAM / bus.
// Returns the address its final return popped (see docs/writing-routines.md).
using m68k_func = u32();

struct M68kRoutine {
  u32 address;         // 68000 entry address, even, 24-bit
  m68k_func* routine;  // never null
  const char* label;   // for diagnostics only
};

// Routines reached only through a cartridge table whose own address no
// source gives: the address is read from the cartridge when it is attached.
enum M68kTableKind {
  M68K_TABLE_LONG,         // long pointer at table + 4 * index
  M68K_TABLE_WORD_OFFSET,  // table + signed word at table + 2 * index
  // A list of long pointers reached through a word-offset table: index =
  // list << 8 | entry; the long at table + (signed word at table + 2 *
  // list) + 4 * entry. Such lists are shared by several table entries, so
  // an address of 0 or one the table already holds (only a test cartridge's
  // lists give those) leaves the routine out instead of failing the build.
  M68K_TABLE_OFFSET_LIST,
};

struct M68kTableRoutine {
  u32 table;
  u32 index;
  M68kTableKind kind;
  m68k_func* routine;
  const char* label;
  u32* resolved;  // receives the address read from the cartridge
};

// What the generator collected from the game sources.
struct M68kGameRoutines {
  const M68kRoutine* fixed;
  u32 fixed_count;
  const M68kTableRoutine* via;
  u32 via_count;
};
extern const M68kGameRoutines orbt_game_routines;

// The active table, sorted by address.
extern const M68kRoutine* orbt_functions;
extern u32 orbt_function_count;

// The active table's entry with the greatest address at or below addr
// (taken to 24 bits), or null when there is none.
const M68kRoutine* m68k_routine_at_or_below(u32 addr);

// Makes a caller-owned sorted table the active one (tests use small tables).
void m68k_use_table(const M68kRoutine* table, u32 count);

// Builds the active table from the game's routines, reading the addresses of
// table-reached routines from the attached cartridge, and sorts it. Returns
// false (with the reason in *why) when the result has a clash.
// Lifetime: the built table lives until the exit handlers run, and a new
// build frees the previous one. The program builds it once, before it
// starts the hang watchdog, the only other thread that reads it (through
// diag_report); the watchdog is ended before the exit handlers (see
// watchdog_stop in runtime/host/crash.h).
bool m68k_use_game_table(const M68kGameRoutines& game, const char** why);
