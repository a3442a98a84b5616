// The steps the 300 range's phase starters, skill-effect objects and
// target strikes share, beside the 64 range's small steps (progress bits,
// frame counter, showing, position, the damage handshake): their set-up
// from the owner, the phase byte's value, the high-priority flag, and the
// skill handshake they end with.
#pragma once

#include "game/battle_objects/bank300.h"
#include "game/battle_objects/bank64_attack_steps.h"

namespace bank300 {

using namespace bank64;

inline u8 phase() { return rd8(Battle_AttackPhase); }
inline void set_phase(u8 v) { wr8(Battle_AttackPhase, v); }
inline void high_priority(bool on) {
  if (on)
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
  else
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
}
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


