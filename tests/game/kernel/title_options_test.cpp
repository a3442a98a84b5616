// The title's option screen: the save check at its entry, the menu without
// saves, the main menu, the slot picker with continue and cancel, delete
// with its confirmation, the slot summaries and the cursor colour cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/kernel/title_fixture.h"

namespace {

using namespace tf;

bool logged(const std::string& what) {
  return std::find(calls().begin(), calls().end(), what) != calls().end();
}
// Index of the first log entry `what` (the log's size when absent).
size_t log_index(const std::string& what) {
  return (size_t)(std::find(calls().begin(), calls().end(), what) - calls().begin());
}

class TitleOptions : public Fixture {
 protected:
  void prepare() override {
    Fixture::prepare();
    wr16(Game_Mode, 0x0004);
    wr16(GameMode_RoutineIndex, 0x0010);
    wr32(Window_Choice1, 0x00000000);
    wr8(Field_MoveSpeed, 0x03);
    wr8(Field_MusicID, 0x55);
    wr8(Map_LoadOptions, 0x01);
    wr16(Button_Config, 0x0004);
  }

  // The state a new game leaves the title in.
  void expect_new_game() {
    EXPECT_EQ(rd16(Game_Mode), 0x000C);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x000C);
    EXPECT_EQ(rd16(Event_Request), 0x009F);
    EXPECT_EQ(rd32(Window_Choice1), 0u);
    EXPECT_EQ(rd8(Field_MoveSpeed), 1);
    EXPECT_EQ(rd8(Field_MusicID), 0);
    EXPECT_EQ(rd8(Map_LoadOptions), 0x01) << "no map load is asked for";
    EXPECT_TRUE(logged("char stats")) << "the new game's state was built";
    EXPECT_EQ(rd32(0xFFF438), 500u);
    EXPECT_LT(log_index("fade out"), log_index("char stats"));
    EXPECT_EQ(sram_mapped, 0);
  }
};

TEST_F(TitleOptions, WithoutSavesTheOnlyChoiceStartsANewGame) {
  for (u8 confirm : {kA, kC, kStart}) {
    SCOPED_TRACE(confirm);
    prepare();
    std::memset(bus_sram, 0x33, sizeof bus_sram);  // no signature
    bool returned = drive(F_043354, {
        {no_saves_menu, kB, [] { EXPECT_TRUE(shows(15, 19, {'N'})); }},
        {no_saves_menu, confirm},
    });
    EXPECT_TRUE(returned);
    // The save memory was initialised and every slot counts as empty.
    EXPECT_EQ(std::memcmp(bus_sram + 2, kSignature, 15), 0);
    EXPECT_TRUE(slot_zero(0) && slot_zero(1) && slot_zero(2));
    EXPECT_EQ(rd8(Save_EmptySlots), 7);
    EXPECT_EQ(rd16(Field_MapNumber), 0x0011);
    EXPECT_EQ(rd16(Button_Config), 0);
    ASSERT_FALSE(kd::seen.nem.empty());
    EXPECT_EQ(kd::seen.nem[0].art, 0x1D2096u);
    EXPECT_EQ(kd::seen.nem[0].vram, 0x05E4u * 32);
    // The pause after the choice, then the window closes.
    EXPECT_TRUE(logged("map plane loop 19"));
    EXPECT_LT(log_index("map plane loop 19"), log_index("fade out"));
    expect_new_game();
  }
}

TEST_F(TitleOptions, MainMenuNewGame) {
  sram_signature();
  put_game(1, Game{});
  bus_sram[0x13] = 1;
  bool returned = drive(F_043354, {
      {main_menu, kB,
       [] { EXPECT_TRUE(shows(15, 18, {'C'}) && shows(15, 19, {'N'}) && shows(15, 20, {'D'})); }},
      {main_menu, kDown},  // B did nothing: the ending was not seen
      {main_menu, kA, [] { EXPECT_EQ(rd8(Window_Choice1), 1); }},
  });
  EXPECT_TRUE(returned);
  expect_new_game();
  EXPECT_EQ(rd8(Save_EmptySlots), 0x05);
  EXPECT_FALSE(slot_zero(1)) << "the saved game stays in save memory";
  EXPECT_FALSE(logged("map plane loop 19")) << "no pause from the main menu";
}

