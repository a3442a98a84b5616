// The steps the 300 range's phase starters, skill-effect objects and
// target strikes share, beside the 64 range's small steps (progress bits,
// frame counter, showing, position, the damage handshake) and the 300
// range's own: a script started from its first frame, the tile address
// moved on, and the skill handshake they end with.
#pragma once

#include "game/battle_objects/bank300/bank300.h"
#include "game/battle_objects/bank64/bank64_attack_steps.h"

namespace bank300 {

using namespace bank64;

// Battle_AnimateSprite's script started from its first frame.
inline void start_script(u32 s) {
  set_script(s);
  wr16(A4 + BattleObj_AnimFrame, 0);
}
inline void add_vram(u16 by) {
  wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + by));
}
// The effect messages started for an applied skill: input routine 39 and
// the handshake raised, the object hidden while it waits for them.
inline void start_effect_messages() {
  wr16(Battle_InputRoutine, InputRoutine_EffectMessage);
  wr8(Battle_Handshake, 0xFF);
  show(false);
}
inline bool skill_had_no_effect() { return rd8(Battle_SkillNoEffect) == SkillNoEffect_Set; }

}  // namespace bank300


