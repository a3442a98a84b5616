// Vortex: the opening (the owner's picture and the panels, the three
// objects at the controller's place, the child handed back in A1), and the
// path to the end: flight, pause, sweep to the target, the three slashes,
// the end signal and the controller's hand-back.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;

constexpr u16 kVortex = 0x0554;
constexpr u32 kTargetSlot = 7;
constexpr u32 kArtRecord = 0x240000;

u32 noop() { return RTS(); }
int panel_redraws = 0;
u32 panels() {
  panel_redraws++;
  return RTS();
}

class VortexSkill : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    wkit::step_table(cart, Vortex_StepTbl, {0x03B3FE, 0x03B490, 0x039F34});
    wkit::step_table(cart, VortexChild_StepTbl, {0x03B4D4, 0x03B508, 0x03B526, 0x03B57A});
    types.game(kVortex, 0x03B3CE).game(ObjType_VortexChild, 0x03B4B4);
    types.add(ObjType_SlasherTrace, &noop, "common animated object");
    types.install();
    skit::anim_script(cart, 0x25E58C, {2, 2});
    skit::anim_script(cart, 0x25E5A8, {2});
    wkit::art_script(cart, 0x25FDF0, {1, 1, 1}, false);  // the flight: three frames
    for (u32 k = 0; k < 13; k++) cart.w(Slasher_ThrowPath + 4 * k, (u16)(0x0100 + k)).w(Slasher_ThrowPath + 4 * k + 2, 0x00C0);
    cart.l(kArtRecord + 18, 0x241800);
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).x(0x120).l(Fighter_ArtRecord, kArtRecord);
    bkit::Fighter(kTargetSlot).cls(9).routine(1).x(0x0150);
    skit::target(kTargetSlot, 1);
    skit::Cast::install();
    panel_redraws = 0;
    m68k_set_double(0x008612, &panels);
  }
  static u16 word(u32 slot, u32 off) { return rd16(battle_obj_slot(slot) + off); }
  okit::Types types{cart};
};

TEST_F(VortexSkill, OpeningDrawsTheOwnerAndMakesThreeObjectsAtTheCaller) {
  skit::controller(kVortex, 0x0120);
  Obj(2).w(BattleObj_Step, 0);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03B406);
  EXPECT_EQ(A4, battle_obj_slot(2)) << "A4 given back";
  EXPECT_EQ(word(2, BattleObj_Step), 1);
  ASSERT_EQ(skit::Cast::calls.size(), 1u);
  EXPECT_EQ(skit::Cast::calls[0], (skit::CastCall{0x00A5A2, owner(), 0x241800, skit::kVram}));
  EXPECT_EQ(panel_redraws, 1);
  struct Piece {
    u32 slot;
    u16 type;
    u32 script;
  } pieces[] = {{3, ObjType_SlasherTrace, 0x25FDDE}, {4, ObjType_SlasherTrace, 0x25FDCC}, {5, ObjType_VortexChild, 0x25FDF0}};
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.slot);
    EXPECT_EQ(word(p.slot, BattleObj_Type), p.type);
    EXPECT_EQ(rd32(battle_obj_slot(p.slot) + BattleObj_Script), p.script);
    EXPECT_EQ(word(p.slot, BattleObj_X), 0x0120);
    EXPECT_EQ(word(p.slot, BattleObj_Y), 0x0128);
    EXPECT_EQ(rd32(battle_obj_slot(p.slot) + BattleObj_Owner), battle_obj_slot(2));
    EXPECT_EQ(word(p.slot, BattleObj_Vram), 0x9B86);
    EXPECT_EQ(rd8(battle_obj_slot(p.slot) + BattleObj_TileHigh), 0x60);
    EXPECT_EQ(word(p.slot, BattleObj_AnimFrame), 0);
    EXPECT_EQ(rd8(battle_obj_slot(p.slot) + BattleObj_FrameTimer), 0);
  }
  EXPECT_EQ(A1, battle_obj_slot(5)) << "the child, for a caller that retypes it";
}

