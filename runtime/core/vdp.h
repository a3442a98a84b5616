// The video display processor: its whole state in one record, the ports the
// game programs it through (control, data, status, HV counter), the three
// kinds of DMA, read-only queries for the presentation code, and the
// presentation hooks the enhancements feed the line renderer with.
//
// Every transfer completes inside the port access that starts it: there is
// no FIFO and no DMA timing, so the status port never reports DMA busy.
#pragma once

#include <bit>
#include <cstring>
#include <type_traits>

#include "runtime/core/types.h"

// Status flags the line renderer latches.
inline constexpr u16 VDP_STATUS_OVERFLOW = 0x40;
inline constexpr u16 VDP_STATUS_COLLISION = 0x20;

// The whole VDP. A rewind snapshot copies it byte for byte, so it holds no
// pointers and stays trivially copyable.
struct VdpState {
  u8 vram[65536];      // byte address = VDP address, words big-endian
  u16 cram[64];        // four palettes of 16, masked with 0x0EEE
  u16 vsram[40];       // vertical scroll, entries alternate plane A, plane B
  u8 reg[24];          // registers 0-23 as written
  s32 pending;         // first word of a two-word command seen
  u8 code;             // command code CD5-CD0
  u16 addr;            // access address, advances by reg[15]
  s32 fill_pending;    // a DMA fill waits for its data word
  s32 in_vblank;       // set by the frame loop
  u32 line;            // line being drawn, or the picture height in vblank
  s32 status_toggle;   // vertical-blank bit alternation outside vblank
  u16 status;          // latched overflow / collision flags
  u8 sat_cache[1024];  // copy of the bytes written into the sprite table
  u8 hcount;           // horizontal counter, advanced by every HV read
};
static_assert(std::is_trivially_copyable_v<VdpState>, "the VDP record is copied whole by rewind");

extern VdpState vdp;

// ---- presentation hooks ----------------------------------------------------
// Set or cleared by the enhancements before each frame's rendering and read
// by the line renderer; each is off while null. They are not part of the
// record: a snapshot restores the machine, not the enhancements' tables.

// Asked for every plane A (0) and plane B (1) pixel outside the console's
// picture: -2 draws nothing there, a value >= 0 is the name-table entry to
// use, any other value keeps the plane's own entry.
using vdp_margin_fn = int (*)(int plane, int screen_x, int line, int px, int py);
extern vdp_margin_fn vdp_margin_entry;
extern const u16* vdp_plane_a_override;  // [64 * 32] cell entries, 0xFFFF = none
extern const u8* vdp_plane_a_flags;      // [64 * 32] bit 0 own pixels, bit 1 shadow tiles
extern const u16* vdp_plane_a_back;      // [64 * 32] entries drawn behind plane A
extern const u8* vdp_tile_shadow;        // [65536] pattern store laid out like VRAM
extern const u8* vdp_sprite_hidden;      // [128] non-zero hides that sprite

// ---- ports -----------------------------------------------------------------
void vdp_write_control(u16 w);
void vdp_write_data(u16 w);
u16 vdp_read_data();
u16 vdp_read_status();
u16 vdp_read_hv();

// ---- life and queries --------------------------------------------------------
// Clears the record (320-pixel mode, auto-increment 2) and reads
// ORBT_DEBUG_VDP: register changes are logged while it begins with '1'.
void vdp_reset();

inline int vdp_width() { return (vdp.reg[12] & 0x81) ? 320 : 256; }
inline int vdp_height() { return (vdp.reg[1] & 0x08) ? 240 : 224; }
inline bool vdp_hint_enabled() { return (vdp.reg[0] & 0x10) != 0; }
inline bool vdp_vint_enabled() { return (vdp.reg[1] & 0x20) != 0; }

// A console colour word (bits 1-3 red, 5-7 green, 9-11 blue) as ARGB8888:
// each 3-bit channel spread over 0-255 (0, 36, 72, 109, 145, 182, 218, 255).
inline u32 vdp_argb(u16 c) {
  u32 r = ((c >> 1) & 7) * 2387565u >> 16;
  u32 g = ((c >> 5) & 7) * 2387565u >> 16;
  u32 b = ((c >> 9) & 7) * 2387565u >> 16;
  return 0xFF000000u | r << 16 | g << 8 | b;
}
inline u32 vdp_color(int index) { return vdp_argb(vdp.cram[index & 63]); }

// The big-endian VRAM word holding byte address addr (bit 0 and bits above
// 15 ignored), read as one word: the line renderer reads every name-table
// entry through it.
inline u16 vdp_vram_word(u32 addr) {
  u16 w;
  std::memcpy(&w, vdp.vram + (addr & 0xFFFE), 2);
  return std::endian::native == std::endian::little ? __builtin_bswap16(w) : w;
}

// Plane A's name-table base, and the plane size in cells from reg[16].
u32 vdp_plane_cells(int* width, int* height);
// The plane pixel under a screen pixel (plane 0 = A, 1 = B), scrolled as
// the renderer scrolls it.
void vdp_plane_xy(int plane, int screen_x, int line, int* px, int* py);
// The name-table word of the cell holding plane pixel (px, py).
u16 vdp_plane_entry(int plane, int px, int py);
