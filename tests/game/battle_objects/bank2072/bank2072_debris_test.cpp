// Bank 2072's falling debris: the controller's six falling objects (a pair
// on frames 1, 10 and 20, from the tables), the finish count and the
// enemy body's priority; a falling object's fall, landing, impact and
// repeated sound, and its continuation reached through the routine table;
// the six strike entries; and the whole attack played through the object
// runner with continuations at test addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_swarm_kit.h"

namespace {

using namespace swarmkit;

constexpr u32 kSlot = 40;
constexpr u16 kCode = 2096;  // the controller's (any code of the bank but 2100)
constexpr u16 kXs[6] = {0x00A0, 0x0180, 0x00C8, 0x0158, 0x0110, 0x0130};
// Continuations at test addresses (not in the game's table).
constexpr u32 kContinuation = okit::kTestRoutines + 0x800;

// A recorder standing for a continuation: notes A4 and the falling
// object's type word when it runs, and counts a finish.
struct Jump {
  u32 to, a4;
  u16 type;
};
std::vector<Jump> g_jumps;
template <u32 N>
u32 continuation() {
  g_jumps.push_back({kContinuation + 0x10 * N, A4 & 0xFFFFFF, rd16(A4)});
  wr8(Battle_ChildWait, (u8)(rd8(Battle_ChildWait) + 1));
  return RTS();
}

// The enemy body's rows of PlaneABuf (15-20), in front of the sprites.
void body_cells() {
  for (u32 r = 15; r <= 20; r++)
    for (u32 col = 0; col < 40; col++) wr16(plane_cell(PlaneABuf, col, r), 0x8123);
}

// The impact and the repeated sound: children that end in their first
// frame.
u32 ends_at_once() {
  wr16(A4, 0);
  return RTS();
}

// The priority bit of a cell of the enemy body's rows in PlaneABuf.
bool body_in_front() { return rd16(plane_cell(PlaneABuf, 7, 17)) & 0x8000; }

class B2072Debris : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    prepare();
    party(5);
    for (u32 i = 0; i < 6; i++) {
      cart.w(Debris_XTbl + 2 * i, kXs[i]);
      cart.l(Debris_ContinuationTbl + 4 * i, kContinuation + 0x10 * i);
    }
    body_cells();
    b800::anim_script(cart, Debris_Script, 4, 1);
    attack_object(kSlot, kCode);
    Obj(kSlot).vram(0x2000);
    g_jumps.clear();
  }
  // Test routines at the continuation addresses.
  static void continuations(okit::Types& types) {
    types.routine(kContinuation + 0x00, &continuation<0>, "continuation 0");
    types.routine(kContinuation + 0x10, &continuation<1>, "continuation 1");
    types.routine(kContinuation + 0x20, &continuation<2>, "continuation 2");
    types.routine(kContinuation + 0x30, &continuation<3>, "continuation 3");
    types.routine(kContinuation + 0x40, &continuation<4>, "continuation 4");
    types.routine(kContinuation + 0x50, &continuation<5>, "continuation 5");
  }
  static void frame() { run(kSlot, F_031906); }
};

// The controller's first run: hidden, the first two falling objects (in
// the slots from 32, placed as the controller, tiles 0x1540 higher, Y 96,
// landing line 0x110, X and continuation from entries 0 and 1), then the
// finish count cleared and the enemy body behind the sprites; the next
// pairs on frames 10 and 20 from entries 2-5.
TEST_F(B2072Debris, ControllerMakesThreePairsFromTheTables) {
  std::vector<Child> made;
  for (int f = 1; f <= 25; f++) {
    frame();
    if (f == 1) {
      EXPECT_EQ(Obj(kSlot).flags() & 0x02, 0x02);
      EXPECT_EQ(rd8(Battle_ChildWait), 0);
      EXPECT_FALSE(body_in_front());
      EXPECT_EQ(rd16(plane_cell(PlaneABuf, 7, 17)), 0x0123);
    }
    for (u32 s = 32; s < BattleObj_Count; s++) {
      if (Obj(s).type() != ObjType_Debris2100) continue;
      size_t i = made.size();
      SCOPED_TRACE(i);
      made.push_back({f, s});
      EXPECT_EQ(obj_w(s, BattleObj_X), kXs[i]);
      EXPECT_EQ(obj_l(s, Debris_Continuation), kContinuation + 0x10 * i);
      EXPECT_EQ(obj_w(s, BattleObj_Y), 96);
      EXPECT_EQ(obj_w(s, Debris_LandingLine), 0x0110);
      EXPECT_EQ(obj_w(s, BattleObj_Vram), 0x2000 + 0x1540);
      EXPECT_EQ(obj_l(s, BattleObj_Owner), fighter_slot(kOwner));
      EXPECT_EQ(obj_b(s, BattleObj_TileHigh), 0x40);
      Obj(s).type(0x8000 | ObjType_Debris2100);  // running
    }
  }
  ASSERT_EQ(made.size(), 6u);
  const int frames[6] = {1, 1, 10, 10, 20, 20};
  for (u32 i = 0; i < 6; i++) EXPECT_EQ(made[i].frame, frames[i]) << i;
  EXPECT_EQ(made[0].slot, 32u);
  EXPECT_EQ(made[5].slot, 37u);
  EXPECT_EQ(obj_w(kSlot, 0x06), 12);
  EXPECT_EQ(Obj(kSlot).type(), 0x8000 | kCode) << "no finishes counted: still running";
}

