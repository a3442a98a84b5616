// The hit-result spawners: by the current target's result byte a sound, no
// sound, or the common hit effect from slot 56 with its two parameters;
// two of them act once per attack.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using okit::Obj;

// What one call left: the sound requested (0 none), the slot of a new hit
// effect (-1 none) and the effect's parameter bytes.
struct Outcome {
  u8 sound;
  int effect_slot;
  u8 param_sound, param_count;
  bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << std::hex << "{sound 0x" << +o.sound << ", effect slot " << std::dec
            << o.effect_slot << std::hex << ", params 0x" << +o.param_sound << " 0x"
            << +o.param_count << "}";
}

class HitResults : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    okit::clear_slots(0xAA);
    Obj(56).type(0x0104);  // slot 56 taken: the effect goes to 57
    wr8(Battle_HitShown, 0);
    wr16(Battle_HitEffectSound, 0x1111);
    wr8(Battle_ResultSoundZero, 0xC1);
    wr8(Battle_ResultSoundHit, 0xC2);
    wr8(Battle_ResultSoundMiss, 0xC3);
  }

 public:
  // Calls `fn` with target slot `target` whose result byte is `r`.
  Outcome call(m68k_func* fn, u16 target, u8 r) {
    for (u32 a = Battle_TargetResults - 2; a < Battle_TargetResults + 12; a++) wr8(a, 0x7E);
    wr16(Battle_Target, target);
    // The byte read: the target word with its low byte less 1, as a signed
    // index (a group's 0xFFFF reads two bytes before the list).
    u16 idx = (u16)((target & 0xFF00) | ((target - 1) & 0xFF));
    wr8((Battle_TargetResults + (u32)(s32)(s16)idx) & 0xFFFFFF, r);
    wr8(Sound_Queue, 0);
    kit::call_routine(fn);
    Outcome o{rd8(Sound_Queue), -1, rd8(Battle_HitEffectSound), rd8(Battle_HitEffectDelay)};
    for (u32 n = 56; n < 64; n++)
      if (Obj(n).type() == ObjType_HitEffect) o.effect_slot = (int)n;
    return o;
  }
};

struct Case {
  u16 target;
  u8 result;
  Outcome want;
};

void check(HitResults* t, m68k_func* fn, const char* name, std::initializer_list<Case> cases,
           bool once) {
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << name << " target 0x" << std::hex << c.target
                                      << " result 0x" << +c.result);
    for (u32 n = 57; n < 64; n++) Obj(n).type(0);
    wr16(Battle_HitEffectSound, 0x1111);
    wr8(Battle_HitShown, 0);
    EXPECT_EQ(t->call(fn, c.target, c.result), c.want);
    // A second call of the same attack.
    for (u32 n = 57; n < 64; n++) Obj(n).type(0);
    Outcome again = t->call(fn, c.target, c.result);
    if (once) {
      EXPECT_EQ(again, (Outcome{0, -1, c.want.param_sound, c.want.param_count}))
          << "acts only on its first call";
    } else {
      EXPECT_EQ(again, c.want) << "acts on every call";
    }
    EXPECT_EQ(rd8(Battle_HitShown), once ? 2 : 0) << "the once-per-attack bit";
  }
}

TEST_F(HitResults, F03582CShowsAMissWithItsOwnSound) {
  check(this, F_03582C, "F_03582C",
        {
            {7, 0x00, {0xBA, -1, 0x11, 0x11}},
            {7, 0x80, {0xB8, -1, 0x11, 0x11}},
            {7, 0x05, {0, 57, 0xBA, 0x04}},
            {1, 0x01, {0, 57, 0xBA, 0x04}},
            {0xFFFF, 0x01, {0, 57, 0xBA, 0x04}},  // a group reads the byte at 0xFF414E
        },
        true);
}

TEST_F(HitResults, F03587AShowsNothingForAMiss) {
  check(this, F_03587A, "F_03587A",
        {
            {7, 0x00, {0xBA, -1, 0x11, 0x11}},
            {7, 0x80, {0x00, -1, 0x11, 0x11}},
            {7, 0xFF, {0x00, -1, 0x11, 0x11}},
            {3, 0x05, {0, 57, 0xBA, 0x04}},
            {0xFFFF, 0x00, {0xBA, -1, 0x11, 0x11}},
        },
        true);
}

TEST_F(HitResults, F0357E2UsesItsCallersSoundsOnEveryCall) {
  check(this, F_0357E2, "F_0357E2",
        {
            {7, 0x00, {0xC1, -1, 0x11, 0x11}},
            {7, 0x80, {0xC3, -1, 0x11, 0x11}},
            {7, 0x05, {0, 57, 0xC2, 0x04}},
            {9, 0x7F, {0, 57, 0xC2, 0x04}},
        },
        false);
  // No miss sound chosen: a miss requests nothing.
  wr8(Battle_ResultSoundMiss, 0);
  check(this, F_0357E2, "F_0357E2, no miss sound", {{7, 0x80, {0, -1, 0x11, 0x11}}}, false);
}

}  // namespace
