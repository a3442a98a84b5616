// The ranch owner's walk up to the leader and away to his place, and Rocky
// running off on each of his maps when the party has no lure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kRanchOwner = 0x07259E, kCatchingRocky = 0x0726C4;
constexpr u32 kNPCType7 = 0x048680;
constexpr u32 kPlaces = 0x072866;

class RanchAndRocky : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    object(0, 0x8008, 0x0180, 0x0200);
    wr16(slot(0) + FieldObj_AnimOffset, 0x0C);
    wr16(Text_Resume_Ptr, 0x2100);
  }
  static bool flag(u8 n) { return rd8(EventFlags + n / 8) & (0x80 >> (n % 8)); }
  static void set_flag(u8 n) { wr8(EventFlags + n / 8, rd8(EventFlags + n / 8) | (0x80 >> (n % 8))); }
};

// The owner's own routine runs once a frame (a pixel a step here) until he
// is level with the leader; nothing else runs meanwhile.
TEST_F(RanchAndRocky, RanchOwnerWalksUntilLevelWithTheLeader) {
  struct Case {
    const char* name;
    u16 owner_x;
    int walk_frames;
  };
  const Case cases[] = {{"six pixels left of the leader", 0x017A, 6}, {"already level", 0x0180, 0},
                        {"three to the right", 0x0183, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    object(12, 0x8050, c.owner_x, 0x0220);
    wr8(slot(12) + FieldObj_TileBits, 0);
    object(20, 0x8100, 0x10, 0x10);
    object(21, 0x8100, 0x10, 0x10);
    object(22, 0x8100, 0x10, 0x10);
    wr8(Field_PartyWalkFlags, 0x01);
    rec.on(kNPCType7, "FieldObj_NPCType7", "a4", [] {
      const u16 x = rd16(A4 + FieldObj_PosX), to = rd16(slot(0) + FieldObj_PosX);
      wr16(A4 + FieldObj_PosX, (u16)(x < to ? x + 1 : x - 1));
      wr16(A4 + FieldObj_PosY, (u16)(rd16(A4 + FieldObj_PosY) + 1));  // he wanders on
    });
    u16 type_run = 0, walk_bits = 0;
    std::vector<u16> target;
    rec.on(st::at::RunSingleObject, "RunSingleObject", "a4", [&] {
      type_run = rd16(A4 + FieldObj_Type);
      target = {rd16(A4 + FieldObj_TargetX), rd16(A4 + FieldObj_TargetY)};
    });
    rec.on(st::at::Event_MoveObject, "Event_MoveObject", "a4 d0.w d1.w",
           [&] { walk_bits = rd8(Field_PartyWalkFlags); });
    run_event(0x32, kRanchOwner);
    EXPECT_EQ(rec.count("FieldObj_NPCType7"), c.walk_frames);
    EXPECT_EQ(rec.of("Event_GetAndRunDialogue").front().frame, c.walk_frames) << "talks once level";
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=20"});
    EXPECT_EQ(rec.count("Field_UpdateObjects"), 0) << "no other object moves";
    EXPECT_EQ(type_run, 0x0194);
    const u16 y = (u16)(0x0220 + c.walk_frames);
    EXPECT_EQ(target, (std::vector<u16>{0x0180, y})) << "the walker starts on its own spot";
    EXPECT_EQ(rd8(slot(12) + FieldObj_TileBits), 0x60);
    EXPECT_EQ(rd16(slot(12) + FieldObj_VramTile), 0x024D);
    EXPECT_EQ(rec.regs_of("Event_MoveObject"), std::vector<std::string>{"a4=FFC300 d0=0110 d1=02D0"});
    EXPECT_EQ(walk_bits, 0x03) << "the vertical axis first on the walk";
    EXPECT_EQ(rd8(Field_PartyWalkFlags), 0x00) << "cleared by the dispatcher after";
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"),
              (std::vector<std::string>{"a4=FFC300 d0=0000", "a4=FFC300 d0=0000"}));
    EXPECT_EQ(type_of(20), 0);
    EXPECT_EQ(type_of(21), 0);
    EXPECT_EQ(type_of(22), 0x8100);
    EXPECT_TRUE(flag(0x1A));
  }
}

// Without the lure Rocky turns to the leader, says the run-away text of his
// map's record (the first four-byte record from the table's start whose map
// byte matches, the table's end being no bound), becomes the runner (0x02F8), runs 176 pixels left and is
// removed; the text goes on, and the record's flag is set after the three
// flags were cleared.
TEST_F(RanchAndRocky, RockyRunsOffOnHisMap) {
  struct Case {
    const char* name;
    u16 map;
    u32 slot_n;
    u8 said, flag;
  };
  const Case cases[] = {{"map 0x39", 0x0039, 23, 0x51, 0x25}, {"map 0x73", 0x0073, 19, 0x52, 0x26},
                        {"the third map", 0x0080, 21, 0x53, 0x27},
                        {"a map the table lacks: the search reads on past it", 0x0044, 21, 0x55, 0x29}};
  cart.b(kPlaces, {0x39, 0x51, 0x25, 0x61, 0x73, 0x52, 0x26, 0x62, 0x80, 0x53, 0x27, 0x63});
  cart.b(kPlaces + 12, {0x10, 0x54, 0x28, 0x64, 0x44, 0x55, 0x29, 0x65});  // the bytes behind the table
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    for (u8 f : {0x21, 0x22, 0x23}) set_flag(f);
    for (u32 n : {19u, 21u, 23u}) object(n, 0x8120, 0x0300, 0x0280);
    wr16(Field_MapNumber, c.map);
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < 3 ? 0x90 + 2 * i : 0);  // no 0x91
    u16 type_run = 0;
    bool flags_cleared_first = false;
    rec.on(st::at::RunSingleObject, "RunSingleObject", "a4", [&] { type_run = rd16(A4 + FieldObj_Type); });
    rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b", [&] {
      flags_cleared_first = !flag(0x21) && !flag(0x22) && !flag(0x23) && !flag(c.flag);
    });
    run_event(0x33, kCatchingRocky);
    const u32 rocky = ft::slot(c.slot_n) & 0xFFFFFF;
    char turn[32], run[40];
    std::snprintf(turn, sizeof turn, "a4=%06X d0=0008", rocky);
    std::snprintf(run, sizeof run, "a4=%06X d0=0250 d1=0280", rocky);
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{turn});
    char said[8];
    std::snprintf(said, sizeof said, "d0=%02X", c.said);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{said});
    EXPECT_TRUE(flags_cleared_first);
    EXPECT_EQ(type_run, 0x02F8);
    EXPECT_EQ(rec.regs_of("Event_MoveObject"), std::vector<std::string>{run});
    EXPECT_EQ(type_of(c.slot_n), 0);
    for (u32 n : {19u, 21u, 23u}) {
      if (n != c.slot_n) {
        EXPECT_EQ(type_of(n), 0x8120) << n;
      }
    }
    EXPECT_EQ(rec.regs_of("Event_RunDialogue"), std::vector<std::string>{"a0=FF2100"});
    std::vector<u8> set;
    for (u32 n = 0; n < 256; n++)
      if (flag((u8)n)) set.push_back((u8)n);
    EXPECT_EQ(set, std::vector<u8>{c.flag});
    EXPECT_EQ(rd8(Inventory), 0x90);
  }
}

}  // namespace
