// The sign attacks and the sleep attack of the 10 x 10-cell boss, played
// frame by frame on the bank's stage: member 2 is down and place 5 empty;
// the children the attacks wait for end on frames the test chooses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

constexpr u16 kX = b17::kBossX;

bool hidden() { return rd8(battle_obj_slot(kSlot) + BattleObj_Flags) >> BattleObjFlag_Hidden & 1; }
void end_anim(u32 slot) {
  wr8(battle_obj_slot(slot) + BattleObj_Flags,
      (u8)(rd8(battle_obj_slot(slot) + BattleObj_Flags) | 1u << BattleObjFlag_AnimEnded));
}

class SignAttacks : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    b17::Bank1792Test::SetUp();
    cart.words(BattleObj_PartyXTbl, {0x100, 0x120, 0x140, 0x160, 0x180});
    cart.words(SkillAttack_TargetXTbl, {0x200, 0x220, 0x240, 0x260, 0x280});
    wr8(CharStats + Stats_Size * 1 + Stats_Status, Status_Down);
    bkit::Fighter(5).cls(0);
    wr8(b17::kSprites + AnimSlot_Flags, 1u << AnimSlotFlag_Hold);
  }
  // Members 1-4 down, place 5 empty.
  void all_down() {
    for (u32 s = 0; s < 4; s++) wr8(CharStats + Stats_Size * s + Stats_Status, Status_Down);
    bkit::Fighter(5).cls(0);
  }
};

// The blink: the sign shows its first two frames, then toggles every
// second frame; the seventh toggle (the fifteenth frame) hides it and
// starts state 4, where the offset of the blink is undone.
TEST_F(SignAttacks, BlinksSevenTimesThenMovesBack) {
  struct Case {
    m68k_func* fn;
    int dx, dy;
  };
  for (const Case& c : {Case{F_0297D0, 0, 0}, Case{F_029910, -48, -8}, Case{F_0299BE, 24, -56},
                        Case{F_029A76, -40, -56}, Case{F_02964E, 48, -8}}) {
    reset();
    attack(0x0800, fighter_slot(3));
    std::string seen;
    std::vector<u16> places;
    play(c.fn, 16, [&](int f) {
      seen += hidden() ? 'h' : 's';
      if (f == 1 || f == 16) places.push_back(rd16(battle_obj_slot(kSlot) + BattleObj_X));
      if (f == 1 || f == 16) places.push_back(rd16(battle_obj_slot(kSlot) + BattleObj_Y));
      if (f == 15) {
        EXPECT_EQ(rd16(battle_obj_slot(kSlot) + BattleObj_State), 4);
      }
    });
    EXPECT_EQ(seen.substr(0, 15), "sshhsshhsshhssh");
    EXPECT_EQ(places, (std::vector<u16>{(u16)(kX + c.dx), (u16)(0xD8 + c.dy), kX, 0xD8}));
    EXPECT_EQ(b17::only("sound").front(), "1 sound CD");
  }
}

