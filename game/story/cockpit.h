// The ship's cockpit menu, which two cutscenes run (the ordinary cockpit
// and the one the sabotage interrupts): the list of destinations on offer,
// its windows and cursor, the wait for a button, the message naming the
// chosen destination, and the way out of the screen. Also the look-ups in
// the flight tables that the cockpit and the flights share, and one frame
// of a ship's climb.
#pragma once

#include "game/story/cutscene_steps.h"

namespace cockpit {

// The ship's art, the message buffer's first 32 bytes and every object
// slot cleared.
#define COCKPIT_START()                                  \
  do {                                                   \
    JSR(F_063F00, RA_SELF); /* the cockpit's art */      \
    A0 = 0xFFFF0000u | MenuList_State;                   \
    setw(D7, 7);                                         \
    TRAP(0, RA_SELF);                                    \
    A0 = 0xFFFF0000u | Field_ObjectTable;                \
    setw(D7, 1023);                                      \
    TRAP(0, RA_SELF);                                    \
  } while (0)

// The mask from the story: the first {flag, mask} pair of Flight_DestFlagTbl
// whose flag is set, else the default pair's. Leaves D0.l = the mask.
#define COCKPIT_MASK_FROM_FLAGS()                                   \
  do {                                                              \
    A0 = Flight_DestFlagTbl;                                        \
    for (;;) {                                                      \
      if (rd16(A0) == 0xFFFF) {                                     \
        A0 = Flight_DestFlagDefault;                                \
        break;                                                      \
      }                                                             \
      setb(D0, rd8(A0));                                            \
      JSR(EventFlags_Test, RA_SELF);                                \
      if (!m68k.Z) break;                                           \
      A0 += 2;                                                      \
    }                                                               \
    D0 = rd8(A0 + 1);                                               \
    wr8(Flight_DestMask, (u8)D0);                                   \
  } while (0)

// The list from the mask in D0.b: ids 0-5 in order whose bit (7 - id) is
// set, the ship's present destination left out; the count kept.
inline void build_destination_list() {
  D5 = 0;
  D6 = 0;
  D7 = 5;
  setb(D1, rd8(Flight_Destination));
  A1 = 0xFFFF0000u | Flight_DestList;
  do {
    const bool offered = (D0 & 0x80) != 0;
    setb(D0, D0 << 1);
    if (offered && (u8)D6 != (u8)D1) {
      wr8(A1, (u8)D6);
      A1 += 1;
      setb(D5, D5 + 1);
    }
    setb(D6, D6 + 1);
  } while (DBF(D7));
  wr16(Flight_DestCount, (u16)D5);
}

// The cell at the top window's origin, k columns in and one row down, for
// LoadWindowTiles: D0.w column, D1.w row (their high bytes as they were),
// D2.w = 0xC000, D4.l = 1.
inline void window_origin(u32 k) {
  A0 = rd32(Window_GroupBase);
  setw(D0, rd16(Window_Top) * 8);
  A0 += sx16(D0);
  setb(D0, rd8(A0 + 2));
  setb(D1, rd8(A0 + 3));
  setw(D0, D0 + k);
  setw(D1, D1 + 1);
  setw(D2, 0xC000);
  D4 = 1;
}

// EXG D0,D6.
inline void exchange_d0_d6() {
  const u32 t = D0;
  D0 = D6;
  D6 = t;
}

// The number of destinations listed.
inline u16 destination_count() { return rd16(Flight_DestCount); }

// The id under the cursor.
inline u8 chosen_destination() { return rd8(Flight_DestList + rd8(Window_Choice1)); }

// The button in D0 (Joypad_Pressed bits 4-6) leaves the cockpit: B, or any
// button when nothing is listed (there is no destination to fly to).
inline bool leaves(u32 buttons) { return (buttons & 0x10) != 0 || destination_count() == 0; }

// Searches a flight table of six records `stride` bytes apart for the map
// the party is on; A0 = the record found, or just past the sixth when none
// holds it (the search's last step). D0.w = the map, D7 counted down.
inline void find_current_map(u32 table, u32 stride) {
  setw(D0, rd16(Field_MapNumber));
  A0 = table;
  D7 = 5;
  do {
    if ((u16)D0 == rd16(A0)) return;
    A0 += stride;
  } while (DBF(D7));
}

// The record of the destination under the cursor in a table of six
// records by destination id: A0 = the record, D0 = id x 6.
inline void destination_record(u32 table) {
  D0 = rd8(Window_Choice1);
  A0 = 0xFFFF0000u | Flight_DestList;
  setb(D0, rd8(A0 + sx16(D0)));
  D0 = (D0 & 0xFFFF) * 6;
  A0 = table + sx16(D0);
}

// The map of a {map, X, Y} record at A0 (`at` bytes into it) loaded next:
// the party's map becomes the previous one, the entry faces down with the
// members on the leader's spot, and the object table goes with the load.
inline void table_map(u32 at) {
  wr16(Field_PrevMapNumber, rd16(Field_MapNumber));
  wr16(Field_MapNumber, rd16(A0 + at));
  wr16(MapEntry_X, rd16(A0 + at + 2));
  wr16(MapEntry_Y, rd16(A0 + at + 4));
  wr32(Field_MapEntry, 0);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) & (u8) ~(1u << MapLoad_NoObjects));
}

}  // namespace cockpit

