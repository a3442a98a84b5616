// The close-range attacks: one frame that creates the weapon object at the
// target and hands the swing, the damage and the end of the attack to it.
// The seven characters differ in their record of three weapon scripts and
// in the strike frame of a second weapon (Battle_SecondStrike).
#include "game/battle/battle.h"
#include "game/battle_objects/memory_map.h"

namespace {

constexpr u16 kOneWeapon = 0x001C, kTwoWeapons = 0x0020;
constexpr u8 kNotCounted = 5;

// The shared tail: the object at the target, owned by the member, whose
// routine word goes two down (entry flag kept) while the object plays.
u32 close_range_tail(ORBT_CALLER) {
  wr16(A1 + BattleObj_Y, 0x0101);
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr16(A1 + BattleObj_X, (u16)(rd16(A0 + Fighter_X) + 18));
  wr32(A1 + BattleObj_Owner, A4);
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) - 2));
  wr16(A1 + BattleObj_Vram, rd16(A4 + Fighter_Vram));
  wr8(A1 + BattleObj_TileHigh, 0x60);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  return RTS();
}

// A close-range attack with the record `record`; `strike` is the second
// weapon's strike frame, or negative when the character writes none.
u32 close_range(ORBT_CALLER, u32 record, int strike) {
  if (strike >= 0) wr8(Battle_SecondStrike, (u8)strike);
  A3 = record;
  JSR(LoadCloseRangeWeapons, RA_SELF);
  return close_range_tail(SELF);
}

}  // namespace

ORBT_ROUTINE(008B9A, CharAttack_Dada) { return close_range(SELF, 0x008BAA, 3); }
ORBT_ROUTINE(008C62, CharAttack_Vido) { return close_range(SELF, 0x008C74, 3); }
ORBT_ROUTINE(008C80, CharAttack_Duzo) { return close_range(SELF, 0x008C8A, -1); }
ORBT_ROUTINE(008C96, CharAttack_Duro) { return close_range(SELF, 0x008CAA, 5); }
ORBT_ROUTINE(008CB6, CharAttack_Ziva) { return close_range(SELF, 0x008CCA, 5); }
ORBT_ROUTINE(008CD6, CharAttack_Zovo) { return close_range(SELF, 0x008CE2, -1); }
ORBT_ROUTINE(008CEE, CharAttack_Daro) { return close_range(SELF, 0x008D02, 3); }

// A1 = the weapon object (first free from slot 32) with its type and
// script from the record at A3: a right-hand weapon of kind 3 or more
// alone, else by the hands that hold something other than kind 5: one
// weapon (the left hand's mirrored), or both.
ORBT_ROUTINE(008BB6, LoadCloseRangeWeapons) {
  A1 = BattleObj_Slot32;
  JSR(Battle_LoadObject, RA_SELF);
  // The hands are read through A2 = the member's record, which stays there
  // for the weapon skills after the attack routine returns.
  A2 = rd32(A4 + Fighter_Stats);
  u32 n = 0;
  u8 right = rd8(A2 + Stats_Equipment);
  if (right != 0) {
    setb(D0, right);
    JSR(Battle_GetItemType, RA_SELF);
    if ((u8)D0 != kNotCounted) {
      n += 1;
      if ((s8)(u8)D0 >= 3) {
        wr32(A1 + BattleObj_Script, rd32(A3 + 0));
        wr8(Battle_SecondStrike, 0);
        wr16(A1 + BattleObj_Type, kOneWeapon);
        return RTS();
      }
    }
  }
  u8 left = rd8(A2 + Stats_Equipment + 1);
  if (left != 0) {
    setb(D0, left);
    JSR(Battle_GetItemType, RA_SELF);
    if ((u8)D0 != kNotCounted) n += 2;
  }
  wr32(A1 + BattleObj_Script, rd32(A3 + 4));
  if (n == 3) {
    wr32(A1 + BattleObj_Script, rd32(A3 + 8));
    wr16(A1 + BattleObj_Type, kTwoWeapons);
    return RTS();
  }
  if (n == 2) wr8(A1 + BattleObj_Flags, rd8(A1 + BattleObj_Flags) | 1u << BattleObjFlag_Flip);
  wr8(Battle_SecondStrike, 0);
  wr16(A1 + BattleObj_Type, kOneWeapon);
  return RTS();
}
