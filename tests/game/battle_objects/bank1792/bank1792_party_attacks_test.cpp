// The three party attacks of the 8 x 10-cell enemy, played frame by frame
// on the bank's stage: the enemy's sprite shows frame 0 only from the
// third frame, the shots' wait byte and the attack phase are held until
// frame 45, member 2 is down and place 5 empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

constexpr u16 kX = b17::kBossX, kV = b17::kBossVram;
constexpr int kChildrenEnd = 45;  // the last frame the shots (or partner) run

struct Child {
  u32 slot;
  u16 type;
  u16 x, y, vram;
};

struct Play {
  const char* name;
  m68k_func* fn;
  u32 state_tbl;
  std::vector<std::string> log;
  int freed;
  int strike_frame;
  bool clears_others;  // the strike clears the countdown of the places it skips
  std::vector<Child> children;
  u32 first_free;  // the first free slot from 40 on
};

constexpr u16 kShotY = 0xD8 - 29;

const Play kPlays[] = {
    {"Volley",
     F_02B6F8,
     PartyTakeOver_VolleyStateTbl,
     {"12 erase 8x9 on F0", "12 sound D5", "14 sound BB", "27 behind", "46 front", "60 draw 242A8C 8x10"},
     60,
     37,
     true,
     {{40, ObjType_Shot684, kX + 20, kShotY, kV + 0x0AA0},
      {48, ObjType_Shot684, 0x100, 0x108, kV + 0x0E60},
      {49, ObjType_Shot684, 0x140, 0x108, kV + 0x0E60},
      {50, ObjType_Shot684, 0x160, 0x108, kV + 0x0E60},
      {52, ObjType_FollowSound, 0, 0, 0}},
     41},
    {"Partner",
     F_02B5FA,
     PartyTakeOver_PartnerStateTbl,
     {"3 erase 8x9 on F0", "3 sound D5", "5 sound BB", "55 draw 242A8C 8x10"},
     55,
     0,
     false,
     {{40, ObjType_Shot684, kX + 20, kShotY, kV + 0x0AA0}, {52, ObjType_SignPartner, kX, 0xD8, kV + 0x0E60}},
     41},
    {"Shots",
     F_02BED2,
     PartyTakeOver_ShotsStateTbl,
     {"3 erase 8x9 on F0", "3 sound D5", "5 sound BB", "16 behind", "16 sound C2", "46 front",
      "55 draw 242A8C 8x10"},
     55,
     18,
     false,
     {{40, ObjType_Shot684, kX + 20, kShotY, kV + 0x0AA0},
      {41, ObjType_Shot684, 0x100, 0x110, kV + 0x0E60},
      {42, ObjType_Shot684, 0x140, 0x110, kV + 0x0E60},
      {43, ObjType_Shot684, 0x160, 0x110, kV + 0x0E60}},
     44},
};

