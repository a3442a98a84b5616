// The dusk torch scenes: the theft's actors as it leaves them, its texts,
// songs and camera; the torch's use on foot and from a vehicle (the
// members' objects where the vehicle stood), the two white flashes that
// end on the colours they started from, the nine figures and the chunk
// drawn as another until the chunks are loaded again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kDialogueTreesToRAM = 0x053F00, kPanelCreate = 0x06AF9C, kPanelDestroy = 0x06B168;

class DuskTorch : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    rec.on(kDialogueTreesToRAM, "DialogueTreesToRAM", "d0");
    // The camera takes a frame to get anywhere.
    rec.on(st::at::Event_MoveCamera, "Event_MoveCamera", "d0.w d1.w d2.w", [this] {
      take_sound();
      rec.wait_frame();
    });
    wr16(Text_Resume_Ptr, 0x3456);
    object(0, 0x8008, 0x0300, 0x0180);
    wr16(slot(0) + FieldObj_AnimOffset, 0x08);
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const kit::Call& k : rec.calls())
      if (k.name.find("Dialogue") != std::string::npos && k.name != "DialogueTreesToRAM")
        out.push_back(k.name + "(" + k.regs + ")");
    return out;
  }
};

struct Slot {
  u32 n;
  u16 type, x, y, target_x;
  u32 vel;
  u8 flags;
};

TEST_F(DuskTorch, TheftLeavesItsActorsAndTellsItsTextInParts) {
  party({0, 1, 2});
  object(12, 0x8288, 0x0200, 0x0100);
  object(13, 0x8288, 0x0210, 0x0100);
  object(18, 0x0000, 0x0240, 0x00C0);
  wr32(slot(18) + FieldObj_TargetX, 0);
  for (u32 n = 19; n < 30; n++) wr32(slot(n) + FieldObj_VelX, 0x0000ABCD), wr16(slot(n) + FieldObj_Type, 0);
  wr8(Field_MusicID, 0x8C);
  std::vector<u16> at_first_wait;  // slots 20-29's types as the thieves appear
  rec.on(st::at::DoMainUpdatesLoop, "DoMainUpdatesLoop", "d0.w", [&] {
    if (at_first_wait.empty())
      for (u32 n = 20; n < 30; n++) at_first_wait.push_back(rd16(slot(n) + FieldObj_Type));
    for (u32 i = 0; i <= (D0 & 0xFFFF); i++) take_sound(), rec.wait_frame();
  });
  rec.on(st::at::VInt_Prepare, "VInt_Prepare", "", take_sound, 1);

  const int frames = run_event(0x29, 0x06FE56);

  EXPECT_EQ(frames, 30 + 30 + 1 + 98 + 16 + 90 + 86 + 60 + 1 + 10 + 1 + 10 + 1);
  EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), (std::vector<std::string>{"d0=001F9580", "d0=001FA480"}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Event_GetAndRunDialogue(d0=32)", "Event_RunDialogue(a0=FF3456)",
                                               "Event_RunDialogue(a0=FF3456)", "Event_RunDialogue(a0=FF3456)"}));
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"),
            (std::vector<std::string>{"a4=FFC480 d0=000C", "a4=FFC480 d0=0004", "a4=FFC000 d0=0004",
                                      "a4=FFC040 d0=0004", "a4=FFC080 d0=0004", "a4=FFC0C0 d0=0004",
                                      "a4=FFC100 d0=0004"}));
  EXPECT_EQ(rec.regs_of("Event_MoveCamera"),
            (std::vector<std::string>{"d0=0270 d1=00F0 d2=0001", "d0=0300 d1=0180 d2=0001"}));
  EXPECT_EQ(rec.regs_of("LoadVRAMAddressFromTileNumber"), std::vector<std::string>{"d0=036E"});
  EXPECT_EQ(rec.regs_of("NemDecomp"), std::vector<std::string>{"a0=1B1D06"});
  EXPECT_EQ(sounds, (std::vector<u8>{0xA8, 0xDE, 0xDE, 0xDE, 0xFB, 0x9F, 0xFB, 0x93}));
  EXPECT_EQ(rd8(Field_MusicID), 0x8C) << "the map's song comes back with the next load";
  EXPECT_TRUE(flag_set(EventFlags, 0x98));

  EXPECT_EQ(at_first_wait, (std::vector<u16>{0x0280, 0x0280, 0x0280, 0x028C, 0x028C, 0x028C, 0, 0, 0, 0}));
  EXPECT_EQ(type_of(12), 0);
  EXPECT_EQ(type_of(13), 0);
  EXPECT_EQ(x_of(12), 0x0200) << "only the type word cleared";
  EXPECT_EQ(type_of(18), 0x8038);
  EXPECT_EQ(rd16(slot(18) + FieldObj_TargetX), 0x0240);
  EXPECT_EQ(rd16(slot(18) + FieldObj_TargetY), 0x00C0);
  const Slot want[] = {
      {20, 0x0288, 0x0250, 0x00F0, 0x0290, 0x0000ABCD, 0x02},
      {21, 0x0288, 0x0270, 0x00E0, 0x0000, 0x0000ABCD, 0x02},
      {22, 0x0288, 0x0290, 0x00F0, 0x0250, 0x0000ABCD, 0x02},
      {23, 0x0290, 0x0250, 0x00F0, 0x0000, 0x0000ABCD, 0},
      {24, 0x0290, 0x0270, 0x00E0, 0x0000, 0x0000ABCD, 0},
      {25, 0x0290, 0x0290, 0x00F0, 0x0000, 0x0000ABCD, 0},
      {26, 0x0294, 0x0250, 0x00F0, 0x0290, 0x00018000, 0},
      {27, 0x0294, 0x0250, 0x00F0, 0x0290, 0x0001ABCD, 0},
      {28, 0x0294, 0x0290, 0x00F0, 0x024F, 0xFFFE8000, 0},
      {29, 0x0294, 0x0290, 0x00F0, 0x0250, 0xFFFFABCD, 0},
  };
  for (const Slot& s : want) {
    SCOPED_TRACE(s.n);
    EXPECT_EQ(type_of(s.n), s.type);
    EXPECT_EQ(x_of(s.n), s.x);
    EXPECT_EQ(y_of(s.n), s.y);
    EXPECT_EQ(rd16(slot(s.n) + FieldObj_TargetX), s.target_x);
    EXPECT_EQ(rd32(slot(s.n) + FieldObj_VelX), s.vel);
    EXPECT_EQ(rd8(slot(s.n) + FieldObj_Flags), s.flags);
    EXPECT_EQ(rd16(slot(s.n) + FieldObj_VramTile), 0x036E);
  }
}

