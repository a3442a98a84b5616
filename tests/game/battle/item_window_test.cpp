// The item window: pages built over the build series before the window
// opens, equipped items first and bag entries reserved by other members in
// the marked colours, the name look-up from its fixed place for late ids,
// and the choices that reserve, refuse and release bag positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/battle/input_kit.h"

namespace {

using ikit::cell;
using ktest::kA;
using ktest::kB;
using ktest::kC;
using ktest::kLeft;
using ktest::kRight;

constexpr u16 kSentinel = 0x7777;
constexpr u16 kBlank = 0xE680;
constexpr u16 kCorner = 0xE6E9;

class ItemWindow : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    ikit::list_windows(cart);
    ikit::name_table(cart, Item_Names, 79, '!');
    for (u32 id = 1; id <= 100; id++) ikit::item(cart, id, 0, 0);  // no target
    bkit::party({0, 1, 2});
    for (u32 n = 1; n <= 3; n++) ikit::member(n);
    ikit::enemy(6);
    for (u32 a = Battle_ListPages; a < Battle_ListPages + 0xB00; a += 2) wr16(a, kSentinel);
    for (u32 i = 0; i < 5; i++) wr8(Battle_ItemReserved + i, 0);
  }
  // Member m's equipment bytes and list (equipped items first, then the
  // bag as the list filler puts them), the member entering commands.
  static void member(u32 m, std::initializer_list<u8> equipment, std::initializer_list<u8> list) {
    u32 at = CharStats + Stats_Size * m + Stats_Equipment;
    for (u8 e : equipment) wr8(at++, e);
    for (u32 i = 0; i < 48; i++) wr8(Battle_ItemList + i, 0);
    at = Battle_ItemList;
    for (u8 id : list) wr8(at++, id);
    wr16(Battle_InputMember, (u16)m);
  }
  static u16 text(u8 c, u16 base = 0xE000) { return (u16)(base + ikit::kNameChar + c); }
  static char name_of(u32 id) { return (char)('!' + id - 1); }
  static u16 image(u32 p, u32 c, u32 r) { return rd16(Battle_ListPages + 0x100 * p + 2 * (14 * r + c)); }
  // The first name cell of entry k (0-3) of page p.
  static u16 entry_cell(u32 p, u32 k) { return image(p, 3, 1 + 2 * k); }
  static u16 reserved(u32 m) { return rd8(Battle_ItemReserved + m); }
  u8 step(u8 pad) {
    wr8(Sound_Queue, 0);
    wr8(Joypad_Pressed, pad);
    kit::call_routine(F_000AE2);
    return rd8(Sound_Queue);
  }
  // Frames through the dispatcher until the input routine is `want` (at
  // most 30); the routine after each frame.
  std::vector<u16> run_until(u16 want) {
    std::vector<u16> seen;
    for (int n = 0; n < 30 && rd16(Battle_InputRoutine) != want; n++) {
      step(0);
      seen.push_back(rd16(Battle_InputRoutine));
    }
    return seen;
  }
};

