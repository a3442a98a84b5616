// The message window of the victory as the results, the recoveries, the
// defeat and the escape use it: doubles of the victory's window steps (a
// fresh 20 x 5 window, the end of a line's text, the window's place, the
// music handover) that do what those steps do, the results' tables and
// texts in a fake cartridge, and readers of the window's lines.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/game/battle/input_kit.h"

namespace rkit {

inline constexpr u16 kBlank = 0xE680;
inline constexpr u16 kDigit0 = 0xE7DA;
inline constexpr u32 kFieldMusic = 0x21;

// What the doubles saw.
inline int music_requests;  // map's music requested by the handover
inline int place_calls;     // the window's place asked for (once a copy)

// A fresh 20 x 5 frame in the image at A0, copied to the scratch plane at
// row 16, column 10.
inline u32 fresh_window() {
  setw(D1, 20);
  setw(D2, 5);
  kit::call_routine(F_27DAF6);  // Battle_SetupWindow
  A1 = Battle_MessageWindowPlace;
  kit::call_routine(F_041CBA);  // PlaneMapToRAM
  return RTS();
}
// A1 to the first blank cell at or after it.
inline u32 text_end() {
  while (rd16(A1) != kBlank) A1 += 2;
  return RTS();
}
// The window's size, image and place on plane A.
inline u32 window_place() {
  place_calls++;
  setw(D1, 20);
  setw(D2, 5);
  A0 = Battle_MainWindowImage;
  A1 = rd16(Vehicle_Mode) ? plane_cell(PlaneABuf, 10, 10) : plane_cell(PlaneABuf, 10, 16);
  return RTS();
}
// Once the end-of-battle timer has run out (negative state), the map's
// music and state 1.
inline u32 music_handover() {
  if (rd8(Battle_EndState64) & 0x80) {
    wr8(Battle_EndState64, 1);
    setb(D0, rd8(Field_MusicID));
    wr8(Sound_Queue, (u8)D0);
    music_requests++;
  }
  return RTS();
}
inline void install_window_doubles() {
  music_requests = place_calls = 0;
  m68k_set_double(0x0044CA, music_handover);
  m68k_set_double(0x00462A, fresh_window);
  m68k_set_double(0x004640, text_end);
  m68k_set_double(0x004660, window_place);
  wr8(Field_MusicID, kFieldMusic);
}

// The text tile of a character as the text writer puts it.
inline u16 tile(char c) { return (u16)(0xE680 + (u8)c); }
// Cells of a plane row from a column as text: a character for text tiles,
// '0'-'9' for digits, ' ' for blanks, '?' for anything else.
inline std::string row_text(u32 plane, u32 column, u32 row, u32 cells) {
  std::string s;
  for (u32 i = 0; i < cells; i++) {
    u16 v = rd16(plane_cell(plane, column + i, row));
    if (v == kBlank)
      s += ' ';
    else if (v >= kDigit0 && v < kDigit0 + 10)
      s += (char)('0' + v - kDigit0);
    else if (v > kBlank && v < kBlank + 0x80)
      s += (char)(v - kBlank);
    else
      s += '?';
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
// The shown message window's two lines (plane A, row 17 and 19 from
// column 11; rows 11 and 13 in a vehicle battle).
inline std::string line1(bool vehicle = false) {
  return row_text(PlaneABuf, 11, vehicle ? 11 : 17, 18);
}
inline std::string line2(bool vehicle = false) {
  return row_text(PlaneABuf, 11, vehicle ? 13 : 19, 18);
}

// A text ended by 0xFF in the cartridge, its spaces the font's blank
// (byte 0).
inline void text(kit::FakeCart& cart, u32 at, const std::string& s) {
  for (u32 i = 0; i < s.size(); i++) cart.b(at + i, {(u8)(s[i] == ' ' ? 0 : s[i])});
  cart.b(at + (u32)s.size(), {0xFF});
}

}  // namespace rkit
