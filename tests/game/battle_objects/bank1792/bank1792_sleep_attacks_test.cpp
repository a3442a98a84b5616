// The sleep attacks of bank 1792, played frame by frame on the bank's
// stage; the skill's targets are the Battle_EffectTargets words the test
// writes (the skill lookup is a double), the sleep bits are the game's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

bool asleep(u32 place) { return rd8(CharStats + Stats_Size * (place - 1) + Stats_Status) >> 3 & 1; }

class SleepAttacks : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    b17::Bank1792Test::SetUp();
    m68k_set_double(0x0251F4, &b17::erase_block);
    wr8(b17::kSprites + AnimSlot_Flags, 0);
    for (u32 s = 1; s <= 5; s++) bkit::Fighter(s).x((u16)(0x100 + s));
    cart.b(TileStrike_FrameScript, {3, 1, 1, 1, 2, 5, 7});
    cart.words(SleepSwarm_NearTbl, {1, 2, 3, 4, 5, 10, 20, 30, 40, 50});
    cart.words(SleepSwarm_FixedTbl, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109,  //
                                     200, 201, 202, 203, 204, 205, 206, 207, 208, 209});
  }
  void reach(std::initializer_list<u32> places) {
    for (u32 k = 0; k < 5; k++) wr16(Battle_EffectTargets + 2 * k, 0);
    for (u32 p : places) wr16(Battle_EffectTargets + 2 * (p - 1), 1);
  }
  // The frames in which the flow's input routine was started (the test's
  // flow then clears it; the stage clears the handshake later).
  std::vector<int> messages_;
  void note_message(int f) {
    if (rd16(Battle_InputRoutine) == InputRoutine_EffectMessage) {
      messages_.push_back(f);
      wr16(Battle_InputRoutine, 0);
    }
  }
};

// The sleep shots: a shot over each member reached at count 14 (sound
// 0xCB, X the member's), the sleep and the message once the shots are
// over, the body given back five frames after the handshake is cleared.
// With nobody reached there are no shots, 15 frames pass, and the message
// still runs with nobody asleep.
TEST_F(SleepAttacks, SleepShots) {
  for (bool anyone : {true, false}) {
    SCOPED_TRACE(anyone);
    reset();
    wr8(b17::kSprites + AnimSlot_Flags, 0);
    messages_.clear();
    if (anyone) {
      reach({1, 3});
    } else {
      reach({});
    }
    attack(0x0800);
    const int freed = play(F_02C0D4, 100, [&](int f) {
      wr8(Battle_ChildWait, anyone && f < 40 ? 0xFF : 0);
      note_message(f);
    });
    EXPECT_EQ(b17::only("sound"),
              anyone ? (std::vector<std::string>{"1 sound D5", "3 sound BB", "14 sound CB"})
                     : (std::vector<std::string>{"1 sound D5", "3 sound BB"}));
    if (anyone) {
      for (u32 k : {0u, 1u}) {
        const u32 a = battle_obj_slot(41 + k);
        EXPECT_EQ(rd16(a), ObjType_Shot684);
        EXPECT_EQ(rd16(a + BattleObj_X), 0x101 + 2 * k);
        EXPECT_EQ(rd16(a + BattleObj_Y), 0x0118);
        EXPECT_EQ(rd16(a + BattleObj_Vram), b17::kBossVram + 0x0E60);
      }
      EXPECT_EQ(rd32(Battle_NextShotScript), SleepHold_ShotScript);
    }
    EXPECT_EQ(rd16(battle_obj_slot(anyone ? 43 : 41)), 0);
    EXPECT_EQ(messages_, (std::vector<int>{anyone ? 42 : 30}));
    EXPECT_EQ(freed, anyone ? 50 : 38);
    for (u32 p = 1; p <= 5; p++) EXPECT_EQ(asleep(p), anyone && (p == 1 || p == 3)) << p;
    EXPECT_EQ(b17::only("draw"), (std::vector<std::string>{std::to_string(freed) + " draw 242A8C 8x10"}));
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  }
}

