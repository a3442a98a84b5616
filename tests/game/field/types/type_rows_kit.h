// Rows of field object types for the tests that check them by shape: an
// entry, the slot it runs in, the init block it writes (flags aside: the
// bits of +02 it sets and clears) and the chain of workers it runs on and
// off screen (the workers are spies that note each call).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/field_fixture.h"
#include "tests/game/field/types/object_spies.h"
#include "tests/kit/machine.h"

namespace tr {

struct Field {
  u8 at, size;
  u32 value;
};
struct Row {
  const char* what;
  u32 entry, slot;
  std::vector<Field> writes;  // the slot after the first run, flags aside
  u8 set, clear;              // the bits of +02 it sets and clears
  std::vector<std::string> on, off;  // the chain on and off screen (off: as on when empty)
};

// The walk target a walker's init block sets: its own place.
inline const Field kTarget[] = {{0x38, 2, 0x0060}, {0x3A, 2, 0x0040}};

// Runs entry n on slot s `runs` times, stopping at the fatal path; what
// the fatal path reported, or "".
inline std::string run_catching_fatal(u32 n, u32 s, int runs = 1) {
  std::string fatal_text;
  for (int r = 0; r < runs && fatal_text.empty(); r++)
    fatal_text = kit::fatal_report([&] { os::run_entry(n, s); });
  return fatal_text;
}

// The slot filled with `fill`, type word `type`, at pixel (0x60, 0x40).
inline void fill_slot(u32 s, u16 type, u8 fill) {
  for (u32 a = 0; a < FieldObj_Size; a++) wr8(s + a, fill);
  wr16(s + FieldObj_Type, type);
  wr32(s + FieldObj_PosX, 0x00600000);
  wr32(s + FieldObj_PosY, 0x00400000);
}
inline std::vector<u8> image(u32 s) { return kit::ram_read(s, FieldObj_Size); }

// The slot a row's first run leaves, from `fill`.
inline std::vector<u8> expected(const Row& r, u8 fill, bool off) {
  std::vector<u8> img(FieldObj_Size, fill);
  img[0] = (u8)(0x80 | (4 * r.entry) >> 8);
  img[1] = (u8)(4 * r.entry);
  const u8 pos[8] = {0x00, 0x60, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00};
  for (u32 i = 0; i < 8; i++) img[0x30 + i] = pos[i];
  img[2] = (u8)((fill | r.set) & ~r.clear);
  for (const Field& f : r.writes)
    for (u32 i = 0; i < f.size; i++) img[f.at + i] = (u8)(f.value >> (8 * (f.size - 1 - i)));
  const auto& chain = off && !r.off.empty() ? r.off : r.on;
  for (const std::string& step : chain)
    if (step == "OnScreenTest") img[0x12] = off ? 1 : 0;
  return img;
}

// Runs each row's entry once on and once off screen, in its slot filled
// with 0x00 and 0xFF, with the spies in: the chain it notes and the slot it
// leaves are the row's.
inline void check_rows(const std::vector<Row>& rows) {
  os::install_spies();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    for (bool off : {false, true}) {
      SCOPED_TRACE(off ? "off screen" : "on screen");
      const u8 fill = off ? 0xFF : 0x00;
      const u32 s = ft::slot(r.slot);
      fill_slot(s, (u16)(4 * r.entry), fill);
      os::visible = !off;
      os::trace.clear();
      A4 = s;
      kit::call_routine(m68k_lookup(os::entry_addr(r.entry)), os::kReturn);
      EXPECT_EQ(A4, s);
      EXPECT_EQ(os::trace, off && !r.off.empty() ? r.off : r.on);
      EXPECT_EQ(image(s), expected(r, fill, off));
    }
  }
}

}  // namespace tr
