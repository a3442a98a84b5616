// What a skill's objects hand over to the member using the skill.
#pragma once

#include "game/battle_objects/memory_map.h"
#include "runtime/core/recomp.h"

// The owning member (A0 = the object's owner) moves on to the skill's
// effect step with `wait` on its timer.
inline void owner_to_effect_step(u16 wait) {
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_Effect);
  wr16(A0 + Fighter_Timer, wait);
}
