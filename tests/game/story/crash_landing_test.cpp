// The crash landing through the dispatcher. The crash site's scroll is
// checked on a recording of the camera values each pass (the camera steps
// are doubles that add their step to the scroll): the steps slowing pass
// by pass, plane A's Y clamped at 120, plane B following plane A once its X
// reaches 504, the warning light's blink, the end at 1,368
// whatever the pad holds, the pass counter and the wreckage it starts (not
// at all when every slot from 15 is taken). The party's trace: the three
// map loads, the hidden and shown members, the walks, the conversation's
// objects, Zovo's roster place, object and macro entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/cutscene_kit.h"

namespace {

using ck::MapLoad;
using st::slot;

constexpr u32 kCrash = 0x07658A;
constexpr u16 kStartY = 0x0201, kStartBY = 0x0300;

// One pass of the scroll loop, as the first camera step finds it.
struct Pass {
  u32 delta[4];   // plane A X, A Y, B X, B Y steps
  u32 scroll[4];  // plane A Y, A X, B Y, B X before the pass
  u16 d4;
  u16 pad;
  u16 light;   // colour 1 of line 0
  int pieces;  // wreckage objects (type 0x01F4) in the table
};
std::vector<Pass> passes;

int wreckage_objects() {
  int n = 0;
  for (u32 s = 15; s < FieldObj_Count; s++) n += rd16(slot(s)) == 0x01F4;
  return n;
}
void add_step(u32 scroll, u32 delta) { wr32(scroll, rd32(scroll) + rd32(delta)); }
u32 camera_a_x() {
  Pass p{};
  for (u32 i = 0; i < 4; i++) {
    p.delta[i] = rd32(Field_CameraDelta + 4 * i);
    p.scroll[i] = rd32(PlaneScroll + 4 * i);
  }
  p.d4 = (u16)D4;
  p.pad = rd16(Joypad_Held);
  p.light = rd16(Palette_Line0Colour1);
  p.pieces = wreckage_objects();
  passes.push_back(p);
  add_step(PlaneA_ScrollX, Field_CameraDeltaFGX);
  return RTS();
}
u32 camera_b_x() {
  add_step(PlaneB_ScrollX, Field_CameraDeltaBGX);
  return RTS();
}
u32 camera_a_y() {
  add_step(PlaneA_ScrollY, Field_CameraDeltaFGY);
  return RTS();
}
u32 camera_b_y() {
  add_step(PlaneB_ScrollY, Field_CameraDeltaBGY);
  return RTS();
}
u32 nothing() { return RTS(); }

std::string object_text(u32 n) {
  char b[64];
  const u32 o = slot(n);
  std::snprintf(b, sizeof b, "%04X,%04X to %04X,%04X f%02X%s", rd16(o + FieldObj_PosX),
                rd16(o + FieldObj_PosY), rd16(o + FieldObj_TargetX), rd16(o + FieldObj_TargetY),
                rd16(o + FieldObj_AnimOffset),
                (rd8(o + FieldObj_Flags) & (1u << FieldObjFlag_Hidden)) ? " hidden" : "");
  return b;
}

class CrashLanding : public ck::CutsceneTest {
 protected:
  void SetUp() override {
    ck::CutsceneTest::SetUp();
    passes.clear();
    rec.on(0x06A090, "RunText", "a0 d3.w d4")
        .on(0x05B168, "FadeToBlack", "", [] { steps_at_fade = rd8(Palette_StepDelay); })
        .on(0x05AE74, "Panel_DestroyAll", "", [] { wr8(Panel_Count, 0); })
        // The message waits for A; the button stays on for the next frame.
        .frame_wait(st::at::DMAPlane_A_VInt, "DMAPlane_A_VInt", [] {
          take_sound();
          wr8(Joypad_Pressed, rd8(Joypad_Pressed) | 0x40);
        })
        // The person of slot 12 stands on the crash site when it loads.
        .on(st::at::RefreshMap, "RefreshMap", "", [this] {
          refresh_map();
          if (!loads.back().keep && loads.back().map_long >> 16 == 0x014C)
            object(12, 0x8194, 0x0580, 0x01B0);
        });
    m68k_set_double(0x0454C0, camera_a_x);
    m68k_set_double(0x045580, camera_b_x);
    m68k_set_double(0x045520, camera_a_y);
    m68k_set_double(0x0455E0, camera_b_y);
    m68k_set_double(0x05415C, nothing);
    m68k_set_double(0x054246, nothing);

    cart.b(CrashLanding_FlashTbl, {0xFF});
    cart.b(CrashLanding_WreckChunks, {0xFF});
    wreckage_passes({});
    wr16(Text_Resume_Ptr, 0x2100);
    party({0, 3, 5, 7});
    wr8(Party_Members + 5, 0x5A);
    for (u32 n = 0; n < 4; n++) object(n, ck::member_type(rd8(Party_Members + n)), 0x0200, 0x0200);
    start_scroll();
  }

