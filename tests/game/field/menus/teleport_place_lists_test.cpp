// The town teleport's place lists and the teleport messages, item side and
// technique side, run a frame at a time over the camp menu's window group:
// the pages and their markers, page turns on held directions, confirming a
// town (destination, payment, message window), going back, and the message
// window sending the party on or closing.
#include <algorithm>

#include "tests/game/field/menu_fixture.h"

namespace {

using mf::st;
using Lines = std::vector<std::string>;

constexpr u32 kItemList = 0x05C7E6, kTechList = 0x06077E;
constexpr u32 kItemMessage = 0x05CAD2, kTechMessage = 0x060A92;
constexpr u32 kSubtractTP = 0x06112A;
constexpr u32 kTownTable = 0x140000;  // the planet's table the list names
constexpr u32 kMessageTexts = 0x141000;
constexpr u32 kTechRecord = 0x142000;
// Page p's window is drawn one cell further right per page.
constexpr u8 kListCol = 12, kListRow = 6, kMessageCol = 4, kMessageRow = 20;

struct Side {
  const char* name;
  u16 first, message;
  u32 list, message_handler;
  u8 confirm_sound, go_sound;
  u32 texts;  // the message table
  bool item;
};
const Side kItem = {"item", 54, 69, kItemList, kItemMessage, 0xF3, 0xF0, ItemTeleport_MessageTbl,
                    true};
const Side kTech = {"technique", 102, 117, kTechList, kTechMessage, 0xBD, 0xDE,
                    TechTeleport_MessageTbl, false};

// The log without the printer's page-window argument, which these lists
// leave as the registers hold it.
Lines printed() {
  Lines out;
  for (const std::string& l : st.log) {
    std::string t = l;
    const size_t p = t.find(" p");
    if (t.rfind("text ", 0) == 0 && p != std::string::npos) t.erase(p, t.find(' ', p + 1) - p);
    out.push_back(t);
  }
  return out;
}

u32 plane_cell(u32 col, u32 row) { return PlaneABuf + 2 * col + 128 * row; }

// What a page's set-up prints in a window at column `col`: a row script
// for each of its `rows` places, the end script under them, the names
// from place `first` down, then the cursor at X `cursor_x`.
Lines page_printed(u32 col, u32 rows, u32 first, u32 cursor_x) {
  Lines want;
  for (u32 r = 0; r < rows; r++)
    want.push_back(mf::fmt("text %06X @%u,%u C000 d1 31", ItemList_RowScript, col, 7 + 2 * r));
  want.push_back(
      mf::fmt("text %06X @%u,%u C000 d1 32", PlaceList_EndScript, col + 4, 7 + 2 * rows));
  for (u32 r = 0; r < rows; r++)
    want.push_back(mf::fmt("text %06X @%u,%u C000 d1 %02X", Place_Names + 2 * (first - r), col + 2,
                           7 + 2 * r, 0xA0 + first - r));
  want.push_back(mf::fmt("cursor %X,F0 on 0", cursor_x));
  return want;
}

class PlaceListTest : public mf::MenuTest {
 protected:
  void SetUp() override {
    mf::MenuTest::SetUp();
    for (const Side* s : {&kItem, &kTech}) {
      for (u32 id = s->first; id < s->first + 20u; id++)
        record(id, (u8)(kListCol + (id - s->first) / 5), kListRow, s->list);
      record(s->message, kMessageCol, kMessageRow, s->message_handler);
      // Selector k's text starts with 0xD0 + 0x10 k + the side.
      for (u32 k = 0; k < 3; k++) {
        const u32 text = kMessageTexts + 0x100 * s->item + 0x10 * k;
        cart.l(s->texts + 4 * k, text).b(text, {(u8)(0xD0 + 0x10 * k + s->item), 0xFF});
      }
    }
    // Place name n is {0xA0 + n}.
    for (u32 n = 0; n < 32; n++) cart.b(Place_Names + 2 * n, {(u8)(0xA0 + n), 0xFE});
    cart.b(ItemList_RowScript, {0x31, 0xFF}).b(PlaceList_EndScript, {0x32, 0xFF});
    // Town record i: name index, junk, arrival map 0x500 + i, X 0x600 + i,
    // Y 0x700 + i.
    for (u32 i = 0; i < 16; i++) {
      cart.b(kTownTable + 8 * i, {(u8)i, 0xEE});
      cart.words(kTownTable + 8 * i + 2, {(u16)(0x500 + i), (u16)(0x600 + i), (u16)(0x700 + i)});
    }
    cart.b(kTechRecord, {39, 7});  // the technique's TP cost at + 1
    m68k_set_double(kSubtractTP, [] {
      return mf::note(mf::fmt("pay %u TP of %u, d2 %u", D0, D1, D2));
    });
    wr32(Menu_SelectedRecord, kTechRecord);
    mf::party({{2}, {4}, {3}});
  }
  // A list of `count` places; place k is record 15 - k of the table, whose
  // name index is 15 - k too.
  static void places(u16 count, u16 page = 0) {
    wr16(Teleport_Count, count);
    wr16(Teleport_LastPage, (u16)((count - 1) / 5));
    wr16(Teleport_LastIndex, (u16)((count - 1) % 5));
    wr16(Teleport_Page, page);
    for (u32 k = 0; k < 16; k++) {
      wr8(Teleport_Records + k, k < count ? (u8)(15 - k) : 0);
      wr8(Teleport_Names + k, k < count ? (u8)(15 - k) : 0);
    }
    wr32(Teleport_Table, kTownTable);
    wr8(Menu_Selection, 0);
  }
  // The menu's windows, the item (or technique) windows beneath, and the
  // given page windows on top, the last one current and about to set up.
  void open(std::initializer_list<u16> pages) {
    menu_open();
    for (u16 id : {0x2F, 0x11}) st.open.push_back(id);
    for (u16 id : pages) st.open.push_back(id);
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, st.open.back());
    wr16(Window_Previous, st.open[st.open.size() - 2]);
    wr8(Window_SetUp, 0);
    wr8(Window_TargetCursor, 0);
  }
  void frame(u8 held, u8 pressed) {
    st.log.clear();
    wr8(Joypad_Held, held);
    wr8(Joypad_Pressed, pressed);
    wr8(Sound_Queue, 0);
    update();
  }
};

