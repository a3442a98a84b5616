// The Z80's clock: one micro-step of the decoder's table per tick (what
// each step does is in z80_exec.h).
#include "runtime/chips/z80.h"

#include "runtime/chips/z80_exec.h"

u64 z80_init(z80_t* cpu) {
  *cpu = z80_t{};
  z80_set_pair(cpu, Z80_AF, 0xFFFF);
  z80_set_pair(cpu, Z80_SP, 0xFFFF);
  cpu->step = Z80_STEP_FETCH;
  return 0;
}

u64 z80_reset(z80_t* cpu) {
  cpu->pc = 0;
  cpu->i = 0;
  cpu->r = 0;
  cpu->im = 0;
  cpu->iff1 = cpu->iff2 = 0;
  cpu->ei = 0;
  cpu->halted = 0;
  cpu->hlx = 0;
  cpu->step = Z80_STEP_FETCH;
  return 0;
}

bool z80_between_instructions(const z80_t* cpu) {
  return cpu->step == Z80_STEP_FETCH || cpu->step == Z80_STEP_ACK ||
         cpu->step == Z80_STEP_HALT;
}

u64 z80_tick(z80_t* c, u64 pins) { return z80_exec(c, pins, z80_steps.steps[c->step++]); }
