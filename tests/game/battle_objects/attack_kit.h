// A small stage for enemy attack objects played frame by frame: the turn
// flow's side, the fighters and the objects once a frame (none of these
// attacks waits inside a run), with each frame's DMA requests and sound
// request captured before the next frame begins.
#pragma once

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace akit {

struct FrameLog {
  int frame;
  std::vector<bkit::Transfer> dma;
  u8 sound;  // Sound_Queue after the frame (0 = none)
};

// The repeating sound object's steps in the cartridge, for attacks that
// create it.
inline void sound_objects(kit::FakeCart& cart, okit::Types& types) {
  cart.w(SoundExtended_StepTbl, (u16)(0x03987C - SoundExtended_StepTbl))
      .w(SoundExtended_StepTbl + 2, (u16)(0x03988E - SoundExtended_StepTbl));
  types.game(ObjType_SoundExtended, 0x03985C);
}

// A step table of word offsets at `table` naming `steps`.
inline void step_table(kit::FakeCart& cart, u32 table, std::initializer_list<u32> steps) {
  u32 a = table;
  for (u32 s : steps) cart.w(a, (u16)(s - table)), a += 2;
}

// Runs frames until `done()` or `limit`; calls `each(frame)` after every
// frame's objects.
template <typename Done, typename Each>
std::vector<FrameLog> play(int limit, Done done, Each each) {
  std::vector<FrameLog> log;
  for (int f = 1; f <= limit; f++) {
    okit::TurnFlow::step();
    wr8(Sound_Queue, 0);
    wr16(DMA_Queue_Count, 0);
    kit::call_routine(F_0009B6);  // Battle_UpdateFighters
    kit::call_routine(F_036676);  // Battle_RunObjects
    log.push_back({f, bkit::queued(), rd8(Sound_Queue)});
    each(f);
    if (done()) break;
  }
  return log;
}

// The frames on which a DMA request was made, with the art tile each sent
// (the source's offset from `art` in tiles).
inline std::vector<std::pair<int, u32>> tile_sends(const std::vector<FrameLog>& log, u32 art) {
  std::vector<std::pair<int, u32>> out;
  for (const FrameLog& l : log)
    for (const bkit::Transfer& t : l.dma) out.push_back({l.frame, (t.source - art) / 32});
  return out;
}

// The frames on which sound `id` was requested (any log of frames that
// notes each frame's number and sound request).
template <typename Log>
std::vector<int> sound_frames(const std::vector<Log>& log, u8 id) {
  std::vector<int> out;
  for (const Log& l : log)
    if (l.sound == id) out.push_back(l.frame);
  return out;
}

}  // namespace akit
