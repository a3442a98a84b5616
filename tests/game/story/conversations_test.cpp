// Conversations with consequences: the bag the musk-cat elder fills, the
// penguin owner's fee, the lines the guards take on, the remark Zovo
// draws, Dyuva's marker, the guards turning to the leader, and the camera
// coming back at whatever step the dialogue left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/party_scene_kit.h"

namespace {

using st::slot;

constexpr u32 kMuskCatElder = 0x0706C0, kMuskCatsGuarding = 0x07069E, kPenguinOwner = 0x070702,
              kEzdarGuardPermission = 0x0709A2, kDaraZuraz3Defeated = 0x070A2A,
              kInnerSanctGuard = 0x070A4E, kInnerSanctGuard2 = 0x070A76, kZovoSick = 0x070C30,
              kDyuva = 0x070C82;

class Conversations : public ps::PartySceneTest {
 protected:
  void SetUp() override {
    ps::PartySceneTest::SetUp();
    wr16(Game_Mode, 0x0C);
    object(0, 0x8008, 0x0100, 0x0100);
    wr16(slot(0) + FieldObj_AnimOffset, 0x08);
  }

  void clear_flags() {
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0), wr8(TempEveFlags + i, 0);
  }
  int flags_set(u32 array) const {
    int n = 0;
    for (u32 i = 0; i < 32; i++) n += __builtin_popcount(rd8(array + i));
    return n;
  }
  std::vector<std::string> dialogues() const { return rec.regs_of("Event_GetAndRunDialogue"); }
  static std::string d0(u8 v) {
    char s[8];
    std::snprintf(s, sizeof s, "d0=%02X", v);
    return s;
  }
};

// The elder counts the carried items, whatever order they are in; a full
// bag is refused with dialogue 0x2E and nothing else.
TEST_F(Conversations, MuskCatElderFillsTheFirstEmptyByte) {
  struct Case {
    const char* name;
    std::vector<u8> bag;  // the first bytes, the rest empty
    int gift_at;          // -1: refused
  };
  std::vector<u8> full(40, 0x11), nearly(39, 0x12), gap(40, 0x13);
  gap[7] = 0;
  const Case cases[] = {
      {"empty", {}, 0},
      {"three", {0x01, 0x02, 0x03}, 3},
      {"39 items", nearly, 39},
      {"a gap before the end", gap, 7},
      {"full", full, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    clear_flags();
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < c.bag.size() ? c.bag[i] : 0);
    kit::RamSnapshot before;
    run_event(0x41, kMuskCatElder);
    std::vector<u8> want = c.bag;
    want.resize(Inventory_Size, 0);
    if (c.gift_at >= 0) want[c.gift_at] = 0x53;
    for (u32 i = 0; i < Inventory_Size; i++) EXPECT_EQ(rd8(Inventory + i), want[i]) << i;
    EXPECT_EQ(dialogues(), std::vector<std::string>{d0(c.gift_at >= 0 ? 0x2D : 0x2E)});
    EXPECT_EQ(flags_set(EventFlags), c.gift_at >= 0 ? 1 : 0);
    if (c.gift_at >= 0) {
      EXPECT_TRUE(flag_set(EventFlags, 0x91));
    }
  }
}

TEST_F(Conversations, MuskCatsBothTakeTheGuardingLine) {
  object(12, 0x8194, 0x0120, 0x0100);
  object(13, 0x8194, 0x0140, 0x0100);
  wr8(slot(12) + FieldObj_Dialogue, 0x07);
  wr8(slot(13) + FieldObj_Dialogue, 0x08);
  run_event(0x41, kMuskCatsGuarding);
  EXPECT_EQ(rd8(slot(12) + FieldObj_Dialogue), 0x1D);
  EXPECT_EQ(rd8(slot(13) + FieldObj_Dialogue), 0x1D);
  EXPECT_TRUE(flag_set(EventFlags, 0x90));
}

