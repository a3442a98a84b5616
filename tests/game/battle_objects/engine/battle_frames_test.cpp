// Objects over whole battle frames, with the kit's frame stepper: a
// whole-screen flash inside an object's run suspends the rest of the
// battle frame for its frames, and the turn-flow doubles hand a hit back
// and count the fighters' countdowns down.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;
using okit::TurnFlow;

constexpr u32 kPaletteCounter = 0x03D800;  // within reach of the word offsets
int palette_runs, later_runs;

u32 counting_palette_object() {
  palette_runs++;
  return RTS();
}

// Flashes white on its first run (the flash waits for its own frames),
// then ends.
u32 flashing_object() {
  if (!(rd8(A4) & 0x80)) {
    wr8(A4, (u8)(rd8(A4) | 0x80));
    wr8(A4 + BattleObj_Flags, 0x02);
    JSR(F_0253B0, 0x2FF0FF);
    return RTS();
  }
  wr16(A4, 0);
  return RTS();
}

u32 later_object() {
  later_runs++;
  return RTS();
}

class BattleFrames : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    okit::clear_slots();
    for (u32 a = Battle_PaletteObjSlots; a < Battle_PaletteObjSpare; a++) wr8(a, 0);
    cart.w(PaletteObj_RoutineTbl, (u16)(kPaletteCounter - PaletteObj_RoutineTbl));
    types.routine(kPaletteCounter, counting_palette_object);
    TurnFlow::use_fighters(cart, types);
    palette_runs = later_runs = 0;
  }
  okit::Types types{cart};
};

TEST_F(BattleFrames, AWholeScreenFlashSuspendsTheBattleFrameThenItGoesOn) {
  types.add(4, flashing_object).add(8, later_object);
  types.install();
  Obj(3).type(4).flags(0);
  Obj(10).type(8).flags(0x02);
  wr16(palette_obj_slot(0), 1);
  Fighter(2).cls(2).routine(1);
  for (u32 c = 0; c < 64; c++) wr16(Palette_Buf + 2 * c, 0);  // 15 flash frames

  struct Seen {
    int frame, palette, fighters, later;
  };
  std::vector<Seen> seen;
  okit::Frames frames;
  int waits = frames.run(3, [&](const okit::Frames::Wait& w) {
    EXPECT_EQ(w.wait, (int)seen.size() + 1);
    seen.push_back({w.frame, palette_runs, TurnFlow::fighter_runs, later_runs});
    return true;
  });
  EXPECT_TRUE(frames.finished());
  ASSERT_EQ(waits, 15 + 3) << "the flash's 15 frames inside the first, then three frame waits";
  for (int n = 0; n < 15; n++) {
    EXPECT_EQ(seen[n].frame, 1) << n;
    EXPECT_EQ(seen[n].palette, 1) << "nothing runs while the flash waits";
    EXPECT_EQ(seen[n].fighters, 1);
    EXPECT_EQ(seen[n].later, 0) << "the objects after it wait for it";
  }
  // The first frame goes on where it stopped: the later object runs, then
  // the frame's own wait; the next frames are whole.
  EXPECT_EQ(seen[15].frame, 1);
  EXPECT_EQ(seen[15].later, 1);
  EXPECT_EQ(seen[15].palette, 1);
  EXPECT_EQ(seen[16].frame, 2);
  EXPECT_EQ(seen[16].later, 2);
  EXPECT_EQ(seen[17].palette, 3);
  EXPECT_EQ(Obj(3).type(), 0) << "the flashing object ended in frame 2";
  EXPECT_EQ(rd16(Palette_Buf + 0x20), 0) << "the palette is restored";
}

// Hands a hit over (sets hand_over_cell: Battle_DamageFlags or
// Battle_Handshake) on its first run and waits for the battle engine to
// take it; then sets the target's countdown and ends when it has run out.
int hit_taken_on_frame, object_ended_on_frame, frame_now;
u32 hand_over_cell;
u32 hit_object() {
  u32 target = fighter_slot(7);
  if (!(rd8(A4) & 0x80)) {
    wr8(A4, (u8)(rd8(A4) | 0x80));
    wr8(A4 + BattleObj_Flags, 0x02);
    wr8(hand_over_cell, 0xFF);
    wr16(A4 + BattleObj_Step, 0);
    return RTS();
  }
  if (rd16(A4 + BattleObj_Step) == 0) {
    if (rd8(hand_over_cell) != 0) return RTS();
    hit_taken_on_frame = frame_now;
    wr16(target + Fighter_Timer, 3);
    wr16(A4 + BattleObj_Step, 1);
    return RTS();
  }
  if (rd16(target + Fighter_Timer) != 0) return RTS();
  object_ended_on_frame = frame_now;
  wr16(A4, 0);
  return RTS();
}

TEST_F(BattleFrames, TurnFlowDoublesTakeTheHitAndCountFightersDown) {
  types.add(4, hit_object);
  types.install();
  struct Case {
    u32 cell;
    int after;
    int taken_on, ended_on;
  } cases[] = {
      // Frame 1 hands the hit over; the engine takes it after four frames
      // set (frames 2-5); the object sees it in frame 5 and sets the
      // countdown, which the fighter counts down in frames 6-8.
      {Battle_DamageFlags, 4, 5, 8},
      {Battle_Handshake, 2, 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell == Battle_DamageFlags ? "damage flags" : "handshake");
    TurnFlow::reset();
    wr8(Battle_DamageFlags, 0);
    wr8(Battle_Handshake, 0);
    hand_over_cell = c.cell;
    if (c.cell == Battle_DamageFlags)
      TurnFlow::clear_damage_after(c.after);
    else
      TurnFlow::clear_handshake_after(c.after);
    Fighter(7).cls(9).routine(5).timer(0);
    Obj(20).type(4).flags(0);
    hit_taken_on_frame = object_ended_on_frame = 0;
    frame_now = 1;
    okit::Frames frames;
    frames.turn_flow(true).run(12, [&](const okit::Frames::Wait& w) {
      frame_now = w.frame + 1;  // what the objects see in the next frame
      return true;
    });
    const okit::FlowWatch& watched =
        c.cell == Battle_DamageFlags ? TurnFlow::damage : TurnFlow::handshake;
    const okit::FlowWatch& other =
        c.cell == Battle_DamageFlags ? TurnFlow::handshake : TurnFlow::damage;
    EXPECT_EQ(watched.cleared, 1);
    EXPECT_EQ(other.cleared, 0);
    EXPECT_EQ(hit_taken_on_frame, c.taken_on);
    EXPECT_EQ(object_ended_on_frame, c.ended_on);
    EXPECT_EQ(TurnFlow::fighter_runs, 12);
  }
}

}  // namespace
