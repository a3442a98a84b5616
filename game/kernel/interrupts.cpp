// The vertical interrupt (the frame's video work, joypads, counters, the
// sound tick), the horizontal-interrupt handlers with the raster modes that
// prepare them, and the joypad reading with its button layouts.
#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"

namespace {

// ---- button layouts ----------------------------------------------------------
// The game's joypad byte: bit 4 B, bit 5 C, bit 6 A. Each layout changes only
// those three bits of D0.b; D2 is scratch.
void exchange_bits(int a, int b) {
  u32 v = D0 & 0xFF;
  setb(D2, v);
  u32 ba = (v >> a) & 1, bb = (v >> b) & 1;
  v &= ~((1u << a) | (1u << b));
  v |= ba << b | bb << a;
  setb(D0, v);
}

constexpr int kB = 4, kC = 5, kA = 6;

ORBT_LOCAL_ROUTINE(ButtonMappings_1, 000524) { return RTS(); }
ORBT_LOCAL_ROUTINE(ButtonMappings_2, 000524) {
  exchange_bits(kA, kC);
  return RTS();
}
ORBT_LOCAL_ROUTINE(ButtonMappings_3, 000524) {
  exchange_bits(kB, kC);
  return RTS();
}
ORBT_LOCAL_ROUTINE(ButtonMappings_4, 000524) {
  exchange_bits(kA, kB);  // ButtonMappings_5, then ButtonMappings_2
  exchange_bits(kA, kC);
  return RTS();
}
ORBT_LOCAL_ROUTINE(ButtonMappings_5, 000524) {
  exchange_bits(kA, kB);
  return RTS();
}
ORBT_LOCAL_ROUTINE(ButtonMappings_6, 000524) {
  exchange_bits(kA, kB);  // ButtonMappings_5, then ButtonMappings_3
  exchange_bits(kB, kC);
  return RTS();
}

// ---- joypads -----------------------------------------------------------------
// The layouts and joypad readers are called only from VInt, directly; they
// have no table entry, and belong to VInt.
// Reads one pad by the three-button protocol, applies the player's layout
// and writes the held byte at A0 and the newly pressed byte after it.
// Returns A0 past both and D1.b = the new held byte.
ORBT_LOCAL_ROUTINE(ReadJoypad, 000524) {
  wr8(A1, 0x00);  // select low: bit 4 A, bit 5 Start
  setb(D0, (rd8(A1) << 2) & 0xC0);
  wr8(A1, 0x40);  // select high: Up, Down, Left, Right, B, C
  setb(D1, rd8(A1) & 0x3F);
  setb(D0, ~(D0 | D1));  // 1 = pressed

  // The layout: entry Button_Config / 2 of ButtonMappingTbl.
  setw(D2, rd16(Button_Config));
  switch (D2 & 0xFFFF) {
    case 0: JSR(ButtonMappings_1, RA_SELF); break;
    case 2: JSR(ButtonMappings_2, RA_SELF); break;
    case 4: JSR(ButtonMappings_3, RA_SELF); break;
    case 6: JSR(ButtonMappings_4, RA_SELF); break;
    case 8: JSR(ButtonMappings_5, RA_SELF); break;
    case 10: JSR(ButtonMappings_6, RA_SELF); break;
    default:
      JSR_TO(ButtonMappingTbl + sx16(rd16(ButtonMappingTbl + sx16(D2))), RA_SELF);
      break;
  }

  setb(D1, D0);                          // new held byte
  setb(D0, (rd8(A0) ^ D1) & D1);         // pressed: newly set bits
  flags_move8(D0);
  wr8(A0, (u8)D1);
  wr8(A0 + 1, (u8)D0);
  A0 += 2;
  return RTS();
}

// Joypad 1 into Joypad_Held and Joypad_Pressed, with the auto-repeat of the
// directions: again 25 frames after a press, then every 5 frames while held
// and nothing new is pressed. The 20-frame delay is reloaded only on a frame
// without any button held.
ORBT_LOCAL_ROUTINE(ReadJoypads, 000524) {
  A0 = Joypad_Held;
  A1 = IO_Data1;
  JSR(ReadJoypad, RA_SELF);
  if (rd8(Joypad_Held) == 0) {
    wr8(Joypad_RepeatCount, 0);
    wr8(Joypad_RepeatDelay, 20);
    return RTS();
  }
  if (rd8(Joypad_Pressed) == 0) {
    s8 delay = (s8)(rd8(Joypad_RepeatDelay) - 1);
    wr8(Joypad_RepeatDelay, (u8)delay);
    if (delay >= 0) return RTS();
    wr8(Joypad_RepeatDelay, 0);
    s8 count = (s8)(rd8(Joypad_RepeatCount) - 1);
    wr8(Joypad_RepeatCount, (u8)count);
    if (count >= 0) return RTS();
  }
  wr8(Joypad_RepeatCount, 4);
  wr8(Joypad_Pressed, rd8(Joypad_Pressed) | (D1 & 0x0F));
  return RTS();
}

// Sends RAM to VDP memory by DMA as VInt does: the mirror word with DMA
// enabled, the length and source registers, the destination command whose
// second word goes out from the stack, the mirror word as it was, then the
// first word again by the 68000 through the plain write command.
void vint_dma(u16 len_hi, u16 len_lo, u16 src_hi, u16 src_mid, u16 cmd, u16 cmd2, u32 plain,
              u32 source) {
  wr16(A6, rd16(VDP_Reg1_Mirror) | 0x0010);
  wr16(A6, len_hi);
  wr16(A6, len_lo);
  wr16(A6, src_hi);
  wr16(A6, src_mid);
  wr16(A6, 0x977F);
  wr16(A6, cmd);
  A7 -= 2;
  wr16(A7, cmd2);
  wr16(A6, rd16(A7));
  A7 += 2;
  wr16(A6, rd16(VDP_Reg1_Mirror));
  wr32(A6, plain);
  wr16(A5, rd16(source));
}

}  // namespace

