// Scene blocks of the late-story cutscenes (from the air castle to the last
// battle): short runs of steps that these cutscenes repeat with their own
// constants. They are inline sequences of each cutscene, so the ones that
// make calls are macros expanded in the routine (their calls push that
// routine's RA_SELF), and they leave the registers the called routines
// read exactly as the cartridge sets them.
#pragma once

#include "game/story/cutscene_steps.h"
#include "game/story/ending.h"
#include "game/story/party_leaving.h"

namespace story {

// Whether character `id` is listed in Party_Members (the first negative
// byte ends the list).
inline bool in_party(u8 id) {
  for (u32 place = 0; place < Party_Places; ++place) {
    const u8 member = rd8(Party_Members + place);
    if (member & 0x80) return false;
    if (member == id) return true;
  }
  return false;
}

// A character's CharStats record as the cutscenes address it.
constexpr u32 char_record(u32 id) { return 0xFFFF0000u | (CharStats + id * CharStats_Size); }

}  // namespace story

// An empty screen (both plane buffers cleared, scroll zero) showing the
// cutscene palette.
#define OPEN_SCENE()                    \
  do {                                  \
    JSR(InitVRAMAndCRAM, RA_SELF);      \
    JSR(Pal_FadeIn, RA_SELF);           \
  } while (0)

// Dialogue n of the loaded dialogue block by `runner`; the second form
// shows it in the cutscene message window.
#define SAY(n, runner)                  \
  do {                                  \
    D0 = (n);                           \
    JSR(runner, RA_SELF);               \
  } while (0)
#define SAY_IN_CUTSCENE_WINDOW(n, runner) \
  do {                                    \
    D0 = (n);                             \
    wr8(Text_CutsceneMode, 1);            \
    JSR(runner, RA_SELF);                 \
  } while (0)

// n + 1 frames with the map's per-frame updates running.
#define WAIT_MAP(n)                     \
  do {                                  \
    D0 = (n);                           \
    JSR(DoMapUpdateLoop, RA_SELF);      \
  } while (0)

// The palette rises towards white and steps back to the colours it had
// (each on every fourth frame of 30), with the "barrier broken" sound at
// the peak.
#define WHITE_FLASH()                                   \
  do {                                                  \
    A0 = 0xFFFF0000u | Palette_Buf;                     \
    A1 = 0xFFFF0000u | Palette_Target;                  \
    setw(D7, 63);                                       \
    TRAP(1, RA_SELF);                                   \
    ENDING_TONE_UP(30);                                 \
    wr8(Sound_Queue, 0xE6);                             \
    ENDING_TONE_BACK(30);                               \
  } while (0)

// The party moved to map m with no previous map, entering at cell (x, y)
// with facing f and arrangement r; the load clears the object table, the
// tile slots and the vehicle.
#define CHANGE_MAP(m, x, y, f, r) MAP_LOAD_BLOCK((m), 0xFFFF, (x), (y), (f), (r))

// The ship's flight through space to destination d: the screen and the 64
// object slots cleared, then the space view. A map change follows it.
#define FLY(d)                                          \
  do {                                                  \
    JSR(InitVRAMAndCRAM, RA_SELF);                      \
    A0 = 0xFFFF0000u | Field_ObjectTable;               \
    setw(D7, 1023);                                     \
    TRAP(0, RA_SELF);                                   \
    wr8(Flight_Destination, (d));                       \
    JSR(F_064C1E, RA_SELF);                             \
  } while (0)

// Character `id` leaves the party: its object (those behind move up), its
// place in the roster, its battle-macro entries and its status byte. A
// character that is not in the party changes nothing: the roster and
// object steps would find nothing, and the macro and status writes would
// touch a character who is not travelling with the party.
#define LEAVE_PARTY(id)                 \
  do {                                  \
    if (story::in_party(id)) {          \
      MEMBER_LEAVES(id);                \
    }                                   \
  } while (0)

// The leader walks to pixel (x, y) with the camera following.
#define WALK_LEADER_TO(x, y)                            \
  do {                                                  \
    A4 = kLeader;                                       \
    setw(D0, (x));                                      \
    setw(D1, (y));                                      \
    JSR(Event_MoveCharacter, RA_SELF);                  \
  } while (0)