// Whatever the list's length the window opens 18 frames after input
// routine 22: the frame of 22 (pages 0 and 1), ten build steps (page n + 1
// in step n while it has a first entry) and seven opening frames.
TEST_F(ItemWindow, PagesAreBuiltOverTheSeriesBeforeTheWindowOpens) {
  for (u32 count : {3u, 13u, 44u}) {
    std::vector<u8> ids;
    for (u32 i = 0; i < count; i++) ids.push_back((u8)(1 + i % 70));
    member(0, {0, 0, 0, 0}, {});
    for (u32 i = 0; i < count; i++) wr8(Battle_ItemList + i, ids[i]);
    for (u32 a = Battle_ListPages; a < Battle_ListPages + 0xB00; a += 2) wr16(a, kSentinel);
    wr16(Battle_ItemCursors, 0);
    wr16(Battle_InputRoutine, 22);

    std::vector<u16> want = {57};
    for (u16 n = 58; n <= 67; n++) want.push_back(n);
    for (int i = 0; i < 6; i++) want.push_back(0x8043);
    want.push_back(23);
    const u32 pages = (count + 3) / 4;
    std::vector<u16> got;
    for (size_t f = 0; f < want.size(); f++) {
      step(0);
      got.push_back(rd16(Battle_InputRoutine));
      // After the frame of 22 pages 0 and 1 exist; step n adds page n + 1.
      const u32 built_so_far = std::min<u32>(pages, (u32)f + 2);
      for (u32 p = 0; p < 11; p++)
        ASSERT_EQ(entry_cell(p, 0) != kSentinel, p < built_so_far)
            << count << " items, frame " << f << ", page " << p;
    }
    EXPECT_EQ(got, want) << count << " items";
    EXPECT_EQ(rd16(Battle_WindowSize), 14);
    for (u32 p = 0; p < pages; p++) {
      EXPECT_EQ(image(p, 13, 0), p + 1 < pages ? 0x6EE6 : (kCorner | 0x800)) << count << " " << p;
      EXPECT_EQ(image(p, 0, 0), p > 0 ? 0x66E6 : kCorner) << count << " " << p;
      EXPECT_EQ(entry_cell(p, 0), text(name_of(ids[4 * p]))) << count << " " << p;
    }
    if (count == 44) {
      EXPECT_EQ(entry_cell(10, 3), text(name_of(ids[43]))) << "page 10 at 0xFF4000";
    }
  }
}

// Member 0 has one equipped item (in its third equipment byte), member 1
// two; the bag holds items 20-23. Bag position = place in the list less
// the member's equipped items.
class Reservations : public ItemWindow {
 protected:
  static void member0() { member(0, {0, 0, 10, 0}, {10, 20, 21, 22, 23}); }
  static void member1() { member(1, {12, 0, 0, 13}, {12, 13, 20, 21, 22, 23}); }
  static void reservations(std::initializer_list<u8> r) {
    u32 at = Battle_ItemReserved;
    for (u8 v : r) wr8(at++, v);
  }
  static std::vector<u8> reservations() { return kit::ram_read(Battle_ItemReserved, 5); }
};

TEST_F(Reservations, PagesMarkBagEntriesOthersReserved) {
  struct Case {
    const char* what;
    std::initializer_list<u8> reserved;
    u16 bases[4];  // member 1's entries 0-3: items 12, 13, 20, 21
  } cases[] = {
      {"none", {0, 0, 0, 0, 0}, {0xE000, 0xE000, 0xE000, 0xE000}},
      {"bag position 1 by member 0", {1, 0, 0, 0, 0}, {0xE000, 0xE000, 0xC000, 0xE000}},
      {"positions 2 and 1 by members 2 and 4", {0, 0, 2, 0, 1}, {0xE000, 0xE000, 0xC000, 0xC000}},
      {"its own reservation counts too", {0, 2, 0, 0, 0}, {0xE000, 0xE000, 0xE000, 0xC000}},
      {"equipped entries never", {0xFF, 0xFE, 0, 0, 0}, {0xE000, 0xE000, 0xE000, 0xE000}},
  };
  for (const Case& c : cases) {
    member1();
    reservations(c.reserved);
    wr16(Battle_InputRoutine, 22);
    step(0);
    const char names[4] = {name_of(12), name_of(13), name_of(20), name_of(21)};
    for (u32 k = 0; k < 4; k++)
      EXPECT_EQ(entry_cell(0, k), text(names[k], c.bases[k])) << c.what << ", entry " << k;
  }
}

