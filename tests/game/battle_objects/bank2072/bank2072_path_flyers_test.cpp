// Bank 2072's path flyers and list-animated object frame by frame: the led
// flyer's side, its points every other frame and its end with its script;
// the random flyer's path choice, its points at the frame counts of its
// table and its knock-back at the sixth; the list object's one pass.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_swarm_kit.h"

namespace {

using namespace swarmkit;

constexpr u32 kSlot = 35;
constexpr u32 kScript = 0x2F0000;  // the led flyer's script (from its creator)
constexpr u32 kPath = 0x2F8000;    // the led flyer's path record

u16 x() { return obj_w(kSlot, BattleObj_X); }
u16 y() { return obj_w(kSlot, BattleObj_Y); }
bool alive() { return Obj(kSlot).type() != 0; }

class B2072PathFlyers : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    prepare();
  }
};

// The led flyer: its script from Battle_NextShotScript (3 frames of 2:
// it ends in its 7th frame), point 0 on its first frame, point 1 two
// frames later and so on; X = 0x120 + offset on side 1 (a draw with bit 0
// clear), 0x120 - offset on side 0; an offset of 0 is 0x120 either way.
TEST_F(B2072PathFlyers, LedFlyerFollowsItsPathToItsSide) {
  struct Case {
    u16 draw;
    u16 offsets[3];
    u16 xs[3];
  } cases[] = {
      {0xFFFE, {0x0030, 0xFFF0, 0x0000}, {0x0150, 0x0110, 0x0120}},
      {0x0001, {0x0030, 0xFFF0, 0x0000}, {0x00F0, 0x0130, 0x0120}},
  };
  b800::anim_script(cart, kScript, 3, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    prepare();
    for (u32 k = 0; k < 3; k++) {
      cart.w(kPath + 2 * k, c.offsets[k]);
      cart.w(kPath + 14 + 2 * k, (u16)(0x0090 + 0x11 * k));
    }
    cart.w(kPath + 6, 0x7777);  // point 3: never reached
    wr32(Battle_NextShotScript, kScript);
    bkit::Draws::use({c.draw});
    bkit::Draws::count = 0;
    Obj(kSlot).type(ObjType_SwarmFlyer2224).flags(0x86).l(PathFlyer_Path, kPath)
        .b(BattleObj_Progress, 0xFE).x(0x1111).y(0x2222);
    std::vector<u16> xs;
    for (int f = 1; f <= 7; f++) {
      run(kSlot, F_02E260);
      if (f == 1) {
        EXPECT_EQ(obj_l(kSlot, BattleObj_Script), kScript);
        EXPECT_EQ(Obj(kSlot).flags(), 0x80) << "shown; the script's end flag cleared";
      }
      if (f % 2 == 1 && f < 7) {
        xs.push_back(x());
        EXPECT_EQ(y(), 0x0090 + 0x11 * (f / 2)) << f;
      } else if (f < 7) {
        EXPECT_EQ(x(), xs.back()) << "stays between points";
      }
      EXPECT_EQ(alive(), f < 7) << f;
    }
    EXPECT_EQ(xs, std::vector<u16>(c.xs, c.xs + 3));
    EXPECT_EQ(bkit::Draws::count, 1);
  }
}

