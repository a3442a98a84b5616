// The frame wait, the queue of 68000-to-VRAM transfers that the vertical
// interrupt performs, and the immediate transfer that bypasses the queue.
#include "game/kernel/kernel.h"
#include "runtime/core/frame.h"
#include "runtime/core/recomp.h"

// Waits for the next frame. First decides whether this frame's VInt sends
// the palette: only when Palette_Buf differs from the copy last sent.
// Keeps D0-D7 and A0-A4; comes back with A5 and A6 at the VDP ports, as the
// video work of VInt leaves them.
ORBT_ROUTINE(04204C, VInt_Prepare) {
  movem_push_l(0x1FFF);
  A0 = Palette_Buf;
  A1 = Palette_Sent;
  setw(D7, 31);
  bool changed = false;
  do {
    u32 a = rd32(A0), b = rd32(A1);
    A0 += 4;
    A1 += 4;
    CMP32(b, a);
    if (a != b) {
      changed = true;
      break;
    }
  } while (DBF(D7));
  if (changed) {
    wr8(Palette_DMA_Flag, 0xFF);
    A0 = Palette_Buf;
    A1 = Palette_Sent;
    setw(D7, 63);
    TRAP(1, RA_SELF);
  } else {
    wr8(Palette_DMA_Flag, 0);
  }

  wr8(VInt_Pending, 0xFF);
  // A frame runs while VInt_Pending is set; its VInt clears it.
  do {
    orbt_wait_vblank();
    flags_move8(rd8(VInt_Pending));
  } while (!m68k.Z);
  movem_pop_l(0x1FFF);
  return RTS();
}

// Appends one transfer to DMA_Queue: D0.l = source address / 2, D1.w = VRAM
// destination, D2.w = length in words. All registers kept.
ORBT_ROUTINE(042120, QueueDMACommands) {
  movem_push_l(0x010F);
  setw(D3, rd16(DMA_Queue_Count));
  // The queue's room ends where the field menus' RAM begins (32 slots).
  // The cartridge does not check; writing on would corrupt that RAM.
  if ((D3 & 0xFFFF) >= (MenuList_State - DMA_Queue) / 16)
    m68k_fatal("a transfer was queued while all 32 slots of the DMA queue were full", SELF,
               D3 & 0xFFFF);
  setw(D3, D3 << 4);
  A0 = DMA_Queue + sx16(D3);
  wr8(A0 + 0, 0x93);
  wr8(A0 + 1, (u8)D2);
  wr8(A0 + 2, 0x94);
  wr8(A0 + 3, (u8)(D2 >> 8));
  wr8(A0 + 4, 0x95);
  wr8(A0 + 5, (u8)D0);
  wr8(A0 + 6, 0x96);
  wr8(A0 + 7, (u8)(D0 >> 8));
  wr8(A0 + 8, 0x97);
  wr8(A0 + 9, (u8)(D0 >> 16) & 0x7F);
  u32 cmd = vram_write_command(D1, true);
  wr16(A0 + 10, (u16)(cmd >> 16));
  wr16(A0 + 12, (u16)cmd);
  wr16(DMA_Queue_Count, (u16)(rd16(DMA_Queue_Count) + 1));
  movem_pop_l(0x010F);
  return RTS();
}

// Performs every queued transfer in queue order and empties the queue.
// Called only by VInt, which holds the Z80 bus. Each transfer's first word
// is written once more by the 68000 after the DMA.
ORBT_ROUTINE(04217A, CheckDMAQueue) {
  setw(D0, rd16(DMA_Queue_Count));
  flags_move16(D0);
  if (m68k.Z) return RTS();
  reg1_mirror_change(0x10, true);
  setw(D0, D0 - 1);
  A0 = DMA_Queue;
  do {
    wr32(A6, rd32(A0));
    wr32(A6, rd32(A0 + 4));
    wr16(A6, rd16(A0 + 8));
    wr16(A6, rd16(A0 + 10));
    wr16(A6, rd16(A0 + 12));  // the transfer happens here
    D1 = (u32)rd8(A0 + 9) << 16 | (u32)rd8(A0 + 7) << 8 | rd8(A0 + 5);
    A2 = D1 << 1;
    D3 = rd32(A0 + 10) & ~0x80u;
    wr32(A6, D3);
    wr16(A5, rd16(A2));
    A0 += 16;
  } while (DBF(D0));
  reg1_mirror_change(0x10, false);
  wr16(DMA_Queue_Count, 0);
  return RTS();
}

// Transfers at once, without the queue: D0.l = RAM source / 2, D1.w = VRAM
// destination, D2.w = length in words. Masks interrupts and stops the Z80
// meanwhile; returns with the interrupt mask at 0 whatever it was.
ORBT_ROUTINE(042082, sub_42082) {
  movem_push_l(0x010F);
  m68k_set_sr(GET_SR() | 0x0700);
  request_z80_bus();
  reg1_mirror_change(0x10, true);
  wr16(A6, 0x8F02);
  wr32(A6, 0x94009300u | (D2 & 0xFF00) << 8 | (D2 & 0xFF));
  wr32(A6, 0x96009500u | (D0 & 0xFF00) << 8 | (D0 & 0xFF));
  wr16(A6, 0x977F);  // the source lies in 0xFE0000-0xFFFFFF
  u32 cmd = vram_write_command(D1, true);
  wr16(A6, (u16)(cmd >> 16));
  wr16(DMA_TriggerWord, (u16)cmd);
  wr16(A6, rd16(DMA_TriggerWord));
  wr32(A6, vram_write_command(D1));
  wr16(A5, rd16(D0 << 1));
  reg1_mirror_change(0x10, false);
  release_z80_bus();
  m68k_set_sr(GET_SR() & 0xF8FF);
  movem_pop_l(0x010F);
  return RTS();
}
