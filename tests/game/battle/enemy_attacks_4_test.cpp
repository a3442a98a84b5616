// The fourth group of enemy attack routines as one table of cases (action,
// enemy id, whether fighter slot 6 is empty → target word, colours of line
// 2 and of the enemy's own line, cues, objects by slot with their links and
// parents, the sprite hold and the art decoded straight into VRAM).
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/attack_routine_kit.h"

namespace {

using atk::Expect;
using atk::kUnlinked;
using atk::Obj;
using atk::colours;
using atk::from_rom;

constexpr u16 kArt = atk::kArtArea;
constexpr u16 kAll = 0xFFFF, kChosen = atk::kTargetSlot;
constexpr u8 kSpriteFlags = 0x21;  // the sprite slot's flags byte before

struct Case {
  const char* what;
  m68k_func* fn;
  u16 action;
  u16 id;
  Expect expect;
  bool hold = false;         // the sprite hold set
  bool direct_art = false;   // the slugs' art decoded to VRAM 0xA000
  bool slot6_empty = false;  // fighter slot 6 holds no enemy
};

class EnemyAttacks4Test : public atk::AttackRoutineTest {};

TEST_F(EnemyAttacks4Test, Cases) {
  const u32 s6 = fighter_slot(6), s7 = fighter_slot(7), s8 = fighter_slot(8);
  const Expect monster_fly{kChosen, 0, {}, colours(10, {0x0E82, 0x0EC8}), {{0x04, kArt}}, {{40, 0x40}}};
  const Expect hedex{kChosen, 1, {}, colours(10, {0x000E, 0x008E}), {{0x03, kArt}}, {{40, 0x48}}};
  const Expect seeker{kChosen, 4, {}, colours(9, {0x086E}), {{0x05, kArt}}, {{40, 0x6C}}};
  const auto combined = [](u16 action, u32 o, u32 seven) {
    return Expect{0, action, {}, {}, {},
                  {{40, 0xFC, atk::kLinked, o}, {42, 0x114, atk::kLinked, seven},
                   {43, 0x110, atk::kLinked, seven}, {44, 0x10C, atk::kLinked, seven},
                   {45, 0x100, atk::kLinked, o}}};
  };
  const Case cases[] = {
      {"Meta Slug plain, own colours by id", F_0105EC, 0, 0x25,
       {kChosen, 0, {}, from_rom(9, 0x010718, 3), {}, {{40, 0x148}}}},
      {"Meta Slug, id 0x89 replaces colours 9 and 10", F_0105EC, 0, 0x89,
       {kChosen, 0, {}, {{9, 0x04E4}, {10, 0x0282}, {11, atk::rom(0x0108AC)}}, {}, {{40, 0x148}}}},
      {"Meta Slug 0x13", F_0105EC, 0x13, 0x24,
       {kAll, 0x13, {}, from_rom(9, 0x010714, 3), {},
        {{40, 0x14C}, {42, 0x150}, {43, 0x154}, {44, 0x158}, {45, 0x15C}}}},
      {"Meta Slug other: art straight to VRAM, at nobody", F_0105EC, 0x01, 0x24,
       {0, 0x01, {}, from_rom(9, 0x010714, 3), {}, {{40, 0x160}, {42, 0x164}, {43, 0x168}, {44, 0x16C}}},
       false, true},

      {"Blob plain", F_01075C, 0, 0x22, {kChosen, 0, {}, from_rom(9, 0x0107D6, 4), {}, {{40, 0x13C}}}},
      {"Blob other: art straight to VRAM, no colours", F_01075C, 0x02, 0x22,
       {0, 0x02, {}, {}, {}, {{40, 0x140}, {42, 0x144}}}, false, true},

      {"Crawler plain", F_0107E4, 0, 0x1F,
       {kChosen, 0, {}, from_rom(9, 0x01085C, 4), {}, {{40, 0x130}, {42, 0x12C}}}},
      {"Crawler 0x10", F_0107E4, 0x10, 0x1F, {kChosen, 0x10, {}, {}, {}, {{40, 0x134}}}},
      {"Crawler other", F_0107E4, 0x11, 0x1F, {kChosen, 0x11, {}, {}, {}, {{40, 0x138}}}},

      {"Vade Zurido plain", F_010868, 0, 0x40,
       {kChosen, 0, {}, {}, {{0x0C, kArt + 0x660}}, {{40, 0x11C}, {42, 0x118}}}},
      {"Vade Zurido 0x0E: one object from slot 56", F_010868, 0x0E, 0x40,
       {kAll, 0x0E, colours(10, {0x06CE, 0x028E, 0x024C, 0x0008}), {}, {{0xC8, kArt + 0x660}},
        {{56, 0x80C}}}},
      {"Vade Zurido other", F_010868, 0x03, 0x40,
       {kChosen, 0x03, {}, {}, {{0x0D, kArt + 0x660}}, {{40, 0x128}, {42, 0x124}, {43, 0x120}}}},

      {"Worker Pod plain", F_01092A, 0, 0x40,
       {kChosen, 0, {}, {}, {{0x0B, kArt + 0x740}}, {{40, 0x108}, {42, 0x104}}}},
      {"Worker Pod other: the combined attack", F_01092A, 0x05, 0x40, combined(0x05, s6, s7)},
      {"Rorazizura plain", F_010962, 0, 0x40,
       {kChosen, 0, {}, {}, {{0x0A, kArt + 0xAE0}}, {{40, 0xF4}, {42, 0xF8}}}},
      {"Rorazizura combined", F_010962, 0x05, 0x40, combined(0x05, s6, s7)},
      {"Rorazizura combined, slot 6 empty: slot 8 owns", F_010962, 0x05, 0x40,
       combined(0x05, s8, s7), false, false, true},

      {"Bal Duel 0x0D", F_010AB4, 0x0D, 0x40, {kChosen, 0x0D, {}, {}, {{0x07, kArt}}, {{40, 0xE0}}}},
      {"Bal Duel 0x0E: a mirrored second object", F_010AB4, 0x0E, 0x40,
       {kAll, 0x0E, {}, {}, {{0x09, kArt}}, {{40, 0xE8}, {42, 0xE8, kUnlinked}}}},
      {"Bal Duel 0x0F", F_010AB4, 0x0F, 0x40, {kChosen, 0x0F, {}, {}, {{0x08, kArt}}, {{40, 0xE4}}}},
      {"Bal Duel plain", F_010AB4, 0, 0x40, {kChosen, 0, {}, {}, {{0x07, kArt}}, {{40, 0xE0}}}},

      {"Devovev 0x05", F_010B1A, 0x05, 0x40,
       {kChosen, 0x05, colours(10, {0x08E4, 0x06A0, 0x0480}), {}, {{0x01, kArt}},
        {{40, 0xC8}, {42, 0xC8}, {43, 0xC4}, {44, 0xC0}, {45, 0xBC}}}},
      {"Devovev 0x0B: types from the cartridge, word 3 first", F_010B1A, 0x0B, 0x40,
       {kChosen, 0x0B, colours(10, {0x08E4, 0x06A0, 0x0480}), {}, {{0x02, kArt}},
        {{40, 0xD8}, {42, 0x0C26}, {43, 0x0C24}, {44, 0x0C22}, {45, 0x0C20}}}},
      {"Devovev plain", F_010B1A, 0, 0x40,
       {kChosen, 0, colours(10, {0x08E4, 0x06A0, 0x0480}), {}, {{0x01, kArt}}, {{40, 0xB8}, {42, 0xB4}}}},

      {"Slave plain", F_010C42, 0, 0x40, {kChosen, 0, {}, {}, {}, {{40, 0xA8}}}},
      {"Slave other", F_010C42, 0x09, 0x40, {kAll, 0x09, {}, {}, {}, {{40, 0xAC}, {42, 0xB0}}}},
      {"Vaviduv plain", F_010C7C, 0, 0x40,
       {kChosen, 0, {}, {}, {}, {{40, 0x98}, {42, 0x9C}, {43, 0xA4}, {44, 0x94}}}},
      {"Vaviduv other", F_010C7C, 0x09, 0x40,
       {kAll, 0x09, {}, {}, {}, {{40, 0x98}, {42, 0x9C}, {43, 0xA4}, {44, 0xA0}}}},
      {"Rozudirar plain", F_010CE6, 0, 0x40, {kChosen, 0, {}, {}, {}, {{40, 0x7C}}}},
      {"Rozudirar reads the low byte alone", F_010CE6, 0x0100, 0x40,
       {kChosen, 0x0100, {}, {}, {}, {{40, 0x7C}}}},
      {"Rozudirar other", F_010CE6, 0x03, 0x40,
       {0, 0x03, {}, {}, {}, {{40, 0x8C}, {42, 0x90, kUnlinked}}}},
      {"Zovran Bult", F_010D68, 0x07, 0x40,
       {kChosen, 0x07, colours(10, {0x0E8A, 0x0E48, 0x0826}), {}, {}, {{40, 0x78}}}},

      {"Forced Fly plain: the Monster Fly's", F_010D86, 0, 0x40, monster_fly},
      {"Forced Fly other: Hedex's", F_010D86, 1, 0x40, hedex},
      {"Hedex", F_010D8C, 1, 0x40, hedex},
      {"Monster Fly", F_010DB8, 0, 0x40, monster_fly},

      {"Gunner Bit", F_010DD6, 0x02, 0x40,
       {kChosen, 0x02, colours(10, {0x06CE, 0x026C, 0x002A}), {}, {},
        {{40, 0x50}, {42, 0x54, kUnlinked}}}},
      {"Sensor Bit", F_010E0A, 0x02, 0x40,
       {kChosen, 0x02, colours(10, {0x06CE, 0x026C}), {}, {}, {{40, 0x58}, {42, 0x5C, kUnlinked}}}},
      {"Protect Bit", F_010E38, 0x02, 0x40,
       {kChosen, 0x02, {}, {}, {}, {{40, 0x60}, {42, 0x64, kUnlinked}}}},
      {"Neowhistle holds its sprite", F_010E56, 0x02, 0x40,
       {kChosen, 0x02, colours(10, {0x06CE, 0x026C}), {}, {}, {{40, 0x68}}}, true},
      {"Seeker holds its sprite", F_010E7A, 4, 0x40, seeker, true},
      {"Sweeper 4: the Seeker's", F_010E9C, 4, 0x40, seeker, true},
      {"Sweeper other", F_010E9C, 5, 0x40,
       {kChosen, 5, {}, colours(8, {0x0EC8, 0x0E82}), {{0x06, kArt}}, {{40, 0x70}}}, true},
      {"Vazafrud", F_010ECC, 0x33, 0x40, {kChosen, 0x33, {}, {}, {}, {{40, 0x74}}}},
  };
  const u32 sprite = Battle_EnemySpriteSlot + 2 * AnimSlot_Size;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bkit::enemy_fighter(6);
    bkit::enemy_fighter(8);
    if (c.slot6_empty) bkit::Fighter(6).cls(0);
    prepare(c.action, c.id);
    wr32(A4 + Fighter_FirstSprite, sprite);
    wr8(sprite + AnimSlot_Flags, kSpriteFlags);
    bkit::Unpack::calls.clear();
    kit::call_routine(c.fn);
    expect(c.expect);
    EXPECT_EQ(rd8(sprite + AnimSlot_Flags), c.hold ? kSpriteFlags | 1u << AnimSlotFlag_Hold : kSpriteFlags)
        << "sprite hold";
    if (c.direct_art) {
      EXPECT_EQ(bkit::Unpack::calls,
                (std::vector<bkit::Unpack::Call>{{bkit::Unpack::Nem, 0x209766, 0xA000, 0}}));
    } else {
      EXPECT_TRUE(bkit::Unpack::calls.empty());
    }
    if (c.fn == F_010AB4 && c.action == 0x0E) {
      EXPECT_EQ(rd8(battle_obj_slot(42) + BattleObj_Flags), 1u << BattleObjFlag_Flip);
      EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_Flags), 0) << "the first not mirrored";
    }
    EXPECT_EQ(bkit::Draws::count, 0) << "no random draw";
  }
}

