// The close-range weapon objects: the two frame-script players, the hit
// and the damage chain, and whole blows over battle frames (the art
// streamed into the member's tiles, the trail and its sounds, the enemies'
// routines, the battle routine at the end).
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/weapon_kit.h"

namespace {

using bkit::Transfer;
using okit::Obj;
using wkit::Dma;

constexpr u32 kScript = 0x200000;
constexpr u32 kTrailScripts = 0x240000;  // one per art kind, 0x100 apart
constexpr u8 kKind = 3;                  // the first hand's art kind
constexpr u8 kWeapon = 0x41;
constexpr u32 kPlaneSentinel = 0x5A5A;

class CloseRange : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    wkit::tables(cart, types);
    types.install();
    Dma::install();
    for (u32 k = 0; k < 22; k++) {
      cart.b(ClsRngAttack_SoundTbl + k, {(u8)(0xA0 + k)});
      cart.l(ClsRngAttack_ScriptTbl + 4 * k, kTrailScripts + 0x100 * k);
      wkit::anim_script(cart, kTrailScripts + 0x100 * k, {4, 4});
    }
    arrange();
  }
  okit::Types types{cart};

  // The battle's state before a blow (each case of a table starts here).
  void arrange() {
    okit::clear_slots(0xAA);
    okit::TurnFlow::reset();
    Dma::queued.clear();
    wkit::attacker(kWeapon, 0, kKind, 7);
    wkit::enemies({0x100, 0x140, 0, 0x1C0});
    wkit::results({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF}, 6);
    wr8(Battle_SecondStrike, 0);
    wr8(Battle_SkillBlows, 0);
    wr8(Battle_DamageFlags, 0);
    wr16(Battle_Routine, 0x000E);
    for (u32 a = Battle_FigureBand - 128; a < Battle_FigureBand + 4 * Battle_FigureBandLongs + 128; a += 2)
      wr16(a, kPlaneSentinel);
  }

  // The weapon object as its creators leave it, in slot 32.
  Obj weapon(u16 type) {
    return Obj(32).type(type).flags(0).script(kScript).owner(wkit::member()).vram(wkit::kVram)
        .tile_high(0x60).timer(0).frame(0).x(0x118).y(0x101);
  }
};

TEST_F(CloseRange, TheArtPlayerStreamsEachFrameIntoTheOwnersTiles) {
  // Per call: the frame loaded (-1 none) and whether the end flag is set.
  struct Case {
    std::vector<u8> durations;
    std::vector<int> loads;
    int end_call;  // the call that sets the end flag (0 none)
  } cases[] = {
      {{1}, {0, 0, 0}, 2},                       // one frame: ends and reloads on call 2
      {{3, 2}, {0, -1, -1, 1, -1, 0}, 6},         // durations in calls
      {{0x80, 0, 2}, {0, 1, 2, -1, 0}, 5},        // 0x80 and 0 last one call each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "durations " << c.durations.size());
    okit::clear_slots(0xAA);
    switch (c.durations.size()) {
      case 1: wkit::art_script(cart, kScript, {c.durations[0]}); break;
      case 2: wkit::art_script(cart, kScript, {c.durations[0], c.durations[1]}); break;
      default: wkit::art_script(cart, kScript, {c.durations[0], c.durations[1], c.durations[2]});
    }
    Obj o = weapon(ObjType_CloseRange1Wpn);
    A4 = o.addr();
    int end_call = 0;
    for (size_t n = 0; n < c.loads.size(); n++) {
      Dma::queued.clear();
      kit::call_routine(F_036BBC);
      if (c.loads[n] < 0) {
        EXPECT_TRUE(Dma::queued.empty()) << "call " << n + 1;
        continue;
      }
      u32 k = (u32)c.loads[n];
      EXPECT_EQ(Dma::queued, (std::vector<Transfer>{{wkit::art_of(k), wkit::kVram, 0x240}}))
          << "call " << n + 1;
      EXPECT_EQ(rd32(o.addr() + BattleObj_Mapping), wkit::record_of(kScript, k) + 4);
      EXPECT_EQ(A3, wkit::member());
      if (end_call == 0 && (o.flags() & 0x04)) end_call = (int)n + 1;
    }
    EXPECT_EQ(end_call, c.end_call);
  }
}

