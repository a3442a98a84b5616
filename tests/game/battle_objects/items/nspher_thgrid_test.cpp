// NSpher and ThGrid: the pieces each head makes on its first run, the
// pacing of its steps (palette flash, NSpher's kill and end, ThGrid's
// sweep of column pairs), and their two child routines (NSpher's falling
// sphere, ThGrid's travelling objects).
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/items/vehicle_attack_kit.h"

namespace {

using okit::Obj;
using skit::owner;

using vkit::current_run;
using vkit::kEndStep;
using vkit::kHead;

constexpr u16 kNSpher = 0x0660, kThGrid = 0x0668, kPassive = 0x0678;

// The launch flash as the vehicle attacks make it: an object in the first
// free slot from 7 (a passive one here).
u32 launch_flash() {
  A1 = BattleObj_Slot7;
  while (rd16(A1 + BattleObj_Type) != 0) A1 += BattleObj_Size;
  wr16(A1 + BattleObj_Type, kPassive);
  return RTS();
}
u32 passive() { return RTS(); }

// The column strikes asked for: the run, the column X and the frame count.
struct Strike {
  int run;
  u16 x, frames;
  bool operator==(const Strike& o) const { return run == o.run && x == o.x && frames == o.frames; }
};
std::ostream& operator<<(std::ostream& os, const Strike& s) {
  return os << std::hex << "{run " << std::dec << s.run << std::hex << ", x " << s.x << ", " << s.frames << "}"
            << std::dec;
}
std::vector<Strike> strikes;
u32 strike_column() {
  strikes.push_back({current_run, (u16)D0, (u16)D3});
  D1 = 0x1111;  // what the hit test changes
  D7 = 0x7777;
  A0 = 0x123456;
  return RTS();
}

class NSpherThGrid : public vkit::VehicleWeaponTest {
 protected:
  void SetUp() override {
    VehicleWeaponTest::SetUp();
    wkit::step_table(cart, NSpher_StepTbl, {0x040938, 0x04095A, 0x040998});
    wkit::step_table(cart, NSpherChild_StepTbl, {0x0409CC, 0x0409F2, 0x040A0C, 0x040A42});
    wkit::step_table(cart, ThGrid_StepTbl,
                     {0x040BC2, 0x040BE4, 0x040BE4, 0x040BE4, 0x040BE4, 0x040BE4, 0x040BEA, kEndStep, kEndStep});
    wkit::step_table(cart, ThGridChild_StepTbl, {0x040C18, 0x040C32});
    types.game(kNSpher, 0x0407EA).game(kThGrid, 0x040A54);
    types.game(ObjType_NSpherChild, 0x0409AC).game(ObjType_ThGridChild, 0x040BFC);
    types.add(kPassive, &passive);
    types.install();
    m68k_set_double(0x04035A, &launch_flash);
    m68k_set_double(0x0407AC, &strike_column);
    strikes.clear();
    for (u32 a = Palette_Buf; a < Palette_Buf + 0x80; a += 2) wr16(a, 0x0222);
  }
  static std::vector<u16> line2_colours() {
    std::vector<u16> c;
    for (u32 k = 10; k <= 13; k++) c.push_back(rd16(Palette_Buf + 0x40 + 2 * k));
    return c;
  }
};

// ---- NSpher -------------------------------------------------------------------------------
TEST_F(NSpherThGrid, NSpherFirstRunMakesSevenBurstsAndTheFallingSphere) {
  skit::controller(kNSpher, 0x0120);
  run_once(kHead, F_0407EA);
  EXPECT_EQ(word(kHead, BattleObj_Type), kNSpher | 0x8000);
  EXPECT_TRUE(rd8(slot(kHead) + BattleObj_Flags) & 1 << BattleObjFlag_Hidden);
  EXPECT_EQ(word(kHead, BattleObj_Step), 0);
  EXPECT_EQ(word(kHead, BattleObj_Countdown), 15) << "16, and the first run counts";
  EXPECT_EQ(word(7, BattleObj_Type), kPassive) << "the launch flash first";
  struct Burst {
    u32 slot;
    bool flip;
    u32 script;
    u16 x, y, start;
  } bursts[] = {
      {8, false, 0x25ED8C, 0x112, 0xD4, 0xD324},  {9, true, 0x25ED7C, 0x13C, 0xBE, 0xD32C},
      {10, true, 0x25ED84, 0x138, 0xC8, 0xD334},  {11, false, 0x25ED84, 0x108, 0xC8, 0xD33C},
      {12, true, 0x25ED8C, 0x12E, 0xD4, 0xD344},  {13, false, 0x25ED7C, 0x104, 0xBE, 0xD34C},
      {14, false, 0x25ED94, 0x120, 0xD0, 0xD354},
  };
  for (const Burst& b : bursts) {
    SCOPED_TRACE(b.slot);
    EXPECT_EQ(word(b.slot, BattleObj_Type), ObjType_AbilityAnim);
    EXPECT_EQ((rd8(slot(b.slot) + BattleObj_Flags) >> BattleObjFlag_Flip & 1) != 0, b.flip);
    EXPECT_EQ(rd32(slot(b.slot) + BattleObj_Script), b.script);
    EXPECT_EQ(word(b.slot, BattleObj_X), b.x);
    EXPECT_EQ(word(b.slot, BattleObj_Y), b.y);
    EXPECT_EQ(word(b.slot, BattleObj_Countdown), b.start);
    EXPECT_EQ(word(b.slot, BattleObj_Vram), 0xA000);
  }
  EXPECT_EQ(word(15, BattleObj_Type), 0) << "the sphere is made from slot 16";
  EXPECT_EQ(word(16, BattleObj_Type), ObjType_NSpherChild);
  EXPECT_EQ(word(16, BattleObj_Vram), 0xA500);
  EXPECT_EQ(rd32(slot(16) + BattleObj_Script), 0x25EE8Cu);
  EXPECT_EQ(word(16, BattleObj_X), 0x120);
  EXPECT_EQ(word(16, BattleObj_Y), 0x98);
  EXPECT_EQ(word(16, BattleObj_Countdown), 16);
  EXPECT_EQ(A4, slot(kHead));
}

// Run 17 the colours, run 118 the kill, run 149 the end and the owner's
// action step 7. Each enemy is judged by its own result word; an empty
// slot is left alone.
TEST_F(NSpherThGrid, NSpherKillsOnRun118AndEndsOnRun149) {
  struct Enemy {
    u32 slot;
    u16 cls, result;
    bool dies;
  } enemies[] = {{6, 8, 1, true}, {7, 0, 1, false}, {8, 10, 0, false}, {9, 11, 0x80, true}};
  for (const Enemy& e : enemies) {
    bkit::Fighter(e.slot).cls(e.cls).routine(1);
    wr32(fighter_slot(e.slot) + Fighter_Stats, Battle_EnemyStats + 0x80 * (e.slot - 6));
    wr16(Battle_EnemyStats + 0x80 * (e.slot - 6) + Stats_HP, 500);
    wr16(Battle_ResultWords + 2 * e.slot, e.result);
  }
  skit::controller(kNSpher, 0x0120);
  int flash = 0, kill = 0, end = 0;
  run_head(F_0407EA, 200, [&](int r) {
    if (flash == 0 && rd16(Palette_Buf + 0x40 + 20) != 0x0222) flash = r;
    if (kill == 0 && rd16(fighter_slot(6) + Fighter_Routine) == Fighter_RoutineDying) kill = r;
    if (word(kHead, BattleObj_Type) == 0) end = r;
    return end == 0;
  });
  EXPECT_EQ(flash, 17);
  EXPECT_EQ(line2_colours(), (std::vector<u16>{0x0620, 0x0A40, 0x0E82, 0x0000}));
  EXPECT_EQ(kill, 118);
  EXPECT_EQ(end, 149);
  EXPECT_EQ(rd16(owner() + Fighter_Step), 7);
  for (const Enemy& e : enemies) {
    SCOPED_TRACE(e.slot);
    EXPECT_EQ(rd16(fighter_slot(e.slot) + Fighter_Routine), e.dies ? Fighter_RoutineDying : 1);
    EXPECT_EQ(rd16(Battle_EnemyStats + 0x80 * (e.slot - 6) + Stats_HP), e.dies ? 0 : 500);
  }
}

// The sphere: 16 runs of waiting, a fall of 2 a run to Y 0xB0 (run 28,
// sound 0xCD), its script to frame 7, 60 runs held on the glow script,
// the burst (sound 0xCD, flags cleared) on the 61st, and the end with the
// burst's script.
TEST_F(NSpherThGrid, NSpherSphereFallsHoldsAndBursts) {
  skit::anim_script(cart, 0x25EE8C, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  skit::anim_script(cart, 0x25EEB4, {2, 2});
  skit::anim_script(cart, 0x25EEA0, {1, 1, 1});
  Obj(16).type(ObjType_NSpherChild).flags(1 << BattleObjFlag_Hidden | 1 << BattleObjFlag_Flip)
      .w(BattleObj_Countdown, 16).w(BattleObj_Y, 0x98).w(BattleObj_X, 0x120).l(BattleObj_Script, 0x25EE8C)
      .w(BattleObj_AnimFrame, 0).b(BattleObj_FrameTimer, 0);
  std::vector<int> sounds;
  int first_fall = 0, step2 = 0, burst_frame = -1, end = 0;
  u16 frame_leaving_step1 = 0;
  for (int r = 1; r <= 300 && end == 0; r++) {
    wr8(Sound_Queue, 0);
    u16 step_before = word(16, BattleObj_Step);
    u16 frame_before = word(16, BattleObj_AnimFrame);
    run_once(16, F_0409AC);
    if (rd8(Sound_Queue) == 0xCD) sounds.push_back(r);
    if (first_fall == 0 && word(16, BattleObj_Y) != 0x98) first_fall = r;
    if (step_before == 1 && word(16, BattleObj_Step) == 2) {
      step2 = r;
      frame_leaving_step1 = frame_before;
      EXPECT_EQ(word(16, BattleObj_Countdown), 60);
    }
    if (step_before == 2 && word(16, BattleObj_Step) == 3) {
      burst_frame = r;
      EXPECT_EQ(rd32(slot(16) + BattleObj_Script), 0x25EEA0u);
      EXPECT_EQ(rd8(slot(16) + BattleObj_Flags) & (1 << BattleObjFlag_Flip | 1 << BattleObjFlag_Hidden), 0);
    }
    if (step_before == 2 && word(16, BattleObj_Step) == 2) {
      EXPECT_EQ(rd32(slot(16) + BattleObj_Script), 0x25EEB4u) << "run " << r;
    }
    if ((word(16, BattleObj_Type) & 0x7FFF) == 0) end = r;
  }
  EXPECT_EQ(first_fall, 17);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0], 28);
  EXPECT_EQ(word(16, BattleObj_Y), 0xB0);
  EXPECT_GE(frame_leaving_step1, 7);
  EXPECT_EQ(burst_frame, step2 + 61) << "held 60 runs, burst on the 61st";
  EXPECT_EQ(sounds[1], burst_frame);
  EXPECT_GT(end, burst_frame);
  EXPECT_LE(end, burst_frame + 4) << "the burst script played once";
}

