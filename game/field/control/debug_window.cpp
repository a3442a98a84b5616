// The debug window: the field's map numbers, the leader's place, the
// scrolls, the chunk and the collision types around the leader in
// hexadecimal at fixed cells of the screen, and four switches as marks.
// The direction cursor sets the movement speed, C switches random
// encounters, B the map's poison damage, A debug walking (shown by the
// screen's shadow/highlight mode) and Start closes the window. A switch
// clears the first-call byte, so the next frame draws everything again.
#include "game/field/field_windows.h"

namespace {

// Palette line 3: values that stand out.
constexpr u16 kHighlightAttr = 0xE000;

// VDP register 12: 40 cells, shadow/highlight off or on.
constexpr u16 kVdpMode4Normal = 0x8C81;
constexpr u16 kVdpMode4Shadow = 0x8C89;

// The leader's flag bit that marks the debug cursor as made (bit 4 of the
// slot's flag byte, taken over while the window is open).
constexpr u32 kCursorMadeBit = FieldObjFlag_Priority;

// The label scripts at (c + dx, r + dy).
struct Label {
  u32 script;
  u16 dx, dy;
};
constexpr Label kLabels[] = {
    {DebugWin_Heading, 12, 1},         {DebugWin_PositionLabels, 2, 3},
    {DebugWin_MapLabel, 18, 3},        {DebugWin_MapNumberLabels, 15, 5},
    {DebugWin_EncounterLabel, 26, 5},
};

u32 mark_script(bool on) { return on ? DebugWin_MarkOn : DebugWin_MarkOff; }

// The collision bytes and the screen cells of their two digits: the type
// under the leader, then the eight around it (around cell (19, 12)).
struct TypeCell {
  u32 cell;
  u16 col, row;
};
constexpr TypeCell kTypeCells[] = {
    {Field_CollisionBytes + 0x0, 21, 17}, {Field_CollisionBytes + 0xB, 15, 12},
    {Field_CollisionBytes + 0x7, 23, 12}, {Field_CollisionBytes + 0x5, 19, 9},
    {Field_CollisionBytes + 0x9, 19, 15}, {Field_CollisionBytes + 0xC, 15, 9},
    {Field_CollisionBytes + 0x6, 23, 9},  {Field_CollisionBytes + 0xA, 15, 15},
    {Field_CollisionBytes + 0x8, 23, 15},
};

// The words shown as four digits, with their screen cells and colours.
struct WordCell {
  u32 cell;
  u16 col, row, attr;
};
constexpr WordCell kWordCells[] = {
    {Field_ObjectTable + FieldObj_PosX, 7, 15, kWindowTextAttr},
    {Field_ObjectTable + FieldObj_PosY, 7, 17, kWindowTextAttr},
    {PlaneA_ScrollX, 7, 21, kWindowTextAttr},
    {PlaneA_ScrollY, 14, 21, kWindowTextAttr},
    {PlaneB_ScrollX, 7, 23, kWindowTextAttr},
    {PlaneB_ScrollY, 14, 23, kWindowTextAttr},
    {Field_MapNumber, 27, 5, kWindowTextAttr},
    {Field_PrevMapNumber, 32, 5, kHighlightAttr},
};

}  // namespace

// A0 := the PlaneABuf cell at screen (col, row).
#define SCREEN_CELL(col, row)            \
  do {                                   \
    setw(D3, (col));                     \
    setw(D4, (row));                     \
    JSR(GetPlaneAOffset, RA_SELF);       \
  } while (0)

