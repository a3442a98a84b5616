// Burdoz: the show F_03A43A builds (for the skill and for an item), the
// controller's pose change and hand-over, and the rocks: delay, fall,
// landing with its impact and sound, the enemies they make flinch, and the
// end of the impact.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;

constexpr u16 kBurdoz = 0x04F4;
constexpr u16 kOwnerX = 0x120;

class BurdozRocks : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    wkit::step_table(cart, Burdoz_StepTbl, {0x03A35A, 0x039F34});
    wkit::step_table(cart, BurdozRock_StepTbl, {0x03A39E, 0x03A3B6, 0x03A42A});
    types.game(kBurdoz, 0x03A32E).game(ObjType_BurdozRock, 0x03A37A);
    types.install();
    for (u32 s : {0x25DF64u, 0x25DEFCu, 0x25ED70u}) skit::anim_script(cart, s, {2});
    skit::anim_script(cart, 0x25DF58, {4, 4});
    skit::anim_script(cart, 0x25BE8E, {1, 1, 1});  // the impact: three frames
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).x(kOwnerX);
    for (u32 s = 6; s <= 9; s++) bkit::Fighter(s).cls(9).routine(1).timer(0).x(0x1000);
    wr8(Battle_ActionCommand, ActionCommand_Skill);
    skit::Cast::install();
  }
  static u16 word(u32 slot, u32 off) { return rd16(battle_obj_slot(slot) + off); }
  static u32 script(u32 slot) { return rd32(battle_obj_slot(slot) + BattleObj_Script); }
  okit::Types types{cart};
};

// The pictures at the caster's side, the rocks and the sound objects, for
// the skill and for an item using the same show.
TEST_F(BurdozRocks, ShowPiecesFollowTheActionCommand) {
  struct Case {
    u8 command;
    u16 front_tiles, back_tiles, rock_type, rock_tiles;
    u32 rock_script;
  } cases[] = {
      {ActionCommand_Skill, 0xAA00, 0xA1C0, ObjType_BurdozRock, 0xA1C0, 0x25DF58},
      {8, 0xAB00, 0xA2C0, ObjType_ItemRock, 0xAF80, 0x25ED70},
      {0, 0xAB00, 0xA2C0, ObjType_ItemRock, 0xAF80, 0x25ED70},
  };
  const u16 delays[] = {46, 54, 70, 78};
  const s16 dx[] = {-12, 12, -12, 12};
  const u16 rock_x[] = {200, 392, 264, 328}, rock_delay[] = {110, 122, 134, 146};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    okit::clear_slots(0xAA);
    wr8(Battle_ActionCommand, c.command);
    skit::controller(kBurdoz, kOwnerX);
    A4 = battle_obj_slot(2);
    kit::call_routine(F_03A43A);
    for (u32 k = 0; k < 8; k++) {
      SCOPED_TRACE(k);
      const u32 s = 7 + k;
      EXPECT_EQ(word(s, BattleObj_Type), ObjType_AbilityAnim);
      EXPECT_EQ(word(s, BattleObj_Countdown), delays[k % 4]) << "a delay, no sound";
      EXPECT_EQ(word(s, BattleObj_X), (u16)(kOwnerX + dx[k % 4]));
      EXPECT_EQ(word(s, BattleObj_Y), 0x108);
      EXPECT_EQ(word(s, BattleObj_Vram), k < 4 ? c.front_tiles : c.back_tiles);
      EXPECT_EQ(script(s), k < 4 ? 0x25DF64u : 0x25DEFCu);
      EXPECT_EQ((Obj(s).flags() & 0x10) != 0, k < 4) << "only the first four in front";
    }
    for (u32 k = 0; k < 4; k++) {
      SCOPED_TRACE(k);
      const u32 s = 16 + k;
      EXPECT_EQ(word(s, BattleObj_Type), c.rock_type);
      EXPECT_EQ(word(s, BattleObj_Countdown), rock_delay[k]);
      EXPECT_EQ(word(s, BattleObj_X), rock_x[k]);
      EXPECT_EQ(word(s, BattleObj_Y), 104);
      EXPECT_EQ(word(s, BattleObj_Vram), c.rock_tiles);
      EXPECT_EQ(script(s), c.rock_script);
      EXPECT_EQ(word(40 + k, BattleObj_Type), ObjType_Sound);
      EXPECT_EQ(rd8(battle_obj_slot(40 + k) + BattleObj_SoundId), 0xD0);
      EXPECT_EQ(rd8(battle_obj_slot(40 + k) + BattleObj_Countdown + 1), delays[k]);
    }
  }
}

