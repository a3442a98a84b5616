// The skill launchers: each creates the skill's animation object (from
// object slot 2, owned by the member, at Y 0xD8), builds the hit results,
// moves the member's figure to the focus (where the animation plays) in a
// casting or its normal pose, and for some skills applies the effect at
// once. Every launcher but SkillObj_None moves the step word on by one.
// Most launchers are a row of one table (body, type, target word, when
// the effect applies) run by one body; the rest are written out.
#include "game/battle/ability_use.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

constexpr u16 kObjY = 0xD8;
constexpr u16 kCentreX = 0x120;
constexpr u16 kPoseCast = 8, kPoseRaised = 24;
constexpr u16 kPoseCastCharacter = 4;  // Fighter_Id of the member cast in kPoseCast
constexpr u16 kReacting = 2;
constexpr u16 kSkillSwing = 0x800B;  // routine 11, begun: the weapon objects end the skill
constexpr u16 kDblSlashShift = 0x04A0, kDisruptShift = 0x04BC;
constexpr u16 kPhononPalette = 21, kPaletteWord4 = 64;
constexpr u32 kWeaponObjIndex = 0x05;

enum class Body : u8 { A, B, C, D, E, EThenPose, PaletteThenB };
enum class Effect : u8 { None, Before, After };

struct Launcher {
  u32 address;
  Body body;
  u16 type;
  bool whole_side;  // the target word set to -1 first
  Effect effect;
};

constexpr Launcher kLaunchers[] = {
    {0x009EDC, Body::C, 0x055C, false, Effect::None},              // SkillObj_Crosscut
    {0x009F0E, Body::C, 0x0564, false, Effect::None},              // SkillObj_Rayblade
    {0x009F76, Body::A, 0x04C4, false, Effect::None},              // SkillObj_Zedova
    {0x009FC8, Body::B, 0x04CC, false, Effect::None},              // SkillObj_Flare
    {0x00A00E, Body::D, 0x0554, false, Effect::None},              // SkillObj_Vortex
    {0x00A06E, Body::C, 0x056C, false, Effect::None},              // SkillObj_Airslash
    {0x00A11C, Body::A, 0x04E0, true, Effect::None},               // SkillObj_Hewn
    {0x00A12C, Body::A, 0x04E4, true, Effect::None},               // SkillObj_Tavdle
    {0x00A13C, Body::A, 0x04E8, true, Effect::None},               // SkillObj_Ruded
    {0x00A14C, Body::A, 0x04F0, true, Effect::None},               // SkillObj_Rezuvo
    {0x00A15C, Body::B, 0x04F4, true, Effect::None},               // SkillObj_Burdoz
    {0x00A16C, Body::B, 0x04FC, true, Effect::None},               // SkillObj_Zivolt
    {0x00A17C, Body::C, 0x0570, false, Effect::None},              // SkillObj_Sweeping
    {0x00A184, Body::PaletteThenB, 0x0510, true, Effect::None},    // SkillObj_Phonon
    {0x00A1A8, Body::B, 0x0514, true, Effect::None},               // SkillObj_StFire
    {0x00A1B8, Body::B, 0x051C, true, Effect::None},               // SkillObj_Corrsion
    {0x00A1C8, Body::B, 0x0518, false, Effect::Before},            // SkillObj_Explode
    {0x00A1FC, Body::A, 0x0528, false, Effect::Before},            // SkillObj_Diem
    {0x00A20C, Body::B, 0x0530, false, Effect::Before},            // SkillObj_Spark
    {0x00A21C, Body::D, 0x0574, false, Effect::Before},            // SkillObj_Death
    {0x00A22C, Body::B, 0x057C, false, Effect::Before},            // SkillObj_Holyvow
    {0x00A23C, Body::B, 0x0580, false, Effect::Before},            // SkillObj_DthSpell
    {0x00A24C, Body::A, 0x0584, true, Effect::Before},             // SkillObj_Nedavis
    {0x00A28E, Body::A, 0x058C, true, Effect::After},              // SkillObj_Tevele
    {0x00A2A6, Body::B, 0x0590, true, Effect::Before},             // SkillObj_Shadow
    {0x00A2F4, Body::B, 0x0594, true, Effect::Before},             // SkillObj_Hizammer
    {0x00A30C, Body::B, 0x0598, true, Effect::Before},             // SkillObj_Duskshad
    {0x00A35C, Body::B, 0x059C, false, Effect::Before},            // SkillObj_StasisBm
    {0x00A36C, Body::A, 0x05A0, true, Effect::After},              // SkillObj_Bindzo
    {0x00A384, Body::B, 0x05A4, true, Effect::After},              // SkillObj_Mindblst
    {0x00A39C, Body::E, 0x05A8, true, Effect::Before},             // SkillObj_Barrier
    {0x00A456, Body::E, 0x05AC, true, Effect::Before},             // SkillObj_Blessing
    {0x00A46E, Body::EThenPose, 0x05B0, true, Effect::Before},     // SkillObj_Warva
    {0x00A524, Body::E, 0x05BC, true, Effect::Before},             // SkillObj_Miracle
    {0x00A53C, Body::E, 0x05C0, true, Effect::Before},             // SkillObj_MedicPw
    {0x00A554, Body::E, 0x05C8, true, Effect::Before},             // SkillObj_Atavaxia
    {0x00A56C, Body::E, 0x05B4, true, Effect::Before},             // SkillObj_Vision
};

