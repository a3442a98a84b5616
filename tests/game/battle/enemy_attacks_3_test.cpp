// The third group of enemy attack routines as one table of cases (action,
// enemy id, a statistic raised or not against its loaded value → target
// word, action left for the objects, colours, cues, objects by slot with
// their links and parents, ending), then Warren 286's own choices: the
// android it aims at, and its attack at the place of every enemy present.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/attack_routine_kit.h"

namespace {

using atk::Cue;
using atk::Expect;
using atk::kLinked;
using atk::kUnlinked;
using atk::Obj;
using atk::colours;
using atk::from_rom;
using atk::word_guard;

constexpr u16 kArt = atk::kArtArea;
constexpr u16 kAll = 0xFFFF, kChosen = atk::kTargetSlot;

struct Case {
  const char* what;
  m68k_func* fn;
  u16 action;
  u16 id;
  atk::Guard guard;
  Expect expect;
};

class EnemyAttacks3Test : public atk::AttackRoutineTest {};

TEST_F(EnemyAttacks3Test, Cases) {
  // The Shadow Sabre's and the Dark Marauder's colours by enemy id, and the
  // plain attacks a guard falls back to.
  const auto sabre_id = from_rom(10, 0x00F9D6, 3);  // id 0x47
  const Expect sabre_plain{kChosen, 0, sabre_id, {}, {{0x1D, kArt + 0xC60}},
                           {{40, 0x294}, {42, 0x298}}};
  const auto maraud_id = from_rom(10, 0x00FC18, 3);  // id 0x41
  const Expect maraud_plain{kChosen, 0, maraud_id, {}, {}, {{40, 0x258}, {42, 0x25C}}};
  const auto mine = colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
  const Expect skip{0, 0, {}, {}, {}, {}, atk::kSkipEnd};
  const Case cases[] = {
      {"Dimension Worm plain", F_00F780, 0, 0x40, {}, {kChosen, 0, {}, {}, {}, {{40, 0x2CC}, {42, 0x2D0}}}},
      {"Dimension Worm 0x30", F_00F780, 0x30, 0x40, {}, {kAll, 0x30, {}, {}, {}, {{40, 0x2D4}}}},
      {"Dimension Worm other: three unlinked from 52 and 53, prepared slot free", F_00F780, 0x07,
       0x40, {},
       {kAll, 0x07, colours(10, {0x0EE6, 0x0EA0, 0x0C60, 0x0C20}), {}, {{0x5E, kArt + 0xB20}},
        {{52, 0x2E0, kUnlinked}, {53, 0x2DC, kUnlinked}, {54, 0x2D8, kUnlinked}}}},

      {"Shadow Sabre plain", F_00F820, 0, 0x47, {}, sabre_plain},
      {"Shadow Sabre 0x2C", F_00F820, 0x2C, 0x47, {},
       {kAll, 0x2C, sabre_id, {}, {{0x1D, kArt + 0xC60}}, {{40, 0x29C}, {42, 0x2A0, kUnlinked}}}},
      {"Shadow Sabre 0x2D, defence as loaded", F_00F820, 0x2D, 0x47,
       word_guard(Stats_Defence, 60, 60),
       {0, 0x2D, colours(10, {0x0EEA, 0x0EC8, 0x0EA6, 0x0C00}), {}, {{0x1E, kArt + 0xC60}},
        {{52, 0x2A8, kUnlinked}}}},
      {"Shadow Sabre 0x2D, defence raised: plain attack", F_00F820, 0x2D, 0x47,
       word_guard(Stats_Defence, 60, 61), sabre_plain},
      {"Shadow Sabre 0x2D, defence compared unsigned", F_00F820, 0x2D, 0x47,
       word_guard(Stats_Defence, 0x7FFF, 0x8000), sabre_plain},
      {"Shadow Sabre 0x2E", F_00F820, 0x2E, 0x47, {},
       {kChosen, 0x2E, colours(10, {0x0EE6, 0x0EA2, 0x0C60, 0x0C22}), {}, {{0x54, kArt + 0xC60}},
        {{52, 0x2B4}}}},
      {"Shadow Sabre 0x2F", F_00F820, 0x2F, 0x47, {},
       {kChosen, 0x2F, colours(10, {0x0EE8, 0x0EA0, 0x0C60, 0x0C00}), {}, {{0x61, kArt + 0xC60}},
        {{52, 0x2C0}}}},
      {"Shadow Sabre other, attack lowered", F_00F820, 0x05, 0x47,
       word_guard(Stats_Attack, 60, 59),
       {0, 0x05, colours(10, {0x06CE, 0x02AE, 0x006E}), {}, {{0x19, kArt + 0xC60}},
        {{52, 0x2C4, kUnlinked}}}},
      {"Shadow Sabre other, attack raised: plain attack", F_00F820, 0x05, 0x47,
       word_guard(Stats_Attack, 60, 61), sabre_plain},

      {"Scordivus plain", F_00FA0C, 0, 0x40, {}, {kChosen, 0, {}, {}, {}, {{40, 0x284}}}},
      {"Scordivus 0x2B", F_00FA0C, 0x2B, 0x40, {}, {kChosen, 0x2B, {}, {}, {}, {{40, 0x288}}}},
      {"Scordivus other", F_00FA0C, 0x2C, 0x40, {},
       {kAll, 0x2C, colours(10, {0x0AAA, 0x0888}), {}, {{0x15, kArt + 0x920}}, {{40, 0x28C}}}},

      {"Dark Marauder plain", F_00FA54, 0, 0x41, {}, maraud_plain},
      {"Dark Marauder 0x26, attack as loaded", F_00FA54, 0x26, 0x41,
       word_guard(Stats_Attack, 60, 60),
       {0, 0x26, colours(10, {0x06CE, 0x02AE, 0x006E}), {}, {{0x19, kArt + 0x1A60}}, {{52, 0x260}}}},
      {"Dark Marauder 0x26, attack raised", F_00FA54, 0x26, 0x41, word_guard(Stats_Attack, 60, 61),
       maraud_plain},
      {"Dark Marauder 0x26, attack compared unsigned", F_00FA54, 0x26, 0x41,
       word_guard(Stats_Attack, 0x7FFF, 0x8000), maraud_plain},
      {"Dark Marauder 0x27, agility as loaded", F_00FA54, 0x27, 0x41, atk::agility_guard(200, 200),
       {0, 0x27, colours(10, {0x0AE0, 0x06A0, 0x0480}), {}, {{0x19, kArt + 0x1A60}}, {{52, 0x260}}}},
      {"Dark Marauder 0x27, agility raised (unsigned bytes)", F_00FA54, 0x27, 0x41,
       atk::agility_guard(0x7F, 0x80), maraud_plain},
      {"Dark Marauder 0x27, attack raised does not guard it", F_00FA54, 0x27, 0x41,
       word_guard(Stats_Attack, 60, 61),
       {0, 0x27, colours(10, {0x0AE0, 0x06A0, 0x0480}), {}, {{0x19, kArt + 0x1A60}}, {{52, 0x260}}}},
      {"Dark Marauder 0x28", F_00FA54, 0x28, 0x41, {},
       {kAll, 0x28, colours(10, {0x0AE8, 0x08C4, 0x06A2, 0x0482}), {}, {{0x1A, kArt + 0x1A60}},
        {{52, 0x26C}}}},
      {"Dark Marauder 0x29", F_00FA54, 0x29, 0x41, {},
       {kAll, 0x29, colours(10, {0x0EE0, 0x0EA0, 0x0C80, 0x0A60}), {}, {{0x1B, kArt + 0x1A60}},
        {{52, 0x27C}}}},
      {"Dark Marauder other", F_00FA54, 0x2A, 0x41, {},
       {kAll, 0x2A, colours(10, {0x0AE0, 0x06A0, 0x0480, 0x0260}), {}, {{0x1C, kArt + 0x1A60}},
        {{52, 0x280}}}},

      {"Abe Frog plain", F_00FC72, 0, 0x40, {},
       {kChosen, 0, colours(10, {0x0EEE, 0x086C, 0x000A, 0x0006}), {}, {}, {{40, 0x24C}}}},
      {"Abe Frog skill", F_00FC72, 0x31, 0x40, {},
       {kAll, 0x31, colours(10, {0x08E8, 0x04A4, 0x0262}), {}, {}, {{40, 0x250}}}},

      {"Sand Newt plain, id 0x39: five own colours by id", F_00FCCA, 0, 0x39, {},
       {kChosen, 0, {}, from_rom(9, 0x00FD72, 5), {}, {{40, 0x240}}}},
      {"Sand Newt 0x24, id 0x39", F_00FCCA, 0x24, 0x39, {},
       {kChosen, 0x24, {}, from_rom(9, 0x00FD7E, 3), {}, {{40, 0x244}}}},
      {"Sand Newt 0x24, other id", F_00FCCA, 0x24, 0x38, {},
       {kChosen, 0x24, {}, from_rom(9, 0x00FD84, 3), {}, {{40, 0x244}}}},
      {"Sand Newt other", F_00FCCA, 0x25, 0x38, {},
       {kChosen, 0x25, {}, colours(9, {0x0006, 0x000E, 0x00CE}), {}, {{40, 0x248}}}},

      {"Stone Heads plain", F_00FDB6, 0, 0x40, {},
       {kChosen, 0, colours(10, {0x086E, 0x042C, 0x0026, 0x0004}), {}, {{0x16, kArt + 0x3E0}},
        {{40, 0x220}, {42, 0x224}}}},
      {"Stone Heads 0x21", F_00FDB6, 0x21, 0x40, {},
       {kChosen, 0x21, colours(10, {0x06CE, 0x028E, 0x002C}), {}, {{0x17, kArt + 0x3E0}},
        {{40, 0x228}, {42, 0x22C}}}},
      {"Stone Heads 0x22", F_00FDB6, 0x22, 0x40, {},
       {kChosen, 0x22, colours(10, {0x0EC6, 0x0EA0, 0x0E60}), {}, {{0x18, kArt + 0x3E0}},
        {{40, 0x230}, {42, 0x22C}}}},
      {"Stone Heads other: second object from 52", F_00FDB6, 0x23, 0x40, {},
       {kAll, 0x23, colours(10, {0x0AAA, 0x0888, 0x0666}), {}, {{0x15, kArt + 0x3E0}},
        {{40, 0x234}, {52, 0x23C}}}},

      {"Whistle, id 0x36, any action", F_00FEEA, 0x11, 0x36, {},
       {kChosen, 0x11, colours(10, {0x06CE, 0x026C}), {}, {}, {{40, 0x218}}}},
      {"Whistle, other id, plain", F_00FEEA, 0, 0x37, {},
       {kChosen, 0, colours(10, {0x0AE6, 0x06A0}), {}, {{0x12, kArt + 0x240}}, {{40, 0x21C}}}},

      {"Loader plain", F_00FF38, 0, 0x40, {}, {kChosen, 0, {}, {}, {}, {{40, 0x1FC}, {42, 0x200}}}},
      {"Loader 0x1F", F_00FF38, 0x1F, 0x40, {},
       {kChosen, 0x1F, {}, {}, {}, {{40, 0x204}, {42, 0x208}}}},
      {"Loader 0x04", F_00FF38, 0x04, 0x40, {},
       {kChosen, 0x04, colours(10, {0x06CE, 0x028E, 0x024C}), {}, {{0x12, kArt + 0x1A0}},
        {{40, 0x20C}}}},
      {"Loader other", F_00FF38, 0x05, 0x40, {},
       {kAll, 0x05, colours(10, {0x0EE6, 0x0EA0, 0x0E60}), {}, {{0x15, kArt + 0x1A0}},
        {{40, 0x210}}}},

      {"Warren 286 plain, id 0x2F", F_010010, 0, 0x2F, {},
       {kChosen, 0, from_rom(10, 0x01023C, 3), {}, {{0x11, kArt + 0x460}}, {{40, 0x1D0}, {42, 0x1D4}}}},
      {"Warren 286 plain, other id", F_010010, 0, 0x30, {},
       {kChosen, 0, from_rom(10, 0x010242, 3), {}, {{0x11, kArt + 0x460}}, {{40, 0x1D0}, {42, 0x1D4}}}},
      {"Warren 286 0x1C", F_010010, 0x1C, 0x2F, {},
       {kChosen, 0x1C, colours(10, {0x06CE, 0x028E, 0x024C}), {}, {{0x12, kArt + 0x460}},
        {{40, 0x1D8}}}},

      {"Float Mine 0x14", F_01024E, 0x14, 0x40, {},
       {0, 0x14, colours(10, {0x06CE, 0x028E}), {}, {}, {{40, 0x198}, {42, 0x1CC}}}},
      {"Float Mine 0x18", F_01024E, 0x18, 0x40, {},
       {kChosen, 0x18, mine, {}, {{0x10, kArt + 0x400}}, {{40, 0x19C}}}},
      {"Float Mine 0x19: ten linked objects", F_01024E, 0x19, 0x40, {},
       {kAll, 0x19, mine, {}, {{0x10, kArt + 0x400}},
        {{40, 0x1A0}, {42, 0x1A4}, {43, 0x1A8}, {44, 0x1AC}, {45, 0x1B0}, {46, 0x1B4}, {47, 0x1B8},
         {48, 0x1BC}, {49, 0x1C0}, {50, 0x1C4}}}},
      {"Float Mine 0x1A", F_01024E, 0x1A, 0x40, {},
       {kChosen, 0x1A, colours(10, {0x08EA, 0x04A6, 0x0082, 0x0060}), {}, {{0x10, kArt + 0x400}},
        {{40, 0x1C8}}}},
      {"Float Mine plain passes", F_01024E, 0, 0x40, {}, skip},
      {"Float Mine unnamed action passes", F_01024E, 0x15, 0x40, {}, skip},

      {"Arm Drone plain", F_010422, 0, 0x40, {}, {kChosen, 0, {}, {}, {}, {{40, 0x190}}}},
      {"Arm Drone 0x17 passes", F_010422, 0x17, 0x40, {}, skip},
      {"Arm Drone other", F_010422, 0x18, 0x40, {},
       {kAll, 0x18, colours(10, {0x06CE, 0x004C, 0x048E}), {}, {}, {{40, 0x194}}}},

      {"Tower plain, id 0x27", F_01049E, 0, 0x27, {},
       {kChosen, 0, from_rom(10, 0x01059A, 3), {}, {}, {{40, 0x170}}}},
      {"Tower 0x14, other id", F_01049E, 0x14, 0x28, {},
       {0, 0x14, from_rom(10, 0x0105A0, 3), {}, {{0x0E, kArt + 0x3C0}}, {{40, 0x174}, {42, 0x178}}}},
      {"Tower other: its colours over the id's", F_01049E, 0x03, 0x27, {},
       {kAll, 0x03, colours(10, {0x0EC0, 0x0E80, 0x0C20}), {}, {{0x0F, kArt + 0x3C0}},
        {{40, 0x17C}, {42, 0x180}, {43, 0x184}, {44, 0x188}, {45, 0x18C}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(c.action, c.id, c.guard);
    kit::call_routine(c.fn);
    expect(c.expect);
    EXPECT_EQ(bkit::Draws::count, 0) << "no random draw";
  }
}

// The Shadow Sabre's colour routine copies the id's window of its table
// (16-bit arithmetic: an id below the first reaches back before it).
TEST_F(EnemyAttacks3Test, ShadowSabreColoursById) {
  const struct {
    u16 id;
    u32 from;
  } cases[] = {{0x46, 0x00F9D0}, {0x47, 0x00F9D6}, {0x48, 0x00F9DC}, {0x45, 0x00F9CA}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    prepare(0, c.id);
    M68kState before = m68k;
    kit::call_routine(F_00F9E2);
    for (u32 i = 0; i < 3; i++) EXPECT_EQ(rd16(Palette_Line2 + 20 + 2 * i), atk::rom(c.from + 2 * i));
    EXPECT_EQ(rd16(Palette_Line2 + 26), atk::kKeep) << "colour 13 kept";
    EXPECT_EQ(rd16(Palette_Line2 + 18), atk::kKeep) << "colour 9 kept";
    kit::expect_regs_kept(before, "d0 d3 d7 a2 a3");
  }
}

// Warren 286's skills other than 0x1C and 0x1D aim at an android who is not
// down: the first or the last met by one random bit; without one, the
// plain attack with both cues queued.
TEST_F(EnemyAttacks3Test, Warren286AimsAtAnAndroid) {
  struct Member {
    u32 slot;
    u16 kind;
    u8 status;
    bool empty = false;  // class word 0, the record as given
  };
  struct Case {
    const char* what;
    std::vector<Member> party;
    std::vector<u16> draws;
    int draws_made;
    u32 target;  // 0: the plain attack
    // The search's cells afterwards: the first candidate's slot and the last
    // further one's (0: the cell keeps what it held).
    u32 first, last;
  } cases[] = {
      {"androids in 2 and 4, bit 0 clear", {{1, 1, 0}, {2, 5, 0}, {3, 2, 0}, {4, 5, 0}}, {0x1234}, 1, 2,
       2, 4},
      {"androids in 2 and 4, bit 0 set", {{1, 1, 0}, {2, 5, 0}, {3, 2, 0}, {4, 5, 0}}, {0x1235}, 1, 4,
       2, 4},
      {"androids in 1, 3 and 5: the first", {{1, 5, 0}, {3, 5, 0}, {5, 5, 0}}, {0xFFFE}, 1, 1, 1, 5},
      {"androids in 1, 3 and 5: the last, never the middle", {{1, 5, 0}, {3, 5, 0}, {5, 5, 0}},
       {0x0001}, 1, 5, 1, 5},
      {"one android: no draw", {{2, 1, 0}, {3, 5, 0}}, {}, 0, 3, 3, 0},
      {"an android with status 0x04 counts", {{2, 5, Status_Down}}, {}, 0, 2, 2, 0},
      {"a down android (0x40) does not", {{2, 5, Status_Down2}, {4, 5, 0}}, {}, 0, 4, 4, 0},
      {"no android", {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, {}, 0, 0, 0, 0},
      {"every android down", {{1, 5, Status_Down2}, {5, 5, 0x44}}, {}, 0, 0, 0, 0},
      {"an empty slot is none, whatever its record", {{2, 5, 0, true}, {4, 5, 0}}, {}, 0, 4, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(0x2A, 0x2F);
    for (u32 s = 1; s <= 5; s++) bkit::Fighter(s).cls(0);
    for (const Member& m : c.party) {
      bkit::party_fighter(m.slot, m.slot);
      bkit::Stats::character(m.slot).status(m.status);
      wr16(CharStats + Stats_Size * m.slot + Stats_Kind, m.kind);
      if (m.empty) bkit::Fighter(m.slot).cls(0);
    }
    constexpr u32 kOldFirst = 0x00FF4F00, kOldLast = 0x00FF4F40;
    wr32(Battle_AndroidFirst, kOldFirst);
    wr32(Battle_AndroidLast, kOldLast);
    bkit::Draws::use(c.draws);
    kit::call_routine(F_010010);
    EXPECT_EQ(bkit::Draws::count, c.draws_made);
    EXPECT_EQ(rd32(Battle_AndroidFirst), c.first ? fighter_slot(c.first) : kOldFirst)
        << "the first candidate's cell";
    EXPECT_EQ(rd32(Battle_AndroidLast), c.last ? fighter_slot(c.last) : kOldLast)
        << "the last candidate's cell";
    if (c.target == 0) {
      expect({kChosen, 0, atk::merged(from_rom(10, 0x01023C, 3), {{13, 0x0EE8}}), {},
              {{0x14, kArt + 0x460}, {0x11, kArt + 0x460}}, {{40, 0x1D0}, {42, 0x1D4}}});
      continue;
    }
    const u32 at = fighter_slot(c.target);
    expect({(u16)c.target, 0x2A, colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0EE8}), {},
            {{0x14, kArt + 0x460}},
            {{40, 0x1E8, kLinked, 0, at}, {42, 0x1EC, kLinked, 0, at}, {43, 0x1F0, kLinked, 0, at},
             {44, 0x1F4, kLinked, 0, at}, {45, 0x1F8, kLinked, 0, at}, {46, 0x1E4, kLinked, 0, at}}});
  }
}

// Action 0x1D, guarded by magic defence (compared signed), puts a 0x1DC at
// the X of every enemy present, in slot order, then 0x1E0 and 0x1E4.
TEST_F(EnemyAttacks3Test, Warren286AtEveryEnemy) {
  struct Case {
    const char* what;
    std::vector<u32> enemies;  // the acting enemy is the last
    atk::Guard guard;
    std::vector<Obj> objects;  // empty: the plain attack
  } cases[] = {
      {"enemies in 6 and 8", {6, 8}, word_guard(Stats_MagicDefence, 40, 40),
       {{40, 0x1DC}, {42, 0x1DC}, {43, 0x1E0}, {44, 0x1E4}}},
      {"four enemies", {6, 7, 9, 8}, {},
       {{40, 0x1DC}, {42, 0x1DC}, {43, 0x1DC}, {44, 0x1DC}, {45, 0x1E0}, {46, 0x1E4}}},
      {"magic defence compared signed", {8}, word_guard(Stats_MagicDefence, 0x7FFF, 0x8000),
       {{40, 0x1DC}, {42, 0x1E0}, {43, 0x1E4}}},
      {"magic defence raised: plain attack", {6, 8}, word_guard(Stats_MagicDefence, 40, 41), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 s = 6; s <= 9; s++) bkit::Fighter(s).cls(0);
    for (u32 s : c.enemies) bkit::enemy_fighter(s).x((u16)(0x100 + 0x20 * s));
    prepare(0x1D, 0x30, c.guard, c.enemies.back());
    kit::call_routine(F_010010);
    const auto purple = colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0EE8});
    if (c.objects.empty()) {
      expect({kChosen, 0, atk::merged(from_rom(10, 0x010242, 3), {{13, 0x0EE8}}), {},
              {{0x11, kArt + 0x460}}, {{40, 0x1D0}, {42, 0x1D4}}});
      continue;
    }
    expect({0, 0x1D, purple, {}, {{0x13, kArt + 0x460}}, c.objects});
    // The 0x1DC objects stand at the enemies' X, in slot order.
    std::vector<u32> present;
    for (u32 s = 6; s <= 9; s++)
      if (rd16(fighter_slot(s) + Fighter_Class)) present.push_back(s);
    for (size_t i = 0; i < present.size(); i++)
      EXPECT_EQ(rd16(battle_obj_slot(c.objects[i].slot) + BattleObj_X), 0x100 + 0x20 * present[i]);
  }
}

}  // namespace
