// The 46 palette object routines, one table of cases run through the
// palette object runner: each family's set-up, its colours frame by frame
// and how it ends.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;

enum Family {
  kScript,        // endless script (A)
  kScriptClears,  // endless script that clears the creator's flags (B)
  kStep,          // endless step script on colour k (C)
  kThreePass,     // three passes, then two fixed colours (D)
  kCreatorScript,
  kCreatorStep,       // the colour index at + 0x0C
  kCreatorStepIndex,  // the colour index in Battle_StepColourIndex
  kRangeBlink,        // + 2 colours from + 3, white / saved
  kFixedBlink,        // three colours from k, white / the normal three
  kFlash,             // a countdown flash of `count` colours at `at`
};

struct Case {
  u32 addr;
  Family family;
  u32 list, script;  // as the routine sets them (its constants)
  u32 k;             // a colour index (kStep, kFixedBlink), or the flash's first colour
  u16 c0, c1, c2;    // fixed words: D's two, a blink's normal three, a flash's colour
  bool sets_routine = false;  // a blink that sets its owner to routine 4
};

// clang-format off
const Case kCases[] = {
    {0x035B34, kScript, 0x035B58, 0x035B5C}, {0x035B96, kScript, 0x035BBA, 0x035BBC},
    {0x035BCC, kScript, 0x035BF0, 0x035BF2}, {0x035D06, kScript, 0x035D2A, 0x035D2E},
    {0x035D44, kScript, 0x035D68, 0x035D6C}, {0x035D82, kScript, 0x035DA6, 0x035DA8},
    {0x035DBC, kScript, 0x035DE0, 0x035DE2}, {0x035E2C, kScript, 0x035E50, 0x035E52},
    {0x035E66, kScript, 0x035E8A, 0x035E8C}, {0x035EA0, kScript, 0x035EC4, 0x035EC6},
    {0x035EDA, kScript, 0x035EFE, 0x035F02}, {0x035F18, kScript, 0x035F3C, 0x035F3E},
    {0x035F46, kScript, 0x035F6A, 0x035F6C}, {0x035FC4, kScript, 0x035FE8, 0x035FEA},
    {0x0360F2, kScript, 0x036116, 0x036118}, {0x036124, kScript, 0x036148, 0x03614C},
    {0x036160, kScript, 0x036148, 0x036184},
    {0x036238, kScriptClears, 0x036260, 0x036264}, {0x03627A, kScriptClears, 0x0362A2, 0x0362A6},
    {0x0362BC, kScriptClears, 0x0362E4, 0x0362EA}, {0x036386, kScriptClears, 0x0362E4, 0x0363AE},
    {0x0363FA, kScriptClears, 0x0362E4, 0x036422}, {0x03646E, kScriptClears, 0x036496, 0x036498},
    {0x0364A4, kScriptClears, 0x0364CC, 0x0364CE}, {0x0364EA, kScriptClears, 0x036512, 0x036520},
    {0x035C02, kStep, 0, 0x035C28, 12}, {0x035C3C, kStep, 0, 0x035C62, 12},
    {0x035C76, kStep, 0, 0x035C9C, 12}, {0x035DF6, kStep, 0, 0x035E1C, 11},
    {0x035FF2, kStep, 0, 0x036018, 2},  {0x036032, kStep, 0, 0x036058, 3},
    {0x036072, kStep, 0, 0x036098, 4},  {0x0360B2, kStep, 0, 0x0360D8, 5},
    {0x035F74, kThreePass, 0x035FB6, 0x035FB8, 0, 0x0EC8, 0x0EA6},
    {0x036198, kThreePass, 0x0361DA, 0x0361DC, 0, 0x0BC4, 0x04A0},
    {0x0361E8, kThreePass, 0x03622A, 0x03622C, 0, 0x04AE, 0x008E},
    {0x035A60, kCreatorScript, 0x2E0100, 0x2E0000},
    {0x03594E, kCreatorStep, 0, 0x2E0000},
    {0x035B78, kCreatorStepIndex, 0, 0x2E0000},
    {0x035968, kRangeBlink, 0, 0, 0, 0, 0, 0, true},
    {0x0359F8, kFixedBlink, 0, 0, 9, 0x0AAC, 0x0668, 0x0224, true},
    {0x035A74, kFixedBlink, 0, 0, 3, 0x04AC, 0x0068, 0x0024},
    {0x035AD4, kFixedBlink, 0, 0, 3, 0x0CAA, 0x0866, 0x0422},
    {0x035CB0, kFlash, 13, Palette_Buf + 2, 0, 0x000E},
    {0x035CB6, kFlash, 13, Palette_Buf + 2, 0, 0x0EEE},
    {0x036336, kFlash, 3, Palette_Buf + 0x66, 0, 0x0EEE},
};
// clang-format on

