// The detaching body parts of the boss drawn from map 0x2416B2, played
// frame by frame on the bank's stage: the part (the boss's second sprite
// record) reaches frame 0 on a frame the test chooses, the released child
// ends when the test says, the turn flow clears the damage byte 3 frames
// after it was raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_skill_kit.h"

namespace {

using b17::kSlot;
using skit1792::Entered;

constexpr u32 kPart = b17::kSprites + AnimSlot_Size;

bool part_held() { return rd8(kPart + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1; }

// PlaneABuf filled with 0x1111; the cells written 0 since.
int cleared_cells() {
  int n = 0;
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) n += rd16(a) == 0;
  return n;
}

class DetachingParts : public skit1792::SkillBossTest {
 protected:
  void fill_plane() {
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x1111);
  }
};

// The three twins: hidden for the opening and until the part shows frame
// 0 (frame 12 here); then shown in place of 4 x 5 body cells, the release
// pose 7 frames on and the type-848 child 7 more on; once the child ends
// (frame 30) the target's hand-over, and 7 frames after the flow is done
// the slot is freed with the part let go and the body drawn back. The
// calls push the cartridge's return addresses.
TEST_F(DetachingParts, TwinsDetachReleaseAndPutTheBodyBack) {
  struct Case {
    m68k_func* fn;
    std::vector<std::string> sounds;
    u32 script;
    u16 vram_add, y_add;
    u8 byte6;
    std::vector<Entered> entries;
  };
  const std::vector<Case> cases = {
      {F_029DC6, {"26 sound CE"}, DetachPartA_ChildScript, 0x0500, 1, 0,
       {{0x026FD8, 0x029DD0}, {0x026FFE, 0x029DD4}, {0x025518, 0x02A1BE}, {0x27DD28, 0x029E7A}, {0x024A20, 0x029E84}}},
      {F_029EEE, {"26 sound C5"}, DetachPartB_ChildScript, 0x02C0, 12, 3,
       {{0x026FD8, 0x029EF8}, {0x026FFE, 0x029EFC}, {0x025518, 0x02A1BE}, {0x27DD28, 0x029FA2}, {0x024A20, 0x029FAC}}},
      {F_02A01A, {"12 sound D5", "26 sound C2"}, DetachPartC_ChildScript, 0x0500, 11, 3,
       {{0x026FD8, 0x02A024}, {0x026FFE, 0x02A028}, {0x025518, 0x02A1BE}, {0x27DD28, 0x02A0E4}, {0x024A20, 0x02A0EE}}},
  };
  for (const Case& c : cases) {
    reset();
    fill_plane();
    skit1792::entered.clear();
    skit1792::note_entries<0x026FD8>();
    skit1792::note_entries<0x026FFE>();
    skit1792::note_entries<0x025518>();
    skit1792::note_entries<0x27DD28>();
    skit1792::note_entries<0x024A20>();
    wr8(kPart + AnimSlot_Frame, 3);
    attack(0x0800, fighter_slot(2));
    std::string seen;
    int handed = 0;
    const int freed = play(c.fn, 100, [&](int f) {
      seen += hidden() ? 'h' : 's';
      if (f == 11) wr8(kPart + AnimSlot_Frame, 0);
      if (f == 12) {
        EXPECT_TRUE(part_held());
        EXPECT_EQ(cleared_cells(), 20);
        EXPECT_EQ(rd32(obj(kSlot, BattleObj_Mapping)), DetachPart_Mapping);
      }
      if (f == 19) {
        EXPECT_EQ(rd32(obj(kSlot, BattleObj_Mapping)), DetachPart_ReleaseMapping);
      }
      if (f == 30) end_anim(40);
      if (!handed && rd8(Battle_DamageFlags)) handed = f;
    });
    EXPECT_EQ(seen.substr(0, 12), std::string(11, 'h') + "s");
    EXPECT_EQ(b17::only("sound"), c.sounds);
    EXPECT_EQ(rd16(obj(40, BattleObj_Type)), ObjType_PieceChild848);
    EXPECT_EQ(rd32(obj(40, BattleObj_Script)), c.script);
    EXPECT_EQ(rd16(obj(40, BattleObj_Vram)), b17::kBossVram + 0x05E0 + c.vram_add);
    EXPECT_EQ(rd16(obj(40, BattleObj_Y)), 0xD8 + c.y_add);
    EXPECT_EQ(rd8(obj(40, PieceChild_Param)), c.byte6);
    EXPECT_EQ(rd32(obj(kSlot, DetachPart_Child)), battle_obj_slot(40));
    EXPECT_EQ(handed, 32) << "state 4 from the frame after the child ended";
    EXPECT_EQ(freed, 43);
    EXPECT_EQ(b17::only("draw"), (std::vector<std::string>{"43 draw 2416B2 10x10"}));
    EXPECT_FALSE(part_held());
    EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 12);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    EXPECT_EQ(skit1792::entered, c.entries);
    skit1792::restore_entries();
  }
}

