// Portrait panels: records found by id, panels drawn over both planes with
// the planes' wrap-around and the plane A scroll, the cells under each saved
// one column and one row beyond its map and put back in the reverse order
// of opening, the panel stack's cells, the colours, the art, and the limits:
// a ninth panel refused, closing with none open.
#include <gtest/gtest.h>

#include <vector>

#include "game/kernel/portrait_panels.h"
#include "tests/game/kernel/kernel_doubles.h"
#include "tests/game/kernel/kernel_fixture.h"
#include "tests/game/kernel/panel_cart.h"
#include "tests/game/kernel/window_fixture.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"

namespace {

using namespace pc;
using wf::at;

class Panels : public kit::GameTest {
 protected:

  void SetUp() override {
    kit::reset_machine();
    ktest::kernel_vectors(cart);
    put_panels(cart);
    cart.attach();
    const char* why = nullptr;
    ASSERT_TRUE(m68k_use_game_table(orbt_game_routines, &why)) << why;
    kd::seen = kd::Log{};
    m68k_set_double(0x041740, kd::nem_decomp);
    A5 = 0xC00000;
    A6 = 0xC00004;
    fill(PlaneABuf, 0x0100);
    fill(PlaneBBuf, 0x2900);
  }

  void open(const Panel& p) {
    D0 = 0xABCD0000u | p.id;  // only the word is the id
    M68kState before = m68k;
    kit::call_routine(F_06AF9C);
    kit::expect_regs_kept(before, "d0 d1 d2 d3 d4 d5 d6 d7 a0 a1 a2");
  }
  // Closes the top panel; returns D0 and checks Z and the kept registers.
  u32 close() {
    D2 = 0x22222222;
    D7 = 0x77777777;
    A2 = 0x00A2A2A2;
    A4 = 0x00A4A4A4;
    M68kState before = m68k;
    kit::call_routine(F_06B168);
    kit::expect_regs_kept(before, "d0 d1 d3 d4 d5 d6 a0 a1 a3");
    EXPECT_EQ(m68k.Z, (D0 & 0xFFFF) == 0);
    return D0;
  }
};

TEST_F(Panels, RecordsByBankAndNumber) {
  struct Case {
    u16 id;
    u32 record;
  } cases[] = {{0x0000, kBank0}, {0x0002, kBank0 + 60}, {0x0041, kBank1 + 30},
               {0x007F, kBank1 + 63 * 30}, {0x003F, kBank0 + 63 * 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    D0 = 0x55550000u | c.id;
    D1 = 0x11111111;
    M68kState before = m68k;
    kit::call_routine(F_06B290);
    EXPECT_EQ(A0, c.record);
    kit::expect_regs_kept(before, "a0");
  }
}

TEST_F(Panels, OpenedAcrossColumn63AndClosedAgain) {
  std::vector<u16> under_a = cells(PlaneABuf), under_b = cells(PlaneBBuf);
  std::vector<u16> palette(64);
  for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, palette[i] = (u16)(0x0400 + i));
  wr16(Panel_BackupNext, 0x3456);  // stale: the first panel starts at FF0000

  open(kWide);
  std::vector<u16> want = under_a;
  draw_expected(want, kWide, kWide.a);
  EXPECT_EQ(cells(PlaneABuf), want) << "the map's last two columns at columns 0 and 1";
  EXPECT_EQ(cells(PlaneBBuf), under_b);
  // Colours in palette line 3 only.
  for (u32 i = 0; i < 64; i++)
    EXPECT_EQ(rd16(Palette_Buf + 2 * i), i >= 48 ? colour(kWide.id, 0, i - 48) : palette[i]) << i;
  ASSERT_EQ(kd::seen.nem.size(), 1u);
  EXPECT_EQ(kd::seen.nem[0].art, 0x120000 + 0x100u * kWide.id);
  EXPECT_EQ(kd::seen.nem[0].vram, 0x300u * 32);

  // The backup: the id, then 7 x 5 cells of each plane (plane B 0x1000 up).
  EXPECT_EQ(rd16(0xFF0000), kWide.id);
  for (u32 r = 0; r < 5; r++)
    for (u32 c = 0; c < 7; c++) {
      u32 i = (2 + r) * 64 + ((60 + c) & 63);
      EXPECT_EQ(rd16(0xFF0002 + 2 * (r * 7 + c)), under_a[i]);
      EXPECT_EQ(rd16(0xFF1002 + 2 * (r * 7 + c)), under_b[i]);
    }
  EXPECT_EQ(rd8(Panel_Count), 1);
  EXPECT_EQ(rd16(Panel_Top), kWide.id);
  EXPECT_EQ(rd16(Panel_Starts), 0);
  EXPECT_EQ(rd16(Panel_BackupNext), 2 + 2 * 35);
  for (u32 i = 0; i < 30; i++) EXPECT_EQ(rd8(Panel_RecordCopy + i), cart.bytes()[record_address(kWide.id) + i]);

  EXPECT_EQ(close(), 0u) << "no panel left";
  EXPECT_EQ(cells(PlaneABuf), under_a);
  EXPECT_EQ(cells(PlaneBBuf), under_b);
  EXPECT_EQ(rd8(Panel_Count), 0);
  EXPECT_EQ(rd16(Panel_Top), kWide.id) << "kept when none is left";
  EXPECT_EQ(rd16(Panel_BackupNext), 0);
}

TEST_F(Panels, RowsPastRow31AndThePlaneAScroll) {
  // Plane A scrolled by 2 columns and 1 row; plane B's scroll is not read.
  wr16(PlaneA_ScrollX, 16);
  wr16(PlaneA_ScrollY, 8);
  wr16(PlaneB_ScrollX, 200);
  wr16(PlaneB_ScrollY, 96);
  std::vector<u16> under_a = cells(PlaneABuf), under_b = cells(PlaneBBuf);
  open(kLow);
  std::vector<u16> want = under_b;
  draw_expected(want, kLow, kLow.b, 2, 1);
  EXPECT_EQ(cells(PlaneBBuf), want) << "rows 31, 0 and 1";
  EXPECT_EQ(at(12, 31, PlaneBBuf), map_word(kLow.b, 0));
  EXPECT_EQ(at(14, 1, PlaneBBuf), map_word(kLow.b, 8));
  EXPECT_EQ(cells(PlaneABuf), under_a);
  // Attribute bit 12: the second half of palette line 0.
  for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd16(Palette_Buf + 16 + 2 * i), colour(kLow.id, 1, i));
  EXPECT_TRUE(kd::seen.nem.empty()) << "no art";
  // Saved rows 31, 0, 1 and 2 of both planes, plane A too.
  EXPECT_EQ(rd16(0xFF0002), under_a[31 * 64 + 12]);
  EXPECT_EQ(rd16(0xFF0002 + 2 * 4 * 3), under_a[2 * 64 + 12]);
  EXPECT_EQ(rd16(0xFF1002 + 2 * 4 * 3 + 6), under_b[2 * 64 + 15]);
  EXPECT_EQ(rd16(Panel_BackupNext), 2 + 2 * 16);

