// The map load's fixture: a map whose header has every section (small
// Kosinski layouts and chunks, one Nemesis art block, two objects, a chest
// whose flag is set, a tile animation, a palette, a dialogue block and
// empty update and set-up lists), run through game mode 0x08 frame by frame
// with the real vertical interrupt. The neighbours' object types, the field
// routine it ends in and the set-up walker are doubles; spies note where A0
// stands as each section's reader starts. Map 29's header is a copy with
// its own chunk set (and music byte when asked), a second map to go to.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/field/map_fixture.h"
#include "tests/game/kernel/kernel_fixture.h"
#include "tests/kit/boot_cart.h"
#include "tests/kit/machine.h"
#include "tests/kit/recording_bus.h"
#include "tests/kit/streams.h"

namespace mlf {


inline constexpr u32 kHeader = 0x120000;       // the map's header
inline constexpr u32 kOtherHeader = 0x121000;  // map 29's: the one a missed adjustment would read
inline constexpr u32 kData = 0x130000;
inline constexpr u16 kMap = 30;                // map 29 once story flag 218 is set

// Layout chunks of the fixture: the 32 chunks its chunk list defines.
inline u8 map_chunk(u32 c, u32 r) { return (u8)((c * 37 + r * 11 + 5) & 31); }

inline u16 record_colour(u32 i) { return (u16)(0x0222 + 0x0002 * (i & 7)); }  // 48 colours
inline u16 line2_colour(u32 i) { return (u16)(0x0020 * (i & 7)); }

// What the fixture map varies.
struct MapSpec {
  u8 music = 0;
  u32 objects = 2;
  u8 dungeon = 0x04;  // the fourth byte of section 21
  // Section 10, the transition list (by default two words that no map
  // change reads, then the end word).
  std::vector<u8> transitions = {0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF};
  int other_music = -1;  // map 29's music byte (-1: the same as the map's)
};

inline u32 slot_at(u32 n) { return Field_ObjectTable + FieldObj_Size * n; }
inline constexpr u32 kLastObjectLong = Field_ObjectTable + 64 * FieldObj_Size - 4;
inline constexpr u32 kLastSlotLong = Battle_EnemySpriteSlot + 16 * AnimSlot_Size - 4;

// ---- doubles -----------------------------------------------------------------------------
struct Seen {
  std::vector<u32> set_up;  // slots whose type or tile routine ran for the first time
  int place_name = 0;
  u16 mode_then = 0, routine_then = 0;
  u32 seed_then = 0;
  u32 setup_a0 = 0;
  u8 setup_options = 0xEE;
  int music_calls = 0;
  u8 music_in = 0;
  int fade_ins = 0;
};
inline Seen seen;
inline bool music_plays = true;  // AdjustMusicIDs' answer
inline u8 music_song = 0;        // and the song it plays (0 = the header's)

// An object type or tile routine on its first run: marks itself set up.
inline u32 set_up() {
  if (!(rd16(A4) & 0x8000)) seen.set_up.push_back(A4 & 0xFFFFFF);
  wr16(A4, rd16(A4) | 0x8000);
  return RTS();
}
inline u32 place_name() {
  seen.place_name++;
  seen.mode_then = rd16(Game_Mode);
  seen.routine_then = rd16(GameMode_RoutineIndex);
  seen.seed_then = rd32(RNG_Seed);
  return RTS();
}
// MapDataManager on an empty list: A0 past its end word.
inline u32 map_data_manager() {
  seen.setup_a0 = A0 & 0xFFFFFF;
  seen.setup_options = rd8(Map_LoadOptions);
  while (rd16(A0) != 0xFFFF) A0 += 2;
  A0 += 2;
  return RTS();
}
inline u32 adjust_music() {
  seen.music_calls++;
  seen.music_in = (u8)D0;
  if (music_plays) {
    if (music_song) setb(D0, music_song);
    D1 = 0;
    m68k.Z = 1;
  } else {
    D1 = 1;
    m68k.Z = 0;
  }
  return RTS();
}
inline u32 fade_in_spy() {
  seen.fade_ins++;
  m68k_set_double(0x0421D4, nullptr);
  u32 r = F_0421D4();
  m68k_set_double(0x0421D4, fade_in_spy);
  return r;
}

// One pass of the main loop: the current game mode's routine.
inline u32 mode_pass() {
  A0 = rd32(GameMode_Table + sx16(rd16(Game_Mode)));
  return m68k_call(A0);
}

// A wait of the load: what the game had set up for that frame.
struct Wait {
  u16 colour0;
  u8 sound;
  std::vector<u32> queued_to;  // the DMA queue's destinations
};

class MapLoad : public ktest::KernelTest {
 public:
  std::vector<Wait> waits;  // the load's frame waits, in order (row checks read them)

