// The map's per-frame routines: the walker of the update list, the entries
// that do nothing, the camera-step damping and the entries that keep story
// flags and switches in step with the party. The colour, scroll and tile
// entries are in map_update_*.cpp.
#include <iterator>

#include "game/field/maps/map_updates.h"

// Runs the entries the map's update list names, in list order, until the
// 0xFF at its end or an entry that returns Z clear. D0 = the entry number
// and A0 = the next list byte at each call. D4 and A0 are kept; the other
// registers are as the entries leave them. A byte of 64 or more calls past
// the table, through the routine table, as the cartridge does.
ORBT_ROUTINE(054938, RunMapUpdates) {
  movem_push_l(0x0110);  // d4/a0
  A0 = rd32(MapSection_UpdateList);
  while (rd8(A0) != 0xFF) {
    D0 = rd8(A0);
    A0 += 1;
    JSR_TO(MapUpdateJmpTbl + 4 * D0, RA_SELF);
    if (!m68k.Z) break;
  }
  movem_pop_l(0x0110);
  return RTS();
}

// Entry 0 and entries 58-63: nothing.
ORBT_ROUTINE(054972, loc_54972) { return map_update_end(); }
ORBT_ROUTINE(054A5A, loc_54A5A) { return map_update_end(); }
ORBT_ROUTINE(054A5E, loc_54A5E) { return map_update_end(); }
ORBT_ROUTINE(054A62, loc_54A62) { return map_update_end(); }
ORBT_ROUTINE(054A66, loc_54A66) { return map_update_end(); }
ORBT_ROUTINE(054A6A, loc_54A6A) { return map_update_end(); }
ORBT_ROUTINE(054A6E, loc_54A6E) { return map_update_end(); }

// ---- camera damping --------------------------------------------------------------
// Two of this frame's camera steps (16.16, computed by the objects' run
// before the walk and applied by the camera after it) become
// step - (step >> n), the shift arithmetic, so the plane trails the leader:
// it moves by (1 - 2^-n) of each step, and the floor of the shift leaves a
// small negative step at 0.
namespace {

u32 damp(u32 step_x, u32 shift_x, u32 step_y, u32 shift_y) {
  D1 = rd32(step_x);
  D2 = m68k_asr(D1, shift_x, 32);
  wr32(step_x, SUB32(D1, D2));
  D1 = rd32(step_y);
  D2 = m68k_asr(D1, shift_y, 32);
  wr32(step_y, SUB32(D1, D2));
  return map_update_end();
}

}  // namespace

ORBT_ROUTINE(054986, loc_54986) { return damp(Field_CameraDeltaBGX, 4, Field_CameraDeltaBGY, 4); }
ORBT_ROUTINE(05498E, loc_5498E) { return damp(Field_CameraDeltaBGX, 4, Field_CameraDeltaBGY, 2); }
ORBT_ROUTINE(0549A6, loc_549A6) { return damp(Field_CameraDeltaBGX, 2, Field_CameraDeltaBGY, 2); }
ORBT_ROUTINE(0549AE, loc_549AE) { return damp(Field_CameraDeltaBGX, 3, Field_CameraDeltaBGY, 3); }
ORBT_ROUTINE(0549B2, loc_549B2) { return damp(Field_CameraDeltaBGX, 1, Field_CameraDeltaBGY, 1); }
ORBT_ROUTINE(054A06, loc_54A06) { return damp(Field_CameraDeltaFGX, 3, Field_CameraDeltaFGY, 3); }

// ---- story rules ------------------------------------------------------------------
namespace {

// One of the flag routines on flag n (a test answers Z clear when the flag
// is set).
#define FLAG_CALL(routine, n) \
  do {                        \
    D0 = (n);                 \
    JSR(routine, RA_SELF);    \
  } while (0)

// When every chest flag of `chests` (tested in order, stopping at the first
// one still closed) is set, event flag `event` is set.
u32 chests_open_set_flag(ORBT_CALLER, const u8* chests, u32 count, u8 event) {
  for (u32 i = 0; i < count; i++) {
    FLAG_CALL(ChestFlags_Test, chests[i]);
    if (m68k.Z) return map_update_end();
  }
  FLAG_CALL(EventFlags_Set, event);
  return map_update_end();
}

constexpr u8 kEntry45Chests[] = {11};
constexpr u8 kEntry51Chests[] = {161, 162, 163};
constexpr u8 kEntry52Chests[] = {164, 165};

// Entry 55's song, kept up while the map runs.
constexpr u8 kEntry55Music = 0xA7;
// Entry 56's chest, closed again on every frame.
constexpr u8 kEntry56Chest = 169;
// Entry 57: random encounters only while the leader's Y (pixels) is above
// this.
constexpr u16 kEntry57EncounterY = 0x160;

}  // namespace

// Chest 11 opened: event flag 114.
ORBT_ROUTINE(054A26, loc_54A26) { return chests_open_set_flag(SELF, kEntry45Chests, std::size(kEntry45Chests), 114); }

// Chests 161-163 opened: event flag 213.
ORBT_ROUTINE(054A3E, loc_54A3E) { return chests_open_set_flag(SELF, kEntry51Chests, std::size(kEntry51Chests), 213); }

// Chests 164 and 165 opened: event flag 211.
ORBT_ROUTINE(054A42, loc_54A42) { return chests_open_set_flag(SELF, kEntry52Chests, std::size(kEntry52Chests), 211); }

// No map counts as the previous one, and the map's song stays 0xA7.
ORBT_ROUTINE(054A4E, loc_54A4E) {
  wr16(Field_PrevMapNumber, 0xFFFF);
  wr8(Field_MusicID, kEntry55Music);
  return map_update_end();
}

// Chest 169 is closed again.
ORBT_ROUTINE(054A52, loc_54A52) {
  FLAG_CALL(ChestFlags_Clear, kEntry56Chest);
  return map_update_end();
}

// Random encounters on while the leader's Y is above 0x160, off at 0x160
// and less. Leaves A4 at slot 0.
ORBT_ROUTINE(054A56, loc_54A56) {
  wr8(Field_EncounterEnable, 1);
  A4 = 0xFFFF0000u | Field_ObjectTable;
  if (rd16(A4 + FieldObj_PosY) <= kEntry57EncounterY) wr8(Field_EncounterEnable, 0);
  return map_update_end();
}
