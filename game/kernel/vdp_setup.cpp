// The VDP set-up for play, the display switch, the joypad ports' set-up and
// the plane A clear by DMA fill.
#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"

namespace {

// Waits until the VDP reports no DMA in progress (status bit 1).
void wait_vdp_dma() {
  while (rd8(VDP_Control + 1) & 2) {
  }
}

}  // namespace

// Waits one frame, then switches the display on.
ORBT_ROUTINE(04222E, VDP_EnableDisplay) {
  JSR(VInt_Prepare, RA_SELF);
  reg1_mirror_change(0x40, true);
  return RTS();
}

// Display off at once (no frame wait), then SpriteTableBuf cleared (160
// longs, TRAP #0): A0 = 0xFFFE80, D7.w = 0xFFFF, D0 = 0 afterwards.
ORBT_ROUTINE(04227C, ClearSpriteTableBuf) {
  reg1_mirror_change(0x40, false);
  A0 = SpriteTableBuf;
  setw(D7, 159);
  TRAP(0, RA_SELF);
  return RTS();
}

// The select lines of both pad ports and the expansion port as outputs.
ORBT_ROUTINE(042292, InitJoypads) {
  D0 = 0x40;
  wr8(IO_Ctrl1, (u8)D0);
  wr8(IO_Ctrl2, (u8)D0);
  wr8(IO_CtrlExp, (u8)D0);
  return RTS();
}

// The VDP for play: the registers from VDPSetupValues (register 1's command
// becomes VDP_Reg1_Mirror), scroll positions zero, colour memory black and
// video memory zero by a DMA fill (with the Z80 stopped meanwhile).
ORBT_ROUTINE(0422A8, MainGameVDPSetup) {
  A0 = VDPSetupValues;
  wr16(VDP_Reg1_Mirror, rd16(VDPSetupValues + 2));
  setw(D7, 18);
  do {
    wr16(A5 + 4, rd16(A0));
    A0 += 2;
  } while (DBF(D7));

  D0 = 0;
  for (u32 i = 0; i < 16; i += 4) wr32(PlaneScroll + i, D0);

  wr32(VDP_Control, 0xC0000000);
  setw(D7, 63);
  do {
    wr16(A5, (u16)D0);
  } while (DBF(D7));

  request_z80_bus();
  reg1_mirror_change(0x10, true);
  wr16(A6, 0x8F01);  // auto-increment 1
  wr16(A6, 0x93FF);  // length 0xFFFF
  wr16(A6, 0x94FF);
  wr16(A6, 0x9780);  // DMA fill
  wr16(A6, 0x4000);  // VRAM 0 with DMA
  wr16(A6, 0x0080);
  wr16(A5, (u16)D0);
  wait_vdp_dma();
  wr32(A6, 0x40000000);
  wr16(A5, (u16)D0);
  wr16(A6, 0x8F02);
  reg1_mirror_change(0x10, false);
  release_z80_bus();
  return RTS();
}

// Plane A's name table (VRAM 0xC000-0xCFFF) to zero by a DMA fill. No
// routine calls it; only the cartridge's data can lead here.
ORBT_ROUTINE(041D42, sub_41D42) {
  reg1_mirror_change(0x10, true);
  wr16(A6, 0x8F01);
  wr16(A6, 0x93FF);
  wr16(A6, 0x940F);
  wr16(A6, 0x9780);
  wr16(A6, 0x4000);
  wr16(A6, 0x0083);
  wr16(A5, 0);
  wait_vdp_dma();
  wr16(A6, 0x4000);
  wr16(A6, 0x0003);
  wr16(A5, 0);
  wr16(A6, 0x8F02);
  reg1_mirror_change(0x10, false);
  return RTS();
}
