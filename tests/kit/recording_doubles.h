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

inline std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << c.name << "(" << c.regs << ")@" << c.frame;
}

// Formats the registers of a list such as "d0.b d1.w a4": a data register
// with .b, .w or .l (the default) as that many hex digits, an address
// register as its 24-bit address.
inline std::string format_regs(const std::string& list) {
  std::istringstream in(list);
  std::string r, out;
  while (in >> r) {
    if (r.size() < 2) continue;
    const int n = r[1] - '0';
    if (n < 0 || n > 7) continue;
    char buf[32];
    if (r[0] == 'a') {
      std::snprintf(buf, sizeof buf, "a%d=%06X", n, m68k.A[n] & 0xFFFFFF);
    } else {
      const char size = r.size() > 3 ? r[3] : 'l';
      const u32 v = m68k.D[n];
      if (size == 'b')
        std::snprintf(buf, sizeof buf, "d%d=%02X", n, v & 0xFF);
      else if (size == 'w')
        std::snprintf(buf, sizeof buf, "d%d=%04X", n, v & 0xFFFF);
      else
        std::snprintf(buf, sizeof buf, "d%d=%08X", n, v);
    }
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

class Recorder {
 public:
  using Effect = std::function<void()>;

  Recorder() { active() = this; }
  ~Recorder() {
    if (active() == this) active() = nullptr;
    // Only the doubles still ours: a test may have cleared or replaced them.
    for (size_t i = 0; i < registered_.size(); i++)
      if (m68k_double_for(registered_[i]) == trampolines()[i]) m68k_set_double(registered_[i], nullptr);
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // A double at `addr`: notes `name` with the registers of `regs`, runs
  // `effect` (the contract's RAM effect, or nothing), then waits `frames`
  // frames, and returns as an RTS.
  Recorder& on(u32 addr, const std::string& name, const std::string& regs = "",
               Effect effect = {}, int frames = 0) {
    for (Entry& e : entries_)
      if (e.addr == addr) {
        e = Entry{addr, name, regs, std::move(effect), frames};
        return *this;
      }
    const size_t i = entries_.size();
    if (i >= kMaxDoubles) {
      ADD_FAILURE() << "too many recording doubles";
      return *this;
    }
    entries_.push_back(Entry{addr, name, regs, std::move(effect), frames});
    m68k_set_double(addr, trampolines()[i]);
    if (m68k_double_for(addr) != trampolines()[i])
      ADD_FAILURE() << "the machine holds no further doubles: " << name << " not registered";
    registered_.push_back(addr);
    return *this;
  }
  // A frame-wait routine: notes the call and waits one frame.
  Recorder& frame_wait(u32 addr, const std::string& name, Effect effect = {}) {
    return on(addr, name, "", std::move(effect), 1);
  }

  // Waits one frame as the doubles do (for effects that wait themselves).
  void wait_frame() {
    frames_++;
    orbt_wait_vblank();
  }

  const std::vector<Call>& calls() const { return calls_; }
  int frames() const { return frames_; }
  void clear() {
    calls_.clear();
    frames_ = 0;
  }

  // The names of the calls in order, or those of the named routines only.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) out.push_back(c.name);
    return out;
  }
  std::vector<std::string> names_of(const std::vector<std::string>& wanted) const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
      for (const std::string& w : wanted)
        if (c.name == w) out.push_back(c.name);
    return out;
  }
  // The calls of one routine, and their number.
  std::vector<Call> of(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
      if (c.name == name) out.push_back(c);
    return out;
  }
  int count(const std::string& name) const { return (int)of(name).size(); }
  // The register texts of one routine's calls, in order.
  std::vector<std::string> regs_of(const std::string& name) const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
      if (c.name == name) out.push_back(c.regs);
    return out;
  }

 private:
  static constexpr size_t kMaxDoubles = 64;  // one trampoline each
  struct Entry {
    u32 addr;
    std::string name, regs;
    Effect effect;
    int frames;
  };

  static Recorder*& active() {
    static Recorder* r = nullptr;
    return r;
  }

  static u32 invoke(size_t i) {
    Recorder* r = active();
    if (!r || i >= r->entries_.size()) {
      ADD_FAILURE() << "recording double called without its recorder";
      return RTS();
    }
    Entry& e = r->entries_[i];
    r->calls_.push_back(Call{e.name, format_regs(e.regs), r->frames_});
    if (e.effect) e.effect();
    for (int f = 0; f < e.frames; f++) r->wait_frame();
    return RTS();
  }

  template <size_t... I>
  static std::array<m68k_func*, sizeof...(I)> make(std::index_sequence<I...>) {
    return {+[]() -> u32 { return invoke(I); }...};
  }
  static const std::array<m68k_func*, kMaxDoubles>& trampolines() {
    static const auto t = make(std::make_index_sequence<kMaxDoubles>{});
    return t;
  }

  std::vector<Entry> entries_;
  std::vector<u32> registered_;
  std::vector<Call> calls_;
  int frames_ = 0;
};

}  // namespace kit
