// The small animated children of bank 800: how each reports its end (or
// never ends), the hit landed once at its list frame, the start delay, and
// the 16.16 path drawn one step from its start.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using okit::Obj;

constexpr u32 kSlot = 45;
constexpr u32 kTarget = 2;
// Scripts in the cartridge: two frames of two runs each (Battle_AnimScript),
// and the three list forms with two frames (one run each), and their
// mappings.
constexpr u32 kAnimScript = 0x2E0000, kSharedList = 0x2E0100, kTimedList = 0x2E0200,
              kTableList = 0x2E0300, kMappingTbl = 0x2E0400, kMapping = 0x2E0500;

class Bank800Children : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    cart.words(kAnimScript, {2, 4, 12});
    cart.b(kAnimScript + 6, {2, 0, 0, 0x05, 0x00, 0x10, 0, 0});
    cart.b(kAnimScript + 14, {2, 0, 0, 0x05, 0x00, 0x20, 0, 0});
    cart.b(kSharedList, {1, 2});
    cart.longs(kSharedList + 2, {kMapping, kMapping + 8});
    cart.b(kTimedList, {2, 1, 1, 0});
    cart.longs(kTimedList + 4, {kMapping, kMapping + 8});
    cart.b(kTableList, {2, 1, 1, 0, 0, 4});
    cart.longs(kMappingTbl, {kMapping, kMapping + 8});
    cart.b(kMapping, {0, 0, 0x05, 0x00, 0x01, 0, 0});
    cart.b(kMapping + 8, {0, 0, 0x05, 0x00, 0x02, 0, 0});
  }
  // A child as its creator leaves it: flags hidden, flipped, in front.
  static Obj child(u32 script) {
    okit::clear_slots(0);
    bkit::Fighter(kTarget).cls(2).routine(1).timer(0);
    return Obj(kSlot).type(900).flags(0x92).script(script).loops(1).x(0x110).y(0xC0).l(Child_MappingTbl,
        kMappingTbl).link(fighter_slot(kTarget));
  }
  // Runs the routine on the child until its slot is freed (at most
  // `limit` runs): the number of runs, or 0 when it never ended.
  static int run(m68k_func* fn, int limit, const std::function<void(int)>& after = nullptr) {
    for (int r = 1; r <= limit; r++) {
      A4 = battle_obj_slot(kSlot);
      kit::call_routine(fn);
      if (after) after(r);
      if (rd16(battle_obj_slot(kSlot)) == 0) return r;
    }
    return 0;
  }
};

TEST_F(Bank800Children, EachMemberReportsItsEnd) {
  struct Case {
    const char* name;
    m68k_func* fn;
    u32 script;
    int ends;      // run of the end, 0 never
    u32 counter;   // the byte it counts in
    u8 after;      // that byte after the end (from 5)
    u8 flags_and;  // flag bits 7 and 4 after the end
  };
  const Case cases[] = {
      {"Duvo child: 0xFFEE85 + 1", F_024E22, kAnimScript, 5, Battle_ChildWait, 6, 0},
      {"path child: 0xFFEE85 + 1", F_024E72, kAnimScript, 5, Battle_ChildWait, 6, 0},
      {"looping script child", F_024E58, kAnimScript, 0, Battle_ChildWait, 5, 0x90},
      {"toadstool child: phase + 1", F_024EC4, kSharedList, 3, Battle_AttackPhase, 6, 0},
      {"timed list: phase + 1", F_024EFA, kTimedList, 3, Battle_AttackPhase, 6, 0},
      {"timed list with hit: phase + 1", F_024F2C, kTimedList, 3, Battle_AttackPhase, 6, 0},
      {"shared list with hit: phase + 1", F_024FD2, kSharedList, 3, Battle_AttackPhase, 6, 0},
      {"looping list child", F_025032, kSharedList, 0, Battle_AttackPhase, 5, 0x90},
      {"micro missile: phase + 1, flags kept", F_0251A2, kTableList, 3, Battle_AttackPhase, 6, 0x90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    child(c.script).b(Child_HitFrame, 0x7F);
    wr8(Battle_ChildWait, 5);
    wr8(Battle_AttackPhase, 5);
    EXPECT_EQ(run(c.fn, 40), c.ends);
    EXPECT_EQ(rd8(c.counter), c.after);
    EXPECT_EQ(Obj(kSlot).flags() & 0x90, c.flags_and);
    if (c.ends == 0) {
      EXPECT_FALSE(Obj(kSlot).flags() >> BattleObjFlag_Hidden & 1);
    }
  }
  // The toadstool child clears its loop count as it ends.
  child(kSharedList).loops(1);
  run(F_024EC4, 40);
  EXPECT_EQ(rd8(battle_obj_slot(kSlot) + BattleObj_Loops), 0);
}

TEST_F(Bank800Children, RizitChildHoldsTheEffectByteWhileItPlays) {
  child(0);
  wr32(Battle_NextShotScript, kAnimScript);
  wr8(Battle_ChildWait, 0);
  std::vector<u8> held;
  int ends = run(F_024DE2, 40, [&](int) { held.push_back(rd8(Battle_ChildWait)); });
  EXPECT_EQ(ends, 5);
  EXPECT_EQ(held, (std::vector<u8>{0xFF, 0xFF, 0xFF, 0xFF, 0}));
  EXPECT_EQ(Obj(kSlot).flags() & 0x90, 0);
  EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Script), kAnimScript);
}

