// The skill-cast objects (the one-shot cast that becomes a glow, the glow
// that loops until Battle_CastDone) and Zivolt: its pieces and course, the
// gathering that sets the end signal and releases the bolts, the bolts'
// places, waits and the enemies they make flinch, and the mirroring from
// the fourth frame.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;
using Sounds = std::vector<skit::Sound>;

constexpr u16 kZivolt = 0x04FC;

class ZivoltCast : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    wkit::step_table(cart, Zivolt_StepTbl, {0x03A676, 0x039F34});
    types.game(kZivolt, 0x03A5C4)
        .game(ObjType_SkillCast, 0x03A696)
        .game(ObjType_SkillCastChild, 0x03A6BE)
        .game(ObjType_ZivoltGather, 0x03A6D4)
        .game(ObjType_ZivoltBolt, 0x03A75E);
    types.install();
    skit::anim_script(cart, 0x25E050, {1, 1});        // the controller's glow
    skit::anim_script(cart, 0x25B0C8, {1, 1, 1});     // the cast: 4 calls
    skit::anim_script(cart, 0x25B23C, {2, 2});        // its glow
    skit::anim_script(cart, 0x25DFB4, {1, 1, 1, 1, 1, 1});  // the gathering: 7 calls
    skit::anim_script(cart, 0x25AF70, {1, 1, 1, 1, 1});     // a bolt: 6 calls
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).x(0x120);
    for (u32 s = 6; s <= 9; s++) bkit::Fighter(s).cls(0).routine(1).x(0).timer(0);
    skit::Cast::install();
    bkit::Draws::install();
  }
  static u16 word(u32 slot, u32 off) { return rd16(battle_obj_slot(slot) + off); }
  okit::Types types{cart};
};

// ---- the cast objects ----------------------------------------------------------------------
// The cast waits, plays once, and goes on as a glow with the glow's script
// from its next run, never waiting again; the glow frees itself in the
// first run after its own wait once the end signal is set.
TEST_F(ZivoltCast, CastPlaysOnceThenGlowsUntilTheEndSignal) {
  wr8(Battle_CastDone, 0);
  Obj(20).type(ObjType_SkillCast).flags(0x02).w(BattleObj_Countdown, 3).frame(0).timer(0).script(0x25B0C8);
  int turned = 0, freed = 0;
  std::vector<u16> glow_frames;
  skit::run(40, [&](int n) {
    if (turned == 0 && Obj(20).type() == ObjType_SkillCastChild) {
      turned = n;
      EXPECT_EQ(rd32(battle_obj_slot(20) + BattleObj_Script), 0x25B23Cu);
      EXPECT_EQ(word(20, BattleObj_AnimFrame), 0);
      EXPECT_EQ(rd8(battle_obj_slot(20) + BattleObj_FrameTimer), 0);
      EXPECT_LT((s16)word(20, BattleObj_Countdown), 0);
    } else if (turned != 0 && Obj(20).type() == ObjType_SkillCastChild) {
      glow_frames.push_back(word(20, BattleObj_AnimFrame));
    }
    if (n == 14) wr8(Battle_CastDone, 0xFF);
    if (Obj(20).type() == 0) freed = n;
    return freed == 0;
  });
  EXPECT_EQ(turned, 7) << "waits 3 runs, then 4 calls of its script";
  EXPECT_EQ(glow_frames, (std::vector<u16>{1, 1, 2, 2, 1, 1, 2})) << "the glow's first frame on run 8";
  EXPECT_EQ(freed, 15);
}

// A glow whose wait has not run out keeps waiting when the signal comes and
// frees itself in the first run after it.
TEST_F(ZivoltCast, GlowWaitsOutItsCountdownBeforeFreeing) {
  struct Case {
    u16 countdown;
    int freed;
  } cases[] = {{0, 1}, {1, 2}, {5, 6}, {0xFFF0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown);
    wr8(Battle_CastDone, 0x01);
    Obj(20).type(ObjType_SkillCastChild).flags(0x02).w(BattleObj_Countdown, c.countdown).frame(0).timer(0).script(0x25B23C);
    int freed = 0;
    skit::run(20, [&](int n) {
      if (Obj(20).type() == 0) freed = n;
      EXPECT_EQ(word(20, BattleObj_AnimFrame), 0) << "never animated";
      return freed == 0;
    });
    EXPECT_EQ(freed, c.freed);
  }
}

