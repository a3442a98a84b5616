// The hunters' guild: the visit's scan of the eight jobs (the first
// accepted, unpaid job decides; the reward uncapped), the second dialogue
// block from string 0x1F on, and the job board with its cursor under a
// scripted pad.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

constexpr u32 kGuild = 0x0718E6;
constexpr u32 kJobs = 0x071D74, kRewards = 0x071DB4, kNames = 0x071DBC, kPlaceholder = 0x071E46;
constexpr u32 kMarker = 0x2AA0C6;
constexpr u32 kFirstBank = 0x1F1AD0, kSecondBank = 0x1F2400;
constexpr u32 kWindowGroup = 0x0A0000;
constexpr u8 kListColumn = 4, kListRow = 2;
constexpr u8 kUp = 0x01, kDown = 0x02, kB = 0x10, kA = 0x40;

// Job n's flags: accepted 0x40 + n, done 0x50 + n, paid 0x60 + n, open
// 0x70 + n, closed 0x78 + n. Its texts: description 0x18 + n (job 7's is
// 0x1F, the first of the second block), under way 0x01 + n, paid 0x08 + n;
// job 7 says 0x20 while under way and job 3 says 0x25 when paid.
u8 accepted(u32 n) { return (u8)(0x40 + n); }
u8 done(u32 n) { return (u8)(0x50 + n); }
u8 paid(u32 n) { return (u8)(0x60 + n); }
u8 open(u32 n) { return (u8)(0x70 + n); }
u8 closed(u32 n) { return (u8)(0x78 + n); }
u8 description(u32 n) { return (u8)(0x18 + n); }
u8 under_way_talk(u32 n) { return n == 7 ? 0x20 : (u8)(0x01 + n); }
u8 paid_talk(u32 n) { return n == 3 ? 0x25 : (u8)(0x08 + n); }
constexpr u8 kRewardsK[8] = {5, 10, 200, 255, 1, 7, 3, 9};

std::string hex(const char* reg, u32 v, int digits) {
  char b[24];
  std::snprintf(b, sizeof b, "%s=%0*X", reg, digits, v);
  return b;
}
std::string text_at(u8 n) { return hex("a0", 0xFF3000 + 0x10 * n, 6); }

class Guild : public st::StoryTest {
 protected:
  std::deque<u8> pad;       // the pad at each cursor frame
  std::deque<u8> answers;   // yes (0) or no (1) of each description read
  std::vector<std::string> texts;  // RunText's scripts

  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    for (u32 n = 0; n < 8; n++) {
      cart.b(kJobs + 8 * n, {accepted(n), done(n), paid(n), description(n), under_way_talk(n),
                             paid_talk(n), open(n), closed(n)});
      cart.b(kRewards + n, {kRewardsK[n]});
      cart.w(kNames + 2 * n, (u16)(0x40 + 8 * n));
    }
    wr32(Window_GroupBase, kWindowGroup);
    cart.b(kWindowGroup + 0x0B * 8 + 2, {kListColumn, kListRow});
    cart.b(kWindowGroup + 1 * 8 + 2, {1, 0x12});
    wr32(MapSection_ChunkList, 0x123456);
    rec.on(0x053F00, "DialogueTreesToRAM", "d0")
        .on(0x059164, "GetDialogueByID", "d0.b", [] { A0 = 0xFF3000 + 0x10 * (D0 & 0xFF); })
        .on(0x06A090, "RunText", "a0 d3.w d4", [this] {
          texts.push_back(hex("a0", A0 & 0xFFFFFF, 6));
          const u32 n = ((A0 & 0xFFFF) - 0x3000) / 0x10;
          if (n >= 0x18 && n <= 0x1F && !answers.empty()) {
            wr8(Text_YesNoResult, answers.front());
            answers.pop_front();
          }
        })
        .on(0x05A7E2, "DoMapUpdate_JoypadLoop", "d0.w", {}, 1)
        .on(0x06982C, "InitWindowCursor", "d0.w d1.w a0", [] {
          A4 = 0xFFFF0000u | Window_Cursor_Obj;
          wr16(A4, 0x0034);
        })
        .on(0x0698DA, "Win_UpdateCursorUpDown", "d0.w a0", [this] {
          const u8 p = pad.empty() ? 0 : pad.front();
          if (!pad.empty()) pad.pop_front();
          wr8(Joypad_Pressed, p);
          const u8 last = (u8)D0, at = rd8(A0);
          if (p & kUp) wr8(A0, at == 0 ? last : at - 1);
          if (p & kDown) wr8(A0, at == last ? 0 : at + 1);
        })
        .on(0x069A32, "MarkRow")
        .on(0x069F6A, "RebuildSprites")
        .on(st::at::Window_Create, "Window_Create", "d0.w", [] { wr16(Window_Top, (u16)D0); });
  }

  static void set_flag(u8 n) { wr8(EventFlags + n / 8, rd8(EventFlags + n / 8) | (0x80 >> (n % 8))); }
  static std::vector<u8> flags_now() {
    std::vector<u8> out;
    for (u32 n = 0; n < 256; n++)
      if (rd8(EventFlags + n / 8) & (0x80 >> (n % 8))) out.push_back((u8)n);
    return out;
  }
  static void flags(std::initializer_list<u8> list) {
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    for (u8 f : list) set_flag(f);
  }
};

