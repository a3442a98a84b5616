// The Z80's clock: one micro-step per tick, and what each step does to the
// registers and the pins. The flag rules, the documented ones and those of
// bits 3 and 5, follow the published descriptions of the real chip: bits 3
// and 5 copy the result (or the operand for CP, the high byte of WZ for
// BIT on memory, the high byte of PC while a block instruction repeats),
// and SCF/CCF take them from A ORed with the flags the previous
// instruction left unless it set them itself.
#include "runtime/chips/z80.h"

#include "runtime/chips/z80_steps.h"

namespace {

// ---- flag tables ------------------------------------------------------------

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
constexpr flag_tables FT = make_flag_tables();

constexpr u8 XY = Z80_XF | Z80_YF;

// ---- register codes -----------------------------------------------------------

// Where the register codes of an opcode live in reg[]: 0-7 are
// B C D E H L (HL) A; under DD and FD, H and L are the halves of IX or IY.
// Code 6 is the memory operand and points at a spare byte.
constexpr u8 SPARE = Z80_REG_COUNT - 1;
constexpr u8 R8[3][8] = {
    {Z80_REG_B, Z80_REG_C, Z80_REG_D, Z80_REG_E, Z80_REG_H, Z80_REG_L, SPARE, Z80_REG_A},
    {Z80_REG_B, Z80_REG_C, Z80_REG_D, Z80_REG_E, Z80_REG_IXH, Z80_REG_IXL, SPARE, Z80_REG_A},
    {Z80_REG_B, Z80_REG_C, Z80_REG_D, Z80_REG_E, Z80_REG_IYH, Z80_REG_IYL, SPARE, Z80_REG_A},
};
// Pair codes: rp (BC DE HL SP) and rp2 (BC DE HL AF), HL taken by IX or IY.
constexpr u8 RP[3][4] = {{Z80_BC, Z80_DE, Z80_HL, Z80_SP},
                         {Z80_BC, Z80_DE, Z80_IX, Z80_SP},
                         {Z80_BC, Z80_DE, Z80_IY, Z80_SP}};
constexpr u8 RP2[3][4] = {{Z80_BC, Z80_DE, Z80_HL, Z80_AF},
                          {Z80_BC, Z80_DE, Z80_IX, Z80_AF},
                          {Z80_BC, Z80_DE, Z80_IY, Z80_AF}};
constexpr u8 IM_OF[8] = {0, 0, 1, 2, 0, 0, 1, 2};

inline u8& A(z80_t* c) { return c->reg[Z80_REG_A]; }
inline u8& F(z80_t* c) { return c->reg[Z80_REG_F]; }
inline u8& B(z80_t* c) { return c->reg[Z80_REG_B]; }

inline int op_y(const z80_t* c) { return (c->op >> 3) & 7; }
inline int op_z(const z80_t* c) { return c->op & 7; }
inline int op_p(const z80_t* c) { return (c->op >> 4) & 3; }

// Register by code, HL's halves standing for IX/IY under a prefix...
inline u8& r8(z80_t* c, int code) { return c->reg[R8[c->hlx][code]]; }
// ...and always the plain register (the other operand of (IX+d) forms).
inline u8& r8_plain(z80_t* c, int code) { return c->reg[R8[0][code]]; }

inline u16 get16(const z80_t* c, int pair) { return z80_pair(c, pair); }
inline void set16(z80_t* c, int pair, u16 v) { z80_set_pair(c, pair, v); }
inline int rp_of(const z80_t* c) { return RP[c->hlx][op_p(c)]; }
inline int hl_of(const z80_t* c) { return RP[c->hlx][2]; }
inline u16 sp(const z80_t* c) { return get16(c, Z80_SP); }
inline void set_sp(z80_t* c, u16 v) { set16(c, Z80_SP, v); }

// Every instruction that changes F goes through here, which also keeps Q.
inline void set_f(z80_t* c, u8 f) {
  c->reg[Z80_REG_F] = f;
  c->q = f;
}

inline bool cond(const z80_t* c, int cc) {
  static constexpr u8 flag[4] = {Z80_ZF, Z80_CF, Z80_PF, Z80_SF};
  const bool set = (c->reg[Z80_REG_F] & flag[cc >> 1]) != 0;
  return (cc & 1) ? set : !set;
}

inline void bump_r(z80_t* c) { c->r = (u8)((c->r & 0x80) | ((c->r + 1) & 0x7F)); }

// ---- pins -------------------------------------------------------------------

inline u64 idle(u64 pins) { return pins & ~Z80_CTRL_MASK; }
inline u64 request(u64 pins, u16 addr, u64 ctrl) {
  return (pins & ~(Z80_CTRL_MASK | Z80_A_MASK)) | addr | ctrl;
}
inline u64 request(u64 pins, u16 addr, u8 data, u64 ctrl) {
  return (pins & ~(Z80_CTRL_MASK | Z80_A_MASK | Z80_D_MASK)) | addr | ((u64)data << Z80_D_SHIFT) |
         ctrl;
}
inline u64 mem_read(u64 pins, u16 addr) { return request(pins, addr, Z80_MREQ | Z80_RD); }
inline u64 mem_write(u64 pins, u16 addr, u8 data) {
  return request(pins, addr, data, Z80_MREQ | Z80_WR);
}
inline u64 io_read(u64 pins, u16 port) { return request(pins, port, Z80_IORQ | Z80_RD); }
inline u64 io_write(u64 pins, u16 port, u8 data) {
  return request(pins, port, data, Z80_IORQ | Z80_WR);
}
inline u64 opcode_fetch(u64 pins, u16 addr) {
  return request(pins, addr, Z80_M1 | Z80_MREQ | Z80_RD);
}

inline u64 store_a(z80_t* c, u64 pins, u16 addr) {
  c->wz = (u16)(c->reg[Z80_REG_A] << 8 | ((addr + 1) & 0xFF));
  return mem_write(pins, addr, c->reg[Z80_REG_A]);
}

inline bool int_accepted(const z80_t* c, u64 pins) {
  return (pins & Z80_INT) && c->iff1 && !c->ei;
}

inline void decode(z80_t* c, int page, u8 op) {
  c->op = op;
  c->pc++;
  bump_r(c);
  c->step = z80_steps.start[page][op];
}

// ---- arithmetic ---------------------------------------------------------------

inline u8 add8(z80_t* c, u8 a, u8 v, u8 carry) {
  const u32 r = (u32)a + v + carry;
  set_f(c, (u8)(FT.sz[r & 0xFF] | ((a ^ v ^ r) & Z80_HF) | (((a ^ r) & (v ^ r) & 0x80) >> 5) |
                (r >> 8)));
  return (u8)r;
}

inline u8 sub8(z80_t* c, u8 a, u8 v, u8 carry) {
  const u32 r = (u32)a - v - carry;
  set_f(c, (u8)(FT.sz[r & 0xFF] | Z80_NF | ((a ^ v ^ r) & Z80_HF) |
                (((a ^ v) & (a ^ r) & 0x80) >> 5) | ((r >> 8) & Z80_CF)));
  return (u8)r;
}

// ADD ADC SUB SBC AND XOR OR CP by opcode bits 3-5.
inline void alu(z80_t* c, int kind, u8 v) {
  u8& a = A(c);
  const u8 carry = F(c) & Z80_CF;
  switch (kind) {
    case 0: a = add8(c, a, v, 0); break;
    case 1: a = add8(c, a, v, carry); break;
    case 2: a = sub8(c, a, v, 0); break;
    case 3: a = sub8(c, a, v, carry); break;
    case 4: a &= v; set_f(c, FT.szp[a] | Z80_HF); break;
    case 5: a ^= v; set_f(c, FT.szp[a]); break;
    case 6: a |= v; set_f(c, FT.szp[a]); break;
    default:  // CP: X and Y come from the operand
      sub8(c, a, v, 0);
      set_f(c, (u8)((F(c) & ~XY) | (v & XY)));
      break;
  }
}

inline u8 inc8(z80_t* c, u8 v) {
  const u8 r = (u8)(v + 1);
  set_f(c, (u8)((F(c) & Z80_CF) | FT.sz[r] | ((r & 0x0F) == 0 ? Z80_HF : 0) |
                (r == 0x80 ? Z80_PF : 0)));
  return r;
}

inline u8 dec8(z80_t* c, u8 v) {
  const u8 r = (u8)(v - 1);
  set_f(c, (u8)((F(c) & Z80_CF) | Z80_NF | FT.sz[r] | ((v & 0x0F) == 0 ? Z80_HF : 0) |
                (v == 0x80 ? Z80_PF : 0)));
  return r;
}

// RLC RRC RL RR SLA SRA SLL SRL by opcode bits 3-5.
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
  set_f(c, FT.szp[r] | carry);
  return r;
}

