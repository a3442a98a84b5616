// The two androids' gun attacks, a step a frame by the step word: the
// figure moves under the target in its first pose, waits, fires the shot
// object in its second pose, waits for the shot (the shot moves the step
// on), puts the targets into routine 12 and ends when every hit is shown.
#include "game/battle/battle.h"
#include "game/battle_objects/memory_map.h"

namespace {

constexpr u16 kShot = 0x04B0;
constexpr u16 kWait = 30;
constexpr u16 kPose1 = FigureArt_Pose3, kPose2 = FigureArt_Pose4;
constexpr u16 kCentreX = 0x0120;

// The shot object, owned by the member, at (member X + dx, y).
#define CREATE_SHOT(dx, y)                                             \
  do {                                                                 \
    A1 = BattleObj_Slot2;                                              \
    JSR(Battle_LoadObject, RA_SELF);                                   \
    wr16(A1 + BattleObj_Type, kShot);                                  \
    wr32(A1 + BattleObj_Owner, A4);                                    \
    wr16(A1 + BattleObj_Y, (y));                                       \
    wr16(A1 + BattleObj_X, (u16)(rd16(A4 + Fighter_X) + (dx)));        \
  } while (0)

}  // namespace

ORBT_ROUTINE(008D0E, CharAttack_Vezi) {
  setw(D0, rd16(A4 + Fighter_Step));
  A0 = Battle_VeziStepTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

ORBT_ROUTINE(008D9A, CharAttack_Zoru) {
  setw(D0, rd16(A4 + Fighter_Step));
  A0 = Battle_ZoruStepTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// Step 0: under the single target, in the first pose.
ORBT_ROUTINE(008D24, VeziAttack_Init) {
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr16(A4 + Fighter_X, rd16(A0 + Fighter_X));
  JSR(F_008D3C, RA_SELF);  // the pose art; D0 = the first pose
  JSR(F_008E40, RA_SELF);
  return F_0086D6();
}

// Step 0: under the target, or at the centre against a group; a target
// holding a kind-4 item in its first hand turns the attack on the group.
// The first pose is 7 cells wide.
ORBT_ROUTINE(008DB0, ZoruAttack_Init) {
  if ((s16)rd16(Battle_Target) < 0) {
    wr16(A4 + Fighter_X, kCentreX);
  } else {
    setw(D0, rd16(Battle_Target));
    JSR(Battle_GetFighterAddr, RA_SELF);
    wr16(A4 + Fighter_X, rd16(A0 + Fighter_X));
    setw(D0, rd16(Battle_Target));
    JSR(Battle_GetFighterStatsAddr, RA_SELF);
    setb(D0, rd8(A0 + Stats_Equipment));
    JSR(Battle_GetItemType, RA_SELF);
    if ((u8)D0 == 4) wr16(Battle_Target, 0xFFFF);
  }
  JSR(F_008D3C, RA_SELF);
  JSR(F_008E40, RA_SELF);
  setw(D1, 7);
  setw(D2, 6);
  JSR(PlaneMapToRAM, RA_SELF);
  return RTS();
}

// The attack-pose art queued; step + 1; the wait loaded; D0 = the first
// pose's offset in the art record.
ORBT_ROUTINE(008D3C, sub_8D3C) {
  u32 art = rd32(A4 + Fighter_ArtRecord);
  setw(D2, (u16)(rd16(art + FigureArt_Size) >> 1));
  D0 = rd32(art + FigureArt_Pose2) >> 1;
  setw(D1, rd16(A4 + Fighter_Vram));
  JSR(QueueDMACommands, RA_SELF);
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  A3 = rd32(A4 + Fighter_Stats);  // left on the member's statistics
  wr16(A4 + Fighter_Timer, kWait);
  D0 = kPose1;
  return RTS();
}

// Step 1 of the first android: the wait, then the shot and the second pose.
ORBT_ROUTINE(008D66, VeziAttack_LoadGun) {
  wr16(A4 + Fighter_Timer, SUB16(rd16(A4 + Fighter_Timer), 1));
  if (!m68k.N) return RTS();
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  CREATE_SHOT(8, 0x0118);
  D0 = kPose2;
  JSR(F_008E40, RA_SELF);
  return F_0086D6();
}

// Step 1 of the second android: the same from its own place, the whole
// band cleared before the second pose.
ORBT_ROUTINE(008DF6, ZoruAttack_LoadGun) {
  wr16(A4 + Fighter_Timer, SUB16(rd16(A4 + Fighter_Timer), 1));
  if (!m68k.N) return RTS();
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  CREATE_SHOT(16, 0x0110);
  JSR(F_008678, RA_SELF);
  D0 = kPose2;
  JSR(F_008E40, RA_SELF);
  return F_0086D6();
}

// Step 2: the shot object moves the step on.
ORBT_ROUTINE(008E76, AndroidAttack_Wait) { return RTS(); }

// Step 3: the target (or slots 6-9 for a group) into routine 12, the hit
// held, the band cleared.
ORBT_ROUTINE(008E78, sub_8E78) {
  D6 = 0;
  setw(D6, rd16(Battle_Target));
  D7 = 0;
  if ((s16)(u16)D6 < 0) {
    D6 = 6;
    D7 = 3;
  }
  do {
    setw(D0, D6);
    JSR(Battle_GetFighterAddr, RA_SELF);
    wr16(A0 + Fighter_Routine, 0x000C);
    setw(D6, (u16)(D6 + 1));
  } while (DBF(D7));
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  wr8(Battle_DamageFlags, 0xFF);
  A0 = Battle_FigureBand;
  setw(D7, Battle_FigureBandLongs - 1);
  TRAP(0, RA_SELF);
  return RTS();
}

// Step 4: once every hit is shown, the turn goes on and the member takes
// routine 9.
ORBT_ROUTINE(008EB0, sub_8EB0) {
  if (rd8(Battle_DamageFlags) != 0) return RTS();
  wr16(Battle_Routine, 0x0016);
  wr16(A4 + Fighter_Routine, 0x0009);
  return RTS();
}

// The pose map at art record offset D0.w expanded into the scratch plane;
// A0 = it, A1 = the figure's block under its X.
ORBT_ROUTINE(008E40, sub_8E40) {
  A0 = rd32(rd32(A4 + Fighter_ArtRecord) + (u16)D0);
  A1 = Battle_WindowScratch;
  setw(D0, (u16)((rd16(A4 + Fighter_Vram) >> 5) + 0xE000));
  JSR(EniDecomp, RA_SELF);
  A0 = Battle_WindowScratch;
  A1 = Battle_FigureBand - 6 + m68k_lsr((u16)(rd16(A4 + Fighter_X) - 128), 2, 16);
  return RTS();
}
