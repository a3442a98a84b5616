// The slasher: the swing images, the outward flight along the throw path,
// the sweep with its hit-point checks, and its end as the damage object.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/weapon_kit.h"

namespace {

using okit::Obj;
using wkit::Plc;

constexpr u32 kThrowScript = 0x200000;
constexpr u32 kTrailScript = 0x240000;
constexpr u8 kSlasherKind = 2;

class Slasher : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    wkit::tables(cart, types);
    types.install();
    Plc::install();
    for (u32 i = 0; i < 13; i++) {
      cart.w(Slasher_ThrowPath + 4 * i, (u16)(0x100 + i)).w(Slasher_ThrowPath + 4 * i + 2, (u16)(0x80 + i));
      cart.w(Slasher_ThrowPathMirrored + 4 * i, (u16)(0x300 + i))
          .w(Slasher_ThrowPathMirrored + 4 * i + 2, (u16)(0x90 + i));
    }
    wkit::art_script(cart, kThrowScript, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false);
    wkit::anim_script(cart, Slasher_SweepScript, {2, 2});
    wkit::anim_script(cart, kTrailScript, {3});
    cart.b(ClsRngAttack_SoundTbl + kSlasherKind, {0xC2});
    cart.l(ClsRngAttack_ScriptTbl + 4 * kSlasherKind, kTrailScript);
    // Hit points: one enemy; two; three (one X twice); four.
    cart.words(Slasher_HitPoints1, {0x0200, 0, 0xFFFF});
    cart.words(Slasher_HitPoints2, {0x0200, 0, 0x0150, 64, 0x8000});
    cart.words(Slasher_HitPoints3, {0x0260, 0, 0x0150, 64, 0x0150, 128, 0xFFFF});
    cart.words(Slasher_HitPoints4, {0x0300, 0, 0x0250, 64, 0x0200, 128, 0x0150, 192, 0xFFFF});
    arrange();
  }
  okit::Types types{cart};

  void arrange() {
    okit::clear_slots(0xAA);
    Plc::calls.clear();
    wkit::attacker(3, 35, kSlasherKind, kSlasherKind);
    wkit::enemies({0x100, 0x140, 0, 0x1C0});
    // Slot 6 hit, 7 missed, 8 (empty) hit, 9 critical.
    wkit::results({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0, 1}, -1);
    wr8(Battle_TargetResults - 2, 0x03);  // what the trail reads for target -1
    wr8(Battle_EnemyCount, 4);
    wr8(Battle_SecondStrike, 0);
    wr8(Battle_SkillBlows, 0);
    wr8(Battle_DamageFlags, 0);
  }
  // The thrown slasher as the throw leaves it, in slot 2.
  Obj thrown(bool mirrored) {
    return Obj(2).type(ObjType_SlasherAttack1).flags(mirrored ? 0x80 : 0).script(kThrowScript)
        .owner(wkit::member()).vram(0x9B80).tile_high(0x60).timer(0).frame(0).x(0x120).y(0x128);
  }
};

TEST_F(Slasher, ASwingImageSoundsOnItsFirstCallAndEndsWithItsScript) {
  wkit::art_script(cart, kThrowScript, {1, 1}, false);
  Obj o = Obj(3).type(ObjType_SlasherTrace).flags(0).script(kThrowScript).timer(0).frame(0);
  std::vector<u8> sounds;
  int ended = 0;
  for (int n = 1; n <= 5 && !ended; n++) {
    wr8(Sound_Queue, 0x33);  // an earlier request of the frame
    A4 = o.addr();
    kit::call_routine(F_036CE4);
    sounds.push_back(rd8(Sound_Queue));
    if (o.type() == 0) ended = n;
  }
  EXPECT_EQ(sounds, (std::vector<u8>{0xB7, 0x33, 0x33}));
  EXPECT_EQ(ended, 3);
}

