// The machine the camp menu and the settings windows run on: a fake
// cartridge with a window group (the menu's real handlers on ids 0-6, a
// recording double standing for every window a choice opens), the option
// table, the decimal printer's tables and the texts; doubles of the window
// stack, the printer, the cursor and the frame waits that note each call as
// a line of text, so a test reads what a handler did as a list.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/game/field/field_fixture.h"

namespace mf {

inline constexpr u32 kGroup = 0x120000;
// Every window a choice or a settings window opens runs this handler (the
// generic window's address, doubled by the fixture).
inline constexpr u32 kChoiceHandler = 0x0697E4;
// The menu's real handlers.
inline constexpr u32 kWinOptions = 0x057C12, kWinMoney = 0x057F8C, kWinOverview = 0x057FFE;
// The option routines in the order of the menu's lines in the fixture's
// table (the cartridge's order is its own data).
inline constexpr u32 kOptionRoutines[7] = {0x057DB8, 0x057E16, 0x057E8A, 0x057EF6,
                                           0x057F3A, 0x057F6C, 0x057F6C};
// The base window id of each line.
inline constexpr u8 kLineBase[7] = {0x10, 0x20, 0x40, 0x50, 0x60, 0x70, 0x80};
// Window places (column, row) of the group.
inline constexpr u8 kOptionsCol = 24, kOptionsRow = 2;
inline constexpr u8 kMoneyCol = 24, kMoneyRow = 20;
inline constexpr u8 kOverviewCol = 1, kOverviewRow = 1;
inline constexpr u8 kSettingsCol = 10, kSettingsRow = 4;
// The menu's chunk section (the long at MapSection_ChunkList).
inline constexpr u32 kChunkSection = 0x00130000;
// Digits: set s prints digit d as 0x10 (s + 1) + d.
inline u8 digit(u32 set, u32 d) { return (u8)(0x10 * (set + 1) + d); }

// Addresses of the doubled routines.
inline constexpr u32 kWindowCreate = 0x0685B6, kWindowDestroy = 0x0687CC, kWindowDraw = 0x068658,
                     kWindowTiles = 0x069A64, kInitCursor = 0x06982C, kRowCursor = 0x069868,
                     kCursorUpDown = 0x0698DA, kCursorLeftRight = 0x06994C, kMark = 0x069A32,
                     kSprites = 0x069F6A, kFrame = 0x04204C, kPlaneAFrame = 0x041682,
                     kTerrain = 0x045806, kLoadChunks = 0x051ADC, kFadeOut = 0x04223E,
                     kCanAct = 0x05FF98, kTechList = 0x05FFC6, kSkillList = 0x0614C8;

struct State {
  std::vector<std::string> log;
  std::vector<u16> open;        // the window stack, bottom first
  std::vector<u8> pad;          // Joypad_Pressed after each frame wait; then 0
  size_t frame = 0;
  u8 terrain = 0;               // what F_045806 answers in D7
  u8 can_act = 0;               // what F_05FF98 answers
  u16 list_count = 0;           // the list the builders make
  // The choice window's handler, run by the double at kChoiceHandler.
  u32 (*choice)() = nullptr;
};
inline State st;

inline std::string fmt(const char* f, unsigned a = 0, unsigned b = 0, unsigned c = 0,
                       unsigned d = 0, unsigned e = 0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, f, a, b, c, d, e);
  return buf;
}
inline u32 note(const std::string& s) {
  st.log.push_back(s);
  return RTS();
}

// Only the lines of the log that begin with one of `prefixes`, each once.
inline std::vector<std::string> only(const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const std::string& l : st.log)
    for (const std::string& p : prefixes)
      if (l.rfind(p, 0) == 0) {
        out.push_back(l);
        break;
      }
  return out;
}

// The printed bytes at A0 up to the end code 0xFE or 0xFF, as hex pairs.
inline std::string bytes_at(u32 a) {
  std::string s;
  for (int n = 0; n < 16 && rd8(a) < 0xFE; n++, a++) s += fmt("%02X", rd8(a));
  return s;
}

// The menu's pad: the frame waits hand out st.pad one frame at a time.
inline u32 frame(const char* what) {
  wr8(Joypad_Pressed, st.frame < st.pad.size() ? st.pad[st.frame] : 0);
  st.frame++;
  return note(what);
}

// What GetItemTechSkillEffect answers, call by call (the last repeats): the
// amount in D0, the class word in D1 (its low byte the status mask).
struct Roll {
  u16 amount;
  u16 cls;
};
inline std::vector<Roll> rolls;
inline size_t roll_calls = 0;
inline constexpr u32 kItemEffect = 0x067EA0;

