// The 300 range's side-part party attack played whole: the owner object
// blinking through its two lists, the two side parts lifted out of the
// plane, the party sent into its reaction and handed its damage step
// place by place (empty places not waited for), and the body swap putting
// the owner's body back and handing the battle on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank300/bank300_body_kit.h"

namespace {

using namespace b300body;

constexpr u32 kOwnerObj = 40, kPart6 = 41, kPart8 = 42, kSwap = 43;
constexpr u32 kActor = 7;  // the enemy between its parts
constexpr u16 kPart6X = 0x00E0, kPart8X = 0x0160;

// A list of F_025270's form: n, n durations, n value bytes (offsets into
// the mapping table at `table`, which holds `n` mappings).
void offset_list(kit::FakeCart& cart, u32 at, u32 table, std::initializer_list<u8> durations) {
  const u32 n = (u32)durations.size();
  cart.b(at, {(u8)n});
  u32 k = 0;
  for (u8 d : durations) {
    cart.b(at + 1 + k, {d});
    cart.b(at + 1 + n + k, {(u8)(4 * k)});
    cart.l(table + 4 * k, 0x2E8000 + 0x10 * k);
    k++;
  }
}

class Bank300SidePart : public Bank300Test {
 protected:
  void SetUp() override {
    Bank300Test::SetUp();
    enter300({0x019064, 0x018D7C, 0x018D06, 0x0191FE});
    bodykit::per_frame_list(cart, SidePart_RiseList, {2, 2});
    offset_list(cart, SidePart_List2, SidePart_List2Mappings, {2, 2});
    bodykit::shared_list(cart, SidePart_List3, 1, 2);
    bodykit::shared_list(cart, SidePart_List4, 1, 2);
    offset_list(cart, SidePart_List5, SidePart_List5Mappings, {3});
    bodykit::shared_list(cart, SideOwner_BlinkList1, 3, 2);
    bodykit::shared_list(cart, SideOwner_BlinkList2, 3, 1);
    bodykit::per_frame_list(cart, BodySwap_List, {4});
    // The acting enemy in slot 7 with the kit's sprite record, its parts
    // in slots 6 and 8; members in party places 1-3, places 4 and 5 empty.
    for (u32 s = 1; s <= 12; s++) bkit::Fighter(s).cls(0).routine(0).timer(0);
    for (u32 s = 1; s <= 3; s++) bkit::party_fighter(s, s - 1).routine(1);
    bkit::enemy_fighter(kActor).routine(1).x(0x0120).l(Fighter_FirstSprite, bodykit::kSprite);
    bkit::enemy_fighter(6).routine(1).x(kPart6X).w(Fighter_KindVram, 0x6000).b(Fighter_PaletteByte, 0x20);
    bkit::enemy_fighter(8).routine(1).x(kPart8X).w(Fighter_KindVram, 0x6800).b(Fighter_PaletteByte, 0x20);
    wr8(Battle_AttackCue, 1);  // left by an earlier action
    sprite_frame(2);
    for (u32 n : {kOwnerObj, kPart6, kPart8, kSwap}) object(n, n - kOwnerObj).owner(fighter_slot(kActor));
  }
};

// The part's cells of plane A: its 6 x 8 block centred on its X,
// standing on Y 0xF8, rows 7-14.
std::vector<u16> part_cells(u16 x) {
  std::vector<u16> out;
  const u32 col = ((x - 128u) & 0xFFF8u) / 8 - 3;
  for (u32 r = 7; r < 15; r++)
    for (u32 c = col; c < col + 6; c++) out.push_back(b64::cell(c, r));
  return out;
}

TEST_F(Bank300SidePart, PartsLiftStrikeThePartyHandOverAndGoBack) {
  struct Seen {
    bool owner_shown, part_shown;
    u16 part_y;
    u32 part_mapping;
    u8 phase;
    Party party;
  };
  std::vector<Seen> log;
  int end = play(
      200, [] { return !alive(kPart6) && !alive(kPart8) && !alive(kSwap); },
      [&](int f) {
        if (f == 2) sprite_frame(0);
        // Party place 2's reaction runs two frames past the others.
        if (f >= 51 && f < 110) wr16(fighter_slot(2) + Fighter_Timer, 2);
        log.push_back({shown(kOwnerObj), shown(kPart6), y_of(kPart6),
                       rd32(battle_obj_slot(kPart6) + BattleObj_Mapping), rd8(Battle_AttackPhase), party()});
      });
  ASSERT_EQ(end, 126);
  auto at = [&](int f) -> const Seen& { return log[(size_t)f - 1]; };
  // The stale cue is cleared in frame 1; the owner's sprite shows its
  // first frame in frame 3: held, the cue given, both parts' blocks
  // erased and the owner's body swapped (sound 0xD6).
  EXPECT_EQ(at(1).phase, 0);
  ASSERT_EQ(bodykit::seen.erased.size(), 2u);
  for (const bodykit::Call& e : bodykit::seen.erased) {
    EXPECT_EQ(e.frame, 3);
    EXPECT_EQ((std::vector<u32>{e.a, e.d1, e.d2}), (std::vector<u32>{0xF8, 6, 8}));
  }
  EXPECT_EQ(rd32(battle_obj_slot(kPart6) + BattleObj_Owner), 0xFFFF4540u);
  EXPECT_EQ(rd32(battle_obj_slot(kPart8) + BattleObj_Owner), 0xFFFF45C0u);
  EXPECT_EQ(rd8(battle_obj_slot(kPart8) + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{3});
  // The part's first list ends in frame 7; it rises one pixel a frame
  // from then to Y 0xD2.
  EXPECT_FALSE(at(2).part_shown);
  EXPECT_TRUE(at(3).part_shown);
  EXPECT_EQ(at(6).part_y, 0xD8);
  EXPECT_EQ(at(7).part_y, 0xD7);
  EXPECT_EQ(at(12).part_y, 0xD2);
  EXPECT_EQ(at(50).part_y, 0xD2);
  // The owner object: fourteen frames from the catch, then its first list
  // (three frames a picture) shown only on the list's first two frames.
  for (int f = 1; f <= 16; f++) EXPECT_FALSE(at(f).owner_shown) << f;
  std::vector<bool> blink;
  for (int f = 17; f <= 22; f++) blink.push_back(at(f).owner_shown);
  EXPECT_EQ(blink, (std::vector<bool>{true, true, false, true, true, false}));
  // Frame 23 starts the parts (sound 0xC5): their second list, then their
  // third twelve times to frame 51 (phase 2), where the party reacts
  // (sound 0xC3), empty places included.
  EXPECT_EQ(at(22).phase, 0);
  EXPECT_EQ(at(23).phase, 1);
  EXPECT_EQ(sound_frames(0xC5), std::vector<int>{23});
  EXPECT_EQ(sound_frames(0xC3), std::vector<int>{51});
  EXPECT_EQ(at(50).party.routine, (std::array<u16, 5>{1, 1, 1, 0, 0}));
  EXPECT_EQ(at(51).party.routine, party_all(5, 58).routine);
  EXPECT_EQ((std::array<u16, 2>{at(51).party.timer[3], at(51).party.timer[4]}), (std::array<u16, 2>{58, 58}));
  EXPECT_EQ(at(51).phase, 2);
  // The owner object's second list ends in frame 47; it flickers out on
  // its 1st, 4th, 8th, 13th and 19th frames and ends on its 20th.
  std::vector<int> flicker;
  for (int f = 47; f <= 66; f++)
    if (at(f).owner_shown) flicker.push_back(f);
  EXPECT_EQ(flicker, (std::vector<int>{47, 50, 54, 59, 65}));
  // The fourth list eight times to frame 67, the fifth to frame 70: the
  // held picture.
  EXPECT_EQ(at(69).part_mapping, 0x2E8000u);
  EXPECT_EQ(at(70).part_mapping, BodySkill_AfterMapping);
  // The hand-over in slot order: place 1 from frame 109, place 2 holds
  // back place 3 until frame 111; the empty places are not waited for.
  EXPECT_EQ(at(108).party.routine, party_all(5, 0).routine);
  EXPECT_EQ(at(110).party.routine, (std::array<u16, 5>{12, 5, 5, 5, 5}));
  EXPECT_EQ(at(110).phase, 2);
  EXPECT_EQ(at(111).party.routine, party_all(12, 0).routine);
  EXPECT_EQ(at(111).phase, 3);
  EXPECT_EQ(okit::TurnFlow::damage.cleared, 1) << "raised once, cleared in frame 114";
  // Then each part sinks back to Y 0xD8 and shows its resting picture
  // for six frames before its body goes back into the plane.
  EXPECT_EQ(at(113).part_y, 0xD2);
  EXPECT_EQ(at(114).part_y, 0xD3);
  EXPECT_EQ(at(119).part_y, 0xD8);
  EXPECT_EQ(at(119).part_mapping, BodySkill_AfterMapping);
  EXPECT_EQ(at(120).part_mapping, EnemyBody_RestMapping);
  EXPECT_EQ(b64::calls_of("unpack"), (std::vector<std::string>{"126 unpack 208444", "126 unpack 208444"}));
  for (u16 x : {kPart6X, kPart8X}) {
    const std::vector<u16> cells = part_cells(x);
    for (u32 i = 0; i < cells.size(); i++) ASSERT_EQ(cells[i], 0xB000 + i) << x << " cell " << i;
  }
  // The body swap: the overlay from frame 114 for seven frames, the
  // sprite let go, the body at rest, the battle handed on.
  EXPECT_EQ(b64::calls_of("draw"), (std::vector<std::string>{"3 draw 209210 8x10", "120 draw 2091E2 8x10"}));
  EXPECT_EQ(rd32(battle_obj_slot(kSwap) + BattleObj_Mapping), BodySwap_OverlayMapping);
  EXPECT_FALSE(held());
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

}  // namespace
