// The handlers an area leads to, each reached through a whole interaction
// with an area in front of the leader.
#include "tests/game/field/control/interaction_fixture.h"

namespace {

using namespace ia;
using Calls = std::vector<u32>;

// Money goes in as the cartridge adds it, with no cap; the window shows the
// amount without its leading zeros and the suffix, until A, B or C.
TEST_F(InteractionTest, MoneyFoundAddsItsHundredsAndShowsTheAmount) {
  struct Case {
    u8 hundreds;
    u32 before, after;
    const char* shown;
  };
  for (const Case& c : {Case{5, 9999950, 10000450, "5 meseta"}, Case{0, 1234, 1234, "0 meseta"},
                        Case{255, 0, 25500, "255 meseta"}}) {
    SCOPED_TRACE(c.hundreds);
    SetUp();
    areas({area_in_front(kMoney, c.hundreds, 0, 0x21)});  // an event flag
    wr32(Party_Money, c.before);
    st.pad = {0x80, 0x20};
    interact();
    EXPECT_EQ(rd32(Party_Money), c.after);
    EXPECT_EQ(rd8(FoundItem_Contents), c.hundreds);
    EXPECT_TRUE(flag(EventFlags, 0x21)) << "the area's own flag";
    EXPECT_TRUE(flag(TempEveFlags, 0x21)) << "and the temporary flag of that number";
    EXPECT_EQ(st.printed, (std::vector<std::string>{c.shown}));
    EXPECT_EQ(st.tiles_column, 3);
    EXPECT_EQ(st.tiles_row, 21);
    EXPECT_EQ(rd16(Window_Top), 0) << "window 0";
    EXPECT_EQ(rd8(Sound_Queue), 0xF3);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x0000);
    EXPECT_EQ(st.calls, (Calls{kWindowCreate, kWindowTiles, kFrame, kFrame, kWindowDestroy,
                               kLoadChunks}))
        << "the chunk reload is the last call";
  }
}

// The planet's set is loaded for the one dialogue and the map's own strings
// come back; planet 0 keeps strings 0x7F-0xFF in set 6.
TEST_F(InteractionTest, AreaDialogueTakesThePlanetsSet) {
  struct Case {
    u8 planet, string;
    u32 set;
  };
  for (const Case& c : {Case{0, 0x7E, 0}, Case{0, 0x7F, 6}, Case{2, 0x90, 2}, Case{5, 0xC0, 5}}) {
    SCOPED_TRACE(c.string);
    SetUp();
    areas({area_in_front(kDialogue, c.string)});
    wr8(Flight_Destination, c.planet);
    interact();
    const std::string want = {(char)('a' + c.set), (char)c.string};
    EXPECT_EQ(st.printed, (std::vector<std::string>{want}));
    EXPECT_EQ(st.banks, (std::vector<u32>{dialogue_set(c.set), kMapDialogue}));
    EXPECT_EQ(rd8(Dialogue_Bank), 'M') << "the map's strings back";
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x0000);
    EXPECT_EQ(st.calls.back(), kPlanesFrame);
  }
}

// An event request in the planet's string leaves that set in the bank for
// the event.
TEST_F(InteractionTest, AreaDialogueThatRequestsAnEventKeepsTheSet) {
  areas({area_in_front(kDialogue, 1)});
  wr8(Flight_Destination, 3);
  interact();  // fills the bank; string 1 of set 3 is {'d', 1}
  m68k_set_double(kBankLoad, [] {
    st.banks.push_back(D0);
    const u8 s[] = {'x', 0xFF, 0xF6, 0x01, 0x23, 0xFF};
    for (u32 i = 0; i < sizeof s; i++) wr8(Dialogue_Bank + i, s[i]);
    return note(kBankLoad);
  });
  st = State{};
  wr16(GameMode_RoutineIndex, 0x0008);
  wr8(Sound_Queue, 0);
  interact();
  EXPECT_EQ(rd16(Event_Request), 0x0123);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x000C);
  EXPECT_EQ(st.banks, (std::vector<u32>{dialogue_set(3)}));
  EXPECT_EQ(st.calls, (Calls{kBankLoad, kPlaneAFrame}));
  EXPECT_EQ(rd8(Sound_Queue), 0);
}

// A script by address whose flag branch tests ChestFlags.
TEST_F(InteractionTest, ExamineScriptsBranchOnChestFlags) {
  for (bool set : {false, true}) {
    SCOPED_TRACE(set);
    SetUp();
    chunks({{7, kScript}});
    chunk_in_front(7);
    areas({});
    cart.data(kScript, {0xFA, 0x10, 0x01, 'c', 'l', 'o', 's', 'e', 'd', 0xFF, 'o', 'p', 'e', 'n', 0xFF});
    if (set) set_flag(ChestFlags, 0x10);
    set_flag(EventFlags, 0x10);  // the wrong array
    interact();
    EXPECT_EQ(st.printed, (std::vector<std::string>{set ? "open" : "closed"}));
    EXPECT_EQ(st.banks, (std::vector<u32>{})) << "the bank untouched";
    EXPECT_EQ(st.calls.back(), kPlaneAFrame);
  }
}

// The handlers that only prepare the next field routine.
TEST_F(InteractionTest, HandlersThatHandTheFieldOn) {
  struct Case {
    const char* name;
    u8 handler, param;
    u16 routine;
    u8 sound;
    u32 last_call;
  };
  const Case cases[] = {
      {"item", kItem, 0x33, 0x0024, 0xF3, kPlanesFrame},
      {"event", kEvent, 2, 0x000C, 0x00, kPlaneAFrame},
      {"shop", kShop, 3, 0x0018, 0xF3, kPlaneAFrame},
      {"battle", kBattle, 5, 0x0014, 0x00, kPlaneAFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    areas({area_in_front(c.handler, c.param, 1, 0x44)});
    wr16(Field_BattleRequest, 0xFFFF);
    wr8(FoundItem_IsMoney, 9);
    interact();
    EXPECT_EQ(rd16(GameMode_RoutineIndex), c.routine);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    EXPECT_EQ(st.calls, (Calls{c.last_call}));
    EXPECT_TRUE(flag(ChestFlags, 0x44));
    switch (c.handler) {
      case kItem:
        EXPECT_EQ(rd8(FoundItem_Contents), 0x33);
        EXPECT_EQ(rd8(FoundItem_IsMoney), 0);
        EXPECT_EQ(rd8(FoundItem_Source), 1);
        EXPECT_EQ(rd8(FoundItem_Flag), 0x44);
        EXPECT_EQ(rd8(FoundItem_FlagKind), 1);
        break;
      case kEvent: EXPECT_EQ(rd16(Event_Request), 0x8005); break;
      case kShop: EXPECT_EQ(rd16(Field_ShopNumber), 0x0103); break;
      case kBattle: EXPECT_EQ(rd16(Field_BattleRequest), 0x0005) << "a word store"; break;
    }
  }
}

}  // namespace
