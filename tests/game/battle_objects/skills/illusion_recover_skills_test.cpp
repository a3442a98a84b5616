// Illusion and Recover: the Illusion image (its art to the owner's tiles,
// sound 0xCA at once, shown), its flicker, the six copies it makes of
// itself from slot 7 and their drift and blinking until the controller's
// end signal; Recover's pieces by the owner's id word and its course.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;

constexpr u16 kIllusion = 0x0548, kRecover = 0x0550;
constexpr u16 kCtrlX = 0x0120;
constexpr u32 kArtRecord = 0x240000;
constexpr u32 kPictureArt = 0x236000;
// Where the image's step table leads (its routines are reached only through
// that table).
constexpr u32 kInitAt = 0x03B25A, kMainAt = 0x03B28A;
// Speed bytes of copies 1-6: b / 2 pixels a run.
const s8 kSpeed[7] = {0x55, 2, -2, -128, 1, 6, -6};

int panel_blocks = 0;
u32 panel_block() {
  panel_blocks++;
  return RTS();
}

class IllusionRecover : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    wkit::step_table(cart, IllusionAnim_StepTbl, {kInitAt, kMainAt});
    wkit::step_table(cart, Recover_StepTbl, {0x03B380, 0x03B39C, 0x03B3BA});
    types.game(kIllusion, 0x03B1BA).game(ObjType_IllusionAnim, 0x03B23E).game(kRecover, 0x03B30C);
    types.game(ObjType_SkillCast, 0x03A696).game(ObjType_SkillCastChild, 0x03A6BE);
    types.routine(kInitAt, &V_IllusionAnim_Init, "IllusionAnim_Init").routine(kMainAt, &V_IllusionAnim_Main, "IllusionAnim_Main");
    types.install();
    for (u32 s : {0x25E4F8u, 0x25B0C8u, 0x25B23Cu, 0x25B008u}) skit::anim_script(cart, s, {2});
    cart.l(Eliminat_PictureOther, kPictureArt);
    for (u32 k = 0; k < 7; k++) cart.b(Illusion_SpeedTbl + k, {(u8)kSpeed[k]});
    cart.l(kArtRecord + 10, 0x241000);
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).x(0x0100).l(Fighter_ArtRecord, kArtRecord);
    skit::Cast::install();
    wkit::Dma::install();
    panel_blocks = 0;
    m68k_set_double(0x03938A, &panel_block);
  }
  static u16 word(u32 slot, u32 off) { return rd16(battle_obj_slot(slot) + off); }
  static u32 lng(u32 slot, u32 off) { return rd32(battle_obj_slot(slot) + off); }
  okit::Types types{cart};
};

// ---- Illusion ------------------------------------------------------------------------------
// The image: at the caller's X, shown at once with the picture's mapping,
// its art queued to the owner's tiles, sound 0xCA written directly.
TEST_F(IllusionRecover, LoaderMakesTheImageShownWithItsArt) {
  skit::controller(kIllusion, kCtrlX);
  wr8(Sound_Queue, 0);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03B1F6);
  EXPECT_EQ(A1, battle_obj_slot(7));
  EXPECT_EQ(word(7, BattleObj_Type), ObjType_IllusionAnim);
  EXPECT_EQ(word(7, BattleObj_X), kCtrlX) << "the caller's X, not the owner's";
  EXPECT_EQ(word(7, BattleObj_Y), 0x108);
  EXPECT_EQ(Obj(7).flags() & 0x02, 0) << "shown";
  EXPECT_EQ(word(7, BattleObj_Vram), skit::kVram);
  EXPECT_EQ(rd8(battle_obj_slot(7) + BattleObj_TileHigh), 0x60);
  EXPECT_EQ(word(7, BattleObj_Countdown), 0);
  EXPECT_EQ(lng(7, BattleObj_Mapping), Eliminat_PictureOther + 4);
  EXPECT_EQ(wkit::Dma::queued, (std::vector<bkit::Transfer>{{kPictureArt, skit::kVram, 0x1D0}}));
  EXPECT_EQ(rd8(Sound_Queue), 0xCA);
}

