// Menu cursors: the blinking cursor object in field object slot 10, placed
// on a window's first entry and moved by the directions while a choice
// byte counts the entries; the mark left in the window on a confirmed
// choice; and the steps that run one object and rebuild the sprites, which
// the window code does itself while a menu or text has the game's flow.
#include "game/field/memory_map.h"
#include "game/kernel/window_stack.h"
#include "runtime/core/recomp.h"

namespace {

constexpr u32 kCursorSlot = 0xFFFFC280;
constexpr u16 kCursorType = 0x0034;
constexpr u16 kCursorMark = 0xC6E8;
constexpr u8 kSoundCursor = 0xF2;

// Object fields.
constexpr u32 kFlags = 0x02, kFrontList = 0x05, kBlink = 0x1C, kSpriteX = 0x2C, kSpriteY = 0x2E;

// The start of the placements: A4 = the cursor, D2.w = D0.w, the type
// set (bit 15 clear, so the object sets itself up again).
void place_cursor() {
  A4 = kCursorSlot;
  setw(D2, D0);
  wr16(A4, kCursorType);
}
// The sprite at (D2.w, D1.w) less plane A's fine scroll, which the plane
// also shifts the windows by; D0 = the choice byte.
void place_at_scroll() {
  wr16(A4 + kSpriteX, (u16)D2);
  setb(D0, rd8(PlaneA_ScrollX + 1));
  setw(D0, D0 & 7);
  wr16(A4 + kSpriteX, (u16)(rd16(A4 + kSpriteX) - D0));
  wr16(A4 + kSpriteY, (u16)D1);
  setb(D0, rd8(PlaneA_ScrollY + 1));
  setw(D0, D0 & 7);
  wr16(A4 + kSpriteY, (u16)(rd16(A4 + kSpriteY) - D0));
  D0 = rd8(A0);
}

// A move: the sound, the blink restarted with the cursor shown.
void cursor_moved() {
  wr8(Sound_Queue, kSoundCursor);
  wr16(A4 + kBlink, 25);
  wr8(A4 + kFlags, rd8(A4 + kFlags) & ~2u);
}

}  // namespace

// One frame of choice input: back and forward buttons (Joypad_Pressed
// bits), the sprite field moved and the step between entries. The cursor
// object runs its step first and the sprites are rebuilt, so the move
// shows at the next rebuild.
#define CURSOR_INPUT(back_bit, fwd_bit, field, step)          \
  do {                                                        \
    PUSH32(D0);                                               \
    A4 = kCursorSlot;                                         \
    JSR(F_069F3C, RA_SELF); /* the object one step, sprites rebuilt */ \
    D0 = POP32();                                             \
    setw(D1, ((D0 + 1) & 0xFFFF) * (step));                   \
    if (rd8(Joypad_Pressed) & (1u << (back_bit))) {           \
      cursor_moved();                                         \
      wr16(A4 + (field), (u16)(rd16(A4 + (field)) - (step))); \
      wr8(A0, (u8)(rd8(A0) - 1));                             \
      if (rd8(A0) & 0x80) {                                   \
        wr8(A0, (u8)D0);                                      \
        wr16(A4 + (field), (u16)(rd16(A4 + (field)) + D1));   \
      }                                                       \
    }                                                         \
    if (rd8(Joypad_Pressed) & (1u << (fwd_bit))) {            \
      cursor_moved();                                         \
      wr16(A4 + (field), (u16)(rd16(A4 + (field)) + (step))); \
      wr8(A0, (u8)(rd8(A0) + 1));                             \
      if ((s8)D0 < (s8)rd8(A0)) {                             \
        wr8(A0, 0);                                           \
        wr16(A4 + (field), (u16)(rd16(A4 + (field)) - D1));   \
      }                                                       \
    }                                                         \
    return RTS();                                             \
  } while (0)

