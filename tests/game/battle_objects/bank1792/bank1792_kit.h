// A stage for the 1792 bank's attack objects, played one object call per
// battle frame: the boss in fighter slot 6 with four enemy sprite records,
// a party of five (statistics blocks, countdowns the engine side runs
// down), the engine side that clears Battle_DamageFlags and
// Battle_Handshake a few frames after they were set, and doubles that note
// what they were asked in one log by frame: the bank's helpers (placing,
// script state and body erasers, which keep their described effects; the
// strike on a party slot, which runs the bank's own), the list stepper (a
// scripted frame index), the body drawing and priority, the palette steps,
// the enemy-skill calls and the cosine. Battle_LoadObject, the child
// set-up and the DMA queue are the game's.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/game/battle_objects/head_helper_doubles.h"
#include "tests/game/battle_objects/object_kit.h"

namespace b17 {

inline constexpr u32 kBoss = 6;
inline constexpr u16 kBossX = 0x0130;
inline constexpr u16 kBossVram = 0x2200;
inline constexpr u32 kSprites = Battle_EnemySpriteSlot + 4 * AnimSlot_Size;
inline constexpr u32 kSlot = 20;  // the attack object's slot

struct Log {
  int frame = 0;
  std::vector<std::string> lines;
  std::vector<u8> script;  // the stepper's frame index by call
  u8 skill_reaches = 0;    // F_0250A2's D0.b
};
inline Log log;

inline void note(const char* fmt, u32 a = 0, u32 b = 0, u32 c = 0) {
  char buf[96];
  snprintf(buf, sizeof buf, fmt, a, b, c);
  log.lines.push_back(std::to_string(log.frame) + " " + buf);
}
// The lines of the log that start with `what` after the frame number.
inline std::vector<std::string> only(const std::string& what) {
  std::vector<std::string> out;
  for (const std::string& l : log.lines)
    if (l.find(" " + what) == l.find(' ')) out.push_back(l);
  return out;
}

inline u32 party_slot_number(u32 addr) { return (addr - Battle_Fighters) / Fighter_Size + 1; }

// The bank's own strike on the party slot at A2, noted by slot number.
inline u32 fan_out() {
  note("flinch %u", party_slot_number(A2));
  m68k_set_double(0x02B598, nullptr);
  const u32 r = F_02B598();
  m68k_set_double(0x02B598, &fan_out);
  return r;
}
inline u32 stepper() {
  u8 n = rd8(A4 + BattleObj_FrameTimer);
  u8 shown = n < log.script.size() ? log.script[n] : log.script.back();
  wr8(A4 + BattleObj_ListFrame, shown);
  wr8(A4 + BattleObj_FrameTimer, (u8)(n + 1));
  if (n + 1u >= log.script.size())
    wr8(A4 + BattleObj_Flags, (u8)(rd8(A4 + BattleObj_Flags) | 1u << BattleObjFlag_AnimEnded));
  return RTS();
}
inline u32 erase_pieces() { return note("erase pieces"), RTS(); }
// The body block eraser F_0251F4, noted with its size and lower edge.
inline u32 erase_block() {
  note("erase %ux%u on %02X", D1 & 0xFFFF, D2 & 0xFFFF, D4 & 0xFFFF);
  return RTS();
}
inline u32 erase_28494() { return note("erase 28494"), RTS(); }
inline u32 erase_28468() { return note("erase 28468"), RTS(); }
inline u32 draw_map() {
  note("draw %06X %ux%u", A0 & 0xFFFFFF, D1 & 0xFFFF, D2 & 0xFFFF);
  return RTS();
}
inline u32 behind() { return note("behind"), RTS(); }
inline u32 in_front() { return note("front"), RTS(); }
inline u32 red_up() { return note("red+ %u", D0 & 0xFFFF), RTS(); }
inline u32 red_back() { return note("red- %u", D0 & 0xFFFF), RTS(); }
inline u32 owner_skill() {
  note("owner skill");
  A2 = rd32(A4 + BattleObj_Owner);
  return RTS();
}
inline u32 skill_effect() { return note("skill effect"), RTS(); }
inline u32 skill_on_link() {
  note("skill on link");
  setb(D0, log.skill_reaches);
  return RTS();
}
// The cosine of the angle D0.b as a plain function the tests can compute,
// negative for half the angles: (angle - 128) x 64.
inline u32 cosine() {
  setw(D0, (u16)(((int)(D0 & 0xFF) - 128) * 64));
  return RTS();
}

class Bank1792Test : public okit::ObjectTest {
 protected:
  void SetUp() override {
    okit::ObjectTest::SetUp();
    m68k_set_double(0x026FD8, &hkit::place_on_owner);
    m68k_set_double(0x026FFE, &hkit::clear_anim);
    m68k_set_double(0x02753A, &erase_pieces);
    m68k_set_double(0x028494, &erase_28494);
    m68k_set_double(0x028468, &erase_28468);
    m68k_set_double(0x02B598, &fan_out);
    m68k_set_double(0x0256F4, &stepper);
    m68k_set_double(0x0254F4, &draw_map);
    m68k_set_double(0x02520C, &behind);
    m68k_set_double(0x025232, &in_front);
    m68k_set_double(0x27E19C, &red_up);
    m68k_set_double(0x27E280, &red_back);
    m68k_set_double(0x025474, &owner_skill);
    m68k_set_double(0x005E80, &skill_effect);
    m68k_set_double(0x0250A2, &skill_on_link);
    m68k_set_double(0x0423B0, &cosine);
    reset();
  }
  // The state one play starts from: the log, the slots, the boss and its
  // sprite records (the first held), the party, the battle cells.
  void reset() {
    log = Log{};
    log.script = {0, 1, 2};
    okit::clear_slots();
    damage_.frames = handshake_.frames = 0;
    for (bool& c : counting_) c = false;
    bkit::enemy_fighter(kBoss)
        .routine(1)
        .x(kBossX)
        .w(Fighter_KindVram, kBossVram)
        .b(Fighter_PaletteByte, 0x20)
        .l(Fighter_FirstSprite, kSprites);
    for (u32 a = kSprites; a < kSprites + 5 * AnimSlot_Size; a++) wr8(a, 0);
    wr8(kSprites + AnimSlot_Flags, 1u << AnimSlotFlag_Hold);
    for (u32 s = 1; s <= 5; s++) {
      bkit::party_fighter(s, s - 1).routine(1).timer(0);
      bkit::Stats::character(s - 1).status(0).w(Stats_Kind, 0);
    }
    wr16(Battle_Routine, 0x0010);
    wr16(Battle_InputRoutine, 0);
    wr8(Battle_DamageFlags, 0);
    for (u32 a = Battle_EffectVars; a < Battle_EffectVars + 0x68; a++) wr8(a, 0);
    wr8(Sound_Queue, 0);
    wr16(DMA_Queue_Count, 0);
    clear_after_ = 3;
  }
  void TearDown() override {
    m68k_clear_doubles();
    okit::ObjectTest::TearDown();
  }
  // The attack object in kSlot, new, for the boss, linked to `link`.
  okit::Obj attack(u16 type = 1800, u32 link = fighter_slot(2)) {
    return okit::Obj(kSlot).type(type).flags(0).owner(fighter_slot(kBoss)).link(link);
  }
  // The engine's side of a frame: struck members' countdowns run down from
  // the frame after they were struck; a raised damage or hand-over byte is
  // cleared `clear_after_` frames after it was raised.
  void engine() {
    for (u32 s = 1; s <= 5; s++) {
      u32 f = fighter_slot(s);
      if (rd16(f + Fighter_Timer) != 0 && counting_[s]) wr16(f + Fighter_Timer, (u16)(rd16(f + Fighter_Timer) - 1));
      counting_[s] = rd16(f + Fighter_Timer) != 0;
    }
    for (auto* w : {&damage_, &handshake_}) {
      if (rd8(w->addr) == 0) {
        w->frames = 0;
      } else if (++w->frames > clear_after_) {
        wr8(w->addr, 0);
        w->frames = 0;
      }
    }
  }
  // Plays the routine on kSlot for up to `max` frames, the engine side
  // first in each; stops after the frame the slot was freed in. `each` runs
  // after every call. Returns the frame the slot was freed in (0: never).
  int play(m68k_func* fn, int max, const std::function<void(int)>& each = nullptr) {
    for (int f = 1; f <= max; f++) {
      log.frame = f;
      engine();
      wr16(DMA_Queue_Count, 0);
      A4 = battle_obj_slot(kSlot);
      A6 = VDP_Control;
      kit::call_routine(fn);
      EXPECT_EQ(A4, battle_obj_slot(kSlot)) << "A4 kept";
      if (u8 s = rd8(Sound_Queue)) {
        note("sound %02X", s);
        wr8(Sound_Queue, 0);
      }
      for (const bkit::Transfer& t : bkit::queued()) note("dma %06X %04X %u", t.source, t.dest, t.words);
      if (each) each(f);
      if (rd16(battle_obj_slot(kSlot)) == 0) return f;
    }
    return 0;
  }
  struct Watch {
    u32 addr;
    int frames = 0;
  };
  Watch damage_{Battle_DamageFlags}, handshake_{Battle_Handshake};
  bool counting_[6] = {};
  int clear_after_ = 3;
};

// The stage of the 8 x 10-cell enemy's attacks on the party: the body
// block eraser noted, the party places' X table, member 2 down, place 5
// empty, the enemy's sprite not held and on frame 2 (a test puts it back on
// frame 0 when the take-over is to start).
class PartyStageTest : public Bank1792Test {
 protected:
  void SetUp() override {
    Bank1792Test::SetUp();
    m68k_set_double(0x0251F4, &erase_block);
    cart.words(BattleObj_PartyXTbl, {0x100, 0x120, 0x140, 0x160, 0x180});
    bkit::Stats::character(1).status(Status_Down);
    bkit::Fighter(5).cls(0);
    wr8(kSprites + AnimSlot_Flags, 0);
    wr8(kSprites + AnimSlot_Frame, 2);
  }
};

}  // namespace b17
