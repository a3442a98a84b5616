// The townspeople whose walking follows a flag, read on every run: the
// three that switch between two move pickers (one of them clearing its
// temporary flag when it is set up), the one that clears its story flag
// when set up and, once it is set, walks after the party with the
// direction finder F_04B366 (which slot's target it reads for 0-5
// members, the shorter way across a wrapping layout, the objects' plane);
// and the actor that keeps beside slot 21.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/types/object_spies.h"
#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;
using os::trace;
using wk::px;

u32 script_picker_a() {
  os::note("pick 4A022");
  D0 = 0x55;
  return RTS();
}
u32 script_picker_b() {
  os::note("pick 4A0A4");
  D0 = 0x55;
  return RTS();
}
u32 script_picker_c() {
  os::note("pick 4A0F4");
  D0 = 0x55;
  return RTS();
}
u32 follow_spy() {
  os::note("FollowParty");
  D0 = kDirLeft;
  return RTS();
}

bool flag_of(u32 array, u32 n) { return rd8(array + n / 8) & (0x80 >> (n % 8)); }
void set_flag_of(u32 array, u32 n, bool on) {
  const u8 bit = (u8)(0x80 >> (n % 8));
  wr8(array + n / 8, (u8)(on ? rd8(array + n / 8) | bit : rd8(array + n / 8) & ~bit));
}

class FlagWalkers : public wk::WalkTest {
 protected:
  void SetUp() override {
    for (u32 k = 0; k < 0x10; k += 4) cart.l(0x04C26C + k, wk::kWalkScript);  // entry 144's
    wk::WalkTest::SetUp();
    trace.clear();
    os::visible = true;
  }
  static void spies() {
    os::install_spies();
    m68k_set_double(0x04A022, script_picker_a);
    m68k_set_double(0x04A0A4, script_picker_b);
    m68k_set_double(0x04A0F4, script_picker_c);
    m68k_set_double(0x04B366, follow_spy);
  }
  static std::vector<std::string> run_traced(u32 entry, u32 s) {
    trace.clear();
    os::run_entry(entry, s);
    EXPECT_EQ(A4, s);
    return trace;
  }
};

std::vector<std::string> walker_chain(const std::string& picker) {
  return {"OnScreenTest", picker, "NPCMove 55 0", "UpdateStepDuration", "UpdatePosition",
          "CalcSpritePos", "Animate2 jump"};
}

