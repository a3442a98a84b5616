// What the air castle, second Dara Zuraz, bishop and Daro cutscenes answer
// the event routine: D0 and the condition codes as the last step leaves
// them, one row each.
#include <gtest/gtest.h>

#include "tests/game/story/late_story_kit.h"

namespace {

class LateExits : public lk::LateStoryTest {};

TEST_F(LateExits, EachCutsceneAnswersWithD0AndTheConditionCodes) {
  struct Row {
    const char* name;
    m68k_func* routine;
    u32 d0;
  };
  const Row rows[] = {
      {"Cutscene_FindingAirCastle", F_077A2E, 1},  // the spaceship's answer
      {"Cutscene_ZuzerezDefeated", F_077A68, 1},
      {"Cutscene_DaraZuraz2Defeated", F_077BDA, 0},
      {"Cutscene_DevidivaBishop", F_077DC6, 1},
      {"Cutscene_MeetingDaro", F_077EAC, 0},
  };
  rec.on(lk::at::InsideSpaceship, "InsideSpaceship", "", [] {
    D0 = 1;
    flags_move32(D0);
  });
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    party_with_objects({0, 1, 2, 9});
    m68k.N = m68k.V = m68k.C = true;
    m68k.Z = r.d0 != 0;  // the opposite of the answer
    run(r.routine);
    EXPECT_EQ(D0, r.d0);
    EXPECT_EQ(m68k.Z != 0, r.d0 == 0);
    EXPECT_FALSE(m68k.N);
    EXPECT_FALSE(m68k.V);
    EXPECT_FALSE(m68k.C);
  }
}

}  // namespace