// ---- the pages ---------------------------------------------------------------------
TEST_F(PlaceListTest, SevenPlacesShowAFullFirstPageAndASecondOfTwoRows) {
  for (const Side* s : {&kItem, &kTech}) {
    SCOPED_TRACE(s->name);
    places(7);
    open({s->first});
    for (u32 i = 0; i < 64; i++) wr16(plane_cell(i, 13), 0);
    frame(0, 0);
    EXPECT_EQ(printed(), page_printed(13, 5, 15, 0x118));
    // Only the marker of a later page.
    EXPECT_EQ(rd16(plane_cell(31, 13)), 0xCEE6);
    EXPECT_EQ(rd16(plane_cell(18, 13)), 0);
    EXPECT_EQ(rd16(plane_cell(17, 13)), 0);

    // Right held: the second page's window, sized for two places.
    frame(0x08, 0);
    EXPECT_EQ(rd8(Sound_Queue), 0xF2);
    EXPECT_EQ(rd16(Teleport_Page), 1);
    EXPECT_EQ(st.open.back(), s->first + 5 + 3);
    EXPECT_EQ(rd16(Window_Top), s->first + 8);
    EXPECT_EQ(rd16(Window_Cursor_Obj), 0);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    EXPECT_EQ(rd8(Window_TargetCursor), 0);

    // Its set-up: two rows, the end script under them, both earlier-page
    // markers and none for a later page.
    wr16(plane_cell(32, 13), 0);
    frame(0, 0);
    EXPECT_EQ(printed(), page_printed(14, 2, 10, 0x120));
    EXPECT_EQ(rd16(plane_cell(19, 13)), 0xC6E6);
    EXPECT_EQ(rd16(plane_cell(18, 13)), 0xC6E9);
    EXPECT_EQ(rd16(plane_cell(32, 13)), 0);

    // Left held: the page window closes, page 0 is on top again.
    frame(0x04, 0);
    EXPECT_EQ(rd8(Sound_Queue), 0xF2);
    EXPECT_EQ(rd16(Teleport_Page), 0);
    EXPECT_EQ(rd16(Window_Top), s->first);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
  }
}

TEST_F(PlaceListTest, ItemListTakesTheFramesInputInItsSetUpCall) {
  places(7);
  open({54});
  frame(0x08, 0);
  EXPECT_NE(std::find(st.log.begin(), st.log.end(), "create 3E m0"), st.log.end())
      << "page 1 opened in the same call";
  EXPECT_EQ(rd16(Teleport_Page), 1);
  places(7);
  open({102});
  frame(0x08, 0);
  EXPECT_EQ(st.log.back(), "cursor 118,F0 on 0");
  EXPECT_EQ(rd16(Teleport_Page), 0);
}

TEST_F(PlaceListTest, PagesTurnOnlyWhereThereIsAPageToTurnTo) {
  struct Case {
    u16 count, page;
    u8 held;
  };
  const Case cases[] = {{7, 1, 0x08}, {7, 0, 0x04}, {3, 0, 0x08}, {3, 0, 0x0C}};
  for (const Case& c : cases) {
    places(c.count, c.page);
    open({(u16)(102 + 5 * c.page)});
    wr8(Window_SetUp, 1);
    frame(c.held, 0);
    EXPECT_EQ(rd8(Sound_Queue), 0);
    EXPECT_EQ(rd16(Teleport_Page), c.page);
    EXPECT_TRUE(st.log.empty()) << st.log.front();
  }
}

