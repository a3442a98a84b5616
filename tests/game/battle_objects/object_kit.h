// The battle objects' test kit, for every test of an object routine:
//   - Obj: a slot builder (battle object slot n, written field by field,
//     tests/kit/record.h);
//   - Types: fake-cartridge type tables whose entries point at test
//     routines, made the routine table for the test's scope;
//   - Frames: a battle-frame stepper (palette objects, fighters, objects,
//     the frame wait, once a frame) that sees every frame wait, those of
//     the whole-screen effects inside an object's run included;
//   - TurnFlow: doubles of the battle engine's side of the turn: it clears
//     Battle_DamageFlags or Battle_Handshake once they have been set for N
//     frames, and the fighters' routines count their countdown (+ 0x1C)
//     down;
//   - readers of the sprite list and of the fatal path.
// The fixture is the battle's (the kernel's machine: traps, the vertical
// interrupt, A5 and A6 at the VDP ports).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/battle_objects/battle_objects.h"
#include "runtime/core/call.h"
#include "runtime/core/frame.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "tests/game/battle/battle_kit.h"
#include "tests/kit/record.h"
#include "tests/kit/sprite_table.h"

namespace okit {

inline constexpr u32 kVIntPrepare = 0x04204C;

// ---- slots ------------------------------------------------------------------------
// Battle object slot n (0-63), written field by field.
class Obj : public kit::Record<Obj, BattleObj_Size> {
 public:
  explicit Obj(u32 n) : Record(battle_obj_slot(n)) {}
  static Obj at(u32 addr) { return Obj(addr, 0); }
  Obj& type(u16 v) { return w(BattleObj_Type, v); }
  Obj& flags(u8 v) { return b(BattleObj_Flags, v); }
  Obj& mapping(u32 v) { return l(BattleObj_Mapping, v); }
  Obj& script(u32 v) { return l(BattleObj_Script, v); }
  Obj& frame(u16 v) { return w(BattleObj_AnimFrame, v); }
  Obj& list_frame(u8 v) { return b(BattleObj_ListFrame, v); }
  Obj& timer(u8 v) { return b(BattleObj_FrameTimer, v); }
  Obj& loops(u8 v) { return b(BattleObj_Loops, v); }
  Obj& tile_high(u8 v) { return b(BattleObj_TileHigh, v); }
  Obj& vram(u16 v) { return w(BattleObj_Vram, v); }
  Obj& aux(u32 v) { return l(BattleObj_AuxTable, v); }
  Obj& x(u16 v) { return w(BattleObj_X, v); }
  Obj& y(u16 v) { return w(BattleObj_Y, v); }
  Obj& link(u32 v) { return l(BattleObj_Link, v); }
  Obj& owner(u32 v) { return l(BattleObj_Owner, v); }
  u16 type() const { return rd16(addr() + BattleObj_Type); }
  u8 flags() const { return rd8(addr() + BattleObj_Flags); }

