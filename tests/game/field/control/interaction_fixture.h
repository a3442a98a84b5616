// The machine talking and examining run on: a fake cartridge with the
// facing tables (facing 0 up, 4 down, 8 left, 12 right), the step records
// of the four direction values, the handler table naming the seven
// handlers, a chunk list, the event table, the nothing-here remarks and
// the money suffix; the leader standing at (0x100, 0x100) facing down; and
// doubles of the window, text, frame and lookup routines that note each
// call, so a test reads the whole conversation as a list.
#pragma once

#include <string>
#include <vector>

#include "tests/game/field/field_fixture.h"

namespace ia {

inline constexpr u16 kLeaderX = 0x100, kLeaderY = 0x100;
inline constexpr u16 kFacingUp = 0, kFacingDown = 4, kFacingLeft = 8, kFacingRight = 12;
// Where the tests' map header keeps its area list, and the chunk list of
// the tests' chunk set.
inline constexpr u32 kAreaList = 0x120000;
inline constexpr u8 kChunkSet = 2;
inline constexpr u32 kChunkList = 0x058F40;  // within a word offset of the table
inline constexpr u32 kWindowGroup = 0x122000;
inline constexpr u32 kScript = 0x123000;  // a script the examine handler names
inline constexpr u32 kChunkSection = 0x00FF6000;  // the long at MapSection_ChunkList
inline constexpr u32 kDialogueSection = 0x124000;
inline constexpr u32 kMapDialogue = 0x125000;     // the map's own Kosinski block
// Interaction_DialogueSets: set p is a block at 0x126000 + 0x100 p.
inline u32 dialogue_set(u32 p) { return 0x126000 + 0x100 * p; }
// The listed service place of the counter-lookup double.
inline constexpr u16 kShopX = 0x100, kShopY = 0x130;  // 32 across, then a step
inline constexpr u16 kShopService = 0x0105;

// The handlers in the order the tests' table names them.
// (A chunk always takes entry 3 and passes a long, so the examine handler
// that takes a script address is put there.)
inline constexpr u32 kHandlers[7] = {0x058844, 0x058950, 0x058974, 0x058A8C,
                                     0x058A6C, 0x058A4C, 0x058B3C};
enum Handler : u8 { kDialogue, kItem, kMoney, kDialogue2, kShop, kEvent, kBattle };

// Calls the doubles note, by the routine's address.
inline constexpr u32 kWindowCreate = 0x0685B6, kWindowDestroy = 0x0687CC, kRunText = 0x06A090,
                     kPanelsClose = 0x05AE74, kPlaneAFrame = 0x041682, kPlanesFrame = 0x041678,
                     kFrame = 0x04204C, kLoadChunks = 0x051ADC, kBankLoad = 0x053F00,
                     kAnimate = 0x04472E, kLoadSprites = 0x044954, kBuildSprites = 0x0447FE,
                     kAnimateTiles = 0x0452D6, kWindowTiles = 0x069A64, kServiceLookup = 0x065D12;

struct State {
  std::vector<u32> calls;
  std::vector<std::string> printed;  // RunText's and LoadWindowTiles' bytes, up to the end code
  std::vector<u32> banks;            // D0 of each dialogue-bank load
  std::vector<u8> pad;               // Joypad_Pressed after each VInt_Prepare; then 0x40
  size_t frame = 0;
  u8 speaker_left_open = 0;  // what RunText leaves in Text_SpeakerOpen
  u32 animated = 0;          // A4 at FieldObj_Animate2
  u16 tiles_column = 0, tiles_row = 0;  // D0, D1 at LoadWindowTiles
};
inline State st;

inline u32 note(u32 addr) {
  st.calls.push_back(addr);
  return RTS();
}

inline std::string bytes_until(u32 a, u8 end) {
  std::string s;
  while (rd8(a) != end && s.size() < 64) s.push_back((char)rd8(a++));
  return s;
}

// A string list walked as the lookup does: string n after the n-th 0xFF.
inline u32 lookup() {
  setw(D0, D0 & 0xFF);
  while ((D0 & 0xFFFF) != 0) {
    if (rd8(A0++) == 0xFF) setw(D0, D0 - 1);
  }
  m68k.Z = 1;
  m68k.N = m68k.V = m68k.C = 0;
  return RTS();
}

inline void install_doubles() {
  m68k_set_double(kWindowCreate, [] {
    wr32(Window_GroupBase, kWindowGroup);
    wr16(Window_Top, (u16)D0);
    return note(kWindowCreate);
  });
  m68k_set_double(kWindowDestroy, [] { return note(kWindowDestroy); });
  m68k_set_double(kRunText, [] {
    st.printed.push_back(bytes_until(A0, 0xFF));
    wr8(Text_SpeakerOpen, st.speaker_left_open);
    return note(kRunText);
  });
  m68k_set_double(kWindowTiles, [] {
    st.printed.push_back(bytes_until(A0, 0xFF));
    st.tiles_column = (u16)D0, st.tiles_row = (u16)D1;
    return note(kWindowTiles);
  });
  m68k_set_double(kPanelsClose, [] { return note(kPanelsClose); });
  m68k_set_double(kPlaneAFrame, [] { return note(kPlaneAFrame); });
  m68k_set_double(kPlanesFrame, [] { return note(kPlanesFrame); });
  m68k_set_double(kFrame, [] {
    wr8(Joypad_Pressed, st.frame < st.pad.size() ? st.pad[st.frame] : 0x40);
    st.frame++;
    return note(kFrame);
  });
  m68k_set_double(kLoadChunks, [] {
    EXPECT_EQ(A0, kChunkSection);
    return note(kLoadChunks);
  });
  // Set p's string n is {'a' + p, n}; the map's own is {'M', n}.
  m68k_set_double(kBankLoad, [] {
    st.banks.push_back(D0);
    const u8 tag = D0 == kMapDialogue ? 'M' : (u8)('a' + (D0 - dialogue_set(0)) / 0x100);
    for (u32 n = 0; n < 256; n++) {
      wr8(Dialogue_Bank + 3 * n, tag);
      wr8(Dialogue_Bank + 3 * n + 1, (u8)n);
      wr8(Dialogue_Bank + 3 * n + 2, 0xFF);
    }
    return note(kBankLoad);
  });
  m68k_set_double(kAnimate, [] {
    st.animated = A4;
    return note(kAnimate);
  });
  m68k_set_double(kLoadSprites, [] { return note(kLoadSprites); });
  m68k_set_double(kBuildSprites, [] { return note(kBuildSprites); });
  m68k_set_double(kAnimateTiles, [] { return note(kAnimateTiles); });
  m68k_set_double(0x059164, [] {  // GetDialogueByID
    A0 = 0xFFFF0000u | Dialogue_Bank;
    return lookup();
  });
  m68k_set_double(0x05917C, lookup);  // GetOffsetByID
  m68k_set_double(kServiceLookup, [] {
    st.calls.push_back(kServiceLookup);
    const bool listed = (u16)D0 == kShopX && (u16)D1 == kShopY;
    if (listed) wr16(Field_ShopNumber, kShopService);
    D0 = listed ? 1 : 0;
    m68k.Z = !listed;
    return RTS();
  });
}

inline u32 slot(u32 n) { return kLeader + FieldObj_Size * n; }

// An object that takes part in interaction, at a pixel place.
inline void object(u32 n, u16 x, u16 y, u8 dialogue = 0, u16 type = 0x8010) {
  const u32 s = slot(n);
  wr16(s + FieldObj_Type, type);
  wr8(s + FieldObj_Flags, 1u << FieldObjFlag_Solid);
  wr32(s + FieldObj_PosX, (u32)x << 16);
  wr32(s + FieldObj_PosY, (u32)y << 16);
  wr8(s + FieldObj_Dialogue, dialogue);
  wr16(s + FieldObj_AnimOffset, kFacingLeft);
  wr8(s + FieldObj_Frame, 3);
  wr8(s + FieldObj_FrameTimer, 5);
}

inline void set_flag(u32 array, u32 n) { wr8(array + (n >> 3), rd8(array + (n >> 3)) | (0x80 >> (n & 7))); }
inline bool flag(u32 array, u32 n) { return rd8(array + (n >> 3)) & (0x80 >> (n & 7)); }

// The strings of Dialogue_Bank, each ended by 0xFF.
inline void bank(const std::vector<std::vector<u8>>& strings) {
  u32 a = Dialogue_Bank;
  for (const auto& s : strings) {
    for (u8 b : s) wr8(a++, b);
    wr8(a++, 0xFF);
  }
}

class InteractionTest : public ft::FieldTest {
 protected:
  void SetUp() override {
    struct Dir {
      s8 dx, dy;
      u8 code, counter_cell;
    };
    const Dir dirs[4] = {{0, -1, 1, 0}, {0, 1, 2, 4}, {-1, 0, 4, 6}, {1, 0, 8, 2}};
    for (u32 f = 0; f < 4; f++) {
      const Dir& d = dirs[f];
      cart.b(Interaction_AreaPointTbl + 2 * f, {(u8)(16 * d.dx), (u8)(16 * d.dy)});
      cart.b(Interaction_ChunkPointTbl + 2 * f, {(u8)(32 * d.dx), (u8)(32 * d.dy)});
      cart.b(Interaction_CounterPointTbl + 2 * f, {(u8)(32 * d.dx), (u8)(32 * d.dy)});
      cart.b(Interaction_DirCodeTbl + f, {(u8)(0xF0 | d.code)});  // high bits ignored
      cart.b(Interaction_CounterCellTbl + f, {(u8)(0xF0 | d.counter_cell)});
      // The step record: 16 pixels, the velocity's sign giving the way.
      const u32 rec = Field_StepTable + StepRec_Size * d.code;
      cart.b(rec, {(u8)(d.dx ? 16 : 0), (u8)(d.dy ? 16 : 0)});
      cart.w(rec + StepRec_VelX, (u16)(s16)(0x100 * d.dx));
      cart.w(rec + StepRec_VelY, (u16)(s16)(0x100 * d.dy));
    }
    for (u32 k = 0; k < 7; k++) cart.w(Interaction_HandlerTbl + 2 * k, (u16)(kHandlers[k] - Interaction_HandlerTbl));
    cart.w(Interaction_ChunkTable + 2 * kChunkSet, (u16)(kChunkList - Interaction_ChunkTable));
    cart.words(Interaction_EventTbl, {0x0011, 0x0022, 0x8005});
    for (u32 p = 0; p < 7; p++) cart.l(Interaction_DialogueSets + 4 * p, dialogue_set(p));
    cart.l(kDialogueSection, kMapDialogue);
    // Remarks: character 0 "zero", character 1 "one".
    cart.text(Interaction_NothingTexts, "zero\xFFone\xFF");
    cart.text(MoneyFound_Suffix, " meseta\xFF");
    // Window group record 0 (the money window) at column 2, row 20.
    cart.b(kWindowGroup + 2, {2, 20});
    // The number printer's place values and its first digit set.
    for (u32 i = 0; i < 10; i++) {
      u32 v = 1;
      for (u32 k = 0; k < 9 - i; k++) v *= 10;
      cart.l(Decimal_PlaceValues + 4 * i, v);
      cart.b(Decimal_DigitSets + i, {(u8)('0' + i)});
    }
    ft::FieldTest::SetUp();

    st = State{};
    install_doubles();
    wr32(MapSection_InteractionAreas, kAreaList);
    wr32(MapSection_ChunkList, kChunkSection);
    wr32(MapSection_Dialogue, kDialogueSection);
    wr8(Field_ChunkSet, kChunkSet);
    wr16(Field_MapNumber, 5);
    wr8(Map_WidthFG, 63), wr8(Map_HeightFG, 31), wr8(Map_WidthBG, 63), wr8(Map_HeightBG, 31);
    wr16(kLeader + FieldObj_Type, 0x8004);
    wr32(kLeader + FieldObj_PosX, (u32)kLeaderX << 16);
    wr32(kLeader + FieldObj_PosY, (u32)kLeaderY << 16);
    wr16(kLeader + FieldObj_AnimOffset, kFacingDown);
    wr8(Party_Members, 1);
    wr16(GameMode_RoutineIndex, 0x0008);
    wr16(Event_Request, 0xBEEF);
  }

