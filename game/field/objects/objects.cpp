// The field object table: the per-frame entry that runs every object and
// rebuilds the sprites, the runner that calls each used slot's type
// routine through FieldObjectsJmpTbl, and the free-slot search.
#include "game/field/objects/sprite_build.h"

namespace {

// Where the runner's call through the table returns; type routines that
// look at their return address find it there.
constexpr u32 kRunObjectsReturn = 0x044D50;

}  // namespace

// One field frame of object work: every object runs, then the sprites are
// sorted and built, in the tall window (byte table) when
// Field_TallSpriteWindow is set, else in the standard window (word table,
// built here). No frame wait. Every register may change.
ORBT_ROUTINE(0447D8, Field_UpdateObjects) {
  JSR(Field_RunObjects, RA_SELF);
  flags_move8(rd8(Field_TallSpriteWindow));
  if (!m68k.Z) {
    JSR(Field_LoadSprites, RA_SELF);
    return Field_BuildSprites();
  }
  JSR(Field_LoadSprites2, RA_SELF);
  sprite_build_start();
  SPRITE_BUILD_FRONT_LIST();
  A3 = Field_SpriteSortTable + 512;
  setw(D7, 255);
  do {
    A3 -= 2;
    u16 slot = rd16(A3);
    if (slot != 0) {
      A4 = sx16(slot);
      SPRITE_BUILD_OBJECT();
    }
    wr16(A3, 0);
  } while (DBF(D7));
  sprite_build_end();
  return RTS();
}

// Runs the type routine of every used slot, 0 to 63: A4 = the slot (the
// sign-extended 0xFFFFC000 + 0x40 n), A0 = FieldObjectsJmpTbl, D0.w = the
// type word & 0x7FFC. The slot counter stays on the 68000 stack under the
// return address, and the next slot is taken from the A4 the routine gives
// back. A slot filled during the frame above the running one runs in the
// same frame.
ORBT_ROUTINE(044D36, Field_RunObjects) {
  A4 = sx16(Field_ObjectTable);
  D0 = FieldObj_Count - 1;
  do {
    A7 -= 2;
    wr16(A7, (u16)D0);
    u16 type = rd16(A4 + FieldObj_Type);
    if (type != 0) {
      setw(D0, type & FieldObj_TypeMask);
      A0 = FieldObjectsJmpTbl;
      JSR_TO(A0 + sx16(D0), kRunObjectsReturn);
    }
    setw(D0, rd16(A7));
    A7 += 2;
    A4 += FieldObj_Size;
  } while (DBF(D0));
  return RTS();
}

// From the slot at A4 up: Z set with A4 = the first free slot (D0 = the
// sign-extended address of slot 63); Z clear, D0 = 1 and A4 just past the
// table when none is free. Writes nothing.
ORBT_ROUTINE(044D82, Field_LoadObject) {
  D0 = sx16(Field_ObjectTableEnd - FieldObj_Size);
  for (;;) {
    flags_move16(rd16(A4 + FieldObj_Type));
    if (m68k.Z) return RTS();
    A4 += FieldObj_Size;
    if (A4 > D0) {
      D0 = 1;
      flags_move32(D0);
      return RTS();
    }
  }
}

// FieldObjectsJmpTbl entry 0: a slot whose type word masks to 0.
ORBT_ROUTINE(04AA6C, loc_4AA6C) { return RTS(); }
