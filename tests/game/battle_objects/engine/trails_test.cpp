// The attack trails: what the trail of a blow takes from its parent and the
// striking hand, its sounds by the target's outcome, and the slasher's
// trail that follows its parent.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/battle_objects/weapon_kit.h"

namespace {

using okit::Obj;

constexpr u32 kTrailScripts = 0x240000;
constexpr u8 kWeapon1 = 0x41, kWeapon2 = 0x42;

class Trails : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    wkit::tables(cart, types);
    types.install();
    for (u32 k = 0; k < 22; k++) {
      cart.b(ClsRngAttack_SoundTbl + k, {(u8)(0xA0 + k)});
      cart.l(ClsRngAttack_ScriptTbl + 4 * k, kTrailScripts + 0x100 * k);
      wkit::anim_script(cart, kTrailScripts + 0x100 * k, {2, 2});
    }
    // The first hand's weapon draws in palette line 3, the second's in 2.
    cart.b(Battle_WeaponPaletteTbl + kWeapon1, {0x80});
    arrange();
  }
  okit::Types types{cart};

  void arrange() {
    okit::clear_slots(0xAA);
    wkit::attacker(kWeapon1, kWeapon2, 4, 9);
    wr16(wkit::member() + Fighter_Palette, 0x0020);
    wkit::results({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF}, 6);
  }
  // A parent in slot 32 at (0x118, 0x101), owned by the member.
  Obj parent(bool mirrored) {
    return Obj(32).type(0x801C).flags(mirrored ? 0x80 : 0).owner(wkit::member()).x(0x118).y(0x101);
  }
  // The sound objects from slot 40 on: (ID, delay).
  static std::vector<std::pair<u8, u16>> sound_objects() {
    std::vector<std::pair<u8, u16>> out;
    for (u32 n = 40; n < 64 && Obj(n).type() == ObjType_Sound; n++)
      out.push_back({rd8(battle_obj_slot(n) + BattleObj_SoundId), rd16(battle_obj_slot(n) + BattleObj_Countdown)});
    return out;
  }
};

TEST_F(Trails, ABlowsTrailTakesTheStrikingHandsKindAndTheParentsPlace) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "second hand" : "first hand");
    arrange();
    Obj(16).type(0x100);
    Obj(17).flags(mirrored ? 0x06 : 0x86);
    A4 = parent(mirrored).addr();
    kit::call_routine(F_036F58);
    u32 t = battle_obj_slot(17);
    u8 kind = mirrored ? 9 : 4;
    EXPECT_EQ(A1, t);
    EXPECT_EQ(A0, wkit::member());
    EXPECT_EQ(rd8(Battle_CloseRangeSoundID), 0xA0 + kind);
    EXPECT_EQ(Obj(17).type(), ObjType_ClsRngAttackTrail);
    EXPECT_EQ(Obj(17).flags(), mirrored ? 0x82 : 0x02) << "hidden, mirrored with its parent";
    EXPECT_EQ(rd32(t + BattleObj_Script), kTrailScripts + 0x100 * kind);
    EXPECT_EQ(rd16(t + BattleObj_X), 0x118 - 18);
    EXPECT_EQ(rd16(t + BattleObj_Y), 0x101 - 9);
    EXPECT_EQ(rd16(t + BattleObj_Countdown), 15);
    EXPECT_EQ(rd16(t + BattleObj_Vram), 0x9B80);
    EXPECT_EQ(rd16(t + BattleObj_AnimFrame), 0);
    EXPECT_EQ(rd8(t + BattleObj_FrameTimer), 0);
    EXPECT_EQ(rd8(t + BattleObj_TileHigh), 0x20) << "the owner's palette bits";
    EXPECT_EQ(rd32(t + BattleObj_Owner), wkit::member());
  }
}

TEST_F(Trails, TheBlowsSoundLoaderSetsFlagsFromTheDelay) {
  wr8(Battle_CloseRangeSoundID, 0xA7);
  for (u16 delay : {0, 4, 0x8000}) {
    okit::clear_slots(0xAA);
    D0 = 0x12340000u | delay;
    kit::call_routine(F_037490);
    EXPECT_EQ(A1, battle_obj_slot(40));
    EXPECT_EQ(sound_objects(), (std::vector<std::pair<u8, u16>>{{0xA7, delay}}));
    EXPECT_EQ(kit::flags_str().substr(1, 4), delay == 0 ? "nZvc" : delay & 0x8000 ? "Nzvc" : "nzvc");
  }
}

