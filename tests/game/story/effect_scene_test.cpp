// Duzo's scene with Zedova and the found Alzvine. The scene's two effect
// pieces are run on small effect tables: which record places which object
// in which slot, the sound at countdown 59, nothing at countdown 0, and a
// full object table. The whole scene runs through the field's event
// dispatcher with recording doubles: the countdown held until the scene's
// objects start it, the background patch, the figure in Duzo's place while
// he is hidden, and how the scene ends, also with the table full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kEventNumber = 0x33;
constexpr u32 kScene = 0x06D7C2, kAlzvine = 0x06DBD8;
constexpr u16 kResume = 0x3456;
constexpr u32 kPast = Field_ObjectTableEnd;  // the first byte after the object table

struct Placed {
  u32 slot;
  u16 type, x, y, anim;
  u32 vel_x, vel_y;
  u16 tile;
  bool operator==(const Placed& o) const {
    return slot == o.slot && type == o.type && x == o.x && y == o.y && anim == o.anim &&
           vel_x == o.vel_x && vel_y == o.vel_y && tile == o.tile;
  }
};
std::ostream& operator<<(std::ostream& os, const Placed& p) {
  return os << std::hex << "{slot " << std::dec << p.slot << std::hex << " type " << p.type << " at "
            << p.x << "," << p.y << " anim " << p.anim << " vel " << p.vel_x << "," << p.vel_y
            << " tile " << p.tile << "}";
}

class ZedovaScene : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    // Still effects: value, X, Y. Two records share 30: the first wins.
    cart.words(ZedovaScene_StillEffects, {40, 0x0100, 0x0110, 59, 0x0120, 0x0130, 30, 0x0140, 0x0150,
                                          30, 0x0999, 0x0999, 60, 0x0160, 0x0170});
    // Moving effects: value, facing, X, Y, X speed, Y speed.
    cart.b(ZedovaScene_MovingEffects, {40, 0x0C}).words(ZedovaScene_MovingEffects + 2,
                                                       {0x0200, 0x0210, 0xFE80, 0x0040});
    cart.b(ZedovaScene_MovingEffects + 10, {50, 0x04})
        .words(ZedovaScene_MovingEffects + 12, {0x0220, 0x0230, 0x0100, 0xFF00});
  }

  // Both effect pieces at countdown `value`, as a frame of the scene runs them.
  void pieces(u8 value) {
    wr8(Event_AnimPhase, value);
    run(F_06DA0E);
    run(F_06DAB8);
  }

  std::vector<Placed> placed_from(u32 first) const {
    std::vector<Placed> out;
    for (u32 n = first; n < FieldObj_Count; n++) {
      const u32 o = slot(n);
      const u16 type = rd16(o + FieldObj_Type);
      if (type == 0 || type == 0x81E8) continue;
      out.push_back({n, type, rd16(o + FieldObj_PosX), rd16(o + FieldObj_PosY),
                     rd16(o + FieldObj_AnimOffset), rd32(o + FieldObj_VelX), rd32(o + FieldObj_VelY),
                     rd16(o + FieldObj_VramTile)});
    }
    return out;
  }
};