 private:
  Obj(u32 addr, int) : Record(addr) {}
};

// Every slot free, with `fill` in all other bytes (the allocator clears
// only + 2 and + 3, so a routine must set what it reads).
inline void clear_slots(u8 fill = 0) {
  for (u32 a = Battle_ObjectSlots; a < BattleObj_Table_End; a++) wr8(a, fill);
  for (u32 n = 0; n < BattleObj_Count; n++) wr16(battle_obj_slot(n), 0);
}

// Calls a helper on the object in slot `n` (A4) with every other register
// seeded (Dn 0x11111111 * (n + 1), An 0xF00000 + 0x10 * n), X as given, N V C
// set and Z clear, for checking what the helper leaves. `before` receives
// the registers as they stood before the call; returns the offsets in the
// object that were written (to a new value) outside the stack.
inline std::vector<u32> call_on_object(m68k_func* fn, u32 n, u8 x, M68kState& before) {
  for (int i = 0; i < 8; i++) m68k.D[i] = 0x11111111u * (u32)(i + 1);
  for (int i = 0; i < 7; i++) m68k.A[i] = 0x00F00000u + 0x10u * (u32)i;
  A4 = battle_obj_slot(n);
  m68k.X = x;
  m68k.N = m68k.V = m68k.C = 1;
  m68k.Z = 0;
  before = m68k;
  kit::RamSnapshot snap;
  kit::call_routine(fn);
  std::vector<u32> changed;
  for (u32 a : bkit::changed_outside_stack(snap)) changed.push_back(a - battle_obj_slot(n));
  return changed;
}

// ---- type tables -------------------------------------------------------------------
// The table and the entry's address of a type code.
inline u32 type_entry(u32 code) {
  struct R {
    u32 first, table;
  };
  static const R ranges[] = {{0, BattleObj_PtrTbl0},       {64, BattleObj_PtrTbl64},
                             {300, BattleObj_PtrTbl300},   {576, BattleObj_PtrTbl576},
                             {800, BattleObj_PtrTbl800},   {1024, BattleObj_PtrTbl1024},
                             {1212, BattleObj_PtrTbl1212}, {1792, BattleObj_PtrTbl1792},
                             {2072, BattleObj_PtrTbl2072}, {2240, BattleObj_PtrTbl2240}};
  const R* r = &ranges[0];
  for (const R& x : ranges)
    if (x.first <= (code & 0x7FFC)) r = &x;
  return r->table + ((code & 0x7FFC) - r->first);
}

// Where the test routines live in the fake cartridge (no game routine is
// there).
inline constexpr u32 kTestRoutines = 0x2FF000;

// Fake type tables: each code added gets a table entry in the cartridge
// pointing at a routine of the test's; install() makes the game's routine
// table plus these the table for the object's lifetime. Game routines (a
// cursor, a sound object) can be entered at their real addresses with
// game().
class Types {
 public:
  explicit Types(kit::FakeCart& cart) : cart_(cart) {}
  // Code `code` runs `fn`.
  Types& add(u32 code, m68k_func* fn, const char* label = "test object") {
    u32 addr = kTestRoutines + 0x10 * (u32)extra_.size();
    extra_.push_back({addr, fn, label});
    cart_.l(type_entry(code), addr);
    return *this;
  }
  // Code `code` runs the game's routine at `addr`.
  Types& game(u32 code, u32 addr) {
    cart_.l(type_entry(code), addr);
    return *this;
  }
  // A test routine at a fixed address (a fighter routine, a palette object
  // routine), for the table only.
  Types& routine(u32 addr, m68k_func* fn, const char* label = "test routine") {
    extra_.push_back({addr, fn, label});
    return *this;
  }
  // The address the n-th added test routine lives at.
  static u32 address(u32 n) { return kTestRoutines + 0x10 * n; }
  void install() {
    std::vector<M68kRoutine> t(orbt_functions, orbt_functions + orbt_function_count);
    t.insert(t.end(), extra_.begin(), extra_.end());
    table_.reset();
    table_.emplace(std::move(t));
  }

 private:
  kit::FakeCart& cart_;
  std::vector<M68kRoutine> extra_;
  std::optional<kit::ScopedTable> table_;
};

// ---- the sprite list ------------------------------------------------------------------
using kit::Sprite;
using kit::sprite;

// A Battle_SpriteMapping in the cartridge: its pieces (y, size, tile high,
// tile low, x, mirrored x).
struct Piece {
  s8 y;
  u8 size, tile_high, tile_low;
  s8 x, flipped_x;
};
inline void mapping(kit::FakeCart& cart, u32 addr, const std::vector<Piece>& pieces) {
  cart.b(addr, {(u8)(pieces.size() - 1)});
  u32 a = addr + 1;
  for (const Piece& p : pieces) {
    cart.b(a, {(u8)p.y, p.size, p.tile_high, p.tile_low, (u8)p.x, (u8)p.flipped_x});
    a += 6;
  }
}

// ---- the turn's flow -------------------------------------------------------------------
// The battle engine's side of a turn while objects play it: once per frame
// (before the fighters) a byte that an object set is cleared after it has
// been set for `after` frames, as the engine does when it has applied a
// hit (Battle_DamageFlags) or finished its messages (Battle_Handshake).
// The fighters' routines (installed by use_fighters) count their countdown
// word (+ 0x1C) down to 0, as the hit reaction does. Counts what it saw.
struct FlowWatch {
  u32 addr = 0;
  int after = -1;  // -1: not watched
  int set_for = 0;
  int cleared = 0;  // times it was cleared
};
struct TurnFlow {
  using Watch = FlowWatch;
  static inline Watch damage{Battle_DamageFlags}, handshake{Battle_Handshake};
  static inline int fighter_runs = 0;