constexpr u32 kLine = 0x20;     // the creators' line offset (line 1)
constexpr u32 kOwner = 7;       // the blinks' owner fighter slot
constexpr u16 kWhite = 0x0EEE;

class PaletteRoutines : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    // Routine number n + 1 is case n.
    for (u32 n = 0; n < std::size(kCases); n++)
      cart.w(PaletteObj_RoutineTbl + 2 * n, (u16)(kCases[n].addr - PaletteObj_RoutineTbl));
  }
  // Colour c (0-63) as the test starts.
  static u16 initial(u32 c) { return (u16)(0x0200 | c); }
  static u16 colour(u32 line_offset, u32 k) { return rd16(Palette_Buf + line_offset + 2 * k); }

  // A fresh battle: the table clear, the palette in its initial colours,
  // and the object in slot 5 as its creator leaves it.
  u32 create(u32 n, u16 timer = 0, u8 flags = 0) {
    for (u32 a = Battle_PaletteObjSlots; a < Battle_PaletteObjSpare; a++) wr8(a, 0);
    for (u32 c = 0; c < 64; c++) wr16(Palette_Buf + 2 * c, initial(c));
    u32 o = palette_obj_slot(5);
    wr16(o + PaletteObj_Routine, (u16)(n + 1));
    wr8(o + PaletteObj_Timer, (u8)timer);
    wr8(o + PaletteObj_StepIndex, (u8)(timer >> 8));
    wr16(o + PaletteObj_Line, kLine);
    wr8(o + PaletteObj_Flags, flags);
    return o;
  }
  static void frame() { kit::call_routine(F_0358BE); }
  static bool ended(u32 o) { return rd16(o) == 0; }

  // Endless scripts: one colour (offset 2 k from the line) of a 2-step
  // script with one frame a step; colour s of step s is 0x0C00 + s.
  void check_script(u32 n, const Case& c, u32 list, u32 script, bool clears) {
    cart.b(list, {2 * 6});
    cart.b(script, {1, 2}).w(script + 2, 1).words(script + 4, {0x0C00, 0x0C01});
    u32 o = create(n, 0x0305, 0x01);  // timer 5, step 3, finished
    if (c.family == kCreatorScript) {
      wr32(o + PaletteObj_Script, script);
      wr32(o + PaletteObj_ColourList, list);
    }
    wr8(o + PaletteObj_Loops, 0x55);
    for (int f = 1; f <= 9; f++) {
      frame();
      ASSERT_EQ(colour(kLine, 6), 0x0C00 + (f - 1) % 2) << "frame " << f;
      if (f == 1) {
        EXPECT_EQ(rd16(o), 0x8000 | (n + 1)) << "set up";
        EXPECT_EQ(rd32(o + PaletteObj_Script), script);
        EXPECT_EQ(rd32(o + PaletteObj_ColourList), list);
        EXPECT_EQ(rd8(o + PaletteObj_Flags), clears ? 0 : 1);
      }
    }
    EXPECT_FALSE(ended(o)) << "endless";
    EXPECT_EQ(colour(kLine, 5), initial(16 + 5)) << "nothing else written";
  }

  // Step scripts: two steps of one frame, colours 0x0D00 and 0x0D01.
  void check_step(u32 n, const Case& c) {
    cart.b(c.script, {2, 1, 1, 0}).words(c.script + 4, {0x0D00, 0x0D01});
    u32 o = create(n, 0x0105);  // timer 5, step 1
    u32 k = c.k;
    if (c.family == kCreatorStep) {
      wr32(o + PaletteObj_Script, c.script);
      wr8(o + PaletteObj_ColourIndex, 7);
      k = 7;
    } else if (c.family == kCreatorStepIndex) {
      wr32(o + PaletteObj_Script, c.script);
      wr8(Battle_StepColourIndex, 9);
      k = 9;
    }
    // The creator's step (1) is kept by F_03594E only; the others start at
    // step 0.
    int first = c.family == kCreatorStep ? 1 : 0;
    for (int f = 1; f <= 6; f++) {
      if (c.family == kCreatorStepIndex && f == 4) {
        wr8(Battle_StepColourIndex, 10);
        k = 10;
      }
      frame();
      ASSERT_EQ(colour(kLine, k), 0x0D00 + (first + f - 1) % 2) << "frame " << f;
    }
    EXPECT_FALSE(ended(o));
    if (c.family == kCreatorStepIndex) {
      EXPECT_EQ(colour(kLine, 9), 0x0D00) << "left as frame 3 wrote it";
    }
  }

  // Three passes of a one-step script (d = 2): ends on frame 3 d + 1.
  void check_three_pass(u32 n, const Case& c) {
    cart.b(c.list, {2 * 3});
    cart.b(c.script, {2, 1}).w(c.script + 2, 1).w(c.script + 4, 0x0C07);
    u32 o = create(n);
    for (int f = 1; f <= 7; f++) {
      frame();
      EXPECT_EQ(colour(kLine, 3), 0x0C07);
      ASSERT_EQ(ended(o), f == 7) << "frame " << f;
      bool fixed = f == 7;
      EXPECT_EQ(colour(0x40, 11), fixed ? c.c0 : initial(32 + 11)) << "frame " << f;
      EXPECT_EQ(colour(0x40, 12), fixed ? c.c1 : initial(32 + 12)) << "frame " << f;
    }
    EXPECT_EQ(rd8(o + PaletteObj_Loops), 0);
  }

  // The damage blinks: the owner's countdown 4 gives white, white,
  // normal, normal, then nothing; the owner gone ends the blink.
  void check_blink(u32 n, const Case& c) {
    Fighter owner(kOwner);
    owner.cls(9).routine(1).timer(4);
    wr8(Battle_ResultByClass + 9, 0);
    u32 o = create(n, 0x0502);  // range blink: 2 colours from colour 5
    wr32(o + PaletteObj_Owner, owner.addr());
    u32 first = c.family == kRangeBlink ? 5 : c.k;
    u32 count = c.family == kRangeBlink ? 2 : 3;
    u16 normal[3] = {c.c0, c.c1, c.c2};
    bool white[] = {true, true, false, false};
    for (int f = 0; f < 4; f++) {
      frame();
      // The fixed blinks have no set-up and never mark themselves set up.
      EXPECT_EQ(rd16(o), (c.family == kRangeBlink ? 0x8000 : 0) | (n + 1));
      for (u32 i = 0; i < count; i++) {
        u16 want = white[f] ? kWhite
                   : c.family == kRangeBlink ? initial(16 + first + i)
                                             : normal[i];
        ASSERT_EQ(colour(kLine, first + i), want) << "frame " << f + 1 << ", colour " << i;
      }
      EXPECT_EQ(colour(kLine, first + count), initial(16 + first + count));
    }
    EXPECT_EQ(rd16(owner.addr() + Fighter_Routine), c.sets_routine ? 4 : 1);
    EXPECT_EQ(rd16(owner.addr() + Fighter_Timer), 0);
    // Idle at 0; a new countdown blinks again.
    kit::RamSnapshot idle;
    frame();
    for (u32 a : bkit::changed_outside_stack(idle)) EXPECT_TRUE(a >= o && a < o + 16) << a;
    owner.timer(3);
    frame();
    EXPECT_EQ(colour(kLine, first), kWhite);
    // A negative cut byte for the owner's class clears its countdown.
    wr8(Battle_ResultByClass + 9, 0x80);
    frame();
    EXPECT_EQ(rd16(owner.addr() + Fighter_Timer), 0);
    EXPECT_EQ(colour(kLine, first), kWhite) << "left white";
    // The owner gone: the blink ends, the colours stay.
    owner.cls(0);
    frame();
    EXPECT_TRUE(ended(o));
    EXPECT_EQ(colour(kLine, first), kWhite);
  }

  // The countdown flashes: + 2 = 10 frames, flash on counts 7, 6, 3, 2.
  void check_flash(u32 n, const Case& c) {
    wr16(fighter_slot(1) + Fighter_Timer, 9);
    u32 o = create(n, 10);
    u32 count = c.list, at = c.script;
    auto saved = [&](u32 i) { return initial((at - Palette_Buf) / 2 + i); };
    for (int f = 1; f <= 10; f++) {
      frame();
      int left = 10 - f;
      bool flash = left != 0 && (left & 2);
      for (u32 i = 0; i < count; i++)
        ASSERT_EQ(rd16(at + 2 * i), flash ? c.c0 : saved(i)) << "frame " << f << ", colour " << i;
      EXPECT_EQ(rd16(at + 2 * count), saved(count)) << "the colour after";
      ASSERT_EQ(ended(o), f == 10) << "frame " << f;
      // Only the line-3 flash clears the first member's countdown, as it ends.
      bool cleared = c.addr == 0x036336 && f == 10;
      EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Timer), cleared ? 0 : 9) << "frame " << f;
    }
  }
};