// GetItemTechSkillEffect answered from `rolls`, each call logged
// with the item and the kind it was asked for; `clears_scratch`: it also
// leaves its scratch word, Field_ShopNumber, 0.
inline void double_item_effect(bool clears_scratch) {
  roll_calls = 0;
  static bool clears;
  clears = clears_scratch;
  m68k_set_double(kItemEffect, [] {
    st.log.push_back(fmt("effect of %X kind %u", D0 & 0xFF, D1));
    const Roll r = rolls[roll_calls < rolls.size() ? roll_calls : rolls.size() - 1];
    roll_calls++;
    D0 = r.amount;
    D1 = r.cls;
    if (clears) wr16(Field_ShopNumber, 0);
    return RTS();
  });
}

inline void set_list(u16 count) {
  wr16(MenuList_State, count);
  wr16(MenuList_State + 2, count ? (u16)((count - 1) >> 3) : 0);
  wr16(MenuList_State + 4, count ? (u16)((count - 1) & 7) : 0);
}

inline void install_doubles() {
  m68k_set_double(kWindowCreate, [] {
    st.open.push_back((u16)D0);
    wr16(Window_Previous, rd16(Window_Top));
    wr16(Window_Top, (u16)D0);
    wr8(Window_Count, (u8)(rd8(Window_Count) + 1));
    const u8 mode = rd8(Window_DrawMode);
    wr8(Window_DrawMode, mode & ~3u);
    return note(fmt("create %X m%u", (u16)D0, mode & 3));
  });
  m68k_set_double(kWindowDestroy, [] {
    EXPECT_FALSE(st.open.empty()) << "a window closed with none open";
    const u8 mode = rd8(Window_DrawMode);
    wr8(Window_DrawMode, mode & ~3u);
    u16 id = 0xFFFF;
    if (!st.open.empty()) {
      id = st.open.back();
      st.open.pop_back();
    }
    wr8(Window_Count, (u8)(rd8(Window_Count) - 1));
    if (!st.open.empty()) wr16(Window_Top, st.open.back());
    if (st.open.size() >= 2) wr16(Window_Previous, st.open[st.open.size() - 2]);
    return note(fmt("destroy %X m%u", id, mode & 3));
  });
  m68k_set_double(kWindowDraw, [] {
    const u8 mode = rd8(Window_DrawMode);
    wr8(Window_DrawMode, mode & ~1u);
    return note(fmt("draw %X m%u", (u16)D0, mode & 3));
  });
  m68k_set_double(kWindowTiles, [] {
    return note(fmt("text %06X @%u,%u %04X", A0 & 0xFFFFFF, (u16)D0, (u16)D1, (u16)D2) +
                fmt(" p%u d%u ", (u16)D3, D4) + bytes_at(A0));
  });
  m68k_set_double(kInitCursor, [] {
    A4 = 0xFFFF0000u | Window_Cursor_Obj;
    wr16(A4, 0x0034);
    return note(fmt("cursor %X,%X on %u", (u16)D0, (u16)D1, rd8(A0)));
  });
  m68k_set_double(kRowCursor, [] {
    A4 = 0xFFFF0000u | Window_Cursor_Obj;
    wr16(A4, 0x0034);
    return note(fmt("row cursor %X,%X on %u", (u16)D0, (u16)D1, rd8(A0)));
  });
  // The cursor's moves: back and forward buttons change the byte at A0,
  // wrapping between 0 and D0.
  static auto move = [](u8 back, u8 fwd) {
    A4 = 0xFFFF0000u | Window_Cursor_Obj;
    const u8 last = (u8)D0, p = rd8(Joypad_Pressed);
    u8 v = rd8(A0);
    if (p & back) v = v == 0 ? last : (u8)(v - 1);
    if (p & fwd) v = v == last ? 0 : (u8)(v + 1);
    wr8(A0, v);
    return RTS();
  };
  m68k_set_double(kCursorUpDown, [] { return move(0x01, 0x02); });
  m68k_set_double(kCursorLeftRight, [] { return move(0x04, 0x08); });
  m68k_set_double(kMark, [] { return note("mark"); });
  m68k_set_double(kSprites, [] { return note(fmt("sprites, cursor type %X", rd16(A4))); });
  m68k_set_double(kFrame, [] { return frame("frame"); });
  m68k_set_double(kPlaneAFrame, [] { return frame("plane A frame"); });
  m68k_set_double(kTerrain, [] {
    D7 = 0xABCD0000u | 0x30 | st.terrain;  // junk above the low four bits
    return RTS();
  });
  m68k_set_double(kLoadChunks, [] { return note(fmt("chunks from %X", A0 & 0xFFFFFF)); });
  m68k_set_double(kFadeOut, [] { return note("fade out"); });
  m68k_set_double(kCanAct, [] {
    st.log.push_back(fmt("can act %u", D0));
    D0 = st.can_act;
    m68k.Z = D0 == 0;
    return RTS();
  });
  m68k_set_double(kTechList, [] {
    set_list(st.list_count);
    return note(fmt("tech list of %u", rd8(Window_Choice2)));
  });
  m68k_set_double(kSkillList, [] {
    set_list(st.list_count);
    return note(fmt("skill list of %u", rd8(Window_Choice2)));
  });
  m68k_set_double(kChoiceHandler, [] {
    st.log.push_back(fmt("choice window %X", rd16(Window_Top)));
    return st.choice ? st.choice() : RTS();
  });
}

