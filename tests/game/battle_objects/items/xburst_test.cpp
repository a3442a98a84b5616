// XBurst: the head's first run (the solid tile in VRAM, plane B's rows
// and palette lines 0 and 1 kept, three sprites), the burst (signal,
// target cursor gone, palette objects paused up to the first free one),
// the wall growing a column to each side a frame, the hit on every enemy
// slot with plane B put back, the palette led back, and the sprites'
// steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/game/battle_objects/items/vehicle_attack_kit.h"

namespace {

using okit::Obj;

using vkit::current_run;
using vkit::kEndStep;
using vkit::kHead;

constexpr u16 kXBurst = 0x0670;
constexpr u32 kBar = 0x040D8C, kBarLine0 = 0x040D84, kBarAllLines = 0x040D74;
constexpr int kBars = 20, kLine0Steps = 6;

// The bar step of bar index k (1-20) in the test's table.
u32 bar_routine(int k) { return k % 3 == 1 ? kBarAllLines : k % 3 == 2 ? kBarLine0 : kBar; }

// Calls of the palette steps and the DMA queue, with the run they came in.
struct Call {
  int run;
  u32 addr;
  u32 d0;
  u16 d1, d2;
  bool operator==(const Call& o) const {
    return run == o.run && addr == o.addr && d0 == o.d0 && d1 == o.d1 && d2 == o.d2;
  }
};
std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << "{run " << c.run << std::hex << " " << c.addr << " d0 " << c.d0 << " d1 " << c.d1 << " d2 " << c.d2
            << "}" << std::dec;
}
std::vector<Call> calls;
template <u32 addr>
u32 palette_step() {
  calls.push_back({current_run, addr, (u16)D0, 0, 0});
  return RTS();
}
u32 queue_dma() {
  calls.push_back({current_run, 0x042120, D0, (u16)D1, (u16)D2});
  return RTS();
}
std::vector<Call> calls_to(u32 addr) {
  std::vector<Call> r;
  for (const Call& c : calls)
    if (c.addr == addr) r.push_back(c);
  return r;
}

u16 plane_b_pattern(u32 word) { return (u16)(0x1000 + word * 7); }

class XBurst : public vkit::VehicleWeaponTest {
 protected:
  void SetUp() override {
    VehicleWeaponTest::SetUp();
    std::vector<u32> table = {0x040D3C};
    for (int k = 1; k <= kBars; k++) table.push_back(bar_routine(k));
    table.push_back(0x040DD0);
    table.push_back(0x040E28);
    for (int k = 0; k < kLine0Steps; k++) table.push_back(0x040E52);
    table.push_back(0x040E6C);
    table.push_back(kEndStep);
    table.push_back(kEndStep);
    u32 a = XBurst_StepTbl;
    for (u32 t : table) {
      cart.w(a, (u16)(t - XBurst_StepTbl));
      a += 2;
    }
    wkit::step_table(cart, XBurstChild_StepTbl, {0x040EAC, 0x040EB8, 0x040EE0});
    types.game(kXBurst, 0x040C4C).game(ObjType_XBurstChild, 0x040E8E);
    types.install();
    m68k_set_double(0x27E198, &palette_step<0x27E198>);
    m68k_set_double(0x27E1E0, &palette_step<0x27E1E0>);
    m68k_set_double(0x27E238, &palette_step<0x27E238>);
    m68k_set_double(0x27E27C, &palette_step<0x27E27C>);
    m68k_set_double(0x042120, &queue_dma);
    calls.clear();
    for (u32 w = 0; w < 0x800; w++) wr16(PlaneBBuf + 2 * w, plane_b_pattern(w));
    for (u32 k = 0; k < 64; k++) wr16(Palette_Buf + 2 * k, (u16)(0x0100 + k));
    for (u32 k = 0; k < 64; k++) wr16(Palette_Target + 2 * k, 0x0EEE);
    A5 = VDP_Data;
    A6 = VDP_Control;
    wr16(VDP_Control, 0x8F02);
  }
  static u16 cell(u32 col, u32 row) { return rd16(PlaneBBuf + 128 * row + 2 * col); }
  static void run_head(int last, std::function<void(int)> each) {
    VehicleWeaponTest::run_head(F_040C4C, last, [&](int r) {
      each(r);
      return true;
    });
  }
};

