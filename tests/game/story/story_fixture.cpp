// The story fixture's doubles, built once for the program rather than in
// every test that uses the fixture.
#include "tests/game/story/story_fixture.h"

#include <utility>

namespace st {

void StoryTest::SetUp() {
  ft::FieldTest::SetUp();
  sounds.clear();
  for (u32 f = 0; f < kEventBattleFormations; f++) cart.b(Event_BattleMusicTbl + f, {(u8)(0xA0 + f)});
  for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, 0xFF);
  frame_doubles();
  helper_doubles();
}

void StoryTest::wait_loop() {
  const u32 n = (D0 & 0xFFFF) + 1;
  for (u32 i = 0; i < n; i++) {
    wr16(Joypad_Held, 0);
    take_sound();
    rec.wait_frame();
  }
  setw(D0, 0xFFFF);  // counted down past 0
}

void StoryTest::arrive() {
  const u32 o = A4;
  wr16(o + FieldObj_PosX, (u16)D0);
  wr16(o + FieldObj_PosY, (u16)D1);
  wr16(o + FieldObj_TargetX, (u16)D0);
  wr16(o + FieldObj_TargetY, (u16)D1);
}

void StoryTest::face(u32 o, u16 code) {
  wr16(o + FieldObj_AnimOffset, code);
  wr8(o + FieldObj_Frame, 0xFF);
  wr8(o + FieldObj_FrameTimer, 0);
  wr16(Joypad_Held, 0);
}

void StoryTest::frame_doubles() {
  rec.frame_wait(at::VInt_Prepare, "VInt_Prepare", take_sound)
      .frame_wait(at::DMAPlane_A_VInt, "DMAPlane_A_VInt", take_sound)
      .frame_wait(at::DMAPlane_B_VInt, "DMAPlane_B_VInt", take_sound)
      .frame_wait(at::DMAPlanes_VInt, "DMAPlanes_VInt", take_sound)
      .on(at::Field_UpdateObjects, "Field_UpdateObjects")
      .on(at::Field_LoadSprites, "Field_LoadSprites")
      .on(at::Field_BuildSprites, "Field_BuildSprites")
      .on(at::RunMapUpdates, "RunMapUpdates");
  for (auto [addr, name] : {std::pair{at::VInt_PrepareLoop, "VInt_PrepareLoop"},
                            {at::DoMapUpdateLoop, "DoMapUpdateLoop"},
                            {at::DoMapUpdate_DMAPlane_A_Loop, "DoMapUpdate_DMAPlane_A_Loop"},
                            {at::DoMapUpdate_DMAPlanes_Loop, "DoMapUpdate_DMAPlanes_Loop"},
                            {at::DoDMAPlanesLoop, "DoDMAPlanesLoop"}})
    rec.on(addr, name, "d0.w", [this] { wait_loop(); });
  rec.on(at::DoMainUpdatesLoop, "DoMainUpdatesLoop", "d0.w", [this] { wait_loop(); });
}

void StoryTest::helper_doubles() {
  rec.on(at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b")
      .on(at::Event_RunDialogue, "Event_RunDialogue", "a0")
      .on(at::Event_GetAndRunDialogue2, "Event_GetAndRunDialogue2", "d0.b")
      .on(at::Event_RunDialogue2, "Event_RunDialogue2", "a0")
      .on(at::Event_GetAndRunDialogue3, "Event_GetAndRunDialogue3", "d0.b")
      .on(at::Event_RunDialogue3, "Event_RunDialogue3", "a0")
      .on(at::Event_GetAndRunDialogue4, "Event_GetAndRunDialogue4", "d0.b")
      .on(at::Event_RunDialogue4, "Event_RunDialogue4", "a0")
      .on(at::Event_GetAndRunDialogue5, "Event_GetAndRunDialogue5", "d0.b")
      .on(at::Event_RunDialogue5, "Event_RunDialogue5", "a0");
  rec.on(at::Event_MoveCamera, "Event_MoveCamera", "d0.w d1.w d2.w")
      .on(at::Event_MoveObject, "Event_MoveObject", "a4 d0.w d1.w", arrive)
      .on(at::Event_MoveObjectStatic, "Event_MoveObjectStatic", "a4 d0.w d1.w", arrive)
      .on(at::Event_MoveCharacter, "Event_MoveCharacter", "a4 d0.w d1.w",
          [] {
            arrive();
            for (u32 i = 0; i < 16; i += 4) wr32(Field_CameraDelta + i, 0);
            D0 = 0;
          })
      .on(at::Event_UpdateObjFacing, "Event_UpdateObjFacing", "a4 d0.w",
          [] { face(A4, (u16)D0); })
      .on(at::FacePartyObjects, "FacePartyObjects", "d0.w",
          [] {
            for (u32 n = 0; n < Party_Places; n++) face(slot(n), (u16)D0);
          })
      .on(at::MoveByVelocity, "MoveByVelocity", "a4 d0 d1 d2.w",
          [this] {
            const u32 o = A4, frames = (D2 & 0xFFFF) + 1;
            wr32(o + FieldObj_VelX, D0);
            wr32(o + FieldObj_VelY, D1);
            for (u32 f = 0; f < frames; f++) {
              wr32(o + FieldObj_PosX, rd32(o + FieldObj_PosX) + rd32(o + FieldObj_VelX));
              wr32(o + FieldObj_PosY, rd32(o + FieldObj_PosY) + rd32(o + FieldObj_VelY));
              wr16(Joypad_Held, 0);
              rec.wait_frame();
            }
            wr32(o + FieldObj_VelX, 0);
            wr32(o + FieldObj_VelY, 0);
          })
      .on(at::Event_OverlapCharacters, "Event_OverlapCharacters", "",
          [] {
            for (u32 n = 1; n < Party_Places && rd8(Party_Members + n) < 0x80; n++) {
              wr16(slot(n) + FieldObj_PosX, rd16(slot(0) + FieldObj_PosX));
              wr16(slot(n) + FieldObj_PosY, rd16(slot(0) + FieldObj_PosY));
            }
          })
      .on(at::Event_AddMacro, "Event_AddMacro", "d0.b");
  rec.on(at::NemDecomp, "NemDecomp", "a0")
      .on(at::NemDecomp_ToRAM, "NemDecomp_ToRAM", "a0 a4")
      .on(at::LoadVRAMAddressFromTileNumber, "LoadVRAMAddressFromTileNumber", "d0.w")
      .on(at::Map_LoadChunks, "Map_LoadChunks", "a0")
      .on(at::RefreshPlaneFG, "RefreshPlaneFG")
      .on(at::RefreshPlaneBG, "RefreshPlaneBG")
      .on(at::RefreshMap, "RefreshMap")
      .on(at::Window_Create, "Window_Create", "d0.w")
      .on(at::Window_Destroy, "Window_Destroy")
      .on(at::LoadWindowTiles, "LoadWindowTiles", "a0 d0.w d1.w d2.w d4")
      .on(at::AdjustMusicIDs, "AdjustMusicIDs", "d0.b");
}

}  // namespace st