// ---- the visit's scan -----------------------------------------------------------

TEST_F(Guild, TheFirstUnpaidJobDecidesTheVisit) {
  struct Case {
    const char* name;
    std::vector<u8> flags_before;
    u32 money;
    std::vector<std::string> said;    // Event_GetAndRunDialogue
    std::vector<std::string> blocks;  // DialogueTreesToRAM, in order
    u32 money_after;
    std::vector<u8> flags_set;        // besides flags_before
    std::vector<u8> flags_cleared;
  };
  const std::string first = hex("d0", kFirstBank, 8), second = hex("d0", kSecondBank, 8);
  const Case cases[] = {
      {"jobs 2 and 5 done: job 2 is paid",
       {accepted(2), done(2), accepted(5), done(5)}, 1000, {hex("d0", paid_talk(2), 2)}, {first},
       1000 + 200000, {paid(2)}, {}},
      {"the next visit pays job 5",
       {accepted(2), done(2), paid(2), accepted(5), done(5)}, 0, {hex("d0", paid_talk(5), 2)}, {first},
       7000, {paid(5)}, {}},
      {"job 1 under way before a done job 4: nothing paid",
       {accepted(1), accepted(4), done(4)}, 500, {hex("d0", under_way_talk(1), 2)}, {first}, 500, {}, {}},
      {"an unaccepted job with flags skipped, job 6 paid",
       {done(0), paid(1), accepted(6), done(6)}, 0, {hex("d0", paid_talk(6), 2)}, {first}, 3000,
       {paid(6)}, {}},
      {"the reward passes 9,999,999 uncapped, carried through the bytes",
       {accepted(2), done(2)}, 9999999, {hex("d0", paid_talk(2), 2)}, {first}, 10199999, {paid(2)}, {}},
      {"a reward of 255 is 255,000, its talk from the second block",
       {accepted(3), done(3)}, 0x00FFFFFF, {hex("d0", 0x25, 2)}, {second, first}, 0x00FFFFFF + 255000,
       {paid(3)}, {}},
      {"job 7 under way talks from the second block",
       {accepted(7)}, 0, {hex("d0", 0x20, 2)}, {second, first}, 0, {}, {}},
      {"job 0 under way stays while 0xD9 is clear",
       {accepted(0)}, 0, {hex("d0", under_way_talk(0), 2)}, {first}, 0, {}, {}},
      {"job 0 under way is withdrawn once 0xD9 is set",
       {accepted(0), 0xD9}, 0, {"d0=19"}, {second, first}, 0, {}, {accepted(0)}},
      {"job 1 under way is not withdrawn by 0xD9",
       {accepted(1), 0xD9}, 0, {hex("d0", under_way_talk(1), 2)}, {first}, 0, {}, {}},
      {"every job accepted, done, paid and open: all over",
       {accepted(0), done(0), paid(0), open(0), accepted(1), done(1), paid(1), open(1),
        accepted(2), done(2), paid(2), closed(2), accepted(3), done(3), paid(3), open(3),
        accepted(4), done(4), paid(4), open(4), accepted(5), done(5), paid(5), open(5),
        accepted(6), done(6), paid(6), open(6), accepted(7), done(7), paid(7), open(7)},
       0, {"d0=12"}, {}, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    flags({});
    for (u8 f : c.flags_before) set_flag(f);
    wr32(Party_Money, c.money);
    run_event(0x30, kGuild);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), c.said);
    EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), c.blocks);
    EXPECT_EQ(rd32(Party_Money), c.money_after);
    std::vector<u8> want;
    for (u32 n = 0; n < 256; n++) {
      bool on = std::find(c.flags_before.begin(), c.flags_before.end(), n) != c.flags_before.end();
      if (std::find(c.flags_set.begin(), c.flags_set.end(), n) != c.flags_set.end()) on = true;
      if (std::find(c.flags_cleared.begin(), c.flags_cleared.end(), n) != c.flags_cleared.end()) on = false;
      if (on) want.push_back((u8)n);
    }
    EXPECT_EQ(flags_now(), want);
    EXPECT_EQ(rec.count("Window_Create"), 0) << "no board";
  }
}

