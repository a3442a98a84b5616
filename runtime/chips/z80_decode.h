// The Z80 decoder: the run of micro-steps of every opcode of every page,
// built at compile time. The clock counts are those of the Z80 manual's
// instruction tables; each run lists the clocks after T2 of the last
// opcode fetch. Internal to the Z80: the clock (z80.cpp) steps through the
// table, the runner (z80_run.cpp) also compiles each run into straight code.
#pragma once

#include "runtime/chips/z80_steps.h"

namespace z80_decode {

struct builder {
  z80_step_table t{};
  int n = 0;

  constexpr void put(u8 s) {
    if (n < Z80_STEP_SPACE) t.steps[n] = s;
    else t.ok = false;
    n++;
  }
  constexpr void idle(int k) {
    while (k-- > 0) put(ZS_IDLE);
  }
  // Memory read of three clocks: request, take the data, free clock.
  constexpr void mr(u8 request, u8 take) {
    put(request);
    put(take);
    put(ZS_IDLE);
  }
  // The same stretched to four clocks, `then` on the fourth.
  constexpr void mr4(u8 request, u8 take, u8 then) {
    mr(request, take);
    put(then);
  }
  // Memory write of three clocks.
  constexpr void mw(u8 request) {
    put(request);
    idle(2);
  }
  // The last clock of a run was left free: it becomes `last`.
  constexpr void end(u8 last = ZS_LAST) {
    if (n == 0 || n > Z80_STEP_SPACE || t.steps[n - 1] != ZS_IDLE) {
      t.ok = false;
      return;
    }
    t.steps[n - 1] = last;
  }
  // A four-clock instruction: its work on T3, the end on T4.
  constexpr void simple(u8 work) {
    put(work);
    put(ZS_IDLE);
    end();
  }
  constexpr void at(int where) {
    if (n != where) t.ok = false;
  }

