// The Z80's registers by opcode field, and the work of its instructions on
// registers and flags, which the clock hands over to. Internal to the Z80.
#pragma once

#include "runtime/chips/z80.h"
#include "runtime/chips/z80_steps.h"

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

// ---- instruction work ---------------------------------------------------------
// The work of the Z80's instructions on registers and flags. The flag
// rules, the documented ones and those of bits 3 and 5, follow the
// published descriptions of the real chip: bits 3 and 5 copy the result
// (the operand for CP, the high byte of WZ for BIT on memory, the high
// byte of PC while a block instruction repeats), and SCF/CCF take them
// from A ORed with F unless the previous instruction set F itself.

namespace z80_work_impl {

struct flag_tables {
  u8 sz[256];   // S, Z, Y, X of a result byte
  u8 szp[256];  // the same with P set for even parity
};

constexpr flag_tables make_flag_tables() {
  flag_tables t{};
  for (int v = 0; v < 256; v++) {
    u8 f = (u8)(v & (Z80_SF | Z80_YF | Z80_XF));
    if (v == 0) f |= Z80_ZF;
    int ones = 0;
    for (int b = 0; b < 8; b++) ones += (v >> b) & 1;
    t.sz[v] = f;
    t.szp[v] = (u8)(f | ((ones & 1) ? 0 : Z80_PF));
  }
  return t;
}
inline constexpr flag_tables FT = make_flag_tables();

inline u8& A(z80_t* c) { return c->reg[Z80_REG_A]; }
inline u8& F(z80_t* c) { return c->reg[Z80_REG_F]; }

inline u8 add8(z80_t* c, u8 a, u8 v, u8 carry) {
  const u32 r = (u32)a + v + carry;
  z80_set_f(c, (u8)(FT.sz[r & 0xFF] | ((a ^ v ^ r) & Z80_HF) |
                    (((a ^ r) & (v ^ r) & 0x80) >> 5) | (r >> 8)));
  return (u8)r;
}

inline u8 sub8(z80_t* c, u8 a, u8 v, u8 carry) {
  const u32 r = (u32)a - v - carry;
  z80_set_f(c, (u8)(FT.sz[r & 0xFF] | Z80_NF | ((a ^ v ^ r) & Z80_HF) |
                    (((a ^ v) & (a ^ r) & 0x80) >> 5) | ((r >> 8) & Z80_CF)));
  return (u8)r;
}

// RLC RRC RL RR SLA SRA SLL SRL by kind.
inline u8 rotate(z80_t* c, int kind, u8 v) {
  u8 r, carry;
  const u8 cin = F(c) & Z80_CF;
  switch (kind) {
    case 0: carry = v >> 7; r = (u8)(v << 1 | carry); break;
    case 1: carry = v & 1; r = (u8)(v >> 1 | carry << 7); break;
    case 2: carry = v >> 7; r = (u8)(v << 1 | cin); break;
    case 3: carry = v & 1; r = (u8)(v >> 1 | cin << 7); break;
    case 4: carry = v >> 7; r = (u8)(v << 1); break;
    case 5: carry = v & 1; r = (u8)(v >> 1 | (v & 0x80)); break;
    case 6: carry = v >> 7; r = (u8)(v << 1 | 1); break;
    default: carry = v & 1; r = (u8)(v >> 1); break;
  }
  z80_set_f(c, FT.szp[r] | carry);
  return r;
}

inline int block_step(const z80_t* c) { return (c->op & 0x08) ? -1 : 1; }
inline bool block_repeats(const z80_t* c) { return (c->op & 0x10) != 0; }

// Repeating: back to the instruction's first byte for five more clocks,
// WZ = PC + 1, X and Y from the high byte of PC. Not repeating: the
// instruction ends on the next clock.
inline u8 block_again(z80_t* c, bool again, u8 f) {
  if (!again) {
    c->step = Z80_STEP_LAST;
    return f;
  }
  c->pc = (u16)(c->pc - 2);
  c->wz = (u16)(c->pc + 1);
  return (u8)((f & ~Z80_XYF) | ((c->pc >> 8) & Z80_XYF));
}

// Flags of INI/IND/OUTI/OUTD from the byte moved and k, that byte plus
// C +- 1 (input) or plus L after the step (output); the repeating forms
// then change P and H by the next value of B.
inline void block_io_flags(z80_t* c, u32 k) {
  const u8 b = c->reg[Z80_REG_B], m = c->dat;
  u8 f = (u8)(FT.sz[b] | ((m & 0x80) ? Z80_NF : 0) | (k > 0xFF ? Z80_HF | Z80_CF : 0) |
              (FT.szp[(k & 7) ^ b] & Z80_PF));
  const bool again = block_repeats(c) && b != 0;
  f = block_again(c, again, f);
  if (again) {
    u8 probe;
    if (f & Z80_CF) {
      if (m & 0x80) {
        probe = (u8)((b - 1) & 7);
        f = (u8)((f & ~Z80_HF) | ((b & 0x0F) == 0x00 ? Z80_HF : 0));
      } else {
        probe = (u8)((b + 1) & 7);
        f = (u8)((f & ~Z80_HF) | ((b & 0x0F) == 0x0F ? Z80_HF : 0));
      }
    } else {
      probe = b & 7;
    }
    f ^= (u8)((FT.szp[probe] & Z80_PF) ^ Z80_PF);  // P flips when probe has odd parity
  }
  z80_set_f(c, f);
}

inline void alu(z80_t* c, u8 v) {
  u8& a = A(c);
  const u8 carry = F(c) & Z80_CF;
  switch (z80_op_y(c)) {
    case 0: a = add8(c, a, v, 0); break;
    case 1: a = add8(c, a, v, carry); break;
    case 2: a = sub8(c, a, v, 0); break;
    case 3: a = sub8(c, a, v, carry); break;
    case 4: a &= v; z80_set_f(c, FT.szp[a] | Z80_HF); break;
    case 5: a ^= v; z80_set_f(c, FT.szp[a]); break;
    case 6: a |= v; z80_set_f(c, FT.szp[a]); break;
    default:  // CP: X and Y come from the operand
      sub8(c, a, v, 0);
      z80_set_f(c, (u8)((F(c) & ~Z80_XYF) | (v & Z80_XYF)));
      break;
  }
}

inline u8 inc8(z80_t* c, u8 v) {
  const u8 r = (u8)(v + 1);
  z80_set_f(c, (u8)((F(c) & Z80_CF) | FT.sz[r] | ((r & 0x0F) == 0 ? Z80_HF : 0) |
                    (r == 0x80 ? Z80_PF : 0)));
  return r;
}

inline u8 dec8(z80_t* c, u8 v) {
  const u8 r = (u8)(v - 1);
  z80_set_f(c, (u8)((F(c) & Z80_CF) | Z80_NF | FT.sz[r] | ((v & 0x0F) == 0 ? Z80_HF : 0) |
                    (v == 0x80 ? Z80_PF : 0)));
  return r;
}

// RLCA RRCA RLA RRA: the rotations of RLC RRC RL RR on A, but S, Z and P
// stay and H and N are cleared.
inline void rotate_a(z80_t* c) {
  const u8 keep = F(c) & (Z80_SF | Z80_ZF | Z80_PF);
  const u8 r = rotate(c, z80_op_y(c), A(c));
  A(c) = r;
  z80_set_f(c, (u8)(keep | (r & Z80_XYF) | (F(c) & Z80_CF)));
}

inline void daa(z80_t* c) {
  u8 a = A(c);
  const u8 f = F(c);
  u8 diff = 0, carry = f & Z80_CF, half;
  if ((f & Z80_HF) || (a & 0x0F) > 9) diff = 0x06;
  if (carry || a > 0x99) {
    diff |= 0x60;
    carry = Z80_CF;
  }
  if (f & Z80_NF) {
    half = ((f & Z80_HF) && (a & 0x0F) < 6) ? Z80_HF : 0;
    a = (u8)(a - diff);
  } else {
    half = (a & 0x0F) > 9 ? Z80_HF : 0;
    a = (u8)(a + diff);
  }
  A(c) = a;
  z80_set_f(c, (u8)(FT.szp[a] | half | (f & Z80_NF) | carry));
}

inline void cpl(z80_t* c) {
  A(c) = (u8)~A(c);
  z80_set_f(c, (u8)((F(c) & (Z80_SF | Z80_ZF | Z80_PF | Z80_CF)) | Z80_HF | Z80_NF |
                    (A(c) & Z80_XYF)));
}

inline void scf_ccf(z80_t* c) {
  const u8 f = F(c);
  const u8 xy = (u8)(((c->qprev ^ f) | A(c)) & Z80_XYF);
  const u8 keep = f & (Z80_SF | Z80_ZF | Z80_PF);
  if (c->op == 0x37) z80_set_f(c, (u8)(keep | xy | Z80_CF));
  else z80_set_f(c, (u8)(keep | xy | ((f & Z80_CF) ? Z80_HF : Z80_CF)));
}

inline void ex_af(z80_t* c) {
  const u16 t = z80_pair(c, Z80_AF);
  z80_set_pair(c, Z80_AF, c->af2);
  c->af2 = t;
}

inline void exx(z80_t* c) {
  u16 t = z80_pair(c, Z80_BC);
  z80_set_pair(c, Z80_BC, c->bc2);
  c->bc2 = t;
  t = z80_pair(c, Z80_DE);
  z80_set_pair(c, Z80_DE, c->de2);
  c->de2 = t;
  t = z80_pair(c, Z80_HL);
  z80_set_pair(c, Z80_HL, c->hl2);
  c->hl2 = t;
}

inline void add16(z80_t* c) {
  const int dst = z80_hl_of(c);
  const u16 h = z80_pair(c, dst), v = z80_pair(c, z80_rp_of(c));
  const u32 r = (u32)h + v;
  c->wz = (u16)(h + 1);
  z80_set_pair(c, dst, (u16)r);
  z80_set_f(c, (u8)((F(c) & (Z80_SF | Z80_ZF | Z80_PF)) | ((r >> 8) & Z80_XYF) |
                    (((h ^ v ^ r) >> 8) & Z80_HF) | (r >> 16)));
}

inline void adc16(z80_t* c, bool subtract) {
  const u16 h = z80_pair(c, Z80_HL), v = z80_pair(c, z80_rp_of(c));
  const u32 carry = F(c) & Z80_CF;
  const u32 r = subtract ? (u32)h - v - carry : (u32)h + v + carry;
  const u32 over = subtract ? (h ^ v) & (h ^ r) : (h ^ r) & (v ^ r);
  c->wz = (u16)(h + 1);
  z80_set_pair(c, Z80_HL, (u16)r);
  z80_set_f(c, (u8)(((r >> 8) & (Z80_SF | Z80_XYF)) | ((r & 0xFFFF) ? 0 : Z80_ZF) |
                    (((h ^ v ^ r) >> 8) & Z80_HF) | ((over >> 13) & Z80_PF) |
                    ((r >> 16) & Z80_CF) | (subtract ? Z80_NF : 0)));
}

inline void bit(z80_t* c, u8 v, u8 xy_from) {
  const u8 r = (u8)(v & (1 << z80_op_y(c)));
  z80_set_f(c, (u8)((F(c) & Z80_CF) | Z80_HF | (r ? 0 : Z80_ZF | Z80_PF) | (r & Z80_SF) |
                    (xy_from & Z80_XYF)));
}

inline u8 cb_byte(z80_t* c, u8 v) {
  const int n = z80_op_y(c);
  switch (c->op >> 6) {
    case 0: return rotate(c, n, v);
    case 2: return (u8)(v & ~(1 << n));
    default: return (u8)(v | (1 << n));
  }
}

inline void cb_reg(z80_t* c) {
  u8& reg = z80_r8_plain(c, z80_op_z(c));
  if ((c->op >> 6) == 1) bit(c, reg, reg);
  else reg = cb_byte(c, reg);
}

inline void neg(z80_t* c) { A(c) = sub8(c, 0, A(c), 0); }

inline void in_flags(z80_t* c, u8 v) { z80_set_f(c, (u8)((F(c) & Z80_CF) | FT.szp[v])); }

inline void ld_a_ir(z80_t* c) {
  A(c) = z80_op_y(c) == 2 ? c->i : c->r;
  z80_set_f(c, (u8)((F(c) & Z80_CF) | FT.sz[A(c)] | (c->iff2 ? Z80_PF : 0)));
}

inline void rrd_rld(z80_t* c) {
  const u8 a = A(c), m = c->dat;
  if (z80_op_y(c) == 4) {  // RRD
    c->dat = (u8)(a << 4 | m >> 4);
    A(c) = (u8)((a & 0xF0) | (m & 0x0F));
  } else {  // RLD
    c->dat = (u8)(m << 4 | (a & 0x0F));
    A(c) = (u8)((a & 0xF0) | m >> 4);
  }
  c->wz = (u16)(z80_pair(c, Z80_HL) + 1);
  z80_set_f(c, (u8)((F(c) & Z80_CF) | FT.szp[A(c)]));
}

inline void ldx(z80_t* c) {
  const int s = block_step(c);
  z80_set_pair(c, Z80_HL, (u16)(z80_pair(c, Z80_HL) + s));
  z80_set_pair(c, Z80_DE, (u16)(z80_pair(c, Z80_DE) + s));
  const u16 bc = (u16)(z80_pair(c, Z80_BC) - 1);
  z80_set_pair(c, Z80_BC, bc);
  const u8 n = (u8)(A(c) + c->dat);
  const u8 f = (u8)((F(c) & (Z80_SF | Z80_ZF | Z80_CF)) | (bc ? Z80_PF : 0) | (n & Z80_XF) |
                    ((n << 4) & Z80_YF));
  z80_set_f(c, block_again(c, block_repeats(c) && bc != 0, f));
}

inline void cpx(z80_t* c) {
  const int s = block_step(c);
  const u8 a = A(c), m = c->dat, r = (u8)(a - m);
  const u8 half = (a ^ m ^ r) & Z80_HF;
  const u8 n = (u8)(r - (half ? 1 : 0));
  z80_set_pair(c, Z80_HL, (u16)(z80_pair(c, Z80_HL) + s));
  const u16 bc = (u16)(z80_pair(c, Z80_BC) - 1);
  z80_set_pair(c, Z80_BC, bc);
  c->wz = (u16)(c->wz + s);
  const u8 f = (u8)((F(c) & Z80_CF) | Z80_NF | (FT.sz[r] & (Z80_SF | Z80_ZF)) | half |
                    (bc ? Z80_PF : 0) | (n & Z80_XF) | ((n << 4) & Z80_YF));
  z80_set_f(c, block_again(c, block_repeats(c) && bc != 0 && r != 0, f));
}

inline void inx(z80_t* c) {
  const int s = block_step(c);
  z80_set_pair(c, Z80_HL, (u16)(z80_pair(c, Z80_HL) + s));
  c->reg[Z80_REG_B]--;
  block_io_flags(c, (u32)c->dat + (u8)(c->reg[Z80_REG_C] + s));
}

inline void outx(z80_t* c) {
  z80_set_pair(c, Z80_HL, (u16)(z80_pair(c, Z80_HL) + block_step(c)));
  block_io_flags(c, (u32)c->dat + c->reg[Z80_REG_L]);
}

}  // namespace z80_work_impl

