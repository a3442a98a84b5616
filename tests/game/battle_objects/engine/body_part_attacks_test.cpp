// The body-part attack objects played to their end: the body tiles they
// send by DMA, when the effect shows, the target's reaction and the hand
// over of the hit with the wait for the battle engine.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/battle_objects/attack_kit.h"

namespace {

using akit::FrameLog;
using bkit::Fighter;
using okit::Obj;
using okit::TurnFlow;
using Sends = std::vector<std::pair<int, u32>>;

constexpr u32 kArt = 0x2A0000;
constexpr u32 kObjA = 0x0374EA, kObjB = 0x037704;
constexpr u16 kTypeA = 0x00E0, kTypeB = 0x00E4;
constexpr u32 kTarget = 2, kOwner = 7;

class BodyPartAttacks : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    akit::step_table(cart, BodyPartA_StepTbl,
                     {0x037530, 0x03754C, 0x037560, 0x037574, 0x0375D0, 0x03761E, 0x037634,
                      0x03764A, 0x03766E, 0x037684, 0x037696, 0x0376A8});
    // Object B's table: its twelve steps between steps of object A's.
    akit::step_table(cart, BodyPartB_StepTbl,
                     {0x037530, 0x03754C, 0x037560, 0x03775C, 0x0377A6, 0x0377BC, 0x0377D2,
                      0x0377F6, 0x037812, 0x037826, 0x037842, 0x037856, 0x037872, 0x037886,
                      0x0378A2, 0x03766E, 0x037696, 0x0376A8});
    akit::sound_objects(cart, types);
    types.game(kTypeA, kObjA).game(kTypeB, kObjB);
    TurnFlow::use_fighters(cart, types);
    types.install();
    stage();
  }
  okit::Types types{cart};

  // The battle as the enemy's attack finds it.
  static void stage() {
    TurnFlow::reset();
    okit::clear_slots(0xAA);
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0);
    bkit::party_fighter(kTarget, 1).routine(1).timer(0);
    bkit::enemy_fighter(kOwner)
        .routine(3)
        .x(0x120)
        .w(Fighter_Vram, 0x4000)
        .w(Fighter_KindVram, 0x9000)
        .l(Fighter_KindArt, kArt)
        .w(Fighter_Palette, 0x0040);
    wr16(Battle_Target, kTarget);
    wr16(Battle_Routine, 0x0010);
    wr8(Battle_DamageFlags, 0);
    TurnFlow::clear_damage_after(3);
    for (u32 a = Palette_Buf; a < Palette_Buf + 128; a++) wr8(a, 0);
  }

  // The attack object in slot 40 as the enemy's attack routine leaves it.
  static void attack(u16 type) {
    Obj(40).type(type).link(fighter_slot(kTarget)).owner(fighter_slot(kOwner)).flags(0);
  }
  // Plays until the object has ended, noting the frames its hidden and flip
  // flags changed on and when the target's routine changed.
  struct Play {
    std::vector<FrameLog> log;
    std::vector<std::pair<int, bool>> hidden, flip;
    std::vector<std::pair<int, u16>> target;
    int ended = 0;
  };
  Play play(int limit = 120) {
    Play p;
    bool hid = false, fl = false;
    u16 routine = rd16(fighter_slot(kTarget) + Fighter_Routine);
    p.log = akit::play(
        limit, [] { return Obj(40).type() == 0; },
        [&](int f) {
          u8 flags = Obj(40).flags();
          if (((flags >> 1) & 1) != hid) p.hidden.push_back({f, hid = !hid});
          if (((flags >> 7) & 1) != fl) p.flip.push_back({f, fl = !fl});
          u16 r = rd16(fighter_slot(kTarget) + Fighter_Routine);
          if (r != routine) p.target.push_back({f, routine = r});
          if (Obj(40).type() == 0) p.ended = f;
        });
    return p;
  }
};

