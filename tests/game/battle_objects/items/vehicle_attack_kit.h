// The test kit of the vehicle and blast attacks and of the vehicle weapon
// attacks (NSpher, ThGrid, XBurst), with the run under way kept for the
// doubles of both.
//
// VehicleTest (the vehicles' controllers, Cluster, Reruvez, Napalm): the
// ability animation and sound objects, type entries (at codes of the
// test's, the Reruvez child at its own) and step tables of the
// controllers, the last entries that name routines outside these objects
// leading to a recorder that notes the run it is first entered and the
// countdown it finds; the scripts the controllers name; the acting member
// in slot 1 and a runner of battle object frames.
//
// VehicleWeaponTest (NSpher, ThGrid, XBurst): the skill objects' tables,
// the acting member, free object slots, an end step for the heads' tables
// (their own routines never end them), and runs of one object or of a head
// in slot 2 (placed with skit::controller).
#pragma once

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace vkit {

using okit::Obj;

// Type codes of the test's for the controllers.
inline constexpr u16 kLandCrawler = 0x0680, kIceDigger = 0x0684, kZoriruvoz = 0x0688, kCluster = 0x068C,
                     kReruvez = 0x0690, kNapalm = 0x0694;
// The routine the tables' entries outside these objects lead to.
inline constexpr u32 kLastStep = 0x03D000;

struct LastStep {
  static inline int first_run = 0;
  static inline u16 countdown = 0;
};
// The run under way (1 the first), for doubles that note it.
inline int current_run = 0;
inline u32 last_step() {
  if (LastStep::first_run == 0) {
    LastStep::first_run = current_run;
    LastStep::countdown = rd16(A4 + BattleObj_Countdown);
  }
  return RTS();
}

// Every script the controllers and their children name: `frames` frames of
// `duration` runs each.
inline void scripts(kit::FakeCart& cart, u8 duration, int frames) {
  for (u32 s : {0x25F404u, 0x25CD36u, 0x25F46Au, 0x25F470u, 0x25F538u, 0x25BF14u, 0x25F598u, 0x25F5F2u, 0x25F624u,
                0x25F62Cu, 0x25F634u, 0x25AF70u, 0x25BE8Eu, 0x25B0C8u, 0x25E2DEu, 0x25E2EEu, 0x25B008u,
                0x25CCC0u}) {
    if (frames == 1) skit::anim_script(cart, s, {duration});
    else skit::anim_script(cart, s, {duration, duration});
  }
}

class VehicleTest : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    wkit::step_table(cart, LandCrawlerAtk_StepTbl, {0x03FFA6, 0x03FFC8});
    wkit::step_table(cart, IceDiggerAtk_StepTbl, {0x0400C0, 0x0400E2});
    wkit::step_table(cart, ZoriruvozAtk_StepTbl, {0x0401A0, kLastStep});
    wkit::step_table(cart, Cluster_StepTbl,
                     {0x0402E6, 0x0402E6, 0x0402E6, 0x0402E6, 0x0402E6, 0x040334, 0x040346});
    wkit::step_table(cart, Reruvez_StepTbl, {0x040452, 0x040474, 0x04048C, 0x0404B8, 0x0404BE, kLastStep});
    wkit::step_table(cart, ReruvezChild_StepTbl, {0x0404EC, 0x040536, 0x0405BE, 0x0405EA, 0x04061E});
    wkit::step_table(cart, Napalm_StepTbl,
                     {0x040786, 0x040786, 0x040786, 0x040786, 0x040786, 0x040786, 0x0407D8, kLastStep});
    types.game(kLandCrawler, 0x03FF2E).game(kIceDigger, 0x03FFDC).game(kZoriruvoz, 0x0400FC)
        .game(kCluster, 0x0401C2).game(kReruvez, 0x040384).game(kNapalm, 0x040630)
        .game(ObjType_ReruvezChild, 0x0404CA);
    types.routine(kLastStep, &last_step, "last step");
    types.install();
    scripts(cart, 2, 1);
    okit::clear_slots(0xAA);
    skit::acting_member();
    wkit::enemies({0, 0, 0, 0});
    LastStep::first_run = 0;
    current_run = 0;
  }
  // Runs the objects `runs` frames or until `each(run)` says stop; the
  // sounds requested, by run.
  template <typename F>
  static std::vector<skit::Sound> play(int runs, F each) {
    return skit::run(runs, [&](int n) {
      current_run = n + 1;
      return each(n);
    });
  }
  static std::vector<skit::Sound> play(int runs) {
    return play(runs, [](int) { return true; });
  }
  // The controller of `type` in slot 2 for the acting member, as its
  // launcher leaves it; the runs start at 1.
  static void start(u16 type) {
    skit::controller(type);
    current_run = 1;
  }
  static u16 word(u32 slot, u32 off) { return rd16(battle_obj_slot(slot) + off); }
  static u32 longword(u32 slot, u32 off) { return rd32(battle_obj_slot(slot) + off); }
  okit::Types types{cart};
};

// What a controller placed in an ability animation object, as read back.
struct Child {
  u32 slot;
  u16 vram;
  u32 script;
  u16 x, y, start;
  bool flip;
  bool operator==(const Child& o) const {
    return slot == o.slot && vram == o.vram && script == o.script && x == o.x && y == o.y && start == o.start &&
           flip == o.flip;
  }
};
inline std::ostream& operator<<(std::ostream& os, const Child& c) {
  return os << std::hex << "{slot " << std::dec << c.slot << std::hex << " vram " << c.vram << " script " << c.script
            << " x " << c.x << " y " << c.y << " start " << c.start << (c.flip ? " flipped" : "") << "}" << std::dec;
}
// The ability animation objects in slots from..to, in slot order.
inline std::vector<Child> children(u32 from, u32 to) {
  std::vector<Child> out;
  for (u32 n = from; n <= to; n++) {
    u32 a = battle_obj_slot(n);
    if ((rd16(a) & BattleObj_TypeCodeMask) != ObjType_AbilityAnim) continue;
    out.push_back({n, rd16(a + BattleObj_Vram), rd32(a + BattleObj_Script), rd16(a + BattleObj_X),
                   rd16(a + BattleObj_Y), rd16(a + BattleObj_Countdown), (rd8(a + BattleObj_Flags) & 0x80) != 0});
  }
  return out;
}

// The end step the weapon heads' tables name in the tests, within reach of
// the tables' word offsets.
inline constexpr u32 kEndStep = 0x047FF0;
inline constexpr u32 kHead = 2;

inline u32 end_step() {
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

class VehicleWeaponTest : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    types.routine(kEndStep, &end_step, "end step");
    current_run = 0;
    okit::clear_slots(0);
    skit::acting_member();
  }
  static u32 slot(u32 n) { return battle_obj_slot(n); }
  static u16 word(u32 n, u32 off) { return rd16(slot(n) + off); }
  // Runs the object in slot `n` once as the runner does.
  static void run_once(u32 n, m68k_func* fn) {
    A4 = slot(n);
    kit::call_routine(fn);
  }
  // The head `fn` in slot 2 run up to `runs` times, until it ends or
  // `each(run)` answers false.
  template <typename F>
  static void run_head(m68k_func* fn, int runs, F each) {
    for (int r = 1; r <= runs && word(kHead, BattleObj_Type) != 0; r++) {
      current_run = r;
      wr8(Sound_Queue, 0);
      run_once(kHead, fn);
      if (!each(r)) return;
    }
  }
  okit::Types types{cart};
};

}  // namespace vkit
