// The Mole Needle and the Wind Storm played to their end, the whirlwinds'
// edges and directions, the storm's colour cycle, and the party-wide band
// shake with its hits, its dust and its release.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/game/battle_objects/body_attack_kit.h"

namespace {

using bodykit::seen;
using okit::Obj;

constexpr u16 kNeedle = 2300, kStormHead = 2304, kBandShake = 2308;
constexpr u16 kRepeatWhile = 2288, kRepeatCount = 2284;

// A needle (type 788) that lives as many frames as its passes byte says.
u32 needle() {
  wr8(A4 + BattleObj_Type, (u8)(rd8(A4 + BattleObj_Type) | 0x80));
  u8 n = (u8)(rd8(A4 + BattleObj_Loops) - 1);
  wr8(A4 + BattleObj_Loops, n);
  if (n == 0) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// The band shake's step, as the object relies on it: the first call starts
// at phase 0, each call moves the phase on by one (mod 16) and sets bit 2
// of + 4 when the new phase is 0 or 8, else clears it.
std::vector<int> shake_frames;
int shake_frame = 0;
u32 band_shake() {
  shake_frames.push_back(shake_frame);
  u8 p = rd8(A4 + 0x04);
  if (!(p & 2)) {
    p |= 2;
    wr8(Battle_BandShakePhase, 0);
  }
  u8 phase = (u8)((rd8(Battle_BandShakePhase) + 1) & 15);
  wr8(Battle_BandShakePhase, phase);
  p = (u8)((phase == 0 || phase == 8) ? p | 4 : p & ~4);
  wr8(A4 + 0x04, p);
  return RTS();
}

class NeedleAndStorm : public bodykit::BodyAttackTest {
 protected:
  void SetUp() override {
    BodyAttackTest::SetUp();
    types.game(kNeedle, 0x034FBC)
        .game(kStormHead, 0x03526A)
        .game(kBandShake, 0x035434)
        .game(ObjType_Whirlwind, 0x035162)
        .add(ObjType_PhaseChild, &needle, "needle")
        .add(kRepeatWhile, &bodykit::passive, "repeated sound")
        .add(kRepeatCount, &bodykit::passive, "counted sound")
        .add(ObjType_Shot684, &bodykit::passive, "dust");
    install();
    m68k_set_double(0x028C32, &band_shake);
    shake_frames.clear();
    // The whirlwind's script: eight one-call frames of one piece.
    cart.w(WindStorm_WhirlwindScript, 8);
    for (u32 i = 0; i < 8; i++) {
      cart.w(WindStorm_WhirlwindScript + 2 + 2 * i, (u16)(16 + 8 * i));
      u32 rec = WindStorm_WhirlwindScript + 2 + 16 + 8 * i;
      cart.b(rec, {1});
      okit::mapping(cart, rec + 1, {{-8, 0x05, 0x00, (u8)i, -8, 0}});
    }
    // The storm head's list: three frames of two calls, played three times.
    bodykit::per_frame_list(cart, WindStorm_HeadScript, {2, 2, 2});
  }
};

TEST_F(NeedleAndStorm, TheMoleNeedleThrowsHitsWaitsForTheSecondNeedleAndSinks) {
  wr8(bodykit::kSprite + AnimSlot_Frame, 3);
  attack(kNeedle).flags(0x90);  // mirrored, in front of the planes
  struct F {
    u16 step;
    u32 mapping;
    bool hidden, held;
    u8 sound;
    u16 routine, timer;
  };
  std::map<int, F> log;
  seen.frame = 1;
  akit::play(
      300, [] { return Obj(40).type() == 0; },
      [&](int f) {
        u32 o = Obj(40).addr(), t = fighter_slot(bodykit::kTarget);
        log[f] = {rd16(o + BattleObj_Step), rd32(o + BattleObj_Mapping),
                  (Obj(40).flags() >> BattleObjFlag_Hidden & 1) != 0, held(), rd8(Sound_Queue),
                  rd16(t + Fighter_Routine), rd16(t + Fighter_Timer)};
        if (f == 4) wr8(bodykit::kSprite + AnimSlot_Frame, 0);
        seen.frame = f + 1;
      });
  // Frames 1-4 wait (hidden, nothing counted); frame 5 takes over and is
  // the first counted: the low pose at once, the high one in the 9th.
  EXPECT_TRUE(log[4].hidden);
  EXPECT_FALSE(log[4].held);
  ASSERT_EQ(seen.erased.size(), 1u);
  EXPECT_EQ(seen.erased[0].frame, 5);
  EXPECT_EQ(seen.erased[0].a, 0xF0u);
  EXPECT_EQ(seen.erased[0].d1, 4u);
  EXPECT_EQ(seen.erased[0].d2, 5u);
  EXPECT_EQ(log[5].sound, 0xD5);
  EXPECT_TRUE(log[5].held);
  EXPECT_FALSE(log[5].hidden);
  EXPECT_EQ(log[5].mapping, MoleNeedle_LowMapping);
  EXPECT_EQ(log[12].mapping, MoleNeedle_LowMapping);
  EXPECT_EQ(log[13].mapping, MoleNeedle_HighMapping);
  // The needles leave in the 16th counted frame (frame 20), the hit lands
  // in the 17th.
  EXPECT_EQ(log[20].sound, 0xDA);
  EXPECT_EQ(log[20].routine, 1);
  EXPECT_EQ(log[21].routine, 5);
  EXPECT_EQ(log[21].timer, 60);
  EXPECT_TRUE(log[21].hidden);
  EXPECT_EQ(log[21].step, 4);
  // The second needle (slot 42, after the mole: its first run in frame 20,
  // 15 runs) ends in frame 34; the mole sees it from frame 35 and shows
  // again, high pose, then low from its 9th.
  EXPECT_TRUE(log[34].hidden);
  EXPECT_EQ(log[34].step, 4);
  EXPECT_FALSE(log[35].hidden);
  EXPECT_EQ(log[35].mapping, MoleNeedle_HighMapping);
  EXPECT_EQ(log[42].mapping, MoleNeedle_HighMapping);
  EXPECT_EQ(log[43].mapping, MoleNeedle_LowMapping);
  // The 17th gives the body back.
  EXPECT_TRUE(log[50].held);
  EXPECT_FALSE(log[51].held);
  EXPECT_TRUE(log[51].hidden);
  EXPECT_EQ(log[51].step, 8);
  ASSERT_EQ(seen.drawn.size(), 1u);
  EXPECT_EQ(seen.drawn[0].frame, 51);
  EXPECT_EQ(seen.drawn[0].a, Mole_BodyMap);
  EXPECT_EQ(seen.drawn[0].d1, 6u);
  EXPECT_EQ(seen.drawn[0].d2, 6u);
  // The handshake: routine 12 once the countdown is out, then the end.
  EXPECT_EQ(okit::TurnFlow::damage.cleared, 1);
  EXPECT_EQ(rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine), 12);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  EXPECT_EQ(Obj(40).flags() & 0x90, 0) << "the freed slot keeps neither mirror nor priority";
}

// The needles: type 788 from slot 40 on, on the mole, with their tiles
// 0x3C0 further, their scripts and passes; the mole keeps the second.
TEST_F(NeedleAndStorm, TheNeedlesTakeTheMolesPlaceTilesScriptsAndPasses) {
  attack(kNeedle).b(BattleObj_TileHigh, 0x20);
  Obj(41).type(kRepeatCount);  // slot 41 in use: the needles take 42 and 43
  for (int f = 1; f <= 16; f++) {
    A4 = Obj(40).addr();
    kit::call_routine(F_034FBC);
  }
  struct N {
    u32 slot, script;
    u8 passes;
  };
  for (const N& n : {N{42, MoleNeedle_FirstScript, 10}, N{43, MoleNeedle_SecondScript, 15}}) {
    SCOPED_TRACE(n.slot);
    u32 a = Obj(n.slot).addr();
    EXPECT_EQ(Obj(n.slot).type() & 0x7FFF, ObjType_PhaseChild);
    EXPECT_EQ(rd32(a + BattleObj_Script), n.script);
    EXPECT_EQ(rd8(a + BattleObj_Loops), n.passes);
    EXPECT_EQ(rd16(a + BattleObj_Vram), (u16)(bodykit::kOwnerVram + MoleNeedle_TileOffset));
    EXPECT_EQ(rd16(a + BattleObj_X), bodykit::kOwnerX);
    EXPECT_EQ(rd16(a + BattleObj_Y), 0xD8);
    EXPECT_EQ(rd32(a + BattleObj_Link), fighter_slot(bodykit::kTarget));
  }
  EXPECT_EQ(rd32(Obj(40).addr() + MoleNeedle_SecondNeedle), Obj(43).addr());
}

// The head plays its list three times over two body pieces, launches the
// whirlwinds in the first frame of the third pass and draws the body back
// at its end; the whirlwinds strike together and fly off; the head closes
// once both have left.
TEST_F(NeedleAndStorm, TheWindStormLaunchesTwoWhirlwindsAndClosesWhenBothHaveLeft) {
  attack(kStormHead);
  wr8(Battle_WhirlwindsFlying, 0x55);
  struct F {
    u16 step;
    u8 sound, flying;
    u16 routine, timer, right_x, left_x;
    bool held;
  };
  std::map<int, F> log;
  seen.frame = 1;
  akit::play(
      300, [] { return Obj(40).type() == 0; },
      [&](int f) {
        u32 t = fighter_slot(bodykit::kTarget);
        log[f] = {rd16(Obj(40).addr() + BattleObj_Step), rd8(Sound_Queue), rd8(Battle_WhirlwindsFlying),
                  rd16(t + Fighter_Routine), rd16(t + Fighter_Timer),
                  Obj(32).type() ? rd16(Obj(32).addr() + BattleObj_X) : (u16)0,
                  Obj(33).type() ? rd16(Obj(33).addr() + BattleObj_X) : (u16)0, held()};
        seen.frame = f + 1;
      });
  // Frame 1 takes over: 0xD5, the two pieces (record 1, then 0) erased.
  EXPECT_EQ(rd16(Palette_AbilityColours + 6), 0x0666);
  EXPECT_EQ(log[1].sound, 0xD5);
  EXPECT_TRUE(log[1].held);
  ASSERT_EQ(seen.pieces.size(), 2u);
  EXPECT_EQ(seen.pieces[0].a, WindStorm_BodyPieces);
  EXPECT_EQ(seen.pieces[0].d1, 1u);
  EXPECT_EQ(seen.pieces[1].a, WindStorm_BodyPieces);
  EXPECT_EQ(seen.pieces[1].d1, 0u);
  // 0xB7 at frame index 2 of the first pass only (call 5).
  std::vector<int> b7;
  for (auto& [f, l] : log)
    if (l.sound == 0xB7) b7.push_back(f);
  EXPECT_EQ(b7, std::vector<int>{5});
  // A pass is 6 calls: the third begins in frame 13, which launches the
  // whirlwinds (slots 32 and 33) and the repeated sound (slot 34).
  EXPECT_EQ(log[12].flying, 0x55);
  EXPECT_EQ(log[13].flying, 2);
  EXPECT_EQ(Obj(34).type() & 0x7FFF, kRepeatWhile);
  EXPECT_EQ(rd8(Obj(34).addr() + BattleObj_Countdown), 4);
  EXPECT_EQ(rd8(Obj(34).addr() + BattleObj_ListFrame), 0xC6);
  EXPECT_EQ(rd32(Obj(34).addr() + BattleObj_Script), Obj(33).addr()) << "the left whirlwind";
  // Their slots come before the head's: they first run in frame 14, 16
  // pixels right and left of the head; 12 frames down, the last 5 also 2
  // pixels sideways, then 6 onward and the strike, both in frame 25.
  EXPECT_EQ(log[13].right_x, bodykit::kOwnerX);
  EXPECT_EQ(log[14].right_x, bodykit::kOwnerX + 16);
  EXPECT_EQ(log[14].left_x, bodykit::kOwnerX - 16);
  EXPECT_EQ(log[20].right_x, bodykit::kOwnerX + 16);
  EXPECT_EQ(log[24].right_x, bodykit::kOwnerX + 16 + 2 * 4);
  EXPECT_EQ(log[25].right_x, bodykit::kOwnerX + 16 + 2 * 5 + 6);
  EXPECT_EQ(log[25].left_x, bodykit::kOwnerX - 16 - 2 * 5 - 6);
  EXPECT_EQ(log[24].routine, 1);
  EXPECT_EQ(log[25].routine, 5);
  EXPECT_EQ(log[25].timer, 14);
  // The body comes back as the third pass runs out (call 19), whirlwinds
  // flying.
  ASSERT_EQ(seen.drawn.size(), 1u);
  EXPECT_EQ(seen.drawn[0].frame, 19);
  EXPECT_EQ(seen.drawn[0].a, Owl_BodyMap);
  EXPECT_EQ(seen.drawn[0].d1, 6u);
  EXPECT_EQ(seen.drawn[0].d2, 7u);
  EXPECT_TRUE(log[18].held);
  EXPECT_FALSE(log[19].held);
  EXPECT_EQ(log[19].step, 0);
  // From X 0x140 and 0x100 with speeds 2, 4, 6 ...: both leave in their
  // 12th frame of flight (37); the head, in a later slot, sees 0 in that
  // frame and only then goes on to its handshake.
  EXPECT_EQ(log[36].flying, 2);
  EXPECT_EQ(log[36].step, 0);
  EXPECT_EQ(log[37].flying, 0);
  EXPECT_EQ(log[37].step, 4);
  EXPECT_EQ(Obj(32).type(), 0);
  EXPECT_EQ(Obj(33).type(), 0);
  EXPECT_EQ(okit::TurnFlow::damage.cleared, 1);
  EXPECT_EQ(rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine), 12);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// A whirlwind's direction comes from its creator's byte + 0x1C: 0 moves
// left, anything else right.
TEST_F(NeedleAndStorm, AWhirlwindStartsOnTheSideItsDirectionByteNames) {
  struct Case {
    u8 direction;
    s16 dx, speed;
  };
  for (const Case& c : {Case{0, -16, -2}, Case{0xFF, 16, 2}, Case{1, 16, 2}}) {
    SCOPED_TRACE(c.direction);
    okit::clear_slots(0);
    Obj(32).type(ObjType_Whirlwind).flags(0x02).x(0x120).y(0xA0).vram(0x8000).b(Whirlwind_Counter, c.direction);
    A4 = Obj(32).addr();
    kit::call_routine(F_035162);
    u32 a = Obj(32).addr();
    EXPECT_EQ(rd16(a + BattleObj_X), (u16)(0x120 + c.dx));
    EXPECT_EQ(rd16(a + BattleObj_Y), 0xA2);
    EXPECT_EQ((s16)rd16(a + Whirlwind_Speed), c.speed);
    EXPECT_EQ(rd8(a + Whirlwind_Counter), 1);
    EXPECT_EQ(rd16(a + BattleObj_Vram), 0x8000 + WindStorm_TileOffset);
    EXPECT_EQ(rd32(a + BattleObj_Script), WindStorm_WhirlwindScript);
    EXPECT_EQ(rd8(a + 0x04), c.direction == 0 ? 2 : 0);
  }
}

// In flight a whirlwind ends in the first frame its X is 112 or less
// (moving left) or 464 or more (moving right), counting the flying ones
// down; 113 and 463 do not end it.
TEST_F(NeedleAndStorm, AWhirlwindLeavesSixteenPixelsBeyondTheScreensEdge) {
  struct Case {
    bool left;
    u16 x;  // before the frame; the speed goes from 0 to 2
    bool ends;
  };
  for (const Case& c : {Case{true, 115, false}, Case{true, 114, true}, Case{false, 461, false},
                        Case{false, 462, true}}) {
    SCOPED_TRACE(c.x);
    okit::clear_slots(0);
    Obj(32).type(0x8000 | ObjType_Whirlwind).w(BattleObj_Step, 4).x(c.x).w(Whirlwind_Speed, 0).b(0x04, c.left ? 2 : 0);
    wr8(Battle_WhirlwindsFlying, 2);
    A4 = Obj(32).addr();
    kit::call_routine(F_035162);
    EXPECT_EQ(rd16(Obj(32).addr() + BattleObj_X), (u16)(c.left ? c.x - 2 : c.x + 2));
    EXPECT_EQ(Obj(32).type() == 0, c.ends);
    EXPECT_EQ(rd8(Battle_WhirlwindsFlying), c.ends ? 1 : 2);
  }
}

// The colour cycle: the three greys move through colours 10-12 of line 2
// on every second call.
TEST_F(NeedleAndStorm, TheStormsGreysRotateEverySecondFrame) {
  constexpr u16 A = 0x0AAA, B = 0x0888, C = 0x0CCC, X = 0x0123;
  struct Step {
    u16 c10, c11, c12;
  };
  const Step want[] = {{X, X, X}, {A, B, C}, {A, B, C}, {B, C, A}, {B, C, A},
                       {C, A, B}, {C, A, B}, {A, B, C}, {A, B, C}, {B, C, A}};
  for (u32 i = 0; i < 3; i++) wr16(Palette_AbilityColours + 2 * i, X);
  Obj(40).b(WindStorm_CycleCounter, 0);
  A4 = Obj(40).addr();
  int n = 0;
  for (const Step& w : want) {
    SCOPED_TRACE(++n);
    kit::call_routine(F_0353B8);
    EXPECT_EQ(rd16(Palette_AbilityColours), w.c10);
    EXPECT_EQ(rd16(Palette_AbilityColours + 2), w.c11);
    EXPECT_EQ(rd16(Palette_AbilityColours + 4), w.c12);
  }
}

// The band shake: a dust object every 16 frames for six rounds, the
// counted sound once, every standing member hit once in frame 17, the band
// shaken every frame from 17 on; it ends in the first frame, once released,
// whose shake step brings the phase to 0 or 8, and clears the attack phase.
TEST_F(NeedleAndStorm, TheBandShakeHitsTheStandingPartyAndEndsAtARestPhase) {
  // Places 1 and 5 stand (5 an android whose bit 2 does not count), 2 is
  // down, 3 empty, 4 an android down.
  bkit::Stats::character(0).status(0);
  for (u32 s = 2; s <= 5; s++) bkit::party_fighter(s, s - 1).routine(1);
  bkit::Fighter(3).cls(0);
  bkit::Stats::character(1).status(Status_Down);
  wr16(CharStats + Stats_Size * 3 + Stats_Kind, 5);
  bkit::Stats::character(3).status(0x40);
  wr16(CharStats + Stats_Size * 4 + Stats_Kind, 5);
  bkit::Stats::character(4).status(Status_Down);
  struct Case {
    int released_after;  // the frame after which the hold byte reads 0
    int ends;
  };
  for (const Case& c : {Case{89, 96}, Case{95, 96}, Case{96, 104}}) {
    SCOPED_TRACE(c.released_after);
    okit::clear_slots(0);
    shake_frames.clear();
    for (u32 s = 1; s <= 5; s++) bkit::Fighter(s).routine(1).timer(0);
    Obj(40).type(kBandShake).flags(0).x(0x100).y(0x90).vram(0x6000).owner(fighter_slot(bodykit::kOwner));
    wr8(Battle_BandShakePhase, 9);
    wr8(Battle_BandShakeHold, 1);
    wr8(Battle_AttackPhase, 5);
    std::map<int, int> dust;          // frame: type-684 objects alive
    std::map<int, std::vector<u16>> routines;  // frame: routine words of places 1-5
    int step4 = 0, last = 0;
    akit::play(
        200, [] { return Obj(40).type() == 0; },
        [&](int f) {
          shake_frame = f + 1;
          int n = 0;
          for (u32 s = 16; s < 32; s++) n += (Obj(s).type() & 0x7FFF) == ObjType_Shot684;
          dust[f] = n;
          for (u32 s = 1; s <= 5; s++) routines[f].push_back(rd16(fighter_slot(s) + Fighter_Routine));
          if (!step4 && rd16(Obj(40).addr() + BattleObj_Step) == 4) step4 = f;
          if (f == c.released_after) wr8(Battle_BandShakeHold, 0);
          last = f;
        });
    EXPECT_TRUE(Obj(40).flags() >> BattleObjFlag_Hidden & 1) << "never shown";
    std::vector<int> made;
    for (auto& [f, n] : dust)
      if (n > (f > 1 ? dust[f - 1] : 0)) made.push_back(f);
    EXPECT_EQ(made, (std::vector<int>{1, 17, 33, 49, 65, 81}));
    EXPECT_EQ(rd32(Battle_NextShotScript), BandShake_DustScript);
    EXPECT_EQ(rd32(Obj(16).addr() + BattleObj_Owner), fighter_slot(bodykit::kOwner));
    EXPECT_EQ(rd16(Obj(16).addr() + BattleObj_X), 0x100);
    EXPECT_EQ(Obj(32).type() & 0x7FFF, kRepeatCount);
    EXPECT_EQ(rd8(Obj(32).addr() + BattleObj_Countdown), 15);
    EXPECT_EQ(rd8(Obj(32).addr() + 0x06), 6);
    EXPECT_EQ(rd8(Obj(32).addr() + BattleObj_ListFrame), 0xC1);
    EXPECT_EQ(Obj(33).type(), 0) << "the counted sound is made once";
    EXPECT_EQ(routines[16], (std::vector<u16>{1, 1, 1, 1, 1}));
    EXPECT_EQ(routines[17], (std::vector<u16>{5, 1, 1, 1, 5}));
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Timer), 90 - (c.ends - 17)) << "struck once only";
    EXPECT_EQ(shake_frames.front(), 17);
    EXPECT_EQ((int)shake_frames.size(), c.ends - 16) << "one shake step a frame";
    EXPECT_EQ(step4, 81);
    EXPECT_EQ(last, c.ends);
    EXPECT_EQ(Obj(40).type(), 0);
    EXPECT_EQ(rd8(Battle_AttackPhase), 0);
  }
}