// The end: only after the sixth object was made (from the frame after),
// in the first frame that finds six finishes: the phase byte cleared, the
// controller ended and the body's priority back; the turn is not handed
// back.
TEST_F(B2072Debris, ControllerEndsOnSixFinishesAfterTheLastPair) {
  struct Case {
    const char* what;
    int six_from;  // frame from which the count reads 6 (before the frame)
    int end;
  } cases[] = {
      {"six early", 5, 21},
      {"six on the last pair's frame", 20, 21},
      {"six later", 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    attack_object(kSlot, kCode);
    body_cells();
    int ended = 0;
    for (int f = 1; f <= 35 && !ended; f++) {
      if (f >= c.six_from) wr8(Battle_ChildWait, 6);
      else if (f > 1) wr8(Battle_ChildWait, 5);
      frame();
      for (u32 s = 32; s < BattleObj_Count; s++)
        if (Obj(s).type() == ObjType_Debris2100) Obj(s).type(0);
      if (Obj(kSlot).type() == 0) ended = f;
      else
        EXPECT_EQ(rd8(Battle_AttackPhase), 0xFF) << f;
    }
    EXPECT_EQ(ended, c.end);
    EXPECT_EQ(rd8(Battle_AttackPhase), 0);
    EXPECT_TRUE(body_in_front());
    EXPECT_EQ(rd16(Battle_Routine), 0x0010);
  }
}

// A falling object: shown with its script and sound 0xB7, 24 pixels down a
// frame; at its landing line it hides, makes the impact (type 700 from
// slot 16 on its landing line, tiles 0x640 lower, placed as the object,
// whose link long is its continuation)
// and the repeated sound (type 2284 from slot 32: + 0x1C 4, + 6 3, + 0x10
// 0xBF, nothing else); two frames later it ends and jumps to its
// continuation with A4 still its slot.
TEST_F(B2072Debris, FallingObjectLandsThenJumps) {
  struct Case {
    u16 y, line;
    int lands, jumps;
  } cases[] = {
      {96, 0x0110, 8, 10},   // Y 120, 144, ... 264, then 288
      {0x0100, 0x0118, 1, 3},  // at most Y + 24: the first frame
      {0x0100, 0x0119, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    prepare();
    okit::Types types(cart);
    continuations(types);
    types.install();
    constexpr u32 kObj = 45;
    Obj(kObj).type(ObjType_Debris2100).flags(0x86).x(0x0150).y(c.y).vram(0x3540)
        .owner(fighter_slot(kOwner)).link(kTarget).w(Debris_LandingLine, c.line)
        .l(Debris_Continuation, kContinuation + 0x30).b(0x04, 0x77);
    Obj(17).type(0x1234);  // slot 16 is free, slot 17 taken
    g_jumps.clear();
    int landed = 0;
    for (int f = 1; f <= c.jumps; f++) {
      run(kObj, F_031856);
      if (f == 1) {
        EXPECT_EQ(rd8(Sound_Queue), 0xB7);
        EXPECT_EQ(obj_l(kObj, BattleObj_Script), Debris_Script);
      }
      if (!landed) {
        EXPECT_EQ(obj_w(kObj, BattleObj_Y), (u16)(c.y + 24 * f)) << f;
        if (Obj(16).type() == ObjType_Impact) landed = f;
        else
          EXPECT_EQ(Obj(kObj).flags() & 0x02, 0) << "drawn while falling";
      }
      EXPECT_EQ(g_jumps.size(), f == c.jumps ? 1u : 0u) << f;
    }
    EXPECT_EQ(landed, c.lands);
    EXPECT_EQ(Obj(kObj).type(), 0);
    EXPECT_EQ(Obj(kObj).flags() & 0x02, 0x02);
    u32 impact = battle_obj_slot(16);
    EXPECT_EQ(rd32(impact + BattleObj_Script), AllPartyB_ShotScript);
    EXPECT_EQ(rd16(impact + BattleObj_Vram), 0x3540 - 0x0640);
    EXPECT_EQ(rd16(impact + BattleObj_Y), c.line);
    EXPECT_EQ(rd16(impact + BattleObj_X), 0x0150);
    EXPECT_EQ(rd32(impact + BattleObj_Link), kContinuation + 0x30) << "the link long holds it";
    u32 sound = battle_obj_slot(32);
    EXPECT_EQ(rd16(sound + BattleObj_Type), ObjType_RepeatSound2284);
    EXPECT_EQ(rd8(sound + RepeatSound_Interval), 4);
    EXPECT_EQ(rd8(sound + RepeatSound_Count), 3);
    EXPECT_EQ(rd8(sound + RepeatSound_Id), 0xBF);
    EXPECT_EQ(rd16(sound + BattleObj_X), 0xAAAA);
    EXPECT_EQ(rd32(sound + BattleObj_Owner), 0xAAAAAAAAu);
    EXPECT_EQ(rd32(sound + BattleObj_Link), 0xAAAAAAAAu);
    ASSERT_EQ(g_jumps.size(), 1u);
    EXPECT_EQ(g_jumps[0].to, kContinuation + 0x30);
    EXPECT_EQ(g_jumps[0].a4, battle_obj_slot(kObj));
    EXPECT_EQ(g_jumps[0].type, 0) << "ended before the jump";
  }
}

// A continuation that names no routine of the table stops through the
// fatal path.
TEST_F(B2072Debris, ContinuationMustBeARoutine) {
  constexpr u32 kObj = 45;
  Obj(kObj).type(0x8000 | ObjType_Debris2100).b(0x04, 0xFF).b(BattleObj_FrameTimer, 1)
      .l(Debris_Continuation, 0x2FE002);
  std::string report = okit::fatal_report([] { run(kObj, F_031856); });
  EXPECT_NE(report.find("not a recompiled function\n  at $2FE002"), std::string::npos) << report;
}

// The strike entries: routine 5 with countdown 14 on their one or two
// party slots, whatever the slot holds, and nothing on the others.
TEST_F(B2072Debris, StrikeEntries) {
  struct Case {
    m68k_func* fn;
    u32 addr;
    std::vector<u32> slots;
  } cases[] = {
      {F_0319DA, 0x0319DA, {4}},    {F_0319E4, 0x0319E4, {5}},
      {F_0319EE, 0x0319EE, {2, 4}}, {F_031A02, 0x031A02, {3, 5}},
      {F_031A16, 0x031A16, {1, 2}}, {F_031A2A, 0x031A2A, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.addr);
    prepare();
    party(3);  // slots 4 and 5 empty
    for (u32 s = 1; s <= 6; s++) Fighter(s).routine(9).timer(3);
    wr8(CharStats + Stats_Size + Stats_Status, 0x04);  // slot 2's member down
    A4 = battle_obj_slot(45);
    kit::call_routine(c.fn);
    for (u32 s = 1; s <= 6; s++) {
      bool hit = std::find(c.slots.begin(), c.slots.end(), s) != c.slots.end();
      EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), hit ? 5 : 9) << s;
      EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), hit ? 14 : 3) << s;
    }
    EXPECT_EQ(A2 & 0xFFFFFF, fighter_slot(c.slots.back()));
    EXPECT_EQ(A4, battle_obj_slot(45));
  }
}