  EXPECT_EQ(close(), 0u);
  EXPECT_EQ(cells(PlaneABuf), under_a);
  EXPECT_EQ(cells(PlaneBBuf), under_b);
}

TEST_F(Panels, AStackClosesTheMostRecentFirst) {
  std::vector<u16> start_a = cells(PlaneABuf), start_b = cells(PlaneBBuf);
  open(kWide);
  std::vector<u16> wide_a = cells(PlaneABuf), wide_b = cells(PlaneBBuf);
  open(kBoth);
  std::vector<u16> want_a = wide_a, want_b = wide_b;
  draw_expected(want_a, kBoth, kBoth.a);
  draw_expected(want_b, kBoth, kBoth.b);
  EXPECT_EQ(cells(PlaneABuf), want_a);
  EXPECT_EQ(cells(PlaneBBuf), want_b);
  EXPECT_EQ(rd8(Panel_Count), 2);
  EXPECT_EQ(rd16(Panel_Top), kBoth.id);
  // kBoth's backup follows kWide's: its id, then its cells, some of them
  // kWide's map.
  EXPECT_EQ(rd16(Panel_Starts + 2), 72);
  EXPECT_EQ(rd16(0xFF0000 + 72), kBoth.id);
  EXPECT_EQ(rd16(0xFF0000 + 74), wide_a[4 * 64 + 62]);
  EXPECT_EQ(rd16(0xFF0000 + 74), map_word(kWide.a, 2 * 6 + 2));
  EXPECT_EQ(rd16(0xFF1000 + 74), wide_b[4 * 64 + 62]);
  EXPECT_EQ(rd16(Panel_BackupNext), 72 + 2 + 2 * 15);

  EXPECT_EQ(close(), kWide.id);
  EXPECT_EQ(rd16(Panel_Top), kWide.id);
  EXPECT_EQ(rd8(Panel_Count), 1);
  EXPECT_EQ(rd16(Panel_BackupNext), 72);
  EXPECT_EQ(cells(PlaneABuf), wide_a) << "kWide's cells under kBoth are back";
  EXPECT_EQ(cells(PlaneBBuf), wide_b);

  EXPECT_EQ(close(), 0u);
  EXPECT_EQ(cells(PlaneABuf), start_a);
  EXPECT_EQ(cells(PlaneBBuf), start_b);
}

