// The story events' machine: a RAM image, a small fake cartridge whose
// event table names the routines under test, and recording doubles of the
// helpers the events call, each doing only what its contract says to RAM.
// An event runs through the field's event dispatcher (field routine 0x0C)
// or alone, frame by frame under a kit::FrameStepper.
//
// `StoryTest::SetUp` registers the frame waits and the per-frame field
// routines (objects, sprites, map updates) as plain recorders, and the
// event helpers below; a test overrides any of them with `rec.on(...)`.
// The flag routines, the object search, the layout look-ups and the party
// look-ups stay the game's own: they only compute and write their cells.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/memory_map.h"
#include "tests/game/field/field_fixture.h"
#include "tests/kit/recording_doubles.h"

namespace st {

using ft::slot;

// Helper addresses the events call, by label.
namespace at {
inline constexpr u32 VInt_Prepare = 0x04204C, DMAPlane_A_VInt = 0x041682,
                     DMAPlane_B_VInt = 0x0416A6, DMAPlanes_VInt = 0x041678;
inline constexpr u32 Field_UpdateObjects = 0x0447D8, Field_LoadSprites = 0x044954,
                     Field_BuildSprites = 0x0447FE, RunMapUpdates = 0x054938,
                     RunSingleObject = 0x05B156;
inline constexpr u32 VInt_PrepareLoop = 0x05A7AC, DoMapUpdateLoop = 0x05A71E,
                     DoMainUpdatesLoop = 0x05A73C, DoMapUpdate_DMAPlane_A_Loop = 0x05A760,
                     DoMapUpdate_DMAPlanes_Loop = 0x05A77E, DoDMAPlanesLoop = 0x05A79C;
inline constexpr u32 Event_GetAndRunDialogue = 0x05AC66, Event_RunDialogue = 0x05AC6C,
                     Event_GetAndRunDialogue2 = 0x05ACDC, Event_RunDialogue2 = 0x05ACE2,
                     Event_GetAndRunDialogue3 = 0x05AD32, Event_RunDialogue3 = 0x05AD38,
                     Event_GetAndRunDialogue4 = 0x05ADA2, Event_RunDialogue4 = 0x05ADA8,
                     Event_GetAndRunDialogue5 = 0x05ADF8, Event_RunDialogue5 = 0x05ADFE;
inline constexpr u32 Event_MoveCamera = 0x05AAEE, Event_MoveObject = 0x05A9FC,
                     Event_MoveObjectStatic = 0x05AA46, Event_MoveCharacter = 0x05AA84,
                     Event_UpdateObjFacing = 0x05A936, FacePartyObjects = 0x05A97C,
                     MoveByVelocity = 0x05A99E, Event_OverlapCharacters = 0x05A87A,
                     Event_AddMacro = 0x063B82;
inline constexpr u32 NemDecomp = 0x041740, NemDecomp_ToRAM = 0x041752,
                     LoadVRAMAddressFromTileNumber = 0x041C8A, Map_LoadChunks = 0x051ADC,
                     RefreshPlaneFG = 0x054098, RefreshPlaneBG = 0x0540FA, RefreshMap = 0x05AE98,
                     Window_Create = 0x0685B6, Window_Destroy = 0x0687CC,
                     LoadWindowTiles = 0x069A64, AdjustMusicIDs = 0x0545F0,
                     FadeToBlack = 0x05B168, FadeFromBlack = 0x05B1B8, AlarmTint = 0x05B2BE,
                     AlarmTintUndone = 0x05B30E;
}  // namespace at

// Event numbers are free in a test's cartridge: an event's table entry is
// written where the test says.
class StoryTest : public ft::FieldTest {
 protected:
  kit::Recorder rec;
  kit::FrameStepper stepper;

  void SetUp() override;

  // Event `number`'s entry in the cartridge's event table.
  void event_entry(u32 number, u32 routine) { cart.l(EventPtrTbl + 4 * number, routine); }

  // Runs event `number` (naming `routine`) as the field does: requested,
  // then field routine 0x0C. The frames that passed.
  int run_event(u32 number, u32 routine, int budget = 5000) {
    event_entry(number, routine);
    wr16(Event_Request, (u16)number);
    wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
    return run(F_05A264, budget);
  }

  // Runs a routine alone as a JSR would; it must return by itself with the
  // stack balanced. The frames that passed.
  int run(m68k_func* fn, int budget = 5000) {
    const u32 sp = A7;
    const int frames = stepper.budget(budget).run(fn);
    EXPECT_TRUE(stepper.finished()) << "the routine did not return";
    EXPECT_EQ(A7, sp) << "stack unbalanced";
    return frames;
  }

  // The party of these ids, the list ended by 0xFF.
  void party(std::initializer_list<u8> ids) {
    const std::vector<u8> list(ids);
    for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, i < list.size() ? list[i] : 0xFF);
  }

