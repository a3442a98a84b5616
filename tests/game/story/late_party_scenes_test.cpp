// The late story's scenes that change the party or its members: the
// Dovavaru cave's reduced party and its return, the Sky Prism's formation
// and Daro's leaving before battle 0x12, the reunion's new equipment, and
// Ze Vuda's return, each run through the event routine with the party,
// objects and palette as RAM images and the neighbours as recording
// doubles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/cutscene_kit.h"

namespace {

namespace at {
inline constexpr u32 Pal_IncreaseTone = 0x058608, ToneBack = 0x058666, RunText = 0x06A090,
                     Panel_DestroyAll = 0x05AE74, SpaceView = 0x064C1E,
                     UpdateCharModStats = 0x05F754, UpdateCharElems = 0x05FD2A,
                     FadeLines01 = 0x05B222, RiseLines01 = 0x05B26E, FadeToBlack = 0x05B168,
                     ZeVudaCycle = 0x070638, ZeVudaTransition = 0x0705D6,
                     GetPlaneAOffset = 0x06893A, InsideSpaceship = 0x07606C;
inline constexpr u32 SkyPrism = 0x077F2E, LeZiruAgain = 0x078346, BeforeCave = 0x0784B6,
                     Dovavaru = 0x078584, Reunion = 0x078A7C, LastStorm = 0x078D30;
}  // namespace at

inline constexpr u32 kCutscene = 5;  // any entry of the cutscene table

class LateScenes : public ck::CutsceneTest {
 protected:
  std::vector<u8> pressed;  // Joypad_Pressed handed to successive plane-A frames
  size_t next_press = 0;

  void SetUp() override {
    ck::CutsceneTest::SetUp();
    rec.on(at::Pal_IncreaseTone, "Pal_IncreaseTone")
        .on(at::ToneBack, "ToneBack")
        .on(ck::at::RecoverStats, "RecoverStats", "", [] {
          wr8(Scratch_RAM, 1);  // the roster RecoverStats saw
          for (u32 i = 0; i < 5; i++) wr8(Scratch_RAM + 1 + i, rd8(Party_Members + i));
        })
        .frame_wait(st::at::DMAPlane_A_VInt, "DMAPlane_A_VInt", [this] {
          take_sound();
          wr8(Joypad_Pressed, next_press < pressed.size() ? pressed[next_press++] : 0x10);
        });
  }

  // The held text's and the last panels' neighbours (the machine holds
  // only so many doubles, so each test registers those it needs).
  void cave_doubles() {
    rec.on(at::RunText, "RunText", "a0 d3.w d4")
        .on(at::Panel_DestroyAll, "Panel_DestroyAll", "", [] { wr8(Panel_Count, 0); });
  }

  // The party's objects in slots 0-4, each its member's type.
  void party_with_objects(const std::vector<u8>& ids) {
    for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, i < ids.size() ? ids[i] : 0xFF);
    for (u32 n = 0; n < ids.size(); n++) object(n, ck::member_type(ids[n]), (u16)(0x110 + 0x10 * n), 0x100);
  }
};

// ---- The Dovavaru cave ---------------------------------------------------------

TEST_F(LateScenes, TheCaveTakesDadaAloneAndGivesTheRosterBack) {
  cave_doubles();
  struct Case {
    std::vector<u8> roster;  // five bytes
  };
  const Case cases[] = {
      {{0, 3, 5, 7, 10}},
      {{0, 5, 0xFF, 0xFF, 0xFF}},  // a party of two comes back as the same two
  };
  for (const Case& c : cases) {
    loads.clear();
    rec.clear();
    for (u32 i = 0; i < 5; i++) wr8(Party_Members + i, c.roster[i]);
    wr32(CharStats + 0x4C, 0x11223344);
    wr8(Scratch_RAM, 0);
    run_cutscene(kCutscene, at::BeforeCave);
    EXPECT_TRUE(answered_reload());
    EXPECT_EQ(ck::party_hex(), "00FFFFFFFF") << "Dada alone in the cave";
    EXPECT_EQ(rd8(Scratch_RAM), 1);
    EXPECT_EQ(rd8(Scratch_RAM + 1), 0) << "healed after the party was reduced";
    EXPECT_EQ(rd8(Scratch_RAM + 2), 0xFF);
    EXPECT_TRUE(flag_set(EventFlags, 0xD8));

    pressed = {};
    next_press = 0;
    run_cutscene(kCutscene, at::Dovavaru, 8000);
    EXPECT_TRUE(answered_reload());
    for (u32 i = 0; i < 5; i++) EXPECT_EQ(rd8(Party_Members + i), c.roster[i]) << i;
    EXPECT_EQ(rd32(CharStats + 0x4C), 0x77003344u) << "item 0x77 in the first hand, the second empty";
    EXPECT_TRUE(flag_set(EventFlags, 0xD9));
    const std::string party = ck::party_hex();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0], (ck::MapLoad{0x016FFFFF, {4, 0, 0x3C, 0x32}, false, "00FFFFFFFF"}));
    EXPECT_EQ(loads[1], (ck::MapLoad{0x016FFFFF, {0, 0, 0x3C, 0x32}, false, party}));
    EXPECT_EQ(rec.count("UpdateCharModStats"), 0) << "the new hands are not recomputed here";
  }
}