TEST_F(ZedovaScene, EffectPiecesPlaceTheFirstMatchingRecordOfEachTable) {
  struct Case {
    const char* name;
    u8 countdown;
    std::vector<u32> busy;  // slots from 12 already taken
    std::vector<Placed> placed;
    u8 sound;
  };
  const Case cases[] = {
      {"BothTables", 40, {}, {{12, 0x0220, 0x0100, 0x0110, 0, 0, 0, 0x020C},
                              {13, 0x021C, 0x0200, 0x0210, 0x0C, 0xFFFE8000u, 0x00004000, 0x01FB}}, 0},
      {"FirstFreeSlot", 50, {12, 13}, {{14, 0x021C, 0x0220, 0x0230, 0x04, 0x00010000, 0xFFFF0000u, 0x01FB}}, 0},
      {"FirstRecordWins", 30, {}, {{12, 0x0220, 0x0140, 0x0150, 0, 0, 0, 0x020C}}, 0},
      {"SoundWithItsRecord", 59, {}, {{12, 0x0220, 0x0120, 0x0130, 0, 0, 0, 0x020C}}, 0xC0},
      {"NoRecord", 45, {}, {}, 0},
      {"AtZero", 0, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 n = 12; n < FieldObj_Count; n++) {
      for (u32 i = 0; i < FieldObj_Size; i += 4) wr32(slot(n) + i, 0x5A5A5A5A);  // junk
      wr16(slot(n) + FieldObj_Type, 0);
    }
    for (u32 n : c.busy) wr16(slot(n) + FieldObj_Type, 0x81E8);
    wr8(Sound_Queue, 0);
    pieces(c.countdown);
    EXPECT_EQ(placed_from(12), c.placed);
    for (const Placed& p : c.placed)  // the slot was cleared before it was filled
      EXPECT_EQ(rd32(slot(p.slot) + FieldObj_Mapping), 0u);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
  }
  // Countdown 59 sounds even when no record holds it.
  cart.w(ZedovaScene_StillEffects + 6, 58);
  wr8(Sound_Queue, 0);
  pieces(59);
  EXPECT_EQ(rd8(Sound_Queue), 0xC0);
}

TEST_F(ZedovaScene, EffectPiecesWriteNothingWhenTheTableIsFull) {
  fill_slots_from(12);
  for (u32 a = kPast; a < kPast + 0x100; a++) wr8(a, 0xA5);
  const kit::RamSnapshot before;
  pieces(40);
  for (u32 a : before.changed())
    EXPECT_FALSE(a >= slot(12) - 0xFF000000u && a < kPast + 0x100) << std::hex << "written at 0x" << a;
}

// ---- the whole scene ------------------------------------------------------------------------

class WholeScene : public ZedovaScene {
 protected:
  int updates = 0;
  std::vector<bool> duzo_hidden;  // at each run of the objects
  int switch_on_at = 5;           // the run of the objects that starts the countdown

  void SetUp() override {
    ZedovaScene::SetUp();
    for (u32 i = 0; i < 16; i++) cart.w(ZedovaScene_Colours + 2 * i, (u16)(0x0100 + i));
    wr8(Map_WidthBG, 31);
    wr16(Text_Resume_Ptr, kResume);
    party({0, 1, 2, 3});
    object(0, 0x8000, 0x0200, 0x0250);
    object(1, 0x8000, 0x0210, 0x0250);
    object(2, 0x8000, 0x0220, 0x0250);
    object(3, 0x8000, 0x01E0, 0x0230);
    wr16(Event_AnimFrame, 0x1234);
    rec.on(st::at::Field_UpdateObjects, "Field_UpdateObjects", "", [this] {
      updates++;
      duzo_hidden.push_back(rd8(slot(3) + FieldObj_Flags) & 0x02);
      if (updates == switch_on_at) wr8(Event_AnimFrame, 1);
    });
    // A dialogue promises no register back; this one leaves A4 on the
    // leader, so Duzo's object must not be taken from A4 across it.
    rec.on(st::at::Event_RunDialogue, "Event_RunDialogue", "a0", [] { A4 = slot(0); });
  }
  u32 bg_cell(u32 col, u32 row) const { return Map_LayoutBG + row * 32 + col; }
};

