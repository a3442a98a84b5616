// The object types whose timing story events wait on, run by run with the
// real workers: blinking, the timed pieces and drifting props, the walker
// that walks up and away, the short-lived props that end themselves at
// fixed counts, the props that follow the palette split, a random number
// or a path, the actor that keeps beside slot 29, and the walker that
// leaves once the leader has gone down, setting its flag as it ends.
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

// The animation tables of the types below, every animation number the
// counting script.
constexpr u32 kTables[] = {0x046500, 0x046504, 0x04DE24, 0x04C2A0, 0x04DE40, 0x04DE48,
                           0x04DE98, 0x04DEA4, 0x04DEAC, 0x04DE34, 0x04C2A4, 0x04C2D8,
                           0x04DE60, 0x04DE94, 0x04C308, 0x04C30C, 0x04C24C, 0x04A514};

std::vector<u32> rng_script;
size_t rng_drawn;
u32 scripted_draw() {
  wr32(RNG_Seed, rng_script.at(rng_drawn++));
  return RTS();
}

class Lifecycles : public wk::WalkTest {
 protected:
  void SetUp() override {
    wk::put_counting(cart);
    wk::point_tables(cart, kTables, kCounting);
    // Entry 88's places; entry 93's path: -3 .. 3 pixels in turn.
    cart.words(Obj160_PlaceTbl, {0x0100, 0x0080, 0x0110, 0x0090, 0x0120, 0x00A0, 0x0130, 0x00B0});
    for (u32 i = 0; i < kObj174_PathLength; i++) cart.b(Obj174_PathTbl + i, {path(i)});
    wk::WalkTest::SetUp();
    rng_drawn = 0;
  }
  static u8 path(u32 i) { return (u8)((s32)(i % 7) - 3); }

  // Runs until the type word is 0 (at most `limit` runs); the run that
  // freed the slot, or 0.
  static int runs_until_free(m68k_func* fn, u32 s, int limit,
                             const std::function<void(int)>& after = nullptr) {
    for (int r = 1; r <= limit; r++) {
      run(fn, s);
      if (after) after(r);
      if (rd16(s + FieldObj_Type) == 0) return r;
    }
    return 0;
  }
  static bool hidden(u32 s) { return rd8(s + FieldObj_Flags) & (1u << FieldObjFlag_Hidden); }
};

TEST_F(Lifecycles, TheBlinkingFiguresShow25RunsThenHide26AndShow16InTurn) {
  struct Blinker {
    m68k_func* fn;
    u16 type;
  } blinkers[] = {{F_04AA9C, 0x0030}, {F_04AAA0, 0x0034}};
  for (auto [fn, type] : blinkers) {
    SCOPED_TRACE(type);
    const u32 s = fresh(10, (u16)type);
    wr8(s + FieldObj_Flags, 0x02);  // hidden when placed
    std::string seen;
    for (int r = 1; r <= 110; r++) {
      run(fn, s);
      seen += hidden(s) ? 'h' : '.';
    }
    const std::string want = std::string(25, '.') + std::string(26, 'h') + std::string(16, '.') +
                             std::string(26, 'h') + std::string(16, '.') + std::string(1, 'h');
    EXPECT_EQ(seen, want);
    EXPECT_EQ(rd8(s + FieldObj_Flags) & 0x10, 0x10) << "high priority";
  }
}

