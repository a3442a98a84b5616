// Hewn, Tavdle and Astral: their pieces, the sound on Tavdle's last piece,
// the controllers' courses through the common steps; Astral's flicker of
// the owner's tiles by its script; and the two flicker objects' table
// calls and every-other-frame drawing.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;
using Sounds = std::vector<skit::Sound>;

constexpr u16 kHewn = 0x04E0, kTavdle = 0x04E4, kAstral = 0x04D0;
constexpr u32 kArtRecord = 0x240000, kAltArt = 0x230000;
constexpr u16 kArtLength = 0x400;

class BurstSkills : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    wkit::step_table(cart, Hewn_StepTbl, {0x039ECC, 0x039F12, 0x039F34});
    wkit::step_table(cart, Tavdle_StepTbl, {0x039ECC, 0x039FBC, 0x039F34});
    wkit::step_table(cart, Astral_StepTbl, {0x039CEC, 0x039F34});
    wkit::step_table(cart, AstralChild_StepTbl, {0x039D6A, 0x039D90, 0x039DAA});
    types.game(kHewn, 0x039E54).game(kTavdle, 0x039F4C).game(kAstral, 0x039C60).game(ObjType_AstralChild, 0x039CF2);
    types.install();
    for (u32 s : {0x25D916u, 0x25B62Eu, 0x25DBACu, 0x25DD1Cu, 0x25DB0Au, 0x25BF14u})
      skit::anim_script(cart, s, {3, 3});
    cart.w(kArtRecord + FigureArt_Size, kArtLength).l(kArtRecord + FigureArt_Art, kAltArt);
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).l(Fighter_ArtRecord, kArtRecord);
    for (u32 s = 6; s <= 9; s++) bkit::Fighter(s).cls(0).x((u16)(0x100 + 0x10 * s));
    skit::Cast::install();
  }
  static void enemies(std::initializer_list<u32> slots) {
    for (u32 s = 6; s <= 9; s++) bkit::Fighter(s).cls(0);
    for (u32 s : slots) bkit::Fighter(s).cls((u16)(s + 2));
  }
  // The controller in slot 2, called once as the runner would (its first
  // run, the pieces not yet run).
  static void first_call(u16 type) {
    skit::controller(type);
    A4 = battle_obj_slot(2);
    kit::call_routine(m68k_lookup(type == kHewn ? 0x039E54 : type == kTavdle ? 0x039F4C : 0x039C60));
  }
  static u16 word(u32 slot, u32 off) { return rd16(battle_obj_slot(slot) + off); }
  okit::Types types{cart};
};

// One burst per enemy present, in slot order from slot 16, at its X.
TEST_F(BurstSkills, BurstsGoToTheEnemiesPresent) {
  struct Case {
    u16 type;
    std::vector<u32> present;
    u32 script;
  } cases[] = {
      {kHewn, {6, 8}, 0x25DBAC},
      {kHewn, {6, 7, 8, 9}, 0x25DBAC},
      {kHewn, {}, 0x25DBAC},
      {kTavdle, {9}, 0x25DD1C},
      {kTavdle, {7, 9}, 0x25DD1C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.type << " with " << c.present.size());
    okit::clear_slots(0xAA);
    for (u32 s = 6; s <= 9; s++) bkit::Fighter(s).cls(0);
    for (u32 s : c.present) bkit::Fighter(s).cls((u16)(s + 2));
    first_call(c.type);
    u32 slot = 16;
    for (u32 s : c.present) {
      SCOPED_TRACE(s);
      EXPECT_EQ(word(slot, BattleObj_Type), ObjType_AbilityAnim);
      EXPECT_EQ(word(slot, BattleObj_X), 0x100 + 0x10 * s);
      EXPECT_EQ(word(slot, BattleObj_Y), 0xD8);
      EXPECT_EQ(word(slot, BattleObj_Vram), 0xA2C0);
      EXPECT_EQ(rd32(battle_obj_slot(slot) + BattleObj_Script), c.script);
      const bool last = s == c.present.back();
      EXPECT_EQ(word(slot, BattleObj_Countdown), c.type == kTavdle && last ? 0xCE20 : 0x0020);
      slot++;
    }
    EXPECT_EQ(word(slot, BattleObj_Type), 0) << "no more";
    // The two cast pictures at the owner.
    EXPECT_EQ(word(7, BattleObj_Vram), 0x9F40);
    EXPECT_EQ(word(7, BattleObj_Countdown), 0xCD10);
    EXPECT_EQ(word(8, BattleObj_Vram), 0x9B80);
    EXPECT_EQ(word(8, BattleObj_Countdown), 0xBB1E);
    // Hewn's repeating sound: 0xC6 after 48 frames for 42.
    const u32 snd = battle_obj_slot(40);
    if (c.type == kHewn) {
      EXPECT_EQ(word(40, BattleObj_Type), ObjType_SoundExtended);
      EXPECT_EQ(rd8(snd + BattleObj_SoundId), 0xC6);
      EXPECT_EQ(rd8(snd + BattleObj_Countdown + 1), 0x30);
      EXPECT_EQ(word(40, BattleObj_Duration), 42);
    } else {
      EXPECT_EQ(word(40, BattleObj_Type), 0) << "Tavdle makes no sound object";
    }
  }
}

