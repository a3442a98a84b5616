// The item used-effect window over the camp menu's window group: the whole
// first call (announcement, waits, the effect on the member or the party,
// the message, the overview redrawn, the number windows), the closing wait
// and the way back to the options window, and the effect rules through
// their results and the message they choose.
#include <vector>

#include "tests/game/field/menu_fixture.h"

namespace {

using mf::st;
using Lines = std::vector<std::string>;

constexpr u32 kHandler = 0x05BA98;
constexpr u32 kOverview = 0x05805C;
constexpr u8 kCol = 2, kRow = 18;
constexpr u32 kItemTexts = 0x150000;  // item id n's text at + 4 n: {0x60, n}
constexpr u8 kRevive = 0x82, kAnyState = 0x86, kChar67Item = 0x90, kHeal = 0x7E;

using mf::Roll;
using mf::roll_calls;
using mf::rolls;

// The log with each run of frame waits as one line.
Lines summary() {
  Lines out;
  u32 frames = 0;
  for (const std::string& l : st.log) {
    if (l == "plane A frame") {
      frames++;
      continue;
    }
    if (frames) out.push_back(mf::fmt("%u frames", frames));
    frames = 0;
    out.push_back(l);
  }
  if (frames) out.push_back(mf::fmt("%u frames", frames));
  return out;
}

struct Member {
  u8 id;
  u16 hp, max_hp;
  u8 status = 0;
};

class ItemUsedTest : public mf::MenuTest {
 protected:
  void SetUp() override {
    mf::MenuTest::SetUp();
    record(0x46, kCol, kRow, kHandler);
    for (u32 s = 0; s < 5; s++) record(0x47 + s, (u8)(20 + 4 * s), 10, mf::kChoiceHandler);
    // Item n's name is {n}.
    for (u32 n = 1; n < 0xA0; n++) cart.b(Item_Names + 2 * (n - 1), {(u8)n, 0xFE});
    cart.b(UsedEffect_SuffixText, {0x55, 0x56, 0xFF});
    for (u32 n = kItemUsed_FirstId; n < 0xA0; n++) {
      cart.l(ItemUsed_MsgTbl + 4 * (n - kItemUsed_FirstId), kItemTexts + 4 * n);
      cart.b(kItemTexts + 4 * n, {0x60, (u8)n, 0xFF});
    }
    cart.b(UsedEffect_NoEffectText, {0x71, 0xFF})
        .b(UsedEffect_SomeSkippedText, {0x72, 0xFF})
        .b(UsedEffect_FullHPText, {0x73, 0xFF})
        .b(UsedEffect_Char67Text, {0x74, 0xFF})
        .b(UsedEffect_NotChar67Text, {0x75, 0xFF});
    rolls = {{20, 0x00FE}};
    mf::double_item_effect(false);
    m68k_set_double(kOverview, [] { return mf::note(mf::fmt("overview %X", rd16(Window_Top))); });
  }
  // The party, the window stack on the way here (the menu's three windows,
  // the item list, the action window, the target list, window 0x46 on top)
  // and the item's selection cells.
  void use(u8 item, bool whole_party, u8 slot, const std::vector<Member>& members) {
    for (u32 i = 0; i < 5; i++) wr8(Party_Members + i, i < members.size() ? members[i].id : 0xFF);
    for (const Member& m : members) {
      const u32 rec = CharStats + CharStats_Size * m.id;
      wr16(rec + CharStat_HP, m.hp);
      wr16(rec + CharStat_MaxHP, m.max_hp);
      wr8(rec + CharStat_Status, m.status);
    }
    menu_open((u16)(2 + 5 - members.size()));
    for (u16 id : {0x0F, 0x2F, 0x32, 0x46}) st.open.push_back(id);
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, 0x46);
    wr16(Window_Previous, 0x32);
    wr8(Window_SetUp, 0);
    wr8(Menu_SelectedId, item);
    wr8(Menu_TargetKind, whole_party ? 1 : 0);
    wr8(Window_TargetCursor, slot);
    kit::ram_bytes(Menu_Selection, {0xEE, 0xEE, 0xEE});
    kit::ram_bytes(UsedEffect_Slots, {0xEE, 0xEE});
    for (u32 s = 0; s < 5; s++) wr16(UsedEffect_Amounts + 2 * s, 0xBEEF);
    A4 = 0xFFFF0000u | Window_Cursor_Obj;
    wr16(Window_Cursor_Obj, 0x0034);
  }
  void run(std::vector<u8> pad = {}) {
    st.log.clear();
    st.pad = std::move(pad);
    st.frame = 0;
    wr8(Sound_Queue, 0);
    update();
  }
  static u16 hp(u8 id) { return rd16(CharStats + CharStats_Size * id + CharStat_HP); }
  static u8 status(u8 id) { return rd8(CharStats + CharStats_Size * id + CharStat_Status); }
  // The effect text the first call printed (the one typed out).
  static std::string effect_line() {
    for (const std::string& l : st.log)
      if (l.rfind("text ", 0) == 0 && l.find("d0") != std::string::npos &&
          l.find("FFE220") == std::string::npos)
        return l.substr(l.rfind(' ') + 1);
    return "none";
  }
  static std::vector<u16> windows_made() {
    std::vector<u16> out;
    for (const std::string& l : st.log) {
      unsigned id, m;
      if (std::sscanf(l.c_str(), "create %X m%u", &id, &m) == 2 && id != 0x46) out.push_back((u16)id);
    }
    return out;
  }
};

