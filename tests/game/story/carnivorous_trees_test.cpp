// The carnivorous trees and Dize's rescue, on foot and arriving in a
// vehicle: the members' objects come back where the vehicle stood, the
// whole party is pushed 32 pixels down, and battle 0x0A follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kTrees = 0x070774, kSavingDize = 0x070856;
constexpr u32 kMemberTypes = 0x06C034, kPartyColours = 0x296300;
constexpr u8 kBattleSong = 0xA0 + 0x0A;  // the fixture's song for battle 0x0A
constexpr u8 member_type(u8 id) { return (u8)(0x04 + 4 * id); }

class CarnivorousTrees : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    for (u8 id = 0; id <= 10; id++) cart.b(kMemberTypes + id, {member_type(id)});
    for (u32 i = 0; i < 16; i++) cart.w(kPartyColours + 2 * i, (u16)(0x0200 + i));
    rec.on(0x053F00, "DialogueTreesToRAM", "d0").on(0x06AF9C, "Panel_Create", "d0.w");
  }
};

TEST_F(CarnivorousTrees, LeavingTheVehicleAndThePush) {
  struct Case {
    const char* name;
    u32 routine;
    bool vehicle;
    std::vector<u8> sounds;
    std::vector<std::string> texts;   // Event_GetAndRunDialogue
    std::vector<std::string> texts2;  // Event_GetAndRunDialogue2
    int banks;
    u8 music_after;
    bool flag95;
  };
  const Case cases[] = {
      {"trees on foot", kTrees, false, {0xFE, kBattleSong}, {}, {}, 0, 0x99, false},
      {"trees in a vehicle", kTrees, true, {0xFD, 0xA9, 0xFE, kBattleSong}, {"d0=34"}, {}, 1,
       0x99, false},
      {"Dize on foot", kSavingDize, false, {0xA9, 0xFE, kBattleSong}, {}, {"d0=26"}, 1, 0x8D,
       true},
      {"Dize in a vehicle", kSavingDize, true, {0xFD, 0xFB, 0xA9, 0xFE, kBattleSong}, {"d0=34"},
       {"d0=26"}, 2, 0x99, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    sounds.clear();
    wr16(Game_Mode, 0x0C);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0444);
    wr8(Field_MusicID, 0x8D);
    wr16(VInt_Counter, 1);  // the battle transition's brightening steps wait for 0
    for (u32 a = Field_ObjectTable; a < Field_ObjectTableEnd; a++) wr8(a, 0);
    if (c.vehicle) {
      party({1, 4, 9});
      wr16(Vehicle_Mode, 2);
      object(0, 0x80B4, 0x0180, 0x0100);
    } else {
      party({0, 1, 4, 9});
      wr16(Vehicle_Mode, 0);
      for (u32 n = 0; n < 4; n++) object(n, (u16)(0x8000 | member_type(n)), 0x0180 + 0x10 * n, 0x00F0 + n);
    }
    wr16(slot(0) + FieldObj_AnimOffset, 8);
    if (!c.vehicle) object(4, 0x81E8, 0x0300, 0x0300);  // not a member

    run_event(0x60, c.routine);

    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), c.texts);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue2"), c.texts2);
    EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), std::vector<std::string>(c.banks, "d0=001F9580"));
    EXPECT_EQ(rec.regs_of("Panel_Create"),
              c.routine == kSavingDize ? std::vector<std::string>{"d0=0098"} : std::vector<std::string>{});
    EXPECT_EQ(rd8(Field_MusicID), c.music_after);
    EXPECT_EQ(flag_set(EventFlags, 0x95), c.flag95);
    EXPECT_EQ(rd16(Vehicle_Mode), 0);
    EXPECT_EQ(rd8(Field_BattleRequest), 0x0A);
    EXPECT_EQ(rd16(Game_Mode), 0x10);
    if (c.vehicle) {
      const u8 ids[3] = {1, 4, 9};
      for (u32 n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        EXPECT_EQ(type_of(n), member_type(ids[n]));
        EXPECT_EQ(x_of(n), 0x0180);
        EXPECT_EQ(y_of(n), 0x0120) << "pushed down";
        EXPECT_EQ(rd16(slot(n) + FieldObj_TargetX), 0x0180);
        EXPECT_EQ(rd16(slot(n) + FieldObj_TargetY), 0x0100) << "the target stays";
        EXPECT_EQ(rd16(slot(n) + FieldObj_AnimOffset), 8);
      }
      for (u32 n = 3; n < 5; n++) {
        EXPECT_EQ(type_of(n), 0) << n;
        EXPECT_EQ(y_of(n), 0) << n;
      }
      for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd16(Palette_Buf + 0x40 + 2 * i), 0x0200 + i);
    } else {
      for (u32 n = 0; n < 4; n++) {
        EXPECT_EQ(y_of(n), 0x0110) << n;
        EXPECT_EQ(x_of(n), 0x0180 + 0x10 * n) << n;
        EXPECT_EQ(rd16(slot(n) + FieldObj_TargetY), 0x00F0 + n) << n;
      }
      EXPECT_EQ(y_of(4), 0x0300) << "not a member";
      EXPECT_EQ(rd16(Palette_Buf + 0x40), 0x0444);
    }
  }
}

}  // namespace
