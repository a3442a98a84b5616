// The enemy-skill objects of the 6 x 7-cell boss, played frame by frame on
// the bank's stage: the skill's targets stand in Battle_EffectTargets (the
// skill double leaves them), the children's wait bytes are cleared when
// the test says, the flow clears the handshake 3 frames after it was
// raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_skill_kit.h"

namespace {

using b17::kSlot;
using Lines = std::vector<std::string>;

constexpr u16 kX = b17::kBossX;

class EnemySkills : public skit1792::SkillBossTest {
 protected:
  void targets(const std::vector<u16>& t) {
    for (u32 k = 0; k < 5; k++) wr16(Battle_EffectTargets + 2 * k, t[k]);
  }
  // The frame Battle_InputRoutine was set to the effect's message (0: never).
  int asked_ = 0;
  void watch_ask(int f) {
    if (!asked_ && rd16(Battle_InputRoutine) == InputRoutine_EffectMessage) asked_ = f;
  }
};

// The skill on the party's targets: the casting frame at 7, the flash at 15
// (sound 0xBC, slot 40, 8 pixels left); a shot over each target from place
// 5 down (sound 0xCB, the body behind); the message with the body in
// front; the close 6 frames after the flow is done. No target: 28 frames
// instead and nothing handed over. Sealed: nothing cast, the close after
// the 29th frame.
TEST_F(EnemySkills, PartySkillByItsTargets) {
  struct Case {
    const char* name;
    std::vector<u16> targets;
    bool sealed;
    int freed;
    Lines sounds, behind, front;
  };
  const std::vector<Case> cases = {
      {"targets", {1, 0, 1, 0, 0}, false, 27, {"1 sound D5", "15 sound BC", "16 sound CB"}, {"16 behind"}, {"17 front"}},
      {"none", {0, 0, 0, 0, 0}, false, 50, {"1 sound D5", "15 sound BC"}, {}, {}},
      {"sealed", {1, 1, 1, 1, 1}, true, 35, {"1 sound D5"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    targets(c.targets);
    seal_owner(c.sealed);
    asked_ = 0;
    attack(0x0800);
    const int freed = play(F_02A74A, 100, [&](int f) {
      watch_ask(f);
      if (f == 7) {
        EXPECT_EQ(rd32(obj(kSlot, BattleObj_Mapping)), SkillBoss_CastPose);
      }
    });
    EXPECT_EQ(freed, c.freed);
    EXPECT_EQ(b17::only("sound"), c.sounds);
    EXPECT_EQ(b17::only("behind"), c.behind);
    EXPECT_EQ(b17::only("front"), c.front);
    EXPECT_EQ(b17::only("draw").back(), std::to_string(c.freed) + " draw 2423E6 6x7");
    EXPECT_EQ(rd32(obj(kSlot, BattleObj_Mapping)), SkillBoss_OpenPose);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    EXPECT_EQ(asked_, c.front.empty() ? 0 : 17);
    if (c.sealed) {
      EXPECT_EQ(rd16(obj(40, BattleObj_Type)), 0);
    } else {
      EXPECT_EQ(rd16(obj(40, BattleObj_Type)), ObjType_Shot684) << "the flash";
      EXPECT_EQ(rd16(obj(40, BattleObj_X)), kX - 8);
      EXPECT_EQ(rd16(obj(40, BattleObj_Vram)), b17::kBossVram + 0x0300);
    }
    if (!c.behind.empty()) {
      EXPECT_EQ(rd16(obj(32, BattleObj_X)), 0x240) << "place 3 first";
      EXPECT_EQ(rd16(obj(33, BattleObj_X)), 0x200);
      EXPECT_EQ(rd16(obj(33, BattleObj_Y)), 0x120);
      EXPECT_EQ(rd16(obj(33, BattleObj_Vram)), b17::kBossVram + 0x0880);
      EXPECT_EQ(rd32(Battle_NextShotScript), SkillBoss_TargetScript);
    } else {
      EXPECT_EQ(rd16(obj(32, BattleObj_Type)), 0);
    }
  }
}

// The spell's children over the party's targets raise Battle_ChildWait;
// the hand-over waits for it (cleared at frame 20), with the body brought
// in front. No target: 28 frames, nothing handed over.
TEST_F(EnemySkills, SpellOnTargetsWaitsForItsChildren) {
  struct Case {
    std::vector<u16> targets;
    int freed;
  };
  for (const Case& c : {Case{{0, 1, 0, 0, 1}, 31}, Case{{0, 0, 0, 0, 0}, 50}}) {
    reset();
    targets(c.targets);
    asked_ = 0;
    attack(0x0800);
    const int freed = play(F_02A814, 100, [&](int f) {
      watch_ask(f);
      if (f == 16) {
        EXPECT_EQ(rd8(Battle_ChildWait), c.freed == 31 ? 1 : 0);
      }
      if (f == 20) wr8(Battle_ChildWait, 0);
    });
    EXPECT_EQ(freed, c.freed);
    if (c.freed == 31) {
      EXPECT_EQ(asked_, 21);
      EXPECT_EQ(b17::only("front"), (Lines{"21 front"}));
      EXPECT_EQ(rd16(obj(32, BattleObj_Type)), ObjType_SkillTarget1016);
      EXPECT_EQ(rd16(obj(32, BattleObj_X)), 0x280) << "place 5 first";
      EXPECT_EQ(rd16(obj(33, BattleObj_X)), 0x220);
      EXPECT_EQ(rd16(obj(33, BattleObj_Y)), 0x110);
    } else {
      EXPECT_EQ(asked_, 0);
      EXPECT_EQ(rd16(obj(32, BattleObj_Type)), 0);
    }
    EXPECT_TRUE(b17::only("behind").empty());
  }
}

// The skills over the enemies: the glow children of the enemy-side skill
// (type 688) are set up without the link, every-enemy children count
// Battle_AttackPhase down by 10 each with target 0x00FF, the one-enemy
// child stands over the picked enemy with its slot as the target. The
// skill is worked out only once the wait is over, then handed to the flow.
TEST_F(EnemySkills, EnemySideSkillsChildrenAndTarget) {
  struct Case {
    m68k_func* fn;
    u16 type;
    std::vector<u32> over;  // enemy slots the children stand over
    u8 phase;
    u16 target;
    const char* sound;
  };
  for (const Case& c : {Case{F_02A660, ObjType_Shot688, {6, 7, 9}, 0, 0, "16 sound DC"},
                        Case{F_02A91A, ObjType_RedGlowChild, {6, 7, 9}, 0xE2, 0x00FF, nullptr},
                        Case{F_02AAEE, ObjType_RedGlowChild, {8}, 0xF6, 8, nullptr}}) {
    reset();
    for (u32 s : {7u, 8u, 9u}) bkit::enemy_fighter(s).x((u16)(0x100 + 0x10 * s));
    if (c.fn != F_02AAEE) bkit::Fighter(8).cls(0);
    okit::Obj(41).l(BattleObj_Link, 0x00ABCDEF);
    wr16(Battle_Target, 0);
    asked_ = 0;
    attack(0x0800);
    u8 phase16 = 0;
    const int freed = play(c.fn, 100, [&](int f) {
      watch_ask(f);
      if (f == 16) phase16 = rd8(Battle_AttackPhase);
      if (f == 16 && c.fn == F_02A660) wr8(Battle_ChildWait, 0xFF);
      if (f == 19) wr8(Battle_ChildWait, 0), wr8(Battle_AttackPhase, 0);
    });
    SCOPED_TRACE(c.type);
    EXPECT_EQ(phase16, c.phase);
    EXPECT_EQ(rd16(Battle_Target), c.target);
    for (u32 k = 0; k < c.over.size(); k++) {
      const u32 s = 41 + k;  // after the flash
      EXPECT_EQ(rd16(obj(s, BattleObj_Type)), c.type) << s;
      EXPECT_EQ(rd16(obj(s, BattleObj_X)), rd16(fighter_slot(c.over[k]) + Fighter_X)) << s;
      EXPECT_EQ(rd16(obj(s, BattleObj_Vram)), b17::kBossVram + 0x0880) << s;
    }
    EXPECT_EQ(rd16(obj(41 + (u32)c.over.size(), BattleObj_Type)), 0);
    if (c.fn == F_02A660) {
      EXPECT_EQ(rd32(obj(41, BattleObj_Link)), 0x00ABCDEFu) << "not copied";
      EXPECT_EQ(rd32(obj(41, BattleObj_Owner)), fighter_slot(6));
      EXPECT_EQ(rd16(obj(41, BattleObj_Y)), 0xD8);
      EXPECT_EQ(rd8(obj(41, BattleObj_TileHigh)), 0x40);
      EXPECT_EQ(rd32(Battle_NextShotScript), SkillBoss_EnemySideScript);
    } else {
      EXPECT_EQ(rd32(obj(41, BattleObj_Link)), fighter_slot(2)) << "F_024A20's set-up";
    }
    if (c.sound) {
      EXPECT_EQ(b17::only("sound").back(), c.sound);
    }
    EXPECT_EQ(b17::only("owner skill"), (Lines{"20 owner skill"}));
    EXPECT_EQ(asked_, 20);
    EXPECT_EQ(freed, 30);
  }
}

// The show variant: its flash (sound 0xBD), a shot over each enemy in use
// (sound 0xCC), then target 0xFFFF and the results shown through F_002D0E
// with the owner in A4 every frame while Battle_ResultPhase is set; A4 is
// the object again after each call and A1 the owner.
TEST_F(EnemySkills, ShowVariantShowsResultsForTheOwner) {
  bkit::enemy_fighter(8).x(0x180);
  attack(0x0800);
  std::vector<u32> a1_after;
  const int freed = play(F_02A4EC, 100, [&](int f) {
    if (f >= 18 && f <= 20) a1_after.push_back(A1);
  });
  EXPECT_EQ(b17::only("sound"), (Lines{"1 sound D5", "15 sound BD", "16 sound CC"}));
  EXPECT_EQ(rd16(obj(41, BattleObj_Type)), ObjType_Shot684);
  EXPECT_EQ(rd16(obj(41, BattleObj_X)), kX);
  EXPECT_EQ(rd16(obj(42, BattleObj_X)), 0x180);
  EXPECT_EQ(rd16(obj(42, BattleObj_Vram)), b17::kBossVram + 0x0940);
  EXPECT_EQ(rd32(Battle_NextShotScript), Caster_EffectChildScript);
  EXPECT_EQ(rd16(Battle_Target), 0xFFFF);
  const std::string owner = "results " + [] {
    char b[8];
    snprintf(b, sizeof b, "%06X", fighter_slot(6));
    return std::string(b);
  }();
  EXPECT_EQ(b17::only("results"), (Lines{"18 " + owner, "19 " + owner, "20 " + owner}));
  EXPECT_EQ(a1_after, (std::vector<u32>(3, fighter_slot(6))));
  EXPECT_EQ(freed, 27);
}

// The sleep spell: flash from slot 52 with the body behind; 11 frames
// later the spell with Battle_AttackPhase 0xFF, made even when the phase
// was cleared before (here it is held at 0 by another object); then the
// targets asleep and the message. Sealed: nothing cast, asleep or asked.
TEST_F(EnemySkills, SleepSpellPutsTheTargetsToSleep) {
  struct Case {
    bool sealed, phase_held_clear;
    int asked, freed;
  };
  for (const Case& c : {Case{false, false, 32, 42}, Case{false, true, 28, 38}, Case{true, false, 0, 35}}) {
    reset();
    targets({0, 1, 0, 0, 1});
    seal_owner(c.sealed);
    asked_ = 0;
    attack(0x0800);
    int spell_at = 0;
    const int freed = play(F_02ACD6, 100, [&](int f) {
      watch_ask(f);
      if (!spell_at && rd16(obj(40, BattleObj_Type)) == ObjType_SleepSpell1880) spell_at = f;
      if (c.phase_held_clear || f == 30) wr8(Battle_AttackPhase, 0);
    });
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(freed, c.freed);
    EXPECT_EQ(asked_, c.asked);
    for (u32 s = 0; s < 5; s++) {
      EXPECT_EQ(rd8(CharStats + Stats_Size * s + Stats_Status) >> 3 & 1, !c.sealed && (s == 1 || s == 4)) << s;
    }
    if (c.sealed) {
      EXPECT_EQ(spell_at, 0);
      EXPECT_EQ(rd16(obj(52, BattleObj_Type)), 0);
      continue;
    }
    EXPECT_EQ(spell_at, 26);
    EXPECT_EQ(b17::only("behind"), (Lines{"15 behind"}));
    EXPECT_TRUE(b17::only("front").empty());
    EXPECT_EQ(rd16(obj(52, BattleObj_Type)), ObjType_Shot684);
    EXPECT_EQ(rd16(obj(52, BattleObj_X)), kX - 8);
    EXPECT_EQ(rd16(obj(40, BattleObj_Y)), 0x118);
    EXPECT_EQ(rd16(obj(40, BattleObj_Vram)), b17::kBossVram + 0x0880);
  }
}

// The calls of the party-target skill and the shared casting pose push the
// cartridge's return addresses.
TEST_F(EnemySkills, CallsPushTheirReturnAddresses) {
  using skit1792::Entered;
  targets({1, 0, 0, 0, 0});
  skit1792::note_entries<0x026FD8>();
  skit1792::note_entries<0x026FFE>();
  skit1792::note_entries<0x02B210>();
  skit1792::note_entries<0x27DD28>();
  skit1792::note_entries<0x024A20>();
  skit1792::note_entries<0x025474>();
  skit1792::note_entries<0x005E80>();
  skit1792::note_entries<0x025232>();
  attack(0x0800);
  EXPECT_EQ(play(F_02A74A, 100), 27);
  skit1792::restore_entries();
  EXPECT_EQ(skit1792::entered,
            (std::vector<Entered>{{0x026FD8, 0x02A754}, {0x026FFE, 0x02A758}, {0x02B210, 0x02A762},
                                  {0x27DD28, 0x02AB74}, {0x024A20, 0x02AB7E}, {0x025474, 0x02A79C},
                                  {0x005E80, 0x02A7A2}, {0x27DD28, 0x02A7C6}, {0x024A20, 0x02A7D0},
                                  {0x025232, 0x02A8FA}}));
}

// A state the routine does not have goes through its state table.
TEST_F(EnemySkills, OtherStatesGoThroughTheirTable) {
  struct Case {
    m68k_func* fn;
    u32 table;
  };
  for (const Case& c : {Case{F_02A74A, SkillBoss_TargetsStateTbl}, Case{F_02A4EC, SkillBoss_ShowStateTbl},
                        Case{F_02A660, SkillBoss_EnemySideStateTbl}, Case{F_02A814, SkillBoss_SpellTargetsStateTbl},
                        Case{F_02A91A, SkillBoss_EveryEnemyStateTbl}, Case{F_02AAEE, SkillBoss_OneEnemyStateTbl},
                        Case{F_02ACD6, SkillBoss_SleepStateTbl}}) {
    reset();
    attack(0x8800).w(BattleObj_State, 20);
    A4 = battle_obj_slot(kSlot);
    const std::string report = okit::fatal_report([&] { c.fn(); });
    char want[16];
    snprintf(want, sizeof want, "%06X", c.table + 20);
    EXPECT_NE(report.find(want), std::string::npos) << report;
  }
}

}  // namespace
