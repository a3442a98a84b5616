// The party shake of the 300 range played frame by frame: the body object,
// the shake object and its chain of rings paced through Battle_AttackPhase,
// the band of 48 scroll lines written to the VDP (captured on a recording
// bus), the party sent into its reaction by each ring and handed its damage
// step at the end, and the body drawn back.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "runtime/core/vdp.h"
#include "tests/game/battle_objects/bank300/bank300_kit.h"
#include "tests/game/battle_objects/bank800/bank800_attack_kit.h"
#include "tests/kit/recording_bus.h"

namespace {

using b300::Obj;
using bkit::Fighter;
using bodykit::seen;

constexpr u16 kBody = 300, kShake = 304;
constexpr u32 kBodySlot = 40, kShakeSlot = 41;

u16 wave(u32 i) { return (u16)(0x0100 + 0x11 * i); }

// One battle frame as the attack left it.
struct Frame {
  u8 phase;
  bool body_hidden, shake_hidden, held;
  u32 body_mapping;
  u16 shake_state;
  std::vector<u16> control, data;  // the VDP port words of the frame
  u8 sound;
};

class PartyShake : public b300::Bank300Test {
 protected:
  void SetUp() override {
    Bank300Test::SetUp();
    enter(kBody, 0x01618E);
    enter(kShake, 0x015F40);
    enter(ObjType_PartyShakeRing, 0x0160D2);
    install();
    b800::anim_script(cart, PartyShake_RingScript, 20, 1);  // a ring lives 21 steps
    for (u32 i = 0; i < 16; i++) cart.w(PartyShake_Wave + 2 * i, wave(i));
    A5 = VDP_Data;
    A6 = VDP_Control;
    wr8(Battle_AttackPhase, 0x5A);
    wr8(Battle_BandShakePhase, 11);  // left by an earlier shake
    wr8(Battle_OnceSounds, 0xFF);
    wr16(Battle_Routine, 0x0010);
  }
  // Plays the attack made in the order the enemy's attack makes it, until
  // the body object ends or `limit`; `each(frame)` after every frame.
  template <typename Each>
  std::map<int, Frame> play_attack(int limit, Each each) {
    kit::RecordingBus bus;
    std::map<int, Frame> log;
    make(kBody, kBodySlot);
    make(kShake, kShakeSlot);
    seen.frame = 1;
    akit::play(
        limit, [] { return Obj(kBodySlot).type() == 0; },
        [&](int f) {
          Frame fr{rd8(Battle_AttackPhase),
                   hidden(kBodySlot),
                   hidden(kShakeSlot),
                   held(),
                   rd32(Obj(kBodySlot).addr() + BattleObj_Mapping),
                   rd16(Obj(kShakeSlot).addr() + BattleObj_State),
                   {},
                   {},
                   rd8(Sound_Queue)};
          for (const kit::BusEvent& e : bus.writes(VDP_Control, VDP_Control + 3))
            fr.control.push_back((u16)e.value);
          for (const kit::BusEvent& e : bus.writes(VDP_Data, VDP_Data + 1)) fr.data.push_back((u16)e.value);
          bus.clear();
          log[f] = fr;
          each(f);
          seen.frame = f + 1;
        });
    return log;
  }
  static bool hidden(u32 n) { return (Obj(n).flags() >> BattleObjFlag_Hidden & 1) != 0; }
  // The first frame at whose end the phase cell held `v`.
  static int first_phase(const std::map<int, Frame>& log, u8 v) {
    for (const auto& [f, fr] : log)
      if (fr.phase == v) return f;
    return 0;
  }
};

TEST_F(PartyShake, PlaysTheWholeAttackThroughThePhaseCell) {
  // Slot 3 is empty: each time the party is sent into its reaction the
  // frame is noted and the slot's words put back. Nothing runs its
  // countdown, which no object of the attack waits for.
  std::vector<int> reactions;
  int damage_step = 0;
  std::map<int, Frame> log = play_attack(300, [&](int f) {
    if (b300::routine_of(3) == 5) {
      EXPECT_EQ(b300::countdown_of(3), 12);
      reactions.push_back(f);
      Fighter(3).routine(1).timer(0);
    }
    if (b300::routine_of(3) == 12 && damage_step == 0) damage_step = f;
  });
  const int end = log.rbegin()->first;
  ASSERT_EQ(Obj(kBodySlot).type(), 0);

  // The phases: 0 from the shake object's set-up, 1 at the body's 14th
  // step, 2-6 at each ring's 15th, 7 when the last ring ends, 9 once the
  // engine has taken the party's hit.
  std::vector<std::pair<u8, int>> phases;
  for (u8 v : {0, 1, 2, 3, 4, 5, 6, 7, 9}) phases.push_back({v, first_phase(log, v)});
  EXPECT_EQ(phases, (std::vector<std::pair<u8, int>>{
                        {0, 1}, {1, 14}, {2, 42}, {3, 56}, {4, 70}, {5, 84}, {6, 98}, {7, 104}, {9, 111}}));

  // The body: caught at once, its blocks erased (records 1 then 0), its two
  // pictures, drawn back nine steps after phase 9 with the sprite let go.
  ASSERT_EQ(seen.pieces.size(), 2u);
  EXPECT_EQ(seen.pieces[0].frame, 1);
  EXPECT_EQ(seen.pieces[0].a, PartyShake_EraseRecords);
  EXPECT_EQ(seen.pieces[0].d1, 1u);
  EXPECT_EQ(seen.pieces[1].a, PartyShake_EraseRecords);
  EXPECT_EQ(seen.pieces[1].d1, 0u);
  EXPECT_FALSE(log[1].body_hidden);
  EXPECT_EQ(log[6].body_mapping, PartyShake_BodyMapping1);
  EXPECT_EQ(log[7].body_mapping, PartyShake_BodyMapping2);
  EXPECT_EQ(log[111].body_mapping, PartyShake_BodyMapping2);
  EXPECT_EQ(log[112].body_mapping, PartyShake_BodyMapping1);
  EXPECT_EQ(end, 120);
  ASSERT_EQ(seen.drawn.size(), 1u);
  EXPECT_EQ(seen.drawn[0].frame, 120);
  EXPECT_EQ(seen.drawn[0].a, PoseEnemy_BodyMap);
  EXPECT_EQ(seen.drawn[0].d1, 10u);
  EXPECT_EQ(seen.drawn[0].d2, 8u);
  EXPECT_TRUE(log[119].held);
  EXPECT_FALSE(held());
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);

