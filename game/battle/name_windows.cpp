// The one-line name windows along the top of the battle screen: the names
// of the formation's two enemy groups at the start of a battle (fighter
// slots 10 and 11, classes 6 and 7) and the name of the ability an enemy
// uses (slot 12, class 12). They are pseudo-fighters run one step a frame
// by the fighter update: set-up builds the 12 x 3 image, show grows an
// empty frame two cells a frame and then puts the image up, erase puts the
// clean picture back and shrinks the frame away. Battle_GroupNamesBusy is
// 0xFF from a window's first show frame until an erase ends; the turns
// wait on it.
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u32 kWidth = 12, kHeight = 3;
// Row 1 column 1 of a window, from its top-left cell.
constexpr u32 kTextCell = 0x82;
// The window's top-left cell less row 1: its column in bytes.
constexpr u32 kRow1 = 0x80;
constexpr u32 kActionNamePlace = 0x0084;  // row 1, column 2

// The frame of the width reached (D0.w) drawn at the scratch plane's start
// in place of the window (A1 its plane cell, D1.w its full width), moved
// right by (full - reached) rounded down to whole cells so it stays
// centred, and copied to the plane. Ends the routine.
#define NAME_FRAME_PARTIAL()          \
  do {                                \
    setw(D1, SUB16(D1, D0));          \
    setw(D1, D1 & 0xFFFE);            \
    A1 += sx16(D1);                   \
    setw(D1, D0);                     \
    A0 = Battle_WindowScratch;        \
    JSR(Battle_SetupWindow, RA_SELF); \
    return PlaneMapToRAM();           \
  } while (0)

// The clean picture of plane rows 1-3 put back from the window's column
// on, 40 cells a row (the row's copy runs on into the next saved row's
// first cells past column 39).
#define NAME_BACKGROUND()                                     \
  do {                                                        \
    setw(D0, rd16(A4 + Fighter_NamePlace) - kRow1);           \
    A0 = Battle_WindowSave + Battle_WindowSaveRow + sx16(D0); \
    A1 = PlaneABuf + 128 + sx16(D0);                          \
    setw(D1, 40);                                             \
    setw(D2, 3);                                              \
    JSR(PlaneMapToRAM, RA_SELF);                              \
  } while (0)

// The window's name into its frame in the scratch plane and the whole
// window packed into its image: A1 = the window's place in the scratch,
// A2 = the image, A0 = the name table, D0.w = the string's index. Ends the
// routine.
#define NAME_TEXT_AND_PACK()                     \
  do {                                           \
    A1 += kTextCell;                             \
    JSR(Battle_GetOffsetByID_FE_Delim, RA_SELF); \
    D1 = 1;                                      \
    JSR(F_27DB92, RA_SELF);                      \
    setw(D1, kWidth);                            \
    setw(D2, kHeight);                           \
    A0 = A1 - kTextCell;                         \
    A1 = A2;                                     \
    return F_27DD04();                           \
  } while (0)

// The group mask byte (Battle_Formation + 5 or + 6) of the window's class.
inline u32 group_mask_cell() {
  setw(D0, rd16(A4 + Fighter_Class) - Class_GroupName1);
  return Battle_Formation + Formation_GroupMask1 + sx16(D0);
}

}  // namespace

// Routine 1 of classes 6 and 7 (A4 = slot 10 or 11): the group window's
// image from EnemyGroup_ImageTbl by class, its frame composed in the
// scratch plane at the window's place with the enemy's name (Fighter_Id)
// in it, and packed; the routine word goes on to 2. The enemy-side rebuild
// calls it directly too.
ORBT_ROUTINE(00B33E, EnemyGroup_SetupNames) {
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) + 1));
  setw(D0, rd16(A4 + Fighter_Class) - Class_GroupName1);
  setw(D0, m68k_lsl(D0, 2, 16));
  A0 = rd32(EnemyGroup_ImageTbl + sx16(D0));
  wr32(A4 + Fighter_NameImage, A0);
  A2 = A0;
  setw(D1, kWidth);
  setw(D2, kHeight);
  JSR(Battle_SetupWindow, RA_SELF);
  A1 = Battle_WindowScratch + sx16(rd16(A4 + Fighter_NamePlace));
  JSR(PlaneMapToRAM, RA_SELF);
  A0 = EnemyNames;
  setw(D0, rd16(A4 + Fighter_Id));
  NAME_TEXT_AND_PACK();
}

// Routine 2 of classes 6, 7 and 12: grows the window onto plane A, an
// empty frame of width 2, 4, 6, 8 and 10 centred in its place, then the
// whole image, after which the routine word goes on to 4. On the first
// frame (bit 15 of the routine word set now) a hidden window goes to 4 at
// once; otherwise the busy flag is set, and a group window whose group is
// gone goes to 4 without drawing.
ORBT_ROUTINE(00B3A8, EnemyGroup_ShowNames) {
  if (!bset_byte(A4 + Fighter_Routine, 7)) {
    flags_move8(rd8(A4 + Fighter_NameHidden));
    if (!m68k.Z) {
      wr16(A4 + Fighter_Routine, 4);
      return RTS();
    }
    wr8(Battle_GroupNamesBusy, 0xFF);
    if (rd16(A4 + Fighter_Class) != Class_ActionName) {
      const u32 mask = group_mask_cell();
      flags_move8(rd8(mask));
      if (m68k.Z) {
        wr16(A4 + Fighter_Routine, 4);
        return RTS();
      }
    }
    wr16(A4 + Fighter_NameWidth, 0);
  }
  JSR(F_00B414, RA_SELF);
  setw(D0, rd16(A4 + Fighter_NameWidth) + 2);
  wr16(A4 + Fighter_NameWidth, (u16)D0);
  CMP16(D0, D1);
  if (cc_ge()) {
    wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) + 2));
    return PlaneMapToRAM();
  }
  NAME_FRAME_PARTIAL();
}

