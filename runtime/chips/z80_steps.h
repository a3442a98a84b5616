// Micro-steps of the Z80: every instruction is looked up once, when its
// opcode byte arrives, as a run of steps with one step per clock; z80_tick
// executes one step per call. Internal to the Z80.
//
// A run starts at T3 of the instruction's last opcode fetch (the two
// fetch steps are shared) and ends with ZS_LAST, which samples INT and
// goes on to the next fetch or to an interrupt acknowledge. A condition
// that ends an instruction early (a jump not taken, a block instruction
// not repeating) jumps to the lone ZS_LAST at Z80_STEP_LAST.
//
// Memory cycles take three clocks: the first puts the request on the pins,
// the second takes the caller's data from the pins (steps named ZS_D_...),
// the third is free.
#pragma once

#include "runtime/core/types.h"

enum z80_step : u8 {
  // Control and opcode fetch.
  ZS_IDLE,         // nothing happens on the bus
  ZS_LAST,         // end of instruction: sample INT, go on to fetch or acknowledge
  ZS_LAST_HALT,    // the same while halted: go on to another idle cycle
  ZS_FETCH1,       // T1 of the first opcode fetch of an instruction
  ZS_FETCH1P,      // T1 of an opcode fetch after a prefix
  ZS_FETCH2_MAIN,  // T2: take the opcode and look it up in the page
  ZS_FETCH2_XY,
  ZS_FETCH2_CB,
  ZS_FETCH2_ED,
  ZS_PREFIX_DD,  // T4 of a prefix: go on to the next opcode fetch
  ZS_PREFIX_FD,
  ZS_PREFIX_CB,
  ZS_PREFIX_ED,
  ZS_D_DECODE_XYCB,  // DD CB d op: the op byte is a plain memory read
  ZS_HALT1,          // idle cycle of HALT: a fetch at PC that is ignored
  ZS_HALT2,
  ZS_ACK1,        // interrupt acknowledge: IORQ with M1
  ZS_ACK2,        // take the device's byte, go on by interrupt mode
  ZS_DECODE_IM0,  // mode 0: the device's byte is the instruction

  // Memory read requests (T1).
  ZS_RD_PC,      // at PC, then PC + 1
  ZS_RD_HL,
  ZS_RD_BC,      // WZ = BC + 1
  ZS_RD_DE,      // WZ = DE + 1
  ZS_RD_WZ,
  ZS_RD_WZ_INC,  // at WZ, then WZ + 1
  ZS_RD_SP,
  ZS_RD_SP1,     // at SP + 1
  ZS_RD_SP_INC,  // pop: at SP, then SP + 1
  ZS_RD_IVEC,    // mode 2 vector, low byte at I * 256 + device byte
  ZS_RD_IVEC1,

  // Taking the read data (T2).
  ZS_D_TO_Z,
  ZS_D_TO_W,
  ZS_D_TO_TL,
  ZS_D_TO_DAT,
  ZS_D_TO_A,
  ZS_D_DISP,     // WZ = IX or IY + displacement
  ZS_D_LD_R,     // LD r,n (IXH/IXL under a prefix)
  ZS_D_LD_RX,    // LD r,(HL) and LD r,(IX+d): always the plain register
  ZS_D_ALU,
  ZS_D_LD_RP,    // rp = data:TL
  ZS_D_POP,
  ZS_D_JP,       // PC = WZ with the high byte just read
  ZS_D_JPCC,
  ZS_D_CALLCC,
  ZS_D_RETN,
  ZS_D_JR,
  ZS_D_JRCC,
  ZS_D_DJNZ,
  ZS_D_W_TMP,    // W = data, TMP = the pair LD (nn),rp stores
  ZS_D_IN_R,
  ZS_D_BIT,      // BIT b,(HL) and (IX+d): X and Y from W
  ZS_D_IM2_JUMP,

