// The end of the ending: a last screen over map 0x7B with the closing
// picture, kept until Start; then the completion mark goes into the save
// memory (header byte 0x1A, which the title reads to open its extra
// screen), the screen fades out and the game restarts at the maker's logo.
#include "game/field/field.h"
#include "game/kernel/save_memory.h"
#include "game/kernel/startup.h"
#include "game/story/cutscene_steps.h"
#include "game/story/ending.h"

namespace {

inline constexpr u16 kFinalMap = 0x007B, kNoMap = 0xFFFF;
inline constexpr u16 kEntryX = 0x0036, kEntryY = 0x0028;
inline constexpr u32 kButtonStart = 7;
inline constexpr u16 kClosingTile = 0x0580;
inline constexpr u16 kClosingBase = 0xC580;  // priority, palette line 2, tiles from 0x580
inline constexpr u16 kBlankCell = 0x8002;    // tile 2 with the priority bit

// The object slots emptied after the map load: the party (0-4), 12-18 and
// 21, as {first slot, slots}.
struct Slots {
  u32 first, count;
};
inline constexpr Slots kClearedSlots[] = {{0, 5}, {12, 7}, {21, 1}};

#define FILL_PLANE(offset)                        \
  do {                                            \
    D3 = 0;                                       \
    D4 = 0;                                       \
    JSR(GetPlaneAOffset, RA_SELF);                \
    A1 = A0 + (offset);                           \
    D1 = 24;                                      \
    D2 = 28;                                      \
    setw(D3, kBlankCell);                         \
    JSR(PlaneMapToRAM2, RA_SELF);                 \
  } while (0)

}  // namespace

u32 ending_final_screen(ORBT_CALLER) {
  // Map 0x7B with a fresh object table, facing down, all on the leader's
  // spot.
  MAP_LOAD_BLOCK(kFinalMap, kNoMap, kEntryX, kEntryY, 0, 0);
  for (const Slots& s : kClearedSlots) {
    A0 = 0xFFFF0000u | (Field_ObjectTable + FieldObj_Size * s.first);
    setw(D7, s.count * FieldObj_Size / 4 - 1);
    TRAP(0, RA_SELF);
  }
  JSR(Field_UpdateObjects, RA_SELF);
  FILL_PLANE(0);
  FILL_PLANE(PlaneBBuf - PlaneABuf);

  // The screen white, the map's palette kept as the target.
  A0 = 0xFFFF0000u | Palette_Buf;
  A1 = 0xFFFF0000u | Palette_Target;
  setw(D7, 63);
  TRAP(1, RA_SELF);
  A0 = 0xFFFF0000u | Palette_Buf;
  setw(D7, 63);
  setw(D0, 0x0EEE);
  do {
    wr16(A0, (u16)D0);
    A0 += 2;
  } while (DBF(D7));

  // The closing picture at column 6, row 11 of plane A.
  UNPACK_PICTURE(Ending_ClosingArt, kClosingTile, Ending_ClosingMap, kClosingBase);
  D3 = 6;
  D4 = 11;
  JSR(GetPlaneAOffset, RA_SELF);
  A1 = A0;
  A0 = 0xFFFF0000u | Scratch_RAM;
  D1 = 12;
  D2 = 4;
  JSR(PlaneMapToRAM, RA_SELF);
  A0 = Ending_ClosingColours;
  A1 = 0xFFFF0000u | (Palette_Target + 2 * 0x20);
  D7 = 15;
  TRAP(1, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  ENDING_TONE_BACK(40);

  do {
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  } while (!(rd8(Joypad_Pressed) & (1u << kButtonStart)));

  // The mark goes in before the fade, so quitting during it keeps it.
  sram_map(true);
  wr8(SaveMem_ClearFlag, 1);
  sram_map(false);
  wr8(Palette_StepDelay, 3);
  JSR(F_05B168, RA_SELF);  // to black, display off

  // The start-up's warm path from its RAM clear on (RAM from 0xFFFF00 kept,
  // game mode 0: the maker's logo), on a fresh stack: the frames that led
  // here are dropped rather than kept under the restarted main loop.
  return restart_game();
}
