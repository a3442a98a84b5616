// Bank 2072's shaking band played with the bank-1792 band shake it runs:
// six pairs of dust objects 16 frames apart, the shake from the second
// pair on (the 48 plane A scroll words of lines 120-167 every frame), the
// standing members knocked back once, and the end at a half-wave once the
// wait byte reads 0; the states left to its jump table.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/game/battle_objects/vdp_port_kit.h"
#include "tests/game/battle_objects/state_table_kit.h"

namespace {

using bkit::Fighter;
using bkit::Stats;
using vdpkit::control_words;
using vdpkit::data_words;
using vdpkit::wave;
using okit::Obj;

constexpr u32 kSlot = 40;
constexpr u16 kX = 0x0100, kY = 0x0090, kTiles = 0x6000;

class B2072ShakingBand : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    for (u32 i = 0; i < 16; i++) cart.w(BandShake_Wave + 2 * i, wave(i));
    // Places 1 and 5 stand, 2 is down, 3 empty, 4 an android down.
    for (u32 s = 1; s <= 5; s++) {
      bkit::party_fighter(s, s - 1).routine(1).timer(0);
      Stats::character(s - 1).status(0);
      Stats::character(s - 1).w(Stats_Kind, 0);
    }
    Stats::character(1).status(Status_Down);
    Fighter(3).cls(0);
    Stats::character(3).w(Stats_Kind, 5);
    Stats::character(3).status(0x40);
    wr16(Battle_Routine, 0x0010);
  }
  static void start() {
    okit::clear_slots(0xAA);
    Obj(kSlot).type(0x0840).flags(0).x(kX).y(kY).vram(kTiles).link(fighter_slot(1))
        .owner(fighter_slot(7)).b(BattleObj_Progress, 0x46).w(BattleObj_State, 0x0004);
    wr8(Battle_BandShakePhase, 9);
    wr8(Battle_AttackPhase, 5);
  }
  static void run() {
    okit::run_frame(F_031E68, battle_obj_slot(kSlot));
  }
};

// The whole course, by the frame after which the wait byte reads 0: the
// pairs on frames 1, 17, ..., 81 (the sixth moving it to state 4 in a
// frame that shakes too), the shake every frame from 17, the standing
// members knocked back for 90 frames once, on frame 17; the end in the
// first state-4 frame, once released, whose shake reached phase 0 or 8.
TEST_F(B2072ShakingBand, PairsShakeKnockBackAndEndAtAHalfWave) {
  struct Case {
    int released_after;  // 0: clear from the start
    int ends;
  };
  for (const Case& c : {Case{0, 88}, Case{87, 88}, Case{88, 96}, Case{89, 96}}) {
    SCOPED_TRACE(c.released_after);
    start();
    for (u32 s = 1; s <= 5; s++) Fighter(s).routine(1).timer(0);
    wr8(Battle_BandShakeHold, c.released_after == 0 ? 0 : 1);
    kit::RecordingBus bus;
    std::vector<int> pairs, shakes, state4;
    std::map<int, std::vector<u16>> routines;
    int ended = 0, made = 0;
    for (int f = 1; f <= 120 && !ended; f++) {
      bus.clear();
      run();
      int n = 0;
      for (u32 s = 16; s < 40; s++) n += Obj(s).type() == ObjType_Shot684;
      if (n != made) {
        EXPECT_EQ(n, made + 2) << f;
        EXPECT_EQ(rd8(Sound_Queue), 0xC1) << f;
        pairs.push_back(f);
        made = n;
      } else {
        EXPECT_EQ(rd8(Sound_Queue), 0) << f;
      }
      const std::vector<u16> data = data_words(bus);
      if (!data.empty()) {
        EXPECT_EQ(data.size(), 48u) << f;
        shakes.push_back(f);
      }
      for (u32 s = 1; s <= 5; s++) routines[f].push_back(rd16(fighter_slot(s) + Fighter_Routine));
      EXPECT_LE(rd8(battle_obj_slot(kSlot) + BattleObj_FrameTimer), 16) << f;
      if (Obj(kSlot).type() == 0) {
        ended = f;
      } else if (rd16(battle_obj_slot(kSlot) + BattleObj_State) == 4) {
        state4.push_back(f);
      }
      if (f == c.released_after) wr8(Battle_BandShakeHold, 0);
      // The members back on their feet: a second sweep would show.
      if (f == 17) {
        for (u32 s = 1; s <= 5; s++) {
          EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), s == 1 || s == 5 ? 90 : 0) << s;
        }
        for (u32 s = 1; s <= 5; s++) Fighter(s).routine(1).timer(0);
      }
    }
    EXPECT_EQ(pairs, (std::vector<int>{1, 17, 33, 49, 65, 81}));
    EXPECT_EQ(shakes.front(), 17);
    EXPECT_EQ((int)shakes.size(), ended - 16) << "one shake a frame";
    EXPECT_EQ(state4.front(), 81);
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(rd8(Battle_AttackPhase), 0);
    EXPECT_EQ(rd16(Battle_Routine), 0x0010);
    EXPECT_TRUE(Obj(kSlot).flags() & 0x02) << "never shown";
    EXPECT_EQ(routines[16], (std::vector<u16>{1, 1, 1, 1, 1}));
    EXPECT_EQ(routines[17], (std::vector<u16>{5, 1, 1, 1, 5}));
    EXPECT_EQ(routines[ended], (std::vector<u16>{1, 1, 1, 1, 1})) << "struck once only";
    for (u32 s = 1; s <= 5; s++) {
      EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), 0) << s;
    }
  }
}

