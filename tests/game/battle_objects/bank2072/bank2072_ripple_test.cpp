// The ripple wave attack of bank 2072 frame by frame: the delay, the hold
// of the owner's first sprite piece, the seven effect objects and the
// sound object, the flicker of palette line 1, the ripple through the
// raster wave and its drift, the band reset once the last effect object
// has ended and the ripple time is past 33, and the party's hit hand-over
// with the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_ripple_palette_kit.h"
#include "tests/kit/recording_bus.h"

namespace {

using rpkit::AttackTest;
using rpkit::kSlot;
using rpkit::Log;
using rpkit::obj;
using rpkit::Obj;

constexpr u16 kCode = 2100;  // any code of the bank: the object is run directly
constexpr u32 kFirstEffect = 32, kLastEffect = 39;  // slots of the effect objects
constexpr u32 kLast = 0x08, kFlicker = 0x34, kRippleTime = 0x1C;

u32 brighter() {
  Log::note("up d0=%X", D0);
  return RTS();
}
u32 darker() {
  Log::note("down d0=%X", D0);
  return RTS();
}
// The raster wave, as the ripple step enters it: the ripple time and the
// drift bit.
u32 wave() {
  Log::note("wave t=%d drift=%d", (s16)rd16(A4 + kRippleTime), rd8(A4 + 0x04) >> 4 & 1);
  return RTS();
}

// The VDP writes of the band reset: line scroll, auto-increment 4, the
// write address of line 120's entry, 48 scroll words of 0, auto-increment 2.
std::vector<std::string> band_reset_writes() {
  std::vector<std::string> w = {"w16 C00004=8B03", "w16 C00004=8F04", "w16 C00004=75E0",
                                "w16 C00006=0003"};
  for (int i = 0; i < 48; i++) w.push_back("w16 C00000=0000");
  w.push_back("w16 C00004=8F02");
  return w;
}

class B2072Ripple : public AttackTest {
 protected:
  void SetUp() override {
    AttackTest::SetUp();
    m68k_set_double(0x27E198, &brighter);
    m68k_set_double(0x27E27C, &darker);
    m68k_set_double(0x01CE1E, &wave);
  }
  // One frame; new objects in slots 32-39 noted with their place relative
  // to the controller's, the script left for them and their flip.
  void frame() {
    run(F_02F1B2);
    for (u32 n = kFirstEffect; n <= kLastEffect; n++) {
      if (seen_[n] || Obj(n).type() == 0) continue;
      seen_[n] = true;
      const u32 a = battle_obj_slot(n);
      if (Obj(n).type() == ObjType_RepeatSound2280) {
        Log::note("obj %u 2280 c=%u s=%02X", n, rd8(a + 0x1C), rd8(a + 0x10));
        continue;
      }
      Log::note("obj %u %u %+d %+d %06X%s", n, Obj(n).type(), (s16)(rd16(a + BattleObj_X) - 0x120),
                (s16)(rd16(a + BattleObj_Y) - 0xD8), rd32(Battle_NextShotScript),
                Obj(n).flags() & 0x80 ? " flip" : "");
    }
    // The VDP writes of the frame (the wave is doubled: only the band
    // reset writes).
    std::vector<std::string> w;
    for (const kit::BusEvent& e : bus_.writes(0xC00000, 0xC0001F)) w.push_back(kit::to_string(e));
    bus_.clear();
    if (!w.empty()) {
      EXPECT_EQ(w, band_reset_writes()) << "frame " << Log::frame;
      Log::note("band reset");
    }
  }
  // Frames until (and with) frame `last`; `each` runs after each frame.
  template <class F>
  void frames_to(int last, F each) {
    while (Log::frame < last) {
      frame();
      each(Log::frame);
    }
  }
  void frames_to(int last) {
    frames_to(last, [](int) {});
  }
  bool seen_[BattleObj_Count] = {};
  kit::RecordingBus bus_;
};

// The whole course with no waits but the last effect object's (ended
// after frame 69) and the hit flow's (cleared after frame 72).
TEST_F(B2072Ripple, TheCourseOfTheAttack) {
  wr8(Battle_WaveAngle, 0x55);
  start(kCode);
  int state12 = 0;
  frames_to(73, [&](int f) {
    if (f == 1) {
      EXPECT_EQ(rd8(Battle_WaveAngle), 0) << "the wave's angle cleared at the start";
    }
    if (f == 69) wr16(battle_obj_slot(kLastEffect), 0);
    if (f == 72) wr8(Battle_DamageFlags, 0);
    if (state12 == 0 && rpkit::state() == 12) state12 = f;
  });
  EXPECT_TRUE(Obj(kSlot).flags() & 0x02) << "never drawn";
  // The delay, then the attack from frame 11 with its sound once.
  EXPECT_EQ(Log::only("sound"), (std::vector<std::string>{"11 sound CD"}));
  // The effect objects, mirrored in pairs, and the sound object just
  // before the second, in the first free slots from 32.
  EXPECT_EQ(Log::only("obj"), (std::vector<std::string>{
                                  "11 obj 32 684 -14 -12 25ED8C",
                                  "18 obj 33 2280 c=4 s=C7",
                                  "18 obj 34 684 +28 -26 25ED7C flip",
                                  "26 obj 35 684 +24 -16 25ED84 flip",
                                  "34 obj 36 684 -24 -16 25ED84",
                                  "42 obj 37 684 +14 -12 25ED8C flip",
                                  "50 obj 38 684 -28 -26 25ED7C",
                                  "58 obj 39 684 +0 -8 25ED94",
                              }));
  for (u32 n : {32u, 34u, 35u, 36u, 37u, 38u}) {
    SCOPED_TRACE(n);
    const u32 a = battle_obj_slot(n);
    EXPECT_EQ(rd16(a + BattleObj_Vram), rpkit::kOwnerTiles + 0x280);
    EXPECT_EQ(rd8(a + BattleObj_TileHigh), 0x40);
    EXPECT_EQ(rd32(a + BattleObj_Owner), fighter_slot(rpkit::kOwner));
    EXPECT_EQ(rd32(a + BattleObj_Link), fighter_slot(rpkit::kTarget));
  }
  EXPECT_EQ(rd32(obj() + kLast) & 0xFFFFFF, battle_obj_slot(kLastEffect));
  // The ripple from frame 35 (time 1) to frame 67 (time 33), its drift
  // turned over on every third step.
  std::vector<std::string> waves;
  for (int t = 1; t <= 33; t++) {
    const int drift = ((t - 1) / 3) % 2 == 0 ? 1 : 0;
    waves.push_back(std::to_string(34 + t) + " wave t=" + std::to_string(t) +
                    " drift=" + std::to_string(drift));
  }
  EXPECT_EQ(Log::only("wave"), waves);
  // The flicker: up every fourth frame from 11, down two frames later,
  // up to frame 69; the step down in frame 69 stops it once the last
  // effect object has ended.
  std::vector<int> ups, downs;
  for (int f = 11; f <= 69; f += 4) ups.push_back(f);
  for (int f = 13; f <= 69; f += 4) downs.push_back(f);
  EXPECT_EQ(Log::frames_of("up d0=20"), ups);
  EXPECT_EQ(Log::frames_of("down d0=20"), downs);
  // The band reset in the frame the last effect object is seen ended,
  // with the sound object, and state 12 at once (the flicker had stopped).
  EXPECT_EQ(Log::frames_of("band reset"), (std::vector<int>{70}));
  EXPECT_EQ(Obj(33).type(), 0);
  EXPECT_EQ(state12, 70);
  // The hand-over in frame 71 (the countdowns were cleared with the move
  // to state 12), the end in frame 73.
  EXPECT_EQ(party_routines(), (std::vector<u16>{12, 12, 12, 12, 12}));
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), 0) << s;
  expect_ended(true);
}

