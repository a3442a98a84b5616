// A stage for the party's technique and skill uses: member 1 acting, the
// step tables of both uses in the fake cartridge pointing at the game's
// step routines, a recorder of the neighbours' calls with the frame and
// step they came in, a double of the effect computations that writes
// chosen effect words, and a fake animation object that writes the
// member's step word (and countdown) when the use reaches a given step.
#pragma once

#include <utility>
#include <vector>

#include "game/battle_objects/memory_map.h"
#include "tests/game/battle/party_kit.h"

namespace ukit {

inline constexpr u32 kMember = Battle_Fighters;  // fighter slot 1
inline constexpr u32 kTechPoseMap = 0x216000;

// Addresses of the neighbours the uses call.
inline constexpr u32 kNameWindow = 0x004A94, kRedrawName = 0x004BA4, kLoadPLC1 = 0x00B78E,
                     kHitResults = 0x00B6A2, kTechEffect = 0x005EB6, kSkillEffect = 0x005EEA,
                     kResults = 0x002D0E, kHome = 0x0099B6, kFigure = 0x00822C,
                     kDraw = 0x008612, kFigureArt = 0x008244, kPose = 0x00A584,
                     kZiva = 0x008CB6, kClearBand = 0x008678, kCopyRows = 0x27DD04;

// One call a double saw: its routine, the frame of the use (from 1) and
// the member's step word then.
struct Call {
  u32 routine;
  int frame;
  u16 step;
  bool operator==(const Call& o) const {
    return routine == o.routine && frame == o.frame && step == o.step;
  }
};
inline std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << std::hex << "{0x" << c.routine << std::dec << " frame " << c.frame << " step "
            << c.step << "}";
}

struct Seen {
  static inline std::vector<Call> calls;
  static inline int frame = 0;
  // Effect words (slots 1-9) and range code the effect doubles write, and
  // Battle_Target at each of their calls.
  static inline u16 effect_words[9] = {};
  static inline u8 range = 1;
  static inline std::vector<u16> effect_targets;
  // Frames F_002D0E runs before it ends the results.
  static inline int result_frames = 0;

  static void note(u32 routine) { calls.push_back({routine, frame, rd16(kMember + Fighter_Step)}); }
  static std::vector<u32> routines() {
    std::vector<u32> out;
    for (const Call& c : calls) out.push_back(c.routine);
    return out;
  }
  static int first_frame(u32 routine) {
    for (const Call& c : calls)
      if (c.routine == routine) return c.frame;
    return -1;
  }
  static int count(u32 routine) {
    int n = 0;
    for (const Call& c : calls) n += c.routine == routine;
    return n;
  }
};

template <u32 Addr>
u32 noted() {
  Seen::note(Addr);
  return RTS();
}

// A double of the art loader at Addr: noted, and its cue and VRAM address
// (D0.w, D1.w) kept in call order.
template <u32 Addr>
struct ArtCues {
  static inline std::vector<std::pair<u16, u16>> seen;
  static u32 load() {
    Seen::note(Addr);
    seen.push_back({(u16)D0, (u16)D1});
    return RTS();
  }
};

// The name window opens at its first call: the step moves on and, outside
// a victory, the input routine is cleared.
inline u32 name_window() {
  Seen::note(kNameWindow);
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  if (rd8(Battle_EndState68) == 0) wr16(Battle_InputRoutine, 0);
  return RTS();
}

template <u32 Addr>
u32 effect() {
  Seen::note(Addr);
  Seen::effect_targets.push_back(rd16(Battle_Target));
  for (u32 k = 0; k < 9; k++) wr16(Battle_EffectTargets + 2 * k, Seen::effect_words[k]);
  wr8(Battle_RangeCode, Seen::range);
  return RTS();
}

inline u32 results() {
  Seen::note(kResults);
  if (--Seen::result_frames <= 0) wr8(Battle_ResultPhase, 0);
  return RTS();
}

