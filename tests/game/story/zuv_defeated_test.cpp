// Zuv defeated: the two chunk animations of the foreground layout; Zedo's
// object surviving the reload that keeps the objects and walking up in
// three stretches; the party hidden while the spaceport appears; Duro and
// Zedo out of the roster, the macros and their statuses; the map loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/picture_scene_kit.h"

namespace {

using ck::MapLoad;
using st::slot;

constexpr u32 kMacroSize = 20, kEntrySize = 4;
constexpr u32 kDuroStatus = 0xFFF716, kZedoStatus = 0xFFF816;

class ZuvDefeated : public pk::PictureSceneTest {
 protected:
  std::vector<std::string> layout_at_redraw;  // the three cells at each RefreshPlaneFG

  void SetUp() override {
    pk::PictureSceneTest::SetUp();
    wr8(Map_WidthFG, kLayoutStride - 1);  // layouts 32 chunks a row
    wr8(Map_WidthBG, kLayoutStride - 1);
    rec.on(st::at::RefreshPlaneFG, "RefreshPlaneFG", "",
           [this] { layout_at_redraw.push_back(cells()); });
  }
  static u32 cell(u32 col) { return layout_cell(false, col * 32, 0x0C * 32); }
  static std::string cells() {
    char b[16];
    std::snprintf(b, sizeof b, "%02X%02X%02X", rd8(cell(0x0E)), rd8(cell(0x0F)), rd8(cell(0x10)));
    return b;
  }
};

// Each record overwrites the same three cells and is shown for the
// routine's frame count; the last record stays.
TEST_F(ZuvDefeated, ChunkAnimationsWriteEachRecordOverTheSameCells) {
  struct Case {
    const char* name;
    m68k_func* routine;
    u32 table;
    int frames_per_record;
  };
  for (const Case& c : {Case{"first", F_075EE0, ZuvDefeated_ChunkAnim1, 8},
                        Case{"second", F_075F54, ZuvDefeated_ChunkAnim2, 6}}) {
    SCOPED_TRACE(c.name);
    rec.clear();
    layout_at_redraw.clear();
    for (u32 col = 0x0D; col <= 0x11; col++) wr8(cell(col), 0x55);
    cart.b(c.table, {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0xFF});
    const int frames = run(c.routine, 1000);
    EXPECT_EQ(frames, 3 * c.frames_per_record);
    EXPECT_EQ(layout_at_redraw, (std::vector<std::string>{"111213", "212223", "313233"}));
    EXPECT_EQ(rd8(cell(0x0D)), 0x55);
    EXPECT_EQ(rd8(cell(0x11)), 0x55);
    EXPECT_EQ(rec.count("RunMapUpdates"), 3 * c.frames_per_record);
  }
}

TEST_F(ZuvDefeated, ZedoWalksUpAndDuroAndZedoLeave) {
  party_objects({0, 5, 4, 6});
  wr8(kDuroStatus, 0x01);
  wr8(kZedoStatus, 0x04);
  wr32(Field_MapNumber, 0x00520051);
  cart.b(ZuvDefeated_ChunkAnim1, {0x01, 0x02, 0x03, 0xFF});
  cart.b(ZuvDefeated_ChunkAnim2, {0x04, 0x05, 0x06, 0xFF});
  // One macro in use holding every member.
  const u8 ids[] = {0, 5, 4, 6};
  for (u32 e = 0; e < 4; e++) {
    wr8(Macro_Table + e * kEntrySize, ids[e]);
    wr8(Macro_Table + e * kEntrySize + 1, 1);
  }
  std::vector<std::string> zedo_at_talk;
  rec.on(st::at::Event_RunDialogue, "Event_RunDialogue", "a0", [&] {
    char b[40];
    std::snprintf(b, sizeof b, "%X,%X %04X", x_of(3), y_of(3), rd16(Palette_Buf + 0x3A));
    zedo_at_talk.push_back(b);
    take_sound();
  }, 1);
  u8 hidden_at_spaceport = 0;
  rec.on(0x06B6F4, "Event_VarkSpaceportAppearing", "", [&] {
    for (u32 n = 0; n < 5; n++)
      hidden_at_spaceport |= (rd8(slot(n) + FieldObj_Flags) >> FieldObjFlag_Hidden & 1) << n;
  });

  run(F_075A12, 20000);

  // The reload keeps the objects: the camera goes to Zedo where the
  // cutscene put him; he walks up 16, 32 and 48 pixels.
  EXPECT_EQ(rec.regs_of("Event_MoveCamera").front(), "d0=01E8 d1=01C0 d2=0001");
  EXPECT_EQ(zedo_at_talk, (std::vector<std::string>{"1E8,1C0 0EEE", "1E8,160 0EEE", "1E8,160 0240"}));
  EXPECT_EQ(hidden_at_spaceport, 0x1F);
  for (u32 n = 0; n < 5; n++) EXPECT_FALSE(rd8(slot(n) + FieldObj_Flags) & 0x02) << n;

  EXPECT_EQ(ck::party_hex(), "0005FFFFFF");
  EXPECT_EQ(rd8(Macro_Table), 0);
  EXPECT_EQ(rd8(Macro_Table + kEntrySize), 5);
  EXPECT_EQ(rd8(Macro_Table + 2 * kEntrySize), 0);
  EXPECT_EQ(rd8(Macro_Table + 2 * kEntrySize + 1), 0);
  EXPECT_EQ(rd8(kDuroStatus), 0);
  EXPECT_EQ(rd8(kZedoStatus), 0);
  EXPECT_EQ(loads, (std::vector<MapLoad>{
                       {0x00520051, {0, 0, 0, 0}, true, "00050406FF"},
                       {0x000000AC, {0, 0, 0x70, 0xBC}, false, "00050406FF"},
                       {0x000000AC, {0, 0, 0x6C, 0xB8}, false, "0005FFFFFF"},
                   }));
  for (u8 f : {0x61, 0x66, 0x68}) EXPECT_TRUE(flag_set(EventFlags, f)) << int(f);
  // The members stay held until the event routine clears the bits.
  EXPECT_EQ(rd8(Field_PartyWalkFlags), 0x01);
  EXPECT_EQ(rd8(cell(0x0E)), 0x04);
}

}  // namespace