// The course: the flicker by its script, six copies at its end byte, each
// drifting at its speed and blinking two runs on, two off; all freed by the
// controller's end signal in run 97, the owner at step 15.
TEST_F(IllusionRecover, IllusionFlickersSplitsIntoSevenAndEndsOnRun97) {
  cart.b(Illusion_FlickerScript, {0, 1, 1, 0, 0x80});
  wr8(Battle_CastDone, 0x55);
  skit::controller(kIllusion, kCtrlX);
  std::vector<u8> flicker, copy1_hidden;
  int split = 0, ended = 0, images_gone = 0;
  skit::run(120, [&](int n) {
    if (n <= 4) flicker.push_back(Obj(7).flags() & 0x02 ? 1 : 0);
    if (split == 0 && word(7, BattleObj_Step) == 1) {
      split = n;
      EXPECT_EQ(word(7, BattleObj_Countdown), 0);
      EXPECT_EQ(lng(7, BattleObj_SpeedX), 0u);
      EXPECT_EQ(word(7, BattleObj_FixedX), kCtrlX);
      for (u32 k = 1; k <= 6; k++) {
        SCOPED_TRACE(k);
        const u32 s = 7 + k;
        EXPECT_EQ(word(s, BattleObj_Type), ObjType_IllusionAnim | 0x8000);
        EXPECT_EQ(word(s, BattleObj_Step), 1);
        EXPECT_EQ(lng(s, BattleObj_SpeedX), (u32)((s32)kSpeed[k] * 32768));
        EXPECT_EQ(lng(s, BattleObj_Mapping), Eliminat_PictureOther + 4);
        EXPECT_EQ(word(s, BattleObj_Vram), skit::kVram);
        // Copies sit above the image and drift in the run they are made.
        // Only the whole pixels of the fixed-point X are set; its fraction
        // is what the image's slot held (the fill 0xAA here).
        EXPECT_EQ(lng(s, BattleObj_FixedX), (u32)((kCtrlX << 16 | 0xAAAA) + (s32)kSpeed[k] * 32768));
        EXPECT_EQ(word(s, BattleObj_Countdown), (u16)(k - 1));
      }
    }
    if (split != 0 && n < split + 4) copy1_hidden.push_back(Obj(8).flags() & 0x02 ? 1 : 0);
    if (n == split + 9 && split != 0) {
      EXPECT_EQ(word(10, BattleObj_X), (u16)(kCtrlX - 64 * 10)) << "0x80: 64 pixels left a run";
      EXPECT_EQ(word(11, BattleObj_X), kCtrlX + 5) << "0x01: half a pixel a run";
      EXPECT_EQ(word(7, BattleObj_X), kCtrlX) << "the image itself stands still";
    }
    if (ended == 0 && Obj(2).type() == 0) {
      ended = n;
      bool any = false;
      for (u32 s = 7; s <= 13; s++) any = any || Obj(s).type() != 0;
      if (!any) images_gone = n;
    }
    return ended == 0 || images_gone == 0;
  });
  EXPECT_EQ(flicker, (std::vector<u8>{0, 1, 1, 0}));
  EXPECT_EQ(split, 5);
  EXPECT_EQ(copy1_hidden, (std::vector<u8>{0, 1, 1, 0}));
  EXPECT_EQ(ended, 97);
  EXPECT_EQ(images_gone, 97) << "every image lies above the controller and frees itself in that run";
  EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_IllusionEnd);
}

// A script that ends at once splits the image in its first run.
TEST_F(IllusionRecover, EndByteFirstSplitsAtOnce) {
  cart.b(Illusion_FlickerScript, {0x80});
  skit::controller(kIllusion, kCtrlX);
  skit::run(1, [](int) { return true; });
  EXPECT_EQ(word(7, BattleObj_Step), 1);
  for (u32 s = 8; s <= 13; s++) EXPECT_EQ(word(s, BattleObj_Type), ObjType_IllusionAnim | 0x8000) << s;
  EXPECT_EQ(word(14, BattleObj_Type), 0);
}

// ---- Recover -------------------------------------------------------------------------------
TEST_F(IllusionRecover, RecoverPiecesByOwner) {
  struct Case {
    u16 id, y;
  } cases[] = {{8, 0x108}, {3, 0x108 + 12}, {0x0108, 0x108 + 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    okit::clear_slots(0xAA);
    skit::acting_member(c.id);
    skit::controller(kRecover, 0x120);
    A4 = battle_obj_slot(2);
    kit::call_routine(F_03B30C);
    EXPECT_EQ(word(7, BattleObj_Type), ObjType_SkillCast);
    EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_SoundId), 0xCD);
    const u16 starts[] = {0xCC36, 0xCC48, 0xCC5A};
    for (u32 k = 0; k < 3; k++) {
      SCOPED_TRACE(k);
      EXPECT_EQ(word(8 + k, BattleObj_Countdown), starts[k]);
      EXPECT_EQ(word(8 + k, BattleObj_Y), c.y);
      EXPECT_EQ(word(8 + k, BattleObj_Vram), 0x9DE0);
      EXPECT_EQ(lng(8 + k, BattleObj_Script), 0x25E4F8u);
    }
  }
}

// The effect (pose map at offset 10, the panels' block) on run 31, the end
// signal and closing picture on run 112, the end on run 133 with step 19.
TEST_F(IllusionRecover, RecoverCourse) {
  wr8(Battle_CastDone, 0x55);
  skit::controller(kRecover, 0x120);
  int pose = 0, signal = 0, ended = 0, blocks = -1;
  skit::run(160, [&](int n) {
    if (n == 1) { EXPECT_EQ(rd8(Battle_CastDone), 0); }
    if (pose == 0 && !skit::Cast::calls.empty()) {
      pose = n;
      blocks = panel_blocks;
    }
    if (signal == 0 && rd8(Battle_CastDone) == 0xFF) signal = n;
    if (Obj(2).type() == 0) ended = n;
    return ended == 0;
  });
  EXPECT_EQ(pose, 31);
  EXPECT_EQ(blocks, 1);
  EXPECT_EQ(skit::Cast::calls.at(0).a2, 0x241000u);
  EXPECT_EQ(signal, 112);
  EXPECT_EQ(ended, 133);
  EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_RecoverEnd);
}

}  // namespace
