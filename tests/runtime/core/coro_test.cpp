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

void body(void* arg) {
  auto* p = static_cast<PingPong*>(arg);
#if defined(__x86_64__)
  p->mxcsr_seen = _mm_getcsr();
  __asm__ volatile("fnstcw %0" : "=m"(p->fcw_seen));
#endif
  for (;;) {
    p->steps++;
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
  // Values in callee-saved registers across the switches.
  volatile long keep[6] = {11, 22, 33, 44, 55, 66};
  long sum_before = 0;
  for (long v : keep) sum_before += v;
  for (int i = 0; i < 1000; i++) coro_switch(&pp.main_sp, pp.coro_sp);
  long sum_after = 0;
  for (long v : keep) sum_after += v;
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
