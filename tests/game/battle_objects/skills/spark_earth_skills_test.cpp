// Spark and Earth: their pieces by the target's result word and the
// owner's id word, Spark's course (effect, end signal, closing picture, the
// panels' block twice), Earth's timing and its single status write (none for
// a target word outside fighter slots 1-12), and Earth's child holding the
// third art frame until the end signal.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;

constexpr u16 kSpark = 0x0530, kEarth = 0x0540;
constexpr u32 kTargetSlot = 7;
constexpr u16 kTargetX = 0x0150, kCtrlX = 0x0140;
constexpr u32 kArtRecord = 0x240000;
// Where Earth's child's step table leads (its routines are reached only
// through that table).
constexpr u32 kAnimateAt = 0x03B178, kWaitAt = 0x03B1A0;
constexpr u32 kChildScript = 0x25F7AC;

int panel_blocks = 0;
u32 panel_block() {
  panel_blocks++;
  return RTS();
}

class SparkEarth : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    wkit::step_table(cart, Spark_StepTbl, {0x03B01E, 0x03B03A, 0x039F34, 0x039F34});
    wkit::step_table(cart, EarthAnim_StepTbl, {kAnimateAt, kWaitAt});
    types.game(kSpark, 0x03AF2A).game(kEarth, 0x03B058).game(ObjType_EarthAnim, 0x03B15C);
    types.game(ObjType_SkillCast, 0x03A696).game(ObjType_SkillCastChild, 0x03A6BE);
    types.routine(kAnimateAt, &V_EarthAnim_Animate, "EarthAnim_Animate").routine(kWaitAt, &V_EarthAnim_Wait, "EarthAnim_Wait");
    types.install();
    for (u32 s : {0x25E54Eu, 0x25D0C4u, 0x25E160u, 0x25CCC0u, 0x25B0C8u, 0x25B23Cu, 0x25B008u}) skit::anim_script(cart, s, {2});
    wkit::art_script(cart, kChildScript, {1, 1, 1, 1});
    cart.l(kArtRecord + 10, 0x241000);
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).x(kTargetX).l(Fighter_ArtRecord, kArtRecord);
    bkit::Fighter(kTargetSlot).cls(9).routine(1).x(kTargetX).stats(Battle_EnemyStats);
    wr8(Battle_EnemyStats + Stats_Status, 0x01);
    skit::Cast::install();
    wkit::Dma::install();
    panel_blocks = 0;
    m68k_set_double(0x03938A, &panel_block);
  }
  static u16 word(u32 slot, u32 off) { return rd16(battle_obj_slot(slot) + off); }
  static u32 script(u32 slot) { return rd32(battle_obj_slot(slot) + BattleObj_Script); }
  okit::Types types{cart};
};

