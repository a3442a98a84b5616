// Doubles for the party upkeep's neighbours: the message window (what it
// printed, where, and how many frames it waited for the button), the
// random-number generator with scripted bytes, and a party builder.
#pragma once

#include <string>
#include <vector>

#include "tests/game/field/field_fixture.h"

namespace upkeep {

inline constexpr u32 kGroup = 0x130000;  // a window group in the cartridge
inline constexpr u8 kWindowColumn = 3, kWindowRow = 19;

struct Message {
  std::string text;  // the bytes printed, up to their 0xFE
  u32 script;        // A0
  u16 column, row, attr;
  u32 d3, d4;  // D3: the window a new-page code restarts
  int frames = 0;  // frames waited before it closed
};

inline std::vector<Message> messages;
inline std::vector<u32> calls;  // window and fade calls, by address
inline int frames_to_press = 2;  // frames of waiting before A is pressed
inline int waiting = 0;

// The random generator: the byte at 0xFFEF0D after each call.
inline std::vector<u8> rng_script;
inline u8 rng_default = 1;
inline int rng_calls = 0;

inline u32 window_create() {
  calls.push_back(0x0685B6);
  EXPECT_EQ(D0 & 0xFFFF, 1u);
  wr32(Window_GroupBase, kGroup);
  return RTS();
}

inline u32 load_window_tiles() {
  calls.push_back(0x069A64);
  Message m;
  for (u32 a = A0; rd8(a) != 0xFE && m.text.size() < 80; a++) m.text.push_back((char)rd8(a));
  m.script = A0;
  m.column = (u16)D0, m.row = (u16)D1, m.attr = (u16)D2, m.d3 = D3, m.d4 = D4;
  messages.push_back(m);
  waiting = 0;
  wr8(Joypad_Pressed, 0);
  return RTS();
}

// The wait for the button: B, C or A newly pressed after frames_to_press.
inline u32 plane_a_frame() {
  ++waiting;
  if (!messages.empty()) messages.back().frames = waiting;
  wr8(Joypad_Pressed, waiting >= frames_to_press ? 0x40 : 0x80);  // Start never counts
  return RTS();
}

inline u32 window_destroy() {
  calls.push_back(0x0687CC);
  EXPECT_TRUE(rd8(Window_DrawMode) & 2) << "closed at double speed";
  return RTS();
}

inline u32 load_chunks() {
  calls.push_back(0x051ADC);
  EXPECT_EQ(A0, rd32(MapSection_ChunkList));
  return RTS();
}

inline u32 fade_out() {
  calls.push_back(0x04223E);
  return RTS();
}

inline u32 random_step() {
  u8 v = rng_calls < (int)rng_script.size() ? rng_script[(size_t)rng_calls] : rng_default;
  rng_calls++;
  wr8(RNG_Byte, v);
  return RTS();
}

// Puts the doubles in place and empties what they saw. The cartridge needs
// put_cart first.
inline void install() {
  messages.clear();
  calls.clear();
  frames_to_press = 2;
  rng_script.clear();
  rng_default = 1;
  rng_calls = 0;
  m68k_set_double(0x0685B6, window_create);
  m68k_set_double(0x069A64, load_window_tiles);
  m68k_set_double(0x041682, plane_a_frame);
  m68k_set_double(0x0687CC, window_destroy);
  m68k_set_double(0x051ADC, load_chunks);
  m68k_set_double(0x04223E, fade_out);
  m68k_set_double(0x04236C, random_step);
}

// Window 1 of the group, and the two message texts. The down message's
// text ends before the game-over text begins, 28 bytes on; the 32 bytes
// appended to a name run 4 bytes into it.
inline void put_cart(kit::FakeCart& cart) {
  cart.b(kGroup + 8, {20, 6, kWindowColumn, kWindowRow});
  std::vector<u8> dead(28, 'd');
  dead[27] = 0xFE;
  cart.data(DeadMessage_Text, dead);
  cart.data(GameOver_Text, {'O', 'V', 'E', 'R', 0xFE});
}

inline std::string dead_message(const std::string& name) {
  return name + std::string(27, 'd');
}

// A member: its record with a name, HP, maximum HP and status.
inline void member(u32 id, const std::string& name, u16 hp, u16 max, u8 status) {
  u32 r = CharStats + id * CharStats_Size;
  for (size_t i = 0; i < name.size(); i++) wr8(r + (u32)i, (u8)name[i]);
  wr8(r + (u32)name.size(), 0xFE);
  wr16(r + CharStat_HP, hp);
  wr16(r + CharStat_MaxHP, max);
  wr8(r + CharStat_Status, status);
}

inline void party(std::vector<u8> ids) {
  for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, i < ids.size() ? ids[i] : 0xFF);
}

inline u16 hp(u32 id) { return rd16(CharStats + id * CharStats_Size + CharStat_HP); }
inline u8 status(u32 id) { return rd8(CharStats + id * CharStats_Size + CharStat_Status); }

}  // namespace upkeep