// ---- ThGrid -------------------------------------------------------------------------------
// 37 objects from slot 7: the flash, two travellers, 33 grid objects
// (three per column, from the middle outward), the last object.
TEST_F(NSpherThGrid, ThGridFirstRunMakesThirtySevenObjects) {
  skit::controller(kThGrid, 0x0120);
  run_once(kHead, F_040A54);
  EXPECT_EQ(word(kHead, BattleObj_Countdown), 15);
  EXPECT_TRUE(rd8(slot(kHead) + BattleObj_Flags) & 1 << BattleObjFlag_Hidden);
  EXPECT_EQ(word(7, BattleObj_Type), kPassive);
  for (u32 s : {8u, 9u}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(word(s, BattleObj_Type), ObjType_ThGridChild);
    EXPECT_EQ(word(s, BattleObj_X), 0x120);
    EXPECT_EQ(word(s, BattleObj_Y), 0x98);
    EXPECT_EQ(word(s, BattleObj_Countdown), 20);
    EXPECT_EQ(word(s, BattleObj_Vram), 0xA300);
    EXPECT_EQ(rd32(slot(s) + BattleObj_Script), 0x25F6D2u);
  }
  EXPECT_EQ(word(8, BattleObj_StepX), 8);
  EXPECT_EQ(word(9, BattleObj_StepX), 0xFFF8);
  const u16 xs[] = {0x120, 0x100, 0x140, 0xE0, 0x160, 0xC0, 0x180, 0xA0, 0x1A0, 0x80, 0x1C0};
  for (u32 c = 0; c < 11; c++) {
    u16 d = (u16)(20 + 4 * ((c + 1) / 2));
    struct Piece {
      u32 script;
      u16 y, start;
    } pieces[] = {{0x25F6E4, 0xD8, (u16)(0xCE00 + d)}, {0x25F6E4, 0xD8, (u16)(0xCE00 + d + 8)},
                  {0x25F6D2, 0x98, (u16)(0xCE00 + d)}};
    for (u32 p = 0; p < 3; p++) {
      u32 s = 10 + 3 * c + p;
      SCOPED_TRACE(s);
      EXPECT_EQ(word(s, BattleObj_Type), ObjType_AbilityAnim);
      EXPECT_EQ(word(s, BattleObj_X), xs[c]);
      EXPECT_EQ(word(s, BattleObj_Y), pieces[p].y);
      EXPECT_EQ(rd32(slot(s) + BattleObj_Script), pieces[p].script);
      EXPECT_EQ(word(s, BattleObj_Countdown), pieces[p].start);
      EXPECT_EQ(word(s, BattleObj_Vram), 0xA300);
    }
  }
  EXPECT_EQ(word(43, BattleObj_Type), ObjType_AbilityAnim);
  EXPECT_EQ(word(43, BattleObj_Vram), 0xA000);
  EXPECT_EQ(rd32(slot(43) + BattleObj_Script), 0x25AF70u);
  EXPECT_EQ(word(43, BattleObj_X), 0x120);
  EXPECT_EQ(word(43, BattleObj_Y), 0x98);
  EXPECT_EQ(word(43, BattleObj_Countdown), 0xBE10);
  EXPECT_EQ(word(44, BattleObj_Type), 0);
}

