// The steps both field sprite builds share: the byte-table build
// (Field_BuildSprites) and the word-table build at the end of
// Field_UpdateObjects. Both walk the front list first, then their sort
// table from the top down, draw every object they find with
// Field_FillSpriteAttributes, clear what they read, and end the link chain.
#pragma once

#include "game/field/field.h"

// Starts a build: link 1 for the first entry, written at SpriteTableBuf.
inline void sprite_build_start() { wr32(Field_SpriteNextLink, kSpriteBuildStart); }

// Ends the link chain: with nothing drawn the first entry's Y, size and
// link are cleared (no sprite shows); otherwise the last entry's link.
inline void sprite_build_end() {
  u16 next = rd16(Field_SpriteWritePtr);
  if (next == (SpriteTableBuf & 0xFFFF))
    wr32(SpriteTableBuf, 0);
  else
    wr8(sx16(next) - 5, 0);
}

// Draws the object at A4 from the builder's state words and stores the
// state back. A3 and D7 (the build's own loop) survive the drawing.
#define SPRITE_BUILD_OBJECT()                 \
  do {                                        \
    A2 = sx16(rd16(Field_SpriteWritePtr));    \
    setw(D6, rd16(Field_SpriteNextLink));     \
    JSR(Field_FillSpriteAttributes, RA_SELF); \
    wr16(Field_SpriteNextLink, (u16)D6);      \
    wr16(Field_SpriteWritePtr, (u16)A2);      \
  } while (0)

// Draws the front list in index order, clearing each word.
#define SPRITE_BUILD_FRONT_LIST()         \
  do {                                    \
    A3 = Field_SpriteFrontList;           \
    setw(D7, Field_SpriteFrontCount - 1); \
    do {                                  \
      u16 orbt_slot_ = rd16(A3);          \
      if (orbt_slot_ != 0) {              \
        A4 = sx16(orbt_slot_);            \
        SPRITE_BUILD_OBJECT();            \
      }                                   \
      wr16(A3, 0);                        \
      A3 += 2;                            \
    } while (DBF(D7));                    \
  } while (0)
