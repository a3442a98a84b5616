// The diagnostic report and the call chain found on the 68000 stack.
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/diag.h"
#include "runtime/core/recomp.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"

namespace {

u32 nothing() { return 0; }

class DiagTest : public ::testing::Test {
 protected:
  kit::FakeCart cart;
  kit::ScopedTable table{{
      {0x000400, nothing, "Main_Loop"},
      {0x000500, nothing, "Field_Update"},
      {0x000600, nothing, "loc_600"},
  }};
  void SetUp() override {
    kit::reset_machine();
    diag_stack_top = 0xFFFE00;
    m68k.A[7] = 0xFFFD00;
    cart.attach();
  }
  std::string report(const char* msg, u32 addr, u32 value) {
    char buf[8192];
    diag_report(buf, sizeof buf, msg, addr, value);
    return buf;
  }
};

TEST_F(DiagTest, ReportLayout) {
  for (int i = 0; i < 8; i++) m68k.D[i] = 0x11111111u * (u32)i;
  for (int i = 0; i < 7; i++) m68k.A[i] = 0xFF000000u + (u32)i;
  m68k.A[7] = 0xFFFDF8;
  m68k.Z = 1;
  wr16(0xFFEF00, 0x000C);           // game mode 3
  cart.w(0x000520, 0x4EB9);         // JSR abs.L at 0x520, returns to 0x526
  cart.b(0x000410, {0x61, 0x20});   // BSR.S at 0x410, returns to 0x412
  kit::ram_longs(0xFFFDF8, {0x00000526, 0x00000412});
  EXPECT_EQ(report("call to an address that is not a recompiled function", 0x0005A2, 0x1234),
            "call to an address that is not a recompiled function\n"
            "  at $0005A2 (Field_Update+$A2), value $00001234\n"
            "\n"
            "d0-d7: 00000000 11111111 22222222 33333333 44444444 55555555 66666666 77777777\n"
            "a0-a7: FF000000 FF000001 FF000002 FF000003 FF000004 FF000005 FF000006 00FFFDF8\n"
            "sr: 2704   game mode: 3\n"
            "\n"
            "call chain (innermost first, from return addresses on the 68000 stack):\n"
            "  $000526  Field_Update+$26\n"
            "  $000412  Main_Loop+$12\n");
}

TEST_F(DiagTest, EveryCallFormIsRecognised) {
  struct Form {
    const char* what;
    u32 at;  // where the instruction starts
    std::vector<u8> bytes;
    u32 ret;
  };
  const Form forms[] = {
      {"JSR (A2)", 0x0700, {0x4E, 0x92}, 0x0702},
      {"BSR.S", 0x0710, {0x61, 0x08}, 0x0712},
      {"TRAP #2", 0x0720, {0x4E, 0x42}, 0x0722},
      {"BSR.W", 0x0730, {0x61, 0x00, 0x01, 0x00}, 0x0734},
      {"JSR abs.W", 0x0740, {0x4E, 0xB8, 0x12, 0x34}, 0x0744},
      {"JSR d(PC)", 0x0750, {0x4E, 0xBA, 0x00, 0x10}, 0x0754},
      {"JSR d(PC,Xn)", 0x0760, {0x4E, 0xBB, 0x00, 0x10}, 0x0764},
      {"JSR d(A0)", 0x0770, {0x4E, 0xA8, 0x00, 0x10}, 0x0774},
      {"JSR d(A1,Xn)", 0x0780, {0x4E, 0xB1, 0x00, 0x10}, 0x0784},
      {"JSR abs.L", 0x0790, {0x4E, 0xB9, 0x00, 0x00, 0x12, 0x34}, 0x0796},
  };
  for (const Form& f : forms) {
    cart.data(f.at, f.bytes);
    kit::ram_longs(0xFFFD00, {f.ret});
    u32 out[4];
    EXPECT_EQ(diag_callstack(out, 4), 1) << f.what;
    EXPECT_EQ(out[0], f.ret) << f.what;
  }
}

TEST_F(DiagTest, WhatIsNotAReturnAddress) {
  cart.b(0x0800, {0x61, 0x00});  // a BSR.W's first word alone: not BSR.S
  cart.b(0x0810, {0x4E, 0x75});  // RTS before it
  kit::ram_longs(0xFFFD00, {0x0802,                   // after 61 00 (word form missing)
                            0x0812,                   // after an RTS
                            0x0813,                   // odd
                            0x0204,                   // below 0x206
                            (u32)cart.bytes().size()});  // past the image
  u32 out[8];
  EXPECT_EQ(diag_callstack(out, 8), 0);
  EXPECT_NE(report("m", 0, 0).find("  (none found)\n"), std::string::npos);
}

TEST_F(DiagTest, ScanStepsByWordsAndStopsAtTheTop) {
  cart.b(0x0710, {0x61, 0x08});
  // The return address sits at an address that is 2 mod 4, and another one
  // straddles the top of the stack (not read).
  kit::ram_words(0xFFFD00, {0x0000, 0x0000, 0x0712});
  diag_stack_top = 0xFFFD06;
  u32 out[4];
  ASSERT_EQ(diag_callstack(out, 4), 1);
  EXPECT_EQ(out[0], 0x0712u);
  diag_stack_top = 0xFFFD05;  // the long would end past the top
  EXPECT_EQ(diag_callstack(out, 4), 0);
}

TEST_F(DiagTest, StackOutsideRamOrAboveTheTopFindsNothing) {
  cart.b(0x0710, {0x61, 0x08});
  kit::ram_longs(0xFFFD00, {0x0712});
  u32 out[4];
  for (u32 sp : {0x00FFF0u, 0xFFFE02u, 0xFFFDFEu}) {
    m68k.A[7] = sp;
    EXPECT_EQ(diag_callstack(out, 4), 0) << std::hex << sp;
  }
  m68k.A[7] = 0xFFFD00;
  EXPECT_EQ(diag_callstack(out, 0), 0);
}

TEST_F(DiagTest, AtMostTwentyFourCallersAreListed) {
  cart.b(0x0710, {0x61, 0x08});
  for (u32 i = 0; i < 25; i++) wr32(0xFFFD00 + 4 * i, 0x0712);
  std::string r = report("m", 0x400, 0);
  size_t n = 0;
  for (size_t p = r.find("  $000712  loc_600+$112\n"); p != std::string::npos;
       p = r.find("  $000712", p + 1))
    n++;
  EXPECT_EQ(n, 24u);
}

TEST_F(DiagTest, AddressBelowTheFirstRoutineIsUnknown) {
  EXPECT_NE(report("m", 0x000100, 0).find("  at $000100 (?+$0), value $00000000\n"),
            std::string::npos);
  // A caller below every routine: "?" with offset 2.
  cart.b(0x0300, {0x4E, 0x90});
  kit::ram_longs(0xFFFD00, {0x0302});
  EXPECT_NE(report("m", 0x400, 0).find("  $000302  ?+$2\n"), std::string::npos);
}

TEST_F(DiagTest, ReportIsCutAtTheBufferEnd) {
  char buf[40];
  std::memset(buf, 'x', sizeof buf);
  diag_report(buf, sizeof buf, "call to an address that is not a recompiled function", 0x400, 0);
  EXPECT_EQ(std::string(buf), std::string("call to an address that is not a recompiled function").substr(0, 39));
}

}  // namespace
