#include "runtime/audio/song_follow.h"

#include "game/kernel/memory_map.h"
#include "runtime/core/bus.h"
#include "runtime/core/m68k.h"

namespace {

constexpr u32 kTrackSize = 0x30;

u8 ram(u32 addr) { return m68k_ram[addr & 0xFFFF]; }

}  // namespace

int song_table_read(u32 ptr[kSongCount]) {
  for (int i = 0; i < kSongCount; i++) ptr[i] = 0;
  if (!m68k_rom) return 0;
  u64 size = m68k_rom_size;
  for (int i = 0; i < kSongCount; i++) {
    u64 at = (u64)Song_Table + 4 * (u64)i;
    if (at + 4 > size) return i;
    const u8* p = m68k_rom + at;
    u32 a = ((u32)p[1] << 16) | ((u32)p[2] << 8) | p[3];
    if ((u64)a + 2 <= size) ptr[i] = a + (((u32)m68k_rom[a] << 8) | m68k_rom[a + 1]);
  }
  return kSongCount;
}

int song_current_id(const u32 ptr[kSongCount]) {
  u32 base = Sound_Vars::Address;
  u32 p = (u32)ram(base + 0x21) << 16 | (u32)ram(base + 0x22) << 8 | ram(base + 0x23);
  for (int i = 0; i < kSongCount; i++)
    if (ptr[i] && ptr[i] == p) return 0x81 + i;
  return 0;
}

bool song_music_playing() {
  for (u32 k = 0; k < 10; k++)
    if (ram(Sound_MusicTracks + kTrackSize * k) & 0x80) return true;
  return false;
}

void song_effect_masks(u32* fm, u32* psg) {
  *fm = *psg = 0;
  for (u32 k = 0; k < 9; k++) {
    u32 t = Sound_EffectTracks + kTrackSize * k;
    if (!(ram(t) & 0x80)) continue;
    u8 ch = ram(t + 1);
    if (ch & 0x80)
      *psg |= 1u << ((ch >> 5) & 3);
    else if ((ch & 3) != 3)
      *fm |= 1u << ((ch & 3) + (ch & 4 ? 3 : 0));
  }
}

int song_fade_level() { return ram(Sound_Vars::Address + 0x04); }
bool song_paused() { return ram(Sound_Vars::Address + 0x07) != 0; }
