// The stand-ins of the common children of bank 576, run through the real
// runner from a fake cartridge whose bank-576 table names routines this
// build lacks: what each does for the creators that wait on it, the fatal
// stop of every other type of the unbuilt banks, the once-per-type log;
// and the raster wave with its amplitude step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle_objects/engine/palette_objects.h"
#include "game/battle_objects/unbuilt_banks.h"
#include "runtime/core/log.h"
#include "tests/game/battle_objects/object_kit.h"
#include "tests/kit/recording_bus.h"

namespace {

using okit::Obj;

// Cartridge addresses with no routine: what the unbuilt banks' tables name.
constexpr u32 kUnbuilt = 0x2F0000;
// Scripts: kScript3 three frames of 2 calls each (it ends at the 7th
// call), kScript1 one frame of 1 call (it ends at the 2nd).
constexpr u32 kScript3 = 0x2E1000, kScript1 = 0x2E1100;
constexpr int kScript3Ends = 7, kScript1Ends = 2;

// A Battle_AnimScript whose frames last `durations` calls, each showing a
// one-piece mapping.
void anim_script(kit::FakeCart& cart, u32 addr, const std::vector<u8>& durations) {
  cart.w(addr, (u16)durations.size());
  u32 rec = addr + 2 + 2 * (u32)durations.size();
  for (size_t i = 0; i < durations.size(); i++) {
    cart.w(addr + 2 + 2 * (u32)i, (u16)(rec - (addr + 2)));
    cart.b(rec, {durations[i]});
    okit::mapping(cart, rec + 1, {{0, 0x00, 0, (u8)i, 0, 0}});
    rec += 1 + 1 + 6;
  }
}

std::vector<std::string> log_lines;

class Bank576 : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    okit::clear_slots(0xAA);
    for (u32 code = 300; code < 800; code += 4) cart.l(okit::type_entry(code), kUnbuilt + code);
    anim_script(cart, kScript3, {2, 2, 2});
    anim_script(cart, kScript1, {1});
    battle_obj_standin_log_reset();
    log_lines.clear();
    orbt_set_log_sink([](const char* line) { log_lines.push_back(line); });
  }
  void TearDown() override {
    orbt_set_log_sink(nullptr);
    ObjectTest::TearDown();
  }
  // One battle frame of the runner alone.
  static void frame() { kit::call_routine(F_036676); }
  // A child of `type` in slot n with its fields as a creator leaves them
  // (the allocator clears the flags word).
  static Obj child(u32 n, u16 type, u32 script = kScript3) {
    return Obj(n).type(type).flags(0).script(script).x(200).y(200).vram(0).tile_high(0);
  }
};

// ---- each stand-in through the runner ------------------------------------------------------
TEST_F(Bank576, ShotsTakeTheNextShotScriptAndHoldTheWaitByteUntilTheFrameTheyEnd) {
  for (u16 type : {(u16)ObjType_Shot684, (u16)ObjType_Shot688}) {
    SCOPED_TRACE(type);
    okit::clear_slots(0xAA);
    child(40, type, 0x2E9999);  // + 8 is not what it plays
    wr32(Battle_NextShotScript, kScript3);
    wr8(Battle_ChildWait, 0);
    std::vector<u8> wait;
    for (int f = 1; f <= kScript3Ends; f++) {
      frame();
      if (f == 1) wr32(Battle_NextShotScript, kScript1);  // taken at the first run only
      wait.push_back(rd8(Battle_ChildWait));
    }
    EXPECT_EQ(wait, (std::vector<u8>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0}));
    EXPECT_EQ(Obj(40).type(), 0) << "freed in the frame its script ended";
    EXPECT_TRUE(Obj(40).flags() >> BattleObjFlag_AnimEnded & 1);
  }
}

TEST_F(Bank576, AnImpactPlaysItsScriptOnceKeepsItsPriorityAndFreesItself) {
  child(16, ObjType_Impact).flags(1 << BattleObjFlag_Priority);
  for (int f = 1; f < kScript3Ends; f++) {
    frame();
    ASSERT_NE(Obj(16).type(), 0) << "frame " << f;
    EXPECT_FALSE(Obj(16).flags() >> BattleObjFlag_AnimEnded & 1);
  }
  frame();
  EXPECT_EQ(Obj(16).type(), 0);
  EXPECT_EQ(Obj(16).flags(), 1 << BattleObjFlag_Priority | 1 << BattleObjFlag_AnimEnded);
}