  // An object in slot n: type word, position (also its target).
  void object(u32 n, u16 type, u16 x, u16 y) {
    const u32 o = slot(n);
    wr16(o + FieldObj_Type, type);
    wr16(o + FieldObj_PosX, x);
    wr16(o + FieldObj_PosY, y);
    wr16(o + FieldObj_TargetX, x);
    wr16(o + FieldObj_TargetY, y);
  }
  // The leader (slot 0) standing on (x, y).
  static void put_leader(u16 x, u16 y) {
    wr16(slot(0) + FieldObj_PosX, x);
    wr16(slot(0) + FieldObj_PosY, y);
  }

  // A map whose layouts both have 32 chunks a row, with the camera's
  // scroll steps ("camera") and the plane tile updates ("tiles") as plain
  // recorders; the layout byte under pixel (x, y) of either layout.
  static constexpr u8 kLayoutStride = 32;
  void wide_layout_map() {
    wr8(Map_WidthFG, kLayoutStride - 1);
    wr8(Map_WidthBG, kLayoutStride - 1);
    for (u32 a : {0x0454C0u, 0x045520u, 0x045580u, 0x0455E0u}) rec.on(a, "camera");
    for (u32 a : {0x05415Cu, 0x054246u}) rec.on(a, "tiles");
  }
  static u32 layout_cell(bool bg, u32 x, u32 y) {
    return (bg ? Map_LayoutBG : Map_LayoutFG) + (y >> 5) * kLayoutStride + (x >> 5);
  }

  // The first eight calls a map change makes, in the field's order, with
  // DoMapTransitionData called once with `a0` ("a0=..."): fade out, the
  // new map and both planes refreshed, the updates, one frame, fade in.
  void expect_map_change(const std::string& a0) {
    EXPECT_EQ(rec.regs_of("DoMapTransitionData"), std::vector<std::string>{a0});
    const std::vector<std::string> n = rec.names();
    ASSERT_GE(n.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(n.begin(), n.begin() + 8),
              (std::vector<std::string>{"PalFadeOut_ClrSpriteTbl", "DoMapTransitionData", "RefreshMap",
                                        "RefreshPlaneFG", "RefreshPlaneBG", "RunMapUpdates",
                                        "DMAPlanes_VInt", "Pal_FadeIn"}));
  }

  // The palette the white flashes that keep line 2 start from: the map's
  // colours in the cartridge behind Map_SectionPtrs and in lines 0-1,
  // the party's colours in the cartridge and in line 2, line 3 its own.
  static constexpr u32 kPartyColours = 0x296300, kMapPaletteEntry = 0x0F0000,
                       kMapColours = 0x0F0100;
  static u16 map_colour(u32 i) { return (u16)((i * 0x0246) & 0x0EEE); }
  static u16 party_colour(u32 i) { return (u16)(0x0200 + 2 * i); }
  static u16 line3_colour(u32 i) { return (u16)((0x0ECA - 0x0102 * i) & 0x0EEE); }
  void stage_flash_palette() {
    cart.l(kMapPaletteEntry, kMapColours);
    wr32(Map_SectionPtrs, kMapPaletteEntry);
    for (u32 i = 0; i < 32; i++) {
      cart.w(kMapColours + 2 * i, map_colour(i));
      wr16(Palette_Buf + 2 * i, map_colour(i));
    }
    for (u32 i = 0; i < 16; i++) {
      cart.w(kPartyColours + 2 * i, party_colour(i));
      wr16(Palette_Buf + 0x40 + 2 * i, party_colour(i));
      wr16(Palette_Buf + 0x60 + 2 * i, line3_colour(i));
    }
  }

  u16 type_of(u32 n) const { return rd16(slot(n) + FieldObj_Type); }
  u16 x_of(u32 n) const { return rd16(slot(n) + FieldObj_PosX); }
  u16 y_of(u32 n) const { return rd16(slot(n) + FieldObj_PosY); }

  // Every slot from `first` on holding an object that does nothing.
  void fill_slots_from(u32 first, u16 type = 0x8000 | 0x01E8) {
    for (u32 n = first; n < FieldObj_Count; n++) wr16(slot(n) + FieldObj_Type, type);
  }

  bool flag_set(u32 array, u8 n) const { return rd8(array + n / 8) & (0x80 >> (n % 8)); }

  // The sound requests the frames took, in order: each frame's vertical
  // interrupt hands the request byte to the sound driver, which clears it.
  static inline std::vector<u8> sounds;
  static void take_sound() {
    if (const u8 id = rd8(Sound_Queue)) sounds.push_back(id);
    wr8(Sound_Queue, 0);
  }

  // VInt_Prepare's frame wait counts the frame in VInt_Counter as the
  // vertical interrupt does (palette steps go by it), the sound taken.
  void count_frames() {
    rec.frame_wait(at::VInt_Prepare, "VInt_Prepare", [] {
      take_sound();
      wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
    });
  }

 private:
  // Waits D0.w + 1 frames, the pad word cleared before each.
  void wait_loop();
  // Moves the object at A4 onto D0.w/D1.w and sets its target there.
  static void arrive();
  static void face(u32 o, u16 code);
  void frame_doubles();
  void helper_doubles();
};

}  // namespace st
