// The kernel's RAM cells and cartridge tables at the cartridge's addresses,
// and the few hardware steps its routines share.
#pragma once

#include "runtime/core/m68k.h"
#include "runtime/core/recomp.h"

// ---- work RAM -----------------------------------------------------------------
inline constexpr u32 Game_Mode = 0xFFEF00;           // word, byte offset into GameMode_Table
inline constexpr u32 GameMode_RoutineIndex = 0xFFEC20;  // word, the mode's own routine offset
inline constexpr u32 Joypad_Held = 0xFFEF02;         // byte, buttons held after remapping
inline constexpr u32 Joypad_Pressed = 0xFFEF03;      // byte, new presses plus the auto-repeat
inline constexpr u32 Joypad_RepeatCount = 0xFFEF04;  // signed byte
inline constexpr u32 Joypad_RepeatDelay = 0xFFEF08;  // signed byte
inline constexpr u32 VDP_Reg1_Mirror = 0xFFEF0A;     // word, last command for VDP register 1
inline constexpr u32 RNG_Seed = 0xFFEF0C;            // long
inline constexpr u32 VInt_Pending = 0xFFEF12;        // byte, the main program waits for a frame
inline constexpr u32 DMA_TriggerWord = 0xFFEF14;     // word
inline constexpr u32 VInt_Counter = 0xFFEF1C;        // word
inline constexpr u32 DMA_Queue_Count = 0xFFEF1E;     // word
inline constexpr u32 VInt_StatusCopy = 0xFFEF22;     // word, VDP status read by VInt
inline constexpr u32 Palette_DMA_Flag = 0xFFEF26;    // byte
inline constexpr u32 PlaneScroll = 0xFFEF90;         // four longs, 16.16; the high words are pixels
inline constexpr u32 PlaneA_ScrollY = PlaneScroll;       // plane A vertical
inline constexpr u32 PlaneA_ScrollX = PlaneScroll + 4;   // plane A horizontal
inline constexpr u32 PlaneB_ScrollY = PlaneScroll + 8;   // plane B vertical
inline constexpr u32 PlaneB_ScrollX = PlaneScroll + 12;  // plane B horizontal
inline constexpr u32 HInt_Jump = 0xFFECB0;           // JMP opcode, then its target long
inline constexpr u32 HInt_Target = 0xFFECB2;
inline constexpr u32 HInt_Mode = 0xFFECB8;           // word, byte offset into Raster_ModeTbl
inline constexpr u32 Raster_LineIndex = 0xFFECBA;    // word
inline constexpr u32 Raster_Step = 0xFFECBC;         // long, 16.16
inline constexpr u32 Raster_Line_Table = 0xFF6000;   // 224 words
inline constexpr u32 Battle_EffectFlag = 0xFFEE5B;   // byte of Battle_Flags
inline constexpr u32 Button_Config = 0xFFF43E;       // word, 2 x layout
inline constexpr u32 Sound_Queue = 0xFF500A;         // four sound request bytes, 0 = empty
inline constexpr u32 DMA_Queue = 0xFFE000;           // 16-byte slots
inline constexpr u32 DMA_Queue_End = 0xFFE200;       // the field menus' RAM begins here
inline constexpr u32 PlaneABuf = 0xFF8000;
inline constexpr u32 PlaneBBuf = 0xFF9000;
inline constexpr u32 Palette_Buf = 0xFFFB00;         // 64 colours
inline constexpr u32 Palette_Target = 0xFFFB80;      // 64 colours, what the fades aim at
inline constexpr u32 SpriteTableBuf = 0xFFFC00;
inline constexpr u32 Palette_Sent = 0xFFFE80;
inline constexpr u32 WarmStart_Marker = 0xFFFFFC;
inline constexpr u32 kWarmStartInit = 0x696E6974;  // "init"

// ---- cartridge ------------------------------------------------------------------
inline constexpr u32 StartupValues = 0x0002AE;
inline constexpr u32 GameMode_Table = 0x0003DC;
inline constexpr u32 GameMode_LoopReturn = 0x0003DA;  // after the main loop's call
inline constexpr u32 Raster_ModeTbl = 0x000652;
inline constexpr u32 ButtonMappingTbl = 0x0008D8;
inline constexpr u32 HexDigitTbl = 0x042014;
inline constexpr u32 EnigmaMaskTbl = 0x041BB8;  // the mask of the k low bits at + 2k, k = 1-16
inline constexpr u32 SineTbl = 0x0423CC;        // 128 bytes: a half turn of sine
inline constexpr u32 VDPSetupValues = 0x042346;

// ---- ports ----------------------------------------------------------------------
inline constexpr u32 VDP_Data = 0xC00000;
inline constexpr u32 VDP_Control = 0xC00004;
inline constexpr u32 Z80_RAM = 0xA00000;
inline constexpr u32 Z80_BusRequest = 0xA11100;
inline constexpr u32 Z80_ResetLine = 0xA11200;

// ---- shared steps ----------------------------------------------------------------
// Waits until the Z80 has given up its bus: bit 0 of the bus-request
// register reads 0 once the request made before is granted.
inline void wait_z80_bus() {
  while (rd8(Z80_BusRequest) & 1) {
  }
}

// Requests the Z80 bus and waits for the grant.
inline void request_z80_bus() {
  wr16(Z80_BusRequest, 0x0100);
  wait_z80_bus();
}

// Gives the Z80 its bus back.
inline void release_z80_bus() { wr16(Z80_BusRequest, 0x0000); }

// Sets (on) or clears bits of VDP_Reg1_Mirror's low byte, then writes the
// whole mirror word to the control port through A6, so the mirror and VDP
// register 1 agree again.
inline void reg1_mirror_change(u8 bits, bool on) {
  u8 low = rd8(VDP_Reg1_Mirror + 1);
  wr8(VDP_Reg1_Mirror + 1, on ? (u8)(low | bits) : (u8)(low & ~bits));
  wr16(A6, rd16(VDP_Reg1_Mirror));
}

// The VRAM-write command for the address in the low word of a (a long:
// first word in the high half). With dma set it starts a DMA there.
inline u32 vram_write_command(u32 a, bool dma = false) {
  return (0x4000u | (a & 0x3FFF)) << 16 | ((a & 0xFFFF) >> 14 & 3) | (dma ? 0x80u : 0u);
}
