// The slasher throw of two characters: against every enemy, the member
// stands at the centre in its first pose (mirrored for a left-hand slasher
// alone), waits, takes the throwing pose and creates three slasher objects
// per hand that holds a slasher; the objects finish the attack.
#include "game/battle/battle.h"
#include "game/battle_objects/memory_map.h"

namespace {

constexpr u16 kSlasher = 0x0024, kSlasherLast = 0x0034;
constexpr u8 kSlasherKind = 2;
constexpr u16 kWait = 30;
constexpr u32 kCentreBlock = Battle_FigureBand + 2 * 17;

}  // namespace

ORBT_ROUTINE(008EC8, CharAttack_ZiriDize) {
  wr16(Battle_Target, 0xFFFF);
  setw(D0, rd16(A4 + Fighter_Step));
  A0 = Battle_SlasherStepTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// Step 0: hit results for all enemies, the normal art, the hands holding a
// slasher into Fighter_Hands, the first pose.
ORBT_ROUTINE(008EE0, ZiriDizeAttack_Init) {
  JSR(F_00B6A2, RA_SELF);  // the hit results
  A2 = rd32(A4 + Fighter_ArtRecord);
  setw(D2, (u16)(rd16(A2 + FigureArt_Size) >> 1));
  D0 = rd32(A2 + FigureArt_Art) >> 1;
  setw(D1, rd16(A4 + Fighter_Vram));
  JSR(QueueDMACommands, RA_SELF);
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  u16 hands = 0;
  setb(D0, rd8(rd32(A4 + Fighter_Stats) + Stats_Equipment));
  JSR(Battle_GetItemType, RA_SELF);
  if ((u8)D0 == kSlasherKind) hands += 1;
  setb(D0, rd8(rd32(A4 + Fighter_Stats) + Stats_Equipment + 1));
  JSR(Battle_GetItemType, RA_SELF);
  if ((u8)D0 == kSlasherKind) hands += 2;
  wr16(A4 + Fighter_Hands, hands);
  wr16(A4 + Fighter_Timer, kWait);
  setw(D0, FigureArt_Pose1);
  return F_009016();
}

// Step 1: the wait, the throwing pose, the slasher objects; routine 4.
ORBT_ROUTINE(008F3A, ZiriDizeAttack_ThrowSlasher) {
  wr16(A4 + Fighter_Timer, SUB16(rd16(A4 + Fighter_Timer), 1));
  if (!m68k.N) return RTS();
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  wr16(A4 + Fighter_Timer, kWait);
  setw(D0, FigureArt_Pose2);
  JSR(F_009016, RA_SELF);
  const u32 scripts[3] = {SlasherScript_A, SlasherScript_B, SlasherScript_C};
  if (rd8(A4 + Fighter_Hands + 1) & 1) {
    for (u32 k = 0; k < 3; k++) {
      JSR(InitSlasherThrownProps, RA_SELF);
      wr32(A1 + BattleObj_Script, scripts[k]);
      wr16(A1 + BattleObj_Type, k == 2 ? kSlasherLast : kSlasher);
    }
  }
  if (rd8(A4 + Fighter_Hands + 1) & 2) {
    for (u32 k = 0; k < 3; k++) {
      JSR(InitSlasherThrownProps, RA_SELF);
      wr8(A1 + BattleObj_Flags, rd8(A1 + BattleObj_Flags) | 1u << BattleObjFlag_Flip);
      if (k == 2) wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 8));
      wr32(A1 + BattleObj_Script, scripts[k]);
      wr16(A1 + BattleObj_Type, k == 2 ? kSlasherLast : kSlasher);
    }
  }
  wr16(A4 + Fighter_Routine, 4);
  wr16(A4 + Fighter_Step, 0);
  return RTS();
}

// The pose at art record offset D0.w (8 further with a slasher in each
// hand), mirrored for a left-hand slasher alone, drawn at the band's
// centre block.
ORBT_ROUTINE(009016, sub_9016) {
  if (rd16(A4 + Fighter_Hands) == 3) setw(D0, (u16)(D0 + 8));
  A0 = rd32(rd32(A4 + Fighter_ArtRecord) + (u16)D0);
  A1 = Battle_WindowScratch;
  setw(D0, (u16)((rd16(A4 + Fighter_Vram) >> 5) + 0xE000));
  JSR(EniDecomp, RA_SELF);
  if (rd16(A4 + Fighter_Hands) == 2) JSR(F_009060, RA_SELF);
  setw(D0, (u16)(2 * (rd16(A4 + Fighter_Class) - 1)));
  A0 = Battle_WindowScratch;
  A1 = kCentreBlock;
  return F_0086D6();
}

// Mirrors the 6 x 6 map in the scratch plane left to right: each cell's
// horizontal flip bit toggled, each row's words reversed.
ORBT_ROUTINE(009060, sub_9060) {
  u32 m = Battle_WindowScratch;
  for (u32 i = 0; i < 36; i++) wr8(m + 2 * i, rd8(m + 2 * i) ^ 0x08);
  for (u32 r = 0; r < 6; r++) {
    u32 row = m + 12 * r;
    for (u32 c = 0; c < 3; c++) {
      u16 a = rd16(row + 2 * c), b = rd16(row + 2 * (5 - c));
      wr16(row + 2 * c, b);
      wr16(row + 2 * (5 - c), a);
    }
  }
  return RTS();
}

// A1 = a new slasher object (first free from slot 2), owned by the member,
// at the throw's start with the weapon art's tiles.
ORBT_ROUTINE(008FE6, InitSlasherThrownProps) {
  A1 = BattleObj_Slot2;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Y, 0x0128);
  wr16(A1 + BattleObj_X, 0x0120);
  wr32(A1 + BattleObj_Owner, A4);
  wr16(A1 + BattleObj_Vram, WeaponArt_Vram);
  wr8(A1 + BattleObj_TileHigh, 0x60);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  return RTS();
}
