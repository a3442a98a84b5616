// The check that an object routine sends a state its own jump table does
// not list through that table: run once more for an initialised object
// in that state, the fatal path's report names the table's address plus
// the state.
#pragma once

#include <cstdio>
#include <string>

#include "tests/game/battle_objects/object_kit.h"

namespace okit {

// `fn` run for `obj` (bit 15 of its type set, its state word `state`):
// the report of the call that goes to `table` + `state`.
inline void expect_state_through_table(m68k_func* fn, Obj obj, u32 table, u16 state) {
  obj.w(BattleObj_Type, (u16)(obj.type() | 0x8000)).w(BattleObj_State, state);
  A4 = obj.addr();
  const std::string report = fatal_report([&] { fn(); });
  char want[16];
  snprintf(want, sizeof want, "%06X", table + state);
  EXPECT_NE(report.find(want), std::string::npos) << report;
}

}  // namespace okit
