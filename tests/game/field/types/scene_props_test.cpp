// The scene props of the type table's third quarter, run by run with the
// real workers: the prop that changes its animation on counts of its runs,
// the one that blinks by a table of durations and then plays three
// animations in turn, the two-object scene that places its second object
// into slot 13 (in the same frame or the next, by slot order), the props
// that free their own slots, the one whose tile base follows its frame and
// the one that blinks without animating.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;
using wk::px;

using wk::kCounting;
using wk::kCountingMap;

// A form-0 script of two frames of one call each (it wraps on every second
// call); the others play the counting script.
constexpr u32 kFlip = 0x1E3400, kFlipMap = 0x1E3500;

// The animation tables of the props below.
constexpr u32 kCountingTables[] = {0x04DE80, 0x04DF04, 0x04DF1C, 0x04C334};
constexpr u32 kFlipTables[] = {0x04DEF4};

class SceneProps : public wk::WalkTest {
 protected:
  using wk::WalkTest::run;
  void SetUp() override {
    wk::put_counting(cart);
    cart.b(kFlip, {2, 0}).longs(kFlip + 2, {kFlipMap, kFlipMap + 0x10});
    wk::point_tables(cart, kCountingTables, kCounting);
    wk::point_tables(cart, kFlipTables, kFlip);
    for (u32 f = 0; f < 16; f++) cart.w(Obj224_TileTbl + 2 * f, (u16)(0x0400 + f));
    wk::WalkTest::SetUp();
  }

  static bool hidden(u32 s) { return rd8(s + FieldObj_Flags) & (1u << FieldObjFlag_Hidden); }
  static u16 animation(u32 s) { return rd16(s + FieldObj_AnimOffset); }
};

TEST_F(SceneProps, TheCountingPropStepsItsAnimationOnRuns223And227AndAfterTheCountWraps) {
  const u32 s = fresh(40, 0x0204);
  std::vector<std::pair<int, u16>> changes;
  u16 last = 0;
  for (int r = 1; r <= 240; r++) {
    run(F_04AC70, s);
    if (animation(s) != last) changes.push_back({r, last = animation(s)});
    if (r == 223) {
      EXPECT_EQ(rd8(s + FieldObj_Frame), 0) << "restarted";
      EXPECT_EQ(rd8(s + FieldObj_FrameTimer), 3) << "timer 4, one call made";
    }
  }
  EXPECT_EQ(changes, (std::vector<std::pair<int, u16>>{{1, 4}, {223, 8}, {227, 12}}));
  EXPECT_EQ(rd8(s + FieldObj_Flags) & 0x18, 0x10) << "high priority, not solid";
  // The count wraps through 0 and reaches 0x00DF again.
  wr16(s + FieldObj_Work, 0xFFFF);
  for (int r = 0; r < 0xE0; r++) run(F_04AC70, s);
  EXPECT_EQ(animation(s), 16);
  for (int r = 0; r < 4; r++) run(F_04AC70, s);
  EXPECT_EQ(animation(s), 20);
}

TEST_F(SceneProps, TheBlinkingPropShowsByItsDurationsThenPlaysAnimations4_8And12) {
  struct Case {
    const char* what;
    std::vector<u8> table;  // from byte 0, which is never read
    std::string hidden;     // after runs 1-26
    int shown_at, sound_at, last_at;  // the runs that start animations 4, 8 and 12
  } cases[] = {
      {"durations 3 and 2, then the end", {0x99, 3, 2, 0x80},
       std::string(19, 'h') + "...hh..", 25, 30, 37},
      {"the first duration ends it", {0x99, 0xFF}, std::string(19, 'h') + ".......", 20, 25, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 i = 0; i < c.table.size(); i++) cart.b(Obj20C_BlinkTbl + i, {c.table[i]});
    const u32 s = fresh(40, 0x020C);
    std::string seen;
    std::vector<int> sounds, starts;
    u16 last = 0;
    for (int r = 1; r <= 60; r++) {
      wr8(Sound_Queue, 0);
      run(F_04AC78, s);
      if (r <= 26) seen += hidden(s) ? 'h' : '.';
      if (rd8(Sound_Queue) == 0xC2) sounds.push_back(r);
      if (animation(s) != last) {
        starts.push_back(r);
        last = animation(s);
      }
    }
    EXPECT_EQ(seen, c.hidden);
    EXPECT_EQ(starts, (std::vector<int>{c.shown_at, c.sound_at, c.last_at}));
    EXPECT_EQ(sounds, std::vector<int>{c.sound_at});
    EXPECT_EQ(animation(s), 12);
    EXPECT_FALSE(hidden(s));
  }
}