TEST_F(LateScenes, HeldTextWaitsForANewlyPressedButtonOtherThanStart) {
  cave_doubles();
  party({0, 3});
  // First hold: Start twice, then A; second hold: C at once.
  pressed = {0x00, 0x80, 0x80, 0x40, 0x00, 0x20};
  run_cutscene(kCutscene, at::Dovavaru, 8000);
  EXPECT_EQ(rec.count("RunText"), 2);
  EXPECT_EQ(rec.regs_of("RunText")[0].substr(rec.regs_of("RunText")[0].find("d3")), "d3=0001 d4=00000000");
  EXPECT_EQ(rec.count("DMAPlane_A_VInt"), 6) << "each hold ends on the frame a button is newly pressed";
  EXPECT_EQ(rec.count("Window_Destroy"), 2);
  EXPECT_EQ(rec.count("Map_LoadChunks"), 2);
}

// ---- The Sky Prism --------------------------------------------------------------

TEST_F(LateScenes, SkyPrismFormationLeavesDaroBehindAndRequestsItsBattle) {
  struct Case {
    const char* what;
    std::vector<u8> ids;
    std::string after;  // Party_Members afterwards
    bool zoru_placed;
  };
  const Case cases[] = {
      {"the whole party", {0, 3, 5, 7, 10}, "00030507FF", true},
      {"Zoru absent: his writes are skipped", {0, 3, 5, 10}, "000305FFFF", false},
      {"Daro absent: nobody leaves", {0, 3, 5, 7}, "00030507FF", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_objects();
    party_with_objects(c.ids);
    wr8(CharStats + 10 * CharStats_Size + CharStat_Status, 0x05);
    wr8(Map_LoadOptions, 0);
    wr8(Field_RequestFlags, 0);
    for (u32 i = 0; i < 0x80; i += 2) wr16(Palette_Buf + i, 0x0000);
    run_cutscene(kCutscene, at::SkyPrism, 8000);

    EXPECT_FALSE(answered_reload());
    EXPECT_EQ(ck::party_hex(), c.after);
    const bool daro = c.ids.back() == 10;
    EXPECT_EQ(rd8(CharStats + 10 * CharStats_Size + CharStat_Status), daro ? 0 : 0x05);
    EXPECT_EQ(rd16(ck::slot(4)), 0) << "no fifth member object";
    struct Spot { u8 id; u16 x, y, facing; };
    for (const Spot s : {Spot{0, 0x190, 0x100, 8}, Spot{3, 0x1A0, 0x100, 0x0C}, Spot{5, 0x190, 0xF0, 0},
                         Spot{7, 0x1A0, 0xF0, 0}}) {
      if (s.id == 7 && !c.zoru_placed) continue;
      u32 n = 0;
      while (rd16(ck::slot(n)) != ck::member_type(s.id)) ASSERT_LT(++n, 4u);
      EXPECT_EQ(x_of(n), s.x) << (int)s.id;
      EXPECT_EQ(y_of(n), s.y) << (int)s.id;
      EXPECT_EQ(rd16(ck::slot(n) + FieldObj_TargetX), s.x);
      EXPECT_EQ(rd16(ck::slot(n) + FieldObj_TargetY), s.y);
      EXPECT_EQ(rd16(ck::slot(n) + FieldObj_AnimOffset), s.facing);
    }
    EXPECT_TRUE(flag_set(EventFlags, 0xC5));
    EXPECT_EQ(rd8(Field_BattleRequest), 0x12);
    EXPECT_EQ(rd16(Game_Mode), 0x10) << "the battle starts";
    EXPECT_EQ(rd8(Map_LoadOptions) & 0x08, 0x08);
  }
}

TEST_F(LateScenes, SkyPrismGlowRaisesOnlyColoursThreeToFifteenOfLineOne) {
  party_with_objects({0, 3, 5, 7, 10});
  for (u32 i = 0; i < 0x80; i += 2) wr16(Palette_Buf + i, 0x0002);
  rec.on(at::Pal_IncreaseTone, "Pal_IncreaseTone", "", [] {
    for (u32 i = 0; i < 0x80; i += 2) wr16(Palette_Buf + i, (u16)(rd16(Palette_Buf + i) + 0x0200));
  });
  std::vector<u16> at_second_text;
  int texts = 0;
  rec.on(st::at::Event_RunDialogue3, "Event_RunDialogue3", "a0", [&] {
    if (++texts == 2)
      for (u32 i = 0; i < 0x80; i += 2) at_second_text.push_back(rd16(Palette_Buf + i));
  }, 1);
  run_cutscene(kCutscene, at::SkyPrism, 8000);
  ASSERT_EQ(at_second_text.size(), 64u);
  for (u32 c = 0; c < 64; c++) {
    const bool glows = c >= 19 && c < 32;
    // The white flash's 30 tone steps come first; the glow adds its 40 to
    // line 1's colours 3-15 only.
    EXPECT_EQ(at_second_text[c], glows ? (u16)(0x0002 + 70 * 0x0200) : (u16)(0x0002 + 30 * 0x0200)) << c;
  }
}

TEST_F(LateScenes, SkyPrismNewPanelTakesThreeCartridgeColoursNowAndSixteenAsItsTarget) {
  party_with_objects({0, 3, 5, 7, 10});
  std::vector<u8> colours;
  for (u32 i = 0; i < 16; i++) colours.insert(colours.end(), {0x0A, (u8)(0x20 + i)});
  cart.data(0x2B8F6E, colours);
  for (u32 i = 0; i < 0x80; i += 2) wr16(Palette_Buf + i, (u16)(0x0100 + i));
  std::vector<u16> buf, target;
  rec.on(st::at::Event_RunDialogue2, "Event_RunDialogue2", "a0", [&] {
    for (u32 i = 0; i < 0x80; i += 2) buf.push_back(rd16(Palette_Buf + i));
    for (u32 i = 0; i < 0x80; i += 2) target.push_back(rd16(Palette_Target + i));
  });
  run_cutscene(kCutscene, at::SkyPrism, 8000);
  ASSERT_EQ(buf.size(), 64u);
  for (u32 c = 0; c < 64; c++) {
    const u16 cart_colour = (u16)(0x0A20 + (c & 15));
    const bool line3 = c >= 48;
    EXPECT_EQ(buf[c], line3 && c < 51 ? cart_colour : (u16)(0x0100 + 2 * c))
        << "colour " << c << ": only the first three of line 3 shown at once";
    EXPECT_EQ(target[c], line3 ? cart_colour : (u16)(0x0100 + 2 * c))
        << "colour " << c << ": line 3 fades toward all sixteen";
  }
}

// Each white-out turns its range white and keeps the colours it covered as
// the target, which the following tone back restores.
TEST_F(LateScenes, DovavaruWhiteOutsCoverLineThreeThenAllThenAllThenLinesZeroAndOne) {
  cave_doubles();
  party({0, 3});
  for (u32 i = 0; i < 0x80; i += 2) wr16(Palette_Buf + i, (u16)(0x0100 + i));
  for (u32 i = 0; i < 0x80; i += 2) wr16(Palette_Target + i, 0x0002);
  std::vector<std::string> white_outs;
  rec.on(at::ToneBack, "ToneBack", "", [&] {
    std::string mask;
    for (u32 c = 0; c < 64; c++) {
      const bool white = rd16(Palette_Buf + 2 * c) == 0x0EEE;
      mask += white ? 'W' : '.';
      if (white) {
        EXPECT_EQ(rd16(Palette_Target + 2 * c), 0x0100 + 2 * c) << "colour " << c << " kept as the target";
        wr16(Palette_Buf + 2 * c, rd16(Palette_Target + 2 * c));
      }
    }
    if (mask.find('W') != std::string::npos) white_outs.push_back(mask);
  });
  run_cutscene(kCutscene, at::Dovavaru, 8000);
  const std::string none(16, '.'), white(16, 'W');
  EXPECT_EQ(white_outs, (std::vector<std::string>{none + none + none + white, white + white + white + white,
                                                  white + white + white + white, white + white + none + none}));
}

// ---- The reunion -----------------------------------------------------------------

TEST_F(LateScenes, ReunionOutfitsFiveAbsentCharactersAndRecomputesThem) {
  party({0, 3, 5, 7, 10});
  std::vector<std::string> recomputed;
  rec.on(at::SpaceView, "SpaceView", "", [] { EXPECT_EQ(rd16(ck::slot(0)), 0) << "objects cleared"; });
  rec.on(at::UpdateCharModStats, "UpdateCharModStats", "a0 a3", [&] {
    char b[48];
    std::snprintf(b, sizeof b, "stats %06X %08X", A0 & 0xFFFFFF, rd32(A3));
    recomputed.push_back(b);
  }).on(at::UpdateCharElems, "UpdateCharElems", "a0", [&] {
    char b[48];
    std::snprintf(b, sizeof b, "elems %06X", A0 & 0xFFFFFF);
    recomputed.push_back(b);
  });
  for (u32 id = 0; id < 11; id++) wr32(CharStats + id * CharStats_Size + 0x4C, 0xEEEEEEEE);
  run_cutscene(kCutscene, at::Reunion, 8000);
  EXPECT_EQ(recomputed, (std::vector<std::string>{
                            "stats FFF600 7188A07C", "elems FFF600", "stats FFF700 78006867",
                            "elems FFF700", "stats FFF800 7900706F", "elems FFF800",
                            "stats FFF900 62006A59", "elems FFF900", "stats FFF980 5D656959",
                            "elems FFF980"}));
  EXPECT_EQ(rd32(CharStats + 0x4C), 0xEEEEEEEEu) << "members travelling with the party keep theirs";
  EXPECT_EQ(rd32(CharStats + 10 * CharStats_Size + 0x4C), 0xEEEEEEEEu);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].map_long, 0x00BFFFFFu);
  EXPECT_EQ(loads[0].entry[3], 0x24);
  EXPECT_EQ(loads[1].entry[3], 0x36);
  EXPECT_EQ(rd8(Flight_Destination), 0);
  EXPECT_EQ(rd8(Field_MusicID), 0x89);
  EXPECT_TRUE(flag_set(EventFlags, 0xDA));
  EXPECT_TRUE(answered_reload());
}

