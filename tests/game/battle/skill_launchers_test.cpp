// The skill launchers: every launcher in one table (object type and slot,
// owner and Y, target word, focus X, object X, the step moved on once, and
// whether the effect came before or after the object); then the casting
// poses of body A, the party moves of body E and Medive, the weapon skills
// and their weapon tail, and Phonon's palette object.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/battle_objects/memory_map.h"
#include "tests/game/battle/ability_use_kit.h"

namespace {

using bkit::Stats;
using ukit::kMember;
using ukit::Seen;

constexpr u8 kId = 11;
constexpr u16 kX = 0x00C0;         // the member's X as the art step left it
constexpr u16 kTargetX = 0x100;    // enemy 6
constexpr u16 kHome1 = 0x0E0;      // the member's home X
constexpr u16 kStep = 2;
constexpr u16 kRoutine = 0x8007;
constexpr u32 kSlot2 = Battle_ObjectSlots + 2 * BattleObj_Size;
constexpr u32 kWeaponSlot = Battle_ObjectSlots + 32 * BattleObj_Size;
constexpr u16 kWeaponType = 0x001C;
constexpr u32 kRaisedPoseMap = 0x217000;

// CharAttack_Ziva as the weapon skills rely on it: the weapon object from
// slot 32 at the target, A1 = it, A2 = the member's record, the routine
// word two down. Notes the target of each call.
struct Ziva {
  static inline std::vector<u16> targets;
  static u32 attack() {
    targets.push_back(rd16(Battle_Target));
    A1 = kWeaponSlot;
    while (rd16(A1) != 0) A1 += BattleObj_Size;
    wr16(A1, kWeaponType);
    wr32(A1 + BattleObj_Owner, A4);
    wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) - 2));
    A2 = rd32(A4 + Fighter_Stats);
    return RTS();
  }
};

// Whether the skill object was there when the effect was applied.
struct EffectSeen {
  static inline std::vector<bool> object_there;
  static u32 effect() {
    object_there.push_back(rd16(kSlot2 + 0x40) != 0 || rd16(kWeaponSlot) != 0);
    return ukit::effect<ukit::kSkillEffect>();
  }
};

class SkillLaunchers : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    pkit::tables(cart);
    ukit::install_doubles();
    Ziva::targets.clear();
    EffectSeen::object_there.clear();
    m68k_set_double(ukit::kZiva, &Ziva::attack);
    m68k_set_double(ukit::kSkillEffect, &EffectSeen::effect);
    cart.w(Party_HomeXTbl + 2, kHome1);
    cart.l(pkit::kArtRecord + FigureArt_Map + 24, kRaisedPoseMap);
    pkit::map(kRaisedPoseMap, 0x4000);
    ukit::range_handlers(cart);
    cart.b(SkillData + 8 * kId + Ability_Range, {0x01});  // Recover's range handler: none
    for (u8 id = 1; id <= 6; id++) cart.b(ItemData + ItemData_Size * (id - 1) + Item_Type, {id});
    bkit::party({0, 1, 2});
    reset();
  }
  // Member 1 about to launch skill kId at enemy 6; members 2 and 3; slot 2
  // busy so the skill object goes to slot 3.
  static void reset() {
    for (u32 a = Battle_ObjectSlots; a < Battle_ObjectSlots + 64 * BattleObj_Size; a += 4) wr32(a, 0);
    for (u32 p = 0; p < 33; p++) wr16(Battle_PaletteObjSlots + p * PaletteObj_Size, 0);
    pkit::member(1, 0).routine(kRoutine).x(kX).w(Fighter_AbilityId, kId).w(Fighter_Step, kStep)
        .w(Fighter_Id, 1).l(Fighter_CastPaletteObj, 0);
    pkit::member(2, 1).routine(4).x(0x050);
    pkit::member(3, 2).routine(4).x(0x060);
    bkit::Fighter(4).cls(0).routine(0).x(0);
    bkit::Fighter(5).cls(0).routine(0).x(0);
    bkit::enemy_fighter(6).x(kTargetX).routine(4);
    for (u32 n = 7; n <= 9; n++) bkit::Fighter(n).cls(0).routine(0);
    wr8(Battle_ActionCommand, Cmd_Skill);
    wr16(Battle_Target, 6);
    wr16(kSlot2, 0x7777);
    Seen::calls.clear();
    Seen::effect_targets.clear();
    wr16(DMA_Queue_Count, 0);
    Ziva::targets.clear();
    EffectSeen::object_there.clear();
  }
  static void launch(m68k_func* fn) {
    A4 = kMember;
    kit::call_routine(fn);
  }
};

