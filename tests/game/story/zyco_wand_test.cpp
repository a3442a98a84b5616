// The picture story: the walk targets of the members it names (a member
// not in the party takes none of its steps), the two chunks patched on
// map 0x39, the song requested again even when it plays, the fades' pace,
// and the flags and bank it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/story/picture_scene_kit.h"

namespace {

using st::slot;

class ZycoWand : public pk::PictureSceneTest {
 protected:
  std::vector<std::string> targets_at_talk;  // each party slot's target at dialogue 0x2E

  void SetUp() override {
    pk::PictureSceneTest::SetUp();
    wr8(Map_WidthFG, kLayoutStride - 1);  // layouts 32 chunks a row
    wr8(Map_WidthBG, kLayoutStride - 1);
    rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b", [this] {
      for (u32 n = 0; n < 5; n++) {
        char b[16];
        std::snprintf(b, sizeof b, "%X,%X", rd16(slot(n) + FieldObj_TargetX),
                      rd16(slot(n) + FieldObj_TargetY));
        targets_at_talk.push_back(b);
      }
      take_sound();
    }, 1);
  }
};

TEST_F(ZycoWand, MembersNamedTakeTheirSpotsAndAnAbsentOneNone) {
  struct Case {
    const char* name;
    std::vector<u8> party;
    std::vector<std::string> targets;  // slots 0-4 when the party talks
    int turns;                         // facings set before the talk
  };
  // The map load puts every member on (0x230, 0x220); Dada walks and Duro
  // steps on, the others only get their targets.
  const Case cases[] = {
      {"all five", {0, 4, 5, 6, 3}, {"1E0,1E0", "1D0,200", "1F0,1E0", "1E0,200", "1E0,1F0"}, 5},
      {"no Duzo", {0, 4, 5, 6}, {"1E0,1E0", "1D0,200", "1F0,1E0", "1E0,200", "0,0"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    loads.clear();
    targets_at_talk.clear();
    clear_objects();
    for (u32 i = 0; i < Party_Places; i++) {
      wr8(Party_Members + i, i < c.party.size() ? c.party[i] : 0xFF);
      if (i < c.party.size()) object(i, ck::member_type(c.party[i]), (u16)(0x0100 + 0x10 * i), 0x0100);
    }
    run(F_075200, 20000);
    EXPECT_EQ(targets_at_talk, c.targets);
    int turns_before_talk = 0;
    for (const std::string& n : rec.names()) {
      if (n == "Event_GetAndRunDialogue") break;
      turns_before_talk += n == "Event_UpdateObjFacing";
    }
    EXPECT_EQ(turns_before_talk, c.turns);
  }
}

TEST_F(ZycoWand, PatchesMap39AndRequestsItsSongAgain) {
  party_objects({0, 4, 5, 6, 3});
  wr8(Field_MusicID, 0x83);  // the song already plays
  const u32 duzo = CharStats + 3 * CharStats_Size;
  wr16(duzo + CharStat_HP, 1);
  wr16(duzo + CharStat_MaxHP, 0x63);
  const u32 fg = layout_cell(false, 9 * 32, 5 * 32), bg = layout_cell(true, 9 * 32, 6 * 32);
  for (u32 a : {fg - 1, fg, fg + 1, bg - 1, bg, bg + 1}) wr8(a, 0x11);
  run(F_075200, 20000);
  EXPECT_EQ(rd16(duzo + CharStat_HP), 0x63) << "the party is healed";
  EXPECT_EQ(rd8(fg), 0x8F);
  EXPECT_EQ(rd8(bg), 0x90);
  for (u32 a : {fg - 1, fg + 1, bg - 1, bg + 1}) EXPECT_EQ(rd8(a), 0x11);
  // The last song request is 0x83, after the music faded out.
  const auto fade = std::find(sounds.begin(), sounds.end(), 0xFB);
  ASSERT_NE(fade, sounds.end());
  EXPECT_NE(std::find(fade, sounds.end(), 0x83), sounds.end());
  EXPECT_EQ(rd8(Field_MusicID), 0x83);
  EXPECT_EQ(fade_delays, (std::vector<u8>{5, 9, 9, 9}));
  EXPECT_EQ(type_of(12), 0);
  EXPECT_EQ(type_of(24), 0);
  EXPECT_TRUE(flag_set(EventFlags, 0x63));
  EXPECT_TRUE(flag_set(EventFlags, 0x67));
  EXPECT_EQ(rec.regs_of("DialogueTreesToRAM").back(), "d0=001E2680");
  EXPECT_EQ(x_of(0), 0x110);
  EXPECT_EQ(y_of(0), 0xE0);
}

}  // namespace