TEST_F(XBurst, FirstRunFillsTheTileKeepsPlaneBAndPaletteAndMakesThreeSprites) {
  wr32(VDP_Control, 0x5D600002);  // VRAM write at 0x9D60
  for (u32 a = 0x9D60; a < 0x9DC0; a += 2) wr16(VDP_Data, 0x1234);
  wr8(Battle_CastDone, 0x55);
  skit::controller(kXBurst, 0x0120);
  run_once(kHead, F_040C4C);
  EXPECT_TRUE(rd8(slot(kHead) + BattleObj_Flags) & 1 << BattleObjFlag_Hidden);
  EXPECT_EQ(word(kHead, BattleObj_Countdown), 31) << "32, and the first run counts";
  EXPECT_EQ(rd8(Battle_CastDone), 0);
  EXPECT_EQ(rd8(Sound_Queue), 0xCD);
  for (u32 a = 0x9D60; a < 0x9DC0; a += 2) {
    SCOPED_TRACE(a);
    EXPECT_EQ(vdp_vram_word(a), a >= 0x9D80 && a < 0x9DA0 ? 0xFFFF : 0x1234);
  }
  bool kept = true;
  for (u32 w = 0; w < 0x480; w++) kept &= rd16(XBurst_PlaneBSave + 2 * w) == plane_b_pattern(w);
  EXPECT_TRUE(kept) << "rows 0-17 of plane B";
  EXPECT_NE(rd16(XBurst_PlaneBSave + 0x900), plane_b_pattern(0x480)) << "row 18 is not kept";
  for (u32 k = 0; k < 64; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rd16(Palette_Target + 2 * k), k < 32 ? 0x0100 + k : 0x0EEE);
  }
  struct Sprite {
    u32 slot;
    u16 x, wait;
  } sprites[] = {{7, 0x114, 0}, {8, 0x12C, 8}, {9, 0x120, 16}};
  for (const Sprite& s : sprites) {
    SCOPED_TRACE(s.slot);
    EXPECT_EQ(word(s.slot, BattleObj_Type), ObjType_XBurstChild);
    EXPECT_EQ(word(s.slot, BattleObj_X), s.x);
    EXPECT_EQ(word(s.slot, BattleObj_Y), 0xD8);
    EXPECT_EQ(word(s.slot, BattleObj_Countdown), s.wait);
    EXPECT_EQ(word(s.slot, BattleObj_Vram), 0x9B80);
    EXPECT_EQ(rd32(slot(s.slot) + BattleObj_Script), 0x25DE64u);
  }
  EXPECT_EQ(word(10, BattleObj_Type), 0);
}

// The burst on run 32: the signal, the target cursor's slot emptied, and
// the palette objects up to the first free one paused when they work from
// colour offset 0; the resume clears the bit up to the first free one.
TEST_F(XBurst, BurstPausesAndResumesPaletteObjectsUpToTheFirstFreeOne) {
  struct Pal {
    u16 routine, line;
    bool paused_at_start, paused_after_burst, paused_at_end;
  } pals[] = {
      {5, 0x00, false, true, false},   // paused and resumed
      {6, 0x20, false, false, false},  // not paused (resumed, see below)
      {0, 0x00, false, false, false},  // free: ends both walks
      {5, 0x00, false, false, false},  // after the gap: not paused
      {7, 0x00, true, true, true},     // after the gap: not resumed
  };
  for (u32 i = 0; i < 32; i++) wr16(palette_obj_slot(i) + PaletteObj_Routine, 0);
  for (u32 i = 0; i < 5; i++) {
    wr16(palette_obj_slot(i) + PaletteObj_Routine, pals[i].routine);
    wr16(palette_obj_slot(i) + PaletteObj_Line, pals[i].line);
    wr8(palette_obj_slot(i) + PaletteObj_Flags, pals[i].paused_at_start ? 1 << PalObjFlag_Paused : 0);
  }
  Obj(1).type(0x000C);
  skit::controller(kXBurst, 0x0120);
  int signal = 0;
  run_head(200, [&](int r) {
    if (signal == 0 && rd8(Battle_CastDone) == 0xFF) {
      signal = r;
      EXPECT_EQ(word(1, BattleObj_Type), 0) << "the target cursor ends";
      for (u32 i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ((rd8(palette_obj_slot(i) + PaletteObj_Flags) >> PalObjFlag_Paused & 1) != 0,
                  pals[i].paused_after_burst);
      }
      bset_byte(palette_obj_slot(1) + PaletteObj_Flags, PalObjFlag_Paused);  // paused by another
    }
  });
  EXPECT_EQ(signal, 32);
  EXPECT_EQ(word(kHead, BattleObj_Type), 0);
  for (u32 i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    bool want = i == 1 ? false : pals[i].paused_at_end;
    EXPECT_EQ((rd8(palette_obj_slot(i) + PaletteObj_Flags) >> PalObjFlag_Paused & 1) != 0, want);
  }
}

