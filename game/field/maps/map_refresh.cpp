// The field rebuilt in place after a scene: the current map's header read
// again with the map load's readers, in their order, but without the map
// number's adjustments, the music or a change of game mode; the planes and
// the scroll sent straight to the VDP, so that the caller's fade-in shows
// the map at once.
#include "game/field/maps/map_header.h"
#include "game/field/maps/plane_dma.h"

// No register arguments; A5/A6 at the VDP ports. No frame passes. Bit 3 of
// Map_LoadOptions keeps the objects, the tile-animation and enemy-sprite
// slots and the vehicle; the whole byte is cleared before the set-up list.
ORBT_ROUTINE(05AE98, RefreshMap) {
  wr16(A6, 0x8B00);  // full-screen scrolling both ways
  RESET_FIELD_STATE(!(rd8(Map_LoadOptions) >> MapLoad_NoObjects & 1));

  setw(D0, rd16(Field_MapNumber));
  setw(D0, D0 << 2);
  A0 = rd32(MapHeaderPtrTbl + sx16(D0));
  wr8(Field_ChunkSet, rd8(A0));
  A0 += 2;  // past the music byte: the caller sees to the music
  READ_MAP_HEADER_SECTIONS();

  wr8(Field_BattleTransition, 2);
  wr32(Field_StepPhase, 0x00000A00);  // 10 steps before an encounter can come
  wr16(Map_AnimCounterA, 0);
  wr8(Map_LoadOptions, 0);
  D0 = 0;
  wr8(Field_BattleRequest, 0xFF);
  wr32(MapSection_SetupList, A0);
  JSR(MapDataManager, RA_SELF);

  JSR(RefreshPlaneFG, RA_SELF);
  JSR(RefreshPlaneBG, RA_SELF);
  plane_dma(kPlaneDmaA);
  plane_dma(kPlaneDmaB);

  wr32(A6, 0x40000010);  // VSRAM 0
  wr16(A5, rd16(PlaneA_ScrollY));
  wr16(A5, rd16(PlaneB_ScrollY));
  wr32(A6, 0x74000003);  // VRAM 0xF400, the horizontal scroll table
  setw(D0, (u32)-(s32)rd16(PlaneA_ScrollX));
  D0 = D0 << 16;
  setw(D0, (u32)-(s32)rd16(PlaneB_ScrollX));
  wr32(A5, D0);

  wr16(Joypad_Held, 0);  // both pad bytes
  JSR(Field_UpdateObjects, RA_SELF);
  JSR(AnimateTiles, RA_SELF);
  return RTS();
}
