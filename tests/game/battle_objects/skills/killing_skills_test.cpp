// Death, Holyvow and DthSpell: their timelines with and without a result
// word, the kills, the palette object, and Death's child's flight and
// sweep with Battle_CastDone cleared and set.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;
using Sounds = std::vector<skit::Sound>;

constexpr u16 kDeath = 0x0574, kHolyvow = 0x057C, kDthSpell = 0x0580;
constexpr u32 kTargetSlot = 7;

u32 noop() { return RTS(); }

// The skill cast sequence's double: the step on, and its three objects from
// slot 2 at the controller (types 0x0024, 0x0024, 0x0558); A1 = the third.
int cast_runs = 0;
u32 cast_sequence() {
  cast_runs++;
  wr16(A4 + BattleObj_Step, (u16)(rd16(A4 + BattleObj_Step) + 1));
  const u16 types[] = {0x0024, 0x0024, 0x0558};
  const u32 scripts[] = {0x25FDDE, 0x25FDCC, 0x25FDF0};
  u32 a = Battle_ObjectSlots + 2 * BattleObj_Size;
  for (int i = 0; i < 3; i++) {
    while (rd16(a) != 0) a += BattleObj_Size;
    wr16(a, types[i]);
    wr16(a + BattleObj_Flags, 0);
    wr16(a + BattleObj_X, rd16(A4 + BattleObj_X));
    wr16(a + BattleObj_Y, 0x0128);
    wr32(a + BattleObj_Owner, A4);
    wr16(a + BattleObj_Vram, 0x9B86);
    wr8(a + BattleObj_TileHigh, 0x60);
    wr8(a + BattleObj_FrameTimer, 0);
    wr16(a + BattleObj_AnimFrame, 0);
    wr32(a + BattleObj_Script, scripts[i]);
    A1 = a;
  }
  return RTS();
}

class KillingSkills : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::Cast::install();
    wkit::Plc::install();
    cast_runs = 0;
    m68k_set_double(0x03B406, &cast_sequence);
    skit::tables(cart, types);
    wkit::step_table(cart, Holyvow_StepTbl, {0x03BBA4, 0x03BBBC, 0x03BBFC});
    wkit::step_table(cart, DthSpell_StepTbl, {0x03BCA8, 0x03BCBA, 0x03BCA8, 0x03BCA8, 0x03BCA8});
    wkit::step_table(cart, Death_StepTbl, {0x03B984, 0x03B996, 0x03B9D8});
    wkit::step_table(cart, DeathChild_StepTbl, {0x03BA0E, 0x03BA42, 0x03BA54, 0x03BA72, 0x03BB10});
    types.game(kDeath, 0x03B954).game(kHolyvow, 0x03BB2A).game(kDthSpell, 0x03BC2A).game(ObjType_DeathChild, 0x03B9EC);
    types.add(0x0024, &noop, "cast piece").add(0x0558, &noop, "cast piece").add(ObjType_SkillCast, &noop, "skill cast");
    types.install();
    for (u32 s : {0x25B62Eu, 0x25E226u, 0x25EB44u, 0x25B0C8u, 0x25B008u}) skit::anim_script(cart, s, {3});
    skit::anim_script(cart, Slasher_SweepScript, {2, 2});
    wkit::art_script(cart, 0x25FDF0, {1, 1, 1}, false);  // the flight: three frames
    for (u32 k = 0; k < 13; k++) cart.w(Slasher_ThrowPath + 4 * k, (u16)(0x0100 + k)).w(Slasher_ThrowPath + 4 * k + 2, 0x00C0);
    okit::clear_slots(0xAA);
    for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0);
    skit::acting_member();
    wr32(owner() + Fighter_ArtRecord, 0x210000);
    wr32(owner() + Fighter_CastPaletteObj, 0x12345678);
    cart.l(0x210000 + 18, 0x228000);
    bkit::Fighter(kTargetSlot).cls(9).routine(1).x(0x0150).stats(Battle_EnemyStats);
    wr16(Battle_EnemyStats + Stats_HP, 55);
  }
  okit::Types types{cart};

  // What a run of a controller showed.
  struct Show {
    int cast = 0, killed = 0, ended = 0, done_cleared = 0, done_set = 0;
    Sounds sounds;
  };
  Show play(u16 type, int runs) {
    Show s;
    skit::controller(type, 0x0120);
    wr8(Battle_CastDone, 0x77);
    s.sounds = skit::run(runs, [&](int n) {
      if (s.cast == 0 && (!skit::Cast::calls.empty() || cast_runs > 0)) s.cast = n;
      if (s.killed == 0 && rd16(fighter_slot(kTargetSlot) + Fighter_Routine) == 7) s.killed = n;
      if (s.done_cleared == 0 && rd8(Battle_CastDone) == 0) s.done_cleared = n;
      if (s.done_set == 0 && rd8(Battle_CastDone) == 0xFF) s.done_set = n;
      if (Obj(2).type() == 0) s.ended = n;
      return s.ended == 0;
    });
    return s;
  }
};