// ---- Zivolt ----------------------------------------------------------------------------------
TEST_F(ZivoltCast, ControllerMakesItsPieces) {
  wr8(Battle_CastDone, 0x55);
  skit::controller(kZivolt, 0x120);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03A5C4);
  EXPECT_EQ(rd8(Battle_CastDone), 0);
  EXPECT_EQ(word(2, BattleObj_Step), 0);
  EXPECT_EQ(word(2, BattleObj_Countdown), 29) << "its first run counts too";
  struct Piece {
    u32 slot;
    u16 type, countdown, vram, x, y;
    u32 script;
    bool priority;
  } pieces[] = {
      {7, ObjType_SkillCastChild, 54, 0xA7E0, 0x120, 0x108, 0x25E050, true},
      {8, ObjType_SkillCast, 30, 0x9E80, 0x120 - 12, 0x10C, 0x25B0C8, false},
      {9, ObjType_SkillCast, 30, 0x9E80, 0x120 + 12, 0x10C, 0x25B0C8, false},
      {10, ObjType_ZivoltGather, 60, 0xA0E0, 0x120, 0x108, 0x25DFB4, false},
  };
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.slot);
    EXPECT_EQ(word(p.slot, BattleObj_Type), p.type);
    EXPECT_EQ(word(p.slot, BattleObj_Countdown), p.countdown);
    EXPECT_EQ(word(p.slot, BattleObj_Vram), p.vram);
    EXPECT_EQ(word(p.slot, BattleObj_X), p.x);
    EXPECT_EQ(word(p.slot, BattleObj_Y), p.y);
    EXPECT_EQ(rd32(battle_obj_slot(p.slot) + BattleObj_Script), p.script);
    EXPECT_EQ((Obj(p.slot).flags() & 0x10) != 0, p.priority);
    EXPECT_NE(Obj(p.slot).flags() & 0x02, 0) << "hidden";
  }
  // The two sound objects: 0xCD after 30, 0xC5 after 60.
  EXPECT_EQ(word(40, BattleObj_Type), ObjType_Sound);
  EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_SoundId), 0xCD);
  EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_Countdown + 1), 30);
  EXPECT_EQ(rd8(battle_obj_slot(41) + BattleObj_SoundId), 0xC5);
  EXPECT_EQ(rd8(battle_obj_slot(41) + BattleObj_Countdown + 1), 60);
}

// The whole show: the pose change on run 31, the gathering from run 61
// (mirrored from its fourth frame), the end signal that frees the glows,
// and the twelve bolts.
TEST_F(ZivoltCast, ZivoltsCourse) {
  bkit::Draws::use({0x0000, 0x0008, 0xFFF7, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0});
  // The owner's picture record: the new pose is the map named at + 14.
  constexpr u32 kArtRecord = 0x240000;
  cart.l(kArtRecord + 10, 0x241000).l(kArtRecord + 14, 0x241400).l(kArtRecord + 34, 0x243400);
  bkit::Fighter(skit::kOwnerSlot).l(Fighter_ArtRecord, kArtRecord);
  skit::controller(kZivolt, 0x120);
  int pose = 0, signal = 0, gather_mirrored = 0, last_glow = 0;
  int gather_started = 0;
  std::vector<int> bolt_started(12, 0);
  Sounds sounds = skit::run(130, [&](int n) {
    if (pose == 0 && !skit::Cast::calls.empty()) pose = n;
    if (gather_started == 0 && Obj(10).type() == ObjType_ZivoltGather && word(10, BattleObj_AnimFrame) == 1)
      gather_started = n;
    if (gather_mirrored == 0 && Obj(10).type() == ObjType_ZivoltGather && (Obj(10).flags() & 0x80)) {
      gather_mirrored = n;
      EXPECT_EQ(word(10, BattleObj_AnimFrame), 4);
    }
    if (signal == 0 && rd8(Battle_CastDone) == 0xFF) {
      signal = n;
      for (u32 k = 0; k < 12; k++) {
        SCOPED_TRACE(k);
        const u32 slot = 10 + k;
        EXPECT_EQ(word(slot, BattleObj_Type) & 0x7FFF, ObjType_ZivoltBolt);
        EXPECT_EQ(word(slot, BattleObj_X), 160 + 24 * k);
        EXPECT_EQ(word(slot, BattleObj_Y), k == 1 || k == 3 ? 220 : 212);
        EXPECT_EQ(word(slot, BattleObj_Vram), 0x9B80);
        EXPECT_EQ(rd32(battle_obj_slot(slot) + BattleObj_Script), 0x25AF70u);
      }
    }
    for (u32 s : {7u, 8u, 9u})
      if (Obj(s).type() == ObjType_SkillCastChild) last_glow = n;
    for (u32 k = 0; k < 12; k++)
      if (bolt_started[k] == 0 && (word(10 + k, BattleObj_Type) & 0x8000) && signal != 0) bolt_started[k] = n;
    return n < 130;
  });
  EXPECT_EQ(pose, 31);
  ASSERT_EQ(skit::Cast::calls.size(), 3u);
  EXPECT_EQ(skit::Cast::calls[0], (skit::CastCall{0x00A5A2, owner(), 0x241400, skit::kVram}));
  EXPECT_EQ(word(2, BattleObj_Step), 1);
  EXPECT_EQ(gather_started, 61);
  EXPECT_EQ(gather_mirrored, 64) << "the run that loads frame 3";
  EXPECT_EQ(signal, 67);
  EXPECT_EQ(last_glow, 67) << "the glows free themselves in their next run";
  EXPECT_EQ(bolt_started[0], 68 + 16) << "bolt 0 waits 16: starts in its 17th run";
  // Bolt 0 lies in the gathering's own slot and first runs a frame later than
  // the others, which run in the frame they are made.
  EXPECT_EQ(bolt_started[11], 67 + 16 + 44);
  std::vector<int> cf, be;
  for (const skit::Sound& s : sounds) {
    if (s.id == 0xCF) cf.push_back(s.run);
    if (s.id == 0xBE) be.push_back(s.run);
  }
  EXPECT_EQ(cf, std::vector<int>{31});
  EXPECT_EQ(be.size(), 12u);
  EXPECT_EQ(bkit::Draws::count, 12);
}