class TorchUsed : public DuskTorch {
 protected:
  void SetUp() override {
    DuskTorch::SetUp();
    for (u32 id = 0; id < 11; id++) cart.b(Vehicle_MemberTypeTbl + id, {(u8)(0x04 + 4 * id)});
    for (u32 i = 0; i < 16; i++) cart.w(PressStart_Line2Colours + 2 * i, (u16)(0x0400 + 2 * i));
    rec.on(kPanelCreate, "Panel_Create", "d0.w").on(kPanelDestroy, "Panel_Destroy");
    // The frame wait counts the frames as the vertical interrupt does:
    // the flash's tone steps act on every fourth.
    count_frames();
    // Even levels, as the console has them.
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, (u16)(0x0240 | ((i * 2) & 0xE)));
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    for (u32 i = 0; i < 16; i++) {
      wr16(Map_ChunkDefs + 32 * 0x08 + 2 * i, (u16)(0x0800 + i));
      wr16(Map_ChunkDefs + 32 * 0x4B + 2 * i, (u16)(0x4B00 + i));
    }
  }
};

TEST_F(TorchUsed, OnFootOrFromAVehicle) {
  struct Case {
    const char* name;
    u16 vehicle;
    std::vector<u8> members;
    std::vector<u8> sounds;
    int frames;
  };
  const Case cases[] = {
      {"on foot", 0, {0, 1, 2}, {0xDC, 0xDC, 0xB9}, 1 + 120 + 2 * 42 + 1 + 1 + 80 + 1},
      {"from a vehicle, three members", 2, {3, 0, 5}, {0xFD, 0x99, 0xDC, 0xDC, 0xB9},
       2 + 1 + 1 + 120 + 2 * 42 + 1 + 1 + 80 + 1},
      {"from a vehicle, five members", 1, {1, 2, 3, 4, 5}, {0xFD, 0x99, 0xDC, 0xDC, 0xB9},
       2 + 1 + 1 + 120 + 2 * 42 + 1 + 1 + 80 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    sounds.clear();
    wr16(Vehicle_Mode, c.vehicle);
    wr8(Field_MusicID, 0x8D);
    for (u32 n = 0; n < 5; n++) wr8(Party_Members + n, n < c.members.size() ? c.members[n] : 0xFF);
    object(0, 0x80B4, 0x0B90, 0x00D0);  // the vehicle (or the leader)
    wr16(slot(0) + FieldObj_AnimOffset, 0x0C);
    for (u32 n = 1; n < 5; n++) object(n, 0x8010, 0x0010 * n, 0x0020 * n);
    const kit::RamSnapshot start;
    std::vector<u16> before(64);
    for (u32 i = 0; i < 64; i++) before[i] = rd16(Palette_Buf + 2 * i);
    if (c.vehicle)
      for (u32 i = 0; i < 16; i++) before[32 + i] = (u16)(0x0400 + 2 * i);
    int flashes_seen = 0;
    rec.on(st::at::DoMapUpdateLoop, "DoMapUpdateLoop", "d0.w", [&] {
      if ((D0 & 0xFFFF) == 1) {  // a flash at its whitest
        flashes_seen++;
        for (u32 i = 0; i < 64; i++) {
          EXPECT_EQ(rd16(Palette_Buf + 2 * i), i < 32 ? 0x0EEE : before[i]) << i;
          EXPECT_EQ(rd16(Palette_Target + 2 * i), before[i]) << i;
        }
      }
      for (u32 i = 0; i <= (D0 & 0xFFFF); i++) take_sound(), rec.wait_frame();
    });
    rec.on(kPanelDestroy, "Panel_Destroy", "", [&] {
      for (u32 i = 0; i < 64; i++) EXPECT_EQ(rd16(Palette_Buf + 2 * i), before[i]) << "back at " << i;
    });
    rec.on(st::at::RefreshPlaneBG, "RefreshPlaneBG", "", [] {
      for (u32 i = 0; i < 32; i++) EXPECT_EQ(rd8(Map_ChunkDefs + 32 * 0x4B + i), rd8(Map_ChunkDefs + 32 * 0x08 + i));
    });
    rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b", [] {
      for (u32 i = 0; i < 16; i++) wr16(Map_ChunkDefs + 32 * 0x4B + 2 * i, (u16)(0x4B00 + i));  // reloaded
    });

    const int frames = run_event(0x2A, 0x07018A);

    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(flashes_seen, 2);
    EXPECT_EQ(rec.regs_of("Panel_Create"), std::vector<std::string>{"d0=010D"});
    EXPECT_EQ(rec.names_of({"Panel_Create", "Panel_Destroy"}),
              (std::vector<std::string>{"Panel_Create", "Panel_Destroy"}));
    EXPECT_EQ(rd16(Vehicle_Mode), 0);
    EXPECT_EQ(rd8(Field_MusicID), c.vehicle ? 0x99 : 0x8D);
    for (u32 n = 0; n < 5; n++) {
      SCOPED_TRACE(n);
      if (c.vehicle && n < c.members.size()) {
        EXPECT_EQ(type_of(n), 0x04 + 4 * c.members[n]);
        EXPECT_EQ(x_of(n), 0x0B90);
        EXPECT_EQ(y_of(n), 0x00D0);
        EXPECT_EQ(rd16(slot(n) + FieldObj_TargetX), 0x0B90);
        EXPECT_EQ(rd16(slot(n) + FieldObj_TargetY), 0x00D0);
        EXPECT_EQ(rd16(slot(n) + FieldObj_AnimOffset), 0x0C);
      } else {
        for (u32 b = 0; b < 0x40; b++) EXPECT_EQ(rd8(slot(n) + b), start.bytes[(slot(n) & 0xFFFF) + b]);
      }
    }
    EXPECT_EQ(rec.count("Field_UpdateObjects"), c.vehicle ? 2 : 1);
    struct Fig {
      u32 n;
      u16 x, y;
      u8 timer;
      u16 facing;
    };
    const Fig figs[] = {{12, 0x0BA0, 0x00C0, 0x07, 0}, {13, 0x0B80, 0x00A0, 0x0B, 4},
                        {14, 0x0BA0, 0x00A0, 0x0B, 4}, {15, 0x0BC0, 0x00A0, 0x0B, 4},
                        {16, 0x0B60, 0x0080, 0x0F, 8}, {17, 0x0B80, 0x0080, 0x0F, 8},
                        {18, 0x0BA0, 0x0080, 0x0F, 8}, {19, 0x0BC0, 0x0080, 0x0F, 8},
                        {20, 0x0BE0, 0x0080, 0x0F, 8}};
    for (const Fig& f : figs) {
      EXPECT_EQ(type_of(f.n), 0x0338) << f.n;
      EXPECT_EQ(rd16(slot(f.n) + FieldObj_VramTile), 0x03AF) << f.n;
      EXPECT_EQ(x_of(f.n), f.x) << f.n;
      EXPECT_EQ(y_of(f.n), f.y) << f.n;
      EXPECT_EQ(rd8(slot(f.n) + FieldObj_FrameTimer), f.timer) << f.n;
      EXPECT_EQ(rd16(slot(f.n) + FieldObj_AnimOffset), f.facing) << f.n;
    }
    EXPECT_EQ(rec.regs_of("NemDecomp"), std::vector<std::string>{"a0=1D712C"});
    EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), std::vector<std::string>{"d0=001F9580"});
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=2A"});
    for (u32 i = 0; i < 32; i++)
      EXPECT_EQ(rd8(Map_ChunkDefs + 32 * 0x4B + i), rd8(Map_ChunkDefs + 32 * 0x08 + i)) << "copied again";
    EXPECT_TRUE(flag_set(EventFlags, 0x9C));
  }
}

}  // namespace
