// The status pages on a fixture record: the cells the first page, the
// experience window and the technique and skill pages leave in PlaneABuf
// (the printer is the real one), and the windows the buttons open and close.
#include "game/battle/memory_map.h"
#include "tests/game/field/menu_fixture.h"

namespace {

using mf::st;
using Lines = std::vector<std::string>;

constexpr u32 kWinList = 0x05CD04, kWinExp = 0x05D5A0, kWinTechBattle = 0x05D766,
              kWinTechCamp = 0x05D8BC, kWinSkillBattle = 0x05D9DE, kWinSkillCamp = 0x05DC20;
constexpr u32 kNem = 0x041740, kVramTile = 0x041C8A;
constexpr u8 kValuesCol = 14, kValuesRow = 1, kStatsCol = 14, kStatsRow = 13, kEquipCol = 26,
             kEquipRow = 1, kExpCol = 26, kExpRow = 14, kPageCol = 2, kPageRow = 1;
constexpr u8 kSword = 5, kShield = 6, kRing = 7, kDagger = 8;
constexpr u32 kPortraitArt = 0x140000, kPortraitMap = 0x141000, kLevels = 0x142000;

// The printed cell of text code c.
u16 cell(u8 c) { return (u16)(0xC680 + (c >= 0x80 ? c + 0xC0 : c)); }
// Digit d of set s as a cell, and a blank.
u16 dg(u32 s, u32 d) { return cell(mf::digit(s, d)); }
constexpr u16 kBlank = 0xC680;

std::vector<u16> cells_at(u32 col, u32 row, u32 n) {
  std::vector<u16> v;
  for (u32 i = 0; i < n; i++) v.push_back(rd16(PlaneABuf + 2 * (col + i) + 128 * row));
  return v;
}

// The log's window and art lines.
Lines windows_and_art() {
  Lines out;
  for (const std::string& l : st.log)
    for (const char* p : {"create", "destroy", "vram", "nem"})
      if (l.rfind(p, 0) == 0) out.push_back(l);
  return out;
}

class StatusPagesTest : public mf::MenuTest {
 protected:
  void SetUp() override {
    mf::MenuTest::SetUp();
    for (u16 id = 0xC5; id <= 0xC8; id++) record(id, 2, 2, kWinList);
    record(0xC9, 1, 1, mf::kChoiceHandler);
    record(0xCA, kValuesCol, kValuesRow, mf::kChoiceHandler);
    record(0xCB, kStatsCol, kStatsRow, mf::kChoiceHandler);
    record(0xCC, kEquipCol, kEquipRow, mf::kChoiceHandler);
    record(0xCD, kExpCol, kExpRow, kWinExp);
    record(0xCE, kPageCol, kPageRow, kWinTechBattle);
    record(0xCF, kPageCol + 16, kPageRow, kWinTechCamp);
    record(0xD0, kPageCol, kPageRow, kWinSkillBattle);
    record(0xD1, kPageCol + 16, kPageRow, kWinSkillCamp);
    for (u32 t : {ItemTarget_RowScript, Status_EndScript, Status_LabelsScript, Status_StatsScript,
                  Status_EmptySlotScript, Equip_TwoHandedMark, StatusExp_Script,
                  StatusTech_BattleTitle, StatusTech_CampTitle, StatusSkill_BattleTitle,
                  StatusSkill_CampTitle, StatusSkill_UsesMark})
      cart.b(t, {(u8)(t & 0x7F), 0xFF});
    cart.b(Char_LabelList, {0x30, 0xFF, 0x31, 0x32, 0xFF});
    cart.w(Char_StatusNumberTbl + 2 * 2, 0).w(Char_StatusNumberTbl + 2 * 3, 1234);
    // Names: item n {0x4E, n}, technique n {0x54, n}, skill n {0x53, n}.
    u32 a = Item_Names, t = Technique_Names, s = Skill_Names;
    for (u32 n = 1; n < 40; n++) {
      cart.b(a, {0x4E, (u8)n, 0xFE}), a += 3;
      cart.b(t, {0x54, (u8)n, 0xFE}), t += 3;
      cart.b(s, {0x53, (u8)n, 0xFE}), s += 3;
    }
    cart.b(ItemData + ItemData_Size * (kSword - 1) + Item_Type, {3});
    cart.b(ItemData + ItemData_Size * (kDagger - 1) + Item_Type, {1});
    for (u32 id = 0; id < 11; id++) {
      cart.l(Status_PortraitArtTbl + 4 * id, kPortraitArt + id);
      cart.l(Status_PortraitMapTbl + 4 * id, kPortraitMap + 0x100 * id);
      for (u32 w = 0; w < 100; w++) cart.w(kPortraitMap + 0x100 * id + 2 * w, (u16)(id << 8 | w));
    }
    // The decoder notes the art and scribbles over its code table, all but
    // the entries of the prefixes no portrait uses.
    m68k_set_double(kNem, [] {
      for (u32 a = 0xFFE200; a < 0xFFE400; a++)
        if (a < Menu_PartySize || a > Equip_ShownRecord + 1) wr8(a, 0x5A);
      return mf::note(mf::fmt("nem %06X", A0));
    });
    m68k_set_double(kVramTile, [] { return mf::note(mf::fmt("vram tile %X", (u16)D0)); });
    m68k_set_double(mf::kWindowTiles, nullptr);  // the real printer
  }
  // Character `id`'s record: the page's values.
  void member(u8 id, u16 hp, u8 slot1, u8 slot2) {
    const u32 r = CharStats + CharStats_Size * id;
    kit::ram_bytes(r, {(u8)(0x40 + id), 0x61, 0xFE});
    wr16(r + 0x06, 1);
    wr16(r + 0x08, 7);
    wr16(r + 0x0E, hp);
    wr16(r + 0x10, 1500);
    wr16(r + 0x12, 5);
    wr16(r + 0x14, 60);
    kit::ram_bytes(r + 0x19, {12});
    kit::ram_bytes(r + 0x1C, {200});
    kit::ram_bytes(r + 0x1F, {3});
    kit::ram_bytes(r + 0x22, {45});
    wr16(r + 0x24, 1000);
    wr16(r + 0x28, 77);
    kit::ram_bytes(r + 0x4C, {slot1, slot2, 0, kRing});
  }
  void list_open(u16 party_size) {
    const u16 list = (u16)(0xC5 + 5 - party_size);
    menu_open((u16)(2 + 5 - party_size));
    st.open.push_back(0x75);
    st.open.push_back(list);
    wr8(Window_Count, 5);
    wr16(Window_Top, list);
    wr8(Window_SetUp, 1);
  }
};

TEST_F(StatusPagesTest, FirstPagePutsTheRecordsValuesOnScreen) {
  struct Row {
    const char* what;
    u32 col, row;
    std::vector<u16> cells;
  };
  struct Case {
    u8 id, slot1, slot2;
    u16 hp;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {2, kSword, kShield, 1234,
       {{"name", kValuesCol + 2, kValuesRow + 1, {cell(0x42), cell(0x61)}},
        {"label 1", kValuesCol + 2, kValuesRow + 3, {cell(0x31), cell(0x32)}},
        {"level", kValuesCol + 7, kValuesRow + 5, {kBlank, kBlank, dg(0, 7)}},
        {"no number", kValuesCol + 7, kValuesRow + 7, {kBlank, cell(0xB2), cell(0xB2)}},
        {"HP 1234: last three", kValuesCol + 4, kValuesRow + 9, {dg(1, 2), dg(1, 3), dg(1, 4)}},
        {"max TP", kValuesCol + 8, kValuesRow + 10, {kBlank, dg(1, 6), dg(1, 0)}},
        {"mind 200", kStatsCol + 9, kStatsRow + 3, {dg(0, 2), dg(0, 0), dg(0, 0)}},
        {"attack 1000", kStatsCol + 9, kStatsRow + 9, {dg(0, 0), dg(0, 0), dg(0, 0)}},
        {"defence", kStatsCol + 9, kStatsRow + 11, {kBlank, dg(0, 7), dg(0, 7)}},
        {"slot 3 empty", kEquipCol + 1, kEquipRow + 1, {cell(Status_EmptySlotScript & 0x7F)}},
        {"slot 1", kEquipCol + 1, kEquipRow + 3, {cell(0x4E), cell(kSword)}},
        {"both hands", kEquipCol + 2, kEquipRow + 5, {cell(Equip_TwoHandedMark & 0x7F)}},
        {"slot 4", kEquipCol + 1, kEquipRow + 7, {cell(0x4E), cell(kRing)}},
        {"portrait", 3, 2, {0x0200, 0x0201}},
        {"portrait's last row", 3, 11, {0x025A, 0x025B}}}},
      {3, kDagger, kShield, 99,
       {{"number", kValuesCol + 7, kValuesRow + 7, {dg(0, 2), dg(0, 3), dg(0, 4)}},
        {"HP 99", kValuesCol + 4, kValuesRow + 9, {kBlank, dg(1, 9), dg(1, 9)}},
        {"slot 2 beside a one-handed weapon", kEquipCol + 1, kEquipRow + 5,
         {cell(0x4E), cell(kShield)}},
        {"portrait", 3, 2, {0x0300, 0x0301}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    for (u32 i = 0; i < 0x1000; i += 2) wr16(PlaneABuf + i, 0);
    mf::party({{0}, {c.id}});
    member(c.id, c.hp, c.slot1, c.slot2);
    list_open(2);
    wr8(Window_Choice3, 1);
    wr8(Joypad_Pressed, 0x40);
    st.log.clear();
    update();
    for (const Row& r : c.rows) {
      SCOPED_TRACE(r.what);
      EXPECT_EQ(cells_at(r.col, r.row, (u32)r.cells.size()), r.cells);
    }
    EXPECT_EQ(rd16(Equip_ShownChar), c.id);
    EXPECT_EQ(rd16(Equip_ShownRecord), c.id * 0x80);
    EXPECT_EQ(rd16(Window_Top), 0xCD);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    EXPECT_EQ(windows_and_art(), Lines({"create C9 m1", mf::fmt("vram tile 580"),
                                 mf::fmt("nem %06X", kPortraitArt + c.id), "create CA m2",
                                 "create CB m2", "create CC m2", "create CD m2"}));
  }
}

// The last seven of ten digits as Decimal_TenDigits leaves them, blanks
// for the leading zeros of the ten.
std::vector<u16> seven_of_ten(u32 v) {
  const std::string ten = mf::fmt("%010u", v);
  std::vector<u16> out;
  bool lead = true;
  for (size_t i = 0; i < 10; i++) {
    const u32 d = (u32)(ten[i] - '0');
    lead = lead && d == 0 && i < 9;
    if (i >= 3) out.push_back(lead ? kBlank : dg(0, d));
  }
  return out;
}

TEST_F(StatusPagesTest, ExperienceAndWhatTheNextLevelNeeds) {
  struct Case {
    const char* what;
    u16 level;
    u32 exp, shown, next;
  };
  // Character 2's records start at level 3; level L's total is 1000 L + 1000.
  const Case cases[] = {
      {"first level's record", 3, 2500, 2500, 1500},
      {"a later record", 6, 6000, 6000, 1000},
      {"capped at seven digits", 6, 12345678, 9999999, 7000u - 12345678u},
      {"exactly the cap", 6, 9999999, 9999999, 7000u - 9999999u},
      {"past the record's total: the difference wraps", 4, 5200, 5200, 0xFFFFFF38u},
      {"last level", 99, 12345678, 9999999, 0},
  };
  cart.b(Status_FirstLevelTbl + 2, {3});
  cart.l(Status_LevelRecTbl + 4 * 2, kLevels);
  for (u32 l = 3; l < 99; l++) cart.l(kLevels + (l - 3) * 22, 1000 * l + 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 r = CharStats + 2 * CharStats_Size;
    wr16(r + 0x08, c.level);
    wr32(r + 0x0A, c.exp);
    wr16(Equip_ShownChar, 2);
    wr16(Equip_ShownRecord, 0x100);
    wr16(Window_Top, 0xCD);
    wr8(Window_SetUp, 0);
    update();
    EXPECT_EQ(cells_at(kExpCol + 4, kExpRow + 1, 7), seven_of_ten(c.shown));
    EXPECT_EQ(cells_at(kExpCol + 4, kExpRow + 3, 7), seven_of_ten(c.next));
    EXPECT_EQ(rd32(r + 0x0A), c.exp);
  }
}

TEST_F(StatusPagesTest, ExperienceWindowButtons) {
  struct Case {
    u8 pad;
    Lines log;
  };
  const Case cases[] = {
      {0x80 | 0x40, {"destroy CD m2", "destroy CC m2", "destroy CB m2", "destroy CA m2",
                     "destroy C9 m2", "destroy 75 m2"}},
      {0x40 | 0x10, {"create CE m0"}},
      {0x10, {"destroy CD m2", "destroy CC m2", "destroy CB m2", "destroy CA m2",
              "destroy C9 m1"}},
      {0x0F, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad);
    st.open = {0x75, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD};
    wr8(Window_Count, 6);
    wr16(Window_Top, 0xCD);
    wr8(Window_SetUp, 1);
    wr8(Window_DrawMode, 0);
    wr8(Sound_Queue, 0);
    wr8(Joypad_Pressed, c.pad);
    st.log.clear();
    update();
    EXPECT_EQ(windows_and_art(), c.log);
    EXPECT_EQ(rd8(Sound_Queue), c.log.size() == 1 ? 0xF3 : 0);
    if (!c.log.empty()) {
      EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    }
  }
}

TEST_F(StatusPagesTest, TechniqueAndSkillPagesListByWhereTheyAreUsed) {
  const u32 r = CharStats + 2 * CharStats_Size;
  // Techniques: 1 and 5-11 in battle, 2 outside, 3 both, 4 neither.
  kit::ram_bytes(r + 0x52, {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0, 0});
  const u8 tech_where[12] = {0, 1, 2, 3, 0, 1, 1, 1, 1, 1, 1, 1};
  for (u32 n = 1; n < 12; n++) cart.b(TechData + 8 * n + 2, {(u8)(tech_where[n] << 4 | 5)});
  // Skills 4 (in battle), 6 (both), 7 (outside), with their uses.
  kit::ram_bytes(r + 0x62, {4, 0, 6, 7, 0, 0, 0, 0});
  kit::ram_bytes(r + 0x6A, {5, 12, 9, 9, 7, 8, 0, 3});
  cart.b(SkillData + 8 * 4 + 2, {0x10}).b(SkillData + 8 * 6 + 2, {0x31}).b(
      SkillData + 8 * 7 + 2, {0x22});
  wr16(Equip_ShownRecord, 0x100);
  mf::party({{0}, {2}});
  st.open = {0x75, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE};
  wr8(Window_Count, 7);
  wr16(Window_Top, 0xCE);
  auto step = [&](u8 pad) {
    wr8(Joypad_Pressed, pad);
    update();
  };
  wr8(Window_SetUp, 0);
  step(0);  // technique page, in battle
  step(0);  // opens its partner
  step(0);  // technique page, outside battle
  const auto tech = [](u8 n) { return std::vector<u16>({cell(0x54), cell(n)}); };
  EXPECT_EQ(cells_at(kPageCol + 1, kPageRow + 1, 2), tech(1));
  EXPECT_EQ(cells_at(kPageCol + 1, kPageRow + 3, 2), tech(3));
  EXPECT_EQ(cells_at(kPageCol + 1, kPageRow + 15, 2), tech(10));
  EXPECT_EQ(cells_at(kPageCol + 7, kPageRow + 1, 2), tech(11));  // ninth: second column
  EXPECT_EQ(cells_at(kPageCol + 17, kPageRow + 1, 2), tech(2));
  EXPECT_EQ(cells_at(kPageCol + 17, kPageRow + 3, 2), tech(3));
  EXPECT_EQ(cells_at(kPageCol + 17, kPageRow + 5, 2), std::vector<u16>({0, 0}));
  EXPECT_EQ(cells_at(kPageCol + 2, kPageRow + 17, 1),
            std::vector<u16>({cell(StatusTech_BattleTitle & 0x7F)}));
  step(0x40);  // to the skill page
  EXPECT_EQ(rd8(Sound_Queue), 0xF3);
  step(0);
  step(0);
  step(0);
  EXPECT_EQ(rd16(Status_BattleSkillCount), 2);
  EXPECT_EQ(rd16(Status_CampSkillCount), 2);
  struct Line {
    u32 col, row;
    std::vector<u16> cells;
  };
  const u16 mark = cell(StatusSkill_UsesMark & 0x7F);
  const Line lines[] = {
      {kPageCol + 1, kPageRow + 1, {cell(0x53), cell(4)}},
      {kPageCol + 10, kPageRow + 1, {kBlank, dg(0, 5), mark, dg(0, 1), dg(0, 2)}},
      {kPageCol + 1, kPageRow + 3, {cell(0x53), cell(6)}},
      {kPageCol + 10, kPageRow + 3, {kBlank, dg(0, 7), mark, kBlank, dg(0, 8)}},
      {kPageCol + 10, kPageRow + 5, {0, 0, 0, 0, 0}},
      {kPageCol + 17, kPageRow + 1, {cell(0x53), cell(6)}},
      {kPageCol + 26, kPageRow + 1, {kBlank, dg(0, 7), mark, kBlank, dg(0, 8)}},
      {kPageCol + 26, kPageRow + 3, {kBlank, dg(0, 0), mark, kBlank, dg(0, 3)}},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(testing::Message() << l.col << "," << l.row);
    EXPECT_EQ(cells_at(l.col, l.row, (u32)l.cells.size()), l.cells);
  }
  // B: back to the technique page without rebuilding; A or C on the skill
  // page: every page closed.
  st.log.clear();
  step(0x10);
  EXPECT_EQ(windows_and_art(), Lines({"destroy D1 m0", "destroy D0 m0"}));
  EXPECT_EQ(rd8(Window_SetUp) & 1, 1);
  EXPECT_EQ(rd16(Window_Top), 0xCF);
  step(0x20);
  step(0);
  step(0);
  step(0);
  st.log.clear();
  step(0x20);
  EXPECT_EQ(windows_and_art(),
            Lines({"destroy D1 m2", "destroy D0 m2", "destroy CF m2", "destroy CE m2",
                   "destroy CD m2", "destroy CC m2", "destroy CB m2", "destroy CA m2",
                   "destroy C9 m1"}));
  EXPECT_EQ(rd16(Window_Top), 0x75);
  EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
}

TEST_F(StatusPagesTest, MemberListAndThePartyOfOne) {
  // A party of three: the list's set-up, then B back to the state window.
  mf::party({{0}, {4}, {9}});
  list_open(3);
  wr8(Window_SetUp, 0);
  wr8(Window_Choice3, 2);
  st.log.clear();
  update();
  EXPECT_EQ(cells_at(3, 3, 1), std::vector<u16>({cell(ItemTarget_RowScript & 0x7F)}));
  EXPECT_EQ(cells_at(3, 7, 1), std::vector<u16>({cell(ItemTarget_RowScript & 0x7F)}));
  EXPECT_EQ(cells_at(4, 9, 1), std::vector<u16>({cell(Status_EndScript & 0x7F)}));
  EXPECT_EQ(cells_at(5, 5, 2), std::vector<u16>({cell(0x45), cell(0x65)}));
  EXPECT_EQ(st.log.back(), "cursor 98,E0 on 2");
  wr8(Joypad_Pressed, 0x10);
  st.log.clear();
  update();
  EXPECT_EQ(windows_and_art(), Lines({"destroy C7 m0"}));
  EXPECT_EQ(rd8(Window_Choice3), 0);
  EXPECT_EQ(rd16(Window_Top), 0x75);
  EXPECT_EQ(rd8(Window_SetUp) & 1, 0);

  // A party of one: the state window made 0xC5 current without opening
  // it; the first call shows the member's page.
  mf::party({{6}});
  member(6, 40, 0, 0);
  menu_open(6);
  st.open.push_back(0x75);
  wr8(Window_Count, 4);
  wr16(Window_Top, 0xC5);
  wr8(Window_SetUp, 0);
  st.log.clear();
  update();
  EXPECT_EQ(windows_and_art(), Lines({"create C9 m1", "vram tile 580",
                                      mf::fmt("nem %06X", kPortraitArt + 6), "create CA m2",
                                      "create CB m2", "create CC m2", "create CD m2"}));
  EXPECT_EQ(rd16(Equip_ShownChar), 6);
  EXPECT_EQ(cells_at(kEquipCol + 1, kEquipRow + 3, 1),
            std::vector<u16>({cell(Status_EmptySlotScript & 0x7F)}));
  EXPECT_EQ(cells_at(kEquipCol + 1, kEquipRow + 5, 1),
            std::vector<u16>({cell(Status_EmptySlotScript & 0x7F)}));
}

}  // namespace
