// The battle routine state machine's opening of a round: the dispatcher,
// the wait's length, the round start by opening side, the start of command
// input, the member command windows one after another, the escape roll
// with scripted draws and the vehicle's two commands.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/input_kit.h"

namespace {

using bkit::Draws;
using bkit::Fighter;
using ikit::enemy;
using ikit::member;

constexpr u32 kRestoreStats = 0x0067CE;

class Round : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
  }
  // One battle frame's battle routine.
  void frame() { kit::call_routine(F_00528E); }
};

TEST_F(Round, DispatcherRunsTheTablesRoutineWithItsOwnAddress) {
  static u32 seen_a0, seen_d0;
  static int runs;
  m68k_set_double(0x0054CC, [] {
    runs++;
    seen_a0 = A0;
    seen_d0 = D0;
    return RTS();
  });
  runs = 0;
  wr16(Battle_Routine, 0x0E);
  D0 = 0x12340000;
  frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen_a0, 0x0054CCu);
  EXPECT_EQ(seen_d0, 0x1234000Eu);
}

TEST_F(Round, RoundStartWaitsNineFramesThenRunsTheTurnEndStep) {
  static int upkeep_frame;
  static int now;
  m68k_set_double(kRestoreStats, [] {
    upkeep_frame = now;
    return RTS();
  });
  upkeep_frame = 0;
  member(1);
  wr16(Battle_Routine, 0x04);
  for (now = 1; now <= 12; now++) {
    frame();
    if (now >= 2 && now <= 9) {
      EXPECT_EQ(rd16(Battle_Routine), 0x02) << "frame " << now;
    }
  }
  EXPECT_EQ(upkeep_frame, 11) << "the tenth frame after the round start's";
  EXPECT_EQ(rd16(Battle_RoutineTimer), 0xFFFFu);
  EXPECT_EQ(rd8(Battle_Handshake), 0xFF);
  EXPECT_EQ(rd16(Battle_InputRoutine), 39);
  EXPECT_EQ(rd16(Battle_Routine), 0x06) << "command input once the messages are over";
}

TEST_F(Round, RoundStartByOpeningSide) {
  struct Case {
    const char* what;
    u8 side;
    u16 vehicle;
    u16 routine, next, input;
    u16 routines[12];  // fighter slots 1-12 afterwards (all 7 before)
    bool rows_cleared;
  } cases[] = {
      {"both sides", 0, 0, 0x02, 0x1C, 0, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 7}, true},
      {"both sides in a vehicle", 0, 3, 0x02, 0x1C, 0, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 7}, false},
      {"the party first", 1, 0, 0x00, 0x1C, 33, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 7}, true},
      {"the enemies first", 0x80, 0, 0x02, 0x0E, 0, {4, 4, 4, 4, 7, 2, 2, 2, 2, 5, 5, 5}, true},
  };
  for (const Case& c : cases) {
    for (u32 n = 1; n <= 12; n++) Fighter(n).routine(7);
    for (u32 a = Battle_FigureRowSave; a < Battle_FigureRowSave + 480; a++) wr8(a, 0xAA);
    wr8(Battle_FigureRowSave + 480, 0xAA);
    wr8(Battle_MacroRound, 0xFF);
    wr16(Battle_InputRoutine, 0);
    wr16(Vehicle_Mode, c.vehicle);
    wr8(Battle_OpeningSide, c.side);
    wr16(Battle_Routine, 0x04);
    frame();
    EXPECT_EQ(rd16(Battle_Routine), c.routine) << c.what;
    EXPECT_EQ(rd16(Battle_NextRoutine), c.next) << c.what;
    EXPECT_EQ(rd16(Battle_RoutineTimer), 8) << c.what;
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << c.what;
    EXPECT_EQ(rd8(Battle_MacroRound), 0) << c.what;
    for (u32 n = 1; n <= 12; n++)
      EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), c.routines[n - 1]) << c.what << n;
    EXPECT_EQ(rd8(Battle_FigureRowSave), c.rows_cleared ? 0 : 0xAA) << c.what;
    EXPECT_EQ(rd8(Battle_FigureRowSave + 479), c.rows_cleared ? 0 : 0xAA) << c.what;
    EXPECT_EQ(rd8(Battle_FigureRowSave + 480), 0xAA) << c.what << ": the picture ends";
  }
}

