// Bank 2072's whole-party strike frame by frame: the growing flash of
// colours 10 and 11 of line 1 with its sound once, the six type-2180
// children at their places (every other one mirrored), the wait for the
// sixth, the party's hand-over (empty places not waited for), the last
// state that never ends by itself, and the closing state it carries. Its
// flash steps; and, for every controller of this stage, a state the
// routine does not have going to the cartridge's jump table.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_controller_kit.h"

namespace {

using namespace ctlkit;
using okit::Obj;

constexpr u32 kColourA = Palette_Buf + 0x34, kColourB = Palette_Buf + 0x36;
constexpr u16 kType = 0x0880;

// The six children's places (X, Y offsets) in the cartridge.
const s16 kOffsets[6][2] = {{-0x20, -8}, {0x20, -8}, {-0x30, 0x10},
                            {0x30, 0x10}, {-0x10, 0x20}, {0x10, 0x20}};

class B2072PartyStrike : public StrikeTest {
 protected:
  void SetUp() override {
    StrikeTest::SetUp();
    for (u32 i = 0; i < 6; i++) {
      cart.w(PartyStrike_ChildOffsets + 4 * i, (u16)kOffsets[i][0]);
      cart.w(PartyStrike_ChildOffsets + 4 * i + 2, (u16)kOffsets[i][1]);
    }
    colours(0x0002, 0x0004);
  }
  // Both colours shown and as their targets.
  static void colours(u16 a, u16 b) {
    wr16(kColourA, a);
    wr16(kColourB, b);
    wr16(kColourA + 0x80, a);
    wr16(kColourB + 0x80, b);
  }
  // An object already past its first run, in state `s`, its flash phase 1.
  static void in_state(u16 s) {
    Obj(kSlot).type(0x8000 | kType).flags(0x02).owner(fighter_slot(kOwner))
        .w(BattleObj_State, s).b(BattleObj_Progress, 0).b(BattleObj_FrameTimer, 0)
        .b(0x1C, 1);
  }
  static u8 run() { return StrikeTest::run(F_02FC60); }
};

// Every other register seeded, then the routine called with D6.w as
// given.
void call_with_d6(m68k_func* fn, u16 d6, M68kState& before) {
  for (int i = 0; i < 8; i++) m68k.D[i] = 0x11111111u * (u32)(i + 1);
  for (int i = 0; i < 7; i++) m68k.A[i] = 0x00F00000u + 0x10u * (u32)i;
  A4 = battle_obj_slot(kSlot);
  m68k.D[6] = 0x77770000u | d6;
  before = m68k;
  kit::call_routine(fn);
}

// The brighten and restore passes, D6.w + 1 of them over the green and
// blue of both colours: 0xE is the ceiling, the target the floor, red and
// the neighbouring colours are left alone.
TEST_F(B2072PartyStrike, FlashPasses) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 d6;
    u16 a, b;  // shown before
    u16 target_a, target_b;
    u16 want_a, want_b;
  } cases[] = {
      {"one pass up", F_02FE38, 0, 0x0000, 0x0EE0, 0x0000, 0x0000, 0x0220, 0x0EE0},
      {"five passes up, capped", F_02FE38, 4, 0x0002, 0x0C40, 0x0002, 0x0C40, 0x0AA2, 0x0EE0},
      {"five passes back", F_02FE5A, 4, 0x0AA2, 0x0EE0, 0x0002, 0x0C40, 0x0002, 0x0C40},
      {"two passes back, part way", F_02FE5A, 1, 0x0AA2, 0x0EE8, 0x0002, 0x0048, 0x0662, 0x0AA8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(kColourA, c.a);
    wr16(kColourB, c.b);
    wr16(kColourA + 0x80, c.target_a);
    wr16(kColourB + 0x80, c.target_b);
    wr16(Palette_Buf + 0x32, 0x0246);
    wr16(Palette_Buf + 0x38, 0x0246);
    M68kState before;
    call_with_d6(c.fn, c.d6, before);
    kit::expect_regs_kept(before, "d0 d1 d2 d3 d6 a0 a1");
    EXPECT_EQ(m68k.D[6], 0x7777FFFFu);
    EXPECT_EQ(m68k.D[0], 0x11110036u);
    EXPECT_EQ(rd16(kColourA), c.want_a);
    EXPECT_EQ(rd16(kColourB), c.want_b);
    EXPECT_EQ(rd16(Palette_Buf + 0x32), 0x0246);
    EXPECT_EQ(rd16(Palette_Buf + 0x38), 0x0246);
  }
}

