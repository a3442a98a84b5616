// The second group of enemy attack routines as one table of cases: for an
// action (and the enemy id where it matters) the target word, the action
// left for the objects, the colours of palette line 2, the art cue and its
// VRAM address, and the objects made with their start slots, links and
// parent. Then what needs more set-up: busy slots under a pair, the
// Piercer's own palette line and the Toad Stool's colours from the
// cartridge.
#include <gtest/gtest.h>

#include "tests/game/battle/enemy_attack_kit.h"

namespace {

using ekit::colours;
using ekit::g_cues;
using ekit::kTargetSlot;
using ekit::Obj;
using ekit::operator+;
constexpr u16 kAll = 0xFFFF, kNone = 0, kChosen = kTargetSlot;

class EnemyAttacks2Test : public ekit::EnemyAttackTest {};

TEST_F(EnemyAttacks2Test, Cases) {
  const auto blue4 = colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
  const auto gold = colours(10, {0x0EE6, 0x0EA2, 0x0C60, 0x0C22});
  const auto grey_light = colours(10, {0x0CCC, 0x0AAA, 0x0888, 0x0666});
  const auto grey_dark = colours(10, {0x0AAA, 0x0666, 0x0444, 0x0222});
  const auto grey_mid = colours(10, {0x0AAA, 0x0888, 0x0666, 0x0444});
  const auto fire = colours(10, {0x0EC6, 0x0E80, 0x0E60, 0x0C00});
  const auto tech_blue = colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0C40});
  const auto tech_purple = colours(10, {0x0E8C, 0x0C6A, 0x0A48, 0x0826});
  const auto violet3 = colours(10, {0x0CAC, 0x0A6A, 0x0848});
  run({
      {"De Vars plain", F_00E2A0, 0, kChosen, 0, {}, -1, 0, {{40, 0x078C}}},
      {"De Vars skill", F_00E2A0, 0x21, kAll, 0x21, {}, -1, 0, {{40, 0x0790}}},

      {"Gy-Ladiuv plain", F_00E2BE, 0, kChosen, 0, colours(10, {0x0CAA, 0x0A88}), -1, 0, {{40, 0x077C}}},
      {"Gy-Ladiuv 0x21", F_00E2BE, 0x21, kChosen, 0x21, colours(10, {0x06CE, 0x006E, 0x002C}), 0x43,
       0x5E0, {{56, 0x0780}}},
      {"Gy-Ladiuv 0x22", F_00E2BE, 0x22, kChosen, 0x22, colours(10, {0x0AE8, 0x06C4}), 0x44, 0x5E0,
       {{56, 0x0784}}},
      {"Gy-Ladiuv other", F_00E2BE, 0x30, kChosen, 0x30, colours(8, {0x0EC8, 0x0E82}), 0x45, 0x5E0,
       {{56, 0x0788}}},

      {"Vuza 0x44", F_00E394, 0x44, kChosen, 0x44, blue4, 0x50, 0x300, {{56, 0x0740}}},
      {"Vuza 0x40", F_00E394, 0x40, kChosen, 0x40, gold, 0x53, 0x300, {{56, 0x0744}}},
      {"Vuza 0x47", F_00E394, 0x47, kAll, 0x47, grey_light, 0x59, 0x300, {{56, 0x0748}}},
      {"Vuza 0x2F", F_00E394, 0x2F, kChosen, 0x2F, colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0C00}), 0x61,
       0x300, {{56, 0x074C}}},
      {"Vuza 0x2A", F_00E394, 0x2A, kAll, 0x2A, colours(10, {0x0AE0, 0x06A0, 0x0480, 0x0260}), 0x66,
       0x300, {{56, 0x0754}}},
      {"Vuza 0x27", F_00E394, 0x27, kNone, 0x27, colours(10, {0x0AE0, 0x06A0, 0x0480}), 0x19, 0x300,
       {{52, 0x0764, false}}},
      {"Vuza 0x26", F_00E394, 0x26, kNone, 0x26, colours(10, {0x06CE, 0x02AE, 0x006E}), 0x19, 0x300,
       {{52, 0x075C, false}}},
      {"Vuza 0x57", F_00E394, 0x57, kAll, 0x57, colours(10, {0x06CE, 0x02AE, 0x006E, 0x004C}), 0x1A,
       0x300, {{56, 0x0768}}},
      {"Vuza 0x28", F_00E394, 0x28, kAll, 0x28, colours(10, {0x0AE8, 0x08C4, 0x06A2, 0x0482}), 0x1A,
       0x300, {{56, 0x0768}}},
      {"Vuza 0x29", F_00E394, 0x29, kAll, 0x29, colours(10, {0x0EE0, 0x0EA0, 0x0C80, 0x0A60}), 0x65,
       0x300, {{56, 0x076C}}},
      {"Vuza 0x2D", F_00E394, 0x2D, kNone, 0x2D, colours(10, {0x0EEA, 0x0EC8, 0x0EA6, 0x0C00}), 0x1E,
       0x300, {{56, 0x0770}}},
      {"Vuza 0x49", F_00E394, 0x49, kNone, 0x49, tech_blue, 0x67, 0x300, {{52, 0x0774, false}}},
      {"Vuza plain", F_00E394, 0, kAll, 0, fire, 0x42, 0x300, {{56, 0x0778}}},

      {"Chaos Sorcerer plain", F_00E762, 0, kChosen, 0, gold, 0x3C, 0xAA0, {{40, 0x0718}}},
      {"Chaos Sorcerer 0x51", F_00E762, 0x51, kAll, 0x51, grey_dark, 0x3D, 0xAA0, {{48, 0x071C}}},
      {"Chaos Sorcerer 0x4D", F_00E762, 0x4D, kAll, 0x4D, colours(10, {0x0246, 0x0468, 0x068A, 0x0024}),
       0x3E, 0xAA0, {{48, 0x0720}}},
      {"Chaos Sorcerer 0x4B", F_00E762, 0x4B, kAll, 0x4B, grey_dark, 0x34, 0xAA0, {{56, 0x0724}}},
      {"Chaos Sorcerer 0x5A", F_00E762, 0x5A, kChosen, 0x5A, blue4, 0x3F, 0xAA0, {{56, 0x0728}}},
      {"Chaos Sorcerer 0x4E", F_00E762, 0x4E, kChosen, 0x4E, colours(10, {0x0A20, 0x0E60, 0x0EA0, 0x0200}),
       0xA5, 0xAA0, {{52, 0x072C}}},
      {"Chaos Sorcerer 0x4F", F_00E762, 0x4F, kAll, 0x4F, grey_mid, 0x40, 0xAA0, {{56, 0x0730}}},
      {"Chaos Sorcerer 0x55", F_00E762, 0x55, kAll, 0x55, fire, 0x8A, 0xAA0, {{56, 0x0734}}},
      {"Chaos Sorcerer other", F_00E762, 0x52, kAll, 0x52, fire, 0x41, 0xAA0, {{56, 0x073C}}},

      {"Zombie plain", F_00EA18, 0, kChosen, 0, colours(10, {0x06A8, 0x0486, 0x0264}), 0x3A, 0x200,
       {{40, 0x0710}}},
      {"Zombie skill", F_00EA18, 0x12, kAll, 0x12, colours(10, {0x0C8A, 0x0A68, 0x0846}), 0x3B, 0x200,
       {{40, 0x0714}}},

      {"Haunt plain", F_00EA7E, 0, kChosen, 0, colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0C00}), 0x35, 0x040,
       {{44, 0x03FC}}},
      {"Haunt 0x4C", F_00EA7E, 0x4C, kChosen, 0x4C, colours(10, {0x0CE8, 0x08A4}), 0x36, 0x040,
       {{44, 0x0700}}},
      {"Haunt 0x4D", F_00EA7E, 0x4D, kAll, 0x4D, colours(10, {0x0246, 0x0468}) + colours(13, {0x0024}), 0x37,
       0x040, {{48, 0x0704}}},
      {"Haunt 0x4E", F_00EA7E, 0x4E, kChosen, 0x4E, colours(10, {0x0A20, 0x0E60}) + colours(13, {0x0200}),
       0x38, 0x040, {{44, 0x0708}}},
      {"Haunt other", F_00EA7E, 0x11, kAll, 0x11, grey_mid, 0x39, 0x040, {{48, 0x070C}}},

      {"Acacia plain", F_00EBDE, 0, kChosen, 0, colours(10, {0x0CE8, 0x08C4}), 0x32, 0x1C0, {{44, 0x03E8}}},
      {"Acacia 0x4A", F_00EBDE, 0x4A, kAll, 0x4A, colours(10, {0x0EE6, 0x0EA0, 0x0C40, 0x0000}), 0x33,
       0x1C0, {{48, 0x03EC}}},
      {"Acacia other", F_00EBDE, 0x4B, kAll, 0x4B, grey_dark, 0x34, 0x1C0, {{56, 0x03F0}}},

      {"Spevard plain", F_00ECB6, 0, kChosen, 0, colours(10, {0x0CEA, 0x0AC6}), -1, 0, {{44, 0x03E4}}},
      {"Spevard skill", F_00ECB6, 0x70, kChosen, 0x70, colours(10, {0x0CEA, 0x0AC6}), -1, 0,
       {{44, 0x03E4}}},

      {"Tech user 0x44", F_00ECDE, 0x44, kChosen, 0x44, blue4, 0x50, 0x460, {{56, 0x03B0}}},
      {"Tech user 0x35", F_00ECDE, 0x35, kAll, 0x35, grey_light, 0x5A, 0x460, {{56, 0x03DC}}},
      {"Tech user 0x48", F_00ECDE, 0x48, kChosen, 0x48, blue4, 0x50, 0x460, {{56, 0x03B8}}},
      {"Tech user 0x40", F_00ECDE, 0x40, kChosen, 0x40, gold, 0x53, 0x460, {{56, 0x03C0}}},
      {"Tech user 0x2E", F_00ECDE, 0x2E, kChosen, 0x2E, gold, 0x54, 0x460, {{56, 0x03C4}}},
      {"Tech user 0x47", F_00ECDE, 0x47, kAll, 0x47, grey_light, 0x59, 0x460, {{56, 0x03D0}}},
      {"Tech user 0x3E", F_00ECDE, 0x3E, kNone, 0x3E, tech_blue, 0x67, 0x460, {{56, 0x03D4}}},
      {"Tech user 0x45", F_00ECDE, 0x45, kNone, 0x45, tech_purple, 0x67, 0x460, {{56, 0x03D4}}},
      {"Tech user 0x49", F_00ECDE, 0x49, kNone, 0x49, tech_blue, 0x67, 0x460, {{56, 0x03D8}}},
      {"Tech user plain", F_00ECDE, 0, kNone, 0, tech_purple, 0x67, 0x460, {{56, 0x03D8}}},

      {"Centaur plain", F_00EFB2, 0, kChosen, 0, colours(10, {0x0CE8, 0x08A4, 0x0460}), 0xDC, 0x540,
       {{44, 0x039C}}},
      {"Centaur 0x42", F_00EFB2, 0x42, kChosen, 0x42, colours(10, {0x0EE8, 0x0CA4, 0x0860}), 0xDD, 0x540,
       {{44, 0x03A4}}},
      {"Centaur other", F_00EFB2, 0x43, kAll, 0x43, blue4, 0xDE, 0x540, {{44, 0x03A8}}},

      {"Hew Givda 0x3F", F_00F088, 0x3F, kChosen, 0x3F, colours(10, {0x0EEE, 0x0EC6, 0x0E80}), 0x30, 0x340,
       {{44, 0x0384}}},
      {"Hew Givda 0x40", F_00F088, 0x40, kChosen, 0x40, colours(10, {0x0EEE, 0x0EC6, 0x0EA0, 0x0E80}),
       0x30, 0x340, {{44, 0x0388}}},
      {"Hew Givda plain", F_00F088, 0, kChosen, 0, colours(10, {0x0EEE, 0x0EC6, 0x0EA0, 0x0E80}), 0x30,
       0x340, {{44, 0x0390}}},

      {"Izdavos plain", F_00F120, 0, kChosen, 0, {}, 0x2F, 0x340, {{40, 0x037C}}},
      {"Izdavos skill", F_00F120, 0x05, kChosen, 0x05, colours(10, {0x0EEE, 0x0EC6, 0x0E80}), 0x2F, 0x340,
       {{44, 0x0380}}},

      {"Twin Arms 0x3C", F_00F16A, 0x3C, kAll, 0x3C, violet3, 0x2B, 0, {{40, 0x0364}}},
      {"Twin Arms 0x3D", F_00F16A, 0x3D, kChosen, 0x3D, violet3, 0x2C, 0, {{44, 0x036C}}},
      {"Twin Arms 0x2F", F_00F16A, 0x2F, kChosen, 0x2F, colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0C00}),
       0x2D, 0, {{44, 0x0374}}},
      {"Twin Arms plain", F_00F16A, 0, kNone, 0, tech_blue, 0x2E, 0, {{48, 0x0378}}},

      {"Piercer 0x33", F_00F26C, 0x33, kChosen, 0x33, violet3, 0x2A, 0x300, {{44, 0x035C}}},
      {"Piercer other", F_00F26C, 0x05, kNone, 0, {}, -1, 0, {{40, 0x0354}}},

      {"Ripper plain", F_00F336, 0, kChosen, 0, colours(10, {0x0CCA, 0x0AA8}), 0x27, 0x9A0, {{48, 0x0348}}},
      {"Ripper 0x21", F_00F336, 0x21, kChosen, 0x21, colours(10, {0x06CE, 0x028E, 0x002C}), 0x28, 0x9A0,
       {{44, 0x034C}}},
      {"Ripper other", F_00F336, 0x22, kNone, 0, {}, -1, 0, {{40, 0x0354}}},

      // The Sand Worm's plain attack: colours by enemy id, a pair in the
      // prepared slot and the next free one.
      {"Sand Worm plain id 0x88", F_00F408, 0, kChosen, 0, colours(10, {0x0A8E, 0x064A, 0x0426}), -1, 0,
       {{40, 0x0320}, {41, 0x0324}}, 0x88},
      {"Sand Worm plain id 0x51", F_00F408, 0, kChosen, 0, colours(10, {0x04AE, 0x006A, 0x0026}), -1, 0,
       {{40, 0x0320}, {41, 0x0324}}, 0x51},
      {"Sand Worm plain id 0x30", F_00F408, 0, kChosen, 0, colours(10, {0x0A8E, 0x064A, 0x0426}), -1, 0,
       {{40, 0x0320}, {41, 0x0324}}, 0x30},
      {"Sand Worm plain id 0x60", F_00F408, 0, kChosen, 0, colours(10, {0x08A6, 0x0462, 0x0240}), -1, 0,
       {{40, 0x0320}, {41, 0x0324}}, 0x60},
      {"Sand Worm 0x37", F_00F408, 0x37, kChosen, 0x37, colours(10, {0x0ACC, 0x08AA, 0x0688, 0x0466}),
       0x24, 0x5A0, {{48, 0x0328}}},
      {"Sand Worm 0x38", F_00F408, 0x38, kAll, 0x38, {}, 0x25, 0x5A0, {{40, 0x0330}}},
      {"Sand Worm other", F_00F408, 0x39, kChosen, 0x39, colours(10, {0x0ECA, 0x0EA8, 0x0E86, 0x0E64}),
       0x26, 0x5A0, {{48, 0x0338}}},

      {"Toad Stool skill", F_00F53C, 0x10, kChosen, 0x10, colours(12, {0x0C00, 0x0000}), -1, 0,
       {{40, 0x031C}}},

      {"Mini Worm plain", F_00F582, 0, kChosen, 0, {}, -1, 0, {{40, 0x030C}}},
      {"Mini Worm skill", F_00F582, 0x31, kNone, 0, {}, 0x31, 0x360, {{40, 0x0398}}},

      {"Flatter Plant plain", F_00F5B0, 0, kChosen, 0, {}, -1, 0, {{40, 0x02E8}}},
      {"Flatter Plant 0x33", F_00F5B0, 0x33, kChosen, 0x33, violet3, 0x1F, 0x400,
       {{40, 0x02EC}, {41, 0x02F0}}},
      {"Flatter Plant 0x34", F_00F5B0, 0x34, kAll, 0x34, violet3, 0x20, 0x400,
       {{40, 0x02F4}, {41, 0x02F0}}},
      {"Flatter Plant 0x2A", F_00F5B0, 0x2A, kAll, 0x2A, colours(10, {0x0AE0, 0x06A0, 0x0260}), 0x21,
       0x400, {{48, 0x02F8}, {52, 0x02F0}}},
      {"Flatter Plant 0x2E", F_00F5B0, 0x2E, kChosen, 0x2E, gold, 0x22, 0x400,
       {{48, 0x02FC}, {52, 0x02F0}}},
      {"Flatter Plant other", F_00F5B0, 0x11, kAll, 0x11, grey_light, 0x23, 0x400,
       {{48, 0x0304}, {52, 0x02F0}}},
      // With slots 48 and 49 busy the main object lands in 50; the
      // companion still searches from 52. Vuza's slot-52 object moves on
      // past a busy slot too.
      {"Flatter Plant 0x2A, 48-49 busy", F_00F5B0, 0x2A, kAll, 0x2A,
       colours(10, {0x0AE0, 0x06A0, 0x0260}), 0x21, 0x400, {{50, 0x02F8}, {52, 0x02F0}}, 0x50, 0, 0,
       {48, 49}},
      {"Flatter Plant 0x2E, 48-52 busy", F_00F5B0, 0x2E, kChosen, 0x2E, gold, 0x22, 0x400,
       {{53, 0x02FC}, {54, 0x02F0}}, 0x50, 0, 0, {48, 49, 50, 51, 52}},
      {"Vuza 0x27, 52 busy", F_00E394, 0x27, kNone, 0x27, colours(10, {0x0AE0, 0x06A0, 0x0480}), 0x19,
       0x300, {{53, 0x0764, false}}, 0x50, 0, 0, {52}},
  });
}

