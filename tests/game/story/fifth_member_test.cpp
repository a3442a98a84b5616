// The fifth party member: the candidate in front of the leader joins into
// the free fifth place, or replaces the party member who is a candidate
// (whose object walks back to their own place); objects move as whole
// 64-byte copies with their type words rewritten, and the roster, the
// macros and the candidates' flags follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kEvent = 0x071E66;
constexpr u32 kCandidates = 0x072182, kPartyTypes = 0x0721AA, kFrontSteps = 0x0721B0,
              kResetList = 0x0721B8;
constexpr u32 kResetRecords = 0xFFE000;

// Candidate k stands on (0x200 + 0x20 k, 0x190) in slot 17 + k; character
// 5 + k; talk 0x30 + 4 k; flag (0xDC, 0xDB, 0xDD, 0xDE, 0xDF)[k]; standing
// type 0x82BC + 4 k; party type 0x20 + 4 k.
u16 place_x(u32 k) { return (u16)(0x200 + 0x20 * k); }
constexpr u16 kPlaceY = 0x190;
u8 id_of(u32 k) { return (u8)(5 + k); }
u8 talk_of(u32 k) { return (u8)(0x30 + 4 * k); }
constexpr u8 kFlags[5] = {0xDC, 0xDB, 0xDD, 0xDE, 0xDF};

std::string d0b(u8 v) {
  char b[8];
  std::snprintf(b, sizeof b, "d0=%02X", v);
  return b;
}

class FifthMember : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    for (u32 k = 0; k < 5; k++) {
      cart.w(kCandidates + 8 * k, place_x(k)).w(kCandidates + 8 * k + 2, kPlaceY);
      cart.b(kCandidates + 8 * k + 4, {id_of(k), talk_of(k), kFlags[k], (u8)(4 * k)});
      cart.b(kPartyTypes + k, {(u8)(0x20 + 4 * k)});
      cart.l(kResetList + 4 * k, kResetRecords + 0x20 * k);
    }
    // Down, up, right, left.
    cart.b(kFrontSteps, {0x00, 0x10, 0x00, 0xF0, 0x10, 0x00, 0xF0, 0x00});
    rec.on(0x063B3A, "MacroDelete", "d0.b");
  }

  // Each candidate's object on its place: a byte pattern of its own.
  void stage_candidates() {
    for (u32 k = 0; k < 5; k++) {
      const u32 o = slot(17 + k);
      for (u32 i = 0; i < 0x40; i++) wr8(o + i, (u8)(0x11 * (k + 1) + i));
      wr16(o + FieldObj_Type, 0x82BC + 4 * k);
      wr32(o + FieldObj_PosX, (u32)place_x(k) << 16);
      wr32(o + FieldObj_PosY, (u32)kPlaceY << 16);
    }
  }
  // Party place n's object: its own pattern, standing still.
  static void stage_member(u32 n, u16 x, u16 y) {
    const u32 o = slot(n);
    for (u32 i = 0; i < 0x40; i++) wr8(o + i, (u8)(0xA0 + 3 * n + i));
    wr16(o + FieldObj_Type, 0x8004 + 4 * n);
    wr16(o + FieldObj_StepX, 0);
    wr16(o + FieldObj_StepY, 0);
    wr32(o + FieldObj_PosX, (u32)x << 16);
    wr32(o + FieldObj_PosY, (u32)y << 16);
  }
  // The leader in front of candidate k, facing up at it.
  void leader_before(u32 k) {
    stage_member(0, place_x(k), kPlaceY + 0x10);
    wr16(slot(0) + FieldObj_AnimOffset, 0x04);
  }
  static std::vector<u8> object_bytes(u32 n) {
    std::vector<u8> out;
    for (u32 i = 0; i < 0x40; i++) out.push_back(rd8(slot(n) + i));
    return out;
  }
  static std::vector<u8> members() {
    std::vector<u8> out;
    for (u32 i = 0; i < 5; i++) out.push_back(rd8(Party_Members + i));
    return out;
  }
  static std::vector<u8> chosen_flags() {
    std::vector<u8> out;
    for (u32 n = 0xD8; n < 0xE0; n++)
      if (rd8(EventFlags + n / 8) & (0x80 >> (n % 8))) out.push_back((u8)n);
    return out;
  }
};

