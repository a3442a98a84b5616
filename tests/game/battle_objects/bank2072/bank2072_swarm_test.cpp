// The swarm controller of bank 2072 frame by frame: its set-up, the first
// wave's flyers with their paths and the reddening of line 1, the wait for
// the last flyer, the second wave with its sounds and flicker, and the
// party's hit hand-over (a party of three does not hold it) before the
// owner's pose is given back and the turn handed back.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_swarm_kit.h"

namespace {

using namespace swarmkit;

constexpr u32 kSlot = 40;
constexpr u16 kRed = 0x0004, kTargetRed = 0x0002, kOther = 0x0A40;
// Colour n of palette line 1 in Palette_Buf.
u32 colour(u32 n) { return Palette_Buf + 0x20 + 2 * n; }
u16 red(u32 n) { return rd16(colour(n)) & 0xF; }
u16 state() { return obj_w(kSlot, BattleObj_State); }

class B2072Swarm : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    prepare();
    party(5);
    for (u32 n = 0; n < 16; n++) {
      wr16(colour(n), (u16)(kOther | kRed));
      wr16(Palette_Target + 0x20 + 2 * n, (u16)(kOther | kTargetRed));
    }
    for (u32 i = 0; i < 16; i++) cart.l(Swarm_PathTbl + 4 * i, 0x00300000u + 0x100 * i);
    attack_object(kSlot, 0x0838);
    wr16(battle_obj_slot(kSlot) + BattleObj_State, 0x0A0A);  // the set-up clears it
  }
  static void frame() { run(kSlot, F_02DF4A); }
  // Runs the controller from its first frame to the end of state 0,
  // freeing each flyer as it appears.
  std::vector<Child> first_wave() {
    std::vector<Child> made;
    for (int f = 1; f <= 72; f++) {
      frame();
      collect(made, f, ObjType_SwarmFlyer2224);
    }
    return made;
  }
};

// The set-up: on the owner, hidden, its tiles (and so its children's) 0xF00
// above the owner's, the start sound; a flyer already on the first frame.
TEST_F(B2072Swarm, SetUpOnTheOwner) {
  bkit::Draws::use({0x0003});
  frame();
  u32 o = battle_obj_slot(kSlot);
  EXPECT_EQ(rd16(o + BattleObj_Type), 0x8838);
  EXPECT_EQ(rd16(o + BattleObj_X), kOwnerX);
  EXPECT_EQ(rd16(o + BattleObj_Y), BattleObj_FloorY);
  EXPECT_EQ(rd16(o + BattleObj_Vram), kOwnerKindVram + 0x0F00);
  EXPECT_EQ(rd8(o + BattleObj_TileHigh), kOwnerPalette);
  EXPECT_EQ(rd8(o + BattleObj_Flags), 0x92) << "hidden; the script-end flag cleared";
  EXPECT_EQ(rd8(Sound_Queue), 0xCD);
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(rd16(o + 0x06), 0) << "no red step yet";
  EXPECT_EQ(rd8(o + BattleObj_Countdown), 1);
  EXPECT_EQ(rd8(o + BattleObj_FrameTimer), 0);
  EXPECT_EQ(Obj(32).type(), ObjType_SwarmFlyer2224);
  EXPECT_EQ(rd32(o + 0x08), battle_obj_slot(32));
  frame();
  EXPECT_EQ(rd8(Sound_Queue), 0) << "the start sound once";
}