 protected:
  mt::Header h;
  std::vector<u8> chunks = mt::chunk_bytes(32);
  std::vector<u8> fg = mt::layout_bytes(0x13, 0x0F, map_chunk);
  std::vector<u8> bg = mt::layout_bytes(0x09, 0x07, map_chunk);
  std::vector<u8> dialogue, kos_art, kos_data, nem_art;
  u32 last_seed = 0;
  kit::FrameStepper stepper;

  void SetUp() override {
    ktest::KernelTest::SetUp();
    build(MapSpec{});
  }

  // Section k's start in the cartridge.
  u32 section(u32 k) const { return kHeader + h.starts[k - 1]; }

  void build(const MapSpec& spec) {
    mt::CartSpace space{cart, kData};
    dialogue.clear();
    for (u32 i = 0; i < 40; i++) dialogue.push_back(i % 9 == 8 ? 0xFF : (u8)(0x30 + i));
    kos_art = std::vector<u8>(64, 0x5A);
    kos_data = std::vector<u8>(32, 0xA5);
    nem_art = mt::chunk_bytes(1);

    h = mt::Header{};
    h.section(), h.b(0x07);                 // 1 chunk set
    h.section(), h.b(spec.music);           // 2 music
    h.section(), h.w(0x0100), h.l(space.put(kit::kosinski_encode(kos_art))), h.w(0xFFFF);
    h.section(), h.w(0x0180), h.l(space.put(kit::nemesis_encode(nem_art))), h.w(0x8000);
    h.section(), h.w(0x2000), h.l(space.put(kit::kosinski_encode(kos_data))), h.w(0xFFFF);
    h.section(), h.b(0x13), h.b(0x0F), h.b(0x09), h.b(0x07);  // 6 sizes
    h.section(), h.b(0), h.b(0xAA), h.w(0x0001), h.w(0x0000), h.l(0x00008000), h.l(0x00004000);
    h.section(), h.l(space.put(kit::kosinski_encode(chunks))), h.w(0xFFFF);  // 8 chunks
    h.section(), h.b(0xFF);                                               // 9 updates
    h.section();                                                          // 10 transitions
    for (u8 b : spec.transitions) h.b(b);
    h.section(), h.w(0x0506), h.w(0xFFFF);                                // 11
    h.section();                                                          // 12 objects
    for (u32 i = 0; i < spec.objects; i++) {
      h.w(i % 2 ? 0x003C : 0x0038), h.b(0x04), h.b((u8)(0x10 + i)), h.w((u16)(0x2200 + i));
      h.w((u16)(20 + 2 * i)), h.w(24);
    }
    h.w(0xFFFF);
    h.section(), h.b(0), h.b(0x11), h.b(9), h.b(0x12), h.b(25), h.b(14), h.w(0xFFFF);  // 13
    h.section(), h.b(0x04), h.b(0x33), h.w(0xFFFF);                    // 14 tile animations
    h.section(), h.l(space.put(kit::kosinski_encode(fg)));             // 15
    h.section(), h.l(space.put(kit::kosinski_encode(bg)));             // 16
    h.section(), h.l(space.put(kit::kosinski_encode(dialogue)));       // 17
    h.section(), h.w(0x0001), h.w(0x0002), h.w(0xFFFF);                // 18 interactions
    h.section(), h.b(0x05), h.b(0x06), h.b(0xFF);                      // 19 triggers
    std::vector<u8> record;
    for (u32 i = 0; i < 48; i++) record.push_back((u8)(record_colour(i) >> 8)), record.push_back((u8)record_colour(i));
    h.section(), h.l(space.put(record));                               // 20 palette
    h.section(), h.b(0x01), h.b(0x02), h.b(0x03), h.b(spec.dungeon);   // 21
    h.section(), h.w(0xFFFF);                                          // 22 set-up list
    cart.data(kHeader, h.bytes);
    std::vector<u8> other = h.bytes;
    other[0] = 0x08;
    if (spec.other_music >= 0) other[1] = (u8)spec.other_music;
    cart.data(kOtherHeader, other);

    cart.l(MapHeaderPtrTbl + 4 * kMap, kHeader).l(MapHeaderPtrTbl + 4 * 29, kOtherHeader);
    for (u32 i = 0; i < 7; i++) cart.l(GameMode_Table + 4 * i, kit::kRealModes[i]);
    for (u32 i = 0; i < 19; i++) cart.w(VDPSetupValues + 2 * i, kit::kBootSetup[i]);
    const u32 routines[10] = {0x05770E, 0x057B32, 0x0587C2, 0x05A264, 0x05918E,
                              0x058424, 0x065D44, 0x06638A, 0x066658, 0x066B10};
    for (u32 i = 0; i < 10; i++) cart.l(FieldRoutineTbl + 4 * i, routines[i]);
    for (u32 i = 0; i < 16; i++) cart.w(PressStart_Line2Colours + 2 * i, line2_colour(i));
    cart.data(ChestArt_Kind1, kit::nemesis_encode(std::vector<u8>(32, 0x11)));
    cart.data(ChestArt_Kind1Alt, kit::nemesis_encode(std::vector<u8>(32, 0x22)));
    cart.data(ChestArt_Kind2, kit::nemesis_encode(std::vector<u8>(32, 0x33)));
    cart.l(Vehicle_ArtTbl + 4, space.put(kit::nemesis_encode(std::vector<u8>(64, 0x77))));
    reattach();

    install_doubles();
    kit::call_routine(F_0422A8);  // MainGameVDPSetup
    m68k.IPL = 0;
    prepare_ram();
  }

