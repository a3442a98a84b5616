// z80_run against the clock: random programs run clock by clock and by the
// runner in random slices must leave the same CPU, the same memory and the
// same accesses outside RAM on the same clocks; loops without effect are
// skipped exactly, and only those.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "runtime/chips/z80.h"

namespace {

// RAM below 0x8000 (served in place by the runner); above it, memory and
// all I/O are logged with the clock they happened on.
constexpr u32 kRamEnd = 0x8000;

struct Access {
  char kind;  // r w i o a
  u16 addr;
  u8 value;
  u64 clock;
  bool operator==(const Access&) const = default;
};

struct Machine {
  z80_t cpu;
  u64 pins = 0;
  u8 mem[0x10000];
  std::vector<Access> log;
  u64 clocks = 0;  // run so far (the runner's: before its call)
  u8 io_next = 0x5A;   // answers of I/O reads and acknowledges, a running value
  z80_bus bus;

  explicit Machine(const u8* image) {
    std::memcpy(mem, image, sizeof mem);
    pins = z80_init(&cpu);
    bus = z80_bus{mem, kRamEnd, 0x7FFF, this, &read, &write, &in, &out, &ack};
  }
  u8 next() { return io_next = (u8)(io_next * 5 + 3); }
  static Machine& of(void* ctx) { return *static_cast<Machine*>(ctx); }
  static u8 read(void* ctx, u16 a, u32 clock) {
    Machine& m = of(ctx);
    m.log.push_back({'r', a, m.mem[a], m.clocks + clock});
    return m.mem[a];
  }
  static void write(void* ctx, u16 a, u8 v, u32 clock) {
    Machine& m = of(ctx);
    m.log.push_back({'w', a, v, m.clocks + clock});
    m.mem[a] = v;
  }
  static u8 in(void* ctx, u16 port, u32 clock) {
    Machine& m = of(ctx);
    u8 v = m.next();
    m.log.push_back({'i', port, v, m.clocks + clock});
    return v;
  }
  static void out(void* ctx, u16 port, u8 v, u32 clock) {
    of(ctx).log.push_back({'o', port, v, of(ctx).clocks + clock});
  }
  static u8 ack(void* ctx, u32 clock) {
    Machine& m = of(ctx);
    u8 v = m.next();
    m.log.push_back({'a', 0, v, m.clocks + clock});
    return v;
  }

