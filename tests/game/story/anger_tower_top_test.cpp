// Dada alone at the Anger tower's top: the party kept aside before the
// healing, so that only Dada is healed, and given back exactly on leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/cutscene_kit.h"

namespace {

constexpr u32 kTop = 0x0721CC, kExitTop = 0x072262;

class AngerTowerTop : public ck::CutsceneTest {};

TEST_F(AngerTowerTop, OnlyDadaIsHealedAndThePartyComesBackExactly) {
  std::vector<std::string> healed;
  rec.on(ck::at::RecoverStats, "RecoverStats", "", [&] { healed.push_back(ck::party_hex()); });
  party({4, 0, 7});
  run_event(0x50, kTop);
  EXPECT_EQ(healed, std::vector<std::string>{"00FFFFFFFF"});
  EXPECT_EQ(rec.names_of({"RecoverStats", "PalFadeOut_ClrSpriteTbl", "RefreshMap", "Pal_FadeIn"}),
            (std::vector<std::string>{"RecoverStats", "PalFadeOut_ClrSpriteTbl", "RefreshMap", "Pal_FadeIn"}));
  // The camera is on the scene before the fade-in and back on Dada after
  // 60 frames.
  EXPECT_EQ(rec.names_of({"Event_MoveCamera", "Pal_FadeIn", "DoMapUpdateLoop"}),
            (std::vector<std::string>{"Event_MoveCamera", "Pal_FadeIn", "DoMapUpdateLoop", "Event_MoveCamera"}));
  EXPECT_EQ(rec.regs_of("DoMapUpdateLoop"), std::vector<std::string>{"d0=003B"});
  rec.clear();
  run_event(0x51, kExitTop);
  EXPECT_EQ(ck::party_hex(), "040007FFFF");
  EXPECT_EQ(healed.size(), 1u) << "no healing on the way down";
}

}  // namespace
