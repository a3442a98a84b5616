// A recording bus double: an ordered log of every bus read and write (VDP,
// sound chips, Z80 space, I/O, save memory), with optional scripted read
// answers. Work RAM and fast cartridge reads never reach the bus and are not
// logged.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/bus.h"

namespace kit {

struct BusEvent {
  char kind;  // 'r' or 'w'
  u32 addr;
  int size;   // 1 or 2
  u32 value;
  bool operator==(const BusEvent&) const = default;
};

inline std::string to_string(const BusEvent& e) {
  char b[48];
  std::snprintf(b, sizeof b, "%c%d %06X=%0*X", e.kind, e.size * 8, e.addr, e.size * 2, e.value);
  return b;
}

class RecordingBus {
 public:
  // pass_writes: whether writes still reach the devices behind the bus.
  explicit RecordingBus(bool pass_writes = true) : pass_writes_(pass_writes) {
    active_ = this;
    bus_tap = &tap_;
  }
  ~RecordingBus() {
    bus_tap = nullptr;
    active_ = nullptr;
  }
  RecordingBus(const RecordingBus&) = delete;
  RecordingBus& operator=(const RecordingBus&) = delete;

  // Reads of addr return value from now on (instead of the device's answer).
  void answer(u32 addr, u32 value) { answers_[addr] = value; }

  std::vector<BusEvent> events;

  // The writes whose address is in [lo, hi], in order.
  std::vector<BusEvent> writes(u32 lo = 0, u32 hi = 0xFFFFFF) const {
    std::vector<BusEvent> out;
    for (const BusEvent& e : events)
      if (e.kind == 'w' && e.addr >= lo && e.addr <= hi) out.push_back(e);
    return out;
  }
  void clear() { events.clear(); }

 private:
  static void on_read(u32 addr, int size, u32* value) {
    auto it = active_->answers_.find(addr);
    if (it != active_->answers_.end()) *value = it->second;
    active_->events.push_back(BusEvent{'r', addr, size, *value});
  }
  static bool on_write(u32 addr, int size, u32 value) {
    active_->events.push_back(BusEvent{'w', addr, size, value});
    return active_->pass_writes_;
  }
  static inline RecordingBus* active_ = nullptr;
  const BusTap tap_{on_read, on_write};
  bool pass_writes_;
  std::map<u32, u32> answers_;
};

}  // namespace kit
