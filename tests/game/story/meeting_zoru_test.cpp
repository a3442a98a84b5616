// Zoru joining through the dispatcher: the person turns to face the
// leader, speaks while still on the map, Zoru's object is set up in slot 3
// whatever the party's size, his roster place follows the last member with
// no end byte written, his macro entries come after the roster changed, and
// the person's slot is cleared; the game mode reloads the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/cutscene_kit.h"

namespace {

using st::slot;

class MeetingZoru : public ck::CutsceneTest {};

TEST_F(MeetingZoru, ZoruTakesThePlaceAfterTheLastMemberAndSlotThree) {
  struct Case {
    std::vector<u8> party;
    u16 leader_facing;
    const char* roster;  // the five places and the byte after them
  };
  const Case cases[] = {
      {{0}, 0x00, "0007FFFFFF5A"},
      {{0, 1}, 0x04, "000107FFFF5A"},
      {{0, 1, 2}, 0x08, "00010207FF5A"},
      {{0, 1, 2, 3}, 0x0C, "00010203075A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roster);
    rec.clear();
    clear_objects();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, i < c.party.size() ? c.party[i] : 0xFF);
    wr8(Party_Members + Party_Places, 0x5A);
    for (u32 n = 0; n < c.party.size(); n++) object(n, ck::member_type(c.party[n]), 0x0100, 0x0100);
    wr16(slot(0) + FieldObj_AnimOffset, c.leader_facing);
    object(12, 0x8194, 0x01F0, 0x00A0);
    std::vector<std::string> at_dialogue, at_macro;
    rec.on(st::at::Event_GetAndRunDialogue5, "Event_GetAndRunDialogue5", "d0.b", [&] {
      char b[48];
      std::snprintf(b, sizeof b, "mode %d person %04X", rd8(Text_CutsceneMode), rd16(slot(12)));
      at_dialogue.push_back(b);
    }, 1);
    rec.on(st::at::Event_AddMacro, "Event_AddMacro", "d0.b", [&] { at_macro.push_back(ck::party_hex()); });
    std::vector<std::string> zoru_run;
    rec.on(st::at::RunSingleObject, "RunSingleObject", "a4", [&] {
      char b[48];
      std::snprintf(b, sizeof b, "%04X %04X,%04X", rd16(A4), rd16(A4 + FieldObj_PosX), rd16(A4 + FieldObj_PosY));
      zoru_run.push_back(b);
    });
    run_cutscene(5, 0x075FC8);

    char turn[32];
    std::snprintf(turn, sizeof turn, "a4=FFC300 d0=%04X", c.leader_facing ^ 4);
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{turn});
    EXPECT_EQ(rec.regs_of("Panel_Create"), std::vector<std::string>{"d0=0076"});
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue5"), std::vector<std::string>{"d0=01"});
    EXPECT_EQ(at_dialogue, std::vector<std::string>{"mode 1 person 8194"});
    EXPECT_EQ(rec.regs_of("RunSingleObject"), std::vector<std::string>{"a4=FFC0C0"});
    EXPECT_EQ(zoru_run, std::vector<std::string>{"0020 01F0,00C0"});
    char roster[16];
    std::snprintf(roster, sizeof roster, "%s%02X", ck::party_hex().c_str(), rd8(Party_Members + 5));
    EXPECT_EQ(std::string(roster), c.roster);
    EXPECT_EQ(rec.regs_of("Event_AddMacro"), std::vector<std::string>{"d0=07"});
    EXPECT_EQ(at_macro, std::vector<std::string>{std::string(c.roster).substr(0, 10)});
    for (u32 i = 0; i < FieldObj_Size; i++) EXPECT_EQ(rd8(slot(12) + i), 0) << i;
    EXPECT_EQ(rd16(slot(3)), 0x0020);
    EXPECT_TRUE(flag_set(EventFlags, 0x70));
    EXPECT_TRUE(answered_reload());
  }
}

}  // namespace