TEST_F(Lifecycles, SelfEndingPropsFreeTheirSlotsOnTheirLastRun) {
  // Each moves a pixel down a run while it runs its chain.
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 type;
    u16 work;  // +1C as placed (only entry 84 reads its placer's)
    int last_run;
    s16 y_after;
  } cases[] = {
      {"piece 1 of the effect", F_04AAE4, 0x0078, 0, 59, 64 + 59},
      {"piece 2", F_04AAE8, 0x007C, 0, 31, 64 + 31},
      {"piece 3", F_04AAEC, 0x0080, 0, 188, 64 + 188},
      {"piece 4", F_04AAF0, 0x0084, 0, 188, 64 + 188},
      {"the short-lived prop placed with 1", F_04ABBC, 0x0150, 1, 1, 64 + 1},
      {"the short-lived prop placed with 10, stopped at frame 4", F_04ABBC, 0x0150, 10, 10,
       64 + 7},
      {"the prop at its own place", F_04AC0C, 0x01A0, 0, 35, 0x01FA + 35},
      {"the blinking end: nothing more on its last run", F_04AC68, 0x01FC, 0, 39, 64 + 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = fresh(40, c.type);
    wr16(s + FieldObj_Work, c.work);
    wr32(s + FieldObj_VelY, px(1));
    EXPECT_EQ(runs_until_free(c.fn, s, 400), c.last_run);
    EXPECT_EQ((s16)rd16(s + FieldObj_PosY), c.y_after);
  }
}

TEST_F(Lifecycles, TheShortLivedPropStopsAtFrame4AndLives65536RunsWhenPlacedWith0) {
  const u32 s = fresh(40, 0x0150);
  wr32(s + FieldObj_VelX, px(1));
  std::vector<s16> x;
  for (int r = 1; r <= 9; r++) {
    run(F_04ABBC, s);
    x.push_back((s16)rd16(s + FieldObj_PosX));
  }
  // Frame 4 comes on run 7: it still moves on that run, then stands.
  EXPECT_EQ(x, (std::vector<s16>{97, 98, 99, 100, 101, 102, 103, 103, 103}));
  EXPECT_EQ(rd32(s + FieldObj_VelX), 0u);
  EXPECT_EQ(rd16(s + FieldObj_Type), 0x8150u);
  EXPECT_EQ(rd16(s + FieldObj_Work), 0xFFF7) << "9 runs counted from 0";
  for (int r = 10; r < 65536; r++) run(F_04ABBC, s);
  EXPECT_EQ(rd16(s + FieldObj_Type), 0x8150u) << "alive after 65,535 runs";
  run(F_04ABBC, s);
  EXPECT_EQ(rd16(s + FieldObj_Type), 0u);
}

