#include "runtime/core/coro.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#if ORBT_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

extern "C" void coro_entry();  // coro_switch_*.S

#if ORBT_ASAN
namespace {

// The stacks coro_stack_new made: a switch's target stack is the one that
// holds the stack pointer switched to. A pointer in none of them is on the
// thread's own stack, whose bounds the sanitizer reported when the thread
// first left it. Coroutines run on one thread.
//
// The leak check at exit scans only the stack the thread is on; the other
// side's frames still hold what they point to (the fatal stop ends the
// process on the game's stack while the host's frames wait on its own). So
// every stack a switch leaves is a root region of the leak check.
constexpr int kMaxStacks = 8;
CoroStack known[kMaxStacks];
const void* own_bottom;
size_t own_size;

const CoroStack* known_holding(const void* p) {
  for (const CoroStack& s : known)
    if (s.base && (const u8*)p >= s.base && (const u8*)p < s.base + s.size) return &s;
  return nullptr;
}

// After a switch, on the stack switched to: the fiber switch is complete.
// fake is what this side's start_switch saved (null on a new stack).
void arrived(void* fake) {
  const void* from_bottom = nullptr;
  size_t from_size = 0;
  __sanitizer_finish_switch_fiber(fake, &from_bottom, &from_size);
  if (from_bottom && !known_holding(from_bottom) && from_bottom != own_bottom) {
    own_bottom = from_bottom;
    own_size = from_size;
    __lsan_register_root_region(own_bottom, own_size);
  }
}

}  // namespace

void coro_switch(void** save, void* to) {
  const CoroStack* s = known_holding(to);
  void* fake = nullptr;
  __sanitizer_start_switch_fiber(&fake, s ? s->base : own_bottom, s ? s->size : own_size);
  coro_switch_asm(save, to);
  arrived(fake);
}

void coro_forget_frames(const void* lo, const void* hi) {
  if (hi > lo) ASAN_UNPOISON_MEMORY_REGION(lo, (size_t)((const u8*)hi - (const u8*)lo));
}

// A byte loop through volatile pointers: neither checked here nor turned
// into a call of the library's memcpy, which the sanitizer checks.
__attribute__((no_sanitize_address, noinline)) void coro_copy_stack(void* dst, const void* src,
                                                                    size_t n) {
  volatile u8* d = static_cast<volatile u8*>(dst);
  const volatile u8* s = static_cast<const volatile u8*>(src);
  for (size_t i = 0; i < n; i++) d[i] = s[i];
}
#endif

int coro_stack_new(CoroStack* stack, size_t size) {
  size_t page = (size_t)sysconf(_SC_PAGESIZE);
  size = (size + page - 1) / page * page;
  void* p = mmap(nullptr, size + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return 0;
  // The lowest page is the guard: an overflow faults there at once.
  if (mprotect(p, page, PROT_NONE) != 0) {
    munmap(p, size + page);
    return 0;
  }
  stack->base = (u8*)p + page;
  stack->size = size;
#if ORBT_ASAN
  for (CoroStack& k : known) {
    if (!k.base) {
      k = *stack;
      break;
    }
  }
  __lsan_register_root_region(stack->base, stack->size);
#endif
  return 1;
}

void coro_stack_free(CoroStack* stack) {
  if (!stack->base) return;
  size_t page = (size_t)sysconf(_SC_PAGESIZE);
#if ORBT_ASAN
  // Frames abandoned on it must not mark whatever is mapped there next.
  coro_forget_frames(stack->base, stack->base + stack->size);
  for (CoroStack& k : known)
    if (k.base == stack->base) k = CoroStack{};
  __lsan_unregister_root_region(stack->base, stack->size);
#endif
  munmap(stack->base - page, stack->size + page);
  stack->base = nullptr;
  stack->size = 0;
}

void coro_start(void (*fn)(void*), void* arg) {
#if ORBT_ASAN
  arrived(nullptr);
  // The first frame on its stack: whatever lies below belongs to frames
  // abandoned there before (a restart at the stack's top).
  if (const CoroStack* st = known_holding(__builtin_frame_address(0)))
    coro_forget_frames(st->base, __builtin_frame_address(0));
#endif
  fn(arg);
  __builtin_trap();
}

#if defined(__x86_64__)

// coro_switch restores, from the new stack pointer upward: MXCSR (4 bytes),
// the x87 control word (2 bytes, padded to 4), r15, r14, r13, r12, rbx, rbp,
// then returns. The first context returns into coro_entry with r12 = fn and
// r13 = arg, and the stack aligned so its call into coro_start is aligned.
void* coro_prepare(const CoroStack* stack, void (*fn)(void*), void* arg) {
  uintptr_t top = ((uintptr_t)(stack->base + stack->size)) & ~(uintptr_t)15;
  u64* sp = (u64*)(top - 80);
  std::memset(sp, 0, 80);
  u32 control[2] = {0x1F80, 0x037F};  // MXCSR and x87 control word defaults
  std::memcpy(sp, control, sizeof control);
  sp[1] = 0;                 // r15
  sp[2] = 0;                 // r14
  sp[3] = (u64)(uintptr_t)arg;  // r13
  sp[4] = (u64)(uintptr_t)fn;   // r12
  sp[5] = 0;                 // rbx
  sp[6] = 0;                 // rbp
  sp[7] = (u64)(uintptr_t)&coro_entry;  // return address
  return sp;
}

#elif defined(__aarch64__)

// coro_switch restores x19-x30 and d8-d15 from a 160-byte frame and returns
// through x30. The first context has x30 = coro_entry, x19 = fn, x20 = arg.
void* coro_prepare(const CoroStack* stack, void (*fn)(void*), void* arg) {
  uintptr_t top = ((uintptr_t)(stack->base + stack->size)) & ~(uintptr_t)15;
  u64* sp = (u64*)(top - 160);
  std::memset(sp, 0, 160);
  sp[0] = (u64)(uintptr_t)fn;           // x19
  sp[1] = (u64)(uintptr_t)arg;          // x20
  sp[11] = (u64)(uintptr_t)&coro_entry;  // x30
  return sp;
}

#else
#error "the game coroutine needs a stack switch for this processor"
#endif
