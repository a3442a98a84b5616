// The map-number adjustments that run before a map load reads its header:
// which story flags turn which map into which, and where the party then
// enters.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/field_fixture.h"

namespace {

constexpr u16 kSame = 0xEEEE;  // "unchanged" in the table below

class MapAdjust : public ft::FieldTest {};

TEST_F(MapAdjust, StoryFlagsTurnOneMapNumberIntoAnother) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 map, prev;
    std::vector<u32> flags;
    u16 want_map, want_prev;
    u16 entry[4];  // facing, line, X, Y; kSame in [0] = all unchanged
  } cases[] = {
      {"333 with 198 and 158", F_053F78, 333, 7, {198, 158}, 335, kSame, {kSame}},
      {"333 with 158 only", F_053F78, 333, 7, {158}, 334, kSame, {kSame}},
      {"333 with 198 only", F_053F78, 333, 7, {198}, 335, kSame, {kSame}},
      {"333 with neither", F_053F78, 333, 7, {}, 333, kSame, {kSame}},
      {"332 is not Rezhad's", F_053F78, 332, 7, {198, 158}, 332, kSame, {kSame}},
      {"352 with 158", F_053FA4, 352, 7, {158}, 356, 1, {0x000C, 0, 0x003C, 0x0044}},
      {"352 without 158", F_053FA4, 352, 7, {}, 352, kSame, {kSame}},
      {"355 from 356 with 158", F_053FA4, 355, 356, {158}, 1, kSame, {0, 0, 0x00FA, 0x008A}},
      {"355 from elsewhere", F_053FA4, 355, 354, {158}, 355, kSame, {kSame}},
      {"355 from 356 without 158", F_053FA4, 355, 356, {}, 355, kSame, {kSame}},
      {"130 from 0 with 101", F_05400C, 130, 0, {101}, 215, 0, {0x000C, 0, 0x0040, 0x0044}},
      {"130 from 215 with 101", F_05400C, 130, 215, {101}, 0, kSame, {0, 0, 0x0070, 0x00BC}},
      {"130 after an event (from 0xFFFF)", F_05400C, 130, 0xFFFF, {101}, 130, kSame, {kSame}},
      {"130 from 0 without 101", F_05400C, 130, 0, {}, 130, kSame, {kSame}},
      {"29 with 218", F_05407C, 29, 7, {218}, 30, kSame, {kSame}},
      {"29 without 218", F_05407C, 29, 7, {}, 29, kSame, {kSame}},
      {"28 is not Dirv's", F_05407C, 28, 7, {218}, 28, kSame, {kSame}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 i = 0; i < FlagArray_Bytes; i++) wr8(EventFlags + i, 0);
    for (u32 n : c.flags) wr8(EventFlags + n / 8, (u8)(rd8(EventFlags + n / 8) | 0x80 >> (n % 8)));
    wr16(Field_MapNumber, c.map);
    wr16(Field_PrevMapNumber, c.prev);
    kit::ram_words(Field_MapEntry, {0x1111, 0x2222, 0x3333, 0x4444});
    kit::call_routine(c.fn);
    EXPECT_EQ(rd16(Field_MapNumber), c.want_map);
    EXPECT_EQ(rd16(Field_PrevMapNumber), c.want_prev == kSame ? c.prev : c.want_prev);
    const u16 same[4] = {0x1111, 0x2222, 0x3333, 0x4444};
    const u16* want = c.entry[0] == kSame ? same : c.entry;
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(rd16(Field_MapEntry + 2 * i), want[i]) << "entry word " << i;
  }
}

}  // namespace
