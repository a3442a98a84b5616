// The picture scenes' machine: the cutscene fixture with doubles of the
// narration window's text runner, the slow fade to black and the closing
// of every panel; a narration's button pressed after each plane A send; a timed prop
// (type 0x1A0) that frees its slot after a few runs of its own timer; and
// the stopped dialogue's resume point.
#pragma once

#include "tests/game/story/cutscene_kit.h"

namespace pk {

inline constexpr u16 kResumeWord = 0x2100;

class PictureSceneTest : public ck::CutsceneTest {
 public:
  using ck::CutsceneTest::object;
  using ck::CutsceneTest::party;
  using ck::CutsceneTest::cart;
  using ck::CutsceneTest::rec;

  // The timer a new prop of type 0x1A0 counts down from.
  static inline u16 prop_timer = 2;

  // The party of `ids`, member n's object in slot n, each on its own spot.
  void party_objects(std::initializer_list<u8> ids) {
    party(ids);
    u32 n = 0;
    for (u8 id : ids) object(n, ck::member_type(id), (u16)(0x0100 + 0x10 * n), 0x0100), n++;
  }
  static void set_flag(u8 n) { wr8(EventFlags + n / 8, rd8(EventFlags + n / 8) | (0x80 >> (n % 8))); }

 protected:
  void SetUp() override {
    ck::CutsceneTest::SetUp();
    prop_timer = 2;
    wr16(Text_Resume_Ptr, kResumeWord);
    // A narration's button: pressed at the frame after each plane A send.
    rec.frame_wait(st::at::DMAPlane_A_VInt, "DMAPlane_A_VInt", [] {
      take_sound();
      wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
      wr8(Joypad_Pressed, rd8(Joypad_Pressed) | 0x40);
    });
    rec.on(0x06A090, "RunText", "a0 d3.w d4")
        .on(0x05B168, "FadeToBlack", "", [] { fade_delays.push_back(rd8(Palette_StepDelay)); })
        .on(0x05AE74, "Panel_DestroyAll", "", [] { wr8(Panel_Count, 0); })
        .on(st::at::RunSingleObject, "RunSingleObject", "a4", run_object);
    fade_delays.clear();
  }

  // Palette_StepDelay at each slow fade to black.
  static inline std::vector<u8> fade_delays;

  static void run_object() {
    const u16 type = rd16(A4 + FieldObj_Type);
    if ((type & 0x7FFF) != 0x01A0) return step_to_target();
    if (!(type & 0x8000)) {
      wr16(A4 + FieldObj_Type, type | 0x8000);
      wr16(A4 + FieldObj_Work, prop_timer);
      return;
    }
    const u16 t = (u16)(rd16(A4 + FieldObj_Work) - 1);
    wr16(A4 + FieldObj_Work, t);
    if (t == 0) wr16(A4 + FieldObj_Type, 0);
  }
};

}  // namespace pk
