// The order command: picks, take-backs and the completed order, driven a
// frame at a time with every register but A3 scrambled between frames, as
// the window machinery and the interrupts may leave them; the alone
// message's pause.
#include "tests/game/field/menu_fixture.h"

namespace {

using mf::st;
using Lines = std::vector<std::string>;

constexpr u32 kWinOrder = 0x05DFB4, kWinAlone = 0x05E188;
constexpr u16 kStateWindow = 0x75;
constexpr u8 kListCol = 10, kListRow = 4, kNewCol = 20, kNewRow = 4;
constexpr u32 kErase = 0x06881E, kLoadSprites = 0x044954, kBuildSprites = 0x0447FE,
              kPlanesFrame = 0x041678;
constexpr u32 kArt = 0x0A0000, kAnim = 0x0B0000;

class PartyOrderTest : public mf::MenuTest {
 protected:
  u16 list_window = 0, new_window = 0;

  void SetUp() override {
    mf::MenuTest::SetUp();
    for (u16 id = 0xD2; id <= 0xD5; id++) record(id, kListCol, kListRow, kWinOrder);
    for (u16 id = 0xD6; id <= 0xD9; id++) record(id, kNewCol, kNewRow, mf::kChoiceHandler);
    record(0xDA, 6, 8, kWinAlone);
    for (u32 t : {ItemTarget_RowScript, Order_EndScript, Order_AloneScript})
      cart.b(t, {(u8)(t & 0xFF), 0xFF});
    for (u32 id = 0; id < 11; id++) {
      cart.l(Order_ArtTbl + 4 * id, kArt + id);
      cart.l(Order_AnimTbl + 4 * id, kAnim + id);
    }
    m68k_set_double(kErase, [] { return mf::note(mf::fmt("erase %04X", A1 & 0xFFFF)); });
    m68k_set_double(kLoadSprites, [] { return mf::note("load sprites"); });
    m68k_set_double(kBuildSprites, [] { return mf::note("build sprites"); });
    m68k_set_double(kPlanesFrame, [] { return mf::note("planes frame"); });
    // The characters' own object routines note which slot ran them.
    for (u32 id = 0; id < 11; id++)
      m68k_set_double(FieldObjectsJmpTbl + 4 * (id + 1), [] {
        return mf::note(mf::fmt("slot %u runs %X", (A4 - 0xFFFFC000u) / 0x40,
                                rd16(A4) & 0x7FFC));
      });
  }