  static void reset() {
    damage = Watch{Battle_DamageFlags};
    handshake = Watch{Battle_Handshake};
    fighter_runs = 0;
  }
  static void clear_damage_after(int frames) { damage.after = frames; }
  static void clear_handshake_after(int frames) { handshake.after = frames; }

  // Every fighter class's routines 1-15 are one test routine, at
  // kFighterRoutine, that counts the slot's countdown down; types.install()
  // must follow.
  static constexpr u32 kFighterRoutine = 0x2FFF00;
  static void use_fighters(kit::FakeCart& cart, Types& types) {
    u32 lists = Battle_FighterClassTbl + 2 * Fighter_Count;
    for (u32 k = 0; k < Fighter_Count; k++) {
      u32 list = lists + 64 * k;
      cart.w(Battle_FighterClassTbl + 2 * k, (u16)(list - Battle_FighterClassTbl));
      for (u32 r = 0; r < 15; r++) cart.l(list + 4 * r, kFighterRoutine);
    }
    types.routine(kFighterRoutine, &fighter, "test fighter");
  }
  static u32 fighter() {
    fighter_runs++;
    u16 t = rd16(A4 + Fighter_Timer);
    if (t != 0) wr16(A4 + Fighter_Timer, (u16)(t - 1));
    return RTS();
  }
  // One frame of the engine's side.
  static void step() {
    for (Watch* w : {&damage, &handshake}) {
      if (w->after < 0) continue;
      if (rd8(w->addr) == 0) {
        w->set_for = 0;
        continue;
      }
      if (++w->set_for >= w->after) {
        wr8(w->addr, 0);
        w->set_for = 0;
        w->cleared++;
      }
    }
  }
};

// ---- battle frames -----------------------------------------------------------------------
// Runs battle frames as the battle's frame routine orders them: the turn
// flow's step, the palette objects, the fighters, the objects, then the
// frame wait. The callback sees every frame wait (`Wait::frame` counts the
// battle frames begun, `Wait::wait` all waits, so the waits of a
// whole-screen effect inside an object's run show as waits within one
// frame) and returns false to stop there. Stops after `frames` battle
// frames otherwise, or fails after the budget of waits.
class Frames {
 public:
  struct Wait {
    int frame;  // battle frames begun (1 = the first)
    int wait;   // frame waits so far, all of them (1 = the first)
  };
  Frames& budget(int waits) {
    stepper_.budget(waits);
    return *this;
  }
  Frames& turn_flow(bool on) {
    turn_flow_ = on;
    return *this;
  }
  // Runs `frames` battle frames; returns the number of waits seen.
  int run(int frames, std::function<bool(const Wait&)> on_wait = nullptr) {
    active_ = this;
    frames_ = frames;
    begun_ = 0;
    on_wait_ = std::move(on_wait);
    int waits = stepper_.run(&Frames::driver, [this](int n) {
      ktest::vblank();
      return on_wait_ ? on_wait_(Wait{begun_, n}) : true;
    });
    active_ = nullptr;
    return waits;
  }
  int frames_begun() const { return begun_; }
  bool finished() const { return stepper_.finished(); }