// The screen and its windows, once the mask is in D0: the list built, the
// cockpit drawn, the fixed text's window (5) and the list's window (5 +
// count) with a line per destination and its name, the cursor on the first
// line. Nothing listed draws no line.
#define COCKPIT_WINDOWS()                                                    \
  do {                                                                       \
    cockpit::build_destination_list();                                       \
    JSR(F_063F2C, RA_SELF); /* the cockpit's planes and colours */           \
    wr8(Sound_Queue, 0xF8);                                                  \
    setw(D0, 5);                                                             \
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 0x02);                       \
    JSR(Window_Create, RA_SELF);                                             \
    cockpit::window_origin(1);                                               \
    A0 = Cockpit_InfoText;                                                   \
    JSR(LoadWindowTiles, RA_SELF);                                           \
    JSR(DMAPlane_A_VInt, RA_SELF);                                           \
    setw(D0, cockpit::destination_count() + 5);                              \
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 0x02);                       \
    JSR(Window_Create, RA_SELF);                                             \
    cockpit::window_origin(1);                                               \
    A0 = ItemList_RowScript;                                                 \
    setw(D7, cockpit::destination_count() - 1);                              \
    if (cockpit::destination_count() != 0) {                                 \
      do {                                                                   \
        JSR(LoadWindowTiles, RA_SELF);                                       \
        setw(D1, D1 + 2);                                                    \
      } while (DBF(D7));                                                     \
    }                                                                        \
    cockpit::window_origin(3);                                               \
    A1 = Flight_DestNames;                                                   \
    A2 = 0xFFFF0000u | Flight_DestList;                                      \
    setw(D7, cockpit::destination_count() - 1);                              \
    if (cockpit::destination_count() != 0) {                                 \
      do {                                                                   \
        setb(D6, rd8(A2));                                                   \
        A2 += 1;                                                             \
        A0 = A1;                                                             \
        cockpit::exchange_d0_d6();                                           \
        JSR(GetOffsetByID_FE_Delim, RA_SELF);                                \
        cockpit::exchange_d0_d6();                                           \
        JSR(LoadWindowTiles, RA_SELF);                                       \
        setw(D1, D1 + 2);                                                    \
      } while (DBF(D7));                                                     \
    }                                                                        \
    setw(D0, 0x158);                                                         \
    setw(D1, 0xD0);                                                          \
    A0 = 0xFFFF0000u | Window_Choice1;                                       \
    JSR(InitWindowCursor, RA_SELF);                                          \
  } while (0)

// Waits for A, B or C (newly pressed), moving the cursor over the list and
// blinking the marker under it each frame; then marks the choice in the
// window and removes the cursor. D0.w = the buttons (Joypad_Pressed & 0x70).
#define COCKPIT_WAIT_BUTTON()                                                \
  do {                                                                       \
    for (;;) {                                                               \
      setw(D0, rd8(Joypad_Pressed) & 0x70);                                  \
      flags_move16(D0);                                                      \
      if ((D0 & 0xFFFF) != 0) break;                                         \
      setw(D0, cockpit::destination_count() - 1);                            \
      A0 = 0xFFFF0000u | Window_Choice1;                                     \
      JSR(Win_UpdateCursorUpDown, RA_SELF);                                  \
      JSR(F_064144, RA_SELF); /* the markers' colours and the blink */       \
      JSR(DMAPlane_A_VInt, RA_SELF);                                         \
    }                                                                        \
    PUSH32(D0);                                                              \
    JSR(F_069A32, RA_SELF); /* the choice marked in the window */            \
    wr16(A4, 0);                                                             \
    JSR(F_069F6A, RA_SELF); /* the sprites rebuilt without the cursor */     \
    D0 = POP32();                                                            \
  } while (0)

