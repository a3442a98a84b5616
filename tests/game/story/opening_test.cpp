// The new game's opening through the event dispatcher, as the title's
// new-game choice leaves the field: its four map loads, the party from
// {0, 1} through {1, 0} with the objects swapped to Dada alone, the
// narration's fades over the picture, and the field it hands over. The two
// narration fades alone over the frame counter's phases, and Dada's short
// event in Vivod.
#include <gtest/gtest.h>

#include "tests/game/story/cutscene_kit.h"

namespace {

using ck::MapLoad;
using ck::member_type;
using st::slot;

constexpr u32 kTextColour = Palette_Buf + 0x5E;

class Opening : public ck::CutsceneTest {
 protected:
  void SetUp() override {
    ck::CutsceneTest::SetUp();
    rec.on(0x0415DC, "ClearPlanes_A_B_Buf");
    // The narration picture's colours in the cartridge.
    for (u32 i = 0; i < 64; i++) cart.w(Portraits_BgColours + 2 * i, (u16)(0x0100 + i));
  }
};

TEST_F(Opening, LoadsItsFourMapsAndHandsDadaOver) {
  party({0, 1});
  wr8(Field_MusicID, 0);
  wr16(Field_PrevMapNumber, 0x1234);
  wr32(Party_Money, 500);
  for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0EEE);
  for (u32 i = 0; i < 16; i++) wr8(PlaneScroll + i, 0x55);

  // Slots 0 and 1 as the first scene leaves them before its first frame,
  // and as the swap leaves them before Ziri turns.
  std::vector<std::string> at_first_frame, at_turn;
  auto slots_text = [] {
    char b[96];
    std::snprintf(b, sizeof b, "%04X %04X,%04X>%04X,%04X | %04X %04X,%04X>%04X,%04X",
                  rd16(slot(0)), rd16(slot(0) + 0x30), rd16(slot(0) + 0x34), rd16(slot(0) + 0x38),
                  rd16(slot(0) + 0x3A), rd16(slot(1)), rd16(slot(1) + 0x30), rd16(slot(1) + 0x34),
                  rd16(slot(1) + 0x38), rd16(slot(1) + 0x3A));
    return std::string(b);
  };
  rec.on(st::at::DoMainUpdatesLoop, "DoMainUpdatesLoop", "d0.w", [&] {
    at_first_frame.push_back(slots_text());
    rec.wait_frame();
  });
  rec.on(st::at::Event_UpdateObjFacing, "Event_UpdateObjFacing", "a4 d0.w", [&] {
    if (at_turn.empty()) at_turn.push_back(slots_text() + " " + ck::party_hex());
  });
  // The walk flags each move ran under.
  std::vector<u8> walk_flags;
  rec.on(st::at::Event_MoveCharacter, "Event_MoveCharacter", "a4 d0.w d1.w", [&] {
    walk_flags.push_back(rd8(Field_PartyWalkFlags));
    object(((A4 & 0xFFFFFF) - Field_ObjectTable) / FieldObj_Size, rd16(A4), (u16)D0, (u16)D1);
    D0 = 0;
  });
  // The picture's set-up as the first narration line finds it.
  std::vector<u16> palette_at_text;
  std::vector<u8> scroll_at_text;
  rec.on(ck::at::RunText2, "RunText2", "a0 a1 d3.w d4.w", [&] {
    if (!palette_at_text.empty()) return;
    for (u32 i = 0; i < 64; i++) palette_at_text.push_back(rd16(Palette_Buf + 2 * i));
    for (u32 i = 0; i < 16; i++) scroll_at_text.push_back(rd8(PlaneScroll + i));
  });

  run_event(0x9F, 0x073946, 6000);

  const std::vector<MapLoad> want = {
      {0x005E0054, {0, 0, 0x44, 0x38}, false, "0001FFFFFF"},
      {0x0054005E, {0, 0, 0x2C, 0x48}, false, "0100FFFFFF"},
      {0x00000054, {0x08, 0x0C, 0x4E, 0x74}, false, "0100FFFFFF"},
      {0x0013FFFF, {0, 0, 0x60, 0x24}, false, "00FFFFFFFF"},
  };
  EXPECT_EQ(loads, want);
  EXPECT_EQ(at_first_frame, std::vector<std::string>{
                                "8004 0230,01A0>0230,01A0 | 8008 02A0,0240>02A0,0240"});
  // Ziri's object leads, walking to the spot under Dada's, Dada's follows.
  EXPECT_EQ(at_turn, std::vector<std::string>{
                         "8008 02A0,0240>0230,0250 | 8004 0230,0240>0230,0240 0100FFFFFF"});
  const std::vector<u8> flags = {0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04};
  EXPECT_EQ(walk_flags, flags) << "targets held on the first walk, the camera still on the last";