// The random flyer's path: the second draw's low three bits pick one of
// the eight signed offsets from PathFlyer_PathTbl (kept in + 0x30, the
// record in + 0x34); point k is reached on the frame count the byte table
// gives (10 for point 0 reaches it on the 10th frame), with X from the
// side and Y from the record's second half; nothing moves after the sixth
// point, and the flyer ends with its script.
TEST_F(B2072PathFlyers, RandomFlyerPicksAPathAndKeepsItsTimes) {
  const u8 frames[6] = {10, 12, 15, 16, 20, 23};
  for (u32 k = 0; k < 6; k++) cart.b(PathFlyer_PointFrames + k, {frames[k]});
  b800::anim_script(cart, Battle_BurstScript, 30, 1);  // ends in its 31st frame
  struct Case {
    u16 side_draw, path_draw;
    u32 record;
  } cases[] = {
      {0x0000, 0xFFF3, 0x02DC00},  // r 3, a record before the table
      {0x0003, 0x0016, 0x02E100},  // r 6, after it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path_draw);
    prepare();
    party(5);
    u32 r = c.path_draw & 7;
    for (u32 i = 0; i < 8; i++) cart.w(PathFlyer_PathTbl + 2 * i, 0x0200);  // junk paths
    cart.w(PathFlyer_PathTbl + 2 * r, (u16)(c.record - PathFlyer_PathTbl));
    for (u32 k = 0; k < 6; k++) {
      cart.w(c.record + 2 * k, (u16)(0x0008 * (k + 1)));
      cart.w(c.record + 12 + 2 * k, (u16)(0x00A0 + k));
    }
    bool side = (c.side_draw & 1) == 0;
    bkit::Draws::use({c.side_draw, c.path_draw});
    Obj(kSlot).type(ObjType_SwarmDiver2228).flags(0x06).b(BattleObj_Progress, 0xFE)
        .b(PathFlyer_Point, 0x33).x(0x1111).y(0x2222);
    u32 reached = 0;
    for (int f = 1; f <= 31; f++) {
      run(kSlot, F_02DD5E);
      if (f == 1) {
        EXPECT_EQ(obj_w(kSlot, PathFlyer_Choice), r);
        EXPECT_EQ(obj_l(kSlot, PathFlyer_Path), c.record);
        EXPECT_EQ(obj_l(kSlot, BattleObj_Script), Battle_BurstScript);
        EXPECT_EQ(Obj(kSlot).flags() & 0x06, 0);
      }
      if (reached < 6 && f == frames[reached]) {
        u16 dx = (u16)(0x0008 * (reached + 1));
        EXPECT_EQ(x(), (u16)(side ? 0x120 + dx : 0x120 - dx)) << f;
        EXPECT_EQ(y(), 0x00A0 + reached) << f;
        reached++;
      } else if (reached == 0) {
        EXPECT_EQ(x(), 0x1111) << f;
      }
      EXPECT_EQ(obj_b(kSlot, PathFlyer_Point), reached) << f;
      EXPECT_EQ(alive(), f < 31) << f;
    }
    EXPECT_EQ(reached, 6u);
    EXPECT_EQ(x(), (u16)(side ? 0x120 + 0x30 : 0x120 - 0x30));
    for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 1) << s;
  }
}