// The second entries: sound 0xD5 in every call and one frame of their
// twin's release, whatever the state word holds; the child comes in the
// 14th call with the twin's constants and return addresses.
TEST_F(DetachingParts, SecondEntriesRunOneFrameOfTheRelease) {
  struct Case {
    m68k_func* fn;
    u8 release_sound;
    u32 script;
    std::vector<Entered> entries;
  };
  for (const Case& c : {Case{F_029E44, 0xCE, DetachPartA_ChildScript, {{0x27DD28, 0x029E7A}, {0x024A20, 0x029E84}}},
                        Case{F_029F6C, 0xC5, DetachPartB_ChildScript, {{0x27DD28, 0x029FA2}, {0x024A20, 0x029FAC}}}}) {
    reset();
    skit1792::entered.clear();
    skit1792::note_entries<0x27DD28>();
    skit1792::note_entries<0x024A20>();
    attack(0x8800).w(BattleObj_State, 10).vram(0x3000).y(0xD8);
    std::vector<u8> sounds;
    play(c.fn, 14, [&](int f) {
      if (f == 7) {
        EXPECT_EQ(rd32(obj(kSlot, BattleObj_Mapping)), DetachPart_ReleaseMapping);
      }
      if (f == 13) {
        EXPECT_EQ(rd16(obj(40, BattleObj_Type)), 0);
      }
    });
    EXPECT_EQ(b17::only("sound").back(), std::string("14 sound ") + (c.release_sound == 0xCE ? "CE" : "C5"));
    EXPECT_EQ(b17::only("sound").front(), "1 sound D5");
    EXPECT_EQ(rd16(obj(40, BattleObj_Type)), ObjType_PieceChild848);
    EXPECT_EQ(rd32(obj(40, BattleObj_Script)), c.script);
    EXPECT_EQ(rd8(obj(kSlot, BattleObj_Progress)) >> 1 & 1, 1);
    EXPECT_EQ(rd16(obj(kSlot, BattleObj_State)), 10) << "the state word is not read";
    EXPECT_EQ(skit1792::entered, c.entries);
    skit1792::restore_entries();
  }
}

