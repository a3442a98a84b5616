// Zovo falling sick through the dispatcher: his spin and the prop that
// takes his place, his leaving (roster, object slots, macros, status) on a
// RAM image with the game's party routines, the clinic's map with the four
// placed by party position and the walker copied from its person; and the
// facing choice that turns one object towards another, ties included.
#include <gtest/gtest.h>

#include "tests/game/story/cutscene_kit.h"

namespace {

using ck::macro_chars;
using ck::MapLoad;
using ck::member_type;
using st::slot;

constexpr u32 kZovoSick = 0x07734C, kFaceTowards = 0x077710;
constexpr u8 kZovo = 8;

std::string object_text(u32 o) {
  char b[64];
  std::snprintf(b, sizeof b, "%04X f%02X t%04X %04X,%04X >%04X,%04X", rd16(o + FieldObj_Type),
                rd16(o + FieldObj_AnimOffset), rd16(o + FieldObj_VramTile), rd16(o + FieldObj_PosX),
                rd16(o + FieldObj_PosY), rd16(o + FieldObj_TargetX), rd16(o + FieldObj_TargetY));
  return b;
}

class ZovoSick : public ck::CutsceneTest {
 protected:
  std::vector<std::string> at_dialogue_62;  // slot 19 and Zovo's flags then
  std::vector<std::string> at_load;         // slots 0-4 and the macros at the map load

  void SetUp() override {
    ck::CutsceneTest::SetUp();
    at_dialogue_62.clear();
    at_load.clear();
    rec.on(kFaceTowards, "F_077710", "a3 a4");
    rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b", [this] {
      if ((D0 & 0xFF) == 0x62) at_dialogue_62.push_back(object_text(slot(19)));
    }, 1);
    rec.on(st::at::RefreshMap, "RefreshMap", "", [this] {
      std::string types;
      for (u32 n = 0; n < 5; n++) {
        char b[8];
        std::snprintf(b, sizeof b, "%04X ", rd16(slot(n)));
        types += b;
      }
      at_load.push_back(types + macro_chars(0) + " " + macro_chars(1) + " " + macro_chars(2));
      refresh_map();
    });
  }

  // The party of `ids` with objects in slots 0-4, Zovo's status set, and
  // two macros in use holding every member (the third unused).
  void stage(std::vector<u8> ids) {
    party(std::initializer_list<u8>{});
    for (u32 n = 0; n < ids.size(); n++) {
      wr8(Party_Members + n, ids[n]);
      object(n, member_type(ids[n]), (u16)(0x0100 + 0x10 * n), 0x0120);
      wr16(slot(n) + FieldObj_TargetX, (u16)(0x0104 + 0x10 * n));
    }
    object(14, 0x8180, 0x0150, 0x0100);
    wr16(slot(14) + FieldObj_VramTile, 0x0456);
    wr32(slot(14) + FieldObj_VelX, 0x00011000);
    wr8(slot(14) + FieldObj_WanderW, 0x33);
    wr8(CharStats + kZovo * CharStats_Size + CharStat_Status, 0x04);
    for (u32 i = 0; i < 20 * 8; i++) wr8(Macro_Table + i, 0);
    for (u32 m = 0; m < 2; m++)
      for (u32 e = 0; e < ids.size(); e++) {
        const u32 at = Macro_Table + 20 * m + 4 * e;
        wr8(at, ids[(e + m) % ids.size()]);
        wr8(at + 1, (u8)(1 + e));
      }
  }
};

