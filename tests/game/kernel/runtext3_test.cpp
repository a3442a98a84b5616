// The timed cutscene text window: a character a frame, pages held nine
// frames per character and cleared without a button, line and page breaks,
// waits, stops with the character count carried over, text actions, the
// speaker window with its own closer, and a character for a third line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/kernel/text_page.h"
#include "tests/game/kernel/window_fixture.h"

namespace {

using namespace wf;

class RunText3 : public MessageWindow {
 protected:
  // Runs a script as the callers do, with D4 = 0. Returns the frames.
  int text(const std::vector<u8>& script, std::function<void(int)> at_frame = nullptr) {
    return print_text(F_06AD00, script, 0, nullptr, at_frame);
  }
};

// Characters 'a', 'b', ... as script bytes.
std::vector<u8> letters(u32 n) {
  std::vector<u8> v;
  for (u32 i = 0; i < n; i++) v.push_back((u8)('a' + i % 26));
  return v;
}

TEST_F(RunText3, PagesAreHeldByTheirLength) {
  const std::string full = "abcdefghijklmnopqrstuvwxyzabcdef|ghijklmnopqrstuvwxyzabcdefghijkl";
  struct Case {
    const char* what;
    std::vector<u8> script;
    int frames;
    std::string page;
  } cases[] = {
      {"two characters", bytes("AB") + std::vector<u8>{0xFF}, 2 + 19, "AB|"},
      {"F7 holds too", bytes("A") + std::vector<u8>{0xF7}, 1 + 10, "A|"},
      {"a full page ends at once", letters(64) + std::vector<u8>{0xFF}, 63 + 577, full},
      {"then a new page", letters(64) + bytes("X") + std::vector<u8>{0xFF},
       63 + 577 + 1 + 10, "X|"},
      {"one break for FD after a full page", letters(64) + std::vector<u8>{0xFD, 'X', 0xFF},
       63 + 577 + 1 + 10, "X|"},
      {"FD FD is one break", bytes("AB") + std::vector<u8>{0xFD, 0xFD, 'C', 0xFF},
       2 + 19 + 1 + 10, "C|"},
      {"FC FC is one line break", bytes("A") + std::vector<u8>{0xFC, 0xFC, 'B', 0xFF},
       2 + 19, "A|B"},
      {"the wrap is a line break; FC after it goes on to a third line",
       letters(32) + std::vector<u8>{0xFC, 'X', 0xFF}, 32 + 289 + 1 + 10, "X|"},
      {"F9 0 waits 256 frames", bytes("A") + std::vector<u8>{0xF9, 0x00, 0xFE}, 1 + 256, "A|"},
      {"FE ends without a hold", bytes("AB") + std::vector<u8>{0xFE}, 2, "AB|"},
      {"F4 0 without a speaker window", bytes("A") + std::vector<u8>{0xF4, 0x00, 'B', 0xFF},
       2 + 19, "AB|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(Text_Resume_Ptr, 0);
    EXPECT_EQ(text(c.script), c.frames);
    EXPECT_EQ(text_page(), c.page);
    EXPECT_EQ(A0, kScript + c.script.size());
    EXPECT_EQ(rd16(Text_Resume_Ptr), (kScript + c.script.size()) & 0xFFFF);
    EXPECT_EQ(rd8(RunText3_CharCount), 0);
    EXPECT_EQ(rd8(Window_Count), 1) << "the message window stays open";
  }
}

TEST_F(RunText3, ACharacterAFrameAndEachOneSent) {
  std::vector<int> plane_sends;
  int frames = text(bytes("ABC") + std::vector<u8>{0xFF},
                    [&](int) { plane_sends.push_back(kd::seen.plane_sends); });
  EXPECT_EQ(frames, 3 + 28);
  EXPECT_EQ(plane_sends.back(), 31) << "every frame sends plane A";
  // Each character's tiles go to their slot at the frame after it, from
  // the staging slot.
  ASSERT_EQ(kd::seen.performed.size(), 3u);
  for (u32 i = 0; i < 3; i++)
    EXPECT_EQ(kd::seen.performed[i], (kd::Transfer{0xFF7000, 0xB000 + 64 * i, 32, 1 + (int)i}));
  EXPECT_EQ(D5 & 0xFFFF, 0x3Cu);
  // The text area's cells are in plane A.
  for (u32 c = 0; c < 32; c++) EXPECT_EQ(at(4 + c, 21), area_cell(0, c));
  EXPECT_EQ(rd8(Text_CutsceneMode), 0);
  wr8(Text_CutsceneMode, 1);
  text(bytes("A") + std::vector<u8>{0xFF});
  EXPECT_EQ(rd8(Text_CutsceneMode), 1) << "left alone";
}

TEST_F(RunText3, StopsKeepTheCountForTheNextHold) {
  for (u8 code : {0xF0, 0xF1, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA, 0xFB}) {
    SCOPED_TRACE(code);
    wr8(RunText3_CharCount, 0);
    wr16(Text_Resume_Ptr, 0x1234);
    EXPECT_EQ(text(bytes("AB") + std::vector<u8>{code, 'C', 0xFF}), 2);
    EXPECT_EQ(A0, kScript + 3);
    EXPECT_EQ(rd16(Text_Resume_Ptr), 0x1234);
    EXPECT_EQ(rd8(RunText3_CharCount), 2);
    EXPECT_EQ(D5 & 0xFFFF, (code & 0x0Fu) * 4);
    // The next text's hold counts them too.
    EXPECT_EQ(text(bytes("C") + std::vector<u8>{0xFF}), 1 + 9 * 3 + 1);
  }
  // The count is a byte.
  wr8(RunText3_CharCount, 255);
  EXPECT_EQ(text(bytes("A") + std::vector<u8>{0xFF}), 1 + 1);
}

TEST_F(RunText3, TextActionsRunInTheText) {
  // Action 3, the sound double: a request and a frame.
  EXPECT_EQ(text(bytes("A") + std::vector<u8>{0xF2, 0x03, 0xC9, 'B', 0xFF}), 1 + 1 + 1 + 19);
  EXPECT_EQ(nd::calls, (std::vector<std::string>{"action sound C9"}));
  EXPECT_EQ(rd8(Sound_Queue), 0xC9);
  EXPECT_EQ(text_page(), "AB|");
}

TEST_F(RunText3, SpeakerWindowAndItsCloser) {
  int open_at_b = -1;
  int frames = text(bytes("A") + std::vector<u8>{0xF4, 0x05, 'B', 0xF4, 0x00, 'C', 0xFF},
                    [&](int n) {
                      if (n == 2) open_at_b = rd8(Window_Count) * 10 + rd8(Text_SpeakerOpen);
                    });
  EXPECT_EQ(frames, 3 + 28);
  EXPECT_EQ(open_at_b, 21) << "two windows, the speaker's open";
  ASSERT_EQ(kd::seen.nem.size(), 1u);
  EXPECT_EQ(kd::seen.nem[0].art, 0x120500u);
  EXPECT_EQ(kd::seen.nem[0].vram, 0xAB80u);
  EXPECT_EQ(rd8(Window_Count), 1);
  EXPECT_EQ(rd8(Text_SpeakerOpen), 0);
  EXPECT_EQ(text_page(), "ABC|");

  // A speaker window left open stays open for the caller to close; the
  // closer keeps D0-D4 and A0.
  text(std::vector<u8>{0xF4, 0x06, 0xFF});
  EXPECT_EQ(rd8(Window_Count), 2);
  for (int i = 0; i < 5; i++) m68k.D[i] = 0x11111111u * (u32)(i + 1);
  A0 = 0x00ABCDEF;
  M68kState before = m68k;
  kit::call_routine(F_06AEEE);
  kit::expect_regs_kept(before, "d5 d6 d7 a1 a2 a3 a4");
  EXPECT_EQ(rd8(Window_Count), 1);
  EXPECT_EQ(rd8(Text_SpeakerOpen), 0);
  kit::call_routine(F_06AEEE);
  EXPECT_EQ(rd8(Window_Count), 1) << "nothing to close";
}

}  // namespace
