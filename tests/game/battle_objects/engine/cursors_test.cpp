// The command and target cursors: their first run on foot and in a
// vehicle, their animation afterwards, and the cursor index's moves and
// wrap by the pad.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;

class Cursors : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    // One-frame scripts of 8 calls at each cursor script.
    for (u32 s : {Cursor_ArrowScript, Cursor_EnemyScript, Cursor_EnemyScriptVehicle})
      cart.w(s, 1).w(s + 2, 2).b(s + 4, {8, 0});
    cart.words(Cursor_CommandXTbl, {0x90, 0xA8, 0xC0, 0xD8, 0xF0});
    cart.words(Cursor_AllyXTbl, {0x100, 0x110, 0x120, 0x130, 0x140});
    cart.b(Cursor_AllyFirstTbl, {4, 3, 2, 1, 0});
    okit::clear_slots(0xAA);
    A4 = battle_obj_slot(1);
  }
  void first_run(m68k_func* fn, u16 type) {
    Obj(1).type(type).flags(0);
    kit::call_routine(fn);
    EXPECT_EQ(Obj(1).type(), 0x8000 | type);
  }
  // The fields every cursor sets up.
  void expect_cursor(u16 vram, u16 y) {
    EXPECT_EQ(rd16(A4 + BattleObj_Vram), vram);
    EXPECT_EQ(rd16(A4 + BattleObj_Y), y);
    EXPECT_EQ(rd8(A4 + BattleObj_TileHigh), 0x60);
    EXPECT_EQ(Obj(1).flags(), 0x10);
  }
};

TEST_F(Cursors, CommandCursorKeepsTheMembersFirstXAndStartsTheInput) {
  wr16(Battle_InputMember, 2);
  wr16(Battle_InputRoutine, 0);
  first_run(F_036974, 4);
  expect_cursor(0x2F80, 288);
  EXPECT_EQ(rd16(A4 + BattleObj_FirstX), 0xC0);
  EXPECT_EQ(rd16(A4 + BattleObj_X), 0);
  EXPECT_EQ(rd16(Battle_InputRoutine), 5);
  EXPECT_EQ(rd32(A4 + BattleObj_Script), Cursor_ArrowScript);
  EXPECT_EQ(rd32(A4 + BattleObj_Mapping), Cursor_ArrowScript + 5) << "animated in the same run";
  EXPECT_EQ(rd8(A4 + BattleObj_FrameTimer), 8);
  // Later runs only animate.
  wr16(Battle_InputRoutine, 9);
  kit::call_routine(F_036974);
  EXPECT_EQ(rd8(A4 + BattleObj_FrameTimer), 7);
  EXPECT_EQ(rd16(Battle_InputRoutine), 9);
}

TEST_F(Cursors, FixedCommandCursorOnFootAndInAVehicle) {
  struct Case {
    u16 vehicle;
    u32 mapping;
    u16 vram, y;
  } cases[] = {{0, Cursor_FixedMapping, 0x2F80, 0x1234},
               {2, Cursor_FixedMappingVehicle, 0x30C0, 208}};
  for (const Case& c : cases) {
    wr16(Vehicle_Mode, c.vehicle);
    Obj(1).y(0x1234);
    first_run(F_036934, 4);
    expect_cursor(c.vram, c.y);
    EXPECT_EQ(rd32(A4 + BattleObj_Mapping), c.mapping);
    EXPECT_EQ(rd16(A4 + BattleObj_AnimFrame), 0);
    kit::RamSnapshot snap;
    kit::call_routine(F_036934);
    EXPECT_TRUE(bkit::changed_outside_stack(snap).empty()) << "later runs do nothing";
  }
}

TEST_F(Cursors, EnemyTargetCursorCountsThePresentEnemies) {
  struct Case {
    std::vector<u32> present;
    u16 vehicle;
    u16 last;
    u32 script;
    u16 vram, y;
  } cases[] = {
      {{8}, 0, 0, Cursor_EnemyScript, 0x2F80, 176},
      {{6, 7, 9}, 0, 2, Cursor_EnemyScript, 0x2F80, 176},
      {{6, 7, 8, 9}, 1, 3, Cursor_EnemyScriptVehicle, 0x30C0, 208},
  };
  for (const Case& c : cases) {
    for (u32 n = 6; n <= 9; n++) Fighter(n).cls(0);
    for (u32 n : c.present) Fighter(n).cls((u16)(n + 2));
    wr16(Vehicle_Mode, c.vehicle);
    wr16(Battle_EnemyTargetCursor, 3);
    first_run(F_036A08, 8);
    expect_cursor(c.vram, c.y);
    EXPECT_EQ(rd16(A4 + BattleObj_LastIndex), c.last);
    EXPECT_EQ(rd32(A4 + BattleObj_Script), c.script);
    EXPECT_EQ(rd16(Battle_EnemyTargetCursor), 0);
    EXPECT_EQ(rd16(A4 + BattleObj_X), 0);
  }
}

TEST_F(Cursors, AllyTargetCursorTakesThePlacesOfThePartySize) {
  for (u32 size = 1; size <= 5; size++) {
    std::vector<u8> ids = {0, 3, 5, 1, 2};
    for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, i < size ? ids[i] : 0xFF);
    wr8(Party_End, 0xFF);
    wr16(Battle_AllyTargetCursor, 2);
    first_run(F_036A88, 12);
    expect_cursor(0x2F80, 336);
    EXPECT_EQ(rd16(A4 + BattleObj_LastIndex), size - 1);
    EXPECT_EQ(rd32(A4 + BattleObj_AllyXPtr), Cursor_AllyXTbl + 2 * (5 - size)) << size;
    EXPECT_EQ(rd16(Battle_AllyTargetCursor), 0);
  }
}

TEST_F(Cursors, UpdateCursorMovesAndWrapsByThePad) {
  struct Case {
    const char* what;
    u16 d0, d1;
    u8 pressed;
    u16 want;
    bool sound;
  } cases[] = {
      {"left from 0 wraps to the last", 0, 3, ktest::kLeft, 3, true},
      {"left", 2, 3, ktest::kLeft, 1, true},
      {"right from the last wraps to 0", 3, 3, ktest::kRight, 0, true},
      {"right", 1, 3, ktest::kRight, 2, true},
      {"left and right: left", 1, 3, ktest::kLeft | ktest::kRight, 0, true},
      {"one choice: the index stays, the sound plays", 0, 0, ktest::kRight, 0, true},
      {"one choice, left", 0, 0, ktest::kLeft, 0, true},
      {"no direction", 2, 3, ktest::kC | ktest::kUp, 2, false},
      {"an index past the last goes to 0 on right", 7, 4, ktest::kRight, 0, true},
  };
  for (const Case& c : cases) {
    D0 = 0xAAAA0000u | c.d0;
    D1 = 0xBBBB0000u | c.d1;
    D2 = 0xCCCC0000u;
    D5 = c.pressed;
    wr8(Sound_Queue, 0);
    M68kState before = m68k;
    kit::call_routine(F_036B02);
    EXPECT_EQ(D0, 0xAAAA0000u | c.want) << c.what;
    EXPECT_EQ(D2, 0xCCCC0000u | c.d0) << c.what;
    EXPECT_EQ(rd8(Sound_Queue), c.sound ? 0xF2 : 0) << c.what;
    kit::expect_regs_kept(before, "d0 d2");
  }
}

}  // namespace
