// What the battle screen looks like behind the fighters: the party's
// palette line and the fixed colours of the other lines, and the
// background (its number by fixed battle, map or terrain, its art, plane B
// map and colours) with its palette animation as palette objects.
#include "game/battle/battle.h"
#include "game/battle_objects/engine/palette_objects.h"

// Line 3: the party's 15 colours by Vehicle_Mode; colours 14 and 15 of
// lines 0-2 and 9 and 10 of lines 1 and 2; a vehicle's own pair for line 2.
ORBT_ROUTINE(007634, sub_7634) {
  setw(D0, rd16(Vehicle_Mode));
  setw(D0, m68k_mulu(D0, 30));
  A0 = Battle_PartyPalTbl + sx16(D0);
  A1 = Palette_Buf + 3 * 32 + 2;
  setw(D7, 14);
  TRAP(1, RA_SELF);
  wr32(Palette_Buf + 0 * 32 + 28, 0x060002CE);
  wr32(Palette_Buf + 1 * 32 + 28, 0x06000CC4);
  wr32(Palette_Buf + 2 * 32 + 28, 0x0600062E);
  wr32(Palette_Buf + 1 * 32 + 18, 0x0EEE0000);
  wr32(Palette_Buf + 2 * 32 + 18, 0x0EEE0000);
  flags_move16(rd16(Vehicle_Mode));
  if (!m68k.Z) wr32(Palette_Buf + 2 * 32 + 28, 0x046008A0);
  return RTS();
}

// The background: its number (D2.w on return) from Battle_BgByBattleTbl in
// a fixed battle, else from Battle_BgByMapTbl off map 0, else the terrain
// byte; background 4 becomes 5 once event flag 0x9E is set. Its art to
// VRAM 0, its map into PlaneBBuf, its 13 colours to line 0 (colour 0
// black), and its palette objects.
ORBT_ROUTINE(006BFC, Battle_SetupBackground) {
  D2 = 0;
  setb(D0, rd8(Field_BattleRequest));
  if (!(D0 & 0x80)) {
    setb(D2, rd8(Battle_BgByBattleTbl + (D0 & 0xFF)));
  } else {
    setw(D0, rd16(Field_MapNumber));
    if ((D0 & 0xFFFF) != 0)
      setb(D2, rd8(Battle_BgByMapTbl + sx16(D0)));
    else
      setb(D2, rd8(Field_BattleTerrain));
  }
  CMP16(D2, 4);
  if (m68k.Z) {
    setb(D0, Battle_BgEventFlag);
    JSR(EventFlags_Test, RA_SELF);
    if (!m68k.Z) setw(D2, 5);
  }
  setw(D0, m68k_mulu(D2, BgData_Size));
  A2 = Battle_BgDataTbl + sx16(D0);
  wr32(A6, 0x40000000);
  A0 = rd32(A2);
  JSR(NemDecomp, RA_SELF);
  A0 = rd32(A2 + 4);
  A1 = PlaneBBuf;
  D0 = 0;
  JSR(EniDecomp, RA_SELF);
  wr16(Palette_Buf, 0);
  A0 = rd32(A2 + 8);
  A1 = Palette_Buf + 2;
  setw(D7, 12);
  TRAP(1, RA_SELF);
  D0 = rd8(Battle_BgPalObjKindTbl + sx16(D2));
  flags_move8(D0);
  if (m68k.Z) return RTS();
  setw(D0, D0 - 1);
  A0 = Battle_BgPalObjRoutineTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// The background palette animations: four palette objects (routines
// 0x11-0x14), or one (0x2D, 0x2E), each on line 0. Each leaves A0 = its
// last object; with all 32 in use no more are started (NEW_PALETTE_OBJECT).
ORBT_ROUTINE(006E6E, sub_6E6E) {
  NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, 0x11); wr16(A0 + PaletteObj_Line, 0););
  NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, 0x12); wr16(A0 + PaletteObj_Line, 0););
  NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, 0x13); wr16(A0 + PaletteObj_Line, 0););
  NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, 0x14); wr16(A0 + PaletteObj_Line, 0););
  return RTS();
}

ORBT_ROUTINE(006EB0, sub_6EB0) {
  NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, 0x2D); wr16(A0 + PaletteObj_Line, 0););
  return RTS();
}

ORBT_ROUTINE(006EC2, sub_6EC2) {
  NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, 0x2E); wr16(A0 + PaletteObj_Line, 0););
  return RTS();
}
