// The Vodal fort's barrier marks its first meeting; every later meeting
// shows the second text and changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

class VodalFortBarrier : public st::StoryTest {};

TEST_F(VodalFortBarrier, LaterMeetingsOnlySpeak) {
  for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
  run(F_0731DA);
  EXPECT_TRUE(flag_set(EventFlags, 0xB9));
  for (int visit = 2; visit <= 3; visit++) {
    SCOPED_TRACE(visit);
    rec.clear();
    kit::RamSnapshot before;
    run(F_0731DA);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=02"});
    EXPECT_TRUE(before.changed_only_within(0xFF4F00, 0xFF5000)) << "only the stack";
  }
}

}  // namespace