  // Memory write requests (T1).
  ZS_WR_HL_DAT,
  ZS_WR_WZ_DAT,
  ZS_WR_DE_DAT,
  ZS_WR_HL_R,
  ZS_WR_WZ_R,
  ZS_WR_BC_A,
  ZS_WR_DE_A,
  ZS_WR_NN_A,
  ZS_WR_WZ_TL_INC,
  ZS_WR_WZ_TH,
  ZS_WR_PUSH_TH,
  ZS_WR_PUSH_TL,
  ZS_WR_PUSH_PCH,
  ZS_WR_PUSH_PCL,
  ZS_WR_SP1_H,
  ZS_WR_SP_L,

  // I/O requests (T1).
  ZS_IN_N,
  ZS_OUT_N,
  ZS_IN_BC,
  ZS_OUT_BC_R,
  ZS_IN_BLOCK,
  ZS_OUT_BLOCK,

  // Work without the bus.
  ZS_LD_R_R,
  ZS_ALU_R,
  ZS_INC_R,
  ZS_DEC_R,
  ZS_INC_DAT,
  ZS_DEC_DAT,
  ZS_ROTA,
  ZS_DAA,
  ZS_CPL,
  ZS_SCF,
  ZS_CCF,
  ZS_EX_AF,
  ZS_EXX,
  ZS_EX_DE_HL,
  ZS_DI,
  ZS_EI,
  ZS_JP_HL,
  ZS_LD_SP_HL,
  ZS_HALT,
  ZS_INC_RP,
  ZS_DEC_RP,
  ZS_ADD_HL_RP,
  ZS_ADC_HL_RP,
  ZS_SBC_HL_RP,
  ZS_PUSH_PREP,
  ZS_RETCC,
  ZS_JUMP_WZ,
  ZS_RST,
  ZS_EX_SP_HL,
  ZS_CB_R,
  ZS_CB_DAT,
  ZS_CB_DAT_XY,  // DD CB: the result also goes to a register unless op & 7 is 6
  ZS_NEG,
  ZS_IM,
  ZS_LD_I_A,
  ZS_LD_R_A,
  ZS_LD_A_I,
  ZS_LD_A_R,
  ZS_RRD,
  ZS_RLD,
  ZS_LDX,   // LDI/LDD/LDIR/LDDR after the write
  ZS_CPX,   // CPI/CPD/CPIR/CPDR
  ZS_INX,   // INI/IND/INIR/INDR after the write
  ZS_OUT_PREP,  // OUTI...: B - 1 and WZ = BC +- 1 before the output
  ZS_OUTX,      // OUTI/OUTD/OTIR/OTDR after the output

  ZS_COUNT
};

// Opcode pages: which table the next opcode byte is looked up in.
enum { Z80_PAGE_MAIN, Z80_PAGE_XY, Z80_PAGE_CB, Z80_PAGE_ED, Z80_PAGE_XYCB, Z80_PAGES };

// Fixed places of the shared runs at the start of the step list.
enum : u16 {
  Z80_STEP_FETCH = 0,      // FETCH1, FETCH2_MAIN
  Z80_STEP_FETCH_XY = 2,   // FETCH1P, FETCH2_XY
  Z80_STEP_FETCH_CB = 4,   // FETCH1P, FETCH2_CB
  Z80_STEP_FETCH_ED = 6,   // FETCH1P, FETCH2_ED
  Z80_STEP_LAST = 8,       // LAST
  Z80_STEP_HALT = 9,       // HALT1, HALT2, IDLE, LAST_HALT
  Z80_STEP_ACK = 13,       // ACK1, ACK2
  Z80_STEP_ACK_IM0 = 15,   // two wait states, then the device's opcode runs
  Z80_STEP_ACK_IM2 = 17,   // push PC, read the vector, jump
  Z80_STEP_PROGRAMS = 34,  // the per-opcode runs follow
};

inline constexpr int Z80_STEP_SPACE = 8192;  // 5,648 used

struct z80_step_table {
  u8 steps[Z80_STEP_SPACE];
  u16 start[Z80_PAGES][256];  // first step of each opcode's run
  u16 used;
  bool ok;  // every run fitted and ended where it must
};

// The table itself is z80_steps in z80_decode.h.