// Slot 12 is given a place on the first map, and the five map objects of
// the landing map theirs while the leader walks.
TEST_F(LateScenes, ReunionGivesTheMapObjectsTheirPlacesBeforeEachWalk) {
  party({0, 3, 5, 7, 10});
  rec.on(at::SpaceView, "SpaceView").on(at::UpdateCharModStats, "UpdateCharModStats")
      .on(at::UpdateCharElems, "UpdateCharElems");
  std::vector<std::string> targets;  // slots 12-16's targets at each walk
  auto note = [&] {
    std::string row;
    char b[16];
    for (u32 n = 12; n <= 16; n++) {
      std::snprintf(b, sizeof b, "%08X ", rd32(ck::slot(n) + FieldObj_TargetX));
      row += b;
    }
    targets.push_back(row);
    wr16(A4 + FieldObj_PosX, (u16)D0);
    wr16(A4 + FieldObj_PosY, (u16)D1);
  };
  rec.on(st::at::Event_MoveObjectStatic, "Event_MoveObjectStatic", "a4 d0.w d1.w", note)
      .on(st::at::Event_MoveCharacter, "Event_MoveCharacter", "a4 d0.w d1.w", [&] {
        note();
        D0 = 0;
      });
  run_cutscene(kCutscene, at::Reunion, 8000);
  EXPECT_EQ(rec.regs_of("Event_MoveObjectStatic"), std::vector<std::string>{"a4=FFC340 d0=01F0 d1=01B0"});
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[1].substr(0, 8), "01E001B0") << "slot 12 heads beside slot 13 on the first map";
  EXPECT_EQ(targets[2], "01F00190 01F00180 01E001C0 01D001B0 01F001B0 ");
}

