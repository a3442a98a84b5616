// The item list: the pages drawn from the bag, page turns as stacked
// windows, the buttons, and the chosen item's id and record.
#include "tests/game/field/item_menu_kit.h"

namespace {

using imk::Lines;
using imk::Pad;
using imk::st;

u16 plane_cell(u16 col, u16 row) { return rd16(PlaneABuf + row * 128 + col * 2); }

class ItemListTest : public imk::ItemMenuTest {
 protected:
  // A bag of `count` items 0x10, 0x11, ...
  void bag_of(u32 count) {
    imk::bag(numbered_items(count));
    list_of((u16)count);
  }
};

// From the options window: the list opens on page 0, Right stacks page 1,
// Left unstacks it, A opens the action window on the chosen row and B
// there comes back to the same row, B on the list closes it, Start ends
// the menu.
TEST_F(ItemListTest, TheMenuOpensTheListAndPagesIt) {
  imk::bag({0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18});
  run_menu({
      {0, imk::kA},              // options: the item line
      {},                        // page 0 drawn
      {imk::kRight, 0},          // page 1 over it
      {},                        // page 1 drawn
      {imk::kLeft, 0},           // page 1 closed
      {},                        // page 0 drawn again
      {0, imk::kDown},           // row 1
      {0, imk::kA},              // the action window
      {},                        // drawn
      {0, imk::kB},              // closed
      {},                        // page 0 drawn, the cursor on row 1
      {0, imk::kB},              // the list closed
      {},                        // the options drawn again
      {0, imk::kStart},          // every window closed
  });
  EXPECT_EQ(imk::only({"create", "destroy"}),
            (Lines{"create 0 m0", "create 5 m2", "create 1 m1",  // the menu
                   "create 7 m0",                                // page 0
                   "create 16 m0",                               // page 1 (one row)
                   "destroy 16 m0",                              // Left
                   "create 2F m0",                               // the action window
                   "destroy 2F m0",                              // its B
                   "destroy 7 m2",                               // the list's B
                   "destroy 1 m1", "destroy 5 m1", "create 5 m1", "create 1 m1",
                   "destroy 1 m2", "destroy 5 m2", "destroy 0 m2"}));
  EXPECT_EQ(imk::only({"cursor"}),
            (Lines{"cursor A8,98 on 0", "cursor 98,A0 on 0", "cursor A0,A0 on 0",
                   "cursor 98,A0 on 0", "cursor 120,98 on 0", "cursor 98,A0 on 1",
                   "cursor A8,98 on 0"}))
      << "each page's cursor moves with the page; the row is kept under the action window";
  EXPECT_EQ(rd16(MenuList_Page), 0);
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_FALSE(imk::frames.over);
}

TEST_F(ItemListTest, SetUpDrawsThePageTheMarkersAndTheCursor) {
  struct Case {
    const char* name;
    u32 items;
    u16 page;
    std::vector<u16> rows;  // rows printed with the row mark
    u16 end_row;
    std::vector<u8> names;  // the ids printed, in row order
    bool back, on;          // markers: pages before, pages after
  };
  const Case cases[] = {
      {"page 0 of two", 9, 0, {3, 5, 7, 9, 11, 13, 15, 17}, 19,
       {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}, false, true},
      {"the last page of one row", 9, 1, {3}, 5, {0x18}, true, false},
      {"a middle page of a full bag", 40, 2, {3, 5, 7, 9, 11, 13, 15, 17}, 19,
       {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27}, true, true},
      {"a single page of three", 3, 0, {3, 5, 7}, 9, {0x10, 0x11, 0x12}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    for (u32 i = 0; i < 0x800; i++) wr16(PlaneABuf + 2 * i, 0);
    bag_of(c.items);
    list_open(c.page);
    wr8(Window_Choice2, 2);
    wr8(Window_SetUp, 0);
    step();
    Lines expect;
    for (u16 r : c.rows) expect.push_back(mf::fmt("text 2AA0C6 @13,%u C000 p0 d1 C6", r));
    expect.push_back(mf::fmt("text 2AA0C8 @17,%u C000 p0 d1 C8", c.end_row));
    for (size_t k = 0; k < c.names.size(); k++)
      expect.push_back(mf::fmt("text %06X @15,%u C000 p2 d1 4E%02X",
                               Item_Names + 3 * (c.names[k] - 1u), 3 + 2 * (u32)k, c.names[k]));
    expect.push_back(mf::fmt("cursor %X,A0 on 2", 152 + 8 * c.page));
    EXPECT_EQ(st.log, expect);
    EXPECT_EQ(plane_cell(c.page + 2, 3), c.back ? 0xC6E6 : 0);
    EXPECT_EQ(plane_cell(c.page + 1, 3), c.back ? 0xC6E9 : 0);
    EXPECT_EQ(plane_cell(c.page + 15, 3), c.on ? 0xCEE6 : 0);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 1);
  }
}

TEST_F(ItemListTest, HeldDirectionsTurnPages) {
  struct Case {
    const char* name;
    u32 items;
    u16 page;
    u8 held;
    u16 new_page;
    Lines windows;
    u8 pressed = 0;  // newly pressed in the same frame
  };
  const Case cases[] = {
      {"Right on page 0 of a full bag", 40, 0, imk::kRight, 1, {"create F m0"}},
      {"Right onto a last page of three", 19, 1, imk::kRight, 2, {"create 1C m0"}},
      {"Right on the last page: nothing", 19, 2, imk::kRight, 2, {}},
      {"Right and Left: Right", 40, 2, imk::kRight | imk::kLeft, 3, {"create 1F m0"}},
      {"Right and Left on the last page: Left", 40, 4, imk::kRight | imk::kLeft, 3,
       {"destroy 27 m0"}},
      {"Left on page 0: nothing", 40, 0, imk::kLeft, 0, {}},
      {"Right held with A pressed: the page turns", 40, 0, imk::kRight, 1, {"create F m0"},
       imk::kA},
      {"Left held with B pressed: the page turns back", 40, 3, imk::kLeft, 2,
       {"destroy 1F m0"}, imk::kB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    bag_of(c.items);
    list_open(c.page);
    wr8(Window_Choice2, 1);
    wr8(Window_SetUp, 1);
    wr8(Sound_Queue, 0);
    step({c.held, c.pressed});
    EXPECT_EQ(imk::only({"create", "destroy"}), c.windows);
    EXPECT_EQ(rd16(MenuList_Page), c.new_page);
    const bool turned = !c.windows.empty();
    EXPECT_EQ(rd8(Sound_Queue), turned ? 0xF2 : 0);
    EXPECT_EQ(rd8(Window_Choice2), turned ? 0 : 1);
    EXPECT_EQ(rd8(Window_SetUp), turned ? 0 : 1);
    if (turned) {
      EXPECT_EQ(rd16(Window_Cursor_Obj), 0) << "the cursor removed";
    }
  }
}

// The cursor keeps to the rows of the page shown: eight on a full page,
// the last index + 1 on the last page.
TEST_F(ItemListTest, TheCursorKeepsToThePagesRows) {
  struct Case {
    const char* name;
    u32 items;
    u16 page;
    u8 row;
    u8 button;
    u8 new_row;
  };
  const Case cases[] = {
      {"one row on the last page: Down stays", 9, 1, 0, imk::kDown, 0},
      {"one row on the last page: Up stays", 9, 1, 0, imk::kUp, 0},
      {"a full page before the last: Up wraps to row 7", 9, 0, 0, imk::kUp, 7},
      {"a full page: Down from row 7 wraps", 9, 0, 7, imk::kDown, 0},
      {"a last page of three: Up wraps to row 2", 19, 2, 0, imk::kUp, 2},
      {"a last page of three: Down from row 2 wraps", 19, 2, 2, imk::kDown, 0},
      {"a full last page: Up wraps to row 7", 16, 1, 0, imk::kUp, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bag_of(c.items);
    list_open(c.page);
    wr8(Window_Choice2, c.row);
    wr8(Window_SetUp, 1);
    step({0, c.button});
    EXPECT_EQ(rd8(Window_Choice2), c.new_row);
    EXPECT_EQ(rd16(MenuList_Page), c.page);
  }
}

TEST_F(ItemListTest, ButtonsOnAPage) {
  bag_of(40);
  // B on page 3: four page windows close at double speed and the options
  // window is current again.
  list_open(3);
  wr8(Window_Choice2, 4);
  wr8(Window_Choice3, 2);
  wr8(Window_SetUp, 1);
  step({0, imk::kB});
  EXPECT_EQ(imk::only({"create", "destroy"}),
            (Lines{"destroy 1F m2", "destroy 17 m2", "destroy F m2", "destroy 7 m2"}));
  EXPECT_EQ(rd16(Window_Top), 0);
  EXPECT_EQ(rd16(MenuList_Page), 0);
  EXPECT_EQ(rd8(Window_Choice2), 0);
  EXPECT_EQ(rd8(Window_Choice3), 0);
  EXPECT_EQ(rd8(Window_SetUp), 0);
  EXPECT_EQ(rd8(Sound_Queue), 0) << "B makes no sound";

  // Start: every window, the menu's too.
  st.log.clear();
  list_open(2);
  wr8(Window_SetUp, 1);
  step({0, imk::kStart});
  EXPECT_EQ(imk::only({"destroy"}).size(), 6u);
  EXPECT_EQ(rd8(Window_Count), 0);

  // A on row 5 of page 2: the action window over the list, the row kept.
  st.log.clear();
  list_open(2);
  wr8(Window_Choice2, 4);
  wr8(Window_SetUp, 1);
  step({0, imk::kDown | imk::kC});
  EXPECT_EQ(imk::only({"create", "destroy", "mark"}), (Lines{"mark", "create 2F m0"}));
  EXPECT_EQ(rd8(Window_Choice2), 5);
  EXPECT_EQ(rd16(MenuList_Page), 2);
  EXPECT_EQ(rd8(Sound_Queue), 0xF3);
  EXPECT_EQ(rd16(Window_Cursor_Obj), 0);
}

TEST_F(ItemListTest, TheChosenItemAndItsRecord) {
  struct Case {
    u16 page;
    u8 row;
    u8 id;
    u8 range;
    bool zero;  // Z after the record
  };
  const Case cases[] = {
      {2, 5, 0x35, 0x21, false},  // bag byte 21; kind 1 from the low nibble
      {0, 0, 0x10, 0x30, true},   // kind 0
      {4, 7, 0xEF, 0x0E, false},  // the bag's last byte, the last named item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<u8> items(40);
    for (u32 i = 0; i < 40; i++) items[i] = (u8)(0x20 + i);
    items[8 * c.page + c.row] = c.id;
    imk::bag(items);
    imk::Item it;
    it.range = c.range;
    item(c.id, it);
    wr16(MenuList_Page, c.page);
    wr8(Window_Choice2, c.row);
    D0 = 0xABCD1234;
    kit::call_routine(F_05B84A);
    EXPECT_EQ(D0, 0xABCD0000u | c.id);
    EXPECT_EQ(A0, 0xFFFF0000u | Inventory);
    EXPECT_EQ(rd8(Menu_SelectedId), c.id);
    EXPECT_EQ(m68k.N, c.id >= 0x80);
    kit::call_routine(F_05B868);
    const u32 record = ItemData + 22 * (c.id - 1u);
    EXPECT_EQ(A0, record);
    EXPECT_EQ(D1, 22 * (c.id - 1u));
    EXPECT_EQ(rd32(Menu_SelectedRecord), record);
    EXPECT_EQ(rd8(Menu_TargetKind), c.range & 0x0F);
    EXPECT_EQ(m68k.Z, c.zero);
  }
}

}  // namespace