// BIT n: X and Y from `xy_from` (the register, or W for a memory operand).
inline void bit(z80_t* c, int n, u8 v, u8 xy_from) {
  const u8 r = (u8)(v & (1 << n));
  set_f(c, (u8)((F(c) & Z80_CF) | Z80_HF | (r ? 0 : Z80_ZF | Z80_PF) | (r & Z80_SF) |
                (xy_from & XY)));
}

// The CB operations other than BIT on a byte.
inline u8 cb_op(z80_t* c, u8 v) {
  const int n = op_y(c);
  switch (c->op >> 6) {
    case 0: return rotate(c, n, v);
    case 2: return (u8)(v & ~(1 << n));
    default: return (u8)(v | (1 << n));
  }
}

inline void add16(z80_t* c) {
  const int dst = hl_of(c);
  const u16 h = get16(c, dst), v = get16(c, rp_of(c));
  const u32 r = (u32)h + v;
  c->wz = (u16)(h + 1);
  set16(c, dst, (u16)r);
  set_f(c, (u8)((F(c) & (Z80_SF | Z80_ZF | Z80_PF)) | ((r >> 8) & XY) |
                (((h ^ v ^ r) >> 8) & Z80_HF) | (r >> 16)));
}

inline void adc16(z80_t* c, bool subtract) {
  const u16 h = get16(c, Z80_HL), v = get16(c, rp_of(c));
  const u32 carry = F(c) & Z80_CF;
  const u32 r = subtract ? (u32)h - v - carry : (u32)h + v + carry;
  const u32 over = subtract ? (h ^ v) & (h ^ r) : (h ^ r) & (v ^ r);
  c->wz = (u16)(h + 1);
  set16(c, Z80_HL, (u16)r);
  set_f(c, (u8)(((r >> 8) & (Z80_SF | XY)) | ((r & 0xFFFF) ? 0 : Z80_ZF) |
                (((h ^ v ^ r) >> 8) & Z80_HF) | ((over >> 13) & Z80_PF) |
                ((r >> 16) & Z80_CF) | (subtract ? Z80_NF : 0)));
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
  set_f(c, (u8)(FT.szp[a] | half | (f & Z80_NF) | carry));
}

