// A fake cartridge for the window and text routines: window groups, a small
// message font, the text area map, speaker art and map, the yes/no script,
// the text action table and the number printer's tables; the machine with
// the kernel and neighbour doubles installed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/kernel/kernel.h"
#include "game/kernel/text_buffer.h"
#include "game/kernel/text_engine.h"
#include "game/kernel/window_stack.h"
#include "runtime/core/call.h"
#include "runtime/core/recomp.h"
#include "tests/game/kernel/kernel_doubles.h"
#include "tests/game/kernel/kernel_fixture.h"
#include "tests/game/kernel/neighbour_doubles.h"
#include "tests/kit/cart.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"

namespace wf {

// The cells, tables and object slots have the names of the game's memory map.
inline constexpr u32 kScript = 0xFFE400;  // where the tests put the scripts they print

using ktest::kA, ktest::kB, ktest::kC, ktest::kStart;
using ktest::kUp, ktest::kDown, ktest::kLeft, ktest::kRight;

// Cartridge places the fixture fills that the game's headers do not name.
inline constexpr u32 kFieldGroup8 = 0x068A9C;     // field routines 8 and 0x0C
inline constexpr u32 kFieldMenuGroup = 0x068B9C;  // field routine 4, the field menu
inline constexpr u32 kGenericScript = 0x069826;

// Test handlers' addresses (see with_handlers).
inline constexpr u32 kHandler0 = 0x001000, kHandler5 = 0x001010;

// The window records every group of the fixture holds: w, h, column, row.
struct Rec {
  u32 id;
  u8 w, h, col, row;
  u32 handler;
};
inline const std::vector<Rec> kRecords = {
    {0, 8, 3, 2, 3, kHandler0},     // 9 x 4
    {1, 37, 5, 1, 20, 0},           // the message window, 38 x 6
    {2, 7, 7, 4, 12, 0},            // the speaker window, 8 x 8
    {3, 5, 4, 26, 14, 0},           // the yes/no window, 6 x 5
    {4, 7, 7, 2, 13, 0},            // the cutscene speaker window
    {5, 7, 2, 20, 2, kHandler5},    // 8 x 3
    {6, 1, 1, 10, 10, 0},           // 2 x 2
    {7, 0, 3, 10, 10, 0},           // zero width
    {8, 39, 27, 0, 0, 0},           // the whole screen, 40 x 28
    {9, 9, 2, 5, 5, 0x0697E4},      // Win_Generic, 10 x 3
    {10, 3, 0, 12, 12, 0},          // zero height
    {0xDD, 7, 7, 4, 12, 0},         // field menu speaker windows, slots 0-2
    {0xDE, 7, 7, 16, 12, 0},
    {0xDF, 7, 7, 28, 12, 0},
};

// A glyph row of the fixture's font: every glyph differs from the others.
inline u8 glyph_row(u32 g, u32 r) { return (u8)((g * 7 + r * 13) ^ (r & 1 ? 0xA5 : 0x3C)); }
// The name-table word of the text area map's cell (r, c).
inline u16 area_cell(u32 r, u32 c) { return (u16)(0xE000 | (0x580 + 64 * (r / 2) + 2 * c + r % 2)); }

inline void put_group(kit::FakeCart& cart, u32 base) {
  for (const Rec& r : kRecords) {
    u32 a = base + 8 * r.id;
    cart.b(a, {r.w, r.h, r.col, r.row}).l(a + 4, r.handler);
  }
}

inline void build_cart(kit::FakeCart& cart) {
  put_group(cart, Window_DefaultGroup);
  cart.w(Window_FieldGroupTable + 4, (u16)(kFieldGroup8 - Window_FieldGroupTable));
  cart.w(Window_FieldGroupTable + 2, (u16)(kFieldMenuGroup - Window_FieldGroupTable));
  cart.w(Window_FieldGroupTable + 6, (u16)(kFieldGroup8 - Window_FieldGroupTable));  // the event routine
  put_group(cart, kFieldGroup8);
  put_group(cart, kFieldMenuGroup);
  // Win_Generic's contents: "AB", then the end.
  cart.b(kGenericScript, {0x41, 0x42, 0xFE});
  // The text actions, in address order.
  const u32 actions[13] = {0x06A56A, 0x06A58E, 0x06A5AA, 0x06A5CE, 0x06A5E4, 0x06A5F2, 0x06A5FC,
                           0x06A616, 0x06A6AC, 0x06A6C0, 0x06A6D4, 0x06A756, 0x06A76C};
  for (u32 i = 0; i < 13; i++) cart.w(TextAction_Table + 2 * i, (u16)(actions[i] - TextAction_Table));
  // Speaker n's art at 0x120000 + n x 0x100.
  for (u32 n = 1; n <= 39; n++) cart.l(Text_SpeakerArt + 4 * n, 0x120000 + n * 0x100);
  for (u32 i = 0; i < 36; i++) cart.w(Text_SpeakerMap + 2 * i, (u16)(0x255C + i));
  // The yes/no window: "Y" on one line, "N" on the next.
  cart.b(Text_YesNoScript, {0x59, 0xFB, 0x4E, 0xFE});
  for (u32 r = 0; r < 4; r++)
    for (u32 c = 0; c < 32; c++) cart.w(Text_AreaMap + 2 * (32 * r + c), area_cell(r, c));
  for (u32 g = 0; g < 128; g++)
    for (u32 r = 0; r < 16; r++) cart.b(Text_Font + 16 * g + r, {glyph_row(g, r)});
}

// Plane cell address from plane column and row.
inline u32 cell(u32 col, u32 row, u32 base = PlaneABuf) { return base + (row & 31) * 128 + (col & 63) * 2; }
inline u16 at(u32 col, u32 row, u32 base = PlaneABuf) { return rd16(cell(col, row, base)); }

// Fills a plane with a pattern that tells every cell apart.
inline void fill_plane(u32 base = PlaneABuf) {
  for (u32 i = 0; i < 2048; i++) wr16(base + 2 * i, (u16)(0x0100 + i));
}
inline std::vector<u8> plane(u32 base = PlaneABuf) { return kit::ram_read(base, 0x1000); }

// True when nothing changed outside [lo, hi) but the routine's stack below
// the test stack's top.
inline bool changed_only(const kit::RamSnapshot& before, u32 lo, u32 hi) {
  for (u32 a : before.changed())
    if ((a < lo || a >= hi) && (a < kit::kTestStack - 0x100 || a >= kit::kTestStack)) return false;
  return true;
}

class Fixture : public kit::GameTest {
 protected:
  void SetUp() override {
    build_cart(cart);
    kit::GameTest::SetUp();
    kd::install();
    nd::install();
    A5 = VDP_Data;
    A6 = VDP_Control;
    wr16(Message_Speed, 2);
  }

