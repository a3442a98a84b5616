// The support techniques' objects: the marks and lights that release the
// caster at their ends (Rizit's sleep, the lights' palette objects), the
// cast sparkle, the hidden waiters, Dolun's arc pieces and Devan.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/techniques/tech_kit.h"

namespace {

using okit::Obj;
using tkit::HandBack;
using tkit::kCaster;
using tkit::kCasterX;

u32 enemy_stats(u32 k) { return 0xFF3000 + 0x80 * k; }

class TechSupport : public tkit::TechTest {
 protected:
  void SetUp() override {
    TechTest::SetUp();
    for (u32 at : {0x25CE88u, 0x25CFD0u, 0x25CFFEu, 0x25D0C4u, 0x25D1DEu}) skit::anim_script(cart, at, {2, 2});
    // The enemies' records (class 0: no fighter routine runs here).
    for (u32 k = 0; k < 4; k++) {
      u32 f = Battle_EnemySlots + Fighter_Size * k;
      wr16(f + Fighter_Class, 0);
      wr32(f + Fighter_Stats, enemy_stats(k));
      wr8(enemy_stats(k) + Stats_Status, 0x01);
      wr16(Battle_EnemyResultWords + 2 * k, 0);
    }
  }
};

// Each mark or light shows its script once from the first frame with its
// sound and hands the caster step 11 at its end (frame 5 here, both
// objects at once); Rizit's end puts the marked enemies to sleep, the
// light's stops the caster's palette object.
TEST_F(TechSupport, MarksAndLightsReleaseTheCasterAtTheirEnds) {
  struct Case {
    const char* what;
    u16 type;
    u8 sound;
    bool sleep;
    bool palette_off;
  } cases[] = {
      {"Seals", 0x0484, 0xCB, false, false},
      {"Rizit", 0x0488, 0xCB, true, false},
      {"BuffLight", 0x048C, 0xC9, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::clear_slots(0xAA);
    for (u32 k = 0; k < 4; k++) wr8(enemy_stats(k) + Stats_Status, 0x01);
    wr16(Battle_EnemyResultWords + 2 * 1, 1);
    wr16(Battle_EnemyResultWords + 2 * 3, 0x0100);
    u32 pal = palette_obj_slot(3);
    wr16(pal + PaletteObj_Routine, 11);
    wr32(kCaster + Fighter_CastPaletteObj, pal);
    launch(7, c.type, 0x120, 216);
    launch(8, c.type, 0x180, 216);
    bool first_frame_ok = false;
    tkit::Show s = tkit::play(20, [&](int f) {
      if (f == 1) {
        u32 o = battle_obj_slot(7);
        first_frame_ok = rd16(o + BattleObj_Vram) == 0xA100 && rd8(o + BattleObj_TileHigh) == 0x40 &&
                         (Obj(7).flags() & 0x02) == 0;
      }
    });
    EXPECT_TRUE(first_frame_ok);
    EXPECT_EQ(s.sound(c.sound), (std::vector<int>{1}));
    EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{5, 11, 0}}));
    for (u32 k = 0; k < 4; k++) {
      const bool marked = k == 1 || k == 3;
      EXPECT_EQ(rd8(enemy_stats(k) + Stats_Status), c.sleep && marked ? 0x09 : 0x01) << k;
    }
    EXPECT_EQ(rd16(pal + PaletteObj_Routine), c.palette_off ? 0 : 11);
  }
}

// The cast sparkle: above the caster, sound 0xBC, one pass, and the caster
// left alone.
TEST_F(TechSupport, CastSparkleAtTheCaster) {
  // The cast step takes the type from its own tables; any code will do.
  okit::Types(cart).game(0x04A4, 0x03909E);
  launch(8, 0x04A4, 0, 0);
  bool placed = false;
  tkit::Show s = tkit::play(20, [&](int f) {
    if (f == 1) {
      u32 o = battle_obj_slot(8);
      placed = rd16(o + BattleObj_Y) == 256 && rd16(o + BattleObj_X) == kCasterX + 16 &&
               rd16(o + BattleObj_Vram) == 0x9B80 && rd8(o + BattleObj_TileHigh) == 0x40;
    }
  });
  EXPECT_TRUE(placed);
  EXPECT_EQ(s.sound(0xBC), (std::vector<int>{1}));
  EXPECT_TRUE(s.hand_backs.empty());
  EXPECT_EQ((int)s.frames.size(), 5);
}