// Each dust object: type 684 from slot 16 on, placed 62 pixels to one side
// of the band's X and 26 above its Y, with its tiles, link and owner and
// the dust script; the band's own place is its creator's.
TEST_F(B2072ShakingBand, TheDustPairsStandEitherSideOfTheCreatorsPlace) {
  start();
  wr8(Battle_BandShakeHold, 1);
  wr32(Battle_NextShotScript, 0);
  run();
  EXPECT_EQ(rd32(Battle_NextShotScript), BandShake_DustScript);
  const u16 xs[2] = {kX - 62, kX + 62};
  for (u32 i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    const u32 d = battle_obj_slot(16 + i);
    EXPECT_EQ(rd16(d + BattleObj_Type), ObjType_Shot684);
    EXPECT_EQ(rd16(d + BattleObj_X), xs[i]);
    EXPECT_EQ(rd16(d + BattleObj_Y), kY - 26);
    EXPECT_EQ(rd16(d + BattleObj_Vram), kTiles);
    EXPECT_EQ(rd8(d + BattleObj_TileHigh), 0x40);
    EXPECT_EQ(rd32(d + BattleObj_Link), fighter_slot(1));
    EXPECT_EQ(rd32(d + BattleObj_Owner), fighter_slot(7));
  }
  const u32 o = battle_obj_slot(kSlot);
  EXPECT_EQ(rd16(o + BattleObj_X), kX);
  EXPECT_EQ(rd16(o + BattleObj_Y), kY);
  EXPECT_EQ(rd16(o + BattleObj_Vram), kTiles);
  EXPECT_EQ(rd16(o + BattleObj_State), 0) << "a stale state word cleared";
  EXPECT_EQ(rd8(o + BattleObj_Progress), 0);
  EXPECT_EQ(rd8(o + BattleObj_ListFrame), 1);
}

// The shake the band runs: its first call turns line scrolling on and
// starts the phase at 0 (whatever an earlier shake left); each call writes
// the plane A words of lines 120-167, the even lines the wave's word for
// the phase, the odd ones the word eight phases on.
TEST_F(B2072ShakingBand, TheShakeRewritesLines120To167FromThePhase) {
  start();
  wr8(Battle_BandShakeHold, 1);
  kit::RecordingBus bus;
  for (int f = 1; f <= 18; f++) {
    bus.clear();
    run();
    if (f < 17) continue;
    SCOPED_TRACE(f);
    const u32 phase = (u32)(f - 17);
    std::vector<u16> ctrl = {0x8F04, 0x75E0, 0x0003, 0x8F02};
    if (f == 17) ctrl.insert(ctrl.begin(), 0x8B03);
    EXPECT_EQ(control_words(bus), ctrl);
    std::vector<u16> want;
    for (u32 line = 0; line < 48; line += 2) {
      want.push_back(wave(phase));
      want.push_back(wave((phase + 8) % 16));
    }
    EXPECT_EQ(data_words(bus), want);
    EXPECT_EQ(rd8(Battle_BandShakePhase), phase + 1);
  }
}

// A state other than 0 and 4 goes to the routine's jump table.
TEST_F(B2072ShakingBand, OtherStatesGoThroughTheJumpTable) {
  start();
  for (u16 s : {2, 8}) okit::expect_state_through_table(F_031E68, Obj(kSlot), ShakingBand_JumpTbl, s);
}

}  // namespace
