// The four script-driven attacks of the 10 x 10-cell boss, played frame by
// frame on the bank's stage: a stepper whose script the test chooses, an
// engine that runs the struck members' countdowns down and clears the
// damage byte, doubles noting the body erasers and the result shows. A
// party with a member down and an empty place shows who the walks reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

u32 erase_two() { return b17::note("erase two"), RTS(); }
u32 erase_block() { return b17::note("erase block"), RTS(); }
// The result shows, noting the sound IDs handed over and the once-only
// bits as they find them.
u32 result_show() {
  b17::note("result %04X %02X", rd16(Battle_ResultSoundZero), rd8(Battle_ResultSoundMiss));
  return RTS();
}
u32 hit_show() { return b17::note("hit %02X", rd8(Battle_HitShown)), RTS(); }

// A child the attack made: its slot, type, script, place, tile word, tile
// high byte and whether it is mirrored.
struct Child {
  u32 slot;
  u16 type;
  u32 script;
  u16 x, y, vram;
  u8 tile_high;
  bool flipped;
};

struct Play {
  const char* name;
  m68k_func* fn;
  std::vector<u8> script;  // the stepper's frame index by call
  std::vector<std::string> log;
  int freed;
  int strike_frame;        // 0: nobody struck
  std::vector<u32> struck;  // party slots struck in that frame
  bool whole_party;         // the ending hands over to all five places
  std::vector<Child> children;
  u32 first_free;  // the slot after the children
};

std::vector<u8> frames(u32 n) { return std::vector<u8>(n, 0); }
// Frame index 0-9 one call each, then 10 for three calls, then 11 and 12.
std::vector<u8> shows_ten_thrice() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 11, 12}; }

constexpr u16 kX = b17::kBossX, kV = b17::kBossVram, kFx = kV + 0x10E0;
constexpr u8 kPal = 0x20;

const Play kPlays[] = {
    {"PartyStrike",
     F_029306,
     frames(60),
     {"1 erase two", "1 sound D5", "28 sound BB", "34 behind", "34 sound CE", "60 draw 23E294 10x10",
      "68 front"},
     68,
     49,
     {1, 3, 4},
     true,
     {{44, ObjType_BodyEffect832, ScriptAttack_PairScript, kX, 0xF8, kV, kPal, false},
      {45, ObjType_BodyEffect832, ScriptAttack_PairScript, kX, 0xF8, kV, kPal, true},
      {32, ObjType_PhaseChild, PartyStrike_ChildScript, 0x100, 0xE0, kFx, 0x40, false},
      {33, ObjType_PhaseChild, PartyStrike_ChildScript, 0x140, 0xE0, kFx, 0x40, false},
      {34, ObjType_PhaseChild, PartyStrike_ChildScript, 0x160, 0xE0, kFx, 0x40, false}},
     35},
    // The script ends before the 34th frame: no effects over the party,
    // nobody struck, and the wait ends as soon as the flow clears its byte.
    {"PartyStrikeShortScript",
     F_029306,
     frames(30),
     {"1 erase two", "1 sound D5", "28 sound BB", "30 draw 23E294 10x10", "35 front"},
     35,
     0,
     {},
     true,
     {{44, ObjType_BodyEffect832, ScriptAttack_PairScript, kX, 0xF8, kV, kPal, false},
      {45, ObjType_BodyEffect832, ScriptAttack_PairScript, kX, 0xF8, kV, kPal, true}},
     32},
    {"TargetStrike",
     F_0294C6,
     frames(60),
     {"1 erase block", "1 sound D5", "32 behind", "32 sound D3", "42 result BABA 00", "60 front",
      "60 draw 23E294 10x10"},
     65,
     42,
     {3},
     false,
     {{32, ObjType_BodyEffect832, ScriptAttack_PairScript, kX, 0xF8, kV, kPal, false},
      {44, ObjType_PhaseChild, TargetStrike_ChildScript, kX, 0x128, kFx, 0x40, false}},
     33},
    {"PartySweep",
     F_029C1E,
     shows_ten_thrice(),
     {"1 sound C3", "11 sound BA"},
     30,
     11,
     {1, 3, 4},
     true,
     {{44, ObjType_BodyEffect832, PartySweep_Script, kX, 0xD8, kV, kPal, true}},
     32},
    {"TargetStab",
     F_029D0C,
     shows_ten_thrice(),
     {"1 sound C3", "11 hit 00"},
     30,
     11,
     {3},
     false,
     {},
     32},
};

class ScriptAttacks : public b17::Bank1792Test, public ::testing::WithParamInterface<Play> {
 protected:
  void SetUp() override {
    b17::Bank1792Test::SetUp();
    m68k_set_double(0x0294A2, &erase_two);
    m68k_set_double(0x02960E, &erase_block);
    m68k_set_double(0x0357E2, &result_show);
    m68k_set_double(0x03582C, &hit_show);
    cart.words(BattleObj_PartyXTbl, {0x100, 0x120, 0x140, 0x160, 0x180});
    // Member 2 is down, place 5 empty.
    wr8(CharStats + Stats_Size * 1 + Stats_Status, Status_Down);
    bkit::Fighter(5).cls(0);
  }
};

