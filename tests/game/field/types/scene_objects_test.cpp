// The staged scene objects through their stages: what each sets up, how
// it moves or stands, on screen and off, and the sideways picker of one.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;
using wk::px;

class SceneObjects : public wk::WalkTest {
 protected:
  // A fresh slot n at (96, 64), type `type`, flags `flags`.
  u32 fresh(u32 n, u16 type, u8 flags = 0) {
    const u32 s = slot(n);
    for (u32 a = 0; a < FieldObj_Size; a += 2) wr16(s + a, 0);
    wr16(s + FieldObj_Type, type);
    wr8(s + FieldObj_Flags, flags);
    wr32(s + FieldObj_PosX, px(96));
    wr32(s + FieldObj_PosY, px(64));
    A4 = s;
    return s;
  }
  void call(m68k_func* fn, u32 s, int times = 1) {
    for (int i = 0; i < times; i++) {
      A4 = s;
      kit::call_routine(fn);
      EXPECT_EQ(A4, s);
    }
  }
  static void off_screen() { wr32(PlaneA_ScrollX, px(-400)); }
  static void on_screen() { wr32(PlaneA_ScrollX, 0); }
};

TEST_F(SceneObjects, EachSetsItselfUpOnItsFirstRun) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 type;
    u32 anim;
    u8 tile_bits;
    u8 flags_after;  // from 0x08: what the first run leaves
    u32 wander;      // +0x3C-+0x3F (the loader's 0xA1B2C3D4 where not written)
    u16 work;        // +0x1C (the loader's 0x5555 where not written)
    u16 tx;          // +0x38 (the loader's 0x0AAA where not written)
  } cases[] = {
      {"the scripted walker", F_048388, 0x0194, 0x04A504, 0x60, 0x48, 0xA1B2C3D4, 0x5555, 96},
      // The leader far away: it picks index 2 (down), which its box of
      // height 0 refuses, so no new frame.
      {"the sidestepper", F_048680, 0x0050, 0x04A504, 0x60, 0x08, 0x01000100, 0, 0x0AAA},
      {"the invisible block", F_0488D8, 0x0074, 0x04A554, 0x00, 0x0A, 0, 0x5555, 0x0AAA},
      {"the walker up and away: not solid, one place up", F_0489D6, 0x00BC, 0x04A504, 0x60, 0x00,
       0x2020100F, 0x5555, 0x0AAA},
      {"the one held on facing 0", F_049212, 0x0148, 0x04A598, 0x60, 0x08, 0, 0x5555, 0x0AAA},
      {"the fainted priest", F_049582, 0x0180, 0x04A5C8, 0x60, 0x08, 0, 0x5555, 0x0AAA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = fresh(30, c.type, 0x08);
    wr32(s + FieldObj_WanderW, 0xA1B2C3D4);
    wr16(s + FieldObj_Work, 0x5555);
    wr16(s + FieldObj_TargetX, 0x0AAA);
    wr16(s + FieldObj_StepX, 0x0300);  // the first run clears the step
    wr16(s + FieldObj_AnimOffset, 8);
    call(c.fn, s);
    EXPECT_EQ(rd16(s + FieldObj_Type), 0x8000u | c.type);
    EXPECT_EQ(rd32(s + FieldObj_AnimTable), c.anim);
    EXPECT_EQ(rd8(s + FieldObj_TileBits), c.tile_bits);
    EXPECT_EQ(rd8(s + FieldObj_Flags), c.flags_after);
    EXPECT_EQ(rd32(s + FieldObj_WanderW), c.wander);
    EXPECT_EQ(rd16(s + FieldObj_Work), c.work);
    EXPECT_EQ(rd16(s + FieldObj_TargetX), c.tx);
  }
}

