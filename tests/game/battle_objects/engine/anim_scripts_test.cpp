// The looping animation scripts and the list steppers: what each call
// shows or delivers, the passes and the end of a list.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using okit::Obj;

constexpr u32 kScript = 0x2E0000;
constexpr u32 kAux = 0x2E0800;    // the table at + 0x28
constexpr u32 kFrames = 0x2E1000;  // frame k's mapping: kFrames + 0x10 k

class Scripts : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    okit::clear_slots();
    A4 = battle_obj_slot(4);
  }
  bool ended() const { return (Obj(4).flags() & 0x04) != 0; }
  bool hidden() const { return (Obj(4).flags() & 0x02) != 0; }
};

// ---- Battle_AnimateSprite ---------------------------------------------------------------
// A Battle_AnimScript of frames with these durations; frame k's mapping
// count byte is `blank` for the blank ones, else 0.
void anim_script(kit::FakeCart& cart, std::vector<u8> durations, std::vector<bool> blank = {}) {
  u32 n = (u32)durations.size();
  cart.w(kScript, (u16)n);
  for (u32 k = 0; k < n; k++) {
    u32 rec = kScript + 0x40 + 8 * k;
    cart.w(kScript + 2 + 2 * k, (u16)(rec - (kScript + 2)));
    cart.b(rec, {durations[k], (u8)(k < blank.size() && blank[k] ? 0xFF : 0x00)});
  }
}
u32 frame_mapping(u32 k) { return kScript + 0x40 + 8 * k + 1; }

