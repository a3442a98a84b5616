// The cursors of command input: the arrow at the command list of the
// member entering a command, and the arrows over the enemy or party member
// being chosen. The command menus write their type codes into slots 0 and
// 1 and set their X from the cursor index; these routines set each cursor
// up on its first run and then animate it. Battle_UpdateCursor moves a
// list cursor by the pad.
#include "game/battle_objects/battle_objects.h"

namespace {

// The part every cursor's first run shares: frame timer and index 0, the
// tiles of the cursor art, palette line 3 in front of the planes.
void cursor_setup(u32 vram) {
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr16(A4 + BattleObj_AnimFrame, 0);
  wr16(A4 + BattleObj_Vram, (u16)vram);
  wr8(A4 + BattleObj_TileHigh, 0x60);
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
}

constexpr u32 kCursorVram = 0x2F80;         // tile 0x17C
constexpr u32 kVehicleCursorVram = 0x30C0;  // tile 0x186

}  // namespace

// The command cursor that does not animate: one mapping, on foot or in a
// vehicle (where it also takes its Y); X, and on foot Y, are its
// creator's.
ORBT_ROUTINE(036934, BattleObj_ComdCursorFixed) {
  if (bset_byte(A4 + BattleObj_Type, 7)) return RTS();
  wr32(A4 + BattleObj_Mapping, Cursor_FixedMapping);
  wr16(A4 + BattleObj_AnimFrame, 0);
  wr16(A4 + BattleObj_Vram, kCursorVram);
  wr8(A4 + BattleObj_TileHigh, 0x60);
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
  flags_move16(rd16(Vehicle_Mode));
  if (!m68k.Z) {
    wr32(A4 + BattleObj_Mapping, Cursor_FixedMappingVehicle);
    wr16(A4 + BattleObj_Vram, kVehicleCursorVram);
    wr16(A4 + BattleObj_Y, 208);
  }
  return RTS();
}

// The command cursor: on its first run it keeps the X of the member's
// first command (+ 0x3C) and starts the command input (input routine 5).
ORBT_ROUTINE(036974, BattleObj_ComdCursor) {
  if (bset_byte(A4 + BattleObj_Type, 7)) return Battle_AnimateSprite();
  wr32(A4 + BattleObj_Script, Cursor_ArrowScript);
  cursor_setup(kCursorVram);
  wr16(A4 + BattleObj_Y, 288);
  setw(D0, rd16(Battle_InputMember));
  setw(D0, D0 + D0);
  wr16(A4 + BattleObj_FirstX, rd16(Cursor_CommandXTbl + sx16(D0)));
  wr16(A4 + BattleObj_X, 0);
  wr16(Battle_InputRoutine, 5);
  return Battle_AnimateSprite();
}

// The enemy target cursor: on its first run its last index (+ 0x3E) is the
// number of enemies present (slots 6-9) less 1, and the choice starts at
// the first of them.
ORBT_ROUTINE(036A08, BattleObj_EnemyTargetCursor) {
  if (bset_byte(A4 + BattleObj_Type, 7)) return Battle_AnimateSprite();
  wr32(A4 + BattleObj_Script, Cursor_EnemyScript);
  u32 vram = kCursorVram;
  wr16(A4 + BattleObj_Y, 176);
  if (rd16(Vehicle_Mode) != 0) {
    wr32(A4 + BattleObj_Script, Cursor_EnemyScriptVehicle);
    vram = kVehicleCursorVram;
    wr16(A4 + BattleObj_Y, 208);
  }
  cursor_setup(vram);
  D0 = 0xFFFFFFFF;
  for (u32 slot = 9; slot >= Slot_FirstEnemy; slot--)
    if (rd16(fighter_slot(slot) + Fighter_Class) != 0) D0 += 1;
  wr16(A4 + BattleObj_LastIndex, (u16)D0);
  wr16(Battle_EnemyTargetCursor, 0);
  wr16(A4 + BattleObj_X, 0);
  return Battle_AnimateSprite();
}

// The ally target cursor: on its first run its last index is the party
// size less 1, and + 0x24 points at the X of the first member's place for
// that party size.
ORBT_ROUTINE(036A88, BattleObj_AllyTargetCursor) {
  if (bset_byte(A4 + BattleObj_Type, 7)) return Battle_AnimateSprite();
  wr32(A4 + BattleObj_Script, Cursor_ArrowScript);
  cursor_setup(kCursorVram);
  wr16(A4 + BattleObj_Y, 336);
  D0 = 0;
  A0 = Party_Members + 1;
  while (!(rd8(A0) & 0x80)) {
    A0 += 1;
    D0 += 1;
  }
  wr16(A4 + BattleObj_LastIndex, (u16)D0);
  D1 = rd8(Cursor_AllyFirstTbl + D0);
  wr32(A4 + BattleObj_AllyXPtr, Cursor_AllyXTbl + 2 * D1);
  wr16(Battle_AllyTargetCursor, 0);
  wr16(A4 + BattleObj_X, 0);
  return Battle_AnimateSprite();
}

// Moves a list cursor: D0.w = index, D1.w = last index, D5.b = new presses.
// Left takes one off (wrapping to D1 below 0), else right adds one
// (wrapping to 0 above D1, signed), each requesting sound 0xF2. Out: D0.w
// the new index, D2.w the old one.
ORBT_ROUTINE(036B02, Battle_UpdateCursor) {
  setw(D2, D0);
  if (D5 & 0x04) {
    wr8(Sound_Queue, 0xF2);
    setw(D0, SUB16(D0, 1));
    if (m68k.N) setw(D0, D1);
    return RTS();
  }
  if (D5 & 0x08) {
    wr8(Sound_Queue, 0xF2);
    setw(D0, ADD16(D0, 1));
    CMP16(D0, D1);
    if (cc_gt()) setw(D0, 0);
  }
  return RTS();
}
