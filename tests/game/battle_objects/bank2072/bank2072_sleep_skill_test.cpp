// Bank 2072's sleep skill on one party member: the eight-frame delay, the
// looping animation played four times, the second animation with its
// mirrored companion and the type-788 pair on its 19th frame, the skill
// computed, and by its target: the spark, the body behind the sprites,
// the turn flow's message and sleep on every affected member; or straight
// to the three closing pictures with the second companion, and the end.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_skill_kit.h"

namespace {

using b2072skill::kOwnerTiles;
using b2072skill::kOwnerX;
using b2072skill::kSlot;
using okit::Obj;

class B2072SleepSkill : public b2072skill::AttackTest {
 protected:
  // The first list: three pictures of two frames; the second: a duration
  // per picture.
  void prepare_sleep(u32 target, std::set<u32> places, const std::vector<u8>& second) {
    prepare();
    affected = std::move(places);
    shared_list(SleepSkill_Script, 2, 3);
    timed_list(SleepSkill_SecondScript, second);
    wr16(plane_cell(PlaneABuf, 0, 15), 0x8555);
    start(F_02E524, target);
  }
  static u8 status(u32 place) { return rd8(bkit::Stats::character(place - 1).addr() + Stats_Status); }
  static u32 mapping() { return rd32(obj() + BattleObj_Mapping); }
};

// The whole skill on a target it affects, with two other members.
TEST_F(B2072SleepSkill, TargetAffected) {
  prepare_sleep(3, {1, 3, 5}, {10, 10, 10});
  u32 o = obj();
  for (int f = 1; f <= 8; f++) {
    EXPECT_EQ(run(), 0) << f;
    EXPECT_TRUE(hidden()) << f;
  }
  EXPECT_EQ(rd16(o + BattleObj_Vram), kOwnerTiles + 0x0F00);
  EXPECT_EQ(rd8(o + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(state(), 4);

  // The first list four times: four passes of six frames, ended on the
  // next; the second animation starts in that frame.
  EXPECT_EQ(run(), 0xCD);
  EXPECT_FALSE(hidden());
  EXPECT_EQ(mapping(), picture(SleepSkill_Script, 0));
  u8 sound = 0;
  EXPECT_EQ(1 + run_while(4, &sound), 25);
  EXPECT_EQ(sound, 0xEB);
  EXPECT_EQ(state(), 8);
  EXPECT_EQ(rd32(o + BattleObj_Script), SleepSkill_SecondScript);
  EXPECT_EQ(mapping(), picture(SleepSkill_SecondScript, 0));
  u32 companion = battle_obj_slot(56);
  EXPECT_EQ(rd16(companion + BattleObj_Type), ObjType_BodyEffect832);
  EXPECT_EQ(rd32(companion + BattleObj_Script), SleepSkill_SecondScript);
  EXPECT_EQ(rd8(companion + BattleObj_Flags), 0x80);
  EXPECT_EQ(rd16(companion + BattleObj_X), kOwnerX);
  EXPECT_EQ(rd32(companion + BattleObj_Link), fighter_slot(3));

  // The pair on the 19th frame of the second animation.
  for (int f = 2; f <= 18; f++) run();
  EXPECT_TRUE(objects_of(ObjType_PhaseChild).empty());
  run();
  std::vector<u32> pair = objects_of(ObjType_PhaseChild);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0], battle_obj_slot(41));
  for (u32 i = 0; i < 2; i++) {
    EXPECT_EQ(rd32(pair[i] + BattleObj_Script), SleepSkill_PairScript);
    EXPECT_EQ(rd8(pair[i] + BattleObj_Flags), i == 1 ? 0x80 : 0x00);
  }
  EXPECT_TRUE(rec.calls().empty());

  // The end of the second list (30 frames of it, ended on the 31st): the
  // skill, the spark, the body behind the sprites.
  EXPECT_EQ(19 + run_while(8, &sound), 31);
  ASSERT_EQ(rec.calls().size(), 1u);
  EXPECT_EQ(rec.calls()[0].regs, "d2=0042");
  EXPECT_EQ(sound, 0xCB);
  EXPECT_EQ(state(), 12);
  u32 spark = battle_obj_slot(32);
  EXPECT_EQ(rd16(spark + BattleObj_Type), ObjType_Shot684);
  EXPECT_EQ(rd32(Battle_NextShotScript), SleepHold_ShotScript);
  EXPECT_EQ(rd16(spark + BattleObj_Vram), kOwnerTiles + 0x0F00 + 0x06E0);
  EXPECT_EQ(rd16(spark + BattleObj_Y), 0x0118);
  EXPECT_EQ(rd16(spark + BattleObj_X), kOwnerX);
  EXPECT_FALSE(body_in_front());
  EXPECT_EQ(objects_of(ObjType_PhaseChild).size(), 2u) << "the pair made once";

  // The hand-over once the spark is done: sleep on every affected member.
  wr8(Battle_ChildWait, 0xFF);
  run();
  run();
  EXPECT_EQ(rd16(Battle_InputRoutine), 0);
  EXPECT_EQ(status(1), b2072skill::kMemberStatus);
  wr8(Battle_ChildWait, 0);
  run();
  EXPECT_TRUE(body_in_front());
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x0027);
  EXPECT_EQ(rd8(Battle_Handshake), 0xFF);
  for (u32 place = 1; place <= 5; place++) {
    bool asleep = place == 1 || place == 3 || place == 5;
    EXPECT_EQ(status(place), asleep ? 0x09 : b2072skill::kMemberStatus) << place;
  }
  bkit::Stats::character(0).status(b2072skill::kMemberStatus);
  run();
  run();
  EXPECT_EQ(state(), 12);
  EXPECT_EQ(status(1), b2072skill::kMemberStatus) << "put to sleep once";
  wr8(Battle_Handshake, 0);
  run();
  EXPECT_EQ(state(), 16);