  // Where the camera stands when the crash site loads.
  static void start_scroll() {
    wr32(PlaneA_ScrollY, (u32)kStartY << 16);
    wr32(PlaneA_ScrollX, 0);
    wr32(PlaneB_ScrollY, (u32)kStartBY << 16);
    wr32(PlaneB_ScrollX, 0);
  }

  static inline u8 steps_at_fade = 0;

  // The wreckage table: a piece at each of these passes, at its index's X.
  void wreckage_passes(const std::vector<u16>& at) {
    for (u32 i = 0; i < kWreckageRecords; i++) {
      const u16 pass = i < at.size() ? at[i] : 0x7FFF;
      cart.words(CrashLanding_WreckageTbl + kWreckageRecordSize * i,
                 {pass, (u16)(0x0500 + i), 0x0100, 0x0100, 0x0200, 0x0004});
    }
  }
};

// The end of the loop, the clamp and plane B's copy, with the pad quiet and
// with every button held and pressed on every frame; the wreckage of passes
// 1, 3 (twice: the first only) and 10, none when the slots are full.
TEST_F(CrashLanding, ScrollLoopClampsCopiesAndEndsAt1368Only) {
  struct Case {
    bool buttons;
    bool slots_full;
  };
  size_t pass_count = 0;
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.buttons);
    passes.clear();
    sounds.clear();
    start_scroll();
    wreckage_passes({10, 3, 3, 1});
    if (c.buttons) stepper.pad_script(std::vector<kit::PadFrame>(4000, kit::PadFrame{0xF0, 0xF0}));
    // The crash site's map keeps its objects: with the slots full, fill
    // them when the site loads.
    if (c.slots_full)
      rec.on(st::at::RefreshMap, "RefreshMap", "", [this] {
        refresh_map();
        if (!loads.back().keep && loads.back().map_long >> 16 == 0x014C) fill_slots_from(12);
      });
    for (u32 i = 0; i < FieldObj_Size; i++) wr8(0xFFD000 + i, 0x77);
    run_cutscene(0x21, kCrash);
    ASSERT_GT(passes.size(), 200u);
    if (pass_count) {
      EXPECT_EQ(passes.size(), pass_count) << "the pad changed the scroll";
    }
    pass_count = passes.size();