TEST_F(WholeScene, RunsTheCountdownThenWalksBackAndSetsTheFlag) {
  run_event(kEventNumber, kScene);

  EXPECT_EQ(rec.count("DMAPlane_B_VInt"), 240);
  EXPECT_EQ(updates, 240);
  // While the switch was off the countdown held at 60, and the record of
  // 60 placed an effect in each of those frames.
  int at_60 = 0;
  for (const Placed& p : placed_from(13)) at_60 += p.type == 0x0220 && p.x == 0x0160;
  EXPECT_EQ(at_60, switch_on_at);
  // The countdown passed 59, 50 and 40 once each afterwards.
  int moving = 0, still_40 = 0;
  for (const Placed& p : placed_from(13)) {
    moving += p.type == 0x021C;
    still_40 += p.type == 0x0220 && p.x == 0x0100;
  }
  EXPECT_EQ(moving, 2);
  EXPECT_EQ(still_40, 1);
  EXPECT_EQ(rec.count("RefreshPlaneBG"), 1);
  EXPECT_EQ(rd8(bg_cell(15, 14)), 0x0C);
  EXPECT_EQ(rd8(bg_cell(16, 14)), 0x0D);
  EXPECT_EQ(rd8(bg_cell(15, 15)), 0x14);
  EXPECT_EQ(rd8(bg_cell(16, 15)), 0x15);
  // Duzo was hidden during the countdown, with the figure where he stood,
  // which is gone afterwards; he is shown again.
  EXPECT_EQ(duzo_hidden, std::vector<bool>(240, true));
  EXPECT_EQ(rd8(slot(3) + FieldObj_Flags) & 0x02, 0);
  EXPECT_EQ(type_of(12), 0);
  EXPECT_EQ(rd16(slot(12) + FieldObj_PosX), 0x01F0);
  EXPECT_EQ(rd16(slot(12) + FieldObj_PosY), 0x0240);
  EXPECT_EQ(rd16(slot(12) + FieldObj_VramTile), 0x0179);
  // The scene's art and colours.
  EXPECT_EQ(rec.regs_of("LoadVRAMAddressFromTileNumber"),
            (std::vector<std::string>{"d0=0179", "d0=0191", "d0=01FB", "d0=020C"}));
  EXPECT_EQ(rec.regs_of("NemDecomp"),
            (std::vector<std::string>{"a0=1D628C", "a0=1D642E", "a0=1D6A2E", "a0=1D6BC8"}));
  for (u32 i = 0; i < 14; i++)  // 14 and 15 are the window colours the dispatcher puts back
    EXPECT_EQ(rd16(Palette_Buf + 0x60 + 2 * i), 0x0100 + i);
  // The dialogue and its two continuations.
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=26"});
  EXPECT_EQ(rec.regs_of("Event_RunDialogue"), (std::vector<std::string>{"a0=FF3456", "a0=FF3456"}));
  // The party's places and the walk back.
  EXPECT_EQ(rd16(slot(1) + FieldObj_TargetX), 0x0200);
  EXPECT_EQ(rd16(slot(2) + FieldObj_TargetY), 0x0270);
  EXPECT_EQ(rec.regs_of("Event_MoveCharacter"),
            (std::vector<std::string>{"a4=FFC0C0 d0=01F0 d1=0240", "a4=FFC000 d0=01F0 d1=0220",
                                      "a4=FFC000 d0=01F0 d1=0210"}));
  EXPECT_EQ(rec.regs_of("Event_MoveCamera"),
            (std::vector<std::string>{"d0=01F0 d1=0240 d2=0002", "d0=01F0 d1=0220 d2=0002"}));
  EXPECT_EQ(rd16(slot(0) + FieldObj_AnimOffset), 4);
  EXPECT_EQ(rd16(slot(3) + FieldObj_AnimOffset), 0);
  EXPECT_EQ(rd16(Event_AnimFrame), 0);
  EXPECT_TRUE(flag_set(EventFlags, 0x13));
}

// With every slot from 12 on taken the figure still takes slot 12 (its
// fixed place), no effect is placed, nothing is written past the table,
// and the scene ends with its flag.
TEST_F(WholeScene, FullObjectTable) {
  fill_slots_from(12);
  for (u32 a = kPast; a < kPast + 0x1000; a++) wr8(a, 0xA5);
  const kit::RamSnapshot before;

  run_event(kEventNumber, kScene);

  for (u32 a : before.changed())
    EXPECT_FALSE(a >= slot(13) - 0xFF000000u && a < kPast + 0x1000) << std::hex << "written at 0x" << a;
  EXPECT_TRUE(flag_set(EventFlags, 0x13));
  EXPECT_EQ(type_of(12), 0);
}

TEST_F(ZedovaScene, AlzvineFoundShowsItsDialogueAndSetsItsFlag) {
  run_event(kEventNumber, kAlzvine);
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=27"});
  EXPECT_TRUE(flag_set(EventFlags, 0x32));
}

}  // namespace