  // Three closing pictures with the second companion, the end on the 9th.
  std::vector<u32> shown;
  for (int f = 1; f <= 8; f++) {
    run();
    shown.push_back(mapping());
  }
  EXPECT_EQ(shown, (std::vector<u32>{SleepSkill_Mapping1, SleepSkill_Mapping1, SleepSkill_Mapping2,
                                     SleepSkill_Mapping2, SleepSkill_Mapping2, SleepSkill_Mapping3,
                                     SleepSkill_Mapping3, SleepSkill_Mapping3}));
  u32 second = battle_obj_slot(57);
  EXPECT_EQ(rd16(second + BattleObj_Type), ObjType_BodyEffect832);
  EXPECT_EQ(rd32(second + BattleObj_Script), SleepSkill_CompanionScript);
  EXPECT_EQ(rd8(second + BattleObj_Flags), 0x80);
  EXPECT_FALSE(ended());
  EXPECT_EQ(rd16(Battle_Routine), 0x0010);
  run();
  EXPECT_TRUE(ended());
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// The second animation's length against the pair's frame, and the target
// not affected: no spark, no message, nobody asleep, the closing's first
// step in the same frame.
TEST_F(B2072SleepSkill, SecondAnimationEnd) {
  struct Case {
    const char* what;
    u32 target;
    std::set<u32> affected;
    std::vector<u8> second;  // 18 frames and the end frame: 9 + 9 + 1
    bool pair, spark;
  } cases[] = {
      {"not affected, the pair in the end frame", 2, {1, 4}, {9, 9}, true, false},
      {"not affected, one frame short of the pair", 2, {}, {9, 8}, false, false},
      {"affected, short animation", 1, {1}, {5, 5}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare_sleep(c.target, c.affected, c.second);
    run();  // the first run sets the object up
    run_while(0);
    run_while(4);
    u8 sound = 0;
    run_while(8, &sound);
    EXPECT_EQ(objects_of(ObjType_PhaseChild).size(), c.pair ? 2u : 0u);
    EXPECT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(objects_of(ObjType_Shot684).size(), c.spark ? 1u : 0u);
    if (c.spark) {
      EXPECT_EQ(state(), 12);
      EXPECT_EQ(sound, 0xCB);
      continue;
    }
    EXPECT_EQ(state(), 16);
    EXPECT_EQ(sound, 0);
    EXPECT_EQ(mapping(), SleepSkill_Mapping1) << "the closing began in that frame";
    EXPECT_EQ(rd32(battle_obj_slot(57) + BattleObj_Script), SleepSkill_CompanionScript);
    EXPECT_TRUE(body_in_front());
    EXPECT_EQ(rd8(Battle_Handshake), 0);
    EXPECT_EQ(rd16(Battle_InputRoutine), 0);
    for (u32 place = 1; place <= 5; place++) EXPECT_EQ(status(place), b2072skill::kMemberStatus);
    for (int f = 2; f <= 8; f++) run();
    EXPECT_FALSE(ended());
    run();
    EXPECT_TRUE(ended());
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  }
}

}  // namespace