// Places the cursor for entries one below the other, two cells apart, and
// sorts it into the sprite front list.
ORBT_ROUTINE(06982C, InitWindowCursor) {
  place_cursor();
  wr8(A4 + kFrontList, rd8(A4 + kFrontList) | 1);
  place_at_scroll();
  setw(D0, D0 << 4);
  wr16(A4 + kSpriteY, (u16)(rd16(A4 + kSpriteY) + D0));
  return RTS();
}

// Places the cursor for entries side by side, two cells apart.
ORBT_ROUTINE(069868, loc_69868) {
  place_cursor();
  place_at_scroll();
  setw(D0, D0 << 4);
  wr16(A4 + kSpriteX, (u16)(rd16(A4 + kSpriteX) + D0));
  return RTS();
}

// Places the cursor for entries side by side, three cells apart.
ORBT_ROUTINE(06989E, loc_6989E) {
  place_cursor();
  place_at_scroll();
  setw(D0, D0 << 3);
  setw(D1, D0);
  setw(D0, D0 + D0);
  setw(D0, D0 + D1);
  wr16(A4 + kSpriteX, (u16)(rd16(A4 + kSpriteX) + D0));
  return RTS();
}

ORBT_ROUTINE(0698DA, Win_UpdateCursorUpDown) { CURSOR_INPUT(0, 1, kSpriteY, 16); }
ORBT_ROUTINE(06994C, Win_UpdateCursorLeftRight) { CURSOR_INPUT(2, 3, kSpriteX, 16); }
ORBT_ROUTINE(0699BE, loc_699BE) { CURSOR_INPUT(2, 3, kSpriteX, 24); }

// Writes the cursor's picture into the window cell under the cursor at A4
// (the next whole cell where the sprite is not aligned, which undoes the
// fine scroll of the placement).
ORBT_ROUTINE(069A32, loc_69A32) {
  setw(D3, rd16(A4 + kSpriteX) - 128);
  setw(D0, D3 & 7);
  if ((D0 & 0xFFFF) != 0) setw(D3, D3 + 8);
  setw(D3, (D3 & 0xFFFF) >> 3);
  setw(D4, rd16(A4 + kSpriteY) - 128);
  setw(D0, D4 & 7);
  if ((D0 & 0xFFFF) != 0) setw(D4, D4 + 8);
  setw(D4, (D4 & 0xFFFF) >> 3);
  JSR(GetPlaneAOffset, RA_SELF);
  wr16(A0, kCursorMark);
  return RTS();
}

// Runs the object in slot A4 one step through the object type table, then
// re-sorts the field objects and rebuilds the sprite table.
ORBT_ROUTINE(069F3C, loc_69F3C) {
  movem_push_l(0x1FFF);
  JSR_TO(kObjectTypes + (rd16(A4) & 0x7FFC), RA_SELF);
  JSR(Field_LoadSprites, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  movem_pop_l(0x1FFF);
  return RTS();
}

// Re-sorts the field objects and rebuilds the sprite table.
ORBT_ROUTINE(069F6A, loc_69F6A) {
  movem_push_l(0x1FFF);
  JSR(Field_LoadSprites, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  movem_pop_l(0x1FFF);
  return RTS();
}

// Runs the object in slot A4 one step and, without re-sorting, enters it
// into the lowest byte of the sprite Y list (drawn last) and rebuilds the
// sprite table from the lists as they stand.
ORBT_ROUTINE(069F80, loc_69F80) {
  movem_push_l(0x1FFF);
  JSR_TO(kObjectTypes + (rd16(A4) & 0x7FFC), RA_SELF);
  D0 = A4;
  setw(D0, D0 + 0x5000);
  setw(D0, (D0 & 0xFFFF) >> 6);
  wr8(Field_SpriteSortTable, (u8)D0);
  JSR(Field_BuildSprites, RA_SELF);
  movem_pop_l(0x1FFF);
  return RTS();
}

// Rebuilds the sprite table from the order lists as they stand.
ORBT_ROUTINE(069FB0, loc_69FB0) {
  movem_push_l(0x1FFF);
  JSR(Field_BuildSprites, RA_SELF);
  movem_pop_l(0x1FFF);
  return RTS();
}
