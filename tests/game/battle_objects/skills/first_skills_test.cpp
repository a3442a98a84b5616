// The first skills: Flare's and Zedova's timelines (their pieces' sounds,
// the owner's hand-back and the end), Zedova's byte wait, and the double
// slash's hits and hand-back.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;
using Sounds = std::vector<skit::Sound>;

class FirstSkills : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    wkit::step_table(cart, Flare_StepTbl, {0x039C5A, 0x039F34});
    wkit::step_table(cart, Zedova_StepTbl, {0x039B6A, 0x039B7C, 0x039F34, 0x039F34});
    types.game(0x04CC, 0x039BCC).game(0x04C4, 0x039AC4);
    types.install();
    for (u32 s : {0x25DA98u, 0x25B242u, 0x25AF70u, 0x25D916u, 0x25B62Eu, 0x25D9B6u})
      skit::anim_script(cart, s, {3, 3});
    okit::clear_slots(0xAA);
    skit::acting_member();
  }
  okit::Types types{cart};

  // Runs the controller in slot 2 until it has freed itself; the run on
  // which the owner reached step 7, the first run each slot showed, the
  // run the controller ended, and the sounds.
  struct Timeline {
    int step7 = 0, ended = 0;
    std::vector<int> shown = std::vector<int>(64, 0);
    Sounds sounds;
  };
  Timeline play(u16 type) {
    Timeline t;
    skit::controller(type);
    wr8(Battle_LargeAnimRunning, 0xFF);
    t.sounds = skit::run(200, [&](int n) {
      if (t.step7 == 0 && rd16(owner() + Fighter_Step) == SkillStep_Effect) t.step7 = n;
      for (u32 s = 3; s < 64; s++)
        if (t.shown[s] == 0 && Obj(s).type() != 0 && !(Obj(s).flags() & 2)) t.shown[s] = n;
      if (Obj(2).type() == 0) t.ended = n;
      return t.ended == 0;
    });
    return t;
  }
};

TEST_F(FirstSkills, FlareHandsOverOnRun41AndEndsThirtyRunsLater) {
  Timeline t = play(0x04CC);
  EXPECT_EQ(t.sounds, (Sounds{{31, 0xC5}, {39, 0xBE}}));
  EXPECT_EQ(t.shown[7], 32) << "the flame at the owner";
  EXPECT_EQ(t.shown[17], 40) << "object 3 takes the slot after object 2";
  EXPECT_EQ(t.shown[16], 48);
  EXPECT_EQ(t.step7, 41);
  EXPECT_EQ(rd16(owner() + Fighter_Timer), 30);
  EXPECT_EQ(t.ended, 72);
  EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_End);
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0);
  EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_X), skit::kOwnerX);
  EXPECT_EQ(rd16(battle_obj_slot(17) + BattleObj_X), skit::kOwnerX);
}

TEST_F(FirstSkills, ZedovaHandsOverOnRun38) {
  Timeline t = play(0x04C4);
  EXPECT_EQ(t.sounds, (Sounds{{17, 0xCD}, {31, 0xBB}, {52, 0xBE}}));
  EXPECT_EQ(t.step7, 38);
  EXPECT_EQ(t.ended, 69);
  EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Vram), 0xA440);
  EXPECT_EQ(rd16(battle_obj_slot(8) + BattleObj_Vram), 0xA080);
  EXPECT_EQ(t.shown[16], 42) << "delay 40";
  EXPECT_EQ(t.shown[17], 61) << "delay 59";
  EXPECT_EQ(t.shown[18], 53) << "delay 51";
}

TEST_F(FirstSkills, ZedovasByteWaitEndsWhenTheByteWasZeroOrBelow) {
  struct Case {
    u8 byte;
    int ends;
  } cases[] = {{30, 31}, {0, 1}, {0x80, 1}, {0xFF, 1}, {0x7F, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.byte);
    skit::controller(0x84C4).w(BattleObj_Step, 0).b(BattleObj_Countdown, 0x11).b(BattleObj_Countdown + 1, c.byte);
    int ended = 0;
    for (int n = 1; n <= 300 && ended == 0; n++) {
      A4 = battle_obj_slot(2);
      kit::call_routine(F_039B6A);
      if (rd16(A4 + BattleObj_Step) == 1) ended = n;
    }
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Countdown), 6);
  }
}

// The double slash: a hit on the run its countdown goes from 1 to 0 (the
// second swing goes on counting), the turn to the second swing at the art's
// end, and the hand-back at the second art's end.
TEST_F(FirstSkills, DoubleSlashHitsWhenItsCountdownReachesZero) {
  wkit::Dma::install();
  static std::vector<int> hits;
  static int run_no;
  m68k_set_double(0x036F22, [] {
    hits.push_back(run_no);
    return RTS();
  });
  skit::art_script(cart, 0x230000, {2, 2});
  cart.l(DblSlash1_RoutineTbl, 0x039A1C).l(DblSlash1_RoutineTbl + 4, 0x039AA0);
  cart.l(DblSlash2_RoutineTbl, 0x039A78).l(DblSlash2_RoutineTbl + 4, 0x039AA0);
  struct Case {
    u32 routine;
    u16 countdown;
    std::vector<int> hits;
  } cases[] = {
      {0x0399F2, 3, {3}}, {0x0399F2, 7, {7}}, {0x0399F2, 1, {1}},
      {0x0399F2, 0, {}},  {0x039A3E, 4, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.routine << std::dec << " countdown " << c.countdown);
    hits.clear();
    skit::acting_member();
    Obj(7).type(0x0100).flags(0x80).script(0x230000).frame(0).timer(0).owner(owner()).w(BattleObj_Countdown, c.countdown);
    int turned = 0, ended = 0;
    for (run_no = 1; run_no <= 20 && ended == 0; run_no++) {
      A4 = battle_obj_slot(7);
      kit::call_routine(m68k_lookup(c.routine));
      if (turned == 0 && rd16(A4 + BattleObj_Step) == 1) {
        turned = run_no;
        EXPECT_EQ(Obj(7).flags() & 0x04, 0) << "the end flag is cleared";
        EXPECT_EQ(Obj(7).flags() & 0x80, c.routine == 0x039A3E ? 0 : 0x80) << "the second slash unmirrored";
      }
      if (Obj(7).type() == 0) ended = run_no;
    }
    EXPECT_EQ(hits, c.hits);
    EXPECT_EQ(turned, 5);
    EXPECT_EQ(ended, 9);
    EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_Swing);
  }
}

}  // namespace