TEST_F(Bank800Children, HitLandsOnceAtItsFrame) {
  struct Case {
    const char* name;
    m68k_func* fn;
    u32 script;
    u8 loops, hit_frame;
    int lands;  // run, 0 never
    u16 countdown;
    u8 signal;
  };
  const Case cases[] = {
      {"frame 0 lands in the first run", F_024F2C, kTimedList, 1, 0, 1, 14, 0},
      {"frame 1", F_024F2C, kTimedList, 1, 1, 2, 14, 0},
      {"frame count: never", F_024F2C, kTimedList, 1, 2, 0, 0, 0},
      {"looping list: once", F_024F2C, kTimedList, 3, 1, 2, 14, 0},
      {"bit 4 signal", F_024FD2, kSharedList, 2, 1, 2, 14, 0x10},
      {"bit 7 signal, countdown 20", F_0251A2, kTableList, 1, 1, 2, 20, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    child(c.script).loops(c.loops).b(Child_HitFrame, c.hit_frame);
    wr8(Battle_StrikeSignals, 0x01);
    int landed = 0, writes = 0;
    run(c.fn, 40, [&](int r) {
      if (rd16(fighter_slot(kTarget) + Fighter_Routine) == 5) {
        if (landed == 0) landed = r;
        writes++;
        wr16(fighter_slot(kTarget) + Fighter_Routine, 1);  // reaction over
      }
    });
    EXPECT_EQ(landed, c.lands);
    EXPECT_EQ(writes, c.lands ? 1 : 0);
    if (c.lands) {
      EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Timer), c.countdown);
    }
    EXPECT_EQ(rd8(Battle_StrikeSignals), (u8)(0x01 | (c.lands ? c.signal : 0)));
  }
}

TEST_F(Bank800Children, StartDelayHidesTheFirstRuns) {
  struct Case {
    u8 delay;
    int first_shown;  // 0 never
  };
  for (const Case& c : {Case{3, 3}, Case{1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.delay);
    child(kTimedList).flags(0).b(Child_Delay, c.delay);
    wr8(Battle_AttackPhase, 0);
    int shown = 0;
    int ends = run(F_024F86, 40, [&](int r) {
      if (shown == 0 && !(Obj(kSlot).flags() >> BattleObjFlag_Hidden & 1)) shown = r;
    });
    EXPECT_EQ(shown, c.first_shown);
    EXPECT_NE(ends, 0);
    EXPECT_EQ(rd8(Battle_AttackPhase), 1);
  }
}

TEST_F(Bank800Children, PathChildMovesBeforeItIsDrawn) {
  child(kAnimScript).l(TechObj_PosX, 0x01100000).l(TechObj_PosY, 0x00C08000).l(TechObj_VelX, 0xFFFE8000).l(
      TechObj_VelY, 0x00010000);
  std::vector<std::pair<u16, u16>> at;
  run(F_024E72, 3, [&](int) {
    at.push_back({rd16(battle_obj_slot(kSlot) + BattleObj_X), rd16(battle_obj_slot(kSlot) + BattleObj_Y)});
  });
  EXPECT_EQ(at, (std::vector<std::pair<u16, u16>>{{0x10E, 0xC1}, {0x10D, 0xC2}, {0x10B, 0xC3}}));
}

}  // namespace
