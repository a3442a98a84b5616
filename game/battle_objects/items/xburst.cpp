// XBurst: a vehicle weapon attack. A hidden head made by the launcher
// with the attacking fighter as owner fills one tile with colour 15, saves
// plane B's top 18 rows and palette lines 0 and 1, and makes three sprites
// that play until the burst signal. At the burst it removes the target
// cursor, pauses the palette objects working from colour offset 0 and
// draws a wall of the solid tile into plane B, one column to each side a
// frame from the middle out, while line 0 brightens and lines 1 and 2
// darken. Then every enemy slot gets the hit reaction for 40 frames, plane
// B is put back, the palette is led back and the palette objects run
// again. The head's end step is another routine's, named by its table.
#include "game/battle_objects/items/vehicle_attack_steps.h"

namespace {

constexpr u16 kBurstWait = 32;
constexpr u16 kHitFrames = 40;
constexpr u16 kPaletteWait = 2;
constexpr u16 kWallRows = 18;
constexpr u32 kPlaneRowBytes = 128;
constexpr u16 kPlaneBVram = 0xE000;
constexpr u32 kPausedBit = PalObjFlag_Paused;
constexpr u16 kFirstScriptEnd = 6;
// The VDP command of a VRAM write at the wall's tile.
constexpr u32 kWallTileWrite = 0x40000000u | (XBurst_WallTileVram & 0x3FFF) << 16 | XBurst_WallTileVram >> 14;

// The three sprites: X and the wait before their first script.
struct Sprite {
  u16 x, wait;
};
constexpr Sprite kSprites[] = {{0x114, 0}, {0x12C, 8}, {0x120, 16}};

// Plane B's rows 0-17 queued for the next vertical interrupt.
#define SEND_WALL_ROWS()                                \
  do {                                                  \
    D0 = m68k_lsr(0xFFFF0000u | PlaneBBuf, 1, 32);      \
    setw(D1, kPlaneBVram);                              \
    setw(D2, XBurst_PlaneBWords);                       \
    JSR(QueueDMACommands, RA_SELF);                     \
  } while (0)

// The palette objects from the table's start up to the first free one (at
// most 32): `pause` sets the paused bit of those working from colour
// offset 0, otherwise the bit is cleared in every one.
inline void palette_objects_until_free(bool pause) {
  A0 = Battle_PaletteObjSlots;
  setw(D7, 31);
  do {
    flags_move16(rd16(A0 + PaletteObj_Routine));
    if (m68k.Z) return;
    if (pause) {
      flags_move16(rd16(A0 + PaletteObj_Line));
      if (m68k.Z) bset_byte(A0 + PaletteObj_Flags, kPausedBit);
    } else {
      bclr_byte(A0 + PaletteObj_Flags, kPausedBit);
    }
    A0 += PaletteObj_Size;
  } while (DBF(D7));
}

// One palette step on the line at byte offset `line`.
#define LINE_STEP(step, line) \
  do {                        \
    D0 = (line);              \
    JSR(step, RA_SELF);       \
  } while (0)

}  // namespace

// ---- the head --------------------------------------------------------------------------
ORBT_ROUTINE(040C4C, BattleObj_XBurst) {
  if (first_run()) {
    skill_cast_start(kBurstWait);
    A0 = 0xFFFF0000u | PlaneBBuf;
    A1 = 0xFFFF0000u | XBurst_PlaneBSave;
    setw(D7, XBurst_PlaneBWords - 1);
    TRAP(1, RA_SELF);
    // Tile 0x4EC filled with colour 15 straight through the VDP.
    wr32(A6, kWallTileWrite);
    D0 = 0xFFFFFFFF;
    D7 = 7;
    do {
      wr32(A5, D0);
    } while (DBF(D7));
    A0 = 0xFFFF0000u | Palette_Buf;
    A1 = 0xFFFF0000u | Palette_Target;
    setw(D7, 31);
    TRAP(1, RA_SELF);
    for (const Sprite& s : kSprites) {
      JSR(F_040D1A, RA_SELF);  // a sprite of the burst
      wr16(A1 + BattleObj_X, s.x);
      wr16(A1 + BattleObj_Countdown, s.wait);
    }
    wr8(Sound_Queue, 0xCD);
  }
  OBJ_STEP(XBurst_StepTbl);
  return RTS();
}

// One sprite of the burst from slot 7, at Y 0xD8. Out: A1.
ORBT_ROUTINE(040D1A, sub_40D1A) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_XBurstChild);
  wr16(A1 + BattleObj_Vram, 0x9B80);
  wr32(A1 + BattleObj_Script, 0x25DE64);
  wr16(A1 + BattleObj_Y, 0xD8);
  return RTS();
}

// Step 0: the burst begins: the sprites' signal, the target cursor gone,
// the palette objects working from colour offset 0 paused.
ORBT_ROUTINE(040D3C, sub_40D3C) {
  if (!countdown_to_zero()) return RTS();
  wr16(A4 + BattleObj_Step, 1);
  wr8(Battle_CastDone, 0xFF);
  wr16(Battle_TargetCursorObj + BattleObj_Type, 0);
  palette_objects_until_free(true);
  return RTS();
}

