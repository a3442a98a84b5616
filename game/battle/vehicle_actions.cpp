// The vehicle's attack and skill in a battle fought from a vehicle: two
// fighter routines that, like the combination routine, set up on their
// first call and then run one state a frame through a cartridge table by
// their state word. A marker object stands in object slot 1 at the
// target; for the attack the battlefield pans with per-line horizontal
// scrolling until the marker is in the middle (plane A's middle band 2
// pixels a step, plane B's sky 1 pixel, the floor lines below faster the
// lower they lie, each on a 16.16 position so the fractions add up), and
// pans back after the hit. The skill puts the marker in the middle at
// once. The animation objects started from slot 2 move the state word on.
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u16 kMiddleX = 0x0120;
constexpr u32 kMarker = ORBT_OVERLAY(Battle_ObjectSlots, 1 * BattleObj_Size);
constexpr u16 kMarkerType = 8;
constexpr u16 kCountdown = 15;
constexpr u16 kArtVram = 0x9B80;
constexpr u16 kAttackCueBase = 0x24, kSkillCueBase = 0x27;
// The skill whose picture keeps the marker after its wait.
constexpr u16 kSkillKeepingMarker = 4;

// The scroll image: plane A's words of lines 40-119, plane B's of lines
// 0-95, and the floor lines 96-159 with their positions.
constexpr u32 kBandA = Battle_LineScrollBuf + 4 * 40, kBandALines = 80;
constexpr u32 kSky = Battle_LineScrollBuf + 2, kSkyLines = 96;
constexpr u32 kFloor = Battle_LineScrollBuf + 4 * 96 + 2, kFloorLines = 64;
constexpr u32 kFloorStep = 0x132E;
constexpr u32 kClearLongs = 320;   // the image and the positions
constexpr u16 kSetupWords = 0x200;  // all 256 lines
constexpr u16 kPanWords = 0x140;    // lines 0-159
constexpr u16 kLineScrollMode = 0x8B03;  // register 11: lines across, screen down

// The all-enemy roll of one vehicle skill: the enemy record's bytes and
// the threshold.
constexpr u32 kRollStatA = 0x1D, kRollStatB = 0x4A;
constexpr u16 kRollThreshold = 0x20;

void next_state() { wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1)); }

// The marker in object slot 1 at X.
void place_marker(u16 x) {
  wr16(kMarker + BattleObj_Type, kMarkerType);
  wr16(kMarker + BattleObj_X, x);
}

// The four colours of attack or skill `n` into palette line 2, colours
// 10-13.
void attack_colours(u32 table, u32 n) {
  for (u32 i = 0; i < 8; i++) wr8(Palette_AbilityColours + i, rd8(table + 8 * n + i));
}

// One step of the pan, `dir` +1 to the right, -1 to the left; the scroll
// image is queued for the VDP's table.
u32 pan_step(ORBT_CALLER, int dir) {
  wr16(kMarker + BattleObj_X, (u16)(rd16(kMarker + BattleObj_X) + 2 * dir));
  for (u32 k = 0; k < kBandALines; k++) wr16(kBandA + 4 * k, (u16)(rd16(kBandA + 4 * k) + 2 * dir));
  for (u32 k = 0; k < kSkyLines; k++) wr16(kSky + 4 * k, (u16)(rd16(kSky + 4 * k) + dir));
  D3 = 0x10000;
  for (u32 k = 0; k < kFloorLines; k++) {
    D3 += kFloorStep;
    const u32 acc = Battle_FloorScrollAcc + 4 * k;
    wr32(acc, dir > 0 ? rd32(acc) + D3 : rd32(acc) - D3);
    wr16(kFloor + 4 * k, rd16(acc));
  }
  D0 = Battle_LineScrollBuf >> 1;
  setw(D1, Battle_HScrollVram);
  setw(D2, kPanWords);
  JSR(QueueDMACommands, RA_SELF);
  return RTS();
}

// The state word's countdown: the timer less 1; true once it is no
// longer above 0 (the flags are the subtraction's).
bool countdown_over() {
  wr16(A4 + Fighter_Timer, (u16)SUB16(rd16(A4 + Fighter_Timer), 1));
  return !cc_gt();
}

// Object slot 2 onwards: the first free slot gets type D0.w and the
// fighter at A4 as its owner.
#define LOAD_ATTACK_OBJECT()                  \
  do {                                        \
    A1 = BattleObj_Slot2;                     \
    JSR(Battle_LoadObject, RA_SELF);          \
    wr16(A1 + BattleObj_Type, (u16)D0);       \
    wr32(A1 + BattleObj_Owner, A4);           \
  } while (0)