// One bar a run from run 33: bar n covers columns 20 - n and 19 + n of
// rows 0-17 and queues those rows for VRAM; the twentieth reaches columns
// 0 and 39. Then the hit on run 53 puts plane B back.
TEST_F(XBurst, WallGrowsAColumnEachSideAFrameAndPlaneBComesBack) {
  for (u32 s = 6; s <= 9; s++) bkit::Fighter(s).cls(s == 7 ? 0 : (u16)(s + 2)).routine(1).timer(0);
  skit::controller(kXBurst, 0x0120);
  run_head(53, [&](int r) {
    int n = r - 32;
    if (n < 1 || n > kBars) return;
    SCOPED_TRACE(n);
    for (u32 col = 0; col < 64; col++) {
      bool wall = (int)col >= 20 - n && (int)col <= 19 + n;
      for (u32 row = 0; row < 18; row++) {
        if (wall != (cell(col, row) == XBurst_WallCell)) {
          ADD_FAILURE() << "column " << col << " row " << row;
          return;
        }
      }
      EXPECT_EQ(cell(col, 18), plane_b_pattern(18 * 64 + col)) << "row 18, column " << col;
    }
  });
  std::vector<Call> want;
  for (int r = 33; r <= 53; r++) want.push_back({r, 0x042120, 0x7FFFC800, 0xE000, 0x0480});
  EXPECT_EQ(calls_to(0x042120), want);
  bool back = true;
  for (u32 w = 0; w < 0x800; w++) back &= rd16(PlaneBBuf + 2 * w) == plane_b_pattern(w);
  EXPECT_TRUE(back) << "plane B as it was";
  for (u32 s = 6; s <= 9; s++) {
    SCOPED_TRACE(s);
    EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 5) << "every enemy slot, empty or not";
    EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), 40);
  }
  EXPECT_EQ(rd16(fighter_slot(7) + Fighter_Class), 0);
  EXPECT_EQ(word(40, BattleObj_Type), ObjType_SoundExtended);
  EXPECT_EQ(rd8(slot(40) + BattleObj_SoundId), 0xC0);
  EXPECT_EQ(word(40, BattleObj_Duration), 40);
}

// The palette: during the bars line 0 brighter (and, in the table's
// bars of the first kind, lines 1 and 2 darker); 41 runs after the hit
// lines 1 and 2 up and line 0 down towards the kept colours, then line 0
// every third run.
TEST_F(XBurst, PaletteStepsOutAndBack) {
  skit::controller(kXBurst, 0x0120);
  run_head(200, [](int) {});
  std::vector<Call> want;
  for (int k = 1; k <= kBars; k++) {
    int r = 32 + k;
    if (bar_routine(k) == kBarAllLines) {
      want.push_back({r, 0x27E238, 0x20, 0, 0});
      want.push_back({r, 0x27E238, 0x40, 0, 0});
    }
    if (bar_routine(k) != kBar) want.push_back({r, 0x27E198, 0x00, 0, 0});
  }
  int back = 53 + 41;
  want.push_back({back, 0x27E1E0, 0x20, 0, 0});
  want.push_back({back, 0x27E1E0, 0x40, 0, 0});
  want.push_back({back, 0x27E27C, 0x00, 0, 0});
  for (int k = 1; k <= kLine0Steps; k++) want.push_back({back + 3 * k, 0x27E27C, 0x00, 0, 0});
  std::vector<Call> got;
  for (const Call& c : calls)
    if (c.addr != 0x042120) got.push_back(c);
  EXPECT_EQ(got, want);
}

// A sprite: waits (start 8: first script from run 10), plays to frame 6,
// changes script with every flag cleared, and ends on its first run of
// the last step that finds the signal set, however early it came.
TEST_F(XBurst, SpritesPlayToFrameSixThenEndOnTheSignal) {
  skit::anim_script(cart, 0x25DE64, {1, 1, 1, 1, 1, 1, 1, 1, 1});
  skit::anim_script(cart, 0x25DE74, {2, 2});
  auto place = [] {
    Obj(8).type(ObjType_XBurstChild).flags(1 << BattleObjFlag_Hidden | 1 << BattleObjFlag_Flip)
        .w(BattleObj_Countdown, 8).w(BattleObj_X, 0x12C).w(BattleObj_Y, 0xD8).l(BattleObj_Script, 0x25DE64)
        .w(BattleObj_AnimFrame, 0).b(BattleObj_FrameTimer, 0);
  };
  // First without a signal: where the script changes.
  place();
  wr8(Battle_CastDone, 0);
  int first_anim = 0, change = 0;
  for (int r = 1; r <= 60; r++) {
    u16 step = word(8, BattleObj_Step);
    run_once(8, F_040E8E);
    if (first_anim == 0 && word(8, BattleObj_AnimFrame) != 0) first_anim = r;
    if (step == 1 && word(8, BattleObj_Step) == 2) {
      change = r;
      EXPECT_EQ(rd32(slot(8) + BattleObj_Script), 0x25DE74u);
      EXPECT_EQ(rd8(slot(8) + BattleObj_Flags), 0);
      EXPECT_EQ(word(8, BattleObj_AnimFrame), 0);
    }
  }
  ASSERT_NE(change, 0);
  EXPECT_EQ(word(8, BattleObj_Type) & 0x7FFF, ObjType_XBurstChild) << "no signal, no end";
  // Start 8 and the sign test: the wait acts on run 9, the first script's
  // first frame shows on run 10.
  EXPECT_EQ(first_anim, 10);
  for (int signal_run : {1, change + 1, change + 7}) {
    SCOPED_TRACE(signal_run);
    place();
    wr8(Battle_CastDone, 0);
    int end = 0;
    for (int r = 1; r <= 60 && end == 0; r++) {
      if (r == signal_run) wr8(Battle_CastDone, 0xFF);
      run_once(8, F_040E8E);
      if (word(8, BattleObj_Type) == 0) end = r;
    }
    EXPECT_EQ(end, std::max(change + 1, signal_run));
  }
}

}  // namespace