// The vertical interrupt. Its video work runs only on frames the main
// program waits for (VInt_Pending) and inside vertical blanking; the sound
// driver ticks on every one.
ORBT_ROUTINE(000524, VInt) {
  if (rd8(VInt_Pending) == 0) goto sound;
  wr16(VInt_StatusCopy, rd16(A6));
  if (!(rd8(VInt_StatusCopy + 1) & 0x08)) goto sound;  // not in vertical blanking

  request_z80_bus();
  wr16(Raster_LineIndex, 0);
  A5 = VDP_Data;
  A6 = VDP_Control;
  JSR(F_00063E, RA_SELF);  // the raster values for the next frame

  // Vertical scroll of planes A and B.
  wr32(A6, 0x40000010);
  wr16(A5, rd16(PlaneA_ScrollY));
  wr16(A5, rd16(PlaneB_ScrollY));

  // Horizontal scroll (VRAM 0xF400): the negated positions.
  wr32(A6, 0x74000003);
  D0 = (u32)(u16)(-rd16(PlaneA_ScrollX)) << 16 | (u16)(-rd16(PlaneB_ScrollX));
  wr32(A5, D0);

  // The sprite table (0x140 words from 0xFFFC00 to VRAM 0xF000).
  vint_dma(0x9401, 0x9340, 0x96FE, 0x9500, 0x7000, 0x0083, 0x70000003, SpriteTableBuf);

  // The palette, when VInt_Prepare saw a change (0x40 words to colour 0).
  if (rd8(Palette_DMA_Flag) != 0)
    vint_dma(0x9400, 0x9340, 0x96FD, 0x9580, 0xC000, 0x0080, 0xC0000000, Palette_Buf);

  JSR(CheckDMAQueue, RA_SELF);
  JSR(ReadJoypads, RA_SELF);
  release_z80_bus();

  JSR(F_04236C, RA_SELF);  // the random-number step
  wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
  wr8(VInt_Pending, 0);

sound:
  // Raster effects of battle techniques need horizontal interrupts while
  // the sound driver runs.
  if (rd8(Battle_RasterActive) != 0) m68k_set_sr(0x2300);
  movem_push_l(0x7FFF);
  JSR(JumpTo_UpdateSound, RA_SELF);
  movem_pop_l(0x7FFF);
  return RTE();
}