  void install_doubles() {
    seen = Seen{};
    mt::entered.clear();
    music_plays = true;
    music_song = 0;
    for (u32 a : {0x04AA70u, 0x04AA74u, 0x04AA78u, 0x04AAA4u, 0x04AAA8u, 0x04AB0Cu, 0x04ADE8u})
      m68k_set_double(a, set_up);
    m68k_set_double(0x06638A, place_name);
    m68k_set_double(0x051B38, map_data_manager);
    m68k_set_double(0x0545F0, adjust_music);
    m68k_set_double(0x0421D4, fade_in_spy);
    m68k_set_double(0x0519D2, mt::spy<0x0519D2, F_0519D2>);
    m68k_set_double(0x051A1A, mt::spy<0x051A1A, F_051A1A>);
    m68k_set_double(0x051A5C, mt::spy<0x051A5C, F_051A5C>);
    m68k_set_double(0x051A7A, mt::spy<0x051A7A, F_051A7A>);
    m68k_set_double(0x051AB2, mt::spy<0x051AB2, F_051AB2>);
    m68k_set_double(0x051ADC, mt::spy<0x051ADC, F_051ADC>);
    m68k_set_double(0x053536, mt::spy<0x053536, F_053536>);
    m68k_set_double(0x05353E, mt::spy<0x05353E, F_05353E>);
    m68k_set_double(0x053546, mt::spy<0x053546, F_053546>);
    m68k_set_double(0x0536C0, mt::spy<0x0536C0, F_0536C0>);
    m68k_set_double(0x05373E, mt::spy<0x05373E, F_05373E>);
    m68k_set_double(0x053820, mt::spy<0x053820, F_053820>);
    m68k_set_double(0x053854, mt::spy<0x053854, F_053854>);
    m68k_set_double(0x0539E2, mt::spy<0x0539E2, F_0539E2>);
    m68k_set_double(0x053A04, mt::spy<0x053A04, F_053A04>);
    m68k_set_double(0x053EFE, mt::spy<0x053EFE, F_053EFE>);
    m68k_set_double(0x053F14, mt::spy<0x053F14, F_053F14>);
  }

