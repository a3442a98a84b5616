// Dize through the dispatcher: her meeting (the bank loaded before the
// first words, the panel drawn over the field, her place in the roster and
// every macro with the game's macro routine, the party put in the Vor
// Uzediz) and Vuvi's revelation (the walks, Dize alone while the others
// hold, her looking about, the fades' pace and the two map loads).
#include <gtest/gtest.h>

#include "tests/game/story/cutscene_kit.h"

namespace {

using ck::macro_chars;
using ck::MapLoad;
using ck::member_type;
using st::slot;

constexpr u32 kMeetingDize = 0x077788, kVuvi = 0x077896;
constexpr u8 kDize = 9;

class Dize : public ck::CutsceneTest {
 protected:
  void SetUp() override {
    ck::CutsceneTest::SetUp();
    wr16(Text_Resume_Ptr, 0x2100);
  }
  void party_objects(std::vector<u8> ids) {
    party(std::initializer_list<u8>{});
    for (u32 n = 0; n < ids.size(); n++) {
      wr8(Party_Members + n, ids[n]);
      object(n, member_type(ids[n]), (u16)(0x0100 + 0x10 * n), 0x0100);
    }
  }
};

// The join's trace: roster, macros (two in use, one of them holding four
// entries, one unused), the objects and the vehicle the reload keeps.
TEST_F(Dize, SheJoinsFifthAndThePartyBoardsTheVorUzediz) {
  m68k_set_double(st::at::Event_AddMacro, nullptr);  // the game's own
  party_objects({0, 3, 5, 7});
  for (u32 i = 0; i < 20 * 8; i++) wr8(Macro_Table + i, 0);
  for (u32 e = 0; e < 4; e++) {
    wr8(Macro_Table + 4 * e, (u8)(e == 0 ? 0 : 2 + e));
    wr8(Macro_Table + 4 * e + 1, 3);
  }
  wr8(Macro_Table + 20 * 2, 5);
  wr8(Macro_Table + 20 * 2 + 1, 2);
  wr16(Vehicle_Mode, 0);
  std::vector<u32> bank_at_dialogue;
  rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b",
         [&] { bank_at_dialogue.push_back(rec.count("DialogueTreesToRAM")); }, 1);
  run_cutscene(0x1D, kMeetingDize);

  EXPECT_EQ(ck::party_hex(), "0003050709");
  EXPECT_EQ(macro_chars(0), "0003040509");
  EXPECT_EQ(rd8(Macro_Table + 4 * 4 + 1), 1);  // she attacks
  EXPECT_EQ(macro_chars(1), "0000000000");
  EXPECT_EQ(macro_chars(2), "0509000000");
  EXPECT_EQ(loads, (std::vector<MapLoad>{{0x0001FFFF, {0, 0, 0x0174, 0x001C}, false, "0003050709"}}));
  EXPECT_EQ(rd16(slot(0)), 0x00B4);
  for (u32 n = 1; n < 5; n++) EXPECT_EQ(rd16(slot(n)), 0) << n;
  EXPECT_EQ(rd16(Vehicle_Mode), 2);
  EXPECT_EQ(rd8(Map_LoadOptions) & 0x05, 0x05);  // kept at the reload (bit 2 from the dispatcher)
  EXPECT_TRUE(answered_reload());
  EXPECT_TRUE(flag_set(EventFlags, 0xA0));
  EXPECT_EQ(rd8(Field_MusicID), 0x8D);
  EXPECT_EQ(sounds, (std::vector<u8>{0x92, 0x8D}));
  // The first panel is drawn over the field before the scene starts; her
  // first words come from the bank loaded just before.
  EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), std::vector<std::string>{"d0=001F9580"});
  EXPECT_EQ(bank_at_dialogue, std::vector<u32>{1});
  EXPECT_EQ(rec.names_of({"Panel_Create", "InitVRAMAndCRAM"}),
            (std::vector<std::string>{"Panel_Create", "InitVRAMAndCRAM", "Panel_Create", "Panel_Create"}));
  EXPECT_EQ(rec.regs_of("Panel_Create"), (std::vector<std::string>{"d0=0140", "d0=0099", "d0=009B"}));
  EXPECT_EQ(rec.regs_of("Event_RunDialogue5"), std::vector<std::string>{"a0=FF2100"});
}