// Tavdle with no enemy: the sound lands on the second cast picture.
TEST_F(BurstSkills, TavdleWithoutEnemiesPutsItsSoundOnTheCastPicture) {
  enemies({});
  first_call(kTavdle);
  EXPECT_EQ(word(7, BattleObj_Countdown), 0xCD10);
  EXPECT_EQ(word(8, BattleObj_Countdown), 0xCE20);
  EXPECT_EQ(word(16, BattleObj_Type), 0);
}

// The course through the common steps: the cast calls on run 31, the
// owner's step 7 13 runs later, the end 31 runs after that.
TEST_F(BurstSkills, HewnAndTavdleCourses) {
  for (u16 type : {kHewn, kTavdle}) {
    SCOPED_TRACE(type);
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).l(Fighter_ArtRecord, kArtRecord);
    skit::Cast::calls.clear();
    enemies({7});
    skit::controller(type);
    wr8(Battle_LargeAnimRunning, 0xFF);
    int cast = 0, step7 = 0, ended = 0;
    skit::run(120, [&](int n) {
      if (cast == 0 && !skit::Cast::calls.empty()) cast = n;
      if (step7 == 0 && rd16(owner() + Fighter_Step) == SkillStep_Effect) step7 = n;
      if (Obj(2).type() == 0) ended = n;
      return ended == 0;
    });
    EXPECT_EQ(cast, 31);
    EXPECT_EQ(skit::Cast::calls.size(), 3u);
    EXPECT_EQ(step7, 44);
    EXPECT_EQ(ended, 75);
    EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_End);
    EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0);
  }
}

// ---- Astral ----------------------------------------------------------------------------
class Astral : public BurstSkills {
 protected:
  void SetUp() override {
    BurstSkills::SetUp();
    cart.b(AstralChild_Script, {0, 1, 2, 0, 0x80});
    for (u32 a = Scratch_RAM; a < Scratch_RAM + kArtLength + 8; a++) wr8(a, 0x77);
  }
};

TEST_F(Astral, OwnerFlickersThroughItsArtByTheScript) {
  skit::controller(kAstral);
  std::vector<std::vector<bkit::Transfer>> by_run(1);
  int step7 = 0, child_freed = 0;
  Sounds sounds = skit::run(100, [&](int n) {
    by_run.push_back(bkit::queued());
    wr16(DMA_Queue_Count, 0);
    if (n == 1) {
      EXPECT_EQ(word(7, BattleObj_Vram), 0xA1A0);
      EXPECT_EQ(word(7, BattleObj_Y), 0x108);
      EXPECT_EQ(rd32(battle_obj_slot(7) + BattleObj_Script), 0x25DB0Au);
      EXPECT_EQ(word(16, BattleObj_Vram), 0x9B80);
      EXPECT_EQ(word(16, BattleObj_Y), 0xD8);
      EXPECT_EQ(rd32(battle_obj_slot(16) + BattleObj_Script), 0x25BF14u);
      EXPECT_EQ(word(8, BattleObj_Type) & 0x7FFF, ObjType_AstralChild);
      EXPECT_EQ(rd32(battle_obj_slot(8) + BattleObj_Owner), owner());
      EXPECT_NE(Obj(8).flags() & 2, 0);
    }
    if (step7 == 0 && rd16(owner() + Fighter_Step) == SkillStep_Effect) step7 = n;
    if (child_freed == 0 && Obj(8).type() == 0) child_freed = n;
    return Obj(2).type() != 0;
  });
  EXPECT_EQ(step7, 56);
  EXPECT_EQ(child_freed, 35);
  EXPECT_EQ(sounds, (Sounds{{31, 0xCD}, {51, 0xC5}, {56, 0xBF}}));
  for (int n = 1; n <= 30; n++) EXPECT_TRUE(by_run[n].empty()) << n;
  const u32 words = kArtLength / 2;
  EXPECT_EQ(by_run[31], (std::vector<bkit::Transfer>{{Battle_PartyMonoArt, skit::kVram, words}}));
  EXPECT_EQ(by_run[32], (std::vector<bkit::Transfer>{{kAltArt, skit::kVram, words}}));
  EXPECT_EQ(by_run[33], (std::vector<bkit::Transfer>{{Scratch_RAM, skit::kVram, words}}));
  EXPECT_EQ(by_run[34], (std::vector<bkit::Transfer>{{Battle_PartyMonoArt, skit::kVram, words}}));
  EXPECT_TRUE(by_run[35].empty());
  // The zero buffer: 0x101 longs cleared, the next byte kept.
  for (u32 a = Scratch_RAM; a < Scratch_RAM + kArtLength + 4; a++) ASSERT_EQ(rd8(a), 0) << std::hex << a;
  EXPECT_EQ(rd8(Scratch_RAM + kArtLength + 4), 0x77);
}

