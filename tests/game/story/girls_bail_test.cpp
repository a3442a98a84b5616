// The bail's payment through the event dispatcher: the money test handed
// to the text as a story flag, and the 50,000 taken only when the answer
// was yes and the text stopped on its paying branch.
#include <gtest/gtest.h>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kPaying = 0x072C7A;
constexpr u8 kCanPay = 0x7F, kPaid = 0x7C;
constexpr u16 kStopWord = 0x3140;           // where the text stopped
constexpr u32 kMarkByte = 0xFF0000 + kStopWord - 2;

class GirlsBail : public st::StoryTest {
 protected:
  // The dialogue runner's result: the answer and the byte before the stop.
  u8 answer = 0, mark = 0x3A;
  bool can_pay_seen = false;  // flag 0x7F as the text read it

  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    object(0, 0x8008, 0x0100, 0x0100);
    wr16(slot(0) + FieldObj_AnimOffset, 0x04);
    object(12, 0x8194, 0x0100, 0x00E0);
    rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b", [this] {
      can_pay_seen = flag_set(EventFlags, kCanPay);
      wr8(Text_YesNoResult, answer);
      wr16(Text_Resume_Ptr, kStopWord);
      wr8(kMarkByte, mark);
    });
  }
};

TEST_F(GirlsBail, PaysOnlyOnTheYesBranch) {
  struct Case {
    const char* name;
    u32 money;
    bool can_pay_before;  // flag 0x7F left from an earlier talk
    bool paid_before;     // flag 0x7C
    u8 answer, mark;
    u32 money_after;
    bool can_pay, paid;
  };
  const Case cases[] = {
      {"exactly the bail", 50000, false, false, 0, 0x3A, 0, true, true},
      {"more than the bail", 51234, false, false, 0, 0x3A, 1234, true, true},
      {"too little: the text refuses", 49999, true, false, 0, 0x20, 49999, false, false},
      {"the answer no", 90000, false, false, 1, 0x3A, 90000, true, false},
      {"yes, stopped elsewhere", 90000, false, false, 0, 0x3B, 90000, true, false},
      {"paid before: paid again", 100000, true, true, 0, 0x3A, 50000, true, true},
      {"the branch taken without the money: no second compare", 10000, false, false, 0, 0x3A,
       10000u - 50000u, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    if (c.can_pay_before) wr8(EventFlags + kCanPay / 8, rd8(EventFlags + kCanPay / 8) | 0x01);
    if (c.paid_before) wr8(EventFlags + kPaid / 8, rd8(EventFlags + kPaid / 8) | 0x08);
    wr32(Party_Money, c.money);
    answer = c.answer;
    mark = c.mark;

    run_event(0x31, kPaying);

    EXPECT_EQ(rd32(Party_Money), c.money_after);
    EXPECT_EQ(can_pay_seen, c.can_pay) << "the money test as the text reads it";
    EXPECT_EQ(flag_set(EventFlags, kCanPay), c.can_pay);
    EXPECT_EQ(flag_set(EventFlags, kPaid), c.paid);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=51"});
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"),
              std::vector<std::string>{"a4=FFC300 d0=0000"})
        << "the bail taker turns to the leader";
  }
}

// The release scene starts its song without making it the field's song,
// and the person who turns to face down is the one of the new map: the
// turn comes after the map load.
TEST_F(GirlsBail, ReleaseKeepsTheFieldSongAndTurnsTheNewMapsPerson) {
  rec.frame_wait(0x04223E, "PalFadeOut_ClrSpriteTbl", take_sound)
      .frame_wait(0x0421D4, "Pal_FadeIn", take_sound);
  for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
  wr8(Field_MusicID, 0x85);

  run_event(0x31, 0x072CDC);

  EXPECT_EQ(sounds, std::vector<u8>{0x9E});
  EXPECT_EQ(rd8(Field_MusicID), 0x85) << "the field's song record is kept";
  EXPECT_TRUE(flag_set(EventFlags, 0x7D));
  EXPECT_EQ(rec.names_of({"RefreshMap", "Event_UpdateObjFacing", "Pal_FadeIn"}),
            (std::vector<std::string>{"RefreshMap", "Event_UpdateObjFacing", "Pal_FadeIn"}));
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"),
            std::vector<std::string>{"a4=FFC300 d0=0000"});
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"),
            (std::vector<std::string>{"d0=61", "d0=0A"}))
      << "the last text from the new map's bank";
}

}  // namespace