class PartyAttacks : public b17::PartyStageTest, public ::testing::WithParamInterface<Play> {
 protected:
  void SetUp() override {
    b17::PartyStageTest::SetUp();
    wr16(Battle_ShotVramAdd, 0x1234);
  }
  // The sprite back on frame 0 from the third frame; the children's wait
  // bytes held while they run.
  void world(int f) {
    if (f == 2) wr8(b17::kSprites + AnimSlot_Frame, 0);
    wr8(Battle_ChildWait, f < kChildrenEnd ? 0xFF : 0);
    wr8(Battle_AttackPhase, f < kChildrenEnd ? 1 : 0);
  }
  bool sprites_held() {
    for (u32 k = 0; k < 3; k++)
      if (!(rd8(b17::kSprites + AnimSlot_Size * k + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1)) return false;
    return true;
  }
};

// A whole play: the take-over waits for the sprite's frame 0 and holds all
// three records until the body is drawn back; the poses, the children and
// their places; whom the strike reaches and when (the volley clears the
// countdown of the places it skips, the shots leave it); the hand-over to
// all five places and the end.
TEST_P(PartyAttacks, PlaysToItsEnd) {
  const Play& p = GetParam();
  attack(0x0800, fighter_slot(3));
  std::vector<int> held;
  std::vector<u32> poses;
  std::vector<std::vector<u16>> at_strike;
  const int freed = play(p.fn, 200, [&](int f) {
    world(f);
    if (f + 1 == p.strike_frame) wr16(fighter_slot(2) + Fighter_Timer, 9);  // stale, member down
    if (f == p.strike_frame)
      for (u32 s = 1; s <= 4; s++)
        at_strike.push_back({rd16(fighter_slot(s) + Fighter_Routine), rd16(fighter_slot(s) + Fighter_Timer)});
    if (sprites_held()) held.push_back(f);
    const u32 m = rd32(battle_obj_slot(kSlot) + BattleObj_Mapping);
    if (poses.empty() || poses.back() != m) poses.push_back(m);
  });
  EXPECT_EQ(log.lines, p.log);
  EXPECT_EQ(freed, p.freed);
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(held.front(), 3);
  EXPECT_EQ(held.back(), freed - 1) << "let go in the frame the body is drawn";
  EXPECT_EQ(held.size(), (size_t)(freed - 3));

  std::vector<std::vector<u16>> want_strike;
  if (p.strike_frame != 0) {
    want_strike = {{5, 14}, {1, (u16)(p.clears_others ? 0 : 9)}, {5, 14}, {5, 14}};
  }
  EXPECT_EQ(at_strike, want_strike);

  for (const Child& c : p.children) {
    const u32 a = battle_obj_slot(c.slot);
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(rd16(a), c.type);
    if (c.type == ObjType_FollowSound) {
      EXPECT_EQ(rd32(a + RepeatSound_Followed), battle_obj_slot(50)) << "the last shot";
      EXPECT_EQ(rd8(a + RepeatSound_Interval), 4);
      EXPECT_EQ(rd8(a + RepeatSound_Id), 0xC6);
      continue;
    }
    EXPECT_EQ(rd16(a + BattleObj_X), c.x);
    EXPECT_EQ(rd16(a + BattleObj_Y), c.y);
    EXPECT_EQ(rd16(a + BattleObj_Vram), c.vram);
    EXPECT_EQ(rd32(a + BattleObj_Owner), fighter_slot(b17::kBoss));
    EXPECT_EQ(rd32(a + BattleObj_Link), fighter_slot(3));
  }
  EXPECT_EQ(rd16(battle_obj_slot(p.first_free)), 0);
  if (p.fn == F_02B5FA) {
    EXPECT_EQ(rd32(Battle_NextShotScript), RedLine_ShotScript);
  } else {
    EXPECT_EQ(rd32(Battle_NextShotScript), p.fn == F_02B6F8 ? AllPartyA_ShotScript : AllPartyB_ShotScript);
  }

  EXPECT_EQ(poses, (std::vector<u32>{0, PartyTakeOver_FirstPose, PartyTakeOver_SecondPose, PartyTakeOver_FirstPose}));
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

INSTANTIATE_TEST_SUITE_P(Bank1792, PartyAttacks, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.name); });

// With no member standing there are no shots and nobody is struck; the
// volley makes no follower for a shot that does not exist, and every
// attack still ends.
TEST_P(PartyAttacks, EndsWithNoMemberStanding) {
  const Play& p = GetParam();
  for (u32 s = 0; s < 4; s++) wr8(CharStats + Stats_Size * s + Stats_Status, Status_Down);
  for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Timer, 0);
  attack(0x0800, fighter_slot(3));
  const int freed = play(p.fn, 200, [&](int f) { world(f); });
  EXPECT_NE(freed, 0);
  EXPECT_EQ(rd16(battle_obj_slot(40)), ObjType_Shot684) << "the opening shot";
  for (u32 s = 41; s < 64; s++) {
    if (p.fn == F_02B5FA && s == 52) continue;  // the partner
    EXPECT_EQ(rd16(battle_obj_slot(s)), 0) << s;
  }
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_FALSE(sprites_held());
}

// The handshake holds the attack while the flow leaves the damage byte
// raised: the body stays erased and the sprites held.
TEST_P(PartyAttacks, WaitsForTheFlowToClearTheDamageByte) {
  const Play& p = GetParam();
  clear_after_ = 1000;
  attack(0x0800, fighter_slot(3));
  EXPECT_EQ(play(p.fn, 150, [&](int f) { world(f); }), 0);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  EXPECT_TRUE(b17::only("draw").empty());
  EXPECT_TRUE(sprites_held());
  EXPECT_EQ(rd16(Battle_Routine), 0x0010);
}

// A state the routine does not have goes through its state table.
TEST_P(PartyAttacks, OtherStatesGoThroughTheirTable) {
  const Play& p = GetParam();
  attack(0x8800).w(BattleObj_State, 12);
  A4 = battle_obj_slot(kSlot);
  const std::string report = okit::fatal_report([&] { p.fn(); });
  char want[16];
  snprintf(want, sizeof want, "%06X", p.state_tbl + 12);
  EXPECT_NE(report.find(want), std::string::npos) << report;
}

}  // namespace
