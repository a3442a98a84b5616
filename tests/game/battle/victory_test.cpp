// The victory (input routines 30 and 31) run through RunBattleRoutines2:
// the window's opening and what starts when it is open, the experience
// share (odd totals, a vehicle, members that are down, no one to share
// with), the reserve characters, the caps, the amounts shown, and the
// end-of-battle music handover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle/input_kit.h"
#include "tests/game/battle/victory_kit.h"

namespace {

using bkit::Stats;
using ikit::cell;
using vkit::ch;
using vkit::digit;

class Victory : public vkit::VictoryTest {};

TEST_F(Victory, WindowOpensOverTenFramesThenTheMusicAndTheTimerObject) {
  Stats::character(0).status(Status_WokeUp | Status_Poisoned);
  wr16(battle_obj_slot(40), 0x1234);  // taken: the object goes to slot 41
  wr16(Battle_InputRoutine, 30);
  for (int n = 1; n <= 9; n++) {
    EXPECT_EQ(frame(ktest::kA), 0) << n;
    EXPECT_EQ(rd16(Battle_InputRoutine), 0x8000 | 30) << n;
  }
  EXPECT_EQ(rd8(Battle_EndState68), 0xFF);
  EXPECT_EQ(rd8(Stats::character(0).addr() + Stats_Status), Status_Poisoned);
  EXPECT_EQ(frame(), Song_Victory);
  EXPECT_EQ(rd16(Battle_InputRoutine), 31);
  EXPECT_EQ(rd16(battle_obj_slot(41)), ObjType_BattleEnd);
  // The victory text on line 1 of the window at row 16, column 10.
  EXPECT_EQ(cell(PlaneABuf, 10, 16), 0xE6E9);
  EXPECT_EQ(cell(PlaneABuf, 11, 17), ch('W'));
  EXPECT_EQ(cell(PlaneABuf, 13, 17), ch('N'));
  // Routine 31 waits for a new press of A, B or C; held buttons do nothing.
  wr8(Joypad_Held, ktest::kA);
  EXPECT_EQ(frame(ktest::kStart | ktest::kUp), 0);
  EXPECT_EQ(rd16(Battle_InputRoutine), 31);
  EXPECT_EQ(frame(ktest::kB), Sound_Confirm);
  EXPECT_EQ(rd16(Battle_InputRoutine), 32);
}

TEST_F(Victory, ExperienceIsSharedByTheMembersStanding) {
  struct Case {
    const char* what;
    u16 exp;
    u16 vehicle;
    std::vector<u8> status;  // of characters 0, 1, 2 (the party)
    u32 share;
  } cases[] = {
      {"101 by three", 101, 0, {0, 0, 0}, 33},
      {"101 by three in a vehicle", 101, 1, {0, 0, 0}, 16},
      {"one down", 101, 0, {0, Status_Down, 0}, 50},
      {"one knocked out", 101, 0, {Status_Down2, 0, 0}, 50},
      {"all down: no share", 101, 0, {Status_Down, Status_Down2, Status_Down}, 0},
      {"a whole word by one", 65535, 0, {Status_Down, 0, Status_Down}, 65535},
  };
  for (const Case& c : cases) {
    start_rewards(c.exp, 0);
    wr16(Vehicle_Mode, c.vehicle);
    for (u32 id = 0; id < 3; id++) {
      Stats::character(id).status(c.status[id]);
      Stats::character(id).l(Stats_Exp, 1000);
    }
    frame(ktest::kA);
    ASSERT_EQ(rd16(Battle_InputRoutine), 32) << c.what;
    for (u32 id = 0; id < 3; id++) {
      bool down = c.status[id] & StatusMask_Down;
      EXPECT_EQ(rd32(Stats::character(id).addr() + Stats_Exp), 1000 + (down ? 0 : c.share))
          << c.what << " character " << id;
      EXPECT_EQ(rd8(Stats::character(id).addr() + Stats_PartyMark), 0xFF) << c.what;
    }
    EXPECT_EQ(exp_shown(), std::to_string(c.share)) << c.what;
  }
}

TEST_F(Victory, ReserveCharactersShareUntilFlag218) {
  struct Case {
    const char* what;
    bool flag;
    u32 gain5, gain6;
  } cases[] = {
      {"flag clear: the marked reserve shares", false, 40, 0},
      {"flag set: no reserve shares", true, 0, 0},
  };
  for (const Case& c : cases) {
    start_rewards(120, 0);
    wr8(EventFlags + 27, c.flag ? 0x20 : 0xDF);  // flag 218 alone
    for (u32 id = 0; id <= 10; id++) {
      Stats::character(id).l(Stats_Exp, 0);
      Stats::character(id).b(Stats_PartyMark, 0);
    }
    Stats::character(5).b(Stats_PartyMark, 0xFF);
    Stats::character(5).status(Status_Down);  // a reserve shares whatever its status
    frame(ktest::kC);
    EXPECT_EQ(rd32(Stats::character(0).addr() + Stats_Exp), 40u) << c.what << ": once only";
    EXPECT_EQ(rd32(Stats::character(5).addr() + Stats_Exp), c.gain5) << c.what;
    EXPECT_EQ(rd32(Stats::character(6).addr() + Stats_Exp), c.gain6) << c.what;
    EXPECT_EQ(rd8(Stats::character(6).addr() + Stats_PartyMark), 0) << c.what;
  }
}

TEST_F(Victory, ExperienceAndMoneyStopAtTheCap) {
  struct Case {
    const char* what;
    u32 exp_before, money_before;
    u16 exp_won, money_won;
    u32 exp_after, money_after;
  } cases[] = {
      {"both reach the cap", 9999990, 9999000, 60, 5000, 9999999, 9999999},
      {"both just below", 9999970, 9994000, 60, 5000, 9999990, 9999000},
      {"already at the cap", 9999999, 9999999, 3, 1, 9999999, 9999999},
  };
  for (const Case& c : cases) {
    start_rewards(c.exp_won, c.money_won);
    Stats::character(0).l(Stats_Exp, c.exp_before);
    wr32(Party_Money, c.money_before);
    frame(ktest::kA);
    EXPECT_EQ(rd32(Stats::character(0).addr() + Stats_Exp), c.exp_after) << c.what;
    EXPECT_EQ(rd32(Party_Money), c.money_after) << c.what;
    EXPECT_EQ(money_shown(), std::to_string(c.money_won)) << c.what << ": the battle's money";
  }
}

TEST_F(Victory, AmountsAreLeftAlignedWithTheirTextsBehind) {
  struct Case {
    u16 exp, money;
  } cases[] = {{21, 5}, {3 * 12345, 65535}, {30, 1000}};
  for (const Case& c : cases) {
    start_rewards(c.exp, c.money);
    frame(ktest::kA);
    std::string exp = std::to_string(c.exp / 3), money = std::to_string(c.money);
    EXPECT_EQ(cell(PlaneABuf, 11, 17), ch('X'));
    for (u32 i = 0; i < exp.size(); i++)
      EXPECT_EQ(cell(PlaneABuf, 20 + i, 17), digit(exp[i] - '0')) << exp;
    EXPECT_EQ(cell(PlaneABuf, 20 + (u32)exp.size(), 17), ch('P')) << exp;
    EXPECT_EQ(cell(PlaneABuf, 21 + (u32)exp.size(), 17), ch('T')) << exp;
    for (u32 i = 0; i < money.size(); i++)
      EXPECT_EQ(cell(PlaneABuf, 11 + i, 19), digit(money[i] - '0')) << money;
    EXPECT_EQ(cell(PlaneABuf, 11 + (u32)money.size(), 19), ch('M')) << money;
  }
}

TEST_F(Victory, InAVehicleTheWindowStandsAtRow10) {
  wr16(Vehicle_Mode, 1);
  wr16(Battle_InputRoutine, 30);
  for (int n = 1; n <= 10; n++) frame();
  EXPECT_EQ(rd16(Battle_InputRoutine), 31);
  EXPECT_EQ(cell(PlaneABuf, 11, 11), ch('W'));
  EXPECT_EQ(cell(PlaneABuf, 10, 10), 0xE198) << "the vehicle's frame";
}

TEST_F(Victory, MapMusicIsRequestedOnceTheTimerHasRunOut) {
  wr8(Field_MusicID, 0x21);
  struct Case {
    u8 state;
    int waits;
    u8 state_after, sound;
  } cases[] = {{0xFF, 1, 1, 0x21}, {0x80, 1, 1, 0x21}, {0, 0, 0, 0}, {1, 0, 1, 0}};
  for (const Case& c : cases) {
    wr8(Battle_EndState64, c.state);
    wr8(Sound_Queue, 0);
    D0 = 0x12345678;
    M68kState before = m68k;
    kit::FrameStepper stepper;
    stepper.budget(5);
    int waits = stepper.run(F_0044CA, [](int) {
      wr8(VInt_Pending, 0);
      return true;
    });
    EXPECT_EQ(waits, c.waits) << (int)c.state;
    EXPECT_EQ(rd8(Battle_EndState64), c.state_after) << (int)c.state;
    EXPECT_EQ(rd8(Sound_Queue), c.sound) << (int)c.state;
    EXPECT_EQ(D0 & 0xFFFFFF00u, 0x12345600u);
    kit::expect_regs_kept(before, "d0");
  }
}

}  // namespace