TEST_F(PlaceListTest, SixteenPlacesHaveARightMarkerOnPagesZeroToTwo) {
  for (u16 p = 0; p < 4; p++) {
    places(16, p);
    open({(u16)(102 + 5 * p + (p == 3 ? 4 : 0))});
    wr16(plane_cell(p + 31, 13), 0);
    frame(0, 0);
    EXPECT_EQ(rd16(plane_cell(p + 31, 13)), p < 3 ? 0xCEE6 : 0) << "page " << p;
  }
  EXPECT_EQ(rd16(Window_Top), 121);
}

// ---- confirming a town -------------------------------------------------------------
TEST_F(PlaceListTest, ConfirmWritesThePlanetsMapAndTheTownsEntryAndPays) {
  for (const Side* s : {&kItem, &kTech}) {
    for (u8 planet = 0; planet < 3; planet++) {
      SCOPED_TRACE(std::string(s->name) + " planet " + std::to_string(planet));
      places(7, 1);
      open({(u16)(s->first), (u16)(s->first + 8)});
      wr8(Window_SetUp, 1);
      wr8(Window_TargetCursor, 1);  // place 6: record 9
      wr8(Flight_Destination, planet);
      wr16(Field_MapNumber, 0xFFFF);
      kit::ram_words(Field_MapEntry, {0xAAAA, 0xBBBB, 0xCCCC, 0xDDDD});
      // The bag: the item list's page 1, row 2 holds the teleport item.
      for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < 12 ? (u8)(0x70 + i) : 0);
      wr16(MenuList_Page, 1);
      wr8(Window_Choice2, 2);
      frame(0, 0x20);
      EXPECT_EQ(rd8(Sound_Queue), s->confirm_sound);
      EXPECT_EQ(rd16(Field_MapNumber), planet);
      EXPECT_EQ(rd16(Field_PrevMapNumber), 0x509);
      EXPECT_EQ(kit::ram_read(Field_MapEntry, 8),
                std::vector<u8>({0, 0, 0, 0, 0x06, 0x09, 0x07, 0x09}));
      Lines want;
      if (!s->item) want.push_back("pay 7 TP of 3, d2 0");  // member of slot 2
      want.insert(want.end(), {"mark", "sprites, cursor type 0",
                               mf::fmt("create %X m2", s->message)});
      EXPECT_EQ(st.log, want);
      std::vector<u8> bag;
      for (u32 i = 0; i < 12; i++)
        if (i != 10 || !s->item) bag.push_back((u8)(0x70 + i));
      bag.resize(Inventory_Size, 0);
      EXPECT_EQ(kit::ram_read(Inventory, Inventory_Size), bag);
      EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
      EXPECT_EQ(rd8(Menu_Selection), 0);
    }
  }
}

TEST_F(PlaceListTest, BackClosesEveryPageAndStartClosesEverything) {
  for (const Side* s : {&kItem, &kTech}) {
    SCOPED_TRACE(s->name);
    places(16, 2);
    open({s->first, (u16)(s->first + 5), (u16)(s->first + 10)});
    const size_t beneath = st.open.size() - 3;
    wr8(Window_SetUp, 1);
    wr8(Window_TargetCursor, 3);
    frame(0, 0x10);
    EXPECT_EQ(st.open.size(), beneath);
    EXPECT_EQ(rd16(Window_Top), 0x11);
    EXPECT_EQ(rd16(Teleport_Page), 0);
    EXPECT_EQ(rd8(Window_TargetCursor), 0);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    for (size_t i = 1; i < st.log.size(); i++) EXPECT_EQ(st.log[i].substr(st.log[i].size() - 2), "m2");
    EXPECT_EQ(rd8(Sound_Queue), 0);

    places(7, 0);
    open({s->first});
    wr8(Window_SetUp, 1);
    frame(0, 0x80);
    EXPECT_TRUE(st.open.empty());
    EXPECT_EQ(rd8(Window_Count), 0);
  }
}

