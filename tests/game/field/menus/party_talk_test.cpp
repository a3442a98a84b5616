// The talk command: the label, the passage chosen from the flag table and
// the map, the bank it comes from, and the close that brings the map's
// strings back.
#include "tests/game/field/menu_fixture.h"

namespace {

using mf::st;
using Lines = std::vector<std::string>;

constexpr u32 kWinLabel = 0x05DE5C, kWinDialogue = 0x05DEB0;
constexpr u16 kLabelWindow = 0x50, kMessageWindow = 0xDC;
constexpr u8 kLabelCol = 3, kLabelRow = 18;
constexpr u32 kBankLoader = 0x053F00, kRunText = 0x06A090;
// Where the map header's dialogue pointer leads, and the map's own block.
constexpr u32 kMapDialoguePtr = 0x130100, kMapBlock = 0x1A0000;
constexpr u8 kLowTag = 0x4C, kHighTag = 0x48, kMapTag = 0x4D;

class PartyTalkTest : public mf::MenuTest {
 protected:
  void SetUp() override {
    mf::MenuTest::SetUp();
    record(kLabelWindow, kLabelCol, kLabelRow, kWinLabel);
    record(kMessageWindow, 2, 20, kWinDialogue);
    // The flag table: records {flag, entry}, the first with its flag set
    // chooses; 0xFFFF ends it.
    cart.b(Talk_FlagTable, {0x10, 3, 0x20, 0, 0x30, 25, 0x31, 26, 0x40, 30, 0xFF, 0xFF});
    cart.b(Talk_LabelText, {0xBA, 0xFF}).b(Talk_LabelTextSolo, {0xC0, 0xFF});
    cart.l(kMapDialoguePtr, kMapBlock);
    wr32(MapSection_Dialogue, kMapDialoguePtr);
    // The bank loader fills the bank with passages {tag, n} ended by 0xFF.
    m68k_set_double(kBankLoader, [] {
      const u8 tag = D0 == Talk_BankLow ? kLowTag : D0 == Talk_BankHigh ? kHighTag : kMapTag;
      for (u32 n = 0; n < 64; n++) kit::ram_bytes(Dialogue_Bank + 3 * n, {tag, (u8)n, 0xFF});
      return mf::note(mf::fmt("bank %06X", D0));
    });
    m68k_set_double(kRunText, [] { return mf::note("run text " + mf::bytes_at(A0)); });
  }
  void flags(std::initializer_list<u8> set) {
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    for (u8 f : set) wr8(EventFlags + f / 8, (u8)(rd8(EventFlags + f / 8) | 0x80 >> (f % 8)));
  }
  // The message window open alone over the field, current, first call.
  void dialogue_open() {
    st.open = {kMessageWindow};
    wr8(Window_Count, 1);
    wr16(Window_Top, kMessageWindow);
    wr8(Window_SetUp, 0);
  }
};

TEST_F(PartyTalkTest, LabelFitsThePartyAndOpensTheMessageWindow) {
  for (bool alone : {false, true}) {
    SCOPED_TRACE(alone);
    st.log.clear();
    if (alone)
      mf::party({{0}});
    else
      mf::party({{0}, {1}});
    st.open = {kLabelWindow};
    wr8(Window_Count, 1);
    wr16(Window_Top, kLabelWindow);
    wr8(Window_SetUp, 1);
    wr8(Window_DrawMode, 0);
    update();
    EXPECT_EQ(st.log, Lines({mf::fmt("text %06X @%u,%u C000 p0 d1 ",
                                     alone ? Talk_LabelTextSolo : Talk_LabelText, kLabelCol + 1,
                                     kLabelRow + 1) +
                                 (alone ? "C0" : "BA"),
                             "create DC m2"}));
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
  }
}

TEST_F(PartyTalkTest, PassageChosenByFlagsAndMap) {
  struct Case {
    const char* what;
    std::vector<u8> flags;
    u16 map;
    u32 bank;
    u8 tag, passage;
  };
  const Case cases[] = {
      {"no flag set", {}, 0x10, Talk_BankLow, kLowTag, 0},
      {"earliest record decides", {0x30, 0x10}, 0x10, Talk_BankLow, kLowTag, 3},
      {"an entry 0 stops the search", {0x20, 0x30}, 0x10, Talk_BankLow, kLowTag, 0},
      {"last entry of the first bank", {0x30}, 0x10, Talk_BankLow, kLowTag, 25},
      {"first entry of the second bank", {0x31}, 0x10, Talk_BankHigh, kHighTag, 26},
      {"second bank counted from its start", {0x40}, 0x10, Talk_BankHigh, kHighTag, 30},
      {"the map's override", {0x10}, kTalk_OverrideMap, Talk_BankHigh, kHighTag, 0x32},
      {"override gone with its flag", {0x10, kTalk_OverrideFlag}, kTalk_OverrideMap,
       Talk_BankLow, kLowTag, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st.log.clear();
    flags({});
    for (u8 f : c.flags) wr8(EventFlags + f / 8, (u8)(rd8(EventFlags + f / 8) | 0x80 >> (f % 8)));
    wr16(Field_MapNumber, c.map);
    dialogue_open();
    wr8(Joypad_Pressed, 0);
    update();
    EXPECT_EQ(st.log, Lines({mf::fmt("bank %06X", c.bank),
                             mf::fmt("run text %02X%02X", c.tag, c.passage)}));
    EXPECT_EQ(rd16(Window_Top), kMessageWindow);
  }
}

TEST_F(PartyTalkTest, AnyOfBCAOrStartClosesAndBringsTheMapStringsBack) {
  struct Case {
    u8 pad;
    bool closes;
  };
  const Case cases[] = {{0x01, false}, {0x02, false}, {0x04, false}, {0x08, false},
                        {0x10, true},  {0x20, true},  {0x40, true},  {0x80, true}};
  flags({});
  wr16(Field_MapNumber, 0x10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad);
    dialogue_open();
    wr8(Joypad_Pressed, 0);
    update();  // the set-up, no button yet
    st.log.clear();
    wr8(Text_SpeakerOpen, 0x5A);
    wr8(Joypad_Pressed, c.pad);
    update();
    if (c.closes) {
      EXPECT_EQ(st.log, Lines({"destroy DC m2", mf::fmt("bank %06X", kMapBlock)}));
      EXPECT_EQ(rd8(Text_SpeakerOpen), 0);
      EXPECT_EQ(rd8(Window_Count), 0);
    } else {
      EXPECT_TRUE(st.log.empty());
      EXPECT_EQ(rd8(Text_SpeakerOpen), 0x5A);
    }
  }
}

TEST_F(PartyTalkTest, PressLeftOverAfterTheTextClosesAtOnce) {
  flags({0x10});
  wr16(Field_MapNumber, 0x10);
  dialogue_open();
  wr8(Joypad_Pressed, 0x40);
  update();
  EXPECT_EQ(st.log, Lines({mf::fmt("bank %06X", Talk_BankLow), "run text 4C03", "destroy DC m2",
                           mf::fmt("bank %06X", kMapBlock)}));
}

}  // namespace