    const auto hi = [](u32 l) { return (s16)(l >> 16); };
    size_t clamp = 0, join = 0;
    for (size_t i = 0; i < passes.size(); i++) {
      const Pass& p = passes[i];
      EXPECT_EQ(p.pad, 0) << "pass " << i;
      const s16 x_after = hi(p.scroll[1] + p.delta[0]);
      if (i + 1 < passes.size())
        EXPECT_LT(x_after, 1368) << "the loop went on past 1368 at pass " << i;
      else
        EXPECT_GE(x_after, 1368) << "the loop ended before 1368";
      if (!clamp && i + 1 < passes.size() && hi(passes[i + 1].scroll[0]) == 120) clamp = i + 1;
      if (!join && x_after >= 504) join = i + 1;
    }
    ASSERT_GT(clamp, 0u);
    ASSERT_GT(join, 0u);
    EXPECT_EQ(hi(passes[clamp - 1].scroll[0] + passes[clamp - 1].delta[1]), 119) << "overshoots, then clamped";
    for (size_t i = 0; i < passes.size(); i++) {
      const Pass& p = passes[i];
      // Plane A's X step loses 0x178 a pass; plane B's rise loses 0x1000 a
      // pass until it stops, and plane A rises 2 pixels a pass until the clamp.
      const s64 a_x = 0x40000 - (s64)i * 0x178;
      EXPECT_EQ(p.delta[0], (u32)(a_x < 0 ? 0 : a_x)) << i;
      if (i < join) {
        const s64 b_y = -0x40000 + (s64)i * 0x1000;
        EXPECT_EQ(p.delta[3], (u32)(b_y < 0 ? b_y : 0)) << i;
      }
      // The warning light steps once a pass: on from the ninth, ten passes
      // on and ten off.
      if (i >= 9) {
        EXPECT_EQ(p.light, ((i + 1) / 10) % 2 ? 0x000E : 0x0000) << i;
      }
      if (i < clamp) {
        EXPECT_EQ(p.delta[1], 0xFFFE0000u) << i;
        EXPECT_EQ(p.d4, 0) << i;
        EXPECT_GT(hi(p.scroll[0]), 120) << i;
      } else {
        EXPECT_EQ(p.d4, i - clamp + 1) << i;
        EXPECT_EQ(p.scroll[0], 0x00780000u) << i;
        EXPECT_EQ(p.delta[1], 0u) << i;
      }
      if (i >= join) {
        EXPECT_EQ(p.scroll[3], p.scroll[1]) << "plane B's X follows at pass " << i;
        EXPECT_EQ(p.scroll[2], p.scroll[0]) << "plane B's Y follows at pass " << i;
        EXPECT_EQ(p.delta[2], p.delta[0]) << i;
        EXPECT_EQ(p.delta[3], 0u) << i;
      } else {
        EXPECT_EQ(p.delta[2], 0x00060000u) << i;
      }
    }
    // Wreckage by pass number.
    for (size_t i = 0; i < passes.size(); i++) {
      const int want = c.slots_full ? 0 : (passes[i].d4 >= 10) + (passes[i].d4 >= 3) + (passes[i].d4 >= 1);
      EXPECT_EQ(passes[i].pieces, want) << "pass " << i << " d4 " << passes[i].d4;
    }
    if (!c.slots_full) {
      EXPECT_EQ(rd16(slot(15) + FieldObj_PosX), 0x0503) << "pass 1's piece first";
      EXPECT_EQ(rd16(slot(16) + FieldObj_PosX), 0x0501) << "the first record of pass 3";
      EXPECT_EQ(rd16(slot(17) + FieldObj_PosX), 0x0500);
    }
    int wreck_sounds = 0;
    for (u8 s : sounds) wreck_sounds += s == 0xBE;
    EXPECT_EQ(wreck_sounds, 2 + (c.slots_full ? 0 : 3));
    for (u32 i = 0; i < FieldObj_Size; i++) EXPECT_EQ(rd8(0xFFD000 + i), 0x77);
  }
}