// Bar steps: lines 1 and 2 a step darker, line 0 a step brighter, and the
// wall a column wider on each side.
ORBT_ROUTINE(040D74, sub_40D74) {
  LINE_STEP(F_27E238, 0x20);  // line 1 darker
  LINE_STEP(F_27E238, 0x40);  // line 2 darker
  return F_040D84();
}

ORBT_ROUTINE(040D84, sub_40D84) {
  LINE_STEP(F_27E198, 0x00);  // line 0 brighter
  return F_040D8C();
}

// The n-th bar covers columns 20 - n and 19 + n of rows 0-17; the rows go
// to VRAM at the next vertical interrupt.
ORBT_ROUTINE(040D8C, sub_40D8C) {
  NEXT_STEP();
  u16 n = (u16)(rd16(A4 + BattleObj_Countdown) + 1);
  wr16(A4 + BattleObj_Countdown, n);
  setw(D2, XBurst_WallCell);
  A0 = (0xFFFF0000u | PlaneBBuf) + 0x28 - 2 * (u32)n;
  JSR(F_040DC2, RA_SELF);  // the left column
  A0 = (0xFFFF0000u | PlaneBBuf) + 0x26 + 2 * (u32)n;
  JSR(F_040DC2, RA_SELF);  // the right column
  SEND_WALL_ROWS();
  return RTS();
}

// D2.w into the plane cell at A0 and the 17 below it. Out: A0 past the
// last, D7.w = 0xFFFF.
ORBT_ROUTINE(040DC2, sub_40DC2) {
  setw(D7, kWallRows - 1);
  do {
    wr16(A0, (u16)D2);
    A0 += kPlaneRowBytes;
  } while (DBF(D7));
  return RTS();
}

// The hit: the repeated sound, every enemy slot (empty ones too) in its
// hit reaction for 40 frames, plane B's rows put back and sent.
ORBT_ROUTINE(040DD0, sub_40DD0) {
  setw(D0, 0xC000);  // sound 0xC0 at once,
  D1 = kHitFrames;   // then every 4th frame for 40 frames
  JSR(Battle_LoadSoundExtendedObj, RA_SELF);
  wr16(A4 + BattleObj_Countdown, kHitFrames);
  NEXT_STEP();
  A0 = Battle_EnemySlots;
  setw(D7, Battle_EnemySlotCount - 1);
  do {
    wr16(A0 + Fighter_Routine, Fighter_RoutineHitReaction);
    wr16(A0 + Fighter_Timer, kHitFrames);
    A0 += Fighter_Size;
  } while (DBF(D7));
  A0 = 0xFFFF0000u | XBurst_PlaneBSave;
  A1 = 0xFFFF0000u | PlaneBBuf;
  setw(D7, XBurst_PlaneBWords - 1);
  TRAP(1, RA_SELF);
  SEND_WALL_ROWS();
  return RTS();
}

// The first step back: lines 1 and 2 up and line 0 down towards the kept
// colours.
ORBT_ROUTINE(040E28, sub_40E28) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, kPaletteWait);
  NEXT_STEP();
  LINE_STEP(F_27E1E0, 0x20);  // line 1 towards its target
  LINE_STEP(F_27E1E0, 0x40);  // line 2 towards its target
  LINE_STEP(F_27E27C, 0x00);  // line 0 towards its target
  return RTS();
}

// Line 0 one more step back, every third run.
ORBT_ROUTINE(040E52, sub_40E52) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, kPaletteWait);
  NEXT_STEP();
  LINE_STEP(F_27E27C, 0x00);
  return RTS();
}

// The palette objects up to the first free one run again.
ORBT_ROUTINE(040E6C, sub_40E6C) {
  NEXT_STEP();
  palette_objects_until_free(false);
  return RTS();
}

// ---- the sprites -------------------------------------------------------------------------
// Each waits, plays its first script up to frame 6, then its second until
// the burst signal.
ORBT_ROUTINE(040E8E, BattleObj_XBurstChild) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  OBJ_STEP(XBurstChild_StepTbl);
  return RTS();
}

ORBT_ROUTINE(040EAC, sub_40EAC) {
  if (countdown_below_zero()) wr16(A4 + BattleObj_Step, 1);
  return RTS();
}

ORBT_ROUTINE(040EB8, sub_40EB8) {
  JSR(Battle_AnimateSprite, RA_SELF);
  CMP16(rd16(A4 + BattleObj_AnimFrame), kFirstScriptEnd);
  if (cc_lt()) return RTS();
  wr16(A4 + BattleObj_Step, 2);
  restart_script(0x25DE74);
  return RTS();
}

ORBT_ROUTINE(040EE0, sub_40EE0) {
  JSR(Battle_AnimateSprite, RA_SELF);
  flags_move8(rd8(Battle_CastDone));
  if (!m68k.Z) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
