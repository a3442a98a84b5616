// The battle-end hold and the death and sleep effects: the frame each ends
// on, what they write into the fighter's records and the battle's routine
// words, their art cues, animation and palette work.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using Sounds = std::vector<skit::Sound>;

// Test codes for the two effects (their creators lie elsewhere).
constexpr u16 kDeathType = 0x0680, kSleepType = 0x0684;
constexpr u32 kFighterSlot = 7, kStatsBlock = 1;

class BattleEndEffects : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    types.game(ObjType_BattleEnd, 0x0398AC).game(kDeathType, 0x0398E0).game(kSleepType, 0x039978);
    types.install();
    skit::anim_script(cart, 0x25E226, {60});
    skit::anim_script(cart, 0x25D0C4, {60});
    okit::clear_slots(0xAA);
    for (u32 p = 0; p < 32; p++) wr16(palette_obj_slot(p), 0);
    cues.clear();
    m68k_set_double(0x00B7A0, [] {
      cues.push_back((u16)D0);
      return RTS();
    });
    bkit::Fighter(kFighterSlot).cls(9).routine(3).x(0x150).stats(stats());
    bkit::Stats(stats()).hp(40, 90).status(Status_Poisoned | Status_Sealed);
    wr16(Battle_InputRoutine, 0x0005);
    wr16(Battle_Routine, 0x0A);
  }
  static u32 stats() { return Battle_EnemyStats + Stats_Size * kStatsBlock; }
  static u32 fighter() { return fighter_slot(kFighterSlot); }
  static void effect(u16 type) { Obj(2).type(type).flags(0).l(BattleObj_TargetFighter, fighter()); }
  // Runs frames until slot 2 is free; the run it freed itself on.
  static int run_until_free(int limit, Sounds* sounds = nullptr) {
    int ended = 0;
    Sounds s = skit::run(limit, [&](int n) {
      if (Obj(2).type() == 0) ended = n;
      return ended == 0;
    });
    if (sounds) *sounds = s;
    return ended;
  }
  okit::Types types{cart};
  static inline std::vector<u16> cues;
};

