// The effect message window (input routines 39 and 40) run frame by frame
// through RunBattleRoutines2: which code of which slot is shown first, the
// window's opening, its hold, the later codes one a frame, the close that
// puts the saved rows back, and the hand-back through Battle_InputRoutine
// and the handshake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle/input_kit.h"

namespace {

using bkit::Stats;
using ikit::cell;

constexpr u16 kSentinel = 0x7777;

u16 ch(char c) { return (u16)(0xE680 + c); }

class EffectMessages : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    // Code c's text; "" is an empty text, a leading '@' the name mark.
    const char* texts[] = {"A", "", "C", "D", "E", "F", "G", "", "@HI", "J", "K", "L", "M", "N"};
    u32 at = Battle_EffectMessages;
    for (const char* t : texts) {
      for (const char* p = t; *p; p++) cart.b(at++, {(u8)(*p == '@' ? 0xF2 : *p)});
      cart.b(at++, {0xFF});
    }
    ikit::mark_plane_and_save(kSentinel);
    bkit::party_fighter(1, 0);
    bkit::party_fighter(2, 1);
    Stats::character(0).name("ZIB");
    bkit::enemy_fighter(6);
    bkit::enemy_fighter(7);
    Stats::enemy(0).name("OX");
    wr16(Battle_MessageTime, 4);
    wr8(Battle_Handshake, 0xFF);
    wr16(Battle_InputRoutine, Input_EffectMessages);
  }
  static void codes(u32 slot, u16 word) { wr16(Battle_EffectTargets + 2 * (slot - 1), word); }
  void frame(u8 pad = 0) {
    wr8(Joypad_Pressed, pad);
    kit::call_routine(F_000AE2);
  }
  // The first text cell of the window on plane A (row 18, 12 in a vehicle).
  static u16 shown(u32 row = 19) { return cell(PlaneABuf, 12, row); }
  // The first text cell of the packed window image.
  static u16 composed() { return rd16(Battle_MainWindowImage + 2 * (18 + 1)); }
  // Frames until the messages are over (routine 0), at most `limit`.
  int frames_to_end(int limit = 80) {
    for (int n = 1; n <= limit; n++) {
      frame();
      if (rd16(Battle_InputRoutine) == 0) return n;
    }
    return -1;
  }
};

TEST_F(EffectMessages, FirstMessageHoldsThenAPartySlotsOtherCodeCloses) {
  codes(1, 0x0005);
  codes(2, 0x0300);
  for (int n = 1; n <= 8; n++) {
    frame();
    EXPECT_EQ(rd16(Battle_InputRoutine), 0x8000 | 39) << n;
    EXPECT_EQ(rd16(Battle_WindowSize), 2 * n) << n;
  }
  EXPECT_EQ(rd16(Battle_MsgIndex), 1);
  frame();  // 9: the window whole with slot 1's code 5
  EXPECT_EQ(rd16(Battle_InputRoutine), 40);
  EXPECT_EQ(shown(), ch('E'));
  EXPECT_EQ(cell(PlaneABuf, 11, 18), 0xE6E9) << "the frame's corner";
  for (int n = 10; n <= 13; n++) {
    frame();
    EXPECT_EQ(rd16(Battle_InputRoutine), 40) << n;
    EXPECT_EQ(shown(), ch('E')) << n;
  }
  frame();  // 14: index 2 is slot 2's code 3, which ends the messages
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x8000 | 40);
  EXPECT_EQ(rd16(Battle_MsgIndex), 2);
  EXPECT_EQ(rd16(Battle_WindowSize), 16);
  EXPECT_EQ(rd8(Battle_Handshake), 0xFF);
  EXPECT_EQ(frames_to_end(), 8);
  EXPECT_EQ(rd8(Battle_Handshake), 0);
  for (u32 r = 18; r <= 20; r++)
    for (u32 c = 0; c < 40; c++) ASSERT_EQ(cell(PlaneABuf, c, r), (u16)(r << 8 | c)) << r << c;
  EXPECT_EQ(cell(PlaneABuf, 40, 18), 0) << "cleared past the saved columns";
  EXPECT_EQ(cell(PlaneABuf, 63, 19), 0);
  EXPECT_EQ(cell(PlaneABuf, 40, 20), kSentinel);
}

TEST_F(EffectMessages, AButtonCutsTheHold) {
  codes(1, 0x0005);
  for (int n = 1; n <= 9; n++) frame();
  frame(ktest::kC);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x8000 | 40) << "the close begins at once";
}