enum Effect { None, Before, After };
constexpr u16 kSame = 0xEEEE;  // the value the launcher found

struct Row {
  const char* name;
  m68k_func* fn;
  u16 type;      // the object's type (0: none)
  u32 slot;      // its slot
  u16 target;    // Battle_Target after
  u16 focus;     // the member's X after
  u16 obj_x;     // the object's X (0: not written)
  Effect effect;
};

const std::vector<Row>& rows() {
  constexpr u16 A = kTargetX, All = 0xFFFF, Centre = 0x120, C = kX | 0x8000;
  static const std::vector<Row> r = {
      {"Crosscut", F_009EDC, 0x055C, 3, 6, C, kX, None},
      {"Rayblade", F_009F0E, 0x0564, 3, 6, C, kX, None},
      {"DblSlash", F_009F14, kWeaponType + 0x04A0, 32, 6, kX, 0, None},
      {"Zedova", F_009F76, 0x04C4, 3, 6, A, 0, None},
      {"Flare", F_009FC8, 0x04CC, 3, 6, A, 0, None},
      {"Vortex", F_00A00E, 0x0554, 3, 6, Centre, Centre, None},
      {"Astral", F_00A046, 0x04D0, 3, 6, kX, 0, None},
      {"Airslash", F_00A06E, 0x056C, 3, 6, C, kX, None},
      {"Disrupt", F_00A076, kWeaponType + 0x04BC, 32, All, C, 0, None},
      {"Hewn", F_00A11C, 0x04E0, 3, All, Centre, 0, None},
      {"Tavdle", F_00A12C, 0x04E4, 3, All, Centre, 0, None},
      {"Ruded", F_00A13C, 0x04E8, 3, All, Centre, 0, None},
      {"Rezuvo", F_00A14C, 0x04F0, 3, All, Centre, 0, None},
      {"Burdoz", F_00A15C, 0x04F4, 3, All, Centre, 0, None},
      {"Zivolt", F_00A16C, 0x04FC, 3, All, Centre, 0, None},
      {"Sweeping", F_00A17C, 0x0570, 3, 6, C, kX, None},
      {"Phonon", F_00A184, 0x0510, 3, All, Centre, 0, None},
      {"StFire", F_00A1A8, 0x0514, 3, All, Centre, 0, None},
      {"Corrsion", F_00A1B8, 0x051C, 3, All, Centre, 0, None},
      {"Explode", F_00A1C8, 0x0518, 3, 6, A, 0, Before},
      {"Eliminat", F_00A1D8, 0x0524, 3, 6, kX, 0, After},
      {"Diem", F_00A1FC, 0x0528, 3, 6, A, 0, Before},
      {"Spark", F_00A20C, 0x0530, 3, 6, A, 0, Before},
      {"Death", F_00A21C, 0x0574, 3, 6, Centre, Centre, Before},
      {"Holyvow", F_00A22C, 0x057C, 3, 6, A, 0, Before},
      {"DthSpell", F_00A23C, 0x0580, 3, 6, A, 0, Before},
      {"Nedavis", F_00A24C, 0x0584, 3, All, Centre, 0, Before},
      {"Illusion", F_00A264, 0x0548, 3, 6, kX, Centre, After},
      {"Tevele", F_00A28E, 0x058C, 3, All, Centre, 0, After},
      {"Shadow", F_00A2A6, 0x0590, 3, All, Centre, 0, Before},
      {"Earth", F_00A2BE, 0x0540, 3, 6, kX, kTargetX, After},
      {"Hizammer", F_00A2F4, 0x0594, 3, All, Centre, 0, Before},
      {"Duskshad", F_00A30C, 0x0598, 3, All, Centre, 0, Before},
      {"Crash", F_00A324, 0x0568, 3, 6, kX, kTargetX, After},
      {"StasisBm", F_00A35C, 0x059C, 3, 6, A, 0, Before},
      {"Bindzo", F_00A36C, 0x05A0, 3, All, Centre, 0, After},
      {"Mindblst", F_00A384, 0x05A4, 3, All, Centre, 0, After},
      {"Barrier", F_00A39C, 0x05A8, 3, All, kHome1, 0, Before},
      {"WarCry", F_00A422, 0x05CC, 3, 1, kX, 0, After},
      {"Blessing", F_00A456, 0x05AC, 3, All, kHome1, 0, Before},
      {"Warva", F_00A46E, 0x05B0, 3, All, kHome1, 0, Before},
      {"Recover", F_00A490, 0x0550, 3, 1, kX, 0, After},
      {"Medive", F_00A4C4, 0x05B8, 3, 6, kHome1, 0, Before},
      {"Miracle", F_00A524, 0x05BC, 3, All, kHome1, 0, Before},
      {"MedicPw", F_00A53C, 0x05C0, 3, All, kHome1, 0, Before},
      {"Atavaxia", F_00A554, 0x05C8, 3, All, kHome1, 0, Before},
      {"Vision", F_00A56C, 0x05B4, 3, All, kHome1, 0, Before},
      {"None", F_00A5B8, 0, 0, 6, kX, 0, None},
  };
  return r;
}