TEST_F(CloseRange, TheMappingPlayerShowsRecordsWithoutArt) {
  wkit::art_script(cart, kScript, {2, 1}, false);
  Obj o = weapon(ObjType_SlasherTrace);
  A4 = o.addr();
  std::vector<u32> mappings;
  for (int n = 0; n < 4; n++) {
    kit::call_routine(F_036C18);
    mappings.push_back(rd32(o.addr() + BattleObj_Mapping));
  }
  u32 r0 = wkit::record_of(kScript, 0), r1 = wkit::record_of(kScript, 1);
  EXPECT_EQ(mappings, (std::vector<u32>{r0, r0, r1, r0}));
  EXPECT_TRUE(o.flags() & 0x04) << "the end of the pass";
  EXPECT_TRUE(Dma::queued.empty());
}

TEST_F(CloseRange, TheHitFlinchesOccupiedEnemiesTheDamageObjectAllFour) {
  Obj(16).type(0x100);
  kit::call_routine(F_036F22);
  EXPECT_EQ(A1, battle_obj_slot(17));
  EXPECT_EQ(Obj(17).type(), ObjType_CloseRangeDamage);
  EXPECT_EQ(Obj(17).flags() & 0x02, 0x02);
  EXPECT_EQ(wkit::enemy_routines(), (std::vector<u16>{5, 5, 0, 5})) << "slot 8 is empty";
  EXPECT_EQ(rd16(fighter_slot(8) + Fighter_Timer), 0);
  EXPECT_EQ(rd16(fighter_slot(9) + Fighter_Timer), 15);
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);

  A4 = battle_obj_slot(17);
  kit::call_routine(F_036C52);
  EXPECT_EQ(Obj(17).type(), ObjType_CloseRangeDamage2);
  EXPECT_EQ(wkit::enemy_routines(), (std::vector<u16>{5, 5, 5, 5}));
  EXPECT_EQ(rd16(fighter_slot(8) + Fighter_Timer), 15);
  EXPECT_EQ(rd16(battle_obj_slot(17) + BattleObj_Countdown), 14) << "its first count";
}

TEST_F(CloseRange, TheDamageChainEndsTheAttackUnlessASkillOrTheFirstHandDrivesIt) {
  struct Case {
    u8 skill, second_strike;
    bool final_step;
  } cases[] = {{0, 0, true}, {0xFF, 0, false}, {0xFF, 3, false}, {0, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << +c.skill << " " << +c.second_strike);
    arrange();
    wr8(Battle_SkillBlows, c.skill);
    wr8(Battle_SecondStrike, c.second_strike);
    Obj(16).type(ObjType_CloseRangeDamage).flags(0x02);
    int changed = 0;
    for (int n = 1; n <= 20 && changed == 0; n++) {
      kit::call_routine(F_036676);
      if (Obj(16).type() != ObjType_CloseRangeDamage2 && n > 1) changed = n;
      if (n == 1) {
        EXPECT_EQ(Obj(16).type(), ObjType_CloseRangeDamage2);
      }
    }
    EXPECT_EQ(changed, 16) << "the sixteenth call";
    EXPECT_EQ(Obj(16).type(), c.final_step ? ObjType_EnemyDamageWait : 0);
    EXPECT_EQ(rd8(Battle_DamageFlags), c.final_step ? 0xFF : 0);
    EXPECT_EQ(wkit::enemy_routines(), c.final_step ? (std::vector<u16>{12, 12, 12, 12})
                                                   : (std::vector<u16>{5, 5, 5, 5}));
    EXPECT_EQ(rd8(Battle_SecondStrike), c.skill ? c.second_strike : 0);
    bool cleared = true;
    for (u32 a = Battle_FigureBand; a < Battle_FigureBand + 768; a += 2) cleared &= rd16(a) == 0;
    EXPECT_EQ(cleared, c.final_step);
    EXPECT_EQ(rd16(Battle_FigureBand - 2), kPlaneSentinel);
    EXPECT_EQ(rd16(Battle_FigureBand + 768), kPlaneSentinel);
  }
}

