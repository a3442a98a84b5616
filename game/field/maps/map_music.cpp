// The field music of a map: the song its header names, replaced on some
// maps by the story's progress and by the vehicle's own song while one is
// ridden.
#include "game/field/field.h"

namespace {

// EventFlags_Test of story flag n with D0 and D1 kept around it; Z set
// when the flag is clear.
#define STORY_FLAG(n)              \
  do {                             \
    movem_push_l(0x0003);          \
    setw(D0, (n));                 \
    JSR(EventFlags_Test, RA_SELF); \
    movem_pop_l(0x0003);           \
  } while (0)

// Play the song in D0.b: D1 = 0, Z set.
u32 play() {
  D1 = 0;
  flags_move32(D1);
  return RTS();
}

// Keep the music playing: D0 = the input, D1 = 1, Z clear.
u32 keep() {
  D0 = D1;
  D1 = 1;
  flags_move32(D1);
  return RTS();
}

// Play `song` unless it already plays.
u32 play_unless_playing(u8 song) {
  setb(D0, song);
  if (rd8(Field_MusicID) == song) return keep();
  return play();
}

bool map_is(u16 n) { return rd16(Field_MapNumber) == n; }

}  // namespace

// D0.b = the map's music byte. Returns Z set and D1 = 0 with the song to
// play in D0.b, or Z clear and D1 = 1 (D0 as given) to keep the current
// music. The first rule that applies decides.
ORBT_ROUTINE(0545F0, AdjustMusicIDs) {
  D1 = D0;
  if (map_is(1)) {
    STORY_FLAG(158);
    if (!m68k.Z) return play_unless_playing(0x9D);
  }
  if (rd16(Vehicle_Mode) != 0) {
    setb(D0, 0x8D);  // the vehicle's song, started again even when it plays
    return play();
  }
  if (map_is(0x24) || map_is(0x25) || map_is(0x28) || map_is(0x29)) {
    STORY_FLAG(51);
    if (!m68k.Z) return play_unless_playing(0x84);
  }
  if (map_is(0x3F)) {
    STORY_FLAG(66);
    if (!m68k.Z) {
      STORY_FLAG(103);
      if (m68k.Z) {
        setb(D0, 0xA5);
        return play();
      }
    }
  }
  if (map_is(0x8C) || map_is(0x171)) {
    setb(D0, 0xB1);
    return play();
  }
  return play();
}
