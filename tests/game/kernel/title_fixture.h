// A fake cartridge and machine for the save memory's routines and the
// title's option screen: the save signature, the new game's tables, the
// title's window group and scripts, the number printer's tables, the slot
// tables and the sound test's tables, over a cartridge the start-up can
// restart on; doubles for the kernel's frame waits and the neighbours'
// routines, all logging into one ordered list; helpers that build save
// memory images and drive the screens by their state.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/kernel/kernel.h"
#include "game/kernel/save_memory.h"
#include "game/kernel/text_engine.h"
#include "game/kernel/title_options.h"
#include "game/kernel/window_stack.h"
#include "runtime/core/bus.h"
#include "runtime/core/call.h"
#include "runtime/core/recomp.h"
#include "tests/game/kernel/kernel_doubles.h"
#include "tests/game/kernel/kernel_fixture.h"
#include "tests/game/kernel/neighbour_doubles.h"
#include "tests/kit/boot_cart.h"
#include "tests/kit/cart.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"

namespace tf {

using ktest::kA, ktest::kB, ktest::kC, ktest::kStart;
using ktest::kUp, ktest::kDown, ktest::kLeft, ktest::kRight;

// ---- cartridge ----------------------------------------------------------------
// The cells and tables go by the names of the game's memory map; the
// scripts written here use 0xFB for the next line.
inline const char kSignature[] = "ORBWYN TALE 004";
inline constexpr u32 kPositions[3] = {0x043D0C, 0x043F14, 0x04411C};
inline constexpr u32 kRestartMode = 0x2F0000;  // game mode 0 after a restart

// The character names of the fixture: name 3 is empty, name 10 is long.
inline const std::vector<std::vector<u8>> kNameList = {
    {0x46, 0x45, 0x44, 0x55}, {0x4E, 0x4F, 0x4C, 0x55}, {0x48, 0x45, 0x56, 0x49}, {},
    {0x44, 0x41, 0x53, 0x55}, {0x4A, 0x55, 0x50, 0x4F}, {0x54, 0x49, 0x56, 0x41},
    {0x53, 0x45, 0x56, 0x55}, {0x50, 0x49, 0x4D, 0x55}, {0x4B, 0x45, 0x50, 0x4F},
    {0x50, 0x41, 0x4C, 0x55, 0x4E, 0x80, 0x81, 0xFE, 0x00, 0x4C, 0x4F, 0x4E, 0x47}};

// Window records of the title's group: w - 1, h - 1, column, row.
struct Rec {
  u8 w, h, col, row;
};
inline constexpr Rec kRecords[10] = {
    {11, 11, 1, 3},  {11, 11, 13, 3}, {11, 11, 25, 3},  // the slots
    {11, 4, 14, 17},                                   // main menu
    {11, 2, 14, 18},                                   // no saves
    {27, 2, 2, 22},                                    // delete message
    {5, 3, 32, 17},                                    // yes/no
    {37, 2, 1, 1},   {37, 4, 1, 5},   {37, 4, 1, 11},  // sound test
};

// The sound test's entries: id 0x81 + n, except entry 5 (0xB1) and entry 9
// (0xB1 too); kind n AND 1.
inline u8 sound_id(u32 n) { return n == 5 || n == 9 ? 0xB1 : (u8)(0x81 + n); }

// Digit character d of digit set s.
inline u8 digit(u32 set, u32 d) { return (u8)(0x10 * (set + 1) + d); }

// The cell LoadWindowTiles writes for character ch with the cell bits d2.
inline u16 text_cell(u8 ch, u16 d2 = 0xC000) {
  return (u16)(ch + d2 + 0x680 + (ch >= 0x80 ? 0xC0 : 0));
}
inline u32 cell(u32 col, u32 row) { return PlaneABuf + (row & 31) * 128 + (col & 63) * 2; }
inline u16 at(u32 col, u32 row) { return rd16(cell(col, row)); }
// True when the plane holds `text` from (col, row) on, as cells of d2.
inline bool shows(u32 col, u32 row, const std::vector<u8>& text, u16 d2 = 0xC000) {
  for (size_t i = 0; i < text.size(); i++)
    if (at(col + (u32)i, row) != text_cell(text[i], d2)) return false;
  return true;
}

inline void build_cart(kit::FakeCart& cart) {
  std::array<u32, 7> modes = kit::kRealModes;
  modes[0] = kRestartMode;
  kit::boot_cart_fill(cart, modes);
  cart.text(Save_Signature, kSignature);
  u32 a = NewGame_CharNames;
  for (const auto& name : kNameList) {
    cart.data(a, name);
    a += (u32)name.size();
    cart.b(a++, {0xFF});
  }
  for (u32 i = 0; i < 160; i++) cart.b(NewGame_Macros + i, {(u8)(0x30 + i)});
  for (u32 i = 0; i < 32; i++) cart.b(NewGame_ChestFlags + i, {(u8)(0xC1 + 3 * i)});
  for (u32 id = 0; id < 10; id++) {
    const Rec& r = kRecords[id];
    cart.b(Window_DefaultGroup + 8 * id, {r.w, r.h, r.col, r.row}).l(Window_DefaultGroup + 8 * id + 4, 0);
  }
  cart.b(TitleMenu_NoSavesScript, {'N', 0xFE});
  cart.b(TitleMenu_MainScript, {'C', 0xFB, 'N', 0xFB, 'D', 0xFE});
  cart.b(TitleSlot_LevelLabel, {'L', 'V', 0xFE});
  cart.b(TitleSlot_MoneyLabel, {'G', 0xFE});
  cart.b(TitleSlot_EmptyText, {'E', 'M', 'P', 'T', 'Y', 0xFE});
  cart.b(TitleDelete_Text1, {'D', 'L', 0xFE});
  cart.b(TitleDelete_Text2, {'O', 'K', '?', 0xFE});
  cart.b(Text_YesNoScript, {'Y', 0xFB, 'N', 0xFE});
  cart.b(SoundTest_Window7Script, {'S', 'O', 'U', 'N', 'D', 0xFE});
  cart.b(SoundTest_Window8Script, {'P', 'R', 'E', 'S', 'S', 0xFE});
  cart.b(SoundTest_KindLabel0, {'M', 'U', 'S', 0xFE});
  cart.b(SoundTest_KindLabel1, {'S', 'E', 0xFE});
  u32 place = 1000000000;
  for (u32 i = 0; i < 10; i++, place /= 10) cart.l(Decimal_PlaceValues + 4 * i, place);
  for (u32 s = 0; s < 3; s++)
    for (u32 d = 0; d < 10; d++) cart.b(Decimal_DigitSets + 16 * s + d, {digit(s, d)});
  for (u32 n = 0; n < 3; n++)
    for (u32 k = 0; k < 5; k++)
      cart.words(kPositions[n] + 4 * k, {(u16)(0x100 + 96 * n + 16 * k), 0xB0});
  cart.b(PalCycle_Colours, {0x05, 0x06, 0x07, 0x08, 0x0A, 0x0B, 0x0C, 0x0D});
  for (u32 n = 0; n < 48; n++) {
    cart.b(SoundTest_Names + 4 * n, {'T', (u8)('0' + n / 10), (u8)('0' + n % 10), 0xFE});
    cart.b(SoundTest_Entries + 2 * n, {sound_id(n), (u8)(n & 1)});
  }
}

// ---- save memory images ---------------------------------------------------------
inline void sram_clear() { std::memset(bus_sram, 0, sizeof bus_sram); }
inline void sram_signature() { std::memcpy(bus_sram + 2, kSignature, 15); }
inline u8* slot_bytes(u32 n) { return bus_sram + 0x100 + 0xA00 * n; }
inline u16 sum_of(const u8* p) {
  u32 s = 0;
  for (u32 i = 0; i < 0xA00; i++) s += p[i];
  return (u16)s;
}
inline u16 stored_checksum(u32 n) {
  return (u16)(bus_sram[0x14 + 2 * n] << 8 | bus_sram[0x15 + 2 * n]);
}
inline void store_checksum(u32 n, u16 v) {
  bus_sram[0x14 + 2 * n] = (u8)(v >> 8);
  bus_sram[0x15 + 2 * n] = (u8)v;
}
inline bool slot_zero(u32 n) {
  for (u32 i = 0; i < 0xA00; i++)
    if (slot_bytes(n)[i]) return false;
  return true;
}
// A slot as a store leaves it: a pattern that tells slots apart, the level
// of character 0 (slot byte 0x409), the money (0x338), the party (0x30A)
// and the map words (0x302, 0x304), with its checksum in the header.
struct Game {
  u8 level = 12;
  u32 money = 4321;
  std::vector<u8> party = {0, 1, 0xFF};
  u16 map = 0x0012, prev_map = 0x0007;
};
inline void put_game(u32 n, const Game& g) {
  u8* p = slot_bytes(n);
  for (u32 i = 0; i < 0xA00; i++) p[i] = (u8)(i * 7 + n * 29 + 1);
  p[0x408] = 0;
  p[0x409] = g.level;
  for (u32 i = 0; i < 4; i++) p[0x338 + i] = (u8)(g.money >> (24 - 8 * i));
  for (u32 k = 0; k < 6; k++) p[0x30A + k] = k < g.party.size() ? g.party[k] : 0xFF;
  p[0x302] = (u8)(g.prev_map >> 8), p[0x303] = (u8)g.prev_map;
  p[0x304] = (u8)(g.map >> 8), p[0x305] = (u8)g.map;
  store_checksum(n, sum_of(p));
}

// ---- doubles ------------------------------------------------------------------
inline std::vector<std::string>& calls() { return nd::calls; }
inline std::vector<u8> stats_at_init;  // CharStats when InitializeCharStats ran

inline u32 update_objects() {
  calls().push_back("update objects");
  return RTS();
}
// The slot cursor's type: Left and Right move the slot choice within 0-2
// with the cursor sound, as the object does while it stands.
inline u32 slot_cursor() {
  calls().push_back(A4 == 0xFFFFC300 ? "slot cursor" : "slot cursor elsewhere");
  wr16(A4, rd16(A4) | 0x8000);
  u8 pressed = rd8(Joypad_Pressed), choice = rd8(Window_Choice2);
  if ((pressed & kRight) && choice != 2) {
    wr8(Window_Choice2, (u8)(choice + 1));
    wr16(A4 + 6, (u16)(rd16(A4 + 6) + 4));
    wr8(Sound_Queue, 0xF2);
  } else if ((pressed & kLeft) && choice != 0) {
    wr8(Window_Choice2, (u8)(choice - 1));
    wr16(A4 + 6, (u16)(rd16(A4 + 6) - 4));
    wr8(Sound_Queue, 0xF2);
  }
  return RTS();
}
inline u32 init_char_stats() {
  calls().push_back("char stats");
  stats_at_init = kit::ram_read(0xFFF500, 11 * 0x80);
  // It keeps no register.
  for (int i = 0; i < 8; i++) m68k.D[i] = 0xDEAD0000u + (u32)i;
  for (int i = 0; i < 4; i++) m68k.A[i] = 0xBEEF0000u + (u32)i;
  return RTS();
}
// GetOffsetByID_FE_Delim: A0 = string D0.b of a 0xFE-ended list; D1 kept.
inline u32 offset_fe() {
  u32 k = D0 & 0xFF;
  calls().push_back("string " + std::to_string(k));
  while (k) {
    if (rd8(A0++) == 0xFE) k--;
  }
  return RTS();
}
inline void map_loop(const char* what, bool plane) {
  calls().push_back(std::string(what) + " " + std::to_string(D0 & 0xFFFF));
  for (u32 i = 0; i <= (D0 & 0xFFFF); i++) {
    wr16(Joypad_Held, 0);
    if (plane) kd::seen.plane_sends++;
    kd::frame_wait();
  }
}
inline u32 map_update_loop() {
  map_loop("map loop", false);
  return RTS();
}
inline u32 map_update_plane_loop() {
  map_loop("map plane loop", true);
  return RTS();
}
inline u32 fade_out() {
  calls().push_back("fade out");
  kd::frame_wait();
  return RTS();
}

// The game mode a restart reaches: it logs and waits a frame for ever.
inline u32 restarted_mode() {
  calls().push_back("restarted");
  for (;;) JSR(F_04204C, RA_IN(kRestartMode));
}

inline void install() {
  kd::install();
  nd::install();
  stats_at_init.clear();
  m68k_set_double(0x0447D8, update_objects);
  m68k_set_double(0x04ADC4, slot_cursor);
  m68k_set_double(0x044652, init_char_stats);
  m68k_set_double(0x05CB9E, offset_fe);
  m68k_set_double(0x05A71E, map_update_loop);
  m68k_set_double(0x05A760, map_update_plane_loop);
  m68k_set_double(0x04223E, fade_out);
  m68k_set_double(0x0D0004, ktest::sound_init_double);
}

// ---- driving a screen -----------------------------------------------------------
// One press: given once `ready` holds at a frame wait (checked with `check`
// first, when given), for the frame that follows.
struct Press {
  std::function<bool()> ready;
  u8 buttons;
  std::function<void()> check = nullptr;
};

inline bool menu_cursor_on(u32 window) {
  return (rd16(Window_Cursor_Obj) & 0x7FFF) == 0x0034 && rd16(Window_Top) == window;
}
inline bool main_menu() { return menu_cursor_on(3) && rd8(Window_Count) == 1; }
inline bool no_saves_menu() { return menu_cursor_on(4) && rd8(Window_Count) == 1; }
inline bool picker() { return (rd16(SlotCursor) & 0x7FFF) == 0x0358 && rd8(Window_Count) == 3; }
inline bool yes_no() { return menu_cursor_on(6) && rd8(Window_Count) == 5; }
inline bool sound_test() { return rd16(Window_Top) == 9 && rd8(Window_Count) == 3; }

class Fixture : public kit::GameTest {
 protected:
  kit::ScopedTable* table = nullptr;
  kit::FrameStepper stepper;
  int frames = 0;

