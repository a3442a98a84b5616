// The system window's fixture: a fake cartridge with the window group of
// field routine 0x10 (the system, save, question and message windows with
// the game's handlers, the three settings windows with a test handler, and
// a debug window), the number printer's tables, the save signature and the
// result text; doubles of the window stack, the printer, the frame waits
// and the chunk reload that note each call in one log (closing every window
// at once is the camp menu's own routine, over the stack's doubles).
// The save memory is the bus's own, so saves reach it as in the game.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/kernel/save_memory.h"
#include "tests/game/field/field_fixture.h"
#include "tests/game/kernel/neighbour_doubles.h"
#include "tests/kit/recording_bus.h"

namespace swk {

// Cartridge places of the fixture.
inline constexpr u32 kGroup = 0x06A100;            // field routine 0x10's window group
inline constexpr u32 kSettingsHandler = 0x001200;  // windows 2-4
inline constexpr u32 kChunkList = 0x123456;        // the map's chunk section

// Window records of the group: w, h, column, row, handler.
struct Rec {
  u8 w, h, col, row;
  u32 handler;
};
inline constexpr Rec kRecords[] = {
    {13, 11, 20, 2, 0x0591DA},      // 0 the system window
    {11, 7, 22, 10, 0x059326},      // 1 the slot window
    {13, 5, 18, 12, kSettingsHandler},  // 2-4 the settings windows
    {13, 5, 18, 12, kSettingsHandler},
    {13, 5, 18, 12, kSettingsHandler},
    {7, 5, 10, 12, 0x0596D6},       // 5 the overwrite question
    {37, 5, 1, 21, 0x059848},       // 6 the message window
    {39, 27, 0, 0, 0x059C26},       // 7 the debug window
};

// The result text after the slot's character.
inline const std::vector<u8> kResultText = {0x20, 0x53, 0x41, 0x56, 0x45, 0x44, 0xFF};
// Digit set 1 of the number printer: digit d is 0x30 + d.
inline constexpr u8 kDigit0 = 0x30;

// One log of the doubles, in call order.
inline std::vector<std::string> log;

inline std::string hex(u32 v) {
  char b[12];
  std::snprintf(b, sizeof b, "%X", v);
  return b;
}

// The window stack the doubles keep: each entry the id and the previous id
// it was opened with, as the backup blocks hold them.
struct Open {
  u16 id, prev;
};
inline std::vector<Open> stack;

inline std::string take_mode() {
  const u8 m = rd8(Window_DrawMode);
  wr8(Window_DrawMode, m & ~3u);
  return (m & 1) ? "at once" : (m & 2) ? "fast" : "animated";
}

inline u32 window_create() {
  const u16 id = (u16)D0;
  log.push_back("open " + std::to_string(id) + " " + take_mode());
  wr32(Window_GroupBase, kGroup);
  wr16(Window_Previous, rd16(Window_Top));
  wr16(Window_Top, id);
  stack.push_back({id, rd16(Window_Previous)});
  wr8(Window_Count, (u8)stack.size());
  return RTS();
}

inline void pop_window() {
  log.push_back("close " + std::to_string(stack.empty() ? 0xFFFF : stack.back().id) + " " +
                take_mode());
  if (stack.empty()) {
    ADD_FAILURE() << "a window closed with none open";
    return;
  }
  stack.pop_back();
  wr8(Window_Count, (u8)stack.size());
  if (!stack.empty()) {
    wr16(Window_Top, stack.back().id);
    wr16(Window_Previous, stack.back().prev);
  }
}
inline u32 window_destroy() {
  pop_window();
  return RTS();
}

// LoadWindowTiles: "print SCRIPT at C,R page P once|typed"; a script in RAM
// adds its bytes up to its end byte. Typing lets a frame pass, as the
// printer's delays do.
inline u32 print() {
  std::string s = "print " + hex(A0 & 0xFFFFFF) + " at " + std::to_string(D0 & 0xFFFF) + "," +
                  std::to_string(D1 & 0xFFFF) + " page " + std::to_string(D3 & 0xFFFF) +
                  (D4 ? " once" : " typed");
  if ((A0 & 0xFF0000) == 0xFF0000) {
    s += " [";
    for (u32 a = A0 & 0xFFFFFF;; a++) {
      const u8 b = rd8(a);
      s += hex(b);
      if (b == 0xFE || b == 0xFF) break;
      s += " ";
    }
    s += "]";
  }
  if ((D2 & 0xFFFF) != 0xC000) s += " attr " + hex(D2 & 0xFFFF);
  log.push_back(s);
  if (D4 == 0) orbt_wait_vblank();
  return RTS();
}

inline u32 frame_plain() {
  log.push_back("frame");
  orbt_wait_vblank();
  return RTS();
}
inline u32 frame_plane_a() {
  log.push_back("frame A");
  orbt_wait_vblank();
  return RTS();
}
inline u32 load_chunks() {
  log.push_back("chunks " + hex(A0 & 0xFFFFFF));
  return RTS();
}
inline u32 red_removed() {
  log.push_back("red removed");
  return RTS();
}

// The settings windows 2-4: note the call and whether it is the handler's
// first, then close every window, as a confirmed setting does.
inline u32 settings_window() {
  log.push_back("settings " + std::to_string(rd16(Window_Top)) +
                ((rd8(Window_SetUp) & 1) ? " again" : " first"));
  while (!stack.empty()) {
    wr8(Window_DrawMode, 2);
    pop_window();
  }
  return RTS();
}

// The lines of the log that start with `prefix`.
inline std::vector<std::string> lines(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : log)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// Save memory: slot n's bytes as the bus keeps them (save byte k at bus
// 0x200000 + 2k + 1).
inline u8* slot_bytes(u32 n) { return bus_sram + 0x100 + 0xA00 * n; }
// A slot holding a game whose character 0 has the level byte `level`.
inline void store_game(u32 n, u8 level) {
  u8* p = slot_bytes(n);
  for (u32 i = 0; i < 0xA00; i++) p[i] = (u8)(i * 5 + n * 31 + 7);
  p[0x408] = 0x5A;  // the level word's high byte, which the window drops
  p[0x409] = level;
}

class SystemWindowTest : public ft::FieldTest {
 protected:
  std::unique_ptr<kit::ScopedTable> table;