TEST_F(FifthMember, JoinsTheFreeFifthPlace) {
  party({0, 1, 2, 3});
  for (u32 n = 1; n < 4; n++) stage_member(n, 0x100, 0x100);
  stage_member(4, 0x300, 0x300);  // what the fifth slot held is overwritten
  leader_before(2);
  stage_candidates();
  wr8(EventFlags + 0xD8 / 8, 0x7F);  // 0xD9-0xDF: every candidate flag set
  wr8(Text_YesNoResult, 0);
  std::vector<u8> want;  // the candidate as it stands facing the leader
  rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b", [&] { want = object_bytes(19); });
  run_event(0x31, kEvent);
  want[0] = 0x80, want[1] = 0x28;
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC4C0 d0=0000"});
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"),
            (std::vector<std::string>{d0b(talk_of(2)), d0b(talk_of(2) + 2)}));
  EXPECT_EQ(object_bytes(4), want);
  EXPECT_EQ(object_bytes(19), std::vector<u8>(0x40, 0));
  EXPECT_EQ(members(), (std::vector<u8>{0, 1, 2, 3, id_of(2)}));
  EXPECT_EQ(rec.regs_of("Event_AddMacro"), std::vector<std::string>{d0b(id_of(2))});
  EXPECT_EQ(rec.count("MacroDelete"), 0);
  EXPECT_EQ(chosen_flags(), (std::vector<u8>{0xD9, 0xDA, 0xDD}));
  EXPECT_EQ(rd32(Window_Choice1), 0u);
  EXPECT_EQ(rec.regs_of("Event_MoveCamera"), std::vector<std::string>{"d0=0240 d1=01A0 d2=0002"});
}

// With five members the newcomer takes the place p of the member who is a
// candidate, whatever p is; the leaver's object goes to their own place
// slot as a standing object and walks to their place.
TEST_F(FifthMember, ReplacesThePartyMemberWhoIsACandidate) {
  for (u32 p : {1u, 2u, 4u}) {
    SCOPED_TRACE(p);
    rec.clear();
    std::vector<u8> roster = {0, 1, 2, 3, 4};
    roster[p] = id_of(1);  // candidate 1 in the party at place p
    for (u32 i = 0; i < 5; i++) wr8(Party_Members + i, roster[i]);
    for (u32 n = 1; n < 5; n++) stage_member(n, (u16)(0x100 + n), 0x120);
    leader_before(3);
    stage_candidates();
    for (u32 i = 0; i < 0x40; i++) wr8(slot(18) + i, 0);  // candidate 1 is not on the map
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    wr8(Text_YesNoResult, 0);
    std::vector<u8> newcomer, leaver = object_bytes(p);
    rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b", [&] { newcomer = object_bytes(20); });
    for (u32 i = FieldObj_VelX; i < FieldObj_VelY + 4; i++) leaver[i] = 0;  // the party stood still
    std::vector<u8> moved_from;  // the leaver as it set off
    rec.on(st::at::Event_MoveObjectStatic, "Event_MoveObjectStatic", "a4 d0.w d1.w",
           [&] { moved_from = object_bytes(18); });
    run_event(0x31, kEvent);
    newcomer[0] = 0x80, newcomer[1] = 0x2C;
    newcomer[0x38] = 0x02, newcomer[0x39] = 0x60;  // walk target: where it stood
    newcomer[0x3A] = 0x01, newcomer[0x3B] = 0x90;
    leaver[0] = 0x82, leaver[1] = 0xBC + 4;
    leaver[FieldObj_Flags] |= 0x08;
    leaver[FieldObj_Dialogue] = 0x19;
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"),
              (std::vector<std::string>{d0b(talk_of(3)), d0b(talk_of(3) + 2), d0b(talk_of(1) + 3)}));
    EXPECT_EQ(rec.regs_of("MacroDelete"), std::vector<std::string>{d0b(id_of(1))});
    EXPECT_EQ(rec.regs_of("Event_AddMacro"), std::vector<std::string>{d0b(id_of(3))});
    EXPECT_EQ(object_bytes(p), newcomer);
    EXPECT_EQ(object_bytes(20), std::vector<u8>(0x40, 0));
    EXPECT_EQ(moved_from, leaver);
    EXPECT_EQ(rec.regs_of("Event_MoveObjectStatic"), std::vector<std::string>{"a4=FFC480 d0=0220 d1=0190"});
    roster[p] = id_of(3);
    EXPECT_EQ(members(), roster);
    EXPECT_EQ(rd8(Window_Choice3), 0) << "the long of the choices cleared";
    EXPECT_EQ(chosen_flags(), std::vector<u8>{0xDE});
  }
}

