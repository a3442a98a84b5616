// The sabotaged cockpit: the fixed mask whatever the story's flags say,
// B's way out keeping the previous map, and A or C's cut-short take-off:
// the take-off scene of the map the ship stands on (where the search ends
// for a map not in the table), 112 climb frames whatever is pressed, each
// requesting the engine sound, the ship drifting by the frame count, then
// the saboteur's panels, the conversation and battle 8 requested.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/cockpit_kit.h"

namespace {

using sk::slot;

constexpr u8 kFixedMask = 0xF0;  // destinations 0, 1, 2 and 3
constexpr u32 kShipArt = 0x0641A2, kShipTakeoff = 0x064230, kPanelDestroyAll = 0x05AE74;

// One climb frame as the camera's first step finds it.
struct Climb {
  u32 camera_fg, camera_bg;
  u32 vel_x[12], vel_y[12];
  u8 sound;
};
std::vector<Climb> climbs;

class Sabotage : public sk::CockpitTest {
 protected:
  void SetUp() override {
    sk::CockpitTest::SetUp();
    climbs.clear();
    cart.b(Sabotage_DestMaskRecord, {0x00, kFixedMask});
    set_flag(0x24);  // the ordinary cockpit would offer all six
    wr16(Text_Resume_Ptr, 0x2100);
    rec.on(kShipArt, "ShipArt")
        // The ship's set-up; slot 24 after its twelve slots holds another object.
        .on(kShipTakeoff, "ShipTakeoff", "",
            [] {
              for (u32 i = 0; i < FieldObj_Size; i++) wr8(slot(24) + i, 0x66);
            })
        .on(sk::at::UpdateCameraYPosFG, "UpdateCameraYPosFG", "",
            [] {
              Climb c{rd32(Field_CameraDeltaFGY), rd32(Field_CameraDeltaBGY), {}, {}, rd8(Sound_Queue)};
              for (u32 i = 0; i < 12; i++) {
                c.vel_x[i] = rd32(slot(12 + i) + FieldObj_VelX);
                c.vel_y[i] = rd32(slot(12 + i) + FieldObj_VelY);
              }
              climbs.push_back(c);
            })
        .on(sk::at::UpdateCameraYPosBG, "UpdateCameraYPosBG")
        .on(sk::at::RefreshMapLayout, "RefreshMapLayout")
        .on(sk::at::RefreshTilesAsYouMoveFG, "RefreshTilesAsYouMoveFG")
        .on(sk::at::RefreshTilesAsYouMoveBG, "RefreshTilesAsYouMoveBG")
        .on(sk::at::Panel_Create, "Panel_Create", "d0.w")
        .on(sk::at::Panel_Destroy, "Panel_Destroy")
        .on(kPanelDestroyAll, "Panel_DestroyAll");
  }
};

// B leaves to the port entry of the map the ship stands on, with the list
// from the fixed mask; the previous map stays. With nothing listed, A or C
// leaves the same way.
TEST_F(Sabotage, BLeavesToThePortKeepingThePreviousMap) {
  struct Case {
    u8 mask;
    u8 button;
    std::vector<u8> list;
  };
  const Case cases[] = {{kFixedMask, sk::kB, {0, 2, 3}}, {0x40, sk::kA, {}}, {0x40, sk::kC, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    rec.clear();
    loads.clear();
    mask_at_screen.clear();
    cart.b(Sabotage_DestMaskRecord + 1, {c.mask});
    run_menu(F_07607E, 0x0040, 1, {c.button});
    EXPECT_EQ(mask_at_screen, std::vector<u8>{c.mask});
    EXPECT_EQ(listed(), c.list);
    EXPECT_EQ(loads, (std::vector<sk::Load>{{0x0040, 0x0077, 0x52, 0x62, 0, false}}));
    EXPECT_EQ(rd16(Field_PrevMapNumber), 0x0077);
    EXPECT_EQ(rd8(Flight_Destination), 1);
    EXPECT_EQ(rd8(Window_Choice1), 0);
    EXPECT_EQ(rec.count("ShipArt"), 0);
    EXPECT_EQ(D0, 0u);
    EXPECT_TRUE(m68k.Z);
  }
}

// A or C: the destination under the cursor taken, the take-off scene of the
// map the ship stands on, the climb of 112 frames that C does not cut, then
// the saboteur's scene and battle 8.
TEST_F(Sabotage, ChoiceStartsAClimbOf112FramesEndingInBattleEight) {
  cart.words(Flight_TakeoffTbl + 48, {0x0099, 0x0177, 0x0ABC, 0x0DEF});  // past the sixth record
  struct Case {
    u16 map;
    u8 button;
    bool c_held;  // C pressed on every frame from the menu on
    sk::Load takeoff;
  };
  const Case cases[] = {
      {0x0040, sk::kA, false, {sk::takeoff_map(2), 0xFFFF, 0x12, 0x22, 0, false}},
      {0x0099, sk::kA, false, {0x0177, 0xFFFF, 0x0ABC, 0x0DEF, 0, false}},
      {0x0073, sk::kC, true, {sk::takeoff_map(5), 0xFFFF, 0x15, 0x25, 0, false}},  // last: it keeps the pad
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    rec.clear();
    loads.clear();
    climbs.clear();
    frame_sounds.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    wr8(Field_RequestFlags, 0);
    wr8(Map_LoadOptions, 0x08);
    wr8(Field_BattleRequest, 0xFF);
    if (c.c_held) pad = [](int) { return sk::kC; };
    // The ship at 1: the list is 0, 2, 3 and one step down is 2.
    run_menu(F_07607E, c.map, 1, {sk::kDown, c.button});

    EXPECT_EQ(rd8(Flight_Destination), c.c_held ? 0 : 2);
    // The message holds with the map's updates running, unlike the cockpit's.
    EXPECT_EQ(rec.regs_of("DoMapUpdateLoop"), std::vector<std::string>{"d0=003B"});
    EXPECT_EQ(loads, std::vector<sk::Load>{c.takeoff});
    ASSERT_EQ(climbs.size(), 112u);
    for (size_t k = 0; k < climbs.size(); k++) {
      const Climb& f = climbs[k];
      EXPECT_EQ(f.sound, 0xD1) << k;
      EXPECT_EQ(f.camera_fg, f.camera_bg) << k;
      for (u32 i = 0; i < 12; i++) {
        EXPECT_EQ(f.vel_x[i], k) << "the X velocity is the frame count, slot " << 12 + i;
        EXPECT_EQ(f.vel_y[i], f.vel_y[0]) << k;
      }
    }
    EXPECT_EQ(climbs.front().camera_fg, (u32)-0x4800) << "the first step already decreased";
    EXPECT_EQ(climbs.front().vel_y[0], (u32)-0x4000) << "the ship's first velocity before its decrease";
    EXPECT_EQ(climbs.back().camera_fg, (u32)-0x3C000);
    EXPECT_EQ(climbs.back().vel_y[0], (u32)-0x2DA00);
    EXPECT_EQ(sound_count(0xD1), 112);
    EXPECT_EQ(rec.count("RefreshMapLayout"), 0) << "the climb streams no layout";
    for (u32 i = 0; i < FieldObj_Size; i++) EXPECT_EQ(rd8(slot(24) + i), 0x66) << "slot 24 is no ship";

    EXPECT_EQ(rec.regs_of("Panel_Create"),
              (std::vector<std::string>{"d0=007A", "d0=007C", "d0=007D", "d0=007E"}));
    EXPECT_EQ(rec.count("Panel_Destroy"), 3);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue3"), std::vector<std::string>{"d0=02"});
    EXPECT_EQ(rec.regs_of("Event_RunDialogue2"), std::vector<std::string>{"a0=FF2100"});
    for (u32 f : {FieldObj_PosX, FieldObj_PosY, FieldObj_TargetX, FieldObj_TargetY})
      EXPECT_EQ(rd16(slot(0) + f), 0x0080);
    EXPECT_TRUE(flag_set(EventFlags, 0x71));
    EXPECT_EQ(rd8(Field_MusicID), 0xA9);
    EXPECT_EQ(rd8(Map_LoadOptions) & 0x88, 0x88);
    EXPECT_EQ(rd8(Field_BattleRequest), 8);
    EXPECT_EQ(rd8(Field_RequestFlags) & 0x08, 0x08);
    EXPECT_EQ(rd8(Field_TallSpriteWindow), 0);
    EXPECT_EQ(rd8(Window_Choice1), 0);
    EXPECT_EQ(D0, 1u);
    EXPECT_FALSE(m68k.Z);
  }
}

}  // namespace