TEST_F(CrashLanding, ZovoJoinsFifthAfterTheConversationOnTheCrashSite) {
  std::vector<std::string> hidden_walk, at_camera, walks, macro;
  std::vector<u8> person;
  rec.on(st::at::Event_MoveCamera, "Event_MoveCamera", "d0.w d1.w d2.w", [&] {
    char b[96];
    std::snprintf(b, sizeof b, "%08X %08X %08X %08X delta %08X", rd32(PlaneScroll), rd32(PlaneScroll + 4),
                  rd32(PlaneScroll + 8), rd32(PlaneScroll + 12), rd32(Field_CameraDelta) | rd32(Field_CameraDelta + 4) |
                  rd32(Field_CameraDelta + 8) | rd32(Field_CameraDelta + 12));
    at_camera.push_back(b);
    for (u32 n = 0; n < 5; n++) at_camera.push_back(object_text(n));
  });
  rec.on(st::at::Event_MoveObject, "Event_MoveObject", "a4 d0.w d1.w", [&] {
    for (u32 n = 0; n < 4; n++) hidden_walk.push_back(object_text(n));
    for (u32 f : {FieldObj_PosX, FieldObj_TargetX}) wr16(A4 + f, (u16)D0);
    for (u32 f : {FieldObj_PosY, FieldObj_TargetY}) wr16(A4 + f, (u16)D1);
  });
  rec.on(st::at::Event_MoveCharacter, "Event_MoveCharacter", "a4 d0.w d1.w", [&] {
    char b[64];
    std::snprintf(b, sizeof b, "%06X %04X,%04X pace %d hold %d", A4 & 0xFFFFFF, (u16)D0, (u16)D1,
                  rd8(Field_MoveSpeed), rd8(Field_PartyWalkFlags) & 1);
    walks.push_back(b);
    wr16(A4 + FieldObj_PosX, (u16)D0);
    wr16(A4 + FieldObj_PosY, (u16)D1);
    wr16(A4 + FieldObj_TargetX, (u16)D0);
    wr16(A4 + FieldObj_TargetY, (u16)D1);
  });
  rec.on(st::at::Event_RunDialogue, "Event_RunDialogue", "a0", [&] {
    person.assign(m68k_ram + (slot(12) & 0xFFFF), m68k_ram + (slot(12) & 0xFFFF) + FieldObj_Size);
    EXPECT_EQ(rd8(Text_CutsceneMode), 0);
  }, 1);
  rec.on(st::at::Event_AddMacro, "Event_AddMacro", "d0.b", [&] { macro.push_back(ck::party_hex()); });

  run_cutscene(0x21, kCrash);

  EXPECT_EQ(loads, (std::vector<MapLoad>{{0x0001018C, {0, 0, 0x0020, 0x00BA}, false, "00030507FF"},
                                         {0x014C0001, {0, 0, 0x0006, 0x002E}, false, "00030507FF"},
                                         {0x014C0001, {0, 0, 0x0006, 0x002E}, true, "00030507FF"}}));
  EXPECT_EQ(at_camera, (std::vector<std::string>{
                           "02010000 00000000 03000000 00000000 delta 00000000",
                           "0100,05D0 to 0100,05D0 f00 hidden", "0100,05D0 to 0100,05D0 f00 hidden",
                           "0100,05D0 to 0100,05D0 f00 hidden", "0100,05D0 to 0100,05D0 f00 hidden",
                           "0000,0000 to 0000,0000 f00 hidden",
                           "00780000 05580000 00780000 05580000 delta 00000000",
                           "05F0,0120 to 05F0,0120 f00 hidden", "05F0,0120 to 05F0,0120 f00 hidden",
                           "05F0,0120 to 05F0,0120 f00 hidden", "05F0,0120 to 05F0,0120 f00 hidden",
                           "0000,0000 to 0000,0000 f00"}));
  EXPECT_EQ(rec.regs_of("Event_MoveCamera"),
            (std::vector<std::string>{"d0=0240 d1=05D0 d2=0002", "d0=05F0 d1=0120 d2=0001"}));
  EXPECT_EQ(rec.regs_of("Event_MoveObject"), std::vector<std::string>{"a4=FFC300 d0=05D0 d1=0190"});
  EXPECT_EQ(hidden_walk, (std::vector<std::string>{"05F0,0120 to 05F0,0120 f00", "05E0,0120 to 05E0,0120 f00",
                                                   "0610,0120 to 0610,0120 f00", "0600,0120 to 0600,0120 f00"}));
  EXPECT_EQ(walks, (std::vector<std::string>{"FFC000 05F0,0140 pace 0 hold 0", "FFC0C0 0600,0180 pace 0 hold 1",
                                             "FFC040 0610,01A0 pace 0 hold 1", "FFC000 0600,01A0 pace 1 hold 0"}));
  EXPECT_EQ(rec.regs_of("Event_RunDialogue").size(), 5u);
  for (const std::string& r : rec.regs_of("Event_RunDialogue")) EXPECT_EQ(r, "a0=FF2100");
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue5"), (std::vector<std::string>{"d0=07", "d0=08"}));
  EXPECT_EQ(rec.regs_of("GetDialogueByID"), std::vector<std::string>{"d0=03"});
  EXPECT_EQ(rec.regs_of("Panel_Create"),
            (std::vector<std::string>{"d0=0080", "d0=0086", "d0=0087", "d0=0088"}));
  EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), (std::vector<std::string>{"d0=001E99F0", "d0=001E99F0"}));
  EXPECT_EQ(rec.regs_of("LoadVRAMAddressFromTileNumber"), std::vector<std::string>{"d0=02C3"});
  EXPECT_EQ(rec.regs_of("NemDecomp"), std::vector<std::string>{"a0=1D547C"});
  EXPECT_EQ(steps_at_fade, 9);
  EXPECT_EQ(sounds, (std::vector<u8>{0xBE, 0xCE, 0xD3, 0xD3, 0xCE, 0xBF, 0xBE, 0xC0, 0xBF, 0xBF, 0xAD, 0xC0,
                                     0xC0, 0xFB, 0x99, 0xAD, 0xE4, 0xE5, 0xA6}));

  // The party: Zovo fifth, with the person's object in slot 4.
  EXPECT_EQ(ck::party_hex(), "0003050708");
  EXPECT_EQ(rd8(Party_Members + 5), 0x5A) << "no end byte after Zovo";
  EXPECT_EQ(macro, std::vector<std::string>{"0003050708"});
  EXPECT_EQ(rec.regs_of("Event_AddMacro"), std::vector<std::string>{"d0=08"});
  ASSERT_EQ(person.size(), FieldObj_Size);
  EXPECT_EQ(rd16(slot(12) + FieldObj_PosX), 0);
  for (u32 i = 0; i < FieldObj_Size; i++) {
    EXPECT_EQ(rd8(slot(4) + i), person[i]) << i;
    EXPECT_EQ(rd8(slot(12) + i), 0) << i;
  }
  EXPECT_EQ(object_text(4), "05D0,0190 to 05D0,0190 f08");
  EXPECT_EQ(object_text(0), "0600,01A0 to 0600,01A0 f0C");
  EXPECT_EQ(object_text(1), "0610,01A0 to 0610,01A0 f0C");
  EXPECT_EQ(object_text(2), "0610,0190 to 0620,0190 f0C");
  EXPECT_EQ(object_text(3), "0600,0180 to 0610,0180 f0C");
  EXPECT_TRUE(flag_set(EventFlags, 0x85));
  EXPECT_TRUE(flag_set(EventFlags, 0x88));
  EXPECT_EQ(rd8(Flight_Destination), 1);
  EXPECT_EQ(rd8(Field_MusicID), 0xA6);
  EXPECT_EQ(rd8(Field_TallSpriteWindow), 0);
  EXPECT_EQ(rd8(Field_MoveSpeed), 1);
  EXPECT_FALSE(answered_reload());
  EXPECT_EQ(rd16(Game_Mode), 0x0C);
}

