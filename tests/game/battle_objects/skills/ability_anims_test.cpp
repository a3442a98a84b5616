// The ability animation object, its loaders and the shared skill steps:
// what each loader and step leaves in the object and the registers, and on
// which runs the object requests its sound, shows and ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;

class AbilityAnims : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    types.install();
    okit::clear_slots(0xAA);
    skit::acting_member();
    A4 = skit::controller(0x857C).addr();
  }
  okit::Types types{cart};
  // The slots free again (junk in their bytes) but the controller's.
  void reset(u8 fill = 0xAA) {
    okit::clear_slots(fill);
    A4 = skit::controller(0x857C).addr();
  }
};

// A loader's or step's result object: the fields every ability animation
// object gets, and those the row names.
struct Loaded {
  const char* name;
  u32 routine;
  u16 d0;
  u32 slot;      // the slot it lands in (slots below it from its start slot taken)
  u32 first;     // its start slot
  u16 x, y;      // 0: not set by it
  u32 script;    // 0: not set
  u16 vram;      // 0: not set
  u16 start;     // the start word, 0xAAAA: not set
  u8 flags;      // + 2 afterwards
  u16 type;
  const char* nzvc;
};

TEST_F(AbilityAnims, LoadersAndStepsFillTheirFieldsAndFlags) {
  const u16 X = skit::kOwnerX;
  const Loaded rows[] = {
      {"LoadAbilityAnim", 0x03CD66, 0, 9, 9, X, 0xAAAA, 0xAAAAAAAA, 0xAAAA, 0xAAAA, 0x02, 0x04C8, "nzvc"},
      {"WithYPos", 0x03CD56, 0, 8, 7, X, 0x0108, 0xAAAAAAAA, 0xAAAA, 0xAAAA, 0x02, 0x04C8, "nzvc"},
      {"LoadAbilityAnim2", 0x03CD90, 0, 17, 16, 0x0150, 0x00D8, 0xAAAAAAAA, 0xAAAA, 0xAAAA, 0x02, 0x04C8, "nzvc"},
      {"F_03CC10", 0x03CC10, 0, 8, 7, X, 0x0100, 0x25D39C, 0x9B80, 0xAAAA, 0x02, 0x04C8, "nzvc"},
      {"F_03CCAA", 0x03CCAA, 0, 8, 7, X, 0x0100, 0x25D916, 0xAAAA, 0xCD10, 0x02, 0x04C8, "Nzvc"},
      {"F_03CCC8", 0x03CCC8, 0, 8, 7, X, 0x0100, 0x25B62E, 0xAAAA, 0xBB1E, 0x02, 0x04C8, "Nzvc"},
      {"F_03CC2E", 0x03CC2E, 0x1234, 8, 7, (u16)(X + 16), 0x0100, 0x25B008, 0x9B80, 0x1234, 0x12, 0x04C8, "Nzvc"},
  };
  for (const Loaded& r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    for (u32 n = r.first; n < r.slot; n++) Obj(n).type(0x0100);
    Obj(r.slot).flags(0xE9);  // the allocator clears it
    bkit::Fighter(7).x(0x0150);
    A0 = fighter_slot(7);
    A1 = battle_obj_slot(r.first);
    D0 = 0xFFFF0000u | r.d0;
    m68k.C = m68k.V = true;
    kit::call_routine(m68k_lookup(r.routine));
    u32 o = battle_obj_slot(r.slot);
    EXPECT_EQ(A1, o);
    EXPECT_EQ(A0, r.routine == 0x03CD90 ? fighter_slot(7) : owner());
    EXPECT_EQ(rd16(o), r.type);
    EXPECT_EQ(rd8(o + BattleObj_Flags), r.flags);
    EXPECT_EQ(rd8(o + BattleObj_TileHigh), 0x40);
    EXPECT_EQ(rd8(o + BattleObj_FrameTimer), 0);
    EXPECT_EQ(rd16(o + BattleObj_AnimFrame), 0);
    EXPECT_EQ(rd16(o + BattleObj_X), r.x);
    EXPECT_EQ(rd16(o + BattleObj_Y), r.y);
    EXPECT_EQ(rd32(o + BattleObj_Script), r.script);
    EXPECT_EQ(rd16(o + BattleObj_Vram), r.vram);
    EXPECT_EQ(rd16(o + BattleObj_Countdown), r.start);
    EXPECT_EQ(kit::flags_str().substr(1, 4), r.nzvc);
  }
}

