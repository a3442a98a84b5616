// The micro-missile attack: the attack object played to its end against an
// engine that clears the result byte, the launcher's missiles with
// scripted draws, the missile's fall, burst and strike, and the party wait
// that an empty place does not hold.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;
using b17::only;
using okit::Obj;

constexpr u16 kAttackType = 1800;

class MicroMissile : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    Bank1792Test::SetUp();
    for (u32 i = 0; i < 8; i++) {
      cart.l(MicroMissl_TargetTbl + 4 * i, fighter_slot(1 + (i * 3) % 5));
      cart.w(MicroMissl_StartXTbl + 2 * i, (u16)(0x0100 + 0x10 * i));
    }
    bkit::Draws::install();
  }
  static u16 slot_word(u32 n, u32 off) { return rd16(battle_obj_slot(n) + off); }
};

// The whole attack: its animation with the once-only sound, the effects,
// the launcher, the two waits on the partners, the party's hand-over and
// the four end frames that draw the body again.
TEST_F(MicroMissile, AttackPlaysToItsEnd) {
  log.script = {0, 1, 2, 3, 3};
  attack(kAttackType);
  int freed = play(F_0272C6, 60, [](int f) {
    if (f == 15) wr8(Battle_AttackPhase, 4);
    if (f == 18) wr8(Battle_ChildWait, 8);
  });
  EXPECT_EQ(freed, 28);
  const std::vector<std::string> want = {
      "1 erase pieces", "1 sound D6", "4 sound CF",        "16 behind",
      "19 front",       "28 draw 20BDB6 10x10"};
  std::vector<std::string> got;
  for (const std::string& l : log.lines)
    if (l.find("flinch") == std::string::npos) got.push_back(l);
  EXPECT_EQ(got, want);
  // The effects and the launcher, in their slots.
  EXPECT_EQ(slot_word(32, 0), ObjType_RepeatSound2284);
  EXPECT_EQ(rd8(battle_obj_slot(32) + RepeatSound_Id), 0xD0);
  EXPECT_EQ(rd8(battle_obj_slot(32) + RepeatSound_Count), 4);
  EXPECT_EQ(rd8(battle_obj_slot(32) + RepeatSound_Interval), 4);
  const s16 dx[] = {-32, 16, -24, 8};
  for (u32 i = 0; i < 4; i++) {
    u32 c = battle_obj_slot(40 + i);
    EXPECT_EQ(rd16(c), ObjType_Bank800Effect928) << i;
    EXPECT_EQ(rd16(c + BattleObj_X), (u16)(b17::kBossX + dx[i])) << i;
    EXPECT_EQ(rd16(c + BattleObj_Y), 0xD8 - 81) << i;
    EXPECT_EQ(rd16(c + BattleObj_Vram), b17::kBossVram + 0x0660) << i;
    EXPECT_EQ(rd32(c + BattleObj_Script), MicroMissl_EffectScript) << i;
    EXPECT_EQ(rd32(c + BattleObj_AuxTable), MicroMissl_EffectAux) << i;
  }
  EXPECT_EQ(slot_word(44, 0), ObjType_MissileLauncher);
  EXPECT_EQ(slot_word(44, BattleObj_Vram), b17::kBossVram + 0x0660);
  // The end: the end pose, every party slot handed routine 12, the battle
  // back to the turn flow.
  EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Mapping), MicroMissl_EndMapping);
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

// The once-only sound at frame index 3 is asked for only while its bit is
// clear, and the bit stays set.
TEST_F(MicroMissile, FrameThreeSoundOnlyOncePerAttack) {
  struct Case {
    u8 bits_before;
    bool sound;
  } cases[] = {{0x00, true}, {0x02, true}, {0x20, false}};
  for (const Case& c : cases) {
    reset();
    log.script = {3, 3, 3, 3, 4};
    wr8(Battle_HitShown, c.bits_before);
    attack(kAttackType);
    play(F_0272C6, 4);
    EXPECT_EQ(only("sound CF").size(), c.sound ? 1u : 0u) << int(c.bits_before);
    EXPECT_EQ(rd8(Battle_HitShown), c.bits_before | 0x20);
  }
}

// The party wait of the attack: routine 12 goes to all five places at once
// (empty and down ones too) once no member in use is still reacting; an
// empty place's countdown does not hold it.
TEST_F(MicroMissile, PartyWaitSkipsEmptyPlaces) {
  struct Case {
    const char* name;
    u32 slot;
    u16 cls, timer;
    bool handed;
  } cases[] = {
      {"all done", 3, 3, 0, true},
      {"member still reacting", 3, 3, 5, false},
      {"empty place with a countdown", 3, 0, 5, true},
      {"down member still counting", 4, 4, 7, false},
  };
  for (const Case& c : cases) {
    reset();
    wr8(CharStats + Stats_Size * 3 + Stats_Status, Status_Down);
    bkit::Fighter(c.slot).cls(c.cls).timer(c.timer);
    attack((u16)(0x8000 | kAttackType)).w(BattleObj_State, 12).b(BattleObj_Progress, 0);
    A4 = battle_obj_slot(kSlot);
    kit::call_routine(F_0272C6);
    for (u32 s = 1; s <= 5; s++)
      EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), c.handed ? 12 : 1) << c.name << " " << s;
    EXPECT_EQ(rd8(Battle_DamageFlags), c.handed ? 0xFF : 0) << c.name;
    EXPECT_EQ(rd8(A4 + BattleObj_Progress) >> 7, c.handed ? 1 : 0) << c.name;
  }
}

