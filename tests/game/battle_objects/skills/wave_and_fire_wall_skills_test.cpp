// Phonon, StFire and Corrsion: Phonon's pieces, its line shake (the scroll
// table built in RAM and queued each frame, the scroll mode switched and
// put back) and its end; the fire wall of 21 fires and its tiles by caller;
// and the courses of StFire and Corrsion.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/vdp.h"
#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;

constexpr u16 kPhonon = 0x0510, kStFire = 0x0514, kCorrsion = 0x051C;
constexpr u16 kOwnerX = 0x120;
constexpr u32 kArtRecord = 0x240000;
// The shake's shift per low 4 bits of the countdown.
const s8 kShift[16] = {0, 2, -2, 4, -4, 6, -6, 1, -1, 3, -3, 5, -5, 7, -7, 8};

class WaveAndFireWall : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    wkit::step_table(cart, Phonon_StepTbl, {0x03A870, 0x03A890, 0x03A8D8});
    wkit::step_table(cart, StFire_StepTbl, {0x03A982, 0x03A99E, 0x039F34});
    wkit::step_table(cart, Corrsion_StepTbl, {0x03AB68, 0x03AB8C, 0x03ABAE, 0x039F34});
    types.game(kPhonon, 0x03A7C8).game(kStFire, 0x03A954).game(kCorrsion, 0x03AB32);
    types.game(ObjType_SkillCast, 0x03A696).game(ObjType_SkillCastChild, 0x03A6BE);
    types.install();
    for (u32 s : {0x25E072u, 0x25BACEu, 0x25B62Eu, 0x25BE8Eu, 0x25B0C8u, 0x25B23Cu, 0x25B008u})
      skit::anim_script(cart, s, {2, 2});
    for (u32 i = 0; i < 16; i++) cart.b(Phonon_ShiftTbl + i, {(u8)kShift[i]});
    cart.l(kArtRecord + 10, 0x241000).l(kArtRecord + 14, 0x241400).l(kArtRecord + 18, 0x241800);
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).x(kOwnerX).l(Fighter_ArtRecord, kArtRecord);
    skit::Cast::install();
    wkit::Dma::install();
    for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0);
  }
  static u16 word(u32 slot, u32 off) { return rd16(battle_obj_slot(slot) + off); }
  okit::Types types{cart};
};

// ---- Phonon --------------------------------------------------------------------------------
TEST_F(WaveAndFireWall, PhononMakesItsGlowAndSixPairsOfWaves) {
  wr8(Battle_CastDone, 0x55);
  skit::controller(kPhonon, kOwnerX);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03A7C8);
  EXPECT_EQ(rd8(Battle_CastDone), 0);
  EXPECT_EQ(word(7, BattleObj_Type), ObjType_SkillCastChild);
  EXPECT_EQ(word(7, BattleObj_Countdown), 38);
  EXPECT_EQ(word(7, BattleObj_Vram), 0xA2E0);
  EXPECT_NE(Obj(7).flags() & 0x10, 0);
  for (u32 k = 0; k < 6; k++) {
    SCOPED_TRACE(k);
    const u16 d = (u16)(38 + 15 * k);
    const u32 a = 8 + 2 * k, b = a + 1;
    EXPECT_EQ(word(a, BattleObj_Countdown), d);
    EXPECT_EQ(word(b, BattleObj_Countdown), 0xC100 + d);
    EXPECT_EQ(word(a, BattleObj_X), kOwnerX + 16);
    EXPECT_EQ(word(b, BattleObj_X), kOwnerX - 16);
    for (u32 s : {a, b}) {
      EXPECT_EQ(word(s, BattleObj_Type), ObjType_AbilityAnim);
      EXPECT_EQ(word(s, BattleObj_Y), 0x118);
      EXPECT_EQ(word(s, BattleObj_Vram), 0x9B80);
      EXPECT_EQ(rd32(battle_obj_slot(s) + BattleObj_Script), 0x25BACEu);
    }
  }
}