TEST_F(Reservations, ChoicesReserveRefuseAndRelease) {
  struct Case {
    const char* what;
    bool second_member;
    std::initializer_list<u8> before;
    u16 cursor;
    u8 pad;
    u8 sound;
    std::initializer_list<u8> after;
    u16 input;
    u8 id;  // the member's command id afterwards (0x77 before)
  } cases[] = {
      {"member 0 takes bag position 1", false, {0, 0, 0, 0, 0}, 1, kA, 0xF3, {1, 0, 0, 0, 0}, 24, 20},
      {"member 1 is refused it and loses its own", true, {1, 3, 0, 0, 0}, 2, kA, 0,
       {1, 0, 0, 0, 0}, 23, 0x77},
      {"member 1 takes position 2", true, {1, 0, 0, 0, 0}, 3, kC, 0xF3, {1, 2, 0, 0, 0}, 24, 21},
      {"member 0 takes its own reservation again", false, {1, 2, 0, 0, 0}, 1, kA, 0xF3,
       {1, 2, 0, 0, 0}, 24, 20},
      {"an equipped item keeps the reservation", true, {1, 2, 0, 0, 0}, 1, kA, 0xF3,
       {1, 2, 0, 0, 0}, 24, 13},
      {"an equipped item before the bag, others' bytes high", true, {0xFF, 0, 0xFF, 0, 0}, 0, kA,
       0xF3, {0xFF, 0, 0xFF, 0, 0}, 24, 12},
      {"an empty row", false, {1, 2, 0, 0, 0}, 6, kA, 0, {1, 2, 0, 0, 0}, 23, 0x77},
      {"B drops the member's reservation", true, {1, 2, 0, 0, 0}, 3, kB | kA, 0,
       {1, 0, 0, 0, 0}, 25, 0x77},
  };
  for (const Case& c : cases) {
    if (c.second_member)
      member1();
    else
      member0();
    const u32 m = c.second_member ? 1 : 0;
    reservations(c.before);
    bkit::Vars::command(m + 1, Cmd_Item, 0x77, 0x0006);
    wr16(Battle_ItemCursors + 2 * m, c.cursor);
    wr16(Battle_InputRoutine, 23);
    EXPECT_EQ(step(c.pad), c.sound) << c.what;
    EXPECT_EQ(reservations(), std::vector<u8>(c.after)) << c.what;
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << c.what;
    EXPECT_EQ(rd8(ikit::entry(m) + Command_Id), c.id) << c.what;
  }
}

// The page builders hand their callers A1 back; the technique and skill
// builders leave A2 past the page's list bytes, the item builder keeps A0,
// A2, D7 and A5 (its callers step A2 themselves).
TEST_F(ItemWindow, PageBuildersRegisters) {
  ikit::name_table(cart, Technique_Names, 8, 'A');
  ikit::name_table(cart, Skill_Names, 8, 'a');
  for (u32 i = 0; i < 16; i++) wr8(Battle_TechList + i, (u8)(i < 6 ? i + 1 : 0));
  for (u32 i = 0; i < 16; i++) wr8(Battle_SkillList + i, (u8)(i < 8 ? 1 : 0));
  member(0, {0, 0, 0, 0}, {1, 2, 3, 4});
  struct Case {
    const char* what;
    m68k_func* fn;
    u32 list;
    u32 a2_after;
    const char* changed;
  } cases[] = {
      {"techniques", F_0018F2, Battle_TechList, Battle_TechList + 4, "d0 d1 d2 d3 d4 d7 a0 a2 a3"},
      {"skills", F_001C7E, Battle_SkillList, Battle_SkillList + 8, "d0 d1 d2 d3 d4 d7 a0 a2 a3"},
      {"items", F_00204E, Battle_ItemList, Battle_ItemList, "d0 d1 d2 d3 d4 a3"},
  };
  for (const Case& c : cases) {
    A0 = Battle_ListPages + 0x200;
    A1 = Battle_WindowScratch + 12 * 128;
    A2 = c.list;
    A4 = CharStats;
    A5 = 0x00C00000;
    D7 = 0x12345678;
    const M68kState before = m68k;
    kit::call_routine(c.fn);
    kit::expect_regs_kept(before, c.changed);
    EXPECT_EQ(A2, c.a2_after) << c.what;
    EXPECT_EQ(rd16(Battle_ListPages + 0x200), kCorner) << c.what;
  }
}