// A party of the given ids (0xFF beyond), each with its CharStats record:
// a two-letter name, level, HP and TP from the id, and a status byte.
struct Member {
  u8 id;
  u8 status = 0;
  u16 level = 1, hp = 10, max_hp = 20, tp = 3, max_tp = 4;
};
inline void party(const std::vector<Member>& members) {
  for (u32 i = 0; i < 5; i++) wr8(Party_Members + i, i < members.size() ? members[i].id : 0xFF);
  for (const Member& m : members) {
    const u32 rec = CharStats + CharStats_Size * m.id;
    kit::ram_bytes(rec, {(u8)('A' + m.id), (u8)('a' + m.id), 0xFE});
    wr16(rec + 0x08, m.level);
    wr16(rec + 0x0E, m.hp);
    wr16(rec + 0x10, m.max_hp);
    wr16(rec + 0x12, m.tp);
    wr16(rec + 0x14, m.max_tp);
    wr8(rec + CharStat_Status, m.status);
  }
}

class MenuTest : public ft::FieldTest {
 protected:
  void record(u32 id, u8 col, u8 row, u32 handler) {
    cart.b(kGroup + 8 * id, {8, 4, col, row}).l(kGroup + 8 * id + 4, handler);
  }
  void SetUp() override {
    record(0, kOptionsCol, kOptionsRow, kWinOptions);
    record(1, kMoneyCol, kMoneyRow, kWinMoney);
    for (u32 id = 2; id <= 6; id++) record(id, kOverviewCol, kOverviewRow, kWinOverview);
    for (u32 id = 7; id < 0x140; id++) record(id, kSettingsCol, kSettingsRow, kChoiceHandler);
    for (u32 k = 0; k < 7; k++) {
      cart.w(MenuOptions_JmpTbl + 2 * k, (u16)(kOptionRoutines[k] - MenuOptions_JmpTbl));
      cart.b(MenuOptions_WindowTbl + k, {kLineBase[k]});
    }
    for (u32 t = 0; t < 16; t++) cart.b(Menu_VehicleTerrainTbl + t, {(u8)(0x40 + t)});
    u32 place = 1000000000;
    for (u32 i = 0; i < 10; i++, place /= 10) cart.l(Decimal_PlaceValues + 4 * i, place);
    for (u32 s = 0; s < 3; s++)
      for (u32 d = 0; d < 10; d++) cart.b(Decimal_DigitSets + 16 * s + d, {digit(s, d)});
    // Texts, each its own first byte and ended by 0xFF.
    for (u32 t : {Menu_OptionsText, Menu_OptionsTextSolo, Menu_MoneyLabel, Overview_Labels,
                  Overview_DownText, Overview_ParalysedText, Overview_PoisonedText,
                  Settings_SpeedText, Settings_MessageSpeedPrompt, Settings_BattleSpeedPrompt,
                  Settings_LayoutText, Settings_LayoutText2, Settings_LayoutPrompt,
                  Settings_LayoutChosenText})
      cart.b(t, {(u8)(t & 0xFF), 0xFF});
    ft::FieldTest::SetUp();
    st = State{};
    install_doubles();
    wr32(Window_GroupBase, kGroup);
    wr32(MapSection_ChunkList, kChunkSection);
    wr16(Game_Mode, 0x0C);
    wr16(GameMode_RoutineIndex, 0x0004);
    party({{0}, {1}});
  }
  // The window stack as the menu leaves it open: options, overview,
  // money, with the options window current.
  void menu_open(u16 overview = 5) {
    st.open = {0, overview, 1};
    wr8(Window_Count, 3);
    wr16(Window_Top, 0);
    wr16(Window_Previous, overview);
  }
  // Runs a handler as the window engine does, once.
  void update() { kit::call_routine(F_0697D0); }
};

}  // namespace mf