TEST_F(Slasher, TheFlightFollowsThePathThenTurnsIntoTheSweep) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "unmirrored");
    arrange();
    Obj o = thrown(mirrored);
    std::vector<std::pair<u16, u16>> path;
    int turned = 0;
    for (int n = 1; n <= 20 && !turned; n++) {
      A4 = o.addr();
      kit::call_routine(F_036CF6);
      path.push_back({rd16(o.addr() + BattleObj_X), rd16(o.addr() + BattleObj_Y)});
      if (o.type() != ObjType_SlasherAttack1) turned = n;
    }
    ASSERT_EQ(turned, 14) << "13 frames, ended on the 14th call";
    u16 x0 = mirrored ? 0x300 : 0x100, y0 = mirrored ? 0x90 : 0x80;
    for (u32 i = 0; i < 13; i++) EXPECT_EQ(path[i], (std::pair<u16, u16>{(u16)(x0 + i), (u16)(y0 + i)})) << i;
    if (!mirrored) {
      EXPECT_EQ(path[13].first, 0x300)
          << "the 14th position is the point after the path's last: the mirrored path's first";
    }
    EXPECT_EQ(o.type(), ObjType_SlasherAttack2);
    EXPECT_EQ(rd16(o.addr() + BattleObj_Y), 0xF8);
    EXPECT_EQ(rd16(o.addr() + BattleObj_Countdown), 20);
    EXPECT_EQ(rd8(o.addr() + BattleObj_TileHigh), 0x60);
    EXPECT_EQ(rd16(o.addr() + BattleObj_AnimFrame), 0);
    EXPECT_EQ(rd8(o.addr() + BattleObj_FrameTimer), 0);
  }
}

// Runs the hit check for `count` enemies with the slasher at x: the sound
// requested (0 none).
u8 check_at(u32 count, u16 x) {
  wr8(Sound_Queue, 0);
  Obj o = Obj(2).type(0x8000 | ObjType_SlasherAttack2).flags(0).x(x);
  A4 = o.addr();
  m68k_func* const entries[] = {F_036E8A, F_036E90, F_036E96, F_036E9C};
  kit::call_routine(entries[count - 1]);
  return rd8(Sound_Queue);
}

TEST_F(Slasher, AHitPointFlinchesItsEnemyOrSoundsTheMiss) {
  struct Case {
    u32 count;
    u16 x;
    u8 sound;
    std::vector<u16> routines;  // enemy slots 6-9
  } cases[] = {
      {1, 0x200, 0xF5, {5, 1, 0, 1}},  // hit
      {1, 0x1F0, 0, {1, 1, 0, 1}},     // no hit point there
      {2, 0x150, 0xB8, {1, 1, 0, 1}},  // slot 7 missed: no flinch
      {3, 0x150, 0xB8, {1, 1, 0, 1}},  // the same X twice: only the first pair
      {4, 0x200, 0, {1, 1, 0, 1}},     // slot 8 empty: nothing
      {4, 0x150, 0xF5, {1, 1, 0, 5}},  // a critical hit is a hit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " enemies, X 0x" << std::hex << c.x);
    arrange();
    EXPECT_EQ(check_at(c.count, c.x), c.sound);
    EXPECT_EQ(wkit::enemy_routines(), c.routines);
    for (u32 j = 0; j < 4; j++)
      if (c.routines[j] == 5) {
        EXPECT_EQ(rd16(fighter_slot(6 + j) + Fighter_Timer), 15);
      }
  }
}