// The combined attack from an enemy in slot 9: the objects carry out the
// actions of slots 6 and 7, and only the acting enemy's routine word steps
// back.
TEST_F(EnemyAttacks4Test, CombinedAttackFromSlot9) {
  for (m68k_func* fn : {F_010962, F_01092A}) {
    bkit::enemy_fighter(6).routine(0x0006);
    bkit::enemy_fighter(7).routine(0x0006);
    prepare(0x22, 0x40, {}, 9);
    kit::call_routine(fn);
    const u32 s6 = fighter_slot(6), s7 = fighter_slot(7);
    expect({0, 0x22, {}, {}, {},
            {{40, 0xFC, atk::kLinked, s6}, {42, 0x114, atk::kLinked, s7},
             {43, 0x110, atk::kLinked, s7}, {44, 0x10C, atk::kLinked, s7},
             {45, 0x100, atk::kLinked, s6}}});
    EXPECT_EQ(rd16(s6 + Fighter_Routine), 0x0006);
    EXPECT_EQ(rd16(s7 + Fighter_Routine), 0x0006);
  }
}

// Vade Zurido's 0x0E with slots 40-55 busy: the prepared object is slot 56
// and the search from 56 finds that same slot.
TEST_F(EnemyAttacks4Test, VadeZuridoWithSlots40To55Busy) {
  prepare(0x0E, 0x40);
  for (u32 n = 40; n < 56; n++) wr16(battle_obj_slot(n), 0x0444);
  A1 = battle_obj_slot(56);
  wr32(A1 + BattleObj_Link, fighter_slot(2));
  kit::call_routine(F_010868);
  EXPECT_EQ(rd16(battle_obj_slot(56) + BattleObj_Type), 0x80C);
  EXPECT_EQ(rd32(battle_obj_slot(56) + BattleObj_Link), fighter_slot(2));
  EXPECT_EQ(rd32(battle_obj_slot(56) + BattleObj_Owner), fighter_slot(7));
  EXPECT_EQ(rd16(battle_obj_slot(57) + BattleObj_Type), 0);
}

}  // namespace