const Launcher& launcher_of(u32 self) {
  for (const Launcher& l : kLaunchers)
    if (l.address == self) return l;
  m68k_fatal("skill launcher missing from its table", self, 0);
  return kLaunchers[0];
}

// The skill's effect on its range (registers kept). A macro: its call is
// the launcher's own.
#define SKILL_EFFECT()                        \
  do {                                        \
    setw(D0, rd16(A4 + Fighter_AbilityId));   \
    JSR(GetSkillEffectAndRange, RA_SELF);     \
  } while (0)

// The skill object of type D0.w from slot 2 on (A1), owned by the member,
// at Y 0xD8. A macro: its call is the launcher's own.
#define CREATE_SKILL_OBJECT()                 \
  do {                                        \
    A1 = BattleObj_Slot2;                     \
    JSR(Battle_LoadObject, RA_SELF);          \
    wr16(A1 + BattleObj_Type, (u16)D0);       \
    wr32(A1 + BattleObj_Owner, A4);           \
    wr16(A1 + BattleObj_Y, kObjY);            \
  } while (0)

u16 home_x(u16 slot) { return rd16(Party_HomeXTbl + 2 * slot); }

// The object of type `type` at the one target's X, then the effect.
u32 object_at_target_x(ORBT_CALLER, u16 type) {
  next_step();
  setw(D0, type);
  CREATE_SKILL_OBJECT();
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
  SKILL_EFFECT();
  return RTS();
}

// Body C: the object where the member's figure stands (its X as the focus
// left it, bit 15 included), the focus's bit 15 set, the hit results.
u32 body_c(ORBT_CALLER) {
  next_step();
  CREATE_SKILL_OBJECT();
  wr16(A1 + BattleObj_X, rd16(A4 + Fighter_X));
  wr16(A4 + Fighter_X, rd16(A4 + Fighter_X) | 0x8000);
  JSR(F_00B6A2, RA_SELF);  // the hit results
  return RTS();
}

// Body D: the object and the focus at the centre, the hit results, the
// casting pose.
u32 body_d(ORBT_CALLER) {
  next_step();
  CREATE_SKILL_OBJECT();
  wr16(A4 + Fighter_X, kCentreX);
  wr16(A1 + BattleObj_X, kCentreX);
  JSR(F_00B6A2, RA_SELF);  // the hit results
  setw(D3, kPoseCast);
  JSR(F_00A584, RA_SELF);
  return F_008612();
}

