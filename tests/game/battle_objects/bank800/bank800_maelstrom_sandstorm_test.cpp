// The maelstrom and the sand storm of bank 800: the enemy held on its
// frame 0, line 0 darkened and brightened by two steps each around the
// children's phase count, the children and palette object they make (none
// written when every palette object is in use), the target's reaction and
// hand-over; the maelstrom's flickering child and the storm's sweeping
// sand, each counting the phase byte down and stopping the palette object.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "game/battle_objects/bank800/bank800.h"
#include "tests/game/battle_objects/object_kit.h"

namespace {

using okit::Obj;

constexpr u32 kOwner = 6, kTarget = 1, kObj = 40;
constexpr u16 kOwnerX = 0x110, kOwnerArt = 0x6000;
constexpr u32 kSprite = Battle_EnemySpriteSlot + 6 * AnimSlot_Size;

struct Step {
  int frame;
  char kind;  // 'd' darker, 'b' brighter
  u16 line;
  bool operator==(const Step& o) const { return frame == o.frame && kind == o.kind && line == o.line; }
};
std::ostream& operator<<(std::ostream& os, const Step& s) {
  return os << "{" << s.frame << " " << s.kind << " " << s.line << "}";
}
std::vector<Step> steps;
int now = 0;
u32 darker() {
  steps.push_back({now, 'd', (u16)D0});
  return RTS();
}
u32 brighter() {
  steps.push_back({now, 'b', (u16)D0});
  return RTS();
}

class StormTest : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    steps.clear();
    now = 0;
    okit::clear_slots(0);
    for (u32 s = 1; s <= 12; s++) bkit::Fighter(s).cls(0).routine(0).timer(0);
    bkit::party_fighter(kTarget, 0).routine(1);
    bkit::enemy_fighter(kOwner).routine(1).x(kOwnerX).w(Fighter_KindVram, kOwnerArt).b(Fighter_PaletteByte, 0x20).l(
        Fighter_FirstSprite, kSprite);
    for (u32 a = kSprite; a < kSprite + 2 * AnimSlot_Size; a++) wr8(a, 0);
    for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), 0);
    for (u32 c : {Battle_DamageFlags, Battle_AttackPhase}) wr8(c, 0);
    wr16(Battle_Routine, 0x0010);
    m68k_set_double(0x27E238, &darker);
    m68k_set_double(0x27E1E0, &brighter);
  }
  void TearDown() override {
    m68k_clear_doubles();
    ObjectTest::TearDown();
  }
  static u32 obj() { return battle_obj_slot(kObj); }
  static Obj object(u16 type) {
    return Obj(kObj).type(type).flags(0x90).owner(fighter_slot(kOwner)).link(fighter_slot(kTarget));
  }
  static bool held(u32 n) { return rd8(kSprite + AnimSlot_Size * n + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1; }
  static bool hidden(u32 slot) { return rd8(slot + BattleObj_Flags) >> BattleObjFlag_Hidden & 1; }
  // Plays the attack in slot 40 once a frame until it ends (or `limit`),
  // `before(frame)` ahead of each frame; the frames of its sounds.
  std::vector<std::pair<int, u8>> play(m68k_func* fn, int limit, const std::function<void(int)>& before) {
    std::vector<std::pair<int, u8>> sounds;
    for (now = 1; now <= limit; now++) {
      before(now);
      wr8(Sound_Queue, 0);
      A4 = obj();
      kit::call_routine(fn);
      EXPECT_EQ(A4, obj());
      if (rd8(Sound_Queue)) sounds.push_back({now, rd8(Sound_Queue)});
      if (Obj(kObj).type() == 0) break;
    }
    return sounds;
  }
  // The target: its countdown set by the strike runs out after `frames`;
  // Battle_DamageFlags is cleared 3 frames after it was raised.
  static void turn_flow(int f, int& flags_for) {
    u32 t = fighter_slot(kTarget);
    if (rd16(t + Fighter_Timer) != 0) wr16(t + Fighter_Timer, (u16)(rd16(t + Fighter_Timer) - 1));
    if (rd8(Battle_DamageFlags) != 0 && ++flags_for == 3) {
      wr8(Battle_DamageFlags, 0);
      flags_for = 0;
    }
  }
};

// ---- the maelstrom ---------------------------------------------------------------------

