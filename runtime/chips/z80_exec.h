// What one micro-step of the Z80 does on its clock: what it puts on the
// pins or takes from them, and the work it hands to z80_work.h. Internal to
// the Z80: the clock (z80.cpp) runs it with the step read from the table,
// the runner (z80_run.cpp) with each step known at compile time, so that a
// whole run becomes straight code.
#pragma once

#include "runtime/chips/z80.h"
#include "runtime/chips/z80_decode.h"
#include "runtime/chips/z80_work.h"

namespace z80_exec_impl {

inline constexpr u8 IM_OF[8] = {0, 0, 1, 2, 0, 0, 1, 2};  // IM by opcode bits 3-5

inline u8& A(z80_t* c) { return c->reg[Z80_REG_A]; }

inline void bump_r(z80_t* c) { c->r = (u8)((c->r & 0x80) | ((c->r + 1) & 0x7F)); }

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

// LD (BC),A  LD (DE),A  LD (nn),A: W = A, Z = the address's low byte + 1.
inline u64 store_a(z80_t* c, u64 pins, u16 addr) {
  c->wz = (u16)(A(c) << 8 | ((addr + 1) & 0xFF));
  return mem_write(pins, addr, A(c));
}

inline u64 push(z80_t* c, u64 pins, u8 v) {
  const u16 s = (u16)(z80_sp(c) - 1);
  z80_set_sp(c, s);
  return mem_write(pins, s, v);
}

inline void set_w(z80_t* c, u8 d) { c->wz = (u16)((c->wz & 0x00FF) | d << 8); }

inline void jump_rel(z80_t* c, u8 d) {
  c->pc = (u16)(c->pc + (s8)d);
  c->wz = c->pc;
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

}  // namespace z80_exec_impl

// Executes one step of kind K; c->step already points past it (a step that
// goes elsewhere sets it). Returns the pins with this clock's request.
template <u8 K>
[[gnu::always_inline]] inline u64 z80_do_step(z80_t* c, u64 pins) {
  using namespace z80_exec_impl;
  switch (K) {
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
      decode(c, Z80_PAGE_MAIN, z80_data(pins));
      return idle(pins);
    case ZS_FETCH2_XY:
      decode(c, Z80_PAGE_XY, z80_data(pins));
      return idle(pins);
    case ZS_FETCH2_CB:
      decode(c, Z80_PAGE_CB, z80_data(pins));
      return idle(pins);
    case ZS_FETCH2_ED:
      decode(c, Z80_PAGE_ED, z80_data(pins));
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
      c->op = z80_data(pins);
      c->step = z80_steps.start[Z80_PAGE_XYCB][z80_data(pins)];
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
      c->dat = z80_data(pins);
      if (c->im == 2) {
        c->step = Z80_STEP_ACK_IM2;
      } else {
        if (c->im == 1) c->dat = 0xFF;  // mode 1 is RST 38h whatever the bus holds
        c->step = Z80_STEP_ACK_IM0;
      }
      return idle(pins);
    case ZS_DECODE_IM0:  // runs as if fetched, but PC stays put
      c->op = c->dat;
      c->step = z80_steps.start[Z80_PAGE_MAIN][c->op];
      return idle(pins);

    // ---- memory reads ----
    case ZS_RD_PC:
      return mem_read(pins, c->pc++);
    case ZS_RD_HL:
      return mem_read(pins, z80_pair(c, Z80_HL));
    case ZS_RD_BC:
      c->wz = (u16)(z80_pair(c, Z80_BC) + 1);
      return mem_read(pins, z80_pair(c, Z80_BC));
    case ZS_RD_DE:
      c->wz = (u16)(z80_pair(c, Z80_DE) + 1);
      return mem_read(pins, z80_pair(c, Z80_DE));
    case ZS_RD_WZ:
      return mem_read(pins, c->wz);
    case ZS_RD_WZ_INC:
      return mem_read(pins, c->wz++);
    case ZS_RD_SP:
      return mem_read(pins, z80_sp(c));
    case ZS_RD_SP1:
      return mem_read(pins, (u16)(z80_sp(c) + 1));
    case ZS_RD_SP_INC: {
      const u16 s = z80_sp(c);
      z80_set_sp(c, (u16)(s + 1));
      return mem_read(pins, s);
    }
    case ZS_RD_IVEC:
      return mem_read(pins, (u16)(c->i << 8 | c->dat));
    case ZS_RD_IVEC1:
      return mem_read(pins, (u16)((c->i << 8 | c->dat) + 1));

    // ---- taking read data ----
    case ZS_D_TO_Z:
      c->wz = (u16)((c->wz & 0xFF00) | z80_data(pins));
      return idle(pins);
    case ZS_D_TO_W:
      set_w(c, z80_data(pins));
      return idle(pins);
    case ZS_D_TO_TL:
      c->tmp = (u16)((c->tmp & 0xFF00) | z80_data(pins));
      return idle(pins);
    case ZS_D_TO_DAT:
      c->dat = z80_data(pins);
      return idle(pins);
    case ZS_D_TO_A:
      A(c) = z80_data(pins);
      return idle(pins);
    case ZS_D_DISP:
      c->wz = (u16)(z80_pair(c, z80_hl_of(c)) + (s8)z80_data(pins));
      return idle(pins);
    case ZS_D_LD_R:
      z80_r8(c, z80_op_y(c)) = z80_data(pins);
      return idle(pins);
    case ZS_D_LD_RX:
      z80_r8_plain(c, z80_op_y(c)) = z80_data(pins);
      return idle(pins);
    case ZS_D_LD_RP:
      z80_set_pair(c, z80_rp_of(c), (u16)(z80_data(pins) << 8 | (c->tmp & 0xFF)));
      return idle(pins);
    case ZS_D_POP:
      z80_set_pair(c, z80_rp2_of(c), (u16)(z80_data(pins) << 8 | (c->tmp & 0xFF)));
      return idle(pins);
    case ZS_D_JP:
      set_w(c, z80_data(pins));
      c->pc = c->wz;
      return idle(pins);
    case ZS_D_JPCC:
      set_w(c, z80_data(pins));
      if (z80_cond(c, z80_op_y(c))) c->pc = c->wz;
      return idle(pins);
    case ZS_D_CALLCC:
      set_w(c, z80_data(pins));
      if (!z80_cond(c, z80_op_y(c))) c->step = Z80_STEP_LAST;
      return idle(pins);
    case ZS_D_RETN:
      set_w(c, z80_data(pins));
      c->pc = c->wz;
      c->iff1 = c->iff2;
      return idle(pins);
    case ZS_D_JR:
      jump_rel(c, z80_data(pins));
      return idle(pins);
    case ZS_D_JRCC:
      if (z80_cond(c, z80_op_y(c) - 4)) jump_rel(c, z80_data(pins));
      else c->step = Z80_STEP_LAST;
      return idle(pins);
    case ZS_D_DJNZ:
      if (--c->reg[Z80_REG_B]) jump_rel(c, z80_data(pins));
      else c->step = Z80_STEP_LAST;
      return idle(pins);
    case ZS_D_W_TMP:
      set_w(c, z80_data(pins));
      c->tmp = z80_pair(c, z80_rp_of(c));
      return idle(pins);
    case ZS_D_IM2_JUMP:
      c->pc = (u16)(z80_data(pins) << 8 | (c->tmp & 0xFF));
      c->wz = c->pc;
      return idle(pins);

    // ---- memory writes ----
    case ZS_WR_HL_DAT:
      return mem_write(pins, z80_pair(c, Z80_HL), c->dat);
    case ZS_WR_WZ_DAT:
      return mem_write(pins, c->wz, c->dat);
    case ZS_WR_DE_DAT:
      return mem_write(pins, z80_pair(c, Z80_DE), c->dat);
    case ZS_WR_HL_R:
      return mem_write(pins, z80_pair(c, Z80_HL), z80_r8_plain(c, z80_op_z(c)));
    case ZS_WR_WZ_R:
      return mem_write(pins, c->wz, z80_r8_plain(c, z80_op_z(c)));
    case ZS_WR_BC_A:
      return store_a(c, pins, z80_pair(c, Z80_BC));
    case ZS_WR_DE_A:
      return store_a(c, pins, z80_pair(c, Z80_DE));
    case ZS_WR_NN_A:
      return store_a(c, pins, c->wz);
    case ZS_WR_WZ_TL_INC:
      return mem_write(pins, c->wz++, (u8)c->tmp);
    case ZS_WR_WZ_TH:
      return mem_write(pins, c->wz, (u8)(c->tmp >> 8));
    case ZS_WR_PUSH_TH:
      return push(c, pins, (u8)(c->tmp >> 8));
    case ZS_WR_PUSH_TL:
      return push(c, pins, (u8)c->tmp);
    case ZS_WR_PUSH_PCH:
      return push(c, pins, (u8)(c->pc >> 8));
    case ZS_WR_PUSH_PCL:
      return push(c, pins, (u8)c->pc);
    case ZS_WR_SP1_H:
      return mem_write(pins, (u16)(z80_sp(c) + 1), z80_r8(c, 4));
    case ZS_WR_SP_L:
      return mem_write(pins, z80_sp(c), z80_r8(c, 5));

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
      c->wz = (u16)(z80_pair(c, Z80_BC) + 1);
      return io_read(pins, z80_pair(c, Z80_BC));
    case ZS_OUT_BC_R:  // OUT (C),0 for code 6
      c->wz = (u16)(z80_pair(c, Z80_BC) + 1);
      return io_write(pins, z80_pair(c, Z80_BC),
                      z80_op_y(c) == 6 ? 0 : z80_r8_plain(c, z80_op_y(c)));
    case ZS_IN_BLOCK:  // the port address holds B before the decrement...
      c->wz = (u16)(z80_pair(c, Z80_BC) + ((c->op & 0x08) ? -1 : 1));
      return io_read(pins, z80_pair(c, Z80_BC));
    case ZS_OUT_BLOCK:  // ...and after it (ZS_OUT_PREP)
      return io_write(pins, z80_pair(c, Z80_BC), c->dat);

    // ---- work without the bus ----
    case ZS_LD_R_R:
      z80_r8(c, z80_op_y(c)) = z80_r8(c, z80_op_z(c));
      return idle(pins);
    case ZS_EX_DE_HL: {  // always the plain HL
      const u16 t = z80_pair(c, Z80_DE);
      z80_set_pair(c, Z80_DE, z80_pair(c, Z80_HL));
      z80_set_pair(c, Z80_HL, t);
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
      c->pc = z80_pair(c, z80_hl_of(c));
      return idle(pins);
    case ZS_LD_SP_HL:
      z80_set_sp(c, z80_pair(c, z80_hl_of(c)));
      return idle(pins);
    case ZS_HALT:
      c->halted = 1;
      return idle(pins);
    case ZS_PUSH_PREP:
      c->tmp = z80_pair(c, z80_rp2_of(c));
      return idle(pins);
    case ZS_RETCC:
      if (!z80_cond(c, z80_op_y(c))) c->step = Z80_STEP_LAST;
      return idle(pins);
    case ZS_JUMP_WZ:
      c->pc = c->wz;
      return idle(pins);
    case ZS_RST:
      c->wz = c->op & 0x38;
      c->pc = c->wz;
      return idle(pins);
    case ZS_IM:
      c->im = IM_OF[z80_op_y(c)];
      return idle(pins);
    case ZS_LD_I_A:
      c->i = A(c);
      return idle(pins);
    case ZS_LD_R_A:
      c->r = A(c);
      return idle(pins);

    // ---- work on registers and flags (z80_work.cpp) ----
    case ZS_D_ALU: case ZS_D_IN_R: case ZS_D_BIT: case ZS_ALU_R: case ZS_INC_R: case ZS_DEC_R:
    case ZS_INC_DAT: case ZS_DEC_DAT: case ZS_ROTA: case ZS_DAA: case ZS_CPL: case ZS_SCF:
    case ZS_CCF: case ZS_EX_AF: case ZS_EXX: case ZS_ADD_HL_RP: case ZS_ADC_HL_RP:
    case ZS_SBC_HL_RP: case ZS_CB_R: case ZS_CB_DAT: case ZS_CB_DAT_XY: case ZS_NEG:
    case ZS_LD_A_I: case ZS_LD_A_R: case ZS_RRD: case ZS_RLD: case ZS_LDX: case ZS_CPX:
    case ZS_INX: case ZS_OUT_PREP: case ZS_OUTX: case ZS_INC_RP: case ZS_DEC_RP:
    case ZS_EX_SP_HL:
      return z80_work<K>(c, pins);

    default:  // the step table holds no other value
      __builtin_unreachable();
  }
}

// The same with the kind known only at run time.
inline u64 z80_exec(z80_t* c, u64 pins, u8 kind) {
#define Z80_CASE(k) \
  case k:           \
    return z80_do_step<k>(c, pins);
  switch (static_cast<z80_step>(kind)) {
    Z80_CASE(ZS_IDLE) Z80_CASE(ZS_LAST) Z80_CASE(ZS_LAST_HALT) Z80_CASE(ZS_FETCH1) \
    Z80_CASE(ZS_FETCH1P) Z80_CASE(ZS_FETCH2_MAIN) Z80_CASE(ZS_FETCH2_XY) Z80_CASE(ZS_FETCH2_CB) \
    Z80_CASE(ZS_FETCH2_ED) Z80_CASE(ZS_PREFIX_DD) Z80_CASE(ZS_PREFIX_FD) Z80_CASE(ZS_PREFIX_CB) \
    Z80_CASE(ZS_PREFIX_ED) Z80_CASE(ZS_D_DECODE_XYCB) Z80_CASE(ZS_HALT1) Z80_CASE(ZS_HALT2) \
    Z80_CASE(ZS_ACK1) Z80_CASE(ZS_ACK2) Z80_CASE(ZS_DECODE_IM0) Z80_CASE(ZS_RD_PC) \
    Z80_CASE(ZS_RD_HL) Z80_CASE(ZS_RD_BC) Z80_CASE(ZS_RD_DE) Z80_CASE(ZS_RD_WZ) \
    Z80_CASE(ZS_RD_WZ_INC) Z80_CASE(ZS_RD_SP) Z80_CASE(ZS_RD_SP1) Z80_CASE(ZS_RD_SP_INC) \
    Z80_CASE(ZS_RD_IVEC) Z80_CASE(ZS_RD_IVEC1) Z80_CASE(ZS_D_TO_Z) Z80_CASE(ZS_D_TO_W) \
    Z80_CASE(ZS_D_TO_TL) Z80_CASE(ZS_D_TO_DAT) Z80_CASE(ZS_D_TO_A) Z80_CASE(ZS_D_DISP) \
    Z80_CASE(ZS_D_LD_R) Z80_CASE(ZS_D_LD_RX) Z80_CASE(ZS_D_ALU) Z80_CASE(ZS_D_LD_RP) \
    Z80_CASE(ZS_D_POP) Z80_CASE(ZS_D_JP) Z80_CASE(ZS_D_JPCC) Z80_CASE(ZS_D_CALLCC) \
    Z80_CASE(ZS_D_RETN) Z80_CASE(ZS_D_JR) Z80_CASE(ZS_D_JRCC) Z80_CASE(ZS_D_DJNZ) \
    Z80_CASE(ZS_D_W_TMP) Z80_CASE(ZS_D_IN_R) Z80_CASE(ZS_D_BIT) Z80_CASE(ZS_D_IM2_JUMP) \
    Z80_CASE(ZS_WR_HL_DAT) Z80_CASE(ZS_WR_WZ_DAT) Z80_CASE(ZS_WR_DE_DAT) Z80_CASE(ZS_WR_HL_R) \
    Z80_CASE(ZS_WR_WZ_R) Z80_CASE(ZS_WR_BC_A) Z80_CASE(ZS_WR_DE_A) Z80_CASE(ZS_WR_NN_A) \
    Z80_CASE(ZS_WR_WZ_TL_INC) Z80_CASE(ZS_WR_WZ_TH) Z80_CASE(ZS_WR_PUSH_TH) \
    Z80_CASE(ZS_WR_PUSH_TL) Z80_CASE(ZS_WR_PUSH_PCH) Z80_CASE(ZS_WR_PUSH_PCL) \
    Z80_CASE(ZS_WR_SP1_H) Z80_CASE(ZS_WR_SP_L) Z80_CASE(ZS_IN_N) Z80_CASE(ZS_OUT_N) \
    Z80_CASE(ZS_IN_BC) Z80_CASE(ZS_OUT_BC_R) Z80_CASE(ZS_IN_BLOCK) Z80_CASE(ZS_OUT_BLOCK) \
    Z80_CASE(ZS_LD_R_R) Z80_CASE(ZS_ALU_R) Z80_CASE(ZS_INC_R) Z80_CASE(ZS_DEC_R) \
    Z80_CASE(ZS_INC_DAT) Z80_CASE(ZS_DEC_DAT) Z80_CASE(ZS_ROTA) Z80_CASE(ZS_DAA) \
    Z80_CASE(ZS_CPL) Z80_CASE(ZS_SCF) Z80_CASE(ZS_CCF) Z80_CASE(ZS_EX_AF) Z80_CASE(ZS_EXX) \
    Z80_CASE(ZS_EX_DE_HL) Z80_CASE(ZS_DI) Z80_CASE(ZS_EI) Z80_CASE(ZS_JP_HL) \
    Z80_CASE(ZS_LD_SP_HL) Z80_CASE(ZS_HALT) Z80_CASE(ZS_INC_RP) Z80_CASE(ZS_DEC_RP) \
    Z80_CASE(ZS_ADD_HL_RP) Z80_CASE(ZS_ADC_HL_RP) Z80_CASE(ZS_SBC_HL_RP) Z80_CASE(ZS_PUSH_PREP) \
    Z80_CASE(ZS_RETCC) Z80_CASE(ZS_JUMP_WZ) Z80_CASE(ZS_RST) Z80_CASE(ZS_EX_SP_HL) \
    Z80_CASE(ZS_CB_R) Z80_CASE(ZS_CB_DAT) Z80_CASE(ZS_CB_DAT_XY) Z80_CASE(ZS_NEG) \
    Z80_CASE(ZS_IM) Z80_CASE(ZS_LD_I_A) Z80_CASE(ZS_LD_R_A) Z80_CASE(ZS_LD_A_I) \
    Z80_CASE(ZS_LD_A_R) Z80_CASE(ZS_RRD) Z80_CASE(ZS_RLD) Z80_CASE(ZS_LDX) Z80_CASE(ZS_CPX) \
    Z80_CASE(ZS_INX) Z80_CASE(ZS_OUT_PREP) Z80_CASE(ZS_OUTX)
    case ZS_COUNT:
      break;
  }
#undef Z80_CASE
  __builtin_unreachable();
}