TEST_F(Panels, PanelZeroLeftOnTopAnswersZero) {
  open(kZero);
  open(kLow);
  EXPECT_EQ(close(), 0u);
  EXPECT_EQ(rd16(Panel_Top), 0);
  EXPECT_EQ(rd8(Panel_Count), 1) << "panel 0 is still open";
}

TEST_F(Panels, SubroutineResults) {
  // The record copy of kWide, as Panel_Create leaves it.
  for (u32 i = 0; i < 30; i++) wr8(Panel_RecordCopy + i, cart.bytes()[record_address(kWide.id) + i]);
  A1 = 0xFF0102;
  kit::call_routine(F_06B00A);  // Panel_BackupTiles
  EXPECT_EQ(A1, 0xFF0102u + 70);
  EXPECT_EQ(rd32(Panel_Work), 0xFF0102u + 70);
  EXPECT_EQ(D1, 6u);
  EXPECT_EQ(D2, 4u);
  EXPECT_EQ(D3, 60u);
  EXPECT_EQ(D4, 2u);

  D2 = 0;
  kit::call_routine(F_06B098);  // Panel_Draw
  EXPECT_EQ(A1, 0xFFFF8000u + 2 * 128 + 120);

  wr16(Panel_BackupNext, 0x0100);
  kit::call_routine(F_06B1C4);  // Panel_Erase
  EXPECT_EQ(D0, 6u);
  EXPECT_EQ(D1, 4u);
  EXPECT_EQ(D3, 60u);
  EXPECT_EQ(D4, 2u);
  EXPECT_EQ(A0, 0xFFFF8000u + 2 * 128 + 120);
  EXPECT_EQ(A3, A0);
}

TEST_F(Panels, ANinthPanelIsRefused) {
  std::vector<u16> start_a = cells(PlaneABuf), start_b = cells(PlaneBBuf);
  for (u32 k = 0; k < 8; k++) open(small(k));
  EXPECT_EQ(rd8(Panel_Count), 8);
  EXPECT_EQ(rd16(Panel_Starts + 14), 7u * (2 + 2 * 4));

  kit::RamSnapshot before;
  open(small(8));
  EXPECT_TRUE(wf::changed_only(before, 0, 0)) << "nothing stored";
  EXPECT_EQ(rd8(Panel_Count), 8);
  EXPECT_EQ(rd16(Panel_Top), small(7).id);

  for (u32 k = 8; k-- > 0;) EXPECT_EQ(close(), k ? small(k - 1).id : 0u);
  EXPECT_EQ(cells(PlaneABuf), start_a);
  EXPECT_EQ(cells(PlaneBBuf), start_b);
}

TEST_F(Panels, ClosingWithNoneOpenDoesNothing) {
  open(kWide);
  close();
  kit::RamSnapshot before;
  D0 = 0x12345678;
  M68kState regs = m68k;
  kit::call_routine(F_06B168);
  EXPECT_EQ(D0, 0u);
  EXPECT_TRUE(m68k.Z);
  kit::expect_regs_kept(regs, "d0");
  EXPECT_TRUE(wf::changed_only(before, 0, 0));
  EXPECT_EQ(rd8(Panel_Count), 0);
}

}  // namespace