// ---- Earth -----------------------------------------------------------------------------------
// The pieces, the end in run 61 or 101, the asleep bit set once in run 20 at
// a reached target, and the child: art frames to the owner's tiles, frame 2
// held, freed in the run of the end signal.
TEST_F(SparkEarth, EarthCourseByResult) {
  for (u16 result : {1, 0}) {
    SCOPED_TRACE(result);
    okit::clear_slots(0xAA);
    wkit::Dma::queued.clear();
    wr8(Battle_EnemyStats + Stats_Status, 0x01);
    skit::target(kTargetSlot, result);
    wr8(Battle_CastDone, 0x55);
    skit::controller(kEarth, kCtrlX);
    int asleep = 0, asleep_changes = 0, ended = 0, child_freed = 0, held = 0;
    u8 last_status = 0x01;
    skit::run(130, [&](int n) {
      if (n == 1) {
        EXPECT_EQ(word(7, BattleObj_Type) & 0x7FFF, ObjType_EarthAnim);
        EXPECT_EQ(word(7, BattleObj_X), kCtrlX + 18);
        EXPECT_EQ(word(7, BattleObj_Y), 0x108);
        EXPECT_EQ(rd32(battle_obj_slot(7) + BattleObj_Owner), owner());
        EXPECT_EQ(word(7, BattleObj_Vram), skit::kVram);
        EXPECT_EQ(rd8(battle_obj_slot(7) + BattleObj_TileHigh), 0x60);
        EXPECT_EQ(script(8), 0x25E54Eu);
        EXPECT_EQ(word(8, BattleObj_X), kCtrlX);
        EXPECT_EQ(word(8, BattleObj_Vram), 0xA020);
        EXPECT_EQ(script(16) == 0x25D0C4u, result != 0);
        EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_SoundId), 0xD2);
        EXPECT_EQ((word(41, BattleObj_Type) & 0x7FFF) == ObjType_Sound, result != 0);
        if (result) {
          EXPECT_EQ(word(16, BattleObj_X), kCtrlX);
          EXPECT_EQ(rd8(battle_obj_slot(41) + BattleObj_SoundId), 0xCA);
          EXPECT_EQ(rd8(battle_obj_slot(41) + BattleObj_Countdown + 1), 31) << "32, one run spent";
        }
      }
      const u8 st = rd8(Battle_EnemyStats + Stats_Status);
      if (st != last_status) {
        asleep_changes++;
        asleep = n;
        last_status = st;
      }
      if (held == 0 && word(7, BattleObj_Step) == 1) held = n;
      if (ended == 0 && Obj(2).type() == 0) ended = n;
      if (child_freed == 0 && Obj(7).type() == 0) child_freed = n;
      return ended == 0;
    });
    EXPECT_EQ(ended, result ? 101 : 61);
    EXPECT_EQ(child_freed, ended);
    EXPECT_EQ(rd8(Battle_CastDone), 0xFF);
    EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_FlickerEnd);
    EXPECT_EQ(asleep_changes, result ? 1 : 0);
    EXPECT_EQ(asleep, result ? 20 : 0);
    EXPECT_EQ(last_status, result ? 0x09 : 0x01);
    // The child's four frames went to the owner's tiles, frame 0 with the
    // script's wrap, then frame 2 again, and nothing more while it holds.
    ASSERT_EQ(wkit::Dma::queued.size(), 6u);
    EXPECT_EQ(wkit::Dma::queued[4], (bkit::Transfer{wkit::art_of(0), skit::kVram, 0x240}));
    EXPECT_EQ(wkit::Dma::queued[5], (bkit::Transfer{wkit::art_of(2), skit::kVram, 0x240}));
    EXPECT_EQ(held, 5) << "four frames, and the script's end in the fifth run";
  }
}

// The child holds the third frame's mapping once its script has ended.
TEST_F(SparkEarth, EarthChildStopsOnTheThirdFrame) {
  Obj(20).type(ObjType_EarthAnim | 0x8000).flags(0).w(BattleObj_Step, 0).frame(4).timer(1).script(kChildScript).owner(owner());
  A4 = battle_obj_slot(20);
  wr8(Battle_CastDone, 0);
  kit::call_routine(V_EarthAnim_Animate);
  EXPECT_EQ(word(20, BattleObj_Step), 1);
  EXPECT_EQ(rd32(battle_obj_slot(20) + BattleObj_Mapping), wkit::record_of(kChildScript, 2) + 4);
  EXPECT_EQ(wkit::Dma::queued.back(), (bkit::Transfer{wkit::art_of(2), skit::kVram, 0x240}));
  kit::call_routine(V_EarthAnim_Wait);
  EXPECT_NE(word(20, BattleObj_Type), 0);
  wr8(Battle_CastDone, 1);
  kit::call_routine(V_EarthAnim_Wait);
  EXPECT_EQ(word(20, BattleObj_Type), 0);
}

// A target word that is no fighter slot 1-12 (a group, or one just outside
// the range): the countdown still goes to 100 when the word read for it is
// nonzero, but no status byte is written.
TEST_F(SparkEarth, EarthWritesNoStatusOutsideFighterSlots) {
  for (u16 target : {(u16)0xFFFF, (u16)0, (u16)13}) {
    SCOPED_TRACE(target);
    okit::clear_slots(0xAA);
    wr8(Battle_EnemyStats + Stats_Status, 0x01);
    skit::target(kTargetSlot, 0);
    wr16(Battle_Target, target);
    wr16(Battle_ResultWords + 2 * (s16)target, 1);
    // What the stats lookup would find for that "slot": a long outside the
    // fighter records (or past them), here naming a block of RAM.
    constexpr u32 kStray = Battle_EnemyStats + 0x80;
    wr32(Battle_Fighters + 64 * ((s16)target - 1) + Fighter_Stats, kStray);
    wr8(kStray + Stats_Status, 0);
    skit::controller(kEarth, kCtrlX);
    int ended = 0;
    skit::run(130, [&](int n) {
      if (Obj(2).type() == 0) ended = n;
      return ended == 0;
    });
    EXPECT_EQ(ended, 101);
    EXPECT_EQ(rd8(kStray + Stats_Status), 0);
    EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Status), 0x01);
  }
}

