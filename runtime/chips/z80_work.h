// The Z80's registers by opcode field, and the work of its instructions on
// registers and flags (z80_work.cpp), which the clock hands over to so that
// its own per-clock dispatch makes no calls. Internal to the Z80.
#pragma once

#include "runtime/chips/z80.h"

inline constexpr u8 Z80_XYF = Z80_XF | Z80_YF;

// Where the register codes of an opcode live in reg[]: 0-7 are
// B C D E H L (HL) A; under DD and FD, H and L are the halves of IX or IY
// (row 1 and 2). Code 6 is the memory operand and points at the spare byte.
inline constexpr u8 Z80_SPARE = Z80_REG_COUNT - 1;
inline constexpr u8 Z80_R8[3][8] = {
    {Z80_REG_B, Z80_REG_C, Z80_REG_D, Z80_REG_E, Z80_REG_H, Z80_REG_L, Z80_SPARE, Z80_REG_A},
    {Z80_REG_B, Z80_REG_C, Z80_REG_D, Z80_REG_E, Z80_REG_IXH, Z80_REG_IXL, Z80_SPARE, Z80_REG_A},
    {Z80_REG_B, Z80_REG_C, Z80_REG_D, Z80_REG_E, Z80_REG_IYH, Z80_REG_IYL, Z80_SPARE, Z80_REG_A},
};
// Pair codes: rp (BC DE HL SP) and rp2 (BC DE HL AF), HL taken by IX or IY.
inline constexpr u8 Z80_RP[3][4] = {{Z80_BC, Z80_DE, Z80_HL, Z80_SP},
                                    {Z80_BC, Z80_DE, Z80_IX, Z80_SP},
                                    {Z80_BC, Z80_DE, Z80_IY, Z80_SP}};
inline constexpr u8 Z80_RP2[3][4] = {{Z80_BC, Z80_DE, Z80_HL, Z80_AF},
                                     {Z80_BC, Z80_DE, Z80_IX, Z80_AF},
                                     {Z80_BC, Z80_DE, Z80_IY, Z80_AF}};

// Opcode fields: y = bits 3-5, z = bits 0-2, p = bits 4-5.
inline int z80_op_y(const z80_t* c) { return (c->op >> 3) & 7; }
inline int z80_op_z(const z80_t* c) { return c->op & 7; }
inline int z80_op_p(const z80_t* c) { return (c->op >> 4) & 3; }

// Register by code, HL's halves standing for IX/IY under a prefix...
inline u8& z80_r8(z80_t* c, int code) { return c->reg[Z80_R8[c->hlx][code]]; }
// ...and always the plain register (the other operand of (IX+d) forms).
inline u8& z80_r8_plain(z80_t* c, int code) { return c->reg[Z80_R8[0][code]]; }

inline int z80_rp_of(const z80_t* c) { return Z80_RP[c->hlx][z80_op_p(c)]; }
inline int z80_rp2_of(const z80_t* c) { return Z80_RP2[c->hlx][z80_op_p(c)]; }
inline int z80_hl_of(const z80_t* c) { return Z80_RP[c->hlx][2]; }
inline u16 z80_sp(const z80_t* c) { return z80_pair(c, Z80_SP); }
inline void z80_set_sp(z80_t* c, u16 v) { z80_set_pair(c, Z80_SP, v); }

// Every instruction that changes F goes through here, which also keeps Q.
inline void z80_set_f(z80_t* c, u8 f) {
  c->reg[Z80_REG_F] = f;
  c->q = f;
}

// Condition codes NZ Z NC C PO PE P M.
inline bool z80_cond(const z80_t* c, int cc) {
  static constexpr u8 flag[4] = {Z80_ZF, Z80_CF, Z80_PF, Z80_SF};
  const bool set = (c->reg[Z80_REG_F] & flag[cc >> 1]) != 0;
  return (cc & 1) ? set : !set;
}

// ---- instruction work (z80_work.cpp) ------------------------------------------

// Executes the step just taken from the table (c->step - 1), one that
// works on registers and flags only (ALU, shifts, BIT, exchanges, 16-bit
// arithmetic, the block instructions' updates), and returns the pins with
// no request.
u64 z80_work(z80_t* c, u64 pins);
