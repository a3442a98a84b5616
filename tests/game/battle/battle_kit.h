// The battle's test kit: builders for fighter slots and statistics blocks
// (records written field by field, tests/kit/record.h) and the Battle_Vars
// cells, a double of the random draw that counts its calls, a call trace
// of doubled routines, and the fixture the battle's tests share (the
// kernel's machine: traps, the vertical interrupt, A5 and A6 at the VDP
// ports).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/battle/battle.h"
#include "runtime/core/call.h"
#include "runtime/core/recomp.h"
#include "runtime/core/vdp.h"
#include "tests/game/kernel/kernel_fixture.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"
#include "tests/kit/record.h"

namespace bkit {

inline constexpr u32 kUpdateRNGSeed2 = 0x04239E;

// ---- random draws ---------------------------------------------------------------
// A double of UpdateRNGSeed2 that counts its calls and records A5 at each.
// Without a script it computes what the cartridge's routine computes, D0.w
// = word(A5 + 8) + VInt_Counter - the seed's high word, where a fixed
// counter word (fixed_hv) may stand for word(A5 + 8); with a script it
// gives the scripted words in order. Either way the seed's high word turns
// right by one bit, as it does in the game.
struct Draws {
  static inline std::vector<u16> script;
  static inline size_t next = 0;
  static inline int count = 0;
  static inline std::vector<u32> a5;
  static inline bool has_fixed_hv = false;
  static inline u16 fixed_hv_word = 0;

  // Installs the double with no script and no fixed counter word.
  static void install() {
    script.clear();
    next = 0;
    count = 0;
    a5.clear();
    has_fixed_hv = false;
    m68k_set_double(kUpdateRNGSeed2, &Draws::draw);
  }
  // The draws give these words, in order; a draw past the script fails the
  // test.
  static void use(std::vector<u16> words) {
    script = std::move(words);
    next = 0;
  }
  // Sixteen draws whose low three bits add up to t - 8 (the damage and
  // healing formulas' t, 8-120), optionally with other bits set.
  static std::vector<u16> sixteen_for_t(u32 t, u16 high_bits = 0) {
    std::vector<u16> w(16, high_bits);
    u32 left = t - 8;
    for (u16& x : w) {
      u32 v = left > 7 ? 7 : left;
      x = (u16)(x | v);
      left -= v;
    }
    return w;
  }
  static void fixed_hv(u16 word) {
    has_fixed_hv = true;
    fixed_hv_word = word;
  }
  static u32 draw() {
    count++;
    a5.push_back(A5);
    u16 v;
    if (!script.empty()) {
      if (next < script.size()) {
        v = script[next++];
      } else {
        ADD_FAILURE() << "a draw past the script";
        v = 0;
      }
    } else {
      u16 hv = has_fixed_hv ? fixed_hv_word : rd16(A5 + 8);
      v = (u16)(hv + rd16(VInt_Counter) - rd16(RNG_Seed));
    }
    setw(D0, v);
    u16 s = rd16(RNG_Seed);
    wr16(RNG_Seed, (u16)(s >> 1 | s << 15));
    return RTS();
  }
};

// ---- call traces -------------------------------------------------------------------
// Doubles that only record their address and return, for tests of the order
// in which a routine calls others.
struct Trace {
  static inline std::vector<u32> calls;
};
template <u32 Addr>
u32 traced() {
  Trace::calls.push_back(Addr);
  return RTS();
}
template <u32... Addrs>
void trace() {
  Trace::calls.clear();
  (m68k_set_double(Addrs, &traced<Addrs>), ...);
}

// What a routine changed, leaving out the stack below kit::kTestStack that
// the call itself uses.
inline std::vector<u32> changed_outside_stack(const kit::RamSnapshot& snap) {
  std::vector<u32> out;
  for (u32 a : snap.changed())
    if (a < kit::kTestStack - 0x100 || a >= kit::kTestStack) out.push_back(a);
  return out;
}

// ---- decompressors ------------------------------------------------------------------
// Doubles of the Nemesis, Enigma and Kosinski decoders. Each records its
// call; the Kosinski and Enigma doubles write the bytes registered for the
// packed data's address to A1 on (A1 ends past them, as after the real
// decoders), the Nemesis RAM double writes them to A4 on. The registers
// the real decoders do not keep come back changed (the Kosinski decoder's
// D0-D3 and A0, the Enigma decoder's A0), so a caller that forgets to save
// what it still needs fails; the Nemesis decoders keep every register.
struct Unpack {
  enum Kind { Nem, NemToRam, Eni, Kos };
  struct Call {
    Kind kind;
    u32 data;  // the packed data (A0)
    u32 dest;  // VRAM address (Nem), RAM destination (the others)
    u32 d0;    // the Enigma double's cell addend
    bool operator==(const Call& o) const {
      return kind == o.kind && data == o.data && dest == o.dest && (kind != Eni || d0 == o.d0);
    }
  };
  static inline std::vector<Call> calls;
  static inline std::map<u32, std::vector<u8>> output;

