// The character records' derived values: the seven with-equipment
// statistics (wrapping, never clamped), the element properties and weapon
// elements from the four items, the party walk, the equipment windows'
// recomputation and the new-game set-up from the starting-values table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/battle/memory_map.h"
#include "game/field/field.h"
#include "tests/kit/game_test.h"

namespace {

// One ItemData record: equipment type, the seven signed bonuses (strength,
// mind, agility, dexterity, attack, defence, magic defence), element.
struct Item {
  u8 id;
  u8 type;
  std::array<s8, 7> bonus;
  u8 element;
};

void put_item(kit::FakeCart& cart, const Item& it) {
  u32 rec = ItemData + ItemData_Size * (it.id - 1u);
  cart.b(rec + 0x0A, {it.type});
  for (u32 k = 0; k < 7; k++) cart.b(rec + 0x0B + k, {(u8)it.bonus[k]});
  cart.b(rec + 0x12, {it.element});
}

u32 record(u32 id) { return CharStats + CharStats_Size * id; }

// The seven with-equipment values in routine order.
struct Derived {
  u8 str, mind, agi, dex;
  u16 attack, defence, magic_defence;
};
Derived derived(u32 rec) {
  return {rd8(rec + 0x19), rd8(rec + 0x1C), rd8(rec + 0x1F), rd8(rec + 0x22),
          rd16(rec + 0x24), rd16(rec + 0x28), rd16(rec + 0x2C)};
}
void set_bases(u32 rec, u8 str, u8 mind, u8 agi, u8 dex) {
  wr8(rec + 0x18, str), wr8(rec + 0x1B, mind), wr8(rec + 0x1E, agi), wr8(rec + 0x21, dex);
}
void equip(u32 at, std::array<u8, 4> ids) {
  for (u32 k = 0; k < 4; k++) wr8(at + k, ids[k]);
}

class CharStatsTest : public kit::GameTest {
 protected:
  void SetUp() override {
    // Ids far apart, so a wrong record stride reads a zeroed record.
    put_item(cart, {1, 1, {-12, 0, 0, 0, 0, 0, 0}, 3});
    put_item(cart, {2, 2, {-8, 1, 2, 3, 0, 0, 0}, 0});
    put_item(cart, {40, 3, {5, 6, 7, 8, 20, -30, 40}, 2});
    put_item(cart, {200, 5, {10, 0, 0, 0, -1, -1, -1}, 4});
    put_item(cart, {255, 1, {0, 0, 0, 0, 100, 100, 100}, 6});
    put_item(cart, {77, 4, {0, 0, 0, 0, 0, 0, 0}, 2});
    put_item(cart, {78, 1, {0, 0, 0, 0, 0, 0, 0}, 14});
    kit::GameTest::SetUp();
  }
};

TEST_F(CharStatsTest, WithEquipmentStatisticsAddEveryItemAndWrap) {
  struct Case {
    const char* what;
    std::array<u8, 4> items;
    u8 str, mind, agi, dex;
    Derived want;
  };
  const std::vector<Case> cases = {
      {"no equipment: the bases", {0, 0, 0, 0}, 30, 40, 50, 60, {30, 40, 50, 60, 30, 50, 40}},
      // -12 - 8 = -20 from strength 10: 246 as a byte, 0xFFF6 as the attack word.
      {"a negative total wraps", {1, 2, 0, 0}, 10, 40, 50, 60, {246, 41, 52, 63, 0xFFF6, 52, 41}},
      // Mind 250 + 6 + 0 wraps to 0 as a byte; the magic defence word keeps
      // the carry: 250 + 6 + 40 = 296.
      {"a byte past 255 wraps, the word does not",
       {0, 0, 40, 0},
       10,
       250,
       50,
       60,
       {15, 0, 57, 68, 35, 27, 296}},
      // Slots 3 and 4 count like the hands; empty slots between are skipped.
      {"items in any slot", {0, 200, 0, 255}, 1, 2, 3, 4, {11, 2, 3, 4, 110, 102, 101}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    u32 rec = record(3);
    set_bases(rec, c.str, c.mind, c.agi, c.dex);
    equip(rec + 0x4C, c.items);
    A0 = rec;
    A3 = rec + 0x4C;
    kit::RamSnapshot snap;
    M68kState before = m68k;
    kit::call_routine(F_05F754);
    Derived d = derived(rec);
    EXPECT_EQ(d.str, c.want.str);
    EXPECT_EQ(d.mind, c.want.mind);
    EXPECT_EQ(d.agi, c.want.agi);
    EXPECT_EQ(d.dex, c.want.dex);
    EXPECT_EQ(d.attack, c.want.attack);
    EXPECT_EQ(d.defence, c.want.defence);
    EXPECT_EQ(d.magic_defence, c.want.magic_defence);
    // Only the seven fields change (and the stack below the test's).
    for (u32 a : snap.changed()) {
      u32 off = a - rec;
      bool field = off == 0x19 || off == 0x1C || off == 0x1F || off == 0x22 ||
                   (off >= 0x24 && off <= 0x25) || (off >= 0x28 && off <= 0x29) ||
                   (off >= 0x2C && off <= 0x2D);
      EXPECT_TRUE(field || (a < kit::kTestStack && a >= kit::kTestStack - 0x40))
          << std::hex << "wrote 0x" << a;
    }
    kit::expect_regs_kept(before, "d0 d1 d2 d3 d4 d5 d7 a1 a2");
    EXPECT_EQ(D0, 7u);
    EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  }
}

TEST_F(CharStatsTest, APreviewComputesFromTheTrialItemsIntoTheRecord) {
  u32 rec = record(5);
  set_bases(rec, 20, 20, 20, 20);
  equip(rec + 0x4C, {255, 0, 0, 0});  // committed: attack +100
  const u32 trial = 0xFFE3E8;
  equip(trial, {0, 0, 40, 0});
  A0 = rec;
  A3 = trial;
  kit::call_routine(F_05F754);
  Derived d = derived(rec);
  EXPECT_EQ(d.str, 25);
  EXPECT_EQ(d.attack, 45);  // 20 + 5 + 20, not the committed weapon
  EXPECT_EQ(d.defence, (u16)(20 + 7 - 30));
  EXPECT_EQ(rd8(rec + 0x4C), 255) << "the committed items stay";
  EXPECT_EQ(A3, trial);
}

// Element entries as (current, base) pairs, entry e at + 0x30 + 2 (e - 1).
std::array<u8, 14> current_elements(u32 rec) {
  std::array<u8, 14> out{};
  for (u32 e = 0; e < 14; e++) out[e] = rd8(rec + 0x30 + 2 * e);
  return out;
}

TEST_F(CharStatsTest, ElementPropertiesAndWeaponElements) {
  // Bases: entry e has base e + 1, except entry 5 whose base is 0.
  std::array<u8, 14> base{};
  for (u32 e = 0; e < 14; e++) base[e] = (u8)(e + 1 == 5 ? 0 : 0x10 + e);
  auto with_marks = [&](std::initializer_list<int> elements) {
    std::array<u8, 14> w = base;
    for (int e : elements) w[e - 1] = 1;
    return w;
  };
  struct Case {
    const char* what;
    std::array<u8, 4> items;
    u8 weapon1, weapon2;
    std::array<u8, 14> want;
  };
  const std::vector<Case> cases = {
      {"no equipment: every base", {0, 0, 0, 0}, 0, 0, base},
      {"weapons in both hands give weapon elements", {1, 40, 0, 0}, 3, 2, base},
      {"type 5 in slot 1 marks its element, no weapon element", {200, 0, 0, 0}, 0, 0,
       with_marks({4})},
      {"type 5 in slot 2 marks too", {0, 200, 0, 0}, 0, 0, with_marks({4})},
      {"any type in slot 3 marks", {0, 0, 1, 0}, 0, 0, with_marks({3})},
      {"two items with one element: marked once", {0, 0, 40, 77}, 0, 0, with_marks({2})},
      {"element 14 marks the last entry", {0, 0, 0, 78}, 0, 0, with_marks({14})},
      {"an item without an element marks nothing", {0, 0, 2, 0}, 0, 0, base},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    u32 rec = record(7);
    for (u32 e = 0; e < 14; e++) {
      wr8(rec + 0x30 + 2 * e, 0x77);  // stale current values
      wr8(rec + 0x31 + 2 * e, base[e]);
    }
    wr16(rec + 0x50, 0x0909);
    equip(rec + 0x4C, c.items);
    A0 = rec;
    M68kState before = m68k;
    kit::call_routine(F_05FD2A);
    EXPECT_EQ(current_elements(rec), c.want);
    EXPECT_EQ(rd8(rec + 0x50), c.weapon1);
    EXPECT_EQ(rd8(rec + 0x51), c.weapon2);
    for (u32 e = 0; e < 14; e++) EXPECT_EQ(rd8(rec + 0x31 + 2 * e), base[e]) << "base " << e;
    kit::expect_regs_kept(before, "d0 d1 d2 a1 a2");
  }
}

TEST_F(CharStatsTest, ThePartyWalkStopsAtTheEndMarkerOrAfterFive) {
  struct Case {
    const char* what;
    std::array<u8, 6> party;  // the sixth byte lies after the list
    std::vector<u32> updated;
  };
  const std::vector<Case> cases = {
      {"two members", {4, 1, 0xFF, 2, 3, 0xFF}, {4, 1}},
      {"none", {0xFF, 1, 2, 3, 4, 5}, {}},
      {"five, the byte after them never read", {0, 1, 2, 3, 9, 6}, {0, 1, 2, 3, 9}},
      {"any negative byte ends it", {5, 0x80, 2, 3, 4, 6}, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    for (u32 id = 0; id < 11; id++) {
      wr8(record(id) + 0x31, 0x42);  // base of entry 1
      wr8(record(id) + 0x4E, 40);    // marks element 2
    }
    for (u32 k = 0; k < 6; k++) wr8(Party_Members + k, c.party[k]);
    A4 = 0x00123456;
    kit::call_routine(F_05FD08);
    for (u32 id = 0; id < 11; id++) {
      bool want = std::find(c.updated.begin(), c.updated.end(), id) != c.updated.end();
      EXPECT_EQ(rd8(record(id) + 0x30), want ? 0x42 : 0) << "character " << id;
      EXPECT_EQ(rd8(record(id) + 0x32), want ? 1 : 0) << "character " << id;
    }
    EXPECT_EQ(A4, 0x00123456u);
  }
}

TEST_F(CharStatsTest, TheEquipmentWindowsRecomputeTheShownCharacterAndTheParty) {
  for (bool in_party : {true, false}) {
    SCOPED_TRACE(in_party ? "shown member in the party" : "shown character not in it");
    kit::reset_machine();
    wr8(Party_Members, 0), wr8(Party_Members + 1, in_party ? 6 : 0xFF);
    wr8(Party_Members + 2, 0xFF);
    u32 rec = record(6);
    set_bases(rec, 10, 10, 10, 10);
    equip(rec + 0x4C, {0, 0, 40, 0});
    wr8(rec + 0x33, 0x55);  // base of element 2
    wr8(record(0) + 0x31, 0x66);
    wr16(Equip_ShownRecord, 6 * 0x80);
    kit::call_routine(F_05FDD4);
    EXPECT_EQ(derived(rec).str, 15);
    EXPECT_EQ(rd8(rec + 0x32), in_party ? 1 : 0);
    EXPECT_EQ(rd8(record(0) + 0x30), 0x66) << "the rest of the party as well";
  }
}

// Starting values: record n differs from the others in every field.
std::vector<u8> init_record(u32 n) {
  std::vector<u8> r;
  auto w = [&](u16 v) { r.push_back((u8)(v >> 8)), r.push_back((u8)v); };
  w((u16)(0x0100 + n));                               // label index
  w((u16)(n + 1));                                    // level
  w(0x0001), w((u16)(0x2000 + n));                    // experience
  w((u16)(100 + 10 * n));                             // HP
  w((u16)(20 + n));                                   // TP
  for (u8 k = 0; k < 4; k++) r.push_back((u8)(10 * (n + 1) + k));  // statistics
  for (u8 k = 0; k < 14; k++) r.push_back((u8)(k == 3 ? 0 : 0x20 + k + n));  // elements
  r.push_back(n == 2 ? 40 : 0), r.push_back(0), r.push_back(n == 2 ? 200 : 0), r.push_back(0);
  for (u8 k = 0; k < 16; k++) r.push_back(k < 3 ? (u8)(n * 16 + k + 1) : 0);  // techniques
  for (u8 k = 0; k < 8; k++) r.push_back(k < 2 ? (u8)(n * 8 + k + 1) : 0);    // skills
  for (u8 k = 0; k < 8; k++) r.push_back((u8)(k + n));                         // skill uses
  return r;
}

class InitCharStatsTest : public CharStatsTest {
 protected:
  void SetUp() override {
    for (u32 n = 0; n < 11; n++) {
      std::vector<u8> r = init_record(n);
      ASSERT_EQ(r.size(), 66u);
      cart.data(CharInit_Table + 66 * n, r);
    }
    CharStatsTest::SetUp();
  }
};

TEST_F(InitCharStatsTest, EveryRecordFromItsStartingValues) {
  for (u32 n = 0; n < 11; n++) {
    for (u32 k = 0; k < 6; k++) wr8(record(n) + k, (u8)('A' + n));
    wr8(record(n) + 0x7A, 0x99);  // past the skill uses
  }
  kit::call_routine(F_044652);
  for (u32 n = 0; n < 11; n++) {
    SCOPED_TRACE(n);
    u32 rec = record(n);
    EXPECT_EQ(rd8(rec), 'A' + n) << "the name stays";
    EXPECT_EQ(rd16(rec + 0x06), 0x0100 + n);
    EXPECT_EQ(rd16(rec + 0x08), n + 1);
    EXPECT_EQ(rd32(rec + 0x0A), 0x00012000u + n);
    EXPECT_EQ(rd16(rec + 0x0E), 100 + 10 * n);
    EXPECT_EQ(rd16(rec + 0x10), rd16(rec + 0x0E)) << "HP full";
    EXPECT_EQ(rd16(rec + 0x12), 20 + n);
    EXPECT_EQ(rd16(rec + 0x14), rd16(rec + 0x12)) << "TP full";
    EXPECT_EQ(rd8(rec + 0x16), 0);
    for (u32 k = 0; k < 8; k++) {
      EXPECT_EQ(rd8(rec + 0x6A + 2 * k), k + n);
      EXPECT_EQ(rd8(rec + 0x6B + 2 * k), k + n);
    }
    EXPECT_EQ(rd8(rec + 0x52), n * 16 + 1);
    EXPECT_EQ(rd8(rec + 0x54), n * 16 + 3);
    EXPECT_EQ(rd8(rec + 0x55), 0);
    EXPECT_EQ(rd8(rec + 0x63), n * 8 + 2);
    EXPECT_EQ(rd8(rec + 0x7A), 0x99);
    // Battle values are the battle's own.
    for (u32 off : {0x1Au, 0x1Du, 0x20u, 0x23u}) EXPECT_EQ(rd8(rec + off), 0);
    for (u32 off : {0x26u, 0x2Au, 0x2Eu}) EXPECT_EQ(rd16(rec + off), 0);
    // Derived for the starting items, element entries from their bases.
    u8 str = (u8)(10 * (n + 1));
    if (n == 2) {
      EXPECT_EQ(rd8(rec + 0x4C), 40);
      EXPECT_EQ(rd8(rec + 0x4E), 200);
      EXPECT_EQ(rd8(rec + 0x19), str + 5 + 10);
      EXPECT_EQ(rd16(rec + 0x24), str + 5 + 20 + 10 - 1);
      EXPECT_EQ(rd8(rec + 0x50), 2) << "the weapon's element";
      EXPECT_EQ(rd8(rec + 0x36), 1) << "slot 3's type-5 item marks element 4";
    } else {
      EXPECT_EQ(rd8(rec + 0x19), str);
      EXPECT_EQ(rd16(rec + 0x24), str);
      EXPECT_EQ(rd16(rec + 0x28), str + 2);
      EXPECT_EQ(rd16(rec + 0x2C), str + 1);
      EXPECT_EQ(rd8(rec + 0x36), 0) << "base 0 and unmarked";
    }
    EXPECT_EQ(rd8(rec + 0x31), 0x20 + n);
    EXPECT_EQ(rd8(rec + 0x30), 0x20 + n);
    EXPECT_EQ(rd8(rec + 0x4A), 0x20 + 13 + n);
  }
  EXPECT_EQ(rd8(record(10) + 0x80), 0) << "nothing past the eleventh record";
}

}  // namespace