// The knock-back at the sixth point: the choice and the side pick the
// slot (0: slot 1; 1: slot 2 or 3; 2: slot 4 or 5; 3-7: nobody); its
// countdown is cleared, and a member there who is not down runs routine 5
// for 14 frames. Down is status bit 0x40 for a record of kind 5, bit 0x04
// for any other; an empty slot only has its countdown cleared.
TEST_F(B2072PathFlyers, RandomFlyerKnocksBackAtItsLastPoint) {
  struct Case {
    const char* what;
    u8 choice;
    bool side;
    u16 kind;
    u8 status;
    bool empty;
    u32 struck;  // 0: nobody
    bool knocked;
  } cases[] = {
      {"choice 0, side 0", 0, false, 0, 0, false, 1, true},
      {"choice 0, side 1", 0, true, 0, 0, false, 1, true},
      {"choice 1, side 0", 1, false, 0, 0, false, 2, true},
      {"choice 1, side 1", 1, true, 0, 0, false, 3, true},
      {"choice 2, side 0", 2, false, 0, 0, false, 4, true},
      {"choice 2, side 1", 2, true, 0, 0, false, 5, true},
      {"choice 3", 3, false, 0, 0, false, 0, false},
      {"choice 7", 7, true, 0, 0, false, 0, false},
      {"down", 0, false, 0, 0x04, false, 1, false},
      {"bit 0x40 on kind 0 is not down", 0, false, 0, 0x40, false, 1, true},
      {"kind 5 down", 0, false, 5, 0x40, false, 1, false},
      {"bit 0x04 on kind 5 is not down", 0, false, 5, 0x04, false, 1, true},
      {"empty slot", 1, false, 0, 0, true, 2, false},
  };
  for (u32 k = 0; k < 6; k++) cart.b(PathFlyer_PointFrames + k, {(u8)(k + 1)});
  b800::anim_script(cart, Battle_BurstScript, 30, 1);
  for (u32 i = 0; i < 8; i++) cart.w(PathFlyer_PathTbl + 2 * i, 0x0200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    party(5);
    for (u32 s = 1; s <= 5; s++) Fighter(s).timer(7);
    u32 member = c.struck ? c.struck : 1;
    wr16(CharStats + Stats_Size * (member - 1) + Stats_Kind, c.kind);
    wr8(CharStats + Stats_Size * (member - 1) + Stats_Status, c.status);
    if (c.empty) Fighter(member).cls(0);
    bkit::Draws::use({(u16)(c.side ? 0x0010 : 0x0011), (u16)(0xA8 | c.choice)});
    Obj(kSlot).type(ObjType_SwarmDiver2228).flags(0);
    for (int f = 1; f <= 5; f++) run(kSlot, F_02DD5E);
    for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), 7) << s;
    run(kSlot, F_02DD5E);
    for (u32 s = 1; s <= 5; s++) {
      SCOPED_TRACE(s);
      bool struck = s == c.struck;
      EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), struck ? (c.knocked ? 14 : 0) : 7);
      EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), struck && c.knocked ? 5 : 1);
    }
    for (u32 s = 1; s <= 5; s++) Fighter(s).timer(7);
    for (int f = 7; f <= 12; f++) run(kSlot, F_02DD5E);
    for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), 7) << "once";
  }
}

// The list object: Y 0xE0, FallingHit_Mapping until its list begins, the
// list FallingHit_List (2 frames a picture, 3 pictures) played as many
// times as the slot's loop count says, then the end.
TEST_F(B2072PathFlyers, ListObjectPlaysItsListOnce) {
  cart.b(FallingHit_List, {2, 3});
  for (u32 i = 0; i < 3; i++) cart.l(FallingHit_List + 2 + 4 * i, 0x00310000u + 0x10 * i);
  struct Case {
    u8 loops;
    int end;
  } cases[] = {{0, 7}, {1, 7}, {2, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.loops);
    prepare();
    Obj(kSlot).type(0x0888).flags(0x86).loops(c.loops).x(0x0133).y(0x2222)
        .w(BattleObj_State, 0x0404).b(BattleObj_Progress, 0xFF).mapping(0);
    int ended = 0;
    for (int f = 1; f <= 20 && !ended; f++) {
      run(kSlot, F_02DA72);
      if (f == 1) {
        EXPECT_EQ(Obj(kSlot).type(), 0x8888);
        EXPECT_EQ(y(), 0x00E0);
        EXPECT_EQ(x(), 0x0133);
        EXPECT_EQ(obj_l(kSlot, BattleObj_Script), FallingHit_List);
        EXPECT_EQ(obj_l(kSlot, BattleObj_Mapping), 0x00310000u);
        EXPECT_EQ(Obj(kSlot).flags(), 0x80);
        EXPECT_EQ(obj_w(kSlot, BattleObj_State), 0);
      }
      if (!alive()) ended = f;
    }
    EXPECT_EQ(ended, c.end);
  }
}

// The list object's set-up shows FallingHit_Mapping before its list runs:
// with a list that ends at once the object ends in its first frame and
// keeps the mapping its set-up gave it.
TEST_F(B2072PathFlyers, ListObjectShowsItsMappingFirst) {
  cart.b(FallingHit_List, {2, 0});  // no pictures: the list ends at once
  Obj(kSlot).type(0x0888).flags(0).loops(0).mapping(0);
  run(kSlot, F_02DA72);
  EXPECT_EQ(obj_l(kSlot, BattleObj_Mapping), FallingHit_Mapping);
  EXPECT_FALSE(alive());
}

}  // namespace