// The horizontal-interrupt handler while no raster effect runs.
ORBT_ROUTINE(000758, HInt) { return RTE(); }

// Per line: vertical scroll of planes A and B = position + the line's value.
ORBT_ROUTINE(00075A, HInt2) {
  movem_push_l(0x0101);
  A0 = Raster_Line_Table + sx16(rd16(Raster_LineIndex));
  wr32(VDP_Control, 0x40000010);
  setw(D0, rd16(A0));
  wr16(VDP_Data, (u16)ADD16(D0, rd16(PlaneA_ScrollY)));
  setw(D0, rd16(A0));
  wr16(VDP_Data, (u16)ADD16(D0, rd16(PlaneB_ScrollY)));
  wr16(Raster_LineIndex, (u16)ADD16(rd16(Raster_LineIndex), 2));
  movem_pop_l(0x0101);
  return RTE();
}

// Per line: plane A as HInt2 does, plane B at its position alone.
ORBT_ROUTINE(000798, loc_798) {
  movem_push_l(0x0101);
  A0 = Raster_Line_Table + sx16(rd16(Raster_LineIndex));
  wr32(VDP_Control, 0x40000010);
  setw(D0, rd16(A0));
  wr16(VDP_Data, (u16)ADD16(D0, rd16(PlaneA_ScrollY)));
  wr16(VDP_Data, rd16(PlaneB_ScrollY));
  wr16(Raster_LineIndex, (u16)ADD16(rd16(Raster_LineIndex), 2));
  movem_pop_l(0x0101);
  return RTE();
}

// Prepares the next frame's raster values by HInt_Mode, while a raster
// handler is installed.
ORBT_ROUTINE(00063E, sub_63E) {
  if (rd32(HInt_Target) == 0x000758) return RTS();
  setw(D0, rd16(HInt_Mode));
  switch (D0 & 0xFFFF) {
    case 0x00:
      return F_000652();  // raster mode 0x00
    case 0x3C:  // the RAM handler returns at once
      wr32(HInt_Target, 0xFFFF0000u | Battle_GrovRasterCode);
      wr16(Battle_GrovRasterCode, 0x4E73);
      return RTS();
    case 0x40:  // horizontal interrupt on, the RAM handler runs
      wr16(A6, 0x8014);
      wr32(HInt_Target, 0xFFFF0000u | Battle_GrovRasterCode);
      wr16(Battle_GrovRasterCode, 0x23FC);
      return RTS();
    case 0x44:
      wr16(A6, 0x8014);
      wr16(Raster_Mode44Word, 0x0077);
      wr16(Battle_GrovRasterCode + 8, 0x0004);
      return RTS();
    case 0x48:  // horizontal interrupt off
      wr16(A6, 0x8004);
      return RTS();
    default:
      return m68k_call(Raster_ModeTbl + sx16(D0));
  }
}

// Raster mode 0x00: word n of Raster_Line_Table (n = 1-223) becomes the high
// word of Raster_Step x (n - 111), by repeated addition outward from word
// 112 (which is written twice).
ORBT_ROUTINE(000652, sub_652) {
  A0 = Raster_Line_Table + 2 * 112;
  D0 = rd32(Raster_Step);
  setw(D7, 111);
  do {
    wr16(A0, (u16)(D0 >> 16));
    A0 -= 2;
    D0 -= rd32(Raster_Step);
  } while (DBF(D7));
  A0 = Raster_Line_Table + 2 * 112;
  D0 = rd32(Raster_Step);
  setw(D7, 111);
  do {
    wr16(A0, (u16)(D0 >> 16));
    A0 += 2;
    D0 += rd32(Raster_Step);
  } while (DBF(D7));
  return RTS();
}