// With one job of eight not over the board opens.
TEST_F(Guild, SevenJobsOverStillOpensTheBoard) {
  flags({});
  for (u32 n = 0; n < 7; n++) set_flag(accepted(n)), set_flag(done(n)), set_flag(paid(n)), set_flag(open(n));
  pad = {kB, kA};
  run_event(0x30, kGuild);
  EXPECT_EQ(rec.regs_of("Window_Create"), (std::vector<std::string>{"d0=0001", "d0=000B"}));
}

// ---- the board ------------------------------------------------------------------------

// Paid names in palette 1, names on offer in palette 2, a closed job's name
// and the placeholder of a job not on offer in palette 3; then the marker
// on each row. The names start three cells into the list, the markers one.
TEST_F(Guild, BoardLinesShowEachJobsState) {
  flags({paid(0), open(1), open(2), closed(2), open(4), paid(5), open(6)});
  pad = {kB, kA};
  run_event(0x30, kGuild);
  const auto tiles = rec.regs_of("LoadWindowTiles");
  ASSERT_EQ(tiles.size(), 16u);
  const u16 attr[8] = {0xA000, 0xC000, 0xE000, 0xE000, 0xC000, 0xA000, 0xC000, 0xE000};
  const bool named[8] = {true, true, true, false, true, true, true, false};
  for (u32 n = 0; n < 8; n++) {
    SCOPED_TRACE(n);
    const u32 script = named[n] ? kNames + 0x40 + 8 * n : kPlaceholder;
    EXPECT_EQ(tiles[n], hex("a0", script, 6) + " " + hex("d0", kListColumn + 3, 4) + " " +
                            hex("d1", kListRow + 1 + 2 * n, 4) + " " + hex("d2", attr[n], 4) + " d4=00000001");
    EXPECT_EQ(tiles[8 + n], hex("a0", kMarker, 6) + " " + hex("d0", kListColumn + 1, 4) + " " +
                                hex("d1", kListRow + 1 + 2 * n, 4) + " d2=C000 d4=00000001");
  }
}

// B leaves the board: 0x13 is said, no flag changes, the cursor byte is
// cleared and the list, the message window and the speaker window close.
TEST_F(Guild, BLeavesTheBoardAndClosesEveryWindow) {
  for (bool speaker : {false, true}) {
    SCOPED_TRACE(speaker ? "a speaker window open" : "no speaker window");
    rec.clear();
    texts.clear();
    flags({open(0), open(1)});
    wr8(Window_Choice2, 1);
    wr8(Text_SpeakerOpen, speaker ? 0x81 : 0x80);
    wr8(Window_DrawMode, 0);
    pad = {0, 0, kB, kA};
    run_event(0x30, kGuild);
    EXPECT_EQ(flags_now(), (std::vector<u8>{open(0), open(1)}));
    EXPECT_EQ(texts, (std::vector<std::string>{text_at(0x0F), text_at(0x10), text_at(0x13)}));
    EXPECT_EQ(rd16(Window_Choice1), 0);
    EXPECT_EQ(rec.count("Window_Destroy"), speaker ? 3 : 2);
    EXPECT_EQ(rd8(Text_SpeakerOpen), 0x80);
    EXPECT_EQ(rec.regs_of("Map_LoadChunks"), std::vector<std::string>{"a0=123456"});
    EXPECT_EQ(rec.regs_of("InitWindowCursor"), std::vector<std::string>{"d0=0108 d1=0098 a0=FFEC9F"});
    EXPECT_EQ(rec.count("Win_UpdateCursorUpDown"), 4) << "three to B, one to close";
  }
}

