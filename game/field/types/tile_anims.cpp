// The routines of the map's tile-animation slots (TileAnimJmpTbl entries
// 1-6): one script stepper with six sets of constants. The first call fixes
// the slot's script, its art in RAM (where the map load unpacked it), the
// VRAM destination and the tiles per frame; every call steps the script
// and leaves the frame's first tile in +0A for DrawAnimTile, with bit 6 of
// +02 asking for the frame's art to be sent.
#include "game/field/objects/anim_script.h"

namespace {

struct TileAnim {
  u16 script;      // byte offset of the script's long in TileAnim_ScriptTbl
  u16 art_offset;  // the art's offset in RAM from Map_RamArt
  u16 vram_tile;
  u8 tiles;  // per frame
};

// Bit 15 of the routine word tested and set in one step: true on the first
// call.
bool first_call() {
  const u8 high = rd8(A4 + AnimSlot_Routine);
  wr8(A4 + AnimSlot_Routine, (u8)(high | 0x80));
  return !(high & 0x80);
}

// The first call fixes the constants; every call steps the script, whose
// frame values of a duration per frame are read in pairs.
void step(const TileAnim& a) {
  if (first_call()) {
    wr32(A4 + AnimSlot_Script, TileAnim_ScriptTbl);
    wr16(A4 + AnimSlot_Art, 0xFFFF);
    wr16(A4 + AnimSlot_Art + 2, (u16)(Map_RamArt + a.art_offset));
    wr16(A4 + AnimSlot_VramTile, a.vram_tile);
    wr8(A4 + AnimSlot_Width, a.tiles);
    wr16(A4 + AnimSlot_Word, a.script);
    anim_slot_set_flag(AnimSlotFlag_Update);
  }
  anim_script_step(FrameValues::Paired);
}

}  // namespace

ORBT_ROUTINE(04ADE8, loc_4ADE8) {
  step({0x0000, 0x0000, 0x028D, 0x10});
  return RTS();
}
ORBT_ROUTINE(04ADEC, loc_4ADEC) {
  step({0x0004, 0x0000, 0x0203, 0x20});
  return RTS();
}
ORBT_ROUTINE(04ADF0, loc_4ADF0) {
  step({0x0008, 0x0C00, 0x0263, 0x10});
  return RTS();
}
ORBT_ROUTINE(04ADF4, loc_4ADF4) {
  step({0x000C, 0x0000, 0x0246, 0x10});
  return RTS();
}
ORBT_ROUTINE(04ADF8, loc_4ADF8) {
  step({0x0000, 0x0800, 0x0256, 0x10});
  return RTS();
}
ORBT_ROUTINE(04ADFC, loc_4ADFC) {
  step({0x0010, 0x1000, 0x0266, 0x20});
  return RTS();
}
