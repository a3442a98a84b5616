// The three cutscenes of the plain shape through the dispatcher: the answer
// each gives (the map reloaded by the game mode or already shown), the
// conversation in the cutscene layout, the songs, the flag, the money
// added with carry and no cap, and the map each loads.
#include <gtest/gtest.h>

#include "tests/game/story/cutscene_kit.h"

namespace {

using ck::MapLoad;

class ShortCutscenes : public ck::CutsceneTest {};

TEST_F(ShortCutscenes, ExitAnswersMoneyAndMaps) {
  struct Case {
    const char* name;
    u32 routine;
    u8 music_before;
    u32 money_before, money_after;
    bool reload;           // answered D0 = 0 with Z set
    u8 dialogue, flag, music_after;
    std::vector<u8> sounds;
    std::vector<std::string> banks;
    std::vector<MapLoad> loads;
  };
  const MapLoad dovet{0x0024002B, {0, 0, 0x3C, 0x14}, false, "0001FFFFFF"};
  const MapLoad dora{0x0024FFFF, {4, 4, 0x3C, 0x20}, false, "0001FFFFFF"};
  const Case cases[] = {
      {"principal", 0x073EE0, 0x91, 1234, 1234, true, 0x17, 0x09, 0x00, {0xFB, 0x9F, 0xFB}, {}, {}},
      {"Dovet", 0x073F22, 0x91, 0x000000FF, 0x000002F3, false, 0x66, 0x10, 0x97,
       {0xAB, 0xFB, 0x97}, {}, {dovet}},
      {"Dovet past the cap", 0x073F22, 0x91, 9999999, 10000499, false, 0x66, 0x10, 0x97,
       {0xAB, 0xFB, 0x97}, {}, {dovet}},
      {"Dovet carrying over", 0x073F22, 0x91, 0xFFFFFF00u, 0x000000F4, false, 0x66, 0x10, 0x97,
       {0xAB, 0xFB, 0x97}, {}, {dovet}},
      {"Dora, another song", 0x074556, 0x91, 0x000000FF, 0x000004E7, true, 0x69, 0x37, 0x84,
       {0x84}, {"d0=001E0BA0"}, {dora}},
      {"Dora, her song playing", 0x074556, 0x84, 9999999, 10000999, true, 0x69, 0x37, 0x84, {},
       {"d0=001E0BA0"}, {dora}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    loads.clear();
    sounds.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    party({0, 1});
    wr8(Field_MusicID, c.music_before);
    wr32(Party_Money, c.money_before);
    wr32(Field_MapNumber, 0x002B0011);
    wr8(Map_LoadOptions, 0);
    std::vector<u8> layout_at_dialogue;
    rec.on(st::at::Event_GetAndRunDialogue5, "Event_GetAndRunDialogue5", "d0.b",
           [&] {
             layout_at_dialogue.push_back(rd8(Text_CutsceneMode));
             take_sound();
           },
           1);
    const M68kState regs = m68k;
    run_cutscene(3, c.routine);
    EXPECT_EQ(answered_reload(), c.reload);
    EXPECT_EQ((rd8(Map_LoadOptions) >> MapLoad_KeepAfterEvent) & 1, c.reload ? 1 : 0);
    char want[8];
    std::snprintf(want, sizeof want, "d0=%02X", c.dialogue);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue5"), std::vector<std::string>{want});
    EXPECT_EQ(layout_at_dialogue, std::vector<u8>{1});
    EXPECT_EQ(rd32(Party_Money), c.money_after);
    EXPECT_TRUE(flag_set(EventFlags, c.flag));
    u32 set = 0;
    for (u32 i = 0; i < 32; i++) set += __builtin_popcount(rd8(EventFlags + i));
    EXPECT_EQ(set, 1u);
    EXPECT_EQ(rd8(Field_MusicID), c.music_after);
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), c.banks);
    EXPECT_EQ(loads, c.loads);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Controls);
    kit::expect_regs_kept(regs, "d0");  // D0 carries the request into the dispatcher
  }
}

// Dovet's load writes no load option of its own: a bit left set by a
// previous load reaches RefreshMap as it is.
TEST_F(ShortCutscenes, DovetLeavesTheLoadOptionsAlone) {
  party({0, 1});
  wr8(Map_LoadOptions, 0x08);
  run_cutscene(5, 0x073F22);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_TRUE(loads[0].keep);
}

}  // namespace