// A falling object whose continuation is a strike entry reaches it through
// the game's routine table.
TEST_F(B2072Debris, FallingObjectJumpsToAStrikeEntry) {
  constexpr u32 kObj = 45;
  Obj(kObj).type(0x8000 | ObjType_Debris2100).b(0x04, 0xFF).b(BattleObj_FrameTimer, 1)
      .l(Debris_Continuation, 0x031A02);
  run(kObj, F_031856);
  EXPECT_EQ(Obj(kObj).type(), 0);
  for (u32 s = 1; s <= 5; s++) {
    bool hit = s == 3 || s == 5;
    EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), hit ? 5 : 1) << s;
    EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), hit ? 14 : 0) << s;
  }
}

// The whole attack through the object runner: the controller in slot 40,
// its falling objects run by the bank's table entry for type 2100 (the
// first pair from the next frame, being in earlier slots), each landing,
// ending and jumping to its continuation, which counts a finish; the
// controller ends in the frame after the sixth finish.
TEST_F(B2072Debris, WholeAttackThroughTheRunner) {
  okit::Types types(cart);
  continuations(types);
  types.game(ObjType_Debris2100, 0x031856).game(kCode, 0x031906);
  types.add(ObjType_Impact, &ends_at_once, "impact");
  types.add(ObjType_RepeatSound2284, &ends_at_once, "repeated sound");
  okit::TurnFlow::use_fighters(cart, types);
  types.install();
  std::vector<int> jump_frames;
  okit::Frames frames;
  int ended = 0;
  frames.run(40, [&](const okit::Frames::Wait& w) {
    while (jump_frames.size() < g_jumps.size()) jump_frames.push_back(w.frame);
    if (!ended && Obj(kSlot).type() == 0) ended = w.frame;
    return !ended;
  });
  ASSERT_EQ(g_jumps.size(), 6u);
  for (u32 i = 0; i < 6; i++) EXPECT_EQ(g_jumps[i].to, kContinuation + 0x10 * i) << i;
  // Made on frames 1, 10 and 20 in slots before the controller's: each
  // pair runs from the next frame and jumps in its tenth.
  EXPECT_EQ(jump_frames, (std::vector<int>{11, 11, 20, 20, 30, 30}));
  EXPECT_EQ(ended, 30);
  EXPECT_EQ(rd8(Battle_ChildWait), 6);
  EXPECT_TRUE(body_in_front());
}

}  // namespace
