// Setting up and checking the emulated machine around a routine under test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/kernel/memory_map.h"
#include "runtime/core/call.h"
#include "runtime/core/frame.h"
#include "runtime/core/m68k.h"
#include "runtime/core/routine_table.h"

namespace kit {

// The supervisor stack tests run on unless they choose another: where the
// game's own stack starts after a restart, clear of the RAM the game hands
// to the VDP (sprite table, palettes).
inline constexpr u32 kTestStack = 0xFF4FF0;

// Zeroes RAM and registers; supervisor state, mask 7, A7 = kTestStack.
void reset_machine(u32 stack = kTestStack);

// ---- RAM -------------------------------------------------------------------
inline void ram_bytes(u32 addr, std::initializer_list<u8> v) {
  for (u8 x : v) m68k_ram[addr++ & 0xFFFF] = x;
}
inline void ram_words(u32 addr, std::initializer_list<u16> v) {
  for (u16 x : v) wr16(addr, x), addr += 2;
}
inline void ram_longs(u32 addr, std::initializer_list<u32> v) {
  for (u32 x : v) wr32(addr, x), addr += 4;
}
inline std::vector<u8> ram_read(u32 addr, u32 n) {
  std::vector<u8> out(n);
  for (u32 i = 0; i < n; i++) out[i] = m68k_ram[(addr + i) & 0xFFFF];
  return out;
}

// A copy of RAM to compare against later: which bytes did a routine touch?
struct RamSnapshot {
  std::vector<u8> bytes{std::vector<u8>(m68k_ram, m68k_ram + 0x10000)};

  // 68000 addresses of the bytes that differ now, in address order.
  std::vector<u32> changed() const {
    std::vector<u32> out;
    for (u32 i = 0; i < 0x10000; i++)
      if (bytes[i] != m68k_ram[i]) out.push_back(0xFF0000 | i);
    return out;
  }
  // True when nothing outside [lo, hi) changed.
  bool changed_only_within(u32 lo, u32 hi) const {
    for (u32 a : changed())
      if (a < lo || a >= hi) return false;
    return true;
  }
};

// ---- registers -----------------------------------------------------------------
// Checks that every register not named in `changed` (e.g. "d0 a0 a7") kept its
// value from `before`.
void expect_regs_kept(const M68kState& before, const std::string& changed);

inline std::string flags_str() {
  std::string s = "xnzvc";
  const u8 f[5] = {m68k.X, m68k.N, m68k.Z, m68k.V, m68k.C};
  for (int i = 0; i < 5; i++)
    if (f[i]) s[i] = (char)std::toupper(s[i]);
  return s;  // "XnZvc" = X and Z set
}

// ---- routine tables ------------------------------------------------------------
// Makes a test's own sorted table the active one for the scope.
class ScopedTable {
 public:
  explicit ScopedTable(std::vector<M68kRoutine> entries) : entries_(std::move(entries)) {
    std::sort(entries_.begin(), entries_.end(),
              [](const M68kRoutine& a, const M68kRoutine& b) { return a.address < b.address; });
    saved_ = orbt_functions;
    saved_count_ = orbt_function_count;
    m68k_use_table(entries_.data(), (u32)entries_.size());
  }
  ~ScopedTable() { m68k_use_table(saved_, saved_count_); }
  ScopedTable(const ScopedTable&) = delete;
  ScopedTable& operator=(const ScopedTable&) = delete;