TEST_F(AbilityAnims, CastPicturesAtTheOwnerAndTheLowerMember) {
  struct Case {
    u16 id;
    u16 y;
  } cases[] = {{7, 0x0110}, {6, 0x0100}, {0x0107, 0x0100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    reset();
    skit::acting_member(c.id);
    D0 = 0xC00A;
    kit::call_routine(F_03CC2E);
    EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Y), c.y);

    reset();
    kit::call_routine(F_03CC68);
    u32 cast = battle_obj_slot(7);
    EXPECT_EQ(Obj(7).type(), ObjType_SkillCast);
    EXPECT_EQ(Obj(7).flags(), 0x12);
    EXPECT_EQ(rd16(cast + BattleObj_Y), c.y);
    EXPECT_EQ(rd16(cast + BattleObj_X), skit::kOwnerX + 16);
    EXPECT_EQ(rd16(cast + BattleObj_Countdown), 0x001E);
    EXPECT_EQ(rd32(cast + BattleObj_Script), 0x25B0C8u);
    EXPECT_EQ(rd16(cast + BattleObj_Vram), 0x9B80);
    EXPECT_EQ(A1, battle_obj_slot(40)) << "A1 is the sound object";
    EXPECT_EQ(Obj(40).type(), ObjType_Sound);
    EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_SoundId), 0xCD);
    EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Countdown), 30);
    EXPECT_EQ(D0 & 0xFFFF, 0x00CDu);
  }
}

TEST_F(AbilityAnims, PairsLeftAndRightOfTheOwner) {
  const u16 X = skit::kOwnerX;
  struct Case {
    u32 routine;
    u16 x1, start1, x2, start2, y;
    u32 script;
  } cases[] = {
      {0x03CBF2, (u16)(X + 16), 0x001E, (u16)(X - 16), 0xBD1E, 0x0100, 0x25D39C},
      {0x03CCE6, (u16)(X - 16), 0x001E, (u16)(X + 16), 0xBB1E, 0x0100, 0x25B62E},
  };
  for (const Case& c : cases) {
    reset();
    kit::call_routine(m68k_lookup(c.routine));
    EXPECT_EQ(A1, battle_obj_slot(8));
    EXPECT_EQ(A0, owner());
    for (u32 n : {7u, 8u}) {
      u32 o = battle_obj_slot(n);
      EXPECT_EQ(rd16(o + BattleObj_X), n == 7 ? c.x1 : c.x2);
      EXPECT_EQ(rd16(o + BattleObj_Countdown), n == 7 ? c.start1 : c.start2);
      EXPECT_EQ(rd16(o + BattleObj_Y), c.y);
      EXPECT_EQ(rd32(o + BattleObj_Script), c.script);
      EXPECT_EQ(rd16(o + BattleObj_Vram), 0x9B80);
    }
  }
}

// The object's life: the run of its sound, of its first shown frame and of
// its end.
TEST_F(AbilityAnims, TheObjectWaitsSoundsPlaysOnceAndEnds) {
  skit::anim_script(cart, 0x25B62E, {2, 3});
  struct Case {
    u16 start;
    std::vector<skit::Sound> sounds;
    int shown, ended;
  } cases[] = {
      {0x0000, {}, 2, 7},
      {0xCD10, {{17, 0xCD}}, 18, 23},
      {0xBB1E, {{31, 0xBB}}, 32, 37},
      {0x00FF, {}, 257, 262},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    reset(0);
    A1 = battle_obj_slot(7);
    kit::call_routine(F_03CD66);
    wr32(A1 + BattleObj_Script, 0x25B62E);
    wr16(A1 + BattleObj_Countdown, c.start);
    Obj(2).type(0);  // only the object runs
    int shown = 0, ended = 0;
    auto sounds = skit::run(400, [&](int n) {
      if (shown == 0 && Obj(7).type() != 0 && !(Obj(7).flags() & 2)) shown = n;
      if (Obj(7).type() == 0) ended = n;
      return ended == 0;
    });
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(ended, c.ended) << "a pass of 2 + 3 frames; freed on the run that would start the next";
  }
}

