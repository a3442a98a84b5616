// The tile-swap strikes of the 300 range: single-target attacks that first
// animate part of the enemy's own picture by copying four tiles of its art
// into its tiles 11-14 each frame, by a tile list, then play a strike at
// the enemy, hand the target's damage step over, put the resting tiles
// (art tiles 16-19) back and let the enemy's sprite go six steps later.
// The two share their set-up and their first and last states; they differ
// in the strike:
//   - the tile swap makes a repeated-sound child, shows the hit effect and
//     sends the target into its reaction as the strike begins;
//   - the tile-streaming strike does both when the strike shows its
//     fourth picture.
#include "game/battle_objects/bank300/bank300.h"
#include "game/battle_objects/bank64/bank64_owner_art.h"

namespace {

using namespace bank300;
using namespace bank64;

// Four tiles of the owner's art from art tile D0.w (upper word clear) into
// its tiles 11-14, queued for the next vertical interrupt; the step's last
// act. A1 = the owner.
u32 owner_tiles_to_vram(ORBT_CALLER) {
  return owner_picture(SELF, TileSwap_VramOffset, TileSwap_Words);
}

// State 0: once the owner's sprite shows its first frame it is held and
// sound 0xD6 requested; then each step the tile list's current art tile
// is copied, until the list runs out (state 4 next step, nothing copied).
u32 tile_animation(ORBT_CALLER) {
  if (!progress_bit(7)) {
    wr32(A4 + BattleObj_Script, TileSwap_TileList);
    if (!catch_owner_sprite(7)) return RTS();
    wr8(Sound_Queue, 0xD6);
  }
  JSR(F_025978, RA_SELF);  // D0 = the art tile now due
  if (anim_ended()) {
    set_step(4);
    return RTS();
  }
  return owner_tiles_to_vram(SELF);
}

// State 8: the target's damage step handed over once its reaction's
// countdown is 0 (the list stepper reset at every look until then); once
// the engine has cleared Battle_DamageFlags the resting tiles go back, and
// six steps later the sprite is let go and the battle handed on.
u32 hand_over_and_rest(ORBT_CALLER) {
  if (!progress_bit(5)) {
    JSR(F_015E1C, RA_SELF);
    if (!hand_link_damage(5)) return RTS();
  }
  if (progress_bit(0)) {
    if (count_frame() == 6) {
      hold_owner_sprite(false);
      end_object();
    }
    return RTS();
  }
  if (rd8(Battle_DamageFlags) != 0) return RTS();
  wr8(A4 + BattleObj_FrameTimer, 0);
  bset_byte(A4 + BattleObj_Progress, 0);
  D0 = TileSwap_RestingTile;
  return owner_tiles_to_vram(SELF);
}

// State 4 of the tile swap: as it begins, the repeated-sound child (four
// requests of sound 0xB6, four frames apart) from slot 32, the hit effect,
// the target's reaction (routine 5 for 16 frames), shown.
u32 swap_strike(ORBT_CALLER) {
  if (first_time(6)) {
    JSR(F_015E1C, RA_SELF);
    wr32(A4 + BattleObj_Script, TileSwap_StrikeList);
    REPEAT_SOUND_CHILD(4, 0xB6, 4);
    JSR(F_03587A, RA_SELF);  // the once-per-attack hit effect
    strike_link(5, 16);
    show(true);
  }
  PLAY_LIST_TO_STATE8((void)0);
}

// State 4 of the tile-streaming strike: shown with sound 0xC5; when the
// strike shows its fourth picture (index 3), once, the hit effect and the
// target's reaction (routine 5 for 14 frames).
u32 streaming_strike(ORBT_CALLER) {
  if (first_time(6)) {
    JSR(F_015E1C, RA_SELF);
    wr32(A4 + BattleObj_Script, TileStream_StrikeList);
    show(true);
    wr8(Sound_Queue, 0xC5);
  }
  PLAY_LIST_TO_STATE8(if (rd8(A4 + BattleObj_ListFrame) == 3 && first_time(1)) {
    JSR(F_03587A, RA_SELF);  // the once-per-attack hit effect
    strike_link(5, 14);
  });
}

// The shared set-up (placed on the owner, hidden, in palette line 2, the
// hit effect re-armed for this attack) and states: 0 the tile animation, 4
// the strike (the tile swap's or the streaming one's), 8 the hand-over and
// the resting tiles. A state not listed: the tile-streaming strike goes
// through its state table.
u32 tile_swap_step(ORBT_CALLER, bool streaming) {
  if (first_run()) {
    BANK300_SETUP();
    set_step(0);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    show(false);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0: return tile_animation(SELF);
    case 4:
      if (streaming) return streaming_strike(SELF);
      return swap_strike(SELF);
    case 8: return hand_over_and_rest(SELF);
    default:
      if (streaming) return m68k_call(TileStream_StateTbl + (u16)D0);
      BAD_STEP();
  }
}

}  // namespace

// The tile swap.
ORBT_ROUTINE(016730, sub_16730) { return tile_swap_step(SELF, false); }

// The tile-streaming strike.
ORBT_ROUTINE(0168F8, sub_168F8) { return tile_swap_step(SELF, true); }