ORBT_ROUTINE(059C26, Win_Debug) {
  if (window_first_call()) {
    for (const Label& l : kLabels) PRINT_IN_WINDOW(l.script, l.dx, l.dy);
    PRINT_IN_WINDOW(mark_script(rd8(Field_EncounterEnable) != 0), 33, 5);
    PRINT_IN_WINDOW(DebugWin_PoisonLabel, 26, 7);
    PRINT_IN_WINDOW(mark_script(rd8(Field_PoisonActive) != 0), 33, 7);
    PRINT_IN_WINDOW(DebugWin_WalkLabel, 26, 9);
    PRINT_IN_WINDOW(mark_script(rd8(Field_DebugWalk) & 1), 33, 9);
    PRINT_IN_WINDOW(DebugWin_ChunkLabel, 24, 13);
    PRINT_IN_WINDOW(DebugWin_TeleportLabel, 24, 15);
    PRINT_IN_WINDOW(mark_script(rd8(Field_TeleportBlock) != 0), 33, 15);

    for (const WordCell& w : kWordCells) {
      SCREEN_CELL(w.col, w.row);
      setw(D4, rd16(w.cell));
      setw(D2, w.attr);
      JSR(F_041ED2, RA_SELF);  // four hexadecimal digits
    }
    D0 = 0;
    A4 = 0xFFFF0000u | Field_ObjectTable;
    JSR(GetChunkAndCollision, RA_SELF);
    SCREEN_CELL(30, 13);
    setb(D4, D7);
    setw(D2, kHighlightAttr);
    JSR(F_041FC0, RA_SELF);  // two hexadecimal digits
    SCREEN_CELL(34, 15);
    setb(D4, rd8(Field_DungeonNumber));
    setw(D2, (D4 & 0xFF) ? kHighlightAttr : kWindowTextAttr);
    JSR(F_041FC0, RA_SELF);
    for (const TypeCell& t : kTypeCells) {
      SCREEN_CELL(t.col, t.row);
      setb(D4, rd8(t.cell));
      JSR(F_05A254, RA_SELF);  // the colour by the type
      JSR(F_041FC0, RA_SELF);
    }

    A4 = 0xFFFF0000u | Field_ObjectTable;
    const u8 flags = rd8(A4 + FieldObj_Flags);
    wr8(A4 + FieldObj_Flags, (u8)(flags | 1u << kCursorMadeBit));
    if (!(flags & 1u << kCursorMadeBit)) {
      setw(D0, 0x00A0);
      setw(D1, 0x00B8);
      A0 = 0xFFFF0000u | Field_MoveSpeed;
      JSR(InitWindowCursor, RA_SELF);
    }
  }

  setw(D0, 2);
  A0 = 0xFFFF0000u | Field_MoveSpeed;
  JSR(Win_UpdateCursorUpDown, RA_SELF);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & 0x20) {  // C: random encounters
    wr8(Sound_Queue, kMenuSound);
    wr8(Field_EncounterEnable, rd8(Field_EncounterEnable) ^ 1);
    wr8(Window_SetUp, 0);
  } else if (pressed & 0x10) {  // B: poison damage
    wr8(Sound_Queue, kMenuSound);
    wr8(Field_PoisonActive, rd8(Field_PoisonActive) ^ 1);
    wr8(Window_SetUp, 0);
  } else if (pressed & 0x40) {  // A: debug walking
    wr8(Sound_Queue, kMenuSound);
    wr16(A6, kVdpMode4Normal);
    wr8(Field_DebugWalk, rd8(Field_DebugWalk) ^ 1);
    if (rd8(Field_DebugWalk) & 1) wr16(A6, kVdpMode4Shadow);
    wr8(Window_SetUp, 0);
  } else if (pressed & 0x80) {  // Start: closed in one step
    wr16(A4, 0);
    JSR(F_069F6A, RA_SELF);  // the sprites rebuilt without the cursor
    A4 = 0xFFFF0000u | Field_ObjectTable;
    wr8(A4 + FieldObj_Flags, (u8)(rd8(A4 + FieldObj_Flags) & ~(1u << kCursorMadeBit)));
    wr8(Window_DrawMode, 1);
    JSR(Window_Destroy, RA_SELF);
    restart_window_handler();
  }
  return RTS();
}

// D4.b = a collision type: D2.w := the colour it is shown in, palette line
// 3 for types 8 and above.
ORBT_ROUTINE(05A254, sub_5A254) {
  setw(D2, (D4 & 0xFF) < 8 ? kWindowTextAttr : kHighlightAttr);
  return RTS();
}
