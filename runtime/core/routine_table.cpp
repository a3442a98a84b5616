// The active routine table and how it is built from the game's routines.
#include "runtime/core/routine_table.h"

#include <algorithm>
#include <vector>

#include "runtime/core/m68k.h"
#include "runtime/core/routine_index.h"

const M68kRoutine* orbt_functions = nullptr;
u32 orbt_function_count = 0;

const M68kRoutine* m68k_routine_at_or_below(u32 addr) {
  addr &= M68K_ADDR_MASK;
  const M68kRoutine* end = orbt_functions + orbt_function_count;
  const M68kRoutine* above = std::upper_bound(
      orbt_functions, end, addr, [](u32 a, const M68kRoutine& e) { return a < e.address; });
  return above == orbt_functions ? nullptr : above - 1;
}

void m68k_use_table(const M68kRoutine* table, u32 count) {
  orbt_functions = table;
  orbt_function_count = count;
  routine_index_build(table, count);
}

bool m68k_use_game_table(const M68kGameRoutines& game, const char** why) {
  static std::vector<M68kRoutine> built;
  std::vector<M68kRoutine> t(game.fixed, game.fixed + game.fixed_count);
  for (u32 i = 0; i < game.via_count; i++) {
    const M68kTableRoutine& v = game.via[i];
    if (v.kind == M68K_TABLE_OFFSET_LIST) continue;
    u32 addr;
    if (v.kind == M68K_TABLE_LONG) {
      addr = rd32(v.table + 4 * v.index) & M68K_ADDR_MASK;
      // A long entry of 0 names no routine (a cartridge image that lacks
      // the table): the routine is left out rather than put at address 0.
      if (addr == 0) {
        if (v.resolved) *v.resolved = 0;
        continue;
      }
    } else {
      // An offset of 0 would name the table itself, which holds no code:
      // the image lacks the table, and the routine is left out.
      const u16 offset = rd16(v.table + 2 * v.index);
      if (offset == 0) {
        if (v.resolved) *v.resolved = 0;
        continue;
      }
      addr = (v.table + (u32)(s32)(s16)offset) & M68K_ADDR_MASK;
    }
    t.push_back(M68kRoutine{addr, v.routine, v.label});
  }
  for (u32 i = 0; i < game.via_count; i++) {
    const M68kTableRoutine& v = game.via[i];
    if (v.kind != M68K_TABLE_OFFSET_LIST) continue;
    if (v.resolved) *v.resolved = 0;
    const u32 list = v.table + (u32)(s32)(s16)rd16(v.table + 2 * (v.index >> 8));
    const u32 addr = rd32(list + 4 * (v.index & 0xFF)) & M68K_ADDR_MASK;
    const bool taken = std::any_of(t.begin(), t.end(),
                                   [addr](const M68kRoutine& r) { return r.address == addr; });
    if (addr != 0 && !taken) t.push_back(M68kRoutine{addr, v.routine, v.label});
  }
  std::sort(t.begin(), t.end(),
            [](const M68kRoutine& a, const M68kRoutine& b) { return a.address < b.address; });
  for (size_t i = 1; i < t.size(); i++) {
    if (t[i].address == t[i - 1].address) {
      if (why) *why = "two routines share one address in the cartridge's tables";
      return false;
    }
  }
  // Table-reached routines learn their own address only once the table
  // stands.
  for (u32 i = 0; i < game.via_count; i++) {
    const M68kTableRoutine& v = game.via[i];
    if (!v.resolved) continue;
    for (const M68kRoutine& r : t) {
      if (r.routine == v.routine) *v.resolved = r.address;
    }
  }
  built = std::move(t);
  m68k_use_table(built.data(), (u32)built.size());
  return true;
}
