// Creating palette objects. Every routine that starts a palette object
// goes through NEW_PALETTE_OBJECT.
//
// Battle_LoadPaletteObj gives the first free record of the 32, or, when all
// are in use, the spare record just past the table (Battle_PaletteObjSpare),
// with its flag byte cleared. The runner never visits that record, so an
// object written there would never run; and its bytes are the first of the
// critical-hit flash's save area, so writing one there while a flash runs
// changes the colours the flash restores, and a creator waiting for it to
// end would wait for ever. So a creator that gets the spare record writes
// nothing there and counts that palette object as already ended: it does
// not wait for it, does not free it later, and hands its children 0 in
// place of the address (palette_obj_ref); a child clears such an object
// through palette_obj_clear, which does nothing for 0.
#pragma once

#include "game/battle_objects/battle_objects.h"

// True when A0 as Battle_LoadPaletteObj left it is a record of the table.
inline bool palette_obj_taken(u32 a0) { return (a0 & 0xFFFFFF) != Battle_PaletteObjSpare; }

// What a creator keeps or hands on for the object at A0: its address, or 0
// when there was no free record.
inline u32 palette_obj_ref(u32 a0) { return palette_obj_taken(a0) ? a0 : 0; }

// Ends the palette object a creator kept (clears its routine word); nothing
// for 0.
inline void palette_obj_clear(u32 ref) {
  if (ref != 0) wr16(ref + PaletteObj_Routine, 0);
}

// True while the object a creator kept is still running; false for 0.
inline bool palette_obj_running(u32 ref) {
  return ref != 0 && rd16(ref + PaletteObj_Routine) != 0;
}

// Takes a palette object (A0 = the record) and runs the statements given,
// which write its routine number and fields, only when one was free. With
// all 32 in use A0 is left at the spare record and nothing is written; a
// creator tests palette_obj_taken(A0) after it for what else it does then.
// A macro: the call is the creator's own.
#define NEW_PALETTE_OBJECT(...)          \
  do {                                   \
    JSR(Battle_LoadPaletteObj, RA_SELF); \
    if (palette_obj_taken(A0)) {         \
      __VA_ARGS__                        \
    }                                    \
  } while (0)