// ---- the battle-end hold ---------------------------------------------------------------
TEST_F(BattleEndEffects, BattleEndHoldsByTheInputRoutinesLowByte) {
  struct Case {
    u16 input;
    int ends;
  } cases[] = {{31, 120}, {0x801F, 120}, {39, 60}, {0, 60}, {0x1F00, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    okit::clear_slots(0xAA);
    wr16(Battle_InputRoutine, c.input);
    wr8(Battle_EndState64, 0x55);
    Obj(2).type(ObjType_BattleEnd).flags(0);
    int ended = 0;
    skit::run(200, [&](int n) {
      if (Obj(2).type() == 0) {
        ended = n;
        return false;
      }
      EXPECT_EQ(rd8(Battle_EndState64), 0) << "run " << n;
      EXPECT_NE(Obj(2).flags() & 2, 0) << "hidden";
      return true;
    });
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(rd8(Battle_EndState64), 0xFF);
  }
}

// ---- the death effect -----------------------------------------------------------------------
TEST_F(BattleEndEffects, DeathEffectPutsTheFighterDownOnRun50) {
  struct Case {
    u8 byte52;
    u16 palette_routine;
  } cases[] = {{0x00, 26}, {0xFF, 27}, {0x01, 27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.byte52);
    okit::clear_slots(0xAA);
    cues.clear();
    for (u32 p = 0; p < 32; p++) wr16(palette_obj_slot(p), 0);
    wr16(palette_obj_slot(0), 0x0005);  // a palette object already running
    bkit::Fighter(kFighterSlot).b(Fighter_EffectObjFlag, c.byte52).routine(3);
    bkit::Stats(stats()).hp(40, 90).status(Status_Poisoned | Status_Sealed);
    effect(kDeathType);
    bool checked = false;
    Sounds sounds;
    int ended = 0;
    sounds = skit::run(80, [&](int n) {
      if (n == 1) {
        const u32 pal = palette_obj_slot(1);
        EXPECT_EQ(rd32(fighter() + Fighter_DeathPaletteObj), pal);
        EXPECT_EQ(rd16(pal + PaletteObj_Routine) & 0x7FFF, c.palette_routine);
        EXPECT_EQ(rd16(pal + PaletteObj_Line), 0x40);
        const u32 anim = battle_obj_slot(16);
        EXPECT_EQ(rd16(anim + BattleObj_Type) & 0x7FFF, ObjType_AbilityAnim);
        EXPECT_EQ(rd16(anim + BattleObj_X), 0x150);
        EXPECT_EQ(rd16(anim + BattleObj_Y), 0xD8);
        EXPECT_EQ(rd16(anim + BattleObj_Vram), 0x9B80);
        EXPECT_EQ(rd32(anim + BattleObj_Script), 0x25E226u);
        checked = true;
      }
      if (n < 50) {
        EXPECT_EQ(rd16(stats() + Stats_HP), 40) << "run " << n;
      }
      if (Obj(2).type() == 0 && ended == 0) ended = n;
      return n < 60;
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(ended, 50);
    EXPECT_EQ(cues, std::vector<u16>{0x31});
    EXPECT_EQ(rd16(stats() + Stats_HP), 0);
    EXPECT_EQ(rd8(stats() + Stats_Status), Status_Poisoned | Status_Sealed | Status_Down);
    EXPECT_EQ(rd16(fighter() + Fighter_Routine), Fighter_RoutineDying);
    EXPECT_EQ(rd16(palette_obj_slot(1)), 0) << "its palette object freed";
    EXPECT_EQ(rd16(palette_obj_slot(0)), 0x0005) << "another one left running";
    EXPECT_EQ(rd16(Battle_InputRoutine), 39);
    EXPECT_EQ(rd16(Battle_Routine), 0x12);
    EXPECT_EQ(sounds, (Sounds{{21, 0xCB}}));
  }
}

// With all 32 palette objects busy the spare record is left alone, the
// fighter keeps 0 for its palette object and the effect still ends.
TEST_F(BattleEndEffects, DeathEffectWithEveryPaletteObjectBusy) {
  for (u32 p = 0; p < 32; p++) wr16(palette_obj_slot(p), (u16)(p + 1));
  const u32 spare = palette_obj_slot(32);
  for (u32 k = 0; k < PaletteObj_Size; k++) wr8(spare + k, (u8)(0x30 + k));
  wr8(spare + PaletteObj_Flags, 0);
  effect(kDeathType);
  EXPECT_EQ(run_until_free(80), 50);
  EXPECT_EQ(rd32(fighter() + Fighter_DeathPaletteObj), 0u);
  for (u32 p = 0; p < 32; p++) EXPECT_EQ(rd16(palette_obj_slot(p)), p + 1) << p;
  for (u32 k = 0; k < PaletteObj_Size; k++)
    if (k != PaletteObj_Flags) {
      EXPECT_EQ(rd8(spare + k), 0x30 + k) << k;
    }
  EXPECT_EQ(rd16(stats() + Stats_HP), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x12);
}

// ---- the sleep effect ------------------------------------------------------------------------
TEST_F(BattleEndEffects, SleepEffectPutsTheFighterToSleepOnRun55) {
  for (u32 k = 0; k < 64; k++) wr16(Palette_Buf + 2 * k, 0x0111);
  bkit::Stats(stats()).agility(30);
  effect(kSleepType);
  Sounds sounds;
  int ended = run_until_free(80, &sounds);
  EXPECT_EQ(ended, 55);
  EXPECT_EQ(sounds, (Sounds{{11, 0xCB}}));
  EXPECT_EQ(cues, std::vector<u16>{0x32});
  const u16 want[] = {0x0AE0, 0x06A0, 0x0480, 0x0260};
  for (u32 k = 0; k < 64; k++) {
    const u16 expect = (k >= 0x2A && k <= 0x2D) ? want[k - 0x2A] : 0x0111;
    EXPECT_EQ(rd16(Palette_Buf + 2 * k), expect) << "colour " << k;
  }
  EXPECT_EQ(rd8(stats() + Stats_Status), Status_Poisoned | Status_Sealed | Status_Asleep);
  EXPECT_EQ(rd8(stats() + Stats_Agility + Triple_InForce), 1) << "its agility in force";
  EXPECT_EQ(rd16(stats() + Stats_HP), 40);
  EXPECT_EQ(rd16(fighter() + Fighter_Routine), 3);
  EXPECT_EQ(rd16(Battle_InputRoutine), 39);
  EXPECT_EQ(rd16(Battle_Routine), 0x12);
  const u32 anim = battle_obj_slot(16);
  EXPECT_EQ(rd16(anim + BattleObj_X), 0x150);
  EXPECT_EQ(rd16(anim + BattleObj_Y), 0xD8);
  EXPECT_EQ(rd16(anim + BattleObj_Vram), 0x9B80);
  EXPECT_EQ(rd32(anim + BattleObj_Script), 0x25D0C4u);
}

}  // namespace
