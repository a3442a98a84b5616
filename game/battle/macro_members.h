// The member a battle macro's entry names. Macro_Table comes from the
// saved game, so the search for an entry's character is bounded to the
// party's fighter slots 1-5; an entry whose character stands in none of
// them is passed over by whatever reads it. Only an occupied slot (class
// word not 0) counts, so a character id of 0xFF cannot meet the zeroed
// id byte of an empty slot.
#pragma once

#include "game/battle/battle.h"

inline constexpr u32 Macro_PartySlots = 5;

// The occupied fighter slot (1-5) whose Fighter_CharId is character
// `char_id` + 1, searched from slot 1 upward; 0 when no party slot holds
// the character.
inline u32 macro_member_slot(u32 char_id) {
  for (u32 s = 1; s <= Macro_PartySlots; s++)
    if (rd16(fighter_slot(s) + Fighter_Class) != 0 &&
        rd8(fighter_slot(s) + Fighter_CharId) == ((char_id + 1) & 0xFF))
      return s;
  return 0;
}