TEST_F(Round, SlotRoutineWriterLeavesItsRegisters) {
  D0 = 0xAAAA0009;
  A0 = fighter_slot(3) + Fighter_Routine;
  D7 = 0x55550002;
  kit::call_routine(F_00535A);
  for (u32 n = 3; n <= 5; n++) EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), 9);
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Routine), 0);
  EXPECT_EQ(A0, fighter_slot(6) + Fighter_Routine);
  EXPECT_EQ(D7, 0x5555FFFFu);
}

TEST_F(Round, CommandInputStartsOnceTheMessagesAreOver) {
  member(1);
  member(2, Status_Down);
  member(3, Status_Down2);
  member(4, Status_Asleep);  // asleep members are readied too
  Fighter(5).routine(7);     // empty
  for (u32 n = 1; n <= 4; n++) Fighter(n).routine(9);
  wr16(Battle_Routine, 0x06);
  wr8(Battle_Handshake, 0xFF);
  frame();
  EXPECT_EQ(rd16(Battle_Routine), 0x06) << "waits for the handshake";
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 9);

  struct Case {
    u16 vehicle, input;
  } cases[] = {{0, 1}, {2, 51}};
  for (const Case& c : cases) {
    wr16(Vehicle_Mode, c.vehicle);
    wr16(Battle_Routine, 0x06);
    wr8(Battle_Handshake, 0);
    frame();
    EXPECT_EQ(rd16(Battle_Routine), 0);
    u16 want[] = {2, 0, 0, 2, 7};
    for (u32 n = 1; n <= 5; n++)
      EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), want[n - 1]) << n;
    EXPECT_EQ(rd16(Battle_ReadyMembers), 2);
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input);
  }

  // Nobody standing: the routine words are cleared and nothing opens.
  member(1, Status_Down);
  member(4, Status_Down);
  wr16(Battle_InputRoutine, 0);
  wr16(Battle_ReadyMembers, 0x1111);
  wr16(Battle_Routine, 0x06);
  frame();
  EXPECT_EQ(rd16(Battle_Routine), 0);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0);
  EXPECT_EQ(rd16(Battle_ReadyMembers), 0x1111);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 0);
}

TEST_F(Round, MemberCommandWindowsSkipMembersWhoCannotAct) {
  struct Case {
    const char* what;
    u8 side;
    u16 from;
    u8 status[5];  // 0xFF: empty slot
    u16 input, routine, member;
  } cases[] = {
      {"the member itself", 0, 0, {0, 0, 0, 0, 0}, 4, 0x00, 0},
      {"asleep skipped", 0, 2, {0, 0, Status_Asleep, 0, 0}, 4, 0x00, 3},
      {"the last paralysed", 0, 4, {0, 0, 0, 0, Status_Paralysed}, 0, 0x0E, 5},
      {"empty slots end it", 0, 3, {0, 0, 0, 0xFF, 0xFF}, 0, 0x0E, 5},
      {"past the last", 0, 5, {0, 0, 0, 0, 0}, 0, 0x0E, 5},
      {"the enemies' opening round", 0x80, 0, {0, 0, 0, 0, 0}, 0, 0x0E, 0},
  };
  for (const Case& c : cases) {
    for (u32 n = 1; n <= 5; n++) {
      if (c.status[n - 1] == 0xFF)
        Fighter(n).cls(0);
      else
        member(n, c.status[n - 1]);
    }
    wr8(Battle_OpeningSide, c.side);
    wr16(Battle_InputMember, c.from);
    wr16(Battle_InputRoutine, 0x8006);
    wr16(Battle_Routine, 0x08);
    frame();
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << c.what;
    EXPECT_EQ(rd16(Battle_Routine), c.routine) << c.what;
    EXPECT_EQ(rd16(Battle_InputMember), c.member) << c.what;
  }
}

TEST_F(Round, MacroOptionHandsOverToTheMacroWindows) {
  wr16(Battle_Routine, 0x0A);
  frame();
  EXPECT_EQ(rd16(Battle_Routine), 0);
  EXPECT_EQ(rd16(Battle_InputRoutine), 43);
}