class Vuvi : public Dize {
 protected:
  std::vector<std::string> moves;  // "a4 target walk-flags"
  std::vector<int> fade_steps;

  void SetUp() override {
    Dize::SetUp();
    moves.clear();
    fade_steps.clear();
    rec.on(st::at::Event_MoveCharacter, "Event_MoveCharacter", "a4 d0.w d1.w", [this] {
      char b[48];
      std::snprintf(b, sizeof b, "%06X %04X,%04X %d", A4 & 0xFFFFFF, D0 & 0xFFFF, D1 & 0xFFFF,
                    rd8(Field_PartyWalkFlags) & 1);
      moves.push_back(b);
      wr16(A4 + FieldObj_PosX, (u16)D0);
      wr16(A4 + FieldObj_PosY, (u16)D1);
      D0 = 0;
    });
    for (u32 a : {st::at::FadeToBlack, st::at::FadeFromBlack})
      rec.on(a, a == st::at::FadeToBlack ? "F_05B168" : "F_05B1B8", "",
             [this] {
               take_sound();
               fade_steps.push_back(rd8(Palette_StepDelay));
             }, 1);
  }
};

// Dize in the party (at the end, or in the middle) and absent (her steps
// then fall to the object chosen before, the leader's).
TEST_F(Vuvi, TheLeaderWalksOnAndDizeStepsAsideAlone) {
  struct Case {
    std::vector<u8> party;
    const char* dize;  // her object's address
    const char* step;  // her step target, 16 pixels right of the entry column
  };
  const Case cases[] = {
      {{0, 3, 5, 7, 9}, "FFC100", "01F0,0260"},
      {{0, 9, 3}, "FFC040", "01F0,0260"},
      {{0, 3, 5}, "FFC000", "01F0,01F0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dize);
    rec.clear();
    loads.clear();
    sounds.clear();
    moves.clear();
    fade_steps.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    wr8(Palette_StepDelay, 0);
    party_objects(c.party);
    wr8(Field_PartyWalkFlags, 0x04);
    run_cutscene(0x1E, kVuvi);

    const std::string dize = c.dize;
    EXPECT_EQ(moves, (std::vector<std::string>{"FFC000 0200,01E0 0", "FFC000 01E0,01F0 0",
                                               dize + " " + c.step + " 1", dize + " 01F0,01F0 1"}));
    std::vector<std::string> looks;
    for (const std::string& t : rec.regs_of("Event_UpdateObjFacing")) looks.push_back(t);
    EXPECT_EQ(looks, (std::vector<std::string>{"a4=" + dize + " d0=0004", "a4=" + dize + " d0=0008",
                                               "a4=" + dize + " d0=000C", "a4=" + dize + " d0=0008",
                                               "a4=" + dize + " d0=0004"}));
    EXPECT_EQ(rec.regs_of("DoMainUpdatesLoop"),
              (std::vector<std::string>{"d0=0027", "d0=0009", "d0=0009", "d0=0009", "d0=003B"}));
    EXPECT_EQ(rd8(Field_PartyWalkFlags) & 1, 0);
    EXPECT_EQ(fade_steps, (std::vector<int>{2, 2}));
    const std::string roster = ck::party_hex();
    EXPECT_EQ(loads, (std::vector<MapLoad>{{0x016F016E, {0x0C, 0, 0x3C, 0x4C}, false, roster},
                                           {0x016F016E, {0, 8, 0x3C, 0x48}, false, roster}}));
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), (std::vector<std::string>{"d0=2A", "d0=2F"}));
    EXPECT_EQ(rec.regs_of("Panel_Create"), std::vector<std::string>{"d0=009E"});
    EXPECT_EQ(rec.regs_of("Event_RunDialogue5"), std::vector<std::string>{"a0=FF2100"});
    EXPECT_EQ(sounds, std::vector<u8>{0xDF});
    EXPECT_TRUE(flag_set(EventFlags, 0x97));
    EXPECT_TRUE(answered_reload());
  }
}

}  // namespace
