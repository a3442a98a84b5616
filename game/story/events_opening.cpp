// The new game's opening: a message on an empty screen, three scenes on
// three maps (Ziri takes the lead on the first), a narrated picture whose
// text brightens and dims over a still image, and Dada alone handed to the
// player on map 0x13. The title requests it as an event before any map is
// loaded, so it loads every map itself. Also the short event in which Dada
// speaks alone in Vivod.
#include "game/story/character_steps.h"
#include "game/story/cutscene_steps.h"

namespace {

// The narration: four lines of a page, each on its own row of plane A
// with its own block of font tiles on palette line 2.
struct NarrationLine {
  u32 plane_cell;
  u16 first_tile;
};
constexpr NarrationLine kNarrationLines[4] = {
    {PlaneABuf + 8 * 0x80 + 5 * 2, 0x4200},
    {PlaneABuf + 11 * 0x80 + 5 * 2, 0x4280},
    {PlaneABuf + 14 * 0x80 + 5 * 2, 0x4300},
    {PlaneABuf + 17 * 0x80 + 5 * 2, 0x4380},
};

constexpr u16 kTextGrey = 0x0666;
constexpr u16 kTextStep = 0x0222;

}  // namespace

// Four narration strings printed one under the other (a frame after each
// of the first three, plane A sent after the last), the text faded in over
// 20 passes, held 900 frames and faded out over 20 passes.
#define NARRATION_PAGE(a, b, c, d)                                     \
  do {                                                                 \
    const u8 strings_[4] = {(a), (b), (c), (d)};                      \
    for (int line_ = 0; line_ < 4; line_++) {                          \
      setb(D0, strings_[line_]);                                       \
      JSR(GetDialogueByID, RA_SELF);                                   \
      A1 = 0xFFFF0000u | kNarrationLines[line_].plane_cell;            \
      setw(D3, kNarrationLines[line_].first_tile);                     \
      setw(D4, 1);                                                     \
      JSR(RunText2, RA_SELF);                                          \
      if (line_ < 3) {                                                 \
        JSR(VInt_Prepare, RA_SELF);                                    \
      } else {                                                         \
        JSR(DMAPlane_A_VInt, RA_SELF);                                 \
      }                                                                \
    }                                                                  \
    D0 = 0x13;                                                         \
    do {                                                               \
      JSR(GameStart_FadeToWhite, RA_SELF);                             \
      JSR(VInt_Prepare, RA_SELF);                                      \
    } while (DBF(D0));                                                 \
    SCENE_WAIT(0x383);                                                 \
    D0 = 0x13;                                                         \
    do {                                                               \
      JSR(GameStart_PlaneAFadeOut, RA_SELF);                           \
      JSR(VInt_Prepare, RA_SELF);                                      \
    } while (DBF(D0));                                                 \
  } while (0)

#define OPENING_DIALOGUE(n)                    \
  do {                                         \
    D0 = Opening_DialogueBank;                 \
    JSR(DialogueTreesToRAM, RA_SELF);          \
    setb(D0, (n));                             \
    JSR(Event_GetAndRunDialogue, RA_SELF);     \
  } while (0)

#define MOVE_LEADER(x, y)                      \
  do {                                         \
    A4 = kLeader;                              \
    setw(D0, (x));                             \
    setw(D1, (y));                             \
    JSR(Event_MoveCharacter, RA_SELF);         \
  } while (0)