TEST_F(StormTest, MaelstromWaitsHoldsDarkensStrikesAndHandsOver) {
  object(0x0358);
  wr8(kSprite + AnimSlot_Frame, 2);
  int flags_for = 0, struck = 0, handed = 0, shown = 0;
  auto sounds = play(BattleObj_Maelstrom, 200, [&](int f) {
    if (f == 13) wr8(kSprite + AnimSlot_Frame, 0);  // the sprite's first frame
    if (f == 25) wr8(Battle_AttackPhase, 0);        // the child has ended
    turn_flow(f, flags_for);
    if (!struck && rd16(fighter_slot(kTarget) + Fighter_Routine) == 5) struck = f - 1;
    if (!handed && rd16(fighter_slot(kTarget) + Fighter_Routine) == 12) handed = f - 1;
    if (f > 1 && !shown && !hidden(obj())) shown = f - 1;
  });
  EXPECT_EQ(sounds, (std::vector<std::pair<int, u8>>{{13, 0xD5}}));
  EXPECT_EQ(shown, 13);
  EXPECT_EQ(steps, (std::vector<Step>{{13, 'd', 0}, {17, 'd', 0}, {25, 'b', 0}, {29, 'b', 0}}));
  EXPECT_EQ(struck, 20);
  EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Timer), 0);
  EXPECT_EQ(handed, 20 + 14) << "once its reaction of 14 frames has run out";
  EXPECT_EQ(now, handed + 3) << "ends once the engine has cleared the damage flags";
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_EQ(rd32(obj() + BattleObj_Mapping), Bank800_StillMapping);
  EXPECT_FALSE(held(0)) << "the sprite let go";
  // The palette object, the child and its sound companion, made at T + 4.
  u32 pal = palette_obj_slot(0), child = battle_obj_slot(41), sound = battle_obj_slot(32);
  EXPECT_EQ(rd16(pal + PaletteObj_Routine), PaletteRoutine_Maelstrom);
  EXPECT_EQ(rd16(pal + PaletteObj_Line), 0x40);
  EXPECT_EQ(rd16(child), ObjType_MaelstromChild);
  EXPECT_EQ(rd32(child + BattleObj_Owner), fighter_slot(kOwner));
  EXPECT_EQ(rd16(child + BattleObj_X), 0x0120);
  EXPECT_EQ(rd16(child + BattleObj_Y), 0x0118);
  EXPECT_EQ(rd8(child + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(rd16(child + BattleObj_Vram), kOwnerArt + 0x05A0);
  EXPECT_EQ(rd32(child + BattleObj_Script), Maelstrom_ChildScript);
  EXPECT_EQ(rd32(child + StormChild_PaletteObj), pal);
  EXPECT_EQ(rd16(sound), ObjType_FollowSound);
  EXPECT_EQ(rd8(sound + RepeatSound_Interval), 4);
  EXPECT_EQ(rd8(sound + RepeatSound_Id), 0xC6);
  EXPECT_EQ(rd32(sound + RepeatSound_Followed), child);
}

TEST_F(StormTest, MaelstromHoldsOnlyTheFirstRecordAndWaitsForThePhaseByte) {
  object(0x0358).w(BattleObj_Step, 0).b(BattleObj_Progress, 0).timer(0);
  bset_byte(obj(), 7);
  wr8(kSprite + AnimSlot_Frame, 0);
  play(BattleObj_Maelstrom, 7, [](int) {});
  EXPECT_TRUE(held(0));
  EXPECT_FALSE(held(1));
  EXPECT_EQ(rd8(Battle_AttackPhase), 1) << "raised for the child at its fourth frame";
  // While the byte stays up the counter stands still.
  play(BattleObj_Maelstrom, 20, [](int) {});
  EXPECT_EQ(steps.size(), 2u) << "only the two darkening steps";
  EXPECT_EQ(rd16(obj() + BattleObj_Step), 0);
  wr8(Battle_AttackPhase, 0);
  play(BattleObj_Maelstrom, 5, [](int) {});
  EXPECT_EQ(steps.size(), 4u);
  EXPECT_EQ(rd16(obj() + BattleObj_Step), 4);
}

constexpr u32 kChildScript = 0x2E0000;

// A Battle_AnimScript of `frames` frames lasting `duration` each (one-piece
// mappings).
void anim_script(kit::FakeCart& cart, u32 at, u32 frames, u8 duration) {
  cart.w(at, (u16)frames);
  u32 rec = at + 2 + 2 * frames;
  for (u32 k = 0; k < frames; k++, rec += 8) {
    cart.w(at + 2 + 2 * k, (u16)(rec - (at + 2)));
    cart.b(rec, {duration, 0, 0, 0x05, 0x00, (u8)(0x10 * k), 0, 0});
  }
}

TEST_F(StormTest, MaelstromChildFlickersCountsThePhaseDownAndStopsItsPaletteObject) {
  anim_script(cart, kChildScript, 2, 2);
  struct Case {
    const char* name;
    u8 phase_before, phase_after;
    bool with_palette;
  } cases[] = {{"its own phase count", 1, 0, true},
               {"another child still counted", 2, 1, true},
               {"no palette object was free", 1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    okit::clear_slots(0);
    wr16(palette_obj_slot(0), PaletteRoutine_Maelstrom);
    wr16(palette_obj_slot(1), 5);
    Obj(41).type(ObjType_MaelstromChild).flags(0).script(kChildScript).timer(0x33).l(
        StormChild_PaletteObj, c.with_palette ? palette_obj_slot(0) : 0);
    wr8(Battle_AttackPhase, c.phase_before);
    std::vector<bool> hid;
    int ended = 0;
    for (int r = 1; r <= 10 && !ended; r++) {
      A4 = battle_obj_slot(41);
      kit::call_routine(V_BattleObj_MaelstromChild);
      hid.push_back(hidden(battle_obj_slot(41)));
      if (Obj(41).type() == 0) ended = r;
      if (!ended) {
        EXPECT_EQ(rd8(Battle_AttackPhase), c.phase_before);
      }
    }
    EXPECT_EQ(ended, 5) << "two frames of two runs, then the end";
    EXPECT_EQ(hid, (std::vector<bool>{true, false, true, false, true}))
        << "a new frame clears hidden before the toggle";
    EXPECT_EQ(rd8(Battle_AttackPhase), c.phase_after);
    EXPECT_EQ(rd16(palette_obj_slot(0)), c.with_palette ? 0 : PaletteRoutine_Maelstrom);
    EXPECT_EQ(rd16(palette_obj_slot(1)), 5);
  }
}

TEST_F(StormTest, WithEveryPaletteObjectInUseNothingIsWrittenPastTheTable) {
  for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), 9);
  // The spare record past the table (its flag byte + 6 the allocator clears).
  for (u32 i = 0; i < 16; i++) wr8(Battle_PaletteObjSpare + i, i == 6 ? 0 : (u8)(0xA0 + i));
  std::vector<u8> spare_before = kit::ram_read(Battle_PaletteObjSpare, 16);
  // The maelstrom's child maker.
  object(0x0358).vram(0x5000);
  A4 = obj();
  kit::call_routine(F_0241A0);
  EXPECT_EQ(rd32(obj() + Storm_PaletteObj), 0u);
  EXPECT_EQ(rd16(battle_obj_slot(41)), ObjType_MaelstromChild);
  EXPECT_EQ(rd32(battle_obj_slot(41) + StormChild_PaletteObj), 0u);
  EXPECT_EQ(rd16(battle_obj_slot(32)), ObjType_FollowSound);
  EXPECT_EQ(kit::ram_read(Battle_PaletteObjSpare, 16), spare_before);
  // The storm's hand-over.
  okit::clear_slots(0);
  object(0x0360).w(BattleObj_Step, 0).b(BattleObj_Progress, 0x01).timer(7);
  bset_byte(obj(), 7);
  A4 = obj();
  kit::call_routine(F_02467E);
  EXPECT_EQ(rd32(obj() + Storm_PaletteObj), 0u);
  for (u32 n : {41u, 42u}) EXPECT_EQ(rd32(battle_obj_slot(n) + StormChild_PaletteObj), 0u) << n;
  EXPECT_EQ(kit::ram_read(Battle_PaletteObjSpare, 16), spare_before);
  for (u32 n = 0; n < PaletteObj_Count; n++) EXPECT_EQ(rd16(palette_obj_slot(n)), 9);
}