  // The area list of the tests' map header: records {x8, y8, test, kind,
  // flag, handler, parameter}, then the end word.
  struct Area {
    u16 x8, y8, test;
    u8 kind, flag, handler, param;
  };
  void areas(const std::vector<Area>& list) {
    u32 a = kAreaList;
    for (const Area& r : list) {
      wr_cart16(a + Area_X, r.x8), wr_cart16(a + Area_Y, r.y8), wr_cart16(a + Area_Test, r.test);
      wr_cart8(a + Area_FlagKind, r.kind), wr_cart8(a + Area_Flag, r.flag);
      wr_cart8(a + Area_Handler, r.handler), wr_cart8(a + Area_Param, r.param);
      a += Area_Size;
    }
    wr_cart16(a, 0xFFFF);
  }
  // A 32 x 32 area (range test 2) holding the point in front of the leader
  // facing down, (0x100, 0x110).
  static Area area_in_front(u8 handler, u8 param, u8 kind = 0, u8 flag = 0) {
    return {0x100 / 8, 0x108 / 8, 2, kind, flag, handler, param};
  }
  // Chunk records {chunk, parameter}, then the end byte.
  void chunks(const std::vector<std::pair<u8, u32>>& list) {
    u32 a = kChunkList;
    for (const auto& [chunk, param] : list) {
      wr_cart8(a, chunk);
      wr_cart16(a + 2, (u16)(param >> 16)), wr_cart16(a + 4, (u16)param);
      a += ChunkRec_Size;
    }
    wr_cart8(a, 0);
  }
  // The layout chunk at the chunk test point below the leader facing down:
  // (0x100, 0x100 + 32 + 16), column 8, row 9.
  static void chunk_in_front(u8 chunk) { wr8(Map_LayoutFG + 9 * 64 + 8, chunk); }

  void wr_cart8(u32 a, u8 v) { cart.bytes().at(a) = v; }
  void wr_cart16(u32 a, u16 v) { wr_cart8(a, (u8)(v >> 8)), wr_cart8(a + 1, (u8)v); }

  void interact() {
    wr8(Joypad_Pressed, 0);
    kit::call_routine(F_0587C2);
  }
};

}  // namespace ia
