// Spies of the field object workers for checking an object type's chain:
// each notes its call in `trace` (with " jump" when it was reached by a
// jump, so that it returns to the type routine's caller), the on-screen
// test answers `visible`, every move picker answers the move code 0x55,
// and the movers and the status hold note their registers.
#pragma once

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/field/field.h"
#include "runtime/core/call.h"

namespace os {

inline std::vector<std::string> trace;
inline bool visible = true;  // what the on-screen test answers

constexpr u32 kReturn = 0x00ABCD00;  // where kit::call_routine returns

inline std::string hex(u32 v) {
  char s[16];
  std::snprintf(s, sizeof s, "%X", v);
  return s;
}

// Notes the worker; " jump" when it was reached by a jump (it returns to
// the runner, whose return address is on top of the stack).
inline void note(const std::string& what) {
  trace.push_back(rd32(A7) == kReturn ? what + " jump" : what);
}

struct Worker {
  u32 addr;
  const char* name;
};
constexpr Worker kWorkers[] = {
    {0x04764A, "GetInput"},          {0x04774E, "Move"},
    {0x0478CA, "VehicleMove"},       {0x0479A4, "UpdateStepDuration"},
    {0x04501C, "UpdatePosition"},    {0x04502E, "CalcSpritePos"},
    {0x044D98, "CameraXPos_FG"},     {0x044E06, "CameraYPos_FG"},
    {0x044E70, "CameraXPos_BG"},     {0x044EDE, "CameraYPos_BG"},
    {0x044728, "Animate"},           {0x04472E, "Animate2"},
};
template <int I>
u32 worker_spy() {
  note(kWorkers[I].name);
  return RTS();
}
template <int... I>
inline void install_workers(std::integer_sequence<int, I...>) {
  (m68k_set_double(kWorkers[I].addr, worker_spy<I>), ...);
}

inline u32 on_screen_spy() {
  note("OnScreenTest");
  wr8(A4 + FieldObj_OffScreen, visible ? 0 : 1);
  flags_move8(visible ? 0 : 1);
  return RTS();
}
inline u32 status_spy() {
  note("UpdateStatus " + hex(A0));
  return RTS();
}
inline u32 npc_move_spy() {
  note("NPCMove " + hex(D0) + " " + hex(D7));
  return RTS();
}
inline u32 fixed_move_spy() {
  note("FixedMove " + hex(D0));
  return RTS();
}
// Every picker answers the move code 0x55.
constexpr u32 kPickers[] = {0x049B58, 0x049B5E, 0x049B8C, 0x049BBA, 0x049BDA, 0x049C18, 0x049CEA,
                            0x049D28, 0x049D2E, 0x049D34, 0x049DCA, 0x049E20, 0x049E5C, 0x049E9E,
                            0x049EA4, 0x049EE0, 0x049F2A, 0x049F74, 0x049FC0};
template <int I>
u32 picker_spy() {
  note("pick " + hex(kPickers[I]));
  D0 = 0x55;
  return RTS();
}
template <int... I>
inline void install_pickers(std::integer_sequence<int, I...>) {
  (m68k_set_double(kPickers[I], picker_spy<I>), ...);
}

inline void install_spies() {
  install_workers(std::make_integer_sequence<int, std::size(kWorkers)>{});
  install_pickers(std::make_integer_sequence<int, std::size(kPickers)>{});
  m68k_set_double(0x049B22, on_screen_spy);
  m68k_set_double(0x047A10, status_spy);
  m68k_set_double(0x04A158, npc_move_spy);
  m68k_set_double(0x04A414, fixed_move_spy);
}

inline u32 entry_addr(u32 n) { return FieldObjectsJmpTbl + 4 * n; }

// Runs the entry as the runner calls it: A4 = the slot, A0 = the table,
// D0.w = the type offset.
inline void run_entry(u32 n, u32 s) {
  A4 = s;
  A0 = FieldObjectsJmpTbl;
  D0 = 4 * n;
  D7 = 0xD7D7D7D7;
  PUSH32(kReturn);
  m68k_call(entry_addr(n));
}

}  // namespace os
