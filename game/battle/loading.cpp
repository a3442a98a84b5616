// Battle loading, the routine of game mode 0x10: tears the field screen
// down, builds the battle in RAM, VRAM and the palette, creates the
// fighters, plays the opening (a white screen fading to the battle's
// colours while both planes scroll into place), draws the party panels and
// makes the surprise roll. It returns with Game_Mode 0x14 and
// Battle_Routine 4, so the battle's frame and its first routine take over.
// It waits for several frames; meanwhile only the vertical interrupt's work
// runs. The VDP is written through A5 and A6 as the kernel keeps them.
#include "game/battle/battle.h"

namespace {

constexpr u32 kWhite = 0x0EEE;
constexpr u32 kPlaneRowPair = 256;
// The scroll-in: 14 steps of 16 lines move plane A down and plane B up
// from 224 lines off into place.
constexpr u32 kScrollSteps = 14;

// Writes `colour` into all 64 colours of Palette_Buf.
void fill_palette(u32 colour) {
  A0 = Palette_Buf;
  setw(D7, 63);
  do {
    wr16(A0, (u16)colour);
    A0 += 2;
  } while (DBF(D7));
}

// TRAP #0 over D7.w + 1 longs from A0. A macro: the trap is taken from the
// routine it is expanded in.
#define CLEAR_LONGS(start, longs) \
  do {                            \
    A0 = (start);                 \
    setw(D7, (longs)-1);          \
    TRAP(0, RA_SELF);             \
  } while (0)

// Routine word 1 in the fighter slots from `first` to `last`.
void start_fighters(u32 first, u32 last) {
  for (u32 n = first; n <= last; n++) wr16(fighter_slot(n) + Fighter_Routine, 1);
}

}  // namespace

ORBT_ROUTINE(006902, GameMode_LoadBattle) {
  fill_palette(kWhite);
  JSR(VInt_Prepare, RA_SELF);
  JSR(ClearSpriteTableBuf, RA_SELF);
  wr16(Game_Mode, (u16)(rd16(Game_Mode) + 4));
  wr8(SRAM_Control, 0);
  // The field's scroll is kept for the way back.
  A0 = PlaneScroll;
  A1 = PlaneScroll_Saved;
  for (u32 i = 0; i < 16; i += 4) {
    wr32(A1 + i, rd32(A0 + i));
    wr32(A0 + i, 0);
  }
  JSR(ClearPlanes_A_B_Buf, RA_SELF);

  battle_vram_fill(0x93FF940F, 0x40000003);  // plane A's name table, 0xC000-0xCFFF
  battle_vram_fill(0x93FF940F, 0x60000003);  // plane B's name table, 0xE000-0xEFFF
  battle_vram_fill(0x93FF9403, 0x74000003);  // the horizontal scroll table, 0xF400-0xF7FF

  CLEAR_LONGS(Battle_ObjectSlots, BattleObj_Count * BattleObj_Size / 4);
  CLEAR_LONGS(Battle_EnemySpriteSlot, AnimSlot_Count * AnimSlot_Size / 4);
  CLEAR_LONGS(Battle_PaletteObjSlots, PaletteObj_Count * PaletteObj_Size / 4);
  CLEAR_LONGS(Battle_WorkRAM, Battle_WorkRAMLongs);
  CLEAR_LONGS(Battle_Flags, 64);

  // Battle_MessageTime = (speed + 1) x 8 + (speed + 1) x 4.
  setw(D0, rd16(Battle_Speed) + 1);
  setw(D1, D0 << 3);
  setw(D0, D0 << 2);
  setw(D0, D0 + D1);
  wr16(Battle_MessageTime, (u16)D0);
  wr16(PLC_Budget, 8);
  wr8(Party_End, 0xFF);

  JSR(FillBattleStats, RA_SELF);
  JSR(F_007634, RA_SELF);  // the party's and the fixed colours
  wr32(A6, 0x7C800002);    // VRAM 0xBC80
  A0 = Battle_FontArt;
  JSR(NemDecomp, RA_SELF);
  wr32(A6, 0x5FE00003);  // VRAM 0xDFE0
  A0 = Battle_DigitArt;
  JSR(NemDecomp, RA_SELF);
  JSR(Battle_SetupBackground, RA_SELF);
  JSR(Battle_SetupEnemyData, RA_SELF);
  JSR(F_0078EE, RA_SELF);  // the fighter slots and their art

  // One white flash of colour 0, the frame that sends the enemies' tiles.
  wr16(Palette_Buf, kWhite);
  JSR(VInt_Prepare, RA_SELF);
  wr16(Palette_Buf, 0);

  start_fighters(Slot_FirstEnemy, 9);
  JSR(Battle_UpdateFighters, RA_SELF);
  JSR(Battle_UpdateEnemySprites, RA_SELF);
  JSR(F_006B20, RA_SELF);  // the opening
  JSR(F_00737A, RA_SELF);  // the party panels
  start_fighters(1, 5);
  start_fighters(Slot_GroupName1, Slot_GroupName2);
  JSR(Battle_UpdateFighters, RA_SELF);

  // Vehicle battles never open with a surprise.
  wr8(Battle_OpeningSide, 0);
  flags_move16(rd16(Vehicle_Mode));
  if (m68k.Z) JSR(F_00B62A, RA_SELF);  // the surprise roll
  return RTS();
}

