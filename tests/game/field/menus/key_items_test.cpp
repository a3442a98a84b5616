// The key items: the dispatcher finds the chosen item's handler, which
// acts only where the party stands and leaves its request for the field.
#include "tests/game/field/item_menu_kit.h"

namespace {

using imk::st;

class KeyItemsTest : public imk::ItemMenuTest {};

TEST_F(KeyItemsTest, HandlersActOnlyWhereThePartyStands) {
  key_items({{0x90, imk::kKeyMap}, {0x91, imk::kKeyLandCrawler}, {0x92, imk::kKeyIceDigger},
             {0x93, imk::kKeyZorirUvoz}, {0x94, imk::kKeyPennant}, {0x95, imk::kKeyWoodCarvin},
             {0x96, imk::kKeyNothing}, {0x97, imk::kKeyMap}});
  struct Case {
    const char* name;
    u8 id;
    u16 map;
    u8 terrain;   // Field_VehicleTerrain
    bool acts;
    u8 request;   // the bit it sets in Field_RequestFlags
    u16 event;    // Event_Request after (0x1234 untouched)
  };
  const Case cases[] = {
      {"map on map 0", 0x90, 0, 0, true, 0x04, 0x1234},
      {"map on map 1, a second record", 0x97, 1, 0, true, 0x04, 0x1234},
      {"map on map 2", 0x90, 2, 0, false, 0, 0x1234},
      {"map on map 0x100", 0x90, 0x100, 0, false, 0, 0x1234},
      {"land crawler on map 15", 0x91, 15, 0x01, true, 0x02, 0x0009},
      {"land crawler on map 16", 0x91, 16, 0x07, false, 0, 0x1234},
      {"land crawler without its terrain bit", 0x91, 0, 0x06, false, 0, 0x1234},
      {"ice digger", 0x92, 3, 0x02, true, 0x02, 0x000A},
      {"ice digger on the land crawler's bit", 0x92, 3, 0x05, false, 0, 0x1234},
      {"zorir uvoz", 0x93, 0, 0x04, true, 0x02, 0x000B},
      {"pennant on the shrine", 0x94, 0x5E, 0, true, 0x02, 0x0097},
      {"pennant elsewhere", 0x94, 0x15E, 0, false, 0, 0x1234},
      {"wood carving on the shrine", 0x95, 0x5E, 0, true, 0x02, 0x0098},
      {"nothing", 0x96, 0, 0xFF, false, 0, 0x1234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wr8(Menu_SelectedId, c.id);
    wr16(Field_MapNumber, c.map);
    wr8(Field_VehicleTerrain, c.terrain);
    wr8(Field_RequestFlags, 0x08);  // a request already there stays
    wr16(Event_Request, 0x1234);
    D0 = 0xFFFFFFFF;
    kit::call_routine(F_05C0B0);
    EXPECT_EQ(D0, c.acts ? 1u : 0u);
    EXPECT_EQ(m68k.Z, !c.acts);
    EXPECT_FALSE(m68k.N || m68k.V || m68k.C);
    EXPECT_EQ(A1, rd32(KeyItem_ActionTbl + 6 * (c.id - 0x90u) + 2));
    EXPECT_EQ(rd8(Field_RequestFlags), 0x08 | c.request);
    EXPECT_EQ(rd16(Event_Request), c.event);
  }
}

TEST_F(KeyItemsTest, AnItemWithoutARecordDoesNothing) {
  key_items({{0x90, imk::kKeyMap}, {0x91, imk::kKeyMap}});
  wr8(Menu_SelectedId, 0x92);
  wr16(Field_MapNumber, 0);
  wr8(Field_RequestFlags, 0);
  wr16(Event_Request, 0x1234);
  kit::call_routine(F_05C0B0);
  EXPECT_TRUE(m68k.Z);
  EXPECT_EQ(D0 & 0xFF, 0x92u);
  EXPECT_EQ(A0, KeyItem_ActionTbl + 12) << "at the end word";
  EXPECT_EQ(rd8(Field_RequestFlags), 0);
  EXPECT_EQ(rd16(Event_Request), 0x1234);
}

// A key item used from the menu: every window closes at once and the field
// routine runs the event the item asked for.
TEST_F(KeyItemsTest, TheMenuEndsWithTheRequest) {
  key_items({{0x91, imk::kKeyLandCrawler}});
  imk::Item crawler;
  crawler.type = 9;
  item(0x91, crawler);
  imk::bag({0x30, 0x91});
  st.terrain = 1;  // the camp menu fixture's vehicle byte 0x41: bit 0, the land crawler
  wr16(Field_MapNumber, 4);
  run_menu({
      {0, imk::kA},     // the item line
      {},               // the list
      {0, imk::kDown},  // row 1
      {0, imk::kA},     // the action window
      {},
      {0, imk::kA},     // use
  });
  EXPECT_EQ(rd16(Event_Request), 0x0009);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Event) << "the event runs next";
  EXPECT_EQ(rd8(Field_RequestFlags), 0);
  EXPECT_EQ(imk::bag(), (std::vector<u8>{0x30, 0x91}));
  EXPECT_EQ(imk::only({"destroy"}),
            (imk::Lines{"destroy 2F m2", "destroy D m2", "destroy 1 m2", "destroy 5 m2",
                        "destroy 0 m2"}));
  EXPECT_FALSE(imk::frames.over);
}

}  // namespace