 private:
  std::vector<M68kRoutine> entries_;
  const M68kRoutine* saved_;
  u32 saved_count_;
};

// Calls a routine as a JSR from a test would: pushes a return address, runs
// it, and checks it returned there with the stack balanced.
void call_routine(m68k_func* fn, u32 ret = 0x00ABCD00);

// ---- the fatal path --------------------------------------------------------------
// Runs fn expecting it to stop through the fatal path; returns the report
// (empty when it did not stop). The stop leaves the routine by a C++
// exception, so every native frame between here and the fatal path is
// unwound and its objects destroyed (a long jump would skip their
// destructors). The fatal path is the default one again afterwards; the
// registers are left as the stop found them.
inline std::string fatal_report(const std::function<void()>& fn) {
  struct Stop {
    std::string report;
  };
  struct Restore {
    ~Restore() { m68k_set_fatal_handler(nullptr); }
  } restore;
  m68k_set_fatal_handler([](const char* report) { throw Stop{report}; });
  try {
    fn();
  } catch (const Stop& stop) {
    return stop.report;
  }
  return "";
}

// ---- frame waits -----------------------------------------------------------------
// The pad as the game's RAM holds it for one frame: Joypad_Held and
// Joypad_Pressed (bit 0 up, 1 down, 2 left, 3 right, 4 B, 5 C, 6 A, 7 start).
struct PadFrame {
  u8 held = 0;
  u8 pressed = 0;
};

// Runs a routine that waits for vertical blank, calling `on_frame(n)` at
// each wait (n counts from 1). on_frame returns false to stop: the routine
// is abandoned at that wait, with the machine state as it was there: the
// wait throws, and the native frames of the routine and of the test's
// helpers in between unwind. Returns the number of waits seen.
//
// A frame budget stops a routine that never reaches its end: the wait after
// the budget's last frame fails the test and abandons the routine there, so
// a loop that waits for something that never comes fails instead of hanging.
// A pad script gives the pad the game finds after each wait: entry n - 1
// is written to Joypad_Held and Joypad_Pressed when the game goes on after
// wait n (after on_frame, so it stands in for what a vertical interrupt
// read from the pad ports); after the script's end both bytes are 0.
class FrameStepper {
 public:
  // Waits allowed in one run; the default suits any screen a test runs.
  static constexpr int kDefaultBudget = 20000;

  FrameStepper& budget(int frames) {
    budget_ = frames;
    return *this;
  }
  FrameStepper& pad_script(std::vector<PadFrame> script) {
    script_ = std::move(script);
    scripted_ = true;
    return *this;
  }

  template <typename F>
  int run(m68k_func* fn, F on_frame, u32 ret = 0x00ABCD00) {
    // Whatever way the run ends (its own return, a stop at a wait, or an
    // exception from further in, such as a fatal stop), the waits are the
    // frame loop's again.
    struct Restore {
      FrameStepper* outer;
      ~Restore() {
        frame_set_wait_override(outer ? &FrameStepper::on_wait : nullptr);
        active_ = outer;
      }
    } restore{active_};
    active_ = this;
    frames_ = 0;
    over_budget_ = false;
    finished_ = false;
    callback_ = [&](int n) { return on_frame(n); };
    frame_set_wait_override(&FrameStepper::on_wait);
    try {
      PUSH32(ret);
      fn();
      finished_ = true;
    } catch (const Stop& stop) {
      if (stop.by != this) throw;
    }
    return frames_;
  }
  // A run with nothing to do at the waits but the budget and the script.
  int run(m68k_func* fn, u32 ret = 0x00ABCD00) {
    return run(fn, [](int) { return true; }, ret);
  }
  // True when the routine returned by itself rather than being stopped.
  bool finished() const { return finished_; }
  // True when the last run was stopped by the budget.
  bool over_budget() const { return over_budget_; }

 private:
  static void on_wait() {
    FrameStepper* s = active_;
    s->frames_++;
    if (s->frames_ > s->budget_) {
      s->over_budget_ = true;
      ADD_FAILURE() << "the routine was still waiting for frames after its budget of "
                    << s->budget_ << " frames";
      throw Stop{s};
    }
    if (!s->callback_(s->frames_)) throw Stop{s};
    if (s->scripted_) {
      size_t i = (size_t)s->frames_ - 1;
      PadFrame pad = i < s->script_.size() ? s->script_[i] : PadFrame{};
      wr8(Joypad_Held, pad.held);
      wr8(Joypad_Pressed, pad.pressed);
    }
  }
  // Thrown at a wait to abandon the run of the stepper `by`.
  struct Stop {
    FrameStepper* by;
  };
  static inline FrameStepper* active_ = nullptr;
  std::function<bool(int)> callback_;
  int frames_ = 0;
  int budget_ = kDefaultBudget;
  bool finished_ = false;
  bool over_budget_ = false;
  bool scripted_ = false;
  std::vector<PadFrame> script_;
};

}  // namespace kit
