// The routines of the map's tile-animation slots (TileAnimJmpTbl entries
// 1-6): one script stepper with six sets of constants. The first call fixes
// the slot's script, its art in RAM (where the map load unpacked it), the
// VRAM destination and the tiles per frame; every call steps the script
// and leaves the frame's first tile in +0A for DrawAnimTile, with bit 6 of
// +02 asking for the frame's art to be sent.
#include "game/field/field.h"

namespace {

struct TileAnim {
  u16 script;      // byte offset of the script's long in TileAnim_ScriptTbl
  u16 art_offset;  // the art's offset in RAM from Map_RamArt
  u16 vram_tile;
  u8 tiles;  // per frame
};

void set_flag(u32 bit) {
  wr8(A4 + AnimSlot_Flags, (u8)(rd8(A4 + AnimSlot_Flags) | 1u << bit));
}

// Bit 15 of the routine word tested and set in one step: true on the first
// call.
bool first_call() {
  const u8 high = rd8(A4 + AnimSlot_Routine);
  wr8(A4 + AnimSlot_Routine, (u8)(high | 0x80));
  return !(high & 0x80);
}

// Script byte 0: bit 7 clear, one duration (byte 1) for all its frames,
// the frame values from byte 2; bit 7 set, a duration per frame (bytes 1 to
// N) and the frame values after them, read in pairs: frame i takes byte
// 1 + (i + N, made odd by adding 1 when even). The next frame comes when
// the decremented timer has bit 7 set: a duration d below 0x80 lasts d + 1
// calls, 0x80 lasts 129 calls and 0x81-0xFF one call. Changes D0, D1 and
// A1.
void step(const TileAnim& a) {
  if (first_call()) {
    wr32(A4 + AnimSlot_Script, TileAnim_ScriptTbl);
    wr16(A4 + AnimSlot_Art, 0xFFFF);
    wr16(A4 + AnimSlot_Art + 2, (u16)(Map_RamArt + a.art_offset));
    wr16(A4 + AnimSlot_VramTile, a.vram_tile);
    wr8(A4 + AnimSlot_Width, a.tiles);
    wr16(A4 + AnimSlot_Word, a.script);
    set_flag(AnimSlotFlag_Update);
  }
  set_flag(AnimSlotFlag_Upload);
  A1 = rd32(rd32(A4 + AnimSlot_Script) + sx16(rd16(A4 + AnimSlot_Word)));
  const u32 frame = A4 + AnimSlot_Frame, timer = A4 + AnimSlot_FrameTimer;
  const u8 head = rd8(A1);
  if (!(head & 0x80)) {
    const u8 t = (u8)(rd8(timer) - 1);
    wr8(timer, t);
    if (t & 0x80) {
      wr8(timer, rd8(A1 + 1));
      set_flag(AnimSlotFlag_Update);
      wr8(frame, (u8)(rd8(frame) + 1));
    }
    if (rd8(frame) >= head) {
      wr8(frame, 0);
      set_flag(AnimSlotFlag_Wrapped);
    }
    D0 = rd8(A1 + 2 + rd8(frame));
    wr8(A4 + AnimSlot_FirstTile, (u8)D0);
    return;
  }
  const u8 count = head & 0x7F;
  const u8 t = (u8)(rd8(timer) - 1);
  wr8(timer, t);
  if (t & 0x80) {
    wr8(frame, (u8)(rd8(frame) + 1));
    if (rd8(frame) >= count) {
      wr8(frame, 0);
      set_flag(AnimSlotFlag_Wrapped);
    }
    wr8(timer, rd8(A1 + 1 + rd8(frame)));
    set_flag(AnimSlotFlag_Update);
  }
  setw(D1, (u16)(rd8(frame) + count));
  if (!(D1 & 1)) setw(D1, D1 + 1);
  D0 = rd8(A1 + 1 + (D1 & 0xFFFF));
  wr8(A4 + AnimSlot_FirstTile, (u8)D0);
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
