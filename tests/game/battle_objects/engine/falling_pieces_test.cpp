// The mirrored falling-piece attack played to its end by its two casters:
// the body's priority and tiles, the bursts, the pieces in their columns
// striking the column's two fighters, the hand over for the party after
// eight landings, and the casters' return.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/attack_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;
using okit::TurnFlow;

constexpr u32 kArt = 0x2A0000;
constexpr u32 kOwner = 7;
constexpr u16 kOwnerX = 0x120;

class FallingPieces : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    akit::step_table(cart, PieceCaster_StepTbl,
                     {0x03795C, 0x037986, 0x037998, 0x0379AA, 0x0379BC, 0x037A40, 0x037A6E,
                      0x037A80});
    akit::step_table(cart, PieceBurst_StepTbl,
                     {0x037BA2, 0x037BB8, 0x037BCE, 0x037BE4, 0x037BFA, 0x037C10});
    akit::step_table(cart, FallingPiece_StepTbl, {0x037CB6, 0x037D56});
    // The landing: two frames of three calls each.
    cart.words(FallingPiece_LandScript, {2, 4, 4}).b(FallingPiece_LandScript + 6, {3, 0, 0, 0, 0, 0, 0, 0});
    // Column pairs: slot numbers of fighters 1-9.
    cart.b(Battle_DropTargetTbl, {1, 6, 2, 7, 3, 8, 1, 9, 2, 6, 3, 7, 1, 8, 2, 9});
    akit::sound_objects(cart, types);
    types.game(ObjType_PieceCaster, 0x0378FC)
        .game(ObjType_PieceBurst, 0x037B32)
        .game(ObjType_FallingPiece, 0x037C92);
    TurnFlow::use_fighters(cart, types);
    types.install();
    okit::clear_slots(0xAA);
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0).timer(0);
    for (u32 s = 1; s <= 3; s++) bkit::party_fighter(s, s).routine(1);  // places 4 and 5 empty
    for (u32 s = 6; s <= 9; s++) bkit::enemy_fighter(s).routine(1);
    Fighter(kOwner)
        .x(kOwnerX)
        .w(Fighter_Vram, 0x4000)
        .w(Fighter_KindVram, 0x9000)
        .l(Fighter_KindArt, kArt)
        .w(Fighter_Palette, 0x0040)
        .b(Fighter_PiecesLanded, 0x55);
    wr16(Battle_Routine, 0x0010);
    wr8(Battle_DamageFlags, 0);
    TurnFlow::clear_damage_after(3);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x0123);
    // The enemy's attack routine: two casters with the same owner, the
    // second mirrored.
    Obj(40).type(ObjType_PieceCaster).flags(0).owner(fighter_slot(kOwner));
    Obj(41).type(ObjType_PieceCaster).flags(0x80).owner(fighter_slot(kOwner));
  }
  okit::Types types{cart};

  static bool body_priority() {
    for (u32 r = 7; r <= 14; r++)
      for (u32 c = 15; c <= 24; c++)
        if (!(rd16(plane_cell(PlaneABuf, c, r)) & 0x8000)) return false;
    return (rd16(plane_cell(PlaneABuf, 14, 10)) & 0x8000) == 0 &&
           (rd16(plane_cell(PlaneABuf, 20, 15)) & 0x8000) == 0;
  }
};

