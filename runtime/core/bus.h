// The memory bus: every 68000 access that is neither work RAM nor a fast
// cartridge read lands here (cartridge area, save memory, Z80 space, I/O,
// VDP ports). It also owns the cartridge image pointers, the pad bytes the
// host writes, and the layouts in which the save memory is kept in a file.
// A port access takes effect at once; the bus keeps no timing.
#pragma once

#include "runtime/core/hw_map.h"
#include "runtime/core/types.h"

// The verified cartridge image in its own byte order, its size, and the
// address below which a read may be served straight from the image (the
// image size, or 0x200000 while save memory is mapped over the cartridge).
extern const u8* m68k_rom;
extern u32 m68k_rom_size;
extern u32 m68k_rom_fast;

// The save memory's size; it appears at SRAM_Base (hw_map.h) while mapped.
inline constexpr u32 BUS_SRAM_SIZE = 8192;
// The length of the game's save signature (Save_Signature in the cartridge);
// initialised save memory carries the same bytes at save bytes 2-16.
inline constexpr u32 BUS_SAVE_SIGNATURE_LEN = 15;
// Where the signature stands in the cartridge, handed in at start-up by the
// side that knows the game.
extern u32 bus_save_signature;
// The largest save file any layout produces; export needs this much room.
inline constexpr u32 BUS_SRAM_FILE_MAX = 16384;

// The save memory and its changed flag (set by a bus write that changes a
// save byte; cleared only by the host once the file is written).
extern u8 bus_sram[BUS_SRAM_SIZE];
extern s32 bus_sram_dirty;
// Called after every bus write that changed a save byte, with the byte's
// index, on the thread the game runs on; null when nothing listens. The
// host keeps the copy it writes the file from current with it.
extern void (*bus_sram_watch)(u32 index);
// 1 while the save memory is mapped over 0x200000 (the game switches it
// with the byte at 0xA130F1).
extern s32 sram_mapped;

// Pad state as the host sees it, 1 = pressed: bit 0 Up, 1 Down, 2 Left,
// 3 Right, 4 A, 5 B, 6 C, 7 Start. The host writes pad 1 once a frame.
enum : u8 {
  PAD_UP = 0x01,
  PAD_DOWN = 0x02,
  PAD_LEFT = 0x04,
  PAD_RIGHT = 0x08,
  PAD_A = 0x10,
  PAD_B = 0x20,
  PAD_C = 0x40,
  PAD_START = 0x80,
};
extern u8 bus_pad[2];
// Select (TH) line of each joypad port as the game last wrote it: 0x40 high,
// 0 low. High when the program starts.
extern u8 pad_th[2];

// Save file layouts.
enum : int {
  SRAM_LAYOUT_PORT = 0,       // 8 KB, file byte n = save byte n
  SRAM_LAYOUT_WORD_16K = 1,   // 16 KB, save byte n at file byte 2n + 1
  SRAM_LAYOUT_WORD_8K = 2,    // 8 KB, save bytes 0-4,095 at file byte 2n + 1
};
// The layout the save file was read in; the host writes it back in this one.
extern int sram_layout;

// Attaches a cartridge image (may be null with size 0), clears work RAM,
// resets the sound side and the VDP, and unmaps the save memory. The pad
// select lines and the save memory itself are left as they are.
void bus_init(const u8* image, u32 size);

// Accesses; addresses are taken modulo 2^24.
u8 bus_rd8(u32 addr);
u16 bus_rd16(u32 addr);
void bus_wr8(u32 addr, u8 value);
void bus_wr16(u32 addr, u16 value);

// Tests watch the bus through a tap: `read` sees every bus read after the
// device answered and may replace the value; `write` sees every bus write
// and returns false to keep it from the device. Null in normal running.
struct BusTap {
  void (*read)(u32 addr, int size, u32* value);
  bool (*write)(u32 addr, int size, u32 value);
};
extern const BusTap* bus_tap;

// The byte a joypad port's data register reads for pad p (0 or 1), by the
// three-button protocol on its select line.
u8 bus_pad_port(int p);

// Fills the save memory from a save file's bytes and returns the layout it
// was recognised as (also stored in sram_layout). Reads at most size bytes.
int bus_sram_import(const u8* data, u32 size);
// Writes the save memory into out (BUS_SRAM_FILE_MAX bytes of room) in the
// given layout and returns the byte count. The every-byte 8 KB layout only
// holds save bytes 0-4,095: while any later byte is in use the port's own
// layout is written instead, sram_layout follows, and the log says so.
u32 bus_sram_export(int layout, u8* out);
// The same for a copy of the save memory (BUS_SRAM_SIZE bytes).
u32 bus_sram_export_from(const u8* sram, int layout, u8* out);
// Text naming a layout for the log.
const char* bus_sram_format_name(int layout);

// The bus's part of a rewind snapshot: mapping, select lines, pad bytes.
inline constexpr u32 BUS_STATE_SIZE = 8;
u32 bus_state_save(u8* buffer);
u32 bus_state_load(const u8* buffer);