TEST_F(Lifecycles, TheDriftingPropsSwingTheirXSpeedAndEndAfter600Runs) {
  struct Case {
    m68k_func* fn;
    u16 type;
    int to_zero;  // the run whose X velocity is 0
  } cases[] = {{F_04AB14, 0x00A8, 64}, {F_04AB18, 0x00AC, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const u32 s = fresh(40, c.type, 0, 0);
    std::vector<u32> vel;
    const int freed = runs_until_free(c.fn, s, 700,
                                      [&](int) { vel.push_back(rd32(s + FieldObj_VelX)); });
    EXPECT_EQ(freed, 600);
    const u32 step = 0x10000u / (u32)c.to_zero;
    EXPECT_EQ(vel[0], 0x10000u - step) << "the init value is never applied";
    EXPECT_EQ(vel[c.to_zero - 1], 0u);
    EXPECT_EQ(vel[c.to_zero], step) << "the swing turned";
    EXPECT_EQ(vel[2 * c.to_zero - 1], 0x10000u);
    EXPECT_EQ(vel[2 * c.to_zero], 0x10000u - step);
    EXPECT_EQ(rd32(s + FieldObj_VelY), 0x4000u);
    EXPECT_EQ(rd16(s + FieldObj_PosY), 149) << "a quarter pixel a run for 599 runs";
  }
  // Placed where its sprite is off screen, it is freed on its first run.
  const u32 s = fresh(41, 0x00A8, 600, 0);
  EXPECT_EQ(runs_until_free(F_04AB14, s, 5), 1);
}

TEST_F(Lifecycles, TheWalkerUpEndsOnTheFirstRunItFindsItselfOffScreen) {
  const u32 s = fresh(17, 0x00BC);
  wk::place(s, 6, 5);  // Y 64, 4 pixels up a run
  EXPECT_EQ(runs_until_free(F_04AB28, s, 100), 26);
  EXPECT_EQ((s16)rd16(s + FieldObj_PosY), -36);
}

TEST_F(Lifecycles, TheEffectThatStepsRightOnFrame4EndsOnTheThirdTime) {
  const u32 s = fresh(40, 0x01F4);
  std::vector<int> sounds;
  const int freed = runs_until_free(F_04AC60, s, 100, [&](int r) {
    if (rd8(Sound_Queue) == 0xBE) sounds.push_back(r);
    wr8(Sound_Queue, 0);
  });
  // Frame 4 of the 16 frames of two runs stands with its timer at 1 on
  // runs 15, 47 and 79 (the first frame lasts the 9 runs of the init's
  // timer); the runs after act.
  EXPECT_EQ(freed, 80);
  EXPECT_EQ(sounds, (std::vector<int>{16, 48}));
  EXPECT_EQ(rd16(s + FieldObj_PosX), 96 + 0x80);
  EXPECT_EQ(rd16(s + FieldObj_PosY), 0x0180);
}

TEST_F(Lifecycles, TheBlinkerByAnimationEndsOnItsEleventhRunOnceGivenOne) {
  const u32 s = fresh(40, 0x01F8);
  wr32(Field_ObjectTable + FieldObj_PosY, px(0x0180));  // the leader in the area
  std::string seen;
  for (int r = 0; r < 4; r++) {
    run(F_04AC64, s);
    seen += hidden(s) ? 'h' : '.';
  }
  wr32(Field_ObjectTable + FieldObj_PosY, px(0x01D1));  // below it
  for (int r = 0; r < 2; r++) {
    run(F_04AC64, s);
    seen += hidden(s) ? 'h' : '.';
  }
  EXPECT_EQ(seen, "h.h.hh");
  wr16(s + FieldObj_AnimOffset, 4);  // an event gives it an animation
  seen.clear();
  const int freed = runs_until_free(F_04AC64, s, 20, [&](int) { seen += hidden(s) ? 'h' : '.'; });
  EXPECT_EQ(freed, 11);
  EXPECT_EQ(seen, "h..hh..hh..");  // by bit 1 of the count 10, 9, ... 0
}

TEST_F(Lifecycles, HideShowAndFreezeRulesComeOnTheirRuns) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 type;
    std::vector<std::pair<int, bool>> hidden_after;  // run, hidden
  } cases[] = {
      {"hidden and still until run 227, hidden again at frame 8", F_04AC34, 0x01C8,
       {{1, true}, {226, true}, {227, false}, {245, false}, {246, true}, {400, true}}},
      {"toggling every 24 runs", F_04AC3C, 0x01D0,
       {{23, false}, {24, true}, {47, true}, {48, false}}},
      {"shown on run 65", F_04AC54, 0x01E8, {{64, true}, {65, false}, {80, false}}},
      {"hidden on run 125", F_04AC58, 0x01EC, {{124, false}, {125, true}, {130, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = fresh(40, c.type);
    if (c.type == 0x01E8) wr8(s + FieldObj_Flags, 0x02);
    size_t k = 0;
    for (int r = 1; k < c.hidden_after.size(); r++) {
      run(c.fn, s);
      if (r == c.hidden_after[k].first) {
        EXPECT_EQ(hidden(s), c.hidden_after[k].second) << "after run " << r;
        k++;
      }
    }
  }
  // The freezing prop: from its 127th run the timer is put back to 0x7F
  // before every animation step.
  const u32 s = fresh(40, 0x01BC);
  for (int r = 1; r <= 126; r++) run(F_04AC28, s);
  EXPECT_NE(rd8(s + FieldObj_FrameTimer), 0x7E);
  const u8 frame = rd8(s + FieldObj_Frame);
  for (int r = 127; r <= 140; r++) {
    run(F_04AC28, s);
    EXPECT_EQ(rd8(s + FieldObj_FrameTimer), 0x7E);
    EXPECT_EQ(rd8(s + FieldObj_Frame), frame);
  }
  // The restarting prop: on its 223rd run animation 0x10 from frame 0.
  const u32 t = fresh(41, 0x01C4);
  for (int r = 1; r <= 222; r++) run(F_04AC30, t);
  EXPECT_EQ(rd16(t + FieldObj_AnimOffset), 0x000C);
  run(F_04AC30, t);
  EXPECT_EQ(rd16(t + FieldObj_AnimOffset), 0x0010);
  EXPECT_EQ(rd8(t + FieldObj_Frame), 0);
  EXPECT_EQ(rd8(t + FieldObj_FrameTimer), 7);
  EXPECT_EQ(rd16(t + FieldObj_Work), 0x7FFF);
}

TEST_F(Lifecycles, TheLeaderAreaBlinkersShowTwoRunsAndHideTwoInside) {
  struct Case {
    m68k_func* fn;
    u16 type;
    const char* inside;  // hidden after runs 1-6 with the leader inside
  } cases[] = {{F_04AC44, 0x01D8, "hh..hh"}, {F_04AC48, 0x01DC, "h..hh."}};
  struct Leader {
    s16 x, y;
    bool inside;
  } places[] = {{0x02D0, 0x0380, true}, {0x0320, 0x0000, true}, {0x02CF, 0x0100, false},
                {0x0321, 0x0100, false}, {0x0300, 0x0381, false}};
  for (const Case& c : cases) {
    for (const Leader& l : places) {
      SCOPED_TRACE(std::to_string(c.type) + " leader at " + std::to_string(l.x) + ", " +
                   std::to_string(l.y));
      wr32(Field_ObjectTable + FieldObj_PosX, px(l.x));
      wr32(Field_ObjectTable + FieldObj_PosY, px(l.y));
      const u32 s = fresh(40, c.type);
      std::string seen;
      for (int r = 0; r < 6; r++) {
        run(c.fn, s);
        seen += hidden(s) ? 'h' : '.';
      }
      EXPECT_EQ(seen, l.inside ? c.inside : "hhhhhh");
    }
  }
}

TEST_F(Lifecycles, ThePaletteSplitPropTakesLine1InTheSameRun) {
  const u32 s = fresh(40, 0x0120);
  std::vector<u8> attrs;
  for (u8 split : {0x00, 0x01, 0x01, 0x00, 0x80}) {
    wr8(Map_LayerPaletteSplit, split);
    run(F_04AB8C, s);
    attrs.push_back(rd8(s + FieldObj_TileBits));
  }
  EXPECT_EQ(attrs, (std::vector<u8>{0x00, 0x20, 0x20, 0x00, 0x20}));
}

TEST_F(Lifecycles, TheActorKeepsBesideSlot29WithTheFirstStepBlock) {
  const u32 lead = slot(29);
  fresh(29, 0x0000, 128, 48);
  wr16(lead + FieldObj_AnimOffset, 0x0008);  // facing left: the point left of it
  const u32 s = fresh(20, 0x0144, 64, 48);
  std::vector<s16> x;
  for (int r = 0; r < 28; r++) {
    wr8(Field_MoveSpeed, 2);
    run(F_04ABB0, s);
    EXPECT_EQ(rd8(Field_MoveSpeed), 1);
    if (r % 8 == 7) x.push_back((s16)rd16(s + FieldObj_PosX));
  }
  EXPECT_EQ(x, (std::vector<s16>{80, 96, 112})) << "block 0: 2 pixels a run";
  EXPECT_EQ(rd16(s + FieldObj_TargetX), 112);
  // While the lead object is in a step its target stays.
  wr16(lead + FieldObj_StepY, 0x0800);
  wr16(lead + FieldObj_AnimOffset, 0x0004);  // facing down: the point below it
  run(F_04ABB0, s);
  EXPECT_EQ(rd16(s + FieldObj_TargetX), 112);
  EXPECT_EQ(rd16(s + FieldObj_TargetY), 48);
  wr16(lead + FieldObj_StepY, 0);
  run(F_04ABB0, s);
  EXPECT_EQ(rd16(s + FieldObj_TargetX), 128);
  EXPECT_EQ(rd16(s + FieldObj_TargetY), 64);
}

TEST_F(Lifecycles, TheRandomPlacePropHides121RunsThenShowsUntilFrame14Ends) {
  m68k_set_double(0x04236C, scripted_draw);
  rng_script = {0x00020000, 0x00070000};
  const u32 s = fresh(40, 0x0160);
  std::vector<std::pair<int, bool>> checks = {{121, true}, {122, false}, {187, false},
                                              {188, false}, {189, true}, {309, true},
                                              {310, false}, {376, false}, {377, true}};
  std::vector<std::pair<s16, s16>> places;
  size_t k = 0;
  for (int r = 1; r <= 377; r++) {
    run(F_04ABCC, s);
    if (r == 188 || r == 376)
      places.push_back({(s16)rd16(s + FieldObj_PosX), (s16)rd16(s + FieldObj_PosY)});
    if (k < checks.size() && r == checks[k].first) {
      EXPECT_EQ(hidden(s), checks[k].second) << "after run " << r;
      k++;
    }
  }
  EXPECT_EQ(rng_drawn, 2u);
  EXPECT_EQ(places, (std::vector<std::pair<s16, s16>>{{0x0120, 0x00A0}, {0x0130, 0x00B0}}));
}

TEST_F(Lifecycles, ThePathPropWalksItsPathOnScreenAndWaitsOffScreen) {
  const u32 s = fresh(40, 0x0174);
  s16 x = 96;
  u32 place = 0;
  for (int r = 1; r <= 250; r++) {
    run(F_04ABE0, s);
    x = (s16)(x + (s8)path(place));
    EXPECT_EQ((s16)rd16(s + FieldObj_PosX), x) << "run " << r;
    EXPECT_EQ(rd16(s + FieldObj_AnimOffset), place <= 0x37 ? 0x000C : 0x0000) << "run " << r;
    place = (place + 1) % kObj174_PathLength;
  }
  wr32(PlaneA_ScrollX, px(-400));
  run(F_04ABE0, s);  // its sprite leaves
  x = (s16)(x + (s8)path(place));
  place++;
  for (int r = 0; r < 5; r++) run(F_04ABE0, s);
  EXPECT_EQ((s16)rd16(s + FieldObj_PosX), x);
  EXPECT_EQ(rd16(s + FieldObj_Work), place) << "the place waits";
}

TEST_F(Lifecycles, TheLeavingWalkerSetsFlag19InTheRunThatFreesIt) {
  struct Case {
    const char* what;
    s16 leader_y;
    int freed;  // 0: still walking at random
  } cases[] = {{"the leader at Y 0x0100", 0x0100, 0}, {"the leader below it", 0x0101, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr8(TempEveFlags + 2, 0);
    wr32(Field_ObjectTable + FieldObj_PosY, px(c.leader_y));
    const u32 s = fresh(40, 0x0184, 0x01B0, 64);
    std::vector<s16> x;
    std::vector<bool> flag;
    const int freed = runs_until_free(F_04ABF0, s, 8, [&](int) {
      x.push_back((s16)rd16(s + FieldObj_PosX));
      flag.push_back(rd8(TempEveFlags + 2) & 0x10);  // flag 19: byte 2, bit 4
    });
    EXPECT_EQ(freed, c.freed);
    if (c.freed) {
      // At X 0x01A0 it moves once more.
      EXPECT_EQ(x, (std::vector<s16>{0x01AC, 0x01A8, 0x01A4, 0x01A0, 0x019C, 0x019C}));
      EXPECT_EQ(flag, (std::vector<bool>{false, false, false, false, false, true}));
    } else {
      EXPECT_EQ(flag, std::vector<bool>(8, false));
      EXPECT_EQ(rd8(s + FieldObj_WanderW), 2) << "in its box";
    }
  }
}

}  // namespace
