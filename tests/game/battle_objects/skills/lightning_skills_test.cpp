// Ruded and Rezuvo: their pieces, the palette tints and the way back to the
// kept palette, the hand-backs to the caster, Ruded's hit objects (start,
// six frames, blinking, end signal) and their tiles by action command, and
// Rezuvo's randomly placed strikes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;
using Sounds = std::vector<skit::Sound>;

constexpr u16 kRuded = 0x04E8, kRezuvo = 0x04F0;
constexpr u16 kBase = 0x0204;  // blue level 1, red level 2 in every colour 1-13

u16 colour(u32 line, u32 n) { return rd16(Palette_Buf + 32 * line + 2 * n); }
u16 blue(u16 c) { return c >> 9 & 7; }
u16 red(u16 c) { return c >> 1 & 7; }

class LightningSkills : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    // The cartridge's step order, with each step once or as often as a
    // real table might repeat it.
    wkit::step_table(cart, Ruded_StepTbl,
                     {0x03A09C, 0x03A0BA, 0x03A0EC, 0x03A0F6, 0x03A106, 0x03A150, 0x03A156, 0x03A188,
                      0x03A188, 0x039F34});
    wkit::step_table(cart, Rezuvo_StepTbl,
                     {0x03A27C, 0x03A28E, 0x03A2BE, 0x03A2C8, 0x03A2EE, 0x03A31E, 0x03A31E, 0x039F34});
    types.game(kRuded, 0x039FC2).game(ObjType_RudedChild, 0x03A198).game(kRezuvo, 0x03A1CA);
    types.install();
    for (u32 s : {0x25D916u, 0x25B62Eu, 0x25B2B4u, 0x25BF14u}) skit::anim_script(cart, s, {2});
    skit::anim_script(cart, 0x25DE64, {1, 1, 1, 1, 1, 1, 1, 1});
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).x(0x120);
    for (u32 s = 6; s <= 9; s++) bkit::Fighter(s).cls(s == 6 || s == 8 ? 9 : 0).routine(1).x((u16)(0x100 + 0x30 * s));
    for (u32 a = Palette_Buf; a < Palette_Buf + 0x80; a += 2) wr16(a, kBase);
    wr16(Field_MapNumber, 0);  // outside the places where the palette steps stand still
    wr8(Battle_ActionCommand, ActionCommand_Skill);
    skit::Cast::install();
    bkit::Draws::install();
    wr8(Battle_LargeAnimRunning, 0);
  }
  static u16 word(u32 slot, u32 off) { return rd16(battle_obj_slot(slot) + off); }
  okit::Types types{cart};
};

// ---- Ruded -----------------------------------------------------------------------------------
TEST_F(LightningSkills, RudedMakesThreeHitObjectsPerPresentEnemy) {
  wr8(Battle_CastDone, 0x55);
  skit::controller(kRuded, 0x120);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_039FC2);
  EXPECT_EQ(rd8(Battle_CastDone), 0);
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0xFF);
  EXPECT_EQ(word(7, BattleObj_Vram), 0xA300);
  EXPECT_EQ(word(8, BattleObj_Vram), 0x9F40);
  struct Hit {
    u32 slot;
    u16 countdown, x;
  } hits[] = {
      {16, 48, 0x220}, {17, 40, 0x230}, {18, 32, 0x220 - 24},
      {19, 48, 0x280}, {20, 40, 0x290}, {21, 32, 0x280 - 24},
  };
  for (const Hit& h : hits) {
    SCOPED_TRACE(h.slot);
    EXPECT_EQ(word(h.slot, BattleObj_Type), ObjType_RudedChild);
    EXPECT_EQ(word(h.slot, BattleObj_Countdown), h.countdown);
    EXPECT_EQ(word(h.slot, BattleObj_X), h.x);
    EXPECT_EQ(word(h.slot, BattleObj_Y), 0xD8);
    EXPECT_EQ(word(h.slot, BattleObj_Vram), 0xA680);
    EXPECT_EQ(rd32(battle_obj_slot(h.slot) + BattleObj_Script), 0x25DE64u);
  }
  EXPECT_EQ(word(22, BattleObj_Type), 0) << "nothing for the empty records";
  EXPECT_EQ(word(40, BattleObj_Type), ObjType_Sound);
  EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_SoundId), 0xCD);
  EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_Countdown + 1), 50);
  EXPECT_EQ(A1, battle_obj_slot(40)) << "the sound object is what the hit maker leaves";
}