// The course: pose and 0xCF on run 31; on run 55 scroll per line, the whole
// table zeroed and sent, the caster at step 7 for 90; runs 56-144 the first
// 120 lines shaken and sent each frame; on run 145 the end.
TEST_F(WaveAndFireWall, PhononShakesTheUpperLinesAndPutsTheScrollBack) {
  wr16(palette_obj_slot(3), 21);
  wr32(owner() + Fighter_CastPaletteObj, palette_obj_slot(3));
  vdp.reg[11] = 0;
  skit::controller(kPhonon, kOwnerX);
  int pose = 0, on = 0, ended = 0, shaken = 0;
  size_t sent_before = 0;
  std::vector<skit::Sound> sounds = skit::run(160, [&](int n) {
    const size_t sent = wkit::Dma::queued.size() - sent_before;
    sent_before = wkit::Dma::queued.size();
    if (pose == 0 && !skit::Cast::calls.empty()) pose = n;
    if (on == 0 && vdp.reg[11] == 3) {
      on = n;
      EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_Effect);
      EXPECT_EQ(rd16(owner() + Fighter_Timer), 90);
      EXPECT_EQ(sent, 1u);
      EXPECT_EQ(wkit::Dma::queued.back(), (bkit::Transfer{0xFF0000, 0xF400, 0x200}));
      bool zero = true;
      for (u32 a = Scratch_RAM; a < Scratch_RAM + 0x400; a += 2) zero = zero && rd16(a) == 0;
      EXPECT_TRUE(zero) << "the whole table zeroed";
    } else if (on != 0 && Obj(2).type() != 0) {
      // One shake a frame, by the shift its countdown picks.
      shaken++;
      EXPECT_EQ(sent, 1u) << n;
      EXPECT_EQ(wkit::Dma::queued.back(), (bkit::Transfer{0xFF0000, 0xF400, 0xF0}));
      const s16 v = kShift[(145 - n) & 15];
      // The buffer holds 240 lines; only the first 120 are sent.
      for (u32 line = 0; line < 240; line += 37) {
        const u32 a = Scratch_RAM + 4 * line;
        EXPECT_EQ(rd16(a), (u16)(line % 2 ? -v : v)) << n << " line " << line;
        EXPECT_EQ(rd16(a + 2), 0);
      }
    }
    if (ended == 0 && Obj(2).type() == 0) {
      ended = n;
      EXPECT_EQ(sent, 1u);
      EXPECT_EQ(wkit::Dma::queued.back(), (bkit::Transfer{0xFF0000, 0xF400, 0xF0}));
    }
    return ended == 0;
  });
  EXPECT_EQ(pose, 31);
  ASSERT_FALSE(skit::Cast::calls.empty());
  EXPECT_EQ(skit::Cast::calls[0].a2, 0x241400u) << "the pose map at offset 14";
  EXPECT_EQ(on, 55);
  EXPECT_EQ(shaken, 89);
  EXPECT_EQ(ended, 145);
  EXPECT_EQ(vdp.reg[11], 0);
  EXPECT_EQ(rd8(Battle_CastDone), 0xFF);
  EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_End);
  EXPECT_EQ(rd16(palette_obj_slot(3)), 0) << "the launcher's palette object ends";
  for (u32 a = Scratch_RAM; a < Scratch_RAM + 4 * 120; a += 2) ASSERT_EQ(rd16(a), 0);
  int cf = 0;
  for (const skit::Sound& s : sounds)
    if (s.id == 0xCF) cf = s.run;
  EXPECT_EQ(cf, 31);
}