// ---- the teleport message ----------------------------------------------------------
TEST_F(PlaceListTest, MessageSendsThePartyOnOrClosesOverTheWindowBeneath) {
  for (const Side* s : {&kItem, &kTech}) {
    for (u8 selector = 0; selector < 3; selector++) {
      for (u8 button : {0x10, 0x20, 0x40, 0x80}) {
        SCOPED_TRACE(mf::fmt("selector %u button %X ", selector, button) + s->name);
        open({s->first, s->message});
        wr8(Menu_Selection, selector);
        wr8(Field_RequestFlags, 0x06);
        // First call: the selector's text typed out; no button, no more.
        frame(0, 0);
        const u32 text = kMessageTexts + 0x100 * s->item + 0x10 * selector;
        EXPECT_EQ(printed(), Lines({mf::fmt("text %06X @5,21 C000 d0 %02X", text,
                                         0xD0 + 0x10 * selector + s->item)}));
        frame(0x0F, 0x0F);  // directions do nothing
        EXPECT_TRUE(st.log.empty());
        const size_t before = st.open.size();
        frame(0, button);
        if (selector == 0) {
          EXPECT_EQ(rd8(Sound_Queue), s->go_sound);
          EXPECT_TRUE(st.open.empty());
          EXPECT_EQ(rd8(Field_RequestFlags), 0x01);
        } else {
          EXPECT_EQ(rd8(Sound_Queue), 0);
          EXPECT_EQ(st.open.size(), before - 1);
          EXPECT_EQ(st.log.back(), mf::fmt("destroy %X m2", s->message));
          EXPECT_EQ(rd16(Window_Top), s->first);
          EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
          EXPECT_EQ(rd8(Field_RequestFlags), 0x06);
        }
      }
    }
  }
}

// ---- the town teleport item from the destinations to the request -------------------
TEST_F(PlaceListTest, TownTeleportItemFromTheListToTheRequestOfANewMap) {
  // Planet 1's towns: record i names place 20 + i and arrives from map
  // 0x800 + i at (0x900 + i, 0xA00 + i). Seven of them visited.
  for (u32 i = 0; i < 9; i++) {
    cart.b(TownTeleport_Planet1 + 8 * i, {(u8)(20 + i), 0xEE});
    cart.words(TownTeleport_Planet1 + 8 * i + 2,
               {(u16)(0x800 + i), (u16)(0x900 + i), (u16)(0xA00 + i)});
  }
  kit::ram_bytes(TownFlags, {0x00, 0x00, 0xBE, 0x80});  // flags 16, 18-22, 24
  wr8(Flight_Destination, 1);
  wr8(Field_DungeonNumber, 0);
  wr8(Field_TeleportBlock, 0);
  for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < 3 ? (u8)(0x84 + i) : 0);
  wr16(MenuList_Page, 0);
  wr8(Window_Choice2, 0);
  wr8(Field_RequestFlags, 0);
  open({});
  kit::call_routine(F_06042E);
  EXPECT_EQ(D6, 0u);
  D0 = 54 + D6;
  wr8(Window_DrawMode, 2);
  kit::call_routine(F_0685B6);  // as the item action window opens it
  wr8(Window_SetUp, 0);

  frame(0, 0);                   // page 0
  EXPECT_EQ(printed()[10], mf::fmt("text %06X @15,15 C000 d1 %02X", Place_Names + 2 * 25, 0xA0 + 25));  // the fifth town: record 5
  frame(0x08, 0);                // Right: page 1, two places
  EXPECT_EQ(rd16(Window_Top), 62);
  frame(0, 0);                   // its set-up
  frame(0, 0x02);                // Down: the second place, the sixth town
  frame(0, 0x40);                // A
  EXPECT_EQ(rd16(Window_Top), 69);
  EXPECT_EQ(kit::ram_read(Inventory, 3), std::vector<u8>({0x85, 0x86, 0}));
  frame(0, 0);                   // the message
  frame(0, 0x20);                // C: the party goes
  EXPECT_EQ(rd8(Sound_Queue), 0xF0);
  EXPECT_TRUE(st.open.empty());
  EXPECT_EQ(rd8(Field_RequestFlags), 0x01);
  EXPECT_EQ(rd16(Field_MapNumber), 1);
  EXPECT_EQ(rd16(Field_PrevMapNumber), 0x808);
  EXPECT_EQ(kit::ram_read(Field_MapEntry, 8),
            std::vector<u8>({0, 0, 0, 0, 0x09, 0x08, 0x0A, 0x08}));
}

TEST_F(PlaceListTest, TownTeleportWithoutAVisitedTownIsRefusedWithTheMessage) {
  kit::ram_bytes(TownFlags, {0xFF, 0xFF, 0xFF, 0x80});  // planets 0 and 1 only
  wr8(Flight_Destination, 2);
  wr8(Field_DungeonNumber, 0);
  wr8(Field_TeleportBlock, 0);
  open({});
  kit::call_routine(F_06042E);
  EXPECT_EQ(D6, 15u);
  D0 = 54 + D6;
  kit::call_routine(F_0685B6);
  wr8(Window_SetUp, 0);
  frame(0, 0);
  EXPECT_EQ(printed(), Lines({mf::fmt("text %06X @5,21 C000 d0 E1", kMessageTexts + 0x110)}));
  frame(0, 0x10);  // B: back to the item action window, nothing paid
  EXPECT_EQ(rd16(Window_Top), 0x11);
  EXPECT_EQ(rd8(Field_RequestFlags), 0);
}

}  // namespace
