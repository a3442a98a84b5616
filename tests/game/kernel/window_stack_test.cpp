// The window stack: cell addresses under the plane scroll, window groups,
// opening and closing with their animations and frame counts, the backup
// blocks and their restore, wraps at the plane's edges, and the limits.
#include <gtest/gtest.h>

#include "tests/game/kernel/window_fixture.h"

namespace {

using namespace wf;

// The plane as it must look with an empty frame of w x h cells drawn at
// plane cell (col, row) over `under`.
std::vector<u8> with_frame(std::vector<u8> under, u32 col, u32 row, u32 w, u32 h) {
  for (u32 y = 0; y < h; y++) {
    for (u32 x = 0; x < w; x++) {
      u16 word;
      bool left = x == 0, right = x == w - 1;
      if (y == 0)
        word = left ? 0xC6E9 : right ? 0xCEE9 : 0xC6EA;
      else if (y == h - 1)
        word = left ? 0xD6E9 : right ? 0xDEE9 : 0xD6EA;
      else
        word = left ? 0xC6F3 : right ? 0xCEF3 : 0xC680;
      u32 off = ((row + y) & 31) * 128 + ((col + x) & 63) * 2;
      under[off] = (u8)(word >> 8);
      under[off + 1] = (u8)word;
    }
  }
  return under;
}

// What the plane shows of window (col, row, H high): "restored" when it is
// `under` again, else "offset/width" of the frame on top of `under`, the
// offset counted in cells right of the window's left edge.
std::string picture(const std::vector<u8>& under, u32 col, u32 row, u32 h) {
  std::vector<u8> now = plane();
  if (now == under) return "restored";
  for (u32 off = 0; off < 64; off++) {
    if (at(col + off, row) != 0xC6E9) continue;
    for (u32 w = 2; w <= 64; w++) {
      if (at(col + off + w - 1, row) != 0xCEE9) continue;
      if (with_frame(under, col + off, row, w, h) == now)
        return std::to_string(off) + "/" + std::to_string(w);
    }
  }
  return "bad";
}

class WindowStack : public Fixture {};

TEST_F(WindowStack, PlaneAddressFollowsTheCoarseScroll) {
  struct Case {
    u16 sx, sy, col, row;
    u32 plane_col, plane_row;
  } cases[] = {
      {0x0000, 0x0000, 0, 0, 0, 0},    {0x0108, 0x0000, 30, 0, 63, 0},
      {0x0000, 0xFFF8, 0, 0, 0, 31},   {0x0010, 0x0020, 62, 30, 0, 2},
      {0x0007, 0x0007, 5, 5, 5, 5},    {0x0000, 0x0000, 0x1234, 0x5621, 52, 1},
  };
  for (const Case& c : cases) {
    wr16(PlaneA_ScrollX, c.sx);
    wr16(PlaneA_ScrollY, c.sy);
    m68k.D[3] = 0xAAAA0000u | c.col;
    m68k.D[4] = 0xBBBB0000u | c.row;
    m68k.D[6] = 0xCCCC0000;
    for (int i : {0, 1, 2, 7}) m68k.D[i] = 0x11111111u * (u32)(i + 1);
    for (int i : {1, 2, 3, 4}) m68k.A[i] = 0x01010101u * (u32)(i + 8);
    M68kState before = m68k;
    kit::call_routine(F_06893A);
    u32 want = 0xFFFF8000u + c.plane_row * 128 + c.plane_col * 2;
    EXPECT_EQ(m68k.A[0], want) << c.sx << "," << c.sy << " cell " << c.col << "," << c.row;
    EXPECT_EQ(m68k.D[5], want);
    EXPECT_EQ(m68k.D[6], 0xCCCC0000u | c.plane_row * 128);
    kit::expect_regs_kept(before, "a0 d5 d6");
  }
}

TEST_F(WindowStack, GroupOfTheFieldRoutineOrTheOtherModes) {
  m68k.D[7] = 0x12345678;
  kit::call_routine(F_068976);
  EXPECT_EQ(m68k.A[0], Window_DefaultGroup);
  EXPECT_EQ(m68k.D[7], 0x12345678u);

  wr16(Game_Mode, 0x000C);
  wr16(GameMode_RoutineIndex, 8);
  kit::call_routine(F_068976);
  EXPECT_EQ(m68k.A[0], kFieldGroup8);
  EXPECT_EQ(m68k.D[7], kFieldGroup8 - Window_FieldGroupTable);

  // Window_Create takes its records from that group.
  open_at_once(0);
  EXPECT_EQ(rd32(Window_GroupBase), kFieldGroup8);
}

TEST_F(WindowStack, OpeningAndClosingAnimations) {
  struct Case {
    const char* what;
    u32 id;
    u8 mode;
    std::vector<std::string> opening;  // the picture at each frame wait
    std::vector<std::string> closing;
  } cases[] = {
      {"9 wide", 0, 0, {"3/2", "2/4", "1/6", "0/8", "0/9"},
       {"0/9", "1/7", "2/5", "3/3", "3/2", "restored"}},
      {"9 wide fast", 0, 2, {"3/2", "1/6", "0/9"}, {"0/9", "2/5", "3/2", "restored"}},
      {"8 wide fast", 5, 2, {"3/2", "1/6"}, {"0/8", "2/4", "restored"}},
      {"2 wide", 6, 0, {"0/2"}, {"0/2", "restored"}},
      {"at once", 0, 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rec& r = kRecords[c.id];
    fill_plane();
    std::vector<u8> under = plane();
    kd::seen = kd::Log{};

    std::vector<std::string> seen;
    auto look = [&](int) { seen.push_back(picture(under, r.col, r.row, r.h + 1u)); };
    wr8(Window_DrawMode, c.mode);
    m68k.D[0] = c.id;
    run(F_0685B6, nullptr, look);
    EXPECT_EQ(seen, c.opening);
    EXPECT_EQ(kd::seen.plane_sends, (int)c.opening.size());
    EXPECT_EQ(rd8(Window_DrawMode), 0) << "the opening takes or clears the mode flags";
    // Whatever the last frame showed, the window is complete for the next
    // plane send.
    EXPECT_EQ(picture(under, r.col, r.row, r.h + 1u), "0/" + std::to_string(r.w + 1u));
    EXPECT_EQ(rd8(Window_Count), 1);

    seen.clear();
    wr8(Window_DrawMode, c.mode);
    run(F_0687CC, nullptr, look);
    EXPECT_EQ(seen, c.closing);
    EXPECT_EQ(plane(), under);
    EXPECT_EQ(rd8(Window_DrawMode), 0);
    EXPECT_EQ(rd8(Window_Count), 0);
  }
}

TEST_F(WindowStack, WindowAcrossThePlaneEdgesWraps) {
  // Window 0 (9 x 4 at screen 2, 3) lands on plane columns 62-63 and 0-6,
  // rows 30-31 and 0-1.
  wr16(PlaneA_ScrollX, 60 * 8 + 5);
  wr16(PlaneA_ScrollY, 27 * 8 + 2);
  fill_plane();
  std::vector<u8> under = plane();
  std::vector<std::string> seen;
  auto look = [&](int) { seen.push_back(picture(under, 62, 30, 4)); };
  m68k.D[0] = 0;
  run(F_0685B6, nullptr, look);
  EXPECT_EQ(seen, (std::vector<std::string>{"3/2", "2/4", "1/6", "0/8", "0/9"}));
  EXPECT_EQ(plane(), with_frame(under, 62, 30, 9, 4));
  EXPECT_EQ(at(62, 30), 0xC6E9);
  EXPECT_EQ(at(6, 1), 0xDEE9);

  // The backup holds the cells row by row across both edges.
  u32 block = 0xFF6040;
  EXPECT_EQ(rd16(block + 4), 0x0100 + 30 * 64 + 62);
  EXPECT_EQ(rd16(block + 4 + 2 * 2), 0x0100 + 30 * 64 + 0);
  EXPECT_EQ(rd16(block + 4 + 2 * 9), 0x0100 + 31 * 64 + 62);
  EXPECT_EQ(rd16(block + 4 + 2 * 27), 0x0100 + 1 * 64 + 62);

  seen.clear();
  run(F_0687CC, nullptr, look);
  EXPECT_EQ(seen, (std::vector<std::string>{"0/9", "1/7", "2/5", "3/3", "3/2", "restored"}));
  EXPECT_EQ(plane(), under);
}

TEST_F(WindowStack, StackOfTwoWindows) {
  fill_plane();
  std::vector<u8> under = plane();
  wr16(Window_Top, 0x0077);
  wr16(Window_Previous, 0x0066);
  open_at_once(0);
  open_at_once(5);

  EXPECT_EQ(rd8(Window_Count), 2);
  EXPECT_EQ(rd16(Window_Top), 5);
  EXPECT_EQ(rd16(Window_Previous), 0);
  EXPECT_EQ(rd16(Window_Stack), 0x6040);
  EXPECT_EQ(rd16(Window_Stack + 2), 0x6040 + 4 + 2 * 36);
  EXPECT_EQ(rd16(Window_BackupNext), 0x6040 + 4 + 2 * 36 + 4 + 2 * 24);
  EXPECT_EQ(kit::ram_read(0xFF6040, 4), (std::vector<u8>{0, 0, 0, 0x77}));
  EXPECT_EQ(kit::ram_read(0xFF608C, 4), (std::vector<u8>{0, 5, 0, 0}));
  EXPECT_EQ(plane(), with_frame(with_frame(under, 2, 3, 9, 4), 20, 2, 8, 3));

  // The lower window's cells are put back while it stays on the stack.
  kit::RamSnapshot before;
  m68k.A[1] = 0xFFFF6040;
  wr8(Window_DrawMode, 1);
  EXPECT_EQ(run(F_06881E), 0);
  EXPECT_EQ(m68k.A[1], 0xFFFF6040u);
  EXPECT_TRUE(changed_only(before, PlaneABuf, PlaneABuf + 0x1000));
  EXPECT_EQ(plane(), with_frame(under, 20, 2, 8, 3));

  // A handler switched the top state to another record: closing still
  // restores the rectangle saved at opening, and the window beneath names
  // the IDs again.
  wr16(Window_Top, 3);
  close_at_once();
  EXPECT_EQ(plane(), under);
  EXPECT_EQ(m68k.D[0], 0x00000077u);
  EXPECT_EQ(rd16(Window_Top), 0);
  EXPECT_EQ(rd16(Window_Previous), 0x77);
  EXPECT_EQ(rd8(Window_Count), 1);
  EXPECT_EQ(rd16(Window_BackupNext), 0x608C);

  close_at_once();
  EXPECT_EQ(m68k.D[0], 0u);
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_EQ(rd16(Window_BackupNext), 0x6040);
  EXPECT_EQ(rd16(Window_Top), 0) << "closing the last window leaves the IDs";
  EXPECT_EQ(rd16(Window_Previous), 0x77);
  EXPECT_EQ(plane(), under);
}

TEST_F(WindowStack, ClosingWithNoWindowOpenDoesNothing) {
  fill_plane();
  for (int i = 0; i < 8; i++) m68k.D[i] = 0x10101010u * (u32)(i + 1);
  M68kState before = m68k;
  kit::RamSnapshot ram;
  EXPECT_EQ(run(F_0687CC), 0);
  EXPECT_TRUE(changed_only(ram, 0, 0));
  kit::expect_regs_kept(before, "");
}

TEST_F(WindowStack, LimitsStopThroughTheFatalPath) {
  // Zero width or height: no frame can be drawn.
  for (u32 id : {7u, 10u}) {
    kit::RamSnapshot ram;
    std::string report = fatal_report([&] {
      m68k.D[0] = id;
      kit::call_routine(F_0685B6);
    });
    EXPECT_NE(report.find("a window record has a zero width or height"), std::string::npos)
        << report;
    EXPECT_TRUE(changed_only(ram, 0, 0)) << "nothing was drawn";
  }
  std::string report = fatal_report([] {
    m68k.D[0] = 1;
    m68k.D[1] = 4;
    m68k.A[0] = 0xFFFF8000;
    kit::call_routine(F_068704);
  });
  EXPECT_NE(report.find("narrower or lower than 2 cells"), std::string::npos) << report;

  // The 33rd window.
  for (int i = 0; i < 32; i++) open_at_once(6);
  EXPECT_EQ(rd8(Window_Count), 32);
  report = fatal_report([] {
    wr8(Window_DrawMode, 1);
    m68k.D[0] = 6;
    kit::call_routine(F_0685B6);
  });
  EXPECT_NE(report.find("a 33rd window"), std::string::npos) << report;
  EXPECT_EQ(rd8(Window_Count), 32);
}

TEST_F(WindowStack, BackupsStopBeforeThePlaneBuffer) {
  // Three whole-screen windows fit below FF8000, a fourth would not.
  for (int i = 0; i < 3; i++) open_at_once(8);
  EXPECT_EQ(rd16(Window_BackupNext), 0x6040 + 3 * (4 + 2 * 40 * 28));
  wr8(Window_DrawMode, 1);
  kit::RamSnapshot ram;
  std::string report = fatal_report([] {
    m68k.D[0] = 8;
    kit::call_routine(F_0685B6);
  });
  EXPECT_NE(report.find("run into the plane A buffer"), std::string::npos) << report;
  EXPECT_TRUE(changed_only(ram, 0, 0)) << "nothing was saved";
}

}  // namespace
