// Bank 2072's body-piece attack: hidden and still until the owner's second
// sprite piece shows its first frame; then the piece held, five body
// pieces blanked and the sprite shown; its pictures at counts 5 and 21
// (six more pieces), the knock-back, hit feedback and type-832 effect at
// 22, the hand-over from 34; the body laid again and the piece let go
// only in the frame the hit is through; states the routine lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_body_kit.h"

namespace {

using body2072::kSlot;
using body2072::kTarget;
using body2072::Log;
using body2072::PieceCall;

class B2072BodyPiece : public body2072::Stage {
 protected:
  static void run() { Stage::run(F_030C10); }
  static u32 mapping() { return rd32(body2072::obj() + BattleObj_Mapping); }
  static u32 target() { return fighter_slot(kTarget); }
};

TEST_F(B2072BodyPiece, WholeCourse) {
  start(0x0900);
  for (int f = 1; f <= 3; f++) {
    run();
    EXPECT_TRUE(hidden());
    EXPECT_EQ(rd8(Sound_Queue), f == 1 ? 0xD5 : 0) << "frame " << f;
    EXPECT_EQ(rd8(body2072::obj() + BattleObj_FrameTimer), 0) << "the count waits";
  }
  EXPECT_TRUE(Log::pieces.empty());
  EXPECT_FALSE(held(1));
  EXPECT_EQ(rd16(body2072::obj() + BattleObj_Y), BattleObj_FloorY);
  EXPECT_EQ(rd16(body2072::obj() + BattleObj_X), body2072::kOwnerX);

  // Counts 1-34 follow from the frame the second piece shows frame 0.
  wr8(body2072::piece(1) + AnimSlot_Frame, 0);
  const int first = Log::frame + 1;
  for (int c = 1; c <= 34; c++) {
    run();
    SCOPED_TRACE(c);
    EXPECT_FALSE(hidden());
    u32 want = c < 5 ? BodyPiece_Mapping1 : c < 21 ? BodyPiece_Mapping2 : BodyPiece_Mapping3;
    EXPECT_EQ(mapping(), want);
    EXPECT_EQ(state(), c < 34 ? 0 : 4);
    u16 routine = rd16(target() + Fighter_Routine);
    EXPECT_EQ(routine, c < 22 ? 1 : 5);
  }
  EXPECT_TRUE(held(1));
  EXPECT_FALSE(held(0));
  EXPECT_EQ(rd16(target() + Fighter_Timer), 14) << "the knock-back's length";
  std::vector<PieceCall> want;
  for (u32 k = 5; k-- > 0;) want.push_back({k, Bank2072_FivePieces, first});
  for (u32 k = 6; k-- > 0;) want.push_back({k, Bank2072_SixPieces, first + 20});
  EXPECT_EQ(Log::pieces, want);
  EXPECT_EQ(Log::feedback, (std::vector<int>{first + 21}));
  EXPECT_EQ(rd16(Battle_ResultSoundZero), 0xBABA);
  EXPECT_EQ(rd8(Battle_ResultSoundMiss), 0xB8);
  u32 child = battle_obj_slot(32);
  EXPECT_EQ(rd16(child + BattleObj_Type), ObjType_BodyEffect832);
  EXPECT_EQ(rd32(child + BattleObj_Script), BodyPiece_ChildScript);
  EXPECT_EQ(rd8(child + BattleObj_Flags), 1u << BattleObjFlag_Priority);
  EXPECT_EQ(rd32(child + BattleObj_Link), target());
  EXPECT_EQ(rd16(child + BattleObj_Vram), body2072::kOwnerTiles);
  EXPECT_EQ(rd16(child + BattleObj_X), body2072::kOwnerX);
  EXPECT_EQ(rd8(child + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(type_of(33), 0) << "one child";

  // The knock-back still runs: nothing is announced.
  wr16(target() + Fighter_Timer, 3);
  for (int f = 0; f < 3; f++) run();
  EXPECT_EQ(rd16(target() + Fighter_Routine), 5);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  EXPECT_TRUE(Log::maps.empty()) << "a zero hit byte before the hand-over restores nothing";

  wr16(target() + Fighter_Timer, 0);
  run();
  EXPECT_EQ(rd16(target() + Fighter_Routine), 12);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  run();
  EXPECT_TRUE(Log::maps.empty());
  EXPECT_TRUE(held(1));
  EXPECT_EQ(rd16(body2072::obj() + BattleObj_Type), 0x8900);

  // The hit is through: the body again and the end, in one frame.
  okit::Obj(kSlot).flags(0x92);
  wr8(Battle_DamageFlags, 0);
  run();
  ASSERT_EQ(Log::maps.size(), 1u);
  EXPECT_EQ(Log::maps[0].a0, Bank2072_BodyMap);
  EXPECT_EQ(Log::maps[0].d1 & 0xFFFF, 0x24u);
  EXPECT_EQ(Log::maps[0].d2 & 0xFFFF, 0x0Fu);
  EXPECT_EQ(Log::maps[0].frame, Log::frame);
  EXPECT_FALSE(held(1));
  EXPECT_EQ(rd16(body2072::obj() + BattleObj_Type), 0);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_EQ(rd8(body2072::obj() + BattleObj_Flags), 0x02) << "flip and priority cleared";
}

// A state word the routine has no branch for goes on through its jump
// table; the first run clears a stale one.
TEST_F(B2072BodyPiece, StateWords) {
  start(0x0900);
  okit::Obj(kSlot).w(BattleObj_State, 8);
  run();
  EXPECT_EQ(state(), 0) << "the first run starts at state 0";
  okit::Obj(kSlot).w(BattleObj_State, 8);
  std::string report = okit::fatal_report([] { run(); });
  EXPECT_NE(report.find("030C5E"), std::string::npos) << report;
}

}  // namespace
