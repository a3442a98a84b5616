// The staged meeting through the event dispatcher: the actor copy of
// Vido's party object and its return into it, the turns and walks, the
// animated object's loop, the nudges, the dialogue parts and the flag,
// with Vido behind another member and leading.
#include <gtest/gtest.h>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

class Meeting : public st::StoryTest {
 protected:
  int effect_runs = 0;
  int effect_frames = 5;
  std::vector<u16> pads;  // the pad word at each run of the effect
  u32 vido_slot = 0;
  std::vector<u8> vido_flags;  // his party object's flag byte at each run of the effect

  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    wr16(Text_Resume_Ptr, 0x2468);
    rec.on(st::at::RunSingleObject, "RunSingleObject", "a4", [this] {
      pads.push_back(rd16(Joypad_Held));
      vido_flags.push_back(rd8(slot(vido_slot) + FieldObj_Flags));
      if (++effect_runs == effect_frames) wr16(A4 + FieldObj_Type, 0);
      A4 = 0x00BAD000;  // the loop keeps its own
    });
  }
};

TEST_F(Meeting, TheActorPlaysVidoAndGoesBackIntoHisObject) {
  struct Case {
    const char* name;
    std::initializer_list<u8> party;
    u32 vido;          // his slot
    u16 back_x, back_y;  // where the copy walks back to
  };
  const Case cases[] = {
      {"third", {1, 0, 2}, 2, 0x0150, 0x0180 + 0x10},
      {"leading", {2, 1}, 0, 0x0190, 0x0210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    sounds.clear();
    pads.clear();
    vido_flags.clear();
    vido_slot = c.vido;
    effect_runs = 0;
    for (u32 i = 0; i < 0x40 * 24; i++) wr8(Field_ObjectTable + i, 0);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    party(c.party);
    for (u32 n = 0; n < 3; n++) object(n, (u16)(0x8004 + 4 * n), (u16)(0x0100 + 0x50 * n), (u16)(0x0100 + 0x80 * n));
    for (u32 i = 0x02; i < 0x40; i++)
      if (i != 0x30 && i != 0x31 && i != 0x34 && i != 0x35) wr8(slot(c.vido) + i, (u8)(0x80 + i));
    wr8(slot(c.vido) + FieldObj_Flags, 0x81);
    object(12, 0x8190, 0x01A0, 0x01E0);
    wr16(Joypad_Held, 0x4040);

    const int frames = run_event(0x17, 0x06BC6A);
    EXPECT_EQ(frames, effect_frames + 30 + 8 + 4 + 90 + 4 + 2 + 20 + 1);

    // The order that shows the scene: the copy walks up, the leader
    // follows, the parts come between the turns.
    EXPECT_EQ(rec.regs_of("Event_MoveObject"),
              (std::vector<std::string>{"a4=FFC480 d0=0190 d1=01F0", [&] {
                                          char b[40];
                                          std::snprintf(b, sizeof b, "a4=FFC480 d0=%04X d1=%04X", c.back_x,
                                                        c.back_y);
                                          return std::string(b);
                                        }()}));
    EXPECT_EQ(rec.regs_of("Event_MoveCharacter"), std::vector<std::string>{"a4=FFC000 d0=0190 d1=0210"});
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"),
              (std::vector<std::string>{"a4=FFC480 d0=0008", "a4=FFC300 d0=000C", "a4=FFC300 d0=000C",
                                        "a4=FFC300 d0=0000", "a4=FFC480 d0=0000", "a4=FFC480 d0=0008",
                                        "a4=FFC300 d0=000C"}));
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=0E"});
    EXPECT_EQ(rec.regs_of("Event_RunDialogue"), std::vector<std::string>(6, "a0=FF2468"));
    EXPECT_EQ(rec.names_of({"Event_UpdateObjFacing", "Event_RunDialogue", "Event_MoveCharacter"}),
              (std::vector<std::string>{"Event_UpdateObjFacing", "Event_UpdateObjFacing", "Event_MoveCharacter",
                                        "Event_UpdateObjFacing", "Event_RunDialogue", "Event_UpdateObjFacing",
                                        "Event_UpdateObjFacing", "Event_RunDialogue", "Event_RunDialogue",
                                        "Event_UpdateObjFacing", "Event_RunDialogue", "Event_UpdateObjFacing",
                                        "Event_RunDialogue", "Event_RunDialogue"}));
    EXPECT_EQ(rec.regs_of("MoveByVelocity"),
              (std::vector<std::string>{"a4=FFC300 d0=FFFF8000 d1=00000000 d2=0007",
                                        "a4=FFC480 d0=00008000 d1=00000000 d2=0003",
                                        "a4=FFC300 d0=00010000 d1=00000000 d2=0003",
                                        "a4=FFC480 d0=FFFF0000 d1=00000000 d2=0001"}));
    EXPECT_EQ(rec.regs_of("DoMapUpdateLoop"), (std::vector<std::string>{"d0=001D", "d0=0059", "d0=0013"}));
    EXPECT_EQ(sounds, (std::vector<u8>{0xCC, 0xBD}));
    EXPECT_EQ(rec.regs_of("LoadVRAMAddressFromTileNumber"), std::vector<std::string>{"d0=0580"});
    EXPECT_EQ(rec.regs_of("NemDecomp"), std::vector<std::string>{"a0=1D48FA"});

    // The animated object runs while it keeps its type, the pad cleared.
    EXPECT_EQ(rec.regs_of("RunSingleObject"), std::vector<std::string>(effect_frames, "a4=FFC4C0"));
    EXPECT_EQ(pads, std::vector<u16>(effect_frames, 0));
    EXPECT_EQ(vido_flags, std::vector<u8>(effect_frames, 0x83)) << "his object marked while the copy acts";

    // Vido's object holds the copy's whole state again, his flag byte as
    // before the scene, at the place the copy walked back to.
    const u32 v = slot(c.vido);
    EXPECT_EQ(rd16(v + FieldObj_Type), 0x800C);
    EXPECT_EQ(rd8(v + FieldObj_Flags), 0x81);
    EXPECT_EQ(rd16(v + FieldObj_PosX), c.back_x);
    EXPECT_EQ(rd16(v + FieldObj_PosY), c.back_y);
    EXPECT_EQ(rd8(v + 0x3F), 0x80 + 0x3F);
    EXPECT_EQ(rd16(slot(18) + FieldObj_Type), 0);
    EXPECT_EQ(rd16(slot(0) + FieldObj_PosY), c.vido == 0 ? c.back_y : 0x0210) << "the leader at the meeting place";
    EXPECT_EQ(rd16(slot(12) + FieldObj_PosX), 0x01A0 - 4 + 4) << "the jumps leave the person where it was";
    EXPECT_TRUE(flag_set(EventFlags, 0x12));
  }
}

}  // namespace
