// The console's hardware addresses as the 68000 sees them: the windows and
// ports the bus serves, by the names the game's routines use for them.
#pragma once

#include "runtime/core/types.h"

// Save memory, while mapped over the cartridge: save byte n at + 1 + 2n.
inline constexpr u32 SRAM_Base = 0x200000;

// Z80 RAM (8 KB, mirrored to 0xA03FFF) and the YM2612 (+0/+1 part I
// register and data, +2/+3 part II; a read gives the status, bit 7 busy).
inline constexpr u32 Z80_RAM = 0xA00000;
inline constexpr u32 YM_Port = 0xA04000;

// I/O: the version byte and the two joypad data ports (TH select in bit 6).
inline constexpr u32 IO_Version = 0xA10001;
inline constexpr u32 IO_Data1 = 0xA10003;
inline constexpr u32 IO_Data2 = 0xA10005;
// I/O control bytes of the two joypad ports and the expansion port (which
// lines are outputs). A reset leaves them 0; after a soft reset they hold
// what the game set.
inline constexpr u32 IO_Ctrl1 = 0xA10009;
inline constexpr u32 IO_Ctrl2 = 0xA1000B;
inline constexpr u32 IO_CtrlExp = 0xA1000D;

// Z80 control: bus request (word 0x0100 requests, 0 gives back; bit 0 of the
// byte reads 0 once granted) and reset (word 0 holds, 0x0100 releases).
inline constexpr u32 Z80_BusRequest = 0xA11100;
inline constexpr u32 Z80_ResetLine = 0xA11200;

// Byte: 1 maps the save memory over the cartridge, 0 unmaps it.
inline constexpr u32 SRAM_Control = 0xA130F1;

// VDP data and control ports (A5 and A6 in the game's code), and the PSG
// (a byte at an odd address of 0xC00010-0xC00017).
inline constexpr u32 VDP_Data = 0xC00000;
inline constexpr u32 VDP_Control = 0xC00004;
inline constexpr u32 PSG_Port = 0xC00011;
