// Bank 2072's green glow: palette line 1's colours 2-9 turn green in three
// eight-frame steps, three pairs of sparks with their own scripts rise
// while the enemy body stands behind the sprites, markers come over the
// members standing, the glow goes back to Palette_Target, and the skill is
// handed to the turn flow, the object ending once the flow answers.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_skill_kit.h"

namespace {

using b2072skill::kOwnerTiles;
using b2072skill::kOwnerX;
using b2072skill::kPlaceX;
using b2072skill::kSlot;
using okit::Obj;

constexpr u32 kLine1 = Palette_Buf + 0x20;
constexpr u32 kLine1Target = Palette_Target + 0x20;
constexpr u32 kSparkScript[3] = {0x00250100, 0x00250200, 0x00250300};
// Colours 2-9 of line 1 as shown and as the target: greens 0, 2, 0xC, 0xE
// and others with red and blue.
constexpr u16 kGlow[8] = {0x0000, 0x0020, 0x00C0, 0x00E0, 0x0A02, 0x0E4E, 0x0060, 0x0C8A};

class B2072GlowSkill : public b2072skill::AttackTest {
 protected:
  void SetUp() override {
    AttackTest::SetUp();
    cart.longs(GlowSkill_SparkScripts, {kSparkScript[0], kSparkScript[1], kSparkScript[2]});
  }
  void prepare_glow() {
    prepare();
    for (u32 k = 0; k < 16; k++) {
      wr16(kLine1 + 2 * k, 0x0222);
      wr16(kLine1Target + 2 * k, 0x0222);
    }
    for (u32 k = 0; k < 8; k++) {
      wr16(kLine1 + 4 + 2 * k, kGlow[k]);
      wr16(kLine1Target + 4 + 2 * k, kGlow[k]);
    }
    // The body's cells of plane A, in front of the sprites.
    wr16(plane_cell(PlaneABuf, 0, 15), 0x8555);
    wr16(plane_cell(PlaneABuf, 39, 20), 0x8555);
    start(F_02E2DE);
  }
  // Colours 2-9 of line 1 with each green component `steps` steps up (at
  // most 0xE).
  static std::vector<u16> glow(int steps) {
    std::vector<u16> out;
    for (u16 c : kGlow) {
      u16 g = (u16)((c >> 4 & 0xE) + 2 * steps);
      if (g > 0xE) g = 0xE;
      out.push_back((u16)((c & ~0x00E0) | g << 4));
    }
    return out;
  }
  static std::vector<u16> shown_glow() {
    std::vector<u16> out;
    for (u32 k = 0; k < 8; k++) out.push_back(rd16(kLine1 + 4 + 2 * k));
    return out;
  }
};

// The glow rises on frames 8, 16 and 24, one green step each (a green of
// 0xC reaches 0xE and stays), and the third leads on; after the sparks
// and markers it goes back on frames 8, 16 and 24 of its state, to the
// target, touching nothing but the greens of colours 2-9.
TEST_F(B2072GlowSkill, GlowUpAndBack) {
  prepare_glow();
  EXPECT_EQ(run(), 0xCD);
  EXPECT_TRUE(hidden());
  EXPECT_EQ(rd16(obj() + BattleObj_Vram), kOwnerTiles + 0x0F00);
  std::vector<int> rises;
  for (int f = 2; state() == 0 && f < 40; f++) {
    std::vector<u16> before = shown_glow();
    run();
    if (shown_glow() != before) rises.push_back(f);
  }
  EXPECT_EQ(rises, (std::vector<int>{8, 16, 24}));
  EXPECT_EQ(shown_glow(), glow(3));
  EXPECT_EQ(state(), 4);

  // Through the sparks and the markers.
  for (int f = 0; f < 36; f++) run();
  for (u32 a : objects_of(ObjType_Shot684)) wr16(a, 0);
  run();
  EXPECT_EQ(state(), 8);
  run();
  for (u32 a : objects_of(ObjType_PhaseChild)) wr16(a, 0);
  run();
  ASSERT_EQ(state(), 12);
  std::vector<std::vector<u16>> back;
  for (int f = 1; state() == 12 && f < 40; f++) {
    run();
    if (f % 8 == 0) back.push_back(shown_glow());
    if (f % 8 != 0 && f > 8 && f < 24) {
      EXPECT_EQ(shown_glow(), back.back()) << f;
    }
  }
  ASSERT_EQ(back.size(), 3u);
  // A green raised from 0xC comes back on the first step; the others one
  // step a time.
  std::vector<u16> first = glow(2);
  first[2] = 0x00C0;
  first[3] = 0x00E0;
  EXPECT_EQ(back[0], first);
  EXPECT_EQ(back[2], glow(0));
  EXPECT_EQ(state(), 16);
  for (u32 k : {0u, 1u, 10u, 15u}) EXPECT_EQ(rd16(kLine1 + 2 * k), 0x0222) << k;
}

// The sparks: a pair on frames 12, 24 and 36 of state 4, each with the
// next script of the table and sound 0xD3, the first 23 pixels left, the
// second 23 right and mirrored, both 59 above, tiles 0x08A0 on; the body
// goes behind the sprites with the first pair; the state waits for the
// last pair's second spark.
TEST_F(B2072GlowSkill, SparkPairs) {
  prepare_glow();
  run();  // the first run sets the object up
  run_while(0);
  ASSERT_EQ(state(), 4);
  std::vector<int> pair_frames;
  std::vector<u32> scripts;
  for (int f = 1; f <= 36; f++) {
    size_t had = objects_of(ObjType_Shot684).size();
    u8 sound = run();
    if (f < 12) {
      EXPECT_TRUE(body_in_front()) << f;
    }
    if (objects_of(ObjType_Shot684).size() == had) {
      EXPECT_EQ(sound, 0) << f;
      continue;
    }
    EXPECT_EQ(sound, 0xD3);
    EXPECT_EQ(objects_of(ObjType_Shot684).size(), had + 2);
    pair_frames.push_back(f);
    scripts.push_back(rd32(Battle_NextShotScript));
  }
  EXPECT_EQ(pair_frames, (std::vector<int>{12, 24, 36}));
  EXPECT_EQ(scripts, (std::vector<u32>{kSparkScript[0], kSparkScript[1], kSparkScript[2]}));
  EXPECT_FALSE(body_in_front());
  EXPECT_EQ(rd16(plane_cell(PlaneABuf, 39, 20)), 0x0555);
  std::vector<u32> sparks = objects_of(ObjType_Shot684);
  ASSERT_EQ(sparks.size(), 6u);
  for (size_t i = 0; i < 6; i++) {
    SCOPED_TRACE(i);
    bool second = i % 2 == 1;
    u32 s = sparks[i];
    EXPECT_EQ(rd16(s + BattleObj_X), (u16)(kOwnerX + (second ? 23 : -23)));
    EXPECT_EQ(rd16(s + BattleObj_Y), 0x00D8 - 59);
    EXPECT_EQ(rd16(s + BattleObj_Vram), kOwnerTiles + 0x0F00 + 0x08A0);
    EXPECT_EQ(rd8(s + BattleObj_Flags), second ? 0x80 : 0x00);
    EXPECT_EQ(rd32(s + BattleObj_Owner), fighter_slot(b2072skill::kOwner));
  }
  // The wait: the first sparks ending does not matter, the last does.
  for (size_t i = 0; i < 5; i++) wr16(sparks[i], 0);
  run();
  run();
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(objects_of(ObjType_Shot684).size(), 1u) << "no further pair";
  wr16(sparks[5], 0);
  run();
  EXPECT_EQ(state(), 8);
}

// The markers: on the first frame of state 8 sound 0xCA and a type-788
// marker over every member present and standing, at its place's X on line
// 0x118; the state waits for the last one made (with none made, for the
// last spark, already gone).
TEST_F(B2072GlowSkill, MarkersOverMembersStanding) {
  struct Case {
    const char* what;
    std::vector<u32> down, empty;  // party places
    std::vector<u32> marked;
  } cases[] = {
      {"all standing", {}, {}, {1, 2, 3, 4, 5}},
      {"member 3 down", {3}, {}, {1, 2, 4, 5}},
      {"places 4 and 5 empty, 1 down", {1}, {4, 5}, {2, 3}},
      {"nobody standing", {1, 2, 3, 4, 5}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare_glow();
    for (u32 p : c.down) bkit::Stats::character(p - 1).status(0x05);
    for (u32 p : c.empty) bkit::Fighter(p).cls(0);
    run();  // the first run sets the object up
    run_while(0);
    run_while(4, nullptr, 36);
    for (u32 a : objects_of(ObjType_Shot684)) wr16(a, 0);
    run();
    ASSERT_EQ(state(), 8);
    EXPECT_EQ(run(), 0xCA);
    std::vector<u32> markers = objects_of(ObjType_PhaseChild);
    ASSERT_EQ(markers.size(), c.marked.size());
    for (size_t i = 0; i < markers.size(); i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(rd16(markers[i] + BattleObj_X), kPlaceX[c.marked[i] - 1]);
      EXPECT_EQ(rd16(markers[i] + BattleObj_Y), 0x0118);
      EXPECT_EQ(rd32(markers[i] + BattleObj_Script), GlowSkill_MarkerScript);
    }
    if (markers.empty()) {
      EXPECT_EQ(state(), 12) << "nothing to wait for";
      continue;
    }
    EXPECT_EQ(state(), 8);
    EXPECT_EQ(rd32(obj() + BattleObj_Script), markers.back());
    for (size_t i = 0; i + 1 < markers.size(); i++) wr16(markers[i], 0);
    EXPECT_EQ(run(), 0) << "markers made once";
    EXPECT_EQ(objects_of(ObjType_PhaseChild).size(), 1u);
    EXPECT_EQ(state(), 8);
    wr16(markers.back(), 0);
    run();
    EXPECT_EQ(state(), 12);
  }
}

// The end: the body in front again, the owner's skill computed once and
// handed to the turn flow (input routine 0x0027, the handshake raised);
// the object ends, with the turn flow's routine, once the flow has
// cleared the handshake.
TEST_F(B2072GlowSkill, SkillHandedToTheTurnFlow) {
  prepare_glow();
  run();  // the first run sets the object up
  run_while(0);
  run_while(4, nullptr, 36);
  for (u32 a : objects_of(ObjType_Shot684)) wr16(a, 0);
  run();
  run();
  for (u32 a : objects_of(ObjType_PhaseChild)) wr16(a, 0);
  run();
  run_while(12);
  ASSERT_EQ(state(), 16);
  EXPECT_FALSE(body_in_front());
  EXPECT_TRUE(rec.calls().empty());
  run();
  EXPECT_TRUE(body_in_front());
  EXPECT_EQ(rd16(plane_cell(PlaneABuf, 39, 20)), 0x8555);
  ASSERT_EQ(rec.calls().size(), 1u);
  EXPECT_EQ(rec.calls()[0].regs, "d2=0042");
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x0027);
  EXPECT_EQ(rd8(Battle_Handshake), 0xFF);
  for (int f = 0; f < 3; f++) run();
  EXPECT_FALSE(ended());
  EXPECT_EQ(rd16(Battle_Routine), 0x0010);
  EXPECT_EQ(rec.calls().size(), 1u);
  wr8(Battle_Handshake, 0);
  run();
  EXPECT_TRUE(ended());
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

}  // namespace