// One column alone: D0 comes back, D1.w ends at 0xCE00 + the delay.
TEST_F(NSpherThGrid, ThGridColumnKeepsD0AndLeavesTheSoundWordInD1) {
  skit::controller(kThGrid, 0x0120);
  A4 = slot(kHead);
  D0 = 0xABCD0160;
  D1 = 0x55550024;
  kit::call_routine(F_040B58);
  EXPECT_EQ(D0, 0xABCD0160u);
  EXPECT_EQ(D1, 0x5555CE24u);
  EXPECT_EQ(word(7, BattleObj_Countdown), 0xCE24);
  EXPECT_EQ(word(8, BattleObj_Countdown), 0xCE2C);
  EXPECT_EQ(word(9, BattleObj_Countdown), 0xCE24);
}

// Run 16 the colours; the sweep strikes the pair 0x120 -/+ 32k on run
// 12 + 10k with 16 frames, k = 1..5; then the wait and the table's end.
TEST_F(NSpherThGrid, ThGridSweepsColumnPairsOutward) {
  skit::controller(kThGrid, 0x0120);
  int flash = 0, end = 0;
  run_head(F_040A54, 200, [&](int r) {
    if (flash == 0 && rd16(Palette_Buf + 0x40 + 20) != 0x0222) flash = r;
    if (word(kHead, BattleObj_Type) == 0) end = r;
    return end == 0;
  });
  EXPECT_EQ(flash, 16);
  EXPECT_EQ(line2_colours(), (std::vector<u16>{0x0EE6, 0x0EA0, 0x0E60, 0x0C00}));
  std::vector<Strike> want;
  for (int k = 1; k <= 5; k++) {
    want.push_back({12 + 10 * k, (u16)(0x120 - 32 * k), 16});
    want.push_back({12 + 10 * k, (u16)(0x120 + 32 * k), 16});
  }
  EXPECT_EQ(strikes, want);
  EXPECT_EQ(end, 62 + 10 + 1) << "the wait acts 10 runs after the last sweep, the table's end step next";
}

