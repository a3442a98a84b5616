// The technique caster's strike on one fighter played with its falling
// hit as the blow's child: five hidden frames, the two pieces blanked,
// the list, the phase raised with the child; the fall from line 0x20, the
// reaction at the child's second list frame, the phase brought back by
// the child's end; the hand-over, the closing frames and the body drawn
// back. Then the strike's stand-still while the phase is raised, and the
// falling hit alone.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_attack_kit.h"

namespace {

using b800::seen;
using okit::Obj;

constexpr u16 kStrike = 884;
constexpr u32 kTarget = fighter_slot(bodykit::kTarget);

class Bank800SingleStrike : public b800::Bank800AttackTest {
 protected:
  void SetUp() override {
    Bank800AttackTest::SetUp();
    types.game(kStrike, 0x023544).game(ObjType_PartyBurst880, 0x023498);
    install();
    bodykit::per_frame_list(cart, CasterStrike_List, {2, 2, 2});
    bodykit::shared_list(cart, FallingHit_List, 2, 3);
    strip(0x8123);
  }
  static void strip(u16 cell) {
    for (u32 r = 15; r <= 20; r++)
      for (u32 c = 0; c < 40; c++) wr16(plane_cell(PlaneABuf, c, r), cell);
  }
  // The priority bits of the panels' strip: 1 all set, 0 all clear, -1 mixed.
  static int strip_priority() {
    int set = 0;
    for (u32 r = 15; r <= 20; r++)
      for (u32 c = 0; c < 40; c++) set += rd16(plane_cell(PlaneABuf, c, r)) >> 15;
    return set == 240 ? 1 : set == 0 ? 0 : -1;
  }
  static u16 target_routine() { return rd16(kTarget + Fighter_Routine); }
};

// Frame by frame: hidden frames 1-4; at 5 shown, pieces 1 then 0 of its
// records blanked, sound 0xD5; its three-frame list (two calls a frame)
// ends at 11: the panels behind the sprites, phase 0xFF, the falling hit
// in slot 41 (placed on the strike, sound 0xC3), which runs after it in
// the same frame and falls 0x60, 0xA0, 0xE0 in frames 11-13; its list
// from 14 strikes at its second frame (16) and ends at 20 (phase 0). The
// target's 14 frames run out at 30: routine 12; the engine clears the
// damage byte at 33; four closing frames: the end at 36.
TEST_F(Bank800SingleStrike, PlaysWithItsFallingHitToTheHandOver) {
  attack(kStrike);
  std::vector<u16> falls;
  int phase_raised = 0, phase_back = 0, reacted = 0, handed = 0, strip_behind = 0;
  auto log = play(80, 0, [&](int f) {
    u32 c = Obj(41).addr();
    if (f >= 11 && f <= 13) falls.push_back(rd16(c + BattleObj_Y));
    if (!phase_raised && rd8(Battle_AttackPhase) == 0xFF) phase_raised = f;
    if (phase_raised && !phase_back && rd8(Battle_AttackPhase) == 0) phase_back = f;
    if (!reacted && target_routine() == Fighter_RoutineHitReaction) {
      reacted = f;
      EXPECT_EQ(rd16(kTarget + Fighter_Timer), 14);
      EXPECT_EQ(rd16(c + BattleObj_X), bodykit::kOwnerX) << "the fall keeps the creator's X";
      EXPECT_EQ(rd32(c + BattleObj_Link), kTarget);
      EXPECT_EQ(rd8(c + BattleObj_TileHigh), 0x40);
    }
    if (!handed && target_routine() == Fighter_RoutineTakeHit) handed = f;
    if (!strip_behind && strip_priority() == 0) strip_behind = f;
    if (f >= 11 && f < 36) {
      EXPECT_EQ(strip_priority(), 0) << "frame " << f << ": the panels stay behind";
    }
  });
  ASSERT_EQ(seen.pieces.size(), 2u);
  EXPECT_EQ(seen.pieces[0].frame, 5);
  EXPECT_EQ(seen.pieces[0].a, CasterStrike_Pieces);
  EXPECT_EQ(seen.pieces[0].d1, 1u) << "record 1 first";
  EXPECT_EQ(seen.pieces[1].a, CasterStrike_Pieces);
  EXPECT_EQ(seen.pieces[1].d1, 0u);
  EXPECT_EQ(akit::sound_frames(log, 0xD5), std::vector<int>{5});
  EXPECT_EQ(akit::sound_frames(log, 0xC3), std::vector<int>{11});
  EXPECT_EQ(falls, (std::vector<u16>{0x60, 0xA0, 0xE0}));
  EXPECT_EQ(strip_behind, 11);
  EXPECT_EQ(phase_raised, 11);
  EXPECT_EQ(phase_back, 20);
  EXPECT_EQ(reacted, 16);
  EXPECT_EQ(handed, 30);
  EXPECT_EQ((int)log.size(), 36);
  ASSERT_EQ(seen.drawn.size(), 1u);
  EXPECT_EQ(seen.drawn[0].frame, 36);
  EXPECT_EQ(seen.drawn[0].a, TechCaster_BodyMap);
  EXPECT_EQ(seen.drawn[0].d1, 10u);
  EXPECT_EQ(seen.drawn[0].d2, 10u);
  EXPECT_EQ(strip_priority(), 1) << "the panels in front again";
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_EQ(rd16(Obj(41).addr()), 0) << "the falling hit freed itself";
}

// The phase byte is tested first in every frame of step 4: raised again
// while the engine shows the damage or during the closing count, it holds
// the strike for as long; the end comes that many frames later.
TEST_F(Bank800SingleStrike, StandsStillWhileThePhaseIsRaised) {
  struct Case {
    const char* when;
    int from, frames;
  } cases[] = {{"none", 0, 0}, {"damage shown", 32, 5}, {"closing", 34, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    reset_play();
    strip(0x8123);
    attack(kStrike);
    auto log = play(120, 0, [&](int f) {
      if (c.frames && f == c.from) wr8(Battle_AttackPhase, 1);
      if (c.frames && f == c.from + c.frames) wr8(Battle_AttackPhase, 0);
    });
    EXPECT_EQ((int)log.size(), 36 + c.frames);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  }
}

// The falling hit alone (placed by a creator): the reaction starts once,
// in the first frame its list shows frame 1, however long that frame
// lasts; each ending adds 1 to the phase.
TEST_F(Bank800SingleStrike, FallingHitStrikesOnceAndCountsThePhaseUp) {
  struct Case {
    u8 delay, phase;
  } cases[] = {{1, 0xFF}, {4, 0xFF}, {4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    reset_play();
    bodykit::shared_list(cart, FallingHit_List, c.delay, 3);
    Obj(40).type(ObjType_PartyBurst880).flags(0x02).loops(0).x(0x0140).vram(0x4000)
        .owner(fighter_slot(bodykit::kOwner)).link(kTarget);
    wr8(Battle_AttackPhase, c.phase);
    int reactions = 0;
    auto log = play(60, 0, [&](int) {
      if (target_routine() == Fighter_RoutineHitReaction) {
        reactions++;
        wr16(kTarget + Fighter_Routine, 1);  // the reaction taken over by the fighter
      }
      if (rd16(Obj(40).addr())) {
        EXPECT_EQ(rd16(Obj(40).addr() + BattleObj_X), 0x0140);
      }
    });
    EXPECT_EQ(reactions, 1);
    EXPECT_EQ(rd8(Battle_AttackPhase), (u8)(c.phase + 1));
    // 3 frames of fall, then 3 list frames of `delay` calls each.
    EXPECT_EQ((int)log.size(), 3 + 3 * c.delay + 1);
    EXPECT_EQ(akit::sound_frames(log, 0xC3), std::vector<int>{1});
  }
}

}  // namespace