// Flag 0x8C tells the text whether the fee can be paid; a yes that ended
// in the paying branch (marker two bytes before the resume point) pays
// 500. With less than that nothing is paid and the owner's line stays.
TEST_F(Conversations, PenguinOwnerFee) {
  struct Case {
    const char* name;
    u32 money;
    u8 answer;
    bool paying_branch;
    u32 money_after;
  };
  const Case cases[] = {
      {"499, yes", 499, 0, true, 499},
      {"500, yes", 500, 0, true, 0},
      {"501, yes", 501, 0, true, 1},
      {"500, no", 500, 1, true, 500},
      {"501, no", 501, 1, true, 501},
      {"499, no", 499, 1, true, 499},
      {"500, yes, other branch", 500, 0, false, 500},
      {"huge, yes", 0xFFFFFFFF, 0, true, 0xFFFFFFFF - 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    clear_flags();
    wr8(EventFlags + 0x8C / 8, 0x08);  // flag 0x8C left set before
    object(28, 0x8194, 0x0120, 0x0100);
    wr8(slot(28) + FieldObj_Dialogue, 0x12);
    wr32(Party_Money, c.money);
    wr8(Text_YesNoResult, c.answer);
    wr8(ps::kResume - 2, c.paying_branch ? 0x3A : 0x39);
    bool tested_flag = false;
    rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b", [&] {
      tested_flag = true;
      EXPECT_EQ(flag_set(EventFlags, 0x8C), c.money < 500) << "the text's flag";
    });
    run_event(0x42, kPenguinOwner);
    EXPECT_TRUE(tested_flag);
    EXPECT_EQ(dialogues(), std::vector<std::string>{d0(0x12)});
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC700 d0=000C"});
    const bool paid = c.money_after != c.money;
    EXPECT_EQ(rd32(Party_Money), c.money_after);
    EXPECT_EQ(rd8(slot(28) + FieldObj_Dialogue), paid ? 0x15 : 0x12);
    EXPECT_EQ(flag_set(EventFlags, 0x8A), paid);
  }
}

// The guards' answer and the line they keep depend on flags 0x9E and 0x95;
// without either they refuse and nothing is noted.
TEST_F(Conversations, EzdarGuardPermission) {
  struct Case {
    const char* name;
    bool f9E, f95;
    u8 dialogue;
    u8 line;  // the guards' talk line afterwards
  };
  const Case cases[] = {
      {"neither", false, false, 0, 0x44},
      {"0x95", false, true, 1, 1},
      {"0x9E", true, false, 2, 2},
      {"both", true, true, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    clear_flags();
    if (c.f9E) wr8(EventFlags + 0x9E / 8, rd8(EventFlags + 0x9E / 8) | 0x80 >> (0x9E % 8));
    if (c.f95) wr8(EventFlags + 0x95 / 8, rd8(EventFlags + 0x95 / 8) | 0x80 >> (0x95 % 8));
    for (u32 n : {12u, 13u}) {
      object(n, 0x8194, 0x0100 + 0x20 * n, 0x0100);
      wr8(slot(n) + FieldObj_Dialogue, 0x44);
    }
    run_event(0x43, kEzdarGuardPermission);
    EXPECT_EQ(dialogues(), std::vector<std::string>{d0(c.dialogue)});
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"),
              (std::vector<std::string>{"a4=FFC300 d0=000C", "a4=FFC340 d0=000C"}));
    EXPECT_EQ(rd8(slot(12) + FieldObj_Dialogue), c.line);
    EXPECT_EQ(rd8(slot(13) + FieldObj_Dialogue), c.line);
    EXPECT_EQ(flag_set(TempEveFlags, 0x1A), c.line != 0x44);
    EXPECT_EQ(flags_set(EventFlags), (int)c.f9E + (int)c.f95) << "no story flag set";
  }
}