// Zovo leaves from position 4 and from position 1: the trace the leave
// leaves at the map load, then the four placed by position.
TEST_F(ZovoSick, ZovoLeavesAndTheOthersArePlacedByPosition) {
  struct Case {
    std::vector<u8> party;
    const char* at_load;  // slot types 0-4, macro characters 0-2
    const char* roster;
  };
  const Case cases[] = {
      {{0, 3, 5, 7, 8}, "8004 8010 8018 8020 0000 0003050700 0305070000 0000000000", "00030507FF"},
      {{0, 8, 3, 5, 7}, "8004 8010 8018 8020 0000 0003050700 0305070000 0000000000", "00030507FF"},
      {{7, 5, 8, 3, 0}, "8020 8018 8010 8004 0000 0705030000 0503000700 0000000000", "07050300FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roster);
    rec.clear();
    loads.clear();
    sounds.clear();
    at_load.clear();
    clear_objects();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    stage(c.party);
    run_cutscene(0x1C, kZovoSick);

    EXPECT_EQ(at_load, std::vector<std::string>{c.at_load});
    EXPECT_EQ(loads, (std::vector<MapLoad>{{0x01340133, {0, 0, 0x34, 0x38}, false, c.roster}}));
    EXPECT_EQ(ck::party_hex(), c.roster);
    EXPECT_EQ(rd8(CharStats + kZovo * CharStats_Size + CharStat_Status), 0);
    const u16 spots[4][2] = {{0x01A0, 0x01C0}, {0x01B0, 0x01C0}, {0x01B0, 0x01D0}, {0x01A0, 0x01E0}};
    for (u32 k = 0; k < 4; k++) {
      char want[64];
      std::snprintf(want, sizeof want, "%04X f00 t0000 %04X,%04X >%04X,%04X",
                    member_type(rd8(Party_Members + k)), spots[k][0], spots[k][1], spots[k][0], spots[k][1]);
      EXPECT_EQ(object_text(slot(k)), want) << k;
    }
    EXPECT_TRUE(flag_set(EventFlags, 0x94));
    EXPECT_EQ(rd8(Field_MusicID), 0xA9);
    EXPECT_EQ(sounds, (std::vector<u8>{0xE1, 0x9F, 0xDF, 0xA9}));
    EXPECT_FALSE(answered_reload());
  }
}

// The spin: eight turns of Zovo's object, ten frames each, ending left;
// then his sprite hidden and the prop on his place and target.
TEST_F(ZovoSick, ZovoSpinsAndAPropLiesInHisPlace) {
  stage({0, 3, 5, 7, 8});
  run_cutscene(0x1C, kZovoSick);
  std::vector<std::string> turns = rec.regs_of("Event_UpdateObjFacing");
  ASSERT_GE(turns.size(), 9u);
  EXPECT_EQ(turns[0], "a4=FFC380 d0=0004");  // the person faces the leader (facing 0)
  const char* spin[] = {"00", "08", "04", "0C", "00", "08", "04", "0C"};
  for (u32 i = 0; i < 8; i++) EXPECT_EQ(turns[1 + i], std::string("a4=FFC100 d0=00") + spin[i]);
  std::vector<std::string> waits = rec.regs_of("DoMapUpdateLoop");
  ASSERT_GE(waits.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(waits.begin(), waits.begin() + 8), std::vector<std::string>(8, "d0=0009"));
  EXPECT_EQ(rec.regs_of("LoadVRAMAddressFromTileNumber"), std::vector<std::string>{"d0=037F"});
  EXPECT_EQ(rec.regs_of("NemDecomp"), std::vector<std::string>{"a0=1D78CA"});
  EXPECT_EQ(at_dialogue_62, std::vector<std::string>{"0374 f00 t037F 0140,0120 >0144,0120"});
  // Each of the others turns towards Zovo's object.
  EXPECT_EQ(rec.regs_of("F_077710"),
            (std::vector<std::string>{"a3=FFC100 a4=FFC000", "a3=FFC100 a4=FFC040", "a3=FFC100 a4=FFC080",
                                      "a3=FFC100 a4=FFC0C0"}));
}

// Without Zovo in the party nothing is tested: his spin, his hiding and
// the prop's place fall to the object chosen before, the person spoken
// to, and the others turn to that person; his leaving changes no roster.
TEST_F(ZovoSick, WithoutZovoHisStepsFallToThePersonSpokenTo) {
  stage({0, 3, 5, 7});
  run_cutscene(0x1C, kZovoSick);
  std::vector<std::string> turns = rec.regs_of("Event_UpdateObjFacing");
  ASSERT_GE(turns.size(), 9u);
  const char* spin[] = {"00", "08", "04", "0C", "00", "08", "04", "0C"};
  for (u32 i = 0; i < 8; i++) EXPECT_EQ(turns[1 + i], std::string("a4=FFC380 d0=00") + spin[i]);
  EXPECT_EQ(at_dialogue_62, std::vector<std::string>{"0374 f00 t037F 0150,0100 >0150,0100"});
  EXPECT_EQ(rec.regs_of("F_077710"),
            (std::vector<std::string>{"a3=FFC380 a4=FFC000", "a3=FFC380 a4=FFC040", "a3=FFC380 a4=FFC080",
                                      "a3=FFC380 a4=FFC0C0"}));
  EXPECT_EQ(ck::party_hex(), "00030507FF");
}

// The clinic's person stands at (0x180, 0x1E0) facing up with its motion
// cleared; its copy in slot 20 keeps the rest of its bytes and walks.
TEST_F(ZovoSick, TheClinicsPersonAndItsWalkingCopy) {
  stage({0, 3, 5, 7, 8});
  wr16(Text_Resume_Ptr, 0x2100);
  // The map load leaves a person in slot 14 with motion of its own.
  rec.on(st::at::RefreshMap, "RefreshMap", "", [this] {
    refresh_map();
    object(14, 0x8188, 0x0300, 0x0300);
    wr16(slot(14) + FieldObj_VramTile, 0x0456);
    wr8(slot(14) + FieldObj_Dialogue, 0x12);
    for (u32 i = 0x20; i < 0x40; i++) wr8(slot(14) + i, 0x5A);
  });
  run_cutscene(0x1C, kZovoSick);
  const u32 p = slot(14), c = slot(20);
  EXPECT_EQ(object_text(p), "8188 f04 t0456 0180,01E0 >0180,01E0");
  for (u32 off : {0x20u, 0x24u, 0x28u, 0x32u, 0x36u}) EXPECT_EQ(rd16(p + off), 0) << off;
  EXPECT_EQ(rd16(p + 0x3C), 0);
  EXPECT_EQ(rd16(p + 0x3E), 0x5A5A);
  EXPECT_EQ(object_text(c), "8194 f08 t0456 0190,0240 >01C0,0210");
  EXPECT_EQ(rd8(c + FieldObj_Dialogue), 0x12);
  EXPECT_EQ(rd32(c + FieldObj_VelX) | rd32(c + FieldObj_VelY) | rd32(c + FieldObj_StepX), 0u);
  EXPECT_EQ(rec.regs_of("Event_MoveCamera"),
            (std::vector<std::string>{"d0=01A0 d1=0240 d2=0004", "d0=01A0 d1=01C0 d2=0004"}));
  EXPECT_EQ(rec.regs_of("Event_RunDialogue"),
            (std::vector<std::string>{"a0=FF2100", "a0=FF2100"}));
}

// F_077710 alone: the facing it gives (or keeps) towards targets around
// the object at (0x100, 0x100), and the stop it always makes.
class FaceTowards : public ck::CutsceneTest {};

TEST_F(FaceTowards, FacingTableWithTies) {
  rec.on(0x04501C, "FieldObj_UpdatePosition", "a4")
      .on(0x04502E, "FieldObj_CalcSpritePos", "a4")
      .on(0x044728, "FieldObj_Animate", "a4");
  struct Case {
    u16 x, y;  // the target's place
    u16 facing;
  };
  const Case cases[] = {
      {0x0100, 0x0100, 0x10},  // its own spot: kept
      {0x0110, 0x0110, 0x10},  // equal distances: kept
      {0x00F0, 0x0110, 0x10},
      {0x0100, 0x00F0, 0x04},  // straight above
      {0x0100, 0x0120, 0x00},  // straight below
      {0x00F0, 0x0100, 0x0C},  // straight left
      {0x0120, 0x0100, 0x08},  // straight right
      {0x0110, 0x0130, 0x00},  // mostly below
      {0x00F0, 0x00D0, 0x04},  // mostly above
      {0x0130, 0x00F0, 0x08},  // mostly right
      {0x00D0, 0x0110, 0x0C},  // mostly left
      {0x8200, 0x0100, 0x0C},  // 16-bit: far right wraps to left
      {0x8100, 0x0110, 0x0C},  // X distance 0x8000 is the larger (unsigned)
      {0x0110, 0x8100, 0x04},  // Y distance 0x8000 is the larger; 0x8000 lower reads as above
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.x << "," << c.y);
    rec.clear();
    const u32 obj = slot(2), target = slot(9);
    object(2, 0x8010, 0x0100, 0x0100);
    wr16(obj + FieldObj_AnimOffset, 0x10);  // no facing of its own
    wr32(obj + FieldObj_VelX, 0x00018000);
    wr32(obj + FieldObj_VelY, 0xFFFF0000);
    wr8(obj + FieldObj_Frame, 3);
    wr8(obj + FieldObj_FrameTimer, 7);
    wr8(obj + FieldObj_Flags, 0x08);
    object(9, 0x8190, c.x, c.y);
    A4 = obj;
    A3 = target;
    D3 = 0x1234;
    run(F_077710);
    EXPECT_EQ(rd16(obj + FieldObj_AnimOffset), c.facing);
    EXPECT_EQ(rd32(obj + FieldObj_VelX) | rd32(obj + FieldObj_VelY), 0u);
    EXPECT_EQ(rd8(obj + FieldObj_Frame), 0);
    EXPECT_EQ(rd8(obj + FieldObj_FrameTimer), 1);
    EXPECT_EQ(rd8(obj + FieldObj_Flags), 0x48);
    EXPECT_EQ(D3, 0u);
    EXPECT_EQ(A4, obj);
    EXPECT_EQ(A3, target);
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"FieldObj_UpdatePosition", "FieldObj_CalcSpritePos",
                                                     "FieldObj_Animate"}));
  }
}

}  // namespace
