// The 300 range's enemy tile swap and the effect sprite cued with it.
//   - The tile swap never shows a sprite of its own: once the enemy's
//     sprite shows its first frame it holds it and changes the enemy's
//     own picture, copying a six-tile block of the enemy's art into its
//     tiles 13-18 every frame by a tile list; then it cycles the enemy's
//     palette line six times beside a repeated-sound child and raises bit
//     1 of Battle_AttackPhase; once bit 2 is up it copies two closing
//     blocks four frames apart, lets the sprite go, hands the battle on
//     and saves plane A's rows 4-14 for the windows, so that they put the
//     changed body back.
//   - The cued effect waits for Battle_AttackCue to read 1 and 14 frames
//     more, then plays a blinking list, a second one (blinking, looping)
//     until the phase byte reads 2, a third eight times, and a closing
//     value list.
#include "game/battle_objects/bank300/bank300.h"

namespace {

using namespace bank300;

// The enemy's tiles the blocks go to (tiles 13-18), a block's length in
// words (six tiles), and the art tiles of the two closing blocks.
constexpr u16 kSwapTiles = 0x01A0, kBlockWords = 0x0060;
constexpr u32 kFirstClosingTile = 18, kSecondClosingTile = 12;
// Frames between the two closing blocks.
constexpr u8 kClosingGap = 4;
// Passes of the palette cycle; its repeated-sound child: 6 requests of
// sound 0xDB, 8 frames apart.
constexpr u8 kColourPasses = 6;
constexpr u8 kSwapSound = 0xD6, kCuedSound = 0xCD;
// Palette line 2, where both start.
constexpr u8 kPaletteLine2 = 0x40;
// The phase bits of the tile swap: raised after the palette cycle, waited
// for before the closing blocks.
constexpr u32 kColoursDone = 1, kClosing = 2;
// The phase value the cued effect waits for (the swap's bit 1 alone).
constexpr u8 kPhaseColoursDone = 1 << kColoursDone;

// Progress bits (+ 4) of the tile swap: started, palette cycle set up,
// first closing block queued, second one due.
constexpr u32 kSwapStarted = 0, kColoursSetUp = 1, kClosingStarted = 2, kSecondBlock = 5;
// Of the cued effect: the cue seen, the delay over, the second, third and
// closing lists set up.
constexpr u32 kCueSeen = 7, kDelayOver = 0, kList2SetUp = 5, kList3SetUp = 1, kCloseSetUp = 2;
// The cued effect's delay after the cue, and its third list's passes.
constexpr u8 kCueDelay = 14, kList3Passes = 8;

// The blink of the cued effect's first two lists: hidden while the list's
// frame timer is above 2 (shown for the first two frames of each picture).
void blink() {
  if ((s8)rd8(A4 + BattleObj_FrameTimer) > 2)
    show(false);
  else
    show(true);
}

// The arguments of QueueDMACommands for the six-tile block of the owner's
// art from art tile D0 (the whole register) into the owner's tiles 13-18:
// D0 = the source / 2, D1.w = the tiles' VRAM address, D2.w = the words.
// A1 = the owner.
void swap_block_args() {
  A1 = rd32(A4 + BattleObj_Owner);
  setw(D0, (u16)(D0 << 5));
  D0 = (D0 + rd32(A1 + Fighter_KindArt)) >> 1;
  setw(D1, (u16)(rd16(A1 + Fighter_Vram) + kSwapTiles));
  setw(D2, kBlockWords);
}

}  // namespace

