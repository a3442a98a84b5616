// The second posed enemy's frame-list attack played frame by frame with
// lists of the cartridge's form built in the test: the attack pose at
// frame 6, the once-only actions of list frames 2, 3 and 6 (also when
// the list plays several times, and absent from a short list), the body
// given back when the list ends and the target's hand-over. The body
// redraw double fills the plane again, so the blanks seen are the ones
// made since the last redraw.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_posed_kit.h"

namespace {

using namespace posed;

constexpr u32 kColumn = ((kOwnerX - 128) & 0xFFF8) / 8;
constexpr u32 kMappings = 0x2E0000;

// The body map drawn whole again: every cell of the plane non-blank.
u32 redraw_whole() {
  fill_plane();
  return redraw();
}

// True when every cell of columns c + c0 to c + c1, rows r0 to r1 is blank.
bool blank(int c0, int c1, u32 r0, u32 r1) {
  for (u32 r = r0; r <= r1; r++)
    for (int c = c0; c <= c1; c++)
      if (rd16(plane_cell(PlaneABuf, (u32)((int)kColumn + c), r)) != 0) return false;
  return true;
}
int blank_count() {
  int n = 0;
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) n += rd16(a) == 0;
  return n;
}

class Bank800SecondPosed : public PosedEnemyTest {
 protected:
  void SetUp() override {
    PosedEnemyTest::SetUp();
    m68k_set_double(0x0254F4, &redraw_whole);
  }
  // The list at IzdavosAtk_List: `n` frames of `duration` calls each.
  void list(u8 n, u8 duration) {
    cart.b(IzdavosAtk_List, {n});
    for (u8 i = 0; i < n; i++) cart.b(IzdavosAtk_List + 1 + i, {duration});
    u32 longs = IzdavosAtk_List + 1 + n + (n % 2 == 0 ? 1 : 0);
    for (u8 i = 0; i < n; i++) cart.l(longs + 4u * i, kMappings + 0x10u * i);
  }
  struct Run {
    Play p;
    std::vector<u8> index;       // list frame after each game frame (index f - 1)
    std::vector<int> reactions;  // frames the target's hit reaction started
    std::vector<int> blanks;     // blank cells after each frame
    int first_at(u8 k) const {
      for (size_t i = 0; i < index.size(); i++)
        if (index[i] == k && i + 1 >= 6) return (int)i + 1;
      return 0;
    }
  };
  Run run(u8 loops) {
    reset();
    fill_plane();
    start();
    Obj(kSlot).loops(loops);
    Run r;
    u32 o = battle_obj_slot(kSlot);
    r.p = play(F_022D8E, 400, [&](int f) {
      if (f > 1) {
        r.index.push_back(rd8(o + BattleObj_ListFrame));
        r.blanks.push_back(blank_count());
        if (rd16(fighter_slot(kTarget) + Fighter_Routine) == 5) {
          r.reactions.push_back(f - 1);
          Fighter(kTarget).routine(1).timer(0);
        }
      }
      if (rd8(Battle_DamageFlags) == 0xFF) wr8(Battle_DamageFlags, 0);
    });
    return r;
  }
};