TEST_F(SceneObjects, TheScriptedWalkerWalksToItsCutscenesPointsXFirst) {
  const u32 s = fresh(30, 0x0194);
  call(F_048388, s);
  EXPECT_EQ(rd32(s + FieldObj_Mapping), wk::kMappingA) << "animated";
  wr16(s + FieldObj_TargetX, 128);
  wr16(s + FieldObj_TargetY, 96);
  call(F_048388, s, 16);
  EXPECT_EQ(rd16(s + FieldObj_PosX), 128);
  EXPECT_EQ(rd16(s + FieldObj_PosY), 64);
  call(F_048388, s, 16);
  EXPECT_EQ(rd16(s + FieldObj_PosY), 96);
  EXPECT_EQ(rd8(s + FieldObj_Flags) & 0x20, 0) << "no dynamic art";
}

TEST_F(SceneObjects, TheSidestepPickerGoesByTheLeadersPlace) {
  // The object at (96, 64); picker index 3 when the leader is up to 16
  // pixels to its left, 4 up to 16 to its right, both within 16 pixels
  // vertically; 2 otherwise.
  struct Case {
    const char* what;
    s16 lx, ly;
    u16 step_x, step_y;  // the leader's counters, added raw
    u16 own_step;
    int index;
  } cases[] = {
      {"far above", 96, 40, 0, 0, 0, 2},
      {"level", 96, 64, 0, 0, 0, 2},
      {"12 left", 84, 64, 0, 0, 0, 3},
      {"16 left, 16 below", 80, 80, 0, 0, 0, 3},
      {"17 left", 79, 64, 0, 0, 0, 2},
      {"16 right, 16 above", 112, 48, 0, 0, 0, 4},
      {"17 right", 113, 64, 0, 0, 0, 2},
      {"17 below", 90, 81, 0, 0, 0, 2},
      {"a stepping leader", 90, 30, 4, 0x20, 0, 3},
      {"while it steps itself", 84, 64, 0, 0, 0x0100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr32(Field_ObjectTable + FieldObj_PosX, px(c.lx));
    wr32(Field_ObjectTable + FieldObj_PosY, px(c.ly));
    wr16(Field_ObjectTable + FieldObj_StepX, c.step_x);
    wr16(Field_ObjectTable + FieldObj_StepY, c.step_y);
    const u32 s = fresh(21, 0x8050);
    wr16(s + FieldObj_StepY, c.own_step);
    D0 = 0xFFFFFFFF;
    call(F_049C86, s);
    EXPECT_EQ(wk::index_of(D0), c.index);
    EXPECT_EQ(D0 >> 8, 0u);
    EXPECT_EQ(A0, (u32)NPC_PickDirTbl);
  }
}

TEST_F(SceneObjects, TheSidestepperStandsStillAndUnanimatedOffScreen) {
  wr32(Field_ObjectTable + FieldObj_PosX, px(84));  // 12 pixels to its left
  wr32(Field_ObjectTable + FieldObj_PosY, px(64));
  const u32 s = fresh(21, 0x0050);
  call(F_048680, s);  // set up; it took index 3 and steps (box place 1 to 0)
  EXPECT_EQ(rd8(s + FieldObj_WanderX), 0);
  EXPECT_EQ(rd16(s + FieldObj_PosX), 94) << "speed class 1";
  off_screen();
  call(F_048680, s);  // its sprite goes off screen
  const u16 x = rd16(s + FieldObj_PosX);
  const u32 mapping = rd32(s + FieldObj_Mapping);
  const u8 timer = rd8(s + FieldObj_FrameTimer);
  call(F_048680, s, 10);
  EXPECT_EQ(rd16(s + FieldObj_PosX), x);
  EXPECT_EQ(rd8(s + FieldObj_FrameTimer), timer) << "no animation";
  EXPECT_EQ(rd32(s + FieldObj_Mapping), mapping);
  EXPECT_EQ(rd8(s + FieldObj_OffScreen), 1);
  on_screen();
  call(F_048680, s);  // its sprite comes back
  EXPECT_EQ(rd16(s + FieldObj_PosX), x);
  call(F_048680, s, 6);
  EXPECT_EQ(rd16(s + FieldObj_PosX), 80) << "the step finished";
}

TEST_F(SceneObjects, TheInvisibleBlockDrawsNothingButStopsTheLeader) {
  // It stands in slot 12 where the leader's step right would end.
  party_in_a_row(8, 8);
  const u32 s = slot(12);
  wr16(s + FieldObj_Type, 0x0074);
  wk::place(s, 9, 8);
  call(F_0488D8, s);  // set up: solid
  auto frames = run(10, wk::hold(wk::kRight, 10));
  EXPECT_EQ(frames[9][0].x, 128) << "blocked";
  EXPECT_EQ(frames[9][0].facing, 12);
  EXPECT_EQ(rd8(s + FieldObj_Flags) & 0x02, 0x02) << "hidden";
  EXPECT_EQ(rd32(s + FieldObj_Mapping), 0x04A890u) << "never animated";
  EXPECT_EQ(rd8(s + FieldObj_FrameTimer), 0);
  // Moved by a velocity others set, on screen only.
  wr32(s + FieldObj_VelX, px(1));
  call(F_0488D8, s, 2);
  EXPECT_EQ(rd16(s + FieldObj_PosX), 146);
  off_screen();
  call(F_0488D8, s, 3);
  EXPECT_EQ(rd16(s + FieldObj_PosX), 147) << "one more before its sprite is off";
}

TEST_F(SceneObjects, TheWalkerUpFreesItsSlotOnceOffScreen) {
  const u32 s = slot(12);
  wr16(s + FieldObj_Type, 0x00BC);
  wr8(s + FieldObj_Flags, 0x08);
  wk::place(s, 6, 5);  // Y = 64, sprite Y 192; off screen once Y < -32
  auto frames = run(40, {}, {12});
  EXPECT_EQ(frames[0][0].y, 60) << "up at speed class 2";
  EXPECT_EQ(frames[24][0].y, -36);
  // Frame 25 left its sprite off screen; frame 26 frees the slot.
  EXPECT_EQ(frames[25][0].y, -36);
  EXPECT_EQ(rd16(s + FieldObj_Type), 0);
}

TEST_F(SceneObjects, TheOneHeldOnFacingZeroAnimatesEverywhere) {
  const u32 s = fresh(30, 0x0148);
  call(F_049212, s);
  wr32(s + FieldObj_VelX, px(2));
  wr16(s + FieldObj_AnimOffset, 8);  // an event turns it
  call(F_049212, s);
  EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 0);
  EXPECT_EQ(rd16(s + FieldObj_PosX), 98);
  off_screen();
  call(F_049212, s);  // still on screen by the last sprite position
  std::vector<u8> seen;
  for (int i = 0; i < 8; i++) {
    call(F_049212, s);
    seen.push_back(rd8(s + FieldObj_Frame));
  }
  EXPECT_EQ(rd16(s + FieldObj_PosX), 100) << "off screen it does not move";
  EXPECT_NE(std::count(seen.begin(), seen.end(), 1), 0) << "but animates";
  EXPECT_NE(std::count(seen.begin(), seen.end(), 0), 0);
}

TEST_F(SceneObjects, TheFaintedPriestPlaysToFrameFiveAndStaysThere) {
  const u32 s = fresh(30, 0x0180);
  call(F_049582, s);
  EXPECT_EQ(rd32(s + FieldObj_AnimTable), 0x04A5C8u);
  off_screen();
  call(F_049582, s);  // its sprite goes off
  const u8 timer = rd8(s + FieldObj_FrameTimer);
  call(F_049582, s, 5);
  EXPECT_EQ(rd8(s + FieldObj_FrameTimer), timer) << "off screen it does not animate";
  on_screen();
  std::vector<u8> frames;
  for (int i = 0; i < 40; i++) {
    call(F_049582, s);
    frames.push_back(rd8(s + FieldObj_Frame));
  }
  EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), 5);
  EXPECT_EQ(frames.back(), 5);
  EXPECT_EQ(rd8(s + FieldObj_FrameTimer), 1);
  EXPECT_EQ(rd32(s + FieldObj_Mapping), wk::kPriestMapping0 + 0x50);
}

}  // namespace