// The tile swap. State 0: the tile list, a block a frame. State 4: the
// palette cycle with its sound child, six passes. State 8: the closing
// blocks and the end.
ORBT_ROUTINE(0185EC, sub_185EC) {
  if (first_run()) {
    BANK300_SETUP();
    show(false);
    set_step(0);
    wr8(Battle_AttackPhase, 0);
    wr8(A4 + BattleObj_TileHigh, kPaletteLine2);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(kSwapStarted)) {
        if (!catch_owner_sprite(kSwapStarted)) return RTS();
        wr32(A4 + BattleObj_Script, ThreePart_ArtFrames);
        wr8(Sound_Queue, kSwapSound);
      }
      JSR(F_025978, RA_SELF);  // D0 = the art tile now due
      if (!anim_ended()) {
        swap_block_args();
        return QueueDMACommands();  // the block due this frame
      }
      set_step(4);
      [[fallthrough]];
    case 4:
      if (first_time(kColoursSetUp)) {
        JSR(F_015E1C, RA_SELF);  // list stepper cleared
        wr8(A4 + BattleObj_TileHigh, rd8(rd32(A4 + BattleObj_Owner) + Fighter_PaletteByte));
        wr32(A4 + BattleObj_AuxTable, EnemyTileSwap_ColourOffsets);
        wr32(A4 + BattleObj_Script, EnemyTileSwap_Colours);
        wr8(A4 + BattleObj_Loops, kColourPasses);
        REPEAT_SOUND_CHILD(6, 0xDB, 8);
      }
      JSR(F_025904, RA_SELF);  // one step of the colours
      if (!anim_ended()) return RTS();
      bset_byte(Battle_AttackPhase, kColoursDone);
      set_step(8);
      return F_015E1C();  // the closing count from 0
    case 8:
      if (!(rd8(Battle_AttackPhase) >> kClosing & 1)) return RTS();
      if (first_time(kClosingStarted)) {
        D0 = kFirstClosingTile;
      } else {
        if (count_frame() != kClosingGap) return RTS();
        D0 = kSecondClosingTile;
      }
      swap_block_args();
      JSR(QueueDMACommands, RA_SELF);
      if (first_time(kSecondBlock)) return RTS();
      end_object();
      hold_owner_sprite(false);
      // Plane A's rows 4-14 into the windows' save: closing windows put
      // the changed body back.
      A0 = plane_cell(PlaneABuf, 0, 4);
      A1 = Battle_WindowSave + 4 * Battle_WindowSaveRow;
      D1 = 40;
      D2 = 11;
      return F_27DD04();
    default:
      return m68k_call(EnemyTileSwap_StateTbl + (u16)D0);
  }
}

// The cued effect. State 0: the cue, the delay, the first list blinking.
// State 4: the second list blinking until the phase reads 2. State 8: the
// third list eight times, shown. State 12: the closing value list, then
// the end.
ORBT_ROUTINE(018B50, sub_18B50) {
  if (first_run()) {
    BANK300_SETUP();
    show(false);
    set_step(0);
    wr8(A4 + BattleObj_TileHigh, kPaletteLine2);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(kCueSeen)) {
        if (rd8(Battle_AttackCue) != 1) return RTS();
        bset_byte(A4 + BattleObj_Progress, kCueSeen);
      }
      if (!progress_bit(kDelayOver)) {
        if (count_frame() != kCueDelay) return RTS();
        wr8(Sound_Queue, kCuedSound);
        bset_byte(A4 + BattleObj_Progress, kDelayOver);
        wr32(A4 + BattleObj_Script, CuedEffect_List1);
        return F_015E1C();  // the list from its first picture
      }
      JSR(F_0256AE, RA_SELF);
      if (!anim_ended()) {
        blink();
        return RTS();
      }
      set_step(4);
      [[fallthrough]];
    case 4:
      if (first_time(kList2SetUp)) {
        wr32(A4 + BattleObj_Script, CuedEffect_List2);
        wr8(A4 + BattleObj_Loops, 0);
        JSR(F_015E1C, RA_SELF);
      }
      if (rd8(Battle_AttackPhase) != kPhaseColoursDone) {
        JSR(F_0256AE, RA_SELF);
        blink();
        return RTS();
      }
      set_step(8);
      [[fallthrough]];
    case 8:
      if (first_time(kList3SetUp)) {
        show(true);
        wr8(A4 + BattleObj_Loops, kList3Passes);
        wr32(A4 + BattleObj_Script, CuedEffect_List3);
        JSR(F_015E1C, RA_SELF);
      }
      JSR(F_0256AE, RA_SELF);
      if (!anim_ended()) return RTS();
      set_step(12);
      [[fallthrough]];
    case 12:
      if (first_time(kCloseSetUp)) {
        JSR(F_015E1C, RA_SELF);
        wr32(A4 + BattleObj_Script, CuedEffect_CloseList);
        wr32(A4 + BattleObj_AuxTable, CuedEffect_CloseMappings);
      }
      show(true);
      JSR(F_025270, RA_SELF);  // the closing list's picture, or hidden
      if (anim_ended()) wr16(A4 + BattleObj_Type, 0);
      return RTS();
    default:
      return m68k_call(CuedEffect_StateTbl + (u16)D0);
  }
}
