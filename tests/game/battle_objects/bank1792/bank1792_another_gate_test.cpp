// Another Gate through fake cartridge tables of test routines: the three
// palette phases on every second frame (the step gate left as the slot
// held it), phase 2's end only on its second entry, the parallel cycle of
// eight routines every fourth frame and its stop, and the slot freed once
// both are done.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::log;
using b17::note;
using b17::only;
using okit::Obj;

// Test routines: the palette run entries within reach of the word tables
// (in the data before the bank's first routine, where no routine starts),
// the effect routines anywhere.
constexpr u32 kRunA = 0x026000, kRunB = 0x026100, kEffects = 0x2FE200;

// Test routine k of a kind: a palette entry notes its table offset ("A12"),
// an effect routine its number and D0 ("E3 d0=0").
template <char kName, u32 kK>
u32 noted() {
  if (kName == 'E')
    note("E%u d0=%u", kK, D0);
  else
    note("%c%u", (u32)kName, 2 * kK);
  return RTS();
}
template <char kName, u32... kK>
void add(okit::Types& types, u32 base, std::integer_sequence<u32, kK...>) {
  (types.routine(base + 0x10 * kK, &noted<kName, kK>), ...);
}

class Bank1792AnotherGate : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    Bank1792Test::SetUp();
    for (u32 k = 0; k < 8; k++) {
      cart.w(Bank1792_PaletteRunTblA + 2 * k, (u16)(kRunA + 0x10 * k - Bank1792_PaletteRunTblA));
      cart.w(Bank1792_PaletteRunTblB + 2 * k, (u16)(kRunB + 0x10 * k - Bank1792_PaletteRunTblB));
      cart.l(AnotherGate_EffectTbl + 4 * k, kEffects + 0x10 * k);
    }
    add<'A'>(types_, kRunA, std::make_integer_sequence<u32, 8>{});
    add<'B'>(types_, kRunB, std::make_integer_sequence<u32, 8>{});
    add<'E'>(types_, kEffects, std::make_integer_sequence<u32, 8>{});
    types_.install();
  }
  okit::Types types_{cart};
  // The object, new, with `gate` in its step gate byte.
  void gate_object(u8 gate) {
    attack(1830).b(BattleObj_FrameTimer, gate).b(BattleObj_Progress, 0x9F);
  }
  // The frames of the noted lines that start with `what`.
  static std::vector<int> frames_of(const std::string& what) {
    std::vector<int> out;
    for (const std::string& l : only(what)) out.push_back(std::stoi(l));
    return out;
  }
};

std::vector<std::string> lines(const std::vector<int>& frames,
                               const std::vector<std::string>& what) {
  std::vector<std::string> out;
  for (size_t i = 0; i < frames.size(); i++)
    out.push_back(std::to_string(frames[i]) + " " + what[i]);
  return out;
}

TEST_F(Bank1792AnotherGate, ThreePhasesAndTheCycleRunUntilBothAreDone) {
  // The phase byte gets bit 7 after frame 22: between phase 2's step at
  // 12 (frame 23, which does not end it) and its step at 14 (frame 25).
  gate_object(0);
  const int freed = play(F_027832, 200, [&](int f) {
    if (f == 22) wr8(Battle_AttackPhase, 0x80);
    if (f == 17) {
      EXPECT_EQ(rd8(Battle_AttackPhase), 0) << "phase 1 clears it";
    }
  });
  EXPECT_TRUE(rd8(battle_obj_slot(b17::kSlot) + BattleObj_Flags) >> BattleObjFlag_Hidden & 1);
  // Phase 1 every second frame from the first; its ninth step (frame 17)
  // makes no call and leaves the gate at 0xFF, so phase 2 starts at 19.
  EXPECT_EQ(only("A"), lines({1, 3, 5, 7, 9, 11, 13, 15, 19, 21, 23, 25},
                             {"A0", "A2", "A4", "A6", "A8", "A10", "A12", "A14", "A12", "A14",
                              "A12", "A14"}));
  // Phase 3 from two frames after the switch; done at frame 43.
  EXPECT_EQ(only("B"), lines({27, 29, 31, 33, 35, 37, 39, 41},
                             {"B0", "B2", "B4", "B6", "B8", "B10", "B12", "B14"}));
  // The cycle from the first frame, every fourth, wrapping after the
  // eighth; the fourth routine at frame 13 does not stop it (bit 7 not
  // yet set), at frame 45 it does.
  EXPECT_EQ(only("E"), lines({1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45},
                             {"E0 d0=0", "E1 d0=0", "E2 d0=0", "E3 d0=0", "E4 d0=0", "E5 d0=0",
                              "E6 d0=0", "E7 d0=0", "E0 d0=0", "E1 d0=0", "E2 d0=0", "E3 d0=0"}));
  EXPECT_EQ(freed, 46);  // the frame after the cycle stopped
}

TEST_F(Bank1792AnotherGate, ACycleStoppedEarlyFreesTheSlotWhenPhaseThreeEnds) {
  // Bit 7 from the start: the cycle stops at its fourth call (frame 13).
  // Phase 1 clears the byte at frame 17; it is raised again after frame
  // 20, so phase 2 ends at its step at 14 in frame 21.
  gate_object(0);
  wr8(Battle_AttackPhase, 0x80);
  const int freed = play(F_027832, 200, [&](int f) {
    if (f == 20) wr8(Battle_AttackPhase, 1);
  });
  EXPECT_EQ(frames_of("E"), (std::vector<int>{1, 5, 9, 13}));
  EXPECT_EQ(frames_of("B"), (std::vector<int>{23, 25, 27, 29, 31, 33, 35, 37}));
  EXPECT_EQ(freed, 39);  // the step that ends phase 3
}

TEST_F(Bank1792AnotherGate, TheStepGateKeepsWhatTheSlotHeld) {
  // Only bit 0 of the byte counts: an odd value puts every palette step a
  // frame later; the cycle does not depend on it.
  const struct {
    u8 gate;
    int first_step;
  } cases[] = {{0x00, 1}, {0x01, 2}, {0x02, 1}, {0xFF, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gate);
    reset();
    gate_object(c.gate);
    play(F_027832, 6);
    const std::vector<int> steps = frames_of("A");
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), c.first_step);
    EXPECT_EQ(steps, (std::vector<int>{c.first_step, c.first_step + 2, c.first_step + 4}));
    EXPECT_EQ(frames_of("E"), (std::vector<int>{1, 5}));
  }
}

}  // namespace
