// The credits as the ending runs them with A held: the three scroll
// phases and the count that paces them, the picture rows copied into the
// planes, which plane each frame sends, the page tables of each phase, and
// the column scroll upload on a recording bus.
#include <gtest/gtest.h>

#include <map>

#include "runtime/core/vdp.h"
#include "tests/game/story/ending_kit.h"
#include "tests/kit/game_test.h"
#include "tests/kit/recording_bus.h"

namespace {

inline constexpr u32 kCreditsLoop = 0x07A2B4;

class Credits : public et::EndingTest {
 protected:
  void SetUp() override {
    et::EndingTest::SetUp();
    one_byte_credit_texts();
    press_start_always();
    prepare();
  }
  // The RAM a run reads; a run ends in the restarted game, which has
  // cleared it.
  void prepare() {
    restart = {};
    rec.clear();
    A7 = 0xFFFF0000u | Stack_Top;
    // The pictures as unpacked: row r of plane B's picture is 0xB000 + r,
    // row r of plane A's 0xA000 + r, in every cell.
    for (u32 r = 0; r < 128; r++)
      for (u32 c = 0; c < 16; c++) wr16(Credits_PictureB + 32 * r + 2 * c, (u16)(0xB000 + r));
    for (u32 r = 0; r < 32; r++)
      for (u32 c = 0; c < 16; c++) wr16(Credits_PictureA + 32 * r + 2 * c, (u16)(0xA000 + r));
    wr8(Joypad_Held, et::kButtonA);
  }
};

// The scroll count keeps each value 8 frames (the first 7); the first
// table serves counts 0-0x400, the second 0x400-0x480, the count reaching
// a phase's end still runs the pages once. 9,216 frames in all.
TEST_F(Credits, PhasesRunOnTheScrollCount) {
  std::map<u16, int> tbl1, tbl2;
  rec.on(kCreditsLoop, "CreditsLoop", "a0", [&] {
    (A0 == Credits_PageTbl1 ? tbl1 : tbl2)[rd16(Credits_ScrollCount)]++;
  });
  kit::RecordingBus bus;
  run_ending(12000);
  ASSERT_TRUE(restart.reached);

  int calls1 = 0, calls2 = 0;
  for (auto [count, n] : tbl1) calls1 += n;
  for (auto [count, n] : tbl2) calls2 += n;
  EXPECT_EQ(calls1, 7168 + 1024);
  EXPECT_EQ(calls2, 1024);
  EXPECT_EQ(tbl1.begin()->first, 0);
  EXPECT_EQ(tbl1[0], 7) << "the first count lasts 7 frames";
  EXPECT_EQ(tbl1.rbegin()->first, 0x0400);
  EXPECT_EQ(tbl1[0x0400], 1) << "phase 2's last frame";
  EXPECT_EQ(tbl2.begin()->first, 0x0400);
  EXPECT_EQ(tbl2[0x0400], 7);
  EXPECT_EQ(tbl2.rbegin()->first, 0x0480);
  EXPECT_EQ(tbl2[0x0480], 1);
  for (u16 v = 1; v < 0x0480; v++) {
    if (v == 0x0400) continue;
    const int n = (tbl1.count(v) ? tbl1[v] : 0) + (tbl2.count(v) ? tbl2[v] : 0);
    if (n != 8) ADD_FAILURE() << std::hex << "count 0x" << v << " ran " << std::dec << n << " frames";
  }
  // Column scrolling from phase 2, back to full-screen scrolling at the end.
  std::vector<u32> reg11;
  for (const kit::BusEvent& e : bus.writes(VDP_Control, VDP_Control))
    if ((e.value & 0xFF00) == 0x8B00) reg11.push_back(e.value);
  ASSERT_GE(reg11.size(), 2u);
  EXPECT_EQ(reg11[0], 0x8B04u);
  EXPECT_EQ(reg11[1], 0x8B00u);
  EXPECT_EQ(rec.count("VInt_PrepareLoop"), 0) << "no story wait";
}

// Phase 1 copies picture rows 1-112 into plane B (row r into row r mod
// 32), phases 2 and 3 plane A's rows 0-31; plane B at 1/8 pixel a frame,
// then 1/16 beside plane A's 1/8.
TEST_F(Credits, PictureRowsReachThePlanesAtEachEightPixels) {
  std::vector<u16> plane_b, plane_a;
  u32 b_scroll_at_phase2 = 0, scroll_a_end = 0, scroll_b_end = 0;
  stepper.budget(12000).run(F_078F3E, [&](int) {
    wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
    const u16 count = rd16(Credits_ScrollCount);
    if (count == 0x0381 && plane_b.empty()) {
      for (u32 r = 0; r < 32; r++) plane_b.push_back(rd16(PlaneBBuf + 128 * r + 30));
      b_scroll_at_phase2 = rd32(PlaneB_ScrollY);
    }
    if (count == 0x0480 && plane_a.empty()) {
      for (u32 r = 0; r < 32; r++) plane_a.push_back(rd16(PlaneABuf + 128 * r + 30));
      scroll_a_end = rd32(PlaneA_ScrollY);
      scroll_b_end = rd32(PlaneB_ScrollY);
    }
    return !restart.reached;
  });
  ASSERT_EQ(plane_b.size(), 32u);
  for (u32 k = 0; k < 32; k++) {
    const u32 r = k <= 16 ? 96 + k : 64 + k;  // the last row r <= 112 with r mod 32 = k
    EXPECT_EQ(plane_b[k], 0xB000 + r) << "plane B row " << k;
  }
  ASSERT_EQ(plane_a.size(), 32u);
  for (u32 k = 0; k < 32; k++) EXPECT_EQ(plane_a[k], 0xA000 + k) << "plane A row " << k;
  // Phase 2 has run 8 frames when the count first reads 0x381.
  EXPECT_EQ(b_scroll_at_phase2, 0x02A00000u + 8 * 0x1000);
  EXPECT_EQ(scroll_a_end, 0x01000000u);
  EXPECT_EQ(scroll_b_end, 0x03200000u);
}

// Each frame sends one plane at most: a page printed in the frame before a
// row copy makes plane A go first and plane B a frame late.
TEST_F(Credits, PlaneAIsSentBeforeAPendingPlaneB) {
  struct Case {
    std::vector<u8> table;
    int first_a, first_b;
  };
  const Case cases[] = {
      {{0xFF}, 0, 64},
      {{0x07, 0x01, 0xFF}, 57, 65},  // name line 1 on count 7: frames 56-63
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_b);
    prepare();
    cart.data(Credits_PageTbl1, c.table);
    run_ending(12000);
    ASSERT_TRUE(restart.reached);
    const auto a = rec.of("DMAPlane_A_VInt"), b = rec.of("DMAPlane_B_VInt");
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b[0].frame, c.first_b);
    if (c.first_a) {
      ASSERT_FALSE(a.empty());
      EXPECT_EQ(a[0].frame, c.first_a);
      EXPECT_EQ(a[7].frame, 64);
    }
    // Without pages, phase 1 sends plane B every 64 frames, nothing else.
    if (!c.first_a) {
      int in_phase1 = 0;
      for (const kit::Call& call : b)
        if (call.frame <= 7168) {
          in_phase1++;
          EXPECT_EQ(call.frame % 64, 0) << call.frame;
        }
      EXPECT_EQ(in_phase1, 112);
    }
  }
}

