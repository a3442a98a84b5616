// The Cluster and Napalm attacks: the strike test on the four enemy slots
// (40 pixels either side, both ends in, empty slots too), the pictures each
// controller makes, the runs on which the blasts strike which enemies, and
// the ends (the Cluster's owner at step 6 on run 93; the Napalm's last
// step entered on run 92 with 20 to count).
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/items/vehicle_attack_kit.h"

namespace {

using okit::Obj;
using skit::owner;
using vkit::Child;

class BlastAttacks : public vkit::VehicleTest {
 protected:
  // The enemy slots 6-9 (an X of 0 leaves one empty), every routine word 4
  // and countdown 0.
  static void enemies(std::initializer_list<u16> xs) {
    wkit::enemies(xs);
    for (u32 n = 6; n <= 9; n++) wr16(fighter_slot(n) + Fighter_Routine, 4);
  }
  struct Strike {
    int run;
    u32 slot;
    u16 timer;
    bool operator==(const Strike& o) const { return run == o.run && slot == o.slot && timer == o.timer; }
  };
  friend std::ostream& operator<<(std::ostream& os, const Strike& s) {
    return os << "{run " << s.run << " slot " << s.slot << " timer " << s.timer << "}";
  }
  // Plays `runs` runs noting each enemy put into its hit reaction, then
  // set back to routine 4.
  static std::vector<Strike> strikes(int runs) {
    std::vector<Strike> out;
    play(runs, [&](int n) {
      for (u32 s = 6; s <= 9; s++) {
        if (rd16(fighter_slot(s) + Fighter_Routine) != Fighter_RoutineHitReaction) continue;
        out.push_back({n, s, rd16(fighter_slot(s) + Fighter_Timer)});
        wr16(fighter_slot(s) + Fighter_Routine, 4);
        wr16(fighter_slot(s) + Fighter_Timer, 0);
      }
      return true;
    });
    return out;
  }
};

// ---- the strike test -----------------------------------------------------------------------
TEST_F(BlastAttacks, StrikeTestTakesEverySlotWithin40Pixels) {
  struct Case {
    const char* name;
    u16 centre;
    u16 xs[4];
    u16 classes[4];
    bool struck[4];
  } cases[] = {
      {"both ends in, one past each out", 0x120, {0x0F8, 0x148, 0x0F7, 0x149}, {8, 9, 10, 11}, {true, true, false, false}},
      {"empty slots in range too", 0x100, {0x100, 0x0E0, 0x200, 0x120}, {0, 9, 0, 11}, {true, true, false, true}},
      {"distances wrap as words", 0x020, {0x000, 0x048, 0x049, 0xFFF8}, {8, 9, 10, 11}, {true, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 k = 0; k < 4; k++) {
      bkit::Fighter f(6 + k);
      f.cls(c.classes[k]).routine(4).x(c.xs[k]).timer(0x7777);
    }
    M68kState before{};
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x11111111u * (u32)(i + 1);
    for (int i = 0; i < 7; i++) m68k.A[i] = 0x00F00000u + 0x10u * (u32)i;
    setw(D0, c.centre);
    setw(D3, 0x0017);
    before = m68k;
    kit::call_routine(F_0407AC);
    for (u32 k = 0; k < 4; k++) {
      SCOPED_TRACE(k + 6);
      EXPECT_EQ(rd16(fighter_slot(6 + k) + Fighter_Routine), c.struck[k] ? 5 : 4);
      EXPECT_EQ(rd16(fighter_slot(6 + k) + Fighter_Timer), c.struck[k] ? 0x0017 : 0x7777);
    }
    EXPECT_EQ(A0, fighter_slot(10));
    EXPECT_EQ(D7, (before.D[7] & 0xFFFF0000u) | 0xFFFF);
    EXPECT_EQ(D1 & 0xFFFF, (u16)(c.xs[3] + 40 - c.centre)) << "the last distance";
    for (int i : {0, 2, 3, 4, 5, 6}) EXPECT_EQ(m68k.D[i], before.D[i]) << "D" << i;
    for (int i : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(m68k.A[i], before.A[i]) << "A" << i;
  }
}

// ---- Cluster -------------------------------------------------------------------------------
TEST_F(BlastAttacks, ClusterPictures) {
  start(vkit::kCluster);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_0401C2);
  std::vector<Child> expected = {
      {7, 0x9B80, 0x25F598, 0x158, 0x98, 0xD000, false},   // the launch flash
      {8, 0xA960, 0x25AF70, 208, 0xE8, 0xBE1A, false},     // the bombs, 8 frames apart
      {9, 0xA960, 0x25AF70, 248, 0xE8, 0xBE22, false},
      {10, 0xA960, 0x25AF70, 288, 0xE8, 0xBE2A, false},
      {11, 0xA960, 0x25AF70, 328, 0xE8, 0xBE32, false},
      {12, 0xA960, 0x25AF70, 368, 0xE8, 0xBE3A, false},
      {16, 0xA000, 0x25F624, 0x120, 0x98, 0xB618, false},  // the shells
      {17, 0xA000, 0x25F62C, 0x120, 0x98, 0xB620, false},
      {18, 0xA000, 0x25F634, 0x120, 0x98, 0xB628, false},
      {19, 0xA000, 0x25F62C, 0x120, 0x98, 0xB630, true},
      {20, 0xA000, 0x25F624, 0x120, 0x98, 0xB638, true},
      {21, 0xA000, 0x25F5F2, 0x120, 0x98, 0xBE10, false},
  };
  EXPECT_EQ(vkit::children(3, 63), expected);
  // Each bomb also leaves a delayed-sound object whose ID (0x7C) the sound
  // driver ignores.
  for (u32 k = 0; k < 5; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Obj(40 + k).type(), ObjType_Sound);
    EXPECT_EQ(rd8(battle_obj_slot(40 + k) + BattleObj_SoundId), 0x7C);
    EXPECT_EQ(word(40 + k, BattleObj_Countdown), 26 + 8 * k);
  }
  EXPECT_EQ(Obj(45).type(), 0);
}

TEST_F(BlastAttacks, ClusterBlastsStrikeLeftToRightThenEnd) {
  enemies({208, 288, 368, 100});
  start(vkit::kCluster);
  std::vector<Strike> got = strikes(100);
  std::vector<Strike> expected = {{27, 6, 23}, {36, 6, 23}, {36, 7, 23}, {45, 7, 23},
                                  {54, 7, 23}, {54, 8, 23}, {63, 8, 23}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(Obj(2).type(), 0);
  EXPECT_EQ(rd16(owner() + Fighter_Step), ClusterStep_End);
}

TEST_F(BlastAttacks, ClusterEndsOnRun93) {
  start(vkit::kCluster);
  int step6 = 0;
  int freed = skit::first_run_where(120, [&] {
    if (step6 == 0 && rd16(owner() + Fighter_Step) == ClusterStep_End) step6 = 1;
    return Obj(2).type() == 0;
  });
  EXPECT_EQ(freed, 93);
  EXPECT_EQ(step6, 1);
}

// ---- Napalm --------------------------------------------------------------------------------
TEST_F(BlastAttacks, NapalmPictures) {
  start(vkit::kNapalm);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_040630);
  std::vector<Child> expected = {
      {7, 0x9B80, 0x25F598, 0x158, 0x98, 0xD000, false},  // the launch flash
      {8, 0xAC60, 0x25BE8E, 0x120, 0xE0, 0xC21C, false},  // the flames, centre first
      {9, 0xAC60, 0x25BE8E, 0x100, 0xE0, 0xC225, false},
      {10, 0xAC60, 0x25BE8E, 0x140, 0xE0, 0xC225, false},
      {11, 0xAC60, 0x25BE8E, 0x0E0, 0xE0, 0xC22E, false},
      {12, 0xAC60, 0x25BE8E, 0x160, 0xE0, 0xC22E, false},
      {13, 0xAC60, 0x25BE8E, 0x0C0, 0xE0, 0xC237, false},
      {14, 0xAC60, 0x25BE8E, 0x180, 0xE0, 0xC237, false},
      {15, 0xAC60, 0x25BE8E, 0x0A0, 0xE0, 0xC240, false},
      {16, 0xA000, 0x25F634, 0x120, 0x98, 0xB614, false},  // the centre child
      {17, 0xAC60, 0x25BE8E, 0x1A0, 0xE0, 0xC240, false},
      {18, 0xAC60, 0x25BE8E, 0x080, 0xE0, 0xC249, false},
      {19, 0xAC60, 0x25BE8E, 0x1C0, 0xE0, 0xC249, false},
      {20, 0xA960, 0x25AF70, 0x120, 0x98, 0xBE10, false},  // the last, from slot 7
  };
  EXPECT_EQ(vkit::children(3, 63), expected);
}

// Pairs from the centre outwards every 10 runs; enemies 40 pixels from a
// blast (slot 8 at run 71, slot 9 at run 81) are struck, 64 are not.
TEST_F(BlastAttacks, NapalmBlastPairsStrikeFromTheCentreOutwards) {
  enemies({0x120, 0x0C0, 0x1C8, 0x058});
  start(vkit::kNapalm);
  std::vector<Strike> expected = {{31, 6, 23}, {41, 6, 23}, {51, 7, 23}, {61, 7, 23},
                                  {71, 7, 23}, {71, 8, 23}, {81, 8, 23}, {81, 9, 23}};
  EXPECT_EQ(strikes(100), expected);
  EXPECT_EQ(vkit::LastStep::first_run, 92);
  EXPECT_EQ(vkit::LastStep::countdown, 20);
}

}  // namespace