TEST_F(PaletteRoutines, EachRoutineSetsUpRunsAndEndsAsItsFamilyDoes) {
  for (u32 n = 0; n < std::size(kCases); n++) {
    const Case& c = kCases[n];
    SCOPED_TRACE(::testing::Message() << "routine $" << std::hex << c.addr << " (number "
                                      << std::dec << n + 1 << ")");
    switch (c.family) {
      case kScript:
      case kScriptClears:
        check_script(n, c, c.list, c.script, c.family == kScriptClears);
        break;
      case kCreatorScript:
        check_script(n, c, c.list, c.script, false);
        break;
      case kStep:
      case kCreatorStep:
      case kCreatorStepIndex:
        check_step(n, c);
        break;
      case kThreePass:
        check_three_pass(n, c);
        break;
      case kRangeBlink:
      case kFixedBlink:
        check_blink(n, c);
        break;
      case kFlash:
        check_flash(n, c);
        break;
    }
  }
}

TEST_F(PaletteRoutines, CountdownFlashesOfNoLengthEndAtOnceWithTheColoursRestored) {
  for (u16 length : {0, 1, 128, 200}) {
    for (u32 n : {43u, 44u, 45u}) {
      const Case& c = kCases[n];
      u32 o = create(n, length);
      frame();
      EXPECT_TRUE(ended(o)) << length;
      for (u32 i = 0; i < c.list; i++)
        EXPECT_EQ(rd16(c.script + 2 * i), initial((c.script - Palette_Buf) / 2 + i));
    }
  }
  // The longest: 127 frames.
  u32 o = create(44, 127);  // PalObj_CriticalHit
  for (int f = 1; f < 127; f++) frame();
  EXPECT_FALSE(ended(o));
  frame();
  EXPECT_TRUE(ended(o));
}

TEST_F(PaletteRoutines, ARangeBlinkOfNoColoursChangesNone) {
  Fighter owner(kOwner);
  owner.cls(9).routine(1).timer(4);
  wr8(Battle_ResultByClass + 9, 0);
  u32 o = create(39, 0x0500);  // the range blink, count 0
  wr32(o + PaletteObj_Owner, owner.addr());
  std::vector<u8> before = kit::ram_read(Palette_Buf, 128);
  for (int f = 0; f < 3; f++) frame();
  EXPECT_EQ(kit::ram_read(Palette_Buf, 128), before);
  EXPECT_EQ(rd16(owner.addr() + Fighter_Timer), 1) << "the countdown runs";
  EXPECT_EQ(rd16(owner.addr() + Fighter_Routine), 4);
}

}  // namespace
