// The staged effect props run by run with the real workers: the prop that
// waits hidden and becomes the next type, which stops at its home X; the
// props that end themselves on a frame, a count or their home X; the
// flickering props; the prop that leaves the front sprite list; and the
// palette flash of entry 176 with its animation switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/types/scene_types_kit.h"

namespace {

using ft::slot;
using wk::px;

class SceneEffects : public st::SceneTypes {};

TEST_F(SceneEffects, TheWaitingPropShowsOnRun32AndBecomesType0x284WhenFrame6Ends) {
  const u32 s = fresh(40, 0x0280);
  wr32(s + FieldObj_VelX, 0xFFFF0000);  // its creator's velocities and home X
  wr32(s + FieldObj_VelY, 0x00008000);
  wr16(s + FieldObj_TargetX, 90);
  std::string seen;
  int changed = 0;
  for (int r = 1; r <= 60 && !changed; r++) {
    run(s);
    seen += hidden(s) ? 'h' : '.';
    if (rd16(s + FieldObj_Type) == 0x0284) changed = r;
  }
  EXPECT_EQ(seen.substr(0, 32), std::string(31, 'h') + ".");
  // Frame 0 lasts the 7 runs of its timer 6, frames 1-5 two runs each:
  // frame 6 stands with timer 1 after its 17th animated run (run 48).
  EXPECT_EQ(changed, 49);
  EXPECT_EQ(x_of(s), 96) << "it never moves";
  EXPECT_EQ(rd16(s + FieldObj_SpriteX), 96 + 128) << "drawn on the run that changes it";

  // From the next run it is entry 161: set up afresh, moving by the
  // velocities it kept, the X velocity stopped on its home X.
  std::vector<s16> x;
  for (int r = 0; r < 10; r++) {
    run(s);
    x.push_back(x_of(s));
  }
  EXPECT_EQ(rd16(s + FieldObj_Type), 0x8284);
  EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 0x0008);
  EXPECT_EQ(x, (std::vector<s16>{95, 94, 93, 92, 91, 90, 90, 90, 90, 90}));
  EXPECT_EQ(rd32(s + FieldObj_VelX), 0u);
  EXPECT_EQ(rd32(s + FieldObj_VelY), 0x8000u) << "the Y velocity is never stopped";
  EXPECT_EQ(y_of(s), 64 + 5);
}

