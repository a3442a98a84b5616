// An enemy's hit animation and its death. The hit animation swaps the
// enemy's tiles between its normal and hit frames every two frames (with a
// palette flash for a critical hit); the death dissolves the enemy's tiles
// in VRAM pixel line by pixel line and books it, or hands it to an object
// that carries out a boss's death.
#include "game/battle/battle.h"
#include "game/battle_objects/engine/palette_objects.h"

// Enemy class routine 5, with the hit timer (+ 0x1C) in frames. First
// call: a listed enemy, or a hit byte with bit 7, ends at once in routine
// 4; a non-zero hit byte starts the flash (palette object 1 for timer - 1
// frames). Every call: the timer one down; the hit frame while bit 1 of it
// is set, the normal frame otherwise and at the end (routine 4); the frame
// is queued to the enemy's tiles.
ORBT_ROUTINE(00C034, Enemy_DamageAnimation) {
  if (!bset_byte(A4 + Fighter_Routine, 7)) {
    A0 = EnemyNoHitAnimTbl;
    setw(D0, rd16(A4 + Fighter_Id));
    for (;;) {
      setb(D1, rd8(A0));
      A0 += 1;
      flags_move8((u8)D1);
      if (m68k.Z) break;
      CMP8((u8)D1, (u8)D0);
      if (m68k.Z) {
        wr16(A4 + Fighter_Routine, EnemyRoutine_Idle);
        return RTS();
      }
    }
    setw(D0, rd16(A4 + Fighter_Class));
    A0 = 0xFFFF0000u | Battle_ResultByClass;
    setb(D0, rd8(A0 + sx16(D0)));
    flags_move8((u8)D0);
    if (m68k.N) {
      wr16(A4 + Fighter_Timer, 0);
      wr16(A4 + Fighter_Routine, EnemyRoutine_Idle);
      return RTS();
    }
    if (!m68k.Z) {
      NEW_PALETTE_OBJECT({
        wr8(A0 + PaletteObj_Number, 1);
        setb(D0, (u8)(rd8(A4 + Fighter_Flash) - 1));
        wr8(A0 + PaletteObj_Timer, (u8)D0);
      });
    }
  }
  D0 = rd32(A4 + Fighter_NormalFrame);
  u16 timer = (u16)SUB16(rd16(A4 + Fighter_Timer), 1);
  wr16(A4 + Fighter_Timer, timer);
  if (cc_le()) {
    wr16(A4 + Fighter_Routine, EnemyRoutine_Idle);
  } else if (rd8(A4 + Fighter_Flash) & 0x02) {
    D0 = rd32(A4 + Fighter_HitFrame);
  }
  D0 >>= 1;
  setw(D1, rd16(A4 + Fighter_Vram));
  setw(D2, (u16)(rd16(A4 + Fighter_HitFrame + 2) - rd16(A4 + Fighter_NormalFrame + 2)));
  setw(D2, (u16)((D2 & 0xFFFF) >> 1));
  return QueueDMACommands();
}

namespace {

// The VDP command long that reads (or, with bit 30, writes) VRAM from a.
inline u32 vram_command(u32 a) { return (a & 0x3FFF) << 16 | (a & 0xFFFF) >> 14; }

}  // namespace

