// The RAM and cartridge readers, name decoding and the name tables.
#include <cstring>

#include "runtime/core/bus.h"
#include "runtime/core/m68k.h"
#include "runtime/ui/ui_data.h"

ui_game_data ui_data;

// ---- readers ---------------------------------------------------------------

u8 ui_ram8(u32 offset) { return m68k_ram[offset & 0xFFFF]; }
u16 ui_ram16(u32 offset) { return (u16)(ui_ram8(offset) << 8 | ui_ram8(offset + 1)); }
u32 ui_ram32(u32 offset) { return (u32)ui_ram16(offset) << 16 | ui_ram16(offset + 2); }

// The address is widened so that a read near 0xFFFFFFFF does not wrap to
// the image's first bytes.
static u8 rom_at(u64 addr) { return (m68k_rom && addr < m68k_rom_size) ? m68k_rom[addr] : 0; }

u8 ui_rom8(u32 addr) { return rom_at(addr); }
u16 ui_rom16(u32 addr) { return (u16)(rom_at(addr) << 8 | rom_at((u64)addr + 1)); }
u32 ui_rom32(u32 addr) {
  return (u32)rom_at(addr) << 24 | (u32)rom_at((u64)addr + 1) << 16 |
         (u32)rom_at((u64)addr + 2) << 8 | rom_at((u64)addr + 3);
}

// ---- names -------------------------------------------------------------------

// One character of the game's text code, ' ' for a code without one.
static char name_char(u8 code) {
  if (code >= 1 && code <= 26) return (char)('A' + code - 1);
  if (code >= 27 && code <= 36) return (char)('0' + code - 27);
  if (code >= 37 && code <= 46) return (char)('0' + code - 37); // a second set of digits
  if (code >= 57 && code <= 82) return (char)('a' + code - 57);
  switch (code) {
  case 49: return '-';
  case 50: return '!';
  case 51: return '?';
  case 52: return ':';
  case 83: return '.';
  case 84: return '\'';
  case 85: return ',';
  default: return ' ';
  }
}

char* ui_decode_name(const u8* src, int length, char* buf, int size) {
  int n = 0;
  bool word_start = true;
  for (int i = 0; i < length; ++i) {
    u8 code = src[i];
    if (code == 0xFE || code == 0xFF) break;
    char c = name_char(code);
    // A capital stays a capital only at the start of a word.
    if (c >= 'A' && c <= 'Z' && !word_start) c = (char)(c - 'A' + 'a');
    word_start = c == ' ' || c == '-' || c == '.';
    if (n < size - 1) buf[n++] = c;
  }
  while (n > 0 && buf[n - 1] == ' ') --n;
  int lead = 0;
  while (lead < n && buf[lead] == ' ') ++lead;
  std::memmove(buf, buf + lead, (size_t)(n - lead));
  buf[n - lead] = 0;
  return buf;
}

// Reads names 1 to count from start into table[1..count]: each runs to
// the next 0xFE before limit, or to limit; the walk ends at the limit.
static void read_names(u32 start, u32 limit, int count, char (*table)[24]) {
  u32 p = start;
  for (int id = 1; id <= count && p < limit; ++id) {
    u32 end = p;
    while (end < limit && m68k_rom[end] != 0xFE) ++end;
    ui_decode_name(m68k_rom + p, (int)(end - p), table[id], 24);
    p = end + 1;
  }
}

void load_names() {
  if (ui_data.names_loaded) return;
  if (!m68k_rom || m68k_rom_size < Item_MessageNames) return;
  read_names(Item_Names, Item_MessageNames, 255, ui_data.items);
  read_names(Technique_Names, Skill_Names, 40, ui_data.tech_names);
  read_names(Skill_Names, Item_MessageNames, 54, ui_data.skill_names);
  ui_data.names_loaded = 1;
}

const char* ui_item_name(int id) {
  load_names();
  return id >= 1 && id <= 255 ? ui_data.items[id] : "";
}

const char* ui_tech_name(int id) {
  load_names();
  return id >= 1 && id <= 40 ? ui_data.tech_names[id] : "";
}

const char* ui_skill_name(int id) {
  load_names();
  return id >= 1 && id <= 54 ? ui_data.skill_names[id] : "";
}
