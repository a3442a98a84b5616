// The four strikes of the 6 x 7-cell boss, played frame by frame on the
// bank's stage: the children are not run, the test stands in for them by
// ending the wait each strike makes (the attack's phase back at 0, or
// Battle_ChildWait at 3) after frame 30.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

u32 erase_half() { return b17::note("erase half"), RTS(); }

constexpr u16 kX = b17::kBossX, kV = b17::kBossVram;
constexpr int kWaitEnds = 30;  // the last frame the strike child holds the wait

enum class Hand { None, Party, Target };

struct Strike {
  const char* name;
  m68k_func* fn;
  u32 state_tbl;
  bool raises_phase;  // waits on Battle_AttackPhase (else Battle_ChildWait = 3)
  u16 child_type;
  u16 child_y, child_vram;
  u32 child_field, child_value;  // the script or mapping it gets
  Hand hand;
  std::vector<std::string> log;
  int freed;
};

const Strike kStrikes[] = {
    {"Party",
     F_02AF18,
     SkillStrike_PartyStateTbl,
     true,
     ObjType_Cast968,
     0x0110,
     kV + 0x06C0,
     0,
     0,
     Hand::Party,
     {"1 erase half", "1 sound D5", "15 behind", "15 sound BB", "42 draw 2423E6 6x7"},
     42},
    {"Closing",
     F_02AE8E,
     SkillStrike_CloseStateTbl,
     true,
     ObjType_Strike1872,
     0x0118,
     kV + 0x06C0,
     BattleObj_Script,
     Felling_TechScript,
     Hand::None,
     {"1 erase half", "1 sound D5", "15 behind", "15 sound BB", "37 draw 2423E6 6x7"},
     37},
    {"TargetA",
     F_02B006,
     SkillStrike_TargetAStateTbl,
     false,
     ObjType_Cast908,
     0x0118,
     kV,
     BattleObj_Mapping,
     SkillStrike_TargetAMapping,
     Hand::Target,
     {"1 erase half", "1 sound D5", "15 behind", "15 sound BB", "32 front", "42 draw 2423E6 6x7"},
     42},
    {"TargetB",
     F_02B08E,
     SkillStrike_TargetBStateTbl,
     false,
     ObjType_Cast948,
     0x0118,
     kV,
     BattleObj_Mapping,
     SkillStrike_TargetBMapping,
     Hand::Target,
     {"1 erase half", "1 sound D5", "15 behind", "15 sound BB", "32 front", "42 draw 2423E6 6x7"},
     42},
};

class SkillStrikes : public b17::Bank1792Test, public ::testing::WithParamInterface<Strike> {
 protected:
  void SetUp() override {
    b17::Bank1792Test::SetUp();
    m68k_set_double(0x02B210, &erase_half);
    for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n) + PaletteObj_Routine, 0);
  }
  // The strike child's side of the wait: held until `until`, then ended.
  void world(const Strike& s, int f, int until = kWaitEnds) {
    if (f != until) return;
    if (s.raises_phase)
      wr8(Battle_AttackPhase, 0);
    else
      wr8(Battle_ChildWait, 3);
  }
  okit::Obj start() { return attack(0x0800, fighter_slot(3)); }
  u32 slot(u32 n) { return battle_obj_slot(n); }
};

