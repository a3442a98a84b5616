// The Rarid clinic answers only a leader standing exactly on one of its
// spots, the first matching spot naming who turns and speaks; the strip
// club's show leaves its performers and props as the club's new objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kSpotTable = 0x073420;

class Clinic : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    // Spots 1 and 2 share a place: the first one answers.
    const struct {
      u16 x, y;
      u32 person;
    } spots[4] = {{0x0100, 0x0120, 0xFFFFC500},
                  {0x0140, 0x0120, 0xFFFFC540},
                  {0x0140, 0x0120, 0xFFFFC580},
                  {0x0180, 0x0160, 0xFFFFC5C0}};
    for (u32 i = 0; i < 4; i++) {
      cart.w(kSpotTable + 8 * i, spots[i].x).w(kSpotTable + 8 * i + 2, spots[i].y);
      cart.l(kSpotTable + 8 * i + 4, spots[i].person);
    }
    wr16(slot(0) + FieldObj_AnimOffset, 0x04);  // the leader faces down
  }
};

TEST_F(Clinic, FirstSpotUnderTheLeaderNamesWhoAnswers) {
  struct Case {
    const char* name;
    u16 x, y;
    bool flag_9e;
    std::vector<std::string> faced, texts;
  };
  const Case cases[] = {
      {"first spot", 0x0100, 0x0120, false, {"a4=FFC500 d0=0000"}, {"d0=3C"}},
      {"shared spot: the first of the two", 0x0140, 0x0120, false, {"a4=FFC540 d0=0000"},
       {"d0=3C"}},
      {"last spot, flag 0x9E set", 0x0180, 0x0160, true, {"a4=FFC5C0 d0=0000"}, {"d0=3D"}},
      {"X of one spot, Y of another", 0x0100, 0x0160, false, {}, {}},
      {"a pixel off", 0x0101, 0x0120, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    put_leader(c.x, c.y);
    wr8(EventFlags + 0x9E / 8, c.flag_9e ? 0x80 >> (0x9E % 8) : 0);
    run(F_0733CC);
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), c.faced);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), c.texts);
    EXPECT_EQ(rec.frames(), 0) << "nothing else happens";
  }
}

class StripClub : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    for (u32 i = 0; i < 32; i++) wr8(TempEveFlags + i, 0);
    object(0, 0x8004, 0x0300, 0x0280);
    object(12, 0x8100, 0x0180, 0x0180);  // the club's own objects
    object(16, 0x8120, 0x01A0, 0x0180);
  }
};

TEST_F(StripClub, ShowLeavesTheClubsNewObjects) {
  wr8(Field_MusicID, 0x91);
  run(F_073440);
  struct Want {
    u32 n;
    u16 type, x, y;
  };
  const Want want[] = {
      {12, 0x034C, 0x0180, 0x0180}, {13, 0x035C, 0x0220, 0x0210}, {14, 0x0360, 0x0150, 0x0190},
      {15, 0x0364, 0x0170, 0x0190}, {16, 0x0000, 0x01A0, 0x0180}, {17, 0x0000, 0x0210, 0x0210},
      {18, 0x0000, 0x01F0, 0x01F0}, {19, 0x0348, 0x0230, 0x01F0},
  };
  for (const Want& w : want) {
    SCOPED_TRACE(w.n);
    EXPECT_EQ(type_of(w.n), w.type);
    EXPECT_EQ(x_of(w.n), w.x);
    EXPECT_EQ(y_of(w.n), w.y);
  }
  for (u32 n : {13u, 14u, 15u}) EXPECT_EQ(rd16(slot(n) + FieldObj_AnimOffset), 0x0010) << n;
  EXPECT_EQ(rd16(slot(14) + FieldObj_TargetX), 0x0200);
  EXPECT_EQ(rd16(slot(14) + FieldObj_TargetY), 0x01F0);
  EXPECT_EQ(rd16(slot(15) + FieldObj_TargetX), 0x0240);
  EXPECT_EQ(rd16(slot(15) + FieldObj_TargetY), 0x01F0);
  EXPECT_EQ(rec.regs_of("Event_MoveObjectStatic"),
            std::vector<std::string>{"a4=FFC340 d0=0220 d1=0210"});
  EXPECT_EQ(rec.regs_of("Event_MoveCamera"),
            (std::vector<std::string>{"d0=0220 d1=01C0 d2=0001", "d0=0300 d1=0280 d2=0001"}));
  EXPECT_EQ(rec.regs_of("LoadVRAMAddressFromTileNumber"), std::vector<std::string>{"d0=0372"});
  EXPECT_EQ(rec.regs_of("NemDecomp"), std::vector<std::string>{"a0=14A1CC"});
  EXPECT_TRUE(flag_set(TempEveFlags, 0x1B));
}

// The show's song is asked for only when it is not already the field's.
TEST_F(StripClub, SongRequestedOnlyWhenNotPlaying) {
  struct Case {
    u8 music;
    std::vector<u8> sounds;
  };
  const Case cases[] = {{0x91, {0xFB, 0xB0}}, {0xB0, {0xFB}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.music);
    sounds.clear();
    wr8(Field_MusicID, c.music);
    run(F_073440);
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(rd8(Field_MusicID), 0xB0);
  }
}

// Leaving the club forgets the show, and only that.
TEST_F(StripClub, LeavingClearsOnlyTheShowsFlag) {
  run(F_073440);
  wr8(TempEveFlags + 3, rd8(TempEveFlags + 3) | 0x20);  // flag 0x1A, a neighbour
  run(F_0735EE);
  EXPECT_FALSE(flag_set(TempEveFlags, 0x1B));
  EXPECT_TRUE(flag_set(TempEveFlags, 0x1A));
}

}  // namespace