TEST_F(KillingSkills, HolyvowCastsOn31KillsOn90AndEndsOn121) {
  for (u16 result : {0, 2, 0x8000}) {
    SCOPED_TRACE(result);
    skit::target(kTargetSlot, result);
    Show s = play(kHolyvow, 200);
    EXPECT_EQ(s.cast, 31);
    EXPECT_EQ(skit::Cast::calls.size(), 3u);
    EXPECT_EQ(skit::Cast::calls.at(0).a2, 0x228000u) << "the pose map at offset 18";
    EXPECT_EQ(s.ended, 121);
    EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_KillEnd);
    if (result != 0) {
      EXPECT_EQ(s.killed, 90);
      EXPECT_EQ(rd16(Battle_EnemyStats + Stats_HP), 0);
      EXPECT_EQ(s.sounds, (Sounds{{31, 0xBB}, {43, 0xCB}}));
      EXPECT_EQ(rd32(owner() + Fighter_CastPaletteObj), palette_obj_slot(0));
      EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Line), 64);
      EXPECT_EQ(rd16(palette_obj_slot(0)), 0) << "freed by the last step";
      EXPECT_EQ(rd16(battle_obj_slot(16) + BattleObj_Vram), 0x9F40);
      EXPECT_EQ(rd16(battle_obj_slot(16) + BattleObj_X), 0x0150) << "at the target";
    } else {
      EXPECT_EQ(s.killed, 0);
      EXPECT_EQ(rd16(Battle_EnemyStats + Stats_HP), 55);
      EXPECT_EQ(s.sounds, (Sounds{{31, 0xBB}}));
      EXPECT_EQ(rd32(owner() + Fighter_CastPaletteObj), 0x12345678u) << "left alone";
      EXPECT_EQ(Obj(16).type(), 0);
    }
    // Reset for the next case.
    skit::Cast::calls.clear();
    okit::clear_slots(0xAA);
    bkit::Fighter(kTargetSlot).routine(1);
    wr16(Battle_EnemyStats + Stats_HP, 55);
    skit::acting_member();
    wr32(owner() + Fighter_CastPaletteObj, 0x12345678);
  }
}

TEST_F(KillingSkills, HolyvowStartsItsPaletteObjectOnlyWhenOneIsFree) {
  skit::target(kTargetSlot, 1);
  wr16(palette_obj_slot(0), 5);
  skit::controller(kHolyvow);
  skit::run(1, [](int) { return true; });
  EXPECT_EQ(rd16(palette_obj_slot(1)), 26);
  EXPECT_EQ(rd32(owner() + Fighter_CastPaletteObj), palette_obj_slot(1));

  okit::clear_slots(0xAA);
  for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 5);
  wr16(Battle_PaletteObjSpare, 0x4455);
  skit::controller(kHolyvow);
  Show s = play(kHolyvow, 200);
  EXPECT_EQ(rd16(Battle_PaletteObjSpare), 0x4455) << "nothing written past the table";
  EXPECT_EQ(rd32(owner() + Fighter_CastPaletteObj), 0u);
  EXPECT_EQ(s.ended, 121);
  for (u32 n = 0; n < 32; n++) EXPECT_EQ(rd16(palette_obj_slot(n)), 5) << n;
}

TEST_F(KillingSkills, DthSpellCastsAndSignalsOnRun62) {
  skit::target(kTargetSlot, 1);
  Show s = play(kDthSpell, 62);
  EXPECT_EQ(Obj(7).type() & 0x7FFF, ObjType_SkillCast);
  EXPECT_EQ(rd16(battle_obj_slot(16) + BattleObj_Vram), 0x9DE0);
  EXPECT_EQ(rd16(palette_obj_slot(0)), 27);
  EXPECT_EQ(rd32(owner() + Fighter_CastPaletteObj), palette_obj_slot(0));
  EXPECT_EQ(s.done_set, 62);
  EXPECT_EQ(s.sounds.front(), (skit::Sound{30, 0xCD}));
  // The closing picture at the owner, silent and without delay.
  u32 pic = battle_obj_slot(8);
  EXPECT_EQ(rd32(pic + BattleObj_Script), 0x25B008u);
  EXPECT_EQ(rd16(pic + BattleObj_Y), 0x0100);
}