// The guards face the leader whatever its facing.
TEST_F(Conversations, GuardsTurnToTheLeader) {
  const std::pair<u16, const char*> facings[] = {
      {0, "d0=0004"}, {4, "d0=0000"}, {8, "d0=000C"}, {0x0C, "d0=0008"}};
  for (u32 routine : {kInnerSanctGuard, kInnerSanctGuard2}) {
    for (auto [leader, want] : facings) {
      SCOPED_TRACE(leader);
      rec.clear();
      wr16(slot(0) + FieldObj_AnimOffset, leader);
      run_event(0x44, routine);
      EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{std::string("a4=FFC300 ") + want});
    }
  }
}

// Before flag 0x9E Zovo's remark follows the two low bits of the random
// byte after one draw; after it the remark is fixed and nothing is drawn.
TEST_F(Conversations, ZovoSickRemark) {
  struct Case {
    bool f9E;
    u8 random;
    u8 dialogue;
  };
  const Case cases[] = {{false, 0x40, 0x5E}, {false, 0x41, 0x5F}, {false, 0x42, 0x5D},
                        {false, 0xFF, 0x5D}, {true, 0x41, 0x60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.random);
    rec.clear();
    clear_flags();
    if (c.f9E) wr8(EventFlags + 0x9E / 8, 0x80 >> (0x9E % 8));
    wr8(RNG_Byte, 0);
    rec.on(0x04236C, "NextRandom", "", [&] { wr8(RNG_Byte, c.random); });
    object(16, 0x8194, 0x0120, 0x0100);
    run_event(0x45, kZovoSick);
    EXPECT_EQ(dialogues(), std::vector<std::string>{d0(c.dialogue)});
    EXPECT_EQ(rec.count("NextRandom"), c.f9E ? 0 : 1);
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC400 d0=000C"});
  }
}

// Dyuva's text follows flag 0x81, which is set only when the text stopped
// in front of its marker.
TEST_F(Conversations, DyuvaMarker) {
  struct Case {
    bool f81;
    u8 at_resume;
    u8 dialogue;
    bool f81_after;
  };
  const Case cases[] = {
      {false, 0x35, 0x31, true}, {false, 0x36, 0x31, false}, {true, 0x35, 0x32, true}, {true, 0x00, 0x32, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at_resume);
    rec.clear();
    clear_flags();
    if (c.f81) wr8(EventFlags + 0x81 / 8, 0x80 >> (0x81 % 8));
    wr8(ps::kResume, c.at_resume);
    wr8(ps::kResume - 2, 0x35);  // only the resume point itself counts
    run_event(0x46, kDyuva);
    EXPECT_EQ(dialogues(), std::vector<std::string>{d0(c.dialogue)});
    EXPECT_EQ(flag_set(EventFlags, 0x81), c.f81_after);
    EXPECT_EQ(flags_set(EventFlags), c.f81_after ? 1 : 0);
  }
}

// The camera returns onto the leader at the step the dialogue left in D2;
// the pass ends for any step, one that does not divide the distance and 0
// (one pixel a frame) included.
TEST_F(Conversations, CameraReturnEndsWhateverStepTheDialogueLeft) {
  m68k_set_double(st::at::Event_MoveCamera, nullptr);  // the real pass
  rec.on(0x053AF6, "RefreshMapLayout");
  struct Case {
    u16 step;
    int frames;  // the camera's frames: X 0x30 and Y 0x10 pixels
  };
  const Case cases[] = {{16, 3 + 1}, {3, 16 + 6}, {0, 48 + 16}, {0xFFFF, 48 + 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    rec.clear();
    clear_flags();
    // The leader at (0x100, 0x100) is shown at (152, 88) with the scroll at
    // (0x68, 0xA8): the camera starts 0x30 left and 0x10 above that.
    wr16(PlaneA_ScrollX, 0x68 - 0x30);
    wr16(PlaneA_ScrollY, 0xA8 - 0x10);
    rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b",
           [&] { D2 = 0xABCD0000u | c.step; });
    const int frames = run_event(0x47, kDaraZuraz3Defeated, 500);
    EXPECT_EQ(frames, c.frames + 1) << "and the dispatcher's frame";
    EXPECT_TRUE(flag_set(EventFlags, 0xC6));
  }
}

}  // namespace