// The first wave: a flyer on every other frame from the first (36 in 72
// frames), each placed as the controller, with the script left in
// Battle_NextShotScript and the path record the draw picks; line 1's
// colours 2-9 one red step up on frames 8, 16, 24 and 32; state 4 after
// 40 frames more.
TEST_F(B2072Swarm, FirstWaveFlyersAndReddening) {
  std::vector<u16> draws;
  for (u16 i = 0; i < 36; i++) draws.push_back((u16)(0x5A30 + 5 * i));
  bkit::Draws::use(draws);
  std::vector<Child> made;
  for (int f = 1; f <= 72; f++) {
    frame();
    if (f < 72) {
      EXPECT_EQ(state(), 0) << f;
    }
    u16 steps = (u16)(f >= 32 ? 4 : f / 8);
    for (u32 n = 2; n <= 9; n++) EXPECT_EQ(red(n), (u16)(kRed + 2 * steps)) << f << " colour " << n;
    EXPECT_EQ(red(1), kRed);
    EXPECT_EQ(red(10), kRed);
    EXPECT_EQ(rd16(colour(5)) & 0xFFF0, kOther);
    if (Obj(32).type() == ObjType_SwarmFlyer2224) {
      size_t i = made.size();
      u32 c = battle_obj_slot(32);
      EXPECT_EQ(rd32(c + BattleObj_Owner), fighter_slot(kOwner));
      EXPECT_EQ(rd32(c + BattleObj_Link), kTarget);
      EXPECT_EQ(rd16(c + BattleObj_X), kOwnerX);
      EXPECT_EQ(rd16(c + BattleObj_Y), BattleObj_FloorY);
      EXPECT_EQ(rd16(c + BattleObj_Vram), kOwnerKindVram + 0x0F00);
      EXPECT_EQ(rd8(c + BattleObj_TileHigh), 0x40);
      EXPECT_EQ(rd32(c + PathFlyer_Path), 0x00300000u + 0x100 * ((0x5A30 + 5 * i) & 15)) << i;
      EXPECT_EQ(rd32(Battle_NextShotScript), SweepTakeOver_ShotScript);
    }
    collect(made, f, ObjType_SwarmFlyer2224);
  }
  EXPECT_EQ(state(), 4);
  ASSERT_EQ(made.size(), 36u);
  for (size_t i = 0; i < made.size(); i++) EXPECT_EQ(made[i].frame, (int)(2 * i + 1));
  EXPECT_EQ(bkit::Draws::count, 36);
}

// State 4 waits for the last flyer (the one in + 8), not for the others.
TEST_F(B2072Swarm, WaitsForTheLastFlyerOnly) {
  first_wave();
  ASSERT_EQ(state(), 4);
  u32 last = obj_l(kSlot, 0x08);
  Obj(33).type(ObjType_SwarmFlyer2224);  // an earlier one still flying
  wr16(last, 0x8000 | ObjType_SwarmFlyer2224);
  for (int f = 0; f < 5; f++) frame();
  EXPECT_EQ(state(), 4);
  wr16(last, 0);
  frame();
  EXPECT_EQ(state(), 8);
}