TEST_F(Round, EscapeRoll) {
  struct Case {
    const char* what;
    u8 party[2];  // statuses of slots 1 and 2
    u8 enemies;   // status of both enemies
    u8 side, escape;
    std::vector<u16> draws;
    u16 input;
  } cases[] = {
      {"nobody can act", {Status_Paralysed, Status_Asleep}, 0, 0, 20, {}, 37},
      {"roll low", {Status_Down, 0}, 0, 0, 20, {0x0000}, 37},
      {"roll high", {Status_Down, 0}, 0, 0, 20, {0x003F}, 35},
      {"only the low six bits", {Status_Down, 0}, 0, 0, 20, {0xFFC0}, 37},
      {"no escape from this formation", {0, 0}, 0, 0, 0xF0, {}, 37},
      {"the enemies cannot act", {0, 0}, Status_Asleep, 0, 0xF0, {}, 35},
      {"the party's opening round", {0, 0}, 0, 1, 0xF0, {}, 35},
  };
  for (const Case& c : cases) {
    // Slot 1's agility 200 would win any roll; slot 2 has 30 against the
    // formation's 20: p = ((r & 0x3F) + 10) x 2, failing at 40 or less.
    member(1, c.party[0]).agility(200);
    member(2, c.party[1]).agility(30);
    enemy(6, c.enemies);
    enemy(8, c.enemies);
    bkit::Vars::formation({0, c.escape});
    wr8(Battle_OpeningSide, c.side);
    Fighter(12).routine(3);
    wr16(Battle_InputRoutine, 0);
    Draws::install();
    Draws::use(c.draws);
    wr16(Battle_Routine, 0x0C);
    frame();
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << c.what;
    EXPECT_EQ(rd16(Battle_Routine), 0) << c.what;
    EXPECT_EQ(Draws::count, (int)c.draws.size()) << c.what;
    EXPECT_EQ(rd16(fighter_slot(12) + Fighter_Routine), c.input == 37 ? 0 : 3) << c.what;
    if (Draws::count) {
      EXPECT_EQ(Draws::a5[0], (u32)VDP_Data) << c.what;
    }
  }
}

TEST_F(Round, VehicleAttackChoosesATargetOnlyAmongSeveralEnemies) {
  wr16(Vehicle_Mode, 0x0103);
  wr16(Battle_InputMember, 0);
  struct Case {
    std::vector<u32> enemies;
    u16 input, routine, target, cursor_type;
  } cases[] = {
      {{6, 9}, 12, 0x00, 0x5555, 12},
      {{8}, 0, 0x0E, 8, 0},
  };
  for (const Case& c : cases) {
    for (u32 n = 6; n <= 9; n++) Fighter(n).cls(0);
    for (u32 n : c.enemies) enemy(n);
    bkit::Vars::command(1, 0, 0, 0x5555);
    wr16(Battle_TargetCursorObj + BattleObj_Type, 0);
    wr16(Battle_InputRoutine, 0);
    wr16(Battle_Routine, ikit::kVehicleAttackRoutine);
    frame();
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input);
    EXPECT_EQ(rd16(Battle_Routine), c.routine);
    EXPECT_EQ(rd8(ikit::entry(0) + Command_Code), Cmd_VehicleAttack);
    EXPECT_EQ(rd8(ikit::entry(0) + Command_Id), 3) << "the vehicle's number";
    EXPECT_EQ(rd16(ikit::entry(0) + Command_Target), c.target);
    EXPECT_EQ(rd16(Battle_TargetCursorObj + BattleObj_Type), c.cursor_type);
  }
}

TEST_F(Round, VehicleSkillIsTheCursorsSetBit) {
  struct Case {
    u8 skills, cursor;
    bool written;
    u8 id;
  } cases[] = {
      {0x2C, 1, true, 4},   // bits 2, 3 and 5: the second is bit 3
      {0x2C, 0, true, 3},   // the first, bit 2
      {0x2C, 2, true, 6},   // the third, bit 5
      {0x80, 0, true, 8},   // bit 7
      {0x2C, 3, false, 0},  // past the set bits
      {0x00, 0, false, 0},  // no skill at all
      {0x01, 1, false, 0},  // one bit, the cursor on the second line
  };
  wr16(Battle_InputMember, 1);
  for (const Case& c : cases) {
    bkit::Vars::command(2, Cmd_VehicleAttack, 9, 7);  // left by a cancelled attack
    wr8(Battle_VehicleStats + Stats_Skills, c.skills);
    wr8(Battle_VehicleSkillCursor, c.cursor);
    wr16(Battle_Routine, ikit::kVehicleSkillRoutine);
    frame();  // returns within the one call
    EXPECT_EQ(rd16(Battle_Routine), 0x0E);
    EXPECT_EQ(rd8(ikit::entry(1) + Command_Code), c.written ? Cmd_VehicleSkill : Cmd_VehicleAttack)
        << std::hex << +c.skills << " " << +c.cursor;
    EXPECT_EQ(rd8(ikit::entry(1) + Command_Id), c.written ? c.id : 9)
        << std::hex << +c.skills << " " << +c.cursor;
    EXPECT_EQ(rd16(ikit::entry(1) + Command_Target), 7);
  }
}

}  // namespace
