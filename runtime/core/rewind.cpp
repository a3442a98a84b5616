// Snapshots of the whole machine and of the game's live stack, and the
// rewind fade.
#include "runtime/core/rewind.h"

#include <cstdlib>
#include <cstring>

#include "runtime/core/bus.h"
#include "runtime/core/coro.h"
#include "runtime/core/game.h"
#include "runtime/core/m68k.h"
#include "runtime/core/sound.h"
#include "runtime/core/vdp.h"

namespace {

constexpr int kMaxKept = 12;
constexpr u64 kInterval = 600;
constexpr u64 kMinAge = 180;
constexpr int kHoldFrames = 4;
constexpr int kNoteFrames = 150;

struct Entry {
  u64 frame;
  u8* stack_addr;
  size_t stack_len;
  size_t fixed_len;
  u8* block;
};

struct Rewind {
  int setting = 1;
  Entry kept[kMaxKept];
  int count;
  int state;  // 0 idle, 1 fading to white, 2 holding white, 3 fading back
  float white;
  int hold;
  int chosen = -1;
  u64 next_due = kInterval;
  int note_frames;
  int note_seconds;
};
Rewind rw;

const RewindParticipant* participants;
int participant_count;

size_t fixed_size() {
  size_t size = sizeof m68k + sizeof m68k_last_ret + sizeof m68k_ram + sizeof vdp +
                bus_state_save(nullptr) + sound_state_save(nullptr);
  for (int i = 0; i < participant_count; i++)
    if (participants[i].save) size += participants[i].save(nullptr);
  return size;
}

void keep_snapshot() {
  u8* sp = static_cast<u8*>(game_saved_sp());
  size_t len = (size_t)(game_stack_top() - sp);
  size_t fixed = fixed_size();
  u8* block = static_cast<u8*>(std::malloc(len + fixed));
  if (!block) return;
  if (rw.count == kMaxKept) {
    std::free(rw.kept[0].block);
    std::memmove(&rw.kept[0], &rw.kept[1], sizeof(Entry) * (kMaxKept - 1));
    rw.count--;
  }
  u8* p = block;
  // The live frames' raw bytes, the address sanitizer's redzones between
  // their variables included (coro.h).
  coro_copy_stack(p, sp, len), p += len;
  std::memcpy(p, &m68k, sizeof m68k), p += sizeof m68k;
  std::memcpy(p, &m68k_last_ret, sizeof m68k_last_ret), p += sizeof m68k_last_ret;
  std::memcpy(p, m68k_ram, sizeof m68k_ram), p += sizeof m68k_ram;
  std::memcpy(p, &vdp, sizeof vdp), p += sizeof vdp;
  p += bus_state_save(p);
  p += sound_state_save(p);
  for (int i = 0; i < participant_count; i++)
    if (participants[i].save) p += participants[i].save(p);
  rw.kept[rw.count++] = Entry{game_frame, sp, len, fixed, block};
}

void restore(int index) {
  Entry& e = rw.kept[index];
  const u8* p = e.block;
  // The game's present frames, from its saved stack pointer up, give way
  // to the copy's (for the address sanitizer, coro.h).
  u8* live = static_cast<u8*>(game_saved_sp());
  coro_forget_frames(live < e.stack_addr ? live : e.stack_addr, game_stack_top());
  std::memcpy(e.stack_addr, p, e.stack_len), p += e.stack_len;
  game_set_saved_sp(e.stack_addr);
  std::memcpy(&m68k, p, sizeof m68k), p += sizeof m68k;
  std::memcpy(&m68k_last_ret, p, sizeof m68k_last_ret), p += sizeof m68k_last_ret;
  std::memcpy(m68k_ram, p, sizeof m68k_ram), p += sizeof m68k_ram;
  std::memcpy(&vdp, p, sizeof vdp), p += sizeof vdp;
  p += bus_state_load(p);
  p += sound_state_load(p);
  for (int i = 0; i < participant_count; i++)
    if (participants[i].load) p += participants[i].load(p);

  // What the snapshot does not hold is silenced and reset.
  for (int i = 0; i < participant_count; i++)
    if (participants[i].after_restore) participants[i].after_restore();

  rw.note_frames = kNoteFrames;
  rw.note_seconds = (int)((game_frame - e.frame + 30) / 60);
  game_frame = e.frame;
  for (int i = index + 1; i < rw.count; i++) std::free(rw.kept[i].block);
  rw.count = index + 1;
  rw.next_due = e.frame + kInterval;
}

}  // namespace

void rewind_set_participants(const RewindParticipant* list, int count) {
  participants = list;
  participant_count = list ? count : 0;
}

int rewind_enabled() { return rw.setting && game_on_own_stack() ? 1 : 0; }
void rewind_set_enabled(int on) { rw.setting = on ? 1 : 0; }
float rewind_white() { return rw.white; }
float rewind_volume() { return 1.0f - rw.white; }
int rewind_note_seconds() { return rw.note_frames > 0 ? rw.note_seconds : 0; }

int rewind_request() {
  if (!rewind_enabled()) return 0;
  if (rw.state == 1 || rw.state == 2) return 1;
  for (int i = rw.count - 1; i >= 0; i--) {
    if (game_frame >= rw.kept[i].frame + kMinAge) {
      rw.chosen = i;
      rw.state = 1;
      return 1;
    }
  }
  return 0;
}

void rewind_host_step() {
  if (rw.note_frames > 0) rw.note_frames--;
  switch (rw.state) {
    case 3:
      rw.white -= 1.0f / 39.0f;
      if (rw.white > 0.0f) return;
      rw.white = 0.0f;
      rw.state = 0;
      break;
    case 2:
      if (--rw.hold == 0) rw.state = 3;
      return;
    case 1:
      rw.white += 1.0f / 21.0f;
      if (rw.white < 1.0f) return;
      rw.white = 1.0f;
      if (rw.chosen >= 0 && rw.chosen < rw.count) restore(rw.chosen);
      rw.chosen = -1;
      rw.state = 2;
      rw.hold = kHoldFrames;
      return;
    default:
      break;
  }
  if (rw.setting && game_on_own_stack() && game_frame >= rw.next_due) {
    keep_snapshot();
    rw.next_due = game_frame + kInterval;
  }
}

void rewind_reset() {
  for (int i = 0; i < rw.count; i++) std::free(rw.kept[i].block);
  int setting = rw.setting;
  rw = Rewind{};
  rw.setting = setting;
}

void rewind_keep_now() {
  if (game_on_own_stack()) keep_snapshot();
}

void rewind_restore_newest() {
  if (rw.count > 0) restore(rw.count - 1);
}

int rewind_kept_count() { return rw.count; }
u64 rewind_kept_frame(int index) { return rw.kept[index].frame; }
u64 rewind_next_due() { return rw.next_due; }
int rewind_fade_state() { return rw.state; }
