// The target cursors: the enemy cursor over the occupied enemy slots, the
// ally cursor over the party's places, their follow-ups by command on
// confirm and on B (B winning over A or C), and the range check that
// refuses an ally without a sound.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/input_kit.h"

namespace {

using ikit::frame;
using ktest::kA;
using ktest::kB;
using ktest::kC;
using ktest::kLeft;
using ktest::kRight;

class TargetCursors : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    wr16(Battle_InputMember, 1);
  }
  static u16 type(u32 obj) { return rd16(obj + BattleObj_Type); }
};

// Enemies in slots 6 and 8 only, the cursor object started over them.
class EnemyTarget : public TargetCursors {
 protected:
  void SetUp() override {
    TargetCursors::SetUp();
    ikit::enemy(6, 0, 0x100);
    ikit::enemy(8, 0, 0x140);
    wr16(Battle_TargetCursorObj + BattleObj_Type, 0x800C);
    wr16(Battle_TargetCursorObj + BattleObj_LastIndex, 1);
    wr16(Battle_EnemyTargetCursor, 0);
  }
};

TEST_F(EnemyTarget, CursorSkipsEmptySlotsAndWraps) {
  struct Case {
    u8 pad;
    u16 index, x;
    u8 sound;
  } cases[] = {
      {0, 0, 0x100, 0},        {kRight, 1, 0x140, 0xF2},         {kRight, 0, 0x100, 0xF2},
      {kLeft, 1, 0x140, 0xF2}, {kLeft | kRight, 0, 0x100, 0xF2},  // left wins
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frame(F_000B84, c.pad), c.sound);
    EXPECT_EQ(rd16(Battle_EnemyTargetCursor), c.index);
    EXPECT_EQ(rd16(Battle_TargetCursorObj + BattleObj_X), c.x);
    EXPECT_EQ(rd16(Battle_InputRoutine), 0) << "no choice yet";
  }
  // One enemy left: a move still sounds and stays on it.
  bkit::Fighter(8).cls(0);
  wr16(Battle_TargetCursorObj + BattleObj_LastIndex, 0);
  EXPECT_EQ(frame(F_000B84, kLeft), 0xF2);
  EXPECT_EQ(rd16(Battle_EnemyTargetCursor), 0);
}

TEST_F(EnemyTarget, ConfirmWritesTheSlotAndGoesOnByCommand) {
  struct Case {
    u8 command;
    u16 input, routine;
  } cases[] = {
      {Cmd_Attack, 6, 0x08}, {Cmd_Technique, 9, 0x08},     {Cmd_Skill, 18, 0x08},
      {Cmd_Item, 24, 0x08},  {Cmd_VehicleAttack, 0, 0x0E},
  };
  for (const Case& c : cases) {
    for (u8 pad : {kA, kC}) {
      bkit::Vars::command(2, c.command, 0x21, 0xFFFF);
      wr16(Battle_EnemyTargetCursor, 1);
      wr16(Battle_TargetCursorObj + BattleObj_Type, 0x800C);
      wr16(Battle_ComdCursorObj + BattleObj_Type, 0x8008);
      wr16(Battle_InputRoutine, 0x800C);
      wr16(Battle_Routine, 0x08);
      EXPECT_EQ(frame(F_000B84, pad), 0xF3);
      EXPECT_EQ(rd16(ikit::entry(1) + Command_Target), 8) << +c.command;
      EXPECT_EQ(rd8(ikit::entry(1) + Command_Code), c.command);
      EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << +c.command;
      EXPECT_EQ(rd16(Battle_Routine), c.routine) << +c.command;
      EXPECT_EQ(type(Battle_TargetCursorObj), 0);
      EXPECT_EQ(type(Battle_ComdCursorObj), 0);
    }
  }
}

