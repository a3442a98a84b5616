// Bank 2072's held sleep skill and its timed piece: the wait for the
// owner's first sprite piece, the animation drawn in the first two frames
// of each of its frames, the skill applied once at the child's 16th frame,
// the sleep bits of the affected members, the handshake and the release;
// the blink step; the piece's countdown, its child and its end.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"
#include "tests/kit/recording_doubles.h"

namespace {

using bkit::Fighter;
using bkit::Stats;
using okit::Obj;

constexpr u32 kSlot = 12, kOwner = 7, kTarget = 3;
constexpr u32 kSprite = Battle_EnemySpriteSlot + 4 * AnimSlot_Size;
constexpr u16 kOwnerTiles = 0x8000;

// A list stepper standing in for the game's: the frame timer counts 1 to
// `duration` and the frame index on; past `frames` frames the end flag.
int g_duration = 4, g_frames = 3, g_steps = 0;
u32 stepper() {
  g_steps++;
  u8 t = rd8(A4 + BattleObj_FrameTimer);
  if (t >= g_duration) {
    t = 0;
    u8 f = (u8)(rd8(A4 + BattleObj_ListFrame) + 1);
    wr8(A4 + BattleObj_ListFrame, f);
    if (f >= g_frames) {
      wr8(A4 + BattleObj_ListFrame, 0);
      wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) | 0x04);
    }
  }
  wr8(A4 + BattleObj_FrameTimer, (u8)(t + 1));
  return RTS();
}

class Bank2072SleepHold : public okit::StagedTest {
 protected:
  // The state every case starts from.
  void prepare() override {
    okit::clear_slots(0xAA);
    g_duration = 4;
    g_frames = 3;
    g_steps = 0;
    m68k_set_double(0x0256AE, &stepper);
    rec.on(GetEnemySkillEffectAndRange_addr(), "skill", "d2.w");
    rec.clear();
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0).timer(0);
    for (u32 s = 1; s <= 5; s++) {
      bkit::party_fighter(s, s - 1);
      Stats::character(s - 1).status(0x01);
    }
    okit::attacking_enemy(kOwner, 0x150, kOwnerTiles, 0x20, kSprite, 1, 1)
        .w(Fighter_AbilityId, 0x0042);
    for (u32 k = 0; k < 5; k++) wr16(Battle_EffectTargets + 2 * k, 0);
    wr8(Battle_Handshake, 0);
    wr8(Battle_ChildWait, 0);
    wr16(Battle_Routine, 0x0010);
    wr16(Battle_InputRoutine, 0);
    wr32(Battle_NextShotScript, 0);
  }
  static u32 GetEnemySkillEffectAndRange_addr() { return 0x005E80; }
  kit::Recorder rec;

  static void start() {
    Obj(kSlot).type(0x0850).flags(0).owner(fighter_slot(kOwner)).link(fighter_slot(kTarget));
  }
  static void run() {
    okit::run_frame(F_030DC0, battle_obj_slot(kSlot));
  }
  static u16 state() { return rd16(battle_obj_slot(kSlot) + BattleObj_State); }
  static bool hidden() { return Obj(kSlot).flags() & 0x02; }
  static bool sprite_held() { return rd8(kSprite + AnimSlot_Flags) & 0x08; }
};

// While the owner's first sprite piece is not on frame 0 the object waits
// hidden; then it holds it, requests 0xCD and steps its animation in the
// same frame, drawn in the first two frames of each animation frame; at
// the animation's end the type-928 child with its two scripts, sound 0xEB.
TEST_F(Bank2072SleepHold, WaitForTheSpriteThenAnimationAndChild) {
  start();
  for (int f = 0; f < 3; f++) {
    run();
    EXPECT_TRUE(hidden());
    EXPECT_EQ(rd8(Sound_Queue), 0);
    EXPECT_FALSE(sprite_held());
  }
  EXPECT_EQ(g_steps, 0);
  u32 o = battle_obj_slot(kSlot);
  EXPECT_EQ(rd16(o + BattleObj_Vram), kOwnerTiles + 0x0300);
  // The priority bit of the band of plane A below the body goes at the
  // animation's end.
  wr16(plane_cell(PlaneABuf, 0, 15), 0x8555);
  wr16(plane_cell(PlaneABuf, 39, 20), 0x8555);
  wr16(plane_cell(PlaneABuf, 0, 21), 0x8555);
  wr8(kSprite + AnimSlot_Frame, 0);
  std::vector<bool> shown;
  std::vector<u8> sounds;
  for (int f = 0; f < 20 && state() == 0; f++) {
    run();
    shown.push_back(!hidden());
    sounds.push_back(rd8(Sound_Queue));
    if (state() == 0) {
      EXPECT_EQ(rd16(plane_cell(PlaneABuf, 0, 15)), 0x8555);
    }
  }
  EXPECT_EQ(rd16(plane_cell(PlaneABuf, 0, 15)), 0x0555);
  EXPECT_EQ(rd16(plane_cell(PlaneABuf, 39, 20)), 0x0555);
  EXPECT_EQ(rd16(plane_cell(PlaneABuf, 0, 21)), 0x8555) << "row 21 kept";
  EXPECT_TRUE(sprite_held());
  // Three animation frames of four; the end is seen in the 13th frame.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, true, true, false, false, true,
                                      true, false, false, true}));
  std::vector<u8> want_sounds(13, 0);
  want_sounds[0] = 0xCD;
  want_sounds[12] = 0xEB;
  EXPECT_EQ(sounds, want_sounds);
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(rd8(o + BattleObj_FrameTimer), 0);
  u32 c = battle_obj_slot(40);
  EXPECT_EQ(rd16(c + BattleObj_Type), ObjType_Bank800Effect928);
  EXPECT_EQ(rd32(c + BattleObj_Script), SleepHold_ChildScript);
  EXPECT_EQ(rd32(c + BattleObj_AuxTable), SleepHold_ChildAux);
  EXPECT_EQ(rd8(c + 0x06), 0xFF);
  EXPECT_EQ(rd16(c + BattleObj_Vram), kOwnerTiles + 0x0300);
  EXPECT_EQ(rd32(c + BattleObj_Link), fighter_slot(kTarget));
  EXPECT_EQ(rd32(o + BattleObj_Script), c);
}