// The attack object of type D0.w; then the target list is built.
u32 start_attack_object(ORBT_CALLER) {
  LOAD_ATTACK_OBJECT();
  JSR(F_00B6A2, RA_SELF);  // the target list
  return RTS();
}

// The object of attack or skill number Fighter_AbilityId, started through
// the cartridge table `table`; then the next state.
#define START_NUMBERED_OBJECT(table)          \
  do {                                        \
    setw(D0, rd16(A4 + Fighter_AbilityId));   \
    A0 = (table);                             \
    TRAP(2, RA_SELF);                         \
    next_state();                             \
  } while (0)

}  // namespace

// ---- the attack -----------------------------------------------------------------------------

// The vehicle attack (attack number 1-3 in Battle_ActionId) on the single
// target of Battle_Target. The first call clears the scroll image and
// sends it whole; every call runs the state of the state word.
ORBT_ROUTINE(00AF9C, Character_VehicleAttack) {
  if (!bset_byte(A4 + Fighter_Routine, 7)) {
    wr16(A4 + Fighter_AbilityId, rd8(Battle_ActionId));
    wr16(A4 + Fighter_Step, 0);
    A0 = Battle_LineScrollBuf;
    D7 = kClearLongs - 1;
    TRAP(0, RA_SELF);
    D0 = Battle_LineScrollBuf >> 1;
    setw(D1, Battle_HScrollVram);
    setw(D2, kSetupWords);
    JSR(QueueDMACommands, RA_SELF);
  }
  setw(D0, rd16(A4 + Fighter_Step));
  A0 = VehicleAttackStateTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// The picture: the attack's art and colours; the vehicle stands at the
// target's X, and so does the marker.
ORBT_ROUTINE(00AFF8, sub_AFF8) {
  next_state();
  setw(D0, kAttackCueBase + rd16(A4 + Fighter_AbilityId));
  setw(D1, kArtVram);
  JSR(LoadPLC2, RA_SELF);
  attack_colours(VehicleAttackPaletteTbl, rd16(A4 + Fighter_AbilityId));
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr16(A4 + Fighter_X, rd16(A0 + Fighter_X));
  place_marker(rd16(A0 + Fighter_X));
  wr16(A4 + Fighter_Timer, kCountdown);
  return RTS();
}

// After the countdown, per-line horizontal scrolling is switched on.
ORBT_ROUTINE(00B05E, sub_B05E) {
  if (!countdown_over()) return RTS();
  next_state();
  wr16(A6, kLineScrollMode);
  return RTS();
}

// The pan towards the middle, a step a frame, until the marker stands at
// X 0x0120. A marker that started an odd distance away never meets it
// exactly: the pan stops once the marker has reached or passed it (the
// band's scroll tells from which side it came).
ORBT_ROUTINE(00B080, sub_B080) {
  const s16 x = (s16)rd16(kMarker + BattleObj_X);
  const s16 start = (s16)(x - (s16)rd16(kBandA));
  const bool there = x == (s16)kMiddleX || (start < (s16)kMiddleX && x > (s16)kMiddleX) ||
                     (start > (s16)kMiddleX && x < (s16)kMiddleX);
  if (there) {
    wr16(A4 + Fighter_Timer, kCountdown);
    next_state();
    return RTS();
  }
  return pan_step(SELF, x > (s16)kMiddleX ? -1 : 1);
}

// After the hit has been shown, the pan back until plane A's band stands
// at 0 again.
ORBT_ROUTINE(00B06E, sub_B06E) {
  if (rd8(Battle_DamageFlags) != 0) return RTS();
  const s16 scroll = (s16)rd16(kBandA);
  if (scroll == 0) {
    wr16(A4 + Fighter_Timer, kCountdown);
    next_state();
    return RTS();
  }
  return pan_step(SELF, scroll < 0 ? 1 : -1);
}

// After the countdown the marker goes.
ORBT_ROUTINE(00B13C, sub_B13C) {
  if (!countdown_over()) return RTS();
  next_state();
  wr16(kMarker + BattleObj_Type, 0);
  return RTS();
}

// The attack's object, started through VehicleAttackObjTbl by the attack
// number.
ORBT_ROUTINE(00B14C, sub_B14C) {
  START_NUMBERED_OBJECT(VehicleAttackObjTbl);
  return RTS();
}

ORBT_ROUTINE(00B164, loc_B164) { return RTS(); }

ORBT_ROUTINE(00B166, sub_B166) {
  setw(D0, 0x0644);
  return start_attack_object(SELF);
}

ORBT_ROUTINE(00B17E, sub_B17E) {
  setw(D0, 0x0648);
  return start_attack_object(SELF);
}

ORBT_ROUTINE(00B184, sub_B184) {
  setw(D0, 0x064C);
  return start_attack_object(SELF);
}

// ---- the skill ------------------------------------------------------------------------------

// The vehicle skill (skill number 1-7 in Battle_ActionId), aimed at the
// whole enemy side.
ORBT_ROUTINE(00B1D4, Character_VehicleSkill) {
  if (!bset_byte(A4 + Fighter_Routine, 7)) {
    wr16(A4 + Fighter_AbilityId, rd8(Battle_ActionId));
    wr16(A4 + Fighter_Step, 0);
  }
  setw(D0, rd16(A4 + Fighter_Step));
  A0 = VehicleSkillStateTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// The picture: the skill's art, one use of the chosen row spent, the
// colours; the vehicle and the marker stand in the middle, the target is
// the whole enemy side.
ORBT_ROUTINE(00B20A, sub_B20A) {
  next_state();
  setw(D0, kSkillCueBase + rd16(A4 + Fighter_AbilityId));
  setw(D1, kArtVram);
  JSR(LoadPLC2, RA_SELF);
  A0 = rd32(A4 + Fighter_Stats) + Stats_SkillUses;
  setw(D0, rd16(Battle_VehicleSkillRow));
  setw(D0, D0 + D0);
  A0 += sx16(D0);
  wr8(A0, (u8)(rd8(A0) - 1));
  attack_colours(VehicleSkillPaletteTbl, rd16(A4 + Fighter_AbilityId));
  wr16(A4 + Fighter_X, kMiddleX);
  wr16(Battle_Target, 0xFFFF);
  place_marker(kMiddleX);
  wr16(A4 + Fighter_Timer, kCountdown);
  return RTS();
}

// After the countdown the marker goes, except for the skill whose picture
// keeps it.
ORBT_ROUTINE(00B2A0, sub_B2A0) {
  if (!countdown_over()) return RTS();
  next_state();
  if (rd16(A4 + Fighter_AbilityId) != kSkillKeepingMarker) wr16(kMarker + BattleObj_Type, 0);
  return RTS();
}

// The skill's object, started through VehicleSkillObjTbl by the skill
// number.
ORBT_ROUTINE(00B2B8, sub_B2B8) {
  START_NUMBERED_OBJECT(VehicleSkillObjTbl);
  return RTS();
}

ORBT_ROUTINE(00B2D8, loc_B2D8) { return RTS(); }

ORBT_ROUTINE(00B2DA, sub_B2DA) {
  setw(D0, 0x0650);
  return start_attack_object(SELF);
}

ORBT_ROUTINE(00B2F2, sub_B2F2) {
  setw(D0, 0x0654);
  return start_attack_object(SELF);
}

ORBT_ROUTINE(00B2F8, sub_B2F8) {
  setw(D0, 0x0668);
  return start_attack_object(SELF);
}

ORBT_ROUTINE(00B2FE, sub_B2FE) {
  setw(D0, 0x0670);
  return start_attack_object(SELF);
}

ORBT_ROUTINE(00B304, sub_B304) {
  setw(D0, 0x065C);
  return start_attack_object(SELF);
}

// The skill whose object rolls its hit on every enemy itself instead of
// the target list.
ORBT_ROUTINE(00B30A, sub_B30A) {
  setw(D0, 0x0660);
  LOAD_ATTACK_OBJECT();
  JSR(F_005F5C, RA_SELF);  // the all-enemy roll
  return RTS();
}

// The all-enemy roll: the effect marks cleared, then for each enemy slot
// 6-9 a roll of the vehicle's chance statistic against the enemy's; a
// result of 0 or above marks the enemy as hit. Every register is kept.
ORBT_ROUTINE(005F5C, sub_5F5C) {
  movem_push_l(0x1FFF);  // d0-d7/a0-a4
  JSR(Battle_ClearEffects, RA_SELF);
  for (u32 k = 0; k < 4; k++) {
    A0 = fighter_slot(Slot_FirstEnemy + k);
    A4 = rd32(A0 + Fighter_Stats);
    D1 = rd8(Battle_VehicleChanceStat);
    D2 = rd8(A4 + kRollStatA);
    D3 = rd8(A4 + kRollStatB);
    D4 = kRollThreshold;
    JSR(Battle_CalculateChances, RA_SELF);
    if ((s32)D0 >= 0) wr8(Battle_EffectTargets + 2 * (Slot_FirstEnemy - 1) + 2 * k, 0xFF);
  }
  movem_pop_l(0x1FFF);
  return RTS();
}