// Doubles of every neighbour named above except the range handlers' draws
// (F_008612, F_008244) and the figure art (F_00822C), which run.
inline void install_doubles() {
  Seen::calls.clear();
  Seen::frame = 0;
  Seen::effect_targets.clear();
  for (u16& w : Seen::effect_words) w = 0;
  Seen::range = 1;
  Seen::result_frames = 0;
  m68k_set_double(kNameWindow, &name_window);
  m68k_set_double(kRedrawName, &noted<kRedrawName>);
  m68k_set_double(kLoadPLC1, &noted<kLoadPLC1>);
  m68k_set_double(kHitResults, &noted<kHitResults>);
  m68k_set_double(kTechEffect, &effect<kTechEffect>);
  m68k_set_double(kSkillEffect, &effect<kSkillEffect>);
  m68k_set_double(kResults, &results);
  m68k_set_double(kHome, &noted<kHome>);
  m68k_set_double(kClearBand, &noted<kClearBand>);
  m68k_set_double(kCopyRows, &noted<kCopyRows>);
}

// The technique use's step table as the chain of its routines' writes.
inline void tech_steps(kit::FakeCart& cart) {
  const u32 steps[21] = {0x00919C, 0x0091AE, 0x0091C6, 0x009272, 0x009846, 0x009848, 0x00987A,
                         0x00987C, 0x009880, 0x0098B8, 0x0098D0, 0x0098E0, 0x0098E4, 0x0098F6,
                         0x0098FE, 0x009846, 0x009B5E, 0x009B6A, 0x009B6E, 0x009954, 0x009962};
  for (u32 i = 0; i < 21; i++) cart.w(CharTech_StepTbl + 2 * i, (u16)(steps[i] - CharTech_StepTbl));
}

// The range handler table: range codes 1-4 to the member staying, the
// party, one member, every enemy.
inline void range_handlers(kit::FakeCart& cart) {
  const u32 handlers[4] = {0x0099A2, 0x0099FE, 0x009A3A, 0x009A50};
  for (u32 k = 0; k < 4; k++)
    cart.w(CharTech_RangeHandlerTbl + 2 * k, (u16)(handlers[k] - CharTech_RangeHandlerTbl));
}

// A skill step table: 0-2 the art, the name window and the launcher; 3-6
// waits; the animation object writes 7 (band, message, end) or 13 (band,
// message, results from 15, end).
inline constexpr u32 kSkillWait = 0x009846;
inline void skill_steps(kit::FakeCart& cart) {
  const u32 steps[17] = {0x009C56, 0x00A5BA, 0x009E62, kSkillWait, kSkillWait, kSkillWait,
                         kSkillWait, 0x00A5BE, 0x00A5DA, 0x00A5F2, kSkillWait, kSkillWait,
                         kSkillWait, 0x00A5BE, 0x00A5FA, 0x00A68E, 0x00A5F2};
  for (u32 i = 0; i < 17; i++) cart.w(CharSkill_StepTbl + 2 * i, (u16)(steps[i] - CharSkill_StepTbl));
}

// One write of the fake animation object: when the member's step word has
// been `at` for `after` frames, it writes `step` (and the countdown when
// `countdown` is not negative).
struct AnimWrite {
  u16 at;
  int after;
  u16 step;
  int countdown = -1;
};

// The member's routine word, for the end of a use.
inline u16 member_routine() { return rd16(kMember + Fighter_Routine); }

// Plays the use: routine `routine` of member 1 once a frame, the fake
// animation object after each frame; ends when the member's routine word
// loses its entry flag (the use has ended) or after `limit` frames. Each
// frame `between` may change the world (clear the handshake, the damage
// flags). Returns the frames played.
template <typename Between>
int play(m68k_func* routine, std::vector<AnimWrite> anim, Between between, int limit = 400) {
  size_t next = 0;
  int since = 0;
  u16 last = 0xFFFF;
  for (int f = 1; f <= limit; f++) {
    Seen::frame = f;
    A4 = kMember;
    kit::call_routine(routine);
    if (!(rd8(kMember + Fighter_Routine) & Fighter_EntryFlag)) return f;
    const u16 step = rd16(kMember + Fighter_Step);
    since = step == last ? since + 1 : 1;
    last = step;
    if (next < anim.size() && step == anim[next].at && since >= anim[next].after) {
      wr16(kMember + Fighter_Step, anim[next].step);
      if (anim[next].countdown >= 0) wr16(kMember + Fighter_Timer, (u16)anim[next].countdown);
      next++;
    }
    between(f);
  }
  return limit;
}

}  // namespace ukit