TEST_F(Slasher, TheSweepCrossesTheRowAndEndsAsTheDamageObject) {
  struct Case {
    bool mirrored;
    u16 first_x, last_x;
    u8 trail_palette;  // the throwing hand's weapon: 3 and 35 both line 3
    bool trail_flipped;
  } cases[] = {{false, 784, (u16)-208, 0x60, false}, {true, (u16)-208, 784, 0x60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mirrored ? "mirrored" : "unmirrored");
    arrange();
    wr8(Battle_EnemyCount, 2);
    Obj o = thrown(c.mirrored).type(ObjType_SlasherAttack2);
    std::vector<u16> tested;
    std::vector<std::pair<u16, u8>> sounds;
    for (int n = 0; n < 80 && o.type() != ObjType_CloseRangeDamage2; n++) {
      wr8(Sound_Queue, 0);
      A4 = o.addr();
      kit::call_routine(F_036DAA);
      if (o.type() == ObjType_CloseRangeDamage2) break;
      tested.push_back(rd16(o.addr() + BattleObj_X));
      if (u8 s = rd8(Sound_Queue)) sounds.push_back({rd16(o.addr() + BattleObj_X), s});
    }
    EXPECT_EQ(Plc::calls, (std::vector<Plc::Call>{{0x00C3, 0x9B80}}));
    ASSERT_EQ(tested.size(), 63u);
    EXPECT_EQ(tested.front(), c.first_x);
    EXPECT_EQ(tested.back(), c.last_x);
    EXPECT_EQ(sounds, (std::vector<std::pair<u16, u8>>{{c.mirrored ? 0x150 : 0x200, c.mirrored ? 0xB8 : 0xF5},
                                                      {c.mirrored ? 0x200 : 0x150, c.mirrored ? 0xF5 : 0xB8}}));
    EXPECT_EQ(rd16(o.addr() + BattleObj_X), c.mirrored ? 0x320 : 0xFF20);
    EXPECT_EQ(rd16(o.addr() + BattleObj_Countdown), 0);
    EXPECT_EQ(rd16(o.addr() + BattleObj_Y), 0xD8);
    EXPECT_EQ(rd32(o.addr() + BattleObj_Script), Slasher_SweepScript);
    // The trail.
    u32 t = battle_obj_slot(16);
    EXPECT_EQ(Obj(16).type(), ObjType_SlasherTrail);
    EXPECT_EQ(rd32(t + BattleObj_Owner), o.addr());
    EXPECT_EQ(rd16(t + BattleObj_Countdown), 0);
    EXPECT_EQ(rd8(t + BattleObj_TileHigh), c.trail_palette);
    EXPECT_EQ((Obj(16).flags() & 0x80) != 0, c.trail_flipped);

    // The damage object on its next call: the final step at once.
    A4 = o.addr();
    kit::call_routine(F_036C84);
    EXPECT_EQ(o.type(), ObjType_EnemyDamageWait);
    EXPECT_EQ(wkit::enemy_routines(), (std::vector<u16>{12, 12, 12, 12}));
  }
}

TEST_F(Slasher, TheTrailPaletteAndMirroringComeFromTheWeaponAndScript) {
  struct Case {
    u8 weapon;
    u32 script;
    u8 palette;
    bool flipped;
  } cases[] = {{3, kTrailScript, 0x60, false},  {35, kTrailScript, 0x60, false},
               {93, kTrailScript, 0x60, false}, {4, kTrailScript, 0x40, false},
               {4, Slasher_FlippedTrailScript, 0x40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "weapon " << +c.weapon);
    arrange();
    wkit::attacker(c.weapon, 0, kSlasherKind, kSlasherKind);
    cart.l(ClsRngAttack_ScriptTbl + 4 * kSlasherKind, c.script);
    Obj o = thrown(false).type(ObjType_SlasherAttack2);
    wkit::anim_script(cart, Slasher_FlippedTrailScript, {3});
    A4 = o.addr();
    kit::call_routine(F_036DAA);
    EXPECT_EQ(rd8(battle_obj_slot(16) + BattleObj_TileHigh), c.palette);
    EXPECT_EQ((Obj(16).flags() & 0x80) != 0, c.flipped);
  }
  cart.l(ClsRngAttack_ScriptTbl + 4 * kSlasherKind, kTrailScript);
}

TEST_F(Slasher, AnEnemyCountOutsideOneToFourStopsThroughTheFatalPath) {
  for (u8 count : {0, 5, 0xFF}) {
    arrange();
    wr8(Battle_EnemyCount, count);
    Obj o = Obj(2).type(0x8000 | ObjType_SlasherAttack2).flags(0).script(Slasher_SweepScript)
                .timer(0).frame(0).x(0x200);
    std::string report = okit::fatal_report([&] {
      A4 = o.addr();
      kit::call_routine(F_036DAA);
    });
    EXPECT_NE(report.find("enemy count " + std::to_string(count)), std::string::npos) << report;
  }
  arrange();
  wr8(Battle_EnemyCount, 1);
  Obj o = Obj(2).type(0x8000 | ObjType_SlasherAttack2).flags(0).script(Slasher_SweepScript)
              .timer(0).frame(0).x(0x210);
  EXPECT_EQ(okit::fatal_report([&] {
              A4 = o.addr();
              kit::call_routine(F_036DAA);
            }),
            "");
  EXPECT_EQ(rd8(Sound_Queue), 0xF5) << "one enemy, its hit point at 0x200";
}

}  // namespace