// The weapon tail of the two weapon skills (A2 = the member's record):
// each hand's weapon palette and art byte, the second hand first.
u32 weapon_tail(ORBT_CALLER) {
  D2 = 0;
  setb(D2, rd8(A2 + Stats_Equipment + 1));
  setb(D0, (u8)D2);
  JSR(Battle_GetItemType, RA_SELF);
  if ((u8)(D0 - 1) <= 3) {
    JSR(Battle_LoadWeaponPalette, RA_SELF);
    JSR(F_008832, RA_SELF);
  }
  D2 = 0;
  setb(D2, rd8(A2 + Stats_Equipment));
  setb(D0, (u8)D2);
  JSR(Battle_GetItemType, RA_SELF);
  if ((u8)(D0 - 1) <= 3) {
    JSR(Battle_LoadWeaponPalette, RA_SELF);
    JSR(F_00882A, RA_SELF);
  }
  return RTS();
}

// The launchers of the table.
u32 skill_launch(ORBT_CALLER) {
  const Launcher& l = launcher_of(SELF);
  if (l.body == Body::PaletteThenB) {
    NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, kPhononPalette);
                       wr16(A0 + PaletteObj_Word4, kPaletteWord4););
    wr32(A4 + Fighter_CastPaletteObj, palette_obj_ref(A0));
  }
  if (l.whole_side) wr16(Battle_Target, Target_WholeSide);
  if (l.effect == Effect::Before) SKILL_EFFECT();
  setw(D0, l.type);
  switch (l.body) {
    case Body::A:
      if (l.effect != Effect::After) return F_009F7A();
      JSR(F_009F7A, RA_SELF);
      SKILL_EFFECT();
      return RTS();
    case Body::B:
    case Body::PaletteThenB:
      if (l.effect != Effect::After) return F_009FCC();
      JSR(F_009FCC, RA_SELF);
      SKILL_EFFECT();
      return RTS();
    case Body::C:
      return body_c(SELF);
    case Body::D:
      return body_d(SELF);
    case Body::E:
      return F_00A3B0();
    case Body::EThenPose:
      JSR(F_00A3B0, RA_SELF);
      setw(D3, kPoseRaised);
      JSR(F_00A584, RA_SELF);
      return F_008612();
  }
  return RTS();
}

}  // namespace