TEST_F(TitleOptions, ContinueLoadsTheChosenSlot) {
  sram_signature();
  Game game;
  game.map = 0x0012;
  game.prev_map = 0x0007;
  put_game(1, game);
  bus_sram[0x13] = 1;
  const std::vector<u8> slot1(slot_bytes(1), slot_bytes(1) + 0xA00);

  auto picker_on_slot_1 = [] {
    EXPECT_EQ(rd8(Window_Choice2), 1);
    EXPECT_EQ(rd16(SlotCursor) & 0x7FFF, 0x0358);
    EXPECT_EQ(rd16(SlotCursor + 6), 4);
    EXPECT_EQ(rd16(SlotCursor + 0x30), 16 + 96);
    EXPECT_EQ(rd16(SlotCursor + 0x34), 0x0080);
    EXPECT_EQ(rd16(SlotCursor + 0x16), 0x05E4);
    // The empty slots show the empty text, slot 1 its summary.
    EXPECT_TRUE(shows(3, 7, {'E', 'M', 'P', 'T', 'Y'}));
    EXPECT_TRUE(shows(27, 7, {'E', 'M', 'P', 'T', 'Y'}));
    EXPECT_TRUE(shows(15, 3, {0xA6}));
    EXPECT_TRUE(shows(14, 9, {'L', 'V'}) && shows(21, 9, {digit(1, 1), digit(1, 2)}));
    EXPECT_TRUE(shows(14, 11, {0, 0, 0, digit(0, 4), digit(0, 3), digit(0, 2), digit(0, 1)}));
    EXPECT_TRUE(shows(22, 11, {'G'}));
    EXPECT_TRUE(logged("update objects"));
  };
  bool returned = drive(F_043354, {
      {main_menu, kA},
      {picker, kLeft, picker_on_slot_1},
      {picker, kA, [] { EXPECT_EQ(rd8(Window_Choice2), 0); EXPECT_EQ(rd8(Sound_Queue), 0xF2); }},
      // The empty slot is not taken, and the presses of the frame after
      // the confirm are forgotten.
      {picker, kRight},
      {picker, kRight, [] { EXPECT_EQ(rd8(Window_Choice2), 0); }},
      {picker, kA, [] { EXPECT_EQ(rd8(Window_Choice2), 1); }},
  });
  EXPECT_TRUE(returned);

  EXPECT_EQ(rd16(Game_Mode), 0x0008) << "the field map loads next";
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x0010);
  EXPECT_EQ(rd16(Field_MapNumber), 0x0012);
  EXPECT_EQ(rd16(Field_MapNumber + 2), 0x0007);
  EXPECT_EQ(rd8(Map_LoadOptions), 0x03);
  EXPECT_EQ(rd8(Field_MoveSpeed), 1);
  EXPECT_EQ(rd8(Field_MusicID), 0);
  EXPECT_EQ(rd32(Window_Choice1), 0u);
  EXPECT_EQ(kit::ram_read(Save_Block, 0xA00), slot1);
  EXPECT_EQ(kit::ram_read(Save_Header, 0x100), std::vector<u8>(bus_sram, bus_sram + 0x100));
  EXPECT_EQ(bus_sram[0x13], 1);
  EXPECT_FALSE(logged("char stats"));
  EXPECT_TRUE(logged("map loop 29"));
  EXPECT_LT(log_index("map loop 29"), log_index("fade out"));
  EXPECT_EQ(rd8(Window_Count), 0) << "the slot windows closed";
  // Slot 1's party (two members) shows a new frame.
  for (u32 k = 0; k < 2; k++) {
    u32 obj = Title_MemberObjects + 320 + 64 * k;
    EXPECT_EQ(rd16(obj), 4 * k + 4);
    EXPECT_EQ(rd16(obj + 6), 0);
    EXPECT_EQ(rd8(obj + 2), 0x50);
  }
  EXPECT_EQ(sram_mapped, 0);
}