  // The shake object: hidden until the start, its script once (21 steps),
  // hidden after it while it goes on shaking; sound 0xC1 from it once and
  // from each ring's set-up.
  EXPECT_TRUE(log[13].shake_hidden);
  EXPECT_FALSE(log[14].shake_hidden);
  EXPECT_FALSE(log[33].shake_hidden);
  EXPECT_TRUE(log[34].shake_hidden);
  std::vector<int> c1;
  for (const auto& [f, fr] : log)
    if (fr.sound == 0xC1) c1.push_back(f);
  EXPECT_EQ(c1, (std::vector<int>{14, 28, 42, 56, 70, 84}));
  EXPECT_EQ(log[1].sound, 0xD5);

  // The party: routine 5 for 12 frames from the shake object's 15th step
  // and from each ring but the last; routine 12 for all five places when
  // the shake has stopped, Battle_DamageFlags raised then.
  EXPECT_EQ(reactions, (std::vector<int>{28, 42, 56, 70, 84}));
  EXPECT_EQ(damage_step, 108);
  for (u32 s : {1u, 2u, 4u, 5u}) EXPECT_EQ(b300::routine_of(s), 12) << s;
  EXPECT_EQ(b300::countdown_of(2), 12) << "an empty place keeps the countdown it was given";
  EXPECT_EQ(log[108].shake_state, 4);
  EXPECT_EQ(log[107].shake_state, 0);
}

TEST_F(PartyShake, ShakesTheBandEveryFrameFromTheFirstRingUntilAWholeCycleEnds) {
  std::map<int, Frame> log = play_attack(300, [](int) {});
  // No VDP write before the first ring or after the shake stopped.
  for (const auto& [f, fr] : log) {
    if (f >= 28 && f <= 107) continue;
    EXPECT_TRUE(fr.control.empty() && fr.data.empty()) << f;
  }
  for (int f = 28; f <= 107; f++) {
    SCOPED_TRACE(f);
    const u32 p = (u32)(f - 28) % 16;  // the phase starts at 0 with the shake
    std::vector<u16> ctrl = {0x8F04, 0x75E0, 0x0003, 0x8F02};
    if (f == 28) ctrl.insert(ctrl.begin(), 0x8B03);  // line scroll once
    EXPECT_EQ(log[f].control, ctrl);
    std::vector<u16> want;
    for (u32 k = 0; k < 24; k++) {
      want.push_back(wave(p));
      want.push_back(wave((p + 8) % 16));
    }
    EXPECT_EQ(log[f].data, want);
  }
  // It stopped after the phase wrapped: table words 15 and 7 stay in the
  // 48 line words at VRAM 0xF5E0-0xF69C, register 11 at 3.
  EXPECT_EQ(vdp.reg[11], 0x03);
  EXPECT_EQ(vdp.reg[15], 0x02);
  for (u32 k = 0; k < 48; k++) {
    const u32 a = 0xF5E0 + 4 * k;
    EXPECT_EQ((u16)(vdp.vram[a] << 8 | vdp.vram[a + 1]), wave(k % 2 ? 7 : 15)) << k;
  }
  EXPECT_EQ(rd8(Battle_BandShakePhase), 0);
}