// The opening: the battle's colours become the fade's target and the
// screen starts white with both planes 224 lines off; then fade passes,
// one frame each with a scroll step, until the colours are reached, and
// scroll steps until plane A is in place; then plane B is sent whole.
ORBT_ROUTINE(006B20, sub_6B20) {
  A0 = Palette_Buf;
  A1 = Palette_Target;
  setw(D7, 63);
  TRAP(1, RA_SELF);
  fill_palette(kWhite);
  wr16(PlaneA_ScrollY, 0xFF20);
  wr16(PlaneB_ScrollY, 0x00E0);
  wr16(Battle_RoutineTimer, kScrollSteps);
  JSR(VDP_EnableDisplay, RA_SELF);

  // A pass moves every 4-bit field of every colour one step towards the
  // target's field.
  do {
    D6 = 0;
    A0 = Palette_Buf;
    A1 = Palette_Target;
    setw(D7, 63);
    do {
      setw(D0, rd16(A0));
      setw(D1, rd16(A1));
      for (u32 shift = 0; shift < 16; shift += 4) {
        if (((D0 ^ D1) >> shift & 0xF) != 0) {
          setw(D0, D0 - (1u << shift));
          D6 = 1;
        }
      }
      wr16(A0, (u16)D0);
      A0 += 2;
      A1 += 2;
    } while (DBF(D7));
    JSR(F_006BA4, RA_SELF);  // a scroll step
  } while (D6 != 0);

  do {
    JSR(F_006BA4, RA_SELF);  // a scroll step
  } while (rd16(PlaneA_ScrollY) != 0);
  return DMA_PlaneB();
}

// One frame of the scroll-in: while the counter Battle_RoutineTimer, counted
// down, is 0 or more, plane A moves 16 lines down and plane B 16 up, and
// one more row pair of each is queued for VRAM (plane A from the top, plane
// B from the bottom). Then the frame wait.
ORBT_ROUTINE(006BA4, sub_6BA4) {
  setw(D0, SUB16(rd16(Battle_RoutineTimer), 1));
  wr16(Battle_RoutineTimer, (u16)D0);
  if (!m68k.N) {
    wr16(PlaneA_ScrollY, (u16)(rd16(PlaneA_ScrollY) + 16));
    wr16(PlaneB_ScrollY, (u16)(rd16(PlaneB_ScrollY) - 16));
    u32 offset = (D0 & 0xFFFF) * kPlaneRowPair;
    D0 = (PlaneABuf + 0xD00 - offset) >> 1;
    D1 = 0xCD00 - offset;
    D2 = 0x80;
    JSR(QueueDMACommands, RA_SELF);
    offset = (rd16(Battle_RoutineTimer) & 0xFFFF) * kPlaneRowPair;
    D0 = (PlaneBBuf + offset) >> 1;
    D1 = 0xE000 + offset;
    D2 = 0x80;
    JSR(QueueDMACommands, RA_SELF);
  }
  return VInt_Prepare();
}
