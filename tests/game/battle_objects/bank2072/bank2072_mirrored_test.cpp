// Bank 2072's mirrored whole-party attacks: the wait for the held piece's
// first frame, the start with the mirrored twin (and, for the first, two
// body pieces blanked), the first's three effect pairs and its type-2104
// child, the second's type-2000 and type-2088 children, the phase wait,
// the party hand-over, the closing list and the end (the first lays its
// body again); states the routines lack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_body_kit.h"

namespace {

using body2072::kSlot;
using body2072::Log;
using body2072::obj;
using body2072::PieceCall;
using body2072::StepCall;

class B2072Mirrored : public body2072::Stage {
 protected:
  // Runs frames of `fn` until `until` or `max` frames; the frames run.
  template <typename F>
  static int run_until(m68k_func* fn, F until, int max = 200) {
    int n = 0;
    while (!until() && n < max) {
      run(fn);
      n++;
    }
    return n;
  }
  // The hold wait: `frames` frames with the piece not on frame 0 change
  // nothing visible.
  static void expect_waits(m68k_func* fn, u32 held_piece) {
    for (int f = 0; f < 3; f++) {
      run(fn);
      EXPECT_TRUE(hidden());
      EXPECT_EQ(rd8(Sound_Queue), 0);
    }
    EXPECT_TRUE(Log::steps.empty()) << "the opening script waits";
    EXPECT_TRUE(Log::pieces.empty());
    EXPECT_FALSE(held(held_piece));
    EXPECT_EQ(type_of(56), 0);
  }
  // A mirrored twin in `slot`: its type, script, this object's place and
  // palette byte, and its flags (the flip).
  static void expect_twin(u32 slot, u16 type, u32 script, u8 flags) {
    u32 c = battle_obj_slot(slot);
    EXPECT_EQ(rd16(c + BattleObj_Type), type);
    EXPECT_EQ(rd32(c + BattleObj_Script), script);
    EXPECT_EQ(rd8(c + BattleObj_Flags), flags);
    EXPECT_EQ(rd16(c + BattleObj_X), body2072::kOwnerX);
    EXPECT_EQ(rd16(c + BattleObj_Y), BattleObj_FloorY);
    EXPECT_EQ(rd8(c + BattleObj_TileHigh), body2072::kOwnerPalette);
    EXPECT_EQ(rd32(c + BattleObj_Owner), fighter_slot(body2072::kOwner));
  }
  // The party hand-over from `from` to `to`: held while one member's
  // countdown runs, then all five to routine 12 and the hit announced,
  // the next state once the flow clears it.
  static void expect_party_handover(m68k_func* fn, u16 from, u16 to) {
    ASSERT_EQ(state(), from);
    wr16(fighter_slot(4) + Fighter_Timer, 2);
    run(fn);
    run(fn);
    for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 1);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0);
    wr16(fighter_slot(4) + Fighter_Timer, 0);
    run(fn);
    for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
    run(fn);
    EXPECT_EQ(state(), from);
    wr8(Battle_DamageFlags, 0);
    run(fn);
    EXPECT_EQ(state(), to);
  }
};

