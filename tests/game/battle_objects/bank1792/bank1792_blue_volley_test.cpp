// The nine-shot volley with the blue flash, played frame by frame on the
// bank's stage: its state table, the shots' places and strike entries in
// the fake cartridge (the bank's own entries and strike), the blue steps
// noted, the shots not run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

u32 blue_up() { return b17::note("blue+ %u", D0), RTS(); }
u32 blue_back() { return b17::note("blue- %u", D0), RTS(); }

// The strike entry each shot calls, and the party slots it names.
struct ShotStrike {
  u32 entry;
  std::vector<u32> members;
};
const ShotStrike kStrikes[] = {{0x02B50C, {1}},    {0x02B516, {4}},    {0x02B520, {3}},
                               {0x02B52A, {5}},    {0x02B534, {2, 4}}, {0x02B548, {3, 5}},
                               {0x02B55C, {2, 4}}, {0x02B570, {1, 3}}, {0x02B584, {1, 2}}};

class BlueVolley : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    b17::Bank1792Test::SetUp();
    m68k_set_double(0x27E1A4, &blue_up);
    m68k_set_double(0x27E288, &blue_back);
    cart.words(BlueVolley_StateTbl, {0x0006, 0x0030, 0x01B4});
    cart.words(BlueVolley_ShotXTbl, {0x100, 0x110, 0x120, 0x130, 0x140, 0x150, 0x160, 0x170, 0x180});
    cart.words(BlueVolley_ShotYTbl, {0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98});
    for (u32 k = 0; k < 9; k++) cart.words(Bank1792_FanOutTbl3 + 2 * k, {(u16)(kStrikes[k].entry - Bank1792_FanOutTbl3)});
  }
  u32 slot(u32 n) { return battle_obj_slot(n); }
  // Plays the volley with Battle_ChildWait held at 0xFF up to frame
  // `wait_ends`; the phase byte as it stood after each frame.
  int run(int wait_ends, std::vector<u8>& phase) {
    attack(0x0800, fighter_slot(3)).x(0x0150).y(0x00C0);
    return play(F_02B3F4, 200, [&](int f) {
      phase.push_back(rd8(Battle_AttackPhase));
      wr8(Battle_ChildWait, f < wait_ends ? 0xFF : 0);
    });
  }
};

// A whole play: eight blue steps on line 0 in the odd frames up to 15, the
// body behind at 16; a shot every eighth frame from 17, each at its
// table's place with the volley's script, striking the members its entry
// names; after the ninth the wait for Battle_ChildWait; eight steps back;
// the phase raised from the first frame to the last, which frees the slot
// and brings the body in front.
TEST_F(BlueVolley, PlaysToItsEnd) {
  std::vector<u8> phase;
  const int freed = run(90, phase);
  EXPECT_EQ(freed, 107);

  std::vector<std::string> want_up, want_back, want_sounds, want_flinch;
  for (int f = 1; f <= 15; f += 2) want_up.push_back(std::to_string(f) + " blue+ 0");
  for (int f = 92; f <= 106; f += 2) want_back.push_back(std::to_string(f) + " blue- 0");
  for (int k = 0; k < 9; k++) {
    want_sounds.push_back(std::to_string(17 + 8 * k) + " sound BF");
    for (u32 m : kStrikes[k].members) want_flinch.push_back(std::to_string(17 + 8 * k) + " flinch " + std::to_string(m));
  }
  EXPECT_EQ(b17::only("blue+"), want_up);
  EXPECT_EQ(b17::only("blue-"), want_back);
  EXPECT_EQ(b17::only("sound"), want_sounds);
  EXPECT_EQ(b17::only("flinch"), want_flinch);
  EXPECT_EQ(b17::only("behind"), std::vector<std::string>{"16 behind"});
  EXPECT_EQ(b17::only("front"), std::vector<std::string>{"107 front"});

  for (u32 k = 0; k < 9; k++) {
    SCOPED_TRACE(k);
    const u32 s = slot(40 + k);
    EXPECT_EQ(rd16(s), ObjType_Shot684);
    EXPECT_EQ(rd16(s + BattleObj_X), 0x100 + 0x10 * k);
    EXPECT_EQ(rd16(s + BattleObj_Y), 0x90 + k);
    EXPECT_EQ(rd32(s + BattleObj_Link), fighter_slot(3));
  }
  EXPECT_EQ(rd16(slot(49)), 0);
  EXPECT_EQ(rd32(Battle_NextShotScript), PlaceStrike_ImpactScript);
  EXPECT_EQ(rd16(slot(kSlot) + BlueVolley_ShotIndex), 18);
  ASSERT_EQ(phase.size(), 107u);
  for (int f = 1; f < 107; f++) EXPECT_EQ(phase[f - 1], 0xFF) << f;
  EXPECT_EQ(phase.back(), 0);
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 5) << "the last shot's strike";
}

// When nothing holds Battle_ChildWait the blue falls back from the frame
// after the ninth shot: the volley's state lasts 66 frames.
TEST_F(BlueVolley, NoWaitAfterTheNinthShot) {
  std::vector<u8> phase;
  EXPECT_EQ(run(0, phase), 98);
  EXPECT_EQ(b17::only("blue-").front(), "83 blue- 0");
}

// The state word leads through the cartridge's table: an entry that names
// no routine is the fatal path's, naming the address it led to.
TEST_F(BlueVolley, StatesGoThroughTheTable) {
  cart.words(BlueVolley_StateTbl + 2, {0x0010});
  attack(0x8800).w(BattleObj_State, 2);
  A4 = slot(kSlot);
  const std::string report = okit::fatal_report([&] { F_02B3F4(); });
  EXPECT_NE(report.find("02B42C"), std::string::npos) << report;
}

}  // namespace
