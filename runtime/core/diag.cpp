// Diagnostic report: where the game stopped and how it got there.
#include "runtime/core/diag.h"

#include <cstdarg>
#include <cstdio>

#include "runtime/core/m68k.h"
#include "runtime/core/routine_table.h"

u32 diag_stack_top;
u32 diag_game_mode;

namespace {

u16 rom_word(u32 a) { return (u16)(m68k_rom[a] << 8 | m68k_rom[a + 1]); }

// True when the cartridge bytes just before v end a call instruction.
bool follows_call(u32 v) {
  u16 w2 = rom_word(v - 2), w4 = rom_word(v - 4), w6 = rom_word(v - 6);
  if (w2 >= 0x4E90 && w2 <= 0x4E97) return true;                // JSR (An)
  if (m68k_rom[v - 2] == 0x61 && m68k_rom[v - 1] != 0) return true;  // BSR.S
  if (w2 >= 0x4E40 && w2 <= 0x4E4F) return true;                // TRAP
  if (w4 == 0x6100) return true;                                // BSR.W
  if (w4 == 0x4EB8 || w4 == 0x4EBA || w4 == 0x4EBB) return true;  // JSR abs.W / PC-relative
  if (w4 >= 0x4EA8 && w4 <= 0x4EB7) return true;                // JSR d(An) / d(An,Xn)
  if (w6 == 0x4EB9) return true;                                // JSR abs.L
  return false;
}

struct Appender {
  char* buf;
  size_t size;
  size_t len = 0;
  void add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    if (size == 0 || len + 1 >= size) return;
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf + len, size - len, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    len += (size_t)n;
    if (len > size - 1) len = size - 1;
  }
};

}  // namespace

const char* diag_routine_at(u32 addr, u32* offset) {
  const M68kRoutine* e = m68k_routine_at_or_below(addr);
  if (!e) {
    *offset = 0;
    return "?";
  }
  *offset = (addr & M68K_ADDR_MASK) - e->address;
  return e->label;
}

int diag_callstack(u32* out, int max) {
  u32 sp = m68k.A[7] & M68K_ADDR_MASK;
  u32 top = diag_stack_top & M68K_ADDR_MASK;
  if (sp < M68K_RAM_BASE || sp > top || sp + 4 > top || max < 1) return 0;
  int n = 0;
  for (u32 a = sp; a + 4 <= top && n < max; a += 2) {
    u32 v = rd32(a);
    if (v >= 0x206 && !(v & 1) && v < m68k_rom_size && follows_call(v)) out[n++] = v;
  }
  return n;
}

void diag_report(char* buf, size_t size, const char* message, u32 address, u32 value) {
  if (size == 0) return;
  buf[0] = 0;
  Appender o{buf, size};
  u32 off;
  address &= M68K_ADDR_MASK;
  const char* label = diag_routine_at(address, &off);
  o.add("%s\n  at $%06X (%s+$%X), value $%08X\n\n", message, address, label, off, value);
  o.add("d0-d7:");
  for (u32 d : m68k.D) o.add(" %08X", d);
  o.add("\na0-a7:");
  for (u32 a : m68k.A) o.add(" %08X", a);
  const u32 m = diag_game_mode;
  u32 mode = (u32)m68k_ram[m & 0xFFFF] << 8 | m68k_ram[(m + 1) & 0xFFFF];
  o.add("\nsr: %04X   game mode: %u\n", GET_SR(), mode / 4);
  o.add("\ncall chain (innermost first, from return addresses on the 68000 stack):\n");
  u32 chain[24];
  int n = diag_callstack(chain, 24);
  for (int i = 0; i < n; i++) {
    // Named by the routine holding the call's last byte, offset from the
    // return address itself.
    const M68kRoutine* e = m68k_routine_at_or_below(chain[i] - 2);
    const char* holder = e ? e->label : "?";
    u32 shown = e ? chain[i] - e->address : 2;
    o.add("  $%06X  %s+$%X\n", chain[i], holder, shown);
  }
  if (n == 0) o.add("  (none found)\n");
}