// The whole path: the opening on run 30; the child's flight ends and it
// keeps its slot; 20 runs hidden; the sweep from X 0x1C0 in steps of 16 to
// the target's X + 40; the slashes; 17 runs later the end signal; the owner
// at step 7 for 32 in the next run and the end step 33 runs after that.
TEST_F(VortexSkill, VortexPathToTheEndSignal) {
  skit::controller(kVortex, 0x0120);
  wr8(Battle_CastDone, 0x55);
  int opening = 0, slot_free_seen = 0, shown = 0, slashes = 0, signal = 0, handback = 0, ended = 0;
  std::vector<u16> sweep_x;
  skit::run(200, [&](int n) {
    if (n == 1) { EXPECT_EQ(rd8(Battle_CastDone), 0); }
    if (opening == 0 && !skit::Cast::calls.empty()) opening = n;
    if (opening != 0 && rd8(Battle_CastDone) != 0xFF && word(5, BattleObj_Type) == 0) slot_free_seen = n;
    if (shown == 0 && word(5, BattleObj_Step) == 2) {
      shown = n;
      EXPECT_EQ(word(5, BattleObj_X), 0x01C0);
      EXPECT_EQ(word(5, BattleObj_Y), 0x00E8);
      EXPECT_EQ(Obj(5).flags() & 0x02, 0);
    } else if (shown != 0 && slashes == 0) {
      sweep_x.push_back(word(5, BattleObj_X));
    }
    if (slashes == 0 && word(5, BattleObj_Step) == 3) {
      slashes = n;
      EXPECT_NE(Obj(5).flags() & 0x02, 0) << "the child hides";
      const u16 ys[] = {0xD8, 0xD8 - 10, 0xD8 - 20};
      const u16 starts[] = {0xF505, 0xF516, 0xF527};
      for (u32 k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const u32 s = 16 + k;
        EXPECT_EQ(word(s, BattleObj_Type) & 0x7FFF, ObjType_AbilityAnim);
        EXPECT_EQ(word(s, BattleObj_X), 0x0150 - 40);
        EXPECT_EQ(word(s, BattleObj_Y), ys[k]);
        EXPECT_EQ(word(s, BattleObj_Vram), 0xAD20);
        EXPECT_EQ(rd32(battle_obj_slot(s) + BattleObj_Script), 0x25E5A8u);
        // The slash in a higher slot has already run once this frame.
        EXPECT_EQ(rd8(battle_obj_slot(s) + BattleObj_Countdown), 0xF5);
        EXPECT_EQ(rd8(battle_obj_slot(s) + BattleObj_Countdown + 1), (u8)((starts[k] & 0xFF) - 1));
      }
    }
    if (signal == 0 && rd8(Battle_CastDone) == 0xFF) {
      signal = n;
      EXPECT_EQ(word(5, BattleObj_Type), 0) << "the child freed";
    }
    if (handback == 0 && rd16(owner() + Fighter_Step) == SkillStep_Effect) {
      handback = n;
      EXPECT_EQ(rd16(owner() + Fighter_Timer), 32);
    }
    if (Obj(2).type() == 0) ended = n;
    return ended == 0;
  });
  EXPECT_EQ(opening, 30);
  EXPECT_EQ(slot_free_seen, 0) << "the child's slot is never seen free before the end";
  EXPECT_NE(shown, 0);
  EXPECT_EQ(sweep_x, (std::vector<u16>{0x1B0, 0x1A0, 0x190, 0x180, 0x170})) << "0x170 is within 40 of 0x150";
  EXPECT_EQ(slashes, shown + 5);
  EXPECT_EQ(signal, slashes + 17);
  EXPECT_EQ(handback, signal + 1);
  EXPECT_EQ(ended, handback + 33);
  EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_End);
}

// The sweep stops where the target's X + 40 reaches the child's X (signed):
// a target at 0x188 or more in the first sweep run.
TEST_F(VortexSkill, SweepStopsAtTheTarget) {
  struct Case {
    u16 target_x;
    int runs;
  } cases[] = {{0x0188, 1}, {0x0187, 2}, {0x0150, 5}, {0x0050, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target_x);
    okit::clear_slots(0);
    bkit::Fighter(kTargetSlot).x(c.target_x);
    Obj(5).type(ObjType_VortexChild | 0x8000).flags(0).w(BattleObj_Step, 2).x(0x1C0).y(0xE8).frame(0).timer(0).script(0x25E58C);
    A4 = battle_obj_slot(5);
    int runs = 0;
    while (word(5, BattleObj_Step) == 2 && runs < 40) {
      kit::call_routine(F_03B526);
      runs++;
    }
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(word(16, BattleObj_X), (u16)(c.target_x - 40));
  }
}

}  // namespace