TEST_F(FallingPieces, TwoCastersPlayTheAttackToItsEnd) {
  std::map<int, std::set<u32>> struck;           // frame: fighter slots given routine 5
  std::vector<std::pair<int, s32>> bursts[2];    // by caster: (frame, X - owner X)
  std::map<int, std::vector<u16>> landings;      // frame: X of the pieces landing
  std::vector<int> party_handed;                 // frames routine 12 appeared on slot 1
  std::vector<u16> caster_x[2];
  bool priority_after_setup = false, was_handed = false;
  int ended = 0;
  std::vector<akit::FrameLog> log = akit::play(
      200, [] { return Obj(40).type() == 0 && Obj(41).type() == 0; },
      [&](int f) {
        if (f == 1) priority_after_setup = body_priority();
        for (u32 s = 1; s <= 9; s++) {
          u32 a = fighter_slot(s);
          if (rd16(a + Fighter_Routine) == 5 && rd16(a + Fighter_Timer) == 19) struck[f].insert(s);
        }
        bool handed = rd16(fighter_slot(1) + Fighter_Routine) == 12;
        if (handed && !was_handed) party_handed.push_back(f);
        was_handed = handed;
        for (u32 n = 16; n < 40; n++) {
          u32 o = battle_obj_slot(n);
          u16 t = rd16(o) & 0x7FFF;
          if (t == ObjType_PieceBurst && rd16(o + BattleObj_Countdown) == 1)
            bursts[rd8(o + BattleObj_Flags) >> 7].push_back(
                {f, (s32)rd16(o + BattleObj_X) - kOwnerX});
          if (t == ObjType_FallingPiece && rd16(o + BattleObj_Step) == 1 &&
              rd32(o + BattleObj_Script) == FallingPiece_LandScript &&
              rd16(o + BattleObj_AnimFrame) == 1 && rd8(o + BattleObj_FrameTimer) == 3)
            landings[f].push_back(rd16(o + BattleObj_X));
        }
        for (u32 k = 0; k < 2; k++) caster_x[k].push_back(rd16(battle_obj_slot(40 + k) + BattleObj_X));
        if (Obj(40).type() == 0 && ended == 0) ended = f;
      });

  EXPECT_TRUE(priority_after_setup) << "the owner's 10 x 8 body cells in front of the sprites";
  EXPECT_EQ(ended, 138);
  EXPECT_EQ(Obj(41).type(), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  EXPECT_FALSE(body_priority()) << "lowered again";
  EXPECT_EQ(rd16(plane_cell(PlaneABuf, 20, 10)), 0x0123);

  // The body's tiles: art 51-54 at the set-up, 55-58 at the end, by each.
  EXPECT_EQ(akit::tile_sends(log, kArt),
            (std::vector<std::pair<int, u32>>{{1, 51}, {1, 51}, {138, 55}, {138, 55}}));
  EXPECT_EQ(log[0].dma[0].dest, 0x4000u + 0x2E0);
  EXPECT_EQ(log[0].dma[0].words, 0x40u);

  // The slide: 14 pixels out (left, or right when mirrored), and back.
  EXPECT_EQ(caster_x[0][14], kOwnerX - 14);
  EXPECT_EQ(caster_x[1][14], kOwnerX + 14);
  EXPECT_EQ(caster_x[0][135], kOwnerX - 1);
  EXPECT_EQ(caster_x[0][136], kOwnerX) << "back on frame 137, 14 frames after the wait";

  // Bursts on their first run (the frame after their caster's step), the
  // second and fourth beside the owner.
  EXPECT_EQ(bursts[0], (std::vector<std::pair<int, s32>>{{25, 0}, {35, 6}, {46, 0}, {56, 6}}));
  EXPECT_EQ(bursts[1], (std::vector<std::pair<int, s32>>{{25, 0}, {35, -6}, {46, 0}, {56, -6}}));
  EXPECT_EQ(akit::sound_frames(log, 0xD0), (std::vector<int>{24, 34, 45, 55}));
  EXPECT_EQ(rd16(Palette_Buf + 0x40 + 20), 0x06CE);
  EXPECT_EQ(rd16(Palette_Buf + 0x40 + 26), 0x0008);

  // Pieces: created on frame 76, first run on 77 (sound 0xB7), landing
  // after 0, 10, 20, 30 frames of delay and eight falling frames.
  EXPECT_EQ(akit::sound_frames(log, 0xB7), std::vector<int>{77});
  std::map<int, std::vector<u16>> want_landings = {
      {84, {176, 400}}, {94, {208, 368}}, {104, {240, 336}}, {114, {272, 304}}};
  EXPECT_EQ(landings, want_landings);
  std::map<int, std::set<u32>> want_struck = {
      {84, {1, 6, 2, 9}}, {94, {2, 7, 1, 8}}, {104, {3, 8, 3, 7}}, {114, {1, 9, 2, 6}}};
  EXPECT_EQ(struck, want_struck);

  // Eight landed (both casters' four): the party handed the hit on frame
  // 120, the engine clears the flag on 123, the casters slide back.
  EXPECT_EQ(party_handed, std::vector<int>{120});
  for (u32 s = 1; s <= 5; s++)
    EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << "empty places are written too";
  EXPECT_EQ(rd8(fighter_slot(kOwner) + Fighter_PiecesLanded), 8);
  EXPECT_EQ(TurnFlow::damage.cleared, 1);
}

TEST_F(FallingPieces, OneCasterAloneWaitsForEightLandings) {
  Obj(41).type(0);
  std::vector<akit::FrameLog> log = akit::play(
      300, [] { return Obj(40).type() == 0; }, [](int) {});
  EXPECT_EQ(log.size(), 300u) << "four landings do not release it";
  EXPECT_EQ(rd8(fighter_slot(kOwner) + Fighter_PiecesLanded), 4);
  EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Step), 5);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
}

}  // namespace