// ---- Ze Vuda's return ------------------------------------------------------------

TEST_F(LateScenes, ZeVudaPictureCoversTheVisibleScreenThenTheShipTakesOver) {
  rec.on(at::GetPlaneAOffset, "GetPlaneAOffset", "d3 d4", [] { A0 = 0xFF8A46; })
      .on(at::ZeVudaCycle, "ZeVudaCycle", "", [] { D0 = 0xDEAD; })
      .on(at::ZeVudaTransition, "ZeVudaTransition")
      .on(at::InsideSpaceship, "InsideSpaceship", "", [] {
        EXPECT_EQ(rd8(Panel_Count), 1) << "the dropped panels and the last one";
        D0 = 1;
        m68k.Z = false;
      });
  wr8(Panel_Count, 3);
  for (u32 i = 0; i < 0x20; i += 2) wr16(Palette_Target + 0x20 + i, 0x0EEE);
  run_cutscene(kCutscene, at::LeZiruAgain, 8000);
  EXPECT_EQ(rec.regs_of("PlaneMapToRAM"), std::vector<std::string>{"a0=FF0000 a1=FF8A46 d1=00000028 d2=0000001C"});
  EXPECT_EQ(rec.count("ZeVudaCycle"), 300) << "180 frames before the transition, 120 after";
  EXPECT_EQ(rec.count("InsideSpaceship"), 1);
  for (u32 i = 0; i < 0x20; i += 2) EXPECT_EQ(rd16(Palette_Target + 0x20 + i), 0) << "line 1 black";
  EXPECT_TRUE(flag_set(EventFlags, 0xD6));
  EXPECT_TRUE(flag_set(EventFlags, 0xD7));
  EXPECT_FALSE(answered_reload()) << "the ship's answer is the scene's";
}

}  // namespace
