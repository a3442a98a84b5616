// The transformation state and its steps: the schedule calling the steps
// on their frames, the decoding window, the new enemy's statistics call and
// body map in plane A and the window copy, its sprite pieces (within the 16
// records), the art cues with the queue hold, and plane B's new map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank2072/transform_kit.h"

namespace {

using namespace xkit;

// What the doubles saw, by the state's frame (+ 0x1C when they ran).
std::vector<std::string> g_log;
void note(const std::string& what) {
  g_log.push_back(std::to_string(rd8(A4 + BattleObj_Countdown)) + " " + what);
}
template <int k>
u32 step() {
  note("step " + std::to_string(k));
  return RTS();
}
u32 band() {
  note("band");
  return RTS();
}
u32 decode_start() {
  note("decode start");
  D0 = 0xDEAD0001;  // the decoders change registers; the state keeps them
  A3 = 0xDEAD0003;
  return RTS();
}
u32 decode_share() {
  note("decode share");
  D7 = 0xDEAD0007;
  return RTS();
}

class Bank2072TransformSteps : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    g_log.clear();
    okit::clear_slots(0);
  }
};

TEST_F(Bank2072TransformSteps, ScheduleCallsEachStepOnItsFrame) {
  struct Case {
    const char* what;
    const Set& set;
    u32 schedule, steps;
    std::vector<u8> frames;
    u32 decode_first, decode_last;
  } cases[] = {
      {"every ten frames", kSets[0], Transform_Schedule, Transform_StepTbl,
       {10, 20, 30, 40, 50, 60, 70, 0}, 151, 174},
      {"last step on frame 200", kSets[0], Transform_Schedule, Transform_StepTbl,
       {10, 20, 30, 40, 50, 160, 200, 0}, 151, 174},
      {"second set", kSets[1], TransformB_Schedule, TransformB_StepTbl,
       {1, 2, 101, 120, 149, 150, 160, 0}, 101, 149},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_log.clear();
    okit::Types types(cart);
    m68k_func* fns[] = {step<0>, step<1>, step<2>, step<3>, step<4>, step<5>, step<6>};
    for (u32 k = 0; k < 7; k++) {
      u32 at = c.steps + 0x40 + 0x10 * k;
      types.routine(at, fns[k], "step");
      cart.w(c.steps + 2 * k, (u16)(at - c.steps));
    }
    types.install();
    cart.data(c.schedule, c.frames);
    m68k_set_double(c.set.controller == F_02E9DA ? 0x02EB7C : 0x02F720, &band);
    m68k_set_double(0x04191E, &decode_start);
    m68k_set_double(0x041A0A, &decode_share);
    controller_in(4);
    Obj(kSlot).b(BattleObj_Progress, 0x03).b(BattleObj_Countdown, 0x99).w(0x34, 0x0505)
        .b(BattleObj_ListFrame, 0x44).b(BattleObj_FrameTimer, 0x55);
    u32 frames = 0;
    while (rd16(controller() + BattleObj_State) == 4 && frames < 300) {
      for (int i = 0; i < 8; i++) m68k.D[i] = 0x01010101u * (u32)i;
      A4 = 0xFFFF0000u | controller();
      M68kState before = m68k;
      run(c.set.transform);
      kit::expect_regs_kept(before, "d0 d1");
      frames++;
    }
    u8 last = 0;
    for (u8 f : c.frames) last = f ? f : last;
    EXPECT_EQ(frames, last + 1u);
    EXPECT_EQ(rd8(controller() + BattleObj_ListFrame), 0);
    EXPECT_EQ(rd8(controller() + BattleObj_FrameTimer), 0);
    EXPECT_EQ(rd16(controller() + 0x34), 7);
    std::vector<std::string> want;
    for (u32 f = 1; f <= frames; f++) {
      want.push_back(std::to_string(f - 1) + " band");
      for (u32 k = 0; k < 7; k++)
        if (c.frames[k] == f) want.push_back(std::to_string(f) + " step " + std::to_string(k));
      if (f >= c.decode_first && f <= c.decode_last && f < frames) {
        want.push_back(std::to_string(f) + " decode start");
        want.push_back(std::to_string(f) + " decode share");
      }
    }
    EXPECT_EQ(g_log, want);
    m68k_clear_doubles();
  }
}