TEST_F(Scripts, AnimateSpriteShowsEachFrameForItsDurationAndFlagsEveryPass) {
  struct Case {
    const char* what;
    std::vector<u8> durations;
    std::vector<bool> blank;
    // Per call: the frame installed (-1 none), hidden, the pass flag.
    std::vector<int> shown;
    std::vector<bool> hidden, ended;
  } cases[] = {
      {"one frame of duration 3", {3}, {},
       {0, -1, -1, 0, -1, -1, 0},
       {0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 1, 1, 1, 1}},
      {"durations 0 and 1 last one call", {0, 1}, {},
       {0, 1, 0, 1},
       {0, 0, 0, 0},
       {0, 0, 1, 1}},
      {"a blank frame hides the object and keeps the mapping", {2, 1, 1}, {false, true, false},
       {0, -1, -1, 2, 0},
       {0, 0, 1, 0, 0},
       {0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    anim_script(cart, c.durations, c.blank);
    Obj(4).script(kScript).frame(0).timer(0).flags(0);
    for (u32 call = 0; call < c.shown.size(); call++) {
      Obj(4).mapping(0x11111111);
      kit::call_routine(F_037F10);
      int shown = -1;
      for (u32 k = 0; k < c.durations.size(); k++)
        if (rd32(A4 + BattleObj_Mapping) == frame_mapping(k)) shown = (int)k;
      EXPECT_EQ(shown, c.shown[call]) << "call " << call + 1;
      EXPECT_EQ(hidden(), c.hidden[call]) << "call " << call + 1;
      EXPECT_EQ(ended(), c.ended[call]) << "call " << call + 1;
    }
  }
}

TEST_F(Scripts, ResetClearsTheStepperAndTellsWhetherItHadEnded) {
  for (u8 flags : {0x00, 0x04, 0x86}) {
    Obj(4).list_frame(5).timer(7).flags(flags);
    kit::call_routine(F_0249F8);
    EXPECT_EQ(rd16(A4 + BattleObj_ListFrame), 0);
    EXPECT_EQ(Obj(4).flags(), flags & ~0x04);
    EXPECT_EQ(kit::flags_str().substr(1), (flags & 0x04) ? "nzvc" : "nZvc");
  }
}

// ---- the list steppers ----------------------------------------------------------------------
// A stepper, how its list is laid out and what a call delivered: the
// frame's index, or -1 for nothing.
enum Form { kSharedLong, kSharedWord, kSharedColour, kPerFrameLong, kPerFrameTable };
struct Stepper {
  const char* name;
  m68k_func* fn;
  Form form;
};

constexpr u32 kColourAt = Palette_Buf + 0x24;  // list byte 0x04 + line 0x20

// Builds the list: shared delay d over n frames, or per-frame durations.
void build(kit::FakeCart& cart, Form form, u8 d, const std::vector<u8>& durations) {
  u32 n = (u32)durations.size();
  switch (form) {
    case kSharedLong:
    case kSharedWord:
    case kSharedColour:
      cart.b(kScript, {d, (u8)n});
      for (u32 k = 0; k < n; k++) {
        if (form == kSharedLong) cart.l(kScript + 2 + 4 * k, kFrames + 0x10 * k);
        if (form == kSharedWord) cart.w(kScript + 2 + 2 * k, (u16)(0x100 + k));
      }
      if (form == kSharedColour) {
        cart.w(kScript + 2, 1);
        for (u32 k = 0; k < n; k++) cart.w(kScript + 4 + 2 * k, (u16)(0x100 + k));
        cart.b(kAux, {0x04});
      }
      break;
    case kPerFrameLong:
    case kPerFrameTable: {
      cart.b(kScript, {(u8)n});
      for (u32 k = 0; k < n; k++) cart.b(kScript + 1 + k, {durations[k]});
      u32 longs = (kScript + 1 + n + 1) & ~1u;
      for (u32 k = 0; k < n; k++) {
        if (form == kPerFrameLong) cart.l(longs + 4 * k, kFrames + 0x10 * k);
        // The table form: frame k's byte names entry n - 1 - k.
        if (form == kPerFrameTable) {
          cart.b(kScript + 1 + n + k, {(u8)(4 * (n - 1 - k))});
          cart.l(kAux + 4 * (n - 1 - k), kFrames + 0x10 * k);
        }
      }
      break;
    }
  }
}

// One call; the frame delivered.
int step(const Stepper& s) {
  Obj(4).mapping(0x11111111);
  wr16(kColourAt, 0xFFFF);
  A0 = 0x22222222;
  D0 = 0x33333333;
  kit::call_routine(s.fn);
  u32 got = 0;
  switch (s.form) {
    case kSharedLong:
    case kPerFrameLong:
    case kPerFrameTable:
      got = rd32(A4 + BattleObj_Mapping);
      if (s.fn == F_025480) got = A0;
      if (got == 0x11111111 || got == 0x22222222) return -1;
      return (int)((got - kFrames) / 0x10);
    case kSharedWord:
      return (D0 & 0xFFFF) == 0 ? -1 : (int)((D0 & 0xFFFF) - 0x100);
    case kSharedColour:
      return rd16(kColourAt) == 0xFFFF ? -1 : rd16(kColourAt) - 0x100;
  }
  return -1;
}

const Stepper kShared[] = {{"F_0256AE", F_0256AE, kSharedLong},
                           {"F_0258AC", F_0258AC, kSharedWord},
                           {"F_025904", F_025904, kSharedColour}};
const Stepper kPerFrame[] = {{"F_0256F4", F_0256F4, kPerFrameLong},
                             {"F_025480", F_025480, kPerFrameLong},
                             {"F_025270", F_025270, kPerFrameTable}};

struct ListCase {
  const char* what;
  u8 d;
  std::vector<u8> durations;
  u8 loops;
  std::vector<int> delivered;  // per call
  int ends_on;                 // the call that sets the end flag
};

void run_list(kit::FakeCart& cart, const Stepper& s, const ListCase& c) {
  SCOPED_TRACE(std::string(s.name) + ": " + c.what);
  build(cart, s.form, c.d, c.durations);
  Obj(4).script(kScript).aux(kAux).tile_high(0x20).loops(c.loops).list_frame(0).timer(0).flags(0);
  for (u32 n = 0; n < c.delivered.size(); n++) {
    EXPECT_EQ(step(s), c.delivered[n]) << "call " << n + 1;
    EXPECT_EQ((Obj(4).flags() & 0x04) != 0, (int)n + 1 >= c.ends_on) << "call " << n + 1;
  }
}

TEST_F(Scripts, SharedDelayListsPlayTheirPassesAndEnd) {
  ListCase cases[] = {
      {"d 2, 3 frames, 2 passes; after the end a call starts again", 2, {0, 0, 0}, 2,
       {0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, -1, 0}, 13},
      {"d 0 advances before it delivers", 0, {0, 0, 0}, 2, {1, 2, 0, 1, 2, -1}, 6},
      {"a pass count of 0 plays once", 1, {0, 0}, 0, {0, 1, -1}, 3},
  };
  for (const Stepper& s : kShared)
    for (const ListCase& c : cases) run_list(cart, s, c);
}

TEST_F(Scripts, PerFrameListsPlayTheirPassesAndEnd) {
  ListCase cases[] = {
      {"durations 2, 1, 3 and 2 passes", 0, {2, 1, 3}, 2,
       {0, 0, 1, 2, 2, 2, 0, 0, 1, 2, 2, 2, -1}, 13},
      {"one pass of two frames (the longs start after a pad byte)", 0, {1, 1}, 1,
       {0, 1, -1}, 3},
  };
  for (const Stepper& s : kPerFrame)
    for (const ListCase& c : cases) run_list(cart, s, c);
}

TEST_F(Scripts, SharedDelaysAreUnsignedAndPerFrameDurationsSigned) {
  // A shared delay of 0x80 lasts 128 calls a frame.
  std::vector<int> frame0_128_times(128, 0);
  frame0_128_times.push_back(1);
  ListCase shared = {"d 0x80", 0x80, {0, 0}, 1, frame0_128_times, 1000};
  for (const Stepper& s : kShared) run_list(cart, s, shared);
  // A per-frame duration of 0x80 is -128: the timer is never below it, so
  // the list moves past that frame on the call that would show it.
  ListCase per_frame = {"durations 0x80, 1, 1", 0, {0x80, 1, 1}, 1, {1, 2, -1}, 3};
  for (const Stepper& s : kPerFrame) run_list(cart, s, per_frame);
}

TEST_F(Scripts, TheTableStepperHidesTheObjectForANegativeEntry) {
  const Stepper& s = kPerFrame[2];
  build(cart, s.form, 0, {1, 1, 1});
  cart.l(kAux + 4, 0xFFFFFFFF);  // frame 1's entry
  Obj(4).script(kScript).aux(kAux).loops(1).list_frame(0).timer(0).flags(0);
  EXPECT_EQ(step(s), 0);
  EXPECT_FALSE(hidden());
  EXPECT_EQ(step(s), -1);
  EXPECT_TRUE(hidden()) << "frame 1 hides it";
  EXPECT_EQ(step(s), 2);
  EXPECT_FALSE(hidden());
}

TEST_F(Scripts, TheValueStepperLoopsForEver) {
  cart.b(kScript, {2, 1, 1, 0x21, 0x85});
  Obj(4).script(kScript).loops(0).list_frame(0).timer(0).flags(0);
  struct Call {
    u32 d0;
    bool n, ended;
  } want[] = {{0x21, false, false}, {0x85, true, false}, {0, false, true},
              {0x85, true, true},   {0, false, true},    {0x85, true, true}};
  for (const Call& w : want) {
    D0 = 0xFFFFFFFF;
    kit::call_routine(F_025978);
    EXPECT_EQ(D0, w.d0);
    EXPECT_EQ(m68k.N != 0, w.n);
    EXPECT_EQ(m68k.Z != 0, w.d0 == 0);
    EXPECT_EQ(ended(), w.ended);
  }
}

TEST_F(Scripts, TheColourStepperWritesEachEntryAtItsOffsetPlusTheLine) {
  // 2 entries, 2 frames: entry j of frame k = 0x0A00 + 0x10 j + k.
  cart.b(kScript, {1, 2}).w(kScript + 2, 2);
  cart.words(kScript + 4, {0x0A00, 0x0A01, 0x0A10, 0x0A11});
  cart.b(kAux, {0x04, 0x06});
  Obj(4).script(kScript).aux(kAux).tile_high(0x20).loops(1).list_frame(0).timer(0).flags(0);
  kit::call_routine(F_025904);
  EXPECT_EQ(rd16(Palette_Buf + 0x24), 0x0A00);
  EXPECT_EQ(rd16(Palette_Buf + 0x26), 0x0A10);
  kit::call_routine(F_025904);
  EXPECT_EQ(rd16(Palette_Buf + 0x24), 0x0A01);
  EXPECT_EQ(rd16(Palette_Buf + 0x26), 0x0A11);
  // The line byte wraps within the 256 bytes from Palette_Buf.
  Obj(4).tile_high(0xFE).list_frame(0).timer(0).loops(1).flags(0);
  kit::call_routine(F_025904);
  EXPECT_EQ(rd16(Palette_Buf + 0x02), 0x0A00);
  EXPECT_EQ(rd16(Palette_Buf + 0x04), 0x0A10);
}

}  // namespace