  void TearDown() override {
    table.reset();
    ft::FieldTest::TearDown();
  }
  void SetUp() override {
    table.reset();  // a repeated set-up builds the game's table anew
    for (u32 i = 0; i < 8; i++) {
      const Rec& r = kRecords[i];
      cart.b(kGroup + 8 * i, {r.w, r.h, r.col, r.row}).l(kGroup + 8 * i + 4, r.handler);
    }
    cart.w(Window_FieldGroupTable + 8, (u16)(kGroup - Window_FieldGroupTable));
    u32 place = 1000000000;
    for (u32 i = 0; i < 10; i++, place /= 10) cart.l(Decimal_PlaceValues + 4 * i, place);
    for (u32 d = 0; d < 16; d++) {
      cart.b(Decimal_DigitSets + d, {(u8)(0x10 + d)});
      cart.b(Decimal_DigitSets + 0x10 + d, {(u8)(kDigit0 + d)});
    }
    for (u32 i = 0; i < Save_SignatureLength; i++)
      cart.b(Save_Signature + i, {(u8)("ORBWYN-SAVE-001"[i])});
    for (u32 i = 0; i < kResultText.size(); i++) cart.b(SaveResult_Script + i, {kResultText[i]});
    cart.b(SaveResult_Script + (u32)kResultText.size(), {0x77, 0x77});  // not copied
    ft::FieldTest::SetUp();

    log.clear();
    stack.clear();
    nd::install();
    m68k_set_double(0x0685B6, window_create);
    m68k_set_double(0x0687CC, window_destroy);
    m68k_set_double(0x069A64, print);
    m68k_set_double(0x04204C, frame_plain);
    m68k_set_double(0x041682, frame_plane_a);
    m68k_set_double(0x051ADC, load_chunks);
    m68k_set_double(0x0579E4, red_removed);
    std::vector<M68kRoutine> t(orbt_functions, orbt_functions + orbt_function_count);
    t.push_back({kSettingsHandler, settings_window, "SettingsWindowDouble"});
    table = std::make_unique<kit::ScopedTable>(std::move(t));

    std::memset(bus_sram, 0, sizeof bus_sram);
    bus_sram_dirty = 0;
    wr16(Game_Mode, 0x000C);
    wr16(GameMode_RoutineIndex, 0x0010);
    wr32(MapSection_ChunkList, kChunkList);
    wr16(Field_MapNumber, 0x0018);
    wr16(Field_PrevMapNumber, 0x0003);
    wr16(Message_Speed, 2);
  }

  // Runs `fn` as the field mode calls it, with `pad` giving the buttons
  // pressed after each frame; expects it to return. Returns the frames.
  int run(m68k_func* fn, std::vector<kit::PadFrame> pad, int budget = 200) {
    kit::FrameStepper stepper;
    stepper.budget(budget).pad_script(std::move(pad));
    const u32 sp = m68k.A[7];
    const int frames = stepper.run(fn);
    EXPECT_TRUE(stepper.finished());
    if (stepper.finished()) {
      EXPECT_EQ(m68k.A[7], sp) << "the routine left the stack unbalanced";
      EXPECT_EQ(m68k_last_ret, 0x00ABCD00u) << "the routine returned elsewhere";
    }
    return frames;
  }
  int run_settings(std::vector<kit::PadFrame> pad, int budget = 200) {
    return run(F_05918E, std::move(pad), budget);
  }
};

// Pad frames pressing the given buttons, one frame each.
inline std::vector<kit::PadFrame> presses(std::initializer_list<u8> buttons) {
  std::vector<kit::PadFrame> out;
  for (u8 b : buttons) out.push_back({b, b});
  return out;
}

inline constexpr u8 kUp = 0x01, kDown = 0x02, kLeft = 0x04, kB = 0x10, kC = 0x20, kA = 0x40, kStart = 0x80;

}  // namespace swk