// The Piercer's plain attack colours colours 10 and 11 of the enemy's own
// palette line, not line 2.
TEST_F(EnemyAttacks2Test, PiercerPlainAttackColoursItsOwnLine) {
  for (u16 line : {0x20, 0x40, 0x60}) {
    SCOPED_TRACE(line);
    prepare(0, 0);
    for (u32 a = Palette_Buf; a < Palette_Buf + 0x80; a += 2) wr16(a, ekit::kKeep);
    wr16(A4 + Fighter_Palette, line);
    kit::call_routine(F_00F26C);
    for (u32 a = Palette_Buf; a < Palette_Buf + 0x80; a += 2) {
      const u32 at = a - Palette_Buf;
      u16 want = at == line + 0x14u ? 0x0CCA : at == line + 0x16u ? 0x0AA8 : ekit::kKeep;
      EXPECT_EQ(rd16(a), want) << std::hex << a;
    }
    EXPECT_EQ(rd16(Battle_Target), kChosen);
    EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Type), 0x0358);
    ASSERT_EQ(g_cues.size(), 1u);
    EXPECT_EQ(g_cues[0].d0, 0x29);
    EXPECT_EQ(g_cues[0].d1, ekit::kArtArea + 0x300);
  }
}

// The Toad Stool's plain attack copies the first pair of its table for
// enemy id 0x4E and the second for any other id.
TEST_F(EnemyAttacks2Test, ToadStoolColoursByEnemyId) {
  cart.words(0x00F57A, {0x0123, 0x0456, 0x0789, 0x0ABC});
  struct Case {
    u16 id;
    u16 c10, c11;
  } cases[] = {{0x4E, 0x0123, 0x0456}, {0x4F, 0x0789, 0x0ABC}, {0x00, 0x0789, 0x0ABC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    prepare(0, 0);
    wr16(A4 + Fighter_Id, c.id);
    kit::call_routine(F_00F53C);
    EXPECT_EQ(rd16(Palette_Line2 + 20), c.c10);
    EXPECT_EQ(rd16(Palette_Line2 + 22), c.c11);
    EXPECT_EQ(rd16(Palette_Line2 + 24), ekit::kKeep);
    EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Type), 0x0318);
    EXPECT_TRUE(g_cues.empty());
  }
}

}  // namespace
