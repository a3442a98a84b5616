// Game modes 0x08 and 0x0C: the map load, which builds the field from the
// map's header, and the field mode, which runs the selected field routine
// once a frame. Also the header's scroll block reader.
//
// The header is read as one stream with A0 as its read pointer: every
// reader leaves A0 just past its own section, so the next one starts there.
// The field reload after a scene runs the same readers in the same order.
#include "game/field/maps/map_header.h"

namespace {

// Runs `wait` (one frame) with colour 0 of Palette_Buf held at black, then
// puts the colour back: the backdrop stays dark while the planes or the
// music change.
#define WAIT_WITH_BLACK_BACKDROP(wait)       \
  do {                                       \
    A7 -= 2;                                 \
    wr16(A7, rd16(Palette_Buf));             \
    wr16(Palette_Buf, 0);                    \
    JSR(wait, RA_SELF);                      \
    wr16(Palette_Buf, rd16(A7));             \
    A7 += 2;                                 \
  } while (0)

bool load_option(u32 bit) { return rd8(Map_LoadOptions) >> bit & 1; }

}  // namespace

// Builds the field for Field_MapNumber, then switches to the field mode
// (0x0C) with the place-name routine and runs its first frame at once.
// Expects A5/A6 at the VDP ports. Waits one frame for the planes, one more
// when the music changes, and the frames of the fade-in.
ORBT_ROUTINE(051790, GameMode_LoadFieldMap) {
  wr16(A6, 0x8B00);  // full-screen scrolling both ways

  // A battle's or a scene's reload keeps the objects, the slots and the
  // vehicle.
  RESET_FIELD_STATE(!load_option(MapLoad_KeepForBattle) &&
                    !load_option(MapLoad_KeepAfterEvent));
  JSR(F_042024, RA_SELF);  // VRAM tiles 0-15 solid colours

  JSR(AdjustRezhadMap, RA_SELF);
  JSR(AdjustDevidivaMap, RA_SELF);
  JSR(AdjustZuvFortDuvrusMaps, RA_SELF);
  JSR(AdjustDirvMap, RA_SELF);

  setw(D0, rd16(Field_MapNumber));
  setw(D0, D0 << 2);
  A0 = rd32(MapHeaderPtrTbl + sx16(D0));

  wr8(Field_ChunkSet, rd8(A0));
  A0 += 1;
  setb(D0, rd8(A0));
  A0 += 1;
  if ((D0 & 0xFF) != 0 && !load_option(MapLoad_KeepForBattle) &&
      (D0 & 0xFF) != rd8(Field_MusicID)) {
    JSR(AdjustMusicIDs, RA_SELF);
    if (m68k.Z) {
      wr8(Field_MusicID, (u8)D0);
      wr8(Field_MusicChange, 1);
    }
  }

  READ_MAP_HEADER_SECTIONS();

  wr8(Field_BattleTransition, 2);
  wr32(Field_StepPhase, 0x00000A00);  // 10 steps before an encounter can come
  wr16(Map_AnimCounterA, 0);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) & 0x80);
  D0 = 0;
  wr8(Field_BattleRequest, 0xFF);

  wr32(MapSection_SetupList, A0);
  JSR(MapDataManager, RA_SELF);

  JSR(RefreshPlaneFG, RA_SELF);
  JSR(RefreshPlaneBG, RA_SELF);
  WAIT_WITH_BLACK_BACKDROP(DMAPlanes_VInt);

  // The scroll straight to the VDP, so the first frame shows it.
  wr32(A6, 0x40000010);  // VSRAM 0
  wr16(A5, rd16(PlaneA_ScrollY));
  wr16(A5, rd16(PlaneB_ScrollY));
  wr32(A6, 0x74000003);  // VRAM 0xF400, the horizontal scroll table
  setw(D0, (u32)-(s32)rd16(PlaneA_ScrollX));
  D0 = D0 << 16;
  setw(D0, (u32)-(s32)rd16(PlaneB_ScrollX));
  wr32(A5, D0);

  wr16(Joypad_Held, 0);
  JSR(Field_UpdateObjects, RA_SELF);
  JSR(AnimateTiles, RA_SELF);

  u8 change = rd8(Field_MusicChange);
  wr8(Field_MusicChange, (u8)(change & ~1u));
  if (change & 1) {
    wr8(Sound_Queue, 0xFE);  // silence for a frame
    WAIT_WITH_BLACK_BACKDROP(VInt_Prepare);
    wr8(Sound_Queue, rd8(Field_MusicID));
  }

  u8 options = rd8(Map_LoadOptions);
  wr8(Map_LoadOptions, (u8)(options & ~(1u << MapLoad_NoFadeIn)));
  if (!(options >> MapLoad_NoFadeIn & 1)) JSR(Pal_FadeIn, RA_SELF);

  wr16(Game_Mode, (u16)(rd16(Game_Mode) + 4));
  wr16(GameMode_RoutineIndex, kFieldRoutine_PlaceName);
  return GameMode_Field();
}

// One field frame: a random step, then the field routine that
// GameMode_RoutineIndex selects, which returns to the main loop.
ORBT_ROUTINE(05199A, GameMode_Field) {
  JSR(F_04236C, RA_SELF);  // the random generator, stepped once a frame
  setw(D0, rd16(GameMode_RoutineIndex));
  A0 = FieldRoutineTbl;
  A0 = rd32(A0 + sx16(D0));
  return m68k_call(A0);
}

// The scroll block: the objects' plane, then for FG and BG the follow mode
// and, where the plane does not follow the leader (mode 0), its constant
// step per frame. A0 ends past the block (6 to 22 bytes).
ORBT_ROUTINE(051AB2, sub_51AB2) {
  wr8(Field_ObjPlane, rd8(A0));
  A0 += 2;
  setw(D0, rd16(A0));
  A0 += 2;
  wr8(Field_FollowModeFG, (u8)D0);
  if ((D0 & 0xFF) == 0) {
    wr32(Field_CameraDeltaFGX, rd32(A0));
    wr32(Field_CameraDeltaFGY, rd32(A0 + 4));
    A0 += 8;
  }
  setw(D0, rd16(A0));
  A0 += 2;
  wr8(Field_FollowModeBG, (u8)D0);
  if ((D0 & 0xFF) == 0) {
    wr32(Field_CameraDeltaBGX, rd32(A0));
    wr32(Field_CameraDeltaBGY, rd32(A0 + 4));
    A0 += 8;
  }
  return RTS();
}
