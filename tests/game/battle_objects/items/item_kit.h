// The item and weapon objects' test kit: a fixture with the ability
// animation and sound objects, every item object's type entry at a code of
// the test's, their step tables (entries no routine here follows lead to
// an idle step), scripts at the addresses the objects name, the acting
// member as owner in slot 1 and doubles of the calls into the battle code
// (figure, panel, priority block, enemy rebuild) that note A4 and the run.
#pragma once

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace ikit {

using okit::Obj;

// Type codes of the test's for each object (the cartridge's type tables
// choose them; these only have to be distinct).
inline constexpr u16 kMonodose = 0x05D0, kZycoWand = 0x05D4, kFlameSword = 0x0610, kThundrClaw = 0x0614,
                     kTorndDaggr = 0x0618, kDreamRod = 0x061C, kLumoRod = 0x0620, kSwiftHelm = 0x0624,
                     kMoonSlashr = 0x0628, kMavlayDggr = 0x062C, kAntidote = 0x0630, kMoonDew = 0x0634,
                     kMavlayShld = 0x0638, kDynamite = 0x063C, kDuskTorch = 0x0640, kRepairKit = 0x0644;
inline constexpr u32 kIdleStep = 0x03D000;

struct Call {
  u32 addr, a4;
  int run;
  bool operator==(const Call& o) const { return addr == o.addr && a4 == o.a4 && run == o.run; }
};
inline std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << std::hex << "{" << c.addr << " a4 " << c.a4 << std::dec << " run " << c.run << "}";
}
inline std::vector<Call> calls;
inline int current_run = 0;
inline u32 note(u32 addr) {
  calls.push_back({addr, A4, current_run});
  return RTS();
}
inline u32 idle() { return RTS(); }
// The calls noted to `addr`.
inline std::vector<Call> calls_to(u32 addr) {
  std::vector<Call> out;
  for (const Call& c : calls)
    if (c.addr == addr) out.push_back(c);
  return out;
}

class ItemTest : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    wkit::step_table(cart, ZycoWand_StepTbl, {0x03CEA6});  // tests write their own
    wkit::step_table(cart, FlameSword_StepTbl, {0x03D044, 0x03D066});
    wkit::step_table(cart, ThundrClaw_StepTbl, {0x03D0DC, kIdleStep});
    wkit::step_table(cart, TorndDaggr_StepTbl, {0x03D172, kIdleStep});
    wkit::step_table(cart, DreamRod_StepTbl, {0x03D212});
    wkit::step_table(cart, LumoRod_StepTbl, {0x03D2EA, kIdleStep});
    wkit::step_table(cart, MoonSlashr_StepTbl, {kIdleStep});
    wkit::step_table(cart, MavlayDggr_StepTbl, {0x03D46C, 0x03D4A2, 0x03D4E0, 0x03D506});
    wkit::step_table(cart, MavlayShld_StepTbl, {0x03D79A, 0x03D7C6});
    wkit::step_table(cart, Dynamite_StepTbl, {0x03D82C, kIdleStep});
    wkit::step_table(cart, DuskTorch_StepTbl, {0x03D99C, kIdleStep});
    wkit::step_table(cart, RepairKit_StepTbl, {0x03DAE2});
    types.game(kMonodose, 0x03CDC0).game(kZycoWand, 0x03CE20).game(kFlameSword, 0x03CF94)
        .game(kThundrClaw, 0x03D07A).game(kTorndDaggr, 0x03D0FE).game(kDreamRod, 0x03D194)
        .game(kLumoRod, 0x03D24A).game(kSwiftHelm, 0x03D30C).game(kMoonSlashr, 0x03D378)
        .game(kMavlayDggr, 0x03D414).game(kAntidote, 0x03D520).game(kMoonDew, 0x03D602)
        .game(kMavlayShld, 0x03D748).game(kDynamite, 0x03D7E2).game(kDuskTorch, 0x03D84E)
        .game(kRepairKit, 0x03D9BE).game(ObjType_RudedChild, 0x03A198);
    types.routine(kIdleStep, &idle, "idle step");
    types.install();
    for (u32 s : {0x25B62Eu, 0x25D9B6u, 0x25B242u, 0x25AF70u, 0x25DD1Cu, 0x25DBACu, 0x25D0C4u, 0x25DE64u, 0x25E35Eu,
                  0x25E368u, 0x25CD36u, 0x25BE8Eu, 0x25D542u, 0x25D6C0u, 0x25D1DEu, 0x25E4F8u})
      skit::anim_script(cart, s, {2});
    okit::clear_slots(0xAA);
    skit::acting_member();
    calls.clear();
    current_run = 0;
    m68k_set_double(0x00822C, [] { return note(0x00822C); });
    m68k_set_double(0x008612, [] { return note(0x008612); });
    m68k_set_double(0x03938A, [] { return note(0x03938A); });
    m68k_set_double(0x007F22, [] { return note(0x007F22); });
    for (u32 k = 0; k < 36; k++) wr16(Battle_MainWindowImage + 2 * k, (u16)(0x6000 + k));
  }
  // Runs the objects `runs` frames (or until `each` says stop), noting the
  // run for the doubles; the sounds requested, by run.
  template <typename F>
  static std::vector<skit::Sound> play(int runs, F each) {
    current_run = 1;
    return skit::run(runs, [&](int n) {
      current_run = n + 1;
      return each(n);
    });
  }
  static std::vector<skit::Sound> play(int runs) {
    return play(runs, [](int) { return true; });
  }
  // The first run in which the controller in slot 2 has freed itself.
  static int end_run(int limit) {
    int at = 0;
    play(limit, [&](int n) {
      if (Obj(2).type() == 0) at = n;
      return at == 0;
    });
    return at;
  }
  static u16 word(u32 slot, u32 off) { return rd16(battle_obj_slot(slot) + off); }
  okit::Types types{cart};
};

}  // namespace ikit
