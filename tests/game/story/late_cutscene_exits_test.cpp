// The answer every mid- and late-story cutscene gives the event routine,
// one row each: D0 = 0 with Z set (the field map loaded again by the game
// mode) or D0 = 1 with Z clear (the cutscene showed its map itself, or a
// battle follows), and the battle it asks for. Each row stages the least
// the cutscene needs to run to its end: the party it names, the flags that
// choose its path, the objects it moves; the doubles are the picture
// scenes' (a narration's button held, a timed prop freed after two runs).
#include <gtest/gtest.h>

#include "tests/game/story/picture_scene_kit.h"

namespace {

using st::slot;

constexpr int kNoBattle = -1;

class LateCutsceneExits;

struct ExitRow {
  const char* name;
  m68k_func* routine;
  void (*stage)(LateCutsceneExits&);
  u32 d0;      // 0: map reloaded by the game mode; 1: shown, or a battle
  int battle;  // the battle asked for, or kNoBattle
};

std::ostream& operator<<(std::ostream& os, const ExitRow& r) { return os << r.name; }

class LateCutsceneExits : public pk::PictureSceneTest,
                          public ::testing::WithParamInterface<ExitRow> {};

// ---- stages ---------------------------------------------------------------------

void ziri_wounded(LateCutsceneExits& t) { t.party_objects({0, 1, 2, 4, 5}); }
void ziri_wounded_again(LateCutsceneExits& t) {
  ziri_wounded(t);
  t.set_flag(0x12);
}

void zyco_wand(LateCutsceneExits& t) { t.party_objects({0, 3, 4, 5, 6}); }
void zuv_defeated(LateCutsceneExits& t) {
  t.party_objects({0, 5, 4, 6});
  t.cart.b(ZuvDefeated_ChunkAnim1, {0x01, 0x02, 0x03, 0xFF});
  t.cart.b(ZuvDefeated_ChunkAnim2, {0x04, 0x05, 0x06, 0xFF});
  t.rec.on(0x06B6F4, "Event_VarkSpaceportAppearing");
}

void air_castle(LateCutsceneExits& t) {
  t.party_objects({0, 1, 2, 9});
  t.rec.on(0x07606C, "Cutscene_InsideSpaceship", "", [] {  // its answer passes through
    D0 = 1;
    flags_move32(D0);
  });
}
// The last scenes: the party of five on the field, the neighbours that
// would need a map or a cartridge of their own as plain recorders.
void last_party(LateCutsceneExits& t) {
  t.party_objects({0, 3, 5, 7, 10});
  A6 = VDP_Control;
  t.rec.on(0x058608, "Pal_IncreaseTone").on(0x058666, "ToneBack");
}
void le_ziru_again(LateCutsceneExits& t) {
  last_party(t);
  t.rec.on(0x06893A, "GetPlaneAOffset");
  // The ship's interior answers "shown"; the scene hands that on unchanged.
  t.rec.on(0x07606C, "Cutscene_InsideSpaceship", "", [] {
    D0 = 1;
    flags_move32(D0);
  });
}
void zuzerez_defeated(LateCutsceneExits& t) {
  t.party_objects({0, 1, 2, 9});
  t.rec.on(0x064C1E, "SpaceView");
}
void dara_zuraz2_defeated(LateCutsceneExits& t) { t.party_objects({0, 1, 2, 9}); }
void devidiva_bishop(LateCutsceneExits& t) {
  t.party_objects({0, 1, 2, 9});
  t.rec.on(0x064C1E, "SpaceView");
  t.rec.on(0x053F14, "MapPalette");
}
void meeting_daro(LateCutsceneExits& t) { t.party_objects({0, 1, 2, 3}); }
void before_cave(LateCutsceneExits& t) {
  last_party(t);
  t.rec.on(0x0662DA, "RecoverStats");
}
void reunion(LateCutsceneExits& t) {
  last_party(t);
  t.rec.on(0x064C1E, "SpaceView").on(0x05F754, "UpdateCharModStats").on(0x05FD2A, "UpdateCharElems");
}
void last_storm(LateCutsceneExits& t) {
  last_party(t);
  t.rec.on(0x055CDA, "colour cycle").on(0x055D78, "plane movement");
}
void vovorev(LateCutsceneExits& t) {
  t.party_objects({0, 1});
  t.rec.on(0x06C040, "Event_IlvaSpaceportAppearing");
}
void dara_zuraz_1_defeated(LateCutsceneExits& t) {
  t.party_objects({0, 5, 7});
  t.cart.b(DaraZuraz_LightShowTbl, {0x00, 0x02, 0x0E, 0x00, 0xFF});
  t.rec.on(0x064C1E, "F_064C1E");
}
void zovo_sick(LateCutsceneExits& t) {
  t.party_objects({0, 3, 5, 7, 8});
  t.rec.on(0x077710, "F_077710");
}
void meeting_dize(LateCutsceneExits& t) { t.party_objects({0, 3, 5, 7}); }
void vuvi_revelation(LateCutsceneExits& t) {
  t.party_objects({0, 3, 5, 7, 9});
  t.rec.on(0x05B1B8, "FadeFromBlack");
}

const ExitRow kRows[] = {
    {"ZiriWounded", F_074B72, ziri_wounded, 1, kNoBattle},
    {"ZiriWoundedAgain", F_074B72, ziri_wounded_again, 1, kNoBattle},
    {"ZycoWand", F_075200, zyco_wand, 1, kNoBattle},
    {"ZuvDefeated", F_075A12, zuv_defeated, 1, kNoBattle},
    {"Vovorev", F_077150, vovorev, 1, kNoBattle},
    {"DaraZuraz1Defeated", F_0771D2, dara_zuraz_1_defeated, 0, kNoBattle},
    {"ZovoSick", F_07734C, zovo_sick, 1, kNoBattle},
    {"MeetingDize", F_077788, meeting_dize, 0, kNoBattle},
    {"VuviRevelation", F_077896, vuvi_revelation, 0, kNoBattle},
    {"FindingAirCastle", F_077A2E, air_castle, 1, kNoBattle},
    {"ZuzerezDefeated", F_077A68, zuzerez_defeated, 1, kNoBattle},
    {"DaraZuraz2Defeated", F_077BDA, dara_zuraz2_defeated, 0, kNoBattle},
    {"DevidivaBishop", F_077DC6, devidiva_bishop, 1, kNoBattle},
    {"MeetingDaro", F_077EAC, meeting_daro, 0, kNoBattle},
    {"SkyPrism", F_077F2E, last_party, 1, 0x12},
    {"LeZiruAgain", F_078346, le_ziru_again, 1, kNoBattle},
    {"BeforeDovavaruCave", F_0784B6, before_cave, 0, kNoBattle},
    {"Dovavaru", F_078584, last_party, 0, kNoBattle},
    {"Reunion", F_078A7C, reunion, 0, kNoBattle},
    {"DareduvuRedivevo", F_078D30, last_storm, 0, 0x1A},
};

TEST_P(LateCutsceneExits, AnswersTheEventRoutine) {
  const ExitRow& row = GetParam();
  row.stage(*this);
  wr8(Field_RequestFlags, 0);
  wr8(Field_BattleRequest, 0xFF);
  run(row.routine, 20000);
  EXPECT_EQ(D0, row.d0);
  EXPECT_EQ(m68k.Z, row.d0 == 0);
  const bool asks = rd8(Field_RequestFlags) & 0x08;
  EXPECT_EQ(asks, row.battle != kNoBattle);
  if (row.battle != kNoBattle) {
    EXPECT_EQ(rd8(Field_BattleRequest), (u8)row.battle);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, LateCutsceneExits, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
