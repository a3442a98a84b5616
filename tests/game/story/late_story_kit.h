// The late-story cutscenes' machine: the cutscene kit plus doubles of the
// space view (noting the destination and whether the object table was
// cleared before it), the spaceship interior the air castle hands over to,
// and the map palette's set-up; a bag, a roster with party objects and the
// battle macros staged in RAM, so that the game's own bag, roster, object
// and macro routines act on them.
#pragma once

#include <string>
#include <vector>

#include "tests/game/story/cutscene_kit.h"

namespace lk {

using st::slot;

namespace at {
inline constexpr u32 SpaceView = 0x064C1E, InsideSpaceship = 0x07606C, MapPalette = 0x053F14;
}  // namespace at

// One macro's five entries (character, command, id word), in hex.
inline std::string macro_hex(u32 m) {
  std::string out;
  for (u32 e = 0; e < 5; e++) {
    char b[12];
    std::snprintf(b, sizeof b, "%s%02X%02X", e ? " " : "", rd8(Macro_Table + 20 * m + 4 * e),
                  rd8(Macro_Table + 20 * m + 4 * e + 1));
    out += b;
  }
  return out;
}

inline std::string bag_hex() {
  std::string out;
  for (u32 i = 0; i < Inventory_Size; i++) {
    char b[4];
    std::snprintf(b, sizeof b, "%02X", rd8(Inventory + i));
    out += b;
  }
  return out;
}

class LateStoryTest : public ck::CutsceneTest {
 protected:
  // The space view's calls: the destination and the object table's first
  // used slot (-1 when all 64 were free).
  struct Flight {
    u8 destination;
    int first_used_slot;
  };
  std::vector<Flight> flights;

  void SetUp() override {
    ck::CutsceneTest::SetUp();
    flights.clear();
    rec.on(at::SpaceView, "SpaceView", "", [this] {
      int used = -1;
      for (u32 n = 0; n < FieldObj_Count && used < 0; n++)
        for (u32 i = 0; i < FieldObj_Size; i++)
          if (rd8(slot(n) + i)) {
            used = (int)n;
            break;
          }
      flights.push_back({rd8(Flight_Destination), used});
    }, 1);
    rec.on(at::MapPalette, "MapPalette", "a0");
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, 0);
    for (u32 i = 0; i < 8 * 20; i++) wr8(Macro_Table + i, 0);
  }

  // The bag holding `items` from its first byte, the rest empty.
  static void bag(const std::vector<u8>& items) {
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < items.size() ? items[i] : 0);
  }

  // The party of these ids with an object each (slot n, the member's type
  // word, a place of its own).
  void party_with_objects(const std::vector<u8>& ids) {
    clear_objects();
    for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, i < ids.size() ? ids[i] : 0xFF);
    for (u32 n = 0; n < ids.size(); n++)
      object(n, ck::member_type(ids[n]), (u16)(0x100 + 0x10 * n), 0x0200);
  }

  // Macro m in use with one attack entry per listed character.
  static void macro(u32 m, const std::vector<u8>& chars) {
    for (u32 e = 0; e < chars.size(); e++) {
      wr8(Macro_Table + 20 * m + 4 * e, chars[e]);
      wr8(Macro_Table + 20 * m + 4 * e + 1, 1);
    }
  }

  // The type words of party slots 0-4, in hex.
  static std::string party_objects_hex() {
    std::string out;
    for (u32 n = 0; n < Party_Places; n++) {
      char b[8];
      std::snprintf(b, sizeof b, "%s%04X", n ? " " : "", rd16(slot(n)));
      out += b;
    }
    return out;
  }
};

}  // namespace lk