  static void install() {
    calls.clear();
    output.clear();
    m68k_set_double(0x041740, &nem);
    m68k_set_double(0x041752, &nem_ram);
    m68k_set_double(0x041A90, &eni);
    m68k_set_double(0x041BEA, &kos);
  }
  // What the decoder writes for the packed data at `data`.
  static void set(u32 data, std::vector<u8> bytes) { output[data] = std::move(bytes); }
  static std::vector<Call> of(Kind kind) {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }

 private:
  static void write(u32& to) {
    auto it = output.find(A0 & 0xFFFFFF);
    if (it == output.end()) return;
    for (u8 b : it->second) wr8(to++, b);
  }
  static u32 nem() {
    calls.push_back({Nem, A0 & 0xFFFFFF, vdp.addr, 0});
    return RTS();
  }
  static u32 nem_ram() {
    calls.push_back({NemToRam, A0 & 0xFFFFFF, A4 & 0xFFFFFF, 0});
    u32 to = A4;
    write(to);
    return RTS();
  }
  static u32 eni() {
    calls.push_back({Eni, A0 & 0xFFFFFF, A1 & 0xFFFFFF, D0 & 0xFFFF});
    u32 to = A1;
    write(to);
    A0 = kClobbered;
    return RTS();
  }
  static u32 kos() {
    calls.push_back({Kos, A0 & 0xFFFFFF, A1 & 0xFFFFFF, 0});
    write(A1);
    D0 = D1 = D2 = D3 = A0 = kClobbered;
    return RTS();
  }
  static constexpr u32 kClobbered = 0xDEADBEEF;
};

inline std::ostream& operator<<(std::ostream& os, const Unpack::Call& c) {
  static const char* names[] = {"Nem", "NemToRam", "Eni", "Kos"};
  return os << names[c.kind] << std::hex << "{0x" << c.data << " -> 0x" << c.dest << "}";
}

// ---- palette objects ------------------------------------------------------------------
// A double of Battle_LoadPaletteObj as the object engine has it: A0 = the
// first free palette object (word + 0 = 0) with its byte + 6 cleared, or
// the end of the table when all 32 are in use.
inline constexpr u32 kLoadPaletteObj = 0x02574C;
inline u32 load_palette_obj() {
  A0 = Battle_PaletteObjSlots;
  while (A0 < Battle_PaletteObjSpare && rd16(A0) != 0) {
    wr8(A0 + 6, rd8(A0 + 6) & ~2u);
    A0 += PaletteObj_Size;
  }
  if (A0 < Battle_PaletteObjSpare) wr8(A0 + 6, 0);
  return RTS();
}

// ---- queued transfers ------------------------------------------------------------------
// One DMA_Queue entry: the 68000 source byte address, the VRAM destination
// and the length in words.
struct Transfer {
  u32 source, dest, words;
  bool operator==(const Transfer& o) const {
    return source == o.source && dest == o.dest && words == o.words;
  }
};
inline std::ostream& operator<<(std::ostream& os, const Transfer& t) {
  return os << std::hex << "{0x" << t.source << " -> 0x" << t.dest << ", 0x" << t.words
            << " words}";
}
inline std::vector<Transfer> queued() {
  std::vector<Transfer> out;
  for (u32 i = 0; i < rd16(DMA_Queue_Count); i++) {
    u32 e = DMA_Queue + 16 * i;
    out.push_back({(rd8(e + 5) | rd8(e + 7) << 8 | (rd8(e + 9) & 0x7Fu) << 16) << 1,
                   (rd16(e + 10) & 0x3FFFu) | (rd16(e + 12) & 3u) << 14,
                   rd8(e + 1) | (u32)rd8(e + 3) << 8});
  }
  return out;
}

// ---- fighter slots -------------------------------------------------------------------
// Fighter slot n (1-12) in RAM, written field by field.
class Fighter : public kit::Record<Fighter, Fighter_Size> {
 public:
  explicit Fighter(u32 n) : Record(fighter_slot(n)) {}
  Fighter& cls(u16 v) { return w(Fighter_Class, v); }
  Fighter& routine(u16 v) { return w(Fighter_Routine, v); }
  Fighter& stats(u32 v) { return l(Fighter_Stats, v); }
  Fighter& x(u16 v) { return w(Fighter_X, v); }
  Fighter& id(u16 v) { return w(Fighter_Id, v); }
  Fighter& timer(u16 v) { return w(Fighter_Timer, v); }
  Fighter& event_bits(u8 v) { return b(Fighter_EventBits, v); }
};

// ---- statistics blocks ----------------------------------------------------------------
// A statistics block (CharStats, Battle_EnemyStats, Battle_VehicleStats).
class Stats : public kit::Record<Stats, Stats_Size> {
 public:
  explicit Stats(u32 at) : Record(at) {}
  static Stats character(u32 id) { return Stats(CharStats + Stats_Size * id); }
  static Stats enemy(u32 block) { return Stats(Battle_EnemyStats + Stats_Size * block); }
  Stats& name(const std::string& s) {
    for (u32 i = 0; i < s.size(); i++) b(Stats_Name + i, (u8)s[i]);
    return b(Stats_Name + (u32)s.size(), 0xFE);
  }
  Stats& hp(u16 v, u16 max) { return w(Stats_HP, v).w(Stats_MaxHP, max); }
  Stats& tp(u16 v, u16 max) { return w(Stats_TP, v).w(Stats_MaxTP, max); }
  Stats& status(u8 v) { return b(Stats_Status, v); }
  // A statistic's triple (Stats_Stat1, Stats_Power, Stats_Agility,
  // Stats_Dexterity): base, equipped, in force.
  Stats& triple(u32 stat, u8 base, u8 equipped, u8 in_force) {
    return b(stat + Triple_Base, base)
        .b(stat + Triple_Equipped, equipped)
        .b(stat + Triple_InForce, in_force);
  }
  Stats& agility(u8 in_force) { return b(Stats_Agility + Triple_InForce, in_force); }
  // A word pair (Stats_Attack, Stats_Defence, Stats_MagicDefence).
  Stats& pair(u32 stat, u16 equipped, u16 in_force) {
    return w(stat + Pair_Equipped, equipped).w(stat + Pair_InForce, in_force);
  }
};

// ---- the party and Battle_Vars -----------------------------------------------------------
// Party_Members: these character ids, the other places 0xFF.
inline void party(std::initializer_list<u8> ids) {
  for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, 0xFF);
  u32 at = Party_Members;
  for (u8 id : ids) wr8(at++, id);
}

