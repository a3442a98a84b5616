// What the routines of bank 800 share: the step helpers of the body-taking
// attacks, a new child made at its creator's place, the party panels'
// priority and the blanking of body cells.
#pragma once

#include "game/battle_objects/body_attack_steps.h"

// A child of type `type` in the first free slot from `slot` (A1 = the
// child), its type word written at once.
#define BANK800_NEW_CHILD(slot, type)              \
  do {                                             \
    A1 = (slot);                                   \
    JSR(Battle_LoadObject, RA_SELF);               \
    wr16(A1 + BattleObj_Type, (type));             \
  } while (0)

// The same, placed as its creator (F_024A20: link, owner, X, Y, tiles,
// attribute 0x40).
#define BANK800_CHILD(slot, type)                  \
  do {                                             \
    BANK800_NEW_CHILD(slot, type);                 \
    JSR(F_024A20, RA_SELF);                        \
  } while (0)

// Blanks (cell word 0) `bw` x `bh` cells from the top-left cell of a
// `w` x `h` placement standing on line `y` under the owner's X. The
// placement width is a 16-bit word: 0xFFFE places one cell to the right.
#define BANK800_BLANK_BODY_CELLS(w, h, y, bw, bh)  \
  do {                                             \
    BODY_CELLS_TO_BLANK(w, h, y, bw, bh);          \
    JSR(PlaneMapToRAM2, RA_SELF);                  \
  } while (0)

// Blanks the cells of body-piece records 1 and then 0 of the two records
// at `records` (F_025246 for D6 = 1, 0; D6 ends at 0xFFFF).
#define BANK800_BLANK_PIECES_1_0(records)          \
  do {                                             \
    setw(D6, 1);                                   \
    do {                                           \
      A3 = (records);                              \
      JSR(F_025246, RA_SELF);                      \
    } while (DBF(D6));                             \
  } while (0)

namespace bank800 {

// Adds `v` to the child's (A1) word at `off`.
inline void add_word(u32 off, u16 v) { wr16(A1 + off, (u16)(rd16(A1 + off) + v)); }

// The arguments with which F_02558A sets the priority bit again on the
// party panels' strip (A1, D1-D3).
inline void panels_in_front() {
  A1 = plane_cell(PlaneABuf, 0, 15);
  setw(D1, 40);
  setw(D2, 6);
  setw(D3, 0x8000);
}

// The arguments with which F_0255C2 clears the priority bit of the party
// panels' strip, so that sprites pass in front of the panels.
inline void panels_behind() {
  A1 = plane_cell(PlaneABuf, 0, 15);
  setw(D1, 40);
  setw(D2, 6);
  setw(D3, 0x7FFF);
}

}  // namespace bank800

// Routines of the bank that no type-table entry or call of the build names
// by address (the cartridge's tables say which type each serves): the
// earthquake and the maelstrom.
u32 BattleObj_Earthquake();
u32 BattleObj_Maelstrom();
