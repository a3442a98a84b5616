// The Vaviduv's blade attack: the body map loader, the conductor with its
// two pieces and the path blade played together through the phase bits,
// and the spiral blade's flight and sweep over the party.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank64/bank64_attack_kit.h"

namespace {

using b64kit::Frame;
using bodykit::seen;
using okit::Obj;

constexpr u16 kConductor = 100, kPiece2 = 104, kPiece3 = 108, kPathBlade = 112, kSpiral = 116;

struct BodyDraw {
  int frame;
  u32 map;
};
std::vector<BodyDraw> drawn;
u32 draw_body() {
  drawn.push_back({bodykit::seen.frame, A0});
  return RTS();
}

class SpiralBlade : public b64kit::Bank64AttackTest {
 protected:
  void SetUp() override {
    Bank64AttackTest::SetUp();
    drawn.clear();
    types.game(kConductor, 0x014932)
        .game(kPiece2, 0x014A24)
        .game(kPiece3, 0x014AAA)
        .game(kPathBlade, 0x0147DC)
        .game(kSpiral, 0x01457E);
    install();
    for (u32 t = 0; t < 10; t++) {
      cart.w(VaviduvBlade_PathX + 2 * t, (u16)(10 * t));
      cart.w(VaviduvBlade_PathY + 2 * t, (u16)(0xA0 + t));
      cart.l(VaviduvBlade_PathMappings + 4 * t, 0x2E1000 + t);
    }
    for (u32 i = 0; i < 4; i++) {
      cart.l(SpiralBlade_OutMappings + 4 * i, 0x2E2000 + i);
      cart.l(SpiralBlade_SweepMappings + 4 * i, 0x2E3000 + i);
    }
  }
  okit::Obj object(u32 n, u16 type) {
    return Obj(n).type(type).flags(0).owner(fighter_slot(bodykit::kOwner)).link(
        fighter_slot(bodykit::kTarget));
  }
};

// ---- the body map loader ---------------------------------------------------------------------

u32 unpack_numbered_map() {
  drawn.push_back({0, A0});
  for (u32 k = 0; k < 110; k++) wr16(Battle_UnpackBuf + 2 * k, (u16)(0x100 + k));
  return RTS();
}

TEST_F(SpiralBlade, TheBodyMapStandsCentredOnTheOwnerOnTheFloorLine) {
  m68k_set_double(0x0254D6, &unpack_numbered_map);
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0);
  object(40, kConductor);
  A0 = Vaviduv_BodyPose2;
  A4 = Obj(40).addr();
  kit::call_routine(F_0149F4);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].map, Vaviduv_BodyPose2);
  // Owner X 0x120: columns 15-24; standing on 0xF8: rows 4-14.
  for (u32 r = 3; r <= 15; r++)
    for (u32 c = 14; c <= 25; c++) {
      bool inside = r >= 4 && r <= 14 && c >= 15 && c <= 24;
      u16 want = inside ? (u16)(0x100 + 10 * (r - 4) + (c - 15)) : 0;
      EXPECT_EQ(rd16(PlaneABuf + 128 * r + 2 * c), want) << "row " << r << " column " << c;
    }
}

// ---- the conductor, its pieces and the path blade ----------------------------------------------

struct SetFrame {
  int frame;
  bool piece3_hidden, piece2_hidden, blade_hidden;
  u16 piece2_x, piece2_y, blade_x, blade_y;
  u32 blade_mapping;
  u16 target_routine;
};