TEST_F(Bank576, PhaseChildrenStepTheAttackPhaseTowardsZero) {
  struct Case {
    u8 before, after;
  } cases[] = {{1, 0}, {2, 1}, {0xFF, 0}, {0xFE, 0xFF}, {0, 0}, {3, 3}, {0xF6, 0xF6}, {0x80, 0x80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    okit::clear_slots(0xAA);
    child(32, ObjType_PhaseChild, kScript1).loops(0);
    wr8(Battle_AttackPhase, c.before);
    frame();
    EXPECT_EQ(rd8(Battle_AttackPhase), c.before) << "not before its script ends";
    frame();
    EXPECT_EQ(rd8(Battle_AttackPhase), c.after);
    EXPECT_EQ(Obj(32).type(), 0);
  }
}

TEST_F(Bank576, APhaseChildPlaysItsPasses) {
  struct Case {
    u8 passes;
    int frames;  // until it ends: a pass of the one-call frame after the first
  } cases[] = {{0, kScript1Ends}, {1, kScript1Ends}, {2, kScript1Ends + 1}, {3, kScript1Ends + 2},
                 {0x80, kScript1Ends}, {0xFF, kScript1Ends}};
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.passes);
    okit::clear_slots(0xAA);
    child(32, ObjType_PhaseChild, kScript1).loops(c.passes);
    wr8(Battle_AttackPhase, 1);
    int f = 0;
    while (Obj(32).type() != 0 && f < 20) {
      frame();
      f++;
    }
    EXPECT_EQ(f, c.frames);
    EXPECT_EQ(rd8(Battle_AttackPhase), 0);
  }
}

TEST_F(Bank576, TheHitSparkRequestsItsSoundAfterItsDelayAndDrawsNothing) {
  for (u8 delay : {0, 1, 4}) {
    SCOPED_TRACE(+delay);
    okit::clear_slots(0xAA);
    Obj(56).type(ObjType_HitEffect).flags(0).mapping(0x2E9000);
    wr8(Battle_HitEffectSound, 0xBA);
    wr8(Battle_HitEffectDelay, delay);
    std::vector<u8> sounds;
    for (int f = 0; f <= delay + 1; f++) {
      wr8(Sound_Queue, 0);
      frame();
      if (f == 0) wr16(Battle_HitEffectSound, 0xC1C1);  // taken at the first run
      sounds.push_back(rd8(Sound_Queue));
      EXPECT_EQ(rd16(SpriteTableBuf_WritePtr), 0xFC00) << "no sprite";
    }
    std::vector<u8> want(delay + 2, 0);
    want[delay] = 0xBA;
    EXPECT_EQ(sounds, want);
    EXPECT_EQ(Obj(56).type(), 0);
  }
}

TEST_F(Bank576, APairOfBurstsCountsToTenAndTheSecondFreesThePalette) {
  kit::call_routine(F_02574C);  // Battle_LoadPaletteObj
  u32 palette = m68k.A[0] & 0xFFFFFF;
  wr16(palette + PaletteObj_Routine, 0x8001);
  child(40, ObjType_PairedBurst, kScript1).l(BattleObj_PairPalette, palette);
  child(41, ObjType_PairedBurst, kScript3).l(BattleObj_PairPalette, palette);
  wr8(Battle_ChildWait, 0);
  for (int f = 0; f < kScript1Ends; f++) frame();
  EXPECT_EQ(rd8(Battle_ChildWait), 5);
  EXPECT_EQ(Obj(40).type(), 0);
  EXPECT_NE(rd16(palette + PaletteObj_Routine), 0) << "the first leaves the palette";
  for (int f = kScript1Ends; f < kScript3Ends; f++) frame();
  EXPECT_EQ(rd8(Battle_ChildWait), 10);
  EXPECT_EQ(Obj(41).type(), 0);
  EXPECT_EQ(rd16(palette + PaletteObj_Routine), 0);
}

TEST_F(Bank576, ABurstHandedNoPaletteFreesNone) {
  for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0x8001);
  child(40, ObjType_PairedBurst, kScript1).l(BattleObj_PairPalette, 0);
  wr8(Battle_ChildWait, 5);
  for (int f = 0; f < kScript1Ends; f++) frame();
  EXPECT_EQ(rd8(Battle_ChildWait), 10);
  for (u32 n = 0; n < 32; n++) EXPECT_EQ(rd16(palette_obj_slot(n)), 0x8001) << n;
}

