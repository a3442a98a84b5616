// The 2240 range's repeated-sound objects played frame by frame: the
// frames they request on, the sound they request and the frame they free
// themselves in, for each end condition (a count, a four-frame count from
// the hit-effect cells, a followed object, none).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/battle_objects/attack_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;

constexpr u16 kFourFrame = 2280, kCounted = 2284, kFollow = 2288, kEndless = 2292, kIdle = 2296;
constexpr u32 kSlot = 52;

u32 idle_object() { return RTS(); }

class Bank2240SoundObjects : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    types.game(kFourFrame, 0x0356F4).game(kCounted, 0x035734).game(kFollow, 0x035766)
        .game(kEndless, 0x03579C).add(kIdle, &idle_object, "followed object");
    types.install();
    okit::clear_slots(0xAA);
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0);
  }
  okit::Types types{cart};

  struct Run {
    std::vector<int> requests;  // frames with a request
    std::vector<u8> ids;        // the sound of each request
    int ended = 0;              // the frame the object freed itself in (0: alive)
  };
  // Plays up to `limit` frames; `each(frame)` runs after every frame.
  static Run play(int limit, const std::function<void(int)>& each = nullptr) {
    Run r;
    auto log = akit::play(
        limit, [] { return Obj(kSlot).type() == 0; },
        [&](int f) {
          if (each) each(f);
          if (Obj(kSlot).type() == 0) r.ended = f;
          EXPECT_TRUE(Obj(kSlot).flags() & 0x02) << "never drawn, frame " << f;
        });
    for (const akit::FrameLog& l : log)
      if (l.sound) r.requests.push_back(l.frame), r.ids.push_back(l.sound);
    return r;
  }
};

std::vector<int> every(int first, int step, int count) {
  std::vector<int> v;
  for (int i = 0; i < count; i++) v.push_back(first + step * i);
  return v;
}

TEST_F(Bank2240SoundObjects, CountedRequestsEveryIntervalAndEndsOnTheLast) {
  struct Case {
    const char* what;
    u8 count, interval;
    std::vector<int> requests;
    int ended;
  } cases[] = {
      {"three, five apart", 3, 5, {1, 6, 11}, 11},
      {"one: its first frame only", 1, 7, {1}, 1},
      {"interval 0 is 256 frames", 2, 0, {1, 257}, 257},
      {"count 0 wraps to 256", 0, 1, every(1, 1, 256), 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::clear_slots(0xAA);
    Obj(kSlot).type(kCounted).flags(0).b(RepeatSound_Count, c.count).b(RepeatSound_Id, 0x41)
        .b(RepeatSound_Interval, c.interval);
    Run r = play(600);
    EXPECT_EQ(r.requests, c.requests);
    EXPECT_EQ(r.ended, c.ended);
    for (u8 id : r.ids) EXPECT_EQ(id, 0x41);
  }
}

TEST_F(Bank2240SoundObjects, FourFrameCountFromTheHitEffectCells) {
  struct Case {
    const char* what;
    u8 count;
    std::vector<int> requests;
    int ended;
  } cases[] = {
      {"the hit effects' count of 4", 4, {1, 5, 9, 13}, 17},
      {"one", 1, {1}, 5},
      {"0: none", 0, {}, 1},
      {"0x80 counts as negative", 0x80, {}, 1},
      {"0xFF counts as negative", 0xFF, {}, 1},
      {"0x7F is the largest", 0x7F, every(1, 4, 127), 4 * 127 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::clear_slots(0xAA);
    wr8(Battle_HitEffectSound, 0xBA);
    wr8(Battle_HitEffectDelay, c.count);
    Obj(kSlot).type(kFourFrame).flags(0);
    Run r = play(600);
    EXPECT_EQ(r.requests, c.requests);
    EXPECT_EQ(r.ended, c.ended);
  }
}

TEST_F(Bank2240SoundObjects, FourFrameReadsTheSoundAtEachRequestAndTheCountOnce) {
  wr8(Battle_HitEffectSound, 0xBA);
  wr8(Battle_HitEffectDelay, 3);
  Obj(kSlot).type(kFourFrame).flags(0);
  Run r = play(30, [](int f) {
    if (f == 2) wr8(Battle_HitEffectSound, 0xB8), wr8(Battle_HitEffectDelay, 10);
  });
  EXPECT_EQ(r.requests, (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(r.ids, (std::vector<u8>{0xBA, 0xB8, 0xB8}));
  EXPECT_EQ(r.ended, 13);
}

TEST_F(Bank2240SoundObjects, FollowerRepeatsWhileItsObjectLives) {
  struct Case {
    const char* what;
    u32 followed;    // + 8
    int frees_at;    // frame after which the followed object (slot 48) frees itself; 0: free
    std::vector<int> requests;
    int ended;
  } cases[] = {
      {"followed object ends after frame 8", battle_obj_slot(48), 8, {1, 4, 7}, 9},
      {"followed object already free", battle_obj_slot(48), 0, {}, 1},
      {"sign-extended slot address", 0xFF000000u | battle_obj_slot(48), 5, {1, 4}, 6},
      // A creator that had no object to give leaves a plane-cell address.
      {"a cell of the plane buffer", 0xFF8780, 0, {}, 1},
      {"inside a slot, not its start", battle_obj_slot(48) + 0x20, 0, {}, 1},
      {"past the last slot", BattleObj_Table_End, 0, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::clear_slots(0xAA);
    wr16(0xFF8780, 0x1234);  // a plane cell that is not 0
    if (c.frees_at) Obj(48).type(kIdle);
    Obj(kSlot).type(kFollow).flags(0).b(RepeatSound_Id, 0xC6).b(RepeatSound_Interval, 3)
        .l(RepeatSound_Followed, c.followed);
    int frees_at = c.frees_at;
    Run r = play(100, [&](int f) {
      if (f == frees_at) Obj(48).type(0);
    });
    EXPECT_EQ(r.requests, c.requests);
    EXPECT_EQ(r.ended, c.ended);
  }
}

TEST_F(Bank2240SoundObjects, EndlessOneNeverFreesItself) {
  Obj(kSlot).type(kEndless).flags(0).b(RepeatSound_Id, 0x99).b(RepeatSound_Interval, 6)
      .b(RepeatSound_Count, 1).l(RepeatSound_Followed, 0);
  Run r = play(40);
  EXPECT_EQ(r.requests, every(1, 6, 7));
  EXPECT_EQ(r.ended, 0);
  EXPECT_EQ(Obj(kSlot).type(), kEndless | 0x8000);
}

}  // namespace
