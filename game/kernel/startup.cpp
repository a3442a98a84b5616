// The reset entry, the game's start-up and its game-mode main loop.
#include "game/kernel/startup.h"

#include "game/kernel/kernel.h"
#include "runtime/core/game.h"
#include "runtime/core/recomp.h"

namespace {

// Steps 5 on of the start-up: entered by falling through from F_00031A, or
// by a jump with a fresh stack when the game restarts itself. Keeps RAM
// 0xFFFF00-0xFFFFFF (the warm-start marker and what lives beside it).
ORBT_LOCAL_ROUTINE(Startup_Restart, 00031A) {
  request_z80_bus();

  // RAM 0xFF0000-0xFFFEFF: 0x3FC0 longs.
  A0 = Scratch_RAM;  // the start of work RAM
  setw(D7, 0x3FBF);
  do {
    wr32(A0, 0);
    A0 += 4;
  } while (DBF(D7));

  JSR(InitJoypads, RA_SELF);
  JSR(MainGameVDPSetup, RA_SELF);
  wr8(Startup_ClearedByte, 0);

  // The sound driver's set-up changes A6 and others: keep them all.
  movem_push_l(0x7FFF);
  JSR(JumpTo_InitSoundDriver, RA_SELF);
  movem_pop_l(0x7FFF);

  // HInt_Jump: JMP HInt, the bare return.
  wr16(HInt_Jump, 0x4EF9);
  wr32(HInt_Target, 0x000758);

  // Horizontal (level 4) and vertical (level 6) interrupts on.
  m68k_set_sr(0x2100);

  // The main loop: each pass runs the routine of the current game mode,
  // which returns once it has done a piece of its work (the whole logo
  // screen, one title step, one field or battle frame).
  for (;;) {
    setw(D0, rd16(Game_Mode));
    flags_move16(D0);
    A0 = rd32(GameMode_Table + sx16(D0));
    JSR_TO(A0, GameMode_LoopReturn);
  }
}

}  // namespace

u32 restart_game() {
  A7 = 0xFFFF0000u | Stack_Top;
  // The native frames of whoever jumped here are dropped: the restart point
  // continues at the base of the game's stack, so restarting never grows it.
  game_restart_at(Startup_Restart);
}

// The reset entry: console initialisation from the StartupValues record,
// then the start-up proper. Its address is the cartridge's reset vector.
ORBT_ROUTINE_VIA(EntryPoint, 0x000000, 1, LONG) {
  // The I/O control registers read non-zero after a soft reset of the
  // console: the hardware is set up already.
  // (A long read from IO_Ctrl1 - 1 takes both joypad control bytes.)
  if (rd32(IO_Ctrl1 - 1) != 0 || rd16(IO_CtrlExp - 1) != 0) {
    return F_00031A();  // the start-up proper
  }

  A5 = StartupValues;
  setw(D5, rd16(A5));      // first VDP register-write word
  setw(D6, rd16(A5 + 2));  // longs of RAM to clear, minus one
  setw(D7, rd16(A5 + 4));  // register step; Z80 bus request and reset word
  A5 += 6;
  for (int i = 0; i < 5; i++) {
    m68k.A[i] = rd32(A5);  // Z80 RAM, bus request, reset, VDP data, VDP control
    A5 += 4;
  }

  (void)rd16(A4);  // drops a half-written VDP command
  D0 = 0;
  A6 = 0;
  m68k.other_sp = A6;  // the user stack pointer (supervisor state after reset)
  D1 = 23;

  // VDP registers 0-23.
  do {
    setb(D5, rd8(A5));
    A5 += 1;
    wr16(A4, (u16)D5);
    setw(D5, D5 + D7);
  } while (DBF(D1));

  // With the register values above this fills video memory with zero.
  wr32(A4, rd32(A5));
  A5 += 4;
  wr16(A3, (u16)D0);

  // Take the Z80's bus, load its start-up program, let it run.
  wr16(A1, (u16)D7);
  wr16(A2, (u16)D7);
  while (rd8(A1) & 1) {
  }
  D2 = 37;
  do {
    wr8(A0, rd8(A5));
    A0 += 1;
    A5 += 1;
  } while (DBF(D2));
  wr16(A2, (u16)D0);
  wr16(A1, (u16)D0);
  wr16(A2, (u16)D7);

  // Work RAM, downward from the top of the address space (A6 wraps from 0).
  do {
    A6 -= 4;
    wr32(A6, D0);
  } while (DBF(D6));

  // Colour memory and vertical scroll memory to zero, then the PSG.
  wr32(A4, rd32(A5));
  A5 += 4;
  wr32(A4, rd32(A5));
  A5 += 4;
  D3 = 31;
  do {
    wr32(A3, D0);
  } while (DBF(D3));
  wr32(A4, rd32(A5));
  A5 += 4;
  D4 = 19;
  do {
    wr32(A3, D0);
  } while (DBF(D4));
  D5 = 3;
  do {
    wr8(A3 + 0x11, rd8(A5));
    A5 += 1;
  } while (DBF(D5));

  wr16(A2, (u16)D0);
  // D0-D7 and A0-A6 from the cleared RAM where the clear stopped: all zero.
  u32 from = A6;
  for (int i = 0; i < 15; i++) {
    u32 v = rd32(from + 4 * (u32)i);
    if (i < 8)
      m68k.D[i] = v;
    else
      m68k.A[i - 8] = v;
  }
  m68k_set_sr(0x2700);
  return F_00031A();  // the start-up proper
}

// The start-up proper: warm or cold start, then (from Startup_Restart on)
// RAM clear, joypads, VDP, sound driver, interrupts and the main loop.
ORBT_ROUTINE(00031A, loc_31A) {
  (void)rd16(VDP_Control);
  while (rd16(VDP_Control) & 2) {  // DMA busy
  }
  A5 = VDP_Data;
  A6 = VDP_Control;
  m68k_set_sr(0x2700);

  wr16(Z80_BusRequest, 0x0100);
  wr16(Z80_ResetLine, 0x0100);
  wait_z80_bus();

  // Cold start: the marker is missing, so the top 256 bytes are cleared
  // too. A warm start keeps them.
  if (rd32(WarmStart_Marker) != kWarmStartInit) {
    A0 = WarmStart_RAM;
    D7 = 63;
    do {
      wr32(A0, 0);
      A0 += 4;
    } while (DBF(D7));
    wr32(WarmStart_Marker, kWarmStartInit);
  }
  return Startup_Restart();
}