TEST_F(TitleOptions, CancelingThePickerReturnsToTheMainMenu) {
  sram_signature();
  put_game(0, Game{});
  put_game(2, Game{});
  drive(F_043354,
        {
            {main_menu, kDown},
            {main_menu, kUp},
            {main_menu, kA},
            {picker, kB, [] { EXPECT_EQ(rd8(Window_Choice2), 0); }},
        },
        main_menu);
  EXPECT_EQ(rd8(Window_Count), 1);
  EXPECT_EQ(rd8(Window_Choice1), 0) << "the cursor is on the first choice again";
  EXPECT_EQ(kit::ram_read(SlotCursor, 0x404), std::vector<u8>(0x404, 0))
      << "the slot cursor and the member objects are gone";
  EXPECT_EQ(kd::seen.nem.size(), 2u) << "the entry ran again from its save check";
  EXPECT_EQ(rd8(Save_EmptySlots), 0x02);
}

TEST_F(TitleOptions, DeleteYesZeroesTheSlot) {
  struct Case {
    const char* what;
    std::vector<u32> games;
    bool menu_after;  // the main menu comes back (else the menu without saves)
  } cases[] = {
      {"one of two games", {0, 2}, true},
      {"the only game", {2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    sram_signature();
    Game game;
    game.level = 7;
    for (u32 n : c.games) put_game(n, game);
    bus_sram[0x13] = 2;
    auto message = [] {
      // The slot's mark, the first piece, the level's tens and ones, a
      // blank, the second piece.
      std::vector<u8> text = {0x9D, 'D', 'L', 0x00, digit(1, 7), 0x00, 'O', 'K', '?'};
      std::vector<u8> script = text;
      script.push_back(0xFE);
      EXPECT_EQ(kit::ram_read(Text_NumberBuffer, 10), script);
      EXPECT_TRUE(shows(3, 23, text));
      EXPECT_TRUE(shows(33, 18, {'Y'}) && shows(33, 19, {'N'}));
      EXPECT_EQ(rd8(Window_Choice3), 1) << "no is offered first";
    };
    drive(F_043354,
          {
              {main_menu, kDown},
              {main_menu, kDown},
              {main_menu, kA},
              {picker, kA,
               [] {
                 EXPECT_EQ(rd8(Window_Choice2), 2) << "from header byte 0x13";
                 EXPECT_EQ(rd16(SlotCursor + 0x30), 16 + 192);
               }},
              {yes_no, kUp, message},
              {yes_no, kA, [] { EXPECT_EQ(rd8(Window_Choice3), 0); }},
          },
          c.menu_after ? main_menu : no_saves_menu);
    EXPECT_TRUE(slot_zero(2));
    EXPECT_EQ(rd8(Save_EmptySlots), c.menu_after ? 0x06 : 0x07);
    if (c.menu_after) {
      EXPECT_FALSE(slot_zero(0));
    }
    EXPECT_EQ(rd8(Sound_Queue), 0xB9);
    EXPECT_TRUE(logged("map plane loop 19"));
    EXPECT_EQ(kit::ram_read(SlotCursor, 0x404), std::vector<u8>(0x404, 0));
    EXPECT_EQ(sram_mapped, 0);
  }
}

TEST_F(TitleOptions, DeleteNoKeepsTheSlotAndThePicker) {
  struct Case {
    const char* what;
    std::vector<Press> answer;
  } cases[] = {
      {"no", {{yes_no, kA}}},
      {"B on yes", {{yes_no, kUp}, {yes_no, kB}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    sram_signature();
    put_game(0, Game{});
    put_game(1, Game{});
    bus_sram[0x13] = 1;
    const std::vector<u8> before(bus_sram, bus_sram + sizeof bus_sram);
    std::vector<Press> presses = {{main_menu, kUp}, {main_menu, kA}, {picker, kA}};
    presses.insert(presses.end(), c.answer.begin(), c.answer.end());
    drive(F_043354, presses, [] { return rd8(Window_Count) == 3 && rd16(Window_Top) == 2; });
    EXPECT_EQ(rd16(Window_Top), 2) << "only the two message windows closed";
    EXPECT_EQ(rd8(Window_Choice2), 1);
    EXPECT_EQ(rd16(SlotCursor) & 0x7FFF, 0x0358);
    EXPECT_EQ(rd16(Window_Cursor_Obj), 0) << "the yes/no cursor is gone";
    EXPECT_EQ(std::vector<u8>(bus_sram, bus_sram + sizeof bus_sram), before);
  }
}

TEST_F(TitleOptions, SlotSummaries) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u32 slot;
    Game game;
    std::vector<u8> level;  // the level's two cells (empty: the empty text)
    std::vector<u8> money;  // the seven money cells
  } cases[] = {
      {"level 5", F_043D20, 1, Game{5, 1, {0, 1, 0xFF}}, {0x00, digit(1, 5)},
       {0, 0, 0, 0, 0, 0, digit(0, 1)}},
      {"level 42, money 9,999,999", F_043F28, 2, Game{42, 9999999, {3, 1, 0, 7, 10}},
       {digit(1, 4), digit(1, 2)}, std::vector<u8>(7, digit(0, 9))},
      {"money of nine digits", F_043B18, 0, Game{99, 123456789, {2, 0xFF}},
       {digit(1, 9), digit(1, 9)},
       {digit(0, 3), digit(0, 4), digit(0, 5), digit(0, 6), digit(0, 7), digit(0, 8), digit(0, 9)}},
      {"a level of 0x80 shows as empty", F_043D20, 1, Game{0x80, 50, {0, 0xFF}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    put_game(c.slot, c.game);
    wr32(0xFFEC94, Window_DefaultGroup);
    for (u32 a = Title_MemberObjects; a < Title_MemberObjects + 0x3C0; a++) wr8(a, 0);
    const u32 col = kRecords[c.slot].col, row = kRecords[c.slot].row;
    kit::call_routine(c.fn);

    EXPECT_EQ(sram_mapped, 0);
    EXPECT_TRUE(shows(col + 2, row, {(u8)(0xA5 + c.slot)}));
    EXPECT_EQ(rd8(Title_SlotInfo + c.slot), c.game.level);
    EXPECT_EQ(rd32(Title_SlotInfo + 4 + 4 * c.slot), c.game.money);
    u32 obj = Title_MemberObjects + 320 * c.slot;
    if (c.level.empty()) {
      EXPECT_TRUE(shows(col + 2, row + 4, {'E', 'M', 'P', 'T', 'Y'}));
      EXPECT_EQ(rd16(obj), 0) << "no member objects";
      continue;
    }
    EXPECT_TRUE(shows(col + 8, row + 6, c.level));
    EXPECT_TRUE(shows(col + 1, row + 6, {'L', 'V'}));
    EXPECT_TRUE(shows(col + 1, row + 8, c.money));
    EXPECT_TRUE(shows(col + 9, row + 8, {'G'}));
    // One character object per member up to the end mark.
    u32 members = 0;
    while (members < c.game.party.size() && !(c.game.party[members] & 0x80)) members++;
    for (u32 k = 0; k < 5; k++, obj += 64) {
      SCOPED_TRACE(k);
      EXPECT_EQ(rd8(0xFFF40A + k), k < c.game.party.size() ? c.game.party[k] : 0xFF);
      if (k >= members) {
        EXPECT_EQ(rd16(obj), 0);
        continue;
      }
      u32 id = c.game.party[k];
      EXPECT_EQ(rd16(obj), 4 * id + 4);
      EXPECT_EQ(rd32(obj + 0x18), 0x290000 + 72 * id);
      EXPECT_EQ(rd16(obj + 0x16), 0x0534 + 0x28 * c.slot + 8 * k);
      EXPECT_EQ(rd16(obj + 0x30), 0x100 + 96 * c.slot + 16 * k);
      EXPECT_EQ(rd16(obj + 0x34), 0xB0);
      EXPECT_EQ(rd16(obj + 6), 0x000C);
      EXPECT_EQ(rd8(obj + 2), 0x10);
    }
  }
}

TEST_F(TitleOptions, CursorColourCycle) {
  struct Case {
    u8 timer, step;
    u8 want_timer, want_step;
    u16 colour;  // 0: unchanged
  } cases[] = {
      {3, 1, 2, 1, 0},
      {0x80, 1, 0x7F, 1, 0},
      {0, 0, 0x06, 1, 0x0708},
      {0, 3, 0x05, 0, 0x0506},
      {0xFF, 2, 0x08, 3, 0x0C0D},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    wr8(0xFFECF2, c.timer);
    wr8(0xFFECF3, c.step);
    wr16(0xFFFB04, 0x1111);
    kit::call_routine(F_044130);
    EXPECT_EQ(rd8(0xFFECF2), c.want_timer);
    EXPECT_EQ(rd8(0xFFECF3), c.want_step);
    EXPECT_EQ(rd16(0xFFFB04), c.colour ? c.colour : 0x1111);
  }
}

}  // namespace
