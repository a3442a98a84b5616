// What the tests of the band shake's callers read: a wave of 16 scroll
// words told apart by phase, and the words a recording bus saw written to
// the VDP's data and control ports.
#pragma once

#include <vector>

#include "game/battle_objects/battle_objects.h"
#include "runtime/core/hw_map.h"
#include "tests/kit/recording_bus.h"

namespace vdpkit {

// The band shake's wave word for phase i (written into BandShake_Wave).
inline u16 wave(u32 i) { return (u16)(0x0100 + 0x11 * i); }

// The words written to the VDP's data port (lo-hi) or control port since
// the bus was cleared.
inline std::vector<u16> port_words(const kit::RecordingBus& bus, u32 lo, u32 hi) {
  std::vector<u16> out;
  for (const kit::BusEvent& e : bus.writes(lo, hi)) out.push_back((u16)e.value);
  return out;
}
inline std::vector<u16> data_words(const kit::RecordingBus& bus) {
  return port_words(bus, VDP_Data, VDP_Data + 1);
}
inline std::vector<u16> control_words(const kit::RecordingBus& bus) {
  return port_words(bus, VDP_Control, VDP_Control + 3);
}

}  // namespace vdpkit
