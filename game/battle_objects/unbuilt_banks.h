// Object types whose routines this build does not have: bank 576 (types
// 576-796) and the second half of bank 300. The runner asks here when a
// type table entry in 300-799 names no routine of the build; the common
// children that attack objects of other banks create (684, 688, 700, 776,
// 784, 788) have stand-ins that keep what their creators wait for. Any
// other type of these banks stops through the fatal path.
#pragma once

#include "runtime/core/call.h"
#include "runtime/core/types.h"

// The stand-in routine of a type code (masked), or nullptr. Called with the
// object's routine protocol: A4 = the slot.
m68k_func* battle_obj_standin(u32 code);

// The bank (first type code of its table) of a code in 300-799.
u32 battle_obj_unbuilt_bank(u32 code);

// True for the codes whose bank this build lacks (300-799).
inline bool battle_obj_in_unbuilt_banks(u32 code) { return code >= 300 && code < 800; }

// Each stand-in logs its first run once per process; tests that watch the
// log start again from here.
void battle_obj_standin_log_reset();