ORBT_ROUTINE(073946, Event_GameStart) {
  // A message on an empty screen.
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  OPENING_DIALOGUE(0x36);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);

  // Map 0x5E: Ziri catches up with Dada and takes the lead.
  wr8(Sound_Queue, 0x84);
  MAP_LOAD_BLOCK(0x005E, 0x0054, 0x0044, 0x0038, 0, 0);
  A4 = kLeader;
  wr16(A4 + FieldObj_PosX, 0x0230);
  wr16(A4 + FieldObj_PosY, 0x01A0);
  story::set_target(A4, 0x0230, 0x01A0);
  A4 = story::obj_slot(1);
  wr16(A4 + FieldObj_PosX, 0x02A0);
  wr16(A4 + FieldObj_PosY, 0x0240);
  story::set_target(A4, 0x02A0, 0x0240);
  D0 = 0;
  JSR(DoMainUpdatesLoop, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  story::set_target(story::obj_slot(1), 0x0230, 0x0250);
  story::set_party_walk_bits(story::kHoldTargets | story::kVerticalFirst);
  MOVE_LEADER(0x0230, 0x0240);
  story::clear_party_walk_bits(story::kHoldTargets | story::kVerticalFirst);
  wr32(Party_Members, 0x0100FFFF);  // Ziri leads, Dada second
  A0 = kLeader;
  A1 = 0xFFFF0000u | Opening_SwapBuffer;
  setw(D7, 31);
  TRAP(1, RA_SELF);
  A0 = story::obj_slot(1);
  A1 = kLeader;
  setw(D7, 31);
  TRAP(1, RA_SELF);
  A0 = 0xFFFF0000u | Opening_SwapBuffer;
  A1 = story::obj_slot(1);
  setw(D7, 31);
  TRAP(1, RA_SELF);
  setw(D0, 0x27);
  JSR(DoMapUpdateLoop, RA_SELF);
  A4 = kLeader;
  D0 = 4;
  JSR(Event_UpdateObjFacing, RA_SELF);
  OPENING_DIALOGUE(0x37);
  MOVE_LEADER(0x01F0, 0x0290);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);

  // Map 0x54: a talk, then the walk out.
  MAP_LOAD_BLOCK(0x0054, 0x005E, 0x002C, 0x0048, 0, 0);
  JSR(Pal_FadeIn, RA_SELF);
  MOVE_LEADER(0x0160, 0x0260);
  A4 = kLeader;
  D0 = 8;
  JSR(Event_UpdateObjFacing, RA_SELF);
  OPENING_DIALOGUE(0x38);
  static constexpr u16 kWalkOut[7][2] = {{0x0180, 0x0300}, {0x0220, 0x03D0}, {0x02B0, 0x03D0},
                                         {0x02B0, 0x0420}, {0x02D0, 0x0420}, {0x02D0, 0x0440},
                                         {0x0300, 0x0530}};
  for (const auto& spot : kWalkOut) MOVE_LEADER(spot[0], spot[1]);
  wr8(Sound_Queue, 0xFB);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);

  // Map 0: the world map, the party walking out of a still camera.
  wr8(Sound_Queue, 0x8C);
  MAP_LOAD_BLOCK(0x0000, 0x0054, 0x004E, 0x0074, 0x0008, 0x000C);
  JSR(Pal_FadeIn, RA_SELF);
  OPENING_DIALOGUE(0x39);
  MOVE_LEADER(0x02B0, 0x0370);
  story::set_party_walk_bits(story::kNoCamera);
  MOVE_LEADER(0x03B0, 0x0370);
  story::clear_party_walk_bits(story::kNoCamera);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);

  // The narrated picture.
  A0 = Portraits_BgColours;
  story::show_palette_at_a0();
  D0 = 0;
  wr32(PlaneScroll + 0x0, 0);
  wr32(PlaneScroll + 0x4, 0);
  wr16(PlaneScroll + 0x8, 0);
  wr32(PlaneScroll + 0xC, 0);
  JSR(ClearPlanes_A_B_Buf, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  setw(D0, 0x0010);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  A0 = Opening_PictureArt;
  JSR(NemDecomp, RA_SELF);
  A0 = Opening_PictureMap;
  A1 = 0xFFFF0000u | Scratch_RAM;
  setw(D0, 0x2010);
  JSR(EniDecomp, RA_SELF);
  A0 = 0xFFFF0000u | Scratch_RAM;
  A1 = 0xFFFF0000u | (PlaneBBuf + 5 * 0x80);
  D1 = 0x28;
  D2 = 0x10;
  JSR(PlaneMapToRAM, RA_SELF);
  JSR(DMAPlane_B_VInt, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  SCENE_WAIT(0x3B);
  wr16(Story_TextColour, kTextGrey);
  NARRATION_PAGE(0x3A, 0x3B, 0x3C, 0x3D);
  SCENE_WAIT(0x59);
  NARRATION_PAGE(0x3E, 0x3F, 0x40, 0x41);
  SCENE_WAIT(0x77);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  wr8(Sound_Queue, 0xFB);
  SCENE_WAIT(0x27);

  // Dada alone on map 0x13, handed to the player.
  wr8(Party_Members, 0);
  wr32(Party_Members + 1, 0xFFFFFFFF);
  MAP_LOAD_BLOCK(0x0013, 0xFFFF, 0x0060, 0x0024, 0, 0);
  setw(D0, 0x1D);
  JSR(DoMapUpdateLoop, RA_SELF);
  story::change_music(0x84);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = 7;
  return EventFlags_Set();
}

// One step of the narration's fade-in, on frames whose counter has its two
// low bits 0: the text colour up by 0x0222 unless that would pass white.
// Changes D1.w and A0; D0 is kept (it counts the caller's passes).
ORBT_ROUTINE(073E86, GameStart_FadeToWhite) {
  setw(D1, rd8(VInt_Counter + 1) & 3);
  if ((D1 & 0xFFFF) != 0) return RTS();
  A0 = 0xFFFF0000u | Story_TextColour;
  setw(D1, rd16(A0) + kTextStep);
  if ((D1 & 0x1000) == 0) wr16(A0, (u16)D1);
  return RTS();
}

// One step of the narration's fade-out, on the same frames: the colour
// down by 0x0222, and once it is grey plane A cleared and sent (a frame).
ORBT_ROUTINE(073EA4, GameStart_PlaneAFadeOut) {
  setw(D1, rd8(VInt_Counter + 1) & 3);
  if ((D1 & 0xFFFF) != 0) return RTS();
  A0 = 0xFFFF0000u | Story_TextColour;
  setw(D1, rd16(A0));
  if ((D1 & 0xFFFF) == kTextGrey) {
    JSR(ClearPlaneABuf, RA_SELF);
    return DMAPlane_A_VInt();
  }
  wr16(A0, (u16)(D1 - kTextStep));
  return RTS();
}

ORBT_ROUTINE(073ECE, Event_VivodDadaAlone) {
  setb(D0, 0x6D);
  JSR(Event_GetAndRunDialogue, RA_SELF);
  setw(D0, 0x15);
  return EventFlags_Set();
}
