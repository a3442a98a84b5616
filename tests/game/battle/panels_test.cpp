// The party panels: the frame and separators, each position's name, icon,
// HP and TP in the palette of the member's condition with its command code
// rewritten, empty positions, and the vehicle's panel with its HP.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Stats;
using bkit::Unpack;
using bkit::Vars;

u16 cell(u32 column, u32 row) { return rd16(plane_cell(PlaneABuf, column, row)); }

// The panel columns of party positions 1-5.
constexpr u32 kColumns[] = {17, 10, 24, 3, 31};

class Panels : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Unpack::install();
    // Icon of command code c: tiles 0x100 c + 1..4.
    for (u32 c = 0; c < 10; c++)
      for (u32 i = 0; i < 4; i++)
        cart.w(Battle_CmdIconTbl + 8 * c + 2 * i, (u16)(0x100 * c + i + 1));
  }
  // The cells a panel shows for palette p, name letter, command code, HP
  // and TP (no name and no numbers when `member` is false: the frame's
  // fill stays).
  void expect_panel(u32 position, bool member, u16 p, u8 letter, u8 code, u16 hp, u16 tp) {
    u32 col = kColumns[position - 1];
    SCOPED_TRACE(position);
    if (member)
      EXPECT_EQ(cell(col, 22), (u16)(p + 0x680 + letter));
    else
      EXPECT_EQ(cell(col, 22), 0xE680) << "the frame's fill";
    EXPECT_EQ(cell(col + 4, 22), 0x100 * code + 1);
    EXPECT_EQ(cell(col + 5, 22), 0x100 * code + 2);
    EXPECT_EQ(cell(col + 4, 23), 0x100 * code + 3);
    EXPECT_EQ(cell(col + 5, 23), 0x100 * code + 4);
    u16 labels[2] = {0x6F8, 0x6FA};
    for (u32 r = 0; r < 2; r++) {
      EXPECT_EQ(cell(col, 24 + r), (u16)(p + labels[r]));
      EXPECT_EQ(cell(col + 1, 24 + r), (u16)(p + 0x6F9));
      EXPECT_EQ(cell(col + 2, 24 + r), (u16)(p + 0x7F3));
    }
    if (member) {
      EXPECT_EQ(cell(col + 5, 24), (u16)(p + 0x7E4 + hp % 10));
      EXPECT_EQ(cell(col + 5, 25), (u16)(p + 0x7E4 + tp % 10));
    } else {
      EXPECT_EQ(cell(col + 5, 24), 0xE680);
    }
    EXPECT_EQ(Vars::command_code(position), code);
  }
};

TEST_F(Panels, FrameSeparatorsAndAPartyOfTwo) {
  bkit::party({3, 0});
  Stats::character(3).name("K").hp(45, 50).tp(7, 9).status(0);
  Stats::character(0).name("B").hp(0xFFF6, 60).tp(0x8000, 9).status(0);  // negative: cleared
  Vars::command(1, Cmd_Technique);
  Vars::command(2, Cmd_VehicleAttack);  // above 5 for a member who can act: back to 0
  kit::call_routine(F_00737A);

  std::vector<Unpack::Call> art = {{Unpack::Nem, Battle_PanelArt1, 0x2BC0, 0},
                                   {Unpack::Nem, Battle_PanelArt2, 0x2F80, 0}};
  EXPECT_EQ(Unpack::calls, art);
  // The 36 x 6 frame from row 21, column 2, its separators at 9, 16, 23,
  // 30.
  EXPECT_EQ(cell(2, 21), 0xE6E9);
  EXPECT_EQ(cell(3, 21), 0xE6EA);
  EXPECT_EQ(cell(37, 21), 0xEEE9);
  EXPECT_EQ(cell(2, 26), 0xF6E9);
  EXPECT_EQ(cell(37, 25), 0xEEF3);
  EXPECT_EQ(cell(38, 21), 0);
  for (u32 col : {9u, 16u, 23u, 30u}) {
    EXPECT_EQ(cell(col, 21), 0xE6F4) << col;
    for (u32 r = 22; r <= 25; r++) EXPECT_EQ(cell(col, r), 0xE6F5) << col;
    EXPECT_EQ(cell(col, 26), 0xF6F4) << col;
  }
  expect_panel(1, true, 0xE000, 'K', Cmd_Technique, 45, 7);
  EXPECT_EQ(cell(17 + 4, 24), 0xE7E8) << "HP 45: tens";
  EXPECT_EQ(cell(17 + 3, 24), 0xE680) << "HP 45: hundreds blank";
  expect_panel(2, true, 0xE000, 'B', 0, 0, 0);
  EXPECT_EQ(rd16(CharStats + Stats_HP), 0) << "the drawing clears a negative HP";
  EXPECT_EQ(rd16(CharStats + Stats_TP), 0);
  for (u32 pos = 3; pos <= 5; pos++) expect_panel(pos, false, 0xE000, 0, Cmd_IconEmpty, 0, 0);
}