TEST_F(SpiralBlade, TheConductorsPhaseBitsRunTheSetToThePathBladesStrikeAndEnd) {
  m68k_set_double(0x0149F4, &draw_body);
  wr8(Battle_AttackPhase, 0xFF);  // left over: the conductor clears it
  wr8(Battle_HitShown, 0x02);
  object(40, kConductor);
  object(41, kPiece3);
  object(42, kPiece2);
  object(43, kPathBlade);
  std::vector<SetFrame> set;
  std::vector<Frame> log = play(40, 200, [&](int f) {
    auto a = [](u32 n, u32 off) { return rd16(Obj(n).addr() + off); };
    auto hid = [](u32 n) { return (Obj(n).flags() >> BattleObjFlag_Hidden & 1) != 0; };
    set.push_back({f, hid(41), hid(42), hid(43), a(42, BattleObj_X), a(42, BattleObj_Y),
                   a(43, BattleObj_X), a(43, BattleObj_Y), rd32(Obj(43).addr() + BattleObj_Mapping),
                   rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine)});
  });
  const u16 ox = bodykit::kOwnerX;
  ASSERT_EQ(log.back().type, 0);
  EXPECT_EQ(rd8(Battle_HitShown), 0);
  // The conductor: poses in frames 1, 5 and 15, the rest pose at its end.
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].frame, 1);
  EXPECT_EQ(drawn[0].map, Vaviduv_BodyPose1);
  EXPECT_EQ(drawn[1].frame, 5);
  EXPECT_EQ(drawn[1].map, Vaviduv_BodyPose2);
  EXPECT_EQ(drawn[2].frame, 15);
  EXPECT_EQ(drawn[2].map, Vaviduv_BodyPose3);
  EXPECT_EQ(drawn[3].frame, log.back().frame);
  EXPECT_EQ(drawn[3].map, Vaviduv_BodyRest);
  EXPECT_EQ(log[0].sound, 0xD5);
  EXPECT_EQ(log[0].x, ox - 20);
  EXPECT_EQ(log[0].y, 0xAC);
  EXPECT_TRUE(log[13].hidden);
  EXPECT_FALSE(log[14].hidden);
  EXPECT_EQ(log[14].mapping, VaviduvAtk_Mapping);
  // The third piece: shown from frame 5 to frame 14 (each bit taken).
  for (const SetFrame& s : set) {
    if (s.frame > 40) break;
    EXPECT_EQ(s.piece3_hidden, s.frame < 5 || s.frame >= 15) << s.frame;
  }
  EXPECT_EQ(log[4].phase & 0x08, 0);
  EXPECT_EQ(log[14].phase & 0x10, 0);
  EXPECT_EQ(log[14].phase & 0x02, 0x02);
  // The second piece: shown from frame 15, moved once on its fifth call.
  EXPECT_TRUE(set[13].piece2_hidden);
  EXPECT_FALSE(set[14].piece2_hidden);
  EXPECT_EQ(set[17].piece2_y, 0x9D);
  EXPECT_EQ(set[17].piece2_x, ox + 12);
  EXPECT_EQ(set[18].piece2_y, 0x97);
  EXPECT_EQ(set[18].piece2_x, ox + 8);
  EXPECT_EQ(set[30].piece2_x, ox + 8);
  // The path blade: ten path frames from frame 15, hidden and striking in
  // the eleventh, with the hit result.
  EXPECT_TRUE(set[13].blade_hidden);
  for (int t = 0; t < 10; t++) {
    const SetFrame& s = set[14 + t];
    EXPECT_FALSE(s.blade_hidden) << t;
    EXPECT_EQ(s.blade_x, ox - 10 * t) << t;
    EXPECT_EQ(s.blade_y, 0xA0 + t) << t;
    EXPECT_EQ(s.blade_mapping, 0x2E1000u + t) << t;
  }
  EXPECT_EQ(log[14].sound, 0xB7);
  EXPECT_TRUE(set[24].blade_hidden);
  EXPECT_EQ(seen.hit_results, std::vector<int>{25});
  EXPECT_EQ(set[23].target_routine, 1);
  EXPECT_EQ(set[24].target_routine, 5);
  // The reaction's 12 frames, the damage step, the engine's 3 frames: the
  // blade ends with bit 2 in frame 40 and the others follow in frame 41.
  int handed = 0;
  for (const SetFrame& s : set)
    if (!handed && s.target_routine == 12) handed = s.frame;
  EXPECT_EQ(handed, 37);
  EXPECT_EQ(Obj(43).type(), 0);
  EXPECT_EQ(log.back().frame, 41);
  EXPECT_EQ(Obj(41).type(), 0);
  EXPECT_EQ(Obj(42).type(), 0);
  EXPECT_EQ(log.back().phase & 0x06, 0x06) << "bits 1 and 2 stay set";
  EXPECT_FALSE(held());
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

// ---- the spiral blade ---------------------------------------------------------------------------

struct Member {
  u16 cls;
  u8 status;
  u16 leftover;  // countdown an earlier attack left in the slot
};