// The skill at the child's 16th frame only, once, and the two ends by
// whether the target was affected; then sleep on every affected member,
// the handshake, and the end once the turn flow clears it.
TEST_F(Bank2072SleepHold, SkillThenSleepThenHandshake) {
  struct Case {
    const char* what;
    u16 target_word;  // the target's word of Battle_EffectTargets
  } cases[] = {{"target not affected", 0}, {"target affected", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    wr8(kSprite + AnimSlot_Frame, 0);
    start();
    do {
      run();
    } while (state() == 0);
    u32 child = battle_obj_slot(40);
    rec.on(GetEnemySkillEffectAndRange_addr(), "skill", "d2.w", [&] {
      wr16(Battle_EffectTargets + 0, 1);
      wr16(Battle_EffectTargets + 2 * (kTarget - 1), c.target_word);
      wr16(Battle_EffectTargets + 8, 1);
    });
    for (u8 frame : {14, 15, 17}) {
      wr8(child + BattleObj_ListFrame, frame);
      run();
    }
    EXPECT_TRUE(rec.calls().empty()) << "not before or after frame 16";
    wr8(child + BattleObj_ListFrame, 16);
    run();
    EXPECT_EQ(rec.calls().size(), 2u) << "computed twice in that frame";
    for (const auto& call : rec.calls()) EXPECT_EQ(call.regs, "d2=0042");
    u32 shot = battle_obj_slot(32);
    if (c.target_word == 0) {
      EXPECT_EQ(state(), 8);
      EXPECT_EQ(rd8(Sound_Queue), 0);
      EXPECT_EQ(rd16(shot + BattleObj_Type), 0);
      run();
      EXPECT_EQ(state(), 8) << "the child still plays";
      wr16(child + BattleObj_Type, 0);
    } else {
      EXPECT_EQ(state(), 12);
      EXPECT_EQ(rd8(Sound_Queue), 0xCB);
      EXPECT_EQ(rd16(shot + BattleObj_Type), ObjType_Shot684);
      EXPECT_EQ(rd16(shot + BattleObj_Y), 0x0118);
      EXPECT_EQ(rd16(shot + BattleObj_Vram), kOwnerTiles + 0x0300 + 0x0720);
      EXPECT_EQ(rd32(Battle_NextShotScript), SleepHold_ShotScript);
      wr8(Battle_ChildWait, 0xFF);
      run();
      EXPECT_EQ(state(), 12) << "the shot still plays";
      wr8(Battle_ChildWait, 0);
    }
    run();
    EXPECT_EQ(state(), 16);
    EXPECT_EQ(rd8(Battle_Handshake), 0);
    run();
    EXPECT_EQ(rd16(Battle_InputRoutine), 0x0027);
    EXPECT_EQ(rd8(Battle_Handshake), 0xFF);
    for (u32 k = 0; k < 5; k++) {
      bool asleep = k == 0 || k == 4 || (k == kTarget - 1 && c.target_word);
      EXPECT_EQ(rd8(Stats::character(k).addr() + Stats_Status), asleep ? 0x09 : 0x01) << k;
    }
    run();
    EXPECT_NE(Obj(kSlot).type(), 0);
    EXPECT_TRUE(sprite_held());
    wr8(Battle_Handshake, 0);
    run();
    EXPECT_EQ(Obj(kSlot).type(), 0);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    EXPECT_FALSE(sprite_held());
    EXPECT_EQ(rd8(kSprite + AnimSlot_Flags), 0x01);
  }
}

// The blink step, both entries: the counter becomes (v + 1) AND 1 and the
// hidden bit toggles when it is 0.
TEST_F(Bank2072SleepHold, BlinkStep) {
  struct Case {
    u8 counter, flags;
    u8 counter_after, flags_after;
  } cases[] = {{0, 0x00, 1, 0x00}, {1, 0x00, 0, 0x02}, {1, 0x06, 0, 0x04},
               {0xFF, 0x02, 0, 0x00}, {2, 0x02, 1, 0x02}};
  for (m68k_func* fn : {F_030EFC, F_031300})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "counter " << +c.counter << ", flags " << +c.flags);
      Obj(kSlot).b(BattleObj_FrameTimer, c.counter).flags(c.flags);
      M68kState before;
      okit::call_on_object(fn, kSlot, 0, before);
      kit::expect_regs_kept(before, "");
      EXPECT_EQ(rd8(battle_obj_slot(kSlot) + BattleObj_FrameTimer), c.counter_after);
      EXPECT_EQ(Obj(kSlot).flags(), c.flags_after);
    }
}