TEST_F(PartyShake, TheShakeStopsOnlyWhenItsPhaseWrapsAfterTheRingsEnd) {
  // Longer ring scripts bring phase 7 later; the shake always ends a whole
  // cycle after it started (frame 28 + 16 k).
  struct Case {
    u32 frames;  // of the ring script
    int seven, stop;
  };
  for (const Case& c : {Case{20, 104, 108}, Case{23, 107, 108}, Case{24, 108, 124}, Case{16, 100, 108}}) {
    SCOPED_TRACE(c.frames);
    okit::clear_slots(0);
    Fighter(1).routine(1).timer(0);
    b800::anim_script(cart, PartyShake_RingScript, c.frames, 1);
    wr8(Battle_AttackPhase, 0x5A);
    wr16(Battle_Routine, 0x0010);
    std::map<int, Frame> log = play_attack(400, [](int) {});
    EXPECT_EQ(first_phase(log, 7), c.seven);
    int stop = 0;
    for (const auto& [f, fr] : log)
      if (fr.shake_state == 4 && stop == 0) stop = f;
    EXPECT_EQ(stop, c.stop);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  }
}

TEST_F(PartyShake, NothingStartsWhileTheSpriteShowsAnotherFrame) {
  sprite_frame(3);
  std::map<int, Frame> log = play_attack(60, [](int f) {
    if (f == 40) sprite_frame(0);
  });
  for (int f = 1; f < 40; f++) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(log[f].body_hidden && log[f].shake_hidden);
    EXPECT_FALSE(log[f].held);
    EXPECT_EQ(log[f].phase, 0);
    EXPECT_EQ(log[f].sound, 0);
  }
  for (const bodykit::Call& c : seen.pieces) EXPECT_EQ(c.frame, 41);
  // Caught in the frame after the change (the sprite record is looked at
  // in the object's step).
  EXPECT_TRUE(log[41].held);
  EXPECT_EQ(log[41].sound, 0xD5);
  EXPECT_EQ(first_phase(log, 1), 54);
}

TEST_F(PartyShake, TheLastRingMakesNoFurtherRingAndTheRingEndingAfterItSetsSeven) {
  // A lone ring made at phase 5: it raises the phase to 6 at its 15th step
  // without a successor or a party reaction, and sets 7 as it ends.
  wr8(Battle_AttackPhase, 5);
  make(ObjType_PartyShakeRing, 42);
  Fighter(3).routine(1).timer(0);
  std::vector<int> sixes;
  akit::play(
      40, [] { return Obj(42).type() == 0; },
      [&](int f) {
        if (rd8(Battle_AttackPhase) == 6) sixes.push_back(f);
      });
  EXPECT_EQ(sixes.front(), 15);
  EXPECT_EQ(sixes.back(), 20);
  EXPECT_EQ(rd8(Battle_AttackPhase), 7);
  for (u32 n = 43; n < 64; n++) EXPECT_EQ(Obj(n).type(), 0) << n;
  EXPECT_EQ(b300::routine_of(3), 1);
  // The ring is drawn 8 pixels above the floor line, its tiles past the
  // owner's in palette line 2.
  EXPECT_EQ(rd16(Obj(42).addr() + BattleObj_Y), 0x00D0);
  EXPECT_EQ(rd16(Obj(42).addr() + BattleObj_Vram), bodykit::kOwnerVram + 0x03E0);
  EXPECT_EQ(rd8(Obj(42).addr() + BattleObj_TileHigh), 0x40);
}

TEST_F(PartyShake, TheBodyOutOfStepWithPhaseNineNeverEnds) {
  // Phase 9 already set in the body's first phase: each step counts twice,
  // so the counts of 14 and 9 that close the phases are never met.
  wr8(Battle_AttackPhase, 9);
  make(kBody, kBodySlot);
  akit::play(300, [] { return Obj(kBodySlot).type() == 0; }, [](int) {});
  EXPECT_NE(Obj(kBodySlot).type(), 0);
  EXPECT_EQ(rd8(Battle_AttackPhase), 9);
  EXPECT_TRUE(seen.drawn.empty());
  EXPECT_EQ(rd32(Obj(kBodySlot).addr() + BattleObj_Mapping), PartyShake_BodyMapping1);
  EXPECT_EQ(rd8(Obj(kBodySlot).addr() + BattleObj_FrameTimer), (u8)600);
}

}  // namespace