// ---- block instructions -----------------------------------------------------------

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
  return (u8)((f & ~XY) | ((c->pc >> 8) & XY));
}

// Flags of INI/IND/OUTI/OUTD from the byte moved and k, the byte added to
// it (C +- 1 for input, L after the step for output); the repeating forms
// then change P and H by the next value of B.
inline void block_io_flags(z80_t* c, u32 k) {
  const u8 b = B(c), m = c->dat;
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
    f ^= (u8)((FT.szp[probe] & Z80_PF) ^ Z80_PF);
  }
  set_f(c, f);
}

}  // namespace

u64 z80_init(z80_t* cpu) {
  *cpu = z80_t{};
  set16(cpu, Z80_AF, 0xFFFF);
  set16(cpu, Z80_SP, 0xFFFF);
  cpu->step = Z80_STEP_FETCH;
  return 0;
}

u64 z80_reset(z80_t* cpu) {
  cpu->pc = 0;
  cpu->i = 0;
  cpu->r = 0;
  cpu->im = 0;
  cpu->iff1 = cpu->iff2 = 0;
  cpu->ei = 0;
  cpu->halted = 0;
  cpu->hlx = 0;
  cpu->step = Z80_STEP_FETCH;
  return 0;
}

bool z80_between_instructions(const z80_t* cpu) {
  return cpu->step == Z80_STEP_FETCH || cpu->step == Z80_STEP_ACK ||
         cpu->step == Z80_STEP_HALT;
}