// Nothing happens in state 4 while the owner's first sprite piece is not
// on its first frame: no hold, sound, flicker, count or object.
TEST_F(B2072Ripple, TheAttackWaitsForThePiecesFirstFrame) {
  start(kCode);
  wr8(rpkit::kPiece + AnimSlot_Frame, 2);
  frames_to(15);
  ASSERT_EQ(rpkit::state(), 4);
  EXPECT_TRUE(Log::lines.empty());
  EXPECT_FALSE(rpkit::piece_held());
  EXPECT_EQ(rd8(obj() + BattleObj_ListFrame), 0);
  EXPECT_EQ(rd8(obj() + kFlicker), 0xFF);
  wr8(rpkit::kPiece + AnimSlot_Frame, 0);
  frame();
  EXPECT_TRUE(rpkit::piece_held());
  EXPECT_EQ(Log::lines, (std::vector<std::string>{"16 up d0=20", "16 sound CD",
                                                  "16 obj 32 684 -14 -12 25ED8C"}));
  EXPECT_EQ(rd8(obj() + BattleObj_ListFrame), 1);
}

// The band is reset in the first frame with ripple time 34 or more in
// which the last effect object has ended; state 12 follows once the
// flicker has stopped after a step down, one or two frames later when the
// phase was 0 or 1.
TEST_F(B2072Ripple, TheBandResetWaitsForTheLastObjectAndTheRipple) {
  const struct {
    int ended_after;  // the last effect object's type cleared after this frame
    int reset, state12, last_flicker;
  } cases[] = {
      {59, 68, 68, 61},  // phase 1 when seen ended: one step down more
      {73, 74, 74, 73},  // phase 0xFF: stops at once
      {74, 75, 77, 77},  // phase 0: up, then down two frames later
      {75, 76, 77, 77},  // phase 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ended_after);
    prepare();
    Log::lines.clear();
    for (bool& s : seen_) s = false;
    start(kCode);
    int state12 = 0;
    frames_to(80, [&](int f) {
      if (f == c.ended_after) wr16(battle_obj_slot(kLastEffect), 0);
      if (state12 == 0 && rpkit::state() == 12) state12 = f;
      // A member's reaction still running when state 8 moves on.
      if (f == 57) wr16(fighter_slot(1) + Fighter_Timer, 9);
    });
    EXPECT_EQ(Log::frames_of("band reset"), (std::vector<int>{c.reset}));
    EXPECT_EQ(state12, c.state12);
    const std::vector<int> ups = Log::frames_of("up"), downs = Log::frames_of("down");
    ASSERT_FALSE(downs.empty());
    EXPECT_EQ(downs.back(), c.last_flicker);
    EXPECT_LT(ups.back(), downs.back());
    EXPECT_EQ(Log::frames_of("wave").back(), 67) << "the ripple ends with time 33";
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Timer), 0) << "cleared with the move to 12";
    EXPECT_EQ(party_routines(), (std::vector<u16>{12, 12, 12, 12, 12}));
    EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  }
}

