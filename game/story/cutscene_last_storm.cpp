// The last scene before the final battle: a picture over the field, the
// party in a row below it, a 600-frame lightning storm, one line of text
// and the request for battle 0x1A, which the event routine starts with
// its fade to white.
#include "game/story/cutscene_steps.h"

namespace {

constexpr u32 kPictureArt = 0x1DD566;  // Nemesis, to tile 0x20E
constexpr u32 kPictureMap = 0x1DE03A;  // Enigma, 16 x 16 cells
constexpr u16 kPictureTile = 0x020E;
constexpr u16 kPictureCell = 0x620E;  // tile 0x20E in palette line 3
constexpr u32 kPicturePlace = 0xFFFF0000u | (PlaneABuf + 3 * 0x80 + 12 * 2);  // row 3, column 12
constexpr u8 kLastBattle = 0x1A;
constexpr u16 kColumnScroll = 0x8B04, kFullScroll = 0x8B00;

// Where the five party objects stand under the picture, all facing up.
constexpr u16 kRow[5][2] = {
    {0x00A0, 0x00A0}, {0x0090, 0x00B0}, {0x00B0, 0x00B0}, {0x0080, 0x00C0}, {0x00C0, 0x00C0}};

}  // namespace

// The storm: the map's colour cycle of palette line 1 and its plane
// movement run every frame; a flash brightens the backdrop colour and all
// of line 1 one step a frame for 8 frames, then a random pause of 1 to 128
// frames comes before the next.
ORBT_ROUTINE(078ECE, sub_78ECE) {
  D6 = 16;
  setw(D7, 599);
  do {
    movem_push_l(0x00C0);  // d6-d7
    JSR(MapUpdate_TheEdgePart2_PalLine2, RA_SELF);
    JSR(F_055D78, RA_SELF);  // the map's plane movement
    movem_pop_l(0x00C0);
    setw(D6, (u16)(D6 - 1));
    if ((u16)D6 <= 7) {
      wr16(Palette_Buf, (u16)(rd16(Palette_Buf) + 0x0222));  // no mask: it overflows
      A0 = 0xFFFF0000u | (Palette_Buf + 0x20);
      setw(D5, 7);
      do {
        wr32(A0, (rd32(A0) + 0x02220222u) & 0x0EEE0EEEu);
        A0 += 4;
      } while (DBF(D5));
      if ((u16)D6 == 7) wr8(Sound_Queue, 0xCE);
      if ((u16)D6 == 0) {
        JSR(UpdateRNGSeed2, RA_SELF);
        setw(D0, (u16)((D0 & 0x7F) + 9));
        setw(D6, (u16)D0);
      }
    }
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));
  return RTS();
}

ORBT_ROUTINE(078D30, Cutscene_DareduvuRedivevo) {
  wr8(Sound_Queue, 0xDE);
  wr8(Palette_StepDelay, 1);
  JSR(F_05B168, RA_SELF);  // palette saved and faded to black
  JSR(ClearPlaneABuf, RA_SELF);
  wr32(PlaneScroll, 0);
  wr32(PlaneScroll + 4, 0);
  A0 = kPictureArt;
  D0 = kPictureTile;
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  setw(D0, kPictureCell);
  A0 = kPictureMap;
  A1 = 0xFFFF0000u | Scratch_RAM;
  JSR(EniDecomp, RA_SELF);
  A0 = 0xFFFF0000u | Scratch_RAM;
  A1 = kPicturePlace;
  D1 = 0x10;
  D2 = 0x10;
  JSR(PlaneMapToRAM, RA_SELF);

  D1 = 4;
  A4 = kLeader;
  for (const auto& p : kRow) {
    wr16(A4 + FieldObj_PosX, p[0]);
    wr16(A4 + FieldObj_PosY, p[1]);
    wr16(A4 + FieldObj_TargetX, p[0]);
    wr16(A4 + FieldObj_TargetY, p[1]);
    wr16(A4 + FieldObj_AnimOffset, (u16)D1);
    A4 += FieldObj_Size;
  }
  wr16(Joypad_Held, 0);
  JSR(Field_UpdateObjects, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);

  wr16(A6, kColumnScroll);
  A0 = 0xFFFF0000u | Palette_Target;
  A1 = 0xFFFF0000u | Palette_Buf;
  setw(D7, 63);
  TRAP(1, RA_SELF);
  wr8(Sound_Queue, 0xDE);
  wr8(Palette_StepDelay, 7);
  JSR(F_05B1B8, RA_SELF);  // fade up to the saved palette
  wr8(Sound_Queue, 0xFE);
  JSR(F_078ECE, RA_SELF);  // the storm
  wr16(A6, kFullScroll);
  D0 = 0;
  for (u32 i = 0; i < 4; i++) wr32(PlaneScroll + 4 * i, D0);
  wr8(Sound_Queue, 0xA8);
  JSR(VInt_Prepare, RA_SELF);
  D0 = 3;
  JSR(Event_GetAndRunDialogue2, RA_SELF);
  D0 = 0xE8;
  JSR(EventFlags_Set, RA_SELF);
  wr8(Field_MusicID, 0xFE);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | 0x88);
  story::request_battle(kLastBattle);
  story::answer_reload_map();
  return RTS();
}