// A decoding frame with nothing queued: the game's decoders find nothing
// and only release the queue hold; the controller counts its frame.
TEST_F(Bank2072TransformSteps, DecodingFrameWithAnEmptyQueueReleasesTheHold) {
  cart.data(Transform_Schedule, {200, 0});
  m68k_set_double(0x02EB7C, &band);
  controller_in(4);
  Obj(kSlot).b(BattleObj_Progress, 0x04).b(BattleObj_Countdown, 150).w(0x34, 0);
  for (u32 a = PLC_Queue; a < PLC_Queue + 0x80; a++) wr8(a, 0);
  wr32(PLC_RamPointer, kOwnerArt);
  wr16(PLC_Budget, 4);
  wr8(Battle_NemQueueHold, 0xFF);
  kit::RamSnapshot snap;
  run(F_02EB06);
  EXPECT_EQ(rd8(Battle_NemQueueHold), 0);
  EXPECT_EQ(rd32(PLC_RamPointer), kOwnerArt);
  std::vector<u32> changed;
  for (u32 a : bkit::changed_outside_stack(snap))
    if (a < controller() || a >= controller() + BattleObj_Size) changed.push_back(a);
  EXPECT_EQ(changed, std::vector<u32>{Battle_NemQueueHold});
  EXPECT_EQ(rd8(controller() + BattleObj_Countdown), 151);
}

TEST_F(Bank2072TransformSteps, NewBodyInPlaneAAndTheWindowCopy) {
  struct Case {
    m68k_func* fn;
    u8 id;
    u32 map;
  } cases[] = {{F_02EDD8, 135, Transform_BodyMap}, {F_02F8D8, 134, TransformB_BodyMap}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    for (u32 i = 0; i < 600; i++) cart.w(c.map + 2 * i, (u16)(0x0100 + i));
    // Enemy names: "id" twice in letters, each ended by 0xFE.
    u32 at = EnemyNames;
    for (u32 id = 0; id <= 135; id++) cart.b(at, {(u8)id, (u8)id, 0xFE}), at += 3;
    for (u32 b = 0; b < 48; b++) cart.b(EnemyData + 48 * c.id + b, {(u8)(0x40 + b)});
    controller_in(4);
    wr8(Battle_FirstGroupId, 131);
    wr8(Battle_FirstGroupId + 2, 0xFF);  // one group
    for (u32 a = Battle_EnemyStats; a < Battle_EnemyStats + 2 * Stats_Size; a++) wr8(a, 0x33);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x7777);
    for (u32 a = Battle_WindowSave; a < Battle_WindowSave + 0x690; a += 2) wr16(a, 0x6666);
    run(c.fn);
    EXPECT_EQ(rd8(Battle_FirstGroupId), c.id);
    // Block 0 rebuilt for the new enemy: its name, status cleared; block 1
    // (no second group) kept.
    EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Name), c.id);
    EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Name + 1), c.id);
    EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Name + 2), 0xFE);
    EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Status), 0);
    EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Size + Stats_Status), 0x33);
    u16 first_tile = (u16)((kOwnerVram >> 5) + 0x2000);
    for (u32 row = 0; row < 21; row++) {
      for (u32 cell = 0; cell < 64; cell++) {
        u16 want = row >= 15 ? 0x7777 : cell < 40 ? (u16)(first_tile + 0x0100 + 40 * row + cell) : 0;
        ASSERT_EQ(rd16(PlaneABuf + 128 * row + 2 * cell), want) << row << "," << cell;
      }
    }
    for (u32 i = 0; i < 0x690 / 2; i++) {
      u16 want = i < 600 ? (u16)(first_tile + 0x0100 + i) : 0x6666;
      ASSERT_EQ(rd16(Battle_WindowSave + 2 * i), want) << i;
    }
    m68k_clear_doubles();
  }
}