// Without Zoru in the party his steps land on the object chosen before:
// his place on Duzo's object (placed just before him), his walk on the
// person's object, and Zovo still takes roster place 4 directly.
TEST_F(CrashLanding, AbsentMemberStepsLandOnThePreviousObject) {
  party({0, 3, 5});
  wr16(slot(3), 0);
  std::vector<std::string> at_resume, walks;
  rec.on(st::at::Event_RunDialogue, "Event_RunDialogue", "a0", [&] {
    if (at_resume.empty())
      for (u32 n = 0; n < 3; n++) at_resume.push_back(object_text(n));
  });
  rec.on(st::at::Event_MoveObject, "Event_MoveObject", "a4 d0.w d1.w");
  rec.on(st::at::Event_MoveCharacter, "Event_MoveCharacter", "a4 d0.w d1.w", [&] {
    char b[32];
    std::snprintf(b, sizeof b, "%06X %04X,%04X", A4 & 0xFFFFFF, (u16)D0, (u16)D1);
    walks.push_back(b);
  });

  run_cutscene(0x21, kCrash);

  EXPECT_EQ(at_resume, (std::vector<std::string>{"05F0,0190 to 05F0,0190 f0C", "0600,0150 to 0600,0150 f04",
                                                 "0610,0190 to 0610,0190 f0C"}));
  ASSERT_GE(walks.size(), 2u);
  EXPECT_EQ(walks[1], "FFC300 0600,0180") << "Zoru's walk on the person";
  EXPECT_EQ(ck::party_hex(), "000305FF08");
  EXPECT_EQ(rd8(Party_Members + 5), 0x5A);
}

}  // namespace
