// Bank 2072's flash step and the strike whose colour flashes: the
// four-frame cycle of palette line 1's colour 13 (brightened, held, put
// back towards Palette_Target, rested), the strike's growing pulses, the
// strike with its once-only sound, the hit's result, the target's
// knock-back and hit hand-over while the colour flashes on, and the
// falling pulses that leave the colour as it was.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_skill_kit.h"

namespace {

using b2072skill::kSlot;
using okit::Obj;

constexpr u32 kColour = Palette_Buf + 0x3A;
constexpr u32 kColourTarget = Palette_Target + 0x3A;
constexpr u32 kTarget = 2;

u16 colour() { return rd16(kColour); }

class B2072ColourFlash : public b2072skill::AttackTest {};

// One call of the step by the counter it finds: only counters 0 (to 1)
// and 2 (to 3) touch the colour, four steps of every component up (at
// most 0xE) or back towards the target (never past it), and only that
// colour; after a pass D0 = 0x3A and D6.w = 0xFFFF.
TEST_F(B2072ColourFlash, StepByCounter) {
  struct Case {
    const char* what;
    u8 counter;
    u16 shown, target;
    u8 counter_after;
    u16 shown_after;
  } cases[] = {
      {"brighten, capped at 0xE", 0x00, 0x0A42, 0x0A42, 0x01, 0x0ECA},
      {"already white", 0x00, 0x0EEE, 0x0EEE, 0x01, 0x0EEE},
      {"put back exactly", 0x02, 0x0ECA, 0x0A42, 0xFF, 0x0A42},
      {"put back four steps at most", 0x02, 0x0E00, 0x0000, 0xFF, 0x0600},
      {"held", 0x01, 0x0ECA, 0x0A42, 0x02, 0x0ECA},
      {"rested", 0xFF, 0x0A42, 0x0A42, 0x00, 0x0A42},
      {"counter 0xFE", 0xFE, 0x0A42, 0x0000, 0xFF, 0x0A42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(kColour, c.shown);
    wr16(kColourTarget, c.target);
    wr16(kColour - 2, 0x0222);
    wr16(kColour + 2, 0x0222);
    Obj(kSlot).b(0x1C, c.counter);
    M68kState before;
    okit::call_on_object(F_02E932, kSlot, 0, before);
    EXPECT_EQ(rd8(b2072skill::AttackTest::obj() + 0x1C), c.counter_after);
    EXPECT_EQ(colour(), c.shown_after);
    EXPECT_EQ(rd16(kColourTarget), c.target);
    EXPECT_EQ(rd16(kColour - 2), 0x0222);
    EXPECT_EQ(rd16(kColour + 2), 0x0222);
    EXPECT_EQ(A4, battle_obj_slot(kSlot));
    bool pass = c.counter == 0x00 || c.counter == 0x02;
    EXPECT_EQ(D0, pass ? 0x3Au : before.D[0]);
    EXPECT_EQ(D6 & 0xFFFF, pass ? 0xFFFFu : (before.D[6] & 0xFFFF));
  }
}

// The colour by frame of the pulses of strength 1-4 (growing) or 4-1
// (falling), each up on its first frame, held, back on its third, rested.
std::vector<u16> pulses(u16 base, std::initializer_list<u16> strengths) {
  std::vector<u16> out;
  for (u16 s : strengths) {
    u16 up = (u16)(base + 0x0222 * s);
    out.insert(out.end(), {up, up, base, base});
  }
  out.pop_back();  // the last back step ends the phase
  return out;
}

class B2072FlashStrike : public b2072skill::AttackTest {
 protected:
  // The strike's list: `pictures` pictures of one frame each, through a
  // table whose every long is a mapping.
  void strike_script(u8 pictures) {
    std::vector<u8> durations(pictures, 1);
    cart.b(FlashStrike_Script, {pictures});
    for (u32 i = 0; i < pictures; i++) {
      cart.b(FlashStrike_Script + 1 + i, {durations[i]});
      cart.b(FlashStrike_Script + 1 + pictures + i, {(u8)(4 * i)});
      cart.l(FlashStrike_FrameTbl + 4 * i, 0x00310000u + 0x20 * i);
    }
  }
  void prepare_strike(u8 pictures, u8 loops, u8 result) {
    prepare();
    strike_script(pictures);
    wr16(kColour, kBase);
    wr16(kColourTarget, kBase);
    wr16(Battle_Target, kTarget);
    wr8(Battle_TargetResults + kTarget - 1, result);
    wr8(Battle_OnceSounds, 0xFF);
    start(F_02E7CE, kTarget);
    Obj(kSlot).loops(loops);
  }
  static constexpr u16 kBase = 0x0444;
};

// The whole strike, by the strike list's length and passes: the growing
// pulses; the strike with its sound at picture 18, once however often the
// list shows it, while the colour flashes at full strength; at the list's
// end hidden, the result's sound, the knock-back; the hand-over once the
// knock-back has run out; the flash until its cycle wraps; the falling
// pulses and the end, the colour as it was.
TEST_F(B2072FlashStrike, WholeStrike) {
  struct Case {
    const char* what;
    u8 pictures, loops;
    int strike_sounds;
  } cases[] = {
      {"picture 18 reached", 20, 0, 1},
      {"list shorter than 18 pictures", 12, 1, 0},
      {"list played twice", 20, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare_strike(c.pictures, c.loops, 0);
    std::vector<u16> shown;
    EXPECT_EQ(run(), 0xCD);
    shown.push_back(colour());
    EXPECT_TRUE(hidden());
    EXPECT_EQ(Obj(kSlot).flags(), 0x02);
    EXPECT_EQ(rd8(obj() + BattleObj_TileHigh), 0x40) << "palette line 2 over the slot's junk";
    EXPECT_EQ(rd16(obj() + 0x06), 0) << "word + 6 cleared over the slot's junk";
    while (state() == 0 && shown.size() < 40) {
      run();
      shown.push_back(colour());
    }
    EXPECT_EQ(shown, pulses(kBase, {1, 2, 3, 4}));

    // The strike: the flash at full strength, four frames a cycle.
    shown.clear();
    int strike_sounds = 0, frames = 0;
    bool first = true;
    while (state() == 4 && frames < 200) {
      u8 sound = run();
      frames++;
      if (first) {
        EXPECT_EQ(rd8(Battle_OnceSounds), 0) << "the whole byte cleared";
        first = false;
      }
      if (sound == 0xC5) strike_sounds++;
      shown.push_back(colour());
      if (state() == 4) {
        EXPECT_FALSE(hidden()) << frames;
      }
    }
    EXPECT_EQ(strike_sounds, c.strike_sounds);
    // Frames of the list: one per picture and pass, and the end's.
    int passes = c.loops > 1 ? c.loops : 1;
    EXPECT_EQ(frames, c.pictures * passes + 1);
    for (size_t i = 0; i < shown.size(); i++) {
      u16 want = (i % 4 == 1 || i % 4 == 2) ? 0x0CCC : kBase;
      EXPECT_EQ(shown[i], want) << i;
    }
    EXPECT_EQ(state(), 8);
    EXPECT_TRUE(hidden());
    u32 target = fighter_slot(kTarget);
    EXPECT_EQ(rd16(target + Fighter_Routine), 5);
    EXPECT_EQ(rd16(target + Fighter_Timer), 12);

    // The hand-over waits for the knock-back; the colour flashes on.
    u16 flash = 0;
    for (int f = 0; f < 4; f++) {
      run();
      flash |= colour() == 0x0CCC ? 1 : 0;
    }
    EXPECT_EQ(flash, 1);
    EXPECT_EQ(rd16(target + Fighter_Routine), 5);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0);
    wr16(target + Fighter_Timer, 0);
    run();
    EXPECT_EQ(rd16(target + Fighter_Routine), 12);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
    wr16(target + Fighter_Routine, 1);
    run();
    run();
    EXPECT_EQ(state(), 8);
    EXPECT_EQ(rd16(target + Fighter_Routine), 1) << "handed over once";
    wr8(Battle_DamageFlags, 0);
    run();
    EXPECT_EQ(state(), 14);

    // The flash until its counter wraps, then the falling pulses.
    shown.clear();
    std::vector<u8> counters;
    while (!ended() && shown.size() < 40) {
      run();
      shown.push_back(colour());
      counters.push_back(rd8(obj() + 0x1C));
    }
    ASSERT_TRUE(ended());
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    EXPECT_EQ(colour(), kBase);
    ASSERT_GE(shown.size(), 16u);
    std::vector<u16> last(shown.end() - 15, shown.end());
    EXPECT_EQ(last, pulses(kBase, {4, 3, 2, 1}));
    // The phase began on the frame before, on which the counter wrapped.
    EXPECT_EQ(counters[shown.size() - 16], 0);
    for (size_t i = 0; i + 16 < shown.size(); i++) EXPECT_NE(counters[i], 0) << i;
  }
}

// The hit's result at the list's end: 0 requests sound 0xBA, a result
// with bit 7 nothing (the miss sound is 0), any other the hit effect
// (type 784 from slot 56) with sound 0xBA and count 4.
TEST_F(B2072FlashStrike, HitResult) {
  struct Case {
    u8 result;
    u8 sound;
    bool effect;
  } cases[] = {{0x00, 0xBA, false}, {0x80, 0x00, false}, {0x05, 0x00, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.result);
    prepare_strike(4, 0, c.result);
    u8 sound = 0;
    for (int f = 0; f < 60 && state() != 8; f++) sound = run();
    ASSERT_EQ(state(), 8);
    EXPECT_EQ(sound, c.sound);
    EXPECT_EQ(rd8(Battle_ResultSoundZero), 0xBA);
    EXPECT_EQ(rd8(Battle_ResultSoundHit), 0xBA);
    EXPECT_EQ(rd8(Battle_ResultSoundMiss), 0);
    u32 effect = battle_obj_slot(56);
    EXPECT_EQ(rd16(effect + BattleObj_Type), c.effect ? ObjType_HitEffect : 0);
    if (c.effect) {
      EXPECT_EQ(rd8(Battle_HitEffectSound), 0xBA);
      EXPECT_EQ(rd8(Battle_HitEffectDelay), 4);
    }
  }
}

}  // namespace
