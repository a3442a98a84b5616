// Field routine 0x14: from the field into a battle. One call lasts the
// whole transition: the sound stopped, the battle song, the terrain
// background on map 0, one of four screen transitions, and game mode 0x10
// with the field set to be reloaded (objects, vehicle and music kept) and
// resumed in the controls routine afterwards.
#include "game/field/control/battle_transition.h"

namespace {

inline constexpr u16 kWipeTile = 0xC00F;  // priority, palette line 2, tile 0x00F
inline constexpr u32 kWipeSteps = 15;
inline constexpr u32 kToneFrames = 40;
inline constexpr u32 kRasterStepPerFrame = 0x880;
inline constexpr u32 kRasterToneFrom = 33;  // the counter value of the first tone frame

}  // namespace

// One block of the wipe: D1.w cells by D2.w rows of the fill tile into
// PlaneABuf from screen column 0, row `row` (wrapping in the plane).
#define WIPE_BLOCK(row, cells, rows)       \
  do {                                     \
    setw(D3, 0);                           \
    setw(D4, (row));                       \
    JSR(GetPlaneAOffset, RA_SELF);         \
    A1 = A0;                               \
    setw(D1, (cells));                     \
    setw(D2, (rows));                      \
    setw(D3, kWipeTile);                   \
    JSR(PlaneMapToRAM2, RA_SELF);          \
  } while (0)

// No register arguments; ends with the frame wait.
ORBT_ROUTINE(058424, FieldRoutine_Battle) {
  wr8(Sound_Queue, 0xFE);  // all sound stopped
  JSR(VInt_Prepare, RA_SELF);
  wr8(Sound_Queue, rd16(Vehicle_Mode) == 0 ? 0x8F : 0x96);

  if (rd16(Field_MapNumber) == 0) {
    D0 = 0;
    D1 = 0;
    A4 = 0xFFFF0000u | Field_ObjectTable;
    JSR(GetChunkAndCollision, RA_SELF);  // the chunk at the leader's feet
    JSR(GetVarkBattleBGIndex, RA_SELF);
  }
  JSR(RemoveRedFromPalTable, RA_SELF);
  return battle_screen_transition(SELF);
}

u32 battle_screen_transition(ORBT_CALLER) {
  switch (rd8(Field_BattleTransition)) {
    case 0:  // towards white
      for (u32 i = 0; i < kToneFrames; i++) {
        JSR(Pal_IncreaseTone, RA_SELF);
        JSR(VInt_Prepare, RA_SELF);
      }
      break;
    case 1:  // a band growing from the middle
      for (u32 i = 0; i < kWipeSteps; i++) {
        WIPE_BLOCK(13 - i, 42, 2 + 2 * i);
        JSR(Pal_IncreaseTone, RA_SELF);
        JSR(DMAPlane_A_VInt, RA_SELF);
      }
      break;
    case 2:  // two bands closing in from the top and the bottom
      for (u32 i = 0; i < kWipeSteps; i++) {
        WIPE_BLOCK(i, 42, 1);
        WIPE_BLOCK(29 - i, 40, 1);
        JSR(Pal_IncreaseTone, RA_SELF);
        JSR(DMAPlane_A_VInt, RA_SELF);
      }
      break;
    default: {  // the picture stretched line by line
      wr32(HInt_Target, 0x00075A);  // HInt2: per-line vertical scroll
      wr16(HInt_Mode, 0);
      wr16(A6, 0x8A00);  // a horizontal interrupt on every line
      wr16(A6, 0x8014);  // horizontal interrupt on
      wr32(Raster_Step, 0);
      JSR(F_000652, RA_SELF);  // the line table
      for (u32 left = kToneFrames; left-- > 0;) {
        wr32(Raster_Step, rd32(Raster_Step) - kRasterStepPerFrame);
        if (left <= kRasterToneFrom) JSR(Pal_IncreaseTone, RA_SELF);
        JSR(VInt_Prepare, RA_SELF);
      }
      break;
    }
  }

  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | (1u << MapLoad_KeepForBattle));
  wr16(Field_PrevMapNumber, 0xFFFF);
  wr8(Field_EncounterCounter, 10);
  wr16(GameMode_RoutineIndex, kFieldRoutine_Controls);
  wr16(Game_Mode, 0x10);
  return VInt_Prepare();
}

// D7.b = a layout chunk number: Field_BattleTerrain = its byte in
// Field_TerrainBGTable less 1 (0 when the byte is 0). D0.b = the value
// written, Z set when it is 0; D7's bits 8-15 cleared, A0 = the table.
ORBT_ROUTINE(0586CC, GetVarkBattleBGIndex) {
  D7 &= 0xFFFF00FFu;
  A0 = Field_TerrainBGTable;
  setb(D0, rd8(A0 + (D7 & 0xFFFF)));
  if ((D0 & 0xFF) != 0) setb(D0, D0 - 1);
  wr8(Field_BattleTerrain, (u8)D0);
  flags_move8(D0 & 0xFF);
  return RTS();
}

// A0 in a plane buffer row of 64 cells: at the start of a row (A0 AND
// 0x7F = 0) A0 goes back 128 bytes, to the row just run past. D0.w = A0
// AND 0x7F, Z set when it is 0.
ORBT_ROUTINE(0585EC, sub_585EC) {
  setw(D0, A0 & 0x7F);
  flags_move16(D0 & 0xFFFF);
  if (m68k.Z) A0 -= 128;
  return RTS();
}
