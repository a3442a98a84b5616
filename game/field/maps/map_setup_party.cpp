// Set-up entry 25 and its two subroutines: the first three party members'
// slots placed from a table of places by character id, and the scroll
// centred on a fixed point.
#include "game/field/maps/map_setup.h"

namespace {

constexpr u32 kPlacedMembers = 3;
// The point the scroll is centred on afterwards (pixels).
constexpr u16 kCentreX = 0x0100, kCentreY = 0x00D0;

}  // namespace

// Entry 25: with event 11 before 15, members 0-2 (ids read without looking
// for the end marker, so a missing member is id 255) take X, Y and facing
// from their records; the scroll is then centred on (0x100, 0xD0).
ORBT_ROUTINE(051BC8, loc_51BC8) {
  SETUP_TEST_E(15);
  if (!m68k.Z) return map_setup_end();
  SETUP_TEST_E(11);
  if (m68k.Z) return map_setup_end();
  for (u32 i = 0; i < kPlacedMembers; i++) {
    setw(D6, i);
    JSR(F_052312, RA_SELF);  // A1 = slot D6
    D0 = rd8(Party_Members + i);
    A2 = MapSetup25_Places;
    JSR(F_052320, RA_SELF);  // the slot's place from record D0
  }
  setw(D0, kCentreX);
  setw(D1, kCentreY);
  JSR(F_053860, RA_SELF);  // the scroll centred on (D0, D1)
  return map_setup_end();
}

// A1 = slot D6.w of the object table; D5.w = D6.w << 6.
ORBT_ROUTINE(052312, sub_52312) {
  setw(D5, D6);
  setw(D5, m68k_lsl(D5 & 0xFFFF, 6, 16));
  A1 = (0xFFFF0000u | Field_ObjectTable) + sx16(D5);
  return RTS();
}

// The slot at A1 takes its place from record D0.w of the 6-byte table at
// A2: X and target X := word 0, Y and target Y := word 2, the animation
// offset := word 4 (whose N and Z it returns). D5.w = 2 x D0.w and D0.w =
// 6 x D0.w on return.
ORBT_ROUTINE(052320, sub_52320) {
  setw(D0, D0 + D0);
  setw(D5, D0);
  setw(D0, D0 + D0);
  setw(D0, D0 + D5);
  const u32 rec = A2 + sx16(D0);
  wr16(A1 + FieldObj_PosX, rd16(rec));
  wr16(A1 + FieldObj_TargetX, rd16(rec));
  wr16(A1 + FieldObj_PosY, rd16(rec + 2));
  wr16(A1 + FieldObj_TargetY, rd16(rec + 2));
  const u16 facing = rd16(rec + 4);
  wr16(A1 + FieldObj_AnimOffset, facing);
  flags_move16(facing);
  return RTS();
}
