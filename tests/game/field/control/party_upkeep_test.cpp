// The party's upkeep step by step: poison on every fourth completed step
// with its red flash, members going down with their messages, paralysis
// wearing off, regeneration, tile type 1 suspending it all; the flash's
// removal and the vehicle's engine sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/control/upkeep_kit.h"

namespace {

constexpr u8 kPoisoned = 0x01, kParalysed = 0x02, kDown = 0x04;

class PartyUpkeep : public ft::FieldTest {
 protected:
  void SetUp() override {
    upkeep::put_cart(cart);
    ft::FieldTest::SetUp();
    upkeep::install();
    wr32(MapSection_ChunkList, 0x00140000);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, (u16)(0x0200 + 2 * i));
  }

  // One call with a step completed (or not).
  void step(bool completed = true) {
    if (completed) wr8(Field_StepFlags, rd8(Field_StepFlags) | 2);
    kit::call_routine(F_0578CC);
  }
  static bool red() { return rd16(Palette_Buf) == 0x000E && rd16(Palette_Buf + 126) == 0x000E; }
  // The flash undone, as the next frame does.
  void next_frame() { kit::call_routine(F_0579E4); }
};

TEST_F(PartyUpkeep, PoisonOnEveryFourthStepWithARedFrame) {
  upkeep::party({0, 1});
  upkeep::member(0, "AVLO", 100, 100, kPoisoned);
  upkeep::member(1, "BEK", 50, 50, 0);
  wr8(Field_PoisonActive, 1);
  for (int n = 1; n <= 12; n++) {
    SCOPED_TRACE(n);
    step();
    bool hurt = n % 4 == 0;
    EXPECT_EQ(upkeep::hp(0), 100 - n / 4);
    EXPECT_EQ(upkeep::hp(1), 50);
    EXPECT_EQ(red(), hurt);
    if (hurt) {
      EXPECT_EQ(rd16(Palette_Target + 2), 0x0202) << "the real palette kept";
    }
    next_frame();
    EXPECT_EQ(rd16(Palette_Buf + 2), 0x0202);
    EXPECT_EQ(rd8(Field_StepFlags) & 2, 0);
  }
  EXPECT_EQ(rd8(Field_StepCount), 12);
  // A call without a completed step changes nothing.
  step(false);
  EXPECT_EQ(rd8(Field_StepCount), 12);

  // On a map without poison nothing is lost.
  wr8(Field_PoisonActive, 0);
  for (int n = 0; n < 8; n++) step();
  EXPECT_EQ(upkeep::hp(0), 97);
  EXPECT_FALSE(red());
  EXPECT_TRUE(upkeep::messages.empty());
}