// ---- the sand storm --------------------------------------------------------------------

TEST_F(StormTest, SandStormSendsTwoSweepingSandsAndHandsOverOnceTheyHaveEnded) {
  anim_script(cart, DarkScreen_PairScript, 9, 3);
  object(0x0360);
  wr8(kSprite + AnimSlot_Frame, 1);
  int flags_for = 0, struck = 0, handed = 0, sands_ended = 0;
  std::vector<u16> left_x, right_x;
  std::vector<bool> left_hidden;
  auto sounds = play(F_02467E, 300, [&](int f) {
    if (f == 3) wr8(kSprite + AnimSlot_Frame, 0);
    turn_flow(f, flags_for);
    if (!struck && rd16(fighter_slot(kTarget) + Fighter_Routine) == 5) struck = f - 1;
    if (!handed && rd16(fighter_slot(kTarget) + Fighter_Routine) == 12) handed = f - 1;
    // The sands run after the storm, as in slot order.
    for (u32 n : {41u, 42u}) {
      if ((rd16(battle_obj_slot(n)) & 0x7FFC) != ObjType_SandStormChild) continue;
      A4 = battle_obj_slot(n);
      kit::call_routine(F_024830);
      if (n == 41) {
        left_x.push_back(rd16(A4 + BattleObj_X));
        left_hidden.push_back(hidden(A4));
      } else {
        right_x.push_back(rd16(A4 + BattleObj_X));
      }
      if (rd16(A4) == 0 && n == 42) sands_ended = f;
    }
  });
  EXPECT_EQ(sounds, (std::vector<std::pair<int, u8>>{{3, 0xD5}})) << "nothing before the sprite's frame 0";
  EXPECT_EQ(struck, 11) << "eight frames after the start";
  EXPECT_EQ(left_x.size(), 100u);
  EXPECT_EQ(left_x.front(), 92);
  EXPECT_EQ(left_x.back(), 488);
  EXPECT_EQ(right_x.front(), 484);
  EXPECT_EQ(right_x.back(), 88);
  EXPECT_FALSE(left_hidden[0]) << "drawn from its first frame";
  EXPECT_TRUE(left_hidden[1]);
  EXPECT_FALSE(left_hidden[2]);
  EXPECT_EQ(rd32(battle_obj_slot(41) + BattleObj_Mapping), DarkScreen_PairScript + 2 + 18 + 7 * 8 + 1)
      << "frame 7 of the script";
  EXPECT_EQ(sands_ended, 11 + 100);
  EXPECT_EQ(steps, (std::vector<Step>{{3, 'd', 0}, {7, 'd', 0}, {111, 'b', 0}, {115, 'b', 0}}))
      << "brightened from the first frame after both sands have ended";
  EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Timer), 0);
  EXPECT_EQ(handed, 116) << "its reaction over, once the storm is in step 4";
  EXPECT_EQ(now, handed + 3);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_EQ(Obj(kObj).flags() & 0x90, 0) << "flip and priority cleared";
  EXPECT_FALSE(held(0));
  EXPECT_EQ(rd8(Battle_AttackPhase), 0);
  EXPECT_EQ(rd16(palette_obj_slot(0)), 0) << "the sands stopped the palette object";
}