// A bolt's reach: enemy records whose X lies within 48 of the bolt's (the
// empty ones too) take routine 5 with 18 on their countdown.
TEST_F(ZivoltCast, BoltMakesTheEnemiesWithinReachFlinch) {
  struct Case {
    u16 bolt_x;
    u16 enemy_x[4];
    bool flinch[4];
  } cases[] = {
      {208, {160, 256, 159, 257}, {true, true, false, false}},
      {208, {208, 0, 0xFFFF, 300}, {true, false, false, false}},
      {40, {0, 88, 0xFFF8, 89}, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bolt_x);
    for (u32 k = 0; k < 4; k++) bkit::Fighter(6 + k).cls(k == 3 ? 0 : 9).routine(1).timer(0).x(c.enemy_x[k]);
    Obj(20).type(ObjType_ZivoltBolt).flags(0x02).w(BattleObj_Countdown, 0).x(c.bolt_x).frame(0).timer(0).script(0x25AF70);
    wr8(Sound_Queue, 0);
    A4 = battle_obj_slot(20);
    kit::call_routine(F_03A75E);
    EXPECT_EQ(rd8(Sound_Queue), 0xBE);
    EXPECT_EQ(word(20, BattleObj_Type), ObjType_ZivoltBolt | 0x8000);
    for (u32 k = 0; k < 4; k++) {
      SCOPED_TRACE(k);
      const u32 f = fighter_slot(6 + k);
      EXPECT_EQ(rd16(f + Fighter_Routine), c.flinch[k] ? 5 : 1);
      EXPECT_EQ(rd16(f + Fighter_Timer), c.flinch[k] ? 18 : 0);
    }
    // Started: no second request, no second flinch.
    wr8(Sound_Queue, 0);
    for (u32 k = 0; k < 4; k++) bkit::Fighter(6 + k).routine(1).timer(0);
    kit::call_routine(F_03A75E);
    EXPECT_EQ(rd8(Sound_Queue), 0);
    EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Routine), 1);
  }
}

// A bolt counts its own wait down before it starts; and from the frame that
// loads its fourth frame it is mirrored.
TEST_F(ZivoltCast, BoltWaitsThenPlaysMirroredFromItsFourthFrame) {
  Obj(20).type(ObjType_ZivoltBolt).flags(0x02).w(BattleObj_Countdown, 3).x(500).frame(0).timer(0).script(0x25AF70);
  A4 = battle_obj_slot(20);
  std::vector<u8> flips;
  int started = 0, freed = 0;
  for (int n = 1; n <= 20 && freed == 0; n++) {
    wr8(Sound_Queue, 0);
    kit::call_routine(F_03A75E);
    if (rd8(Sound_Queue) == 0xBE) started = n;
    if (word(20, BattleObj_Type) == 0) freed = n;
    else if (started) flips.push_back((Obj(20).flags() & 0x80) != 0);
  }
  EXPECT_EQ(started, 4);
  EXPECT_EQ(flips, (std::vector<u8>{0, 0, 0, 1, 1}));
  EXPECT_EQ(freed, 9);
}

}  // namespace
