// Rumble: each emulated frame looks at the sound requests the game made and,
// in battle, at the fighters' hit points, and adds vibration pulses to a
// short list; the host asks for the motors' strengths from that list.
#include "runtime/enhance/rumble.h"

#include "game/battle/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/enhance/rumble_pulses.h"
#include "runtime/ui/ui_data.h"

namespace {

constexpr int kMaxPending = 32;
constexpr int kFighters = 9;  // party slots 1-5, enemy slots 6-9
constexpr int kPartySlots = 5;
constexpr u16 kBattleMode = 0x14;
constexpr u16 kHitRoutine = 5;
constexpr u8 kNoResult = 0xFF;
constexpr u8 kCritical = 1;

const char* const NAMES[4] = {"off", "light", "normal", "strong"};
const float GAIN[4] = {0.0f, 0.45f, 0.75f, 1.0f};

struct pending_pulse {
  float low, high;
  u16 delay, attack, hold, release;
  s64 start;
  u8 started;
};

struct fighter_track {
  u32 stats;
  s16 hp;
  u16 routine;
  u8 valid;
};

// One side's hits in a frame.
struct side_hits {
  float strength;
  int count;
  bool critical;
};

int level = 2;
pending_pulse pending[kMaxPending];
int pending_count;
u8 queue_seen[4];
fighter_track trackers[kFighters];

float clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// Appends a pulse with both strengths scaled; false when the list is full.
bool add(const rumble_shape& s, float scale, u16 delay) {
  if (pending_count >= kMaxPending) return false;
  pending[pending_count++] = {clamp01(s.low * scale), clamp01(s.high * scale), delay,
                              s.attack,  s.hold, s.release, 0, 0};
  return true;
}

void sound_pulses(u8 id) {
  const rumble_sound* s = rumble_sound_for(id);
  if (!s || level == 0) return;
  for (const rumble_shape& p : s->pulses) {
    if (p.hold == 0 && p.release == 0) break;
    add(p, 1.0f, p.delay);  // a full list skips this one; later ones are still offered
  }
}

void hit_pulse(const side_hits& side, const rumble_shape& plain) {
  if (side.count < 1 || level == 0) return;
  float s = clamp01(side.strength + 0.08f * (float)(side.count - 1));
  if (s > 0.0f) add(side.critical ? CRITICAL : plain, s, 0);
}

bool boss(u16 enemy_id) { return enemy_id == 0x8C || (enemy_id >= 0x82 && enemy_id <= 0x87); }

void battle_events() {
  if ((ui_ram16(Game_Mode) & 0xFFFC) != kBattleMode) {
    for (fighter_track& t : trackers) t = {};
    return;
  }
  side_hits party{}, enemies{};
  bool party_down = false, boss_down = false;
  for (int i = 0; i < kFighters; i++) {
    fighter_track& t = trackers[i];
    u32 slot = Battle_Fighters + Fighter_Size * (u32)i;
    if (ui_ram16(slot + Fighter_Class) == 0 || ui_ram8(slot + Fighter_Stats + 1) != 0xFF) {
      t.valid = 0;
      continue;
    }
    u32 stats = ui_ram32(slot + Fighter_Stats);
    s16 hp = (s16)ui_ram16(stats + Stats_HP);
    s16 max_hp = (s16)ui_ram16(stats + Stats_MaxHP);
    u16 routine = ui_ram16(slot + Fighter_Routine) & 0x7FFF;
    bool in_party = i < kPartySlots;
    if (t.valid && t.stats == stats) {
      u8 result = ui_ram8(Battle_TargetResults + (u32)i);
      if (routine == kHitRoutine && t.routine != kHitRoutine && result != kNoResult) {
        s16 damage = (s16)ui_ram16(Battle_TargetDamage + 2 * (u32)i);
        float strength;
        if (max_hp >= 1 && damage >= 1) {
          float ratio = (float)damage / (float)max_hp;
          strength = in_party ? clamp01(0.55f + 1.35f * ratio)
                              : (ratio + 0.5f < 1.0f ? ratio + 0.5f : 1.0f);
        } else {
          strength = in_party ? 0.8f : 0.7f;
        }
        side_hits& side = in_party ? party : enemies;
        if (strength > side.strength) side.strength = strength;
        side.count++;
        if (result == kCritical) side.critical = true;
      }
      if (t.hp >= 1 && hp <= 0) {
        if (in_party)
          party_down = true;
        else if (boss(ui_ram16(slot + Fighter_Id)))
          boss_down = true;
      }
    }
    t = {stats, hp, routine, 1};
  }
  hit_pulse(enemies, ENEMY_HIT);
  hit_pulse(party, PARTY_HIT);
  if (party_down && level != 0) add(PARTY_DOWN, 1.0f, PARTY_DOWN.delay);
  if (boss_down && level != 0) add(BOSS_DOWN, 1.0f, BOSS_DOWN.delay);
}

}  // namespace

void rumble_frame() {
  for (u32 i = 0; i < 4; i++) {
    u8 id = ui_ram8(Sound_Queue + i);
    if (id != 0 && id != queue_seen[i]) sound_pulses(id);
  }
  battle_events();
}

void rumble_after_vint() {
  for (u32 i = 0; i < 4; i++) queue_seen[i] = ui_ram8(Sound_Queue + i);
}

void rumble_stop() { pending_count = 0; }

void rumble_set_level(int l) {
  level = l < 0 ? 0 : l > 3 ? 3 : l;
  if (l <= 0) rumble_stop();
}

int rumble_get_level() { return level; }

const char* rumble_level_name(int l) { return NAMES[(l >= 0 && l <= 3) ? l : 0]; }

void rumble_test() {
  if (level != 0) add(SAMPLE, 1.0f, SAMPLE.delay);
}

int rumble_pending() { return pending_count; }

void rumble_motors(u64 ms, float* low, float* high) {
  s64 now = (s64)ms;
  float keep_low = 1.0f, keep_high = 1.0f;
  int kept = 0;
  for (int i = 0; i < pending_count; i++) {
    pending_pulse p = pending[i];
    if (!p.started) {
      p.start = now + p.delay;
      p.started = 1;
    }
    if (now < p.start) {
      pending[kept++] = p;
      continue;
    }
    s64 e = now - p.start;
    if (e >= (s64)p.attack + p.hold + p.release) continue;
    float env;
    if (e < p.attack) {
      env = (float)e / (float)p.attack;
    } else if (e - p.attack < p.hold) {
      env = 1.0f;
    } else {
      float f = 1.0f - (float)(e - p.attack - p.hold) / (float)p.release;
      env = f * f;
    }
    keep_low *= 1.0f - p.low * env;
    keep_high *= 1.0f - p.high * env;
    pending[kept++] = p;
  }
  pending_count = kept;
  *low = (1.0f - keep_low) * GAIN[level];
  *high = (1.0f - keep_high) * GAIN[level];
}
