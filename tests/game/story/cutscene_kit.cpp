// The cutscene fixture's doubles, built once for the program rather than in
// every cutscene test.
#include "tests/game/story/cutscene_kit.h"

#include <tuple>

namespace ck {

void CutsceneTest::SetUp() {
  st::StoryTest::SetUp();
  loads.clear();
  wr16(Game_Mode, 0x0C);
  for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
  // The frame waits move the frame counter as the vertical interrupt does.
  rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [] {
    take_sound();
    wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
  });
  rec.frame_wait(st::at::DMAPlane_A_VInt, "DMAPlane_A_VInt", [] {
    take_sound();
    wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
  });
  rec.frame_wait(at::Pal_FadeIn, "Pal_FadeIn", take_sound)
      .frame_wait(at::PalFadeOut_ClrSpriteTbl, "PalFadeOut_ClrSpriteTbl", take_sound)
      .frame_wait(at::InitVRAMAndCRAM, "InitVRAMAndCRAM", take_sound)
      .on(at::DialogueTreesToRAM, "DialogueTreesToRAM", "d0")
      .on(at::ClearPlaneABuf, "ClearPlaneABuf")
      .on(at::EniDecomp, "EniDecomp", "a0 a1 d0.w")
      .on(at::PlaneMapToRAM, "PlaneMapToRAM", "a0 a1 d1 d2")
      .on(at::GetDialogueByID, "GetDialogueByID", "d0.b",
          [] { A0 = 0xFF3000 + 0x10 * (D0 & 0xFF); })
      .on(at::RunText2, "RunText2", "a0 a1 d3.w d4.w")
      .on(at::Panel_Create, "Panel_Create", "d0.w",
          [] { wr8(Panel_Count, (u8)(rd8(Panel_Count) + 1)); })
      .on(at::Panel_Destroy, "Panel_Destroy",
          "", [] { wr8(Panel_Count, (u8)(rd8(Panel_Count) - 1)); })
      .on(st::at::RunSingleObject, "RunSingleObject", "a4", step_to_target);
  // A conversation takes at least a frame (its button).
  for (auto [addr, name, regs] :
       {std::tuple{st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b"},
        {st::at::Event_RunDialogue, "Event_RunDialogue", "a0"},
        {st::at::Event_GetAndRunDialogue2, "Event_GetAndRunDialogue2", "d0.b"},
        {st::at::Event_RunDialogue2, "Event_RunDialogue2", "a0"},
        {st::at::Event_GetAndRunDialogue3, "Event_GetAndRunDialogue3", "d0.b"},
        {st::at::Event_GetAndRunDialogue5, "Event_GetAndRunDialogue5", "d0.b"},
        {st::at::Event_RunDialogue5, "Event_RunDialogue5", "a0"}})
    rec.on(addr, name, regs, take_sound, 1);
  rec.on(st::at::RefreshMap, "RefreshMap", "", [this] { refresh_map(); });
}

}  // namespace ck
