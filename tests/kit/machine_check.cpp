// Fails a test that leaves the emulated machine's test hooks behind: a
// routine table of its own, a test double, a bus tap, a cartridge image of
// its own on the bus, a fatal handler, a frame-wait override or a host
// frame. The next test, in whatever order the tests run, would otherwise
// run with them (a frame routine's double in a boot test, a table that a
// fixture has already freed, an image whose bytes are gone, a fatal stop
// that jumps back into a test long over, a frame wait that never returns).
// Compiled into every test program that uses the test kit.
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/bus.h"
#include "runtime/core/call.h"
#include "runtime/core/frame.h"
#include "runtime/core/game.h"
#include "runtime/core/routine_table.h"

namespace {

struct MachineHooks {
  const M68kRoutine* table;
  u32 table_count;
  bool doubles;
  const BusTap* tap;
  const u8* rom;
  u32 rom_size;
  u32 rom_fast;
  m68k_fatal_handler fatal;
  frame_wait_fn wait;
  game_platform_frame_fn platform_frame;
};

MachineHooks hooks_now() {
  return {orbt_functions, orbt_function_count, m68k_doubles_active, bus_tap,
          m68k_rom, m68k_rom_size, m68k_rom_fast, m68k_get_fatal_handler(),
          frame_get_wait_override(), game_get_platform_frame()};
}

class MachineCheck : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override { initial_ = hooks_now(); }

  // Runs after the fixture's TearDown and destructor, while a failure still
  // counts against the test. The hooks are then put back, so that only the
  // test that left them fails.
  void OnTestEnd(const ::testing::TestInfo&) override {
    const MachineHooks now = hooks_now();
    std::string left;
    if (now.table != initial_.table || now.table_count != initial_.table_count)
      left += "\n  a routine table (the test's own, or the game's)";
    if (now.doubles) left += "\n  test doubles (m68k_set_double without m68k_clear_doubles)";
    if (now.tap != initial_.tap) left += "\n  a bus tap";
    if (now.rom != initial_.rom) left += "\n  a cartridge image of its own";
    if (now.fatal != initial_.fatal) left += "\n  a fatal handler (m68k_set_fatal_handler)";
    if (now.wait != initial_.wait) left += "\n  a frame-wait override (frame_set_wait_override)";
    if (now.platform_frame != initial_.platform_frame)
      left += "\n  a host frame (game_set_platform_frame)";
    if (left.empty()) return;
    ADD_FAILURE() << "the test left the machine's hooks set; the tests that follow would run "
                     "with them:"
                  << left;
    m68k_use_table(initial_.table, initial_.table_count);
    m68k_clear_doubles();
    bus_tap = initial_.tap;
    m68k_rom = initial_.rom;
    m68k_rom_size = initial_.rom_size;
    m68k_rom_fast = initial_.rom_fast;
    m68k_set_fatal_handler(initial_.fatal);
    frame_set_wait_override(initial_.wait);
    game_set_platform_frame(initial_.platform_frame);
  }

 private:
  MachineHooks initial_{};
};

[[maybe_unused]] const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new MachineCheck);
  return true;
}();

}  // namespace
