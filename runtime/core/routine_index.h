// An index over the active routine table that finds the routine at an exact
// address in constant time, whatever the table's size: computed calls and
// jumps look their target up on every call.
#pragma once

#include "runtime/core/m68k.h"
#include "runtime/core/routine_table.h"
#include "runtime/core/types.h"

struct RoutineIndex {
  struct Slot {
    u32 address;  // kEmpty when free
    m68k_func* routine;
  };
  static constexpr u32 kEmpty = 0xFFFFFFFF;  // no 24-bit address

  const Slot* slots;
  const u32* disp;  // per bucket: what turns an address's hash into its slot
  u32 slot_mask;
  int bucket_shift;
  u32 seed;

  u32 bucket(u32 addr) const { return (addr * 0x9E3779B1u) >> bucket_shift; }
  // A well-mixed second hash (the finaliser of a common 32-bit hash).
  u32 mix(u32 x) const {
    x ^= seed;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
  }
  // The routine whose table address equals addr (24 bits), or null.
  m68k_func* find(u32 addr) const {
    addr &= M68K_ADDR_MASK;
    const Slot& s = slots[(mix(addr) ^ disp[bucket(addr)]) & slot_mask];
    return s.address == addr ? s.routine : nullptr;
  }
};

// The index of the active table (built by routine_index_build).
extern RoutineIndex routine_index;

// Rebuilds the index over a table (called whenever a table becomes the
// active one). The index keeps its own copy of the addresses and routines.
void routine_index_build(const M68kRoutine* table, u32 count);