// At the band reset the first type-2280 object is ended; with none left,
// nothing but the controller's own slot changes in the object table.
TEST_F(B2072Ripple, TheBandResetEndsTheSoundObjectWhenThereIsOne) {
  for (bool sound_object_left : {true, false}) {
    SCOPED_TRACE(sound_object_left);
    prepare();
    for (bool& s : seen_) s = false;
    start(kCode);
    frames_to(67, [&](int f) {
      if (f == 59) wr16(battle_obj_slot(kLastEffect), 0);
    });
    if (!sound_object_left) wr16(battle_obj_slot(33), 0);
    kit::RamSnapshot snap;
    frame();
    ASSERT_EQ(Log::frames_of("band reset"), (std::vector<int>{68}));
    for (u32 a : snap.changed()) {
      if (a < Battle_ObjectSlots || a >= BattleObj_Table_End) continue;
      if (a >= obj() && a < obj() + BattleObj_Size) continue;
      EXPECT_TRUE(sound_object_left) << std::hex << a;
      EXPECT_TRUE(a == battle_obj_slot(33) || a == battle_obj_slot(33) + 1) << std::hex << a;
    }
    EXPECT_EQ(Obj(33).type(), 0);
  }
}

// The flicker by its phase (+ 0x34): one step up at 0, one step back
// towards the target at 2 (the phase then 0xFE), nothing otherwise; only
// colours 1-13 of line 1 change.
TEST_F(B2072Ripple, TheFlickerStepsByThePhase) {
  m68k_clear_doubles();
  struct Case {
    u8 phase, phase_after;
    u16 colour_after;
  };
  const Case cases[] = {
      {0xFF, 0x00, 0x0228},  // every component one step up
      {0x00, 0x01, rpkit::kColour},
      {0x01, 0xFE, 0x0004},  // red one step back towards the target's 2
      {0xFE, 0xFF, rpkit::kColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << +c.phase);
    rpkit::line1(rpkit::kColour);
    Obj(kSlot).b(kFlicker, c.phase);
    A4 = obj();
    D0 = 0x12345678;
    kit::call_routine(F_02F41A);
    EXPECT_EQ(rd8(obj() + kFlicker), c.phase_after);
    for (u32 n = 1; n <= 13; n++) EXPECT_EQ(rpkit::colour(n), c.colour_after) << n;
    EXPECT_EQ(rpkit::colour(0), rpkit::kColour);
    EXPECT_EQ(rpkit::colour(14), rpkit::kColour);
    EXPECT_EQ(D0, c.colour_after == rpkit::kColour ? 0x12345678u : 0x20u);
  }
}

