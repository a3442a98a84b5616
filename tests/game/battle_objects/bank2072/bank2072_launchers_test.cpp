// Bank 2072's launchers: the twins (their frame on the owner, the sound,
// the child from slot 40 on the eighth frame, the wait for its end, the
// turn handed back) and the first step of the plane B wave's object (its
// colours, its child, the cleared scroll band, the state routine of the
// cartridge's table, a stale state word from the slot's previous object).
#include <gtest/gtest.h>

#include "tests/game/battle_objects/bank2072/bank2072_wave_kit.h"

namespace {

using namespace wavekit;

constexpr u32 kSlot = 20;   // the launcher
constexpr u32 kOwner = 6;   // the enemy that attacks
constexpr u32 kTarget = 2;  // the party member attacked
constexpr u16 kOwnerX = 0x0150, kKindVram = 0x5A20;
constexpr u8 kOwnerPalette = 0x40;

class B2072Launchers : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    okit::clear_slots(0x5A);  // what earlier objects left
    Fighter(kOwner).cls(7).x(kOwnerX).w(Fighter_KindVram, kKindVram).w(Fighter_Palette, kOwnerPalette);
    wr8(Battle_AttackPhase, 0);
    wr8(Sound_Queue, 0);
    wr16(Battle_Routine, 0x0010);
  }
  void run(m68k_func* fn) {
    A4 = battle_obj_slot(kSlot);
    kit::call_routine(fn);
  }
};

TEST_F(B2072Launchers, TwinsLaunchOnTheEighthFrameAndEndAfterTheChild) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u32 mapping;
    u16 child;
  } cases[] = {
      {"first twin", F_02FE7C, LauncherA_Mapping, ObjType_LaunchedA},
      {"second twin", F_030022, LauncherB_Mapping, ObjType_LaunchedB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::clear_slots(0x5A);
    Obj(40).type(0x8000 | 2100);  // slot 40 busy: the child goes to 41
    Obj(kSlot).type(2080).flags(0x82).link(fighter_slot(kTarget)).owner(fighter_slot(kOwner));
    wr16(Battle_Routine, 0x0010);
    wr8(Sound_Queue, 0);
    const u32 child = battle_obj_slot(41);
    for (u32 f = 1; f <= 8; f++) {
      run(c.fn);
      if (f == 1) {
        EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Mapping), c.mapping);
        EXPECT_EQ(Obj(kSlot).flags(), 0x80) << "drawn, mirrored as given";
        EXPECT_EQ(rd16(battle_obj_slot(kSlot) + BattleObj_Y), 0x00D8);
        EXPECT_EQ(rd16(battle_obj_slot(kSlot) + BattleObj_X), kOwnerX);
        EXPECT_EQ(rd8(Battle_AttackPhase), 0xFF);
        EXPECT_EQ(rd8(Sound_Queue), 0xD9);
        wr8(Sound_Queue, 0);
      }
      if (f < 8) {
        EXPECT_EQ(Obj(41).type(), 0) << f;
      }
    }
    EXPECT_EQ(Obj(41).type(), c.child);
    EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Script), child);
    EXPECT_EQ(rd32(child + BattleObj_Link), fighter_slot(kTarget));
    EXPECT_EQ(rd32(child + BattleObj_Owner), fighter_slot(kOwner));
    EXPECT_EQ(rd16(child + BattleObj_X), kOwnerX);
    EXPECT_EQ(rd16(child + BattleObj_Y), 0x00D8);
    EXPECT_EQ(rd16(child + BattleObj_Vram), kKindVram);
    // The child lives on: the launcher stays, drawn on its frame.
    for (u32 f = 9; f <= 40; f++) run(c.fn);
    EXPECT_EQ(Obj(kSlot).type(), 0x8000 | 2080);
    EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Mapping), c.mapping);
    EXPECT_EQ(Obj(kSlot).flags() & 2, 0);
    EXPECT_EQ(rd16(Battle_Routine), 0x0010);
    EXPECT_EQ(rd8(Sound_Queue), 0);
    // The child's slot found free: the launcher ends and hands the turn back.
    Obj(41).type(0);
    run(c.fn);
    EXPECT_EQ(Obj(kSlot).type(), 0);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    EXPECT_EQ(Obj(42).type(), 0) << "no second child";
  }
}

// ---- the plane B wave's object, its first step ----------------------------------------

constexpr u32 kWaveSlot = 12;
constexpr u16 kColour0 = 0x0A00;

u16 g_state_seen;
std::vector<u32> g_states_run;
u32 state_0() {
  g_states_run.push_back(0x0303CA);
  g_state_seen = rd16(A4 + BattleObj_State);
  return RTS();
}
u32 state_2() {
  g_states_run.push_back(0x030490);
  g_state_seen = rd16(A4 + BattleObj_State);
  return RTS();
}

