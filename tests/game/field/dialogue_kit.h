// Doubles of what showing a dialogue calls: the window stack, the two
// printers, the frame routines, the portrait panels, the fade and the
// chunk unpacker. Each notes its call in one ordered log; the frame
// routines wait for the vertical blank, so a kit::FrameStepper counts and
// scripts them. What the printed script leaves open (the speaker window,
// portrait panels) is set per test.
#pragma once

#include <string>
#include <vector>

#include "tests/game/field/field_fixture.h"

namespace dlg {

inline std::vector<std::string> log;

// What the printer leaves behind: the text engine's speaker window and the
// number of portrait panels its codes opened.
inline bool leaves_speaker = false;
inline u8 leaves_panels = 0;

inline std::string hex(u32 v) {
  char b[12];
  std::snprintf(b, sizeof b, "%X", v);
  return b;
}

// Window_Create and Window_Destroy note the draw mode they were given and
// take it, as a drawing does. Window_Create also leaves A0 and A3 elsewhere
// (the runners keep theirs around it).
inline std::string mode_text() {
  const u8 m = rd8(Window_DrawMode);
  wr8(Window_DrawMode, m & ~3u);
  return (m & 1) ? "at once" : (m & 2) ? "fast" : "animated";
}
inline u32 window_create() {
  log.push_back("open " + std::to_string(D0 & 0xFFFF) + " " + mode_text());
  wr8(Window_Count, rd8(Window_Count) + 1);
  A0 = 0x00BAD000;
  A3 = 0x00BAD333;
  return RTS();
}
inline u32 window_destroy() {
  log.push_back("close " + mode_text());
  wr8(Window_Count, rd8(Window_Count) - 1);
  return RTS();
}

inline u32 print_with(const char* name) {
  log.push_back(std::string(name) + " " + hex(A0 & 0xFFFFFF) + " d3=" + hex(D3) + " d4=" + hex(D4));
  if (leaves_speaker) {
    wr8(Window_Count, rd8(Window_Count) + 1);
    wr8(Text_SpeakerOpen, 1);
  }
  wr8(Panel_Count, (u8)(rd8(Panel_Count) + leaves_panels));
  return RTS();
}
inline u32 run_text() { return print_with("text"); }
inline u32 run_text3() { return print_with("text3"); }

inline u32 frame_plane_a() {
  log.push_back("frame A");
  orbt_wait_vblank();
  return RTS();
}
inline u32 frame_planes() {
  log.push_back("frame AB");
  orbt_wait_vblank();
  return RTS();
}
inline u32 frame_plain() {
  log.push_back("frame");
  orbt_wait_vblank();
  return RTS();
}

// Panel_Destroy: the top panel closed; every register but A5-A7 spoiled,
// as a caller must not count on them.
inline u32 panel_destroy() {
  const u8 n = rd8(Panel_Count);
  log.push_back("panel " + std::to_string(n));
  if (n) wr8(Panel_Count, (u8)(n - 1));
  for (int i = 0; i < 8; i++) m68k.D[i] = 0xDEAD0000u + (u32)i;
  for (int i = 0; i < 5; i++) m68k.A[i] = 0x00BEEF00u + (u32)i;
  return RTS();
}

inline u32 fade_out() {
  log.push_back("fade");
  return RTS();
}
inline u32 load_chunks() {
  log.push_back("chunks " + hex(A0 & 0xFFFFFF));
  return RTS();
}

inline void install() {
  log.clear();
  leaves_speaker = false;
  leaves_panels = 0;
  m68k_set_double(0x0685B6, window_create);
  m68k_set_double(0x0687CC, window_destroy);
  m68k_set_double(0x06A090, run_text);
  m68k_set_double(0x06AD00, run_text3);
  m68k_set_double(0x041682, frame_plane_a);
  m68k_set_double(0x041678, frame_planes);
  m68k_set_double(0x04204C, frame_plain);
  m68k_set_double(0x06B168, panel_destroy);
  m68k_set_double(0x04223E, fade_out);
  m68k_set_double(0x051ADC, load_chunks);
}

// The chunk list the map load left.
inline constexpr u32 kChunkList = 0x123456;

// A pad that presses A after `frames` frames (Start before it, which does
// not count).
inline std::vector<kit::PadFrame> press_a_after(int frames) {
  std::vector<kit::PadFrame> pad((size_t)frames);
  for (auto& p : pad) p.pressed = 0x80;
  if (!pad.empty()) pad.back().pressed = 0x40;
  return pad;
}

}  // namespace dlg