// The flash step by its phase (+ 0x1C): five passes up in phase 0, back in
// phase 2, nothing in 1 and 3; the attack marked busy every time.
TEST_F(B2072PartyStrike, FlashStep) {
  struct Case {
    u8 phase;
    u16 shown;  // colour A before
    u16 want;
    u32 d6;    // after: 4, run down to 0xFFFF by a call of five passes
  } cases[] = {{0, 0x0002, 0x0AA2, 0x0000FFFF}, {1, 0x0AA2, 0x0AA2, 4},
               {2, 0x0AA2, 0x0002, 0x0000FFFF}, {3, 0x0002, 0x0002, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << +c.phase);
    wr16(kColourA, c.shown);
    wr16(kColourA + 0x80, 0x0002);
    wr8(Battle_AttackPhase, 0);
    Obj(kSlot).b(0x1C, c.phase);
    M68kState before;
    call_with_d6(F_02FE0A, 0x1234, before);
    EXPECT_EQ(rd16(kColourA), c.want);
    EXPECT_EQ(m68k.D[6], c.d6);
    EXPECT_EQ(rd8(Battle_AttackPhase), 0xFF);
    EXPECT_EQ(rd8(battle_obj_slot(kSlot) + 0x1C), (c.phase + 1) & 3);
    EXPECT_EQ(A4, battle_obj_slot(kSlot));
  }
}

// From the first run to the last state: the set-up, four growing flash
// cycles with the sound in the first frame, an arming tick, six children
// 16 frames apart at their places, the wait for the sixth, the party's
// hand-over and the wait for the battle; then the object stays, flashing,
// with the attack marked busy and the battle not handed back.
TEST_F(B2072PartyStrike, WholeRun) {
  start(kType, 1);
  std::vector<u16> shown;
  std::vector<u8> sounds;
  for (int f = 0; f < 16; f++) {
    sounds.push_back(run());
    shown.push_back(rd16(kColourA));
    if (f < 15) {
      EXPECT_EQ(state(), 0);
    }
  }
  u32 o = slot();
  EXPECT_EQ(rd16(o + BattleObj_X), kOwnerX);
  EXPECT_EQ(rd16(o + BattleObj_Y), 0x00D8);
  EXPECT_EQ(rd16(o + BattleObj_Vram), kOwnerTiles + 0x0D40);
  EXPECT_TRUE(hidden());
  EXPECT_EQ(rd8(Battle_OnceSounds), 0x01);
  EXPECT_EQ(rd8(o + 0x1C), 0) << "the flash step's phase starts at 0";
  std::vector<u8> want_sounds(16, 0);
  want_sounds[0] = 0xCD;
  EXPECT_EQ(sounds, want_sounds);
  EXPECT_EQ(shown, (std::vector<u16>{0x442, 0x442, 2, 2, 0x662, 0x662, 2, 2, 0x882, 0x882, 2, 2,
                                     0xAA2, 0xAA2, 2, 2}));
  EXPECT_EQ(rd16(kColourB), 0x0004);
  EXPECT_EQ(state(), 4);

  // The children, counted in frames of state 4.
  std::vector<int> made;
  for (int f = 1; f <= 120 && state() == 4; f++) {
    wr8(Battle_AttackPhase, 0);
    run();
    EXPECT_EQ(rd8(Battle_AttackPhase), 0xFF);
    u32 n = (u32)made.size();
    if (rd16(battle_obj_slot(32 + n)) != 0) made.push_back(f);
  }
  EXPECT_EQ(made, (std::vector<int>{32, 48, 64, 80, 96, 112}));
  for (u32 i = 0; i < 6; i++) {
    SCOPED_TRACE(testing::Message() << "child " << i + 1);
    u32 c = battle_obj_slot(32 + i);
    EXPECT_EQ(rd16(c + BattleObj_Type), ObjType_PartyStrikeChild2180);
    EXPECT_EQ(rd16(c + BattleObj_X), (u16)(kOwnerX + kOffsets[i][0]));
    EXPECT_EQ(rd16(c + BattleObj_Y), (u16)(0x00D8 + kOffsets[i][1]));
    EXPECT_EQ(rd8(c + BattleObj_Flags), i % 2 ? 0x80 : 0x00);
    EXPECT_EQ(rd16(c + BattleObj_Vram), kOwnerTiles + 0x0D40);
    EXPECT_EQ(rd8(c + BattleObj_TileHigh), 0x40);
    EXPECT_EQ(rd32(c + BattleObj_Owner), fighter_slot(kOwner));
  }
  EXPECT_EQ(state(), 8);
  EXPECT_EQ(rd32(o + 0x08), battle_obj_slot(37));

  // The sixth child's end; the counters and end flag cleared.
  for (int f = 0; f < 3; f++) {
    run();
    EXPECT_EQ(state(), 8);
  }
  Obj(32 + 5).type(0);
  Obj(kSlot).b(BattleObj_FrameTimer, 5).b(BattleObj_ListFrame, 3).flags(0x06);
  run();
  EXPECT_EQ(state(), 12);
  EXPECT_EQ(rd8(o + BattleObj_FrameTimer), 0);
  EXPECT_EQ(rd8(o + BattleObj_ListFrame), 0);
  EXPECT_EQ(Obj(kSlot).flags(), 0x02);

  // A member still in its reaction holds the hand-over; the flash goes on.
  bkit::Fighter(3).timer(2);
  for (int f = 0; f < 2; f++) {
    wr8(Battle_AttackPhase, 0);
    run();
    EXPECT_EQ(rd8(Battle_AttackPhase), 0xFF);
    EXPECT_EQ(routine_of(1), 1);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  }
  bkit::Fighter(3).timer(0);
  run();
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(routine_of(s), 12) << s;
  EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  EXPECT_EQ(state(), 12);
  bkit::Fighter(1).routine(1);
  run();
  EXPECT_EQ(routine_of(1), 1) << "written once";
  EXPECT_EQ(state(), 12);
  wr8(Battle_DamageFlags, 0);
  run();
  EXPECT_EQ(state(), 18);

  // The last state: no end, the attack kept busy.
  for (int f = 0; f < 40; f++) {
    wr8(Battle_AttackPhase, 0);
    run();
    EXPECT_EQ(rd8(Battle_AttackPhase), 0xFF);
  }
  EXPECT_EQ(state(), 18);
  EXPECT_NE(Obj(kSlot).type(), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0010);
}

