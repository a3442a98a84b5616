// An enemy made visible when it is placed: its body drawn into plane A
// from its descriptor's Enigma map, the window save area refreshed, its
// colours set, and one enemy sprite record per piece of its piece list.
#include "game/battle/battle.h"

// The body and the colours. A4 = the enemy's fighter slot, A3 = the body
// map field of its EnemyArtData record; A3 ends 6 bytes on.
//
// The map is unpacked into Battle_UnpackBuf with the enemy's first tile and
// its palette line added to every cell, then placed with its bottom edge on
// plane row 15, centred on the enemy's X (plain address arithmetic: a body
// whose left half reaches past column 0 starts in the row above; a row
// that runs past column 63 wraps within its plane row). Plane rows 0-14 go
// to the window save area while fighter slot 12's routine is above 4, else
// only rows 4-14.
ORBT_ROUTINE(010ED4, sub_10ED4) {
  A0 = rd32(A3);
  A3 += 4;
  setw(D0, rd16(A4 + Fighter_Vram) >> 5);
  setw(D1, rd16(A4 + Fighter_Palette) << 8);
  setw(D0, D0 + D1);
  A1 = Battle_UnpackBuf;
  JSR(EniDecomp, RA_SELF);
  D1 = rd8(A3);  // half the width
  D2 = rd8(A3 + 1);
  A3 += 2;
  setw(D3, rd16(A4 + Fighter_X) - 0x80);
  setw(D3, (D3 & 0xFFFF) >> 2);  // a word shift: the upper half stays out
  A1 = Battle_EnemyBaseRow + (D3 & 0xFFFF);
  setw(D1, D1 + D1);  // the width
  A1 -= D1;           // hw cells left of the centre
  setw(D4, D2 << 7);
  A1 -= D4 & 0xFFFF;  // h rows up
  A0 = Battle_UnpackBuf;
  JSR(PlaneMapToRAM, RA_SELF);

  if ((s16)rd16(Battle_ActionNameRoutine) > 4) {
    A0 = PlaneABuf;
    A1 = Battle_WindowSave;
    setw(D2, 15);
  } else {
    A0 = plane_cell(PlaneABuf, 0, 4);
    A1 = Battle_WindowSave + 4 * Battle_WindowSaveRow;
    setw(D2, 11);
  }
  setw(D1, 40);
  JSR(F_27DD04, RA_SELF);  // the rows into the save area

  A1 = Palette_Buf + 2 + sx16(rd16(A4 + Fighter_Palette));
  wr16(A1, 0x0EEE);
  wr16(A1 + 2, 0x0000);
  A1 += 4;
  setw(D0, rd16(A4 + Fighter_Id));
  A0 = Enemy_PaletteTbl + m68k_mulu(D0 & 0xFFFF, EnemyPalette_Size);
  setw(D7, 10);
  TRAP(1, RA_SELF);
  wr16(Palette_Buf + 0x42, 0x0EEE);
  wr16(Palette_Buf + 0x44, 0x0000);
  return RTS();
}

// One sprite piece of the enemy at A4 from the piece list entry at A0 (A0
// ends 6 bytes on): the first free enemy sprite record, A1, animated from
// its fighter. An entry whose script has bit 31 set only names art: its
// record is given back at once. The record's frame index is not touched.
ORBT_ROUTINE(010F90, sub_10F90) {
  JSR(Battle_LoadEnemySprite, RA_SELF);
  wr16(A1 + AnimSlot_Routine, EnemySprite_PieceRoutine);
  D0 = rd8(A0 + PieceEntry_Tile);
  wr8(A1 + AnimSlot_PieceByte, rd8(A0 + PieceEntry_Byte));
  D1 = rd32(A0 + PieceEntry_Script);
  A0 += PieceEntry_Size;
  flags_move32(D1);
  if (m68k.N) {
    wr16(A1 + AnimSlot_Routine, 0);
    return RTS();
  }
  wr32(A1 + AnimSlot_Script, D1);
  wr32(A1 + AnimSlot_PieceArt, rd32(A4 + Fighter_KindArt));
  setw(D0, (D0 << 5) + rd16(A4 + Fighter_Vram));
  setw(D0, (D0 & 0xFFFF) >> 5);
  wr16(A1 + AnimSlot_VramTile, (u16)D0);
  setw(D0, rd16(A4 + Fighter_Class) - 2);
  wr16(A1 + AnimSlot_Owner, (u16)D0);
  return RTS();
}

// Enemy class routine 1, the set-up of a newly placed enemy: routine 2
// from now on, the body and colours, the sprite pieces of its piece list
// (the first free record is noted in Fighter_FirstSprite before they are
// made, so the first piece takes it), then the enemy's own initialiser,
// entered with D0 = 2 x id; its return ends the routine.
ORBT_ROUTINE_VIA(Enemy_Init, 0x0009F8, 0x0700, OFFSET_LIST) {
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) + 1));
  setw(D0, rd16(A4 + Fighter_Id));
  A3 = EnemyArtData + EnemyArt_BodyMap + m68k_mulu(D0 & 0xFFFF, EnemyArtData_Size);
  JSR(F_010ED4, RA_SELF);  // body and colours
  JSR(Battle_LoadEnemySprite, RA_SELF);
  wr32(A4 + Fighter_FirstSprite, A1);
  setw(D0, rd16(A4 + Fighter_Id));
  setw(D0, D0 + D0);
  A0 = EnemyPieceTbl + sx16(rd16(EnemyPieceTbl + sx16(D0)));
  setw(D7, rd16(A0));
  A0 += 2;
  do {
    JSR(F_010F90, RA_SELF);  // one piece
    wr8(A1 + AnimSlot_Frame, 0);
  } while (DBF(D7));
  setw(D0, rd16(A4 + Fighter_Id));
  setw(D0, D0 + D0);
  A0 = EnemyInitTbl + sx16(rd16(EnemyInitTbl + sx16(D0)));
  return m68k_call(A0);
}