TEST_F(StormTest, SandStormMakesItsChildrenAndCompanionAtTheHandOver) {
  object(0x0360).w(BattleObj_Step, 0).b(BattleObj_Progress, 0x01).timer(7).vram(0x4800);
  bset_byte(obj(), 7);
  A4 = obj();
  kit::call_routine(F_02467E);
  u32 pal = palette_obj_slot(0);
  EXPECT_EQ(rd16(pal + PaletteObj_Routine), PaletteRoutine_SandStorm);
  EXPECT_EQ(rd16(pal + PaletteObj_Line), 0x40);
  EXPECT_EQ(rd32(obj() + Storm_PaletteObj), pal);
  EXPECT_EQ(rd8(Battle_AttackPhase), 2);
  EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Routine), 5);
  EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Timer), 100);
  EXPECT_EQ(rd8(obj() + BattleObj_FrameTimer), 0);
  struct Want {
    u32 slot;
    u16 x, step;
  } wants[] = {{41, 88, 4}, {42, 488, 0xFFFC}};
  for (const Want& w : wants) {
    u32 s = battle_obj_slot(w.slot);
    SCOPED_TRACE(w.slot);
    EXPECT_EQ(rd16(s), ObjType_SandStormChild);
    EXPECT_EQ(rd32(s + BattleObj_Owner), fighter_slot(kOwner));
    EXPECT_EQ(rd16(s + BattleObj_X), w.x);
    EXPECT_EQ(rd16(s + BattleObj_Y), 280);
    EXPECT_EQ(rd8(s + BattleObj_TileHigh), 0x40);
    EXPECT_EQ(rd16(s + BattleObj_Vram), 0x4800 + 0x05A0);
    EXPECT_EQ(rd32(s + BattleObj_Script), DarkScreen_PairScript);
    EXPECT_EQ(rd8(s + SweepChild_Life), 100);
    EXPECT_EQ(rd16(s + SweepChild_StepX), w.step);
    EXPECT_EQ(rd32(s + StormChild_PaletteObj), pal);
  }
  u32 sound = battle_obj_slot(32);
  EXPECT_EQ(rd16(sound), ObjType_FollowSound);
  EXPECT_EQ(rd8(sound + RepeatSound_Interval), 4);
  EXPECT_EQ(rd8(sound + RepeatSound_Id), 0xC6);
  EXPECT_EQ(rd32(sound + RepeatSound_Followed), battle_obj_slot(42));
}

}  // namespace