// Executes a step of kind K that works on registers and flags only
// (ALU, shifts, BIT, exchanges, 16-bit arithmetic, the block instructions'
// updates) and returns the pins with no request.
template <u8 K>
[[gnu::always_inline]] inline u64 z80_work(z80_t* c, u64 pins) {
  using namespace z80_work_impl;
  [[maybe_unused]] const u8 d = z80_data(pins);
  switch (K) {
    case ZS_D_ALU: alu(c, d); break;
    case ZS_D_IN_R:  // IN F,(C) (code 6) drops the byte into the spare register
      z80_r8_plain(c, z80_op_y(c)) = d;
      in_flags(c, d);
      break;
    case ZS_D_BIT: bit(c, d, (u8)(c->wz >> 8)); break;
    case ZS_ALU_R: alu(c, z80_r8(c, z80_op_z(c))); break;
    case ZS_INC_R: {
      u8& reg = z80_r8(c, z80_op_y(c));
      reg = inc8(c, reg);
      break;
    }
    case ZS_DEC_R: {
      u8& reg = z80_r8(c, z80_op_y(c));
      reg = dec8(c, reg);
      break;
    }
    case ZS_INC_DAT: c->dat = inc8(c, c->dat); break;
    case ZS_DEC_DAT: c->dat = dec8(c, c->dat); break;
    case ZS_ROTA: rotate_a(c); break;
    case ZS_DAA: daa(c); break;
    case ZS_CPL: cpl(c); break;
    case ZS_SCF:
    case ZS_CCF: scf_ccf(c); break;
    case ZS_EX_AF: ex_af(c); break;
    case ZS_EXX: exx(c); break;
    case ZS_INC_RP: z80_set_pair(c, z80_rp_of(c), (u16)(z80_pair(c, z80_rp_of(c)) + 1)); break;
    case ZS_DEC_RP: z80_set_pair(c, z80_rp_of(c), (u16)(z80_pair(c, z80_rp_of(c)) - 1)); break;
    case ZS_EX_SP_HL: z80_set_pair(c, z80_hl_of(c), c->wz); break;
    case ZS_ADD_HL_RP: add16(c); break;
    case ZS_ADC_HL_RP: adc16(c, false); break;
    case ZS_SBC_HL_RP: adc16(c, true); break;
    case ZS_CB_R: cb_reg(c); break;
    case ZS_CB_DAT: c->dat = cb_byte(c, c->dat); break;
    case ZS_CB_DAT_XY:
      c->dat = cb_byte(c, c->dat);
      if (z80_op_z(c) != 6) z80_r8_plain(c, z80_op_z(c)) = c->dat;
      break;
    case ZS_NEG: neg(c); break;
    case ZS_LD_A_I:
    case ZS_LD_A_R: ld_a_ir(c); break;
    case ZS_RRD:
    case ZS_RLD: rrd_rld(c); break;
    case ZS_LDX: ldx(c); break;
    case ZS_CPX: cpx(c); break;
    case ZS_INX: inx(c); break;
    case ZS_OUT_PREP:
      c->reg[Z80_REG_B]--;
      c->wz = (u16)(z80_pair(c, Z80_BC) + block_step(c));
      break;
    case ZS_OUTX: outx(c); break;
    default: break;
  }
  return pins & ~Z80_CTRL_MASK;
}