TEST_F(EnemyTarget, BackGoesToTheCommandsMenuAndWinsOverConfirm) {
  struct Case {
    u8 command;
    u16 input;
    u16 command_cursor;  // slot 0's type afterwards (0x8008 before)
    u8 code;             // the entry's command afterwards
  } cases[] = {
      {Cmd_Attack, 5, 0x8004, 0},
      {Cmd_Technique, 8, 0x8008, Cmd_Technique},
      {Cmd_Skill, 17, 0x8008, Cmd_Skill},
      {Cmd_Item, 23, 0x8008, Cmd_Item},
      {Cmd_VehicleAttack, 51, 0x8008, Cmd_VehicleAttack},
  };
  for (const Case& c : cases) {
    for (u8 pad : {kB, (u8)(kB | kA | kC)}) {
      bkit::Vars::command(2, c.command, 0x21, 0x5555);
      wr16(Battle_TargetCursorObj + BattleObj_Type, 0x800C);
      wr16(Battle_ComdCursorObj + BattleObj_Type, 0x8008);
      wr16(Battle_InputRoutine, 0x800C);
      EXPECT_EQ(frame(F_000B84, pad), 0) << "cancelling requests no sound";
      EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << +c.command;
      EXPECT_EQ(type(Battle_TargetCursorObj), 0);
      EXPECT_EQ(type(Battle_ComdCursorObj), c.command_cursor) << +c.command;
      EXPECT_EQ(rd8(ikit::entry(1) + Command_Code), c.code) << +c.command;
      EXPECT_EQ(rd16(ikit::entry(1) + Command_Target), 0x5555) << +c.command;
    }
  }
}

// A party of three, the cursor object started over them: places 0-2 give
// the slots from Battle_AllyCursorSlotTbl's entry 2 on.
class AllyTarget : public TargetCursors {
 protected:
  static constexpr u32 kXTable = 0x2F1000;
  void SetUp() override {
    TargetCursors::SetUp();
    bkit::party({0, 1, 2});
    for (u32 n = 1; n <= 3; n++) ikit::member(n);
    cart.words(kXTable, {0x120, 0x130, 0x140});
    wr16(Battle_TargetCursorObj + BattleObj_Type, 0x8010);
    wr16(Battle_TargetCursorObj + BattleObj_LastIndex, 2);
    wr32(Battle_TargetCursorObj + BattleObj_AllyXPtr, kXTable);
    wr16(Battle_AllyTargetCursor, 0);
  }
  static u16 slot_at(u32 place) { return ikit::kAllySlots[ikit::kAllyStart[2] + place]; }
};

TEST_F(AllyTarget, CursorMovesOverThePartysPlaces) {
  struct Case {
    u8 pad;
    u16 index, x;
  } cases[] = {
      {0, 0, 0x120}, {kRight, 1, 0x130}, {kRight, 2, 0x140}, {kRight, 0, 0x120}, {kLeft, 2, 0x140}};
  for (const Case& c : cases) {
    frame(F_000CAA, c.pad);
    EXPECT_EQ(rd16(Battle_AllyTargetCursor), c.index);
    EXPECT_EQ(rd16(Battle_TargetCursorObj + BattleObj_X), c.x);
  }
}