TEST_F(EffectMessages, EnemyCodesFollowOneAFrame) {
  wr16(Battle_MessageTime, 2);
  codes(6, 0x0301);
  codes(7, 0x0500);
  for (int n = 1; n <= 9; n++) frame();
  EXPECT_EQ(shown(), ch('C'));
  frame();
  frame();
  EXPECT_EQ(shown(), ch('C'));
  frame();  // 12
  EXPECT_EQ(shown(), ch('A'));
  EXPECT_EQ(rd16(Battle_MsgIndex), 11);
  frame();  // 13
  EXPECT_EQ(shown(), ch('E'));
  EXPECT_EQ(rd16(Battle_MsgIndex), 12);
  frame();  // 14: nothing after index 12, the close
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x8000 | 40);
  EXPECT_EQ(rd16(Battle_MsgIndex), 17);
}

TEST_F(EffectMessages, TheOpenerTakesTheFirstCodeWithAMessage) {
  struct Case {
    const char* what;
    std::vector<std::pair<u32, u16>> words;
    u8 down_char;  // 0xFF none
    u16 index;
    u16 text;
  } cases[] = {
      {"the first byte", {{1, 0x0500}}, 0xFF, 0, ch('E')},
      {"the second byte when the first is 0", {{2, 0x0004}}, 0xFF, 3, ch('D')},
      {"an empty text passes to the next slot", {{1, 0x0200}, {2, 0x0004}}, 0xFF, 3, ch('D')},
      {"code 7 of an enemy has none", {{6, 0x0700}, {7, 0x0300}}, 0xFF, 12, ch('C')},
      {"code 14 of an enemy has none", {{6, 0x0E00}, {7, 0x0A00}}, 0xFF, 12, ch('J')},
      {"code 7 of a member", {{1, 0x0700}}, 0xFF, 0, ch('G')},
      {"a member that is down is passed", {{1, 0x0500}, {6, 0x0300}}, 0, 10, ch('C')},
      {"an empty fighter slot is passed", {{3, 0x0500}, {6, 0x0400}}, 0xFF, 10, ch('D')},
  };
  for (const Case& c : cases) {
    for (u32 s = 1; s <= 9; s++) codes(s, 0);
    for (auto [slot, word] : c.words) codes(slot, word);
    Stats::character(0).status(c.down_char == 0 ? Status_Down : 0);
    wr16(Battle_InputRoutine, Input_EffectMessages);
    frame();
    EXPECT_EQ(rd16(Battle_InputRoutine), 0x8000 | 39) << c.what;
    EXPECT_EQ(rd16(Battle_MsgIndex), c.index) << c.what;
    EXPECT_EQ(composed(), c.text) << c.what;
  }
}

TEST_F(EffectMessages, NoMessageEndsInTheFirstFrame) {
  codes(1, 0x0200);       // an empty text
  codes(6, 0x0700);       // a members-only code on an enemy
  codes(2, 0x0500);       // a member that is down
  Stats::character(1).status(Status_Down2);
  frame();
  EXPECT_EQ(rd16(Battle_InputRoutine), 0);
  EXPECT_EQ(rd8(Battle_Handshake), 0);
  EXPECT_EQ(shown(), kSentinel) << "no window";
}

TEST_F(EffectMessages, NameMarkWritesTheNameFirst) {
  codes(1, 0x0900);
  frame();
  std::vector<u16> want = {ch('Z'), ch('I'), ch('B'), ch('H'), ch('I'), 0xE680};
  for (u32 i = 0; i < want.size(); i++)
    EXPECT_EQ(rd16(Battle_MainWindowImage + 2 * (18 + 1 + i)), want[i]) << i;
}

TEST_F(EffectMessages, InAVehicleTheWindowStandsAtRow12) {
  wr16(Vehicle_Mode, 1);
  codes(6, 0x0500);
  for (int n = 1; n <= 9; n++) frame();
  EXPECT_EQ(shown(13), ch('E'));
  EXPECT_EQ(shown(19), kSentinel);
  EXPECT_GT(frames_to_end(), 0);
  for (u32 r = 12; r <= 14; r++)
    for (u32 c = 0; c < 40; c++) ASSERT_EQ(cell(PlaneABuf, c, r), (u16)(r << 8 | c)) << r << c;
  EXPECT_EQ(cell(PlaneABuf, 40, 13), 0);
  EXPECT_EQ(cell(PlaneABuf, 12, 19), kSentinel);
}

}  // namespace
