// Saving from the system window on the bus's own save memory: the mapping
// register around every access, the slot's bytes on the odd addresses, the
// place stored with the game, the dirty flag for the host's flush, the
// slot summaries and their levels, the cursor on the game's slot, and the
// overwrite question.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/field/control/system_window_kit.h"

namespace {

using namespace swk;

using Log = std::vector<std::string>;

// The save-memory traffic as runs: "on", "r2" (two reads), "w2816",
// "off"; any access while unmapped shows as "unmapped".
std::vector<std::string> sram_traffic(const kit::RecordingBus& bus) {
  std::vector<std::string> out;
  bool mapped = false;
  char kind = 0;
  int count = 0;
  auto flush = [&] {
    if (count) out.push_back(std::string(1, kind) + std::to_string(count));
    count = 0;
  };
  for (const kit::BusEvent& e : bus.events) {
    if (e.addr == SRAM_Control && e.kind == 'w') {
      flush();
      mapped = e.value & 1;
      out.push_back(mapped ? "on" : "off");
    } else if (e.addr >= SRAM_Base && e.addr < SRAM_Base + 0x4000) {
      if (!mapped) out.push_back("unmapped");
      if (e.kind != kind) flush();
      kind = e.kind;
      count++;
    }
  }
  flush();
  return out;
}

class SaveSlots : public SystemWindowTest {
 protected:
  void SetUp() override {
    SystemWindowTest::SetUp();
    for (u32 i = 0; i < 0xA00; i++) wr8(Save_Block + i, (u8)(i * 3 + 1));
    wr16(CharStats + 8, 0x0105);  // character 0's level word: 261, shown as 5
    wr32(Field_ObjectTable + FieldObj_PosX, 0x01238000);
    wr32(Field_ObjectTable + FieldObj_PosY, 0x04564000);
  }
};

TEST_F(SaveSlots, SavingIntoAnEmptySlotOnTheBus) {
  wr8(Save_LastSlot, 2);  // the game in play came from slot 2
  store_game(0, 9);
  kit::RecordingBus bus;
  run_settings(presses({kA, kA, kB}));

  // The cursor started on slot 2, which was empty: saved at once.
  EXPECT_EQ(lines("open"), (Log{"open 0 animated", "open 1 fast", "open 6 fast"}));
  EXPECT_EQ(rd8(Save_SlotWord), 0);
  EXPECT_EQ(rd8(Save_LastSlot), 2);
  EXPECT_EQ(rd32(Save_Location), 0x00180003u);
  EXPECT_EQ(rd16(Save_Location + 4), 0x0123);
  EXPECT_EQ(rd16(Save_Location + 6), 0x0456);

  // Slot 2 holds the game as it lies in RAM, Save_Location included; the
  // header names the slot; slot 0 is untouched.
  for (u32 k = 0; k < 0xA00; k++) ASSERT_EQ(slot_bytes(2)[k], rd8(Save_Block + k)) << k;
  EXPECT_EQ(slot_bytes(2)[0x302], 0x00);
  EXPECT_EQ(slot_bytes(2)[0x303], 0x18);
  EXPECT_EQ(slot_bytes(2)[0x306], 0x01);
  EXPECT_EQ(slot_bytes(2)[0x307], 0x23);
  EXPECT_EQ(bus_sram[0x13], 2);
  EXPECT_EQ(slot_bytes(0)[0x409], 9);
  EXPECT_TRUE(bus_sram_dirty) << "the flush must see the new slot";

  // The store's writes: the header, then the slot, each byte on its odd
  // address; the mapping switched on and off around every access.
  std::set<u32> written;
  for (const kit::BusEvent& e : bus.writes(SRAM_Base, SRAM_Base + 0x3FFF)) written.insert(e.addr);
  std::set<u32> want;
  for (u32 k = 0; k < 0x100; k++) want.insert(SRAM_Base + 2 * k + 1);
  for (u32 k = 0; k < 0xA00; k++) want.insert(0x200200 + 0x1400 * 2 + 2 * k + 1);
  EXPECT_EQ(written, want);
  Log level_reads;
  for (int i = 0; i < 6; i++) level_reads.insert(level_reads.end(), {"on", "r2", "off"});
  Log traffic = level_reads;
  traffic.insert(traffic.end(), {"on", "w2816", "off"});
  traffic.insert(traffic.end(), level_reads.begin(), level_reads.end());
  EXPECT_EQ(sram_traffic(bus), traffic);

  // The summaries read back after the save show slot 2 with its level, and
  // the result names the slot; B after the typing closes every window.
  EXPECT_EQ(lines("print 2AA4C4"), (Log{"print 2AA4C4 at 27,11 page 0 once",
                                        "print 2AA4C4 at 27,11 page 0 once",
                                        "print 2AA4C4 at 27,15 page 0 once"}));
  EXPECT_EQ(lines("print FFE221").back(), "print FFE221 at 33,16 page 0 once [0 35 FE]");
  EXPECT_EQ(lines("print FFE220"),
            (Log{"print FFE220 at 8,22 page 6 typed [FD 9D 20 53 41 56 45 44 FF]"}));
  EXPECT_NE(rd8(0xFFE229), 0x77) << "the copy stops at the text's end byte";
  EXPECT_EQ(lines("close"), (Log{"close 6 fast", "close 1 fast", "close 0 fast"}))
      << "every window closed, top first, at double speed";
  EXPECT_EQ(rd8(Window_SetUp), 0);
  EXPECT_EQ(rd32(Window_Choice1), 0u);
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
  EXPECT_EQ(lines("chunks"), (Log{"chunks 123456"}));
}

TEST_F(SaveSlots, LevelsShowTheirLastTwoDigitsAndOddBytesCountAsEmpty) {
  struct Case {
    u8 level;
    const char* shown;  // nullptr: the slot counts as empty
  } cases[] = {
      {5, "[0 35 FE]"},   {1, "[0 31 FE]"},    {10, "[31 30 FE]"}, {99, "[39 39 FE]"},
      {100, "[30 30 FE]"}, {127, "[32 37 FE]"}, {0, nullptr},       {0x80, nullptr},
      {0xFF, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    std::memset(bus_sram, 0, sizeof bus_sram);
    store_game(1, c.level);
    log.clear();
    stack = {{0, 0}, {1, 0}};
    wr32(Window_GroupBase, kGroup);
    wr16(Window_Top, 1);
    kit::RecordingBus bus;
    kit::call_routine(F_0594F2);
    kit::call_routine(F_0595EA);
    EXPECT_EQ(rd8(Save_SlotLevels + 1), c.level);
    EXPECT_EQ(rd8(Save_SlotLevels), 0);
    Log want;
    if (c.shown)
      want = {"print 2AA4C4 at 27,13 page 0 once",
              std::string("print FFE221 at 33,14 page 0 once ") + c.shown};
    EXPECT_EQ(log, want);
    EXPECT_EQ(bus.writes(SRAM_Base, SRAM_Base + 0x3FFF).size(), 0u);
    EXPECT_EQ(sram_mapped, 0) << "the save memory unmapped after the reads";
  }
}

TEST_F(SaveSlots, AnEmptyLookingSlotIsOverwrittenWithoutTheQuestion) {
  // Level bytes of 0 and above 127 count as empty, whatever else the slot
  // holds; 1-127 ask first.
  struct Case {
    u8 level;
    bool asks;
  } cases[] = {{0, false}, {0x80, false}, {0xC8, false}, {1, true}, {127, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    log.clear();
    std::memset(bus_sram, 0, sizeof bus_sram);
    store_game(0, c.level);
    wr8(Save_LastSlot, 0);
    wr8(Window_SetUp, 0);
    // Asked: B answers the question, B leaves the slot window, B the system
    // window (each after a drawing frame).
    run_settings(presses({kA, kA, kB, kB, kB, kB, kB}));
    EXPECT_EQ(lines("open 5").size(), c.asks ? 1u : 0u);
    EXPECT_EQ(slot_bytes(0)[0x409], c.asks ? c.level : 0x05);
  }
}

TEST_F(SaveSlots, TheQuestionGuardsAUsedSlot) {
  // No (Down, then A) or B hand control back to the slot window, which
  // keeps its slot and prints its prompt again; then yes saves.
  const std::vector<kit::PadFrame> backs[] = {presses({kDown, kA}), presses({kB})};
  for (const auto& back : backs) {
    SCOPED_TRACE(back.size());
    log.clear();
    std::memset(bus_sram, 0, sizeof bus_sram);
    store_game(1, 20);
    wr8(Save_LastSlot, 1);
    wr8(Window_SetUp, 0);
    wr16(CharStats + 8, 0x0007);
    std::vector<kit::PadFrame> pad = presses({kA, kA, 0});
    pad.insert(pad.end(), back.begin(), back.end());
    for (const auto& p : presses({0, kA, 0, kA, kC})) pad.push_back(p);
    run_settings(pad);

    EXPECT_EQ(lines("open"), (Log{"open 0 animated", "open 1 fast", "open 6 fast",
                                  "open 5 animated", "open 5 animated"}));
    EXPECT_EQ(lines("close"), (Log{"close 5 fast", "close 5 fast", "close 6 fast",
                                   "close 1 fast", "close 0 fast"}));
    EXPECT_EQ(lines("print 2AA4C8").size(), 2u) << "the slot prompt again";
    EXPECT_EQ(lines("print 2AA500"), (Log{"print 2AA500 at 11,13 page 0 once",
                                          "print 2AA500 at 11,13 page 0 once"}));
    EXPECT_EQ(lines("print 2AA4DC"), (Log{"print 2AA4DC at 8,22 page 6 once",
                                          "print 2AA4DC at 8,22 page 6 once"}));
    EXPECT_EQ(slot_bytes(1)[0x409], 0x07) << "overwritten after yes";
    EXPECT_EQ(lines("print FFE221").back(), "print FFE221 at 33,14 page 0 once [0 37 FE]");
    EXPECT_EQ(lines("print FFE220"),
              (Log{"print FFE220 at 8,22 page 6 typed [FD 9C 20 53 41 56 45 44 FF]"}));
    EXPECT_EQ(rd8(Window_Count), 0);
  }
}

// Joypad_Pressed as the slot prompt was printed.
u8 pad_at_prompt = 0;

TEST_F(SaveSlots, PromptsAreNotHeldUpByTheirNewPageCode) {
  // The prompts print with every button showing in Joypad_Pressed, and the
  // pad word is back afterwards.
  pad_at_prompt = 0;
  m68k_set_double(0x069A64, [] {
    if ((A0 & 0xFFFFFF) == SaveSlots_Prompt) pad_at_prompt = rd8(Joypad_Pressed);
    return print();
  });
  wr8(Save_LastSlot, 0);
  run_settings(presses({kA, kB, kB, kB}));
  EXPECT_EQ(pad_at_prompt, 0xF0);
  EXPECT_EQ(lines("close 1"), (Log{"close 1 fast"})) << "B after the prompt still cancels";
}

}  // namespace