  // One clock served the way the sound side serves the clock.
  void tick() {
    pins = z80_tick(&cpu, pins);
    clocks++;
    const u16 a = z80_addr(pins);
    if (pins & Z80_MREQ) {
      if (pins & Z80_RD)
        pins = z80_set_data(pins, a < kRamEnd ? mem[a] : read(this, a, 0));
      else if (pins & Z80_WR)
        a < kRamEnd ? void(mem[a] = z80_data(pins)) : write(this, a, z80_data(pins), 0);
    } else if (pins & Z80_IORQ) {
      if (pins & Z80_M1)
        pins = z80_set_data(pins, ack(this, 0));
      else if (pins & Z80_RD)
        pins = z80_set_data(pins, in(this, a, 0));
      else if (pins & Z80_WR)
        out(this, a, z80_data(pins), 0);
    }
  }
  void set_int(bool on) { pins = on ? pins | Z80_INT : pins & ~Z80_INT; }
  void run_clocks(u32 n) {
    for (u32 i = 0; i < n; i++) tick();
  }
  // The same through the runner; returns the clocks it skipped.
  u32 run(u32 n) {
    u32 skipped = 0;
    pins = z80_run(&cpu, pins, n, bus, &skipped);
    clocks += n;
    return skipped;
  }
};

void expect_same(const Machine& a, const Machine& b, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(std::memcmp(&a.cpu, &b.cpu, sizeof(z80_t)), 0)
      << "pc " << a.cpu.pc << " / " << b.cpu.pc << ", step " << a.cpu.step << " / " << b.cpu.step;
  EXPECT_EQ(a.pins, b.pins);
  EXPECT_EQ(std::memcmp(a.mem, b.mem, sizeof a.mem), 0);
  ASSERT_EQ(a.log.size(), b.log.size());
  for (size_t i = 0; i < a.log.size(); i++) {
    ASSERT_EQ(a.log[i], b.log[i]) << "access " << i << " of " << a.log.size();
  }
}

// Random bytes everywhere, a stack in RAM, interrupts on in a random mode:
// every page of opcodes, prefixes in any order, block instructions, HALT,
// code in the logged half, interrupts acknowledged at random.
std::vector<u8> random_image(std::mt19937& rng) {
  std::vector<u8> image(0x10000);
  for (u8& b : image) b = (u8)rng();
  return image;
}

TEST(Z80Run, RandomProgramsMatchTheClockSliceBySlice) {
  std::mt19937 rng(1234);
  for (int program = 0; program < 300; program++) {
    SCOPED_TRACE(program);
    std::vector<u8> image = random_image(rng);
    auto clock = std::make_unique<Machine>(image.data());
    auto runner = std::make_unique<Machine>(image.data());
    for (Machine* m : {clock.get(), runner.get()}) {
      m->cpu.pc = (u16)(rng() & 0x7FFF);
      z80_set_pair(&m->cpu, Z80_SP, 0x4000);
      m->cpu.im = (u8)(program % 3);
      m->cpu.i = 0x20;
      m->cpu.iff1 = m->cpu.iff2 = 1;
    }
    runner->cpu = clock->cpu;
    for (int s = 0; s < 60; s++) {
      // Slices of every length from 1 clock, INT changing between them.
      u32 n = s % 7 == 0 ? 1 + rng() % 3 : 1 + rng() % 400;
      bool irq = rng() % 4 == 0;
      clock->set_int(irq);
      clock->run_clocks(n);
      runner->set_int(irq);
      runner->run(n);
    }
    expect_same(*clock, *runner, "after 60 slices");
    if (HasFatalFailure() || HasFailure()) return;
  }
}

// Straight runs of one opcode page each, so that every opcode of the page
// comes up many times.
TEST(Z80Run, EveryPageMatchesTheClock) {
  struct page_case {
    const char* what;
    std::vector<u8> prefix;
  };
  const page_case pages[] = {
      {"unprefixed", {}},       {"CB", {0xCB}},         {"ED", {0xED}},
      {"DD", {0xDD}},           {"FD", {0xFD}},         {"DD CB d", {0xDD, 0xCB, 0x05}},
      {"FD CB d", {0xFD, 0xCB, 0xFB}},
  };
  std::mt19937 rng(99);
  for (const page_case& pc : pages) {
    SCOPED_TRACE(pc.what);
    for (int round = 0; round < 20; round++) {
      std::vector<u8> image = random_image(rng);
      // Instructions of the page with random opcodes and operands.
      for (u32 a = 0x1000; a < 0x6000;) {
        for (u8 b : pc.prefix) image[a++] = b;
        image[a++] = (u8)rng();
        image[a++] = (u8)rng();
        image[a++] = (u8)rng();
      }
      auto clock = std::make_unique<Machine>(image.data());
      auto runner = std::make_unique<Machine>(image.data());
      for (Machine* m : {clock.get(), runner.get()}) {
        m->cpu.pc = 0x1000;
        z80_set_pair(&m->cpu, Z80_SP, 0x7000);
      }
      for (int s = 0; s < 40; s++) {
        u32 n = 1 + rng() % 300;
        clock->run_clocks(n);
        runner->run(n);
      }
      expect_same(*clock, *runner, "after 40 slices");
      if (HasFailure()) return;
    }
  }
}

// ---- loops without effect ----------------------------------------------------------

struct LoopCase {
  const char* what;
  std::vector<u8> code;  // at 0x0100
  bool skipped;          // the runner finds the loop
};

TEST(Z80Run, LoopsWithoutEffectAreSkippedExactly) {
  const LoopCase cases[] = {
      {"JR $ with interrupts off", {0xF3, 0x18, 0xFE}, true},
      {"JP to itself", {0xF3, 0xC3, 0x01, 0x01}, true},
      {"HALT with interrupts off", {0xF3, 0x76}, true},
      // LD A,(2000h); OR A; JR Z,loop: the byte stays 0.
      {"polling a RAM byte", {0xF3, 0x3A, 0x00, 0x20, 0xB7, 0x28, 0xFA}, true},
      // The same with a CALL: the pushes are writes.
      {"a loop that writes", {0xF3, 0xCD, 0x07, 0x01, 0x18, 0xFB, 0x00, 0xC9}, false},
      // LD A,(9000h) reads outside RAM.
      {"polling outside RAM", {0xF3, 0x3A, 0x00, 0x90, 0xB7, 0x28, 0xFA}, false},
      // DJNZ $ changes B on every round; then JR $.
      {"DJNZ to itself, then JR $", {0xF3, 0x06, 0x40, 0x10, 0xFE, 0x18, 0xFE}, true},
      // DJNZ $ from 200 again and again, counting in C (so the outer loop
      // is no loop without effect): LD B,200; DJNZ $; INC C; JR back.
      {"DJNZ $ over and over", {0xF3, 0x06, 0xC8, 0x10, 0xFE, 0x0C, 0x18, 0xF9}, true},
      // The same with interrupts on and INT held: every round is interrupted.
      {"DJNZ $ interrupted", {0xFB, 0x06, 0xC8, 0x10, 0xFE, 0x0C, 0x18, 0xF9}, false},
      // LD A,R reads the refresh counter: never the same state.
      {"reading R", {0xF3, 0xED, 0x5F, 0x18, 0xFC}, false},
      // LD A,R; AND 7Fh; JR Z,out; XOR A; JR back: the same state on every
      // round but R, which ends the loop after 42 rounds; then JR $.
      {"a loop that R ends, then JR $",
       {0x00, 0xF3, 0xED, 0x5F, 0xE6, 0x7F, 0x28, 0x03, 0xAF, 0x18, 0xF7, 0x18, 0xFE},
       true},
      // Interrupts on and INT held: every round is interrupted.
      {"JR $ interrupted", {0xFB, 0x18, 0xFE}, false},
  };
  for (const LoopCase& lc : cases) {
    SCOPED_TRACE(lc.what);
    std::vector<u8> image(0x10000, 0);
    for (size_t i = 0; i < lc.code.size(); i++) image[0x100 + i] = lc.code[i];
    image[0x38] = 0xFB, image[0x39] = 0xC9;  // EI; RET
    auto clock = std::make_unique<Machine>(image.data());
    auto runner = std::make_unique<Machine>(image.data());
    for (Machine* m : {clock.get(), runner.get()}) {
      m->cpu.pc = 0x100;
      m->cpu.im = 1;
      z80_set_pair(&m->cpu, Z80_SP, 0x7000);
      m->set_int(lc.skipped ? false : true);
    }
    // Odd slice lengths, so that the rounds never line up with them.
    u32 skipped = 0;
    for (int s = 0; s < 200; s++) {
      u32 n = 37 + 1000 * (u32)(s % 3);
      clock->run_clocks(n);
      skipped += runner->run(n);
    }
    expect_same(*clock, *runner, "after 200 slices");
    EXPECT_EQ(skipped > 100000, lc.skipped) << skipped;
  }
}

}  // namespace
