// Recording doubles: a test registers a stand-in at a neighbour routine's
// address that notes the call (the routine's name, the registers its
// contract names, and the frame it came in) and does only what that
// contract says it does to RAM. A routine under test then runs against a
// RAM image and a small fake cartridge, and the test compares the RAM it
// leaves and, where the order matters, the calls.
//
// Frames are counted by the recorder itself: a double registered with
// `frame_wait` (or one given a frame count) waits through the frame-wait
// hook (orbt_wait_vblank, which a kit::FrameStepper takes over) and adds to
// the count, so each record carries the number of frames that had passed
// when the call was made.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/call.h"
#include "runtime/core/frame.h"
#include "runtime/core/m68k.h"

namespace kit {

// One recorded call.
struct Call {
  std::string name;
  std::string regs;  // "d0=0E a4=FFC480": the named registers at entry
  int frame = 0;     // frames passed before the call
  bool operator==(const Call& o) const {
    return name == o.name && regs == o.regs && frame == o.frame;
  }
};

std::ostream& operator<<(std::ostream& os, const Call& c);

// Formats the registers of a list such as "d0.b d1.w a4": a data register
// with .b, .w or .l (the default) as that many hex digits, an address
// register as its 24-bit address.
std::string format_regs(const std::string& list);

class Recorder {
 public:
  using Effect = std::function<void()>;

  Recorder();
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // A double at `addr`: notes `name` with the registers of `regs`, runs
  // `effect` (the contract's RAM effect, or nothing), then waits `frames`
  // frames, and returns as an RTS.
  Recorder& on(u32 addr, const std::string& name, const std::string& regs = "",
               Effect effect = {}, int frames = 0);
  // A frame-wait routine: notes the call and waits one frame.
  Recorder& frame_wait(u32 addr, const std::string& name, Effect effect = {}) {
    return on(addr, name, "", std::move(effect), 1);
  }

  // Waits one frame as the doubles do (for effects that wait themselves).
  void wait_frame();

  const std::vector<Call>& calls() const { return calls_; }
  int frames() const { return frames_; }
  void clear() {
    calls_.clear();
    frames_ = 0;
  }

  // The names of the calls in order, or those of the named routines only.
  std::vector<std::string> names() const;
  std::vector<std::string> names_of(const std::vector<std::string>& wanted) const;
  // The calls of one routine, and their number.
  std::vector<Call> of(const std::string& name) const;
  int count(const std::string& name) const { return (int)of(name).size(); }
  // The register texts of one routine's calls, in order.
  std::vector<std::string> regs_of(const std::string& name) const;

 private:
  static constexpr size_t kMaxDoubles = 64;  // one trampoline each
  struct Entry {
    u32 addr;
    std::string name, regs;
    Effect effect;
    int frames;
  };

  static Recorder*& active();
  static u32 invoke(size_t i);
  template <size_t... I>
  static std::array<m68k_func*, sizeof...(I)> make(std::index_sequence<I...>);
  static const std::array<m68k_func*, kMaxDoubles>& trampolines();

  std::vector<Entry> entries_;
  std::vector<u32> registered_;
  std::vector<Call> calls_;
  int frames_ = 0;
};

}  // namespace kit
