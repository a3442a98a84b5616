// The Dominators defeated: who walks to which spot (the fifth member
// whoever of the candidates is in the party), the flash of line 0's
// colours 12 and 13 through the cartridge's list sixteen frames a pair,
// and the state the scene leaves.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kFlashTable = 0x07339A;
constexpr u16 kColour12 = 0x0222, kColour13 = 0x0444;  // the map's colours before

class Dominators : public st::StoryTest {
 protected:
  struct Spot {
    u16 x, y;
    bool operator==(const Spot& o) const { return x == o.x && y == o.y; }
  };
  std::vector<Spot> targets_at_walk;  // slots 0-4 when the party starts walking
  u8 walk_bits_at_walk = 0, speed_at_walk = 0xFF;
  // Colours 12 and 13 of line 0 at each VInt_Prepare frame, run-length
  // coded: {colour 12, colour 13, frames}.
  std::vector<std::vector<u16>> shown;
  int sound_frame = -1;

  void SetUp() override {
    st::StoryTest::SetUp();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    wr16(Game_Mode, 0x0C);
    wr8(Field_PartyWalkFlags, 0x04);
    wr8(Field_MoveSpeed, 1);
    wr16(Palette_Buf + 0x18, kColour12);
    wr16(Palette_Buf + 0x1A, kColour13);
    wr16(Text_Resume_Ptr, 0x3456);
    flash_table({0x0A00, 0x0B00, 0x0C00, 0x0D00}, {0x00A0, 0x00B0, 0x00C0, 0x00D0});
    rec.on(st::at::DoMainUpdatesLoop, "DoMainUpdatesLoop", "d0.w", [this] {
      if (targets_at_walk.empty()) {
        for (u32 n = 0; n < 5; n++)
          targets_at_walk.push_back(
              {rd16(slot(n) + FieldObj_TargetX), rd16(slot(n) + FieldObj_TargetY)});
        walk_bits_at_walk = rd8(Field_PartyWalkFlags);
        speed_at_walk = rd8(Field_MoveSpeed);
      }
      for (u32 i = 0; i <= (D0 & 0xFFFF); i++) rec.wait_frame();
      setw(D0, 0xFFFF);
    });
    rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [this] {
      if (rd8(Sound_Queue) == 0xE4) sound_frame = count_shown();
      take_sound();
      const u16 c12 = rd16(Palette_Buf + 0x18), c13 = rd16(Palette_Buf + 0x1A);
      if (!shown.empty() && shown.back()[0] == c12 && shown.back()[1] == c13)
        shown.back()[2]++;
      else
        shown.push_back({c12, c13, 1});
    });
  }

  int count_shown() const {
    int n = 0;
    for (const auto& s : shown) n += s[2];
    return n;
  }

  // The list: colour-12 values, the end word, colour-13 values.
  void flash_table(std::vector<u16> c12, std::vector<u16> c13) {
    for (u32 i = 0; i < 9; i++) cart.w(kFlashTable + 2 * i, 0x7777);
    for (u32 i = 0; i < c12.size(); i++) cart.w(kFlashTable + 2 * i, c12[i]);
    cart.w(kFlashTable + 2 * c12.size(), 0x8000);
    for (u32 i = 0; i < c13.size(); i++) cart.w(kFlashTable + 2 * (i + 5), c13[i]);
  }

  void party_objects(std::initializer_list<u8> ids) {
    party(ids);
    for (u32 n = 0; n < 5; n++) object(n, n < ids.size() ? 0x8004 : 0, 0x0100 + 0x10 * n, 0x0100);
  }
};

