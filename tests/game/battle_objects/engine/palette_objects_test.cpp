// The palette objects: the runner (dispatch, pause, bit 15 alone), the
// allocator and its spare record when the table is full, the creators'
// helper, and the two script steppers.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle_objects/engine/palette_objects.h"
#include "tests/game/battle_objects/object_kit.h"

namespace {

class PaletteObjects : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    for (u32 a = Battle_PaletteObjSlots; a < Battle_PaletteObjSpare + 0x40; a++) wr8(a, 0);
  }
  static u32 slot(u32 n) { return palette_obj_slot(n); }
  static void fill_all(u16 routine = 1) {
    for (u32 n = 0; n < PaletteObj_Count; n++) wr16(slot(n), routine);
  }
};

// ---- the runner ---------------------------------------------------------------------------
struct PaletteRun {
  u32 slot, a0, d0;
  bool operator==(const PaletteRun& o) const { return slot == o.slot && a0 == o.a0 && d0 == o.d0; }
};
std::vector<PaletteRun> runs;
// Within reach of the table's word offsets.
constexpr u32 kRoutine1 = 0x03D800, kRoutine46 = 0x03D810;
template <u32 Addr>
u32 palette_routine() {
  runs.push_back({A4, A0, D0 & 0xFFFF});
  D7 = A4 = 0x12345678;  // the runner keeps both
  return RTS();
}

TEST_F(PaletteObjects, RunnerRunsLiveUnpausedSlotsThroughTheRoutineTable) {
  for (u32 n = 0; n < 46; n++) cart.w(PaletteObj_RoutineTbl + 2 * n, 0);
  cart.w(PaletteObj_RoutineTbl, (u16)(kRoutine1 - PaletteObj_RoutineTbl));
  cart.w(PaletteObj_RoutineTbl + 90, (u16)(kRoutine46 - PaletteObj_RoutineTbl));
  okit::Types types(cart);
  types.routine(kRoutine1, palette_routine<kRoutine1>)
      .routine(kRoutine46, palette_routine<kRoutine46>);
  types.install();
  wr16(slot(0), 1);
  wr16(slot(3), 0x802E);  // initialised: number 46
  wr16(slot(4), 0x8000);  // bit 15 alone: not run
  wr16(slot(5), 1);
  wr8(slot(5) + PaletteObj_Flags, 0x04);  // paused
  wr16(slot(31), 1);
  wr8(slot(31) + PaletteObj_Flags, 0xFB);  // all but the pause bit
  runs.clear();
  kit::call_routine(F_0358BE);
  std::vector<PaletteRun> want = {{slot(0), kRoutine1, 0},
                           {slot(3), kRoutine46, 90},
                           {slot(31), kRoutine1, 0}};
  EXPECT_EQ(runs, want);
  EXPECT_EQ(A4, Battle_PaletteObjSpare);
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
}

// ---- the allocator and the creators' helper ------------------------------------------------
TEST_F(PaletteObjects, AllocatorGivesTheFirstFreeSlotOrTheSpareRecord) {
  struct Case {
    const char* what;
    std::vector<u32> busy;
    u32 want;
  } cases[] = {
      {"an empty table", {}, slot(0)},
      {"slots 0-2 busy, 0x8000 in slot 3", {0, 1, 2, 3}, slot(4)},
      {"a gap", {0, 2}, slot(1)},
  };
  for (const Case& c : cases) {
    for (u32 n = 0; n < PaletteObj_Count; n++) {
      wr16(slot(n), 0);
      wr8(slot(n) + PaletteObj_Flags, 0xFF);
    }
    for (u32 n : c.busy) wr16(slot(n), n == 3 ? 0x8000 : 5);
    M68kState before = m68k;
    kit::call_routine(F_02574C);
    EXPECT_EQ(A0, c.want) << c.what;
    EXPECT_EQ(kit::flags_str().substr(1), "nZvc");
    kit::expect_regs_kept(before, "a0 d7");
    EXPECT_EQ(rd8(c.want + PaletteObj_Flags), 0) << c.what;
    for (u32 n = 0; n < PaletteObj_Count; n++) {
      u8 want = slot(n) < c.want ? 0xFD : slot(n) == c.want ? 0 : 0xFF;
      EXPECT_EQ(rd8(slot(n) + PaletteObj_Flags), want) << c.what << ", slot " << n;
    }
  }
}

TEST_F(PaletteObjects, AFullTableGivesTheSpareRecordWhichCreatorsLeaveAlone) {
  fill_all(7);
  for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 26; a++) wr8(a, 0x5A);
  kit::call_routine(F_02574C);
  EXPECT_EQ(A0, Battle_PaletteObjSpare);
  EXPECT_EQ(rd8(Battle_PaletteObjSpare + PaletteObj_Flags), 0) << "its flag byte cleared";

  // The background's creators go through NEW_PALETTE_OBJECT: with the
  // table full they write nothing more into the spare record, which is the
  // critical-hit flash's save area.
  for (m68k_func* creator : {F_006E6E, F_006EB0, F_006EC2}) {
    wr8(Battle_PaletteObjSpare + PaletteObj_Flags, 0x5A);
    kit::RamSnapshot snap;
    kit::call_routine(creator);
    std::vector<u32> in_spare;
    for (u32 a : snap.changed())
      if (a >= Battle_PaletteObjSpare && a < Battle_PaletteObjSpare + 26) in_spare.push_back(a);
    EXPECT_EQ(in_spare, (std::vector<u32>{Battle_PaletteObjSpare + PaletteObj_Flags}));
    for (u32 n = 0; n < PaletteObj_Count; n++) EXPECT_EQ(rd16(slot(n)), 7);
  }
  // What a creator keeps for it: 0, never running.
  EXPECT_EQ(palette_obj_ref(A0), 0u);
  EXPECT_FALSE(palette_obj_running(palette_obj_ref(A0)));
}

