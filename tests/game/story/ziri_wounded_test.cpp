// Ziri's wound: on both paths (the scene on map 0x39 shown or already seen)
// Vido and Ziri leave the roster, the macros and the party objects, Zedo
// joins fourth, and the members named on map 0x3F are the objects of the
// new roster; a member placed but absent moves the object found before;
// the walks hold the members behind until the last one; the
// prop loop lasts as long as the prop's own timer; the narration ends on
// A, B or C only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/picture_scene_kit.h"

namespace {

using ck::macro_chars;
using ck::MapLoad;
using st::slot;

constexpr u32 kMacroSize = 20, kEntrySize = 4;
constexpr u32 kZiriStatus = 0xFFF596, kVidoStatus = 0xFFF616;

class ZiriWounded : public pk::PictureSceneTest {
 protected:
  std::vector<std::string> added;   // "id @roster" at each Event_AddMacro
  std::vector<std::string> walks;   // "x,y hold" at each Event_MoveCharacter
  u8 ziri_status_at_talk = 0;       // at dialogue 0x2C

  void SetUp() override {
    pk::PictureSceneTest::SetUp();
    rec.on(st::at::Event_AddMacro, "Event_AddMacro", "d0.b", [this] {
      added.push_back(std::to_string(D0 & 0xFF) + " @" + ck::party_hex());
    });
    rec.on(st::at::Event_MoveCharacter, "Event_MoveCharacter", "a4 d0.w d1.w", [this] {
      char b[32];
      std::snprintf(b, sizeof b, "%X,%X %d", D0 & 0xFFFF, D1 & 0xFFFF,
                    rd8(Field_PartyWalkFlags) & 1);
      walks.push_back(b);
      wr16(A4 + FieldObj_PosX, (u16)D0);
      wr16(A4 + FieldObj_PosY, (u16)D1);
      wr16(A4 + FieldObj_TargetX, (u16)D0);
      wr16(A4 + FieldObj_TargetY, (u16)D1);
      D0 = 0;
    });
    rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b", [this] {
      if ((D0 & 0xFF) == 0x2C) ziri_status_at_talk = rd8(kZiriStatus);
      take_sound();
    }, 1);
    stage();
  }
  // The party before the cutscene, with its statuses and macros.
  void stage() {
    rec.clear();
    loads.clear();
    added.clear();
    walks.clear();
    clear_objects();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    party_objects({0, 1, 2, 4, 5});
    wr8(kZiriStatus, 0x02);
    wr8(kVidoStatus, 0x01);
    // Two macros in use with every member's entry, one not in use.
    for (u32 m = 0; m < 2; m++)
      for (u32 e = 0; e < 5; e++) {
        const u8 ids[] = {0, 1, 2, 4, 5};
        wr8(Macro_Table + m * kMacroSize + e * kEntrySize, ids[(e + m) % 5]);
        wr8(Macro_Table + m * kMacroSize + e * kEntrySize + 1, 1);
      }
  }
  std::string object_at(u32 n) const {
    char b[48];
    std::snprintf(b, sizeof b, "%X,%X f%X", x_of(n), y_of(n), rd16(slot(n) + FieldObj_AnimOffset));
    return b;
  }
};

struct PathCase {
  const char* name;
  bool seen;  // flag 0x12 set before
  std::vector<u32> maps;
  std::vector<std::string> walks;
};

TEST_F(ZiriWounded, VidoAndZiriLeaveAndZedoJoinsOnBothPaths) {
  const PathCase cases[] = {
      {"first time", false, {0x00390000, 0x003F003E},
       {"260,320 0", "270,2B0 1", "210,210 1", "210,220 0"}},
      {"seen", true, {0x003F003E}, {"210,210 1", "210,220 0"}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    stage();
    if (c.seen) set_flag(0x12);
    run(F_074B72, 20000);
    EXPECT_EQ(ck::party_hex(), "00040506FF");
    EXPECT_EQ(added, std::vector<std::string>{"6 @00040506FF"});
    EXPECT_EQ(macro_chars(0), "0004050000");
    EXPECT_EQ(macro_chars(1), "0405000000");
    EXPECT_EQ(rd8(kZiriStatus), 0);
    EXPECT_EQ(rd8(kVidoStatus), 0);
    std::vector<u32> maps;
    for (const MapLoad& l : loads) maps.push_back(l.map_long);
    EXPECT_EQ(maps, c.maps);
    EXPECT_EQ(walks, c.walks);
    // The named members are the new roster's objects: Duro, Ziva, Zedo.
    EXPECT_EQ(object_at(0), "210,220 f4");
    EXPECT_EQ(object_at(1), "1D0,200 f4");
    EXPECT_EQ(object_at(2), "1F0,1E0 fC");
    EXPECT_EQ(object_at(3), "1E0,1F0 f4");
    EXPECT_TRUE(flag_set(EventFlags, 0x12));
    EXPECT_TRUE(flag_set(EventFlags, 0x47));
    EXPECT_EQ(rec.regs_of("DialogueTreesToRAM").back(), "d0=001E2680");
    if (!c.seen) {
      EXPECT_EQ(ziri_status_at_talk, 0x02 | 0x04) << "Ziri is down when Vido reaches her";
    }
  }
}

// The cutscene tests nothing: a member it places but who is not in the
// party leaves A4 on the object placed before, so with Duro absent Dada
// takes Duro's spot and the camera goes there. Zedo's place is written with
// no end byte after the gap the leavers left.
TEST_F(ZiriWounded, AbsentMemberPlacesThePreviousObject) {
  stage();
  clear_objects();
  party_objects({0, 1, 2, 5});
  set_flag(0x12);
  run(F_074B72, 20000);
  EXPECT_EQ(ck::party_hex(), "0005FF06FF");
  EXPECT_EQ(rec.regs_of("Event_MoveCamera").front(), "d0=01D0 d1=0200 d2=0002");
}

// The prop loop ends when the prop frees its slot: one more timer step is
// one more frame, with no limit of the cutscene's own.
TEST_F(ZiriWounded, PropLoopLastsThePropsTimer) {
  int frames[2];
  const u16 timers[2] = {1, 40};
  for (int i = 0; i < 2; i++) {
    stage();
    prop_timer = timers[i];
    frames[i] = run(F_074B72, 20000);
    EXPECT_EQ(type_of(19), 0);
  }
  EXPECT_EQ(frames[1] - frames[0], timers[1] - timers[0]);
}

// The narration stays until A, B or C is newly pressed; Start does not end
// it. The button is pressed at the first three sends, A after them.
TEST_F(ZiriWounded, NarrationEndsOnABOrCOnly) {
  const std::pair<u8, int> cases[] = {{0x40, 1}, {0x10, 1}, {0x20, 1}, {0x80, 4}};
  for (auto [button, sends] : cases) {
    SCOPED_TRACE(int(button));
    stage();
    int sent = 0, sent_at_close = -1;
    rec.frame_wait(st::at::DMAPlane_A_VInt, "DMAPlane_A_VInt", [&, b = button] {
      take_sound();
      sent++;
      wr8(Joypad_Pressed, sent <= 3 ? b : 0x40);
    });
    rec.on(st::at::Window_Destroy, "Window_Destroy", "", [&] {
      if (sent_at_close < 0) sent_at_close = sent;
    });
    wr8(Joypad_Pressed, 0);
    set_flag(0x12);
    run(F_074B72, 20000);
    EXPECT_EQ(sent_at_close, sends);
  }
}

}  // namespace
