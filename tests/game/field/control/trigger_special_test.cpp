// The trigger entries that are more than one rule: the chunk tests (13,
// 34), the doors and rooms of boxes (14-17), the place with two requests
// (53), the random trigger (92-112), the bag test (123) and the entry that
// runs the request already there (77).
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/control/trigger_fixture.h"

namespace {

using trig::kEventFlags;
using trig::kTempFlags;
using trig::kUntouched;

class TriggerSpecial : public trig::TriggerTest {
 protected:
  // The chunk byte at (column, row) of the FG or BG layout (64 wide).
  static void chunk(bool bg, u32 column, u32 row, u8 v) {
    wr8((bg ? Map_LayoutBG : Map_LayoutFG) + row * 64 + column, v);
  }
  // Calls entry k and returns the request it made, or kUntouched.
  u16 request(u32 k) {
    const bool fired = call_entry(k);
    const u16 r = rd16(Event_Request);
    EXPECT_EQ(fired, r != kUntouched) << "entry " << k;
    return r;
  }
};

TEST_F(TriggerSpecial, Entry13LooksAtTheChunkUnderTheLeadersFeetOnTheObjectsLayout) {
  const struct {
    const char* what;
    bool bg_plane;  // Field_ObjPlane
    bool chunk_on_bg;
    u16 x, y;
    u16 want;
  } cases[] = {
      // Chunk 0x53 at column 5, row 7: X 0xA0-0xBF, Y + 16 in 0xE0-0xFF.
      {"the chunk's first pixel", false, false, 0x00A0, 0x00D0, 0x0014},
      {"its last", false, false, 0x00BF, 0x00EF, 0x0014},
      {"a row too high", false, false, 0x00A0, 0x00CF, kUntouched},
      {"a row too low", false, false, 0x00A0, 0x00F0, kUntouched},
      {"a column to the right", false, false, 0x00C0, 0x00D0, kUntouched},
      {"a column to the left", false, false, 0x009F, 0x00D0, kUntouched},
      {"objects on BG", true, true, 0x00A0, 0x00D0, 0x0014},
      {"the chunk on the other layout", true, false, 0x00A0, 0x00D0, kUntouched},
      {"the chunk on BG, objects on FG", false, true, 0x00A0, 0x00D0, kUntouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    chunk(c.chunk_on_bg, 5, 7, 0x53);
    wr8(Field_ObjPlane, c.bg_plane ? 1 : 0);
    trig::leader_at(c.x, c.y);
    EXPECT_EQ(request(13), c.want);
  }
}

TEST_F(TriggerSpecial, Entry34TellsTheChunkOverTheLeaderWhenTheOneUnderItMatches) {
  const struct {
    u8 under, over;
    u16 want;
  } cases[] = {{0x3C, 0x3E, 0x0038}, {0x3C, 0x3D, 0x0037}, {0x3C, 0x00, 0x0037},
               {0x3D, 0x3E, kUntouched}, {0x00, 0x00, kUntouched}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << (int)c.under << " under, " << (int)c.over << " over");
    SetUp();
    // The leader at (0x40, 0x70): under it row (0x80 >> 5) = 4, over it row 3.
    chunk(false, 2, 4, c.under);
    chunk(false, 2, 3, c.over);
    chunk(false, 2, 2, 0x3E);  // a row too high
    trig::leader_at(0x0040, 0x0070);
    EXPECT_EQ(request(34), c.want);
    // A1 is left at the last chunk byte read.
    EXPECT_EQ(A1 & 0xFFFFFF, Map_LayoutFG + (c.under == 0x3C ? 3 : 4) * 64 + 2);
  }
}

// The doors of entries 14 and 15, as their table gives them.
struct Door {
  u32 entry;
  u32 flag;
  u16 left, top_clear, top_set, request;
};
const Door kDoors[] = {
    {14, 0x09, 0x02C0, 0x0210, 0x02B0, 0x0015}, {14, 0x0A, 0x02C0, 0x0390, 0x02F0, 0x0016},
    {15, 0x0D, 0x01C0, 0x0290, 0x0370, 0x0017}, {15, 0x0E, 0x0220, 0x0150, 0x0230, 0x0018},
    {15, 0x0F, 0x0380, 0x0150, 0x0230, 0x0019}, {15, 0x10, 0x03E0, 0x0290, 0x0370, 0x001A},
};

TEST_F(TriggerSpecial, Entries14And15MoveEachDoorWithItsFlag) {
  for (const Door& d : kDoors) {
    for (bool flag : {false, true}) {
      const u16 top = flag ? d.top_set : d.top_clear, other = flag ? d.top_clear : d.top_set;
      const struct {
        u16 x, y;
        bool in;
      } spots[] = {
          {d.left, top, true},
          {(u16)(d.left + 63), (u16)(top + 31), true},
          {(u16)(d.left + 64), top, false},
          {(u16)(d.left - 1), top, false},
          {d.left, (u16)(top + 32), false},
          {d.left, (u16)(top - 1), false},
          {d.left, other, false},  // where the door is with the flag the other way
      };
      for (auto s : spots) {
        SCOPED_TRACE(::testing::Message() << "entry " << d.entry << ", T " << std::hex << d.flag
                                          << (flag ? " set" : " clear") << ", at " << s.x << ", " << s.y);
        SetUp();
        trig::set_flag(kTempFlags, d.flag, flag);
        trig::leader_at(s.x, s.y);
        wr8(Field_CollisionBytes + 1, 1);
        EXPECT_EQ(request(d.entry), s.in ? d.request : kUntouched);
        if (s.in) {
          // The box routine's inputs stay behind.
          EXPECT_EQ(D0 & 0xFFFF, d.left);
          EXPECT_EQ(D1 & 0xFFFF, top);
          EXPECT_EQ(D2 & 0xFFFF, s.x);
          EXPECT_EQ(D3 & 0xFFFF, s.y);
          EXPECT_EQ(D4 & 0xFFFF, 0x2Cu);
          EXPECT_EQ(A1, 0x054782u);
          EXPECT_EQ(A4, kLeader);
        }
        // Standing where the leader stood before on ground of type 2: never.
        SetUp();
        trig::set_flag(kTempFlags, d.flag, flag);
        trig::leader_at(s.x, s.y);
        wr8(Field_CollisionBytes + 1, 2);
        EXPECT_EQ(request(d.entry), kUntouched);
      }
    }
  }
}

TEST_F(TriggerSpecial, Entry14AtTheEdgesItsTableNames) {
  trig::set_flag(kTempFlags, 0x09, true);
  trig::leader_at(0x02FF, 0x02CF);
  EXPECT_EQ(request(14), 0x0015);
  SetUp();
  trig::set_flag(kTempFlags, 0x09, true);
  trig::leader_at(0x0300, 0x02B0);
  EXPECT_EQ(request(14), kUntouched);
}

// The boxes of entries 16 and 17 (32 x 32), in test order: the request,
// and with a flag the request when that temporary flag is set.
struct Box {
  u16 left, top, request;
  u32 flag;  // 0: none
  u16 flag_request;
};
const std::vector<Box> kRoom16 = {
    {0x0180, 0x0210, 0x001D}, {0x0180, 0x0290, 0x001D},
    {0x0440, 0x0210, 0x001E}, {0x0440, 0x0290, 0x001E},
    {0x0180, 0x0310, 0x001D, 0x0C, 0x001E}, {0x0180, 0x0390, 0x001D, 0x0C, 0x001E},
    {0x0440, 0x0310, 0x001D, 0x0B, 0x001E}, {0x0440, 0x0390, 0x001D, 0x0B, 0x001E},
    {0x01C0, 0x03D0, 0x001F, 0x0C, 0x0020}, {0x0220, 0x03D0, 0x001F, 0x0C, 0x0020},
    {0x03A0, 0x03D0, 0x0020, 0x0B, 0x001F}, {0x0400, 0x03D0, 0x0020, 0x0B, 0x001F},
};
const std::vector<Box> kRoom17 = {
    {0x0120, 0x0130, 0x001D, 0x11, 0x001E}, {0x0120, 0x01D0, 0x001D, 0x11, 0x001E},
    {0x04A0, 0x0130, 0x001D, 0x12, 0x001E}, {0x04A0, 0x01D0, 0x001D, 0x12, 0x001E},
    {0x0160, 0x0210, 0x001F, 0x11, 0x0020}, {0x01C0, 0x0210, 0x001F, 0x11, 0x0020},
    {0x0320, 0x0210, 0x001F, 0x11, 0x0020}, {0x0380, 0x0210, 0x001F, 0x11, 0x0020},
    {0x0240, 0x0210, 0x0020, 0x12, 0x001F}, {0x02A0, 0x0210, 0x0020, 0x12, 0x001F},
    {0x0400, 0x0210, 0x0020, 0x12, 0x001F}, {0x0460, 0x0210, 0x0020, 0x12, 0x001F},
};

TEST_F(TriggerSpecial, Entries16And17AnswerByTheBoxAndItsFlag) {
  const struct {
    u32 entry;
    const std::vector<Box>* boxes;
  } rooms[] = {{16, &kRoom16}, {17, &kRoom17}};
  for (auto room : rooms) {
    // What the room answers at a point, from the table: the first box that
    // holds it.
    auto expected = [&](u16 x, u16 y, bool flags) -> u16 {
      for (const Box& b : *room.boxes)
        if (x >= b.left && x < b.left + 32 && y >= b.top && y < b.top + 32)
          return b.flag && flags ? b.flag_request : b.request;
      return kUntouched;
    };
    for (const Box& b : *room.boxes) {
      const struct {
        int dx, dy;
      } offsets[] = {{0, 0}, {31, 31}, {0, 31}, {31, 0}, {-1, 0}, {32, 0}, {0, -1}, {0, 32}};
      for (bool flags : {false, true}) {
        for (auto o : offsets) {
          const u16 x = (u16)(b.left + o.dx), y = (u16)(b.top + o.dy);
          SCOPED_TRACE(::testing::Message() << "entry " << room.entry << " at " << std::hex << x << ", " << y
                                            << (flags ? ", flags set" : ", flags clear"));
          SetUp();
          for (u32 f : {0x0B, 0x0C, 0x11, 0x12}) trig::set_flag(kTempFlags, f, flags);
          trig::leader_at(x, y);
          EXPECT_EQ(request(room.entry), expected(x, y, flags));
        }
      }
    }
    // Each flag counts only for its own boxes.
    for (const Box& b : *room.boxes) {
      if (!b.flag) continue;
      for (u32 f : {0x0B, 0x0C, 0x11, 0x12}) {
        SetUp();
        trig::set_flag(kTempFlags, f, true);
        trig::leader_at(b.left, b.top);
        EXPECT_EQ(request(room.entry), f == b.flag ? b.flag_request : b.request)
            << "entry " << room.entry << ", box " << std::hex << b.left << ", " << b.top << ", T " << f;
      }
    }
  }
}

TEST_F(TriggerSpecial, Entry53ChoosesAmongItsThreeRequests) {
  const struct {
    const char* what;
    bool e9c, e94, e95, ea0;
    u16 x, y;
    u16 want;
  } cases[] = {
      {"in the box", false, false, false, false, 0x0BA0, 0x00C0, 0x004C},
      {"in the box, 0x94 set", false, true, false, false, 0x0BB0, 0x0000, 0x004D},
      {"in the box, 0x94 and 0x95", false, true, true, false, 0x0BA0, 0x00C0, 0x004C},
      {"in the box, 0x95 only", false, false, true, false, 0x0BA0, 0x00C0, 0x004C},
      {"below the box, 0x95", false, false, true, false, 0x0BA0, 0x00C1, 0x8013},
      {"left of it, 0x95", false, false, true, false, 0x0B9F, 0x00C0, 0x8013},
      {"right of it, 0x95", false, false, true, false, 0x0BB1, 0x00C0, 0x8013},
      {"outside, 0x95 and 0xA0", false, false, true, true, 0x0BB1, 0x00C0, kUntouched},
      {"outside, no flags", false, true, false, false, 0x0BB1, 0x00C0, kUntouched},
      {"0x9C ends it in the box", true, true, false, false, 0x0BA0, 0x00C0, kUntouched},
      {"0x9C ends it outside", true, false, true, false, 0x0000, 0x0000, kUntouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    trig::set_flag(kEventFlags, 0x9C, c.e9c);
    trig::set_flag(kEventFlags, 0x94, c.e94);
    trig::set_flag(kEventFlags, 0x95, c.e95);
    trig::set_flag(kEventFlags, 0xA0, c.ea0);
    trig::leader_at(c.x, c.y);
    EXPECT_EQ(request(53), c.want);
  }
}

TEST_F(TriggerSpecial, Entry77FiresWithTheRequestAlreadyThereAndChangesOnlyD7) {
  trig::all_flags(true);
  kit::RamSnapshot ram;
  EXPECT_TRUE(call_entry(77));
  EXPECT_EQ(rd16(Event_Request), kUntouched);
  EXPECT_TRUE(ram.changed_only_within(0xFF4F00, kit::kTestStack));
  EXPECT_EQ(m68k.X, 1);
  kit::expect_regs_kept(before, "d7");
}

class RandomTrigger : public trig::TriggerTest {
 protected:
  // The seed after one step of the generator from `seed`, by the kernel's
  // own routine, and the byte it leaves at 0xFFEF0D.
  static u32 stepped(u32 seed, u8* byte = nullptr) {
    const M68kState saved = m68k;
    const u32 old = rd32(RNG_Seed);
    wr32(RNG_Seed, seed);
    kit::call_routine(F_04236C);
    const u32 out = rd32(RNG_Seed);
    if (byte) *byte = rd8(0xFFEF0D);
    wr32(RNG_Seed, old);
    m68k = saved;
    return out;
  }
  // A seed whose next draw has its low five bits 0 (or not).
  static u32 seed_drawing(bool zero) {
    for (u32 s = 1;; s++) {
      u8 b;
      stepped(s * 0x9E3779B1u, &b);
      if (((b & 0x1F) == 0) == zero) return s * 0x9E3779B1u;
    }
  }
};

TEST_F(RandomTrigger, OneDrawInsideTheAreaAndNoneOutsideIt) {
  const struct {
    const char* what;
    bool flag;
    u16 x, y;
    bool draws;
  } cases[] = {
      {"the area's corner", false, 0x0170, 0x0150, true},
      {"its other corner", false, 0x0000, 0x02B0, true},
      {"right of it", false, 0x0171, 0x0200, false},
      {"above it", false, 0x0100, 0x014F, false},
      {"below it", false, 0x0100, 0x02B1, false},
      {"event 0x1B set", true, 0x0100, 0x0200, false},
  };
  for (u32 k = 92; k <= 112; k++) {
    for (const auto& c : cases) {
      for (bool zero : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "entry " << k << ", " << c.what << (zero ? ", a zero draw" : ""));
        SetUp();
        const u32 seed = seed_drawing(zero);
        wr32(RNG_Seed, seed);
        trig::set_flag(kEventFlags, 0x1B, c.flag);
        trig::leader_at(c.x, c.y);
        const bool fired = call_entry(k);
        EXPECT_EQ(rd32(RNG_Seed), c.draws ? stepped(seed) : seed);
        EXPECT_EQ(fired, c.draws && zero);
        EXPECT_EQ(rd16(Event_Request), fired ? 0x0071 : kUntouched);
        if (c.draws) {
          EXPECT_EQ(D0 & 0xFFFF, (u32)(rd8(0xFFEF0D) & 0x1F));
        }
      }
    }
  }
}

TEST_F(RandomTrigger, FiresOnceInThirtyTwoDraws) {
  // Over many calls from one seed, the draws that fire are those whose
  // byte has its low five bits 0, and each call steps the seed once.
  wr32(RNG_Seed, 0x12345678);
  trig::leader_at(0x0100, 0x0200);
  u32 fired = 0;
  for (int i = 0; i < 3200; i++) {
    const u32 seed = rd32(RNG_Seed);
    u8 byte;
    const u32 next = stepped(seed, &byte);
    wr16(Event_Request, kUntouched);
    const bool f = call_entry(100);
    ASSERT_EQ(rd32(RNG_Seed), next);
    ASSERT_EQ(f, (byte & 0x1F) == 0);
    fired += f;
  }
  EXPECT_GT(fired, 50u);
  EXPECT_LT(fired, 150u);
}

TEST_F(TriggerSpecial, Entry123LooksForItem92ThenAtY260AndKeepsD1A0A1) {
  const struct {
    const char* what;
    std::vector<u8> bag;
    u16 y;
    bool fires;
    u32 d0;
  } cases[] = {
      {"carried, at Y 0x260", {0x05, 0x92}, 0x0260, true, 0},
      {"carried, at Y 0x25F", {0x92}, 0x025F, false, 0},
      {"carried, at Y 0x261", {0x92}, 0x0261, false, 0},
      {"not carried", {0x05, 0x93}, 0x0260, false, 1},
      {"an empty bag", {}, 0x0260, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (size_t i = 0; i < c.bag.size(); i++) wr8(Inventory + i, c.bag[i]);
    trig::leader_at(0x1234, c.y);
    EXPECT_EQ(request(123), c.fires ? 0x0096 : kUntouched);
    EXPECT_EQ(D0, c.d0);
    EXPECT_EQ(D2 & 0xFFFF, 0xFFFFu);
    // A4 is the leader's only when the item let the place be looked at.
    EXPECT_EQ(A4, c.d0 == 0 ? kLeader : before.A[4]);
    kit::expect_regs_kept(before, "d0 d2 d7 a4");
  }
}

}  // namespace