// The number printed for an amount: blank for leading zeros, then digits
// of set 1.
std::string three_digits(u32 v) {
  std::string s;
  bool lead = true;
  for (u32 place : {100u, 10u, 1u}) {
    const u32 d = v / place % 10;
    if (d == 0 && lead && place != 1)
      s += "00";
    else {
      s += mf::fmt("%02X", mf::digit(1, d));
      lead = false;
    }
  }
  return s;
}

// ---- one use, start to end ---------------------------------------------------------
TEST_F(ItemUsedTest, HealingItemOnMemberTwoFromAnnouncementToTheOptionsWindow) {
  use(kHeal, false, 2, {{0, 40, 40}, {1, 40, 40}, {2, 10, 50, 0x01}});
  rolls = {{25, 0x00FE}};
  run();
  const std::string col = mf::fmt("@%u,%u", kCol + 1, kRow + 1);
  const Lines want = {
      "text FFE220 " + col + " C000 p0 d0 7E5556",
      "121 frames",
      "effect of 7E kind 2",
      mf::fmt("text %06X ", kItemTexts + 4 * kHeal) + col + " C000 p0 d0 607E",
      "60 frames",
      "destroy 46 m1",
      "overview 4",
      "create 46 m1",
      "text FFE220 " + col + " C000 p0 d1 7E5556",
      mf::fmt("text %06X ", kItemTexts + 4 * kHeal) + col + " C000 p0 d1 607E",
      "overview 4",
      "create 49 m1",
      "text FFE222 @29,11 E000 p0 d1 " + three_digits(25),
      "120 frames",
  };
  Lines got = summary();
  // The printer's column and row words carry the upper byte of the
  // registers; it wraps them at 64 and 32 cells.
  for (std::string& l : got)
    if (l.rfind("text ", 0) == 0) {
      unsigned c, r;
      const size_t at = l.find('@');
      if (std::sscanf(l.c_str() + at, "@%u,%u", &c, &r) == 2)
        l = l.substr(0, at) + mf::fmt("@%u,%u", c & 63, r & 31) + l.substr(l.find(' ', at));
    }
  // Only the page-window argument differs between printers; take it as 0.
  for (std::string& l : got)
    if (l.rfind("text ", 0) == 0) {
      const size_t p = l.find(" p");
      l = l.substr(0, p) + " p0" + l.substr(l.find(' ', p + 1));
    }
  EXPECT_EQ(got, want);
  EXPECT_EQ(rd8(Sound_Queue), 0xCC);
  EXPECT_EQ(hp(2), 35);
  EXPECT_EQ(status(2), 0x00);
  EXPECT_EQ(kit::ram_read(Menu_Selection, 3), std::vector<u8>({0, 1, 0}));  // cured
  EXPECT_EQ(rd8(UsedEffect_Slots), 0x04);
  EXPECT_EQ(rd8(UsedEffect_Count), 1);
  EXPECT_EQ(rd16(UsedEffect_Amounts + 4), 25);
  EXPECT_EQ(rd16(UsedEffect_Amounts), 0xBEEF);
  // Still the current handler, over its number window.
  EXPECT_EQ(rd16(Window_Top), 0x46);
  EXPECT_EQ(st.open.back(), 0x49);

  // A closes everything above the menu's three windows.
  run({0x40});
  Lines close = {"1 frames", "sprites, cursor type 0"};
  for (u16 id : {0x49, 0x46, 0x32, 0x2F, 0x0F}) close.push_back(mf::fmt("destroy %X m2", id));
  EXPECT_EQ(summary(), close);
  EXPECT_EQ(st.open, std::vector<u16>({0, 4, 1}));
  EXPECT_EQ(rd16(Window_Top), 0);
  EXPECT_EQ(rd8(Window_SetUp), 0);
  EXPECT_EQ(kit::ram_read(Window_Choice1, 4), std::vector<u8>(4, 0));
  EXPECT_EQ(rd8(Menu_AutoConfirm) & 1, 1);
  EXPECT_EQ(D0, 0u);
  EXPECT_EQ(rd16(Window_Cursor_Obj), 0);
  EXPECT_EQ(hp(2), 35) << "the effect is applied once";

  // Two frames later the options window runs its first line again: the
  // item list of the bag as it is now.
  for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < 3 ? (u8)(0x70 + i) : 0);
  run();
  run();
  EXPECT_EQ(st.log.back(), "create 15 m0");
  EXPECT_EQ(rd8(Menu_AutoConfirm) & 1, 0);
}