// A whole play: the poses, the cast flash and the strike child with their
// places, who gets routine 12 (all five places, the target alone, or
// nobody), the palette object of the party strike ended when the wait
// ends, and the end that draws the body again.
TEST_P(SkillStrikes, PlaysToItsEnd) {
  const Strike& s = GetParam();
  start();
  std::vector<u32> poses;
  std::vector<u8> phase_at_set_up;
  const int freed = play(s.fn, 100, [&](int f) {
    if (f == 1) phase_at_set_up.push_back(rd8(Battle_AttackPhase));
    world(s, f);
    const u32 m = rd32(slot(kSlot) + BattleObj_Mapping);
    if (poses.empty() || poses.back() != m) poses.push_back(m);
  });
  EXPECT_EQ(log.lines, s.log);
  EXPECT_EQ(freed, s.freed);
  EXPECT_EQ(poses, (std::vector<u32>{SkillBoss_OpenPose, SkillBoss_CastPose, SkillBoss_OpenPose}));
  EXPECT_EQ(phase_at_set_up, std::vector<u8>{(u8)(s.raises_phase ? 0xFF : 0)});

  EXPECT_EQ(rd16(slot(52)), ObjType_Shot684) << "the cast flash";
  EXPECT_EQ(rd16(slot(52) + BattleObj_X), kX - 8);
  EXPECT_EQ(rd16(slot(52) + BattleObj_Vram), kV + 0x0300);
  EXPECT_EQ(rd32(Battle_NextShotScript), RedLine_ShotScript);

  EXPECT_EQ(rd16(slot(40)), s.child_type) << "the strike child";
  EXPECT_EQ(rd16(slot(40) + BattleObj_X), kX);
  EXPECT_EQ(rd16(slot(40) + BattleObj_Y), s.child_y);
  EXPECT_EQ(rd16(slot(40) + BattleObj_Vram), s.child_vram);
  EXPECT_EQ(rd32(slot(40) + BattleObj_Link), fighter_slot(3));
  if (s.child_field != 0) {
    EXPECT_EQ(rd32(slot(40) + s.child_field), s.child_value);
  }
  EXPECT_EQ(rd16(slot(41)), 0) << "one child only";

  for (u32 p = 1; p <= 5; p++) {
    const bool handed = s.hand == Hand::Party || (s.hand == Hand::Target && p == 3);
    EXPECT_EQ(rd16(fighter_slot(p) + Fighter_Routine), handed ? 12 : 1) << p;
  }
  if (s.fn == F_02AF18) {
    EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Routine), 0) << "ended with the wait";
    EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Line), 0x0040);
    EXPECT_EQ(rd32(slot(kSlot) + SkillStrike_PaletteObj), palette_obj_slot(0));
  }
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// A sealed boss makes nothing: the casting pose runs to its 29th frame,
// then the closing; no flash, no child, no hand-over, and the attack's
// phase stays as the set-up left it.
TEST_P(SkillStrikes, SealedBossOnlyCloses) {
  const Strike& s = GetParam();
  wr8(Battle_EnemyStats + Stats_Status, (u8)(Status_Sealed | Status_Poisoned));
  start();
  const int freed = play(s.fn, 100);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"1 erase half", "1 sound D5", "35 draw 2423E6 6x7"}));
  EXPECT_EQ(freed, 35);
  for (u32 n = 32; n < 64; n++) EXPECT_EQ(rd16(slot(n)), 0) << n;
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  for (u32 p = 1; p <= 5; p++) EXPECT_EQ(rd16(fighter_slot(p) + Fighter_Routine), 1) << p;
  EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Routine), 0);
  EXPECT_EQ(rd8(Battle_AttackPhase), s.raises_phase ? 0xFF : 0);
}

// The wait is tested from the first frame of state 4: ended by someone
// else before the 11th, the strike makes no child. The party strike has
// made no palette object then and frees nothing: its + 8, which held
// another palette object's address before the strike was made, is not
// written through.
TEST_P(SkillStrikes, WaitEndedBeforeTheChildMakesNone) {
  const Strike& s = GetParam();
  const u32 other = palette_obj_slot(3);
  wr16(other + PaletteObj_Routine, 5);
  start().l(BattleObj_Script, other);
  const int freed = play(s.fn, 100, [&](int f) { world(s, f, 1); });
  EXPECT_NE(freed, 0);
  EXPECT_EQ(rd16(slot(40)), 0) << "no strike child";
  EXPECT_EQ(rd16(slot(52)), ObjType_Shot684) << "the flash came before";
  EXPECT_EQ(rd16(other + PaletteObj_Routine), 5) << "another object's palette object";
  EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Routine), 0);
  EXPECT_EQ(freed, s.hand == Hand::None ? 22 : 27);
}

// The counter of state 4 runs on after the child: a wait that lasts 256
// frames more makes a second child, and the party strike a second palette
// object that takes the first's place in + 8; only that one is ended, the
// first is left running.
TEST_P(SkillStrikes, LongWaitMakesASecondChild) {
  const Strike& s = GetParam();
  start();
  std::vector<int> made;  // the frames a child was made in
  size_t children = 0;
  const int freed = play(s.fn, 400, [&](int f) {
    size_t now = 0;
    for (u32 n = 40; n < 44; n++) now += rd16(slot(n)) == s.child_type;
    if (now != children) made.push_back(f);
    children = now;
    world(s, f, 290);
  });
  EXPECT_NE(freed, 0);
  EXPECT_EQ(made, (std::vector<int>{26, 26 + 256}));
  EXPECT_EQ(rd16(slot(42)), 0);
  if (s.fn == F_02AF18) {
    EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Routine), 9) << "the first, left";
    EXPECT_EQ(rd16(palette_obj_slot(1) + PaletteObj_Routine), 0) << "the second, ended";
    EXPECT_EQ(rd32(slot(kSlot) + SkillStrike_PaletteObj), palette_obj_slot(1));
  }
}