// Phase 3's pages stop once its last fade has ended, and not before: a
// fade still running when the count reaches 0x480 is left as it stands.
TEST_F(Credits, Phase3EndsOnTheCountWhateverItsPagesDo) {
  struct Case {
    std::vector<u8> table2;
    int layouts;
    u8 flags;  // Credits_Flags when the credits end
  };
  const Case cases[] = {
      {{0x30, 0x00, 0xFF}, 16, 0x01},
      {{0x10, 0x0C, 0x30, 0x00, 0xFF}, 0, 0x80},
      {{0x3F, 0x05, 0xFF}, 0, 0x04},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layouts);
    prepare();
    cart.data(Credits_PageTbl2, c.table2);
    // The flags as the final screen finds them (its map load is the first
    // thing after the credits).
    u8 flags_at_end = 0xEE;
    rec.on(st::at::RefreshMap, "RefreshMap", "", [&] { flags_at_end = rd8(Credits_Flags); });
    run_ending(12000);
    ASSERT_TRUE(restart.reached);
    EXPECT_EQ(rec.count("LoadWindowTiles"), c.layouts);
    EXPECT_EQ(flags_at_end & 0xFE, c.flags & 0xFE);
  }
}

// The column scroll table and its upload: 8 columns of plane A at its
// scroll and 12 at 0, plane B everywhere; the DMA under a held Z80 bus with
// the interrupts masked, then the first entry written by hand.
class CreditsColumnScroll : public kit::GameTest {};

TEST_F(CreditsColumnScroll, TableAndUploadSequence) {
  wr16(Z80_ResetLine, 0x0100);
  A5 = VDP_Data;
  A6 = VDP_Control;
  wr32(PlaneA_ScrollY, 0x00123456);
  wr32(PlaneB_ScrollY, 0x0345ABCD);
  wr16(VDP_Reg1_Mirror, 0x8164);
  m68k_set_sr(0x2300);
  D2 = 0x22222222;
  D3 = 0x33333333;
  A1 = 0x00AAAAAA;
  kit::RecordingBus bus;
  kit::call_routine(F_07A78A);

  for (u32 col = 0; col < 20; col++) {
    EXPECT_EQ(rd16(Credits_ColumnScroll + 4 * col), col < 8 ? 0x0012 : 0x0000) << col;
    EXPECT_EQ(rd16(Credits_ColumnScroll + 4 * col + 2), 0x0345) << col;
  }
  std::vector<std::string> got;
  for (const kit::BusEvent& e : bus.events)
    if (e.kind == 'w') got.push_back(kit::to_string(e));
  const std::vector<std::string> want = {
      "w16 C00004=8174", "w16 A11100=0100", "w16 C00004=9400", "w16 C00004=9328",
      "w16 C00004=96D0", "w16 C00004=9500", "w16 C00004=977F", "w16 C00004=4000",
      "w16 C00004=0090", "w16 A11100=0000", "w16 C00004=8164", "w16 C00004=4000",
      "w16 C00004=0010", "w16 C00000=0012",
  };
  EXPECT_EQ(got, want);
  // The bus was granted before the DMA command's second word.
  bool polled = false;
  for (const kit::BusEvent& e : bus.events) {
    if (e.kind == 'r' && e.addr == Z80_BusRequest) polled = true;
    if (e.kind == 'w' && e.value == 0x0090) break;
  }
  EXPECT_TRUE(polled);
  for (u32 i = 0; i < 40; i++) EXPECT_EQ(vdp.vsram[i], rd16(Credits_ColumnScroll + 2 * i)) << i;
  EXPECT_EQ(GET_SR(), 0x2300);
  EXPECT_EQ(D2, 0x22222222u);
  EXPECT_EQ(D3, 0x33333333u);
  EXPECT_EQ(A1, 0x00AAAAAAu);
}

}  // namespace
