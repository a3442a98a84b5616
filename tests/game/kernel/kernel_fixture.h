// The machine as the kernel's routines expect it: the game's routine table,
// the exception vectors they go through, the VDP ports in A5 and A6, doubles
// for the neighbours' routines that run in every frame, and a vertical
// blank as the frame loop raises it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/kernel/kernel.h"
#include "runtime/core/call.h"
#include "runtime/core/recomp.h"
#include "runtime/core/vdp.h"
#include "tests/kit/cart.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"

namespace ktest {

// The program counter the frame loop stacks for its interrupts.
inline constexpr u32 kWaitPc = 0x042076;

// Pad bits as the game keeps them in Joypad_Held and Joypad_Pressed.
inline constexpr u8 kUp = 0x01, kDown = 0x02, kLeft = 0x04, kRight = 0x08;
inline constexpr u8 kB = 0x10, kC = 0x20, kA = 0x40, kStart = 0x80;

// What the doubles saw.
inline int sound_ticks;        // JumpTo_UpdateSound calls
inline u8 sound_tick_ipl;      // the interrupt mask during the last one
inline int sound_inits;        // JumpTo_InitSoundDriver calls

inline u32 sound_tick_double() {
  sound_ticks++;
  sound_tick_ipl = m68k.IPL;
  // The driver may change any register; VInt keeps them around it.
  for (int i = 0; i < 7; i++) m68k.D[i] = m68k.A[i] = 0xDEAD0000u + (u32)i;
  return RTS();
}

inline u32 sound_init_double() {
  sound_inits++;
  // As the driver's set-up leaves them: A6 = its work area, D0, D1, A0, A1
  // changed.
  A6 = 0xFF5000;
  D0 = D1 = A0 = A1 = 0x12345678;
  return RTS();
}

// Random-number steps taken since the seed was `from`: the real generator
// is stepped from `from` until it reaches the current seed (-1 when it does
// not within 64 steps). The machine is left as it was.
inline int rng_steps_from(u32 from) {
  u32 target = rd32(RNG_Seed);
  M68kState saved = m68k;
  u32 saved_ret = m68k_last_ret;
  u32 s = from;
  int n = 0;
  while (s != target && n < 64) {
    wr32(RNG_Seed, s);
    PUSH32(0x00ABCD00);
    F_04236C();
    s = rd32(RNG_Seed);
    n++;
  }
  wr32(RNG_Seed, target);
  m68k = saved;
  m68k_last_ret = saved_ret;
  return s == target ? n : -1;
}

// Points the exception vectors the kernel uses at its routines: the TRAPs,
// the vertical interrupt (VInt) and the horizontal one (HInt_Jump in RAM).
inline void kernel_vectors(kit::FakeCart& cart) {
  cart.vector(32, 0x000202).vector(33, 0x00020C).vector(34, 0x000216);
  cart.vector(30, 0x000524).vector(28, HInt_Jump);
}

// The game's routine table plus a test's own routines (sorted by the
// scoped table).
inline std::vector<M68kRoutine> game_table_plus(std::initializer_list<M68kRoutine> extra) {
  std::vector<M68kRoutine> t(orbt_functions, orbt_functions + orbt_function_count);
  t.insert(t.end(), extra);
  return t;
}

// One vertical blank as the frame loop raises it: the VDP in vertical
// blanking, the level-6 interrupt, the picture again.
inline void vblank() {
  vdp.in_vblank = 1;
  m68k_interrupt(6, kWaitPc);
  vdp.in_vblank = 0;
}

// Attaches the cartridge (a power-on for RAM, VDP and sound side) and lets
// the Z80 out of reset as the start-up leaves it, so requests for its bus
// are granted.
inline void attach(kit::FakeCart& cart) {
  cart.attach();
  wr16(0xA11200, 0x0100);
}

// The shared game fixture (its TearDown puts the machine's hooks back)
// with the kernel's vectors in the cartridge and the Z80 out of reset.
class KernelTest : public kit::GameTest {
 protected:
  void SetUp() override {
    kernel_vectors(cart);
    kit::GameTest::SetUp();
    if (HasFatalFailure()) return;
    wr16(0xA11200, 0x0100);  // the Z80 out of reset, as attach() leaves it
    m68k_set_double(0x0D0000, sound_tick_double);
    m68k_set_double(0x0D0004, sound_init_double);
    sound_ticks = sound_inits = 0;
    sound_tick_ipl = 0xFF;
    A5 = VDP_Data;
    A6 = VDP_Control;
    m68k.IPL = 0;
  }

  // Attaches the cartridge again after a test changed its bytes (RAM and
  // the VDP are reset as at power-on) and rebuilds the table.
  void reattach() {
    attach(cart);
    const char* why = nullptr;
    ASSERT_TRUE(m68k_use_game_table(orbt_game_routines, &why)) << why;
  }
};

}  // namespace ktest