TEST_F(PaletteObjects, CreatorsStartTheirObjectsInFreeSlots) {
  fill_all(7);
  wr16(slot(9), 0);
  wr16(slot(20), 0);
  kit::call_routine(F_006E6E);  // four objects: two fit
  EXPECT_EQ(rd16(slot(9)), 0x11);
  EXPECT_EQ(rd16(slot(20)), 0x12);
  EXPECT_EQ(rd16(slot(9) + PaletteObj_Line), 0);
  EXPECT_EQ(A0, Battle_PaletteObjSpare);
  EXPECT_EQ(palette_obj_ref(slot(9)), slot(9));
  EXPECT_TRUE(palette_obj_running(slot(9)));
  palette_obj_clear(slot(9));
  EXPECT_FALSE(palette_obj_running(slot(9)));
}

// ---- the script steppers ------------------------------------------------------------------------
constexpr u32 kScript = 0x2E0000, kList = 0x2E0100;

// Colour k of step s: 0x0100 x (k + 1) + s.
void palette_script(kit::FakeCart& cart, u8 d, u8 steps, u16 colours) {
  cart.b(kScript, {d, steps}).w(kScript + 2, colours);
  for (u32 k = 0; k < colours; k++)
    for (u32 s = 0; s < steps; s++)
      cart.w(kScript + 4 + 2 * (k * steps + s), (u16)(0x100 * (k + 1) + s));
}

TEST_F(PaletteObjects, ScriptStepperShowsEachStepForDFramesAndCountsPasses) {
  struct Case {
    const char* what;
    u8 loops;
    int finishes_on;  // the frame that sets the finished bit
  } cases[] = {{"one pass", 1, 7},      {"a count of 0", 0, 7},   {"0x80", 0x80, 7},
               {"0xFF", 0xFF, 7},       {"two passes", 2, 13},    {"127 passes", 127, 6 * 127 + 1}};
  palette_script(cart, 3, 2, 2);
  cart.b(kList, {0x02, 0x1E});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    u32 o = slot(2);
    wr16(o + PaletteObj_Timer, 0);
    wr16(o + PaletteObj_Line, 0x40);
    wr8(o + PaletteObj_Flags, 0);
    wr8(o + PaletteObj_Loops, c.loops);
    wr32(o + PaletteObj_Script, kScript);
    wr32(o + PaletteObj_ColourList, kList);
    A4 = o;
    for (int f = 1; f <= c.finishes_on + 1; f++) {
      kit::call_routine(F_025772);
      int step = ((f - 1) / 3) % 2;
      ASSERT_EQ(rd16(Palette_Buf + 0x42), 0x100 + step) << "frame " << f;
      ASSERT_EQ(rd16(Palette_Buf + 0x5E), 0x200 + step) << "frame " << f;
      bool finished = rd8(o + PaletteObj_Flags) & 1;
      ASSERT_EQ(finished, f >= c.finishes_on) << "frame " << f;
      if (f >= c.finishes_on) {
        EXPECT_EQ(rd8(o + PaletteObj_Loops), 0);
      }
    }
  }
}

TEST_F(PaletteObjects, AScriptWithoutColoursWritesNone) {
  palette_script(cart, 1, 2, 0);
  u32 o = slot(0);
  wr16(o + PaletteObj_Timer, 0);
  wr16(o + PaletteObj_Line, 0);
  wr8(o + PaletteObj_Loops, 1);
  wr32(o + PaletteObj_Script, kScript);
  wr32(o + PaletteObj_ColourList, kList);
  A4 = o;
  kit::RamSnapshot snap;
  for (int f = 0; f < 3; f++) kit::call_routine(F_025772);
  for (u32 a : bkit::changed_outside_stack(snap))
    EXPECT_TRUE(a >= o && a < o + PaletteObj_Size) << std::hex << a;
  EXPECT_EQ(rd8(o + PaletteObj_Flags) & 1, 1) << "the passes still count";
}

TEST_F(PaletteObjects, StepScriptStepperLastsEachStepItsDuration) {
  struct Case {
    std::vector<u8> durations;
    u32 colours_at;
    std::vector<int> steps;  // the step shown per call
  } cases[] = {
      {{2, 1, 3}, 4, {0, 0, 1, 2, 2, 2, 0, 0}},
      {{1, 2}, 4, {0, 1, 1, 0, 1, 1}},
      {{1, 0, 1}, 4, {0, 1, 2, 0}},  // a duration of 0 lasts a frame, as 1 does
      {{0x80, 2}, 4, {1, 1, 0, 1, 1, 0}},  // 0x80 is -128: as 0, none at the start
  };
  u32 o = slot(1);
  A4 = o;
  for (const Case& c : cases) {
    u8 s = (u8)c.durations.size();
    cart.b(kScript, {s});
    for (u32 k = 0; k < s; k++) cart.b(kScript + 1 + k, {c.durations[k]});
    for (u32 k = 0; k < s; k++) cart.w(kScript + c.colours_at + 2 * k, (u16)(0x0E00 + k));
    wr16(o + PaletteObj_Timer, 0);
    wr8(o + PaletteObj_Loops, 5);
    wr32(o + PaletteObj_Script, kScript);
    for (u32 n = 0; n < c.steps.size(); n++) {
      D0 = 0xFFFFFFFF;
      kit::call_routine(F_0257E4);
      EXPECT_EQ(D0, 0x0E00u + c.steps[n]) << "call " << n + 1;
      EXPECT_EQ(kit::flags_str().substr(1, 2), "nz");
    }
  }
}

}  // namespace