TEST_F(Bank576, OtherTypesOfTheUnbuiltBanksStopNamingTypeBankAndAddress) {
  struct Case {
    u16 type;
    const char* text;
  } cases[] = {
      {576, "type 0x0240 (slot 3) of bank 576: the cartridge names $2F0240"},
      {0x8000 | 796, "type 0x031C (slot 3) of bank 576: the cartridge names $2F031C"},
      {692, "type 0x02B4 (slot 3) of bank 576"},
      {300, "type 0x012C (slot 3) of bank 300: the cartridge names $2F012C"},
      {572, "type 0x023C (slot 3) of bank 300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    okit::clear_slots(0xAA);
    Obj(3).type(c.type);
    std::string report = okit::fatal_report([] { frame(); });
    EXPECT_NE(report.find(c.text), std::string::npos) << report;
    EXPECT_NE(report.find("this build has none of that bank's routines"), std::string::npos) << report;
  }
}

// A routine of the build that the cartridge names for one of these types
// runs in place of the stand-in, which then neither plays nor logs.
int named_runs;
u32 named_routine() {
  named_runs++;
  return RTS();
}

TEST_F(Bank576, ARoutineTheCartridgeNamesRunsInPlaceOfTheStandIn) {
  for (u16 type : {(u16)ObjType_Shot684, (u16)ObjType_Impact, (u16)ObjType_PairedBurst,
                   (u16)ObjType_HitEffect, (u16)ObjType_PhaseChild}) {
    SCOPED_TRACE(type);
    okit::Types types(cart);
    types.add(type, named_routine);
    types.install();
    okit::clear_slots(0xAA);
    child(40, type, kScript1).loops(0).flags(1 << BattleObjFlag_Hidden);
    wr32(Battle_NextShotScript, kScript1);
    wr8(Battle_ChildWait, 0x33);
    wr8(Battle_AttackPhase, 2);
    wr8(Battle_HitEffectDelay, 0);
    wr8(Sound_Queue, 0);
    named_runs = 0;
    for (int f = 0; f < 3; f++) frame();
    EXPECT_EQ(named_runs, 3);
    EXPECT_EQ(Obj(40).type(), type) << "left live and uninitialised by its routine";
    EXPECT_EQ(rd8(Battle_ChildWait), 0x33);
    EXPECT_EQ(rd8(Battle_AttackPhase), 2);
    EXPECT_EQ(rd8(Sound_Queue), 0);
    EXPECT_TRUE(log_lines.empty());
    cart.l(okit::type_entry(type), kUnbuilt + type);
  }
}

TEST_F(Bank576, AStandInIsLoggedOncePerType) {
  wr32(Battle_NextShotScript, kScript3);
  child(40, ObjType_Shot684);
  child(41, ObjType_Shot684);
  child(42, ObjType_Impact);
  for (int f = 0; f < 3; f++) frame();
  ASSERT_EQ(log_lines.size(), 2u);
  EXPECT_NE(log_lines[0].find("type 684 of bank 576"), std::string::npos) << log_lines[0];
  EXPECT_NE(log_lines[1].find("type 700 of bank 576"), std::string::npos) << log_lines[1];
}

// ---- creators that wait on them ------------------------------------------------------------
// Test doubles of creators written from what their callers do: on their
// first run they set their children up, then each frame they test what
// they wait for and note the frame it came.
int creator_frame, done_at;
u32 creator_kind;
enum Kind { kShotWait, kImpactWait, kBurstPair, kPhasePair };

u32 creator() {
  creator_frame++;
  if (creator_frame == 1) {
    switch (creator_kind) {
      case kShotWait:  // sets the wait byte, creates its shot, then names its script
        wr8(Battle_ChildWait, 1);
        m68k.A[1] = BattleObj_Slot40;
        kit::call_routine(F_0119AA);
        wr16(m68k.A[1] + BattleObj_Type, ObjType_Shot684);
        wr32(Battle_NextShotScript, kScript3);
        break;
      case kImpactWait:
        m68k.A[1] = BattleObj_Slot16;
        kit::call_routine(F_0119AA);
        wr16(m68k.A[1] + BattleObj_Type, ObjType_Impact);
        wr32(m68k.A[1] + BattleObj_Script, kScript3);
        wr32(A4 + 0x20, m68k.A[1]);
        break;
      case kBurstPair:
        wr8(Battle_ChildWait, 0);
        for (u32 script : {kScript1, kScript3}) {
          m68k.A[1] = BattleObj_Slot40;
          kit::call_routine(F_0119AA);
          wr16(m68k.A[1] + BattleObj_Type, ObjType_PairedBurst);
          wr32(m68k.A[1] + BattleObj_Script, script);
          wr32(m68k.A[1] + BattleObj_PairPalette, 0);
        }
        break;
      case kPhasePair:
        for (u32 script : {kScript1, kScript3}) {
          m68k.A[1] = Battle_ObjectSlots + 32 * BattleObj_Size;
          kit::call_routine(F_0119AA);
          wr16(m68k.A[1] + BattleObj_Type, ObjType_PhaseChild);
          wr32(m68k.A[1] + BattleObj_Script, script);
          wr8(m68k.A[1] + BattleObj_Passes, 0);
        }
        break;
    }
    return RTS();
  }
  bool done = false;
  switch (creator_kind) {
    case kShotWait: done = rd8(Battle_ChildWait) == 0; break;
    case kImpactWait: done = rd8(rd32(A4 + 0x20) + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1; break;
    case kBurstPair: done = rd8(Battle_ChildWait) == 10; break;
    case kPhasePair: done = rd8(Battle_AttackPhase) == 0; break;
  }
  if (done) {
    done_at = creator_frame;
    wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}

TEST_F(Bank576, CreatorsFinishTheirWaits) {
  struct Case {
    Kind kind;
    u8 phase;
  } cases[] = {{kShotWait, 0}, {kImpactWait, 0}, {kBurstPair, 0}, {kPhasePair, 2}, {kPhasePair, 0xFE}};
  okit::Types types(cart);
  types.add(64, creator, "test creator");
  types.install();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " phase " << +c.phase);
    okit::clear_slots(0xAA);
    Obj(60).type(64).flags(1 << BattleObjFlag_Hidden);
    creator_kind = c.kind;
    creator_frame = 0;
    done_at = 0;
    wr8(Battle_AttackPhase, c.phase);
    okit::Frames frames;
    frames.budget(200).run(30);
    EXPECT_GT(done_at, 1);
    EXPECT_EQ(Obj(60).type(), 0);
    for (u32 n = 0; n < BattleObj_Count; n++) EXPECT_EQ(Obj(n).type(), 0) << "slot " << n;
  }
}

TEST_F(Bank576, TheHitSpawnersSparkSoundsAndEnds) {
  // A positive result: the spawner sets sound 0xBA with a delay of 4 and
  // creates the spark from slot 56.
  wr16(Battle_Target, 1);
  wr8(Battle_TargetResults, 5);
  wr8(Battle_HitShown, 0);
  kit::call_routine(F_03582C);
  u32 slot = m68k.A[1] & 0xFFFFFF;
  ASSERT_EQ(slot, BattleObj_Slot56);
  std::vector<u8> sounds;
  for (int f = 0; f < 6; f++) {
    wr8(Sound_Queue, 0);
    frame();
    sounds.push_back(rd8(Sound_Queue));
  }
  EXPECT_EQ(sounds, (std::vector<u8>{0, 0, 0, 0, 0xBA, 0}));
  EXPECT_EQ(Obj(56).type(), 0);
}

// ---- the raster wave -------------------------------------------------------------------------
TEST_F(Bank576, TheRasterWaveSetsTheBandUpAndLeavesItWithoutAnAmplitude) {
  cart.b(SineTbl + 15 + 0x40, {0x5A});  // the cosine of the first line's angle
  u32 obj = battle_obj_slot(20);
  wr8(obj + BattleObj_WaveFlags, 0x08 | 0x10 | 0x01);
  wr16(obj + BattleObj_WaveStep, 10);
  m68k.A[4] = obj;
  kit::RecordingBus bus;
  kit::call_routine(F_01CE1E);
  std::vector<std::string> got;
  for (const kit::BusEvent& e : bus.writes(0xC00000, 0xC0001F)) got.push_back(kit::to_string(e));
  EXPECT_EQ(got, (std::vector<std::string>{"w16 C00004=8B03", "w16 C00004=8F04",
                                            "w16 C00004=75E0", "w16 C00006=0003",
                                            "w16 C00004=8F02"}));
  EXPECT_EQ(rd8(obj + BattleObj_WaveFlags), 0x08 | 0x10 | 0x01) << "bit 3 set again by the step";
  EXPECT_EQ(rd8(Battle_WaveAngle), 15);
  EXPECT_EQ(rd16(obj + BattleObj_WaveCosine), 0x5A00) << "the first line's cosine";
  EXPECT_EQ(rd16(obj + BattleObj_WaveStep), 10);
}

}  // namespace
