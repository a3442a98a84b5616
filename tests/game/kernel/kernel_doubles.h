// Doubles of the kernel routines the window and text routines call: they
// do what those routines do for their callers, and keep a log the tests
// read. install() registers them at the routines' addresses.
#pragma once

#include <vector>

#include "game/kernel/kernel.h"
#include "runtime/core/call.h"
#include "runtime/core/frame.h"
#include "runtime/core/m68k.h"
#include "runtime/core/recomp.h"
#include "runtime/core/vdp.h"

namespace kd {

// One 68000-to-VRAM transfer as a DMA_Queue slot describes it.
struct Transfer {
  u32 source;  // 68000 byte address (24 bits)
  u32 dest;    // VRAM byte address
  u32 words;
  int frame;   // the frame wait that performed it
  bool operator==(const Transfer& o) const {
    return source == o.source && dest == o.dest && words == o.words && frame == o.frame;
  }
};

// A Nemesis decompression: the art's address and where VRAM writes went.
struct Decompression {
  u32 art;
  u32 vram;
};

struct Log {
  int frames = 0;       // frame waits
  int plane_sends = 0;  // DMAPlane_A_VInt calls
  std::vector<Transfer> performed;
  std::vector<Decompression> nem;
  int plane_maps = 0;
};
inline Log seen;

// The transfer DMA_Queue slot i describes: the 68000 source byte address
// (24 bits), the VRAM destination and the length in words.
struct QueuedTransfer {
  u32 source, dest, words;
};
inline QueuedTransfer queued_transfer(u32 i) {
  u32 slot = DMA_Queue + 16 * i;
  return {(rd8(slot + 5) | rd8(slot + 7) << 8 | (rd8(slot + 9) & 0x7Fu) << 16) << 1,
          (rd16(slot + 10) & 0x3FFFu) | (rd16(slot + 12) & 3u) << 14,
          rd8(slot + 1) | (u32)rd8(slot + 3) << 8};
}

// The vertical interrupt's part the tests look at: performs the queued
// transfers into VRAM, logs them and empties the queue.
inline void vertical_interrupt() {
  u32 n = rd16(DMA_Queue_Count);
  for (u32 i = 0; i < n; i++) {
    auto [src, dest, len] = queued_transfer(i);
    for (u32 w = 0; w < len; w++) {
      u16 v = rd16(src + 2 * w);
      vdp.vram[(dest + 2 * w) & 0xFFFF] = (u8)(v >> 8);
      vdp.vram[(dest + 2 * w + 1) & 0xFFFF] = (u8)v;
    }
    seen.performed.push_back(Transfer{src, dest, len, seen.frames});
  }
  wr16(DMA_Queue_Count, 0);
}

inline void frame_wait() {
  seen.frames++;
  vertical_interrupt();
  orbt_wait_vblank();
}

// VInt_Prepare: waits for the next frame; all registers kept.
inline u32 vint_prepare() {
  frame_wait();
  return RTS();
}

// DMAPlane_A_VInt: queues PlaneABuf for plane A's name table and waits a
// frame; all registers kept.
inline u32 dmaplane_a_vint() {
  seen.plane_sends++;
  frame_wait();
  return RTS();
}

// QueueDMACommands: D0.l = source / 2, D1.w = VRAM address, D2.w = words;
// appends a DMA_Queue slot. D0-D3 and A0 kept.
inline u32 queue_dma_commands() {
  u32 n = rd16(DMA_Queue_Count);
  u32 slot = DMA_Queue + 16 * n;
  u32 len = D2 & 0xFFFF, src = D0 & 0x7FFFFF, dest = D1 & 0xFFFF;
  wr16(slot + 0, (u16)(0x9300 | (len & 0xFF)));
  wr16(slot + 2, (u16)(0x9400 | (len >> 8)));
  wr16(slot + 4, (u16)(0x9500 | (src & 0xFF)));
  wr16(slot + 6, (u16)(0x9600 | ((src >> 8) & 0xFF)));
  wr16(slot + 8, (u16)(0x9700 | ((src >> 16) & 0x7F)));
  wr16(slot + 10, (u16)(0x4000 | (dest & 0x3FFF)));
  wr16(slot + 12, (u16)(0x0080 | ((dest >> 14) & 3)));
  wr16(DMA_Queue_Count, (u16)(n + 1));
  return RTS();
}

// LoadVRAMAddressFromTileNumber: D0.w = tile; writes the VRAM write command
// for tile x 32 to the control port in A6. D0 = the address, D1 = the
// command.
inline u32 load_vram_address_from_tile() {
  setw(D0, D0 << 5);
  u32 addr = D0 & 0xFFFF;
  D1 = (0x4000 | (addr & 0x3FFF)) << 16 | ((addr >> 14) & 3);
  wr32(A6, D1);
  return RTS();
}

// NemDecomp: logs the art address and the VRAM address set before it.
inline u32 nem_decomp() {
  seen.nem.push_back(Decompression{A0, vdp.addr});
  return RTS();
}

// PlaneMapToRAM: D2.w rows of D1.w words from A0 into the plane at A1,
// rows 128 bytes apart, wrapping within a row and from row 31 to row 0.
// D0-D2 and A0-A2 kept; D7 changed.
inline u32 plane_map_to_ram() {
  seen.plane_maps++;
  u32 src = A0, row = A1;
  for (u32 r = 0; r < (D2 & 0xFFFF); r++) {
    u32 dst = row;
    for (u32 c = 0; c < (D1 & 0xFFFF); c++) {
      wr16(dst, rd16(src));
      src += 2;
      dst += 2;
      if ((dst & 0x7F) == 0) dst -= 0x80;
    }
    row += 0x80;
    if ((row & 0xF80) == 0) row -= 0x1000;
  }
  D7 = 0xFFFF;
  return RTS();
}

inline void install() {
  seen = Log{};
  m68k_set_double(0x04204C, vint_prepare);
  m68k_set_double(0x041682, dmaplane_a_vint);
  m68k_set_double(0x042120, queue_dma_commands);
  m68k_set_double(0x041C8A, load_vram_address_from_tile);
  m68k_set_double(0x041740, nem_decomp);
  m68k_set_double(0x041CBA, plane_map_to_ram);
}

}  // namespace kd