TEST_F(BodyPartAttacks, ObjectAPlaysToItsEnd) {
  wr8(Battle_TargetResults + kTarget - 1, 0x00);
  attack(kTypeA);
  Play p = play();
  EXPECT_EQ(p.ended, 55);
  EXPECT_EQ(akit::tile_sends(p.log, kArt),
            (Sends{{1, 36}, {5, 39}, {9, 42}, {13, 45}, {43, 42}, {47, 39}, {51, 36}, {55, 48}}))
      << "set-up; frames 4, 8, 12 of the count; after the engine's wait 4, 8, 12 more";
  for (const FrameLog& l : p.log)
    for (const bkit::Transfer& t : l.dma) {
      EXPECT_EQ(t.dest, 0x4280u) << "body tiles 20-22";
      EXPECT_EQ(t.words, 0x30u);
    }
  EXPECT_EQ(p.hidden, (std::vector<std::pair<int, bool>>{{1, true}, {21, false}, {40, true}}));
  EXPECT_EQ(p.target, (std::vector<std::pair<int, u16>>{{27, 5}, {40, 12}}));
  EXPECT_EQ(akit::sound_frames(p.log, 0xD6), std::vector<int>{5});
  EXPECT_EQ(akit::sound_frames(p.log, 0xB6), std::vector<int>{21});
  EXPECT_EQ(TurnFlow::damage.cleared, 1);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  // The effect in the owner's palette line 2, placed on the owner.
  EXPECT_EQ(rd16(Palette_Buf + 0x40 + 20), 0x06CE);
  EXPECT_EQ(rd16(Palette_Buf + 0x40 + 22), 0x026C);
  EXPECT_EQ(rd16(Palette_Buf + 0x40 + 24), 0x002A);
  u32 o = battle_obj_slot(40);
  EXPECT_EQ(rd16(o + BattleObj_X), 0x120);
  EXPECT_EQ(rd16(o + BattleObj_Y), 0xD8);
  EXPECT_EQ(rd16(o + BattleObj_Vram), 0x9000);
  EXPECT_EQ(rd8(o + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(rd32(o + BattleObj_Mapping), BodyPartA_Mapping4);
}

TEST_F(BodyPartAttacks, ObjectAsHitSoundFollowsTheResult) {
  struct Case {
    u8 result;
    std::vector<int> ba;
  } cases[] = {{0x80, {}}, {0x00, {27}}, {0x01, {31, 35, 39}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "result 0x" << std::hex << +c.result);
    stage();
    wr8(Battle_TargetResults + kTarget - 1, c.result);
    attack(kTypeA);
    Play p = play();
    EXPECT_EQ(akit::sound_frames(p.log, 0xBA), c.ba);
    EXPECT_EQ(p.ended, 55);
  }
}

TEST_F(BodyPartAttacks, TheWaitHoldsUntilTheEngineHasAppliedTheHit) {
  TurnFlow::clear_damage_after(20);
  attack(kTypeA);
  Play p = play();
  // Handed over on frame 40, cleared on the 20th frame it is seen set.
  EXPECT_EQ(p.ended, 40 + 20 + 12);
  EXPECT_EQ(akit::tile_sends(p.log, kArt).at(4), (std::pair<int, u32>{60, 42}));
}

TEST_F(BodyPartAttacks, ObjectBFlipsItsEffectAndHoldsTheTargetLonger) {
  attack(kTypeB);
  Play p = play();
  EXPECT_EQ(p.ended, 64 + 3 + 12);
  EXPECT_EQ(p.hidden, (std::vector<std::pair<int, bool>>{{1, true}, {21, false}, {64, true}}));
  EXPECT_EQ(p.flip, (std::vector<std::pair<int, bool>>{{30, true},
                                                       {35, false},
                                                       {38, true},
                                                       {41, false},
                                                       {46, true},
                                                       {51, false},
                                                       {55, true},
                                                       {59, false}}));
  EXPECT_EQ(p.target, (std::vector<std::pair<int, u16>>{{30, 5}, {64, 12}}));
  EXPECT_EQ(akit::tile_sends(p.log, kArt),
            (Sends{{1, 36}, {5, 39}, {9, 42}, {13, 45}, {67, 42}, {75, 36}, {79, 48}}));
  // Sound 0xC6 every fourth frame over 40 frames from the effect on.
  std::vector<int> c6 = akit::sound_frames(p.log, 0xC6);
  ASSERT_FALSE(c6.empty());
  EXPECT_EQ(c6.size(), 9u);
  EXPECT_EQ(c6[1] - c6[0], 4);
  EXPECT_EQ(rd16(Palette_Buf + 0x40 + 22), 0x006E);
  EXPECT_EQ(rd16(Palette_Buf + 0x40 + 24), 0x002C);
  EXPECT_EQ(rd8(battle_obj_slot(40) + 4), 0) << "placed on the owner, which clears + 4";
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

TEST_F(BodyPartAttacks, TheSecondEntryRequestsItsSoundAndStepsWithoutSetUp) {
  attack(kTypeB);
  akit::play(
      6, [] { return false; }, [](int) {});
  u16 counter = rd16(battle_obj_slot(40) + BattleObj_Countdown);
  for (int i = 0; i < 2; i++) {
    wr8(Sound_Queue, 0);
    A4 = battle_obj_slot(40);
    A3 = 0x00C0FFEE;
    kit::call_routine(F_037720);
    EXPECT_EQ(rd8(Sound_Queue), 0xD6);
    EXPECT_EQ(A3, 0x00C0FFEEu) << "A3 as the caller left it";
  }
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Countdown), counter + 2);
}

}  // namespace