  void SetUp() override {
    kit::reset_machine();
    build_cart(cart);
    ktest::attach(cart);
    const char* why = nullptr;
    ASSERT_TRUE(m68k_use_game_table(orbt_game_routines, &why)) << why;
    table = new kit::ScopedTable(
        ktest::game_table_plus({{kRestartMode, restarted_mode, "TestRestarted"}}));
    prepare();
  }
  void TearDown() override {
    delete table;
    table = nullptr;
    kit::GameTest::TearDown();
  }

  // A fresh machine on the same cartridge and table: RAM, VDP, registers,
  // empty save memory, the doubles. Tests with a table of cases call it
  // for each case.
  virtual void prepare() {
    kit::reset_machine();
    ktest::attach(cart);
    install();
    sram_clear();
    A5 = VDP_Data;
    A6 = VDP_Control;
  }

  // Calls a routine with the save memory mapped, as the title does.
  void call_mapped(m68k_func* fn) {
    sram_map(true);
    kit::call_routine(fn);
    sram_map(false);
  }

  // Runs fn, giving the presses in order, each once its state is reached.
  // Stops at the first frame wait at which `until` holds (then returns
  // false), or when fn returns (true). Fails after `limit` frames.
  bool drive(m68k_func* fn, std::vector<Press> presses, std::function<bool()> until = nullptr,
             int limit = 3000) {
    size_t next = 0;
    wr16(Joypad_Held, 0);
    frames = stepper.run(fn, [&](int n) {
      if (until && next == presses.size() && until()) return false;
      u8 buttons = 0;
      if (next < presses.size() && presses[next].ready()) {
        if (presses[next].check) presses[next].check();
        buttons = presses[next].buttons;
        next++;
      }
      wr8(Joypad_Held, 0);
      wr8(Joypad_Pressed, buttons);
      return n < limit;
    });
    EXPECT_LT(frames, limit) << "the screen did not get where the test expected";
    EXPECT_EQ(next, presses.size()) << "presses left over";
    return stepper.finished();
  }
};

}  // namespace tf