// The travellers: sound 0xCE on run 21, 8 pixels a run on runs 22-44,
// the end on run 45.
TEST_F(NSpherThGrid, ThGridTravellersMoveAndEnd) {
  skit::anim_script(cart, 0x25F6D2, {1, 1});
  struct Case {
    u16 step, last_x;
  } cases[] = {{8, 0x1D8}, {0xFFF8, 0x068}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    Obj(8).type(ObjType_ThGridChild).flags(1 << BattleObjFlag_Hidden).w(BattleObj_Countdown, 20)
        .w(BattleObj_StepX, c.step).w(BattleObj_X, 0x120).w(BattleObj_Y, 0x98).l(BattleObj_Script, 0x25F6D2)
        .w(BattleObj_AnimFrame, 0).b(BattleObj_FrameTimer, 0);
    std::vector<int> sounds;
    int first_move = 0, end = 0;
    u16 x_before_end = 0;
    for (int r = 1; r <= 100 && end == 0; r++) {
      wr8(Sound_Queue, 0);
      u16 x = word(8, BattleObj_X);
      run_once(8, F_040BFC);
      if (rd8(Sound_Queue) == 0xCE) sounds.push_back(r);
      if (first_move == 0 && word(8, BattleObj_X) != 0x120) first_move = r;
      if (word(8, BattleObj_Type) == 0) {
        end = r;
        x_before_end = x;
      }
    }
    EXPECT_EQ(sounds, std::vector<int>{21});
    EXPECT_EQ(first_move, 22);
    EXPECT_EQ(end, 45);
    EXPECT_EQ(x_before_end, c.last_x);
    EXPECT_EQ(word(8, BattleObj_X), c.last_x) << "no move on the last run";
  }
}

}  // namespace