// The hidden waiters release the caster in their n-th frame.
TEST_F(TechSupport, WaitersReleaseTheCaster) {
  struct Case {
    u16 type;
    u32 routine;
    int frame;
  } cases[] = {{0x04A4, 0x0390EE, 20}, {0x0478, 0x039114, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    okit::clear_slots(0xAA);
    okit::Types(cart).game(c.type, c.routine);
    launch(7, c.type, 0, 0);
    bool hidden = false;
    tkit::Show s = tkit::play(200, [&](int f) {
      if (f == 1) hidden = (Obj(7).flags() & 0x02) != 0;
    });
    EXPECT_TRUE(hidden);
    EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{c.frame, 11, 0}}));
    EXPECT_EQ((int)s.frames.size(), c.frame);
  }
}

// Dolun's pieces wait hidden for their delay, then show one pass of their
// script; only the piece with the sound flag requests 0xCA, in the frame
// its delay runs out.
TEST_F(TechSupport, DolunPiecesShowInTurn) {
  struct Piece {
    u16 delay;
    u8 sound_flag;
  } pieces[] = {{6, 0x00}, {6, 0xFF}, {12, 0x00}, {18, 0x00}};
  u32 slot = 7;
  for (const Piece& p : pieces) {
    launch(slot, 0x047C, (u16)(0x100 + 4 * slot), 210).w(BattleObj_Countdown, p.delay);
    wr8(battle_obj_slot(slot) + DolunPiece_SoundFlag, p.sound_flag);
    slot++;
  }
  std::vector<std::vector<bool>> shown(4);
  tkit::Show s = tkit::play(40, [&](int) {
    for (u32 i = 0; i < 4; i++) shown[i].push_back(Obj(7 + i).type() != 0 && !(Obj(7 + i).flags() & 0x02));
  });
  EXPECT_EQ(s.sound(0xCA), (std::vector<int>{6}));
  EXPECT_EQ(rd8(battle_obj_slot(8) + DolunPiece_SoundFlag), 0);
  const int first_shown[] = {7, 7, 13, 19};
  for (u32 i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    std::vector<bool> want(shown[i].size(), false);
    for (int f = first_shown[i]; f < first_shown[i] + 4; f++) want[f - 1] = true;  // two frames of 2
    EXPECT_EQ(shown[i], want);
  }
  EXPECT_TRUE(s.hand_backs.empty());
  EXPECT_EQ((int)s.frames.size(), 23);
}

// Devan: 16 lines higher, sound 0xDC; from the animation's 10th frame a
// palette object of its own (routine 12, line 2) named in the caster's
// long; at its end the caster's step 11 and the palette object named
// then is stopped. With two members lit, the earlier palette object is
// left running.
TEST_F(TechSupport, DevanLightsWithItsOwnPaletteObjects) {
  skit::anim_script(cart, 0x25D240, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  launch(7, 0x0490, 0x100, 264);
  launch(8, 0x0490, 0x140, 264);
  u32 named_at_10 = 0;
  tkit::Show s = tkit::play(40, [&](int f) {
    if (f == 9) {
      EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Routine), 0);
    }
    if (f == 10) named_at_10 = rd32(kCaster + Fighter_CastPaletteObj);
  });
  EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Y), 248);
  EXPECT_EQ(s.sound(0xDC), (std::vector<int>{1}));
  EXPECT_EQ(named_at_10, palette_obj_slot(1));
  EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Routine), 12);
  EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Line), 0x40);
  EXPECT_EQ(rd16(palette_obj_slot(1) + PaletteObj_Routine), 0);
  EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{13, 11, 0}}));
}

// With every palette object in use Devan names none (0) and its end stops
// nothing.
TEST_F(TechSupport, DevanWithoutAFreePaletteObject) {
  skit::anim_script(cart, 0x25D240, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n) + PaletteObj_Routine, 5);
  u16 spare_before = rd16(Battle_PaletteObjSpare);
  wr32(kCaster + Fighter_CastPaletteObj, palette_obj_slot(4));
  launch(7, 0x0490, 0x100, 264);
  tkit::Show s = tkit::play(40);
  EXPECT_EQ(rd32(kCaster + Fighter_CastPaletteObj), 0u);
  EXPECT_EQ(rd16(Battle_PaletteObjSpare), spare_before);
  for (u32 n = 0; n < 32; n++) EXPECT_EQ(rd16(palette_obj_slot(n) + PaletteObj_Routine), 5) << n;
  EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{13, 11, 0}}));
}

}  // namespace