// The cursor moves over the eight rows with wrap-around; the row chosen
// with A decides what is said; only a yes to a description accepts a job.
TEST_F(Guild, ChoosingARowOnTheBoard) {
  struct Case {
    const char* name;
    std::vector<u8> pad;
    std::vector<u8> answers;
    std::vector<std::string> texts;  // after the greeting and the prompt
    std::vector<std::string> blocks;
    std::vector<u8> accepted;
  };
  const std::string first = hex("d0", kFirstBank, 8), second = hex("d0", kSecondBank, 8);
  const Case cases[] = {
      {"up from row 0 wraps to job 7: its description from the second block, yes",
       {kUp, kA, kA}, {0}, {text_at(0x1F)}, {second, first}, {accepted(7)}},
      {"down to job 1, no, back to the board, down to job 2, yes",
       {kDown, kA, kDown, kA, kA}, {1, 0}, {text_at(0x19), text_at(0x10), text_at(0x1A)}, {first, first},
       {accepted(2)}},
      {"a paid job: 0x11, back to the board",
       {kDown, kDown, kDown, kA, kB, kA}, {}, {text_at(0x11), text_at(0x10), text_at(0x13)}, {}, {}},
      {"a job not on offer: 0x12 from its third byte",
       {kDown, kDown, kDown, kDown, kDown, kA, kB, kA}, {},
       {hex("a0", 0xFF3000 + 0x120 + 2, 6), text_at(0x10), text_at(0x13)}, {}, {}},
      {"job 0 closed: 0x19 from the map's block",
       {kA, kB, kA}, {}, {text_at(0x19), text_at(0x10), text_at(0x13)}, {first}, {}},
      {"job 4 closed: 0x3A from the second block",
       {kDown, kDown, kDown, kDown, kA, kB, kA}, {}, {text_at(0x3A), text_at(0x10), text_at(0x13)},
       {second, first}, {}},
      {"down from job 7 wraps to job 0", {kUp, kDown, kA, kB, kA}, {},
       {text_at(0x19), text_at(0x10), text_at(0x13)}, {first}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    texts.clear();
    // Jobs 0 and 4 closed, 1, 2 and 7 on offer, 3 paid, 5 not on offer.
    flags({open(0), closed(0), open(1), open(2), paid(3), open(4), closed(4), open(7)});
    wr8(Window_Choice2, 0);
    pad = std::deque<u8>(c.pad.begin(), c.pad.end());
    answers = std::deque<u8>(c.answers.begin(), c.answers.end());
    run_event(0x30, kGuild, 500);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end()), c.texts);
    EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), c.blocks);
    std::vector<u8> want = {open(0), closed(0), open(1), open(2), paid(3), open(4), closed(4), open(7)};
    for (u8 f : c.accepted) want.push_back(f);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(flags_now(), want);
    EXPECT_TRUE(pad.empty()) << "every scripted press used";
    EXPECT_EQ(rd16(Window_Choice1), 0);
  }
}

// A description read and answered no keeps the cursor on its row when the
// board comes back.
TEST_F(Guild, NoKeepsTheCursorOnItsRow) {
  flags({open(1), open(2)});
  wr8(Window_Choice2, 0);
  pad = {kDown, kDown, kA, kB, kA};
  answers = {1};
  std::vector<u8> rows;
  rec.on(0x06982C, "InitWindowCursor", "d0.w d1.w a0", [&] {
    rows.push_back(rd8(Window_Choice2));
    A4 = 0xFFFF0000u | Window_Cursor_Obj;
  });
  run_event(0x30, kGuild, 500);
  EXPECT_EQ(rows, (std::vector<u8>{0, 2}));
  EXPECT_EQ(flags_now(), (std::vector<u8>{open(1), open(2)}));
}

}  // namespace