// The two waves: a type-788 child over each member standing (Y 0x80), four
// frames later a second (Y 0xD0) with those members struck for 0x22
// frames and the other places' countdowns cleared; the state waits for the
// last child of the first wave, then the party result wait.
TEST_F(SignAttacks, TwoWavesStrikeTheMembersStanding) {
  attack(0x0800, fighter_slot(3));
  std::vector<std::vector<u16>> at_strike;
  const int freed = play(F_029910, 200, [&](int f) {
    if (f == 32) wr16(fighter_slot(2) + Fighter_Timer, 9);
    if (f == 33)
      for (u32 s = 1; s <= 5; s++)
        at_strike.push_back({rd16(fighter_slot(s) + Fighter_Routine), rd16(fighter_slot(s) + Fighter_Timer)});
    if (f == 40) end_anim(34);
  });
  EXPECT_EQ(b17::only("sound"), (std::vector<std::string>{"1 sound CD", "16 sound BB", "29 sound CE"}));
  EXPECT_EQ(b17::only("behind"), (std::vector<std::string>{"29 behind"}));
  EXPECT_EQ(b17::only("front"), (std::vector<std::string>{"41 front"}));
  EXPECT_EQ(at_strike, (std::vector<std::vector<u16>>{{5, 0x22}, {1, 0}, {5, 0x22}, {5, 0x22}, {1, 0}}));
  EXPECT_EQ(rd16(battle_obj_slot(52) + BattleObj_X), kX - 40) << "the burst";
  const u16 xs[] = {0x100, 0x140, 0x160};
  for (u32 k = 0; k < 3; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rd16(battle_obj_slot(32 + k)), ObjType_PhaseChild);
    EXPECT_EQ(rd16(battle_obj_slot(32 + k) + BattleObj_X), xs[k]);
    EXPECT_EQ(rd16(battle_obj_slot(32 + k) + BattleObj_Y), 0x80);
    EXPECT_EQ(rd32(battle_obj_slot(32 + k) + BattleObj_Script), PartyWaves_FirstScript);
    EXPECT_EQ(rd16(battle_obj_slot(32 + k) + BattleObj_Vram), b17::kBossVram + 0x0440);
    EXPECT_EQ(rd16(battle_obj_slot(40 + k)), ObjType_PhaseChild);
    EXPECT_EQ(rd16(battle_obj_slot(40 + k) + BattleObj_Y), 0xD0);
    EXPECT_EQ(rd32(battle_obj_slot(40 + k) + BattleObj_Script), PartyWaves_SecondScript);
  }
  EXPECT_GT(freed, 41);
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// The party states with no member standing: no first-wave child to wait
// for (a stale + 8 naming an object that never ends is not read), no shot
// for a follower to follow (none is made); both attacks still end.
TEST_F(SignAttacks, PartyStatesEndWithNoMemberStanding) {
  for (m68k_func* fn : {F_029910, F_0299BE}) {
    SCOPED_TRACE(fn == F_029910 ? "waves" : "volley");
    reset();
    all_down();
    okit::Obj(60).type(0x8100).flags(0);  // never ends
    attack(0x0800, fighter_slot(3)).l(BattleObj_Script, battle_obj_slot(60));
    EXPECT_NE(play(fn, 200), 0);
    for (u32 s = 33; s < 60; s++) {
      if (s == 52 && fn == F_029910) continue;  // the burst
      EXPECT_EQ(rd16(battle_obj_slot(s)), 0) << s;
    }
    for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  }
}

// The sign with a partner strikes nobody; the result wait starts the
// frame after the partner brought the attack phase back to 0.
TEST_F(SignAttacks, PartnerHoldsTheResultWait) {
  attack(0x0800, fighter_slot(3));
  int handed = 0;
  const int freed = play(F_0297D0, 200, [&](int f) {
    wr8(Battle_AttackPhase, f < 30 ? 1 : 0);
    if (!handed && rd8(Battle_DamageFlags)) handed = f;
  });
  EXPECT_EQ(rd16(battle_obj_slot(50)), ObjType_SignPartner);
  EXPECT_EQ(rd16(battle_obj_slot(50) + BattleObj_Vram), b17::kBossVram + 0x0440);
  const int dx[] = {-40, 40, -32, 32}, dy[] = {0, 0, -48, -48};
  for (u32 k = 0; k < 4; k++) {
    EXPECT_EQ(rd16(battle_obj_slot(52 + k)), ObjType_Shot684);
    EXPECT_EQ(rd16(battle_obj_slot(52 + k) + BattleObj_X), (u16)(kX + dx[k]));
    EXPECT_EQ(rd16(battle_obj_slot(52 + k) + BattleObj_Y), (u16)(0xD8 + dy[k]));
  }
  EXPECT_EQ(handed, 32) << "state 8 from frame 31";
  EXPECT_NE(freed, 0);
  for (u32 s = 1; s <= 4; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), 0) << s;
}