// The whirlwind's frame: it toggles its hidden bit before its script's
// step (which shows it again whenever it loads a frame), and once the
// script stands at frame 6 it holds frame 5, loading it every second
// frame: frame 5 shown and hidden in turn.
TEST_F(NeedleAndStorm, AWhirlwindBlinksOnItsFifthFrameOnceItsScriptGetsThere) {
  auto frame_mapping = [](u32 i) { return WindStorm_WhirlwindScript + 2 + 16 + 8 * i + 1; };
  Obj(32).type(0x8000 | ObjType_Whirlwind).flags(0).script(WindStorm_WhirlwindScript).frame(4).timer(0);
  struct Want {
    bool hidden;
    u32 frame;
  };
  const Want want[] = {{false, 4}, {false, 5}, {true, 5}, {false, 5}, {true, 5}, {false, 5}};
  int n = 0;
  for (const Want& w : want) {
    SCOPED_TRACE(++n);
    A4 = Obj(32).addr();
    kit::call_routine(F_03524A);
    EXPECT_EQ((Obj(32).flags() >> BattleObjFlag_Hidden & 1) != 0, w.hidden);
    EXPECT_EQ(rd32(Obj(32).addr() + BattleObj_Mapping), frame_mapping(w.frame));
  }
}

}  // namespace