TEST_F(SkillLaunchers, EveryLauncherMakesItsObjectAndMovesTheStepOnOnce) {
  EXPECT_EQ(rows().size(), 48u);
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.name);
    reset();
    launch(row.fn);
    EXPECT_EQ(rd16(kMember + Fighter_Step), row.type ? kStep + 1 : kStep);
    EXPECT_EQ(rd16(kSlot2), 0x7777);
    std::vector<u32> used;
    for (u32 s = 3; s < 64; s++)
      if (rd16(Battle_ObjectSlots + s * BattleObj_Size)) used.push_back(s);
    if (row.type == 0) {
      EXPECT_TRUE(used.empty());
    } else {
      ASSERT_EQ(used, std::vector<u32>{row.slot});
      const u32 o = Battle_ObjectSlots + row.slot * BattleObj_Size;
      EXPECT_EQ(rd16(o + BattleObj_Type), row.type);
      EXPECT_EQ(rd32(o + BattleObj_Owner), kMember);
      if (row.slot == 3) {
        EXPECT_EQ(rd16(o + BattleObj_Y), 0xD8);
      }
      EXPECT_EQ(rd16(o + BattleObj_X), row.obj_x);
    }
    EXPECT_EQ(rd16(Battle_Target), row.target);
    EXPECT_EQ(rd16(kMember + Fighter_X), row.focus);
    switch (row.effect) {
      case None:
        EXPECT_TRUE(EffectSeen::object_there.empty());
        break;
      case Before:
        EXPECT_EQ(EffectSeen::object_there, std::vector<bool>{false});
        EXPECT_EQ(Seen::effect_targets, std::vector<u16>{row.target}) << "the target word set first";
        break;
      case After:
        EXPECT_EQ(EffectSeen::object_there, std::vector<bool>{true});
        break;
    }
  }
}

TEST_F(SkillLaunchers, BodyAGivesCharacter3ItsOwnCastingPose) {
  struct Case {
    m68k_func* fn;
    u16 id;
    u32 map;
  };
  for (const Case& c : {Case{F_009F76, 4, pkit::kPoseMaps[0]}, Case{F_009F76, 1, kRaisedPoseMap},
                        Case{F_00A21C, 1, pkit::kPoseMaps[0]}, Case{F_00A46E, 4, kRaisedPoseMap},
                        Case{F_00A4C4, 4, kRaisedPoseMap}}) {
    SCOPED_TRACE(c.id);
    reset();
    bkit::Fighter(1).w(Fighter_Id, c.id);
    bkit::Unpack::calls.clear();
    launch(c.fn);
    const auto eni = bkit::Unpack::of(bkit::Unpack::Eni);
    ASSERT_EQ(eni.size(), 1u);
    EXPECT_EQ(eni[0].data, c.map);
  }
}

TEST_F(SkillLaunchers, BodyEAndMedivePutThePartyHomeAndMakeOthersReact) {
  const u16 home[5] = {kHome1, 0x0F0, 0x150, 0x0C0, 0x180};
  // Body E: every other party slot reacts, empty ones too; all at home.
  launch(F_00A39C);
  EXPECT_EQ(rd16(kMember + Fighter_Routine), kRoutine);
  for (u32 n = 2; n <= 5; n++) EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), 2) << n;
  for (u32 n = 1; n <= 5; n++) EXPECT_EQ(rd16(fighter_slot(n) + Fighter_X), home[n - 1]) << n;
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Routine), 4);
  // Medive on another member: that member home and reacting.
  reset();
  wr16(Battle_Target, 3);
  launch(F_00A4C4);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_X), home[2]);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 2);
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 4);
  // Medive on the member itself changes no other slot.
  reset();
  wr16(Battle_Target, 1);
  launch(F_00A4C4);
  EXPECT_EQ(rd16(kMember + Fighter_Routine), kRoutine);
  for (u32 n = 2; n <= 3; n++) {
    EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), 4) << n;
    EXPECT_EQ(rd16(fighter_slot(n) + Fighter_X), n == 2 ? 0x050 : 0x060) << n;
  }
}

