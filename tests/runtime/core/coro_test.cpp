// The stack switch and the game stack.
#include <gtest/gtest.h>

#include <cstring>
#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

#include "runtime/core/coro.h"

namespace {

struct PingPong {
  void* main_sp;
  void* coro_sp;
  int steps;
  unsigned mxcsr_seen;
  unsigned short fcw_seen;
};
PingPong pp;

// Fills the callee-saved general registers with garbage, as any code on
// the other stack may leave them; coro_switch must bring back the values
// of the side it returns to.
inline void clobber_callee_saved() {
#if defined(__x86_64__)
  __asm__ volatile(
      "movq $-1, %%rbx\n\tmovq $-1, %%r12\n\tmovq $-1, %%r13\n\tmovq $-1, %%r14\n\t"
      "movq $-1, %%r15" ::: "rbx", "r12", "r13", "r14", "r15");
#elif defined(__aarch64__)
  __asm__ volatile(
      "mov x19, #-1\n\tmov x20, #-1\n\tmov x21, #-1\n\tmov x22, #-1\n\tmov x23, #-1\n\t"
      "mov x24, #-1\n\tmov x25, #-1\n\tmov x26, #-1\n\tmov x27, #-1\n\tmov x28, #-1" :::
      "x19", "x20", "x21", "x22", "x23", "x24", "x25", "x26", "x27", "x28");
#endif
}

void body(void* arg) {
  auto* p = static_cast<PingPong*>(arg);
#if defined(__x86_64__)
  p->mxcsr_seen = _mm_getcsr();
  __asm__ volatile("fnstcw %0" : "=m"(p->fcw_seen));
#endif
  for (;;) {
    p->steps++;
    clobber_callee_saved();
    coro_switch(&p->coro_sp, p->main_sp);
  }
}

TEST(Coro, SwitchesBackAndForthKeepingCalleeSavedState) {
  CoroStack st{};
  ASSERT_EQ(coro_stack_new(&st, 100000), 1);
  EXPECT_EQ(st.size % 4096, 0u);
  EXPECT_GE(st.size, 100000u);
  pp = PingPong{};
  pp.coro_sp = coro_prepare(&st, body, &pp);
#if defined(__x86_64__)
  // The host side runs with a non-default rounding mode; the new context
  // must start with the defaults, and the host's mode must survive.
  unsigned host_csr = _mm_getcsr();
  _mm_setcsr((host_csr & ~0x6000u) | 0x6000u);
#endif
  // Values in callee-saved registers across the switches: read once, so
  // the compiler must keep them through every call (it cannot read a
  // volatile again), and in registers where it can; the coroutine fills
  // those registers with garbage before every switch back.
  volatile long seed[6] = {11, 22, 33, 44, 55, 66};
  long k0 = seed[0], k1 = seed[1], k2 = seed[2], k3 = seed[3], k4 = seed[4], k5 = seed[5];
  long sum_before = 11 + 22 + 33 + 44 + 55 + 66;
  for (int i = 0; i < 1000; i++) coro_switch(&pp.main_sp, pp.coro_sp);
  long sum_after = k0 + k1 + k2 + k3 + k4 + k5;
  EXPECT_EQ(k0 * k1 * k2 * k3 * k4 * k5, 11L * 22 * 33 * 44 * 55 * 66);
#if defined(__x86_64__)
  EXPECT_EQ(_mm_getcsr() & 0x6000u, 0x6000u);
  _mm_setcsr(host_csr);
  EXPECT_EQ(pp.mxcsr_seen & 0xFFC0u, 0x1F80u);
  EXPECT_EQ(pp.fcw_seen, 0x037F);
#endif
  EXPECT_EQ(pp.steps, 1000);
  EXPECT_EQ(sum_after, sum_before);
  coro_stack_free(&st);
}

TEST(Coro, GuardPageBelowTheStackFaults) {
  CoroStack st{};
  ASSERT_EQ(coro_stack_new(&st, 65536), 1);
  st.base[0] = 1;  // the lowest usable byte is writable
  EXPECT_DEATH({ *(volatile u8*)(st.base - 1) = 1; }, "");
  coro_stack_free(&st);
}

}  // namespace
