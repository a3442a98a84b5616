// Endings one after another under the real game coroutine: each restarts
// the game on a fresh stack, so the native stack is as deep at every
// restarted game's first mode as at the one before.
#include <gtest/gtest.h>

#include <vector>

#include "game/story/memory_map.h"
#include "runtime/core/bus.h"
#include "runtime/core/diag.h"
#include "runtime/core/frame.h"
#include "runtime/core/game.h"
#include "runtime/core/recomp.h"
#include "tests/kit/boot_cart.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"

namespace {

constexpr u32 kModeEnding = 0x2F0000;  // game mode 0: the ending at once, A held
constexpr int kEndings = 10;

struct Entry {
  size_t depth;
  u32 sp;
  u8 mark;
};
std::vector<Entry> entries;

// The frame waits pass no frame: the whole ending runs between two host
// frames. Start is pressed throughout.
u32 no_frame() {
  wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
  wr8(Joypad_Pressed, 0x80);
  return RTS();
}
u32 nothing() { return RTS(); }

inline constexpr u32 kFrameWaits[] = {0x04204C, 0x041682, 0x0416A6, 0x041678, 0x05A7AC, 0x05A79C};
// Screen builders the credits and the final screen call, left out.
inline constexpr u32 kBuilders[] = {0x053F00, 0x05A658, 0x0421D4, 0x041BEA, 0x042082, 0x041A90,
                                    0x041740, 0x05AE98, 0x0447D8, 0x05B168};

u32 mode_ending() {
  entries.push_back({game_stack_used(), A7, bus_sram[0x1A]});
  if ((int)entries.size() > kEndings) {
    // Done: one real frame lets the host loop end the run.
    m68k_set_double(0x04204C, nullptr);
    game_stop_after_frame();
    JSR(F_04204C, RA_IN(kModeEnding));
    return RTS();
  }
  bus_sram[0x1A] = 0;
  wr8(Joypad_Held, 0x40);
  JSR(F_078F3E, RA_IN(kModeEnding));
  ADD_FAILURE() << "the ending returned";
  return RTS();
}

class EndingRestart : public kit::GameTest {};

TEST_F(EndingRestart, TenEndingsKeepTheNativeStackFlat) {
  std::array<u32, 7> modes;
  modes.fill(0x04204C);
  modes[0] = kModeEnding;
  kit::boot_cart_fill(cart, modes);
  cart.b(Credits_PageTbl1, {0xFF});
  cart.b(Credits_PageTbl2, {0xFF});
  cart.w(Credits_ArtList, 0x8000);
  cart.attach();
  const char* why = nullptr;
  ASSERT_TRUE(m68k_use_game_table(orbt_game_routines, &why)) << why;
  std::vector<M68kRoutine> t(orbt_functions, orbt_functions + orbt_function_count);
  t.push_back({kModeEnding, mode_ending, "TestModeEnding"});
  kit::ScopedTable table(t);
  for (u32 a : kFrameWaits) m68k_set_double(a, no_frame);
  for (u32 a : kBuilders) m68k_set_double(a, nothing);
  entries.clear();

  kit::boot_run_headless();

  ASSERT_EQ(entries.size(), (size_t)kEndings + 1);
  for (size_t i = 1; i < entries.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].mark, 1) << "the ending before ran to its mark";
    EXPECT_EQ(entries[i].depth, entries[1].depth) << "the native stack grew";
    EXPECT_EQ(entries[i].sp, 0xFFFF4FF0u - 4);
  }
  EXPECT_GT(entries[1].depth, 0u);
}

}  // namespace