TEST_F(Panels, TheMembersConditionChoosesPaletteAndCode) {
  struct Case {
    const char* what;
    u8 status, code_before;
    u16 p;
    u8 code;
  } cases[] = {
      {"down", 0x04, Cmd_Attack, 0xC000, Cmd_IconDown},
      {"down (0x40) and paralysed", 0x42, Cmd_Attack, 0xC000, Cmd_IconDown},
      {"paralysed", 0x02, Cmd_Item, 0xA000, Cmd_IconParalysed},
      {"asleep", 0x08, Cmd_Attack, 0xA000, Cmd_IconAsleep},
      {"asleep (0x20) and paralysed", 0x22, 0, 0xA000, Cmd_IconParalysed},
      {"poisoned and asleep", 0x09, 0, 0xA000, Cmd_IconAsleep},
      {"poisoned", 0x01, Cmd_Defend, 0x8000, Cmd_Defend},
      {"woken up: an old code is reset", 0x00, Cmd_IconAsleep, 0xE000, 0},
      {"techniques sealed: an old code is reset", 0x10, Cmd_IconParalysed, 0xE000, 0},
      {"no condition: a command stays", 0x00, Cmd_Item, 0xE000, Cmd_Item},
  };
  for (const Case& c : cases) {
    bkit::party({6});
    Stats::character(6).name("Z").hp(123, 200).tp(45, 50).status(c.status);
    Vars::command(1, c.code_before);
    A3 = Party_Members;
    A2 = Battle_Commands;
    A1 = plane_cell(PlaneABuf, kColumns[0], 22);
    kit::call_routine(F_0074D6);
    SCOPED_TRACE(c.what);
    expect_panel(1, true, c.p, 'Z', c.code, 123, 45);
    EXPECT_EQ(cell(kColumns[0] + 3, 24), (u16)(c.p + 0x7E5)) << "HP 123: hundreds";
    EXPECT_EQ(A3, Party_Members + 1);
    EXPECT_EQ(A2, Battle_Commands + Command_Size);
    EXPECT_EQ(A1, plane_cell(PlaneABuf, kColumns[0], 22));
  }
}

TEST_F(Panels, AVehiclesPanelAndHp) {
  constexpr u32 kArt = 0x240000, kMap = 0x240100;
  cart.l(Battle_VehicleHudTbl + 8 * 2, kArt).l(Battle_VehicleHudTbl + 8 * 2 + 4, kMap);
  // The panel's map: cell (c, r) = 0x0100 r + c, 40 x 13.
  std::vector<u8> map;
  for (u32 r = 0; r < 13; r++)
    for (u32 c = 0; c < 40; c++) map.push_back((u8)r), map.push_back((u8)c);
  Unpack::set(kMap, map);
  wr16(Vehicle_Mode, 2);
  wr16(Battle_VehicleStats + Stats_HP, 307);
  kit::call_routine(F_00737A);

  std::vector<Unpack::Call> calls = {{Unpack::Nem, Battle_VehicleArt1, 0x30C0, 0},
                                     {Unpack::Nem, Battle_VehicleArt2, 0x32C0, 0},
                                     {Unpack::Nem, kArt, 0x33E0, 0},
                                     {Unpack::Eni, kMap, Battle_UnpackBuf, 0xE19F}};
  EXPECT_EQ(Unpack::calls, calls);
  EXPECT_EQ(cell(0, 15), 0x0000);
  EXPECT_EQ(cell(39, 27), 0x0C27);
  EXPECT_EQ(cell(5, 19), 0x0405);
  EXPECT_EQ(cell(0, 28), 0);
  u16 hp[] = {0xE7D2, 0xE7CF, 0xE7F3, 0xE7E7, 0xE7E4, 0xE7EB};
  for (u32 i = 0; i < 6; i++) {
    EXPECT_EQ(cell(6 + i, 19), hp[i]) << i;
    EXPECT_EQ(rd16(Battle_FigureRowSave + 4 * 80 + 12 + 2 * i), hp[i]) << i;
  }
  // The packed copy of rows 15-20: 40 words a row.
  EXPECT_EQ(rd16(Battle_FigureRowSave), 0x0000);
  EXPECT_EQ(rd16(Battle_FigureRowSave + 5 * 80 + 78), 0x0527);
  EXPECT_EQ(rd16(Battle_FigureRowSave + 6 * 80), 0) << "nothing after row 20";
  for (u32 n = 1; n <= 5; n++) EXPECT_EQ(Vars::command_code(n), 0) << "no party panels";
}

}  // namespace