TEST_F(Trails, TheTrailOnItsFifteenthCallSoundsByTheOutcome) {
  using Sounds = std::vector<std::pair<u8, u16>>;
  struct Case {
    u8 result;
    bool mirrored;
    Sounds sounds;
    bool shown;
    u16 palette;  // the owner's palette word after the trail's load
  } cases[] = {
      {0, false, {{0xA4, 0}}, true, 0x0060},
      {0, true, {{0xA9, 0}}, true, 0x0040},
      {1, false, {{0xA4, 0}, {0xA4, 4}, {0xA4, 8}, {0xA4, 12}}, true, 0x0060},
      {0xFF, false, {{0xB8, 4}}, false, 0x0060},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "result " << +c.result << (c.mirrored ? " mirrored" : ""));
    arrange();
    wkit::results({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, c.result, 0xFF}, 8);
    A4 = parent(c.mirrored).addr();
    kit::call_routine(F_036F58);
    u32 t = A1;
    for (int n = 1; n <= 14; n++) {
      A4 = t;
      kit::call_routine(F_03704A);
    }
    EXPECT_TRUE(sound_objects().empty()) << "14 calls only count";
    EXPECT_EQ(rd16(wkit::member() + Fighter_Palette), 0x0020);
    A4 = t;
    u32 sp = A7;
    kit::call_routine(F_03704A);
    EXPECT_EQ(A7, sp);
    EXPECT_EQ(A4, t) << "A4 comes back";
    EXPECT_EQ(sound_objects(), c.sounds);
    EXPECT_EQ(rd16(wkit::member() + Fighter_Palette), c.palette) << "the striking hand's weapon";
    if (c.shown) {
      EXPECT_EQ(Obj::at(t).type(), 0x8000 | ObjType_ClsRngAttackTrail);
      EXPECT_EQ(Obj::at(t).flags() & 0x02, 0) << "shown";
      EXPECT_EQ(rd32(t + BattleObj_Mapping), kTrailScripts + 0x100 * (c.mirrored ? 9 : 4) + 0x41);
    } else {
      EXPECT_EQ(Obj::at(t).type(), 0) << "a miss ends the trail unseen";
    }
  }
}

TEST_F(Trails, TheTrailEndsWithItsScriptsFirstPass) {
  A4 = parent(false).addr();
  kit::call_routine(F_036F58);
  u32 t = A1;
  int ended = 0;
  for (int n = 1; n <= 30 && !ended; n++) {
    A4 = t;
    kit::call_routine(F_03704A);
    if (Obj::at(t).type() == 0) ended = n;
  }
  EXPECT_EQ(ended, 15 + 4) << "two frames of two calls from the 15th call";
}

TEST_F(Trails, TheSlashersTrailFollowsItsParentUntilItEnds) {
  Obj p = Obj(2).type(ObjType_CloseRangeDamage2).flags(0).x(0x200).y(0xD8);
  Obj t = Obj(16).type(ObjType_SlasherTrail).flags(0x02).owner(p.addr()).script(kTrailScripts).timer(0)
              .frame(0).w(BattleObj_Countdown, 0).tile_high(0x40);
  // The throw aims at the group (target -1): the byte read is the one
  // before slot 1's result.
  wkit::results({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF}, -1);
  wr8(Battle_TargetResults - 2, 0x03);
  std::vector<u16> xs;
  for (int n = 0; n < 3; n++) {
    p.w(BattleObj_X, (u16)(0x200 - 16 * n));
    A4 = t.addr();
    kit::call_routine(F_0370CE);
    xs.push_back(rd16(t.addr() + BattleObj_X));
  }
  EXPECT_EQ(xs, (std::vector<u16>{0x200, 0x1F0, 0x1E0}));
  EXPECT_EQ(rd16(t.addr() + BattleObj_Y), 0xD8);
  EXPECT_EQ(t.flags() & 0x02, 0);
  p.type(ObjType_EnemyDamageWait);
  A4 = t.addr();
  kit::call_routine(F_0370CE);
  EXPECT_EQ(t.type(), ObjType_SlasherTrail) << "it stays with the waiting parent";
  p.type(0);
  A4 = t.addr();
  kit::call_routine(F_0370CE);
  EXPECT_EQ(t.type(), 0);

  // A missed target (the result byte the target word names) ends it at once.
  t.type(ObjType_SlasherTrail).flags(0x02);
  p.type(ObjType_SlasherAttack2);
  wkit::results({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 7);
  A4 = t.addr();
  kit::call_routine(F_0370CE);
  EXPECT_EQ(t.type(), 0);
  EXPECT_EQ(t.flags() & 0x02, 0x02) << "never shown";
}

}  // namespace