// An eight-frame list played once: the pose at frame 6 (the 3 x 3 blank,
// the attack pose's copy, sound 0xD5); list frame 2 blanks 4 x 3 cells
// above it; list frame 3 lands the hit and starts the target's reaction;
// list frame 6 draws the body whole and makes the pose's blank and copy
// again; the end gives the body back and hands the target over.
TEST_F(Bank800SecondPosed, ListFramesActOnceAndTheEndGivesTheBodyBack) {
  list(8, 3);
  Run r = run(0);
  const Play& p = r.p;
  const int f2 = r.first_at(2), f3 = r.first_at(3), f6 = r.first_at(6);
  ASSERT_GT(f2, 6);
  EXPECT_EQ(f3, f2 + 3);
  EXPECT_EQ(f6, f2 + 12);
  const int end = p.step_frame(4);
  ASSERT_GT(end, f6);
  EXPECT_EQ(g_holds, std::vector<int>{1});
  EXPECT_EQ(p.shown, 6);
  EXPECT_EQ(p.hidden, std::vector<int>{end});
  EXPECT_EQ(p.sounds, (std::vector<std::pair<int, u8>>{{6, 0xD5}}));
  // Blanks: 9 cells from frame 6, 12 more from list frame 2, the redraw of
  // list frame 6 leaves the pose's 9 again, the end none.
  EXPECT_EQ(r.blanks[5 - 1], 0);
  EXPECT_EQ(r.blanks[6 - 1], 9);
  EXPECT_EQ(r.blanks[f2 - 2], 9);
  EXPECT_EQ(r.blanks[f2 - 1], 21);
  EXPECT_EQ(r.blanks[f6 - 2], 21);
  EXPECT_EQ(r.blanks[f6 - 1], 9);
  EXPECT_EQ(blank_count(), 0);
  EXPECT_EQ(g_hit_effects, std::vector<int>{f3});
  EXPECT_EQ(r.reactions, std::vector<int>{f3});
  const u32 pose_copy = (kArt + 78 * 32) >> 1;
  EXPECT_EQ(g_dma, (std::vector<Transfer>{{6, pose_copy, kBodyVram + 0x460, 0x90},
                                          {f6, pose_copy, kBodyVram + 0x460, 0x90}}));
  EXPECT_EQ(g_redraws, (std::vector<Redraw>{{f6, Bank800_BodyMapB, 8, 9}, {end, Bank800_BodyMapB, 8, 9}}));
  EXPECT_EQ(g_rest_poses, std::vector<int>{end});
  EXPECT_FALSE(held());
  EXPECT_EQ(rd8(Battle_HitShown), 0);
  EXPECT_EQ(handed, end + 1);
  EXPECT_EQ(p.ended, end + 2);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// The cells of list frame 2's blank: columns c-2 to c+1, rows 6-8, on
// top of the pose's columns c-4 to c-2, rows 9-11 (placements standing on
// line 0xF8 end above plane row 15).
TEST_F(Bank800SecondPosed, ListFrameTwoBlanksTheBlockAboveThePose) {
  list(8, 3);
  reset();
  fill_plane();
  start();
  Obj(kSlot).loops(0);
  u32 o = battle_obj_slot(kSlot);
  bool checked = false;
  play(F_022D8E, 400, [&](int) {
    if (checked || rd8(o + BattleObj_ListFrame) != 2) return;
    checked = true;
    EXPECT_TRUE(blank(-2, 1, 6, 8));
    EXPECT_TRUE(blank(-4, -2, 9, 11));
    EXPECT_EQ(blank_count(), 21);
  });
  EXPECT_TRUE(checked);
}

// How many times the list plays follows the loop count the slot's last
// object left (0 or 1: once; 3: three times; 0x80 and up: once); the
// actions come once all the same. A list of three frames never lands the
// hit.
TEST_F(Bank800SecondPosed, LoopsAndShortListsActOnlyOnFramesTheyShow) {
  struct Case {
    u8 frames, loops;
    int passes;
    bool hits, redraws_midway;
  };
  for (const Case& k : std::vector<Case>{{8, 0, 1, true, true},
                                         {8, 1, 1, true, true},
                                         {8, 3, 3, true, true},
                                         {8, 0x90, 1, true, true},
                                         {5, 0, 1, true, false},
                                         {3, 0, 1, false, false}}) {
    SCOPED_TRACE(testing::Message() << (int)k.frames << " frames, loops " << (int)k.loops);
    list(k.frames, 2);
    Run r = run(k.loops);
    int passes = 0;
    for (size_t i = 1; i < r.index.size(); i++) passes += r.index[i] == 1 && r.index[i - 1] == 0 && i > 5;
    EXPECT_EQ(passes, k.passes);
    EXPECT_EQ(g_hit_effects.size(), k.hits ? 1u : 0u);
    EXPECT_EQ(r.reactions.size(), k.hits ? 1u : 0u);
    EXPECT_EQ(g_redraws.size(), k.redraws_midway ? 2u : 1u);
    EXPECT_NE(r.p.ended, 0);
  }
}

}  // namespace