// The cast step and F_039ECC: the pose map each reads, the calls in order,
// all with A4 = the owner, and A4 back afterwards.
TEST_F(AbilityAnims, CastStepsReadThePoseMapAndCallWithTheOwner) {
  skit::Cast::install();
  const u32 record = 0x210000;
  for (u32 off : {10u, 14u, 18u, 34u}) cart.l(record + off, 0x220000 + off);
  struct Case {
    u32 routine;
    u16 d0, id;
    u32 map;
  } cases[] = {
      {0x03CD2C, 10, 1, 0x22000A}, {0x03CD2C, 18, 4, 0x220012},
      {0x039ECC, 0, 4, 0x22000A},  {0x039ECC, 0, 1, 0x220022},
      {0x039ECC, 0, 0x0104, 0x220022},
  };
  const u32 controller = battle_obj_slot(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.routine << " id " << c.id);
    skit::Cast::calls.clear();
    skit::acting_member(c.id);
    wr32(owner() + Fighter_ArtRecord, record);
    wr16(controller + BattleObj_Countdown, 0);
    wr16(controller + BattleObj_Step, 2);
    A4 = controller;
    D0 = c.d0;
    kit::call_routine(m68k_lookup(c.routine));
    EXPECT_EQ(A4, controller);
    using C = skit::CastCall;
    EXPECT_EQ(skit::Cast::calls, (std::vector<C>{{0x00A5A2, owner(), c.map, skit::kVram},
                                                 {0x009970, owner(), c.map, skit::kVram},
                                                 {0x004BA4, owner(), c.map, skit::kVram}}));
    if (c.routine == 0x039ECC) {
      EXPECT_EQ(rd16(controller + BattleObj_Step), 3);
      EXPECT_EQ(rd16(controller + BattleObj_Countdown), 12);
    }
  }
}

// The three common waits: a wait of n ends on run n + 1 (0x8000 counts as
// below 0), with their writes.
TEST_F(AbilityAnims, CommonStepsEndTheirWaitOnRunNPlusOne) {
  skit::Cast::install();
  wr32(owner() + Fighter_ArtRecord, 0x210000);
  struct Case {
    u32 routine;
    u16 wait;
    int ends;
  } cases[] = {
      {0x039F12, 40, 41}, {0x039F12, 0, 1}, {0x039F12, 0x8000, 1},
      {0x039F34, 30, 31}, {0x039ECC, 5, 6},
  };
  const u32 controller = battle_obj_slot(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.routine << " wait " << std::dec << c.wait);
    skit::acting_member();
    wr8(Battle_LargeAnimRunning, 0xFF);
    skit::controller(0x857C).w(BattleObj_Countdown, c.wait).w(BattleObj_Step, 1);
    A4 = controller;
    int ended = 0;
    for (int n = 1; n <= 100 && ended == 0; n++) {
      A4 = controller;
      kit::call_routine(m68k_lookup(c.routine));
      if (rd16(controller + BattleObj_Step) != 1 || Obj(2).type() == 0) ended = n;
    }
    EXPECT_EQ(ended, c.ends);
    if (c.routine == 0x039F12) {
      EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_Effect);
      EXPECT_EQ(rd16(owner() + Fighter_Timer), 30);
      EXPECT_EQ(rd16(controller + BattleObj_Countdown), 30);
      EXPECT_EQ(rd16(controller + BattleObj_Step), 2);
    } else if (c.routine == 0x039F34) {
      EXPECT_EQ(Obj(2).type(), 0);
      EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_End);
      EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0);
    } else {
      EXPECT_EQ(rd16(owner() + Fighter_Step), 3) << "F_039ECC leaves the owner's step alone";
    }
  }
}

}  // namespace