// Names of ids from 80 on are counted from 0x330 bytes into the table.
TEST_F(ItemWindow, LateItemNamesStartAtTheirFixedPlace) {
  cart.b(Item_Names + 0x330, {'x', 'y', 0xFE, 'z', 0xFE});
  member(0, {0, 0, 0, 0}, {79, 80, 81, 1});
  wr16(Battle_InputRoutine, 22);
  step(0);
  EXPECT_EQ(entry_cell(0, 0), text(name_of(79)));
  EXPECT_EQ(image(0, 4, 1), text(name_of(79)));
  EXPECT_EQ(entry_cell(0, 1), text('x'));
  EXPECT_EQ(image(0, 4, 3), text('y'));
  EXPECT_EQ(entry_cell(0, 2), text('z'));
  EXPECT_EQ(image(0, 4, 5), kBlank);
  EXPECT_EQ(entry_cell(0, 3), text(name_of(1)));
}

// Thirteen items: page turns both ways and the closing on B, through the
// dispatcher.
TEST_F(ItemWindow, PageTurnsAndClosingFrameByFrame) {
  for (u32 r = 0; r < 21; r++)
    for (u32 c = 0; c < 40; c++)
      wr16(Battle_WindowSave + Battle_WindowSaveRow * r + 2 * c, (u16)(r << 8 | c));
  std::vector<u8> list;
  for (u8 id = 1; id <= 13; id++) list.push_back(id);
  member(2, {0, 0, 0, 0}, {});
  for (u32 i = 0; i < list.size(); i++) wr8(Battle_ItemList + i, list[i]);
  wr8(Battle_ItemReserved + 2, 12);
  bkit::Vars::command(3, Cmd_Item, 0x77, 6);
  wr16(Battle_ItemCursors + 4, 0);
  wr16(Battle_InputRoutine, 22);
  run_until(23);
  ASSERT_EQ(rd16(Battle_InputRoutine), 23);

  EXPECT_EQ(step(kRight), 0xF2);
  EXPECT_EQ(rd16(Battle_InputRoutine), 26);
  EXPECT_EQ(run_until(23).size(), 7u);
  EXPECT_EQ(rd16(Battle_ItemCursors + 4), 4);
  EXPECT_EQ(cell(PlaneABuf, 16 + 3, 13), text(name_of(5))) << "page 1 shown";

  EXPECT_EQ(step(kLeft), 0xF2);
  EXPECT_EQ(rd16(Battle_InputRoutine), 27);
  EXPECT_EQ(rd16(Battle_WindowSize), 14);
  EXPECT_EQ(run_until(23).size(), 7u);
  EXPECT_EQ(rd16(Battle_WindowSize), 14);
  EXPECT_EQ(cell(PlaneABuf, 16 + 3, 13), text(name_of(1))) << "page 0 shown";

  EXPECT_EQ(step(kB), 0);
  EXPECT_EQ(rd16(Battle_InputRoutine), 25);
  EXPECT_EQ(rd8(Battle_ItemReserved + 2), 0);
  for (int n = 0; n < 7; n++) step(0);
  EXPECT_EQ(rd16(Battle_WindowSize), 18);
  EXPECT_EQ(rd16(Battle_ComdCursorObj + BattleObj_Type), 4);
  EXPECT_EQ(rd8(ikit::entry(2) + Command_Code), 0);
  EXPECT_EQ(rd8(ikit::entry(2) + Command_Id), 0x77);
  EXPECT_EQ(cell(PlaneABuf, 16 + 3, 13), (u16)(13 << 8 | 19)) << "the background back";
}

TEST_F(ItemWindow, ClosingAfterAChoiceGoesToTheCommandWindowsClosing) {
  member(0, {0, 0, 0, 0}, {1, 2});
  wr16(Battle_WindowSize, 14);
  wr16(Battle_InputRoutine, 24);
  int n = 0;
  while (rd16(Battle_InputRoutine) == 24 && n < 20) {
    step(0);
    n++;
  }
  EXPECT_EQ(n, 7);
  EXPECT_EQ(rd16(Battle_InputRoutine), 6);
  EXPECT_EQ(rd16(Battle_WindowSize), 18);
}

}  // namespace