TEST_F(SceneEffects, TheHomeXPropStopsOnlyOnItsHomeXExactly) {
  struct Case {
    const char* what;
    s16 x;
    u32 vel;
    s16 x_after;  // 10 runs
    bool stopped;
  } cases[] = {
      {"reaches it", 95, 0xFFFF0000, 90, true},
      {"steps over it", 95, 0xFFFE0000, 75, false},
      {"a fraction short", 95, 0xFFFF8000, 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = fresh(40, 0x0284, c.x);
    wr32(s + FieldObj_VelX, c.vel);
    wr16(s + FieldObj_TargetX, 90);
    for (int r = 0; r < 10; r++) run(s);
    EXPECT_EQ(x_of(s), c.x_after);
    EXPECT_EQ(rd32(s + FieldObj_VelX) == 0, c.stopped);
  }
}

TEST_F(SceneEffects, SelfEndingPropsFreeTheirSlotsOnTheirRun) {
  // Each moves a pixel down a run while its chain runs.
  struct Case {
    const char* what;
    u16 type;
    u16 work;      // +1C as its creator leaves it
    s16 home_x;    // +38
    int last_run;  // the run that frees the slot
    s16 y_after;
  } cases[] = {
      {"162, animated from run 31 until frame 6 ends", 0x0288, 0, 0, 46, 64},
      {"163, 97 runs", 0x028C, 0, 0, 97, 64 + 96},
      {"164, 85 runs", 0x0290, 0, 0, 85, 64 + 84},
      {"171, 24 runs", 0x02AC, 0, 0, 24, 64 + 23},
      {"173 given 1", 0x02B4, 1, 0, 1, 64},
      {"173 given 6", 0x02B4, 6, 0, 6, 64 + 5},
      {"175 given 1", 0x02BC, 1, 0, 1, 64},
      {"175 given 40", 0x02BC, 40, 0, 40, 64 + 39},
      {"165 created on its home X", 0x0294, 0, 96, 1, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = fresh(40, c.type);
    wr16(s + FieldObj_Work, c.work);
    wr16(s + FieldObj_TargetX, (u16)c.home_x);
    wr32(s + FieldObj_VelY, px(1));
    EXPECT_EQ(runs_until_free(s, 300), c.last_run);
    EXPECT_EQ(y_of(s), c.y_after);
    if (c.last_run == 1) {
      EXPECT_EQ(rd16(s + FieldObj_SpriteY), 0) << "no worker ran";
    }
  }
}

TEST_F(SceneEffects, TheTimedPropAsksForItsSoundOnItsFirstRunOnly) {
  const u32 s = fresh(40, 0x02AC);
  std::vector<int> sounds;
  runs_until_free(s, 30, [&](int r) {
    if (rd8(Sound_Queue) == 0xCE) sounds.push_back(r);
    wr8(Sound_Queue, 0);
  });
  EXPECT_EQ(sounds, (std::vector<int>{1}));
}

TEST_F(SceneEffects, TheFlickeringPropsHideByTheirOwnRules) {
  // 165: every other run, until it reaches its home X.
  const u32 p = fresh(40, 0x0294);
  wr16(p + FieldObj_TargetX, 100);
  wr32(p + FieldObj_VelX, px(1));
  std::string seen;
  EXPECT_EQ(runs_until_free(p, 20, [&](int) { seen += hidden(p) ? 'h' : '.'; }), 5);
  EXPECT_EQ(seen, "h.h.h");

  // 167: with bit 1 of the frame counter, except on map 0x0184.
  struct Map {
    u16 map;
    const char* seen;  // counter low bytes 0, 1, 2, 3, 6, 4
  } maps[] = {{0x0005, "..hhh."}, {0x0184, "......"}, {0x0185, "..hhh."}};
  for (const Map& m : maps) {
    SCOPED_TRACE(m.map);
    wr16(Field_MapNumber, m.map);
    const u32 s = fresh(41, 0x029C);
    wr8(s + FieldObj_Flags, 0x02);  // hidden as placed
    seen.clear();
    for (u8 counter : {0, 1, 2, 3, 6, 4}) {
      wr16(VInt_Counter, (u16)(0x1200 | counter));
      run(s);
      seen += hidden(s) ? 'h' : '.';
    }
    EXPECT_EQ(seen, m.seen);
  }

  // 170 and 174: only while their animation number is the tested one; the
  // hidden bit stays as it was under any other number.
  struct Flicker {
    u16 type, animation;
  } flickers[] = {{0x02A8, 0x000C}, {0x02B8, 0x0004}};
  for (const Flicker& f : flickers) {
    SCOPED_TRACE(f.type);
    const u32 s = fresh(42, f.type);
    seen.clear();
    auto frames = [&](u16 animation, std::initializer_list<u8> counters) {
      for (u8 counter : counters) {
        wr16(VInt_Counter, counter);
        wr16(s + FieldObj_AnimOffset, animation);
        run(s);
        seen += hidden(s) ? 'h' : '.';
      }
      seen += ' ';
    };
    frames(f.animation, {0, 2, 3, 1});
    frames(f.animation, {2});
    frames(0x0000 + f.animation + 4, {0, 1, 2});  // another number: stays hidden
    frames(f.animation, {0});
    EXPECT_EQ(seen, ".hh. h hhh . ");
  }

  // 173: under animations 4 and 8 by bit 1 of its remaining count.
  for (u16 animation : {0x0004, 0x0008, 0x000C}) {
    SCOPED_TRACE(animation);
    const u32 s = fresh(43, 0x02B4);
    wr16(s + FieldObj_AnimOffset, animation);
    wr16(s + FieldObj_Work, 7);
    seen.clear();
    runs_until_free(s, 10, [&](int) { seen += hidden(s) ? 'h' : '.'; });
    EXPECT_EQ(seen, animation == 0x000C ? "......." : "hh..hh.");
  }
}

TEST_F(SceneEffects, TheFallingPropLeavesTheFrontListAtY0x1E0ForGood) {
  const u32 s = fresh(40, 0x02A4, 96, 0x01DE);
  wr32(s + FieldObj_VelY, px(1));
  std::vector<u8> front;
  for (int r = 0; r < 3; r++) {
    run(s);
    front.push_back(rd8(s + FieldObj_Front));
  }
  EXPECT_EQ(front, (std::vector<u8>{1, 1, 0})) << "0x01DF keeps it, 0x01E0 clears it";
  wr32(s + FieldObj_PosY, px(0x0100));
  run(s);
  EXPECT_EQ(rd8(s + FieldObj_Front), 0) << "nothing sets it again";
  // Y compared unsigned: above the map's top is far below.
  const u32 t = fresh(41, 0x02A4, 96, -16);
  run(t);
  EXPECT_EQ(rd8(t + FieldObj_Front), 0);
}

// The flash: what colours 6-11 of palette line 3 hold after each run.
TEST_F(SceneEffects, ThePaletteFlashAlternatesForFiftyRunsAndComesBackEvery4095) {
  constexpr u32 kColours = Palette_Buf + 0x6C;
  const std::vector<u16> set = {0x0AC6, 0x0682, 0x0240, 0x0AAC, 0x0668, 0x0224};
  const std::vector<u16> white(6, 0x0EEE);
  const u32 s = fresh(40, 0x02C0);
  std::string seen;  // W white, C the colour set, - nothing written
  std::vector<int> flash_runs;
  for (int r = 1; r <= 4100; r++) {
    for (u32 i = 0; i < 6; i++) wr16(kColours + 2 * i, 0);
    wr16(kColours - 2, 0x0123);
    wr16(kColours + 12, 0x0456);
    run(s);
    std::vector<u16> now;
    for (u32 i = 0; i < 6; i++) now.push_back(rd16(kColours + 2 * i));
    char c = now == set ? 'C' : now == white ? 'W' : now == std::vector<u16>(6, 0) ? '-' : '?';
    if (r <= 52) seen += c;
    if (c != '-') flash_runs.push_back(r);
    EXPECT_EQ(rd16(kColours - 2), 0x0123);
    EXPECT_EQ(rd16(kColours + 12), 0x0456);
    if (r == 71) {
      EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 0);
    }
    if (r == 72) {
      // The count ran out: animation 4 from frame 0, counted from 0x0FFF.
      EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 4);
      EXPECT_EQ(rd8(s + FieldObj_Frame), 0);
      EXPECT_EQ(rd8(s + FieldObj_FrameTimer), 4);
      EXPECT_EQ(rd16(s + FieldObj_Work), 0x0FFF);
    }
  }
  EXPECT_EQ(seen, "WCCWWCCWWCCWWCCWWCCWWCCWWCCWWCCWWCCWWCCWWCCWWCCWWC--");
  ASSERT_EQ(flash_runs.size(), 55u);
  EXPECT_EQ(flash_runs[49], 50);
  EXPECT_EQ(flash_runs[50], 50 + 4046) << "the next flash begins 4,095 runs after the first";
  EXPECT_EQ(flash_runs[50], 1 + 4095);
}

TEST_F(SceneEffects, TheFlashWritesOnlyItsSixColoursAndSetsA0) {
  const u32 s = fresh(40, 0x82C0);
  for (u16 count : {0x0001, 0x0002, 0x0003, 0x0004}) {
    SCOPED_TRACE(count);
    wr16(s + FieldObj_Work, count);
    kit::RamSnapshot before;
    A4 = s;
    kit::call_routine(F_050246);
    for (u32 a : before.changed()) {
      const bool stack = a >= 0xFF4F00 && a < 0xFF5000;  // the call's return address
      EXPECT_TRUE(stack || (a >= 0xFFFB6C && a < 0xFFFB78)) << std::hex << a;
    }
    EXPECT_EQ(A0, 0xFFFFFB6Cu);
    EXPECT_EQ(rd16(0xFFFB6C), (count & 2) ? 0x0AC6 : 0x0EEE);
    EXPECT_EQ(rd16(0xFFFB76), (count & 2) ? 0x0224 : 0x0EEE);
  }
}

}  // namespace