TEST_F(ItemUsedTest, WaitsAreCutByAnyButtonButOnlyABCOrStartClose) {
  use(kHeal, false, 0, {{0, 10, 40}});
  std::vector<u8> pad(400, 0);
  pad[4] = 0x01;       // Up in the announcement's wait: 5 frames
  pad[4 + 10] = 0x02;  // Down in the message's wait: 10 frames
  run(pad);
  Lines got = summary();
  EXPECT_EQ(got[1], "5 frames");
  EXPECT_EQ(got[4], "10 frames");
  EXPECT_EQ(got.back(), "120 frames");

  // A direction only restarts the closing wait.
  run({0, 0, 0x08});
  EXPECT_EQ(summary(), Lines({"3 frames"}));
  EXPECT_EQ(rd16(Window_Top), 0x46);
  run({0, 0x80});
  EXPECT_EQ(rd16(Window_Top), 0);
  EXPECT_EQ(rd8(Menu_AutoConfirm) & 1, 1);
}

// ---- one member: the rules, the results and the message ---------------------------
TEST_F(ItemUsedTest, OneMemberRulesChooseResultAndMessage) {
  const std::string own = "60";  // + the item id
  struct Case {
    const char* what;
    u8 item;
    Member m;
    Roll roll;
    u16 hp;
    u8 status, bits, cure, count;
    std::string text;  // first byte of the message: 0x60 own, 0x71-0x75 fixed
  };
  const Case cases[] = {
      {"healed and cured", kHeal, {1, 10, 50, 0x03}, {30, 0x00FE}, 40, 0x02, 0, 1, 1, "60"},
      {"a quarter of 83", kHeal, {1, 10, 83}, {1, 0x00FF}, 30, 0, 0, 0, 1, "60"},
      {"reaches the maximum", kHeal, {1, 95, 100}, {30, 0x00FF}, 100, 0, 0x02, 0, 1, "73"},
      {"already at the maximum", kHeal, {1, 100, 100}, {30, 0x00FF}, 100, 0, 0x03, 0, 0, "71"},
      {"cure at full HP", kHeal, {1, 50, 50, 0x01}, {30, 0x00FE}, 50, 0, 0x03, 1, 0, "60"},
      {"nothing to cure", kHeal, {1, 50, 50, 0x00}, {30, 0x00FE}, 50, 0, 0x03, 2, 0, "71"},
      // A counted amount passes over the cure's result.
      {"healed, nothing to cure", kHeal, {1, 10, 50, 0x00}, {30, 0x00FE}, 40, 0, 0, 2, 1, "60"},
      {"down member", kHeal, {1, 0, 50, 0x04}, {30, 0x00FB}, 0, 0x04, 0x01, 0, 0, "71"},
      {"revival on a standing member", kRevive, {1, 10, 50}, {30, 0x00FB}, 10, 0, 0x01, 0, 0,
       "71"},
      {"revival on a down member", kRevive, {1, 0, 50, 0x05}, {30, 0x00FB}, 30, 0x01, 0, 0, 1,
       "60"},
      {"any-state item standing", kAnyState, {1, 10, 50, 0x01}, {30, 0x00FE}, 40, 0, 0, 0, 1,
       "60"},
      {"char 6/7 item on char 7", kChar67Item, {7, 10, 50}, {30, 0x00FF}, 40, 0, 0, 0, 1, "60"},
      {"char 6/7 item on char 0", kChar67Item, {0, 10, 50}, {30, 0x00FF}, 10, 0, 0x08, 0, 0,
       "75"},
      {"ordinary item on char 6", kHeal, {6, 10, 50}, {30, 0x00FE}, 10, 0, 0x04, 0, 0, "74"},
      // An item before the effect texts' table says the use had no effect.
      {"low item id", 0x20, {1, 10, 50}, {30, 0x00FF}, 40, 0, 0, 0, 1, "71"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    use(c.item, false, 1, {{3, 10, 20}, c.m});
    rolls = {c.roll};
    run();
    EXPECT_EQ(hp(c.m.id), c.hp);
    EXPECT_EQ(status(c.m.id), c.status);
    EXPECT_EQ(rd8(UsedEffect_Bits), c.bits);
    EXPECT_EQ(rd8(UsedEffect_Cure), c.cure);
    EXPECT_EQ(rd8(UsedEffect_Party), 0);
    EXPECT_EQ(rd8(UsedEffect_Count), c.count);
    EXPECT_EQ(rd8(UsedEffect_Slots), 0x02);
    EXPECT_EQ(effect_line().substr(0, 2), c.text);
    if (c.text == "60") {
      EXPECT_EQ(effect_line().substr(2), mf::fmt("%02X", c.item));
    }
    // A number window only for a counted amount, then the sound.
    EXPECT_EQ(windows_made(), c.count ? std::vector<u16>{0x48} : std::vector<u16>{});
    // The announcement's sound stays when no amount follows.
    EXPECT_EQ(rd8(Sound_Queue), c.count ? 0xCC : 0xBD);
    EXPECT_EQ(hp(3), 10) << "the other member is untouched";
  }
}

// ---- the whole party -----------------------------------------------------------------
TEST_F(ItemUsedTest, WholePartyPassesOverDownMembersAndCharactersSixAndSeven) {
  // Slot 0 healed, 1 character 6, 2 down, 3 at full HP (still cured), 4
  // healed.
  use(kHeal, true, 0,
      {{0, 10, 50, 0x01}, {6, 10, 50, 0x01}, {3, 0, 50, 0x05}, {4, 40, 40, 0x01}, {5, 5, 30}});
  rolls = {{20, 0x00FE}, {21, 0x00FE}, {22, 0x00FE}, {23, 0x00FE}, {24, 0x00FE}};
  run();
  EXPECT_EQ(roll_calls, 5u);
  EXPECT_EQ(hp(0), 30);
  EXPECT_EQ(status(0), 0x00);
  EXPECT_EQ(hp(6), 10);
  EXPECT_EQ(status(6), 0x01);
  EXPECT_EQ(hp(3), 0);
  EXPECT_EQ(status(3), 0x05);
  EXPECT_EQ(hp(4), 40);
  EXPECT_EQ(status(4), 0x00);
  EXPECT_EQ(hp(5), 29);
  EXPECT_EQ(rd8(UsedEffect_Party), 0x03);
  EXPECT_EQ(rd8(UsedEffect_Slots), 0x11);
  EXPECT_EQ(rd8(UsedEffect_Count), 2);
  for (u32 s = 0; s < 5; s++) EXPECT_EQ(rd16(UsedEffect_Amounts + 2 * s), 20 + s);
  EXPECT_EQ(effect_line(), "72");
  EXPECT_EQ(windows_made(), std::vector<u16>({0x47, 0x4B}));
  EXPECT_EQ(rd8(Sound_Queue), 0xCC);
}

TEST_F(ItemUsedTest, WholePartyOfThreeRollsForTheFourthSlotAndLeavesTheRest) {
  use(kHeal, true, 0, {{0, 10, 50}, {1, 10, 50}, {2, 10, 50}});
  run();
  EXPECT_EQ(roll_calls, 4u);
  EXPECT_EQ(rd8(UsedEffect_Slots), 0x07);
  EXPECT_EQ(rd8(UsedEffect_Count), 3);
  EXPECT_EQ(rd16(UsedEffect_Amounts + 6), 0xBEEF);
  EXPECT_EQ(rd16(UsedEffect_Amounts + 8), 0xBEEF);
  EXPECT_EQ(windows_made(), std::vector<u16>({0x47, 0x48, 0x49}));
  EXPECT_EQ(effect_line(), "607E");
}

TEST_F(ItemUsedTest, NumberWindowsStopAfterAsManyAsTheCountSays) {
  // Slot 0 rolls no amount but stays marked; slots 1 and 2 count. The
  // windows follow the marked slots in order and stop after two: slot 0's
  // zero is shown, slot 2's amount is not.
  use(kHeal, true, 0, {{0, 10, 50}, {1, 10, 50}, {2, 10, 50}});
  rolls = {{0, 0x00FF}, {20, 0x00FF}, {15, 0x00FF}};
  run();
  EXPECT_EQ(rd8(UsedEffect_Slots), 0x07);
  EXPECT_EQ(rd8(UsedEffect_Count), 2);
  EXPECT_EQ(hp(2), 25);
  EXPECT_EQ(windows_made(), std::vector<u16>({0x47, 0x48}));
  Lines numbers;
  for (const std::string& l : st.log)
    if (l.rfind("text FFE222", 0) == 0) numbers.push_back(l.substr(l.rfind(' ') + 1));
  EXPECT_EQ(numbers, Lines({three_digits(0), three_digits(20)}));
  EXPECT_EQ(rd8(Sound_Queue), 0xCC);
  run({0x40});
  EXPECT_EQ(st.open, std::vector<u16>({0, 4, 1}));
}

TEST_F(ItemUsedTest, SkippedMembersWithoutAnAmountNeverTakeTheCountBelowZero) {
  // An effect without an amount: character 6 and a down member are passed
  // over before anything was counted; the standing member's slot is marked
  // with nothing to show.
  use(kHeal, true, 0, {{6, 10, 50}, {3, 0, 50, 0x04}, {1, 10, 20, 0x01}});
  rolls = {{0, 0x80FE}};
  run({});
  EXPECT_EQ(rd8(UsedEffect_Count), 0);
  EXPECT_EQ(rd8(UsedEffect_Slots), 0x04);
  EXPECT_EQ(status(1), 0x00);
  EXPECT_EQ(effect_line(), "71");
  EXPECT_TRUE(windows_made().empty());
  EXPECT_EQ(rd8(Sound_Queue), 0xBD);
  // And the window closes back to the menu.
  run({0x20});
  EXPECT_EQ(st.open, std::vector<u16>({0, 4, 1}));
  EXPECT_EQ(rd16(Window_Top), 0);
}

TEST_F(ItemUsedTest, NumberWindowsShowTheLastThreeDigits) {
  for (u16 amount : {45, 999, 7}) {
    use(kHeal, false, 0, {{0, 0, 999}});
    rolls = {{amount, 0x00FF}};
    run();
    const std::string want = three_digits(amount);
    bool seen = false;
    for (const std::string& l : st.log)
      if (l.rfind("text FFE222", 0) == 0) {
        EXPECT_EQ(l.substr(l.rfind(' ') + 1), want) << amount;
        seen = true;
      }
    EXPECT_TRUE(seen) << amount;
  }
}

}  // namespace