TEST_F(AllyTarget, ConfirmChecksTheRangeAndGoesOnByCommand) {
  // Technique 4 range 6 (androids only), skill 5 range 4 (no androids),
  // item 6 range 2.
  ikit::technique(cart, 4, 0, 0x16);
  ikit::skill(cart, 5, 0, 0x14);
  ikit::item(cart, 6, 0, 0x12);
  bkit::Stats::character(1).w(Stats_Kind, 5);  // slot 2, place 1: an android
  struct Case {
    const char* what;
    u8 command, id;
    u16 place;
    bool accepted;
    u16 input;
  } cases[] = {
      {"android-only technique on an android", Cmd_Technique, 4, 1, true, 9},
      {"android-only technique on a human", Cmd_Technique, 4, 0, false, 0x800D},
      {"skill refusing androids on one", Cmd_Skill, 5, 1, false, 0x800D},
      {"skill refusing androids on a human", Cmd_Skill, 5, 2, true, 18},
      {"item of another range", Cmd_Item, 6, 1, true, 24},
  };
  for (const Case& c : cases) {
    bkit::Vars::command(2, c.command, c.id, 0x5555);
    wr16(Battle_AllyTargetCursor, c.place);
    wr16(Battle_TargetCursorObj + BattleObj_Type, 0x8010);
    wr16(Battle_ComdCursorObj + BattleObj_Type, 0x8004);
    wr16(Battle_InputRoutine, 0x800D);
    EXPECT_EQ(frame(F_000CAA, kA), c.accepted ? 0xF3 : 0) << c.what;
    EXPECT_EQ(rd16(ikit::entry(1) + Command_Target), slot_at(c.place))
        << c.what << ": written even when refused";
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << c.what;
    EXPECT_EQ(type(Battle_TargetCursorObj), c.accepted ? 0 : 0x8010) << c.what;
    EXPECT_EQ(type(Battle_ComdCursorObj), c.accepted ? 0 : 0x8004) << c.what;
  }
}

TEST_F(AllyTarget, BackGoesToTheListWindowAndWinsOverConfirm) {
  struct Case {
    u8 command;
    u16 input;
  } cases[] = {{Cmd_Technique, 8}, {Cmd_Skill, 17}, {Cmd_Item, 23}};
  for (const Case& c : cases) {
    bkit::Vars::command(2, c.command, 1, 0x5555);
    wr16(Battle_TargetCursorObj + BattleObj_Type, 0x8010);
    wr16(Battle_InputRoutine, 0x800D);
    EXPECT_EQ(frame(F_000CAA, kB | kC), 0);
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input);
    EXPECT_EQ(type(Battle_TargetCursorObj), 0);
    EXPECT_EQ(rd16(ikit::entry(1) + Command_Target), 0x5555);
  }
}

TEST_F(TargetCursors, RangeCheckByCommandAndRangeCode) {
  ikit::technique(cart, 0xFF, 0, 0x44);  // range 4; the offset is 8 x id
  ikit::skill(cart, 2, 0, 0x06);
  ikit::item(cart, 0xC8, 0, 0x34);  // 22 x 200 = 4400
  ikit::item(cart, 1, 0, 0x06);
  ikit::member(3);
  bkit::Stats::character(2).w(Stats_Kind, 5);
  ikit::member(4);
  bkit::Stats::character(3).w(Stats_Kind, 1);
  struct Case {
    u8 command, id;
    u16 target;
    bool accepted;
  } cases[] = {
      {0, 0, 3, true},
      {Cmd_Attack, 0, 3, true},
      {Cmd_Technique, 0xFF, 3, false},
      {Cmd_Technique, 0xFF, 4, true},
      {Cmd_Skill, 2, 3, true},
      {Cmd_Skill, 2, 4, false},
      {Cmd_Item, 0xC8, 3, false},
      {Cmd_Item, 1, 4, false},
      {Cmd_Item, 1, 3, true},
      {Cmd_Defend, 1, 4, false},  // item records for any command above 3
  };
  for (const Case& c : cases) {
    u32 e = ikit::entry(4);
    wr8(e + Command_Code, c.command);
    wr8(e + Command_Id, c.id);
    wr16(e + Command_Target, c.target);
    A0 = e;
    D1 = 0x77777700;
    D2 = 0x88880000;
    kit::call_routine(F_000DA4);
    EXPECT_EQ(m68k.Z, c.accepted) << +c.command << " " << +c.id << " " << c.target;
    if (c.accepted)
      EXPECT_EQ(D0 & 0xFF, 0u);
    else
      EXPECT_EQ(D0, 1u);
    EXPECT_EQ(A0, e);
    EXPECT_EQ(D1, 0x77777700u | c.id);
    EXPECT_EQ(D2, 0x88880000u | c.target);
  }
}

}  // namespace
