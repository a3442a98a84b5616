// The party scenes' machine on top of the story fixture: recording doubles
// of the remaining helpers these scenes call (camera steps, tile streaming,
// fades, palette set-up, object types run directly, character records), a
// frame wait that notes the sound request of each frame, an object run in
// which the party steps straight onto its targets, a resume point for the
// dialogues that go on, and a check that an event wrote nothing outside the
// cells it may touch.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace ps {

using ft::slot;

// Where the test's stopped dialogue goes on (A0 = 0xFF0000 + this word).
inline constexpr u16 kResumeWord = 0x2100;
inline constexpr u32 kResume = 0xFF0000 | kResumeWord;

namespace at {
inline constexpr u32 UpdateCameraXPosFG = 0x0454C0, UpdateCameraYPosFG = 0x045520,
                     UpdateCameraXPosBG = 0x045580, UpdateCameraYPosBG = 0x0455E0,
                     RefreshTilesAsYouMoveFG = 0x05415C, RefreshTilesAsYouMoveBG = 0x054246,
                     PalFadeOut_ClrSpriteTbl = 0x04223E, Pal_FadeIn = 0x0421D4,
                     MapPalettes = 0x053F14, FieldObj_Duzo = 0x046B0A, StillFigure = 0x049212,
                     FieldObj_Animate2 = 0x04472E, UpdateCharModStats = 0x05F754,
                     UpdateCharElems = 0x05FD2A;
}  // namespace at

class PartySceneTest : public st::StoryTest {
 protected:
  static constexpr u16 kMemberType = 0x8008;  // a set-up party walker

  std::vector<u8> frame_sounds;  // the request byte of each frame, 0 for none
  // Run by every Field_UpdateObjects call after the party's step.
  std::function<void()> on_objects;

  void SetUp() override {
    st::StoryTest::SetUp();
    frame_sounds.clear();
    on_objects = nullptr;
    wr16(Text_Resume_Ptr, kResumeWord);
    wr8(kResume - 1, 0xF7);  // the dialogue stopped to go on
    rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [this] { take_sound(); })
        .frame_wait(st::at::DMAPlane_A_VInt, "DMAPlane_A_VInt", [this] { take_sound(); })
        .on(st::at::Field_UpdateObjects, "Field_UpdateObjects", "", [this] {
          party_arrives();
          if (on_objects) on_objects();
        });
    rec.on(at::UpdateCameraXPosFG, "UpdateCameraXPosFG", "")
        .on(at::UpdateCameraYPosFG, "UpdateCameraYPosFG")
        .on(at::UpdateCameraXPosBG, "UpdateCameraXPosBG")
        .on(at::UpdateCameraYPosBG, "UpdateCameraYPosBG")
        .on(at::RefreshTilesAsYouMoveFG, "RefreshTilesAsYouMoveFG")
        .on(at::RefreshTilesAsYouMoveBG, "RefreshTilesAsYouMoveBG")
        .on(at::PalFadeOut_ClrSpriteTbl, "PalFadeOut_ClrSpriteTbl")
        .on(at::Pal_FadeIn, "Pal_FadeIn")
        .on(at::MapPalettes, "MapPalettes", "a0")
        .on(at::FieldObj_Duzo, "FieldObj_Duzo", "a4")
        .on(at::StillFigure, "StillFigure", "a4")
        .on(at::FieldObj_Animate2, "FieldObj_Animate2", "a4")
        .on(at::UpdateCharModStats, "UpdateCharModStats", "a0")
        .on(at::UpdateCharElems, "UpdateCharElems", "a0");
  }

  // Frames in which a sound was requested, by request.
  int sound_count(u8 id) const {
    int n = 0;
    for (u8 s : frame_sounds) n += s == id;
    return n;
  }

  // The party of `ids`, member n's object in slot n at (x0 + 32 n, y0),
  // standing on its target.
  void party_objects(std::initializer_list<u8> ids, u16 x0 = 0x0200, u16 y0 = 0x0200) {
    party(ids);
    u32 n = 0;
    for (u8 id : ids) {
      (void)id;
      object(n, kMemberType, (u16)(x0 + 32 * n), y0);
      n++;
    }
  }

  // Every byte that changed lies in an allowed range [lo, hi).
  struct Range {
    u32 lo, hi;
  };
  static void expect_changed_only(const kit::RamSnapshot& before, std::vector<Range> allowed) {
    for (u32 a : before.changed()) {
      bool ok = false;
      for (const Range& r : allowed) ok |= a >= r.lo && a < r.hi;
      EXPECT_TRUE(ok) << "wrote 0x" << std::hex << a;
    }
  }
  // The byte ranges of the cells every party scene writes outside the
  // object table: the stack, the sound request, the pad, the walk cells and
  // flag arrays, palette and scratch.
  static std::vector<Range> scene_cells() {
    return {{kit::kTestStack - 0x200, kit::kTestStack},
            {Sound_Queue, Sound_Queue + 1},
            {Joypad_Held, Joypad_Held + 2},
            {Field_MoveSpeed, Field_MoveSpeed + 1},
            {Field_PartyWalkFlags, Field_PartyWalkFlags + 1},
            {Field_CameraDelta, Field_CameraDelta + 16},
            {Field_ShopNumber, Field_ShopNumber + 2},
            {Map_AnimCounterA, Map_AnimCounterA + 1},
            {EventFlags, EventFlags + 0x80},
            {Palette_Buf, Palette_Buf + 0x80},
            {kResume, kResume + 2}};
  }

 private:
  void take_sound() {
    frame_sounds.push_back(rd8(Sound_Queue));
    wr8(Sound_Queue, 0);
  }
  // The party's walkers step onto their targets at once.
  static void party_arrives() {
    for (u32 n = 0; n < Party_Places; n++) {
      const u32 o = slot(n);
      if (rd16(o + FieldObj_Type) != kMemberType) continue;
      wr16(o + FieldObj_PosX, rd16(o + FieldObj_TargetX));
      wr16(o + FieldObj_PosY, rd16(o + FieldObj_TargetY));
    }
  }
};

}  // namespace ps
