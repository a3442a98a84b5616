// The Neo Whistle's, the Seeker's and the Sweeper's attacks: three states
// of which the first and the last are one piece of code. State 0 plays
// the owner's own tiles through and makes a repeated sound at its end;
// state 4 is each attack's own picture with the strike at its start;
// state 8 hands the damage step to the turn flow, plays the tiles back,
// lets the owner's sprite go (its attack code held it) and ends.
#include "game/battle_objects/bank64/bank64_owner_art.h"

namespace {

using namespace body_attack;
using namespace bank64;

// The owner's art bytes 0x0200 on in its tiles.
constexpr u16 kWhistleArtTo = 0x0200;

enum class Attack { Neowhistle, Seeker, Sweeper };

// The states of the three attacks, after each one's set-up.
u32 whistle_states(ORBT_CALLER, Attack attack) {
  setw(D0, state());
  switch (D0 & 0xFFFF) {
    case 0:
      if (first_time(7)) {
        set_script(WhistleAtk_ArtListStart);
        JSR(F_01263A, RA_SELF);
        wr8(Sound_Queue, 0xD6);
      }
      OWNER_ART_VALUE();
      if (!anim_ended()) return owner_picture(SELF, kWhistleArtTo, kOwnerArtWords);
      set_step(4);
      REPEAT_SOUND_CHILD(4, 0xB6, 4);
      return RTS();
    case 4:
      switch (attack) {
        case Attack::Neowhistle:
          if (first_time(6)) {
            JSR(F_01263A, RA_SELF);
            set_script(NeowhistleAtk_List);
            JSR(F_03587A, RA_SELF);  // the hit's sound or effect, once
            strike_link(5, 16);
            show(true);
          }
          PLAY_LIST_TO_STATE8((void)0);
        case Attack::Sweeper:
          if (first_time(6)) {
            JSR(F_01263A, RA_SELF);
            set_script(SweeperAtk_List);
            strike_link(5, 18);
            show(true);
            wr8(Sound_Queue, 0xCE);
          }
          PLAY_LIST_TO_STATE8((void)0);
        case Attack::Seeker:
          if (first_time(6)) {
            set_mapping(SeekerAtk_Mapping);
            JSR(F_01263A, RA_SELF);
            set_script(SeekerAtk_Colours);
            strike_link(5, 18);
            show(true);
            wr8(Sound_Queue, 0xC5);
          }
          if (!anim_ended()) {
            COLOUR8_STEP({
              setw(D0, 0x0CEE);  // the colour it is left at
              D2 = 8;
              JSR(F_0258F0, RA_SELF);
              set_mapping(SeekerAtk_MappingAfter);
              set_timer(0);
            });
          }
          STATE8_AFTER_TWO_FRAMES();
          return RTS();
      }
      return RTS();
    case 8:
      DAMAGE_STEP_THEN_ART_VALUE(WhistleAtk_ArtListEnd);
      if (anim_ended()) {
        hold_owner_sprite(false);
        end_object();
        D0 = 0;  // the frame it ends on sends the art's first tiles
      }
      return owner_picture(SELF, kWhistleArtTo, kOwnerArtWords);
    default:
      BAD_STEP();
  }
}

}  // namespace

// Placed on the owner, state 0, hidden.
#define WHISTLE_SETUP()                                      \
  do {                                                       \
    JSR(F_012618, RA_SELF);                                  \
    set_step(0);                                             \
    show(false);                                             \
  } while (0)

// The Neo Whistle's attack: its list, struck with the hit's effect.
ORBT_ROUTINE(015B04, BattleObj_NeowhistleAtk) {
  if (first_run()) {
    WHISTLE_SETUP();
    wr8(Battle_HitShown, 0);
  }
  return whistle_states(SELF, Attack::Neowhistle);
}

// The Seeker's attack: a picture whose colour 8 cycles, then another
// picture, colour 8 left at 0x0CEE.
ORBT_ROUTINE(015CAC, BattleObj_SeekerAtk) {
  if (first_run()) WHISTLE_SETUP();
  return whistle_states(SELF, Attack::Seeker);
}

// The Sweeper's attack: its list, with sound 0xCE.
ORBT_ROUTINE(015D74, BattleObj_SweeperAtk) {
  if (first_run()) WHISTLE_SETUP();
  return whistle_states(SELF, Attack::Sweeper);
}