// A state the routine does not have goes through its state table.
TEST_P(SkillStrikes, OtherStatesGoThroughTheirTable) {
  const Strike& s = GetParam();
  attack(0x8800).w(BattleObj_State, 16);
  A4 = slot(kSlot);
  const std::string report = okit::fatal_report([&] { s.fn(); });
  char want[16];
  snprintf(want, sizeof want, "%06X", s.state_tbl + 16);
  EXPECT_NE(report.find(want), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Bank1792, SkillStrikes, ::testing::ValuesIn(kStrikes),
                         [](const auto& info) { return std::string(info.param.name); });

class SkillStrikeWaits : public SkillStrikes {};

// With every palette object in use the party strike writes none (of the
// spare record after the table only the flag byte the allocator clears
// changes), keeps 0 in + 8, and ends nothing when the wait ends; the
// attack still runs to its end.
TEST_F(SkillStrikeWaits, PartyStrikeWithThePaletteTableFull) {
  for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n) + PaletteObj_Routine, 0x20);
  std::vector<u8> spare(PaletteObj_Size);
  for (u32 i = 0; i < PaletteObj_Size; i++) wr8(Battle_PaletteObjSpare + i, spare[i] = (u8)(0xA0 + i));
  start();
  const int freed = play(F_02AF18, 100, [&](int f) { world(kStrikes[0], f); });
  EXPECT_EQ(freed, 42);
  spare[PaletteObj_Flags] = 0;
  for (u32 i = 0; i < PaletteObj_Size; i++) EXPECT_EQ(rd8(Battle_PaletteObjSpare + i), spare[i]) << i;
  for (u32 n = 0; n < PaletteObj_Count; n++) EXPECT_EQ(rd16(palette_obj_slot(n) + PaletteObj_Routine), 0x20) << n;
  EXPECT_EQ(rd32(slot(kSlot) + SkillStrike_PaletteObj), 0u);
}

// The party strike hands over once every member's reaction has run out;
// an empty place whose countdown was left behind does not hold it.
TEST_F(SkillStrikeWaits, PartyHandOverWaitsForTheMembers) {
  bkit::Fighter(5).cls(0);
  start();
  int handed = 0;
  play(F_02AF18, 100, [&](int f) {
    world(kStrikes[0], f);
    if (f == kWaitEnds + 1) {
      wr16(fighter_slot(2) + Fighter_Timer, 4);
      wr16(fighter_slot(5) + Fighter_Timer, 40);  // left behind
    }
    if (!handed && rd8(Battle_DamageFlags) != 0) handed = f;
  });
  EXPECT_EQ(handed, kWaitEnds + 6) << "member 2's four frames counted down";
  EXPECT_EQ(rd16(fighter_slot(5) + Fighter_Routine), 12) << "written to the empty place too";
}

// The target strikes hand over once the linked fighter's reaction has run
// out, bringing the body in front in that frame; a linked place that is
// empty does not hold them.
TEST_F(SkillStrikeWaits, TargetHandOverWaitsForTheTarget) {
  struct Case {
    m68k_func* fn;
    bool empty;
    int front;
  };
  for (const Case& c : {Case{F_02B006, false, 36}, Case{F_02B08E, false, 36}, Case{F_02B006, true, 32}}) {
    SCOPED_TRACE(c.empty ? "empty place" : "member");
    reset();
    if (c.empty) bkit::Fighter(3).cls(0);
    start();
    play(c.fn, 100, [&](int f) {
      world(kStrikes[2], f);
      if (f == kWaitEnds + 1) wr16(fighter_slot(3) + Fighter_Timer, c.empty ? 40 : 4);
    });
    EXPECT_EQ(b17::only("front"), std::vector<std::string>{std::to_string(c.front) + " front"});
    EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 12);
    EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 1);
  }
}

// The closing strike's state 8 is its state 4's code: it neither makes a
// second child nor fails.
TEST_F(SkillStrikeWaits, ClosingStrikeRunsStateEightAsFour) {
  attack(0x8800).w(BattleObj_State, 8).timer(10);
  wr8(Battle_AttackPhase, 0xFF);
  A4 = slot(kSlot);
  kit::call_routine(F_02AE8E);
  EXPECT_EQ(rd16(slot(40)), ObjType_Strike1872);
  wr8(Battle_AttackPhase, 0);
  kit::call_routine(F_02AE8E);
  EXPECT_EQ(rd16(slot(kSlot) + BattleObj_State), 12);
  EXPECT_EQ(rd16(slot(41)), 0);
}

}  // namespace
