// The combination attack of two to four party members, run by the acting
// member's fighter routine: on its first frame every participant pays its
// technique's TP or one use of its skill and the combination's range is
// fixed; then one state a frame through the cartridge's state table. The
// states load the art and colours, run the combination's start routine,
// open the name window, wait for the animation object (which moves the
// state word on), make the targets take their hit and hand the turn back.
// The name window, wait, hit and end states are shared with the vehicle's
// attack and skill routines.
#include "game/battle/battle.h"
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u16 kMemberNormal = 3;
constexpr u16 kTakeDamage = 12;
constexpr u16 kComboCueBase = 0x16;
constexpr u16 kComboArtVram = 0x9B80;
constexpr u8 kWholeEnemySideRange = 2;
constexpr u16 kFullScreenScroll = 0x8B00;  // VDP register 11 := 0

// The end of an attack once its hit has been shown: the member back to its
// normal routine and the turn going on. False while the hit is shown.
bool attack_over() {
  if (rd8(Battle_DamageFlags) != 0) return false;
  wr16(A4 + Fighter_Routine, kMemberNormal);
  wr16(Battle_Routine, BattleRoutine_ActionShown);
  return true;
}

}  // namespace

// Fighter routine of a combination attack.
ORBT_ROUTINE(00AB98, Character_DoCombo) {
  if (!bset_byte(A4 + Fighter_Routine, 7)) {
    A1 = Battle_ComboMemberList;
    setw(D7, (u16)(rd16(Battle_ComboCount) - 1));
    do {
      setw(D0, rd16(A1));
      A1 += 2;
      JSR(Battle_GetFighterAddr, RA_SELF);
      setb(D1, rd8(A1));
      A1++;
      D0 = rd8(A1);
      A1++;
      u32 actor = A4;
      A4 = A0;
      A0 = actor;
      if ((u8)D1 == Cmd_Technique) {
        JSR(CharTech_CheckTPCost, RA_SELF);
      } else {
        JSR(F_009C2C, RA_SELF);  // one use of the skill
      }
      actor = A4;
      A4 = A0;
      A0 = actor;
    } while (DBF(D7));
    wr8(Battle_SkillBlows, 0);
    D0 = 0;
    setb(D0, rd8(Battle_ActionId));
    wr16(A4 + Fighter_AbilityId, (u16)D0);
    A3 = rd32(A4 + Fighter_Stats);
    wr16(A4 + Fighter_Step, 0);
    JSR(F_00AF74, RA_SELF);
  }
  setw(D0, rd16(A4 + Fighter_Step));
  A0 = ComboStateTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// D0.w = combination id: a combination of range code 2 aims at the whole
// enemy side; any other keeps the turn's target. D0 and A0 are kept.
ORBT_ROUTINE(00AF74, sub_AF74) {
  movem_push_l(0x0101);  // d0 a0
  setw(D0, m68k_lsl(D0, 3, 16));
  A0 = ComboData;
  setb(D0, rd8(A0 + (u16)D0 + Ability_RangeByte) & AbilityRange_Mask);
  if ((u8)D0 == kWholeEnemySideRange) wr16(Battle_Target, Target_WholeSide);
  movem_pop_l(0x0101);
  return RTS();
}

// State: the combination's art queued and its four colours set.
ORBT_ROUTINE(00AC18, sub_AC18) {
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  setw(D0, (u16)(rd16(A4 + Fighter_AbilityId) + kComboCueBase));
  setw(D1, kComboArtVram);
  JSR(LoadPLC2, RA_SELF);
  setw(D0, m68k_lsl(rd16(A4 + Fighter_AbilityId), 3, 16));
  A0 = ComboPaletteTbl + (u16)D0;
  A1 = Palette_AbilityColours;
  wr32(A1, rd32(A0));
  wr32(A1 + 4, rd32(A0 + 4));
  return RTS();
}

// State: the combination's start routine, once.
ORBT_ROUTINE(00ACB0, sub_ACB0) {
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  setw(D0, (u16)(rd16(A4 + Fighter_AbilityId) - 1));
  A0 = ComboRoutineTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// State: the name window opens a step a frame; the animation moves on.
ORBT_ROUTINE(00AF6E, sub_AF6E) { return F_004A94(); }

// State: the animation object moves the state on.
ORBT_ROUTINE(00AF72, sub_AF72) { return RTS(); }

// State, the hit: the one target, or enemy slots 6-9 for a whole side
// (occupied or not), react to it (routine 12); the hit is being shown.
ORBT_ROUTINE(00B1A6, sub_B1A6) {
  setw(D6, rd16(Battle_Target));
  D7 = 0;
  if (D6 & 0x8000) {
    D6 = Slot_FirstEnemy;
    D7 = 3;
  }
  do {
    setw(D0, (u16)D6);
    JSR(Battle_GetFighterAddr, RA_SELF);
    wr16(A0 + Fighter_Routine, kTakeDamage);
    setw(D6, (u16)(D6 + 1));
  } while (DBF(D7));
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  wr8(Battle_DamageFlags, 0xFF);
  return RTS();
}

// State, the end: once the hit has been shown, the turn goes on.
ORBT_ROUTINE(00B326, sub_B326) {
  attack_over();
  return RTS();
}

// State, the end after a line-scrolled view: as above, and the whole
// screen scrolled as one again.
ORBT_ROUTINE(00B18A, sub_B18A) {
  if (attack_over()) wr16(A6, kFullScreenScroll);
  return RTS();
}
