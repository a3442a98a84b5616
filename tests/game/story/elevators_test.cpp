// The lift door, the lift ride and the two terminals on a small layout with
// spies of the frame, plane and map routines: which cell each frame shows,
// on which plane, whether the hold counts cost frames, where the ride's
// cells are taken after the new map is loaded and the leader has walked
// out, and which flag a terminal inverts on either side of its threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/story/memory_map.h"
#include "tests/game/field/event_frames.h"

namespace {

using ef::slot;

constexpr char kRefreshFG[] = "RefreshFG";
constexpr char kRefreshBG[] = "RefreshBG";
constexpr char kFadeOut[] = "FadeOut";
constexpr char kFadeIn[] = "FadeIn";
constexpr char kOverlap[] = "Overlap";
constexpr u32 kTransitions = 0x0A1230;  // the map's transition list
constexpr u8 kStride = 32;              // layout rows, both layouts

u32 fg_cell(u32 x, u32 y) { return Map_LayoutFG + (y >> 5) * kStride + (x >> 5); }
u32 bg_cell(u32 x, u32 y) { return Map_LayoutBG + (y >> 5) * kStride + (x >> 5); }

void put_leader(u16 x, u16 y) {
  wr16(slot(0) + FieldObj_PosX, x);
  wr16(slot(0) + FieldObj_PosY, y);
}

class LiftTest : public ef::EventFramesTest {
 protected:
  void SetUp() override {
    ef::EventFramesTest::SetUp();
    wr8(Map_WidthFG, kStride - 1);
    wr8(Map_WidthBG, kStride - 1);
    m68k_set_double(0x054098, ef::spy<kRefreshFG>);
    m68k_set_double(0x0540FA, ef::spy<kRefreshBG>);
    m68k_set_double(0x04223E, ef::spy<kFadeOut>);
    m68k_set_double(0x0421D4, ef::spy<kFadeIn>);
    m68k_set_double(0x05A87A, ef::spy<kOverlap>);
  }