// The controller: the pose (the map at offset 14) with sound 0xCF on run
// 31, then the end step of its table after 158 more.
TEST_F(BurdozRocks, ControllerChangesThePoseOnRun31) {
  constexpr u32 kArtRecord = 0x240000;
  cart.l(kArtRecord + 14, 0x241400);
  bkit::Fighter(skit::kOwnerSlot).l(Fighter_ArtRecord, kArtRecord);
  skit::controller(kBurdoz, kOwnerX);
  int pose = 0, ended = 0;
  std::vector<skit::Sound> sounds = skit::run(220, [&](int n) {
    if (pose == 0 && !skit::Cast::calls.empty()) pose = n;
    if (Obj(2).type() == 0) ended = n;
    return ended == 0;
  });
  EXPECT_EQ(pose, 31);
  ASSERT_EQ(skit::Cast::calls.size(), 3u);
  EXPECT_EQ(skit::Cast::calls[0], (skit::CastCall{0x00A5A2, owner(), 0x241400, skit::kVram}));
  EXPECT_EQ(ended, 31 + 159);
  EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_End);
  int cf = 0, c2 = 0;
  for (const skit::Sound& s : sounds) {
    if (s.id == 0xCF) cf = s.run;
    if (s.id == 0xC2) c2++;
  }
  EXPECT_EQ(cf, 31);
  EXPECT_EQ(c2, 4) << "one landing sound per rock";
}

// A rock waiting 110 shows on its 111th run at Y 128, falls 24 a run and
// lands on its 115th at 216, with the impact's script from its start and
// sound 0xC2; it frees itself at the impact's end.
TEST_F(BurdozRocks, RockFallsLandsAndEndsWithItsImpact) {
  Obj(20).type(ObjType_BurdozRock).flags(0).w(BattleObj_Countdown, 110).x(264).y(104).frame(0).timer(0).script(0x25DF58).vram(0xA1C0);
  std::vector<u16> ys;
  int shown = 0, landed = 0, freed = 0;
  std::vector<skit::Sound> sounds = skit::run(130, [&](int n) {
    if (shown == 0 && !(Obj(20).flags() & 0x02)) shown = n;
    if (landed == 0 && word(20, BattleObj_Step) == 2) {
      landed = n;
      EXPECT_EQ(script(20), 0x25BE8Eu);
      EXPECT_EQ(word(20, BattleObj_Vram), 0x9B80);
      EXPECT_EQ(word(20, BattleObj_AnimFrame), 1) << "the impact's first frame";
      EXPECT_EQ(Obj(20).flags() & 0x04, 0);
    }
    if (shown != 0 && landed == 0) ys.push_back(word(20, BattleObj_Y));
    if (Obj(20).type() == 0) freed = n;
    return freed == 0;
  });
  EXPECT_EQ(shown, 111);
  EXPECT_EQ(landed, 115);
  EXPECT_EQ(ys, (std::vector<u16>{128, 152, 176, 200}));
  EXPECT_EQ(word(20, BattleObj_Y), 216);
  EXPECT_EQ(sounds, (std::vector<skit::Sound>{{115, 0xC2}}));
  EXPECT_EQ(freed, 118) << "three impact frames after the landing's";
}

// The enemies within 64 of the landing X flinch (routine 5 for 18 frames),
// empty records included; those farther do not.
TEST_F(BurdozRocks, LandingMakesTheEnemiesWithin64Flinch) {
  struct Case {
    u16 rock_x;
    u16 enemy_x[4];
    bool flinch[4];
  } cases[] = {
      {264, {200, 328, 199, 329}, {true, true, false, false}},
      {264, {264, 0, 0x1000, 263}, {true, false, false, true}},
      {40, {0xFFE8, 104, 105, 0xFFE7}, {true, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rock_x);
    for (u32 k = 0; k < 4; k++) bkit::Fighter(6 + k).cls(k == 1 ? 0 : 9).routine(1).timer(0).x(c.enemy_x[k]);
    Obj(20).type(ObjType_BurdozRock | 0x8000).flags(0).w(BattleObj_Step, 1).x(c.rock_x).y(200).frame(0).timer(0).script(0x25DF58);
    A4 = battle_obj_slot(20);
    kit::call_routine(F_03A3B6);
    for (u32 k = 0; k < 4; k++) {
      SCOPED_TRACE(k);
      EXPECT_EQ(rd16(fighter_slot(6 + k) + Fighter_Routine), c.flinch[k] ? 5 : 1);
      EXPECT_EQ(rd16(fighter_slot(6 + k) + Fighter_Timer), c.flinch[k] ? 18 : 0);
    }
  }
  // Above the landing line nothing flinches.
  bkit::Fighter(6).routine(1).timer(0).x(264);
  Obj(20).type(ObjType_BurdozRock | 0x8000).flags(0).w(BattleObj_Step, 1).x(264).y(160).frame(0).timer(0).script(0x25DF58);
  kit::call_routine(F_03A3B6);
  EXPECT_EQ(word(20, BattleObj_Y), 184);
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Routine), 1);
}

}  // namespace
