// What every recompiled routine is written with. See
// docs/writing-routines.md for how each 68000 instruction maps to code.
#pragma once

#include "runtime/core/call.h"
#include "runtime/core/m68k.h"
#include "runtime/core/types.h"

// ---- defining routines --------------------------------------------------
// The generator (tools/gen_routines.py) collects these lines into the
// routine table and into the declarations each game source is compiled
// with; write each at the start of a line.

// A routine at a fixed 68000 address (six upper-case hex digits). A test can
// put a double in its place (m68k_set_double); in normal running the check
// is one branch that is never taken. The body has its own address at hand
// as SELF (see below).
#define ORBT_ROUTINE(addr, label)                                       \
  static u32 orbt_body_##addr(u32 orbt_self);                           \
  u32 F_##addr() {                                                      \
    if (__builtin_expect(m68k_doubles_active, 0)) {                     \
      if (m68k_func* orbt_double_ = m68k_double_for(0x##addr)) return orbt_double_(); \
    }                                                                   \
    return orbt_body_##addr(0x##addr);                                  \
  }                                                                     \
  static u32 orbt_body_##addr([[maybe_unused]] u32 orbt_self)

// A routine of another part of the game that is not written yet: stops
// through the fatal path naming it (tests may register a double).
#define ORBT_STANDIN(addr, label) \
  u32 F_##addr() { return m68k_standin(0x##addr, #label); }

// A routine reached only through a cartridge table whose address no source
// gives: the table entry is read when the cartridge is attached, and that
// address is the body's SELF. kind: LONG (long pointers), WORD_OFFSET
// (signed words from the table) or OFFSET_LIST (entry index & 0xFF of the
// long-pointer list that word index >> 8 of the table leads to).
#define ORBT_ROUTINE_VIA(label, table, index, kind)                     \
  u32 orbt_via_addr_##label = 0;                                        \
  static u32 orbt_body_V_##label(u32 orbt_self);                        \
  u32 V_##label() {                                                     \
    if (__builtin_expect(m68k_doubles_active, 0)) {                     \
      if (m68k_func* orbt_double_ = m68k_double_for(orbt_via_addr_##label)) return orbt_double_(); \
    }                                                                   \
    return orbt_body_V_##label(orbt_via_addr_##label);                  \
  }                                                                     \
  static u32 orbt_body_V_##label([[maybe_unused]] u32 orbt_self)

// A routine that other routines call directly (JSR) but whose own address no
// source gives, so it has no table entry: a plain native routine named by
// its label. `owner` (six hex digits) is the routine whose code it belongs
// to; that is its SELF, so its calls and fatal reports name the owner.
#define ORBT_LOCAL_ROUTINE(label, owner)                                \
  static u32 orbt_body_##label(u32 orbt_self);                          \
  u32 label() { return orbt_body_##label(0x##owner); }                  \
  static u32 orbt_body_##label([[maybe_unused]] u32 orbt_self)

// ---- who is calling ----------------------------------------------------------
// SELF: the 68000 address of the routine whose body this is (for fatal
// reports and return addresses). A plain function that makes calls for a
// routine takes the routine as its first parameter, declared ORBT_CALLER, and
// is passed SELF; inside it SELF and RA_SELF then name that routine.
#define SELF orbt_self
#define ORBT_CALLER u32 orbt_self

// ---- return addresses -----------------------------------------------------
// A call pushes the address of the instruction after it. Where the game
// depends on that address (routines that return past their call or replace
// their return address) use the real one. Elsewhere push RA_SELF: the
// calling routine's own address with bit 0 set. It never equals a real
// return address or a routine start, so the protocol's checks still work,
// and a stray jump to it is reported as a bad call inside the caller.
constexpr u32 RA_IN(u32 caller) { return caller | 1; }
#define RA_SELF RA_IN(orbt_self)

// ---- the call protocol -------------------------------------------------------
// JSR/BSR to a fixed routine: JSR(F_0012A4, ret);
// JSR/BSR to a computed address: JSR_TO(m68k.A[0], ret);
// The macros return from the calling routine at once when the callee left
// the 68000 stack elsewhere (it dropped its return address) or returned to a
// replaced address that started another routine.
#define ORBT_CALL_PROTOCOL_(invoke, ret)                                           \
  do {                                                                            \
    u32 orbt_sp_ = m68k.A[7];                                                     \
    u32 orbt_ra_ = (ret);                                                         \
    PUSH32(orbt_ra_);                                                             \
    u32 orbt_r_ = invoke;                                                         \
    if (m68k.A[7] != orbt_sp_) return orbt_r_;                                    \
    if (m68k_last_ret != orbt_ra_ && m68k_resume(m68k_last_ret, orbt_ra_)) return 1; \
  } while (0)

#define JSR(fn, ret) ORBT_CALL_PROTOCOL_(fn(), ret)
#define JSR_TO(target, ret) ORBT_CALL_PROTOCOL_(m68k_call(target), ret)

// TRAP #n with the address of the next instruction.
#define TRAP(n, next_pc)                                   \
  do {                                                     \
    u32 orbt_sp_ = m68k.A[7];                              \
    u32 orbt_r_ = m68k_exception(32 + (n), (next_pc));     \
    if (m68k.A[7] != orbt_sp_) return orbt_r_;             \
  } while (0)

// DIVU.W with the zero-divide exception: DIVU(m68k.D[0], src, pc);
#define DIVU(reg, divisor, pc)                                 \
  do {                                                         \
    if (!m68k_divu(&(reg), (divisor))) {                       \
      u32 orbt_sp_ = m68k.A[7];                                \
      u32 orbt_r_ = m68k_exception(5, (pc));                   \
      if (m68k.A[7] != orbt_sp_) return orbt_r_;               \
    }                                                          \
  } while (0)

// ---- register shorthands -----------------------------------------------------
#define D0 m68k.D[0]
#define D1 m68k.D[1]
#define D2 m68k.D[2]
#define D3 m68k.D[3]
#define D4 m68k.D[4]
#define D5 m68k.D[5]
#define D6 m68k.D[6]
#define D7 m68k.D[7]
#define A0 m68k.A[0]
#define A1 m68k.A[1]
#define A2 m68k.A[2]
#define A3 m68k.A[3]
#define A4 m68k.A[4]
#define A5 m68k.A[5]
#define A6 m68k.A[6]
#define A7 m68k.A[7]

// Byte and word writes to a data register keep its upper bits.
inline void setb(u32& reg, u32 v) { reg = (reg & 0xFFFFFF00u) | (v & 0xFF); }
inline void setw(u32& reg, u32 v) { reg = (reg & 0xFFFF0000u) | (v & 0xFFFF); }
inline u32 sx8(u32 v) { return (u32)(s32)(s8)v; }
inline u32 sx16(u32 v) { return (u32)(s32)(s16)v; }

// ---- flags of the operations routines perform inline -------------------------
// The sized arithmetic helpers and the MOVE flags (flags_move8/16/32) are in
// m68k.h.

// BTST/BSET/BCLR/BCHG set only Z, from the bit before the change.
inline void flags_btst(u32 v, u32 bit) { m68k.Z = ((v >> bit) & 1) == 0; }

// ---- conditions (Bcc, Scc, DBcc) ----------------------------------------------
inline bool cc_hi() { return !m68k.C && !m68k.Z; }
inline bool cc_ls() { return m68k.C || m68k.Z; }
inline bool cc_ge() { return m68k.N == m68k.V; }
inline bool cc_lt() { return m68k.N != m68k.V; }
inline bool cc_gt() { return !m68k.Z && m68k.N == m68k.V; }
inline bool cc_le() { return m68k.Z || m68k.N != m68k.V; }

// DBRA/DBF: decrements the low word; true while the loop goes on (the word
// did not pass below 0). Flags are unchanged.
inline bool DBF(u32& reg) {
  u32 w = (reg - 1) & 0xFFFF;
  reg = (reg & 0xFFFF0000u) | w;
  return w != 0xFFFF;
}

// ---- MOVEM with the stack ---------------------------------------------------------
// list: bit 0 = D0 ... bit 7 = D7, bit 8 = A0 ... bit 15 = A7 (the order of
// the (An)+ form). movem.l list,-(sp) stores the lowest register at the
// lowest address, as the 68000 does.
inline void movem_push_l(u16 list) {
  for (int i = 15; i >= 0; i--) {
    if (list & (1u << i)) PUSH32(i < 8 ? m68k.D[i] : m68k.A[i - 8]);
  }
}

inline void movem_pop_l(u16 list) {
  for (int i = 0; i < 16; i++) {
    if (!(list & (1u << i))) continue;
    u32 v = POP32();
    if (i < 8)
      m68k.D[i] = v;
    else
      m68k.A[i - 8] = v;
  }
}