// Runs the launcher of the member's skill.
ORBT_ROUTINE(009E62, CharSkill_LoadSkillObj) {
  setw(D0, rd16(A4 + Fighter_AbilityId));
  A0 = CharSkill_LaunchTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

ORBT_ROUTINE(009EDC, SkillObj_Crosscut) { return skill_launch(SELF); }
ORBT_ROUTINE(009F0E, SkillObj_Rayblade) { return skill_launch(SELF); }
ORBT_ROUTINE(009F76, SkillObj_Zedova) { return skill_launch(SELF); }
ORBT_ROUTINE(009FC8, SkillObj_Flare) { return skill_launch(SELF); }
ORBT_ROUTINE(00A00E, SkillObj_Vortex) { return skill_launch(SELF); }
ORBT_ROUTINE(00A06E, SkillObj_Airslash) { return skill_launch(SELF); }
ORBT_ROUTINE(00A11C, SkillObj_Hewn) { return skill_launch(SELF); }
ORBT_ROUTINE(00A12C, SkillObj_Tavdle) { return skill_launch(SELF); }
ORBT_ROUTINE(00A13C, SkillObj_Ruded) { return skill_launch(SELF); }
ORBT_ROUTINE(00A14C, SkillObj_Rezuvo) { return skill_launch(SELF); }
ORBT_ROUTINE(00A15C, SkillObj_Burdoz) { return skill_launch(SELF); }
ORBT_ROUTINE(00A16C, SkillObj_Zivolt) { return skill_launch(SELF); }
ORBT_ROUTINE(00A17C, SkillObj_Sweeping) { return skill_launch(SELF); }
ORBT_ROUTINE(00A184, SkillObj_Phonon) { return skill_launch(SELF); }
ORBT_ROUTINE(00A1A8, SkillObj_StFire) { return skill_launch(SELF); }
ORBT_ROUTINE(00A1B8, SkillObj_Corrsion) { return skill_launch(SELF); }
ORBT_ROUTINE(00A1C8, SkillObj_Explode) { return skill_launch(SELF); }
ORBT_ROUTINE(00A1FC, SkillObj_Diem) { return skill_launch(SELF); }
ORBT_ROUTINE(00A20C, SkillObj_Spark) { return skill_launch(SELF); }
ORBT_ROUTINE(00A21C, SkillObj_Death) { return skill_launch(SELF); }
ORBT_ROUTINE(00A22C, SkillObj_Holyvow) { return skill_launch(SELF); }
ORBT_ROUTINE(00A23C, SkillObj_DthSpell) { return skill_launch(SELF); }
ORBT_ROUTINE(00A24C, SkillObj_Nedavis) { return skill_launch(SELF); }
ORBT_ROUTINE(00A28E, SkillObj_Tevele) { return skill_launch(SELF); }
ORBT_ROUTINE(00A2A6, SkillObj_Shadow) { return skill_launch(SELF); }
ORBT_ROUTINE(00A2F4, SkillObj_Hizammer) { return skill_launch(SELF); }
ORBT_ROUTINE(00A30C, SkillObj_Duskshad) { return skill_launch(SELF); }
ORBT_ROUTINE(00A35C, SkillObj_StasisBm) { return skill_launch(SELF); }
ORBT_ROUTINE(00A36C, SkillObj_Bindzo) { return skill_launch(SELF); }
ORBT_ROUTINE(00A384, SkillObj_Mindblst) { return skill_launch(SELF); }
ORBT_ROUTINE(00A39C, SkillObj_Barrier) { return skill_launch(SELF); }
ORBT_ROUTINE(00A456, SkillObj_Blessing) { return skill_launch(SELF); }
ORBT_ROUTINE(00A46E, SkillObj_Warva) { return skill_launch(SELF); }
ORBT_ROUTINE(00A524, SkillObj_Miracle) { return skill_launch(SELF); }
ORBT_ROUTINE(00A53C, SkillObj_MedicPw) { return skill_launch(SELF); }
ORBT_ROUTINE(00A554, SkillObj_Atavaxia) { return skill_launch(SELF); }
ORBT_ROUTINE(00A56C, SkillObj_Vision) { return skill_launch(SELF); }

// Body A (D0.w = the type): the object, the focus on the target, the hit
// results, the casting pose (character 3's own), the figure drawn.
ORBT_ROUTINE(009F7A, sub_9F7A) {
  CREATE_SKILL_OBJECT();
  FOCUS_ON_TARGET();
  JSR(F_00B6A2, RA_SELF);  // the hit results
  next_step();
  setw(D3, rd16(A4 + Fighter_Id) == kPoseCastCharacter ? kPoseCast : kPoseRaised);
  JSR(F_00A584, RA_SELF);
  return F_008612();
}

// Body B (D0.w = the type): as body A in the normal pose.
ORBT_ROUTINE(009FCC, sub_9FCC) {
  next_step();
  CREATE_SKILL_OBJECT();
  FOCUS_ON_TARGET();
  JSR(F_00B6A2, RA_SELF);  // the hit results
  JSR(F_00822C, RA_SELF);
  return F_008612();
}

// Body E (D0.w = the type), on the party: the object; every other member
// reacts (routine 2, empty slots too); everyone at home.
ORBT_ROUTINE(00A3B0, sub_A3B0) {
  next_step();
  CREATE_SKILL_OBJECT();
  A0 = fighter_slot(1);
  setw(D7, 4);
  do {
    if ((A0 & 0xFFFFFF) != (A4 & 0xFFFFFF)) wr16(A0 + Fighter_Routine, kReacting);
    A0 += Fighter_Size;
  } while (DBF(D7));
  for (u16 n = 1; n <= 5; n++) wr16(fighter_slot(n) + Fighter_X, home_x(n));
  wr16(A4 + Fighter_X, home_x(rd16(A4 + Fighter_Class)));
  JSR(F_008612, RA_SELF);
  return F_008244();
}

// Two blows of the member's weapons at the target.
ORBT_ROUTINE(009F14, SkillObj_DblSlash) {
  wr8(Battle_SkillBlows, 0xFF);
  next_step();
  JSR(F_00B6A2, RA_SELF);  // the hit results
  JSR(CharAttack_Ziva, RA_SELF);
  wr16(A1 + BattleObj_Type, (u16)(rd16(A1 + BattleObj_Type) + kDblSlashShift));
  wr16(A4 + Fighter_Routine, kSkillSwing);
  return weapon_tail(SELF);
}

ORBT_ROUTINE(00A046, SkillObj_Astral) {
  JSR(F_00B6A2, RA_SELF);  // the hit results
  next_step();
  setw(D0, 0x04D0);
  CREATE_SKILL_OBJECT();
  JSR(F_00822C, RA_SELF);
  return F_008612();
}

// A weapon object at every enemy present, each told its enemy's index.
ORBT_ROUTINE(00A076, SkillObj_Disrupt) {
  wr8(Battle_SkillBlows, 0xFF);
  next_step();
  wr16(Battle_Target, Target_WholeSide);
  JSR(F_00B6A2, RA_SELF);  // the hit results
  for (u16 k = 0; k < 4; k++) {
    if (rd16(fighter_slot(Slot_FirstEnemy + k) + Fighter_Class) == 0) continue;
    wr16(Battle_Target, (u16)(Slot_FirstEnemy + k));
    JSR(CharAttack_Ziva, RA_SELF);
    wr16(A1 + BattleObj_Type, (u16)(rd16(A1 + BattleObj_Type) + kDisruptShift));
    wr8(A1 + kWeaponObjIndex, (u8)k);
  }
  wr16(A4 + Fighter_X, rd16(A4 + Fighter_X) | 0x8000);
  wr16(Battle_Target, Target_WholeSide);
  wr16(A4 + Fighter_Routine, kSkillSwing);
  return weapon_tail(SELF);
}

ORBT_ROUTINE(00A1D8, SkillObj_Eliminat) {
  next_step();
  setw(D0, 0x0524);
  CREATE_SKILL_OBJECT();
  SKILL_EFFECT();
  return RTS();
}

ORBT_ROUTINE(00A264, SkillObj_Illusion) {
  next_step();
  setw(D0, 0x0548);
  CREATE_SKILL_OBJECT();
  wr16(A1 + BattleObj_X, kCentreX);
  SKILL_EFFECT();
  return RTS();
}

// The object at the one target's X.
ORBT_ROUTINE(00A2BE, SkillObj_Earth) { return object_at_target_x(SELF, 0x0540); }
ORBT_ROUTINE(00A324, SkillObj_Crash) { return object_at_target_x(SELF, 0x0568); }

// On the member itself.
ORBT_ROUTINE(00A422, SkillObj_WarCry) {
  wr16(Battle_Target, rd16(A4 + Fighter_Class));
  setw(D0, 0x05CC);
  CREATE_SKILL_OBJECT();
  JSR(F_00822C, RA_SELF);
  JSR(F_008612, RA_SELF);
  next_step();
  SKILL_EFFECT();
  return RTS();
}

ORBT_ROUTINE(00A490, SkillObj_Recover) {
  wr16(Battle_Target, rd16(A4 + Fighter_Class));
  setw(D0, 0x0550);
  CREATE_SKILL_OBJECT();
  JSR(F_00822C, RA_SELF);
  JSR(F_009970, RA_SELF);
  next_step();
  SKILL_EFFECT();
  return RTS();
}

// On one member: the member at home, the target (another member) at its
// home too and reacting.
ORBT_ROUTINE(00A4C4, SkillObj_Medive) {
  next_step();
  SKILL_EFFECT();
  setw(D0, 0x05B8);
  CREATE_SKILL_OBJECT();
  wr16(A4 + Fighter_X, home_x(rd16(A4 + Fighter_Class)));
  setw(D0, rd16(Battle_Target));
  if ((u16)D0 != rd16(A4 + Fighter_Class)) {
    JSR(Battle_GetFighterAddr, RA_SELF);
    wr16(A0 + Fighter_X, home_x(rd16(Battle_Target)));
    wr16(A0 + Fighter_Routine, kReacting);
  }
  setw(D3, kPoseRaised);
  JSR(F_00A584, RA_SELF);
  return F_008612();
}

// Nothing: the launching step runs again.
ORBT_ROUTINE(00A5B8, SkillObj_None) { return RTS(); }
