// A stage for the later attack objects of the 64 range, on the body-attack
// stage: the attacking enemy, its sprite records and the target; objects
// played frame by frame with what they show and do noted after each frame.
#pragma once

#include <vector>

#include "tests/game/battle_objects/body_attack_kit.h"

namespace b64kit {

using okit::Obj;

// One frame of one object, after the frame's objects ran.
struct Frame {
  int frame;
  u16 type, state, x, y;
  bool hidden;
  u32 mapping;
  u8 sound, phase, damage;
  u16 target_routine, target_timer;
};

class Bank64AttackTest : public bodykit::BodyAttackTest {
 protected:
  // Plays until the object in slot `n` ends (or `limit` frames); `each`
  // runs after every frame's objects.
  template <typename Each>
  std::vector<Frame> play(u32 n, int limit, Each each) {
    std::vector<Frame> log;
    bodykit::seen.frame = 1;
    frames = akit::play(
        limit, [&] { return Obj(n).type() == 0; },
        [&](int f) {
          log.push_back(frame_of(n, f));
          each(f);
          bodykit::seen.frame = f + 1;
        });
    return log;
  }
  std::vector<Frame> play(u32 n, int limit = 600) {
    return play(n, limit, [](int) {});
  }
  // Each frame's DMA requests and sound request, of the last play.
  std::vector<akit::FrameLog> frames;
  static Frame frame_of(u32 n, int f) {
    u32 a = Obj(n).addr(), t = fighter_slot(bodykit::kTarget);
    return {f,
            Obj(n).type(),
            rd16(a + BattleObj_Step),
            rd16(a + BattleObj_X),
            rd16(a + BattleObj_Y),
            (Obj(n).flags() >> BattleObjFlag_Hidden & 1) != 0,
            rd32(a + BattleObj_Mapping),
            rd8(Sound_Queue),
            rd8(Battle_AttackPhase),
            rd8(Battle_DamageFlags),
            rd16(t + Fighter_Routine),
            rd16(t + Fighter_Timer)};
  }
  // The first frame at whose end `pred` held, or 0.
  template <typename Pred>
  static int first(const std::vector<Frame>& log, Pred pred) {
    for (const Frame& l : log)
      if (pred(l)) return l.frame;
    return 0;
  }
  // The frames on which sound `id` was requested.
  static std::vector<int> sounds(const std::vector<Frame>& log, u8 id) { return akit::sound_frames(log, id); }
};

}  // namespace b64kit