// Enemy class routine of a defeated enemy. First call: the dissolve counter
// cleared and the turn step held (Battle_EnemyDying); enemies 130-135 and
// 140 hand their death to an object from slot 40 at once (routine 4), the
// others request the dissolve sound. Then, every call, the dissolve step:
// the pixel lines n - 15 .. n (n the counter, 2 more each call) are masked
// with the mask rows 15 .. 0, each line through every tile of its row, read
// and written back through the VDP ports; a row's lines go bottom line
// first. Once line 8 (R + 2) is reached (R the last tile row) the enemy is
// booked (F_02D960), but enemy 129 goes on in object 0x0804 instead.
ORBT_ROUTINE(00C0C4, Enemy_Dead) {
  if (!bset_byte(A4 + Fighter_Routine, 7)) {
    wr16(A4 + Fighter_DissolveLine, 0);
    wr8(Battle_EnemyDying, 0xFF);
    setw(D0, rd16(A4 + Fighter_Id));
    CMP16(D0, Enemy_DiesToBank2240);
    if (m68k.Z) {
      wr16(A4 + Fighter_Routine, EnemyRoutine_Idle);
      A1 = BattleObj_Slot40;
      JSR(LoadBattleObject, RA_SELF);
      wr16(A1 + BattleObj_Type, ObjType_DeathBank2240);
      wr32(A1 + BattleObj_Owner, A4);
      return RTS();
    }
    CMP16(D0, Enemy_DeathObjFirst);
    if (!cc_lt()) {
      CMP16(D0, Enemy_DeathObjLast);
      if (!cc_gt()) {
        wr16(A4 + Fighter_Routine, EnemyRoutine_Idle);
        A1 = BattleObj_Slot40;
        JSR(Battle_LoadObject, RA_SELF);
        setw(D0, (u16)(rd16(A4 + Fighter_Id) - Enemy_DeathObjFirst));
        setw(D0, (u16)(D0 + D0));
        A0 = EnemyDeathObjTbl;
        wr16(A1 + BattleObj_Type, rd16(A0 + sx16(D0)));
        wr32(A1 + BattleObj_Owner, A4);
        return RTS();
      }
    }
    wr8(Sound_Queue, Sound_Dissolve);
  }

  // The dissolve step. A0 = the shape record, D1.b = R.
  A0 = EnemyDissolveShapeTbl;
  setw(D0, (u16)(rd16(A4 + Fighter_Id) * 2));
  A0 += sx16(rd16(A0 + sx16(D0)));
  setb(D1, rd8(A0));
  setw(D2, rd16(A4 + Fighter_DissolveLine));  // n
  wr16(A4 + Fighter_DissolveLine, (u16)(D2 + 2));
  setw(D3, D2);  // s
  CMP16(D3, 15);
  if (cc_gt()) setw(D3, 15);
  setw(D4, (u16)(D2 - D3));  // L
  const s16 end_line = (s16)(8 * ((s8)D1 + 2));
  do {
    CMP16(D4, (u16)end_line);
    if (!cc_lt()) goto dissolved;
    {
      setw(D5, (u16)((D4 & 0xFFFF) >> 3));  // the row
      CMP8((u8)D5, (u8)D1);
      if (!cc_gt()) {
        // The row's tile numbers follow the counts (after the unread byte).
        A1 = A0 + 1;
        A2 = A0 + (u32)(s8)D1 + 3;
        for (u32 r = 0; r < (D5 & 0xFF); r++) A2 += rd8(A1 + r);
        setw(D6, rd8(A1 + (D5 & 0xFF)));  // tiles in the row
        setw(D7, (u16)(28 - 4 * (D4 & 7)));  // the line's offset in a tile
        A3 = EnemyDissolveMaskTbl + DissolveMask_RowSize * (D3 & 0xFFFF);
        for (u32 k = 0; k < (D6 & 0xFFFF); k++) {
          u32 vram = (rd16(A4 + Fighter_Vram) + 32u * rd8(A2 + k) + (D7 & 0xFFFF)) & 0xFFFF;
          u32 mask = rd32(A3 + 4 * (k == 0 ? 0 : (k - 1) % 4));
          wr32(Battle_DissolveCmd, vram_command(vram));
          wr32(Battle_DissolveMask, mask);
          wr32(A6, rd32(Battle_DissolveCmd));
          D0 = rd32(A5) & rd32(Battle_DissolveMask);
          wr32(A6, rd32(Battle_DissolveCmd) | 0x40000000u);
          wr32(A5, D0);
        }
      }
    }
    setw(D4, (u16)(D4 + 1));
  } while (DBF(D3));
  return RTS();

dissolved:
  CMP16(rd16(A4 + Fighter_Id), Enemy_DissolvesToObject);
  if (m68k.Z) {
    A1 = BattleObj_Slot40;
    JSR(LoadBattleObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_DeathAfterDissolve);
    JSR(F_00D200, RA_SELF);  // the object end: the object's owner, routine - 2
    wr16(A4 + Fighter_Routine, EnemyRoutine_Idle);
    return RTS();
  }
  setw(D0, (u16)(rd16(A4 + Fighter_Class) - Class_FirstEnemy));
  const u8 bit = (u8)(1u << (D0 & 7));
  wr8(Battle_Formation + Formation_GroupMask1, rd8(Battle_Formation + Formation_GroupMask1) & ~bit);
  wr8(Battle_Formation + Formation_GroupMask2, rd8(Battle_Formation + Formation_GroupMask2) & ~bit);
  return F_02D960();  // book the defeated enemy
}