// ---- the timed piece ---------------------------------------------------------------------

constexpr u32 kPiece = 45;
constexpr u32 kPieceScript = 0x00281234;

class Bank2072TimedPiece : public Bank2072SleepHold {
 protected:
  void SetUp() override {
    Bank2072SleepHold::SetUp();
    cart.w(TimedPiece_StepTbl, 0x0312CE - TimedPiece_StepTbl);
    cart.w(TimedPiece_StepTbl + 2, 0x031300 - TimedPiece_StepTbl);
  }
  static void make(u8 countdown) {
    Obj(kPiece).type(ObjType_TimedPiece2124).flags(0x06).x(0x130).y(0xD0).vram(0x9280)
        .tile_high(0x40).owner(fighter_slot(kOwner)).link(fighter_slot(2))
        .b(0x06, 0x5A).b(0x1C, countdown).l(0x30, kPieceScript).w(BattleObj_State, 0x0202)
        .b(0x04, 0xFF);
  }
  static void step() {
    A4 = battle_obj_slot(kPiece);
    wr8(Sound_Queue, 0);
    kit::call_routine(F_03129A);
    EXPECT_EQ(A4, battle_obj_slot(kPiece));
  }
};

// The countdown starts the type-848 child in the frame it reaches 0 (a
// countdown of 0 wraps: 256 frames), with sound 0xCE and the creator's
// script and byte + 6.
TEST_F(Bank2072TimedPiece, CountdownStartsTheChild) {
  struct Case {
    u8 countdown;
    int frame;  // the frame the child starts in
  } cases[] = {{1, 1}, {5, 5}, {0, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.countdown);
    okit::clear_slots(0xAA);
    g_frames = 200;  // the animation does not end here
    make(c.countdown);
    int started = 0;
    for (int f = 1; f <= 260 && !started; f++) {
      step();
      if (Obj(32).type() != 0) {
        started = f;
        EXPECT_EQ(rd8(Sound_Queue), 0xCE);
      } else {
        EXPECT_EQ(rd8(Sound_Queue), 0) << f;
      }
    }
    EXPECT_EQ(started, c.frame);
    u32 child = battle_obj_slot(32);
    EXPECT_EQ(rd16(child + BattleObj_Type), ObjType_PieceChild848);
    EXPECT_EQ(rd32(child + BattleObj_Script), kPieceScript);
    EXPECT_EQ(rd8(child + 0x06), 0x5A);
    EXPECT_EQ(rd16(child + BattleObj_X), 0x130);
    EXPECT_EQ(rd32(child + BattleObj_Link), fighter_slot(2));
    u32 o = battle_obj_slot(kPiece);
    EXPECT_EQ(rd32(o + 0x34), child);
    EXPECT_EQ(rd32(o + BattleObj_Script), TimedPiece_Script);
    step();
    EXPECT_EQ(Obj(33).type(), 0) << "one child only";
  }
}

// The animation drawn in the first two frames of each of its frames, then
// hidden and blinking; the piece ends in the frame its child's animation
// has ended, and that frame's state step still runs.
TEST_F(Bank2072TimedPiece, AnimationBlinkAndEnd) {
  okit::clear_slots(0xAA);
  g_duration = 5;
  g_frames = 2;
  make(3);
  std::vector<bool> shown;
  u32 o = battle_obj_slot(kPiece);
  for (int f = 0; f < 16; f++) {
    step();
    shown.push_back(!(Obj(kPiece).flags() & 0x02));
  }
  // Two animation frames of five; the end (11th frame) hides it, and the
  // blink shows it again in the next.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false, true, true, false, false,
                                      false, false, true, true, false, false, true}));
  EXPECT_EQ(rd16(o + BattleObj_State), 2);
  u32 child = battle_obj_slot(32);
  wr8(child + BattleObj_Flags, 0x04);
  u8 counter = rd8(o + BattleObj_FrameTimer);
  step();
  EXPECT_EQ(Obj(kPiece).type(), 0);
  EXPECT_EQ(rd8(o + BattleObj_FrameTimer), (u8)((counter + 1) & 1)) << "the blink still ran";
}

}  // namespace