// The windows closed: the text engine's own window first when it opened
// one, then the list's and the fixed text's.
#define COCKPIT_CLOSE_WINDOWS()                                              \
  do {                                                                       \
    const bool speaker_ = rd8(Text_SpeakerOpen) & 1;                         \
    wr8(Text_SpeakerOpen, rd8(Text_SpeakerOpen) & 0xFE);                     \
    if (speaker_) {                                                          \
      wr8(Window_DrawMode, rd8(Window_DrawMode) | 0x01);                     \
      JSR(Window_Destroy, RA_SELF);                                          \
    }                                                                        \
    for (int w_ = 0; w_ < 2; w_++) {                                         \
      wr8(Window_DrawMode, rd8(Window_DrawMode) | 0x02);                     \
      JSR(Window_Destroy, RA_SELF);                                          \
    }                                                                        \
  } while (0)

// The cockpit left: the screen faded out, the panels closed and the map's
// chunks loaded again.
#define COCKPIT_LEAVE_SCREEN()                                               \
  do {                                                                       \
    JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);                                   \
    JSR(Panel_DestroyAll, RA_SELF);                                          \
    A0 = rd32(MapSection_ChunkList);                                         \
    JSR(Map_LoadChunks, RA_SELF);                                            \
  } while (0)

// B's way out up to the load: the map the ship stands on again, the party
// at its port entry (the search of Flight_PortTbl), then RefreshMap.
#define COCKPIT_BACK_TO_PORT()                                               \
  do {                                                                       \
    COCKPIT_CLOSE_WINDOWS();                                                 \
    COCKPIT_LEAVE_SCREEN();                                                  \
    cockpit::find_current_map(Flight_PortTbl, kFlightRecordSize);            \
    wr16(MapEntry_X, rd16(A0 + 2));                                          \
    wr16(MapEntry_Y, rd16(A0 + 4));                                          \
    wr32(Field_MapEntry, 0);                                                 \
    wr8(Map_LoadOptions, rd8(Map_LoadOptions) & (u8) ~(1u << MapLoad_NoObjects)); \
    JSR(RefreshMap, RA_SELF);                                                \
  } while (0)

// The message naming the destination under the cursor, built in
// Cockpit_MessageBuf (0xFD, the name, the tail, 0xFF) and shown in the
// message window's place.
#define COCKPIT_FLIGHT_MESSAGE()                                             \
  do {                                                                       \
    wr8(Sound_Queue, 0xF3);                                                  \
    wr8(Cockpit_MessageBuf, 0xFD);                                           \
    A0 = Flight_DestNames;                                                   \
    A1 = 0xFFFF0000u | (Cockpit_MessageBuf + 1);                             \
    D0 = rd8(Window_Choice1);                                                \
    A2 = 0xFFFF0000u | Flight_DestList;                                      \
    setb(D0, rd8(A2 + sx16(D0)));                                            \
    JSR(GetOffsetByID_FE_Delim, RA_SELF);                                    \
    for (u8 c_; (c_ = rd8(A0++)) != 0xFE;) wr8(A1++, c_);                    \
    A0 = Cockpit_MessageTail;                                                \
    for (u8 c_; (c_ = rd8(A0++)) != 0xFF;) wr8(A1++, c_);                    \
    wr8(A1, 0xFF);                                                           \
    setw(D0, 8);                                                             \
    setw(D1, 0x16);                                                          \
    setw(D2, 0xC000);                                                        \
    D3 = 5;                                                                  \
    D4 = 0;                                                                  \
    A0 = 0xFFFF0000u | Cockpit_MessageBuf;                                   \
    JSR(LoadWindowTiles, RA_SELF);                                           \
    wr8(Sound_Queue, 0xFD);                                                  \
  } while (0)

// One frame of the climb: both planes' vertical step D2, the camera and
// the planes moved (the layout streamed only when `layout`), the objects
// and the map updates run; D0-D2 kept across.
#define CLIMB_FRAME(layout)                                   \
  do {                                                        \
    wr32(Field_CameraDeltaFGY, D2);                           \
    wr32(Field_CameraDeltaBGY, D2);                           \
    movem_push_l(0x0007);                                     \
    JSR(UpdateCameraYPosFG, RA_SELF);                         \
    JSR(UpdateCameraYPosBG, RA_SELF);                         \
    if (layout) JSR(RefreshMapLayout, RA_SELF);               \
    JSR(RefreshTilesAsYouMoveFG, RA_SELF);                    \
    JSR(RefreshTilesAsYouMoveBG, RA_SELF);                    \
    JSR(Field_UpdateObjects, RA_SELF);                        \
    JSR(RunMapUpdates, RA_SELF);                              \
    movem_pop_l(0x0007);                                      \
    JSR(VInt_Prepare, RA_SELF);                               \
  } while (0)
