// Party changes of the late story: Dize leaving after the second Dara
// Zuraz fight (roster, objects, macros, status; nothing at all when she is
// not travelling with the party) and Daro joining as the fifth member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/late_story_kit.h"

namespace {

using st::slot;

constexpr u32 kDizeStatus = CharStats + 9 * CharStats_Size + 0x16;

class LatePartyChanges : public lk::LateStoryTest {};

TEST_F(LatePartyChanges, DizeLeavesFromAnyPlaceAndNothingChangesWithoutHer) {
  struct Case {
    std::vector<u8> party;
    const char* roster;   // afterwards, five places
    const char* objects;  // party slots' type words as the map reload found them
    const char* macro0;
    const char* macro5;
    u8 status;
  };
  const Case cases[] = {
      {{0, 1, 2, 5, 9}, "00010205FF", "8004 8008 800C 8018 0000", "0001 0101 0000 0000 0000",
       "0000 0000 0000 0000 0000", 0x00},
      {{0, 9, 2, 5}, "000205FFFF", "8004 800C 8018 0000 0000", "0001 0101 0000 0000 0000",
       "0000 0000 0000 0000 0000", 0x00},
      // Not in the party: roster, objects, macros and status stay.
      {{0, 1, 2, 5}, "00010205FF", "8004 8008 800C 8018 0000", "0001 0901 0101 0000 0000",
       "0901 0000 0000 0000 0000", 0x05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roster);
    rec.clear();
    loads.clear();
    party_with_objects(c.party);
    for (u32 i = 0; i < 8 * 20; i++) wr8(Macro_Table + i, 0);
    macro(0, {0, 9, 1});
    macro(5, {9});
    wr8(kDizeStatus, 0x05);
    std::string at_reload;
    rec.on(st::at::RefreshMap, "RefreshMap", "", [&] {
      at_reload = party_objects_hex();
      refresh_map();
    });
    run_cutscene(3, 0x077BDA);

    EXPECT_EQ(ck::party_hex(), c.roster);
    EXPECT_EQ(at_reload, c.objects);
    EXPECT_EQ(lk::macro_hex(0), c.macro0);
    EXPECT_EQ(lk::macro_hex(5), c.macro5);
    EXPECT_EQ(rd8(kDizeStatus), c.status);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].party, c.roster);
  }
}

TEST_F(LatePartyChanges, DaroJoinsFifthWithHisMacroEntriesBeforeTheReload) {
  party_with_objects({0, 1, 2, 3});
  std::vector<std::string> at_macro;
  rec.on(st::at::Event_AddMacro, "Event_AddMacro", "d0.b", [&] { at_macro.push_back(ck::party_hex()); });
  run_cutscene(4, 0x077EAC);

  EXPECT_EQ(ck::party_hex(), "000102030A");
  EXPECT_EQ(rec.regs_of("Event_AddMacro"), std::vector<std::string>{"d0=0A"});
  EXPECT_EQ(at_macro, std::vector<std::string>{"000102030A"});
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], (ck::MapLoad{0x0000FFFF, {0, 0, 0x00EE, 0x0136}, false, "000102030A"}));
  EXPECT_EQ(rd16(slot(4)), ck::member_type(10));  // the reload placed him
  EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), std::vector<std::string>{"d0=001FC920"});
  EXPECT_TRUE(flag_set(EventFlags, 0xC1));
}

}  // namespace