// Death's cast step retypes the third object the cast made and leaves the
// flags of that move: N, Z, V and C clear, whatever the cast left.
TEST_F(KillingSkills, DeathsCastStepRetypesTheThirdObjectWithFlagsClear) {
  struct Case {
    u16 countdown;
    bool casts;
    const char* nzvc;  // after the call (0x8000 counts as below 0)
  } cases[] = {{1, true, "nzvc"}, {0, true, "nzvc"}, {2, false, "nzvc"}, {0x8000, true, "nzvc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown);
    okit::clear_slots(0xAA);
    cast_runs = 0;
    A4 = skit::controller(0x8574, 0x0120).w(BattleObj_Step, 0).w(BattleObj_Countdown, c.countdown).addr();
    kit::call_routine(F_03B984);
    EXPECT_EQ(cast_runs, c.casts ? 1 : 0);
    if (c.casts) {
      EXPECT_EQ(Obj(5).type(), ObjType_DeathChild);
    }
    EXPECT_EQ(kit::flags_str().substr(1, 4), c.nzvc);
  }
}

// Death: nothing for 30 runs, the cast and child on run 30, the child's
// flight, art, wait and sweep to the target; the controller kills (with a
// result word) on the run after the child's signal and ends 31 runs later.
TEST_F(KillingSkills, DeathsChildSweepsToTheTargetAndSignals) {
  struct Case {
    u16 result, target_x;
    int sweep_frames;
  } cases[] = {{1, 0x0150, 7}, {0, 0x0150, 7}, {1, 0x01B0, 1}, {1, 0x01F0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "result " << c.result << " x " << std::hex << c.target_x);
    okit::clear_slots(0xAA);
    wkit::Plc::calls.clear();
    cast_runs = 0;
    skit::acting_member();
    bkit::Fighter(kTargetSlot).routine(1).x(c.target_x);
    wr16(Battle_EnemyStats + Stats_HP, 55);
    skit::target(kTargetSlot, c.result);
    std::vector<u16> sweep_x;
    int shown = 0, hit = 0, freed = 0, flight_end = 0;
    Show s;
    skit::controller(kDeath, 0x0120);
    wr8(Battle_CastDone, 0x77);
    s.sounds = skit::run(200, [&](int n) {
      u32 child = battle_obj_slot(5);
      if (s.cast == 0 && cast_runs > 0) {
        s.cast = n;
        EXPECT_EQ(Obj(5).type() & 0x7FFF, ObjType_DeathChild) << "retyped before it ran";
        EXPECT_EQ(Obj(3).type(), 0x0024);
      }
      u16 step = rd16(child + BattleObj_Step);
      if (s.cast != 0 && Obj(5).type() != 0 && (step == 3 || (step == 4 && hit == 0))) {
        if (shown == 0) shown = n;
        sweep_x.push_back(rd16(child + BattleObj_X));
      }
      if (hit == 0 && step == 4) hit = n;
      if (step == 1 && flight_end == 0) {
        flight_end = n;
        EXPECT_EQ(Obj(5).type(), 0x8578) << "alive through the frame the flight ended in";
        EXPECT_EQ(Obj(5).flags() & 2, 2);
        EXPECT_EQ(rd16(child + BattleObj_Countdown), 19);
      }
      if (freed == 0 && s.cast != 0 && Obj(5).type() == 0) freed = n;
      if (s.done_cleared == 0 && rd8(Battle_CastDone) == 0) s.done_cleared = n;
      if (s.done_set == 0 && rd8(Battle_CastDone) == 0xFF) s.done_set = n;
      if (s.killed == 0 && rd16(fighter_slot(kTargetSlot) + Fighter_Routine) == 7) s.killed = n;
      if (Obj(2).type() == 0) s.ended = n;
      return s.ended == 0;
    });
    EXPECT_EQ(s.done_cleared, 1);
    EXPECT_EQ(s.cast, 30);
    EXPECT_EQ(flight_end, 30 + 3) << "three frames of one run; the pass ends on the fourth run";
    EXPECT_EQ(shown, flight_end + 1 + 19);
    EXPECT_EQ(wkit::Plc::calls, (std::vector<wkit::Plc::Call>{{0x00C4, 0x9B80}}));
    // The flight takes the script's three frames and one more run to see
    // its end; then the art; then 19 runs of waiting.
    ASSERT_FALSE(sweep_x.empty());
    EXPECT_EQ(sweep_x.front(), 0x01C0) << "shown at the right edge, the wait's last run";
    EXPECT_EQ(sweep_x.size(), (size_t)c.sweep_frames + 1);
    EXPECT_EQ(sweep_x.at(1), 0x01B0);
    EXPECT_EQ(hit, shown + c.sweep_frames);
    EXPECT_EQ(freed, hit + 17);
    EXPECT_EQ(s.done_set, freed);
    u8 sound = c.result != 0 ? 0xF5 : 0xB8;
    EXPECT_NE(std::find(s.sounds.begin(), s.sounds.end(), skit::Sound{hit, sound}), s.sounds.end());
    if (c.result != 0) {
      EXPECT_EQ(s.killed, s.done_set + 1);
      EXPECT_EQ(rd16(Battle_EnemyStats + Stats_HP), 0);
      EXPECT_EQ(rd32(battle_obj_slot(16) + BattleObj_Script), 0x25EB44u);
      EXPECT_EQ(rd16(battle_obj_slot(16) + BattleObj_X), c.target_x);
    } else {
      EXPECT_EQ(s.killed, 0);
      EXPECT_EQ(rd16(Battle_EnemyStats + Stats_HP), 55);
      EXPECT_EQ(Obj(16).type(), 0);
    }
    EXPECT_EQ(s.ended, s.done_set + 1 + 31);
    EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_KillEnd);
  }
}

}  // namespace
