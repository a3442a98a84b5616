// The state command's choice window: the statistics brought up to date for
// the party before it draws, and where each choice and button leads for
// each party size.
#include "game/battle/memory_map.h"
#include "tests/game/field/menu_fixture.h"

namespace {

using mf::st;
using Lines = std::vector<std::string>;

constexpr u32 kWinState = 0x05CBB6;
constexpr u16 kStateWindow = 0x75;
constexpr u8 kCol = 20, kRow = 6;
constexpr u8 kSword = 0x21;

class StateOptionsTest : public mf::MenuTest {
 protected:
  void SetUp() override {
    mf::MenuTest::SetUp();
    record(kStateWindow, kCol, kRow, kWinState);
    cart.b(StateOptions_Script, {0xB4, 0xFF});
    // A sword: strength + 5.
    cart.b(ItemData + ItemData_Size * (kSword - 1) + 0x0B, {5});
  }
  void state_open() {
    menu_open();
    st.open.push_back(kStateWindow);
    wr8(Window_Count, 4);
    wr16(Window_Top, kStateWindow);
    wr16(Window_Previous, 0);
  }
  // Members `ids`, each with strength base 10 and the sword in slot 1.
  void armed_party(std::vector<mf::Member> ids) {
    mf::party(ids);
    for (u32 id = 0; id < 11; id++) {
      const u32 rec = CharStats + CharStats_Size * id;
      wr8(rec + 0x18, 10);
      wr8(rec + 0x19, 0);
      wr8(rec + 0x4C, kSword);
    }
  }
};

TEST_F(StateOptionsTest, SetUpRecomputesEveryMemberThenDrawsOnTheKeptChoice) {
  armed_party({{4}, {2}});
  wr8(Party_Members + 3, 7);  // past the end of the party: not read
  state_open();
  wr8(Window_SetUp, 0);
  wr8(Window_Choice2, 1);
  update();
  EXPECT_EQ(rd8(CharStats + 4 * CharStats_Size + 0x19), 15);
  EXPECT_EQ(rd8(CharStats + 2 * CharStats_Size + 0x19), 15);
  EXPECT_EQ(rd8(CharStats + 7 * CharStats_Size + 0x19), 0);
  EXPECT_EQ(rd8(CharStats + 0 * CharStats_Size + 0x19), 0);
  EXPECT_EQ(st.log, Lines({mf::fmt("text %06X @%u,%u C000 p0 d1 B4", StateOptions_Script,
                                   kCol + 1, kRow + 1),
                           "cursor 98,B0 on 1"}));
}

TEST_F(StateOptionsTest, ChoicesOpenTheWindowSizedForTheParty) {
  struct Case {
    u32 size;
    u8 choice;
    Lines log;
    u16 top;
  };
  const Case cases[] = {
      {5, 0, {"create C5 m0"}, 0xC5},
      {2, 0, {"create C8 m0"}, 0xC8},
      {1, 0, {}, 0xC5},  // no list: the status step runs for the only member
      {5, 1, {"create D2 m0"}, 0xD2},
      {2, 1, {"create D5 m0"}, 0xD5},
      {1, 1, {"create DA m2"}, 0xDA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " members, choice " << (int)c.choice);
    std::vector<mf::Member> members;
    for (u8 i = 0; i < c.size; i++) members.push_back({i});
    mf::party(members);
    state_open();
    wr8(Window_SetUp, 1);
    wr8(Window_DrawMode, 0);
    wr8(Window_Choice2, c.choice);
    wr8(Joypad_Pressed, 0x40);
    st.log.clear();
    update();
    Lines want = {"mark", "sprites, cursor type 0"};
    want.insert(want.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(st.log, want);
    EXPECT_EQ(rd16(Window_Top), c.top);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    EXPECT_EQ(rd8(Sound_Queue), 0xF3);
  }
}

TEST_F(StateOptionsTest, ButtonsTakeStartThenConfirmThenBack) {
  struct Case {
    u8 pad;
    Lines log;
    u16 top;
    u8 choice;
  };
  const Case cases[] = {
      {0x80 | 0x40, {"sprites, cursor type 0", "destroy 75 m2", "destroy 1 m2", "destroy 5 m2",
                     "destroy 0 m2"}, 0, 0},
      {0x40 | 0x10, {"mark", "sprites, cursor type 0", "create C8 m0"}, 0xC8, 0},
      {0x20, {"mark", "sprites, cursor type 0", "create C8 m0"}, 0xC8, 0},
      {0x10, {"sprites, cursor type 0", "destroy 75 m0"}, 0, 0},
      {0x02, {}, kStateWindow, 1},  // Down only moves the cursor
  };
  mf::party({{0}, {1}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad);
    state_open();
    wr8(Window_SetUp, 1);
    wr8(Window_DrawMode, 0);
    wr8(Window_Choice2, 0);
    wr8(Joypad_Pressed, c.pad);
    st.log.clear();
    update();
    EXPECT_EQ(st.log, c.log);
    EXPECT_EQ(rd16(Window_Top), c.top);
    EXPECT_EQ(rd8(Window_Choice2), c.choice);
  }
}

}  // namespace