// With no enemy present the hit maker makes only its sound object, and the
// strike step only its signal.
TEST_F(LightningSkills, RudedWithNoEnemyMakesOnlyItsSounds) {
  for (u32 s = 6; s <= 9; s++) bkit::Fighter(s).cls(0);
  skit::controller(kRuded, 0x120);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03A02C);
  EXPECT_EQ(word(16, BattleObj_Type), 0);
  EXPECT_EQ(word(40, BattleObj_Type), ObjType_Sound);
  Obj(2).w(BattleObj_Step, 4).w(BattleObj_Countdown, 0);
  wr8(Sound_Queue, 0);
  kit::call_routine(F_03A106);
  EXPECT_EQ(rd8(Battle_CastDone), 0xFF);
  EXPECT_EQ(word(16, BattleObj_Type), 0);
  EXPECT_EQ(rd8(Sound_Queue), 0) << "0xC3 goes with a strike only";
  EXPECT_EQ(word(2, BattleObj_Step), 5);
  EXPECT_EQ(word(2, BattleObj_Countdown), 2);
}

// The whole show: the tint (line 0 less red, lines 1 and 2 bluer, line 2's
// colour 13 pure blue), the strikes and the end signal, then the colours
// stepped back to the kept palette and the hand-backs.
TEST_F(LightningSkills, RudedTintsThePaletteAndStepsItBack) {
  skit::controller(kRuded, 0x120);
  int pose = 0, signal = 0, effect = 0, ended = 0, hits_gone = 0;
  u16 most_blue = 0, least_red = 7;
  Sounds sounds = skit::run(140, [&](int n) {
    if (pose == 0 && !skit::Cast::calls.empty()) pose = n;
    if (signal == 0 && rd8(Battle_CastDone) == 0xFF) signal = n;
    if (effect == 0 && rd16(owner() + Fighter_Step) == SkillStep_Effect) effect = n;
    if (hits_gone == 0 && signal != 0) {
      bool any = false;
      for (u32 s = 16; s <= 21; s++) any = any || Obj(s).type() == (ObjType_RudedChild | 0x8000) || Obj(s).type() == ObjType_RudedChild;
      if (!any) hits_gone = n;
    }
    most_blue = std::max(most_blue, blue(colour(1, 1)));
    least_red = std::min(least_red, red(colour(0, 1)));
    if (n == 60) {
      EXPECT_EQ(colour(2, 13), 0x0C00);
      EXPECT_EQ(blue(colour(2, 5)), 4);
      EXPECT_EQ(blue(colour(0, 5)), 1) << "line 0 keeps its blue";
      EXPECT_EQ(rd16(Palette_Target + 2), kBase) << "the kept palette";
    }
    if (Obj(2).type() == 0) ended = n;
    return ended == 0;
  });
  EXPECT_EQ(pose, 31);
  EXPECT_EQ(most_blue, 4) << "three steps up from 1";
  EXPECT_EQ(least_red, 1) << "one step down from 2";
  EXPECT_EQ(signal, 65);
  EXPECT_EQ(hits_gone, 65) << "every held hit object frees itself on the signal";
  EXPECT_EQ(effect, 68);
  EXPECT_EQ(ended, 108);
  EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_End);
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0);
  for (u32 line = 0; line < 3; line++)
    for (u32 n = 1; n <= 13; n++) {
      if (line == 2 && n == 13) continue;
      EXPECT_EQ(colour(line, n), kBase) << line << "/" << n;
    }
  EXPECT_EQ(colour(2, 13), 0x0C00) << "forced by every blue step, the way back included";
  std::vector<int> c3;
  for (const skit::Sound& s : sounds)
    if (s.id == 0xC3) c3.push_back(s.run);
  EXPECT_EQ(c3, std::vector<int>{65});
  EXPECT_EQ(sounds.front(), (skit::Sound{17, 0xCD}));
  // The strike pictures at the two enemies.
  int strikes = 0;
  for (u32 s = 16; s < 40; s++)
    if (rd32(battle_obj_slot(s) + BattleObj_Script) == 0x25B2B4u) strikes++;
  EXPECT_EQ(strikes, 2);
}

// A hit object: hidden until its countdown reaches 0, six frames once, then
// the sixth held, shown two runs and hidden two, until the end signal.
TEST_F(LightningSkills, RudedHitObjectPlaysSixFramesThenBlinksUntilTheSignal) {
  wr8(Battle_CastDone, 0);
  Obj(20).type(ObjType_RudedChild).flags(0x02).w(BattleObj_Countdown, 3).frame(0).timer(0).script(0x25DE64);
  A4 = battle_obj_slot(20);
  std::vector<u16> frames;
  std::vector<u8> hidden;
  for (int n = 1; n <= 14; n++) {
    kit::call_routine(F_03A198);
    frames.push_back(word(20, BattleObj_AnimFrame));
    hidden.push_back(Obj(20).flags() & 0x02 ? 1 : 0);
  }
  EXPECT_EQ(frames, (std::vector<u16>{0, 0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6}));
  // The countdown after run n is 3 - n: runs 9-14 leave low bytes 0xFA-0xF5.
  EXPECT_EQ(hidden, (std::vector<u8>{1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0}));
  wr8(Battle_CastDone, 0xFF);
  kit::call_routine(F_03A198);
  EXPECT_EQ(word(20, BattleObj_Type), 0);
}