// The launcher: two missiles in its frames 1, 10, 20 and 30, each at Y
// 0x70 over its start X, bursting at 0x110, both moved by the draw's low
// three bits less 3, aimed at its fighter; the launcher is gone after its
// 30th frame, and the last pair is made after it freed its slot, so one
// takes that slot when the slots below it are in use.
TEST_F(MicroMissile, LauncherReleasesEightMissilesInPairs) {
  const u16 draws[] = {0x0000, 0x0007, 0xFFF9, 0x1234, 0x0003, 0x8005, 0x0006, 0x0002};
  bkit::Draws::use(std::vector<u16>(std::begin(draws), std::end(draws)));
  Obj(32).type(1);
  Obj(33).type(1);
  Obj(34).type(2064).flags(0).owner(fighter_slot(b17::kBoss)).x(0x0155).y(0x0066).vram(0x3300);
  std::vector<std::pair<int, u32>> made;  // frame, slot
  bool seen[64] = {};
  for (int f = 1; f <= 31; f++) {
    A4 = battle_obj_slot(34);
    if ((rd16(A4) & 0x7FFF) == ObjType_MissileLauncher) kit::call_routine(F_027094);
    for (u32 n = 32; n < 64; n++)
      if (rd16(battle_obj_slot(n)) == ObjType_FallingMissile && !seen[n]) {
        made.push_back({f, n});
        seen[n] = true;
      }
  }
  // The launcher's slot holds the seventh missile; it ran its last frame at 30.
  const std::vector<std::pair<int, u32>> want = {{1, 35},  {1, 36},  {10, 37}, {10, 38},
                                                 {20, 39}, {20, 40}, {30, 34}, {30, 41}};
  EXPECT_EQ(made, want);
  for (u32 i = 0; i < 8; i++) {
    u32 m = battle_obj_slot(want[i].second);
    s16 off = (s16)((draws[i] & 7) - 3);
    EXPECT_EQ(rd16(m + BattleObj_X), (u16)(0x0100 + 0x10 * i + off)) << i;
    EXPECT_EQ(rd16(m + Missile_TargetY), (u16)(0x0110 + off)) << i;
    EXPECT_EQ(rd16(m + BattleObj_Y), 0x0070) << i;
    EXPECT_EQ(rd32(m + BattleObj_Link), fighter_slot(1 + (i * 3) % 5)) << i;
    EXPECT_EQ(rd32(m + BattleObj_Mapping), MicroMissl_MissileMapping) << i;
    EXPECT_EQ(rd16(m + BattleObj_Vram), 0x3300) << i;
    EXPECT_EQ(rd8(m + BattleObj_TileHigh), 0x40) << i;
  }
  EXPECT_EQ(bkit::Draws::count, 8);
}

// The missile falls 24 pixels a frame and bursts in the frame its Y
// reaches the target height (a type-700 burst at that height, sound 0xBE,
// the missile hidden); two frames later its target flinches, whatever the
// slot holds, and the missile is freed.
TEST_F(MicroMissile, MissileFallsBurstsAndStrikes) {
  struct Case {
    const char* name;
    u16 target_y;
    u16 cls;
    u8 status;
    int burst;
  } cases[] = {
      {"lands exactly on the height", 0x0100, 2, 0, 6},
      {"just past it", 0x0101, 2, 0, 7},
      {"the usual heights", 0x0114, 2, 0, 7},
      {"reached on the first step", 0x0080, 2, 0, 1},
      {"target down", 0x010D, 2, Status_Down, 7},
      {"target place empty", 0x010D, 0, 0, 7},
  };
  for (const Case& c : cases) {
    reset();
    bkit::Fighter(2).cls(c.cls).routine(1).timer(0);
    wr8(CharStats + Stats_Size * 1 + Stats_Status, c.status);
    Obj(kSlot).type(ObjType_FallingMissile).flags(0x02).owner(fighter_slot(b17::kBoss)).x(0x0120)
        .y(0x0070).vram(0x1000).w(Missile_TargetY, c.target_y).link(fighter_slot(2));
    int freed = play(F_02700E, 20, [&](int f) {
      bool burst = rd16(battle_obj_slot(32)) == ObjType_Impact;
      EXPECT_EQ(burst, f >= c.burst) << c.name << " frame " << f;
      EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), f >= c.burst + 2 ? 5 : 1) << c.name << f;
    });
    EXPECT_EQ(freed, c.burst + 2) << c.name;
    EXPECT_EQ(only("sound"), std::vector<std::string>{std::to_string(c.burst) + " sound BE"}) << c.name;
    u32 burst = battle_obj_slot(32);
    EXPECT_EQ(rd16(burst + BattleObj_Y), c.target_y) << c.name;
    EXPECT_EQ(rd32(burst + BattleObj_Script), FallingPiece_LandScript) << c.name;
    EXPECT_EQ(rd16(burst + BattleObj_Vram), 0x1000 + 0x04A0) << c.name;
    EXPECT_EQ(rd8(battle_obj_slot(kSlot) + BattleObj_Flags) >> BattleObjFlag_Hidden & 1, 1) << c.name;
    EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Timer), 14) << c.name;
  }
}

}  // namespace