  // The party `ids` in their slots, the order's list open over the state
  // window, and its first call run.
  void open(std::vector<u8> ids) {
    std::vector<mf::Member> members;
    for (u8 id : ids) members.push_back({id});
    mf::party(members);
    for (u32 n = 0; n < 5; n++) {
      const u32 slot = Field_ObjectTable + 0x40 * n;
      wr16(slot, n < ids.size() ? (u16)(0x8000 | 4 * (ids[n] + 1)) : 0);
      wr32(slot + FieldObj_ArtSource, 0x11111111);
      wr32(slot + FieldObj_AnimTable, 0x22222222);
    }
    const u16 empty = (u16)(5 - ids.size());
    list_window = 0xD2 + empty;
    new_window = 0xD6 + empty;
    menu_open((u16)(2 + empty));
    st.open.push_back(kStateWindow);
    st.open.push_back(list_window);
    wr8(Window_Count, 5);
    wr16(Window_Top, list_window);
    wr16(Window_Previous, kStateWindow);
    wr16(Menu_PartySize, (u16)ids.size());
    wr8(Window_SetUp, 0);
    wr8(Window_Choice3, 0);
    update();
  }
  // One frame of the list: the cursor on `row`, `pad` pressed; every
  // register but A3 scrambled first.
  void frame(u8 row, u8 pad) {
    for (int i = 0; i < 8; i++) m68k.D[i] = 0xDEAD0000u + i;
    for (int i : {0, 1, 2, 4}) m68k.A[i] = 0xBEEF0000u + i;
    wr8(Window_Choice3, row);
    wr8(Joypad_Pressed, pad);
    st.log.clear();
    update();
  }
  std::vector<u8> bytes(u32 a, u32 n) {
    std::vector<u8> v;
    for (u32 i = 0; i < n; i++) v.push_back(rd8(a + i));
    return v;
  }
  static std::string name_text(u8 id, u32 col, u32 row) {
    return mf::fmt("text %06X @%u,%u C000 p2 d1 ", CharStats + 0x80 * id, col, row) +
           mf::fmt("%02X%02X", 'A' + id, 'a' + id);
  }
  static std::string script_text(u32 s, u32 col, u32 row) {
    return mf::fmt("text %06X @%u,%u C000 p2 d1 ", s, col, row) + mf::fmt("%02X", s & 0xFF);
  }
  std::vector<std::string> texts() {
    Lines out;
    for (const std::string& l : st.log)
      if (l.rfind("text", 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(PartyOrderTest, SetUpListsThePartyAndOpensTheNewOrderBehindIt) {
  st.log.clear();
  open({3, 1, 4});
  EXPECT_EQ(st.log,
            Lines({script_text(ItemTarget_RowScript, kListCol + 1, kListRow + 1),
                   script_text(ItemTarget_RowScript, kListCol + 1, kListRow + 3),
                   script_text(ItemTarget_RowScript, kListCol + 1, kListRow + 5),
                   script_text(Order_EndScript, kListCol + 2, kListRow + 7),
                   name_text(3, kListCol + 3, kListRow + 1), name_text(1, kListCol + 3, kListRow + 3),
                   name_text(4, kListCol + 3, kListRow + 5), "create D8 m0", "cursor 98,F0 on 0"}));
  EXPECT_EQ(rd16(Window_Top), list_window);
  EXPECT_EQ(rd16(Order_NewOrderWindow), new_window);
  EXPECT_EQ(bytes(Order_ToPlace, 10), std::vector<u8>({3, 1, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF}));
  EXPECT_EQ(A3, 0xFFFFE3D0u);
}

TEST_F(PartyOrderTest, PicksAndTakeBacksMoveMembersBetweenTheLists) {
  open({3, 1, 4, 6});
  struct Step {
    u8 row, pad;
    std::vector<u8> to_place, new_order;
    u32 a3;
  };
  const Step steps[] = {
      {1, 0x40, {3, 4, 6, 0xFF, 0xFF}, {1, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFE3D2},
      {2, 0x20, {3, 4, 0xFF, 0xFF, 0xFF}, {1, 6, 0xFF, 0xFF, 0xFF}, 0xFFFFE3D4},
      {0, 0x00, {3, 4, 0xFF, 0xFF, 0xFF}, {1, 6, 0xFF, 0xFF, 0xFF}, 0xFFFFE3D4},
      // Taken back: 6 returns to the place it was taken from.
      {0, 0x10, {3, 4, 6, 0xFF, 0xFF}, {1, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFE3D2},
      {0, 0x10, {3, 1, 4, 6, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFE3D0},
      {3, 0x40, {3, 1, 4, 0xFF, 0xFF}, {6, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFE3D2},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    frame(s.row, s.pad);
    EXPECT_EQ(bytes(Order_ToPlace, 5), s.to_place);
    EXPECT_EQ(bytes(Order_NewOrder, 5), s.new_order);
    EXPECT_EQ(A3, s.a3);
    EXPECT_EQ(rd8(Window_Choice3), s.pad ? 0 : s.row);
    EXPECT_EQ(rd16(Order_PlacedCount) + rd16(Order_LeftCount), 4);
  }
  EXPECT_EQ(bytes(Party_Members, 5), std::vector<u8>({3, 1, 4, 6, 0xFF}));
  EXPECT_EQ(bytes(Order_History, 2), std::vector<u8>({6, 3}));
}

TEST_F(PartyOrderTest, PickRedrawsBothListsWithTheCursorOnTop) {
  open({3, 1, 4});
  wr16(PlaneA_ScrollX, 0x0003);
  wr16(PlaneA_ScrollY, 0x0105);
  frame(1, 0x40);
  EXPECT_EQ(rd8(Sound_Queue), 0xF3);
  EXPECT_EQ(rd16(Window_Cursor_Obj + FieldObj_SpriteX), 0x98 - 3);
  EXPECT_EQ(rd16(Window_Cursor_Obj + FieldObj_SpriteY), 0xF0 - 5);
  EXPECT_EQ(st.log.front(), mf::fmt("draw %X m1", list_window));
  EXPECT_EQ(texts(), Lines({script_text(Order_EndScript, kListCol + 2, kListRow + 7),
                            script_text(ItemTarget_RowScript, kListCol + 1, kListRow + 1),
                            script_text(ItemTarget_RowScript, kListCol + 1, kListRow + 3),
                            name_text(3, kListCol + 3, kListRow + 1),
                            name_text(4, kListCol + 3, kListRow + 3),
                            name_text(1, kNewCol + 2, kNewRow + 1)}));
}

TEST_F(PartyOrderTest, CompletedOrderRewritesThePartyAndItsObjects) {
  open({3, 1, 4});
  frame(2, 0x40);  // 4 first
  frame(1, 0x10);  // taken back
  frame(2, 0x40);  // 4 first again
  frame(1, 0x40);  // then 1; 3 is left
  EXPECT_EQ(bytes(Party_Members, 5), std::vector<u8>({3, 1, 4, 0xFF, 0xFF}));
  st.pad = {0, 0, 0x10};
  st.frame = 0;
  wr16(Window_Stack + 2 * 4, 0x6123);  // the list window's backup, below the top
  frame(0, 0x40);  // left over: cleared before the pause
  EXPECT_EQ(bytes(Party_Members, 5), std::vector<u8>({4, 1, 3, 0xFF, 0xFF}));
  const u8 ids[3] = {4, 1, 3};
  for (u32 n = 0; n < 3; n++) {
    SCOPED_TRACE(n);
    const u32 slot = Field_ObjectTable + 0x40 * n;
    EXPECT_EQ(rd16(slot), 0x8000 | 4 * (ids[n] + 1));
    EXPECT_EQ(rd32(slot + FieldObj_ArtSource), kArt + ids[n]);
    EXPECT_EQ(rd32(slot + FieldObj_AnimTable), kAnim + ids[n]);
  }
  EXPECT_EQ(rd32(Field_ObjectTable + 0x40 * 3 + FieldObj_ArtSource), 0x11111111u);
  Lines calls;
  for (const std::string& l : st.log)
    if (l.rfind("text", 0) != 0) calls.push_back(l);
  EXPECT_EQ(calls, Lines({mf::fmt("draw %X m1", list_window), "sprites, cursor type 0",
                          "erase 6123", "slot 0 runs 14", "slot 1 runs 8", "slot 2 runs 10",
                          "load sprites", "build sprites", "planes frame", "plane A frame",
                          "plane A frame", "plane A frame", "destroy D8 m0", "destroy D4 m0",
                          "destroy 75 m0"}));
  EXPECT_EQ(texts(), Lines({script_text(Order_EndScript, kListCol + 2, kListRow + 7),
                            name_text(4, kNewCol + 2, kNewRow + 1),
                            name_text(1, kNewCol + 2, kNewRow + 3),
                            name_text(3, kNewCol + 2, kNewRow + 5)}));
  EXPECT_EQ(rd16(Window_Top), 4);  // the overview sized for three
  EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
  EXPECT_EQ(bytes(Order_ToPlace, 5), std::vector<u8>(5, 0));
  EXPECT_EQ(rd16(Order_PlacedCount), 0);
}

TEST_F(PartyOrderTest, LeavingByBOrStartKeepsTheOldOrder) {
  struct Case {
    const char* what;
    u8 pad;
    Lines log;
    u16 top;
    bool work_cleared;
  };
  const Case cases[] = {
      {"B with nothing placed", 0x10,
       {"sprites, cursor type 0", "destroy D8 m0", "destroy D4 m0"}, kStateWindow, false},
      {"Start", 0x80,
       {"sprites, cursor type 0", "destroy D8 m2", "destroy D4 m2", "destroy 75 m2",
        "destroy 1 m2", "destroy 4 m2", "destroy 0 m2"},
       0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open({3, 1, 4});
    frame(0, 0x40);  // one member placed, then taken back
    frame(0, 0x10);
    st.log.clear();
    frame(2, c.pad);
    EXPECT_EQ(st.log, c.log);
    EXPECT_EQ(rd16(Window_Top), c.top);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    EXPECT_EQ(rd8(Window_Choice3), 0);
    EXPECT_EQ(bytes(Party_Members, 5), std::vector<u8>({3, 1, 4, 0xFF, 0xFF}));
    EXPECT_EQ(rd16(Order_Size), c.work_cleared ? 0 : 3);
  }
}

TEST_F(PartyOrderTest, AloneMessageWaitsForABCOrItsFrames) {
  struct Case {
    std::vector<u8> pad;
    size_t waits;
  };
  const Case cases[] = {{{}, 121}, {{0, 0x40}, 2}, {{0x10}, 1}, {{0x80, 0x08}, 121}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waits);
    mf::party({{2}});
    menu_open(6);
    st.open.push_back(kStateWindow);
    st.open.push_back(0xDA);
    wr8(Window_Count, 5);
    wr16(Window_Top, 0xDA);
    wr8(Window_SetUp, 0);
    st.log.clear();
    update();
    EXPECT_EQ(st.log, Lines({script_text(Order_AloneScript, 7, 9).replace(
        script_text(Order_AloneScript, 7, 9).find(" p2"), 3, " p0")}));
    st.log.clear();
    st.pad = c.pad;
    st.frame = 0;
    wr8(Joypad_Pressed, 0);
    update();
    EXPECT_EQ(st.log.size(), c.waits + 1);
    EXPECT_EQ(st.log.back(), "destroy DA m2");
    EXPECT_EQ(rd16(Window_Top), kStateWindow);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
  }
}

}  // namespace
