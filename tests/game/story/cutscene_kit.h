// The cutscenes' machine: the story fixture with recording doubles of the
// scene helpers the opening and the cutscenes call besides the events'
// (screen set-up and fades, dialogue banks, panels, the plane and picture
// helpers, a single object's run stepping it towards its target), a
// RefreshMap double that notes every map load and places the party, and a
// runner of a cutscene through the event dispatcher's cutscene table. The
// machine holds 64 doubles at most, so those only some cutscenes call are
// registered by their tests.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace ck {

using st::slot;

namespace at {
inline constexpr u32 InitVRAMAndCRAM = 0x05A658, Pal_FadeIn = 0x0421D4,
                     PalFadeOut_ClrSpriteTbl = 0x04223E, DialogueTreesToRAM = 0x053F00,
                     ClearPlanes_A_B_Buf = 0x0415DC, ClearPlaneABuf = 0x0415E8,
                     EniDecomp = 0x041A90, PlaneMapToRAM = 0x041CBA,
                     GetDialogueByID = 0x059164, RunText2 = 0x06A9B0, Panel_Create = 0x06AF9C,
                     Panel_Destroy = 0x06B168, RecoverStats = 0x0662DA,
                     VDP_EnableDisplay = 0x04222E, FieldObj_Duzo = 0x046B0A,
                     FieldObj_Duro = 0x046C4E, FieldObj_Ziva = 0x046E10,
                     FieldObj_NPCDuzoSequence = 0x046BFA, FieldObj_NPCScriptMove = 0x048388;
}  // namespace at

// One map load as RefreshMap found it.
struct MapLoad {
  u32 map_long;    // Field_MapNumber << 16 | Field_PrevMapNumber
  u16 entry[4];    // facing, arrangement, X, Y
  bool keep;       // bit 3 of the load options: the object table kept
  std::string party;  // Party_Members, five bytes in hex
  bool operator==(const MapLoad& o) const {
    return map_long == o.map_long && entry[0] == o.entry[0] && entry[1] == o.entry[1] &&
           entry[2] == o.entry[2] && entry[3] == o.entry[3] && keep == o.keep && party == o.party;
  }
};
inline std::ostream& operator<<(std::ostream& os, const MapLoad& l) {
  char b[96];
  std::snprintf(b, sizeof b, "map %08X entry %04X %04X %04X %04X keep %d party %s", l.map_long,
                l.entry[0], l.entry[1], l.entry[2], l.entry[3], l.keep, l.party.c_str());
  return os << b;
}

inline std::string party_hex() {
  char b[16];
  std::snprintf(b, sizeof b, "%02X%02X%02X%02X%02X", rd8(Party_Members), rd8(Party_Members + 1),
                rd8(Party_Members + 2), rd8(Party_Members + 3), rd8(Party_Members + 4));
  return b;
}

// Macro m's five entries as "cc": the character bytes, in hex.
inline std::string macro_chars(u32 m) {
  std::string out;
  for (u32 e = 0; e < 5; e++) {
    char b[4];
    std::snprintf(b, sizeof b, "%02X", rd8(Macro_Table + 20 * m + 4 * e));
    out += b;
  }
  return out;
}

// The party object type word a test's map load gives character `id`.
constexpr u16 member_type(u8 id) { return (u16)(0x8004 + 4 * id); }

class CutsceneTest : public st::StoryTest {
 protected:
  std::vector<MapLoad> loads;

  void SetUp() override;

  // Runs cutscene `number` (naming `routine`) through the dispatcher; the
  // frames that passed. Whether it answered "reload the map" shows in
  // Game_Mode afterwards (0x08).
  int run_cutscene(u32 number, u32 routine, int budget = 5000) {
    cart.l(CutscenePtrTbl + 4 * number, routine);
    wr16(Event_Request, (u16)(0x8000 | number));
    wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
    wr16(Game_Mode, 0x0C);
    return run(F_05A264, budget);
  }
  bool answered_reload() const { return rd16(Game_Mode) == 0x08; }

  void clear_objects() {
    for (u32 i = 0; i < FieldObj_Count * FieldObj_Size; i++) wr8(Field_ObjectTable + i, 0);
  }

  // A walker's step: one pixel towards its target on each axis (A4).
  static void step_to_target() {
    for (u32 axis = 0; axis < 2; axis++) {
      const u32 pos = A4 + FieldObj_PosX + 4 * axis, target = A4 + FieldObj_TargetX + 2 * axis;
      const u16 p = rd16(pos), t = rd16(target);
      if (p != t) wr16(pos, (u16)(p < t ? p + 1 : p - 1));
    }
  }

 protected:
  // Notes the load; without bit 3 the object table is cleared and each
  // member gets an object at the entry cell. The load options end cleared.
  void refresh_map() {
    MapLoad l{rd32(Field_MapNumber),
              {rd16(MapEntry_Facing), rd16(MapEntry_Line), rd16(MapEntry_X), rd16(MapEntry_Y)},
              (rd8(Map_LoadOptions) & 0x08) != 0,
              party_hex()};
    loads.push_back(l);
    if (!l.keep) {
      clear_objects();
      for (u32 n = 0; n < Party_Places && rd8(Party_Members + n) < 0x80; n++)
        object(n, member_type(rd8(Party_Members + n)), (u16)(l.entry[2] * 8), (u16)(l.entry[3] * 8));
    }
    wr8(Field_BattleRequest, 0xFF);
    wr8(Map_LoadOptions, 0);
  }
};

}  // namespace ck
