// The mapping of object type 0x358 chosen by its facing word.
#include <gtest/gtest.h>

#include "tests/game/field/field_fixture.h"

namespace {

class FacingMapping : public ft::FieldTest {
 protected:
  void SetUp() override {
    // Facing 0, 4, 8: records at 0x120000, 0x120010, 0x120020; a record's
    // mapping is its long at + 2.
    cart.longs(Obj358_FacingTbl, {0x120000, 0x120010, 0x120020});
    cart.l(0x120002, 0x00131000).l(0x120012, 0x00000000).l(0x120022, 0x80132000);
    ft::FieldTest::SetUp();
  }
};

TEST_F(FacingMapping, TheFacingWordPicksTheRecordWhoseMappingTheObjectShows) {
  struct Case {
    u16 facing;
    u32 mapping;
    bool z, n;
  } cases[] = {{0, 0x00131000, false, false}, {4, 0, true, false}, {8, 0x80132000, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    const u32 s = ft::slot(40);
    A4 = s;
    wr16(s + FieldObj_AnimOffset, c.facing);
    wr32(s + FieldObj_Mapping, 0xDEADBEEF);
    kit::call_routine(F_0464EA);
    EXPECT_EQ(rd32(s + FieldObj_Mapping), c.mapping);
    EXPECT_EQ(m68k.Z, c.z);
    EXPECT_EQ(m68k.N, c.n);
    EXPECT_EQ(A4, s);
  }
}

}  // namespace
