// Dialogue strings by number, the prefix codes at a string's start and the
// message box that shows the rest, on a small bank: the lookups' register
// contract, the flag branches (tested with the real story flags), the
// event request, and what the box opens, waits for and closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/field/control/interaction.h"
#include "tests/game/field/dialogue_kit.h"

namespace {

using Log = std::vector<std::string>;

// Strings 0-8, each ended by 0xFF.
//  0 'z'
//  1 FA 20 00 'k'         flag 0x20 set: stays on the 00
//  2 'x'
//  3 'y'
//  4 FA 21 02 'a'         flag 0x21 set: string 6
//  5 'b'
//  6 FA 22 01 FA 23 01 'c'  flag 0x22 or then 0x23 set: string 7
//  7 'd'
//  8 F6 80 05             cutscene 5
const std::vector<u8> kBank = {'z',  0xFF, 0xFA, 0x20, 0x00, 'k',  0xFF, 'x',  0xFF, 'y',
                               0xFF, 0xFA, 0x21, 0x02, 'a',  0xFF, 'b',  0xFF, 0xFA, 0x22,
                               0x01, 0xFA, 0x23, 0x01, 'c',  0xFF, 'd',  0xFF, 0xF6, 0x80,
                               0x05, 0xFF};
// Where each string starts in kBank.
const u32 kStart[] = {0, 2, 7, 9, 11, 16, 18, 26, 28};

// A user of the prefix rule and the box as Interaction_DisplayDialogue2
// shows a string: the flag branches on the story flags here, the event
// request (a frame and back), else the box and its closing frame.
u32 talk(ORBT_CALLER) {
  return interaction::show_dialogue(SELF, {EventFlags_Test, false, false, DMAPlane_A_VInt});
}
u32 talk_entry() { return talk(0x0587C2); }

class DialogueStrings : public ft::FieldTest {
 protected:
  void SetUp() override {
    ft::FieldTest::SetUp();
    dlg::install();
    for (u32 i = 0; i < kBank.size(); i++) wr8(Dialogue_Bank + i, kBank[i]);
    wr32(MapSection_ChunkList, dlg::kChunkList);
  }
  static void set_flag(u8 f) {
    const u32 at = EventFlags + f / 8;
    wr8(at, rd8(at) | (u8)(0x80 >> (f % 8)));
  }
};

TEST_F(DialogueStrings, GetDialogueByIdCountsOnlyTheLowByte) {
  struct Case {
    u32 d0;
    u32 at;  // offset in the bank
  };
  for (const Case& c : {Case{0x00000000, 0}, Case{0x00000102, 7}, Case{0x5A5A0001, 2},
                        Case{0x0000FF08, 28}}) {
    SCOPED_TRACE(c.d0);
    D0 = c.d0;
    A1 = 0x00123456;
    m68k.N = m68k.V = m68k.C = true;
    m68k.Z = false;
    kit::call_routine(F_059164);
    EXPECT_EQ(A0, Dialogue_Bank + c.at);
    EXPECT_EQ(D0, c.d0 & 0xFFFF0000u) << "the low word ends 0, the high word is kept";
    EXPECT_TRUE(m68k.Z);
    EXPECT_FALSE(m68k.N || m68k.V || m68k.C);
    EXPECT_EQ(A1, 0x00123456u);
  }
}

TEST_F(DialogueStrings, GetOffsetByIdWalksAnyList) {
  // String 1 starts at 0x43, string 2 at 0x45.
  const u32 list = 0xFF2000;
  const u8 bytes[] = {0x41, 0x42, 0xFF, 0x43, 0x44, 0xFF, 0x45, 0x46, 0xFF};
  for (u32 i = 0; i < sizeof bytes; i++) wr8(list + i, bytes[i]);
  for (u32 n : {0u, 1u, 2u}) {
    A0 = list;
    D0 = 0xABCD0300 | n;
    kit::call_routine(F_05917C);
    EXPECT_EQ(A0, list + 3 * n);
    EXPECT_EQ(D0, 0xABCD0000u);
    EXPECT_TRUE(m68k.Z);
  }
}

// The flag branches pick the text the box prints.
TEST_F(DialogueStrings, FlagBranchesChooseTheText) {
  struct Case {
    const char* name;
    u8 string;
    std::vector<u8> flags;
    u32 text_at;  // offset in the bank where the printing starts
  };
  const std::vector<Case> cases = {
      {"flag clear: after the n byte", 4, {}, kStart[4] + 3},
      {"flag set: n strings on, then its own branches", 4, {0x21}, kStart[6] + 6},
      {"to a string whose first branch is taken", 4, {0x21, 0x22}, kStart[7]},
      {"second branch tested after a clear first", 6, {0x23}, kStart[7]},
      {"first branch taken, second not tested", 6, {0x22}, kStart[7]},
      {"n = 0 with the flag set stays on the 0", 1, {0x20}, kStart[1] + 2},
      {"no prefix", 2, {0x21, 0x22}, kStart[2]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (u8 f : c.flags) set_flag(f);
    D0 = c.string;
    kit::call_routine(F_059164);
    kit::FrameStepper s;
    s.budget(20).pad_script(dlg::press_a_after(1));
    s.run(talk_entry);
    ASSERT_GE(dlg::log.size(), 2u);
    char want[40];
    std::snprintf(want, sizeof want, "text %X d3=1 d4=0", Dialogue_Bank + c.text_at);
    EXPECT_EQ(dlg::log[1], want);
    TearDown();
  }
}

TEST_F(DialogueStrings, EventRequestOpensNothing) {
  wr16(GameMode_RoutineIndex, 0x0008);
  D0 = 8;
  kit::call_routine(F_059164);
  kit::FrameStepper s;
  s.budget(5);
  EXPECT_EQ(s.run(talk_entry), 1);
  EXPECT_EQ(rd16(Event_Request), 0x8005);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x000C);
  EXPECT_EQ(rd8(Sound_Queue), 0) << "no talk sound";
  EXPECT_EQ(dlg::log, (Log{"frame A"}));
}

// The box: the message window at double speed, the script typed, frames
// until a button, the panels, the speaker window at once, the message
// window at double speed, the controls routine, the chunks, the caller's
// closing frame.
TEST_F(DialogueStrings, BoxClosesSpeakerWindowBeforeMessageWindow) {
  struct Case {
    bool speaker;
    u8 panels;
    int frames;
    Log tail;
  };
  const std::vector<Case> cases = {
      {true, 1, 5,
       {"panel 1", "frame AB", "close at once", "close fast", "chunks 123456", "frame A"}},
      {false, 0, 4, {"close fast", "chunks 123456", "frame A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speaker ? "with a speaker window" : "message window alone");
    SetUp();
    dlg::leaves_speaker = c.speaker;
    dlg::leaves_panels = c.panels;
    wr16(GameMode_RoutineIndex, 0x0008);
    A0 = Dialogue_Bank + kStart[7];
    A3 = 0x00A3A3A3;
    kit::FrameStepper s;
    s.budget(20).pad_script(dlg::press_a_after(3));
    EXPECT_EQ(s.run(talk_entry), c.frames);
    Log want = {"open 1 fast", "text FF301A d3=1 d4=0", "frame A", "frame", "frame"};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(dlg::log, want);
    EXPECT_EQ(rd8(Sound_Queue), 0xF3);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x0000);
    EXPECT_EQ(rd8(Text_SpeakerOpen), 0);
    EXPECT_EQ(rd8(Window_Count), 0);
    EXPECT_EQ(A3, 0x00A3A3A3u);
    TearDown();
  }
}

}  // namespace