// A party fighter as the battle has it: slot n, class n, the character's
// statistics.
inline Fighter party_fighter(u32 n, u32 char_id) {
  return Fighter(n)
      .cls((u16)n)
      .stats(CharStats + Stats_Size * char_id)
      .b(Fighter_CharId, (u8)(char_id + 1));
}

// An enemy fighter as the battle has it: slot n (6-9), class n + 2, the
// statistics block n - 6.
inline Fighter enemy_fighter(u32 n) {
  return Fighter(n).cls((u16)(n + 2)).stats(Battle_EnemyStats + Stats_Size * (n - 6));
}

struct Vars {
  static void routine(u16 v) { wr16(Battle_Routine, v); }
  static void input_routine(u16 v) { wr16(Battle_InputRoutine, v); }
  static void input_member(u16 v) { wr16(Battle_InputMember, v); }
  // Battle_Commands entry of fighter slot 1-9.
  static void command(u32 slot, u8 code, u8 id = 0, u16 target = 0) {
    u32 e = Battle_Commands + Command_Size * (slot - 1);
    wr8(e + Command_Code, code);
    wr8(e + Command_Id, id);
    wr16(e + Command_Target, target);
  }
  static u8 command_code(u32 slot) {
    return rd8(Battle_Commands + Command_Size * (slot - 1) + Command_Code);
  }
  static void action(u16 turn, u16 actor, u16 target, u8 command, u8 id) {
    wr16(Battle_TurnNumber, turn);
    wr16(Battle_Actor, actor);
    wr16(Battle_Target, target);
    wr8(Battle_ActionCommand, command);
    wr8(Battle_ActionId, id);
  }
  // Battle_Formation from its first byte on.
  static void formation(std::initializer_list<u8> bytes) {
    u32 a = Battle_Formation;
    for (u8 x : bytes) wr8(a++, x);
  }
  static void opening_side(u8 v) { wr8(Battle_OpeningSide, v); }
};

// ---- the fixture ---------------------------------------------------------------------------
// The kernel's machine with the draw double installed. A test that needs
// cartridge bytes writes them into `cart` (the bus reads the same image).
class BattleTest : public ktest::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    Draws::install();
  }
};

}  // namespace bkit
