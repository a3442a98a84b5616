// The posed enemies' pose copies (each a DMA_Queue entry from the owner's
// art block to its body tiles, appended after what the frame already
// queued; the holding entries hold all three sprite records) and the hand-
// over that ends their attacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle_objects/bank800/bank800_pose_art.h"
#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Transfer;
using okit::Obj;

constexpr u32 kArt = 0xFF3000;
constexpr u16 kBody = 0x4000;
const u32 kRecords = Battle_EnemySpriteSlot + 5 * AnimSlot_Size;

// The first posed enemy's attack pose, as its attack objects end a frame.
u32 attack_pose() { return pose_attack_art(0x022C00); }
// The closings of the two enemies' attacks (the first goes to step 4 on
// the way), and doubles noting the body map drawings.
u32 restore_body(ORBT_CALLER, bool first) {
  POSE_RESTORE_BODY(first, if (first) wr16(A4 + BattleObj_Step, 4));
  return RTS();
}
u32 restore_first() { return restore_body(0x022C00, true); }
u32 restore_second() { return restore_body(0x022C00, false); }
std::vector<std::string> g_drawn;
u32 draw_map() {
  g_drawn.push_back("map " + std::to_string(A0) + " " + std::to_string(D1 & 0xFFFF) + "x" +
                    std::to_string(D2 & 0xFFFF) + " after " + std::to_string(rd16(DMA_Queue_Count)) +
                    " copies");
  return RTS();
}
u32 second_map() {
  g_drawn.push_back("second map after " + std::to_string(rd16(DMA_Queue_Count)) + " copies");
  return RTS();
}
// A step that ends with the hand-over.
u32 hand_over() { POSE_HAND_OVER_AND_END(); }

class PoseArt : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    okit::clear_slots(0);
    bkit::Fighter(6).cls(9).l(Fighter_KindArt, kArt).w(Fighter_Vram, kBody).l(Fighter_FirstSprite, kRecords);
    bkit::Fighter(1).cls(1).routine(5).timer(0);
    Obj(40).type(0x83C4).owner(fighter_slot(6)).link(fighter_slot(1)).b(0x04, 0x01);
    for (u32 n = 0; n < 4; n++) wr8(kRecords + AnimSlot_Size * n + AnimSlot_Flags, 0x41);
  }
  static Transfer t(u32 tile, u32 to, u32 words) { return {kArt + 32 * tile, kBody + to, words}; }
};