// ---- Spark -----------------------------------------------------------------------------------
TEST_F(SparkEarth, SparkPiecesByOwnerAndResult) {
  struct Case {
    u16 id, result;
    u16 spark_y;
  } cases[] = {{8, 1, 0x108 - 8}, {2, 1, 0x108 + 8}, {8, 0, 0x108 - 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.result);
    okit::clear_slots(0xAA);
    skit::acting_member(c.id);
    bkit::Fighter(skit::kOwnerSlot).x(0x0100);
    bkit::Fighter(kTargetSlot).x(kTargetX);
    skit::target(kTargetSlot, c.result);
    skit::controller(kSpark, 0x0100);
    A4 = battle_obj_slot(2);
    kit::call_routine(F_03AF2A);
    EXPECT_EQ(panel_blocks, 1);
    panel_blocks = 0;
    EXPECT_EQ(word(7, BattleObj_Type), ObjType_SkillCast);
    EXPECT_EQ(script(8), 0x25E160u);
    EXPECT_EQ(word(8, BattleObj_Countdown), 0x0036);
    EXPECT_EQ(word(8, BattleObj_X), 0x0110);
    EXPECT_EQ(word(8, BattleObj_Y), c.spark_y);
    EXPECT_EQ(word(41, BattleObj_Type), ObjType_SoundExtended);
    EXPECT_EQ(rd8(battle_obj_slot(41) + BattleObj_SoundId), 0xD3);
    EXPECT_EQ(word(41, BattleObj_Duration), 16);
    if (c.result) {
      struct Hit {
        u16 x, y, start;
        bool flip;
      } hits[] = {{kTargetX, 0xD8 + 8, 0xD33A, false}, {0x0100, 0xD8, 0xD34A, true}, {0x0100, 0xD8 + 16, 0xD352, false}};
      for (u32 k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(word(16 + k, BattleObj_X), hits[k].x);
        EXPECT_EQ(word(16 + k, BattleObj_Y), hits[k].y);
        EXPECT_EQ(word(16 + k, BattleObj_Countdown), hits[k].start);
        EXPECT_EQ((Obj(16 + k).flags() & 0x80) != 0, hits[k].flip);
        EXPECT_EQ(script(16 + k), 0x25CCC0u);
        EXPECT_EQ(word(16 + k, BattleObj_Vram), 0x9DE0);
      }
    } else {
      EXPECT_EQ(word(16, BattleObj_Type), 0);
    }
  }
}

// The effect (pose map at offset 10) on run 31 with the panels' block again,
// the end signal and the closing picture on run 72, the end step after it.
TEST_F(SparkEarth, SparkCourse) {
  skit::target(kTargetSlot, 1);
  wr8(Battle_CastDone, 0x55);
  skit::controller(kSpark, kTargetX);
  int pose = 0, signal = 0, ended = 0, blocks_at_pose = 0;
  skit::run(120, [&](int n) {
    if (n == 1) { EXPECT_EQ(rd8(Battle_CastDone), 0); }
    if (pose == 0 && !skit::Cast::calls.empty()) {
      pose = n;
      blocks_at_pose = panel_blocks;
    }
    if (signal == 0 && rd8(Battle_CastDone) == 0xFF) {
      signal = n;
      bool closing = false;
      for (u32 s = 7; s < 40; s++)
        if (script(s) == 0x25B008u && (word(s, BattleObj_Type) & 0x7FFF) == ObjType_AbilityAnim) closing = true;
      EXPECT_TRUE(closing);
    }
    if (Obj(2).type() == 0) ended = n;
    return ended == 0;
  });
  EXPECT_EQ(pose, 31);
  EXPECT_EQ(skit::Cast::calls.at(0).a2, 0x241000u);
  EXPECT_EQ(blocks_at_pose, 2);
  EXPECT_EQ(signal, 72);
  EXPECT_EQ(ended, 93);
  EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_End);
}

}  // namespace
