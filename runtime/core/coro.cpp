#include "runtime/core/coro.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

extern "C" void coro_entry();  // coro_switch_*.S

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
  return 1;
}

void coro_stack_free(CoroStack* stack) {
  if (!stack->base) return;
  size_t page = (size_t)sysconf(_SC_PAGESIZE);
  munmap(stack->base - page, stack->size + page);
  stack->base = nullptr;
  stack->size = 0;
}

void coro_start(void (*fn)(void*), void* arg) {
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
