// The machine kit's bodies that many tests call, built once rather than in
// every test.
#include "tests/kit/machine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kit {

void reset_machine(u32 stack) {
  std::memset(m68k_ram, 0, sizeof m68k_ram);
  m68k = M68kState{};
  m68k.S = 1;
  m68k.IPL = 7;
  m68k.A[7] = stack;
  m68k_last_ret = 0;
  m68k_clear_doubles();
}

void expect_regs_kept(const M68kState& before, const std::string& changed) {
  auto named = [&](const char* r) { return changed.find(r) != std::string::npos; };
  static const char* dn[8] = {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7"};
  static const char* an[8] = {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7"};
  for (int i = 0; i < 8; i++) {
    if (!named(dn[i])) {
      EXPECT_EQ(m68k.D[i], before.D[i]) << dn[i] << " changed";
    }
    if (!named(an[i])) {
      EXPECT_EQ(m68k.A[i], before.A[i]) << an[i] << " changed";
    }
  }
}

void call_routine(m68k_func* fn, u32 ret) {
  u32 sp = m68k.A[7];
  PUSH32(ret);
  fn();
  EXPECT_EQ(m68k.A[7], sp) << "the routine left the stack unbalanced";
  EXPECT_EQ(m68k_last_ret, ret) << "the routine returned elsewhere";
}

}  // namespace kit