// A whole play: what the attack asks of its helpers frame by frame, the
// children it makes, whom it strikes and when, and its ending: the hand-
// over to all five places (down and empty ones too; an empty place's
// stale countdown holds nothing) or to its target alone, the boss's
// sprite let go by the party attacks only, the slot freed with the turn
// flow's routine, the sprite hidden and its mirror and priority cleared.
TEST_P(ScriptAttacks, PlaysToItsEnd) {
  const Play& p = GetParam();
  log.script = p.script;
  attack(0x0800, fighter_slot(3)).flags(0x90);
  wr8(Battle_HitShown, 0xFF);
  wr8(Battle_ResultSoundMiss, 0x77);
  std::vector<std::vector<u16>> at_strike;
  const int freed = play(p.fn, 200, [&](int f) {
    wr16(fighter_slot(5) + Fighter_Timer, 9);  // stale, in the empty place
    if (f == p.strike_frame)
      for (u32 s = 1; s <= 4; s++)
        at_strike.push_back({rd16(fighter_slot(s) + Fighter_Routine), rd16(fighter_slot(s) + Fighter_Timer)});
  });
  EXPECT_EQ(log.lines, p.log);
  EXPECT_EQ(freed, p.freed);

  std::vector<std::vector<u16>> want_strike;
  if (p.strike_frame != 0) {
    for (u32 s = 1; s <= 4; s++) {
      bool hit = std::find(p.struck.begin(), p.struck.end(), s) != p.struck.end();
      want_strike.push_back({(u16)(hit ? 5 : 1), (u16)(hit ? 14 : 0)});
    }
  }
  EXPECT_EQ(at_strike, want_strike);

  for (const Child& c : p.children) {
    const u32 a = battle_obj_slot(c.slot);
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(rd16(a), c.type);
    EXPECT_EQ(rd32(a + BattleObj_Script), c.script);
    EXPECT_EQ(rd16(a + BattleObj_X), c.x);
    EXPECT_EQ(rd16(a + BattleObj_Y), c.y);
    EXPECT_EQ(rd16(a + BattleObj_Vram), c.vram);
    EXPECT_EQ(rd8(a + BattleObj_TileHigh), c.tile_high);
    EXPECT_EQ(rd8(a + BattleObj_Flags) >> BattleObjFlag_Flip & 1, c.flipped ? 1u : 0u);
    EXPECT_EQ(rd32(a + BattleObj_Owner), fighter_slot(b17::kBoss));
    EXPECT_EQ(rd32(a + BattleObj_Link), fighter_slot(3));
  }
  EXPECT_EQ(rd16(battle_obj_slot(p.first_free)), 0);

  for (u32 s = 1; s <= 5; s++) {
    EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), (p.whole_party || s == 3) ? 12 : 1) << s;
  }
  EXPECT_EQ(rd8(b17::kSprites + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1, p.whole_party ? 0u : 1u);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  EXPECT_EQ(rd8(battle_obj_slot(kSlot) + BattleObj_Flags) & 0x96, 0x06);
}

INSTANTIATE_TEST_SUITE_P(Bank1792, ScriptAttacks, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.name); });

// The damage byte holds every ending: while the flow leaves it raised the
// attack stays, having handed over once.
TEST_P(ScriptAttacks, WaitsForTheFlowToClearTheDamageByte) {
  const Play& p = GetParam();
  log.script = p.script;
  clear_after_ = 1000;
  attack(0x0800, fighter_slot(3));
  EXPECT_EQ(play(p.fn, 150), 0);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 12);
  EXPECT_EQ(rd16(Battle_Routine), 0x0010);
  EXPECT_EQ(b17::only("front").size(), p.fn == F_0294C6 ? 1u : 0u) << "in front again only as the strike on one target ends its script";
}

// A state other than the attack and the wait goes through the state
// table's branch at that offset.
TEST_P(ScriptAttacks, OtherStatesGoThroughTheirTable) {
  const Play& p = GetParam();
  const u32 table = p.fn == F_029306   ? PartyStrike_StateTbl
                    : p.fn == F_0294C6 ? TargetStrike_StateTbl
                    : p.fn == F_029C1E ? PartySweep_StateTbl
                                       : TargetStab_StateTbl;
  attack(0x8800).w(BattleObj_State, 8);
  A4 = battle_obj_slot(kSlot);
  const std::string report = okit::fatal_report([&] { p.fn(); });
  char want[16];
  snprintf(want, sizeof want, "%06X", table + 8);
  EXPECT_NE(report.find(want), std::string::npos) << report;
}

}  // namespace