TEST_F(FlagWalkers, ThreeTownspeopleSwitchTheirPickerOnTheirFlagOnEveryRun) {
  spies();
  struct Case {
    const char* what;
    u32 entry;
    u32 array, flag;
    bool cleared_on_set_up;
    std::string clear_picker, set_picker;
  } cases[] = {
      {"143, story flag 0x90", 143, EventFlags, 0x90, false, "pick 49B58", "pick 4A022"},
      {"154, temporary flag 0x1A", 154, TempEveFlags, 0x1A, true, "pick 49B58", "pick 4A0A4"},
      {"155, story flag 0x96", 155, EventFlags, 0x96, false, "pick 49D28", "pick 4A0F4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = fresh(30, (u16)(4 * c.entry));
    set_flag_of(c.array, c.flag, true);
    const auto first = run_traced(c.entry, s);
    EXPECT_EQ(flag_of(c.array, c.flag), !c.cleared_on_set_up);
    EXPECT_EQ(first, walker_chain(c.cleared_on_set_up ? c.clear_picker : c.set_picker));
    EXPECT_EQ(rd16(s + FieldObj_Work), 0);
    EXPECT_TRUE(rd8(s + FieldObj_Flags) & 0x08) << "solid";
    for (bool on : {false, true, false}) {
      set_flag_of(c.array, c.flag, on);
      EXPECT_EQ(run_traced(c.entry, s), walker_chain(on ? c.set_picker : c.clear_picker));
    }
    // Off screen the flag still is tested, but nothing picks or moves.
    os::visible = false;
    EXPECT_EQ(run_traced(c.entry, s),
              (std::vector<std::string>{"OnScreenTest", "CalcSpritePos", "Animate2 jump"}));
    os::visible = true;
  }
}

TEST_F(FlagWalkers, TheFollowerClearsItsFlagWhenSetUpAndFollowsThePartyWhileItIsSet) {
  spies();
  const std::vector<std::string> walking = {"OnScreenTest",   "pick 49B58",    "NPCMove 55 0",
                                            "UpdateStepDuration", "UpdatePosition",
                                            "CalcSpritePos",  "Animate2"};
  const std::vector<std::string> following = {"OnScreenTest",   "FollowParty",
                                              "Move",           "UpdateStepDuration",
                                              "UpdatePosition", "CalcSpritePos",
                                              "Animate2"};
  const u32 s = fresh(31, 0x0240);
  set_flag_of(EventFlags, 0x8A, true);
  EXPECT_EQ(run_traced(144, s), walking);
  EXPECT_FALSE(flag_of(EventFlags, 0x8A)) << "cleared by the set-up";
  EXPECT_EQ(rd16(s + FieldObj_WanderW), 0x0404);
  EXPECT_EQ(rd16(s + FieldObj_WanderX), 0x0204);
  EXPECT_TRUE(rd8(s + FieldObj_Flags) & 0x08);
  set_flag_of(EventFlags, 0x8A, true);
  EXPECT_EQ(run_traced(144, s), following);
  EXPECT_FALSE(rd8(s + FieldObj_Flags) & 0x08) << "no longer solid";
  os::visible = false;
  EXPECT_EQ(run_traced(144, s), (std::vector<std::string>{"OnScreenTest", "CalcSpritePos"}));
  os::visible = true;
  // Set up again (its map reloaded): an ordinary walker once more.
  wr16(s + FieldObj_Type, 0x0240);
  EXPECT_EQ(run_traced(144, s), walking);
  EXPECT_FALSE(flag_of(EventFlags, 0x8A));
}

TEST_F(FlagWalkers, TheFollowerReadsTheTargetOfTheSlotAfterTheLastMember) {
  // Slot k's target lies in its own direction from the object at (100, 100).
  struct Target {
    s16 x, y;
    u16 way;
  } targets[6] = {{90, 100, kDirLeft},          {110, 100, kDirRight},
                  {100, 90, kDirUp},            {100, 110, kDirDown},
                  {90, 90, kDirLeft | kDirUp},  {110, 110, kDirRight | kDirDown}};
  for (u32 k = 0; k < 6; k++) {
    wr16(slot(k) + FieldObj_TargetX, (u16)targets[k].x);
    wr16(slot(k) + FieldObj_TargetY, (u16)targets[k].y);
  }
  wr8(Field_ObjPlane, 0);
  wr8(Map_WidthFG, 0x1F);
  wr8(Map_HeightFG, 0x1F);
  struct Case {
    std::vector<u8> members;
    u32 slot_read;
  } cases[] = {
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0}, {{3, 0xFF, 0xFF, 0xFF, 0xFF}, 1},
      {{3, 1, 0xFF, 0xFF, 0xFF}, 2},       {{3, 1, 4, 0xFF, 0xFF}, 3},
      {{3, 1, 4, 0, 0xFF}, 4},             {{3, 1, 4, 0, 2}, 5},
      {{0xFF, 0xFF, 2, 0xFF, 0xFF}, 3},  // the last member byte that is not 0xFF counts
  };
  const u32 s = fresh(40, 0x8240, 100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot_read));
    for (u32 i = 0; i < 5; i++) wr8(Party_Members + i, c.members[i]);
    A4 = s;
    D0 = 0xDEADBEEF;
    kit::call_routine(F_04B366);
    EXPECT_EQ(D0, targets[c.slot_read].way);
    EXPECT_EQ(A4, s);
  }
}

