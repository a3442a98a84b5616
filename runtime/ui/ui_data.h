// The game's state and data as the enhancements read them from the host
// side, never through the game's code: safe readers of 68000 work RAM and
// of the cartridge image, the game's text code decoded into plain ASCII
// names, the three name tables of the cartridge, and the eleven character
// portraits decoded from the cartridge's compressed art into 48 x 48
// bitmaps for the drawing kit.
//
// The cartridge image is the user's; its tables are known here by their
// 68000 addresses and record formats only. Every read is bounded by the
// image: a table that lies outside it reads as empty.
#pragma once

#include "game/kernel/memory_map.h"
#include "runtime/core/types.h"
#include "runtime/ui/ui_draw.h"

// The cartridge tables read here are the game's (game/kernel/memory_map.h):
// Item_Names, Technique_Names and Skill_Names (ending at Item_MessageNames),
// Portrait_ArtTable (11 longs: offsets of Nemesis art), Text_SpeakerMap
// (6 x 6 name-table entries) and Portrait_Palette (16 console colour words).
inline constexpr u32 PORTRAIT_TILE_MAP_END = Text_SpeakerMap + 36 * 2;

inline constexpr int ui_portrait_count = 11;
inline constexpr int ui_portrait_size = 48;
inline constexpr int ui_portrait_bytes = ui_portrait_size * ui_portrait_size * 4;

// The module's state.
struct ui_game_data {
  char items[256][24];      // by item id, entry 0 unused
  char tech_names[41][24];  // by technique id 1-40
  char skill_names[55][24]; // by skill id 1-54
  u8 names_loaded;          // the three tables were read
  // Portraits 0-10; valid when pixels is not null (48 x 48, owned here
  // and kept for the rest of the run).
  ui_bitmap portraits[ui_portrait_count];
};

extern ui_game_data ui_data;

// Work RAM at 0xFF0000 + (offset & 0xFFFF); each byte's index wraps on its
// own, so a word at 0xFFFF reads the bytes at 0xFFFF and 0x0000.
u8 ui_ram8(u32 offset);
u16 ui_ram16(u32 offset);
u32 ui_ram32(u32 offset);

// The cartridge image at an address, big-endian; every byte at or beyond
// the image's end, and every byte without an image, reads 0.
u8 ui_rom8(u32 addr);
u16 ui_rom16(u32 addr);
u32 ui_rom32(u32 addr);

// Decodes at most length bytes of the game's text code (0xFE or 0xFF ends
// earlier) into an ASCII name in buf (size at least 1): capitals are kept
// only at the start of a word, blanks at both ends are dropped. Returns buf.
char* ui_decode_name(const u8* src, int length, char* buf, int size);

// Names by id; "" for an id outside the table or without a cartridge.
// The pointers stay valid for the rest of the run.
const char* ui_item_name(int id);
const char* ui_tech_name(int id);
const char* ui_skill_name(int id);

// Reads the three name tables once the cartridge is large enough to hold
// them; until then every call tries again.
void load_names();

// Decodes the portraits not decoded yet; returns how many of the eleven
// are now available.
int ui_portraits_init();
// Portrait 0-10, or null when out of range or not decoded.
const ui_bitmap* ui_portrait(int n);

// Decodes portrait n into out (48 x 48 pixels, bytes red, green, blue,
// alpha); 1 on success. On failure out may be partly written.
int romart_portrait(int n, u8* out);

// Decodes a Nemesis stream of `avail` bytes into at most `capacity` bytes
// (a multiple of 4). Stops early, keeping the whole rows so far, when the
// stream is cut short or uses a code its table does not define; 0 for a
// malformed table. Returns the bytes written. Never reads or writes outside
// the two buffers.
u32 romart_nemesis(const u8* src, u32 avail, u8* dst, u32 capacity);