// The registers of a name window's plane copy: A0 = its image, A1 = its
// top-left cell in plane A, D1 = 12, D2 = 3.
ORBT_ROUTINE(00B414, sub_B414) {
  A0 = rd32(A4 + Fighter_NameImage);
  A1 = PlaneABuf + sx16(rd16(A4 + Fighter_NamePlace));
  D1 = kWidth;
  D2 = kHeight;
  flags_move32(D2);
  return RTS();
}

// Routine 3 of classes 6 and 7: puts the clean picture back under the
// window and draws it two cells narrower each frame (10 down to 2); when
// nothing is left, or at once for a hidden window, the busy flag is
// cleared, the turns begin (battle routine 0x10) and the routine word goes
// on to 5.
ORBT_ROUTINE(00B426, EnemyGroup_EraseNames) {
  flags_move8(rd8(A4 + Fighter_NameHidden));
  if (!m68k.Z) goto done;
  NAME_BACKGROUND();
  JSR(F_00B414, RA_SELF);
  setw(D0, SUB16(rd16(A4 + Fighter_NameWidth), 2));
  wr16(A4 + Fighter_NameWidth, (u16)D0);
  if (cc_le()) goto done;
  NAME_FRAME_PARTIAL();
done:
  wr8(Battle_GroupNamesBusy, 0);
  wr16(Battle_Routine, 0x10);
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) + 2));
  return RTS();
}

// Routine 4 of classes 6 and 7: when the window's group is gone the slot
// is freed (class 0, routine 5); the picture stays on the plane.
ORBT_ROUTINE(00B486, EnemyGroup_Wait) {
  const u32 mask = group_mask_cell();
  flags_move8(rd8(mask));
  if (!m68k.Z) return RTS();
  wr16(A4 + Fighter_Routine, 5);
  wr16(A4 + Fighter_Class, 0);
  return RTS();
}

// Routine 1 of class 12 (A4 = slot 12): takes the actor's ability id; a
// plain attack (0) shows nothing (routine 5). Otherwise it waits while
// either group window is in use and not at routine 5, then sets the busy
// flag and builds the ability's name window at row 1, column 2 (image
// Battle_ActionNameImage); the routine word goes on to 2.
ORBT_ROUTINE(00B4A4, sub_B4A4) {
  setw(D0, rd16(Battle_Actor));
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr16(A4 + Fighter_Id, rd16(A0 + Fighter_AbilityId));
  if (rd16(A4 + Fighter_Id) == 0) {
    wr16(A4 + Fighter_Routine, 5);
    return RTS();
  }
  for (u32 slot : {Slot_GroupName1, Slot_GroupName2}) {
    if (rd16(fighter_slot(slot) + Fighter_Class) != 0 &&
        rd16(fighter_slot(slot) + Fighter_Routine) != 5)
      return RTS();
  }
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) + 1));
  wr8(Battle_GroupNamesBusy, 0xFF);
  wr32(A4 + Fighter_NameImage, Battle_ActionNameImage);
  A0 = A2 = Battle_ActionNameImage;
  setw(D1, kWidth);
  setw(D2, kHeight);
  JSR(Battle_SetupWindow, RA_SELF);
  wr16(A4 + Fighter_NamePlace, kActionNamePlace);
  A1 = Battle_WindowScratch + kActionNamePlace;
  JSR(PlaneMapToRAM, RA_SELF);
  A0 = Battle_ActionNameTbl;
  setw(D0, rd16(A4 + Fighter_Id) - 1);
  NAME_TEXT_AND_PACK();
}

// Routine 3 of class 12: nothing shown (id 0) goes straight to routine 5;
// otherwise the window shrinks away over the clean picture as a group
// window does, and at its end the busy flag is cleared and the routine
// word becomes 5. The battle routine is not touched.
ORBT_ROUTINE(00B54A, sub_B54A) {
  if (rd16(A4 + Fighter_Id) == 0) {
    wr16(A4 + Fighter_Routine, 5);
    return RTS();
  }
  NAME_BACKGROUND();
  JSR(F_00B414, RA_SELF);
  setw(D0, SUB16(rd16(A4 + Fighter_NameWidth), 2));
  wr16(A4 + Fighter_NameWidth, (u16)D0);
  if (cc_le()) {
    wr8(Battle_GroupNamesBusy, 0);
    wr16(A4 + Fighter_Routine, 5);
    return RTS();
  }
  NAME_FRAME_PARTIAL();
}
