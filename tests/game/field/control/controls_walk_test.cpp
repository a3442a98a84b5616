// The controls routine as the field game mode runs it, frame after frame,
// over the walking fixture map with a scripted pad: the real walkers,
// collision refresh, upkeep, encounters and input; the triggers and the
// map's own per-frame routines are doubles.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;

constexpr u8 kPadRight = 8, kPadA = 0x40;

u32 quiet() {
  m68k.Z = true;
  return RTS();
}

u8 rng_byte = 1;
u32 rng_double() {
  wr8(RNG_Byte, rng_byte);
  return RTS();
}

// The field game mode's calls of the current field routine, for ever
// (frames pass inside the routine); other routines are the test's end.
constexpr u32 kFieldMode = 0x00ABC100;
u32 field_mode() {
  for (;;) {
    if (rd16(GameMode_RoutineIndex) != 0) {
      JSR(F_04204C, RA_IN(kFieldMode));
      continue;
    }
    JSR(F_05770E, RA_IN(kFieldMode));
  }
}

struct Frame {
  u16 index;  // GameMode_RoutineIndex after the frame
  s16 x;      // the leader's pixel X
  bool stepping;
  u16 hp;     // character 0's HP
  u16 colour0;
};

class ControlsWalk : public wk::WalkTest {
 protected:
  void SetUp() override {
    for (u32 i = 0; i < 16; i++) cart.b(Field_ButtonTable + i, {(u8)(i == 4 ? 0x04 : 0x00)});
    wk::WalkTest::SetUp();
    for (u32 a : {0x0560A2u, 0x045B36u, 0x0452D6u, 0x054938u, 0x053AF6u, 0x05415Cu, 0x054246u})
      m68k_set_double(a, quiet);
    m68k_set_double(0x04236C, rng_double);
    rng_byte = 1;
    party_in_a_row(4, 8);
    for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, (u8)i);
    for (u32 id = 0; id < Party_Places; id++) {
      wr16(CharStats + id * CharStats_Size + CharStat_HP, 10);
      wr16(CharStats + id * CharStats_Size + CharStat_MaxHP, 10);
    }
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0444);
    wr8(Field_StepFlags, 0);
    wr8(Field_EncounterCounter, 10);
  }

  // `frames` field frames; held[i] and pressed[i] are the pad in frame i + 1.
  std::vector<Frame> run(int frames, std::vector<u8> held, std::vector<u8> pressed) {
    std::vector<Frame> seen;
    auto pad = [&](size_t i, const std::vector<u8>& v) { return i < v.size() ? v[i] : (u8)0; };
    wr8(Joypad_Held, pad(0, held));
    wr8(Joypad_Pressed, pad(0, pressed));
    std::vector<kit::PadFrame> script;
    for (size_t i = 1; i < (size_t)frames; i++) script.push_back({pad(i, held), pad(i, pressed)});
    kit::FrameStepper stepper;
    stepper.pad_script(script).budget(frames + 1).run(field_mode, [&](int n) {
      wk::Obj o = wk::obj(slot(0));
      seen.push_back({rd16(GameMode_RoutineIndex), o.x, o.stepping, rd16(CharStats + CharStat_HP),
                      rd16(Palette_Buf)});
      // What the vertical interrupt does for the routines: the frame
      // handshake and the transfer queue emptied.
      wr8(VInt_Pending, 0);
      wr16(DMA_Queue_Count, 0);
      return n < frames;
    });
    return seen;
  }
};

TEST_F(ControlsWalk, APressDuringAStepOpensTheMenuWhenTheStepEnds) {
  const s16 x0 = wk::obj(slot(0)).x;
  std::vector<Frame> f = run(20, std::vector<u8>(20, kPadRight), {0, 0, kPadA});
  size_t on = 0;
  while (on < f.size() && f[on].index == 0) on++;
  ASSERT_LT(on, f.size()) << "the menu never opened";
  EXPECT_EQ(f[on].index, 0x04);
  EXPECT_FALSE(f[on].stepping);
  EXPECT_EQ(f[on].x, x0 + 16) << "the first step done, no second one begun";
  EXPECT_TRUE(f[on - 1].stepping || f[on - 1].x == x0 + 16);
  for (size_t i = 3; i < on; i++) EXPECT_EQ(f[i].index, 0) << "switched mid-step in " << i;
  EXPECT_EQ(rd8(Sound_Queue), 0xF3);
}

TEST_F(ControlsWalk, PoisonOnEveryFourthStepAndTheTenthStepRolls) {
  wr8(CharStats + CharStat_Status, 0x01);  // the leader poisoned
  wr8(Field_PoisonActive, 1);
  wr8(Field_EncounterEnable, 1);
  rng_byte = 0;  // every roll a battle
  std::vector<Frame> f = run(200, std::vector<u8>(200, kPadRight), {});
  // Steps completed: the leader's position in 16-pixel steps.
  const s16 x0 = f.front().x - (f.front().stepping ? 2 : 0);
  std::vector<int> red_steps;
  size_t battle = f.size();
  int done = 0;  // steps completed when the frame began (its upkeep counts them)
  for (size_t i = 0; i < f.size() && battle == f.size(); i++) {
    const int steps = (f[i].x - x0) / 16;
    if (f[i].colour0 == 0x000E) {
      red_steps.push_back(steps);
      ASSERT_LT(i + 1, f.size());
      EXPECT_EQ(f[i + 1].colour0, 0x0444) << "one frame only";
    }
    EXPECT_EQ(f[i].hp, 10 - done / 4) << "frame " << i;
    if (f[i].index == 0x14) battle = i;
    done = steps;
  }
  EXPECT_EQ(red_steps, (std::vector<int>{4, 8})) << "flashes at the end of those steps";
  ASSERT_LT(battle, f.size());
  EXPECT_EQ((f[battle].x - x0) / 16, 10) << "the first roll after the tenth step";
  EXPECT_FALSE(f[battle].stepping);
}

}  // namespace
