// Computed transfers, RAM code, exceptions and interrupts.
#include "runtime/core/call.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/core/diag.h"
#include "runtime/core/log.h"
#include "runtime/core/m68k.h"

namespace {

char fatal_report[8192];
int unexpected_returns;

void default_fatal(const char* report) {
  std::fputs(report, stderr);
  std::exit(1);
}
m68k_fatal_handler fatal_handler = default_fatal;

// Doubles are for tests; a fixture that needs more than this is a test
// fault and stops loudly rather than losing a double.
constexpr int kMaxDoubles = 256;
struct Double {
  u32 addr;
  m68k_func* fn;
};
Double doubles[kMaxDoubles];
int double_count;

constexpr u32 kRamCodeBudget = 4096;

bool condition_holds(u32 cond) {
  const M68kState& r = m68k;
  switch (cond) {
    case 0x0: return true;                       // BRA
    case 0x2: return !r.C && !r.Z;               // HI
    case 0x3: return r.C || r.Z;                 // LS
    case 0x4: return !r.C;                       // CC
    case 0x5: return r.C;                        // CS
    case 0x6: return !r.Z;                       // NE
    case 0x7: return r.Z;                        // EQ
    case 0x8: return !r.V;                       // VC
    case 0x9: return r.V;                        // VS
    case 0xA: return !r.N;                       // PL
    case 0xB: return r.N;                        // MI
    case 0xC: return r.N == r.V;                 // GE
    case 0xD: return r.N != r.V;                 // LT
    case 0xE: return !r.Z && r.N == r.V;         // GT
    case 0xF: return r.Z || r.N != r.V;          // LE
  }
  return false;
}

u32 abs_w(u32 word) { return (u32)(s32)(s16)word & M68K_ADDR_MASK; }

}  // namespace

m68k_func* m68k_lookup(u32 addr) { return routine_index.find(addr); }

u32 m68k_call_other(u32 addr) {
  u32 a = addr & M68K_ADDR_MASK;
  if (!m68k_is_ram(a)) m68k_fatal("call to an address that is not a recompiled function", a, 0);
  if (rd16(a) == 0x4EF9) {
    u32 t = rd32(a + 2) & M68K_ADDR_MASK;
    if (m68k_func* fn = m68k_lookup(t)) return fn();
    if (m68k_is_ram(t)) return m68k_run_ram(t);
    m68k_fatal("call to an address that is not a recompiled function", a, 0);
  }
  return m68k_run_ram(a);
}

u32 m68k_run_ram(u32 addr) {
  u32 pc = addr & M68K_ADDR_MASK;
  u32 budget = kRamCodeBudget;
  for (;;) {
    u32 op = rd16(pc);
    if (op == 0x4E71) {  // NOP
      pc += 2;
    } else if (op == 0x4E75) {
      return RTS();
    } else if (op == 0x4E73) {
      return RTE();
    } else if (op == 0x23FC || op == 0x21FC) {  // MOVE.L #imm, abs.L / abs.W
      u32 imm = rd32(pc + 2);
      u32 dst = op == 0x23FC ? rd32(pc + 6) & M68K_ADDR_MASK : abs_w(rd16(pc + 6));
      wr32(dst, imm);
      flags_move32(imm);
      pc += op == 0x23FC ? 10 : 8;
    } else if (op == 0x33FC || op == 0x31FC) {  // MOVE.W #imm, abs.L / abs.W
      u32 imm = rd16(pc + 2);
      u32 dst = op == 0x33FC ? rd32(pc + 4) & M68K_ADDR_MASK : abs_w(rd16(pc + 4));
      wr16(dst, (u16)imm);
      flags_move16(imm);
      pc += op == 0x33FC ? 8 : 6;
    } else if ((op & 0xF1FF) == 0x20BC) {  // MOVE.L #imm, (An)
      u32 imm = rd32(pc + 2);
      wr32(m68k.A[(op >> 9) & 7], imm);
      flags_move32(imm);
      pc += 6;
    } else if ((op & 0xF1FF) == 0x30BC) {  // MOVE.W #imm, (An)
      u32 imm = rd16(pc + 2);
      wr16(m68k.A[(op >> 9) & 7], (u16)imm);
      flags_move16(imm);
      pc += 4;
    } else if (op == 0x0679 || op == 0x0479) {  // ADDI.W / SUBI.W #imm, abs.L
      u32 imm = rd16(pc + 2);
      u32 dst = rd32(pc + 4) & M68K_ADDR_MASK;
      u32 v = rd16(dst);
      wr16(dst, (u16)(op == 0x0679 ? ADD16(v, imm) : SUB16(v, imm)));
      pc += 8;
    } else if ((op & 0xF1FF) == 0x5079 || (op & 0xF1FF) == 0x5179) {  // ADDQ/SUBQ.W #q, abs.L
      u32 q = (op >> 9) & 7;
      if (q == 0) q = 8;
      u32 dst = rd32(pc + 2) & M68K_ADDR_MASK;
      u32 v = rd16(dst);
      wr16(dst, (u16)((op & 0x0100) ? SUB16(v, q) : ADD16(v, q)));
      pc += 6;
    } else if ((op & 0xF000) == 0x6000 && (op & 0x0F00) != 0x0100) {  // BRA, Bcc
      u32 disp8 = op & 0xFF;
      s32 disp = disp8 ? (s32)(s8)disp8 : (s32)(s16)rd16(pc + 2);
      u32 len = disp8 ? 2 : 4;
      if (condition_holds((op >> 8) & 0xF))
        pc = (pc + 2 + (u32)disp) & M68K_ADDR_MASK;
      else
        pc += len;
    } else if (op == 0x4EF9) {  // JMP abs.L
      u32 t = rd32(pc + 2) & M68K_ADDR_MASK;
      if (m68k_func* fn = m68k_lookup(t)) return fn();
      pc = t;
    } else {
      m68k_fatal("an instruction in code the game wrote to RAM that the port can't run", pc, op);
    }
    pc &= M68K_ADDR_MASK;
    if (--budget == 0) m68k_fatal("code the game wrote to RAM ran too long", pc, 0);
  }
}

