// Control transfer: the call protocol, computed jumps, RAM code,
// exceptions and interrupts.
#include <gtest/gtest.h>

#include "runtime/core/log.h"
#include "runtime/core/recomp.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"

namespace {

using kit::FakeCart;

// ---- a small program of test routines -------------------------------------------
// 0x001000 Target: D1 += 1, RTS.
// 0x001100 Other: D2 += 1, RTS.
// 0x001200 Replacer: overwrites its own return address with 0x001100, RTS.
// 0x001300 Dropper: drops its own return address, RTS (to the caller's caller).
// 0x001400 CallsReplacer / 0x001500 CallsDropper: call them, then D3 += 1.
// 0x001600 Handler: records IPL and the stacked status word, RTE.
// 0x001700 RamCaller: JSR to the RAM code at 0xFF0100.

u32 handler_ipl, handler_sr, handler_sp, handler_s;

u32 t_target() {
  m68k.D[1] += 1;
  return RTS();
}
u32 t_other() {
  m68k.D[2] += 1;
  return RTS();
}
u32 t_replacer() {
  wr32(m68k.A[7], 0x001100);
  return RTS();
}
u32 t_dropper() {
  m68k.A[7] += 4;
  return RTS();
}
u32 t_calls_replacer() {
  JSR(t_replacer, 0x001406);
  m68k.D[3] += 1;
  return RTS();
}
u32 t_calls_dropper() {
  JSR(t_dropper, 0x001506);
  m68k.D[3] += 1;
  return RTS();
}
u32 t_handler() {
  handler_ipl = m68k.IPL;
  handler_sr = rd16(m68k.A[7]);
  handler_sp = m68k.A[7];
  handler_s = m68k.S;
  return RTE();
}
u32 t_ram_caller() {
  JSR_TO(0xFF0100, 0x001706);
  m68k.D[3] += 1;
  return RTS();
}
u32 t_div_zero() {
  m68k.D[0] = 77;
  DIVU(m68k.D[0], 0, 0x001804);
  m68k.D[3] += 1;
  return RTS();
}

class CallTest : public ::testing::Test {
 protected:
  FakeCart cart;
  kit::ScopedTable table{{
      {0x001000, t_target, "Target"},
      {0x001100, t_other, "Other"},
      {0x001200, t_replacer, "Replacer"},
      {0x001300, t_dropper, "Dropper"},
      {0x001400, t_calls_replacer, "CallsReplacer"},
      {0x001500, t_calls_dropper, "CallsDropper"},
      {0x001600, t_handler, "Handler"},
      {0x001700, t_ram_caller, "RamCaller"},
      {0x001800, t_div_zero, "DivZero"},
  }};
  void SetUp() override {
    kit::reset_machine();
    handler_ipl = handler_sr = handler_sp = handler_s = 0;
    cart.vector(5, 0x001600).vector(30, 0x001600).vector(31, 0x001600).vector(32 + 3, 0x001600);
    cart.attach();
  }
  void TearDown() override { m68k_clear_doubles(); }
  // Writes 68000 words into RAM from addr.
  void ram_code(u32 addr, std::initializer_list<u16> words) { kit::ram_words(addr, words); }
};

TEST_F(CallTest, ComputedJumpReachesTheRoutineAtThatAddress) {
  kit::call_routine([] { return m68k_call(0x001000); });
  EXPECT_EQ(m68k.D[1], 1u);
  EXPECT_EQ(m68k_lookup(0x01001000), t_target);  // 24-bit
  EXPECT_EQ(m68k_lookup(0x001002), nullptr);
}

TEST_F(CallTest, ComputedJumpIntoTheMiddleOfARoutineIsFatal) {
  EXPECT_EXIT(m68k_call(0x001006), ::testing::ExitedWithCode(1),
              "call to an address that is not a recompiled function\n"
              "  at \\$001006 \\(Target\\+\\$6\\), value \\$00000000");
}

TEST_F(CallTest, RamJumpInstructionOutcomes) {
  // JMP to a routine: called directly.
  ram_code(0xFF0100, {0x4EF9, 0x0000, 0x1000});
  kit::call_routine(t_ram_caller, 0x00ABC0);
  EXPECT_EQ(m68k.D[1], 1u);
  EXPECT_EQ(m68k.D[3], 1u);

  // JMP into RAM: interpreted there (ADDQ.W #1,$FF0200 then RTS).
  ram_code(0xFF0100, {0x4EF9, 0x00FF, 0x0180});
  ram_code(0xFF0180, {0x5279, 0x00FF, 0x0200, 0x4E75});
  kit::call_routine(t_ram_caller, 0x00ABC0);
  EXPECT_EQ(rd16(0xFF0200), 1);
  EXPECT_EQ(m68k.D[3], 2u);

  // JMP to a cartridge address that starts no routine: fatal, naming the
  // RAM address the call was given.
  ram_code(0xFF0100, {0x4EF9, 0x0000, 0x1002});
  EXPECT_EXIT(m68k_call(0xFF0100), ::testing::ExitedWithCode(1),
              "call to an address that is not a recompiled function\n  at \\$FF0100");
}

TEST_F(CallTest, RamCodeBudget) {
  for (u32 i = 0; i < 4095; i++) wr16(0xFF1000 + 2 * i, 0x4E71);
  wr16(0xFF1000 + 2 * 4095, 0x4E75);
  kit::call_routine([] { return m68k_call(0xFF1000); });

  wr16(0xFF1000 + 2 * 4095, 0x4E71);
  wr16(0xFF1000 + 2 * 4096, 0x4E75);
  EXPECT_EXIT(m68k_call(0xFF1000), ::testing::ExitedWithCode(1),
              "code the game wrote to RAM ran too long\n  at \\$FF3000");
}

TEST_F(CallTest, RamCodeBranches) {
  // BEQ.W +4 over an ADDQ (taken when Z is set by the previous MOVE.W #0).
  ram_code(0xFF0100, {0x33FC, 0x0000, 0x00FF, 0x0200,  // MOVE.W #0,$FF0200 (Z = 1)
                      0x6700, 0x0008,                  // BEQ.W to 0xFF0112
                      0x5279, 0x00FF, 0x0202,          // ADDQ.W #1,$FF0202 (skipped)
                      0x5479, 0x00FF, 0x0204,          // ADDQ.W #2,$FF0204
                      0x4E75});
  kit::call_routine([] { return m68k_call(0xFF0100); });
  EXPECT_EQ(rd16(0xFF0202), 0);
  EXPECT_EQ(rd16(0xFF0204), 2);

  // BRA.B with displacement byte 0xFF is -1: the next instruction is read at
  // the odd address one past the branch, and FF 4E is nothing it can run.
  ram_code(0xFF0300, {0x60FF, 0x4E75});
  EXPECT_EXIT(m68k_call(0xFF0300), ::testing::ExitedWithCode(1),
              "an instruction in code the game wrote to RAM that the port can't run\n"
              "  at \\$FF0301 .*value \\$0000FF4E");
}

TEST_F(CallTest, RamCodeStoresAndFlags) {
  struct Case {
    const char* what;
    std::vector<u16> code;
    u32 addr;
    u32 want;  // long at addr after the run
    std::string flags;
  };
  m68k.A[2] = 0xFF0240;
  const Case cases[] = {
      {"MOVE.L #,abs.L", {0x23FC, 0x8000, 0x0001, 0x00FF, 0x0200}, 0xFF0200, 0x80000001, "xNzvc"},
      {"MOVE.L #,abs.W", {0x21FC, 0x0000, 0x0000, 0x8210}, 0xFF8210, 0, "xnZvc"},
      {"MOVE.W #,abs.W", {0x31FC, 0x1234, 0x8220}, 0xFF8220, 0x12340000, "xnzvc"},
      {"MOVE.L #,(A2)", {0x24BC, 0x1122, 0x3344}, 0xFF0240, 0x11223344, "xnzvc"},
      {"MOVE.W #,(A2)", {0x34BC, 0xFFFF}, 0xFF0240, 0xFFFF3344, "xNzvc"},
      {"ADDI.W carries", {0x0679, 0x0001, 0x00FF, 0x0240}, 0xFF0240, 0x00003344, "XnZvC"},
      {"SUBI.W borrows", {0x0479, 0x0001, 0x00FF, 0x0240}, 0xFF0240, 0xFFFF3344, "XNzvC"},
      {"ADDQ.W #8", {0x5079, 0x00FF, 0x0240}, 0xFF0240, 0x00073344, "XnzvC"},
      {"SUBQ.W #7", {0x5F79, 0x00FF, 0x0240}, 0xFF0240, 0x00003344, "xnZvc"},
  };
  for (const Case& c : cases) {
    u32 a = 0xFF0400;
    for (u16 w : c.code) wr16(a, w), a += 2;
    wr16(a, 0x4E75);
    m68k.X = 0;
    kit::call_routine([] { return m68k_call(0xFF0400); });
    EXPECT_EQ(rd32(c.addr), c.want) << c.what;
    EXPECT_EQ(kit::flags_str(), c.flags) << c.what;
  }
}

TEST_F(CallTest, RamCodeRefusesWhatItCannotRun) {
  ram_code(0xFF0100, {0x4E71, 0x6100, 0x0010});  // NOP, BSR.W
  EXPECT_EXIT(m68k_call(0xFF0100), ::testing::ExitedWithCode(1),
              "an instruction in code the game wrote to RAM that the port can't run\n"
              "  at \\$FF0102 .*value \\$00006100");
}

TEST_F(CallTest, ReplacedReturnAddressStartsThatRoutine) {
  kit::call_routine(t_calls_replacer);
  EXPECT_EQ(m68k.D[2], 1u);  // Other ran in place of the rest of the caller
  EXPECT_EQ(m68k.D[3], 0u);  // which did not run
}

TEST_F(CallTest, DroppedReturnAddressUnwindsTheCaller) {
  kit::call_routine(t_calls_dropper);
  EXPECT_EQ(m68k.D[3], 0u);
}

TEST_F(CallTest, ReturnToAnAddressThatIsNoRoutineWarnsOnceAndContinues) {
  static u32 bad_target;
  static std::string log;
  struct Local {
    static u32 replace_with_bad() {
      wr32(m68k.A[7], bad_target);
      return RTS();
    }
    static u32 caller() {
      JSR(replace_with_bad, 0x001406);
      m68k.D[3] += 1;
      return RTS();
    }
  };
  log.clear();
  m68k_resume_forget_warning();  // an earlier test may have had it given
  orbt_set_log_sink([](const char* line) { log += std::string(line) + "\n"; });
  testing::internal::CaptureStderr();
  bad_target = 0x002222;
  kit::call_routine(Local::caller);
  bad_target = 0x003333;
  kit::call_routine(Local::caller);
  std::string err = testing::internal::GetCapturedStderr();
  orbt_set_log_sink(nullptr);
  EXPECT_EQ(m68k.D[3], 2u);  // both callers continued after their call
  EXPECT_EQ(err,
            "returned to $002222 instead of $001406, which is not a recompiled function; "
            "continuing after the call\n");
  EXPECT_EQ(log,
            "core: returned to $002222 instead of $001406, which is not a recompiled function; "
            "continuing after the call\n");
}

TEST_F(CallTest, InterruptMaskingAndLevel) {
  m68k.IPL = 6;
  u32 sp = m68k.A[7];
  m68k_interrupt(6, 0x042076);
  EXPECT_EQ(m68k.A[7], sp);
  EXPECT_EQ(handler_sp, 0u);  // never ran

  m68k.IPL = 5;
  m68k.C = 1;
  m68k_interrupt(6, 0x042076);
  EXPECT_EQ(handler_ipl, 6u);
  EXPECT_EQ(handler_sr, 0x2501u);  // the status before: S, mask 5, C
  EXPECT_EQ(m68k.IPL, 5);          // restored by the handler's RTE
  EXPECT_EQ(m68k_last_ret, 0x042076u);
  EXPECT_EQ(m68k.A[7], sp);

  m68k.IPL = 7;  // level 7 is never masked
  m68k_interrupt(7, 0x042076);
  EXPECT_EQ(handler_ipl, 7u);
}

TEST_F(CallTest, ExceptionInUserStateSwitchesStacksAndBack) {
  m68k.S = 0;
  m68k.A[7] = 0xFFD000;      // user stack
  m68k.other_sp = 0xFFF000;  // supervisor stack
  m68k.Z = 1;
  u32 r = m68k_exception(32 + 3, 0x000400);  // TRAP #3
  EXPECT_EQ(r, 0x000400u);
  EXPECT_EQ(handler_s, 1u);
  EXPECT_EQ(handler_sp, 0xFFF000u - 6);
  EXPECT_EQ(handler_sr, 0x0704u);  // user state, mask 7, Z
  EXPECT_EQ(m68k.S, 0);
  EXPECT_EQ(m68k.A[7], 0xFFD000u);
  EXPECT_EQ(m68k.other_sp, 0xFFF000u);
}

TEST_F(CallTest, DivisionByZeroRaisesVectorFiveAndContinues) {
  kit::call_routine(t_div_zero);
  EXPECT_EQ(handler_sp, kit::kTestStack - 4 - 6);
  EXPECT_EQ(m68k.D[0], 77u);
  EXPECT_EQ(m68k.D[3], 1u);
}

TEST_F(CallTest, StandInStopsNamingTheRoutineUnlessATestGaveADouble) {
  EXPECT_EXIT(m68k_standin(0x012340, "Field_Missing"), ::testing::ExitedWithCode(1),
              "the routine Field_Missing is not part of this build yet\n  at \\$012340");
  m68k_set_double(0x012340, t_target);
  kit::call_routine([] { return m68k_standin(0x012340, "Field_Missing"); });
  EXPECT_EQ(m68k.D[1], 1u);
}

TEST_F(CallTest, FatalHandlerReceivesTheReport) {
  m68k_set_fatal_handler([](const char* report) {
    std::fprintf(stderr, "handler got: %s", report);
    std::exit(3);
  });
  EXPECT_EXIT(m68k_call(0x000100), ::testing::ExitedWithCode(3),
              "handler got: call to an address that is not a recompiled function\n"
              "  at \\$000100 \\(\\?\\+\\$0\\)");
  m68k_set_fatal_handler(nullptr);
}

}  // namespace