// The owner's RAM copy is the one of its class.
TEST_F(Astral, RamCopyByOwnerClass) {
  for (u16 cls : {1, 3, 5}) {
    SCOPED_TRACE(cls);
    wr16(DMA_Queue_Count, 0);
    bkit::Fighter(skit::kOwnerSlot).cls(cls);
    A1 = owner();
    kit::call_routine(F_039D6A);
    EXPECT_EQ(bkit::queued(),
              (std::vector<bkit::Transfer>{{Battle_PartyMonoArt + 0x400u * (cls - 1), skit::kVram, kArtLength / 2}}));
  }
}

// ---- the flicker objects ----------------------------------------------------------------
struct FlickerCall {
  static inline std::vector<u32> steps;
  static u32 note(u32 n) {
    steps.push_back(n);
    return RTS();
  }
};

TEST_F(BurstSkills, FlickerObjectsCallTheirStepAndDrawEveryOtherFrame) {
  types.routine(okit::Types::address(0), [] { return FlickerCall::note(0); })
      .routine(okit::Types::address(1), [] { return FlickerCall::note(1); })
      .routine(okit::Types::address(2), [] { return FlickerCall::note(2); })
      .routine(okit::Types::address(3), [] { return FlickerCall::note(3); });
  types.install();
  for (u32 k = 0; k < 4; k++) cart.l(Disrupt_RoutineTbl + 4 * k, okit::Types::address(k));
  for (u32 k = 0; k < 2; k++) cart.l(Flicker_RoutineTbl + 4 * k, okit::Types::address(3 - k));
  struct Case {
    u32 routine;
    u16 type;    // bit 15 set: not the first call
    u16 step;
    u8 byte5;
    u16 word28;
    u32 called;
    bool hidden;
    u8 byte5_after;
    u16 word28_after;
  } cases[] = {
      {0x039E10, 0x8700, 2, 2, 0x1234, 2, true, 1, 0x1234},
      {0x039E10, 0x8700, 3, 3, 0x1234, 3, false, 2, 0x1234},
      {0x039E10, 0x0700, 3, 0, 0x1234, 0, true, 0xFF, 0x1234},
      {0x039DD4, 0x8700, 1, 9, 0x0102, 2, true, 9, 0x0101},
      {0x039DD4, 0x8700, 0, 9, 0x0101, 3, false, 9, 0x0100},
      {0x039DD4, 0x8700, 0, 9, 0x0100, 3, true, 9, 0x00FF},
      {0x039DD4, 0x0700, 1, 9, 0x0000, 3, true, 9, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.routine << " +5 " << +c.byte5 << " +28 " << c.word28);
    FlickerCall::steps.clear();
    Obj(20).type(c.type).flags(c.hidden ? 0x00 : 0x02).w(BattleObj_Step, c.step).b(BattleObj_Loops, c.byte5).w(BattleObj_Countdown, c.word28);
    A4 = battle_obj_slot(20);
    kit::call_routine(m68k_lookup(c.routine));
    EXPECT_EQ(FlickerCall::steps, std::vector<u32>{c.called});
    EXPECT_EQ((Obj(20).flags() & 2) != 0, c.hidden);
    EXPECT_EQ(rd8(A4 + BattleObj_Loops), c.byte5_after);
    EXPECT_EQ(rd16(A4 + BattleObj_Countdown), c.word28_after);
    EXPECT_EQ(rd16(A4 + BattleObj_Type), c.type | 0x8000);
  }
}

}  // namespace