class B2072WaveStart : public B2072Launchers {
 protected:
  void SetUp() override {
    B2072Launchers::SetUp();
    cart.words(PlaneBWave_StateTbl, {0x0004, 0x00CA});  // 0x0303CA, 0x030490
    for (u32 k = 0; k < 32; k++) cart.w(PlaneBWave_Colours + 2 * k, (u16)(kColour0 + k));
    m68k_set_double(0x0303CA, &state_0);
    m68k_set_double(0x030490, &state_2);
    g_states_run.clear();
    for (u32 a = Palette_Target; a < Palette_Target + 0x80; a += 2) wr16(a, 0x0123);
    fill_scroll(0x7777);
  }
};

// A slot that held an earlier object: its bytes stale, its state word
// what that object left. 0 and 2 are the object's own states and are
// kept; any other is cleared.
TEST_F(B2072WaveStart, FirstStepFromASlotThatHeldAnEarlierObject) {
  struct Case {
    u16 stale;
    u16 state;
    u32 routine;
  } cases[] = {
      {0, 0, 0x0303CA}, {2, 2, 0x030490}, {6, 0, 0x0303CA}, {4, 0, 0x0303CA}, {0x5A5A, 0, 0x0303CA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stale);
    okit::clear_slots(0x5A);
    g_states_run.clear();
    fill_scroll(0x7777);
    Obj(7).type(0x8000 | 2100);  // slot 7 busy: the child goes to 8
    Obj(kWaveSlot).type(2092).flags(0).w(BattleObj_State, c.stale);
    A4 = battle_obj_slot(kWaveSlot);
    kit::call_routine(F_030376);
    const u32 obj = battle_obj_slot(kWaveSlot);
    EXPECT_EQ(g_states_run, (std::vector<u32>{c.routine}));
    EXPECT_EQ(g_state_seen, c.state);
    EXPECT_EQ(rd16(obj + BattleObj_State), c.state);
    EXPECT_EQ(Obj(kWaveSlot).type(), 0x8000 | 2092);
    EXPECT_EQ(Obj(kWaveSlot).flags(), 0x02) << "hidden";
    EXPECT_EQ(rd8(obj + BattleObj_Countdown), 0);
    EXPECT_EQ(rd8(obj + BattleObj_AnimFrame), 8);
    EXPECT_EQ(rd8(obj + BattleObj_Progress), 0);
    EXPECT_EQ(rd8(obj + BattleObj_ListFrame), 0);
    EXPECT_EQ(rd8(obj + BattleObj_FrameTimer), 0);
    EXPECT_EQ(Obj(8).type(), ObjType_FinalBossPart);
    EXPECT_EQ(rd8(battle_obj_slot(8) + 4), 0x5A) << "nothing else of the child set";
    for (u32 k = 0; k < 32; k++) {
      EXPECT_EQ(rd16(Palette_Target + 2 * k), kColour0 + k) << k;
    }
    EXPECT_EQ(rd16(Palette_Target + 0x40), 0x0123) << "line 2 kept";
    for (u32 line = 0; line < 256; line++) {
      u16 want = line >= 120 && line <= 248 ? 0 : 0x7777;
      ASSERT_EQ(rd16(scroll_a(line)), want) << line;
      ASSERT_EQ(rd16(scroll_b(line)), want) << line;
    }
  }
}

// Later steps only dispatch: nothing of the set-up again.
TEST_F(B2072WaveStart, LaterStepsRunTheStateOfTheTable) {
  for (u16 state : {0, 2}) {
    SCOPED_TRACE(state);
    g_states_run.clear();
    Obj(kWaveSlot).type(0x8000 | 2092).flags(0x02).w(BattleObj_State, state).b(BattleObj_AnimFrame, 3);
    Obj(7).type(0);
    A4 = battle_obj_slot(kWaveSlot);
    kit::call_routine(F_030376);
    EXPECT_EQ(g_states_run, (std::vector<u32>{state == 0 ? 0x0303CAu : 0x030490u}));
    EXPECT_EQ(Obj(7).type(), 0) << "no second child";
    EXPECT_EQ(rd8(battle_obj_slot(kWaveSlot) + BattleObj_AnimFrame), 3);
    EXPECT_EQ(rd16(scroll_a(120)), 0x7777);
  }
}

// The colour copy leaves its registers as its callers find them.
TEST_F(B2072WaveStart, ColourCopyRegisters) {
  kit::call_routine(F_0306E0);
  EXPECT_EQ(A1 & 0xFFFFFF, 0xFFFBC0u);
  EXPECT_EQ(A2, 0x030734u);
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  EXPECT_EQ(rd16(Palette_Target + 0x3E), kColour0 + 31);
}

}  // namespace