// The sleep swarm: the enemy's tiles animated, then five children from
// its own slot on (offsets from its place, place 4's first), three frames
// later ten at fixed places in front; the phase is tested only from the
// second volley on, so clearing it early does not cut the swarm short.
// Then the skill's members asleep, the message, and the end.
TEST_F(SleepAttacks, SleepSwarm) {
  wr8(b17::kSprites + AnimSlot_Frame, 0);
  reach({2, 5});
  attack(0x0800);
  int state8 = 0;
  const int freed = play(F_02C42C, 100, [&](int f) {
    if (f == 5) wr8(Battle_AttackPhase, 0);
    if (state8 == 0 && rd16(battle_obj_slot(kSlot) + BattleObj_State) == 8) state8 = f;
    note_message(f);
  });
  EXPECT_EQ(b17::only("sound"), (std::vector<std::string>{"1 sound D5", "5 sound D1"}));
  EXPECT_EQ(b17::only("dma").size(), 3u);
  EXPECT_EQ(state8, 8);
  for (u32 i = 0; i < 5; i++) {
    const u32 a = battle_obj_slot(kSlot + 1 + i);
    const u32 k = 4 - i;
    SCOPED_TRACE(i);
    EXPECT_EQ(rd16(a), ObjType_BodyEffect832);
    EXPECT_EQ(rd16(a + BattleObj_X), b17::kBossX + 1 + k);
    EXPECT_EQ(rd16(a + BattleObj_Y), 0xD8 + 10 * (k + 1));
    EXPECT_EQ(rd16(a + BattleObj_Vram), b17::kBossVram + 0x0200);
    EXPECT_EQ(rd32(a + BattleObj_Script), SleepSwarm_ChildScript);
    EXPECT_EQ(rd8(a + BattleObj_Flags) >> BattleObjFlag_Priority & 1, 0);
  }
  for (u32 i = 0; i < 10; i++) {
    const u32 a = battle_obj_slot(kSlot + 6 + i);
    const u32 k = 9 - i;
    SCOPED_TRACE(i);
    EXPECT_EQ(rd16(a), ObjType_BodyEffect832);
    EXPECT_EQ(rd16(a + BattleObj_X), 100 + k);
    EXPECT_EQ(rd16(a + BattleObj_Y), 200 + k);
    EXPECT_EQ(rd8(a + BattleObj_Flags) >> BattleObjFlag_Priority & 1, 1);
  }
  EXPECT_EQ(rd16(battle_obj_slot(kSlot + 16)), 0);
  EXPECT_EQ(messages_, (std::vector<int>{9}));
  ASSERT_NE(freed, 0);
  for (u32 p = 1; p <= 5; p++) EXPECT_EQ(asleep(p), p == 2 || p == 5) << p;
  EXPECT_EQ(rd8(b17::kSprites + AnimSlot_Flags), 0) << "the sprite let go";
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

struct LinkSleepCase {
  const char* name;
  u32 link_place;
  u32 reached_place;  // the one member the skill reaches
  bool hit;
  int freed;
};

// The sleep on the link: the link's word of the target list is found by
// its place (every place, and a miss when another member is reached); a
// hit makes the shot, loops the effect until the wait byte is 0 and puts
// the link to sleep at count 9 of the close; a miss plays the effect twice
// and puts nobody to sleep; both hand the message over. Sound 0xEB once.
TEST_F(SleepAttacks, SleepOnTheLink) {
  m68k_set_double(0x025270, &b17::stepper);
  m68k_set_double(0x0256AE, &b17::stepper);
  const LinkSleepCase cases[] = {
      {"place 1", 1, 1, true, 33}, {"place 2", 2, 2, true, 33}, {"place 3", 3, 3, true, 33},
      {"place 4", 4, 4, true, 33}, {"place 5", 5, 5, true, 33}, {"missed", 3, 2, false, 29},
  };
  for (const LinkSleepCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    messages_.clear();
    log.script = {0, 1, 2, 3, 4, 5, 6, 7, 7};
    reach({c.reached_place});
    attack(0x0800, fighter_slot(c.link_place));
    const int freed = play(F_02CB1C, 100, [&](int f) {
      if (f >= 9) wr8(Battle_ChildWait, c.hit && f < 20 ? 0xFF : 0);
      note_message(f);
    });
    EXPECT_EQ(freed, c.freed);
    std::vector<std::string> sounds = {"1 sound CD", "8 sound EB"};
    if (c.hit) sounds.push_back("9 sound CB");
    EXPECT_EQ(b17::only("sound"), sounds);
    EXPECT_EQ(rd16(battle_obj_slot(40)), c.hit ? ObjType_Shot684 : 0);
    if (c.hit) {
      EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Y), 0x0118);
      EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Vram), b17::kBossVram + 0x01C0);
      EXPECT_EQ(rd8(battle_obj_slot(kSlot) + BattleObj_Loops), 0);
    }
    EXPECT_EQ(messages_, (std::vector<int>{c.freed - 4}));
    for (u32 p = 1; p <= 5; p++) EXPECT_EQ(asleep(p), c.hit && p == c.link_place) << p;
    EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Mapping), LinkSleep_CloseMapping2);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  }
}

}  // namespace