u64 z80_tick(z80_t* c, u64 pins) {
  const u8 d = z80_data(pins);
  switch (z80_steps.steps[c->step++]) {
    // ---- control and opcode fetch ----
    case ZS_IDLE:
      return idle(pins);
    case ZS_LAST:
      c->step = int_accepted(c, pins) ? Z80_STEP_ACK : Z80_STEP_FETCH;
      return idle(pins);
    case ZS_LAST_HALT:
      c->step = int_accepted(c, pins) ? Z80_STEP_ACK : Z80_STEP_HALT;
      return idle(pins);
    case ZS_FETCH1:
      c->qprev = c->q;
      c->q = 0;
      c->ei = 0;
      c->hlx = 0;
      return opcode_fetch(pins, c->pc);
    case ZS_FETCH1P:
      return opcode_fetch(pins, c->pc);
    case ZS_FETCH2_MAIN:
      decode(c, Z80_PAGE_MAIN, d);
      return idle(pins);
    case ZS_FETCH2_XY:
      decode(c, Z80_PAGE_XY, d);
      return idle(pins);
    case ZS_FETCH2_CB:
      decode(c, Z80_PAGE_CB, d);
      return idle(pins);
    case ZS_FETCH2_ED:
      decode(c, Z80_PAGE_ED, d);
      return idle(pins);
    case ZS_PREFIX_DD:
      c->hlx = 1;
      c->step = Z80_STEP_FETCH_XY;
      return idle(pins);
    case ZS_PREFIX_FD:
      c->hlx = 2;
      c->step = Z80_STEP_FETCH_XY;
      return idle(pins);
    case ZS_PREFIX_CB:
      c->step = Z80_STEP_FETCH_CB;
      return idle(pins);
    case ZS_PREFIX_ED:  // ED drops a DD or FD before it
      c->hlx = 0;
      c->step = Z80_STEP_FETCH_ED;
      return idle(pins);
    case ZS_D_DECODE_XYCB:
      c->op = d;
      c->step = z80_steps.start[Z80_PAGE_XYCB][d];
      return idle(pins);
    case ZS_HALT1:  // PC already points past HALT and stays there
      return opcode_fetch(pins, c->pc);
    case ZS_HALT2:
      bump_r(c);
      return idle(pins);
    case ZS_ACK1:
      c->iff1 = c->iff2 = 0;
      c->halted = 0;
      c->hlx = 0;
      bump_r(c);
      return request(pins, c->pc, Z80_M1 | Z80_IORQ);
    case ZS_ACK2:
      c->dat = d;
      if (c->im == 2) {
        c->step = Z80_STEP_ACK_IM2;
      } else {
        if (c->im == 1) c->dat = 0xFF;  // mode 1 is RST 38h whatever the bus holds
        c->step = Z80_STEP_ACK_IM0;
      }
      return idle(pins);
    case ZS_DECODE_IM0:  // runs as fetched, but PC stays put
      c->op = c->dat;
      c->step = z80_steps.start[Z80_PAGE_MAIN][c->op];
      return idle(pins);

    // ---- memory reads ----
    case ZS_RD_PC:
      return mem_read(pins, c->pc++);
    case ZS_RD_HL:
      return mem_read(pins, get16(c, Z80_HL));
    case ZS_RD_BC:
      c->wz = (u16)(get16(c, Z80_BC) + 1);
      return mem_read(pins, get16(c, Z80_BC));
    case ZS_RD_DE:
      c->wz = (u16)(get16(c, Z80_DE) + 1);
      return mem_read(pins, get16(c, Z80_DE));
    case ZS_RD_WZ:
      return mem_read(pins, c->wz);
    case ZS_RD_WZ_INC:
      return mem_read(pins, c->wz++);
    case ZS_RD_SP:
      return mem_read(pins, sp(c));
    case ZS_RD_SP1:
      return mem_read(pins, (u16)(sp(c) + 1));
    case ZS_RD_SP_INC: {
      const u16 s = sp(c);
      set_sp(c, (u16)(s + 1));
      return mem_read(pins, s);
    }
    case ZS_RD_IVEC:
      return mem_read(pins, (u16)(c->i << 8 | c->dat));
    case ZS_RD_IVEC1:
      return mem_read(pins, (u16)((c->i << 8 | c->dat) + 1));

    // ---- taking read data ----
    case ZS_D_TO_Z:
      c->wz = (u16)((c->wz & 0xFF00) | d);
      return idle(pins);
    case ZS_D_TO_W:
      c->wz = (u16)((c->wz & 0x00FF) | d << 8);
      return idle(pins);
    case ZS_D_TO_TL:
      c->tmp = (u16)((c->tmp & 0xFF00) | d);
      return idle(pins);
    case ZS_D_TO_DAT:
      c->dat = d;
      return idle(pins);
    case ZS_D_TO_A:
      A(c) = d;
      return idle(pins);
    case ZS_D_DISP:
      c->wz = (u16)(get16(c, hl_of(c)) + (s8)d);
      return idle(pins);
    case ZS_D_LD_R:
      r8(c, op_y(c)) = d;
      return idle(pins);
    case ZS_D_LD_RX:
      r8_plain(c, op_y(c)) = d;
      return idle(pins);
    case ZS_D_ALU:
      alu(c, op_y(c), d);
      return idle(pins);
    case ZS_D_LD_RP:
      set16(c, rp_of(c), (u16)(d << 8 | (c->tmp & 0xFF)));
      return idle(pins);
    case ZS_D_POP:
      set16(c, RP2[c->hlx][op_p(c)], (u16)(d << 8 | (c->tmp & 0xFF)));
      return idle(pins);
    case ZS_D_JP:
      c->wz = (u16)((c->wz & 0x00FF) | d << 8);
      c->pc = c->wz;
      return idle(pins);
    case ZS_D_JPCC:
      c->wz = (u16)((c->wz & 0x00FF) | d << 8);
      if (cond(c, op_y(c))) c->pc = c->wz;
      return idle(pins);
    case ZS_D_CALLCC:
      c->wz = (u16)((c->wz & 0x00FF) | d << 8);
      if (!cond(c, op_y(c))) c->step = Z80_STEP_LAST;
      return idle(pins);
    case ZS_D_RETN:
      c->wz = (u16)((c->wz & 0x00FF) | d << 8);
      c->pc = c->wz;
      c->iff1 = c->iff2;
      return idle(pins);
    case ZS_D_JR:
      c->pc = (u16)(c->pc + (s8)d);
      c->wz = c->pc;
      return idle(pins);
    case ZS_D_JRCC:
      if (cond(c, op_y(c) - 4)) {
        c->pc = (u16)(c->pc + (s8)d);
        c->wz = c->pc;
      } else {
        c->step = Z80_STEP_LAST;
      }
      return idle(pins);
    case ZS_D_DJNZ:
      if (--B(c)) {
        c->pc = (u16)(c->pc + (s8)d);
        c->wz = c->pc;
      } else {
        c->step = Z80_STEP_LAST;
      }
      return idle(pins);
    case ZS_D_W_TMP:
      c->wz = (u16)((c->wz & 0x00FF) | d << 8);
      c->tmp = get16(c, rp_of(c));
      return idle(pins);
    case ZS_D_IN_R:  // IN F,(C) (code 6) drops the byte into the spare register
      r8_plain(c, op_y(c)) = d;
      set_f(c, (u8)((F(c) & Z80_CF) | FT.szp[d]));
      return idle(pins);
    case ZS_D_BIT:
      bit(c, op_y(c), d, (u8)(c->wz >> 8));
      return idle(pins);
    case ZS_D_IM2_JUMP:
      c->pc = (u16)(d << 8 | (c->tmp & 0xFF));
      c->wz = c->pc;
      return idle(pins);

    // ---- memory writes ----
    case ZS_WR_HL_DAT:
      return mem_write(pins, get16(c, Z80_HL), c->dat);
    case ZS_WR_WZ_DAT:
      return mem_write(pins, c->wz, c->dat);
    case ZS_WR_DE_DAT:
      return mem_write(pins, get16(c, Z80_DE), c->dat);
    case ZS_WR_HL_R:
      return mem_write(pins, get16(c, Z80_HL), r8_plain(c, op_z(c)));
    case ZS_WR_WZ_R:
      return mem_write(pins, c->wz, r8_plain(c, op_z(c)));
    // LD (BC),A  LD (DE),A  LD (nn),A: W = A, Z = the address's low byte + 1.
    case ZS_WR_BC_A:
      return store_a(c, pins, get16(c, Z80_BC));
    case ZS_WR_DE_A:
      return store_a(c, pins, get16(c, Z80_DE));
    case ZS_WR_NN_A:
      return store_a(c, pins, c->wz);
    case ZS_WR_WZ_TL_INC:
      return mem_write(pins, c->wz++, (u8)c->tmp);
    case ZS_WR_WZ_TH:
      return mem_write(pins, c->wz, (u8)(c->tmp >> 8));
    case ZS_WR_PUSH_TH:
      set_sp(c, (u16)(sp(c) - 1));
      return mem_write(pins, sp(c), (u8)(c->tmp >> 8));
    case ZS_WR_PUSH_TL:
      set_sp(c, (u16)(sp(c) - 1));
      return mem_write(pins, sp(c), (u8)c->tmp);
    case ZS_WR_PUSH_PCH:
      set_sp(c, (u16)(sp(c) - 1));
      return mem_write(pins, sp(c), (u8)(c->pc >> 8));
    case ZS_WR_PUSH_PCL:
      set_sp(c, (u16)(sp(c) - 1));
      return mem_write(pins, sp(c), (u8)c->pc);
    case ZS_WR_SP1_H:
      return mem_write(pins, (u16)(sp(c) + 1), r8(c, 4));
    case ZS_WR_SP_L:
      return mem_write(pins, sp(c), r8(c, 5));

    // ---- I/O ----
    case ZS_IN_N: {
      const u16 port = (u16)(A(c) << 8 | c->dat);
      c->wz = (u16)(port + 1);
      return io_read(pins, port);
    }
    case ZS_OUT_N:
      c->wz = (u16)(A(c) << 8 | ((c->dat + 1) & 0xFF));
      return io_write(pins, (u16)(A(c) << 8 | c->dat), A(c));
    case ZS_IN_BC:
      c->wz = (u16)(get16(c, Z80_BC) + 1);
      return io_read(pins, get16(c, Z80_BC));
    case ZS_OUT_BC_R:  // OUT (C),0 for code 6
      c->wz = (u16)(get16(c, Z80_BC) + 1);
      return io_write(pins, get16(c, Z80_BC), op_y(c) == 6 ? 0 : r8_plain(c, op_y(c)));
    case ZS_IN_BLOCK:  // the port address holds B before the decrement
      c->wz = (u16)(get16(c, Z80_BC) + block_step(c));
      return io_read(pins, get16(c, Z80_BC));
    case ZS_OUT_BLOCK:  // ... and after it
      B(c)--;
      c->wz = (u16)(get16(c, Z80_BC) + block_step(c));
      return io_write(pins, get16(c, Z80_BC), c->dat);

    // ---- work without the bus ----
    case ZS_LD_R_R:
      r8(c, op_y(c)) = r8(c, op_z(c));
      return idle(pins);
    case ZS_ALU_R:
      alu(c, op_y(c), r8(c, op_z(c)));
      return idle(pins);
    case ZS_INC_R: {
      u8& reg = r8(c, op_y(c));
      reg = inc8(c, reg);
      return idle(pins);
    }
    case ZS_DEC_R: {
      u8& reg = r8(c, op_y(c));
      reg = dec8(c, reg);
      return idle(pins);
    }
    case ZS_INC_DAT:
      c->dat = inc8(c, c->dat);
      return idle(pins);
    case ZS_DEC_DAT:
      c->dat = dec8(c, c->dat);
      return idle(pins);
    case ZS_ROTA: {  // RLCA RRCA RLA RRA: S, Z and P stay
      const u8 a = A(c), cin = F(c) & Z80_CF;
      u8 r, carry;
      switch (op_y(c)) {
        case 0: carry = a >> 7; r = (u8)(a << 1 | carry); break;
        case 1: carry = a & 1; r = (u8)(a >> 1 | carry << 7); break;
        case 2: carry = a >> 7; r = (u8)(a << 1 | cin); break;
        default: carry = a & 1; r = (u8)(a >> 1 | cin << 7); break;
      }
      A(c) = r;
      set_f(c, (u8)((F(c) & (Z80_SF | Z80_ZF | Z80_PF)) | (r & XY) | carry));
      return idle(pins);
    }
    case ZS_DAA:
      daa(c);
      return idle(pins);
    case ZS_CPL:
      A(c) = (u8)~A(c);
      set_f(c, (u8)((F(c) & (Z80_SF | Z80_ZF | Z80_PF | Z80_CF)) | Z80_HF | Z80_NF | (A(c) & XY)));
      return idle(pins);
    case ZS_SCF:
    case ZS_CCF: {
      const u8 f = F(c);
      const u8 xy = (u8)(((c->qprev ^ f) | A(c)) & XY);
      const u8 keep = f & (Z80_SF | Z80_ZF | Z80_PF);
      if (c->op == 0x37)
        set_f(c, (u8)(keep | xy | Z80_CF));
      else
        set_f(c, (u8)(keep | xy | ((f & Z80_CF) ? Z80_HF : Z80_CF)));
      return idle(pins);
    }
    case ZS_EX_AF: {
      const u16 t = get16(c, Z80_AF);
      set16(c, Z80_AF, c->af2);
      c->af2 = t;
      return idle(pins);
    }
    case ZS_EXX: {
      u16* alt[3] = {&c->bc2, &c->de2, &c->hl2};
      for (int p = 0; p < 3; p++) {
        const u16 t = get16(c, p);
        set16(c, p, *alt[p]);
        *alt[p] = t;
      }
      return idle(pins);
    }
    case ZS_EX_DE_HL: {  // always the plain HL
      const u16 t = get16(c, Z80_DE);
      set16(c, Z80_DE, get16(c, Z80_HL));
      set16(c, Z80_HL, t);
      return idle(pins);
    }
    case ZS_DI:
      c->iff1 = c->iff2 = 0;
      return idle(pins);
    case ZS_EI:
      c->iff1 = c->iff2 = 1;
      c->ei = 1;
      return idle(pins);
    case ZS_JP_HL:
      c->pc = get16(c, hl_of(c));
      return idle(pins);
    case ZS_LD_SP_HL:
      set_sp(c, get16(c, hl_of(c)));
      return idle(pins);
    case ZS_HALT:
      c->halted = 1;
      return idle(pins);
    case ZS_INC_RP:
      set16(c, rp_of(c), (u16)(get16(c, rp_of(c)) + 1));
      return idle(pins);
    case ZS_DEC_RP:
      set16(c, rp_of(c), (u16)(get16(c, rp_of(c)) - 1));
      return idle(pins);
    case ZS_ADD_HL_RP:
      add16(c);
      return idle(pins);
    case ZS_ADC_HL_RP:
      adc16(c, false);
      return idle(pins);
    case ZS_SBC_HL_RP:
      adc16(c, true);
      return idle(pins);
    case ZS_PUSH_PREP:
      c->tmp = get16(c, RP2[c->hlx][op_p(c)]);
      return idle(pins);
    case ZS_RETCC:
      if (!cond(c, op_y(c))) c->step = Z80_STEP_LAST;
      return idle(pins);
    case ZS_JUMP_WZ:
      c->pc = c->wz;
      return idle(pins);
    case ZS_RST:
      c->wz = c->op & 0x38;
      c->pc = c->wz;
      return idle(pins);
    case ZS_EX_SP_HL:
      set16(c, hl_of(c), c->wz);
      return idle(pins);
    case ZS_CB_R: {
      u8& reg = r8_plain(c, op_z(c));
      if ((c->op >> 6) == 1) bit(c, op_y(c), reg, reg);
      else reg = cb_op(c, reg);
      return idle(pins);
    }
    case ZS_CB_DAT:
      c->dat = cb_op(c, c->dat);
      return idle(pins);
    case ZS_CB_DAT_XY:
      c->dat = cb_op(c, c->dat);
      if (op_z(c) != 6) r8_plain(c, op_z(c)) = c->dat;
      return idle(pins);
    case ZS_NEG:
      A(c) = sub8(c, 0, A(c), 0);
      return idle(pins);
    case ZS_IM:
      c->im = IM_OF[op_y(c)];
      return idle(pins);
    case ZS_LD_I_A:
      c->i = A(c);
      return idle(pins);
    case ZS_LD_R_A:
      c->r = A(c);
      return idle(pins);
    case ZS_LD_A_I:
    case ZS_LD_A_R:
      A(c) = op_y(c) == 2 ? c->i : c->r;
      set_f(c, (u8)((F(c) & Z80_CF) | FT.sz[A(c)] | (c->iff2 ? Z80_PF : 0)));
      return idle(pins);
    case ZS_RRD:
    case ZS_RLD: {
      const u8 a = A(c), m = c->dat;
      if (op_y(c) == 4) {
        c->dat = (u8)(a << 4 | m >> 4);
        A(c) = (u8)((a & 0xF0) | (m & 0x0F));
      } else {
        c->dat = (u8)(m << 4 | (a & 0x0F));
        A(c) = (u8)((a & 0xF0) | m >> 4);
      }
      c->wz = (u16)(get16(c, Z80_HL) + 1);
      set_f(c, (u8)((F(c) & Z80_CF) | FT.szp[A(c)]));
      return idle(pins);
    }
    case ZS_LDX: {
      const int s = block_step(c);
      set16(c, Z80_HL, (u16)(get16(c, Z80_HL) + s));
      set16(c, Z80_DE, (u16)(get16(c, Z80_DE) + s));
      const u16 bc = (u16)(get16(c, Z80_BC) - 1);
      set16(c, Z80_BC, bc);
      const u8 n = (u8)(A(c) + c->dat);
      u8 f = (u8)((F(c) & (Z80_SF | Z80_ZF | Z80_CF)) | (bc ? Z80_PF : 0) | (n & Z80_XF) |
                  ((n << 4) & Z80_YF));
      set_f(c, block_again(c, block_repeats(c) && bc != 0, f));
      return idle(pins);
    }
    case ZS_CPX: {
      const int s = block_step(c);
      const u8 a = A(c), m = c->dat, r = (u8)(a - m);
      const u8 half = (a ^ m ^ r) & Z80_HF;
      const u8 n = (u8)(r - (half ? 1 : 0));
      set16(c, Z80_HL, (u16)(get16(c, Z80_HL) + s));
      const u16 bc = (u16)(get16(c, Z80_BC) - 1);
      set16(c, Z80_BC, bc);
      c->wz = (u16)(c->wz + s);
      u8 f = (u8)((F(c) & Z80_CF) | Z80_NF | (FT.sz[r] & (Z80_SF | Z80_ZF)) | half |
                  (bc ? Z80_PF : 0) | (n & Z80_XF) | ((n << 4) & Z80_YF));
      set_f(c, block_again(c, block_repeats(c) && bc != 0 && r != 0, f));
      return idle(pins);
    }
    case ZS_INX: {
      const int s = block_step(c);
      set16(c, Z80_HL, (u16)(get16(c, Z80_HL) + s));
      B(c)--;
      block_io_flags(c, (u32)c->dat + (u8)(c->reg[Z80_REG_C] + s));
      return idle(pins);
    }
    case ZS_OUTX:
      set16(c, Z80_HL, (u16)(get16(c, Z80_HL) + block_step(c)));
      block_io_flags(c, (u32)c->dat + c->reg[Z80_REG_L]);
      return idle(pins);

    default:
      return idle(pins);
  }
}