  // Runs fn and notes the value of `cell` at each frame.
  std::vector<u8> cells_per_frame(m68k_func* fn, u32 cell) {
    std::vector<u8> seen;
    const u32 sp = A7;
    stepper.budget(500).run(fn, [&](int) {
      seen.push_back(rd8(cell));
      return true;
    });
    EXPECT_TRUE(stepper.finished());
    EXPECT_EQ(A7, sp);
    return seen;
  }
};

// ---- the lift door -------------------------------------------------------------------

struct DoorCase {
  const char* name;
  u8 plane;                 // Field_ObjPlane
  u8 under;                 // the chunk under the leader
  std::vector<u8> list;     // the door chunk list
  bool sounds;
  std::vector<u8> shown;    // the cell at each frame
  std::vector<std::string> trace;
};

class LiftDoor : public LiftTest, public ::testing::WithParamInterface<DoorCase> {
 protected:
  void SetUp() override {
    cart.data(ElevatorDoor_OpeningChunks, GetParam().list);
    LiftTest::SetUp();
  }
};

TEST_P(LiftDoor, ShowsOneChunkAFrameOnTheObjectsPlane) {
  const DoorCase& c = GetParam();
  constexpr u16 x = 0x0128, y = 0x00E6;
  put_leader(x, y);
  wr8(Field_ObjPlane, c.plane);
  const u32 cell = c.plane ? bg_cell(x, y) : fg_cell(x, y);
  wr8(cell, c.under);
  wr8(Sound_Queue, 0);
  const kit::RamSnapshot before;

  EXPECT_EQ(cells_per_frame(F_06C2BC, cell), c.shown);
  EXPECT_EQ(ef::names(), c.trace);
  EXPECT_EQ(rd8(Sound_Queue), c.sounds ? 0xE5 : 0x00);
  if (!c.sounds) {
    EXPECT_TRUE(before.changed_only_within(0xFF4000, 0xFF5000)) << "only the stack may change";
  } else {
    EXPECT_EQ(rd8(cell), c.shown.empty() ? c.under : c.shown.back());
  }
}

const std::vector<std::string> kFrameFG = {"MapUpdates", kRefreshFG, ef::kPlaneA};
const std::vector<std::string> kFrameBG = {"MapUpdates", kRefreshBG, ef::kPlaneB};
std::vector<std::string> frames(const std::vector<std::string>& one, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; i++) out.insert(out.end(), one.begin(), one.end());
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiftDoor,
    ::testing::Values(
        // Hold counts of 0 and 200 both show their chunk for one frame.
        DoorCase{"ForegroundDoor", 0, 0x4F, {0, 0x50, 200, 0x51, 7, 0x52, 0xFF}, true,
                 {0x50, 0x51, 0x52}, frames(kFrameFG, 3)},
        DoorCase{"BackgroundDoor", 1, 0x4F, {3, 0x60, 0, 0x61, 0xFF}, true, {0x60, 0x61}, frames(kFrameBG, 2)},
        DoorCase{"NoDoorHere", 0, 0x4E, {0, 0x50, 0xFF}, false, {}, {}},
        DoorCase{"EmptyList", 0, 0x4F, {0xFF, 0x50}, true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the lift ride --------------------------------------------------------------------

constexpr u16 kArriveX = 0x0140, kArriveY = 0x00F0;  // where the new map puts the leader
constexpr u16 kStepperType = 0x0204;
u32 transition_a0 = 0;
u8 sound_at_fade = 0;

// The new map: a layout of chunk 0x11 everywhere, the leader at its entry.
u32 refresh_map() {
  ef::note("RefreshMap");
  for (u32 i = 0; i < 0x400; i++) wr8(Map_LayoutFG + i, 0x11);
  put_leader(kArriveX, kArriveY);
  wr16(slot(0) + FieldObj_TargetY, kArriveY);
  ef::scramble();
  return RTS();
}
u32 transition() {
  ef::note("Transition");
  transition_a0 = A0;
  return RTS();
}
u32 fade_out() {
  sound_at_fade = rd8(Sound_Queue);
  return ef::spy<kFadeOut>();
}
// A leader that steps 4 pixels a frame down towards its target; its Y step
// counter holds what is left of the step.
u32 stepper_type() {
  const u32 o = A4;
  const u16 y = rd16(o + FieldObj_PosY), ty = rd16(o + FieldObj_TargetY);
  const u16 ny = (u16)(y + (ty > y ? 4 : 0));
  wr16(o + FieldObj_PosY, ny);
  wr16(o + FieldObj_StepY, (u16)(ty - ny));
  return RTS();
}

class LiftRide : public LiftTest {
 protected:
  void SetUp() override {
    cart.data(ElevatorDoor_ArrivalChunks, {1, 0x70, 2, 0x71, 0xFF});
    LiftTest::SetUp();
    m68k_set_double(0x05AE98, refresh_map);
    m68k_set_double(0x0546EA, transition);
    m68k_set_double(0x04223E, fade_out);
    m68k_set_double(FieldObjectsJmpTbl + kStepperType, stepper_type);
    wr32(MapSection_TransitionList, kTransitions);
    wr16(slot(0) + FieldObj_Type, kStepperType | FieldObj_TypeSetUp);
    put_leader(0x0300, 0x0300);
  }
};

TEST_F(LiftRide, LoadsTheMapThenWalksOutAndShutsTheDoorAboveTheLeader) {
  const u32 floor = fg_cell(kArriveX, kArriveY + 16);
  const u32 door = fg_cell(kArriveX, kArriveY + 16 - 16);
  ASSERT_NE(floor, door);

  const std::vector<u8> door_frames = cells_per_frame(F_06C33E, door);

  EXPECT_EQ(sound_at_fade, 0xE0);
  EXPECT_EQ(transition_a0, kTransitions);
  EXPECT_EQ(ef::names_from(0, 8),
            (std::vector<std::string>{kFadeOut, "Transition", "RefreshMap", kRefreshFG, kRefreshBG,
                                      "MapUpdates", ef::kPlanes, kFadeIn}));
  // The floor cell is written on the new map's layout, below where the
  // leader arrived.
  EXPECT_EQ(rd8(floor), 0x53);
  // The walk out: one cell down, a frame a pass while the step lasts.
  EXPECT_EQ(rd16(slot(0) + FieldObj_TargetY), kArriveY + 16);
  EXPECT_EQ(rd16(slot(0) + FieldObj_PosY), kArriveY + 16);
  EXPECT_EQ(ef::count("UpdateObjects"), 4);
  // Then the party gathers and the door behind shuts, a chunk a frame.
  const std::vector<std::string> n = ef::names();
  const auto overlap = std::find(n.begin(), n.end(), kOverlap);
  ASSERT_NE(overlap, n.end());
  EXPECT_EQ(std::vector<std::string>(overlap + 1, n.end()), frames(kFrameFG, 2));
  ASSERT_GE(door_frames.size(), 2u);
  EXPECT_EQ(std::vector<u8>(door_frames.end() - 2, door_frames.end()), (std::vector<u8>{0x70, 0x71}));
  EXPECT_EQ(rd8(Sound_Queue), 0xE5);
}

// ---- the terminals -------------------------------------------------------------------

struct TintCall {
  std::string what;
  u8 delay, sound;
};
std::vector<TintCall> tints;
template <const char* Name>
u32 tint() {
  tints.push_back({Name, rd8(Palette_StepDelay), rd8(Sound_Queue)});
  wr8(Sound_Queue, 0);
  return RTS();
}
constexpr char kTint[] = "tint";
constexpr char kUntint[] = "untint";

struct TerminalCase {
  const char* name;
  m68k_func* fn;
  u16 x;
  u8 flag;
};

class Terminal : public LiftTest, public ::testing::WithParamInterface<TerminalCase> {
 protected:
  void SetUp() override {
    LiftTest::SetUp();
    tints.clear();
    m68k_set_double(0x05B2BE, tint<kTint>);
    m68k_set_double(0x05B30E, tint<kUntint>);
  }
};

TEST_P(Terminal, TintsRedAndBackThenInvertsTheFlagOfItsSide) {
  const TerminalCase& c = GetParam();
  put_leader(c.x, 0x0100);
  for (u32 i = 0; i < 32; i++) wr8(TempEveFlags + i, 0x00);
  wr8(TempEveFlags + c.flag / 8, 0xFF);  // the flag and its neighbours set

  EXPECT_EQ(run(c.fn), 0);

  ASSERT_EQ(tints.size(), 2u);
  EXPECT_EQ(tints[0].what, kTint);
  EXPECT_EQ(tints[1].what, kUntint);
  for (const TintCall& t : tints) {
    EXPECT_EQ(t.delay, 3);
    EXPECT_EQ(t.sound, 0xDB);
  }
  for (u32 i = 0; i < 32; i++) {
    const u8 want = i == c.flag / 8 ? (u8)(0xFF ^ (0x80 >> (c.flag % 8))) : 0x00;
    EXPECT_EQ(rd8(TempEveFlags + i), want) << "flag byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Terminal,
                         ::testing::Values(TerminalCase{"VodalBelow", F_06CDD4, 0x01EF, 0x0C},
                                           TerminalCase{"VodalAt", F_06CDD4, 0x01F0, 0x0B},
                                           TerminalCase{"VodalFarLeft", F_06CDD4, 0x0000, 0x0C},
                                           TerminalCase{"PlantBelow", F_06CE18, 0x02FF, 0x11},
                                           TerminalCase{"PlantAt", F_06CE18, 0x0300, 0x12},
                                           TerminalCase{"PlantFarRight", F_06CE18, 0xFFF0, 0x12}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
