// Interrupts, HALT, reset and the pin protocol of the Z80: the behaviour
// the per-instruction vectors cannot show.
#include <gtest/gtest.h>

#include <memory>

#include "tests/runtime/chips/z80_machine.h"

namespace {

std::unique_ptr<z80_machine> machine() { return std::make_unique<z80_machine>(); }

u16 pop_word(const z80_machine& m) {
  const u16 sp = z80_pair(&m.cpu, Z80_SP);
  return (u16)(m.mem[sp] | m.mem[(u16)(sp + 1)] << 8);
}

// Runs until the first acknowledge has completed (or `limit` clocks).
// Returns the clocks of the acknowledge sequence, 0 if none came.
int run_to_interrupt(z80_machine& m, int limit = 200) {
  for (int n = 0; n < limit; n++) {
    const int acks = m.acks;
    const int clocks = m.step();
    if (m.acks != acks) return clocks;
  }
  return 0;
}

TEST(Z80Interrupts, EachModeVectorsWithItsClockCount) {
  struct mode_case {
    const char* what;
    u8 im, ack_byte;
    u16 target;
    int clocks;
  };
  const mode_case cases[] = {
      {"mode 0 runs the device's RST 38h", 0, 0xFF, 0x0038, 13},
      {"mode 0 runs the device's RST 08h", 0, 0xCF, 0x0008, 13},
      {"mode 1 ignores the device's byte", 1, 0x00, 0x0038, 13},
      {"mode 2 reads the vector at I:byte", 2, 0x34, 0x5678, 19},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    auto m = machine();
    m->load(0x0100, {0x18, 0xFE});  // JR $ (the interrupted loop)
    m->load(0x1234, {0x78, 0x56});  // mode 2 table entry
    m->cpu.pc = 0x0100;
    z80_set_pair(&m->cpu, Z80_SP, 0x8000);
    m->cpu.i = 0x12;
    m->cpu.im = tc.im;
    m->cpu.iff1 = m->cpu.iff2 = 1;
    m->ack_byte = tc.ack_byte;
    m->step();  // one JR; the interrupt comes at its end
    m->int_line = true;
    m->step();
    EXPECT_EQ(run_to_interrupt(*m), tc.clocks);
    EXPECT_EQ(m->acks, 1);
    EXPECT_EQ(m->cpu.pc, tc.target);
    EXPECT_EQ(z80_pair(&m->cpu, Z80_SP), 0x7FFE);
    EXPECT_EQ(pop_word(*m), 0x0100);
    EXPECT_EQ(m->cpu.iff1, 0);
    EXPECT_EQ(m->cpu.iff2, 0);
  }
}

TEST(Z80Interrupts, AreTakenOnlyAtTheEndOfAnInstruction) {
  // INT is held from the start; interrupts enabled by the program's EI.
  // The pushed address shows after which instruction the interrupt came.
  struct boundary_case {
    const char* what;
    std::initializer_list<u8> program;
    int ret;  // -1: no interrupt
  };
  const boundary_case cases[] = {
      {"EI waits for the next instruction", {0xFB, 0x00, 0x00}, 2},
      {"each EI delays again", {0xFB, 0xFB, 0xFB, 0x00, 0x00}, 4},
      {"not between a prefix and its opcode", {0xFB, 0xDD, 0x21, 0x34, 0x12, 0x00}, 5},
      {"not inside a DD CB instruction", {0xFB, 0xFD, 0xCB, 0x01, 0xC6, 0x00}, 5},
      {"DI right after EI keeps it out", {0xFB, 0xF3, 0x00, 0x00}, -1},
      {"HALT is left with PC past it", {0xFB, 0x76, 0x00}, 2},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    auto m = machine();
    m->load(0x0000, tc.program);
    z80_set_pair(&m->cpu, Z80_SP, 0x8000);
    m->cpu.im = 1;
    m->int_line = true;
    const int clocks = run_to_interrupt(*m, 8);
    if (tc.ret < 0) {
      EXPECT_EQ(clocks, 0);
      EXPECT_EQ(m->acks, 0);
    } else {
      EXPECT_EQ(clocks, 13);
      EXPECT_EQ(m->cpu.pc, 0x0038);
      EXPECT_EQ(pop_word(*m), tc.ret);
    }
  }
}

TEST(Z80Interrupts, LevelTriggeredWhileHeld) {
  // Handler: EI; RETI. While INT stays asserted the interrupt comes back
  // right after each RETI; once released the loop runs undisturbed.
  auto m = machine();
  m->load(0x0038, {0xFB, 0xED, 0x4D});  // EI; RETI
  m->load(0x0100, {0x18, 0xFE});        // JR $
  m->cpu.pc = 0x0100;
  z80_set_pair(&m->cpu, Z80_SP, 0x8000);
  m->cpu.im = 1;
  m->cpu.iff1 = m->cpu.iff2 = 1;
  m->int_line = true;
  for (int k = 0; k < 3; k++) {
    run_to_interrupt(*m);
    EXPECT_EQ(pop_word(*m), 0x0100);
    m->step();                      // EI
    if (k == 2) m->int_line = false;  // the device is served
    m->step();                      // RETI
  }
  EXPECT_EQ(m->acks, 3);
  run_to_interrupt(*m);
  EXPECT_EQ(m->acks, 3);
  EXPECT_EQ(m->cpu.pc, 0x0100);
  EXPECT_EQ(z80_pair(&m->cpu, Z80_SP), 0x8000);
}

TEST(Z80Interrupts, NotAcceptedWhileDisabled) {
  auto m = machine();
  m->load(0x0000, {0x18, 0xFE});  // JR $ with interrupts off after reset
  m->int_line = true;
  EXPECT_EQ(run_to_interrupt(*m, 50), 0);
  EXPECT_EQ(m->acks, 0);
}

TEST(Z80Halt, IdlesWithM1CyclesUntilAnInterrupt) {
  auto m = machine();
  m->load(0x0000, {0x76, 0x3C});  // HALT; INC A
  z80_set_pair(&m->cpu, Z80_SP, 0x8000);
  m->cpu.im = 1;
  m->cpu.iff1 = m->cpu.iff2 = 1;
  EXPECT_EQ(m->step(), 4);
  EXPECT_EQ(m->cpu.halted, 1);
  for (int k = 0; k < 5; k++) {
    const u8 r = m->cpu.r;
    int fetches = 0;
    for (int t = 0; t < 4; t++) {
      m->tick();
      if ((m->pins & (Z80_M1 | Z80_MREQ | Z80_RD)) == (Z80_M1 | Z80_MREQ | Z80_RD)) {
        fetches++;
        EXPECT_EQ(z80_addr(m->pins), 0x0001);  // fetches PC but never moves on
      }
    }
    EXPECT_TRUE(z80_between_instructions(&m->cpu));
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(m->cpu.r, (u8)(r + 1));
  }
  EXPECT_EQ(m->cpu.pc, 0x0001);
  EXPECT_EQ(m->cpu.reg[Z80_REG_A], 0xFF);  // INC A never ran

  m->int_line = true;
  EXPECT_EQ(run_to_interrupt(*m), 13);
  EXPECT_EQ(m->cpu.halted, 0);
  EXPECT_EQ(m->cpu.pc, 0x0038);
  EXPECT_EQ(pop_word(*m), 0x0001);
}

TEST(Z80Reset, StartsAfreshAtZeroKeepingTheRegisters) {
  auto m = machine();
  m->load(0x0000, {0xED, 0x5E, 0xFB, 0x3E, 0x42, 0xCD, 0x00, 0x20});  // IM 2; EI; LD A,42h; CALL 2000h
  for (int k = 0; k < 3; k++) m->step();
  for (int t = 0; t < 9; t++) m->tick();  // into the middle of the CALL
  z80_set_pair(&m->cpu, Z80_HL, 0xBEEF);

  m->pins = z80_reset(&m->cpu);
  EXPECT_EQ(m->pins & Z80_CTRL_MASK, 0u);
  EXPECT_EQ(m->cpu.pc, 0);
  EXPECT_EQ(m->cpu.im, 0);
  EXPECT_EQ(m->cpu.iff1, 0);
  EXPECT_EQ(m->cpu.iff2, 0);
  EXPECT_EQ(m->cpu.i, 0);
  EXPECT_EQ(m->cpu.r, 0);
  EXPECT_EQ(m->cpu.reg[Z80_REG_A], 0x42);
  EXPECT_EQ(z80_pair(&m->cpu, Z80_HL), 0xBEEF);

  // The next tick is the opcode fetch at 0, whatever was under way.
  m->tick();
  EXPECT_EQ(m->pins & Z80_CTRL_MASK, Z80_M1 | Z80_MREQ | Z80_RD);
  EXPECT_EQ(z80_addr(m->pins), 0);
  for (int t = 0; t < 7; t++) m->tick();  // the rest of IM 2
  EXPECT_EQ(m->cpu.im, 2);
  EXPECT_EQ(m->cpu.pc, 2);
}

TEST(Z80Pins, EachAccessIsRequestedOnOneClock) {
  // LD (HL),A; OUT (7Fh),A; IN A,(11h); LD A,(HL): every request is
  // on the pins for exactly one clock, with its address and data.
  auto m = machine();
  m->load(0x0000, {0x77, 0xD3, 0x7F, 0xDB, 0x11, 0x7E});
  z80_set_pair(&m->cpu, Z80_HL, 0x1F00);
  m->cpu.reg[Z80_REG_A] = 0x5A;
  m->mem[0x1F00] = 0x00;
  m->port_in.push_back(0x99);
  struct seen {
    u64 ctrl;
    u16 addr;
    u8 data;
  };
  std::vector<seen> requests;
  for (int k = 0; k < 4; k++) {
    do {
      m->tick();
      if (m->pins & (Z80_MREQ | Z80_IORQ))
        requests.push_back({m->pins & Z80_CTRL_MASK, z80_addr(m->pins), z80_data(m->pins)});
    } while (!z80_between_instructions(&m->cpu));
  }
  const u64 fetch = Z80_M1 | Z80_MREQ | Z80_RD;
  const seen want[] = {
      {fetch, 0x0000, 0x77},
      {Z80_MREQ | Z80_WR, 0x1F00, 0x5A},
      {fetch, 0x0001, 0xD3},
      {Z80_MREQ | Z80_RD, 0x0002, 0x7F},
      {Z80_IORQ | Z80_WR, 0x5A7F, 0x5A},
      {fetch, 0x0003, 0xDB},
      {Z80_MREQ | Z80_RD, 0x0004, 0x11},
      {Z80_IORQ | Z80_RD, 0x5A11, 0x99},
      {fetch, 0x0005, 0x7E},
      {Z80_MREQ | Z80_RD, 0x1F00, 0x5A},
  };
  ASSERT_EQ(requests.size(), std::size(want));
  for (size_t k = 0; k < requests.size(); k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(requests[k].ctrl, want[k].ctrl);
    EXPECT_EQ(requests[k].addr, want[k].addr);
    EXPECT_EQ(requests[k].data, want[k].data);
  }
  EXPECT_EQ(m->ticks, 7u + 11 + 11 + 7);
}

TEST(Z80State, IsCopiedByteForByteAndRunsOnIdentically) {
  // A snapshot taken mid-instruction resumes to the same state.
  auto m = machine();
  m->load(0x0000, {0x21, 0x00, 0x40, 0x06, 0x10, 0x7E, 0x23, 0x80, 0x10, 0xFB, 0x18, 0xF3});
  for (int t = 0; t < 37; t++) m->tick();
  auto copy = std::make_unique<z80_machine>();
  std::memcpy(&copy->cpu, &m->cpu, sizeof(z80_t));
  std::memcpy(copy->mem, m->mem, sizeof m->mem);
  copy->pins = m->pins;
  for (int t = 0; t < 500; t++) {
    m->tick();
    copy->tick();
  }
  EXPECT_EQ(std::memcmp(&copy->cpu, &m->cpu, sizeof(z80_t)), 0);
  EXPECT_EQ(copy->pins, m->pins);
}

}  // namespace