 private:
  static u32 driver() {
    Frames* f = active_;
    while (f->begun_ < f->frames_) {
      f->begun_++;
      if (f->turn_flow_) TurnFlow::step();
      kit::call_routine(F_0358BE);  // Battle_UpdatePaletteObjs
      kit::call_routine(F_0009B6);  // Battle_UpdateFighters
      kit::call_routine(F_036676);  // Battle_RunObjects
      kit::call_routine(F_04204C);  // VInt_Prepare
    }
    return RTS();
  }
  static inline Frames* active_ = nullptr;
  kit::FrameStepper stepper_;
  std::function<bool(const Wait&)> on_wait_;
  int frames_ = 0;
  int begun_ = 0;
  bool turn_flow_ = false;
};

// ---- the fatal path ------------------------------------------------------------------------
// Runs fn expecting it to stop through the fatal path; returns the report
// (empty when it did not stop). The stack pointer is put back afterwards.
inline std::string fatal_report(const std::function<void()>& fn) {
  u32 sp = m68k.A[7];
  std::string report = kit::fatal_report(fn);
  m68k.A[7] = sp;
  return report;
}

// ---- the stage -------------------------------------------------------------------------
// No object and no fighter: every object slot free with `fill` in its
// other bytes, fighter slots 1-12 with class, routine and countdown 0.
inline void empty_battle(u8 fill) {
  clear_slots(fill);
  for (u32 s = 1; s <= 12; s++) bkit::Fighter(s).cls(0).routine(0).timer(0);
}

// ---- the attacking enemy and a frame of an object --------------------------------------
// The attacking enemy in fighter slot `n` as an attack stage has it: at X
// `x`, its kind's tiles and palette byte, its first sprite piece at
// `first`; `pieces` sprite pieces from there shown (flags 0x01) on frame
// `frame`. The fighter comes back for further fields.
inline bkit::Fighter attacking_enemy(u32 n, u16 x, u16 tiles, u8 palette, u32 first,
                                     u32 pieces = 1, u8 frame = 0) {
  bkit::Fighter f = bkit::enemy_fighter(n).x(x).w(Fighter_KindVram, tiles)
                        .b(Fighter_PaletteByte, palette).l(Fighter_FirstSprite, first);
  for (u32 i = 0; i < pieces; i++) {
    wr8(first + AnimSlot_Size * i + AnimSlot_Flags, 0x01);
    wr8(first + AnimSlot_Size * i + AnimSlot_Frame, frame);
  }
  return f;
}

// One frame of the object at `a4` as the object runner calls it: A5 and A6
// the VDP ports, the sound request byte cleared first; A4 must come back.
// The frame's sound request (0 for none).
inline u8 run_frame(m68k_func* fn, u32 a4) {
  A4 = a4;
  A5 = VDP_Data;
  A6 = VDP_Control;
  wr8(Sound_Queue, 0);
  kit::call_routine(fn);
  EXPECT_EQ(A4, a4);
  return rd8(Sound_Queue);
}

// ---- the horizontal scroll buffer ----------------------------------------------------
// Line `line`'s plane A and plane B words in Battle_HScrollBuf.
inline u32 scroll_a(u32 line) { return Battle_HScrollBuf + 4 * line; }
inline u32 scroll_b(u32 line) { return Battle_HScrollBuf + 4 * line + 2; }
// Lines 0-255, both words, set to `v`.
inline void fill_scroll(u16 v) {
  for (u32 a = Battle_HScrollBuf; a < Battle_HScrollBuf + 4 * 256; a += 2) wr16(a, v);
}

// ---- the fixture ---------------------------------------------------------------------------
// The battle's fixture with the picture not widened, the slots free and
// the turn flow reset.
class ObjectTest : public bkit::BattleTest {
 protected:
  void SetUp() override {
    bkit::BattleTest::SetUp();
    vdp_view_x0 = 0;
    TurnFlow::reset();
  }
  void TearDown() override {
    vdp_view_x0 = 0;
    bkit::BattleTest::TearDown();
  }
};

// The same fixture whose cases start from the state its prepare() sets; a
// case that goes over several starts calls prepare() again.
class StagedTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    prepare();
  }
  virtual void prepare() = 0;
};

}  // namespace okit