// The ripple step: the drift bit turned over when the cadence is 0, the
// cadence 0, 1, 2; then the raster wave, which (its amplitude step having
// no amplitude) sets the band's mode and address and leaves its scroll
// words as they are.
TEST_F(B2072Ripple, TheRippleStepTurnsTheDriftAndLeavesTheBand) {
  m68k_clear_doubles();
  const struct {
    u8 cadence, drift, cadence_after, drift_after;
  } cases[] = {{0, 0, 1, 1}, {0, 1, 1, 0}, {1, 1, 2, 1}, {2, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "cadence " << +c.cadence << ", drift " << +c.drift);
    Obj(kSlot).b(BattleObj_FrameTimer, c.cadence).b(0x04, (u8)(0x01 | c.drift << 4))
        .w(kRippleTime, 5);
    A4 = obj();
    A5 = VDP_Data;
    A6 = VDP_Control;
    bus_.clear();
    kit::call_routine(F_02F444);
    EXPECT_EQ(rd8(obj() + BattleObj_FrameTimer), c.cadence_after);
    EXPECT_EQ(rd8(obj() + 0x04) >> 4 & 1, c.drift_after);
    EXPECT_EQ(rd8(obj() + 0x04) & 0x0F, 0x09) << "bit 3: the band left alone";
    std::vector<std::string> got;
    for (const kit::BusEvent& e : bus_.writes(0xC00000, 0xC0001F)) got.push_back(kit::to_string(e));
    EXPECT_EQ(got, (std::vector<std::string>{"w16 C00004=8B03", "w16 C00004=8F04",
                                              "w16 C00004=75E0", "w16 C00006=0003",
                                              "w16 C00004=8F02"}));
    EXPECT_EQ(rd8(Battle_WaveAngle), 15);
  }
}

// The hand-over waits for every member's countdown (the empty places'
// stale ones not), gives all five places routine 12, waits for the hit
// flow and ends.
TEST_F(B2072Ripple, TheHandOverWaitsForTheMembersOnly) {
  start(kCode);
  frames_to(67, [&](int f) {
    if (f == 59) wr16(battle_obj_slot(kLastEffect), 0);
  });
  frame();
  ASSERT_EQ(rpkit::state(), 12);
  rpkit::Fighter(3).timer(2);  // a member's reaction set again
  rpkit::Fighter(4).timer(7);  // and the empty places' stale countdowns
  rpkit::Fighter(5).timer(3);
  Obj(kSlot).flags(0x92);
  frame();
  frame();
  EXPECT_EQ(party_routines(), (std::vector<u16>{1, 1, 1, 0, 0}));
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  rpkit::Fighter(3).timer(0);
  frame();
  EXPECT_EQ(party_routines(), (std::vector<u16>{12, 12, 12, 12, 12}));
  EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  frame();
  EXPECT_EQ(Obj(kSlot).type(), 0x8000 | kCode);
  wr8(Battle_DamageFlags, 0);
  frame();
  expect_ended(true);
}

}  // namespace