// The pair variant: detached in its first frame (sound 0xD5, the part
// held); at the 7th frame shown with pieces 1 then 0 erased, the strike
// pose at the 23rd, the child from slot 32 at the 24th, the hit at the
// 25th, hidden with the body drawn back and the part let go at the 39th;
// then the target's hand-over, and the slot freed with its mirror and
// priority bits cleared. Battle_HitShown is cleared at set-up.
TEST_F(DetachingParts, PairVariantErasesTwoPiecesAndStrikes) {
  wr8(Battle_HitShown, 0xFF);
  attack(0x0800, fighter_slot(3)).flags(0x90);
  std::string seen;
  const int freed = play(F_02A1CE, 100, [&](int f) {
    seen += hidden() ? 'h' : 's';
    if (f == 1) {
      EXPECT_TRUE(part_held());
      EXPECT_EQ(rd8(Battle_HitShown), 0);
    }
    if (f == 23) {
      EXPECT_EQ(rd32(obj(kSlot, BattleObj_Mapping)), DetachPair_StrikeMapping);
    }
  });
  EXPECT_EQ(seen.substr(0, 40), std::string(6, 'h') + std::string(32, 's') + "hh");
  EXPECT_EQ(b17::only("sound"), (std::vector<std::string>{"1 sound D5"}));
  EXPECT_EQ(b17::only("piece"), (std::vector<std::string>{"7 piece 1 of 02A2F0", "7 piece 0 of 02A2F0"}));
  EXPECT_EQ(b17::only("hit"), (std::vector<std::string>{"25 hit"}));
  EXPECT_EQ(b17::only("draw"), (std::vector<std::string>{"39 draw 2416B2 10x10"}));
  EXPECT_EQ(rd16(obj(32, BattleObj_Type)), ObjType_PieceChild848);
  EXPECT_EQ(rd32(obj(32, BattleObj_Script)), DetachPair_ChildScript);
  EXPECT_EQ(rd8(obj(32, PieceChild_Param)), 0);
  EXPECT_FALSE(part_held());
  EXPECT_EQ(freed, 44);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 12);
  EXPECT_EQ(rd8(obj(kSlot, BattleObj_Flags)) & 0x90, 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// The target's hand-over waits while its countdown still runs (held at 5
// up to frame 48 here), then raises Battle_DamageFlags once.
TEST_F(DetachingParts, HandOverWaitsForTheTargetsCountdown) {
  for (m68k_func* fn : {F_029DC6, F_02A1CE}) {
    reset();
    attack(0x0800, fighter_slot(3));
    int handed = 0, raised = 0;
    bool was = false;
    const int freed = play(fn, 100, [&](int f) {
      if (rd16(obj(40, BattleObj_Type)) == ObjType_PieceChild848) end_anim(40);
      const bool now = rd8(Battle_DamageFlags) != 0;
      if (now && !was) {
        raised++;
        if (!handed) handed = f;
      }
      was = now;
      wr16(fighter_slot(3) + Fighter_Timer, f < 48 ? 5 : 0);
    });
    EXPECT_EQ(handed, 49);
    EXPECT_EQ(raised, 1);
    EXPECT_GT(freed, handed);
    EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 12);
  }
}

// A part whose record never shows frame 0 never detaches: hidden, nothing
// erased, no child.
TEST_F(DetachingParts, PartNotAtFrameZeroWaits) {
  for (m68k_func* fn : {F_029DC6, F_02A1CE}) {
    reset();
    fill_plane();
    wr8(kPart + AnimSlot_Frame, 2);
    attack(0x0800, fighter_slot(3));
    EXPECT_EQ(play(fn, 60), 0);
    EXPECT_TRUE(hidden());
    EXPECT_FALSE(part_held());
    EXPECT_EQ(cleared_cells(), 0);
    EXPECT_TRUE(b17::only("sound").empty());
    EXPECT_EQ(rd16(obj(40, BattleObj_Type)) | rd16(obj(32, BattleObj_Type)), 0);
  }
}

// A state the routine does not have goes through its state table.
TEST_F(DetachingParts, OtherStatesGoThroughTheirTable) {
  struct Case {
    m68k_func* fn;
    u32 table;
    u16 state;
  };
  for (const Case& c : {Case{F_029DC6, DetachPartA_StateTbl, 8}, Case{F_029EEE, DetachPartB_StateTbl, 2},
                        Case{F_02A01A, DetachPartC_StateTbl, 6}, Case{F_02A1CE, DetachPair_StateTbl, 8}}) {
    reset();
    attack(0x8800).w(BattleObj_State, c.state);
    A4 = battle_obj_slot(kSlot);
    const std::string report = okit::fatal_report([&] { c.fn(); });
    char want[16];
    snprintf(want, sizeof want, "%06X", c.table + c.state);
    EXPECT_NE(report.find(want), std::string::npos) << report;
  }
}

}  // namespace