void m68k_resume_forget_warning() { unexpected_returns = 0; }

int m68k_resume(u32 actual, u32 expected) {
  if (m68k_func* fn = m68k_lookup(actual)) {
    fn();
    return 1;
  }
  if (unexpected_returns++ == 0) {
    std::fprintf(stderr,
                 "returned to $%06X instead of $%06X, which is not a recompiled function; "
                 "continuing after the call\n",
                 actual, expected);
    orbt_log("core: returned to $%06x instead of $%06x, which is not a recompiled function; "
             "continuing after the call",
             actual, expected);
  }
  return 0;
}

namespace {

// Enters supervisor state and stacks the short frame: pc, then the status
// word composed before the switch.
void stack_exception_frame(u32 pc) {
  u16 sr = GET_SR();
  if (!m68k.S) {
    u32 t = m68k.A[7];
    m68k.A[7] = m68k.other_sp;
    m68k.other_sp = t;
    m68k.S = 1;
  }
  m68k.T = 0;
  PUSH32(pc);
  m68k.A[7] -= 2;
  wr16(m68k.A[7], sr);
}

}  // namespace

u32 m68k_exception(u32 vector, u32 pc) {
  stack_exception_frame(pc);
  return m68k_call(rd32(vector * 4));
}

u32 m68k_interrupt(u32 level, u32 pc) {
  if (level <= 6 && m68k.IPL >= level) return 0;
  stack_exception_frame(pc);
  m68k.IPL = (u8)level;
  return m68k_call(rd32(0x60 + 4 * level));
}

void m68k_fatal(const char* message, u32 address, u32 value) {
  diag_report(fatal_report, sizeof fatal_report, message, address, value);
  fatal_handler(fatal_report);
  // A handler must not return; make sure the program stops anyway.
  std::abort();
}

void m68k_set_fatal_handler(m68k_fatal_handler handler) {
  fatal_handler = handler ? handler : default_fatal;
}

m68k_fatal_handler m68k_get_fatal_handler() { return fatal_handler; }

bool m68k_doubles_active;

m68k_func* m68k_double_for(u32 addr) {
  for (int i = 0; i < double_count; i++)
    if (doubles[i].addr == addr) return doubles[i].fn;
  return nullptr;
}

u32 m68k_standin(u32 addr, const char* label) {
  if (m68k_func* fn = m68k_double_for(addr)) return fn();
  char msg[160];
  std::snprintf(msg, sizeof msg, "the routine %s is not part of this build yet", label);
  m68k_fatal(msg, addr, 0);
}

void m68k_set_double(u32 addr, m68k_func* fn) {
  for (int i = 0; i < double_count; i++) {
    if (doubles[i].addr == addr) {
      doubles[i].fn = fn;
      return;
    }
  }
  if (double_count == kMaxDoubles) {
    std::fprintf(stderr, "more than %d test doubles set (the last at 0x%06X)\n", kMaxDoubles,
                 (unsigned)addr);
    std::abort();
  }
  doubles[double_count++] = Double{addr, fn};
  m68k_doubles_active = double_count > 0;
}

void m68k_clear_doubles() {
  double_count = 0;
  m68k_doubles_active = false;
}