// The hit object's tiles by the action command: a combination's differ.
TEST_F(LightningSkills, HitObjectTilesFollowTheActionCommand) {
  struct Case {
    u8 command;
    u16 vram;
  } cases[] = {{ActionCommand_Skill, 0xA680}, {8, 0xA2C0}, {0, 0xA680}, {9, 0xA680}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    okit::clear_slots(0);
    wr8(Battle_ActionCommand, c.command);
    A0 = fighter_slot(6);
    A4 = battle_obj_slot(2);
    kit::call_routine(F_03A074);
    EXPECT_EQ(A1, battle_obj_slot(16));
    EXPECT_EQ(A0, fighter_slot(6));
    EXPECT_EQ(word(16, BattleObj_Vram), c.vram);
    EXPECT_EQ(word(16, BattleObj_X), 0x220);
  }
}

// ---- Rezuvo ----------------------------------------------------------------------------------
TEST_F(LightningSkills, RezuvoPlacesEightStrikesFromTwoDrawsEach) {
  std::vector<u16> draws;
  for (u16 k = 0; k < 8; k++) {
    draws.push_back((u16)(0xFFC0 | k));      // Y: low 6 bits
    draws.push_back((u16)(0x1200 | (0xF0 + k)));  // X: low 8 bits
  }
  bkit::Draws::use(draws);
  skit::controller(kRezuvo, 0x120);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03A1CA);
  EXPECT_EQ(bkit::Draws::count, 16);
  EXPECT_EQ(word(7, BattleObj_Vram), 0xA560);
  EXPECT_EQ(word(8, BattleObj_Vram), 0x9B80);
  for (u32 k = 0; k < 8; k++) {
    SCOPED_TRACE(k);
    const u32 s = 16 + k;
    EXPECT_EQ(word(s, BattleObj_Type), ObjType_AbilityAnim);
    EXPECT_EQ(word(s, BattleObj_Countdown), 0xBF00 + 46 + 8 * k);
    EXPECT_EQ(word(s, BattleObj_Y), 160 + k);
    EXPECT_EQ(word(s, BattleObj_X), 168 + 0xF0 + k);
    EXPECT_EQ(word(s, BattleObj_Vram), 0x9F40);
    EXPECT_EQ(rd32(battle_obj_slot(s) + BattleObj_Script), 0x25BF14u);
  }
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0xFF);
  EXPECT_EQ(rd16(Palette_Target + 0x22), kBase) << "the palette kept at once";
}

// The blue tint of all three lines and the way back; the caster at its
// effect step for 60 frames once line 0 is bluest.
TEST_F(LightningSkills, RezuvoTintsBlueAndStepsBack) {
  std::vector<u16> draws(16, 0);
  bkit::Draws::use(draws);
  skit::controller(kRezuvo, 0x120);
  int pose = 0, effect = 0, ended = 0;
  u16 most_blue0 = 0, most_blue1 = 0;
  skit::run(160, [&](int n) {
    if (pose == 0 && !skit::Cast::calls.empty()) pose = n;
    if (effect == 0 && rd16(owner() + Fighter_Step) == SkillStep_Effect) {
      effect = n;
      EXPECT_EQ(rd16(owner() + Fighter_Timer), 60);
    }
    most_blue0 = std::max(most_blue0, blue(colour(0, 1)));
    most_blue1 = std::max(most_blue1, blue(colour(1, 13)));
    if (n == 60) { EXPECT_EQ(colour(2, 13), 0x0C00); }
    if (Obj(2).type() == 0) ended = n;
    return ended == 0;
  });
  EXPECT_EQ(pose, 31);
  EXPECT_EQ(effect, 48);
  EXPECT_EQ(most_blue0, 4);
  EXPECT_EQ(most_blue1, 2);
  EXPECT_EQ(ended, 118);
  EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_End);
  for (u32 line = 0; line < 3; line++)
    for (u32 n = 1; n <= 13; n++)
      if (!(line == 2 && n == 13)) { EXPECT_EQ(colour(line, n), kBase) << line << "/" << n; }
}

}  // namespace