// ---- the fire wall -------------------------------------------------------------------------
// 21 fires from slot 16: three rows spreading out from X 0x120 and upward,
// 10 frames a step; Corrsion's tiles differ from everyone else's.
TEST_F(WaveAndFireWall, FireWallOf21ByRowsWithTilesByCaller) {
  struct Case {
    u16 caller;
    u16 vram;
  } cases[] = {{kCorrsion, 0x9DE0}, {kCorrsion | 0x8000, 0x9DE0}, {kStFire | 0x8000, 0x9F40}, {0x068C, 0x9F40}};
  const u16 xs[7] = {0x120, 0xF0, 0x150, 0xC0, 0x180, 0x90, 0x1B0};
  const u16 ds[7] = {12, 22, 22, 32, 32, 42, 42};
  const u16 ys[3] = {0xE0, 0xC0, 0xA0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller);
    okit::clear_slots(0xAA);
    Obj(2).type(c.caller).owner(owner());
    A4 = battle_obj_slot(2);
    kit::call_routine(F_03A9C0);
    for (u32 row = 0; row < 3; row++)
      for (u32 k = 0; k < 7; k++) {
        SCOPED_TRACE(row * 7 + k);
        const u32 s = 16 + 7 * row + k;
        EXPECT_EQ(word(s, BattleObj_Type), ObjType_AbilityAnim);
        EXPECT_EQ(word(s, BattleObj_Countdown), 0xC200 + ds[k] + 10 * row);
        EXPECT_EQ(word(s, BattleObj_X), xs[k]);
        EXPECT_EQ(word(s, BattleObj_Y), ys[row]);
        EXPECT_EQ(word(s, BattleObj_Vram), c.vram);
        EXPECT_EQ(rd32(battle_obj_slot(s) + BattleObj_Script), 0x25BE8Eu);
        EXPECT_EQ(rd8(battle_obj_slot(s) + BattleObj_TileHigh), 0x40);
        EXPECT_NE(Obj(s).flags() & 0x02, 0);
      }
    EXPECT_EQ(word(37, BattleObj_Type), 0);
  }
}

// One fire's registers: D0.w = its start word; D1 and D2 kept.
TEST_F(WaveAndFireWall, OneFireReturnsItsStartWord) {
  okit::clear_slots(0);
  Obj(2).type(kStFire);
  A4 = battle_obj_slot(2);
  D0 = 0xABCD000C;
  D1 = 0x12340100;
  D2 = 0x567800C0;
  kit::call_routine(F_03AAE2);
  EXPECT_EQ(D0, 0xABCDC20Cu);
  EXPECT_EQ(D1, 0x12340100u);
  EXPECT_EQ(D2, 0x567800C0u);
  EXPECT_EQ(A1, battle_obj_slot(16));
  EXPECT_EQ(word(16, BattleObj_Countdown), 0xC20C);
}

// ---- StFire and Corrsion -------------------------------------------------------------------
TEST_F(WaveAndFireWall, StFireAndCorrsionCourses) {
  struct Case {
    u16 type;
    u32 pose_map;
    int effect, effect_timer, signal, ended;
    u16 fire_vram;
  } cases[] = {
      {kStFire, 0x241800, 70, 58, 0, 129, 0x9F40},
      {kCorrsion, 0x241000, 44, 60, 125, 146, 0x9DE0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    okit::clear_slots(0xAA);
    skit::Cast::calls.clear();
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).x(kOwnerX).l(Fighter_ArtRecord, kArtRecord);
    wr8(Battle_CastDone, 0x55);
    skit::controller(c.type, kOwnerX);
    int pose = 0, effect = 0, signal = 0, ended = 0, fires = 0, step_at_pose = -1;
    skit::run(200, [&](int n) {
      if (pose == 0 && !skit::Cast::calls.empty()) {
        pose = n;
        step_at_pose = word(2, BattleObj_Step);
        for (u32 s = 16; s < 64; s++)
          if ((word(s, BattleObj_Type) & 0x7FFF) == ObjType_AbilityAnim && rd32(battle_obj_slot(s) + BattleObj_Script) == 0x25BE8Eu) {
            fires++;
            EXPECT_EQ(word(s, BattleObj_Vram), c.fire_vram);
          }
      }
      if (effect == 0 && rd16(owner() + Fighter_Step) == SkillStep_Effect) {
        effect = n;
        EXPECT_EQ(rd16(owner() + Fighter_Timer), c.effect_timer);
      }
      if (signal == 0 && rd8(Battle_CastDone) == 0xFF) signal = n;
      if (Obj(2).type() == 0) ended = n;
      return ended == 0;
    });
    EXPECT_EQ(pose, 31);
    EXPECT_EQ(step_at_pose, 1) << "the wall and the pose in one run, one step on";
    EXPECT_EQ(fires, 21);
    EXPECT_EQ(skit::Cast::calls.at(0).a2, c.pose_map);
    EXPECT_EQ(effect, c.effect);
    EXPECT_EQ(signal, c.signal);
    EXPECT_EQ(ended, c.ended);
    EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_End);
  }
}

}  // namespace
