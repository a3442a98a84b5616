// The event line-up over a fake cartridge holding the three step records:
// every member stepped from the leader, standing (target = position) and
// facing alike, the slots past the party untouched, the registers it
// leaves, no frame; and an empty party, which writes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/field_fixture.h"

namespace {

// The records: (dx, dy, unread word).
inline constexpr s16 kSteps[3][2] = {{0, 16}, {-24, 0}, {8, -8}};

class PartyLineup : public ft::FieldTest {
 protected:
  void SetUp() override {
    for (u32 n = 0; n < 3; n++) {
      cart.words(Party_LineOffsetTbl + LineOffset_Size * n,
                 {(u16)kSteps[n][0], (u16)kSteps[n][1], 0x7777});
    }
    cart.words(Party_LineOffsetTbl + 18, {0x5555});  // the table's last two bytes
    ft::FieldTest::SetUp();
    // Every slot filled with junk, the fractions marked.
    for (u32 a = Field_ObjectTable; a < Field_ObjectTableEnd; a += 2) wr16(a, (u16)(a * 7));
    wr16(Field_ObjectTable + FieldObj_PosX, 0x0100);
    wr16(Field_ObjectTable + FieldObj_PosY, 0x0008);
  }
  static void party(u32 members) {
    for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, i < members ? (u8)i : 0xFF);
  }
  int run() {
    kit::FrameStepper s;
    s.budget(5);
    int frames = s.run(F_05A80C);
    EXPECT_TRUE(s.finished());
    return frames;
  }
};

TEST_F(PartyLineup, MembersStandInARowFromTheLeader) {
  struct Case {
    u32 record;
    u32 members;
  };
  for (const Case& c : {Case{0, 5}, Case{1, 3}, Case{2, 2}, Case{0, 1}}) {
    SCOPED_TRACE(testing::Message() << "record " << c.record << ", " << c.members << " members");
    SetUp();
    party(c.members);
    std::vector<u8> before(0x1000);
    for (u32 i = 0; i < before.size(); i++) before[i] = rd8(Field_ObjectTable + i);
    D0 = 0xAAAA0000 | c.record;
    D1 = 0xBBBB0000 | 0x0014;  // facing
    D7 = 0x77777777;
    A0 = 0x00A0A0A0;
    EXPECT_EQ(run(), 0);

    for (u32 k = 0; k < Party_Places; k++) {
      const u32 s = Field_ObjectTable + FieldObj_Size * k;
      if (k < c.members) {
        const u16 x = (u16)(0x0100 + (s32)k * kSteps[c.record][0]);
        const u16 y = (u16)(0x0008 + (s32)k * kSteps[c.record][1]);
        EXPECT_EQ(rd16(s + FieldObj_PosX), x) << "member " << k;
        EXPECT_EQ(rd16(s + FieldObj_PosY), y) << "member " << k;
        EXPECT_EQ(rd16(s + FieldObj_TargetX), x) << "member " << k;
        EXPECT_EQ(rd16(s + FieldObj_TargetY), y) << "member " << k;
        EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 0x0014) << "member " << k;
      }
      // Everything else of the table is as it was: the fractions, the
      // other fields, and the slots past the party.
      for (u32 i = 0; i < FieldObj_Size; i++) {
        const u32 off = i;
        const bool written = k < c.members &&
                             (off / 2 == FieldObj_PosX / 2 || off / 2 == FieldObj_PosY / 2 ||
                              off / 2 == FieldObj_TargetX / 2 || off / 2 == FieldObj_TargetY / 2 ||
                              off / 2 == FieldObj_AnimOffset / 2);
        if (!written) {
          EXPECT_EQ(rd8(s + i), before[FieldObj_Size * k + i]) << "slot " << k << " +" << i;
        }
      }
    }
    const u32 last = 0xFFFFC000u + FieldObj_Size * (c.members - 1);
    EXPECT_EQ(A4, 0xFFFFC000u);
    EXPECT_EQ(A3, last);
    EXPECT_EQ(A2, last);
    EXPECT_EQ(A1, Party_LineOffsetTbl + LineOffset_Size * c.record);
    EXPECT_EQ(D6 & 0xFFFF, 0x0014u);
    EXPECT_EQ(D0 & 0xFFFF, (u16)(0x0100 + (s32)c.members * kSteps[c.record][0]));
    EXPECT_EQ(D1 & 0xFFFF, (u16)(0x0008 + (s32)c.members * kSteps[c.record][1]));
    EXPECT_EQ(D7, 0x77777777u);
    EXPECT_EQ(A0, 0x00A0A0A0u);
    TearDown();
  }
}

// A saved game can hold an empty party: nothing is written and no frame
// passes, where the walk would otherwise run on past every slot.
TEST_F(PartyLineup, EmptyPartyWritesNothing) {
  party(0);
  std::vector<u8> before(0x10000);
  for (u32 i = 0; i < before.size(); i++) before[i] = rd8(0xFF0000 + i);
  D0 = 1;
  D1 = 0x0014;
  EXPECT_EQ(run(), 0);
  u32 changed = 0;
  for (u32 i = 0; i < before.size(); i++) {
    // The stack below the pushed return address is scratch.
    const u32 a = 0xFF0000 + i;
    if (a >= (m68k.A[7] & 0xFFFFFF) - 0x40 && a < (m68k.A[7] & 0xFFFFFF)) continue;
    if (rd8(a) != before[i]) changed++;
  }
  EXPECT_EQ(changed, 0u);
}

}  // namespace