TEST_F(B2072Mirrored, FirstAttackWholeCourse) {
  start(0x0828);
  expect_waits(F_031AB6, 3);
  EXPECT_EQ(rd8(Battle_AttackPhase), 1);

  // The start: sound, two pieces, the fourth piece held, shown with the
  // mirrored twin, and the opening script's first step in that frame.
  wr8(body2072::piece(3) + AnimSlot_Frame, 0);
  run(F_031AB6);
  EXPECT_EQ(rd8(Sound_Queue), 0xD9);
  EXPECT_EQ(Log::pieces, (std::vector<PieceCall>{{1, Bank2072_TwoPieces, Log::frame},
                                                  {0, Bank2072_TwoPieces, Log::frame}}));
  EXPECT_TRUE(held(3));
  EXPECT_FALSE(held(2));
  EXPECT_FALSE(hidden());
  expect_twin(56, ObjType_MirrorTwin2096, MirrorA_OpenScript, 0x80);
  EXPECT_EQ(rd32(obj() + 0x34), battle_obj_slot(56));
  run_until(F_031AB6, [] { return state() != 0; });
  EXPECT_EQ(Log::steps, std::vector<StepCall>(3, {0x0256F4, MirrorA_OpenScript}));
  ASSERT_EQ(state(), 4);

  // Three pairs on the 1st, 24th and 47th frames of state 4, 182 pixels
  // apart and 48 above the attack.
  std::vector<int> pair_frames;
  for (int f = 1; f <= 60; f++) {
    run(F_031AB6);
    if (rd8(Sound_Queue) == 0xD0) pair_frames.push_back(f);
  }
  EXPECT_EQ(pair_frames, (std::vector<int>{1, 24, 47}));
  for (u32 k = 0; k < 6; k++) {
    SCOPED_TRACE(k);
    u32 e = battle_obj_slot(16 + k);
    EXPECT_EQ(rd16(e + BattleObj_Type), ObjType_Shot684);
    EXPECT_EQ(rd16(e + BattleObj_X), body2072::kOwnerX + (k % 2 ? 91 : -91));
    EXPECT_EQ(rd16(e + BattleObj_Y), BattleObj_FloorY - 48);
    EXPECT_EQ(rd16(e + BattleObj_Vram), body2072::kOwnerTiles + 0x1540);
    EXPECT_EQ(rd8(e + BattleObj_TileHigh), 0x40) << "palette line 2, not the attack's";
  }
  EXPECT_EQ(type_of(22), 0);
  EXPECT_EQ(rd32(Battle_NextShotScript), MirrorA_EffectScript);
  EXPECT_EQ(rd32(obj() + 0x30), battle_obj_slot(21));

  // The type-2104 child on the seventh frame the last effect is seen
  // ended.
  u32 last = battle_obj_slot(21);
  for (int f = 1; f <= 7; f++) {
    bclr_byte(last + BattleObj_Flags, BattleObjFlag_AnimEnded);
    run(F_031AB6);
    bset_byte(last + BattleObj_Flags, BattleObjFlag_AnimEnded);
    run(F_031AB6);
    EXPECT_EQ(state(), f < 7 ? 4 : 8) << f;
    EXPECT_EQ(type_of(40), f < 7 ? 0 : ObjType_MirrorNext2104) << f;
  }
  EXPECT_EQ(rd32(battle_obj_slot(40) + BattleObj_Link), fighter_slot(body2072::kTarget));
  EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_TileHigh), 0x40);

  // The phase wait, then the hand-over.
  run(F_031AB6);
  EXPECT_EQ(state(), 8);
  wr8(Battle_AttackPhase, 0);
  run(F_031AB6);
  expect_party_handover(F_031AB6, 12, 18);

  // The closing list: the twin's end flag cleared once as it begins.
  Log::steps.clear();
  u32 twin = battle_obj_slot(56);
  bset_byte(twin + BattleObj_Flags, BattleObjFlag_AnimEnded);
  run(F_031AB6);
  EXPECT_FALSE(rd8(twin + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1);
  bset_byte(twin + BattleObj_Flags, BattleObjFlag_AnimEnded);
  run(F_031AB6);
  EXPECT_TRUE(rd8(twin + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) << "once only";
  EXPECT_TRUE(Log::maps.empty());
  EXPECT_TRUE(held(3));
  run(F_031AB6);
  EXPECT_EQ(Log::steps, std::vector<StepCall>(3, {0x0256AE, MirrorA_CloseScript}));
  EXPECT_EQ(rd16(obj() + BattleObj_Type), 0);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_FALSE(held(3));
  ASSERT_EQ(Log::maps.size(), 1u);
  EXPECT_EQ(Log::maps[0].a0, MirrorA_BodyMap);
  EXPECT_EQ(Log::maps[0].d1 & 0xFFFF, 40u);
  EXPECT_EQ(Log::maps[0].d2 & 0xFFFF, 15u);
}

TEST_F(B2072Mirrored, SecondAttackWholeCourse) {
  wr8(Battle_AttackPhase, 1);
  start(0x0824);
  expect_waits(F_031CDC, 2);
  EXPECT_EQ(rd8(Battle_AttackPhase), 0);

  wr8(body2072::piece(2) + AnimSlot_Frame, 0);
  run(F_031CDC);
  EXPECT_EQ(rd8(Sound_Queue), 0xD9);
  EXPECT_TRUE(Log::pieces.empty()) << "no body pieces";
  EXPECT_TRUE(held(2));
  EXPECT_FALSE(held(3));
  EXPECT_FALSE(hidden());
  expect_twin(56, ObjType_BodyEffect832, MirrorB_OpenScript, 0x80);
  run(F_031CDC);
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(type_of(57), 0);
  run(F_031CDC);
  ASSERT_EQ(state(), 4);
  EXPECT_EQ(Log::steps, std::vector<StepCall>(3, {0x0256F4, MirrorB_OpenScript}));
  // At the opening's end, together: the mirrored type-2000 child and the
  // type-2088 child.
  expect_twin(57, ObjType_TakeOverBody, MirrorB_ChildScript, 0x80);
  EXPECT_EQ(rd32(obj() + 0x30), battle_obj_slot(57));
  u32 c = battle_obj_slot(52);
  EXPECT_EQ(rd16(c + BattleObj_Type), ObjType_MirrorChild2088);
  EXPECT_EQ(rd16(c + BattleObj_Vram), body2072::kOwnerTiles + 0x0F00);
  EXPECT_EQ(rd8(c + BattleObj_Flags), 0) << "not mirrored";
  EXPECT_EQ(rd8(c + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(rd32(c + BattleObj_Owner), fighter_slot(body2072::kOwner));

  // The phase wait sets the closing list as it leaves.
  wr8(Battle_AttackPhase, 2);
  run(F_031CDC);
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(rd32(obj() + BattleObj_Script), MirrorB_OpenScript);
  wr8(Battle_AttackPhase, 0);
  run(F_031CDC);
  EXPECT_EQ(state(), 8);
  EXPECT_EQ(rd32(obj() + BattleObj_Script), MirrorB_CloseScript);
  EXPECT_FALSE(rd8(obj() + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1);
  expect_party_handover(F_031CDC, 8, 14);

  // The closing list: the type-2000 child ends and a mirrored type-788
  // twin plays the same list; no body map.
  Log::steps.clear();
  run(F_031CDC);
  EXPECT_EQ(type_of(57), ObjType_PhaseChild) << "the freed slot taken again";
  expect_twin(57, ObjType_PhaseChild, MirrorB_CloseScript, 0x80);
  run(F_031CDC);
  EXPECT_EQ(type_of(58), 0) << "once only";
  run(F_031CDC);
  EXPECT_EQ(Log::steps, std::vector<StepCall>(3, {0x0256AE, MirrorB_CloseScript}));
  EXPECT_EQ(rd16(obj() + BattleObj_Type), 0);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_FALSE(held(2));
  EXPECT_TRUE(Log::maps.empty());
}

// The second attack's party hand-over does not wait for an empty place's
// countdown (nothing runs it down); the empty place gets routine 12 with
// the others.
TEST_F(B2072Mirrored, SecondAttacksHandOverPassesAnEmptyPlace) {
  start(0x0824);
  run(F_031CDC);
  okit::Obj(kSlot).w(BattleObj_State, 8);
  wr16(fighter_slot(3) + Fighter_Class, 0);
  wr16(fighter_slot(3) + Fighter_Timer, 9);
  wr8(Battle_AttackPhase, 0);
  run(F_031CDC);
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  wr8(Battle_DamageFlags, 0);
  run(F_031CDC);
  EXPECT_EQ(state(), 14);
}

// State words without a branch go on through the routines' jump tables.
TEST_F(B2072Mirrored, StatesWithoutBranchGoThroughTheTable) {
  struct Case {
    m68k_func* fn;
    u16 state;
    const char* address;
  } cases[] = {{F_031AB6, 16, "031AF0"}, {F_031CDC, 12, "031D10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    prepare();
    start(0x0828);
    run(c.fn);
    okit::Obj(kSlot).w(BattleObj_State, c.state);
    std::string report = okit::fatal_report([&] { run(c.fn); });
    EXPECT_NE(report.find(c.address), std::string::npos) << report;
  }
}

}  // namespace
