// Set-up entry 8: the map's chunks reloaded with the palette split, both
// planes redrawn and sent to VRAM at once by DMA, without the queue.
#include "game/field/maps/map_setup.h"
#include "game/field/maps/plane_dma.h"

ORBT_ROUTINE(051B84, loc_51B84) {
  wr8(Map_LayerPaletteSplit, 1);
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);
  JSR(RefreshPlaneFG, RA_SELF);
  JSR(RefreshPlaneBG, RA_SELF);
  plane_dma(kPlaneDmaA);
  plane_dma(kPlaneDmaB);
  return map_setup_end();
}
