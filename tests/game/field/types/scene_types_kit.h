// The machine of the later object types' tests: the walking fixture (real
// workers, step tables, the fixture map) with every animation table these
// types name playing one counting script of 16 frames of two runs each,
// whose frame mappings are distinct, and helpers that place an object in a
// fresh slot and run its type routine as the runner does.
#pragma once

#include <functional>

#include "runtime/core/call.h"
#include "tests/game/field/walk_kit.h"

namespace st {

using ft::slot;
using wk::px;

// The animation tables of the types 156-214 and the sword, every one
// playing the counting script.
constexpr u32 kTables[] = {0x0502DA, 0x0502EA, 0x0502EE, 0x0502F6, 0x05028E, 0x05030A, 0x05031E,
                           0x05032E, 0x050342, 0x05035A, 0x0502B2, 0x04C2A8, 0x04A514, 0x0502CE,
                           0x04C338, 0x04C33C, 0x04C340, 0x04C344, 0x04C348, 0x04C358, 0x04C368,
                           0x04C378, 0x04C388, 0x04C38C, 0x0502C2, 0x050362, 0x0502D6, 0x04C3A0,
                           0x04C3C0, 0x04C3C4, 0x046508, 0x04C39C};

inline void build_cart(kit::FakeCart& cart) {
  wk::put_counting(cart);
  wk::point_tables(cart, kTables, wk::kCounting);
}

class SceneTypes : public wk::WalkTest {
 protected:
  void SetUp() override {
    build_cart(cart);
    wk::WalkTest::SetUp();
  }

  // One run of the routine of the slot's type, as the runner calls it.
  static void run(u32 s) {
    const u16 type = rd16(s + FieldObj_Type);
    A4 = s;
    A0 = FieldObjectsJmpTbl;
    D0 = type & FieldObj_TypeMask;
    kit::call_routine(m68k_lookup(FieldObjectsJmpTbl + (type & FieldObj_TypeMask)));
    EXPECT_EQ(A4, s);
  }
  // Runs until the type word is 0 (at most `limit` runs); the run that
  // freed the slot, or 0.
  static int runs_until_free(u32 s, int limit, const std::function<void(int)>& after = nullptr) {
    for (int r = 1; r <= limit; r++) {
      run(s);
      if (after) after(r);
      if (rd16(s + FieldObj_Type) == 0) return r;
    }
    return 0;
  }
  static bool hidden(u32 s) { return rd8(s + FieldObj_Flags) & (1u << FieldObjFlag_Hidden); }
  static s16 x_of(u32 s) { return (s16)rd16(s + FieldObj_PosX); }
  static s16 y_of(u32 s) { return (s16)rd16(s + FieldObj_PosY); }
};

}  // namespace st
