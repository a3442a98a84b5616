// The party order and the party's field objects: counting the members,
// finding a character's place and object slot, changing or closing up the
// list, closing up the objects when a member leaves, and clearing a slot.
// Place n of Party_Members owns object slot n. Callers rely on the exact
// registers and flags each routine leaves.
#include "game/field/field.h"

// D0 = the members before the first negative byte (at most 5); N and Z of
// the last byte looked at; D7 and A0 kept.
ORBT_ROUTINE(05A6A4, CalcPartyNumber) {
  movem_push_l(0x0180);
  D0 = 0;
  A0 = Party_Members;
  setw(D7, Party_Places - 1);
  do {
    u8 id = rd8(A0);
    A0 += 1;
    flags_move8(id);
    if (m68k.N) break;
    D0 += 1;
  } while (DBF(D7));
  movem_pop_l(0x0180);
  return RTS();
}

// D0.b = a character id, compared with all five places (past the end
// marker too). Found: D1 = its place, Z set, N clear. Absent: D1 = -1, N
// set, Z clear. Changes D1, D7 and A0.
ORBT_ROUTINE(05A6C0, FindCharacterSlot) {
  D1 = 0;
  A0 = Party_Members;
  setw(D7, Party_Places - 1);
  do {
    CMP8(D0, rd8(A0));
    A0 += 1;
    if (m68k.Z) return RTS();
    D1 += 1;
  } while (DBF(D7));
  D1 = 0xFFFFFFFF;
  flags_move32(D1);
  return RTS();
}

// D0.b = a character id. In the party: A4 = its object slot (the
// sign-extended slot address), D1 = place x 0x40, N clear (Z set for the
// leader). Absent: N set, D1 = -1, A4 as it was.
ORBT_ROUTINE(05A6D6, Event_GetCharacter) {
  JSR(FindCharacterSlot, RA_SELF);
  if (m68k.N) return RTS();
  setw(D1, m68k_lsl(D1, 6, 16));
  A4 = sx16(Field_ObjectTable) + sx16(D1);
  return RTS();
}

// D0.b = a member's id. D1.w not negative: that member's place takes the
// id D1.b (nothing else changes; the caller sets up the object). D1.w
// negative: the member leaves the list, those behind move up one place and
// the fifth place becomes the end marker. A character not in the party
// changes nothing. Leaves D6.w = the D1.w passed in and D1 = the place.
ORBT_ROUTINE(05A6E8, sub_5A6E8) {
  setw(D6, D1);
  JSR(FindCharacterSlot, RA_SELF);
  if (m68k.N) return RTS();  // not in the party
  if (!(D6 & 0x8000)) {
    A0 = Party_Members;
    wr8(A0 + sx16(D1), (u8)D6);
    return RTS();
  }
  D2 = Party_Members + Party_Places - 1;
  A0 = Party_Members + sx16(D1);
  A1 = A0 + 1;
  while (A1 <= D2) {
    wr8(A0, rd8(A1));
    A0 += 1;
    A1 += 1;
  }
  wr8(A0, 0xFF);
  return RTS();
}

// Clears the 64 bytes of the object slot at A4 (TRAP #0); D0, D7 and A0
// kept.
ORBT_ROUTINE(05B0C0, sub_5B0C0) {
  movem_push_l(0x0181);
  A0 = A4;
  setw(D7, 15);
  TRAP(0, RA_SELF);
  movem_pop_l(0x0181);
  return RTS();
}

// D0.b = a member's id. The objects of the members behind it move down one
// slot each, whole records (positions and animation kept), up to slot 4,
// which is cleared. Party_Members is not touched. A character not in the
// party changes nothing. Leaves D0 = 0, D7.w = 0xFFFF, A0 = slot 5, A1 =
// slot 4, A4 = the member's old slot.
ORBT_ROUTINE(05B0D2, Event_RemoveCharacter) {
  JSR(Event_GetCharacter, RA_SELF);
  if (m68k.N) return RTS();  // not in the party
  constexpr u32 kSlot4 = Field_ObjectTable + 4 * FieldObj_Size;
  constexpr u32 kSlot5 = Field_ObjectTable + 5 * FieldObj_Size;
  A0 = A4 + FieldObj_Size;
  A1 = A4;
  setw(D0, A4);
  if ((D0 & 0xFFFF) != (kSlot4 & 0xFFFF)) {
    do {
      setw(D7, FieldObj_Size / 2 - 1);
      TRAP(1, RA_SELF);
      setw(D0, A0);
    } while ((D0 & 0xFFFF) < (kSlot5 & 0xFFFF));
  }
  A0 = A1;
  setw(D7, FieldObj_Size / 4 - 1);
  TRAP(0, RA_SELF);
  return RTS();
}
