// The party's figures in battle: each member is a 6 x 6-cell picture in
// plane A rows 15-20 (Battle_FigureBand) with its map in
// Battle_FigureMapBufs and its art in VRAM at the slot's Fighter_Vram.
// These are the party class routines that load, draw, save and erase the
// figures, and the figure helpers the actions share. In a vehicle battle
// there are no figures: the routines only hand back to routine 4.
#include "game/battle/battle.h"
#include "game/battle_objects/engine/palette_objects.h"
#include "game/field/memory_map.h"

namespace {

constexpr u16 kStanding = 4;
constexpr u32 kFigureRowSaveWords = 40, kFigureRows = 6;

bool on_foot() { return rd16(Vehicle_Mode) == 0; }

// One per-position entry: X into the slot (and D0), the position's map
// copied into its home block.
u32 place_home(u16 x, u32 map, u32 plane) {
  setw(D0, x);
  wr16(A4 + Fighter_X, x);
  A0 = map;
  A1 = plane;
  return F_0086D6();
}

// Clears a 6 x 6 block at A0 with the row stride `stride`; D0 = 0, D1 = 6.
void clear_block(u32 stride) {
  D0 = 0;
  for (u32 r = 0; r < 6; r++) {
    for (u32 c = 0; c < 12; c += 4) wr32(A0 + c, 0);
    A0 += stride;
  }
  setw(D1, 6);
}

// Saves the band's visible columns into Battle_FigureRowSave.
#define SAVE_BAND()                        \
  do {                                     \
    A0 = Battle_FigureBand;                \
    A1 = Battle_FigureRowSave;             \
    setw(D1, kFigureRowSaveWords);         \
    setw(D2, kFigureRows);                 \
    JSR(F_27DD04, RA_SELF);                \
  } while (0)

}  // namespace

// Routine 1: the member's statistics block (the vehicle's in a vehicle
// battle, with the vehicle palette object); on foot its figure art and map.
ORBT_ROUTINE(0081F0, Character_Init) {
  if (!on_foot()) {
    wr32(A4 + Fighter_Stats, 0xFFFF0000u | Battle_VehicleStats);
    NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, (u16)(rd16(Vehicle_Mode) + 39));
                       wr16(A0 + PaletteObj_Line, 0x0060); wr32(A0 + PaletteObj_Owner, A4););
    return RTS();
  }
  u16 offset = (u16)((rd16(A4 + Fighter_Id) - 1) * Stats_Size);
  wr32(A4 + Fighter_Stats, 0xFFFF0000u + (u16)CharStats + sx16(offset));
  return F_00822C();
}

// The member's figure art queued to VRAM and its map expanded into its
// figure map buffer with the tile base of its art (priority, line 3).
ORBT_ROUTINE(00822C, sub_822C) {
  JSR(F_008244, RA_SELF);
  JSR(F_009A6C, RA_SELF);
  A1 = A0;
  A0 = rd32(A2);
  setw(D0, (u16)((rd16(A4 + Fighter_Vram) >> 5) + 0xE000));
  return EniDecomp();
}

// The DMA of the member's figure art; A2 = its art record + 6.
ORBT_ROUTINE(008244, sub_8244) {
  A2 = rd32(A4 + Fighter_ArtRecord);
  setw(D2, (u16)(rd16(A2 + FigureArt_Size) >> 1));
  D0 = rd32(A2 + FigureArt_Art) >> 1;
  setw(D1, rd16(A4 + Fighter_Vram));
  A2 += FigureArt_Map;
  JSR(QueueDMACommands, RA_SELF);
  return RTS();
}

// On foot, a member who is not down is loaded and drawn at home and the
// band saved; always routine 4.
ORBT_ROUTINE(00836A, Character_Draw) {
  if (on_foot() && !(rd8(rd32(A4 + Fighter_Stats) + Stats_Status) & StatusMask_Down)) {
    JSR(F_00822C, RA_SELF);
    setw(D0, (u16)(rd16(A4 + Fighter_Class) - 1));
    A0 = Battle_FigureDrawTbl;
    TRAP(2, RA_SELF);
    SAVE_BAND();
  }
  wr16(A4 + Fighter_Routine, kStanding);
  return RTS();
}

// On foot, the figure placed through the set-up table and the band saved;
// always routine 4.
ORBT_ROUTINE(0083B4, Character_SetupCommands) {
  if (on_foot()) {
    setw(D0, (u16)(rd16(A4 + Fighter_Class) - 1));
    A0 = Battle_FigureSetupTbl;
    TRAP(2, RA_SELF);
    SAVE_BAND();
  }
  wr16(A4 + Fighter_Routine, kStanding);
  return RTS();
}

// Routine 4 at once; on foot the figure is loaded again and drawn at its X.
ORBT_ROUTINE(008600, Character_Targeted) {
  wr16(A4 + Fighter_Routine, kStanding);
  if (!on_foot()) return RTS();
  JSR(F_00822C, RA_SELF);
  return F_008612();
}

