// The neighbour arrival of the 300 range: one enemy action that brings a
// new enemy into the free fighter slot beside the acting one, made of
// objects that pace one another through two bits of Battle_AttackPhase.
//   - The body object waits for the owner's sprite to show its first
//     frame, holds it, swaps the owner's body in plane A for its attack
//     map under an overlay picture (sound 0xD6), counts seven frames, then
//     makes a repeated-sound child and flashes the owner's palette line
//     through six loops of its palette script. It then lets the sprite in
//     (phase bit 1) and, once the new enemy is in place (phase bit 2),
//     counts eight frames, puts the owner's body back at rest and copies
//     plane A's rows 4-14 into the window save, so that a window closed
//     later puts back the new picture; the battle goes on.
//   - The entering sprite (two twins that differ only in the progress bit
//     marking their sound requested) waits for phase bit 1, enters from
//     the screen's edge on the new enemy's side (the right one when
//     Battle_EnemyFreeSides has bit 1) in two steps, and at its fifth
//     frame reports the new enemy in place and sets it up in the fighter
//     slot beside the owner.
#include "game/battle_objects/bank300/bank300.h"
#include "game/battle_objects/bank64/bank64_attack_steps.h"
#include "game/battle_objects/neighbour_enemy.h"

namespace {

using namespace bank300;
using namespace bank64;

// Battle_AttackPhase's bits in this action: the sprite may enter; the new
// enemy is in place.
constexpr u32 kSpriteMayEnter = 1, kEnemyInPlace = 2;

// The entering sprite's two places (X, Y) on either side: the screen's
// edge, then a step in.
struct Place {
  u16 x, y;
};
constexpr Place kLeftEdge{0x0080, 0x00F8}, kLeftIn{0x00A8, 0x00F0};
constexpr Place kRightEdge{0x01C0, 0x00F8}, kRightIn{0x0198, 0x00F0};

inline void place(Place p) {
  set_x(p.x);
  set_y(p.y);
}

// The entering sprite; progress bit `sound_bit` marks its sound requested.
// Its tiles and palette byte are those of the fighter slot after the
// owner's, whichever side the new enemy takes.
u32 entering_sprite(ORBT_CALLER, u32 sound_bit) {
  if (first_run()) {
    JSR(F_015E1C, RA_SELF);
    wr16(A4 + BattleObj_Vram, rd16(owner() + Fighter_Size + Fighter_KindVram));
    wr8(A4 + BattleObj_TileHigh, rd8(owner() + Fighter_Size + Fighter_PaletteByte));
    wr8(A4 + BattleObj_Progress, 0);
    show(false);
    set_mapping(Bank300_FallingBodyMapping);
  }
  if (!phase_bit(kSpriteMayEnter)) return RTS();
  if (first_time(sound_bit)) wr8(Sound_Queue, 0xB7);
  show(true);
  const u8 count = count_frame();
  const bool right = (rd8(Battle_EnemyFreeSides) & 2) != 0;
  if (count == 1) place(right ? kRightEdge : kLeftEdge);
  if (count == 3) place(right ? kRightIn : kLeftIn);
  if (count != 5) return RTS();
  set_phase_bit(kEnemyInPlace);
  wr16(A4 + BattleObj_Type, 0);
  // Left in the freed slot: the rest line, and the X of the fighter that
  // owns the next object slot.
  set_y(0x00D8);
  set_x(rd16(rd32(A4 + BattleObj_Size + BattleObj_Owner) + Fighter_X));
  return make_neighbour_enemy(SELF);
}

}  // namespace

// The body object. State 0: the owner's sprite caught at its first frame
// and the body swapped, then seven frames. State 4: the repeated sound and
// the palette flash (six loops); then the sprite may enter. State 8: once
// the new enemy is in place, eight frames, and the body back at rest.
ORBT_ROUTINE(0192F8, sub_192F8) {
  if (first_run()) {
    BANK300_SETUP();
    show(false);
    set_step(0);
    wr8(Battle_AttackPhase, 0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(0)) {
        if (!catch_owner_sprite(0)) return RTS();
        wr8(Sound_Queue, 0xD6);
        set_mapping(BodySwap_OverlayMapping);
        show(true);
        body_swap_args(BodySwap_AttackMap);
        return F_0254F4();
      }
      if (count_frame() == 7) set_step(4);
      return RTS();
    case 4:
      if (first_time(1)) {
        REPEAT_SOUND_CHILD(6, 0xDB, 12);
        JSR(F_015E1C, RA_SELF);
        wr32(A4 + BattleObj_AuxTable, Arrival_PaletteOffsets);
        set_script(Arrival_PaletteScript);
        wr8(A4 + BattleObj_Loops, 6);
      }
      JSR(F_025904, RA_SELF);  // the flash's colours into the owner's line
      if (!anim_ended()) return RTS();
      set_phase_bit(kSpriteMayEnter);
      set_step(8);
      return F_015E1C();
    case 8:
      if (!phase_bit(kEnemyInPlace)) return RTS();
      if (count_frame() != 8) return RTS();
      end_object();
      hold_owner_sprite(false);
      body_swap_args(BodySwap_RestMap);
      JSR(F_0254F4, RA_SELF);
      BANK300_SAVE_BODY_ROWS();
      return RTS();
    default:
      BAD_STEP();
  }
}

// The entering sprite, and its twin.
ORBT_ROUTINE(01879A, sub_1879A) { return entering_sprite(SELF, 3); }
ORBT_ROUTINE(019472, sub_19472) { return entering_sprite(SELF, 4); }
