// The RAM images of planes A and B: clearing them, and queuing them whole
// for VRAM, with or without the frame wait after.
#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"


// Both buffers to zero (1,024 longs each, TRAP #0); D7 and A0 kept, D0 = 0.
ORBT_ROUTINE(0415DC, ClearPlanes_A_B_Buf) {
  JSR(ClearPlaneABuf, RA_SELF);
  movem_push_l(0x0180);
  A0 = PlaneBBuf;
  setw(D7, 1023);
  TRAP(0, RA_SELF);
  movem_pop_l(0x0180);
  return RTS();
}

ORBT_ROUTINE(0415E8, ClearPlaneABuf) {
  movem_push_l(0x0180);
  A0 = PlaneABuf;
  setw(D7, 1023);
  TRAP(0, RA_SELF);
  movem_pop_l(0x0180);
  return RTS();
}

// Both planes, then the frame wait.
ORBT_ROUTINE(041678, DMAPlanes_VInt) {
  JSR(DMA_PlaneA, RA_SELF);
  JSR(DMA_PlaneB, RA_SELF);
  return VInt_Prepare();
}

// Plane A, then the frame wait: how screens show their window and text
// changes.
ORBT_ROUTINE(041682, DMAPlane_A_VInt) {
  JSR(DMA_PlaneA, RA_SELF);
  return VInt_Prepare();
}

// PlaneABuf to plane A's name table (VRAM 0xC000), a whole 64 x 32 plane;
// all registers kept.
ORBT_ROUTINE(04168A, DMA_PlaneA) {
  movem_push_l(0x0007);
  D0 = 0x7FFFC000;
  D1 = 0xC000;
  D2 = 0x800;
  JSR(QueueDMACommands, RA_SELF);
  movem_pop_l(0x0007);
  return RTS();
}

ORBT_ROUTINE(0416A6, DMAPlane_B_VInt) {
  JSR(DMA_PlaneB, RA_SELF);
  return VInt_Prepare();
}

// PlaneBBuf to plane B's name table (VRAM 0xE000).
ORBT_ROUTINE(0416AE, DMA_PlaneB) {
  movem_push_l(0x0007);
  D0 = 0x7FFFC800;
  D1 = 0xE000;
  D2 = 0x800;
  JSR(QueueDMACommands, RA_SELF);
  movem_pop_l(0x0007);
  return RTS();
}

// Plane A revealed from the top: 14 frames, each sending two more rows
// (2, 4, ... 28). No routine calls it; only the cartridge's data can lead
// here. All registers kept.
ORBT_ROUTINE(0415FC, sub_415FC) {
  movem_push_l(0x1FFF);
  D0 = 0x7FFFC000;
  D1 = 0xC000;
  D2 = 0x80;
  setw(D7, 13);
  do {
    JSR(QueueDMACommands, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    setw(D2, D2 + 0x80);
  } while (DBF(D7));
  movem_pop_l(0x1FFF);
  return RTS();
}