TEST_F(Bank2072TransformSteps, NewSpritePiecesFromTheFreeRecords) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 id;
    std::vector<u32> taken;     // records in use before
    std::vector<u32> expected;  // the records the three pieces take
  } cases[] = {
      {"enemy 135", F_02EDEA, 135, {0, 2}, {1, 3, 4}},
      {"enemy 134", F_02F8EA, 134, {0, 1, 2, 3}, {4, 5, 6}},
      {"only the last records free", F_02EDEA, 135, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
       {14, 15, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    u32 list = EnemyPieceTbl + 0x400;
    cart.w(EnemyPieceTbl + 2 * c.id, (u16)(list - EnemyPieceTbl));
    cart.w(list, 2);
    for (u32 k = 0; k < 3; k++)
      cart.b(list + 2 + 6 * k, {(u8)(0x10 * k), 0x21, 0x00, 0x24, 0x00, (u8)(0x10 * k)});
    for (u32 k = 0; k < 16; k++) {
      u32 r = Battle_EnemySpriteSlot + AnimSlot_Size * k;
      for (u32 b = 0; b < AnimSlot_Size; b++) wr8(r + b, 0x55);
      wr16(r, 0);
    }
    for (u32 k : c.taken) wr16(Battle_EnemySpriteSlot + AnimSlot_Size * k, 0x8004);
    for (u32 a = Battle_EnemySpriteSlot + 16 * AnimSlot_Size; a < 0xFFEC40; a++) wr8(a, 0x99);
    controller_in(4);
    run(c.fn);
    EXPECT_EQ(A4 & 0xFFFFFF, controller());
    u32 owner = fighter_slot(kOwner);
    EXPECT_EQ(rd16(owner + Fighter_Id), c.id);
    EXPECT_EQ(rd32(owner + Fighter_FirstSprite) & 0xFFFFFF,
              Battle_EnemySpriteSlot + AnimSlot_Size * c.expected[0]);
    for (u32 k = 0; k < 3; k++) {
      u32 r = Battle_EnemySpriteSlot + AnimSlot_Size * c.expected[k];
      EXPECT_EQ(rd16(r), EnemySprite_PieceRoutine) << k;
      EXPECT_EQ(rd8(r + AnimSlot_Frame), 0) << k;
      EXPECT_EQ(rd8(r + AnimSlot_FrameTimer), 0) << k;
    }
    for (u32 a = Battle_EnemySpriteSlot + 16 * AnimSlot_Size; a < 0xFFEC40; a++)
      ASSERT_EQ(rd8(a), 0x99) << "past the 16 records at " << std::hex << a;
  }
}

TEST_F(Bank2072TransformSteps, ArtCues) {
  struct Case {
    m68k_func* fn;
    u16 cue, vram;
    bool holds;
  } cases[] = {
      {F_02EE2C, 216, 0, true},           {F_02EE3C, 217, kOwnerKindVram, false},
      {F_02EE58, 218, 0, false},          {F_02EE64, 219, kOwnerVram, false},
      {F_02F92C, 214, 0, true},           {F_02F93C, 212, kOwnerKindVram, false},
      {F_02F958, 211, 0, false},          {F_02F964, 210, kOwnerVram, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cue);
    wkit::Plc::install();
    controller_in(4);
    wr8(Battle_NemQueueHold, 0);
    D1 = 0x12345678;
    run(c.fn);
    ASSERT_EQ(wkit::Plc::calls.size(), 1u);
    EXPECT_EQ(wkit::Plc::calls[0].cue, c.cue);
    EXPECT_EQ(wkit::Plc::calls[0].vram, c.vram);
    EXPECT_EQ(rd8(Battle_NemQueueHold), c.holds ? 0xFF : 0);
    EXPECT_EQ(A4 & 0xFFFFFF, controller());
    m68k_clear_doubles();
  }
}

TEST_F(Bank2072TransformSteps, PlaneBMapSent) {
  struct Case {
    m68k_func* fn;
    u32 map;
    bool blank_low_rows;
  } cases[] = {{F_02EE80, Transform_PlaneBMap, false}, {F_02F980, EnemyBgMapB, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    for (u32 i = 0; i < 24 * 64; i++) cart.w(c.map + 2 * i, (u16)(0x8000 + i));
    wkit::Dma::install();
    for (u32 a = Scratch_RAM; a < Scratch_RAM + 0xC10; a += 2) wr16(a, 0x1111);
    controller_in(4);
    run(c.fn);
    for (u32 i = 0; i < 24 * 64 + 8; i++) {
      u16 want = i >= 24 * 64 ? 0x1111 : c.blank_low_rows && i >= 21 * 64 ? 0 : (u16)(0x8000 + i);
      ASSERT_EQ(rd16(Scratch_RAM + 2 * i), want) << i;
    }
    EXPECT_EQ(wkit::Dma::queued, (std::vector<bkit::Transfer>{{0xFF0000, 0xE000, 0x600}}));
    m68k_clear_doubles();
  }
}

}  // namespace
