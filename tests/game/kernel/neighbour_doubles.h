// Doubles of the routines of later parts of the game that the window and
// text routines call: the sprite builders, the cursor and arrow object
// types, the story flag test, the string skip, and two text actions. Each
// records its call in one ordered log.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/call.h"
#include "runtime/core/frame.h"
#include "runtime/core/m68k.h"
#include "runtime/core/recomp.h"

namespace nd {

// "load", "build", "cursor", "arrow", "flag NN", "skip N", "action null",
// "action sound NN", in call order.
inline std::vector<std::string> calls;

inline std::string hex2(u32 v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02X", v & 0xFF);
  return b;
}

inline u32 load_sprites() {
  calls.push_back("load");
  return RTS();
}
inline u32 build_sprites() {
  calls.push_back("build");
  return RTS();
}
// The object types: each run marks the type word set up (bit 15).
inline u32 cursor_object() {
  calls.push_back(A4 == 0xFFFFC280 ? "cursor" : "cursor elsewhere");
  wr16(A4, rd16(A4) | 0x8000);
  return RTS();
}
inline u32 arrow_object() {
  calls.push_back(A4 == 0xFFFFC2C0 ? "arrow" : "arrow elsewhere");
  wr16(A4, rd16(A4) | 0x8000);
  return RTS();
}

// EventFlags_Test: Z set when story flag D0.b is clear.
inline u32 event_flags_test() {
  u32 n = D0 & 0xFF;
  calls.push_back("flag " + hex2(n));
  m68k.Z = (rd8(0xFFF100 + (n >> 3)) >> (7 - (n & 7)) & 1) == 0;
  return RTS();
}

// GetOffsetByID: A0 past D0.b bytes 0xFF; D0.w = 0.
inline u32 get_offset_by_id() {
  u32 k = D0 & 0xFF;
  calls.push_back("skip " + std::to_string(k));
  D0 &= 0xFFFF00FF;
  while (k) {
    if (rd8(A0++) == 0xFF) k--;
  }
  setw(D0, 0);
  return RTS();
}

// TextAction_Null: nothing.
inline u32 action_null() {
  calls.push_back("action null");
  return RTS();
}
// TextAction_LoadSound: stores its parameter byte as a sound request and
// waits a frame; leaves A1 elsewhere, as some actions do.
inline u32 action_sound() {
  u32 id = rd8(A0++);
  calls.push_back("action sound " + hex2(id));
  if (id) wr8(0xFF500A, (u8)id);
  A1 = 0x00DEAD00;
  orbt_wait_vblank();
  return RTS();
}

inline void install() {
  calls.clear();
  m68k_set_double(0x044954, load_sprites);
  m68k_set_double(0x0447FE, build_sprites);
  m68k_set_double(0x04AAA0, cursor_object);
  m68k_set_double(0x04AA9C, arrow_object);
  m68k_set_double(0x057624, event_flags_test);
  m68k_set_double(0x05917C, get_offset_by_id);
  m68k_set_double(0x06A5F2, action_null);
  m68k_set_double(0x06A5CE, action_sound);
}

}  // namespace nd
