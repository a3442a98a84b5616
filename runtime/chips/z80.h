// The sound processor: a Z80 stepped one clock (T-state) at a time.
//
// The CPU reaches memory and I/O only through a 64-bit pin mask. Every call
// of z80_tick advances exactly one clock and returns the pins; the caller
// looks at them and serves the request before the next tick:
//
//   MREQ|RD (with M1 on an opcode fetch)  put the byte at the address on the
//                                         data bits
//   MREQ|WR                               store the data bits at the address
//   IORQ|RD                               put the port's byte on the data bits
//   IORQ|WR                               take the data bits for the port
//   IORQ|M1                               interrupt acknowledge: put the
//                                         interrupting device's byte on the
//                                         data bits
//
// A request stays on the pins for exactly one tick, so serving every tick
// that shows one performs each bus access once. The caller sets or clears
// INT before each tick; it is level-triggered and sampled at the end of
// every instruction.
#pragma once

#include <type_traits>

#include "runtime/core/types.h"

// ---- pin mask -------------------------------------------------------------

inline constexpr u64 Z80_A_MASK = 0xFFFFull;  // address bus, bits 0-15
inline constexpr int Z80_D_SHIFT = 16;
inline constexpr u64 Z80_D_MASK = 0xFFull << Z80_D_SHIFT;  // data bus, bits 16-23
inline constexpr u64 Z80_M1 = 1ull << 24;    // opcode fetch or interrupt acknowledge
inline constexpr u64 Z80_MREQ = 1ull << 25;  // memory request
inline constexpr u64 Z80_IORQ = 1ull << 26;  // I/O request or interrupt acknowledge
inline constexpr u64 Z80_RD = 1ull << 27;
inline constexpr u64 Z80_WR = 1ull << 28;
inline constexpr u64 Z80_INT = 1ull << 30;  // input: interrupt request
inline constexpr u64 Z80_CTRL_MASK = Z80_M1 | Z80_MREQ | Z80_IORQ | Z80_RD | Z80_WR;

inline constexpr u16 z80_addr(u64 pins) { return (u16)(pins & Z80_A_MASK); }
inline constexpr u8 z80_data(u64 pins) { return (u8)(pins >> Z80_D_SHIFT); }
inline constexpr u64 z80_set_addr(u64 pins, u16 addr) { return (pins & ~Z80_A_MASK) | addr; }
inline constexpr u64 z80_set_data(u64 pins, u8 data) {
  return (pins & ~Z80_D_MASK) | ((u64)data << Z80_D_SHIFT);
}

// ---- CPU record -----------------------------------------------------------

// Places of the 8-bit registers in z80_t::reg. The pairs are stored high
// byte first, so pair n is reg[2n], reg[2n + 1].
enum : u8 {
  Z80_REG_B, Z80_REG_C, Z80_REG_D, Z80_REG_E, Z80_REG_H, Z80_REG_L, Z80_REG_A, Z80_REG_F,
  Z80_REG_IXH, Z80_REG_IXL, Z80_REG_IYH, Z80_REG_IYL, Z80_REG_SPH, Z80_REG_SPL,
  Z80_REG_COUNT = 16  // two spare bytes: a sink for results that no register takes
};
enum : u8 { Z80_BC, Z80_DE, Z80_HL, Z80_AF, Z80_IX, Z80_IY, Z80_SP };

// Flag bits of F. X and Y are the undocumented copies of bits 3 and 5.
enum : u8 {
  Z80_CF = 0x01, Z80_NF = 0x02, Z80_PF = 0x04, Z80_XF = 0x08,
  Z80_HF = 0x10, Z80_YF = 0x20, Z80_ZF = 0x40, Z80_SF = 0x80
};

// The whole CPU state: plain bytes and words, copied byte for byte into
// snapshots.
struct z80_t {
  u8 reg[Z80_REG_COUNT];          // B C D E H L A F IXH IXL IYH IYL SPH SPL
  u16 pc;
  u16 wz;                         // internal address latch (MEMPTR)
  u16 af2, bc2, de2, hl2;         // the alternate set
  u8 i, r;                        // interrupt vector base, refresh counter
  u8 im;                          // interrupt mode 0-2
  u8 iff1, iff2;
  u8 ei;      // 1 right after EI: no interrupt before the next instruction ends
  u8 halted;  // 1 between HALT and the interrupt that ends it
  u8 q;       // F as the current instruction set it, 0 if it left F alone
  u8 qprev;   // the same for the previous instruction (SCF and CCF read it)

  // Decoder state.
  u16 step;  // index of the next micro-step
  u16 tmp;   // 16-bit operand latch
  u8 op;     // opcode being executed
  u8 dat;    // 8-bit operand latch
  u8 hlx;    // 0: HL, 1: IX, 2: IY stand for HL in this instruction
};
static_assert(std::is_trivially_copyable_v<z80_t>, "snapshots copy the record byte for byte");

// Clears the CPU to its power-on state (AF and SP 0xFFFF, everything else 0)
// and returns the pin mask to pass to the first tick.
u64 z80_init(z80_t* cpu);

// The RESET line: PC, I and R to 0, interrupts disabled in mode 0, HALT
// left; the other registers keep their values. Returns the pin mask to
// pass to the next tick (no request on it).
u64 z80_reset(z80_t* cpu);

// Advances one clock cycle. `pins` carries INT and the data the caller put
// there for the previous tick's request; the result carries this tick's
// request, if any.
u64 z80_tick(z80_t* cpu, u64 pins);

// True when the CPU has just ended an instruction (or an idle cycle of
// HALT): the next tick starts an opcode fetch or an interrupt acknowledge.
bool z80_between_instructions(const z80_t* cpu);

// ---- running many clocks at once ------------------------------------------

// The address space z80_run serves the CPU's requests from. Memory below
// ram_end is ram[addr & ram_mask], read and written in place; the rest of
// memory and all I/O go through the functions (a missing read or
// acknowledge answers 0xFF, a missing write does nothing). Each function is
// told the clock of its request: the clocks the z80_run call has run, the
// requesting one included.
struct z80_bus {
  u8* ram;
  u32 ram_end;  // 0 - 0x10000
  u16 ram_mask;
  void* ctx;
  u8 (*read)(void* ctx, u16 addr, u32 clock);
  void (*write)(void* ctx, u16 addr, u8 value, u32 clock);
  u8 (*io_read)(void* ctx, u16 port, u32 clock);
  void (*io_write)(void* ctx, u16 port, u8 value, u32 clock);
  u8 (*acknowledge)(void* ctx, u32 clock);
};

// Advances `ticks` clocks with INT as given in `pins`, exactly as that many
// z80_tick calls whose requests are served from `bus` right after each
// tick, and returns the pins after the last one. Whole instructions run as
// straight code. A loop the CPU goes round without effect (it comes back
// to an instruction in the same state, the refresh counter aside, having
// only read RAM and never the refresh counter) can only go on the same way
// until the call ends, so its rounds are skipped; `skipped` (may be null)
// receives their clocks.
u64 z80_run(z80_t* cpu, u64 pins, u32 ticks, const z80_bus& bus, u32* skipped = nullptr);

inline u16 z80_pair(const z80_t* cpu, int pair) {
  return (u16)(cpu->reg[2 * pair] << 8 | cpu->reg[2 * pair + 1]);
}
inline void z80_set_pair(z80_t* cpu, int pair, u16 v) {
  cpu->reg[2 * pair] = (u8)(v >> 8);
  cpu->reg[2 * pair + 1] = (u8)v;
}