  // Shared tails of several opcodes.
  // LD (nn),rp: the address into WZ, then rp low and high byte stored.
  constexpr void store_pair_at_nn() {
    mr(ZS_RD_PC, ZS_D_TO_Z);
    mr(ZS_RD_PC, ZS_D_W_TMP);
    mw(ZS_WR_WZ_TL_INC);
    mw(ZS_WR_WZ_TH);
    end();
  }
  // LD rp,(nn).
  constexpr void load_pair_from_nn() {
    mr(ZS_RD_PC, ZS_D_TO_Z);
    mr(ZS_RD_PC, ZS_D_TO_W);
    mr(ZS_RD_WZ_INC, ZS_D_TO_TL);
    mr(ZS_RD_WZ, ZS_D_LD_RP);
    end();
  }
  // Two pops; `take` gets the high byte (RET: ZS_D_JP).
  constexpr void pop_word(u8 low, u8 take) {
    mr(ZS_RD_SP_INC, low);
    mr(ZS_RD_SP_INC, take);
    end();
  }
  // CALL and CALL cc: the second operand read takes four clocks (CALL cc
  // ends after three when its condition fails), then PC is pushed.
  constexpr void call(u8 take_high) {
    mr(ZS_RD_PC, ZS_D_TO_Z);
    mr4(ZS_RD_PC, take_high, ZS_IDLE);
    mw(ZS_WR_PUSH_PCH);
    put(ZS_WR_PUSH_PCL);
    put(ZS_JUMP_WZ);
    put(ZS_IDLE);
    end();
  }
  // The memory operand of a CB opcode: BIT reads it in four clocks, the
  // others read it, work on it and write it back.
  constexpr void cb_memory(int op, u8 read, u8 work, u8 write) {
    if ((op >> 6) == 1) {
      mr4(read, ZS_D_BIT, ZS_IDLE);
    } else {
      mr4(read, ZS_D_TO_DAT, work);
      mw(write);
    }
    end();
  }
};

// Unprefixed opcodes, and under DD/FD the ones whose (HL) operand becomes
// (IX+d) or (IY+d) (`xy`). Opcodes that only swap HL, H or L for IX/IY,
// IXH or IXL share the unprefixed run: the steps pick the register.
constexpr void main_run(builder& b, int op, bool xy) {
  const int x = op >> 6, y = (op >> 3) & 7, z = op & 7, p = y >> 1, q = y & 1;
  const u8 rd_m = xy ? ZS_RD_WZ : ZS_RD_HL;
  const u8 wr_m = xy ? ZS_WR_WZ_DAT : ZS_WR_HL_DAT;
  // Under a prefix the memory operand's displacement follows the opcode
  // and the address takes five more clocks.
  auto disp = [&] {
    if (xy) {
      b.mr(ZS_RD_PC, ZS_D_DISP);
      b.idle(5);
    }
  };

  switch (x) {
    case 0:
      switch (z) {
        case 0:
          if (y == 0) b.simple(ZS_IDLE);
          else if (y == 1) b.simple(ZS_EX_AF);
          else if (y == 2) {  // DJNZ: 5-clock fetch
            b.idle(3);
            b.mr(ZS_RD_PC, ZS_D_DJNZ);
            b.idle(5);
            b.end();
          } else {  // JR, JR cc
            b.idle(2);
            b.mr(ZS_RD_PC, y == 3 ? ZS_D_JR : ZS_D_JRCC);
            b.idle(5);
            b.end();
          }
          return;
        case 1:
          if (q == 0) {  // LD rp,nn
            b.idle(2);
            b.mr(ZS_RD_PC, ZS_D_TO_TL);
            b.mr(ZS_RD_PC, ZS_D_LD_RP);
          } else {  // ADD HL,rp
            b.put(ZS_ADD_HL_RP);
            b.idle(8);
          }
          b.end();
          return;
        case 2:
          b.idle(2);
          if (p == 2) {  // LD (nn),HL  LD HL,(nn)
            if (q == 0) b.store_pair_at_nn();
            else b.load_pair_from_nn();
            return;
          }
          if (q == 0) {
            if (p == 0) b.mw(ZS_WR_BC_A);
            else if (p == 1) b.mw(ZS_WR_DE_A);
            else {  // LD (nn),A
              b.mr(ZS_RD_PC, ZS_D_TO_Z);
              b.mr(ZS_RD_PC, ZS_D_TO_W);
              b.mw(ZS_WR_NN_A);
            }
          } else {
            if (p == 0) b.mr(ZS_RD_BC, ZS_D_TO_A);
            else if (p == 1) b.mr(ZS_RD_DE, ZS_D_TO_A);
            else {  // LD A,(nn)
              b.mr(ZS_RD_PC, ZS_D_TO_Z);
              b.mr(ZS_RD_PC, ZS_D_TO_W);
              b.mr(ZS_RD_WZ_INC, ZS_D_TO_A);
            }
          }
          b.end();
          return;
        case 3:  // INC rp, DEC rp: 6-clock fetch
          b.put(q ? ZS_DEC_RP : ZS_INC_RP);
          b.idle(3);
          b.end();
          return;
        case 4:
        case 5:
          if (y == 6) {  // INC (HL), DEC (HL)
            b.idle(2);
            disp();
            b.mr4(rd_m, ZS_D_TO_DAT, z == 4 ? ZS_INC_DAT : ZS_DEC_DAT);
            b.mw(wr_m);
            b.end();
          } else {
            b.simple(z == 4 ? ZS_INC_R : ZS_DEC_R);
          }
          return;
        case 6:
          b.idle(2);
          if (y == 6) {  // LD (HL),n
            if (xy) {
              b.mr(ZS_RD_PC, ZS_D_DISP);
              b.mr(ZS_RD_PC, ZS_D_TO_DAT);
              b.idle(2);
            } else {
              b.mr(ZS_RD_PC, ZS_D_TO_DAT);
            }
            b.mw(wr_m);
          } else {
            b.mr(ZS_RD_PC, ZS_D_LD_R);
          }
          b.end();
          return;
        default:  // RLCA RRCA RLA RRA DAA CPL SCF CCF
          b.simple(y < 4 ? ZS_ROTA : y == 4 ? ZS_DAA : y == 5 ? ZS_CPL : y == 6 ? ZS_SCF : ZS_CCF);
          return;
      }
    case 1:
      if (y == 6 && z == 6) {
        b.put(ZS_HALT);
        b.put(ZS_IDLE);
        b.end(ZS_LAST_HALT);
      } else if (y == 6) {  // LD (HL),r
        b.idle(2);
        disp();
        b.mw(xy ? ZS_WR_WZ_R : ZS_WR_HL_R);
        b.end();
      } else if (z == 6) {  // LD r,(HL)
        b.idle(2);
        disp();
        b.mr(rd_m, ZS_D_LD_RX);
        b.end();
      } else {
        b.simple(ZS_LD_R_R);
      }
      return;
    case 2:
      if (z == 6) {
        b.idle(2);
        disp();
        b.mr(rd_m, ZS_D_ALU);
        b.end();
      } else {
        b.simple(ZS_ALU_R);
      }
      return;
    default:
      break;
  }

  switch (z) {
    case 0:  // RET cc: 5-clock fetch, ends there when the condition fails
      b.put(ZS_IDLE);
      b.put(ZS_RETCC);
      b.put(ZS_IDLE);
      b.pop_word(ZS_D_TO_Z, ZS_D_JP);
      return;
    case 1:
      if (q == 0) {  // POP
        b.idle(2);
        b.pop_word(ZS_D_TO_TL, ZS_D_POP);
      } else if (p == 0) {  // RET
        b.idle(2);
        b.pop_word(ZS_D_TO_Z, ZS_D_JP);
      } else if (p == 1) {
        b.simple(ZS_EXX);
      } else if (p == 2) {
        b.simple(ZS_JP_HL);
      } else {  // LD SP,HL: 6-clock fetch
        b.put(ZS_LD_SP_HL);
        b.idle(3);
        b.end();
      }
      return;
    case 2:  // JP cc,nn
      b.idle(2);
      b.mr(ZS_RD_PC, ZS_D_TO_Z);
      b.mr(ZS_RD_PC, ZS_D_JPCC);
      b.end();
      return;
    case 3:
      switch (y) {
        case 0:  // JP nn
          b.idle(2);
          b.mr(ZS_RD_PC, ZS_D_TO_Z);
          b.mr(ZS_RD_PC, ZS_D_JP);
          b.end();
          return;
        case 1:
          if (xy) {  // DD CB d op: displacement, then the op byte as a plain read
            b.idle(2);
            b.mr(ZS_RD_PC, ZS_D_DISP);
            b.put(ZS_RD_PC);
            b.put(ZS_D_DECODE_XYCB);
          } else {
            b.put(ZS_IDLE);
            b.put(ZS_PREFIX_CB);
          }
          return;
        case 2:  // OUT (n),A
          b.idle(2);
          b.mr(ZS_RD_PC, ZS_D_TO_DAT);
          b.put(ZS_OUT_N);
          b.idle(3);
          b.end();
          return;
        case 3:  // IN A,(n)
          b.idle(2);
          b.mr(ZS_RD_PC, ZS_D_TO_DAT);
          b.put(ZS_IN_N);
          b.put(ZS_D_TO_A);
          b.idle(2);
          b.end();
          return;
        case 4:  // EX (SP),HL: read 3 + 4 clocks, write 3 + 5
          b.idle(2);
          b.mr(ZS_RD_SP, ZS_D_TO_Z);
          b.mr4(ZS_RD_SP1, ZS_D_TO_W, ZS_IDLE);
          b.mw(ZS_WR_SP1_H);
          b.put(ZS_WR_SP_L);
          b.put(ZS_IDLE);
          b.put(ZS_EX_SP_HL);
          b.idle(2);
          b.end();
          return;
        case 5: b.simple(ZS_EX_DE_HL); return;
        case 6: b.simple(ZS_DI); return;
        default: b.simple(ZS_EI); return;
      }
    case 4:  // CALL cc,nn
      b.idle(2);
      b.call(ZS_D_CALLCC);
      return;
    case 5:
      if (q == 0) {  // PUSH: 5-clock fetch
        b.put(ZS_IDLE);
        b.put(ZS_PUSH_PREP);
        b.put(ZS_IDLE);
        b.mw(ZS_WR_PUSH_TH);
        b.mw(ZS_WR_PUSH_TL);
        b.end();
      } else if (p == 0) {  // CALL nn
        b.idle(2);
        b.call(ZS_D_TO_W);
      } else {
        b.put(ZS_IDLE);
        b.put(p == 1 ? ZS_PREFIX_DD : p == 2 ? ZS_PREFIX_ED : ZS_PREFIX_FD);
      }
      return;
    case 6:  // ALU n
      b.idle(2);
      b.mr(ZS_RD_PC, ZS_D_ALU);
      b.end();
      return;
    default:  // RST: 5-clock fetch
      b.idle(3);
      b.mw(ZS_WR_PUSH_PCH);
      b.put(ZS_WR_PUSH_PCL);
      b.put(ZS_RST);
      b.put(ZS_IDLE);
      b.end();
      return;
  }
}

// Under DD or FD: the opcodes whose (HL) operand becomes (IX+d) or (IY+d),
// and DD CB.
constexpr bool xy_has_own_run(int op) {
  const int x = op >> 6, y = (op >> 3) & 7, z = op & 7;
  if (op == 0x76) return false;  // HALT
  if (op == 0xCB) return true;
  if (x == 0) return y == 6 && z >= 4 && z <= 6;
  if (x == 1) return y == 6 || z == 6;
  if (x == 2) return z == 6;
  return false;
}

constexpr void cb_run(builder& b, int op) {
  if ((op & 7) != 6) {
    b.simple(ZS_CB_R);
    return;
  }
  b.idle(2);
  b.cb_memory(op, ZS_RD_HL, ZS_CB_DAT, ZS_WR_HL_DAT);
}

// DD CB d op and FD CB d op, from T3 of the op byte's read: two more
// clocks, then the operand is read (4 clocks) and, but for BIT, written.
constexpr void xycb_run(builder& b, int op) {
  b.idle(3);
  b.cb_memory(op, ZS_RD_WZ, ZS_CB_DAT_XY, ZS_WR_WZ_DAT);
}

constexpr void ed_run(builder& b, int op) {
  const int x = op >> 6, y = (op >> 3) & 7, z = op & 7, q = y & 1;
  if (x == 2 && z <= 3 && y >= 4) {
    // Block instructions. Not repeating, they end on the clock after the
    // deciding step; repeating, they run five more clocks.
    switch (z) {
      case 0:  // LDI...: read 3, write 5
        b.idle(2);
        b.mr(ZS_RD_HL, ZS_D_TO_DAT);
        b.put(ZS_WR_DE_DAT);
        b.idle(2);
        b.put(ZS_LDX);
        break;
      case 1:  // CPI...: read 3, 5 internal
        b.idle(2);
        b.mr(ZS_RD_HL, ZS_D_TO_DAT);
        b.idle(3);
        b.put(ZS_CPX);
        break;
      case 2:  // INI...: 5-clock fetch, input 4, write 3
        b.idle(3);
        b.put(ZS_IN_BLOCK);
        b.put(ZS_D_TO_DAT);
        b.idle(2);
        b.put(ZS_WR_HL_DAT);
        b.put(ZS_INX);
        break;
      default:  // OUTI...: 5-clock fetch, read 3, output 4
        b.idle(3);
        b.put(ZS_RD_HL);
        b.put(ZS_D_TO_DAT);
        b.put(ZS_OUT_PREP);
        b.put(ZS_OUT_BLOCK);
        b.put(ZS_IDLE);
        b.put(ZS_OUTX);
        break;
    }
    b.idle(6);
    b.end();
    return;
  }
  if (x != 1) {  // no instruction: an 8-clock no-op
    b.simple(ZS_IDLE);
    return;
  }
  switch (z) {
    case 0:  // IN r,(C)
      b.idle(2);
      b.put(ZS_IN_BC);
      b.put(ZS_D_IN_R);
      b.idle(2);
      break;
    case 1:  // OUT (C),r
      b.idle(2);
      b.put(ZS_OUT_BC_R);
      b.idle(3);
      break;
    case 2:  // SBC HL,rp / ADC HL,rp
      b.put(q ? ZS_ADC_HL_RP : ZS_SBC_HL_RP);
      b.idle(8);
      break;
    case 3:  // LD (nn),rp  LD rp,(nn)
      b.idle(2);
      if (q == 0) b.store_pair_at_nn();
      else b.load_pair_from_nn();
      return;
    case 4: b.simple(ZS_NEG); return;
    case 5:  // RETN, RETI
      b.idle(2);
      b.pop_word(ZS_D_TO_Z, ZS_D_RETN);
      return;
    case 6: b.simple(ZS_IM); return;
    default:
      if (y < 4) {  // LD I,A  LD R,A  LD A,I  LD A,R: 5-clock fetch
        b.put(y == 0 ? ZS_LD_I_A : y == 1 ? ZS_LD_R_A : y == 2 ? ZS_LD_A_I : ZS_LD_A_R);
        b.idle(2);
      } else if (y < 6) {  // RRD, RLD: read 3, 4 internal, write 3
        b.idle(2);
        b.mr(ZS_RD_HL, ZS_D_TO_DAT);
        b.idle(3);
        b.put(y == 4 ? ZS_RRD : ZS_RLD);
        b.mw(ZS_WR_HL_DAT);
      } else {
        b.simple(ZS_IDLE);
        return;
      }
      break;
  }
  b.end();
}

constexpr z80_step_table build() {
  builder b;
  b.t.ok = true;

  b.at(Z80_STEP_FETCH);
  b.put(ZS_FETCH1);
  b.put(ZS_FETCH2_MAIN);
  b.at(Z80_STEP_FETCH_XY);
  b.put(ZS_FETCH1P);
  b.put(ZS_FETCH2_XY);
  b.at(Z80_STEP_FETCH_CB);
  b.put(ZS_FETCH1P);
  b.put(ZS_FETCH2_CB);
  b.at(Z80_STEP_FETCH_ED);
  b.put(ZS_FETCH1P);
  b.put(ZS_FETCH2_ED);
  b.at(Z80_STEP_LAST);
  b.put(ZS_LAST);
  b.at(Z80_STEP_HALT);
  b.put(ZS_HALT1);
  b.put(ZS_HALT2);
  b.put(ZS_IDLE);
  b.put(ZS_LAST_HALT);
  // Acknowledge: an M1 cycle of six clocks (two wait states); mode 1 runs
  // as mode 0 with RST 38h, so both take 13 clocks in all.
  b.at(Z80_STEP_ACK);
  b.put(ZS_ACK1);
  b.put(ZS_ACK2);
  b.at(Z80_STEP_ACK_IM0);
  b.put(ZS_IDLE);
  b.put(ZS_DECODE_IM0);
  // Mode 2, 19 clocks: one more internal clock, push PC, read the vector.
  b.at(Z80_STEP_ACK_IM2);
  b.idle(5);
  b.mw(ZS_WR_PUSH_PCH);
  b.mw(ZS_WR_PUSH_PCL);
  b.mr(ZS_RD_IVEC, ZS_D_TO_TL);
  b.mr(ZS_RD_IVEC1, ZS_D_IM2_JUMP);
  b.end();
  b.at(Z80_STEP_PROGRAMS);

  for (int op = 0; op < 256; op++) {
    b.t.start[Z80_PAGE_MAIN][op] = (u16)b.n;
    main_run(b, op, false);
  }
  for (int op = 0; op < 256; op++) {
    if (xy_has_own_run(op)) {
      b.t.start[Z80_PAGE_XY][op] = (u16)b.n;
      main_run(b, op, true);
    } else {
      b.t.start[Z80_PAGE_XY][op] = b.t.start[Z80_PAGE_MAIN][op];
    }
  }
  for (int op = 0; op < 256; op++) {
    b.t.start[Z80_PAGE_CB][op] = (u16)b.n;
    cb_run(b, op);
  }
  for (int op = 0; op < 256; op++) {
    b.t.start[Z80_PAGE_ED][op] = (u16)b.n;
    ed_run(b, op);
  }
  for (int op = 0; op < 256; op++) {
    b.t.start[Z80_PAGE_XYCB][op] = (u16)b.n;
    xycb_run(b, op);
  }
  if (b.n > Z80_STEP_SPACE) b.t.ok = false;
  b.t.used = (u16)b.n;
  return b.t;
}

}  // namespace z80_decode

inline constexpr z80_step_table z80_steps = z80_decode::build();
static_assert(z80_steps.ok, "a step run does not fit or does not end on a free clock");