// The second wave: twenty children of type 2228 with sound 0xC0 on the
// frames the count reaches 1, 6, ... 96 (frames 2, 7, ... 97 of the
// state), tiles 0x260 above the controller's; the flicker takes colours
// 2-9 four red steps down towards the target on the second frame of each
// four and back up on the fourth; the state ends once the count is 100,
// the last child has gone and the flicker has just gone down.
TEST_F(B2072Swarm, SecondWaveChildrenFlickerAndEnd) {
  struct Case {
    const char* what;
    int last_gone;  // frame of the state from which the last child is gone
    int end;        // frame of the state on which state 12 begins
  } cases[] = {
      {"last child gone at once", 98, 102},
      {"last child gone later", 103, 106},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    party(5);
    attack_object(kSlot, 0x8838);
    Obj(kSlot).vram(kOwnerKindVram + 0x0F00).w(BattleObj_State, 8).b(BattleObj_Progress, 0x01);
    for (u32 n = 0; n < 16; n++) wr16(colour(n), (u16)(kOther | 0x000C));
    std::vector<Child> made;
    std::vector<int> sounds;
    u32 last = 0;  // the newest child, kept until the next or until last_gone
    int ended = 0;
    for (int f = 1; f <= 110 && !ended; f++) {
      frame();
      if (rd8(Sound_Queue) == 0xC0) sounds.push_back(f);
      // The flicker: down on frames 2, 6, ..., back up on 4, 8, ...
      u16 want = (f % 4 == 2 || f % 4 == 3) ? (u16)(0x000C - 8) : (u16)0x000C;
      EXPECT_EQ(red(2), want) << f;
      EXPECT_EQ(red(9), want) << f;
      EXPECT_EQ(red(10), 0x000C) << f;
      for (u32 s = 32; s < BattleObj_Count; s++) {
        if (Obj(s).type() != ObjType_SwarmDiver2228) continue;
        made.push_back({f, s});
        EXPECT_EQ(obj_w(s, BattleObj_Vram), kOwnerKindVram + 0x0F00 + 0x0260);
        EXPECT_EQ(obj_l(s, BattleObj_Owner), fighter_slot(kOwner));
        EXPECT_EQ(obj_l(kSlot, 0x08), battle_obj_slot(s));
        if (last) Obj(last).type(0);
        Obj(s).type(0x8000 | ObjType_SwarmDiver2228);  // running
        last = s;
      }
      if (f >= c.last_gone && last) Obj(last).type(0);
      if (state() == 12) ended = f;
    }
    EXPECT_EQ(ended, c.end);
    ASSERT_EQ(made.size(), 20u);
    for (size_t i = 0; i < made.size(); i++) EXPECT_EQ(made[i].frame, (int)(2 + 5 * i));
    EXPECT_EQ(sounds.size(), 20u);
    EXPECT_EQ(obj_b(kSlot, BattleObj_FrameTimer), 100);
  }
}

// The closing step: it waits while a member's countdown runs; an empty
// place does not hold it, whatever its countdown reads (a party of three);
// then all five places, empty ones too, get routine 12 and the hit flags
// are raised; once the flow clears them the owner's pose is given back, the
// controller ends (flip and priority bits cleared, still hidden) and the
// turn goes back to the flow.
TEST_F(B2072Swarm, PartyOfThreeHitHandOverThenEnd) {
  prepare();
  party(3);
  Fighter(4).timer(9);
  Fighter(5).timer(0x8000);
  Fighter(2).timer(2);
  attack_object(kSlot, 0x8838);
  u32 o = battle_obj_slot(kSlot);
  wr16(o + BattleObj_State, 12);
  wr8(o + BattleObj_Progress, 0x05);
  wr8(o + BattleObj_Flags, 0x96);
  frame();
  for (u32 s = 1; s <= 5; s++) EXPECT_NE(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  Fighter(2).timer(0);
  frame();
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Routine), 0);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  for (int f = 0; f < 3; f++) frame();
  EXPECT_EQ(rd16(o + BattleObj_Type), 0x8838);
  EXPECT_EQ(rd8(kOwnerSprite + AnimSlot_Flags), 0x09) << "still held";
  EXPECT_EQ(rd16(Battle_Routine), 0x0010);
  wr8(Battle_DamageFlags, 0);
  frame();
  EXPECT_EQ(rd16(o + BattleObj_Type), 0);
  EXPECT_EQ(rd8(kOwnerSprite + AnimSlot_Flags), 0x01);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_EQ(rd8(o + BattleObj_Flags), 0x06);
}

// A state the controller does not have goes to the cartridge's jump table.
int g_table_runs = 0;
u32 table_entry() {
  g_table_runs++;
  return RTS();
}
TEST_F(B2072Swarm, OtherStateThroughTheJumpTable) {
  okit::Types types(cart);
  types.routine(Swarm_JumpTbl + 2, &table_entry, "state 2");
  types.install();
  attack_object(kSlot, 0x8838);
  wr16(battle_obj_slot(kSlot) + BattleObj_State, 2);
  g_table_runs = 0;
  frame();
  EXPECT_EQ(g_table_runs, 1);
}

}  // namespace
