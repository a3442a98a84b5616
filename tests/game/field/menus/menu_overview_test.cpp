// The camp menu's money window and party overview: what they print where,
// in which colour, and the hand-back to the window before them.
#include "tests/game/field/menu_fixture.h"

namespace {

using mf::st;
using mf::digit;
using Lines = std::vector<std::string>;

class MenuOverviewTest : public mf::MenuTest {
 protected:
  void setup_window(u16 id) {
    st.open = {0, id};
    wr8(Window_Count, 2);
    wr16(Window_Top, id);
    wr16(Window_Previous, 0);
  }
};

// Digits as the log shows them: set `set`, the given decimal string with
// leading zeros as 0x00.
std::string shown(u32 set, const std::string& digits) {
  std::string s;
  bool lead = true;
  for (size_t i = 0; i < digits.size(); i++) {
    const u32 d = (u32)(digits[i] - '0');
    lead = lead && d == 0 && i + 1 < digits.size();
    s += lead ? "00" : mf::fmt("%02X", digit(set, d));
  }
  return s;
}

TEST_F(MenuOverviewTest, MoneyShowsTheLastSevenDigitsAndHandsControlBack) {
  struct Case {
    u32 money;
    const char* last_seven;  // of the ten digits
  };
  const Case cases[] = {
      {9999999, "9999999"},
      {1234567, "1234567"},
      {42, "0000042"},          // leading zeros as 0x00
      {12345678, "2345678"},    // more than the cap: the upper digits are cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    st.log.clear();
    setup_window(1);
    wr32(Party_Money, c.money);
    update();
    // Leading zeros of the ten-digit number are blank: the seven shown are
    // blank where the whole number had no digit yet.
    std::string ten = mf::fmt("%010u", c.money).substr(0, 10);
    std::string want = shown(0, ten).substr(6);
    EXPECT_EQ(st.log, Lines({mf::fmt("text %06X @%u,%u C000 p0 d1 F6", Menu_MoneyLabel,
                                     mf::kMoneyCol + 1, mf::kMoneyRow + 1),
                             mf::fmt("text FFE223 @%u,%u C000 p0 d1 ", mf::kMoneyCol + 1,
                                     mf::kMoneyRow + 1) + want}));
    EXPECT_EQ(rd16(Window_Top), 0);
  }
}

TEST_F(MenuOverviewTest, StatusPicksColourAndTextByDownThenParalysedThenPoisoned) {
  struct Case {
    u8 status;
    u16 attr;
    u32 text;
  };
  const Case cases[] = {
      {0x05, 0xA000, Overview_DownText},  // down and poisoned: down
      {0x06, 0xA000, Overview_DownText},
      {0x03, 0x8000, Overview_ParalysedText},
      {0x01, 0xE000, Overview_PoisonedText},
      {0x08, 0xC000, 0},  // asleep and the others change nothing
      {0x40, 0xC000, 0},
      {0x00, 0xC000, 0},
  };
  // Five members, the case's status on each in turn; the fills stop at the
  // end of the party.
  std::vector<mf::Member> members;
  for (u8 id = 0; id < 4; id++) members.push_back({(u8)(id + 3), cases[id].status});
  mf::party(members);
  for (u32 i = 0; i < 10; i++) wr16(Overview_Attributes + 2 * i, 0xEEEE);
  for (u32 r = 0; r < 8; r++) m68k.D[r] = 0x11111111 * r;
  for (u32 r = 0; r < 5; r++) m68k.A[r] = 0xA0000000 + r;
  const M68kState before = m68k;
  kit::call_routine(F_058368);
  kit::call_routine(F_0583BE);
  kit::expect_regs_kept(before, "");
  for (u32 i = 0; i < 4; i++) {
    EXPECT_EQ(rd16(Overview_Attributes + 2 * i), cases[i].attr) << i;
    EXPECT_EQ(rd32(Overview_StatusTexts + 4 * i), cases[i].text) << i;
  }
  EXPECT_EQ(rd16(Overview_Attributes + 8), 0xEEEE) << "nothing past the party";
  // The per-member step alone, for the rest of the table.
  for (const Case& c : cases) {
    wr8(CharStats + CharStats_Size * 9 + CharStat_Status, c.status);
    D0 = 9;
    A0 = 0xFFFF0000u | CharStats;
    A2 = 0xFFFF0000u | Overview_Attributes;
    kit::call_routine(F_05838C);
    EXPECT_EQ(rd16(Overview_Attributes), c.attr);
    EXPECT_EQ(A2 & 0xFFFFFF, Overview_Attributes + 2);
    EXPECT_EQ(D0 & 0xFFFF, 9u * 128);
    EXPECT_EQ(D1, c.status);
    A2 = 0xFFFF0000u | Overview_StatusTexts;
    D0 = 9;
    kit::call_routine(F_0583E2);
    EXPECT_EQ(rd32(Overview_StatusTexts), c.text);
    EXPECT_EQ(A2 & 0xFFFFFF, Overview_StatusTexts + 4);
  }
}

// Two members in window 5: the window cleared, then the eight passes, each
// member's block five rows below the first; the status text last, over
// the level.
TEST_F(MenuOverviewTest, OverviewPrintsEightPassesPerMember) {
  mf::party({{4, 0x05, 105, 1234, 999, 7, 8}, {1, 0x00, 12, 30, 40, 5, 6}});
  setup_window(5);
  update();
  const u32 c = mf::kOverviewCol, r = mf::kOverviewRow;
  auto line = [](u32 text, u32 col, u32 row, u16 attr, const std::string& bytes) {
    return mf::fmt("text %06X @%u,%u %04X p2 d1 ", text, col, row, attr) + bytes;
  };
  const u16 down = 0xA000, normal = 0xC000;
  const Lines want = {
      "draw 5 m1",
      line(Overview_Labels, c + 1, r + 1, down, "02"),
      line(Overview_Labels, c + 1, r + 6, normal, "02"),
      line(CharStats + 0x200, c + 1, r + 1, down, "4565"),
      line(CharStats + 0x080, c + 1, r + 6, normal, "4262"),
      line(0xFFE223, c + 9, r + 1, normal, shown(0, "00105").substr(6)),
      line(0xFFE223, c + 9, r + 6, normal, shown(0, "00012").substr(6)),
      line(0xFFE222, c + 4, r + 3, down, shown(1, "01234").substr(4)),
      line(0xFFE222, c + 4, r + 8, normal, shown(1, "00030").substr(4)),
      line(0xFFE222, c + 8, r + 3, down, shown(1, "00999").substr(4)),
      line(0xFFE222, c + 8, r + 8, normal, shown(1, "00040").substr(4)),
      line(0xFFE222, c + 4, r + 4, down, shown(1, "00007").substr(4)),
      line(0xFFE222, c + 4, r + 9, normal, shown(1, "00005").substr(4)),
      line(0xFFE222, c + 8, r + 4, down, shown(1, "00008").substr(4)),
      line(0xFFE222, c + 8, r + 9, normal, shown(1, "00006").substr(4)),
      line(Overview_DownText, c + 7, r + 1, down, "1C"),
  };
  EXPECT_EQ(st.log, want);
  EXPECT_EQ(rd16(Window_Top), 0) << "control back with the window before";
  EXPECT_EQ(rd16(Menu_PartySize), 2);
  // A second call draws the same picture.
  st.log.clear();
  setup_window(5);
  update();
  EXPECT_EQ(st.log, want);
}

TEST_F(MenuOverviewTest, OnePersonOverviewIsWindowSixWithOneBlock) {
  mf::party({{2, 0x02}});
  setup_window(6);
  update();
  EXPECT_EQ(st.log.front(), "draw 6 m1");
  EXPECT_EQ(st.log.size(), 1u + 8u);
  EXPECT_EQ(st.log.back(), mf::fmt("text %06X @%u,%u 8000 p2 d1 22", Overview_ParalysedText,
                                   mf::kOverviewCol + 7, mf::kOverviewRow + 1));
}

}  // namespace