TEST_F(SpiralBlade, TheSpiralBladeFliesOffLeftSweepsBackAndStrikesItsTableInOrder) {
  cart.words(SpiralBlade_OutStepY, {1, 1, 1, 1}).words(SpiralBlade_OutStepX, {0, 0, 0, 0});
  cart.words(SpiralBlade_SweepStepY, {0, 0, 0, 0}).words(SpiralBlade_SweepStepX, {0, 0, 0, 0});
  cart.words(SpiralBlade_StrikeX, {150, 200, 250, 300, 350});
  for (u32 s = 1; s <= 5; s++) cart.w(SpiralBlade_StrikeSlots + 2 * (s - 1), (u16)(fighter_slot(s) & 0xFFFF));
  // Slot 2 is empty with a countdown left in it; slots 3 and 4 are down.
  const Member members[5] = {{1, 0x00, 0}, {0, 0x00, 5}, {3, 0x04, 0}, {4, 0x40, 0}, {5, 0x01, 0}};
  for (u32 s = 1; s <= 5; s++) {
    const Member& m = members[s - 1];
    bkit::party_fighter(s, s).cls(m.cls).routine(1).timer(m.leftover);
    bkit::Stats::character(s).status(m.status);
  }
  wr8(Battle_AttackPhase, 0x02);
  object(40, kSpiral);
  struct Routines {
    u16 r[5];
  };
  std::vector<Routines> rs;
  std::vector<Frame> log = play(40, 300, [&](int) {
    Routines x;
    for (u32 s = 1; s <= 5; s++) x.r[s - 1] = rd16(fighter_slot(s) + Fighter_Routine);
    rs.push_back(x);
  });
  ASSERT_EQ(log.back().type, 0) << "an empty slot's leftover countdown does not hold the sweep";
  // Out: 16 pixels a frame, 24 more every fourth; below X 112 in call 8,
  // the only hidden call; five more calls in place, then the sweep.
  const u16 ox = bodykit::kOwnerX - 32;
  const u16 xs[8] = {240, 224, 208, 192, 152, 136, 120, 104};
  EXPECT_EQ(sounds(log, 0xB7), std::vector<int>{1});
  for (int c = 1; c <= 7; c++) {
    EXPECT_EQ(log[c - 1].x, xs[c - 1] + (ox - 256)) << c;
    EXPECT_EQ(log[c - 1].y, 0xB0 + c) << c;
    EXPECT_FALSE(log[c - 1].hidden) << c;
  }
  EXPECT_TRUE(log[7].hidden);
  EXPECT_EQ(log[7].y, log[6].y);
  for (int c = 9; c <= 13; c++) {
    EXPECT_FALSE(log[c - 1].hidden) << c;
    EXPECT_EQ(log[c - 1].x, log[7].x) << c;
    EXPECT_EQ(log[c - 1].state, c == 13 ? 4 : 0) << c;
  }
  EXPECT_EQ(log[13].x, 0x70 + 16);
  EXPECT_EQ(log[13].y, 0x110);
  // The sweep strikes slot 1, uses up slot 2's entry without touching it,
  // leaves the down members' routines, clears their countdowns and
  // strikes slot 5: one entry a frame at most, in table order.
  std::vector<int> struck;
  for (u32 s : {1u, 5u}) {
    int f = 0;
    for (size_t i = 0; i < rs.size(); i++)
      if (!f && rs[i].r[s - 1] == 5) f = (int)i + 1;
    struck.push_back(f);
  }
  EXPECT_GT(struck[0], 14);
  EXPECT_GT(struck[1], struck[0] + 3);
  EXPECT_EQ(sounds(log, 0xBA).size(), 2u);
  EXPECT_EQ(rd8(Obj(40).addr() + BattleObj_ListFrame), 5);
  // Past X 447, once the struck members' reactions are over, every party
  // slot gets the damage step, the empty one included.
  int handed = first(log, [](const Frame& l) { return l.state == 8; });
  ASSERT_GT(handed, 0);
  EXPECT_GE((s16)log[handed - 2].x, 447);
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rs[handed - 1].r[s - 1], 12) << s;
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Timer), 5);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Timer), 0);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 12);
  EXPECT_EQ(log[handed - 1].x, log[handed - 2].x) << "no move on the frame of the hand-over";
  EXPECT_EQ(log.back().phase & 0x04, 0x04);
  EXPECT_EQ(log.back().frame, handed + 3);
}

TEST_F(SpiralBlade, TheSweepKeepsGoingPastTheEndWhileAMembersReactionRuns) {
  cart.words(SpiralBlade_StrikeX, {0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF});
  for (u32 s = 1; s <= 5; s++) bkit::party_fighter(s, s).routine(1).timer(0);
  bkit::party_fighter(4, 4).timer(0x7FFF);  // a long reaction
  wr8(Battle_AttackPhase, 0x02);
  object(40, kSpiral);
  std::vector<Frame> log = play(40, 120);
  EXPECT_EQ(log.back().state, 4);
  EXPECT_GT((s16)log.back().x, 600) << "the blade moves on right past X 447";
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 1);
}

}  // namespace
