// The ending's machine: the story fixture's doubles plus those of the
// screen builders the ending calls (decompressors, panels, text printers,
// fades), a frame counter that the frame waits advance as the vertical
// interrupt would, and the game-mode loop's first mode as a double, so a
// run ends where the restarted game begins. The ending never returns: a run
// stops at the first frame the maker logo's mode waits.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/story/memory_map.h"
#include "runtime/core/bus.h"
#include "tests/game/story/story_fixture.h"

namespace et {

namespace at {
inline constexpr u32 Cutscene_Ending = 0x078F3E;
inline constexpr u32 DialogueTreesToRAM = 0x053F00, GetDialogueByID = 0x059164,
                     InitVRAMAndCRAM = 0x05A658, Pal_FadeIn = 0x0421D4, RunText2 = 0x06A9B0,
                     RunText3 = 0x06AD00, Panel_Create = 0x06AF9C, Panel_Destroy = 0x06B168,
                     KosDecomp = 0x041BEA, ImmediateDma = 0x042082, EniDecomp = 0x041A90,
                     InitSoundDriver = 0x0D0004, GameMode_Vantor = 0x04103A;
}  // namespace at

inline constexpr u8 kButtonA = 0x40, kButtonStart = 0x80;

// The end of the game-mode loop's first call after the restart.
struct Restart {
  bool reached = false;
  u32 sp = 0;
  u16 sr = 0;
};

class EndingTest : public st::StoryTest {
 protected:
  Restart restart;
  // Palette_StepDelay at each fade to and from black; the completion mark
  // (save byte 0x1A) as the last fade to black found it.
  std::vector<u8> to_black, from_black;
  u8 mark_at_fade = 0;

  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Z80_ResetLine, 0x0100);  // the Z80 runs, so its bus is granted
    cart.l(GameMode_Table, at::GameMode_Vantor);
    cart.b(Credits_PageTbl1, {0xFF});
    cart.b(Credits_PageTbl2, {0xFF});
    cart.w(Credits_ArtList, 0x8000);
    rec.on(at::DialogueTreesToRAM, "DialogueTreesToRAM", "d0")
        .on(at::GetDialogueByID, "GetDialogueByID", "d0.b",
            [] { A0 = 0xFFFF0000u | (Dialogue_Bank + (D0 & 0xFF)); })
        .on(at::InitVRAMAndCRAM, "InitVRAMAndCRAM")
        .on(at::Pal_FadeIn, "Pal_FadeIn")
        .on(at::RunText2, "RunText2", "a0 a1 d3.w d4")
        .on(at::RunText3, "RunText3", "a0 d3")
        .on(at::Panel_Create, "Panel_Create", "d0.w",
            [] { wr8(Panel_Count, (u8)(rd8(Panel_Count) + 1)); })
        .on(at::Panel_Destroy, "Panel_Destroy", "",
            [] { wr8(Panel_Count, (u8)(rd8(Panel_Count) - 1)); })
        .on(at::KosDecomp, "KosDecomp", "a0 a1", [] { A1 += 0x0400; })
        .on(at::ImmediateDma, "ImmediateDma", "d0 d1.w d2.w")
        .on(at::EniDecomp, "EniDecomp", "d0.w a0 a1")
        .on(at::InitSoundDriver, "InitSoundDriver")
        .on(st::at::FadeToBlack, "FadeToBlack", "",
            [this] {
              to_black.push_back(rd8(Palette_StepDelay));
              mark_at_fade = bus_sram[0x1A];
            })
        .on(st::at::FadeFromBlack, "FadeFromBlack", "",
            [this] { from_black.push_back(rd8(Palette_StepDelay)); });
    rec.on(at::GameMode_Vantor, "GameMode_Vantor", "",
           [this] {
             restart.reached = true;
             restart.sp = A7;
             restart.sr = GET_SR();
           },
           1);
  }

  // Runs the ending as the event dispatcher calls it, until the restarted
  // game's first mode waits for a frame. The frames that passed.
  int run_ending(int budget = 20000) {
    return stepper.budget(budget).run(F_078F3E, [this](int) {
      wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
      return !restart.reached;
    });
  }

  // Start pressed on every frame: the final screen ends at once.
  void press_start_always() {
    std::vector<kit::PadFrame> pads(20000, kit::PadFrame{0, kButtonStart});
    stepper.pad_script(pads);
  }

  // The credits' scripts of one byte each: layout text i is 0x40 + i, name
  // text i is 0x60 + i, entry i at + 2i.
  void one_byte_credit_texts() {
    for (u32 i = 0; i < 16; i++) {
      cart.b(Credits_LayoutTexts + 2 * i, {(u8)(0x40 + i), 0xFF});
      cart.b(Credits_NameTexts + 2 * i, {(u8)(0x60 + i), 0xFF});
    }
  }
};

}  // namespace et