TEST_F(FlagWalkers, TheFollowerTakesTheShorterWayOnTheObjectsLayout) {
  wr8(Party_Members, 0xFF);  // no member: slot 0's target
  for (u32 i = 1; i < 5; i++) wr8(Party_Members + i, 0xFF);
  const u32 s = fresh(40, 0x8240);
  struct Case {
    const char* what;
    u8 plane;
    u8 sizes[4];  // FG width, FG height, BG width, BG height (chunks - 1)
    s16 x, y, tx, ty;
    u16 way;
  } cases[] = {
      {"on the point", 0, {7, 7, 7, 7}, 50, 60, 50, 60, 0},
      {"the direct way", 0, {7, 7, 7, 7}, 10, 10, 100, 100, kDirRight | kDirDown},
      {"across the wrap", 0, {7, 7, 7, 7}, 10, 20, 250, 240, kDirLeft | kDirUp},
      {"across the wrap the other way", 0, {7, 7, 7, 7}, 250, 240, 10, 20,
       kDirRight | kDirDown},
      {"half the layout away: across", 0, {7, 7, 7, 7}, 0, 0, 128, 128, kDirLeft | kDirUp},
      {"just under half: direct", 0, {7, 7, 7, 7}, 0, 0, 127, 127, kDirRight | kDirDown},
      {"a wide FG layout: direct", 0, {0x7F, 0x7F, 7, 7}, 10, 20, 250, 240,
       kDirRight | kDirDown},
      {"the BG plane's sizes", 1, {0x7F, 0x7F, 7, 7}, 10, 20, 250, 240, kDirLeft | kDirUp},
      {"the widest layout", 0, {0xFF, 0xFF, 0, 0}, 0, 0, 0x0FFF, 0x1001, kDirRight | kDirUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr8(Field_ObjPlane, c.plane);
    for (u32 i = 0; i < 4; i++) wr8(Map_LayoutSizes + i, c.sizes[i]);
    wr16(s + FieldObj_PosX, (u16)c.x);
    wr16(s + FieldObj_PosY, (u16)c.y);
    wr16(slot(0) + FieldObj_TargetX, (u16)c.tx);
    wr16(slot(0) + FieldObj_TargetY, (u16)c.ty);
    A4 = s;
    kit::call_routine(F_04B366);
    EXPECT_EQ(D0, c.way);
  }
}

TEST_F(FlagWalkers, TheFollowerWalksToTheLastMembersPlaceWithThePartysStep) {
  // One member: the follower walks to the target of slot 1, 16-pixel
  // steps of block 0 at 2 pixels a frame; the member's own type is not
  // needed for it.
  for (u32 i = 0; i < 5; i++) wr8(Party_Members + i, i == 0 ? 0 : 0xFF);
  wr16(slot(1) + FieldObj_TargetX, 64);
  wr16(slot(1) + FieldObj_TargetY, 96);
  set_flag_of(EventFlags, 0x8A, false);
  const u32 s = fresh(20, 0x0240, 96, 64);
  run(1, {}, {});  // set up: an ordinary walker, the flag cleared
  for (u32 a = FieldObj_VelX; a < FieldObj_SpriteX; a += 2) wr16(s + a, 0);  // stand still
  wr32(s + FieldObj_PosX, px(96));
  wr32(s + FieldObj_PosY, px(64));
  set_flag_of(EventFlags, 0x8A, true);
  std::vector<std::pair<s16, s16>> places;
  run(40, {}, {}, [&](int n) {
    if (n % 8 == 0) places.push_back({(s16)rd16(s + FieldObj_PosX), (s16)rd16(s + FieldObj_PosY)});
  });
  EXPECT_EQ(places, (std::vector<std::pair<s16, s16>>{
                        {80, 80}, {64, 96}, {64, 96}, {64, 96}, {64, 96}}));
}

TEST_F(FlagWalkers, TheActorKeepsBesideSlot21NotSlot29) {
  const u32 lead = fresh(21, 0x0000, 128, 48);
  wr16(lead + FieldObj_AnimOffset, 0x000C);  // facing right: the point right of it
  const u32 other = fresh(29, 0x0000, 16, 16);
  wr16(other + FieldObj_AnimOffset, 0x0000);
  const u32 s = fresh(20, 0x0244, 112, 48);
  for (int r = 0; r < 16; r++) {
    wr8(Field_MoveSpeed, 2);
    A4 = s;
    kit::call_routine(F_04ACB0);
    EXPECT_EQ(rd8(Field_MoveSpeed), 1);
  }
  EXPECT_EQ(rd16(s + FieldObj_TargetX), 144);
  EXPECT_EQ(rd16(s + FieldObj_TargetY), 48);
  EXPECT_EQ((s16)rd16(s + FieldObj_PosX), 144) << "block 0: 2 pixels a run";
  EXPECT_EQ(rd32(s + FieldObj_AnimTable), (u32)SceneNPC_AnimTbl);
  // While slot 21 is in a step its target stays.
  wr16(lead + FieldObj_StepX, 0x0800);
  wr16(lead + FieldObj_PosX, 200);
  A4 = s;
  kit::call_routine(F_04ACB0);
  EXPECT_EQ(rd16(s + FieldObj_TargetX), 144);
}

}  // namespace