// No: the candidate only turns to the leader.
TEST_F(FifthMember, NoChangesNothing) {
  party({0, 1, 2});
  for (u32 n = 1; n < 3; n++) stage_member(n, 0x100, 0x100);
  leader_before(0);
  stage_candidates();
  wr8(EventFlags + 0xD8 / 8, 0x20);
  wr8(Text_YesNoResult, 1);
  wr32(Window_Choice1, 0x01020304);
  kit::RamSnapshot before;
  run(F_071E66);  // alone: only its own writes
  for (u32 a : before.changed()) {
    const u32 c0 = slot(17) & 0xFFFFFF, p0 = slot(0) & 0xFFFFFF;
    const bool facing = a >= c0 && a < c0 + FieldObj_Size;
    const bool allowed = facing || a == Window_Choice1 + 0 || a == Window_Choice1 + 1 ||
                         a == Window_Choice1 + 2 || a == Window_Choice1 + 3 ||
                         (a >= kResetRecords && a < kResetRecords + 0xA0) || a < 0xFF5000 ||
                         a == Joypad_Held || a == Joypad_Held + 1 || (a >= p0 && a < p0 + 3 * FieldObj_Size);
    EXPECT_TRUE(allowed) << std::hex << a;
  }
  EXPECT_EQ(members(), (std::vector<u8>{0, 1, 2, 0xFF, 0xFF}));
  EXPECT_EQ(chosen_flags(), std::vector<u8>{0xDA});
  EXPECT_EQ(rd32(Window_Choice1), 0u);
  EXPECT_EQ(rec.count("Event_AddMacro"), 0);
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC440 d0=0000"});
  EXPECT_EQ(rec.count("Event_MoveCamera"), 1);
}

// The party's objects finish their steps first, a frame at a time, and
// stand still afterwards; the five records of the list are reset.
TEST_F(FifthMember, WaitsForThePartyToStandStill) {
  party({0, 1, 2});
  for (u32 n = 1; n < 3; n++) stage_member(n, 0x100, 0x100);
  leader_before(0);
  stage_candidates();
  wr16(slot(2) + FieldObj_StepY, 0x0800);
  for (u32 n = 0; n < 3; n++) wr32(slot(n) + FieldObj_VelX, 0x12345), wr32(slot(n) + FieldObj_VelY, 0x6789);
  wr32(slot(3) + FieldObj_VelX, 0x5555);  // not a party object: kept
  for (u32 i = 0; i < 5; i++) {
    const u32 r = kResetRecords + 0x20 * i;
    wr16(r + 0x10, (u16)(0x1000 + i));
    wr16(r + 0x14, (u16)(0x2000 + i));
    wr8(r + 0x16, 0x77);
  }
  wr8(Text_YesNoResult, 1);
  int updates = 0;
  rec.on(st::at::Field_UpdateObjects, "Field_UpdateObjects", "", [&] {
    if (++updates == 3) wr16(slot(2) + FieldObj_StepY, 0);
  });
  run_event(0x31, kEvent);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(rec.calls().front().name, "Field_UpdateObjects");
  EXPECT_EQ(rec.of("Event_UpdateObjFacing").front().frame, 3) << "the candidate turns once all stand";
  for (u32 n = 0; n < 3; n++) {
    EXPECT_EQ(rd32(slot(n) + FieldObj_VelX), 0u) << n;
    EXPECT_EQ(rd32(slot(n) + FieldObj_VelY), 0u) << n;
  }
  EXPECT_EQ(rd32(slot(3) + FieldObj_VelX), 0x5555u);
  for (u32 i = 0; i < 5; i++) {
    const u32 r = kResetRecords + 0x20 * i;
    EXPECT_EQ(rd16(r + 0x0E), 0x1000 + i);
    EXPECT_EQ(rd16(r + 0x12), 0x2000 + i);
    EXPECT_EQ(rd8(r + 0x16), 0);
  }
}

// The party place holding a candidate: the first place, then the first
// record, that match; 5 (A0 past the roster) when none does.
TEST_F(FifthMember, FindsThePlaceOfACandidate) {
  struct Case {
    std::vector<u8> roster;
    u8 place;
  };
  const Case cases[] = {
      {{0, 1, 7, 2, 5}, 2}, {{6, 1, 2, 3, 4}, 0}, {{0, 1, 2, 3, 9}, 4}, {{0, 1, 2, 3, 4}, 5},
      {{0, 1, 0xFF, 0xFF, 0xFF}, 5},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < 5; i++) wr8(Party_Members + i, c.roster[i]);
    kit::call_routine(F_072156);
    EXPECT_EQ(D0 & 0xFF, c.place);
    EXPECT_EQ(A0 & 0xFFFFFF, Party_Members + c.place);
  }
}

}  // namespace