// Draws the member's map at its X into the band and mirrors the block into
// Battle_WindowSave, so a window closed over it later restores the figure.
ORBT_ROUTINE(008612, sub_8612) {
  JSR(F_009A6C, RA_SELF);
  u16 col = m68k_lsr((u16)((rd16(A4 + Fighter_X) & 0x7FFF) - 152), 3, 16);
  A1 = Battle_FigureBand + 2 * col;
  setw(D1, 6);
  setw(D2, 6);
  JSR(PlaneMapToRAM, RA_SELF);
  u32 row = (A1 & 0xFFF) >> 7;
  A0 = A1;
  A1 = Battle_WindowSave + Battle_WindowSaveRow * row + (A1 & 0x7F);
  for (u32 r = 0; r < 6; r++) {
    setw(D7, 5);
    TRAP(1, RA_SELF);
    A0 += 128 - 12;
    A1 += Battle_WindowSaveRow - 12;
  }
  return RTS();
}

// On foot the band is cleared; always routine 4.
ORBT_ROUTINE(008668, Character_Erase) {
  if (on_foot()) JSR(F_008678, RA_SELF);
  wr16(A4 + Fighter_Routine, kStanding);
  return RTS();
}

// Clears Battle_FigureBand.
ORBT_ROUTINE(008678, sub_8678) {
  A0 = Battle_FigureBand;
  setw(D7, Battle_FigureBandLongs - 1);
  TRAP(0, RA_SELF);
  return RTS();
}

// The per-position home entries (X, map buffer, block in the band).
ORBT_ROUTINE(008684, sub_8684) { return place_home(0x120, Battle_FigureMapBufs, 0xFF87A2); }
ORBT_ROUTINE(008694, sub_8694) {
  return place_home(0x0F0, Battle_FigureMapBufs + FigureMap_Size, 0xFF8796);
}
ORBT_ROUTINE(0086A4, sub_86A4) {
  return place_home(0x150, Battle_FigureMapBufs + 2 * FigureMap_Size, 0xFF87AE);
}
ORBT_ROUTINE(0086B4, sub_86B4) {
  return place_home(0x0C0, Battle_FigureMapBufs + 3 * FigureMap_Size, 0xFF878A);
}
ORBT_ROUTINE(0086C4, sub_86C4) {
  return place_home(0x180, Battle_FigureMapBufs + 4 * FigureMap_Size, 0xFF87BA);
}

// Draws the 6 x 6 map at A0 into the plane at A1.
ORBT_ROUTINE(0086D6, sub_86D6) {
  setw(D1, 6);
  setw(D2, 6);
  return PlaneMapToRAM();
}

// The per-position clear entries: one home block cleared.
ORBT_ROUTINE(0086E8, sub_86E8) {
  A0 = 0xFF87A2;
  return F_008704();
}
ORBT_ROUTINE(0086EE, sub_86EE) {
  A0 = 0xFF8796;
  return F_008704();
}
ORBT_ROUTINE(0086F4, sub_86F4) {
  A0 = 0xFF87AE;
  return F_008704();
}
ORBT_ROUTINE(0086FA, sub_86FA) {
  A0 = 0xFF878A;
  return F_008704();
}
ORBT_ROUTINE(008700, sub_8700) {
  A0 = 0xFF87BA;
  return F_008704();
}

// Clears the 6 x 6 block at A0 of a 64-cell plane.
ORBT_ROUTINE(008704, sub_8704) {
  clear_block(128);
  return RTS();
}

// Erases fighter slot D0.w's figure from both Battle_FigureRowSave and the
// band; D0-D3, A0 and A1 are kept.
ORBT_ROUTINE(00871C, sub_871C) {
  movem_push_l(0x030F);  // d0-d3/a0-a1
  JSR(Battle_GetFighterAddr, RA_SELF);
  setw(D3, m68k_lsr((u16)(rd16(A0 + Fighter_X) - 152), 2, 16));
  A0 = Battle_FigureRowSave + (u16)D3;
  JSR(F_008748, RA_SELF);
  A0 = Battle_FigureBand + (u16)D3;
  JSR(F_008704, RA_SELF);
  movem_pop_l(0x030F);
  return RTS();
}

// Clears the 6 x 6 block at A0 of a packed 40-cell buffer.
ORBT_ROUTINE(008748, sub_8748) {
  clear_block(Battle_WindowSaveRow);
  return RTS();
}

// A0 = the member's figure map buffer; D0.w = 4 (class - 1).
ORBT_ROUTINE(009A6C, sub_9A6C) {
  setw(D0, (u16)((rd16(A4 + Fighter_Class) - 1) * 4));
  A0 = rd32(Party_FigureBufTbl + sx16((u16)D0));
  return RTS();
}