TEST_F(SceneProps, TheSceneObjectPlacesItsPartnerInSlot13WhichRunsInTheSameFrameOrTheNext) {
  struct Case {
    u32 slot;
    int partner_first;  // the frame of the partner's first run
  } cases[] = {{5, 70}, {20, 71}};
  for (const Case& c : cases) {
    SCOPED_TRACE("the scene object in slot " + std::to_string(c.slot));
    for (u32 n = 0; n < FieldObj_Count; n++) wr16(slot(n) + FieldObj_Type, 0);
    const u32 s = fresh(c.slot, 0x0214);
    wr32(s + FieldObj_VelY, px(1));
    const u32 partner = fresh(13, 0x0000, 0, 0);
    wr16(partner + 0x32, 0x1234);  // its fraction words stay
    wr16(partner + 0x36, 0x5678);
    std::vector<int> sounds, counter_set;
    int placed = 0, partner_ran = 0, partner_freed = 0;
    run(130, {}, {}, [&](int n) {
      if (rd8(Sound_Queue) == 0xBB) sounds.push_back(n);
      wr8(Sound_Queue, 0);
      if (rd8(Map_AnimCounterA) == 1) counter_set.push_back(n);
      wr8(Map_AnimCounterA, 0);
      const u16 t = rd16(partner + FieldObj_Type);
      if (!placed && t != 0) placed = n;
      if (!partner_ran && (t & 0x8000)) partner_ran = n;
      if (placed && !partner_freed && t == 0) partner_freed = n;
      if (n == 72 || n == 73) {
        EXPECT_EQ((s16)rd16(s + FieldObj_PosY), 64 + 72) << "moves on its first 72 runs";
      }
    });
    EXPECT_EQ(sounds, std::vector<int>{70});
    EXPECT_EQ(placed, 70);
    EXPECT_EQ(partner_ran, c.partner_first);
    EXPECT_EQ(counter_set, std::vector<int>{c.partner_first + 26});
    EXPECT_EQ(partner_freed, c.partner_first + 49);
    // The scene object stands from its 73rd run on, its slot kept.
    EXPECT_EQ(rd16(s + FieldObj_Type), 0x8214);
    EXPECT_EQ(rd16(s + FieldObj_Work), 1);
    EXPECT_EQ((s16)rd16(s + FieldObj_PosY), 64 + 72);
    // What it wrote into slot 13 besides the type; the partner's set-up
    // writes no position or tile base.
    EXPECT_EQ(rd32(partner + FieldObj_PosX), 0x01F01234u);
    EXPECT_EQ(rd32(partner + FieldObj_PosY), 0x02405678u);
    EXPECT_EQ(rd16(partner + FieldObj_VramTile), 0x0191);
  }
}

TEST_F(SceneProps, SelfEndingPropsFreeTheirSlotOnTheLastRunWithoutAnyWorker) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 type;
    int last_run;
  } cases[] = {{"the scene's partner", F_04AC84, 0x0218, 50},
               {"the falling blinker", F_04AC88, 0x021C, 70},
               {"the short one", F_04AC8C, 0x0220, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = fresh(40, c.type);
    wr32(s + FieldObj_VelX, px(1));
    int freed = 0;
    for (int r = 1; r <= 100 && !freed; r++) {
      const u32 x = rd32(s + FieldObj_PosX), sprite_x = rd16(s + FieldObj_SpriteX);
      run(c.fn, s);
      if (rd16(s + FieldObj_Type) == 0) {
        freed = r;
        EXPECT_EQ(rd32(s + FieldObj_PosX), x) << "no move on the last run";
        EXPECT_EQ(rd16(s + FieldObj_SpriteX), sprite_x);
      } else {
        EXPECT_EQ(rd16(s + FieldObj_PosX), 96 + r);
      }
    }
    EXPECT_EQ(freed, c.last_run);
  }
}

TEST_F(SceneProps, TheFallingBlinkerSpeedsUpAndBlinksOnItsLastRuns) {
  const u32 s = fresh(40, 0x021C);
  wr8(s + FieldObj_Flags, 0x02);  // placed hidden: its set-up shows it
  std::string seen;
  for (int r = 1; r <= 69; r++) {
    run(F_04AC88, s);
    seen += hidden(s) ? 'h' : '.';
    EXPECT_EQ(rd32(s + FieldObj_VelY), 0x800u * (u32)r);
  }
  std::string want(50, '.');
  for (int r = 51; r <= 69; r++) want += r % 2 ? 'h' : '.';
  EXPECT_EQ(seen, want);
}

TEST_F(SceneProps, TheTileBaseFollowsTheFrameExceptOnAnimations8And12) {
  const u32 s = fresh(40, 0x0224);
  struct Step {
    u16 animation;
    int runs;
    bool fixed;
  } steps[] = {{0, 20, false}, {8, 3, true}, {4, 5, false}, {12, 3, true}, {0, 1, false}};
  for (const Step& st : steps) {
    wr16(s + FieldObj_AnimOffset, st.animation);
    for (int r = 0; r < st.runs; r++) {
      run(F_04AC90, s);
      const u16 want = st.fixed ? 0x029B : (u16)(0x0400 + rd8(s + FieldObj_Frame));
      EXPECT_EQ(rd16(s + FieldObj_VramTile), want) << "animation " << st.animation;
    }
  }
  EXPECT_GT(rd8(s + FieldObj_Frame), 0) << "it animated";
  EXPECT_TRUE(rd8(s + FieldObj_Flags) & 0x08) << "solid";
}

TEST_F(SceneProps, TheStillBlinkerBlinksEveryTwoRunsAndKeepsItsFirstMapping) {
  const u32 s = fresh(40, 0x025C);
  std::string seen;
  for (int r = 1; r <= 12; r++) {
    run(F_04ACC8, s);
    seen += hidden(s) ? 'h' : '.';
  }
  EXPECT_EQ(seen, "..hh..hh..hh");
  EXPECT_EQ(rd32(s + FieldObj_Mapping), 0x04CE68u);
  EXPECT_EQ(rd8(s + FieldObj_Frame), 0);
}

}  // namespace