TEST_F(Dominators, EachMemberWalksToItsSpot) {
  const Spot kDada{0x02C0, 0x02E0}, kDuzo{0x02E0, 0x02E0}, kZiva{0x0300, 0x02E0},
      kZoru{0x02E0, 0x02B0}, kFifth{0x02F0, 0x02E0};
  struct Case {
    const char* name;
    std::initializer_list<u8> party;
    std::vector<Spot> want;  // slots 0-4
  };
  const Spot kStays4{0x0140, 0x0100};
  const Case cases[] = {
      {"Vido fifth", {0, 3, 5, 7, 2}, {kDada, kDuzo, kZiva, kZoru, kFifth}},
      {"Daro fifth, the last candidate", {0, 3, 5, 7, 10}, {kDada, kDuzo, kZiva, kZoru, kFifth}},
      {"Dize fifth, Zoru leading", {7, 9, 0, 3, 5}, {kZoru, kFifth, kDada, kDuzo, kZiva}},
      {"four: no fifth spot", {0, 3, 5, 7}, {kDada, kDuzo, kZiva, kZoru, kStays4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    targets_at_walk.clear();
    wr8(Field_PartyWalkFlags, 0x04);
    wr8(Field_MoveSpeed, 1);
    party_objects(c.party);
    run(F_073200);
    EXPECT_EQ(targets_at_walk, c.want);
    EXPECT_EQ(walk_bits_at_walk, 0x07) << "targets held, vertical axis first";
    EXPECT_EQ(speed_at_walk, 0);
  }
}

// Each pair of the list shows for sixteen frames after the opening pair's
// one frame; the last pair stays through the closing frame.
TEST_F(Dominators, FlashShowsEachPairSixteenFrames) {
  party_objects({0, 3, 5, 7, 2});
  run(F_073200);
  const std::vector<std::vector<u16>> want = {
      {kColour12, kColour13, 120}, {0x06CE, 0x0CE0, 1},  {0x0A00, 0x00A0, 16},
      {0x0B00, 0x00B0, 16},        {0x0C00, 0x00C0, 16}, {0x0D00, 0x00D0, 17}};
  EXPECT_EQ(shown, want);
  EXPECT_EQ(sound_frame, 120) << "the flash's sound with its first colours";
  EXPECT_EQ(rd16(Palette_Buf + 0x18), 0x0D00) << "the last pair stays";
  EXPECT_EQ(rd16(Palette_Buf + 0x1A), 0x00D0);
}

TEST_F(Dominators, ListEndingAtOnceKeepsTheOpeningPair) {
  flash_table({}, {});
  party_objects({0, 3, 5, 7, 2});
  run(F_073200);
  const std::vector<std::vector<u16>> want = {{kColour12, kColour13, 120}, {0x06CE, 0x0CE0, 2}};
  EXPECT_EQ(shown, want) << "the opening frame and the closing one";
  EXPECT_EQ(rec.count("DoDMAPlanesLoop"), 1);
}

TEST_F(Dominators, EndsWithTheLeaderForwardAndTheCameraOnIt) {
  party_objects({0, 3, 5, 7, 2});
  run(F_073200);
  EXPECT_EQ(rec.regs_of("FacePartyObjects"), std::vector<std::string>{"d0=0004"});
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC0C0 d0=0000"})
      << "Zoru (slot 3) faces down";
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=05"});
  EXPECT_EQ(rec.regs_of("Event_RunDialogue"), std::vector<std::string>{"a0=FF3456"});
  EXPECT_EQ(rec.regs_of("Event_MoveObject"), std::vector<std::string>{"a4=FFC000 d0=02E0 d1=02F0"});
  EXPECT_EQ(rec.regs_of("Event_MoveCamera"), std::vector<std::string>{"d0=02E0 d1=02F0 d2=0002"});
  EXPECT_TRUE(flag_set(EventFlags, 0xBB));
  EXPECT_EQ(rd8(Field_PartyWalkFlags), 0x04) << "bits 0 and 1 cleared, the camera's bit kept";
  EXPECT_EQ(rd8(Field_MoveSpeed), 1);
}

TEST_F(Dominators, SixteenFrameWaitCountsDownPastZero) {
  D0 = 0x12340000;
  run(F_0733AC);
  EXPECT_EQ(rec.count("VInt_Prepare"), 16);
  EXPECT_EQ(D0, 0x0000FFFFu) << "the count is a whole long";
}

}  // namespace