TEST_F(PartyUpkeep, AMemberWhoseHPRunsOutGoesDownWithAMessage) {
  struct Case {
    const char* what;
    std::vector<u16> hps;  // members 0 and 1, both poisoned and paralysed
    std::vector<u16> after;
    std::vector<std::string> messages;
    bool flash;
  };
  const std::vector<Case> cases = {
      {"the first at 1 HP", {1, 9}, {0, 8}, {"AVLO"}, true},
      {"the second at 1 HP", {9, 1}, {8, 0}, {"BEK"}, true},
      // Poisoned at 0 HP already: nothing lost, but the member goes down.
      {"the first at 0 HP already", {0, 9}, {0, 8}, {"AVLO"}, true},
      {"one at 1 HP, the other at 0 HP already", {1, 0}, {0, 0}, {"AVLO", "BEK"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    upkeep::install();
    upkeep::party({0, 1, 2});
    upkeep::member(0, "AVLO", c.hps[0], 99, kPoisoned | kParalysed);
    upkeep::member(1, "BEK", c.hps[1], 99, kPoisoned | kParalysed);
    upkeep::member(2, "CUV", 40, 40, 0);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0222);
    wr8(Field_PoisonActive, 1);
    wr8(Field_StepPhase, 3);
    wr8(Field_StepCount, 0);
    D3 = 0x00AB0007;  // whatever the caller left: the printer gets it as it is
    step();
    std::vector<std::string> shown;
    for (const upkeep::Message& m : upkeep::messages) {
      shown.push_back(m.text.substr(0, m.text.size() - 27));
      EXPECT_EQ(m.text, upkeep::dead_message(shown.back()));
      EXPECT_EQ(m.script, 0xFFFF0000u | Text_NumberBuffer);
      EXPECT_EQ(m.column, upkeep::kWindowColumn + 1);
      EXPECT_EQ(m.row, upkeep::kWindowRow + 1);
      EXPECT_EQ(m.attr, 0xC000);
      EXPECT_EQ(m.d3, 0x00AB0007u);
      EXPECT_EQ(m.d4, 0u);
      EXPECT_EQ(m.frames, 2) << "closed at the press";
    }
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ((std::vector<u16>{upkeep::hp(0), upkeep::hp(1)}), c.after) << "0 HP never wraps";
    for (u32 id = 0; id < 2; id++) {
      if (c.hps[id] <= 1) {
        EXPECT_EQ(upkeep::status(id), kDown) << "poison and paralysis gone";
      }
    }
    EXPECT_EQ(red(), c.flash) << "the flash only for a member still up";
    // Open, print, close, chunks again: once per message.
    std::vector<u32> per = {0x0685B6, 0x069A64, 0x0687CC, 0x051ADC};
    std::vector<u32> expected;
    for (size_t i = 0; i < c.messages.size(); i++)
      expected.insert(expected.end(), per.begin(), per.end());
    EXPECT_EQ(upkeep::calls, expected);
  }
}

TEST_F(PartyUpkeep, TwoMembersDownInOneStepEachWaitForTheirOwnPress) {
  upkeep::party({0, 1, 2});
  upkeep::member(0, "AVLO", 1, 99, kPoisoned);
  upkeep::member(1, "BEK", 1, 99, kPoisoned);
  upkeep::member(2, "CUV", 40, 40, 0);
  wr8(Field_PoisonActive, 1);
  wr8(Field_StepPhase, 3);
  upkeep::frames_to_press = 3;
  step();
  ASSERT_EQ(upkeep::messages.size(), 2u);
  EXPECT_EQ(upkeep::messages[0].text, upkeep::dead_message("AVLO"));
  EXPECT_EQ(upkeep::messages[1].text, upkeep::dead_message("BEK"));
  EXPECT_EQ(upkeep::messages[0].frames, 3);
  EXPECT_EQ(upkeep::messages[1].frames, 3);
}

TEST_F(PartyUpkeep, ParalysisWearsOffFromTheSixthStepAndAlwaysOnTheTwentyFifth) {
  struct Case {
    const char* what;
    u8 start;       // Field_StepCount before the first step
    u8 rng;         // every generator byte
    int cured_on;   // the step that cures (counted from 1)
    int rng_calls;  // generator calls up to that step
  };
  const std::vector<Case> cases = {
      {"never by chance", 0, 0x01, 25, 25 - 6},
      {"by chance as soon as it may", 0, 0x08, 6, 1},
      {"the count wraps at 256", 255, 0x00, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    upkeep::install();
    upkeep::rng_default = c.rng;
    upkeep::party({3});
    upkeep::member(3, "DOT", 10, 10, kParalysed);
    wr8(Field_StepCount, c.start);
    int cured = 0;
    for (int n = 1; n <= 30 && cured == 0; n++) {
      step();
      if ((upkeep::status(3) & kParalysed) == 0) cured = n;
    }
    EXPECT_EQ(cured, c.cured_on);
    EXPECT_EQ(upkeep::rng_calls, c.rng_calls);
  }
}

TEST_F(PartyUpkeep, CharactersSixAndSevenRegenerateEvenWhileDown) {
  upkeep::party({6, 7, 2});
  upkeep::member(6, "F", 5, 7, kDown);
  upkeep::member(7, "G", 0, 2, kDown);
  upkeep::member(2, "CUV", 3, 40, 0);
  const std::vector<std::vector<u16>> after = {{6, 1, 3}, {7, 2, 3}, {7, 2, 3}};
  for (const std::vector<u16>& hps : after) {
    step();
    EXPECT_EQ((std::vector<u16>{upkeep::hp(6), upkeep::hp(7), upkeep::hp(2)}), hps);
  }
}

TEST_F(PartyUpkeep, TileTypeOneSuspendsEverythingUntilTheLeaderLeavesIt) {
  upkeep::party({0, 1});
  upkeep::member(0, "AVLO", 1, 99, kPoisoned);
  upkeep::member(1, "BEK", 0, 99, kDown);
  wr8(Field_PoisonActive, 1);
  wr8(Field_StepPhase, 3);
  wr8(Field_CollisionBytes, 1);
  for (int n = 0; n < 3; n++) step();
  EXPECT_EQ(upkeep::hp(0), 1);
  EXPECT_EQ(rd8(Field_StepPhase), 3);
  EXPECT_EQ(rd8(Field_StepFlags) & 2, 2) << "the step stays owed";
  EXPECT_TRUE(upkeep::messages.empty()) << "not even the game over";

  // Off the tile the owed step is done.
  upkeep::member(1, "BEK", 5, 99, 0);
  wr8(Field_CollisionBytes, 0);
  step();
  EXPECT_EQ(upkeep::hp(0), 0);
  EXPECT_EQ(rd8(Field_StepPhase), 0);
  ASSERT_EQ(upkeep::messages.size(), 1u);
  EXPECT_EQ(upkeep::messages[0].text, upkeep::dead_message("AVLO"));
}

TEST_F(PartyUpkeep, TheFlashIsRemovedOnlyWhenColourZeroIsItsRed) {
  for (u32 i = 0; i < 64; i++) wr16(Palette_Target + 2 * i, (u16)(0x0400 + i));
  struct Case {
    u16 colour0;
    bool restored;
  };
  for (const Case& c : {Case{0x000E, true}, Case{0x000C, false}, Case{0x0E0E, false}}) {
    wr16(Palette_Buf, c.colour0);
    wr16(Palette_Buf + 2, 0x0777);
    D7 = 0x12345678;
    A0 = 0;
    kit::call_routine(F_0579E4);
    EXPECT_EQ(rd16(Palette_Buf + 2), c.restored ? 0x0401 : 0x0777);
    if (c.restored) {
      EXPECT_EQ(A0, 0xFFFFFB80u + 128);
      EXPECT_EQ(A1, 0xFFFFFB00u + 128);
      EXPECT_EQ(D7, 0x1234FFFFu);
    } else {
      EXPECT_EQ(A1, 0xFFFFFB00u);
      EXPECT_EQ(D7, 0x12345678u);
    }
  }
}

TEST_F(PartyUpkeep, TheVehicleEngineSound) {
  struct Case {
    u8 flags;
    u16 vehicle;
    u8 sound;
  };
  const std::vector<Case> cases = {
      {0x04, 1, 0xF9}, {0x07, 2, 0xF9}, {0x04, 3, 0xFA}, {0x03, 3, 0xFD}, {0x00, 1, 0xFD}};
  for (const Case& c : cases) {
    wr8(Field_StepFlags, c.flags);
    wr16(Vehicle_Mode, c.vehicle);
    kit::call_routine(F_0579FA);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    EXPECT_EQ(rd8(Field_StepFlags), c.flags) << "never cleared";
  }
}

}  // namespace