// The party's hand-over with places the party does not fill: an empty
// place's countdown is not waited for (whatever it holds), a member's is;
// every place gets routine 12 all the same.
TEST_F(B2072PartyStrike, HandOverWithEmptyPlaces) {
  struct Case {
    const char* what;
    u32 members;
    u32 busy;  // a place whose countdown is 7 (0: none)
    bool waits;
  } cases[] = {{"three members, empty places busy", 3, 4, false},
               {"three members, a member busy", 3, 2, true},
               {"one member", 1, 5, false},
               {"five members, the last busy", 5, 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    for (u32 s = c.members + 1; s <= 5; s++) bkit::Fighter(s).cls(0).timer(7);
    if (c.busy) bkit::Fighter(c.busy).timer(7);
    in_state(12);
    run();
    EXPECT_EQ(rd8(Battle_DamageFlags), c.waits ? 0 : 0xFF);
    for (u32 s = 1; s <= 5; s++) EXPECT_EQ(routine_of(s), c.waits ? 1 : 12) << s;
  }
}

// The closing state it carries: the flash fades from four passes to two
// over three cycles, and at the end of the third the object ends and the
// battle goes back to the turn flow.
TEST_F(B2072PartyStrike, ClosingState) {
  in_state(22);
  std::vector<u16> shown;
  for (int f = 0; f < 12; f++) {
    EXPECT_NE(Obj(kSlot).type(), 0) << "frame " << f + 1;
    run();
    shown.push_back(rd16(kColourA));
  }
  EXPECT_EQ(shown, (std::vector<u16>{0x882, 0x882, 2, 2, 0x662, 0x662, 2, 2, 0x442, 0x442, 2, 2}));
  EXPECT_EQ(Obj(kSlot).type(), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// A state the routine does not carry runs the cartridge's jump table
// entry at the table + the state, for each controller of this stage.
int g_entry_runs = 0;
u32 entry() {
  g_entry_runs++;
  return RTS();
}
TEST_F(B2072PartyStrike, OtherStatesGoToTheJumpTable) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u32 table;
    u16 state;
  } cases[] = {{"whole-party strike", F_02FC60, PartyStrike_JumpTbl, 2},
               {"first single strike", F_02FEEC, SingleStrike_JumpTbl, 10},
               {"second single strike", F_030092, SingleStrike2_JumpTbl, 2},
               {"held-pose strike", F_0301B6, HeldPose_JumpTbl, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::Types types(cart);
    types.routine(c.table + c.state, &entry, "jump table entry");
    types.install();
    g_entry_runs = 0;
    in_state(c.state);
    StrikeTest::run(c.fn);
    EXPECT_EQ(g_entry_runs, 1);
  }
}

}  // namespace