// The sign on one target: struck at the 26th frame of state 4 with the hit
// kept in + 8; the target result wait once that hit has ended.
TEST_F(SignAttacks, TargetWaitsForItsHit) {
  attack(0x0800, fighter_slot(3));
  std::vector<u16> at41;
  const int freed = play(F_029A76, 200, [&](int f) {
    if (f == 41) at41 = {rd16(fighter_slot(3) + Fighter_Routine), rd16(fighter_slot(3) + Fighter_Timer)};
    if (f == 55) end_anim(44);
  });
  EXPECT_EQ(b17::only("sound"), (std::vector<std::string>{"1 sound CD", "16 sound BB", "41 sound BE"}));
  EXPECT_EQ(at41, (std::vector<u16>{5, 14}));
  EXPECT_EQ(rd16(battle_obj_slot(48)), ObjType_BodyEffect832);
  EXPECT_EQ(rd32(battle_obj_slot(48) + BattleObj_Script), SignTarget_StrikeScript);
  EXPECT_EQ(rd16(battle_obj_slot(44) + BattleObj_Y), 0xD8 + 48);
  EXPECT_EQ(rd8(battle_obj_slot(44) + BattleObj_Flags) >> BattleObjFlag_Priority & 1, 1);
  EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Script), battle_obj_slot(44));
  EXPECT_EQ(rd32(Battle_NextShotScript), Emitter_ThirdScript);
  EXPECT_GT(freed, 56);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 12);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 1);
}

// The sleep attack: effects over the targets from place 5 down, + 8 the one
// over the lowest place; once it has ended exactly the targets fall asleep
// and the flow's message routine is asked for; the end waits for the
// handshake. With no target 15 frames pass and nothing is waited for (a
// stale + 8 naming an object that never ends is not read).
TEST_F(SignAttacks, SleepPutsExactlyTheTargetsToSleep) {
  struct Case {
    std::vector<u16> targets;
    int last_child_ends;
  };
  for (const Case& c : {Case{{1, 0, 1, 0, 0}, 30}, Case{{0, 0, 0, 0, 0}, 0}}) {
    reset();
    for (u32 s = 0; s < 5; s++) wr8(CharStats + Stats_Size * s + Stats_Status, 0);
    for (u32 k = 0; k < 5; k++) wr16(Battle_EffectTargets + 2 * k, c.targets[k]);
    okit::Obj(60).type(0x8100).flags(0);  // never ends
    attack(0x0800, fighter_slot(3)).l(BattleObj_Script, battle_obj_slot(60));
    int asked = 0;
    const int freed = play(F_02964E, 200, [&](int f) {
      wr8(Battle_ChildWait, f < 20 ? 0xFF : 0);
      if (c.last_child_ends && f == c.last_child_ends) end_anim(33);
      if (!asked && rd16(Battle_InputRoutine) == InputRoutine_EffectMessage) asked = f;
    });
    const bool any = c.last_child_ends != 0;
    SCOPED_TRACE(any ? "targets" : "none");
    EXPECT_EQ(b17::only("owner skill"), (std::vector<std::string>{"21 owner skill"}));
    EXPECT_EQ(asked, any ? 31 : 37);
    EXPECT_EQ(freed, asked + 4);
    for (u32 s = 0; s < 5; s++) EXPECT_EQ(rd8(CharStats + Stats_Size * s + Stats_Status) >> 3 & 1, c.targets[s] ? 1 : 0) << s;
    if (any) {
      EXPECT_EQ(rd16(battle_obj_slot(32) + BattleObj_X), 0x240) << "place 3 first";
      EXPECT_EQ(rd16(battle_obj_slot(33) + BattleObj_X), 0x200);
      EXPECT_EQ(rd16(battle_obj_slot(33) + BattleObj_Y), 0x118);
      EXPECT_EQ(b17::only("sound").back(), "21 sound CB");
    } else {
      EXPECT_EQ(rd16(battle_obj_slot(32)), 0);
    }
    EXPECT_EQ(rd16(battle_obj_slot(52) + BattleObj_X), kX + 40) << "the burst";
  }
}

// A state the routine does not have goes through its state table.
TEST_F(SignAttacks, OtherStatesGoThroughTheirTable) {
  struct Case {
    m68k_func* fn;
    u32 table;
    u16 state;
  };
  for (const Case& c : {Case{F_0297D0, SignPartner_StateTbl, 12}, Case{F_029910, SignWaves_StateTbl, 16},
                        Case{F_0299BE, SignVolley_StateTbl, 16}, Case{F_029A76, SignTarget_StateTbl, 12},
                        Case{F_02964E, SignSleep_StateTbl, 16}}) {
    reset();
    attack(0x8800).w(BattleObj_State, c.state);
    A4 = battle_obj_slot(kSlot);
    const std::string report = okit::fatal_report([&] { c.fn(); });
    char want[16];
    snprintf(want, sizeof want, "%06X", c.table + c.state);
    EXPECT_NE(report.find(want), std::string::npos) << report;
  }
}

}  // namespace
