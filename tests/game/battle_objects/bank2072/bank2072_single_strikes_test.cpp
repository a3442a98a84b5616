// Bank 2072's two single-target strikes frame by frame, as a table of the
// twins: the set-up with line 1's two colours, the opening list, the
// type-848 child made in the frame the list ends (the second twin's 4
// pixels left and mirrored), the flight sound of the first, the wait for
// the child, the target's hand-over, the closing list and the eight
// hidden frames before the slot is freed.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_controller_kit.h"

namespace {

using namespace ctlkit;
using okit::Obj;

constexpr u32 kTarget = 2;
constexpr u16 kX = 0x0130, kY = 0x00C0, kTiles = 0x6000;
constexpr u16 kType = 0x0890;

struct Twin {
  const char* name;
  m68k_func* fn;
  u32 opening, closing, child_list;
  u8 byte6;
  u16 child_x;
  u8 child_flags;
  u8 launch_sound;
  bool flight_sound;
};
const Twin kTwins[] = {
    {"first", F_02FEEC, SingleStrike_OpenList, SingleStrike_CloseList, StrikeAtk_ListA, 7, kX,
     0x00, 0xCD, true},
    {"second", F_030092, SingleStrike2_OpenList, SingleStrike2_CloseList, StrikeAtk_ListB, 2,
     kX - 4, 0x80, 0xC2, false},
};

class B2072SingleStrike : public StrikeTest {
 protected:
  void SetUp() override {
    StrikeTest::SetUp();
    for (const Twin& t : kTwins) {
      bodykit::per_frame_list(cart, t.opening, {2, 3});  // ends in its 6th frame
      bodykit::per_frame_list(cart, t.closing, {1, 2});  // ends in its 4th frame
    }
  }
  // The strike as its creator leaves it: placed, tiled, palette line 3,
  // played once, linked to the target.
  static void create() {
    start(kType, kTarget);
    Obj(kSlot).x(kX).y(kY).vram(kTiles).tile_high(0x60).loops(0).flags(0x02);
  }
  static u32 child() { return battle_obj_slot(32); }
};

// Opening list, then the child.
TEST_F(B2072SingleStrike, OpeningAndChild) {
  for (const Twin& t : kTwins) {
    SCOPED_TRACE(t.name);
    prepare();
    create();
    wr32(Palette_Buf + 0x38, 0);
    int frames = 0;
    u8 sound = 0;
    do {
      sound = run(t.fn);
      frames++;
      EXPECT_FALSE(hidden());
      if (state() == 0) {
        EXPECT_EQ(rd16(child()), 0);
        EXPECT_EQ(sound, 0);
      }
    } while (state() == 0 && frames < 20);
    EXPECT_EQ(frames, 6) << "the child comes in the frame the list ends";
    EXPECT_EQ(rd16(Palette_Buf + 0x38), 0x0244);
    EXPECT_EQ(rd16(Palette_Buf + 0x3A), 0x0688);
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(sound, t.launch_sound);
    u32 c = child();
    EXPECT_EQ(rd16(c + BattleObj_Type), ObjType_PieceChild848);
    EXPECT_EQ(rd32(c + BattleObj_Script), t.child_list);
    EXPECT_EQ(rd8(c + 0x06), t.byte6);
    EXPECT_EQ(rd16(c + BattleObj_X), t.child_x);
    EXPECT_EQ(rd16(c + BattleObj_Y), kY);
    EXPECT_EQ(rd8(c + BattleObj_Flags), t.child_flags);
    EXPECT_EQ(rd16(c + BattleObj_Vram), kTiles + 0x0D40);
    EXPECT_EQ(rd8(c + BattleObj_TileHigh), 0x40) << "line 2, not the strike's";
    EXPECT_EQ(rd32(c + BattleObj_Link), fighter_slot(kTarget));
    EXPECT_EQ(rd32(c + BattleObj_Owner), fighter_slot(kOwner));
    EXPECT_EQ(rd32(slot() + 0x34), c);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  }
}

// The wait for the child, by the frame (counted from the launch) in which
// its slot is found free: the first twin requests 0xD5 in the 14th frame
// while it still waits, the test of that frame coming before the child's.
TEST_F(B2072SingleStrike, ChildFlight) {
  struct Case {
    int ends;  // the child's slot is free from this frame on
  } cases[] = {{5}, {14}, {20}};
  for (const Twin& t : kTwins)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << t.name << ", child ends in frame " << c.ends);
      prepare();
      create();
      do {
        run(t.fn);
      } while (state() == 0);
      Obj(kSlot).b(BattleObj_FrameTimer, t.flight_sound ? 0 : 0x33).flags(0x04);
      std::vector<u8> sounds;
      int f = 0;
      while (state() == 4 && f < 30) {
        f++;
        if (f == c.ends) Obj(32).type(0);
        sounds.push_back(run(t.fn));
      }
      EXPECT_EQ(f, c.ends) << "state 8 in the frame the child is found ended";
      std::vector<u8> want(c.ends, 0);
      if (t.flight_sound && c.ends >= 14) want[13] = 0xD5;
      EXPECT_EQ(sounds, want);
      EXPECT_EQ(state(), 8);
      EXPECT_EQ(Obj(kSlot).flags() & 0x04, 0) << "end flag cleared";
      EXPECT_EQ(rd8(slot() + BattleObj_FrameTimer), t.flight_sound ? 0 : 0x33);
    }
}

// The target's hand-over: while its countdown runs nothing is written;
// then routine 12 and Battle_DamageFlags raised once, and state 14 once
// the battle clears that byte. Then the closing list shown, hidden in the
// frame it ends, and the slot freed eight frames later; the battle is
// not handed back.
TEST_F(B2072SingleStrike, HandOverAndClosing) {
  for (const Twin& t : kTwins) {
    SCOPED_TRACE(t.name);
    prepare();
    create();
    do {
      run(t.fn);
    } while (state() == 0);
    Obj(32).type(0);
    run(t.fn);
    ASSERT_EQ(state(), 8);
    bkit::Fighter(kTarget).timer(3).routine(5);
    for (int f = 0; f < 2; f++) {
      run(t.fn);
      EXPECT_EQ(routine_of(kTarget), 5);
      EXPECT_EQ(rd8(Battle_DamageFlags), 0);
    }
    bkit::Fighter(kTarget).timer(0);
    run(t.fn);
    EXPECT_EQ(routine_of(kTarget), 12);
    EXPECT_EQ(A3 & 0xFFFFFF, fighter_slot(kTarget));
    EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
    bkit::Fighter(kTarget).routine(1);
    run(t.fn);
    EXPECT_EQ(routine_of(kTarget), 1) << "written once";
    EXPECT_EQ(state(), 8);
    wr8(Battle_DamageFlags, 0);
    run(t.fn);
    EXPECT_EQ(state(), 14);

    Obj(kSlot).b(BattleObj_ListFrame, 5).b(BattleObj_FrameTimer, 5);
    std::vector<bool> shown;
    int f = 0;
    while (Obj(kSlot).type() != 0 && f < 30) {
      f++;
      run(t.fn);
      shown.push_back(!hidden());
      if (f == 1) {
        EXPECT_EQ(rd32(slot() + BattleObj_Script), t.closing);
      }
    }
    EXPECT_EQ(f, 12) << "freed eight frames after the list's end";
    std::vector<bool> want(12, false);
    want[0] = want[1] = want[2] = true;
    EXPECT_EQ(shown, want);
    EXPECT_EQ(rd16(Battle_Routine), 0x0010);
  }
}

}  // namespace