TEST_F(CloseRange, TheWaitMovesTheBattleRoutineOnWhenTheHitIsApplied) {
  Obj(16).type(ObjType_EnemyDamageWait).flags(0x02);
  wr8(Battle_DamageFlags, 0xFF);
  for (int n = 0; n < 3; n++) kit::call_routine(F_036676);
  EXPECT_EQ(Obj(16).type(), ObjType_EnemyDamageWait);
  EXPECT_EQ(rd16(Battle_Routine), 0x000E);
  wr8(Battle_DamageFlags, 0);
  kit::call_routine(F_036676);
  EXPECT_EQ(Obj(16).type(), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// What a blow did, frame by frame.
struct Blow {
  std::vector<std::pair<int, Transfer>> art;  // (frame, transfer)
  std::vector<std::pair<int, u8>> sounds;     // (frame, sound ID)
  int trail_shown = 0, trail_end = 0, flinch = 0, routine12 = 0, routine16 = 0, weapon_end = 0;
};

Blow play(int frames, int clear_damage_after) {
  Blow b;
  okit::TurnFlow::clear_damage_after(clear_damage_after);
  okit::Frames f;
  f.turn_flow(true);
  bool trail_seen = false;
  f.run(frames, [&](const okit::Frames::Wait& w) {
    for (const Transfer& t : Dma::queued) b.art.push_back({w.frame, t});
    Dma::queued.clear();
    if (u8 s = rd8(Sound_Queue)) b.sounds.push_back({w.frame, s});
    wr8(Sound_Queue, 0);
    u16 trail = rd16(battle_obj_slot(16));
    bool is_trail = (trail & 0x7FFC) == ObjType_ClsRngAttackTrail;
    if (is_trail) trail_seen = true;
    if (is_trail && !(rd8(battle_obj_slot(16) + 2) & 0x02) && !b.trail_shown) b.trail_shown = w.frame;
    if (trail_seen && !is_trail && !b.trail_end) b.trail_end = w.frame;
    std::vector<u16> r = wkit::enemy_routines();
    if (r[0] == 5 && !b.flinch) b.flinch = w.frame;
    if (r == std::vector<u16>{12, 12, 12, 12} && !b.routine12) b.routine12 = w.frame;
    if (rd16(Battle_Routine) == 0x16 && !b.routine16) b.routine16 = w.frame;
    if (rd16(battle_obj_slot(32)) == 0 && !b.weapon_end) b.weapon_end = w.frame;
    return true;
  });
  return b;
}

TEST_F(CloseRange, AOneWeaponBlowPlaysEndToEnd) {
  wkit::art_script(cart, kScript, {8, 8, 8, 8});
  struct Case {
    u8 result;
    std::vector<std::pair<int, u8>> sounds;
    int trail_shown, trail_end;
  } cases[] = {
      {0, {{16, 0xA0 + kKind}}, 16, 24},
      {1, {{16, 0xA0 + kKind}, {19, 0xA0 + kKind}, {23, 0xA0 + kKind}, {27, 0xA0 + kKind}}, 16, 24},
      {0xFF, {{19, 0xB8}}, 0, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "result " << +c.result);
    arrange();
    wkit::results({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, c.result, 0xFF, 0xFF, 0xFF}, 6);
    weapon(ObjType_CloseRange1Wpn);
    Blow b = play(50, 3);
    std::vector<std::pair<int, Transfer>> art;
    for (int k : {0, 1, 2, 3, 0})
      art.push_back({1 + 8 * (int)art.size(), Transfer{wkit::art_of((u32)k), wkit::kVram, 0x240}});
    EXPECT_EQ(b.art, art) << "a frame's art at each frame change, into the member's tiles";
    EXPECT_EQ(b.weapon_end, 33) << "with its script's first pass";
    EXPECT_EQ(b.sounds, c.sounds);
    EXPECT_EQ(b.trail_shown, c.trail_shown);
    EXPECT_EQ(b.trail_end, c.trail_end);
    EXPECT_EQ(b.flinch, 24);
    EXPECT_EQ(b.routine12, 40) << "the damage object's sixteenth call (it starts in frame 25)";
    EXPECT_EQ(b.routine16, 43) << "three frames later the hit is applied";
    EXPECT_EQ(rd16(battle_obj_slot(16)), 0) << "the wait has ended";
  }
}

TEST_F(CloseRange, ATwoWeaponBlowTurnsToTheSecondHandAndHitsTwice) {
  wkit::art_script(cart, kScript, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6});
  wkit::attacker(kWeapon, 0x42, kKind, 7);
  wr8(Battle_SecondStrike, 5);
  weapon(ObjType_CloseRange2Wpns);
  // The flip bit at each frame change, and the trails' art kinds.
  std::vector<std::pair<int, bool>> flips;
  std::vector<u32> trail_scripts;
  int first_chain_end = 0;
  okit::TurnFlow::clear_damage_after(2);
  okit::Frames f;
  f.turn_flow(true);
  f.run(80, [&](const okit::Frames::Wait& w) {
    if (!Dma::queued.empty()) flips.push_back({w.frame, (rd8(battle_obj_slot(32) + 2) & 0x80) != 0});
    Dma::queued.clear();
    for (u32 n = 16; n < 32; n++) {
      u32 s = battle_obj_slot(n);
      if ((rd16(s) & 0x7FFC) == ObjType_ClsRngAttackTrail && rd16(s + BattleObj_Countdown) == 15)
        trail_scripts.push_back(rd32(s + BattleObj_Script));
    }
    if (rd8(Battle_SecondStrike) == 0 && !first_chain_end) first_chain_end = w.frame;
    if (w.frame == 41) {
      EXPECT_EQ(wkit::enemy_routines(), (std::vector<u16>{5, 5, 5, 5}))
          << "the first hand's chain ends without the final step";
    }
    return true;
  });
  ASSERT_GE(flips.size(), 6u);
  for (int k = 0; k < 6; k++)
    EXPECT_EQ(flips[k], (std::pair<int, bool>{1 + 6 * k, k == 5})) << "frame " << k;
  EXPECT_EQ(trail_scripts, (std::vector<u32>{kTrailScripts + 0x100 * kKind, kTrailScripts + 0x100 * 7}))
      << "the second trail takes the second hand's kind";
  EXPECT_EQ(first_chain_end, 40);
  EXPECT_EQ(wkit::enemy_routines(), (std::vector<u16>{12, 12, 12, 12}));
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  EXPECT_EQ(rd16(battle_obj_slot(32)), 0) << "the weapon ended with its pass";
}

// The whole blow from the member's attack: the character's close-range
// attack creates the weapon object at its target (its record of three
// scripts; a first-hand weapon of type 3 takes the first), and the object
// plays the blow to the battle routine's change.
TEST_F(CloseRange, TheMembersAttackCreatesTheBlowThatEndsTheTurn) {
  constexpr u32 kRecord = 0x008BAA;  // the first character's three scripts
  cart.l(kRecord, kScript).l(kRecord + 4, 0x201000).l(kRecord + 8, 0x202000);
  cart.b(ItemData + ItemData_Size * (kWeapon - 1) + Item_Type, {3});
  wkit::art_script(cart, kScript, {8, 8, 8, 8});
  wr16(Battle_Target, 7);
  wr16(wkit::member() + Fighter_Routine, 6);
  A4 = wkit::member();
  kit::call_routine(F_008B9A);  // CharAttack_Dada
  Obj w(32);
  ASSERT_EQ(w.type(), ObjType_CloseRange1Wpn);
  EXPECT_EQ(rd32(w.addr() + BattleObj_Script), kScript);
  EXPECT_EQ(rd16(w.addr() + BattleObj_X), 0x140 + 18) << "at the target";
  EXPECT_EQ(rd16(wkit::member() + Fighter_Routine), 4);

  wkit::results({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF}, 7);
  Blow b = play(50, 1);
  EXPECT_EQ(b.art.size(), 5u);
  EXPECT_EQ(b.sounds, (std::vector<std::pair<int, u8>>{{16, 0xA0 + kKind}}));
  EXPECT_EQ(b.trail_shown, 16);
  EXPECT_EQ(b.flinch, 24);
  EXPECT_EQ(b.routine12, 40);
  EXPECT_EQ(b.routine16, 41);
}

}  // namespace
