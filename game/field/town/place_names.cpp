// The place name shown on entering a map: field routine 0x1C, which every
// map load selects, looks the new map and the one the party came from up
// in the place-name table; a match marks the town visited or notes the
// dungeon, and shows the name in a window sized for it for 120 frames (a
// held button closes it from the sixth frame on) while tile animations and
// map updates go on and the objects stand still.
#include "game/field/field_windows.h"

namespace {

// The leader's X position on the one map whose dungeon number depends on
// where the party stands: dungeon 7 entered there counts as dungeon 8.
constexpr u16 kDungeon7SplitX = 0x0520;
constexpr u8 kDungeonSplit = 7, kDungeonSplitOther = 8;
// Frames the name stays; a held button closes it once the countdown is at
// or below kPlaceNameHoldClose (the sixth frame).
constexpr u16 kPlaceNameFrames = 120, kPlaceNameHoldClose = 114;

}  // namespace

// Field routine 0x1C.
ORBT_ROUTINE(06638A, FieldRoutine_PlaceName) {
  A0 = 0xFFFF0000u | MenuList_State;
  D7 = 7;
  TRAP(0, RA_SELF);  // the name's work cells cleared

  A0 = PlaceName_Table;
  setw(D0, rd16(Field_MapNumber));
  setw(D1, rd16(Field_PrevMapNumber));
  for (;;) {
    const u16 map = rd16(A0 + PlaceRec_Map);
    if (map == 0xFFFF) {
      wr16(GameMode_RoutineIndex, kFieldRoutine_Controls);
      return VInt_Prepare();
    }
    if (map == (u16)D0 && rd16(A0 + PlaceRec_PrevMap) == (u16)D1) break;
    A0 += PlaceRec_Size;
  }

  // The area byte: a town flag, none, or 0x80 + the dungeon number.
  D0 = 0;
  setb(D0, rd8(A0 + PlaceRec_Area));
  if ((u8)D0 < 0x80) JSR(TownFlags_Set, RA_SELF);
  wr8(Field_DungeonNumber, 0);
  if ((u8)D0 != kPlaceArea_None && (u8)D0 >= 0x80) {
    u8 dungeon = (u8)(D0 & 0x7F);
    if (dungeon == kDungeonSplit &&
        rd16(Field_ObjectTable + FieldObj_PosX) == kDungeon7SplitX)
      dungeon = kDungeonSplitOther;
    wr8(Field_DungeonNumber, dungeon);
  }

  // The name: after the index-th end byte of the name list.
  D0 = 0;
  setb(D0, rd8(A0 + PlaceRec_NameIndex));
  wr8(PlaceName_Index, (u8)D0);
  A0 = Place_Names;
  if ((u8)D0 != 0) {
    setw(D0, D0 - 1);
    do {
      while (rd8(A0) != 0xFE) A0 += 1;
      A0 += 1;
    } while (DBF(D0));
  }
  wr32(PlaceName_Text, A0);

  // Its length in characters (text control bytes do not count) chooses
  // the window: the group holds one window per length from 2 on.
  D1 = 0;
  for (u32 p = A0;; p++) {
    const u8 b = rd8(p);
    if (b == 0xFE) break;
    if (b < 0xF0) D1 += 1;
  }
  wr8(Window_DrawMode, 1);
  setw(D0, D1 - 2);
  JSR(Window_Create, RA_SELF);
  JSR(Window_Update, RA_SELF);

  print_args(rd32(PlaceName_Text), window_column() + 2, window_row() + 1, kWindowTextAttr,
             rd16(Window_Top), 1);
  JSR(LoadWindowTiles, RA_SELF);
  wr16(PlaceName_Countdown, kPlaceNameFrames);

  while (rd8(Window_Count) != 0) {
    JSR(Window_Update, RA_SELF);
    JSR(AnimateTiles, RA_SELF);
    JSR(RunMapUpdates, RA_SELF);
    JSR(DMAPlane_A_VInt, RA_SELF);
  }

  wr32(Window_Choice1, 0);
  D0 = 0;
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);  // the window's backup used the chunks' RAM
  wr16(GameMode_RoutineIndex, kFieldRoutine_Controls);
  return VInt_Prepare();
}

// The place-name window: counts its frames down and closes at 0, or on a
// held button once the countdown is down to kPlaceNameHoldClose.
ORBT_ROUTINE(066632, Win_PlaceName) {
  const u16 left = (u16)(rd16(PlaceName_Countdown) - 1);
  wr16(PlaceName_Countdown, left);
  if (left != 0 && rd8(Joypad_Held) == 0) return RTS();
  if (left > kPlaceNameHoldClose) return RTS();
  wr8(Window_DrawMode, 1);
  JSR(Window_Destroy, RA_SELF);
  wr8(Window_SetUp, 0);
  return RTS();
}