  // The game's state as the previous map left it.
  void prepare_ram() {
    // The horizontal interrupt as the start-up leaves it: no raster effect.
    wr16(HInt_Jump, 0x4EF9);
    wr32(HInt_Target, 0x000758);
    wr16(Game_Mode, 0x08);
    wr16(Field_MapNumber, 29);
    wr8(EventFlags + 218 / 8, 0x80 >> (218 % 8));
    wr8(ChestFlags + 1, 0x40);  // flag 9: the chest is open
    kit::ram_bytes(Party_Members, {0, 1, 2, 0xFF, 0xFF, 0xFF});
    kit::ram_words(Field_MapEntry, {0x0004, 0x0004, 40, 30});
    wr8(Field_MusicID, 0x85);
    wr8(Map_LayerPaletteSplit, 1);
    wr8(Field_CollisionBytes, 9);
    wr16(Field_ObjectTable + 20 * FieldObj_Size, 0x8038);  // an object of the last map
    wr16(TileAnim_Slot + 5 * AnimSlot_Size, 0x8004);      // and a tile animation
    // The last long of the object table and of the enemy-sprite slots.
    wr32(kLastObjectLong, 0x12345678);
    wr32(kLastSlotLong, 0x9ABCDEF0);
    wr16(Vehicle_Mode, 2);
    wr16(Map_AnimCounterA, 0x1234);
    wr32(Field_StepPhase, 0x01020304);
    wr8(Field_BattleRequest, 3);
    wr8(Field_DungeonNumber, 0x77);
    wr32(RNG_Seed, 0x2A6D365A);
  }

  // Runs game mode 0x08 to its end.
  void run() { run_frames(mode_pass); }

  // Runs a routine that waits for frames to its end; every wait is a frame
  // with the vertical interrupt.
  void run_frames(m68k_func* fn) {
    waits.clear();
    u32 sp = A7;
    stepper.budget(200).run(fn, [&](int) {
      Wait w{rd16(Palette_Buf), rd8(Sound_Queue), {}};
      for (u32 i = 0; i < rd16(DMA_Queue_Count); i++) w.queued_to.push_back(ft::queued()[i].dest);
      waits.push_back(w);
      ktest::vblank();
      last_seed = rd32(RNG_Seed);
      return true;
    });
    ASSERT_TRUE(stepper.finished());
    EXPECT_EQ(A7, sp) << "the stack is balanced";
    EXPECT_EQ(m68k_last_ret, 0x00ABCD00u);
  }

  // The readers as they should be entered: routine and A0.
  std::vector<std::pair<u32, u32>> readers() const {
    return {{0x0519D2, section(3)},  {0x051A1A, section(4)},  {0x051A5C, section(5)},
            {0x051A7A, section(6)},  {0x051AB2, section(7)},  {0x051ADC, section(8)},
            {0x053536, section(9)},  {0x05353E, section(10)}, {0x05353E, section(11)},
            {0x053546, section(12)}, {0x0536C0, section(12)}, {0x05373E, section(13)},
            {0x053820, section(14)}, {0x053854, section(15)}, {0x0539E2, section(15)},
            {0x053A04, section(16)}, {0x053EFE, section(17)}, {0x05353E, section(18)},
            {0x053536, section(19)}, {0x053F14, section(20)}};
  }
  // The readers, leaving out the skippers the loaders call themselves.
  std::vector<std::pair<u32, u32>> entered_readers() const {
    std::vector<std::pair<u32, u32>> out;
    for (size_t i = 0; i < mt::entered.size(); i++) {
      bool inner_skip = mt::entered[i].first == 0x05353E && i > 0 &&
                        (mt::entered[i - 1].first == 0x0536C0 || mt::entered[i - 1].first == 0x05373E);
      if (!inner_skip) out.push_back(mt::entered[i]);
    }
    return out;
  }

  void expect_every_section_read() {
    EXPECT_EQ(entered_readers(), readers());
    EXPECT_EQ(seen.setup_a0, section(22));
    const std::pair<u32, u32> pointers[] = {
        {MapSection_ChunkList, 8},         {MapSection_UpdateList, 9},
        {MapSection_TransitionList, 10},   {MapSection_TileTransitionList, 11},
        {MapSection_Dialogue, 17},         {MapSection_InteractionAreas, 18},
        {MapSection_EventTriggers, 19},    {Map_SectionPtrs, 20},
        {MapSection_SetupList, 22}};
    for (auto [cell, k] : pointers) EXPECT_EQ(rd32(cell) & 0xFFFFFF, section(k)) << "section " << k;
    EXPECT_EQ(rd8(Field_PoisonActive), 0x01) << "section 21";
    EXPECT_EQ(rd8(Field_EncounterEnable), 0x02);
    EXPECT_EQ(rd8(Field_TeleportBlock), 0x03);
  }
};

}  // namespace mlf