  std::vector<u16> picture(64);
  for (u32 i = 0; i < 64; i++) picture[i] = (u16)(0x0100 + i);
  picture[0x2F] = 0x0666;  // the text colour starts grey
  EXPECT_EQ(palette_at_text, picture);
  // Both planes' scroll cleared but the low word of plane B's vertical long.
  EXPECT_EQ(scroll_at_text, (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x55, 0x55, 0, 0, 0, 0}));
  EXPECT_EQ(rec.regs_of("EniDecomp"), std::vector<std::string>{"a0=1D25BE a1=FF0000 d0=2010"});
  EXPECT_EQ(rec.regs_of("PlaneMapToRAM"),
            std::vector<std::string>{"a0=FF0000 a1=FF9280 d1=00000028 d2=00000010"});
  std::vector<std::string> lines;
  const u32 cells[4] = {0xFF840A, 0xFF858A, 0xFF870A, 0xFF888A};
  for (u32 i = 0; i < 8; i++) {
    char b[64];
    std::snprintf(b, sizeof b, "a0=%06X a1=%06X d3=%04X d4=0001", 0xFF3000 + 0x10 * (0x3A + i),
                  cells[i % 4], 0x4200 + 0x80 * (i % 4));
    lines.push_back(b);
  }
  EXPECT_EQ(rec.regs_of("RunText2"), lines);
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"),
            (std::vector<std::string>{"d0=36", "d0=37", "d0=38", "d0=39"}));
  EXPECT_EQ(rec.count("DialogueTreesToRAM"), 4);

  EXPECT_EQ(ck::party_hex(), "00FFFFFFFF");
  EXPECT_EQ(rd16(Field_PrevMapNumber), 0xFFFF);
  EXPECT_EQ(rd8(Field_MusicID), 0x84);
  EXPECT_EQ(sounds, (std::vector<u8>{0x84, 0xFB, 0x8C, 0xFB, 0x84}));
  EXPECT_TRUE(flag_set(EventFlags, 7));
  EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Controls);
  EXPECT_EQ(rd8(Field_PartyWalkFlags), 0);
  EXPECT_EQ(rd16(Game_Mode), 0x0C) << "no map loader of the game mode";
  EXPECT_EQ(rd32(Party_Money), 500u);
}

// Over the whole narration the text colour climbs to white in four steps
// and falls back to grey in four, twice; plane A is cleared only once the
// text is grey, and before the second page is printed.
TEST_F(Opening, NarrationFadesEachPageInAndOut) {
  for (u16 start_counter : {0, 1, 2, 3}) {
    SCOPED_TRACE(start_counter);
    rec.clear();
    loads.clear();
    sounds.clear();
    party({0, 1});
    wr16(kTextColour, 0);
    wr16(VInt_Counter, start_counter);
    std::vector<u16> colours;
    auto note = [&] {
      take_sound();
      wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
      if (colours.empty() || colours.back() != rd16(kTextColour)) colours.push_back(rd16(kTextColour));
    };
    rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", note);
    rec.frame_wait(st::at::DMAPlane_A_VInt, "DMAPlane_A_VInt", note);
    std::vector<int> clears_before_print;
    int clears = 0;
    rec.on(ck::at::ClearPlaneABuf, "ClearPlaneABuf", "", [&] {
      EXPECT_EQ(rd16(kTextColour), 0x0666);
      clears++;
    });
    rec.on(ck::at::RunText2, "RunText2", "", [&] { clears_before_print.push_back(clears); });
    run_event(0x9F, 0x073946, 6000);
    // Frames before the picture hold the field's colours; keep the text's.
    while (!colours.empty() && colours.front() != 0x0666) colours.erase(colours.begin());
    const std::vector<u16> want = {0x0666, 0x0888, 0x0AAA, 0x0CCC, 0x0EEE, 0x0CCC, 0x0AAA, 0x0888,
                                   0x0666, 0x0888, 0x0AAA, 0x0CCC, 0x0EEE, 0x0CCC, 0x0AAA, 0x0888,
                                   0x0666,
                                   0x0EEE};  // the window colour the dispatcher puts back
    EXPECT_EQ(colours, want);
    EXPECT_EQ(clears_before_print, (std::vector<int>{0, 0, 0, 0, clears_before_print[4],
                                                     clears_before_print[4], clears_before_print[4],
                                                     clears_before_print[4]}));
    EXPECT_GE(clears_before_print[4], 1) << "the first page erased before the second";
    EXPECT_GE(clears, 2);
  }
}

// One call of each fade on a frame counter's low byte and a colour: whether
// it acts, the colour it leaves, whether plane A is cleared and sent (one
// frame), and the loop counter D0 kept.
TEST_F(Opening, FadeStepsActOnEveryFourthFrame) {
  struct Case {
    m68k_func* routine;
    u8 counter;
    u16 colour, after;
    bool cleared;
  };
  m68k_func* const in = F_073E86;
  m68k_func* const out = F_073EA4;
  const Case cases[] = {
      {in, 0x00, 0x0666, 0x0888, false}, {in, 0x01, 0x0666, 0x0666, false},
      {in, 0x02, 0x0666, 0x0666, false}, {in, 0x03, 0x0666, 0x0666, false},
      {in, 0xFC, 0x0CCC, 0x0EEE, false}, {in, 0x00, 0x0EEE, 0x0EEE, false},  // white stays
      {out, 0x00, 0x0EEE, 0x0CCC, false}, {out, 0x01, 0x0EEE, 0x0EEE, false},
      {out, 0x04, 0x0888, 0x0666, false}, {out, 0x00, 0x0666, 0x0666, true},
      {out, 0x03, 0x0666, 0x0666, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << (c.routine == in ? "in " : "out ") << (int)c.counter << " " << c.colour);
    rec.clear();
    wr16(VInt_Counter, (u16)(0x1200 | c.counter));
    wr16(kTextColour, c.colour);
    D0 = 0x00000013;
    const int frames = run(c.routine);
    EXPECT_EQ(rd16(kTextColour), c.after);
    EXPECT_EQ(rec.count("ClearPlaneABuf"), c.cleared ? 1 : 0);
    EXPECT_EQ(frames, c.cleared ? 1 : 0);
    EXPECT_EQ(D0, 0x13u);
  }
}

TEST_F(Opening, DadaAloneInVivodSpeaksAndSetsItsFlag) {
  run_event(0x40, 0x073ECE);
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=6D"});
  EXPECT_TRUE(flag_set(EventFlags, 0x15));
  u32 set = 0;
  for (u32 i = 0; i < 32; i++) set += __builtin_popcount(rd8(EventFlags + i));
  EXPECT_EQ(set, 1u);
}

}  // namespace
