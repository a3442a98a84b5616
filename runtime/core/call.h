// Transfers of control that do not go straight from one native routine to
// another: computed calls and jumps, returns to an unexpected address, code
// the game wrote into RAM, exceptions, interrupts, and the fatal stop.
#pragma once

#include "runtime/core/routine_index.h"
#include "runtime/core/routine_table.h"
#include "runtime/core/types.h"

// The routine whose table address equals addr (24 bits), or null.
m68k_func* m68k_lookup(u32 addr);

// What m68k_call does with an address that starts no routine: code in RAM
// (following one level of an absolute JMP the game wrote there) is run;
// anything else is fatal.
u32 m68k_call_other(u32 addr);

// A JMP to a computed address: a routine, or code in RAM. The routine's
// lookup is inline, as computed calls are frequent.
inline u32 m68k_call(u32 addr) {
  if (m68k_func* fn = routine_index.find(addr)) return fn();
  return m68k_call_other(addr);
}

// Interprets the few instruction forms the game writes into RAM, from addr
// until a return; returns the popped return address (or what a routine
// reached by a jump returns).
u32 m68k_run_ram(u32 addr);

// A callee returned with the stack in place but to `actual` instead of the
// pushed `expected`. Runs the routine at `actual` in place of the rest of
// the caller and returns 1; otherwise warns once and returns 0.
int m68k_resume(u32 actual, u32 expected);
// Forgets that the warning was given, so the next such return warns again.
void m68k_resume_forget_warning();

// Raises exception `vector` with `pc` stacked and runs its handler.
u32 m68k_exception(u32 vector, u32 pc);

// Raises an autovectored interrupt; does nothing when masked (levels 1-6).
u32 m68k_interrupt(u32 level, u32 pc);

// Formats the diagnostic report and stops through the fatal path.
[[noreturn]] void m68k_fatal(const char* message, u32 address, u32 value);

// The fatal path: receives the formatted report, must not return. The shell
// installs one that writes the crash report, tells the user, saves the
// battery memory and exits with status 1. Until then the report goes to
// standard error and the program exits with status 1.
using m68k_fatal_handler = void (*)(const char* report);
void m68k_set_fatal_handler(m68k_fatal_handler handler);
// The handler in place (the built-in one when none was set); for tests
// that check none was left behind.
m68k_fatal_handler m68k_get_fatal_handler();

// What a routine that has not been written yet runs: a fatal stop naming
// it, unless a test registered a double for that address.
u32 m68k_standin(u32 addr, const char* label);

// Test doubles: a routine (written or not) whose address has a double runs
// the double instead. True while any double is registered.
extern bool m68k_doubles_active;
void m68k_set_double(u32 addr, m68k_func* fn);
void m68k_clear_doubles();
// The double registered for addr, or null.
m68k_func* m68k_double_for(u32 addr);