TEST_F(PoseArt, EachEntryQueuesItsCopiesAfterThoseQueuedAndHoldsWhereItShould) {
  struct Case {
    const char* name;
    m68k_func* fn;
    bool holds;
    std::vector<Transfer> copies;
  } cases[] = {
      {"first rest pose", F_022BBC, false, {t(24, 0x0E0, 0xC0), t(57, 0x260, 0x90), t(93, 0x380, 0x90)}},
      {"first held", F_022BA2, true, {t(24, 0x0E0, 0xC0), t(57, 0x260, 0x90), t(93, 0x380, 0x90)}},
      {"first attack pose", &attack_pose, false, {t(75, 0x260, 0x90), t(111, 0x380, 0x90)}},
      {"second rest pose", F_022EDC, false, {t(6, 0x280, 0x60), t(33, 0x340, 0x90), t(60, 0x460, 0x90)}},
      {"second held", F_022EC2, true, {t(6, 0x280, 0x60), t(33, 0x340, 0x90), t(60, 0x460, 0x90)}},
      {"second attack pose", F_022FA0, false, {t(78, 0x460, 0x90)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 n = 0; n < 4; n++) wr8(kRecords + AnimSlot_Size * n + AnimSlot_Flags, 0x41);
    wr16(DMA_Queue_Count, 1);  // one entry already queued this frame
    Transfer first = bkit::queued()[0];
    A4 = Obj(40).addr();
    kit::call_routine(c.fn);
    auto q = bkit::queued();
    ASSERT_EQ(q.size(), c.copies.size() + 1);
    EXPECT_EQ(q[0], first) << "the entry before kept";
    EXPECT_EQ(std::vector<Transfer>(q.begin() + 1, q.end()), c.copies);
    for (u32 n = 0; n < 3; n++)
      EXPECT_EQ(rd8(kRecords + AnimSlot_Size * n + AnimSlot_Flags), c.holds ? 0x49 : 0x41) << n;
    EXPECT_EQ(rd8(kRecords + 3 * AnimSlot_Size + AnimSlot_Flags), 0x41) << "the fourth record is not the enemy's";
    EXPECT_EQ(A4, Obj(40).addr());
  }
}

// The closing: hidden, the records let go, the rest pose copied back, then
// the body map drawn (the first enemy's own map, the second's through its
// reload), in that order.
TEST_F(PoseArt, ClosingLetsGoCopiesTheRestPoseThenDrawsTheBody) {
  struct Case {
    const char* name;
    m68k_func* fn;
    std::vector<Transfer> copies;
    std::string drawn;
    u16 step;
  } cases[] = {
      {"first", &restore_first, {t(24, 0x0E0, 0xC0), t(57, 0x260, 0x90), t(93, 0x380, 0x90)},
       "map " + std::to_string(PosedEnemy_BodyMap) + " 8x8 after 3 copies", 4},
      {"second", &restore_second, {t(6, 0x280, 0x60), t(33, 0x340, 0x90), t(60, 0x460, 0x90)},
       "second map after 3 copies", 0},
  };
  m68k_set_double(0x0254F4, &draw_map);
  m68k_set_double(0x022F60, &second_map);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_drawn.clear();
    wr16(DMA_Queue_Count, 0);
    Obj(40).flags(0).w(BattleObj_Step, 0);
    for (u32 n = 0; n < 3; n++) wr8(kRecords + AnimSlot_Size * n + AnimSlot_Flags, 0x49);
    A4 = Obj(40).addr();
    kit::call_routine(c.fn);
    EXPECT_EQ(bkit::queued(), c.copies);
    EXPECT_EQ(g_drawn, std::vector<std::string>{c.drawn});
    EXPECT_TRUE(Obj(40).flags() >> BattleObjFlag_Hidden & 1);
    EXPECT_EQ(rd16(Obj(40).addr() + BattleObj_Step), c.step);
    for (u32 n = 0; n < 3; n++) EXPECT_EQ(rd8(kRecords + AnimSlot_Size * n + AnimSlot_Flags), 0x41) << n;
  }
  m68k_clear_doubles();
}

// The hand-over: nothing while the target still reacts; on the first
// frame its countdown reads 0, routine 12 and the damage byte raised (the
// object stays that frame); the end on the first frame the byte reads 0.
TEST_F(PoseArt, HandOverWaitsForTheReactionThenForTheEngine) {
  struct Case {
    const char* name;
    u16 timer_until;   // the target's countdown is non-zero up to this frame
    int damage_clear;  // the engine clears the byte after this frame
    int handed, ended;
  } cases[] = {
      {"reaction over at once", 0, 3, 1, 4},
      {"reaction runs", 5, 8, 6, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Obj(40).type(0x83C4).b(0x04, 0x01);
    bkit::Fighter(1).routine(5);
    wr8(Battle_DamageFlags, 0);
    wr16(Battle_Routine, 0x0010);
    int handed = 0, ended = 0;
    for (int f = 1; f <= 20 && !ended; f++) {
      wr16(fighter_slot(1) + Fighter_Timer, f <= c.timer_until ? 1 : 0);
      A4 = Obj(40).addr();
      kit::call_routine(&hand_over);
      if (!handed && rd16(fighter_slot(1) + Fighter_Routine) == 12) {
        handed = f;
        EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
        EXPECT_NE(Obj(40).type(), 0);
      }
      if (Obj(40).type() == 0) ended = f;
      if (f == c.damage_clear) wr8(Battle_DamageFlags, 0);
    }
    EXPECT_EQ(handed, c.handed);
    EXPECT_EQ(ended, c.ended);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    EXPECT_EQ(rd8(Obj(40).addr() + 0x04), 0x81) << "bit 7 marks the hand-over";
  }
}

}  // namespace