  // Runs a routine that may wait for frames, as a call from a test: `pad`
  // gives Joypad_Pressed for the frame that follows wait n (n from 1),
  // `at_frame` looks at the machine at each wait. Returns the waits.
  int run(m68k_func* fn, std::function<u8(int)> pad = nullptr,
          std::function<void(int)> at_frame = nullptr, int limit = 2000) {
    kit::FrameStepper stepper;
    u32 sp = m68k.A[7];
    int frames = stepper.run(fn, [&](int n) {
      if (at_frame) at_frame(n);
      wr8(Joypad_Pressed, pad ? pad(n) : 0);
      return n < limit;
    });
    EXPECT_TRUE(stepper.finished()) << "still waiting after " << limit << " frames";
    if (stepper.finished()) {
      EXPECT_EQ(m68k.A[7], sp) << "the routine left the stack unbalanced";
      EXPECT_EQ(m68k_last_ret, 0x00ABCD00u) << "the routine returned elsewhere";
    }
    return frames;
  }

  // Opens window `id` at once / closes the top window at once.
  void open_at_once(u32 id) {
    wr8(Window_DrawMode, 1);
    m68k.D[0] = id;
    EXPECT_EQ(run(F_0685B6), 0);
  }
  void close_at_once() {
    wr8(Window_DrawMode, 1);
    EXPECT_EQ(run(F_0687CC), 0);
  }
};

// Runs fn expecting it to stop through the fatal path; returns the report
// (empty when it did not stop). The stack pointer is put back afterwards.
inline std::string fatal_report(const std::function<void()>& fn) {
  u32 sp = m68k.A[7];
  std::string report = kit::fatal_report(fn);
  m68k.A[7] = sp;
  return report;
}

}  // namespace wf