TEST_F(SkillLaunchers, DisruptSendsAWeaponObjectAtEveryEnemyPresent) {
  struct Case {
    std::vector<u32> enemies;
  };
  for (const Case& c : {Case{{6, 8, 9}}, Case{{7}}, Case{{}}}) {
    SCOPED_TRACE(c.enemies.size());
    reset();
    bkit::Fighter(6).cls(0);
    for (u32 n : c.enemies) bkit::enemy_fighter(n).x(0x100);
    launch(F_00A076);
    std::vector<u16> targets;
    for (u32 n : c.enemies) targets.push_back((u16)n);
    EXPECT_EQ(Ziva::targets, targets);
    for (size_t i = 0; i < c.enemies.size(); i++) {
      const u32 o = kWeaponSlot + i * BattleObj_Size;
      EXPECT_EQ(rd16(o), kWeaponType + 0x04BC);
      EXPECT_EQ(rd8(o + 5), c.enemies[i] - 6);
    }
    EXPECT_EQ(rd16(kMember + Fighter_Routine), 0x800B);
    EXPECT_EQ(rd8(Battle_SkillBlows), 0xFF);
    EXPECT_EQ(rd16(Battle_Target), 0xFFFF);
  }
}

TEST_F(SkillLaunchers, TheWeaponTailTakesEachHandsWeaponSecondHandFirst) {
  // Weapons 1-4 have their own art bytes and palettes; 3 the palette line 3.
  for (u8 id = 1; id <= 6; id++) cart.b(Battle_WeaponByteTbl + id, {(u8)(0x40 + id)});
  cart.b(Battle_WeaponPaletteTbl + 1, {1}).b(Battle_WeaponPaletteTbl + 3, {0x80});
  cart.words(Battle_WeaponColours + 8, {0x111, 0x222, 0x333, 0x444});
  struct Case {
    u8 right, left;
    u8 byte_r, byte_l;
    u16 palette;  // Fighter_Palette: the first hand's when it is a weapon
  };
  for (const Case& c : {Case{1, 3, 0x41, 0x43, 0x0040}, Case{3, 1, 0x43, 0x41, 0x0060},
                        Case{0, 2, 0x00, 0x42, 0x0040}, Case{5, 6, 0x00, 0x00, 0x0000},
                        Case{4, 0, 0x44, 0x00, 0x0040}}) {
    SCOPED_TRACE(c.right * 10 + c.left);
    reset();
    bkit::Fighter(1).w(Fighter_Palette, 0).b(Fighter_WeaponByteR, 0).b(Fighter_WeaponByteL, 0);
    Stats::character(0).b(Stats_Equipment, c.right);
    Stats::character(0).b(Stats_Equipment + 1, c.left);
    launch(F_009F14);
    EXPECT_EQ(rd8(kMember + Fighter_WeaponByteR), c.byte_r);
    EXPECT_EQ(rd8(kMember + Fighter_WeaponByteL), c.byte_l);
    EXPECT_EQ(rd16(kMember + Fighter_Palette), c.palette);
    EXPECT_EQ(rd16(kMember + Fighter_Routine), 0x800B);
  }
}

TEST_F(SkillLaunchers, PhononKeepsItsPaletteObjectOrNoneWhenAllAreInUse) {
  launch(F_00A184);
  EXPECT_EQ(rd16(Battle_PaletteObjSlots + PaletteObj_Routine), 21);
  EXPECT_EQ(rd16(Battle_PaletteObjSlots + PaletteObj_Word4), 64);
  EXPECT_EQ(rd32(kMember + Fighter_CastPaletteObj), Battle_PaletteObjSlots);
  reset();
  for (u32 p = 0; p < 32; p++) wr16(Battle_PaletteObjSlots + p * PaletteObj_Size, 3);
  wr32(kMember + Fighter_CastPaletteObj, 0x12345678);
  launch(F_00A184);
  EXPECT_EQ(rd32(kMember + Fighter_CastPaletteObj), 0u);
  EXPECT_EQ(rd16(Battle_PaletteObjSpare), 0);
  EXPECT_EQ(rd16(kSlot2 + 0x40), 0x0510) << "the skill goes on";
}

}  // namespace
